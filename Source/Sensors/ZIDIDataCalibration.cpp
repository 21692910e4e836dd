/*
 * Picks the calibration class for a record's equation type and supplies what those classes share:
 * pass-through defaults, inversion by table, coefficient padding, texts and point validation.
 * CreateCalibration is the way in; it returns an object from new that the caller must delete. The
 * static queries build a short-lived object through it, without a sensor, and ask that one. The
 * shared code calls the virtual CalibrateData, so a class that overrides just this method still
 * gets batch conversion and an inverse. The inverse table is built at its first use and kept in
 * the object.
 */
#include "Sensors/ZIDIDataCalibration.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Handheld/ZIDIDataCalibMotionTrekpad.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibDropCounter.h"
#include "Sensors/ZIDIDataCalibExp.h"
#include "Sensors/ZIDIDataCalibGeometric.h"
#include "Sensors/ZIDIDataCalibHeatPulser.h"
#include "Sensors/ZIDIDataCalibLinear.h"
#include "Sensors/ZIDIDataCalibLog.h"
#include "Sensors/ZIDIDataCalibModExp.h"
#include "Sensors/ZIDIDataCalibModGeometric.h"
#include "Sensors/ZIDIDataCalibModLog.h"
#include "Sensors/ZIDIDataCalibModPower.h"
#include "Sensors/ZIDIDataCalibMotion.h"
#include "Sensors/ZIDIDataCalibPower.h"
#include "Sensors/ZIDIDataCalibQuad.h"
#include "Sensors/ZIDIDataCalibReciprocalLog.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Sensors/ZIDIDataCalibSpectrometer.h"
#include "Sensors/ZIDIDataCalibSteinhartHart.h"
#include "Sensors/ZIDISensor.h"

#include <array>
#include <cmath>
#include <memory>
#include <sstream>

namespace
{
// Coefficients of equation types 1 to 16. The reciprocal logarithm reads K0 to K2.
constexpr std::array<uint64_t, 17> kCoefficientCounts = {0, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 0, 2, 1, 2};

// Used both as the size of the inverse table and as the number of steps in
// ComputeNumPlacesFromCalibration, so a change affects the precision of inverted values and the
// decimals alike.
constexpr int kMapPoints = 4096;

struct SRawSpan
{
    double fLow;
    double fHigh;
};

SRawSpan RawSpanOf(EProbeType eProbeType)
{
    // Any type other than the 10 V analog one falls back to 0 to 5, so a probe type with another
    // span needs its own case here.
    return eProbeType == kProbeTypeAnalog10V ? SRawSpan{-10.0, 10.0} : SRawSpan{0.0, 5.0};
}

// The divider of the handheld's built-in temperature sensor.
constexpr double kfHandheldDividerResistance = 10000.0;
constexpr double kfHandheldSupplyVoltage = 2.5;

// Echo times come in the units of the interface the motion detector is on.
ZIDIDataCalibration* CreateMotionCalibration(const ZUZECalibrationRecord& calibrationRecord,
                                             ZIDISensor* pSensor)
{
    ZIDISource* pSource = nullptr;
    if (pSensor != nullptr)
    {
        // The source is looked up by ID and may not be found. pSource then stays null, just as
        // without a sensor, and no interface type is read from it. An object that exists but is
        // not a source trips the assertion.
        GStdObject* pObject = GStdObject::GetStdObjectPtr(pSensor->m_nSourceID);
        pSource = dynamic_cast<ZIDISource*>(pObject);
        GUtils::AssertPreamble(pObject == nullptr || pSource != nullptr, __FILE__, "CreateCalibration",
                               __LINE__, L"not a source");
    }
    const EStdObjectType eType =
        pSource != nullptr ? GStdObject::GetStdObjectType(pSource->GetID()) : kStdObjectTypeNone;
    // The comparison relies on the handheld source types being contiguous in the enum. Should the
    // cast fail in spite of a matching type, control goes on to the tests below instead of passing
    // on a null source.
    if (eType >= kStdObjectTypeSourceRUDTrekpad && eType <= kStdObjectTypeSourceRUDTrekpadStream)
    {
        if (auto* pHandheld = dynamic_cast<ZIDITrekpadBaseSource*>(pSource))
            return new ZIDIDataCalibMotionTrekpad(calibrationRecord, pHandheld, pSensor->m_nChannelIndex);
    }
    if (eType == kStdObjectTypeSourceRUDBenchlink)
        return new ZIDIDataCalibMotionBenchlink(calibrationRecord);
    return new ZIDIDataCalibMotion(calibrationRecord);
}

bool IsCoefficientEquation(EEquationType eType)
{
    // Depends on the enum order: the types from linear to drop counter qualify, apart from motion.
    // For the others GetCalibrationCoefficients returns an empty vector.
    return eType >= kEquationLinear && eType <= kEquationDropCounter && eType != kEquationMotion;
}
} // namespace

