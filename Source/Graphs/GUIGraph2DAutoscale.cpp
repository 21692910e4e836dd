#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Data/SLatestRunBaseRange.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
bool Listed(const std::vector<uint64_t>& vIDs, unsigned long nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

double HintOrOne(double fHint)
{
    return fHint == 0.0 ? 1.0 : fHint;
}

// The middle half of a range (fFactor 4) or twice it (fFactor -2), linear or by decades.
void ScaleRange(double* pMin, double* pMax, bool bLog, double fDivisor)
{
    if (bLog)
    {
        const double f =
            std::pow(10.0, std::fabs(std::log10(*pMax) - std::log10(*pMin)) / std::fabs(fDivisor));
        *pMin = fDivisor > 0 ? *pMin * f : *pMin / f;
        *pMax = fDivisor > 0 ? *pMax / f : *pMax * f;
        return;
    }
    const double fSpan = *pMax - *pMin;
    *pMin += fSpan / fDivisor;
    *pMax -= fSpan / fDivisor;
}

bool TooNarrow(double fMin, double fMax, bool bLog)
{
    if (std::fabs(fMax - fMin) < GUIGraph2D::kMinZoomDifference)
        return true;
    return bLog && std::fabs(std::log10(fMax) - std::log10(fMin)) < 1.0;
}

// Whether a selection spans a range along one axis; a region without height (or width) selects none there.
bool HasExtent(double fFrom, double fTo)
{
    return std::fabs(fTo - fFrom) >= GUIGraph2D::kMinZoomDifference;
}

// The ends ordered as the axis runs: a reversed axis keeps its larger end first.
void OrderLikeAxis(double* pLow, double* pHigh, double fAxisMin, double fAxisMax)
{
    const double a = std::min(*pLow, *pHigh);
    const double b = std::max(*pLow, *pHigh);
    const bool bReversed = fAxisMin > fAxisMax;
    *pLow = bReversed ? b : a;
    *pHigh = bReversed ? a : b;
}
} // namespace

// ---- Autoscale

int32_t GUIGraph2D::GetTraceAxisAutoScaleOption(int32_t nRequest, int32_t nStoredMode)
{
    switch (nRequest)
    {
    case kAutoscaleToData:
        return kAutoscaleToData;
    case kAutoscaleEachByOwnMode:
        return nStoredMode;
    case kAutoscaleZeroOrData:
        return nStoredMode == kAutoscaleFromZero ? kAutoscaleFromZero : kAutoscaleToData;
    case kAutoscaleManualOrLarger:
        return nStoredMode == kAutoscaleManual ? kAutoscaleManual : kAutoscaleLargerOnly;
    default:
        return nRequest;
    }
}

bool GUIGraph2D::GetAutoscaleDataRange(const std::vector<SStdIDPair>& vPairs, SRealPoint* pBase,
                                       SRealPoint* pTrace)
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() == nullptr)
        return false;
    std::vector<SStdIDPair> vShown;
    for (const SStdIDPair& pair : vPairs)
    {
        const GStdObject* pBaseObject = GetStdObjectPtr(pair.m_nOldID);
        const GStdObject* pTraceObject = GetStdObjectPtr(pair.m_nNewID);
        if (pBaseObject != nullptr && pTraceObject != nullptr && pBaseObject->IsVisible() &&
            pTraceObject->IsVisible())
            vShown.push_back(pair);
    }
    return services.GetDataWorld()->GetValidColumnMinMax(vShown, pBase, pTrace, m_bShowBaseErrorBars,
                                                         m_bShowTraceErrorBars,
                                                         m_bBarGraph && m_bStackColumns, GetID());
}

