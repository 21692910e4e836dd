// Readings, displayed units and unit conversions of a sensor.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibLinear.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace
{
constexpr double kfDefaultYMax = 5.0;

double EvaluateConversion(const SUnitConversion& conversion, double fValue,
                          const std::vector<double>& vParameters)
{
    // Starting from fValue means that the input comes back unchanged if the evaluation stores no
    // result.
    double fResult = fValue;
    GTreeNode::EvaluateTreeAtX(conversion.m_pTree.get(), fValue, vParameters, &fResult);
    return fResult;
}

// Returns the first entry that matches both names. The pointer goes into vConversions, so it is
// valid only while that vector isn't changed.
const SUnitConversion* FindConversion(const std::vector<SUnitConversion>& vConversions,
                                      const cppstring& sFrom, const cppstring& sTo)
{
    for (const SUnitConversion& conversion : vConversions)
    {
        if (conversion.m_sFrom == sFrom && conversion.m_sTo == sTo)
            return &conversion;
    }
    return nullptr;
}
} // namespace

void ZIDISensor::SetCurrentConversionIndex(uint64_t nIndex)
{
    // The index is held twice, in the record and in an atomic, and both must change together.
    // Relaxed order makes the index itself readable from another thread but doesn't publish any
    // other data along with it.
    m_SensorRecord.CurrentConversionIndex = nIndex;
    m_nCurrentConversionIndex.store(nIndex, std::memory_order_relaxed);
}

const SUnitConversion* ZIDISensor::SelectedConversion() const
{
    const uint64_t nIndex = GetCurrentConversionIndex();
    const std::vector<SUnitConversion>& vConversions = m_SensorRecord.UnitConversions;
    // An index past the end means no conversion; SwitchDisplayedUnits uses ~0 for that.
    return nIndex < vConversions.size() ? &vConversions[nIndex] : nullptr;
}

double ZIDISensor::CalibrateData(double fRaw)
{
    // No calibration, a bypass or a not-finite reading returns the raw value, without conversion
    // or zero offset, and leaves the latch set.
    if (!m_pCalibration || m_bBypassCalibration.load(std::memory_order_relaxed) || !std::isfinite(fRaw))
        return fRaw;
    double c = m_pCalibration->CalibrateData(fRaw, IsReverse(), GetZeroOffset());
    // The order matters: the conversion works on the calibrated value, and the zero offset is
    // added last, so it is in displayed units. If the first latched reading converts to 2.5, the
    // offset becomes -2.5 and that reading shows 0.
    c = HandleUnitConversion(c);
    // The first reading after the latch takes the offset; the exchange keeps a second thread from taking it
    // too.
    if (m_bZeroAtNextReading.load(std::memory_order_relaxed) &&
        m_bZeroAtNextReading.exchange(false, std::memory_order_relaxed))
        SetZeroAtCollectionOffset(-c);
    return c + GetZeroAtCollectionOffset();
}