ZIDIDataCalibration::ZIDIDataCalibration(const ZUZECalibrationRecord& calibrationRecord)
{
    m_CalibrationRecord = calibrationRecord;
}

ZIDIDataCalibration::~ZIDIDataCalibration() = default;

double ZIDIDataCalibration::CalibrateData(double fRaw, bool, double)
{
    return fRaw;
}

void ZIDIDataCalibration::CalibrateReadings(const double* pRaw, double* pCalibrated, std::size_t nCount,
                                            bool bReverse, double fOffset)
{
    // Converts strictly in order, which matters to a class with state: the rotary one takes the
    // first reading after a reset as its base. Each element is read before its result is written,
    // so both pointers may name the same array.
    for (std::size_t i = 0; i < nCount; ++i)
        pCalibrated[i] = CalibrateData(pRaw[i], bReverse, fOffset);
}

double ZIDIDataCalibration::UnCalibrateData(EProbeType eProbeType, double fValue, bool, double)
{
    // Only an empty table is filled here, so the probe type of the first call sets the raw span
    // until MakeCalibrationMap runs again.
    if (m_vMapCalibrated.empty())
        MakeCalibrationMap(eProbeType);
    const std::size_t n = m_vMapCalibrated.size();
    if (n < 2)
        return fValue;
    // Looks for the first neighbouring pair that encloses the value, on a rising or a falling
    // stretch, and returns the raw value of the pair's first entry without interpolating. On the 0
    // to 5 span the entries are 5 / 4095, about 0.00122, apart. If a curve takes the same value
    // twice, the lower raw value wins.
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const double fThis = m_vMapCalibrated[i];
        const double fNext = m_vMapCalibrated[i + 1];
        // Raw values at which the equation has no finite result, such as the logarithm of a
        // negative number, leave gaps in the table; a pair touching one cannot enclose anything.
        if (!std::isfinite(fThis) || !std::isfinite(fNext))
            continue;
        if ((fThis <= fValue && fValue < fNext) || (fNext < fValue && fValue <= fThis))
            return m_vMapRaw[i];
    }
    // No pair encloses the value, so it is handed back as it came; the caller gets no sign that
    // the inversion found nothing.
    return fValue;
}

void ZIDIDataCalibration::StartDataCollection(ZIDISensor*)
{
}

void ZIDIDataCalibration::StopDataCollection(ZIDISensor*)
{
}

void ZIDIDataCalibration::SetZIDISource(ZIDISource*)
{
}

double ZIDIDataCalibration::ZeroCalibration(double, bool)
{
    return 0.0;
}

double ZIDIDataCalibration::GetZeroOffset()
{
    return 0.0;
}

bool ZIDIDataCalibration::IsZeroCoefficientValueOK(uint64_t)
{
    return true;
}

bool ZIDIDataCalibration::IsCalibrationCoefficientDisplayable(uint64_t)
{
    return true;
}

uint64_t ZIDIDataCalibration::GetParamLabelID()
{
    return 0;
}

