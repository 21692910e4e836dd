/*
 * Turns encoder counts into an angle or a distance relative to a movable base. CalculateConversion
 * derives the units per count from the record and the x4 state. CalibrateData scales the count,
 * takes the first one after a reset as the base, subtracts the base and wraps the result.
 * StartDataCollection arms that reset if the sensor asks for it, and ZeroCalibration shifts the
 * base directly.
 */
#include "Sensors/ZIDIDataCalibRotary.h"

#include "Base/QBXResourceStrings.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <numbers>

namespace
{
bool IsOneOf(const cppstring& sName, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* pName : names)
    {
        if (sName == pName)
            return true;
    }
    return false;
}

// Calibrations whose K0 is a distance per count rather than counts per revolution.
bool IsLinearEncoder(const cppstring& sIDName)
{
    return IsOneOf(sIDName, {L"VSMTDCM", L"VSMTDIN", L"MM", L"ENCM", L"ENCFT"});
}
} // namespace

ZIDIDataCalibRotary::ZIDIDataCalibRotary(const ZUZECalibrationRecord& calibrationRecord, ZIDISensor* pSensor)
    : ZIDIDataCalibration(calibrationRecord)
{
    m_bEncoderCart = pSensor != nullptr && pSensor->IsEncoderCart();
    CalculateConversion(pSensor != nullptr && pSensor->m_bX4Mode);
    if (pSensor != nullptr &&
        IsOneOf(m_CalibrationRecord.IDName, {L"ANGLE", L"VSMTDCM", L"VSMTDIN", L"MM", L"ENCM", L"ENCFT"}))
    {
        pSensor->SetX4Mode(true);
        pSensor->m_bResetOnCollect = false;
    }
}

void ZIDIDataCalibRotary::CalculateConversion(bool bX4)
{
    // A short record is padded with K0 = 0 and K1 = 1, so both indexes are valid as long as the
    // equation type is one with at least two coefficients.
    const std::vector<double> vK = GetCalibrationCoefficients();
    const double fK0 = vK[0];
    const double fK1 = vK[1];
    const cppstring& sIDName = m_CalibrationRecord.IDName;

    double f = 1.0 / fK0;
    if (m_CalibrationRecord.Coefficients.size() >= 3)
        m_fWrapPeriod = m_CalibrationRecord.Coefficients[2];
    // In x4 mode one count is a quarter step: for "ANGLE" with K0 = 360 the factor is 1/360 * 0.25
    // * 360 = 0.25 degrees.
    if (bX4 || sIDName == L"RMSANGLE_REV")
        f *= 0.25;

    if (IsOneOf(sIDName, {L"RMS", L"RMSREV"}))
        f *= std::numbers::pi * fK1;
    else if (IsOneOf(sIDName, {L"RMSANGLE_RAD", L"RMSANGLE", L"RMSANGLE4X"}))
        f *= 2.0 * std::numbers::pi;
    else if (IsOneOf(sIDName, {L"RMSANGLE_DEGREE", L"ANGLE"}))
        f *= 360.0;
    else if (sIDName == L"RMSANGLE_REV")
    {
        // Revolutions: the quartering above is all.
    }
    else if (IsLinearEncoder(sIDName))
    {
        // K0 is already the distance per count, so the reciprocal computed above is discarded:
        // 0.04 stays 0.04, or becomes 0.01 in x4 mode.
        if (fK0 != 0.0)
            f = bX4 ? fK0 / 4.0 : fK0;
    }
    else if (IsOneOf(m_CalibrationRecord.Units, {L"REV", L"REV1", L"REV2"}))
        f *= 2.0 * std::numbers::pi;
    else
        f *= std::numbers::pi * fK1;

    m_fConversionFactor = f;
    // "ANGLE" starts with no reset pending and a base of 0, so its first reading is not forced to
    // 0.
    m_bResetPending.store(sIDName != L"ANGLE", std::memory_order_relaxed);
}

double ZIDIDataCalibRotary::CalibrateData(double fRaw, bool bReverse, double)
{
    if (m_bEncoderCart && fRaw == kfEncoderCartNoReading)
        return std::nan("");
    const double p = fRaw * m_fConversionFactor;
    // The plain load keeps the costlier exchange off the usual path. The exchange lets just one
    // caller consume a pending reset, so a single reading becomes the base.
    if (m_bResetPending.load(std::memory_order_relaxed) &&
        m_bResetPending.exchange(false, std::memory_order_relaxed))
        m_fBase.store(p, std::memory_order_relaxed);
    double y = Reversed(p - GetBase(), bReverse);
    // Rounding down brings negative values into range too: with a period of 360, -10 becomes 350
    // and 725 becomes 5.
    if (m_fWrapPeriod != 0.0 && std::isfinite(y))
        y -= std::floor(y / m_fWrapPeriod) * m_fWrapPeriod;
    return y;
}

double ZIDIDataCalibRotary::UnCalibrateData(EProbeType, double fValue, bool bReverse, double)
{
    // Whole turns removed by the wrap are not restored; the count returned is the one within the
    // wrapped turn.
    return (Reversed(fValue, bReverse) + GetBase()) / m_fConversionFactor;
}

void ZIDIDataCalibRotary::StartDataCollection(ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return;
    if (pSensor->m_bResetOnCollect)
        m_bResetPending.store(true, std::memory_order_relaxed);
    m_bEncoderCart = pSensor->IsEncoderCart();
}

double ZIDIDataCalibRotary::ZeroCalibration(double fReading, bool bReverse)
{
    // Moves the base so that the same count reads 0 next: a base of 10 and an unreversed reading
    // of 5 come from a scaled count of 15, which becomes the new base.
    const double fBase = bReverse ? GetBase() - fReading : GetBase() + fReading;
    m_fBase.store(fBase, std::memory_order_relaxed);
    return fBase;
}

bool ZIDIDataCalibRotary::IsZeroCoefficientValueOK(uint64_t)
{
    return false;
}

bool ZIDIDataCalibRotary::IsCalibrationCoefficientDisplayable(uint64_t nCoefficient)
{
    if (nCoefficient == 0)
        return true;
    if (nCoefficient >= 2)
        return false;
    const cppstring sAngular =
        QBXResourceStrings::StringValueForKey(L"IDSX_USER_NAME_ROTARY_ANGULAR_CALIBRATIONS");
    // The user name decides, not the ID name: K1 is hidden when the localised angular text occurs
    // in it.
    return m_CalibrationRecord.UserName.find(sAngular) == cppstring::npos;
}

uint64_t ZIDIDataCalibRotary::GetParamLabelID()
{
    return StringIndexOfKey(L"IDSX_ROTARY_COUNTERPERREV_LABEL");
}

uint64_t ZIDIDataCalibRotary::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_ROTARY");
}