void GUIGraph2D::DoAutoscale(int32_t nMode, const std::vector<SRealPoint>* pPoints)
{
    ++m_nAutoscaleCount;
    m_nLastAutoscaleMode = nMode;
    // Before the first layout there is no plot area to scale for: the request waits for it.
    // A later request of another kind runs after it there rather than in its place: a new graph's own
    // modes, asked after a request to its data, would keep the ranges it copied from another graph.
    if (m_BaseAxis.m_AxisRect.IsEmpty())
    {
        m_bAutoscalePending = true;
        if (std::none_of(m_vPendingAutoscales.begin(), m_vPendingAutoscales.end(),
                         [nMode](const SPendingAutoscale& pending) { return pending.m_nMode == nMode; }))
            m_vPendingAutoscales.push_back(
                SPendingAutoscale{nMode, pPoints != nullptr ? *pPoints : std::vector<SRealPoint>{}});
        return;
    }
    m_bAutoscalePending = false;

    int32_t b = nMode;
    switch (nMode)
    {
    case kAutoscaleToData:
        b = m_nBaseAutoscale == kAutoscaleStripChart ? kAutoscaleStripChart : kAutoscaleToData;
        break;
    case kAutoscaleEachByOwnMode:
    case kAutoscaleZeroOrData:
    case kAutoscaleManualOrLarger:
        b = GetTraceAxisAutoScaleOption(nMode, m_nBaseAutoscale);
        break;
    default:
        break;
    }
    const int32_t l =
        m_bLeftFollowsData ? kAutoscaleToData : GetTraceAxisAutoScaleOption(nMode, m_nLeftAutoscale);
    // The right axis goes by its own stored mode (see the closing note on the right axis).
    const int32_t r =
        m_bRightFollowsData ? kAutoscaleToData : GetTraceAxisAutoScaleOption(nMode, m_nRightAutoscale);
    m_bLeftFollowsData = false;
    m_bRightFollowsData = false;
    if (b == kAutoscaleManual && l == kAutoscaleManual && r == kAutoscaleManual)
        return;

    const bool bRight = m_bPlotDoubleYAxis;
    SRealPoint base;
    SRealPoint trace;
    bool bFound =
        GetAutoscaleDataRange(bRight ? GetLeftAxisTraceIDPairs() : GetTraceIDPairs(), &base, &trace);
    bool bLeftData = bFound;
    const bool bPoints = pPoints != nullptr && !pPoints->empty();
    if (!bFound && bPoints)
    {
        base = SRealPoint{pPoints->front().x, pPoints->front().x};
        trace = SRealPoint{pPoints->front().y, pPoints->front().y};
        bFound = bLeftData = true;
    }
    if (!bFound && bRight)
        bFound = GetAutoscaleDataRange(GetRightYAxisTraceIDPairs(), &base, &trace);

    bool bChanged = false;
    if (bFound)
    {
        m_bBaseResetForLackOfData = m_bLeftResetForLackOfData = m_bRightResetForLackOfData = false;
        if (bPoints)
        {
            for (const SRealPoint& point : *pPoints)
            {
                base = SRealPoint{std::min(base.x, point.x), std::max(base.y, point.x)};
                trace = SRealPoint{std::min(trace.x, point.y), std::max(trace.y, point.y)};
            }
        }
        if (b != kAutoscaleManual)
        {
            SRealPoint range = base;
            if (m_bBarGraph)
            {
                // On a linear axis half a bar is half its data width, taken as such: through the axis and
                // back its last digits follow the range, and an end on a tick went past it at every other
                // autoscale, so that each open of a document moved the axis and what points into it.
                const double fData =
                    m_bXLog ? std::fabs(XConvertLogicalToDataRect(
                                            GRealRect(0, 0, ComputeTotalBarWidth() / 2, 0), false)
                                            .Width())
                            : GetBarDataWidth() / 2;
                range = SRealPoint{range.x - fData, range.y + fData};
                if (m_eStdType == kStdObjectTypePageGraphFFT && range.x <= 0)
                    range.x = 0;
            }
            double fNewMin = 0.0;
            double fNewMax = 0.0;
            if (b == kAutoscaleStripChart)
            {
                SLatestRunBaseRange latest;
                if (ZIDIBrain* pDevBrain = DevUZABrain(false))
                    pDevBrain->Message(GMsg::kLatestRunBaseRange, &latest);
                if (IsBaseID(static_cast<unsigned long>(latest.m_nColumnID)) &&
                    std::isfinite(latest.m_fMin) && std::isfinite(latest.m_fMax))
                    range = SRealPoint{latest.m_fMin, latest.m_fMax};
                const double w = m_fBaseMax - m_fBaseMin;
                const double h = range.y;
                fNewMin = std::max(h - w, 0.0);
                fNewMax = std::max(h, w);
            }
            else
            {
                range = ComputeAutoscaleNextTick(range, m_bXLog);
                fNewMin = range.x;
                fNewMax = range.y;
                if (b == kAutoscaleLargerOnly)
                {
                    fNewMin = std::min(fNewMin, m_fBaseMin);
                    fNewMax = std::max(fNewMax, m_fBaseMax);
                }
                // Zero lies nowhere on a logarithmic axis: there it follows the data.
                else if (b == kAutoscaleFromZero && !m_bXLog)
                {
                    fNewMin = std::min(fNewMin, 0.0);
                    fNewMax = std::max(fNewMax, 0.0);
                }
            }
            if (IsMinEssentiallyEqualToMax(fNewMin, fNewMax))
            {
                fNewMin -= HintOrOne(m_fBaseAutoscaleHint);
                fNewMax += HintOrOne(m_fBaseAutoscaleHint);
            }
            if (!GUtils::IsRealNumbersEqual(fNewMin, m_fBaseMin))
            {
                SetBaseMin(fNewMin, false);
                bChanged = true;
            }
            if (!GUtils::IsRealNumbersEqual(fNewMax, m_fBaseMax))
            {
                SetBaseMax(fNewMax, false);
                bChanged = true;
            }
        }
        if (l != kAutoscaleManual && bLeftData)
            bChanged = DoTraceAxisAutoscale(l, m_fLeftMin, m_fLeftMax, trace, false) || bChanged;
        else if (l != kAutoscaleManual && l != kAutoscaleLargerOnly)
        {
            bChanged =
                bChanged || m_fLeftMin != m_LeftAxis.m_fDefaultMin || m_fLeftMax != m_LeftAxis.m_fDefaultMax;
            SetTraceMin(m_LeftAxis.m_fDefaultMin, true, false);
            SetTraceMax(m_LeftAxis.m_fDefaultMax, true, false);
        }
        if (bRight && r != kAutoscaleManual)
        {
            SRealPoint rightBase;
            SRealPoint rightTrace;
            if (GetAutoscaleDataRange(GetRightYAxisTraceIDPairs(), &rightBase, &rightTrace))
                bChanged = DoTraceAxisAutoscale(r, m_fRightMin, m_fRightMax, rightTrace, true) || bChanged;
            else if (r != kAutoscaleLargerOnly)
            {
                bChanged = bChanged || m_fRightMin != m_LeftAxis.m_fDefaultMin ||
                           m_fRightMax != m_LeftAxis.m_fDefaultMax;
                SetRightYAxisTraceMin(m_LeftAxis.m_fDefaultMin, true);
                SetRightYAxisTraceMax(m_LeftAxis.m_fDefaultMax, true);
            }
        }
    }
    else
    {
        // No data at all: the axes that follow the data go back to their saved ranges.
        if (b != kAutoscaleManual && b != kAutoscaleLargerOnly && b != kAutoscaleStripChart)
        {
            bChanged =
                bChanged || m_fBaseMin != m_BaseAxis.m_fDefaultMin || m_fBaseMax != m_BaseAxis.m_fDefaultMax;
            SetBaseMin(m_BaseAxis.m_fDefaultMin, false);
            SetBaseMax(m_BaseAxis.m_fDefaultMax, false);
            m_bBaseResetForLackOfData = true;
        }
        if (l != kAutoscaleManual && l != kAutoscaleLargerOnly)
        {
            bChanged =
                bChanged || m_fLeftMin != m_LeftAxis.m_fDefaultMin || m_fLeftMax != m_LeftAxis.m_fDefaultMax;
            SetTraceMin(m_LeftAxis.m_fDefaultMin, true, false);
            SetTraceMax(m_LeftAxis.m_fDefaultMax, true, false);
            m_bLeftResetForLackOfData = true;
        }
        if (r != kAutoscaleManual && r != kAutoscaleLargerOnly && bRight)
        {
            bChanged = bChanged || m_fRightMin != m_LeftAxis.m_fDefaultMin ||
                       m_fRightMax != m_LeftAxis.m_fDefaultMax;
            SetRightYAxisTraceMin(m_LeftAxis.m_fDefaultMin, true);
            SetRightYAxisTraceMax(m_LeftAxis.m_fDefaultMax, true);
            m_bRightResetForLackOfData = true;
        }
    }
    if (bChanged)
    {
        ComputeTickValues();
        m_vZoomHistory.clear();
        Refresh();
    }
}