uint64_t ZIDIDataCalibration::GetParamTextID()
{
    return 0;
}

void ZIDIDataCalibration::SetZeroOnStartup(bool)
{
}

cppstring ZIDIDataCalibration::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints)
{
    const uint64_t nCount = GetNumberOfCoefficients(m_CalibrationRecord.EquationType);
    // An equation type without coefficients has a count of 0, and validation then fails whatever
    // the points are.
    return ValidatePoints(vPoints, nCount != 0 && nCount == vPoints.size());
}

int64_t ZIDIDataCalibration::CalibrateToPoints(const std::vector<SCalibPoint>*, const cppstring&)
{
    // Reports success without changing the record; the classes that do fit return -1 when they
    // cannot.
    return 0;
}

ZIDIDataCalibration* ZIDIDataCalibration::CreateCalibration(const ZUZECalibrationRecord& calibrationRecord,
                                                            ZIDISensor* pSensor)
{
    switch (calibrationRecord.EquationType)
    {
    case kEquationLinear:
        return new ZIDIDataCalibLinear(calibrationRecord);
    case kEquationQuadratic:
        return new ZIDIDataCalibQuad(calibrationRecord);
    case kEquationPower:
        return new ZIDIDataCalibPower(calibrationRecord);
    case kEquationModifiedPower:
        return new ZIDIDataCalibModPower(calibrationRecord);
    case kEquationLogarithmic:
        return new ZIDIDataCalibLog(calibrationRecord);
    case kEquationModifiedLogarithmic:
        return new ZIDIDataCalibModLog(calibrationRecord);
    case kEquationExponential:
        return new ZIDIDataCalibExp(calibrationRecord);
    case kEquationModifiedExponential:
        return new ZIDIDataCalibModExp(calibrationRecord);
    case kEquationGeometric:
        return new ZIDIDataCalibGeometric(calibrationRecord);
    case kEquationModifiedGeometric:
        return new ZIDIDataCalibModGeometric(calibrationRecord);
    case kEquationReciprocalLogarithmic:
        return new ZIDIDataCalibReciprocalLog(calibrationRecord);
    case kEquationSteinhartHart:
        // The handheld's built-in sensor sits on a smaller divider.
        if (pSensor != nullptr && pSensor->m_SensorRecord.IDName == ZIDICommon::k_sTrekpadInternalTemperature)
            return new ZIDIDataCalibSteinhartHart(calibrationRecord, kfHandheldDividerResistance,
                                                  kfHandheldSupplyVoltage);
        return new ZIDIDataCalibSteinhartHart(calibrationRecord);
    case kEquationMotion:
        return CreateMotionCalibration(calibrationRecord, pSensor);
    case kEquationRotary:
        // With a sensor this can do more than create an object: for certain ID names the
        // constructor switches the sensor to x4 mode and turns off its reset on collect. With null
        // it changes nothing outside the object.
        return new ZIDIDataCalibRotary(calibrationRecord, pSensor);
    case kEquationHeatPulser:
        return new ZIDIDataCalibHeatPulser(calibrationRecord);
    case kEquationDropCounter:
        return new ZIDIDataCalibDropCounter(calibrationRecord);
    case kEquationSpectrometer:
        return new ZIDIDataCalibSpectrometer(calibrationRecord, pSensor);
    default:
        // A type with no class of its own gets the base class, which passes readings unchanged, so
        // callers receive an object and not null.
        return new ZIDIDataCalibration(calibrationRecord);
    }
}

uint64_t ZIDIDataCalibration::GetNumberOfCoefficients(EEquationType eEquationType)
{
    // Tested before the cast, because a negative type would turn into a huge unsigned index.
    if (eEquationType < 0 || static_cast<std::size_t>(eEquationType) >= kCoefficientCounts.size())
        return 0;
    return kCoefficientCounts[static_cast<std::size_t>(eEquationType)];
}