void ZIDISensor::CalibrateData(const double* pRaw, double* pCalibrated, std::size_t nCount)
{
    ZIDIDataCalibration* pCalibration = m_pCalibration.get();
    if (pCalibration == nullptr || m_bBypassCalibration.load(std::memory_order_relaxed))
    {
        if (pCalibrated != pRaw)
            std::copy(pRaw, pRaw + nCount, pCalibrated);
        return;
    }
    // The block's readings are one moment: the settings, and the latch, are read once for all of them.
    const bool bReverse = IsReverse();
    const double fOffset = GetZeroOffset();
    const SUnitConversion* pConversion = SelectedConversion();
    // A linear calibration with its coefficients is a pure function and runs over the block at once; any
    // other calibration, or one that traces, sees exactly the readings one at a time would give it.
    const ZIDIDataCalibration& calibration = *pCalibration;
    // typeid compares the exact type, so a class derived from ZIDIDataCalibLinear, which may
    // calibrate differently, goes one reading at a time. So does a linear calibration with fewer
    // than two coefficients.
    const bool bBlock = typeid(calibration) == typeid(ZIDIDataCalibLinear) &&
                        calibration.GetCalibrationRecord().Coefficients.size() >= 2;
    bool bZeroPending = m_bZeroAtNextReading.load(std::memory_order_relaxed);
    double fZeroAtCollection = GetZeroAtCollectionOffset();
    constexpr std::size_t kChunk = 512;
    // Results are built in a stack buffer because pCalibrated may be the same array as pRaw, and
    // the raw values are still needed below for the isfinite tests. 1200 readings run as chunks of
    // 512, 512 and 176.
    double aCalibrated[kChunk];
    for (std::size_t nStart = 0; nStart < nCount; nStart += kChunk)
    {
        const std::size_t n = std::min(kChunk, nCount - nStart);
        const double* pIn = pRaw + nStart;
        double* pOut = pCalibrated + nStart;
        if (bBlock)
        {
            // Not-finite readings go through here too, but their results are dropped: the loops
            // below write the raw value in their place.
            pCalibration->CalibrateReadings(pIn, aCalibrated, n, bReverse, fOffset);
        }
        else
        {
            for (std::size_t i = 0; i < n; ++i)
                aCalibrated[i] =
                    std::isfinite(pIn[i]) ? pCalibration->CalibrateData(pIn[i], bReverse, fOffset) : pIn[i];
        }
        if (pConversion != nullptr)
        {
            for (std::size_t i = 0; i < n; ++i)
            {
                if (std::isfinite(pIn[i]))
                    aCalibrated[i] =
                        EvaluateConversion(*pConversion, aCalibrated[i], m_vConversionParameters);
            }
        }
        std::size_t i = 0;
        // The latch can be used in any chunk, not just the first. A raw NaN followed by readings
        // calibrated to 3 and 4 comes out as NaN, 0 and 1.
        if (bZeroPending)
        {
            // Not-finite readings pass unchanged and leave the latch for the first finite one.
            for (; i < n && !std::isfinite(pIn[i]); ++i)
                pOut[i] = pIn[i];
            if (i < n)
            {
                bZeroPending = false;
                // If another thread took the latch first, the offset isn't set again and this
                // block goes on with the value read at its start.
                if (m_bZeroAtNextReading.exchange(false, std::memory_order_relaxed))
                {
                    SetZeroAtCollectionOffset(-aCalibrated[i]);
                    fZeroAtCollection = GetZeroAtCollectionOffset();
                }
                pOut[i] = aCalibrated[i] + fZeroAtCollection;
                ++i;
            }
        }
        for (; i < n; ++i)
        {
            const double fRaw = pIn[i];
            pOut[i] = std::isfinite(fRaw) ? aCalibrated[i] + fZeroAtCollection : fRaw;
        }
    }
}

double ZIDISensor::UnCalibrateData(double fValue)
{
    if (m_bBypassCalibration.load(std::memory_order_relaxed) || !m_pCalibration || !std::isfinite(fValue))
        return fValue;
    // Only the calibration is undone. The unit conversion and the zero-at-collection offset that
    // CalibrateData applies are not, so fValue is taken to be in the calibration's units.
    return m_pCalibration->UnCalibrateData(m_SensorRecord.ProbeType, fValue, IsReverse(), GetZeroOffset());
}

double ZIDISensor::HandleUnitConversion(double fValue) const
{
    const SUnitConversion* pConversion = SelectedConversion();
    return pConversion != nullptr ? EvaluateConversion(*pConversion, fValue, m_vConversionParameters)
                                  : fValue;
}

bool ZIDISensor::IsCalibrationDirectionMaintained()
{
    const double f0 = CalibrateData(0.0);
    const double f1 = CalibrateData(1.0);
    // Only the order of two points is compared. A slope of -2 with an intercept of 10 gives 10 and
    // 8, hence false. Equal values and NaN give true, because the test is the negation of a
    // greater-than.
    return !(f0 > f1);
}

cppstring ZIDISensor::GetDisplayedUnits() const
{
    if (const SUnitConversion* pConversion = SelectedConversion())
        return pConversion->m_sTo;
    return GetPrettyUnits();
}

double ZIDISensor::GetYMin() const
{
    double m = 0.0;
    // With a conversion selected, the range comes from the calibration listed for the displayed
    // units. If there is none, the current calibration's own range is used, without converting it.
    if (SelectedConversion() != nullptr &&
        GetCalibrationYMinMax(m_SensorRecord, m_nAutoIDValue, GetDisplayedUnits(), &m, nullptr))
        return m;
    if (m_pCalibration)
        m = m_pCalibration->GetCalibrationRecord().YMin;
    return m;
}

double ZIDISensor::GetYMax() const
{
    double m = kfDefaultYMax;
    if (SelectedConversion() != nullptr &&
        GetCalibrationYMinMax(m_SensorRecord, m_nAutoIDValue, GetDisplayedUnits(), nullptr, &m))
        return m;
    if (m_pCalibration)
        m = m_pCalibration->GetCalibrationRecord().YMax;
    return m;
}

