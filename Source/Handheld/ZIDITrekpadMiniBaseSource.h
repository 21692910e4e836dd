#pragma once

#include "Handheld/ZIDITrekpadBaseSource.h"

// The LED settings of the small models.
enum ETPMiniLEDSetting : int32_t
{
    kTPMiniLEDRed = 0,
    kTPMiniLEDGreen = 1,
    kTPMiniLEDOrange = 2,
    kTPMiniLEDOff = 3,
};

// The common base of the small USB handheld models: three analog channels, an LED that identifies the unit,
// a four-part acquisition version that is the firmware version, and firmware files of their own.
class ZIDITrekpadMiniBaseSource : public ZIDITrekpadBaseSource
{
public:
    ZIDITrekpadMiniBaseSource(EStdObjectType eType, GStdObject* pParent);

    bool IsFirmwareUpdatable() override { return true; }
    double GetRecommendedFirmwareVersion() override { return 1.91; }
    double GetRequiredFirmwareVersion() override { return 1.59; }
    double GetFirmwareVersionDivisor() override { return 100.0; }
    cppstring GetFirmwareFileBaseName() override;
    cppstring GetFirmwareFileName() override;
    double GetFirmwareFileVersion() override;
    GFirmwareUpdater* InstantiateFirmwareUpdater() override;
    bool IsIdentifyPossible() override { return true; }
    // Blinks the LED for about three seconds, on the main thread.
    void Identify() override;
    bool UseDAQSlaveVersionComponent() override { return true; }
    uint64_t GetNumAnalogChannels() override { return 3; }
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    // The firmware version is the acquisition version's number; the connection goes on.
    bool CheckVersionInNeedOfUpdate() override;
    int64_t OpenDevice(GPortRef* pPortRef) override;

    // False without an open device.
    bool SetLEDColor(ETPMiniLEDSetting eSetting);

    // The firmware file, kept class-wide once found.
    static cppstring s_sFirmwareFileName;
    static double s_fFirmwareFileVersion;
};
