/*
 * Supplies what the small handhelds do in their own way: finding their firmware file, sorting
 * channels into types, and driving the LED. Opening the device turns the LED green, and
 * identifying the unit blinks it between red and green, both through SetLEDColor. The firmware
 * file's name and version are held in statics shared by all units of these models.
 */
#include "Handheld/ZIDITrekpadMiniBaseSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Handheld/GFirmwareUpdaterTrekpadMini.h"
#include "Handheld/GTrekpadDevice.h"

namespace
{
constexpr int32_t kIdentifyBlinks = 25;
constexpr uint64_t kIdentifyStepMs = 60;
} // namespace

cppstring ZIDITrekpadMiniBaseSource::s_sFirmwareFileName;
double ZIDITrekpadMiniBaseSource::s_fFirmwareFileVersion = 0.0;

ZIDITrekpadMiniBaseSource::ZIDITrekpadMiniBaseSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDITrekpadBaseSource(eType, pParent)
{
}

cppstring ZIDITrekpadMiniBaseSource::GetFirmwareFileBaseName()
{
    return L"DAQ_dsPIC33_combo_0002_*.hex";
}

cppstring ZIDITrekpadMiniBaseSource::GetFirmwareFileName()
{
    // Empty means not found yet, so a search without a result is repeated on the next call.
    if (s_sFirmwareFileName.empty())
        s_sFirmwareFileName = FindFirmwareFileName(GetFirmwareFileBaseName());
    return s_sFirmwareFileName;
}

double ZIDITrekpadMiniBaseSource::GetFirmwareFileVersion()
{
    // 0.0 plays the same part here as the empty name does above.
    if (s_fFirmwareFileVersion == 0.0)
        s_fFirmwareFileVersion = FindFirmwareFileVersion(GetFirmwareFileBaseName());
    return s_fFirmwareFileVersion;
}

GFirmwareUpdater* ZIDITrekpadMiniBaseSource::InstantiateFirmwareUpdater()
{
    // Nothing here keeps the pointer; the caller takes over the new object.
    return new GFirmwareUpdaterTrekpadMini(this);
}

// Digital channels give 1. Of the others, with three analog channels, index 3 gives 0 and index 4
// gives 2.
int64_t ZIDITrekpadMiniBaseSource::RUDGetChannelType(unsigned long nChannelIndex)
{
    if (IsChannelIndexDigital(nChannelIndex))
        return 1;
    return nChannelIndex > GetNumAnalogChannels() ? 2 : 0;
}

bool ZIDITrekpadMiniBaseSource::CheckVersionInNeedOfUpdate()
{
    SetFirmwareVersion(GTextUtils::CPPStringToReal(m_DAQVersion.GetTruncatedString(1)));
    return true;
}

bool ZIDITrekpadMiniBaseSource::SetLEDColor(ETPMiniLEDSetting eSetting)
{
    const GTrekpadDevice* pDevice = GetTrekpadDevice();
    if (pDevice == nullptr || !pDevice->IsOpen())
        return false;
    // The first byte stays 0; each setting fills in the other two.
    uint8_t params[3] = {0, 0, 0};
    switch (eSetting)
    {
    case kTPMiniLEDRed:
        params[1] = 0xC0;
        params[2] = 0x10;
        break;
    case kTPMiniLEDGreen:
        params[1] = 0x80;
        params[2] = 0x10;
        break;
    case kTPMiniLEDOrange:
        params[1] = 0x40;
        params[2] = 0x10;
        break;
    case kTPMiniLEDOff:
        params[1] = 0x00;
        params[2] = 0x04;
        break;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No such LED setting");
        return false;
    }
    uint8_t reply[1] = {};
    long nReply = sizeof reply;
    return SendCmdAndGetResponse(kCmdSetLED, params, sizeof params, reply, &nReply, kDefaultTimeoutMs, nullptr) == 0;
}

int64_t ZIDITrekpadMiniBaseSource::OpenDevice(GPortRef* pPortRef)
{
    const int64_t nResult = ZIDISource::OpenDevice(pPortRef);
    // The LED's result is ignored, so a failed LED command doesn't make the opening fail.
    if (nResult == 0 && IsDeviceOpen())
        SetLEDColor(kTPMiniLEDGreen);
    return nResult;
}

void ZIDITrekpadMiniBaseSource::Identify()
{
    StartIdentifyTimer();
    StStopRUDActivity stopReadouts;
    // Each round sleeps twice for 60 ms, so 25 rounds hold the caller for at least 3 seconds.
    for (int32_t i = 0; i < kIdentifyBlinks; ++i)
    {
        SetLEDColor(kTPMiniLEDRed);
        GUtils::OSSleep(kIdentifyStepMs);
        SetLEDColor(kTPMiniLEDGreen);
        GUtils::OSSleep(kIdentifyStepMs);
    }
    SetLEDColor(kTPMiniLEDGreen);
}