double ZIDISensor::GetYDefaultTrigger() const
{
    const double fMin = GetYMin();
    // The middle of the range: -10 to 50 gives 20.
    return fMin + (GetYMax() - fMin) * 0.5;
}

bool ZIDISensor::GetCalibrationYMinMax(const ZUZESensorRecord& record, int32_t nIDValue,
                                       const cppstring& sPrettyUnits, double* pMin, double* pMax)
{
    // The outputs are set to 0 and 100 before the search, so callers that ignore the result, as
    // SwitchDisplayedUnits does, still get a defined range.
    if (pMin != nullptr)
        *pMin = 0.0;
    if (pMax != nullptr)
        *pMax = 100.0;
    for (const ZUZECalibrationRecord& cal : record.Calibrations)
    {
        // The first match wins, and either output pointer may be null.
        if (cal.IDValue == nIDValue && cal.PrettyUnits == sPrettyUnits)
        {
            if (pMin != nullptr)
                *pMin = cal.YMin;
            if (pMax != nullptr)
                *pMax = cal.YMax;
            return true;
        }
    }
    return false;
}

bool ZIDISensor::GetCalibrationNumPlaces(const ZUZESensorRecord& record, int32_t nIDValue,
                                         const cppstring& sPrettyUnits, int64_t* pPlaces)
{
    GUtils::AssertPreamble(pPlaces != nullptr, __FILE__, __func__, __LINE__, L"no place for the result");
    if (pPlaces == nullptr)
        return false;
    bool bFound = false;
    for (const ZUZECalibrationRecord& cal : record.Calibrations)
    {
        if (cal.IDValue == nIDValue && cal.PrettyUnits == sPrettyUnits)
        {
            *pPlaces = cal.DecimalPlaces;
            // The search goes on, so with several matches the last one wins, unlike in
            // GetCalibrationYMinMax.
            bFound = true;
        }
    }
    // With no match the first calibration's places are used, though the result is still false. An
    // empty list leaves *pPlaces untouched, which is why the callers here start it at 0.
    if (!bFound && !record.Calibrations.empty())
        *pPlaces = record.Calibrations.front().DecimalPlaces;
    return bFound;
}

std::vector<cppstring> ZIDISensor::GetSupportedUnitConversions() const
{
    std::vector<cppstring> vUnits;
    for (const SUnitConversion& conversion : m_SensorRecord.UnitConversions)
    {
        // Several conversions can lead to the same units: C to F, K to F and C to K give F and K,
        // in the order of first appearance.
        if (std::find(vUnits.begin(), vUnits.end(), conversion.m_sTo) == vUnits.end())
            vUnits.push_back(conversion.m_sTo);
    }
    return vUnits;
}

bool ZIDISensor::GetConversion(const cppstring& sFrom, const cppstring& sTo,
                               SUnitConversion* pConversion) const
{
    GUtils::AssertPreamble(pConversion != nullptr, __FILE__, __func__, __LINE__, L"no conversion out");
    const SUnitConversion* pFound = FindConversion(m_SensorRecord.UnitConversions, sFrom, sTo);
    // On failure *pConversion is left as it was; UpdateSensorThresholds then goes on to fill the
    // same record itself.
    if (pConversion == nullptr || pFound == nullptr)
        return false;
    *pConversion = *pFound;
    return true;
}

bool ZIDISensor::GetCurrentConversion(SUnitConversion* pConversion) const
{
    GUtils::AssertPreamble(pConversion != nullptr, __FILE__, __func__, __LINE__, L"no conversion out");
    const SUnitConversion* pSelected = SelectedConversion();
    if (pConversion == nullptr || pSelected == nullptr)
        return false;
    *pConversion = *pSelected;
    return true;
}

double ZIDISensor::ConvertValueFromTo(double fValue, const cppstring& sFrom, const cppstring& sTo) const
{
    const SUnitConversion* pConversion = FindConversion(m_SensorRecord.UnitConversions, sFrom, sTo);
    return pConversion != nullptr ? EvaluateConversion(*pConversion, fValue, m_vConversionParameters)
                                  : fValue;
}