bool GUIGraph2D::DoTraceAxisAutoscale(int32_t nMode, double fMin, double fMax, SRealPoint range,
                                      bool bRightAxis)
{
    const bool bLog = bRightAxis ? m_bRightLog : m_bLeftLog;
    range = ComputeAutoscaleNextTick(range, bLog);
    double lo = range.x;
    double hi = range.y;
    if (nMode == kAutoscaleLargerOnly)
    {
        lo = std::min(lo, fMin);
        hi = std::max(hi, fMax);
    }
    else if (nMode == kAutoscaleFromZero && !bLog)
    {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (lo == hi)
    {
        const double fHint = HintOrOne(bRightAxis ? m_fRightAutoscaleHint : m_fLeftAutoscaleHint);
        lo -= fHint;
        hi += fHint;
    }
    const bool bReversed = fMin > fMax;
    const double fNewMin = bReversed ? hi : lo;
    const double fNewMax = bReversed ? lo : hi;
    bool bSet = false;
    if (fNewMin != fMin)
    {
        bRightAxis ? SetRightYAxisTraceMin(fNewMin, true) : SetTraceMin(fNewMin, true, false);
        bSet = true;
    }
    if (fNewMax != fMax)
    {
        bRightAxis ? SetRightYAxisTraceMax(fNewMax, true) : SetTraceMax(fNewMax, true, false);
        bSet = true;
    }
    return bSet;
}

// ---- Zoom

bool GUIGraph2D::DoZoomIn(bool bApply, bool bChangeY, bool bChangeBase)
{
    const bool bRight = m_bPlotDoubleYAxis;
    m_vZoomHistory.push_back(SUnzoomInfo{m_fBaseMin, m_fBaseMax, m_fLeftMin, m_fLeftMax, m_fRightMin,
                                         m_fRightMax,
                                         m_bHasSelection ? m_SelectionRect : GRealRect(0, 0, 0, 0)});
    double fBaseMin = m_fBaseMin;
    double fBaseMax = m_fBaseMax;
    double fLeftMin = m_fLeftMin;
    double fLeftMax = m_fLeftMax;
    double fRightMin = m_fRightMin;
    double fRightMax = m_fRightMax;
    bool bPossible = true;
    // A drag straight up or down selects no rows, yet its height is the region to zoom to.
    const GRealRect& s = m_SelectionRect;
    const bool bRegion = m_bHasSelection || m_eMouseMode == kGraphMouseRegion;
    const bool bWidth = bRegion && HasExtent(s.left, s.right);
    const bool bHeight = bRegion && HasExtent(s.top, s.bottom);
    if (bWidth || bHeight)
    {
        // Along an axis where the region has no size, the axis keeps its range.
        if (bWidth)
        {
            fBaseMin = s.left;
            fBaseMax = s.right;
            OrderLikeAxis(&fBaseMin, &fBaseMax, m_fBaseMin, m_fBaseMax);
        }
        if (bHeight)
        {
            fLeftMin = s.top;
            fLeftMax = s.bottom;
            OrderLikeAxis(&fLeftMin, &fLeftMax, m_fLeftMin, m_fLeftMax);
        }
        if (bHeight && bRight)
        {
            const GRealRect onRight = XConvertLogicalToDataRect(XConvertDataToLogicalRect(s, false), true);
            fRightMin = onRight.top;
            fRightMax = onRight.bottom;
            OrderLikeAxis(&fRightMin, &fRightMax, m_fRightMin, m_fRightMax);
        }
    }
    else
    {
        ScaleRange(&fBaseMin, &fBaseMax, m_bXLog, 4);
        ScaleRange(&fLeftMin, &fLeftMax, m_bLeftLog, 4);
        if (bRight)
            ScaleRange(&fRightMin, &fRightMax, m_bRightLog, 4);
        bPossible = !TooNarrow(fBaseMin, fBaseMax, m_bXLog) && !TooNarrow(fLeftMin, fLeftMax, m_bLeftLog) &&
                    !(bRight && TooNarrow(fRightMin, fRightMax, m_bRightLog));
    }
    if (!bPossible || !bApply)
    {
        m_vZoomHistory.pop_back();
        return bPossible;
    }
    m_bHasSelection = false;
    // The region is used up; the next zoom without a new one halves the ranges.
    if (m_eMouseMode == kGraphMouseRegion)
        m_eMouseMode = kGraphMouseNone;
    if (bChangeBase && (fBaseMin != m_fBaseMin || fBaseMax != m_fBaseMax))
    {
        SetBaseMin(fBaseMin, false);
        SetBaseMax(fBaseMax, false);
    }
    if (bChangeY && (fLeftMin != m_fLeftMin || fLeftMax != m_fLeftMax))
    {
        SetTraceMin(fLeftMin, true, false);
        SetTraceMax(fLeftMax, true, false);
    }
    if (bChangeY && bRight)
    {
        SetRightYAxisTraceMin(fRightMin, true);
        SetRightYAxisTraceMax(fRightMax, true);
    }
    Refresh();
    return true;
}

void GUIGraph2D::DoZoomOut()
{
    SGraphRanges ranges;
    if (m_vZoomHistory.empty())
    {
        ranges = GetRanges();
        ScaleRange(&ranges.m_fBaseMin, &ranges.m_fBaseMax, m_bXLog, -2);
        ScaleRange(&ranges.m_fTraceMin, &ranges.m_fTraceMax, m_bLeftLog, -2);
        if (m_bPlotDoubleYAxis)
            ScaleRange(&ranges.m_fRightMin, &ranges.m_fRightMax, m_bRightLog, -2);
        SetRanges(ranges);
    }
    else
    {
        const SUnzoomInfo entry = m_vZoomHistory.back();
        m_vZoomHistory.pop_back();
        ranges = SGraphRanges{entry.m_fBaseMin, entry.m_fBaseMax,  entry.m_fLeftMin,
                              entry.m_fLeftMax, entry.m_fRightMin, entry.m_fRightMax};
        SetRanges(ranges);
        SetSelectionRect(entry.m_SelectionRect, false);
        const GRealRect& s = entry.m_SelectionRect;
        m_bHasSelection = s.left != s.right || s.top != s.bottom;
    }
    Refresh();
}

// ---- Units

double GUIGraph2D::ChangeValueFromOldAxisToNew(const SColumnChangeUnits* pChange, double fValue)
{
    if (pChange->m_Conversion.m_bUseForAxisConversion && pChange->m_Conversion.m_pTree != nullptr)
        return pChange->Change(fValue);
    const double fOldSpan = pChange->m_fFromMax - pChange->m_fFromMin;
    // An old range without width maps nothing: the end stays.
    if (fOldSpan == 0.0)
        return fValue;
    return pChange->m_fToMin +
           (pChange->m_fToMax - pChange->m_fToMin) * (fValue - pChange->m_fFromMin) / fOldSpan;
}

void GUIGraph2D::FollowColumnsComputedFrom(uint64_t nColumnID)
{
    bool bAny = false;
    for (const uint64_t nID : GetTraceIDs(false))
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (nID == nColumnID || pColumn == nullptr || !pColumn->IsDependentOn(nColumnID))
            continue;
        if (m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(nID)))
            m_bRightFollowsData = true;
        else
            m_bLeftFollowsData = true;
        bAny = true;
    }
    // The validation runs once the switch is over and the values are computed again.
    if (bAny)
        GMessenger::PostAsyncMessage(GetID(), GMsg::kValidateGraph, __FILE__, __func__, __LINE__);
}

