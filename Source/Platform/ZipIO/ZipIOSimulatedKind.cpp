#include "Platform/ZipIO/ZipIOSimulatedKind.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/ZipIO/ZipIOSimulation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace
{
// Products under the maker's vendor ID, as the family numbers them.
constexpr uint32_t kProductTemperatureProbe = 2;
constexpr uint32_t kProductInterface = 3;
constexpr uint32_t kProductMotionDetector = 4;
constexpr uint32_t kProductChromatograph = 7;
// The voltage probe's identification resistor, as the interface reads it.
constexpr int32_t kVoltageProbeAutoID = 2;

// Uniform in -1 to 1, the same for the same measurement at the same time whoever asks.
double Noise(double fSeconds, uint64_t nSample)
{
    uint64_t n = nSample * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(std::llround(fSeconds * 1000.0));
    n ^= n >> 33;
    n *= 0xFF51AFD7ED558CCDull;
    n ^= n >> 33;
    return static_cast<double>(n >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double Sine(double fSeconds, double fPeriodSeconds)
{
    return std::sin(2.0 * std::numbers::pi * fSeconds / fPeriodSeconds);
}

int32_t Clamped(double fRaw)
{
    return static_cast<int32_t>(std::lround(std::clamp(fRaw, -2147483648.0, 2147483647.0)));
}

// The probe's thermistor in its divider, whose Steinhart-Hart coefficients the catalogue calibrates it
// with, read over the 0 to 5 V input.
constexpr double kThermistorK0 = 0.00102119;
constexpr double kThermistorK1 = 0.000222468;
constexpr double kThermistorK2 = 1.33342e-07;
constexpr double kDividerOhms = 15000.0;
constexpr double kSupplyVolts = 5.0;
constexpr double kKelvinAtZeroCelsius = 273.15;

int32_t RawOf5VInput(double fVolts)
{
    return Clamped((fVolts - 2.5) * 65536.0 / 5.0);
}

int32_t TemperatureProbeRaw(double fSeconds, uint64_t nSample)
{
    // Room temperature drifting a degree and a half either way over a minute.
    const double fCelsius = 22.0 + 1.5 * Sine(fSeconds, 60.0) + 0.05 * Noise(fSeconds, nSample);
    // 1/T = K0 + K1 L + K2 L^3 grows with L, the logarithm of the resistance: a few Newton steps find L.
    const double fInverse = 1.0 / (fCelsius + kKelvinAtZeroCelsius);
    double L = 10.0;
    for (int i = 0; i < 8; ++i)
        L -= (kThermistorK0 + kThermistorK1 * L + kThermistorK2 * L * L * L - fInverse) /
             (kThermistorK1 + 3.0 * kThermistorK2 * L * L);
    const double fOhms = std::exp(L);
    return RawOf5VInput(kSupplyVolts * fOhms / (kDividerOhms + fOhms));
}

int32_t VoltageProbeRaw(double fSeconds, uint64_t nSample)
{
    // A slow swing over the probe's -10 to +10 V input.
    const double fVolts = 1.2 * Sine(fSeconds, 20.0) + 0.01 * Noise(fSeconds, nSample);
    return Clamped(fVolts * 65536.0 / 20.0);
}

int32_t MotionDetectorRaw(double fSeconds, uint64_t nSample)
{
    // Something moving to and fro a metre or so away; the detector counts microseconds of the echo, less
    // the offset its device conversion adds back.
    static const double s_fAdjust = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_ADJUST", 0.027);
    constexpr double kSpeedOfSound = 343.0;
    const double fMetres = 1.2 + 0.4 * Sine(fSeconds, 8.0) + 0.001 * Noise(fSeconds, nSample);
    return Clamped((2.0 * fMetres / kSpeedOfSound - s_fAdjust) * 1e6);
}

int32_t ChromatographRaw(double fSeconds, uint64_t nSample)
{
    // A baseline near 0.3 V on the 0 to 5 V input with three peaks that come back every ten minutes.
    const double fCycle = std::fmod(fSeconds, 600.0);
    double fVolts = 0.3 + 0.002 * Noise(fSeconds, nSample);
    // Retention time, height (V) and width (s) of each peak.
    static constexpr std::array<std::array<double, 3>, 3> kPeaks = {{{60.0, 1.2, 4.0}, {150.0, 2.0, 6.0}, {300.0, 0.8, 9.0}}};
    for (const auto& [fAt, fHeight, fWidth] : kPeaks)
        fVolts += fHeight * std::exp(-0.5 * (fCycle - fAt) * (fCycle - fAt) / (fWidth * fWidth));
    return RawOf5VInput(fVolts);
}

std::string Lower(std::string_view sText)
{
    std::string s(sText);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

ZipIOSimulatedKind::ZipIOSimulatedKind(const char* pName, uint32_t nProductID, int32_t nAutoID,
                                       RawSignal pfRaw)
    : m_sName(pName), m_nProductID(nProductID), m_nAutoID(nAutoID), m_pfRaw(pfRaw)
{
}

const std::vector<ZipIOSimulatedKind>& ZipIOSimulatedKind::All()
{
    static const std::vector<ZipIOSimulatedKind> s_vKinds = {
        ZipIOSimulatedKind("temperature", kProductTemperatureProbe, 0, &TemperatureProbeRaw),
        ZipIOSimulatedKind("interface", kProductInterface, kVoltageProbeAutoID, &VoltageProbeRaw),
        ZipIOSimulatedKind("motion", kProductMotionDetector, 0, &MotionDetectorRaw),
        ZipIOSimulatedKind("chromatograph", kProductChromatograph, 0, &ChromatographRaw),
    };
    return s_vKinds;
}

const ZipIOSimulatedKind* ZipIOSimulatedKind::Find(std::string_view sName)
{
    const std::string sLower = Lower(sName);
    for (const ZipIOSimulatedKind& kind : All())
        if (kind.m_sName == sLower)
            return &kind;
    return nullptr;
}

std::string ZipIOSimulatedKind::KnownNames()
{
    std::string sNames;
    for (const ZipIOSimulatedKind& kind : All())
        sNames += (sNames.empty() ? "" : ", ") + kind.m_sName;
    return sNames;
}

std::vector<const ZipIOSimulatedKind*> ZipIOSimulatedKind::ParseNames(std::string_view sList,
                                                                      std::vector<std::string>* pvUnknown)
{
    std::vector<const ZipIOSimulatedKind*> vKinds;
    std::size_t nAt = 0;
    while (nAt < sList.size())
    {
        const std::size_t nEnd = std::min(sList.find_first_of(", \t", nAt), sList.size());
        const std::string_view sName = sList.substr(nAt, nEnd - nAt);
        nAt = nEnd + 1;
        if (sName.empty())
            continue;
        if (const ZipIOSimulatedKind* pKind = Find(sName))
            vKinds.push_back(pKind);
        else if (pvUnknown != nullptr)
            pvUnknown->emplace_back(sName);
    }
    return vKinds;
}

std::shared_ptr<ZipIOSimulatedUnit> ZipIOSimulatedKind::MakeUnit() const
{
    auto pUnit = std::make_shared<ZipIOSimulatedUnit>(m_nProductID);
    pUnit->SetAutoID(m_nAutoID);
    pUnit->SetTimedSignal(m_pfRaw);
    return pUnit;
}