void ZIDISensor::SwitchDisplayedUnits(const cppstring& sUnits)
{
    ZIDISource* pSource = GetSource();
    ZIDISource* pSpectrometer =
        GetStdObjectType(m_nSourceID) == kStdObjectTypeSourceRUDSpectrometer ? pSource : nullptr;

    // Must be read before SetCurrentConversionIndex, which changes what GetDisplayedUnits returns.
    const cppstring sOldUnits = GetDisplayedUnits();
    cppstring sOldName;
    cppstring sNewName;
    cppstring sNewShortName;
    // A column name in the record itself holds for all units. Only without one do names follow the
    // calibration, and then the columns are renamed further down.
    if (m_SensorRecord.ColumnName.empty())
    {
        for (const ZUZECalibrationRecord& cal : m_SensorRecord.Calibrations)
        {
            if (cal.PrettyUnits == sOldUnits)
                sOldName = cal.ColumnName;
            else if (cal.PrettyUnits == sUnits)
            {
                sNewName = cal.ColumnName;
                sNewShortName = cal.ShortColumnName;
            }
        }
    }

    const int32_t nCalibrationID = GetCalibrationIDValue();
    const cppstring sCalibrationUnits = GetPrettyUnits();
    // ~0 stays when no listed conversion leads from the calibration's units to sUnits, for
    // instance on a switch back to the calibration's own units; readings are then shown
    // unconverted.
    uint64_t nIndex = ~uint64_t(0);
    const std::vector<SUnitConversion>& vConversions = m_SensorRecord.UnitConversions;
    for (std::size_t i = 0; i < vConversions.size(); ++i)
    {
        if (vConversions[i].m_sFrom == sCalibrationUnits && vConversions[i].m_sTo == sUnits)
        {
            nIndex = i;
            break;
        }
    }

    // A damaged document can leave the sensor without its column or calibration: the units are still
    // selected, nothing is converted.
    auto* pFirst = const_cast<GColumn*>(dynamic_cast<const GColumn*>(FirstColumn()));
    if (pFirst == nullptr || !m_pCalibration)
    {
        GUtils::Trace(L"Sensor has no column or calibration; units switched without converting columns",
                      __FILE__, __func__, __LINE__);
        SetCurrentConversionIndex(nIndex);
        GMessenger::AppMessage(GMsg::kRefresh, nullptr);
        return;
    }
    std::vector<uint64_t> vColumnIDs;
    // Columns are looked up by their old units, so this has to happen before they are switched.
    if (auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld)))
        vColumnIDs = pWorld->GetColumnIDs(pFirst->GetName(), sOldUnits);

    SetCurrentConversionIndex(nIndex);
    // Two different conversions are in play. Live readings start from the calibration's units,
    // stored columns from the units displayed until now. With a calibration in C shown in F,
    // switching to K selects C to K for the readings and applies F to K to the columns.
    const SUnitConversion* pConversion = FindConversion(vConversions, sOldUnits, sUnits);
    if (pConversion != nullptr)
    {
        if (m_SensorRecord.ZeroAtCollection)
            SetZeroAtCollectionOffset(
                EvaluateConversion(*pConversion, GetZeroAtCollectionOffset(), m_vConversionParameters));
        for (uint64_t nColumnID : vColumnIDs)
        {
            auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nColumnID));
            GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"not a column");
            if (pColumn == nullptr)
                continue;
            SColumnChangeUnits change;
            change.m_nColumnID = nColumnID;
            // Ranges are found under the current calibration's ID; units not listed there give 0
            // to 100.
            GetCalibrationYMinMax(m_SensorRecord, nCalibrationID, pConversion->m_sFrom, &change.m_fFromMin,
                                  &change.m_fFromMax);
            GetCalibrationYMinMax(m_SensorRecord, nCalibrationID, pConversion->m_sTo, &change.m_fToMin,
                                  &change.m_fToMax);
            int64_t nPlaces = 0;
            GetCalibrationNumPlaces(m_SensorRecord, nCalibrationID, pConversion->m_sTo, &nPlaces);
            change.m_nToDecimalPlaces = static_cast<int32_t>(nPlaces);
            change.m_Conversion = *pConversion;
            change.m_vParameters = m_vConversionParameters;
            pColumn->SwitchUnits(change);
            pColumn->SetUnits(pFirst->GetUnits());
            // Renaming takes place only when calibrations name both the old and the new units. The
            // new name is made unique within the column's data set.
            if (!sOldName.empty() && !sNewName.empty())
            {
                auto* pSet = dynamic_cast<GDataSet*>(pColumn->GetParent());
                GUtils::AssertPreamble(pSet != nullptr, __FILE__, __func__, __LINE__, L"no data set");
                if (pSet != nullptr)
                {
                    pColumn->SetName(pSet->GetUniqueDataObjectName(sNewName, cppstring()), true);
                    pColumn->SetShortName(sNewShortName);
                }
            }
        }
    }
    if (pSpectrometer != nullptr && !pSpectrometer->IsOfflinePlaceholder())
        pSpectrometer->CalibrationChanged(this);
    GMessenger::AppMessage(GMsg::kRefresh, nullptr);
}