void GUIGraph2D::ChangeYMinMax(double fMin, double fMax, const SColumnChangeUnits* pChange, bool bRightAxis)
{
    m_bUnitsChangePending = false;
    if (pChange == nullptr)
        return;
    GAxis& axis = bRightAxis ? m_RightAxis : m_LeftAxis;
    // Another trace of the axis, of other units, whose sensor converts these units to another range, keeps
    // the axis's ends where they are.
    bool bAnotherTrace = false;
    const ZIDIBrain* pDevBrain = DevUZABrain(false);
    for (uint64_t nID : bRightAxis ? GetRightYAxisTraceIDs() : GetLeftYAxisTraceIDs())
    {
        GColumn* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || nID == pChange->m_nColumnID ||
            pColumn->GetUnits() == pChange->m_Conversion.m_sFrom || pDevBrain == nullptr)
            continue;
        const ZIDISensor* pSensor = pDevBrain->GetSensorPtrByDataObjectID(nID);
        if (pSensor == nullptr)
            continue;
        for (const SUnitConversion& conversion : pSensor->m_SensorRecord.UnitConversions)
        {
            if (conversion.m_sFrom != pChange->m_Conversion.m_sFrom ||
                conversion.m_sTo != pChange->m_Conversion.m_sTo)
                continue;
            double fLow = 0.0;
            double fHigh = 0.0;
            ZIDISensor::GetCalibrationYMinMax(pSensor->m_SensorRecord, pSensor->m_nAutoIDValue,
                                              pChange->m_Conversion.m_sFrom, &fLow, &fHigh);
            if (fLow != axis.m_fMin || fHigh != axis.m_fMax)
                bAnotherTrace = true;
        }
    }
    auto store = [this](double& fEnd, double fValue)
    {
        fValue = GUtils::RestrictReal(fValue);
        if (fValue == fEnd || std::isnan(fValue))
            return;
        fEnd = fValue;
        Refresh();
    };
    constexpr double kNear = 1e-99;
    const bool bMinAtLower = std::fabs(fMin - pChange->m_fFromMin) <= kNear;
    if (bMinAtLower)
        store(axis.m_fMin, pChange->m_fToMin);
    if (std::fabs(fMin - pChange->m_fFromMax) <= kNear)
        store(axis.m_fMin, pChange->m_fToMax);
    else if (!bMinAtLower && !bAnotherTrace)
        store(axis.m_fMin, ChangeValueFromOldAxisToNew(pChange, axis.m_fMin));
    if (!bRightAxis)
    {
        m_LeftAxis.m_fDefaultMin = pChange->m_fToMin;
        m_LeftAxis.m_fDefaultMax = pChange->m_fToMax;
    }
    const bool bMaxAtUpper = std::fabs(fMax - pChange->m_fFromMax) <= kNear;
    if (bMaxAtUpper)
        store(axis.m_fMax, pChange->m_fToMax);
    if (std::fabs(fMax - pChange->m_fFromMin) <= kNear)
        store(axis.m_fMax, pChange->m_fToMin);
    else if (!bMaxAtUpper && !bAnotherTrace)
        store(axis.m_fMax, ChangeValueFromOldAxisToNew(pChange, axis.m_fMax));
}