std::vector<double> ZIDIDataCalibration::GetCalibrationCoefficients() const
{
    std::vector<double> vCoefficients;
    if (!IsCoefficientEquation(m_CalibrationRecord.EquationType))
        return vCoefficients;
    const uint64_t nCount = GetNumberOfCoefficients(m_CalibrationRecord.EquationType);
    const std::vector<double>& vOwn = m_CalibrationRecord.Coefficients;
    // Missing coefficients become 1 for K1 and 0 for the others, and surplus ones are left out: a
    // two-coefficient record holding just {0.5} gives {0.5, 1}. The record itself is not changed.
    for (uint64_t i = 0; i < nCount; ++i)
        vCoefficients.push_back(i < vOwn.size() ? vOwn[i] : (i == 1 ? 1.0 : 0.0));
    return vCoefficients;
}

cppstring ZIDIDataCalibration::GetCalibrationCoefficientNName(uint64_t nCoefficient)
{
    const uint64_t nLabel = GetParamLabelID();
    // GetParamLabelID gives the index of the K0 label and the coefficient number is added to it,
    // so the label strings must be consecutive in the resources. An index of 0 means no labels,
    // and the name is put together from the prefix and the number.
    if (nLabel != 0)
        return QBXResourceStrings::GetStringByIndex(nLabel + nCoefficient);
    return QBXResourceStrings::StringValueForKey(L"IDSX_K") + GTextUtils::Size_tToCPPString(nCoefficient);
}

cppstring ZIDIDataCalibration::GetCalibrationCoefficientNotes()
{
    const uint64_t nText = GetParamTextID();
    return nText != 0 ? QBXResourceStrings::GetStringByIndex(nText) : cppstring();
}

bool ZIDIDataCalibration::IsLiveCalibrationAllowed() const
{
    const EEquationType eType = m_CalibrationRecord.EquationType;
    // Excludes a whole stretch of the enum, so a type added between motion and drop counter is
    // excluded as well.
    return eType < kEquationMotion || eType > kEquationDropCounter;
}

cppstring
ZIDIDataCalibration::GetStaticCalibrationCoefficientNotes(const ZUZECalibrationRecord& calibrationRecord)
{
    // The text comes from virtual methods, so an object of the matching class is needed for the
    // call; the smart pointer deletes it on return or exception. The other static queries work the
    // same way.
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    return pCalibration->GetCalibrationCoefficientNotes();
}

cppstring
ZIDIDataCalibration::GetStaticCalibrationCoefficientNName(const ZUZECalibrationRecord& calibrationRecord,
                                                          uint64_t nCoefficient)
{
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    return pCalibration->GetCalibrationCoefficientNName(nCoefficient);
}

bool ZIDIDataCalibration::IsStaticZeroCoefficientValueOK(const ZUZECalibrationRecord& calibrationRecord,
                                                         uint64_t nCoefficient)
{
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    return pCalibration->IsZeroCoefficientValueOK(nCoefficient);
}

bool ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(
    const ZUZECalibrationRecord& calibrationRecord, uint64_t nCoefficient)
{
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    return pCalibration->IsCalibrationCoefficientDisplayable(nCoefficient);
}

