#pragma once

#include <cstdint>

// The fixed facts of the Probebox data-acquisition box that its source, collect handler and sensor-setup
// window share: channel numbering (0 is time), sampling limits and buffer sizes.
namespace Probebox
{
constexpr unsigned long knCH1Index = 1;
constexpr unsigned long knCH2Index = 2;
constexpr unsigned long knCH3Index = 3;
constexpr unsigned long knDIG1Index = 4;
constexpr unsigned long kNumTotalChannels = 4;
constexpr unsigned long kNumTotalChannelsWithTime = 5;

constexpr double k_fBestDeltaT = 1.0 / 48000.0;
constexpr double k_fBestDeltaTDigital = 0.01;
constexpr double k_fFastestRealtimeDelta = 0.004;
constexpr uint32_t kDeviceProductID = 0x72CC;
constexpr double kRequiredFirmwareVersion = 0.5;
constexpr unsigned long knNumSamplesForAutoID = 131;
constexpr unsigned long knNumSamplesForResistorID = 4;
constexpr double kLiveDataSamplingRate = 0.001;
constexpr unsigned long kLiveDataBufferSize = 1000;
constexpr double kZeroSamplingRate = 0.001;
constexpr unsigned long kZeroBufferSize = 200;
constexpr unsigned long knCollectBufferSize = 65536;

// The box counts time in ticks of 1/24,000,000 s and samples at most 48000 times a second.
constexpr double k_fTimeBase = 1.0 / 24000000.0;
constexpr double k_fMaxSamplesPerSecond = 48000.0;

// The interval the box runs for the one asked: a whole number of ticks, never shorter than the best.
double GetAllowableDeltaT(double fDeltaT);
bool IsTimeChannelIndex(unsigned long nIndex);
bool IsAnalogChannelIndex(unsigned long nIndex);
bool IsDigitalChannelIndex(unsigned long nIndex);
} // namespace Probebox