// ---- Linked graphs

void GUIGraph2D::HandleRangeChange(const SRangeChange* pChange)
{
    GUtils::AssertPreamble(pChange != nullptr, "Source/GUIGraph2D", "HandleRangeChange", __LINE__, L"");
    if (pChange == nullptr)
        return;
    const bool bX = Listed(GetXLinkIDs(), pChange->m_nGraphID);
    const bool bY = Listed(GetYLinkIDs(), pChange->m_nGraphID);
    switch (pChange->m_nAxisEnd)
    {
    case 0:
        if (bX)
            SetBaseMin(pChange->m_fValue, false);
        break;
    case 1:
        if (bX)
            SetBaseMax(pChange->m_fValue, false);
        break;
    case 2:
        if (bY)
            SetTraceMin(pChange->m_fValue, true, false);
        break;
    case 3:
        if (bY)
            SetTraceMax(pChange->m_fValue, true, false);
        break;
    default:
        break;
    }
}

void GUIGraph2D::HandleLogChange(const SLogChange* pChange)
{
    GUtils::AssertPreamble(pChange != nullptr, "Source/GUIGraph2D", "HandleLogChange", __LINE__, L"");
    if (pChange == nullptr)
        return;
    if (pChange->m_nAxis == kAxisX && Listed(GetXLinkIDs(), pChange->m_nGraphID))
        SetXLog(pChange->m_bLog);
    else if (pChange->m_nAxis == kAxisY && Listed(GetYLinkIDs(), pChange->m_nGraphID))
        SetYLog(pChange->m_bLog);
}