// Finds how many decimals are needed to tell neighbouring steps apart when the probe's raw span is
// divided into kMapPoints steps. The step size comes from the calibrated values at the two ends of
// the span.
int64_t ZIDIDataCalibration::ComputeNumPlacesFromCalibration(EProbeType eProbeType,
                                                             const ZUZECalibrationRecord& calibrationRecord)
{
    constexpr int64_t kDefaultPlaces = 3;
    const SRawSpan span = RawSpanOf(eProbeType);
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    const EEquationType eType = calibrationRecord.EquationType;
    // These types skip the estimate: a motion or rotary reading is a time or a count, not a point
    // on the voltage span, and Steinhart-Hart gives NaN at 0 V.
    if (eType == kEquationNone || eType == kEquationSteinhartHart || eType == kEquationMotion ||
        eType == kEquationRotary)
        return kDefaultPlaces;

    const double a = pCalibration->CalibrateData(span.fLow, false, 0.0);
    const double b = pCalibration->CalibrateData(span.fHigh, false, 0.0);
    if (!std::isfinite(a) || !std::isfinite(b))
        return kDefaultPlaces;
    // Equal ends are traced but not refused; the step is then 0 and the result is 0 decimals.
    if (a == b)
    {
        std::wostringstream text;
        text << calibrationRecord.IDName << L" returns equal values (" << a << L") when applied to "
             << span.fLow << L" and " << span.fHigh << L".";
        GUtils::Trace(text.str(), __FILE__, __func__, __LINE__);
    }
    // Ends of 0 and 5 give a step of 5 / 4096 = 0.00122, whose logarithm is -2.91, rounded up in
    // size to 3 decimals. A step of 1 or more needs none.
    const double h = std::fabs(b - a) / kMapPoints;
    if (h > 0.0 && h < 1.0)
        return static_cast<int64_t>(std::ceil(std::fabs(std::log10(h))));
    return 0;
}

void ZIDIDataCalibration::ComputeYExtremes(EProbeType eProbeType,
                                           const ZUZECalibrationRecord& calibrationRecord, double* pMin,
                                           double* pMax)
{
    const SRawSpan span = RawSpanOf(eProbeType);
    const std::unique_ptr<ZIDIDataCalibration> pCalibration(CreateCalibration(calibrationRecord, nullptr));
    const double a = pCalibration->CalibrateData(span.fLow, false, 0.0);
    const double b = pCalibration->CalibrateData(span.fHigh, false, 0.0);
    // A falling calibration has its larger value at the low end of the span, so the two results
    // are put in order first. Equal ends are widened to keep the range from being empty: a
    // constant 2 gives 2 to 2.1.
    double fMin = a > b ? b : a;
    double fMax = b > a ? b : a;
    if (!(fMin < fMax))
        fMax = fMin + 0.1;
    // Either pointer may be null when the caller wants just one of the limits.
    if (pMin != nullptr)
        *pMin = fMin;
    if (pMax != nullptr)
        *pMax = fMax;
}

void ZIDIDataCalibration::MakeCalibrationMap(EProbeType eProbeType)
{
    // Both vectors are cleared and refilled together, because UnCalibrateData uses an index found
    // in one to read the other.
    m_vMapRaw.clear();
    m_vMapCalibrated.clear();
    const SRawSpan span = RawSpanOf(eProbeType);
    m_vMapRaw.reserve(kMapPoints);
    m_vMapCalibrated.reserve(kMapPoints);
    for (int i = 0; i < kMapPoints; ++i)
    {
        // Dividing by one less than the number of points puts the last entry exactly on the upper
        // end: on the -10 to 10 span, index 0 gives -10 and index 4095 gives 10.
        const double fRaw = i * (span.fHigh - span.fLow) / (kMapPoints - 1) + span.fLow;
        m_vMapRaw.push_back(fRaw);
        // Sampled without reversal and with an offset of 0, so the table describes the bare
        // equation.
        m_vMapCalibrated.push_back(CalibrateData(fRaw, false, 0.0));
    }
}

void ZIDIDataCalibration::TraceTooFewCoefficients(const wchar_t* pTrace, const char* pFunction)
{
    GUtils::Trace(pTrace, __FILE__, pFunction, __LINE__);
}

uint64_t ZIDIDataCalibration::StringIndexOfKey(const wchar_t* pKey)
{
    const uint64_t nIndex = QBXResourceStrings::GetStringIndexByKey(pKey);
    // Turns the lookup's own marker for a missing key into 0, the value that
    // GetCalibrationCoefficientNName and GetCalibrationCoefficientNotes take to mean no text.
    return nIndex == QBXResourceStrings::kNotFound ? 0 : nIndex;
}

