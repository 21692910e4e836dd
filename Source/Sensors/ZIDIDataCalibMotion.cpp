/*
 * Converts an echo time to a distance and back, with the air temperature setting the speed of
 * sound at each conversion. CalibrateData works in metres until its last steps: range check,
 * offset, feet, reversal. UnCalibrateData undoes the last three in the opposite order. The tick
 * variants only scale the time and leave the rest to these two.
 */
#include "Sensors/ZIDIDataCalibMotion.h"

#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDICommon.h"

#include <cmath>

namespace
{
// Without the application object (a tool, a benchmark) the preference's default stands in.
constexpr double kfDefaultAirTemperature = 20.0;
} // namespace

double ZIDIDataCalibMotion::GetSpeedOfSound()
{
    const double fCelsius = GApplicationServices::Get().GetApplicationObject() != nullptr
                                ? GetAppPrefs()->GetTemperatureInCelsius()
                                : kfDefaultAirTemperature;
    // At 20 degrees this is 331 + 12 = 343 m/s, so an echo of 0.01 s stands for 343 * 0.01 * 0.5 =
    // 1.715 m.
    return 331.0 + 0.6 * fCelsius;
}

double ZIDIDataCalibMotion::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    if (!std::isfinite(fRaw))
        return fRaw;
    // The sound travels there and back.
    double fDistance = GetSpeedOfSound() * fRaw * 0.5;
    // The range counts only when both limits are finite. It is tested before the offset and the
    // conversion to feet, so the limits are in metres for the feet calibration too.
    const double fMin = m_CalibrationRecord.LegalMin;
    const double fMax = m_CalibrationRecord.LegalMax;
    if (std::isfinite(fMin) && std::isfinite(fMax) && (fDistance < fMin || fDistance > fMax))
        return std::nan("");
    if (!std::isfinite(fDistance))
        return fDistance;
    fDistance += fOffset;
    if (m_CalibrationRecord.IDName == ZIDICommon::ksMDFTCalibrationID)
        fDistance /= GUtils::kfMetersPerFoot;
    return Reversed(fDistance, bReverse);
}

double ZIDIDataCalibMotion::UnCalibrateData(EProbeType, double fValue, bool bReverse, double fOffset)
{
    if (!std::isfinite(fValue))
        return fValue;
    double fDistance = Reversed(fValue, bReverse);
    if (m_CalibrationRecord.IDName == ZIDICommon::ksMDFTCalibrationID)
        fDistance *= GUtils::kfMetersPerFoot;
    // The range check has no counterpart here: a distance outside the legal range still gives a
    // time.
    return 2.0 * (fDistance - fOffset) / GetSpeedOfSound();
}

double ZIDIDataCalibMotion::ZeroCalibration(double fReading, bool)
{
    return -fReading;
}

uint64_t ZIDIDataCalibMotion::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MOTION");
}

int64_t ZIDIDataCalibMotion::CalibrateToPoints(const std::vector<SCalibPoint>*, const cppstring&)
{
    return -1;
}

double ZIDIDataCalibMotion::CalibrateTicks(double fTicks, double fSecondsPerTick, bool bReverse,
                                           double fOffset)
{
    if (!std::isfinite(fTicks))
        return fTicks;
    // The qualified name bypasses virtual dispatch; a derived CalibrateData that calls this helper
    // would otherwise end up calling itself.
    return ZIDIDataCalibMotion::CalibrateData(fTicks * fSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotion::UnCalibrateTicks(EProbeType eProbeType, double fValue, double fSecondsPerTick,
                                             bool bReverse, double fOffset)
{
    if (!std::isfinite(fValue))
        return fValue;
    return ZIDIDataCalibMotion::UnCalibrateData(eProbeType, fValue, bReverse, fOffset) / fSecondsPerTick;
}
