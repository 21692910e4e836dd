#include "Collection/ZIDIBufferedMeasurementSource.h"

#include "Base/GUtils.h"

#include <cmath>
#include <cstring>
#include <vector>

ZIDIBufferedMeasurementSource::ZIDIBufferedMeasurementSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDISource(eType, pParent)
{
}

double ZIDIBufferedMeasurementSource::CalculateNearestLegalMeasurementPeriod(double fRequestSeconds,
                                                                             int nChannel)
{
    GUtils::AssertPreamble(fRequestSeconds >= 0, __FILE__, __func__, __LINE__, L"negative period");
    const double fTick = GetMeasurementTickInSeconds();
    // Adding one half before the floor rounds to the nearest tick: with a tick of 0.01 s, a
    // request of 0.026 s gives floor(3.1) = 3 ticks, or 0.03 s.
    const auto nTicks = static_cast<int32_t>(std::floor(fRequestSeconds / fTick + 0.5));
    const double fPeriod = nTicks * fTick;
    const double fMinimum = GetMinimumMeasurementPeriodInSeconds(nChannel);
    const double fMaximum = GetMaximumMeasurementPeriodInSeconds(nChannel);
    // The limits are applied after rounding and returned as they are, even when one is no whole
    // number of ticks. A request of 0 rounds to 0 ticks and so yields any positive minimum.
    if (fPeriod < fMinimum)
        return fMinimum;
    if (fPeriod > fMaximum)
        return fMaximum;
    return fPeriod;
}

int64_t ZIDIBufferedMeasurementSource::ReadNonVolatileMemory(int, void*, unsigned long, unsigned long, long,
                                                             bool*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"no non-volatile memory");
    return 0;
}

int64_t ZIDIBufferedMeasurementSource::WriteNonVolatileMemory(int, void*, unsigned long, unsigned long, long,
                                                              bool*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"no non-volatile memory");
    return -1;
}

uint64_t ZIDIBufferedMeasurementSource::GetMaxNonVolatileMemAddr(int)
{
    return 0;
}

double ZIDIBufferedMeasurementSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    return GetMinimumMeasurementPeriodInSeconds(1);
}

int64_t ZIDIBufferedMeasurementSource::WriteNonVolatileMemoryIfChanged(int nChannel, void* pBuffer,
                                                                       unsigned long nAddress,
                                                                       unsigned long nBytes, long nTimeoutMs,
                                                                       bool* pExitFlag)
{
    // Sized to the full request, so that the read and the comparison cover the same bytes.
    std::vector<unsigned char> vCurrent(nBytes);
    const int64_t nRead =
        ReadNonVolatileMemory(nChannel, vCurrent.data(), nAddress, nBytes, nTimeoutMs, pExitFlag);
    // A nonzero read result means the buffer cannot be compared, so it goes back to the caller
    // unchanged. Equal content or a length of 0 also ends with the read's result, without a write.
    if (nRead == 0 && nBytes > 0 && std::memcmp(vCurrent.data(), pBuffer, nBytes) != 0)
        return WriteNonVolatileMemory(nChannel, pBuffer, nAddress, nBytes, nTimeoutMs, pExitFlag);
    return nRead;
}
