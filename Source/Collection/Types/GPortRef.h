#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

enum EPortType : int32_t
{
    // An offline placeholder source has no port.
    kPortTypeNone = -1,
    kPortTypeSerial = 0,
    kPortTypeUSB = 2,
    kPortTypeBluetooth = 3,
    kPortTypeBluetoothLE = 4,
};

// The value that names a port: its kind, where the device is, where to reopen it, the name shown to the
// user and, for USB, the vendor and product IDs. Copies own their blob.
class GPortRef
{
public:
    GPortRef() = default;
    // The restart location becomes the location.
    GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
             uint32_t nVendorID, uint32_t nProductID, const void* pBlob, uint32_t nBlobLength);
    GPortRef(EPortType ePortType, const cppstring& sLocation, const cppstring& sDisplayName,
             const cppstring& sRestartLocation, const void* pBlob, uint32_t nBlobLength);
    virtual ~GPortRef() = default;
    GPortRef(const GPortRef&) = default;
    GPortRef& operator=(const GPortRef&) = default;

    // The calculator and platform fields take no part.
    bool operator==(const GPortRef& other) const;

    // The text form is one empty-element tag with the port type, location and display name; values are
    // written as they are, so only values without double quotes come back unchanged.
    void EncodeToString(cppstring* pText) const;
    void EncodeToStream(std::wostream& out) const;
    // Attributes are searched from after the tag name; an absent or empty value leaves its field alone.
    void DecodeFromString(const cppstring& sText);
    void DecodeFromStream(std::wistream& in);
    // A Bluetooth location reopens by the 17-character device address before ";(Bluetooth)".
    cppstring GetLocationForAutoOpen() const;

    EPortType GetPortType() const { return m_ePortType; }
    const cppstring& GetLocation() const { return m_sLocation; }
    const cppstring& GetDisplayName() const { return m_sDisplayName; }

    EPortType m_ePortType = kPortTypeNone;
    cppstring m_sLocation;
    cppstring m_sRestartLocation;
    cppstring m_sDisplayName;
    // Filled by the calculator port enumeration: 5 is a calculator on USB speaking CARS; 254 data stored in
    // the older interface.
    int32_t m_nCalculatorKind = 0;
    uint8_t m_nCalculatorMachineID = 0;
    uint32_t m_nVendorID = 0;
    uint32_t m_nProductID = 0;
    uint64_t m_nPlatformValue = 0;
    std::vector<uint8_t> m_vBlob;

private:
    void CopyBlob(const void* pBlob, uint32_t nBlobLength);
};