void GUIGraph2D::HandleAutoscaleChange(const SAutoscaleChange* pChange)
{
    GUtils::AssertPreamble(pChange != nullptr, "Source/GUIGraph2D", "HandleAutoscaleChange", __LINE__, L"");
    if (pChange == nullptr)
        return;
    if (pChange->m_nAxis == kAxisX && Listed(GetXLinkIDs(), pChange->m_nGraphID))
        SetBaseAutoscale(pChange->m_nMode);
    else if (pChange->m_nAxis == kAxisY && Listed(GetYLinkIDs(), pChange->m_nGraphID))
        m_nLeftAutoscale = pChange->m_nMode;
}

void GUIGraph2D::HandleGraphSelectionChange(void* pGraph)
{
    auto* pSender = static_cast<GUIGraph*>(pGraph);
    if (pSender == nullptr || !Listed(GetXLinkIDs(), static_cast<unsigned long>(pSender->GetID())))
        return;
    GRealRect rect = pSender->m_SelectionRect;
    rect.top = 0;
    rect.bottom = 0;
    SetSelectionRect(rect, false);
    Refresh();
}

void GUIGraph2D::SetLinkedAxesObjects()
{
    const auto nID = static_cast<unsigned long>(GetID());
    auto range = [this, nID](int32_t nEnd, double fValue)
    {
        SRangeChange change{nEnd, fValue, nID};
        Broadcast(GMsg::kAxisRangeChanged, &change);
    };
    auto log = [this, nID](int32_t nAxis, bool bLog)
    {
        SLogChange change{nAxis, bLog, nID};
        Broadcast(GMsg::kAxisLogChanged, &change);
    };
    auto mode = [this, nID](int32_t nAxis, int32_t nMode)
    {
        SAutoscaleChange change{nAxis, nMode, nID};
        Broadcast(GMsg::kAutoscaleModeChanged, &change);
    };
    range(0, m_fBaseMin);
    range(1, m_fBaseMax);
    log(kAxisX, m_bXLog);
    mode(kAxisX, m_nBaseAutoscale);
    range(2, m_fLeftMin);
    range(3, m_fLeftMax);
    log(kAxisY, m_bLeftLog);
    mode(kAxisY, m_nLeftAutoscale);
    range(4, m_fRightMin);
    range(5, m_fRightMax);
    log(kAxisRightY, m_bRightLog);
    mode(kAxisRightY, m_nRightAutoscale);
}