cppstring ZIDIDataCalibration::EqualValuesErrorText()
{
    // The spread is put into the message from the constant, so the text follows when the constant
    // changes.
    return GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES"),
        QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES_SUB"),
        GTextUtils::RealToCPPString(kfMinVoltageSpread, 3, kFloatStyleGeneral, false));
}

bool ZIDIDataCalibration::IsTooCloseToAnEarlierPoint(const std::vector<SCalibPoint>& vPoints, std::size_t i,
                                                     double fRawSpread, double fKnownSpread)
{
    // Looking back only means that a loop over all points tests each pair once and reports it at
    // the later point. One spread falling short is enough: raw values 1.0 and 1.05 with a minimum
    // of 0.1 are too close however far apart the known values are. Comparisons with NaN are false,
    // so non-finite values need a test of their own.
    for (std::size_t j = 0; j < i; ++j)
    {
        if (std::fabs(vPoints[i].m_fRawValue - vPoints[j].m_fRawValue) < fRawSpread ||
            std::fabs(vPoints[i].m_fKnownValue - vPoints[j].m_fKnownValue) < fKnownSpread)
            return true;
    }
    return false;
}

cppstring ZIDIDataCalibration::ValidatePoints(const std::vector<SCalibPoint>& vPoints, bool bCountOK)
{
    // The caller decides what count is right; a wrong one ends the validation before any point is
    // looked at.
    if (!bCountOK)
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    cppstring sError;
    // All points are visited and a later error replaces an earlier one. An empty text means that
    // the points are valid.
    for (std::size_t i = 0; i < vPoints.size(); ++i)
    {
        const SCalibPoint& point = vPoints[i];
        if (!std::isfinite(point.m_fRawValue) || !std::isfinite(point.m_fKnownValue))
            sError = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_NAN");
        // Raw values must be kfMinVoltageSpread apart, while known values need to differ by just
        // kRealMin.
        if (IsTooCloseToAnEarlierPoint(vPoints, i, kfMinVoltageSpread, GUtils::kRealMin))
            sError = EqualValuesErrorText();
    }
    return sError;
}

cppstring ZIDIDataCalibration::ValidateNonZeroPoints(const std::vector<SCalibPoint>& vPoints, bool bCountOK)
{
    // The general checks come first and their error wins. Points that pass are then searched for
    // zeros, which are reported with the text for NaN; the power fit, for one, divides by both the
    // raw and the known value of its first point.
    cppstring sError = ValidatePoints(vPoints, bCountOK);
    if (!sError.empty())
        return sError;
    for (const SCalibPoint& point : vPoints)
    {
        if (point.m_fRawValue == 0.0 || point.m_fKnownValue == 0.0)
            sError = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_NAN");
    }
    return sError;
}

int64_t ZIDIDataCalibration::AcceptTwoPointFit(double fK0, double fK1,
                                               const std::vector<SCalibPoint>& vPoints,
                                               const wchar_t* pTracePrefix)
{
    // Catches an overflow or NaN from the caller's arithmetic before anything is stored, so a
    // refused fit leaves the old coefficients in place.
    if (!std::isfinite(fK0) || !std::isfinite(fK1))
        return -1;
    // Must come before the loop: CalibrateData has to evaluate the new coefficients, or the
    // residuals would describe the previous fit.
    m_CalibrationRecord.Coefficients = {fK0, fK1};
    double fSum = 0.0;
    for (const SCalibPoint& point : vPoints)
    {
        const double fResidual = point.m_fKnownValue - CalibrateData(point.m_fRawValue, false, 0.0);
        // Adds up squared residuals, so 0.1 and 0.2 give 0.05. The sum goes to the trace alone; a
        // large one does not make the fit fail.
        fSum += fResidual * fResidual;
    }
    GUtils::Trace(pTracePrefix + GTextUtils::RealToCPPString(fSum, 3, kFloatStyleGeneral, false), __FILE__,
                  __func__, __LINE__);
    return 0;
}
