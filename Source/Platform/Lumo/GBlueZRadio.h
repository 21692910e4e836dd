#pragma once

#include "Platform/Lumo/BLERadioBackend.h"

#include <atomic>
#include <memory>
#include <string>

// The Bluetooth LE radio of this machine: BlueZ over D-Bus. One worker thread with its own main context
// stands for the kit's Bluetooth queue: the bus is connected asynchronously there, every call and signal
// of BlueZ is handled there, and every report goes from there to the kit's central. No bus, no BlueZ or
// no adapter is an unsupported radio; an adapter switched off is powered off.
class GBlueZRadio : public BLERadioBackend
{
public:
    // The program's radio on BlueZ's bus (GBlueZBus), made once and never destroyed.
    static BLERadioBackend* Start();
    // A radio on the bus at that address (a test's private bus); it stops when destroyed.
    explicit GBlueZRadio(const std::string& sBusAddress);
    ~GBlueZRadio() override;
    GBlueZRadio(const GBlueZRadio&) = delete;
    GBlueZRadio& operator=(const GBlueZRadio&) = delete;

    int AdapterState() override;
    void StartScan() override;
    void StopScan() override;
    void Connect(const cppstring& sIdentifier) override;
    void Disconnect(const cppstring& sIdentifier) override;
    void DiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices) override;
    void DiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                 const std::set<cppstring>& characteristics) override;
    void ReadValue(const cppstring& sIdentifier, const cppstring& sService,
                   const cppstring& sCharacteristic) override;
    void WriteValue(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic,
                    const std::vector<uint8_t>& vBytes) override;
    void SetNotify(const cppstring& sIdentifier, const cppstring& sService, const cppstring& sCharacteristic,
                   bool bOn) override;

    // The kit's identifier of a device address: a lower-case name-based (SHA-1) UUID in a namespace of
    // our own, the same for the device every time.
    static cppstring IdentifierForAddress(const std::string& sAddress);
    // A service or characteristic identifier in the kit's text form: lower case, the Bluetooth SIG's
    // 16-bit ones as their four digits.
    static cppstring KitUUIDText(const std::string& sBlueZUUID);

    struct SWorker;

private:
    std::unique_ptr<SWorker> m_pWorker;
};