// ---- Strip chart and trace extent

void GUIGraph2D::SetStripChartWidth()
{
    ZIDIBrain* pDevBrain = DevUZABrain(false);
    if (m_nBaseAutoscale != kAutoscaleStripChart || pDevBrain == nullptr)
        return;
    const GCollectionRecord* pRecord = pDevBrain->GetCollectionRecord(true);
    if (pRecord == nullptr)
        return;
    const double w = GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit) / 10;
    m_BaseAxis.m_fDefaultMax = w;
    SetBaseMax(w, false);
    const double fMin = m_bXLog ? k_fDefaultLogBaseMin : 0.0;
    m_BaseAxis.m_fDefaultMin = fMin;
    SetBaseMin(fMin, false);
}

bool GUIGraph2D::GetValidTraceBaseMinMax(unsigned long nBaseID, unsigned long nTraceID, SRealPoint* pFirst,
                                         SRealPoint* pLast)
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() == nullptr)
        return false;
    const std::vector<SRealPoint> vPoints =
        services.GetDataWorld()->GetValidPoints(nBaseID, nTraceID, nullptr, GetID());
    if (vPoints.empty())
        return false;
    SRealPoint first = vPoints.front();
    SRealPoint last = vPoints.front();
    for (const SRealPoint& point : vPoints)
    {
        if (point.x < first.x)
            first = point;
        if (point.x > last.x)
            last = point;
    }
    if (pFirst != nullptr)
        *pFirst = first;
    if (pLast != nullptr)
        *pLast = last;
    return true;
}