void ZIDISensor::UpdateSensorThresholds(const cppstring& sUnits, double fLow, double fHigh)
{
    const cppstring sDisplayed = GetDisplayedUnits();
    if (sUnits == sDisplayed)
        return;
    SColumnChangeUnits change;
    change.m_nColumnID = m_vColumnMatches.empty() ? 0 : m_vColumnMatches.front().m_nColumnID;
    change.m_Conversion.m_bUseForAxisConversion = true;
    if (GetConversion(sUnits, sDisplayed, &change.m_Conversion))
    {
        GMessenger::AppMessage(GMsg::kUnitsSwitched, &change);
        return;
    }
    double fMin = 0.0;
    double fMax = 0.0;
    int64_t nPlaces = 0;
    // Without a listed conversion, fLow to fHigh is mapped linearly onto the calibration range of
    // the displayed units.
    GetCalibrationYMinMax(m_SensorRecord, GetCalibrationIDValue(), sDisplayed, &fMin, &fMax);
    GetCalibrationNumPlaces(m_SensorRecord, GetCalibrationIDValue(), sDisplayed, &nPlaces);
    // fHigh - fLow becomes the divisor below, so an empty span ends here without a message.
    if (fHigh - fLow == 0.0)
        return;
    const auto Number = [](double f) { return GTextUtils::RealToCPPString(f, 3, kFloatStyleGeneral, false); };
    // With fLow 10, fHigh 20 and a range of 0 to 100, the formula is (x - 10) * (100) / (10) + 0,
    // so 15 becomes 50.
    const cppstring sEquation = L"(x - " + Number(fLow) + L") * (" + Number(fMax - fMin) + L") / (" +
                                Number(fHigh - fLow) + L") + " + Number(fMin);
    GTreeNode* pTree = GParser::ParseString(sEquation);
    if (pTree == nullptr)
        return;
    change.m_Conversion.m_sFrom = sUnits;
    change.m_Conversion.m_sTo = sDisplayed;
    // The record shares the tree only while the message is delivered.
    change.m_Conversion.m_pTree = std::shared_ptr<GTreeNode>(pTree, [](GTreeNode*) {});
    change.m_fFromMin = fLow;
    change.m_fFromMax = fHigh;
    change.m_fToMin = fMin;
    change.m_fToMax = fMax;
    change.m_nToDecimalPlaces = static_cast<int32_t>(nPlaces);
    GMessenger::AppMessage(GMsg::kUnitsSwitched, &change);
    // The empty deleter means that the shared pointer frees nothing; DeleteTree does. A receiver
    // that kept a copy of the pointer would be left with a freed tree, so it must finish with it
    // during the message.
    change.m_Conversion.m_pTree.reset();
    GTreeNode::DeleteTree(pTree);
}

void ZIDISensor::InitChangeUnitsExtraParameters()
{
    if (m_SensorRecord.ProbeType != kProbeTypeRotary)
        return;
    ZUZECalibrationRecord rms;
    // m_vConversionParameters stays as it is when the record has no such calibration.
    if (ZIDICommon::GetCalibrationRecordByName(m_SensorRecord, &rms, ZIDICommon::k_sRotaryMotionSensorIDName))
        HandleChangeUnitsChangeCalibration(rms);
}

void ZIDISensor::HandleChangeUnitsChangeCalibration(const ZUZECalibrationRecord& record)
{
    if (m_SensorRecord.ProbeType != kProbeTypeRotary ||
        record.IDName != ZIDICommon::k_sRotaryMotionSensorIDName)
        return;
    // A wheel without its diameter rolls no distance.
    const double fDiameter = record.Coefficients.size() > 1 ? record.Coefficients[1] : 0.0;
    // The diameter is K1, the second coefficient. The vector is replaced as a whole, leaving
    // exactly one parameter for later conversions.
    m_vConversionParameters = {fDiameter};
}
