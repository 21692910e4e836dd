/*
 * Implements the box as a port that holds one scan object instead of a byte stream. Opening asks
 * the current driver for the scan; the channel, timing, collecting and output calls are handed to
 * it, and do nothing or answer 0 or -1 while none is held. The count of channels created is kept
 * beside the scan as the stride of its samples, so opening and closing reset both. The resistor
 * arithmetic needs no open box: it treats the ID line as a voltage divider and turns a code back
 * into a resistance.
 */
#include "Transports/Probebox/GProbeboxDevice.h"

#include "Collection/Types/GPortRef.h"
#include "Transports/Probebox/GProbeboxDriver.h"

#include <array>
#include <utility>

std::vector<cppstring> GProbeboxDevice::m_snapshotOfAvailableDevices;

namespace
{
struct SResistorID
{
    double fKiloOhm;
    unsigned long nAutoID;
};

// Resistances can share an ID: 10 and 15 kilohm both give 10.
constexpr std::array<SResistorID, 12> nAnalogResistorIDTable = {{{68, 17},
                                                                 {220, 9},
                                                                 {150, 8},
                                                                 {1.5, 15},
                                                                 {22, 16},
                                                                 {1.0, 13},
                                                                 {4.7, 12},
                                                                 {100, 18},
                                                                 {10, 10},
                                                                 {15, 10},
                                                                 {2.2, 1},
                                                                 {33, 2}}};
constexpr std::array<SResistorID, 7> nDigitalResistorIDTable = {
    {{15, 2}, {22, 2}, {10, 3}, {33.2, 4}, {47, 5}, {68, 6}, {100, 7}}};
// The digital search has always stopped after these; 47, 68 and 100 kilohm identify nothing.
constexpr std::size_t kDigitalPairsSearched = 4;

// The two reference points' divider ratios.
constexpr double kR1 = 0.06683107943304699;
constexpr double kR2 = 0.5847588561278206;
constexpr double kSeries = 33.2;
constexpr double kParallel = 66.4;
// The windows around each estimate allow for the table resistors' tolerance.
constexpr double kWindowLow = 0.894;
constexpr double kWindowHigh = 1.106;

// Solves code = offset + gain × ratio through the two references, whose ratios are kR1 and kR2.
// Codes 166.83 and 684.76 give an offset near 100 and a gain near 1000. The reference codes must
// differ, or the gain is zero and CodeToResistance divides by it.
std::pair<double, double> OffsetAndGain(double fReference1, double fReference2)
{
    const double fOffset = (fReference2 * -kR1 + fReference1 * kR2) / (kR2 - kR1);
    return {fOffset, (fReference2 - fOffset) / kR2};
}
} // namespace

GProbeboxDevice::GProbeboxDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(kStdObjectTypeDeviceIOUSBProbebox, pParent, pPortRef)
{
}

GProbeboxDevice::~GProbeboxDevice()
{
    // The header only forward declares the scan class, so the destructor has to be defined here,
    // where the type is complete.
    m_pScan.reset();
}

int64_t GProbeboxDevice::OSOpen(GPortRef* pPortRef)
{
    m_pScan.reset();
    m_nScanChannels = 0;
    int64_t nStatus = 0;
    const cppstring sLocation = pPortRef != nullptr ? pPortRef->m_sLocation : cppstring();
    m_pScan = GProbeboxDriver::Current().Open(sLocation, &nStatus);
    // A driver that returns no scan but reports no failure must not look like a successful open.
    if (m_pScan == nullptr && nStatus == 0)
        nStatus = -1;
    return nStatus;
}

int64_t GProbeboxDevice::OSClose()
{
    m_pScan.reset();
    // The channels went with the scan; they have to be created again after the next open.
    m_nScanChannels = 0;
    return 0;
}

int64_t GProbeboxDevice::OSRead(void* /*pBuffer*/, uint64_t* pCount, uint64_t /*nTimeoutMs*/)
{
    if (pCount != nullptr)
        *pCount = 0;
    return 0;
}

int64_t GProbeboxDevice::OSWrite(void* /*pBuffer*/, uint64_t* pCount)
{
    if (pCount != nullptr)
        *pCount = 0;
    return 0;
}

std::vector<cppstring> GProbeboxDevice::OSGetAvailableDevices()
{
    return GProbeboxDriver::Current().GetAvailableDevices();
}

cppstring GProbeboxDevice::OSGetNIDAQVersionString()
{
    return GProbeboxDriver::Current().GetNIDAQVersionString();
}

int64_t GProbeboxDevice::OSCreateChannel(unsigned long nDeviceChannel, EProbeType eProbeType)
{
    if (m_pScan == nullptr)
        return -1;
    // Only a channel that joined the scan counts, since a wrong stride would give later samples to
    // the wrong sensors.
    const int64_t nStatus = m_pScan->CreateChannel(nDeviceChannel, eProbeType);
    if (nStatus == 0)
        ++m_nScanChannels;
    return nStatus;
}

