#pragma once

#include "Collection/ZIDISource.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"

class ZIDISensor;

#include <cstdint>
#include <vector>

// A spectrometer (object type 41). So far its detector's maximum count; the device, its lamp and channel
// set-up come with the spectrometer library's layer.
class ZIDISpectrometerSource : public ZIDISource
{
public:
    static constexpr double kfDefaultMaxCount = 4095.0;

    explicit ZIDISpectrometerSource(GStdObject* pParent = nullptr);

    // It turns intensities into absorbance itself.
    bool IsSourceCalibration() override;
    // The default for an offline source, else the dark maximum the device reports.
    double GetCurrentMaxCount() const;

    // What the device's library last reported as its calculated dark maximum count.
    double m_fCalculatedDarkMaxCount = kfDefaultMaxCount;

    // The choose-wavelengths dialog and the model's support page come with the spectrometer library's
    // layer: so far nothing is chosen and no page is known.
    virtual void SelectWavelengths() {}
    // Its calibration comes with the same layer.
    virtual void DoCalibration() {}
    virtual cppstring GetSupportURL() const { return {}; }

    // Refreshes and answers the port names of the attached spectrometers.
    static std::vector<cppstring> GetAvailableDevices();
    // The attached spectrometers that no source uses; the flag plays no part.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);
    // The list as the last refresh found it.
    static std::vector<cppstring> g_snapshotOfAvailableDevices;
    // Warns when the library's status is its lock's time-out.
    static void WarnIfMutexLockFailed(int32_t nStatus);

    // The sensor's first column is named after its wavelength, its short name too.
    static void SetColumnName(ZIDISensor* pSensor);
    // The full-spectrum ID name of the channel type last chosen by default; empty until one is.
    static cppstring g_sMostRecentDefaultSensor;

    // The sensor ID name of a channel type (0 to 6) for full-spectrum or for wavelength collection.
    static cppstring GetSpecSensorNameForChannel(SpecChannelType eType, bool bFullSpectrum);
    // The channel types the source offers, in parallel with their display texts.
    void GetSpecSupportedChannelsAndDisplayStrings(std::vector<SpecChannelType>* pvTypes,
                                                   std::vector<cppstring>* pvTexts) const;
    bool IsChannelSupported(SpecChannelType eType) const;
    // The first channel type offered; its full-spectrum name becomes the most recent default sensor.
    SpecChannelType GetDefaultActiveSensor() const;
    // The source's sensors by channel, or with none the default type's full-spectrum sensor on channel 1.
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
};