void GProbeboxDevice::OSConfigureTiming(double fIntervalSeconds, unsigned long nBufferSize)
{
    if (m_pScan != nullptr)
        m_pScan->ConfigureTiming(fIntervalSeconds, nBufferSize);
}

void GProbeboxDevice::OSStartCollecting()
{
    if (m_pScan != nullptr)
        m_pScan->StartCollecting();
}

void GProbeboxDevice::OSStopCollecting()
{
    if (m_pScan != nullptr)
        m_pScan->StopCollecting();
}

unsigned long GProbeboxDevice::OSGetAvailableSamplesPerChannel()
{
    return m_pScan != nullptr ? m_pScan->GetAvailableSamplesPerChannel() : 0;
}

void GProbeboxDevice::OSReadAnalogSamples(std::vector<double>* pSamples, unsigned long nMax)
{
    // Without a channel there is no stride to share samples out by.
    if (m_pScan != nullptr && pSamples != nullptr && m_nScanChannels > 0)
        m_pScan->ReadAnalogSamples(pSamples, nMax);
}

void GProbeboxDevice::OSDigitalOut(unsigned long nValue)
{
    if (m_pScan != nullptr)
        m_pScan->DigitalOut(nValue);
}

void GProbeboxDevice::OSAutoIDSensors(std::vector<int32_t>* pIDs)
{
    // Without a box the list stays as it was passed, so a caller that passes an empty list can
    // read an empty one as no answer.
    if (m_pScan != nullptr && pIDs != nullptr)
        m_pScan->AutoIDSensors(pIDs);
}

void GProbeboxDevice::OSReadDDSMemoryBlock(unsigned long nDeviceChannel, uint8_t* pBlock)
{
    if (m_pScan != nullptr && pBlock != nullptr)
        m_pScan->ReadDDSMemoryBlock(nDeviceChannel, pBlock);
}

// Estimates the resistance at two opposite tolerance corners and looks for a table value near
// either. With references equal to kR1 and kR2 and a code of 0.4, the estimates are about 33.5 and
// 32.8, so the windows cover roughly 29.3 to 37.1: analog finds 33 and returns 2, digital finds
// 33.2 and returns 4.
unsigned long GProbeboxDevice::CalculateResistorID(double fCode, double fReference1, double fReference2,
                                                   bool bAnalog) const
{
    const double fRa = CodeToResistance(0.997, fCode, fReference1, fReference2, 1.00175);
    const double fRb = CodeToResistance(1.004, fCode, fReference1, fReference2, 0.99825);
    auto Within = [](double fR, double fCentre)
    { return fR >= kWindowLow * fCentre && fR <= kWindowHigh * fCentre; };
    const SResistorID* pFirst = bAnalog ? nAnalogResistorIDTable.data() : nDigitalResistorIDTable.data();
    const std::size_t nPairs = bAnalog ? nAnalogResistorIDTable.size() : kDigitalPairsSearched;
    // 0 remains when nothing matches, as with a negative or NaN estimate.
    unsigned long nID = 0;
    // Every pair inside either window sets the result: the last one wins.
    for (std::size_t n = 0; n < nPairs; ++n)
        if (Within(pFirst[n].fKiloOhm, fRb) || Within(pFirst[n].fKiloOhm, fRa))
            nID = pFirst[n].nAutoID;
    return nID;
}

// Inverts GetGrValue, with the series resistor scaled by fResistorFactor. For a ratio x of 0.4 and
// both factors 1 it gives 881.792 / 26.56 = 33.2 kilohm. The denominator reaches zero at x = 2/3,
// the ratio of an open line, and turns negative above it.
double GProbeboxDevice::CodeToResistance(double fGainFactor, double fCode, double fReference1,
                                         double fReference2, double fResistorFactor)
{
    const auto [fOffset, fGain] = OffsetAndGain(fReference1, fReference2);
    const double x = (fCode - fOffset) / (fGain * fGainFactor);
    return kSeries * kParallel * x * fResistorFactor /
           (kParallel - (kSeries * fResistorFactor + kParallel) * x);
}

// Resistances 33.2 and 66.4 have ratios 0.4 and 0.5, so codes 500 and 600 give an offset of (250 -
// 240) / 0.1 = 100. Equal resistances would divide by zero.
double GProbeboxDevice::GetADCOffset(double fR1, double fR2, double fCode1, double fCode2)
{
    const double g1 = GetGrValue(fR1);
    const double g2 = GetGrValue(fR2);
    return (fCode1 * g2 - fCode2 * g1) / (g2 - g1);
}

// Continuing those numbers, the gain is (600 - 100) / 0.5 = 1000. fR2 must not be zero, as its
// ratio is the divisor.
double GProbeboxDevice::GetQsys(double fR1, double fR2, double fCode1, double fCode2)
{
    return (fCode2 - GetADCOffset(fR1, fR2, fCode1, fCode2)) / GetGrValue(fR2);
}

double GProbeboxDevice::GetGrValue(double fResistance)
{
    const double p = ParallelResistance(fResistance, kParallel);
    return p / (p + kSeries);
}

double GProbeboxDevice::ParallelResistance(double fA, double fB)
{
    return fA * fB / (fA + fB);
}
