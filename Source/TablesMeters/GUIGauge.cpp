/*
 * Keeps the range, value and options of a gauge whose scale the user can drag or edit in place.
 * Changes to the range pass through SetMin and SetMax, which filter the value, tell listeners and
 * redraw; only construction and a units change write the axis directly. A new column gets its
 * starting range from SetInitialMinMax, and with autoscale on, a new value outside the range
 * widens it. Mouse handling depends on m_nMouseTarget, set on mouse down and read by the drag, the
 * release and the local edit that follows.
 */
#include "TablesMeters/GUIGauge.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Only reports a failed condition; the callers still check for it themselves and return or skip.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIGauge", pFunction, nLine, cppstring());
}

// Null when the object behind the ID is not a column, which callers must allow for.
GColumn* Column(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

bool IsFinite(double f)
{
    return std::isfinite(f);
}

// The Edit menu names the step by its text.
void RecordRangeUndo()
{
    // Has to be called before the range is altered, so that the step holds the old ends.
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_GAUGECHANGE"),
                                                true, false);
}
} // namespace

GUIGauge::GUIGauge(GStdObject* pParent) : GUIMeter(kStdObjectTypePageGauge, pParent)
{
    m_nColumnNameFontSize = 9;
    SetSGUIGaugeDlgOptions(GetDefaultSGUIGaugeDlgOptions());
    // The ends are assigned directly here, without the broadcast and redraw that SetMin and SetMax
    // bring.
    m_Axis.m_fMin = GUIGraph2D::k_fDefaultTraceMin;
    m_Axis.m_fMax = GUIGraph2D::k_fDefaultTraceMax;
    m_Axis.m_pOwner = this;
    m_Axis.m_bHemisphere = true;
    m_Axis.m_fSweep = kfSweep;
    InitializeElementAreas();
    InitLocation();
    // The meter base opened the gate already.
}

GUIGauge::~GUIGauge()
{
    if (m_bEditActive)
        Deactivate(true);
}

cppstring GUIGauge::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_GAUGE");
}

bool GUIGauge::IsSmall()
{
    const GRealRect bounds = GetXBounds();
    return bounds.Width() < 1.75 || bounds.Height() < 1.75;
}

bool GUIGauge::IsBig()
{
    const GRealRect bounds = GetXBounds();
    return bounds.Width() > 5.0 || bounds.Height() > 5.0;
}

// Scales the font with the height alone, between half and one and a half times. At twice the
// default height the factor stops at 1.5, and at a quarter of it at 0.5.
double GUIGauge::GetPreferredFontScaling() const
{
    return std::clamp(GetXBounds().Height() / kfDefaultHeight, 0.5, 1.5);
}

// ---- Options

SGUIGaugeDlgOptions GUIGauge::GetDefaultSGUIGaugeDlgOptions()
{
    SGUIGaugeDlgOptions options;
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() != nullptr)
        options.m_vColumnNames = services.GetDataWorld()->GetSelectableColumnNames();
    options.m_bAutoscale = false;
    options.m_fMin = GUIGraph2D::k_fDefaultTraceMin;
    options.m_fMax = GUIGraph2D::k_fDefaultTraceMax;
    return options;
}

SGUIGaugeDlgOptions GUIGauge::GetSGUIGaugeDlgOptions() const
{
    SGUIGaugeDlgOptions options = GetDefaultSGUIGaugeDlgOptions();
    if (const GColumn* pColumn = Column(m_nColumnID))
    {
        const cppstring sFull = pColumn->GetFullName();
        // The list may use the full or the plain name; the first match is returned as the list
        // spells it. Without a match the name stays as the defaults left it.
        const auto it =
            std::find_if(options.m_vColumnNames.begin(), options.m_vColumnNames.end(),
                         [&](const cppstring& s) { return s == sFull || s == pColumn->GetName(); });
        if (it != options.m_vColumnNames.end())
            options.m_sColumnName = *it;
    }
    options.m_bHideColumnName = m_bHideColumnName;
    options.m_bAutoscale = m_bAutoscale;
    options.m_bLog = m_Axis.m_bLog;
    options.m_fMin = m_Axis.m_fMin;
    options.m_fMax = m_Axis.m_fMax;
    return options;
}

// The order matters. A new column first brings its own starting range, then the ends given in the
// options override it, and an end not marked as known is read from the axis as the column change
// left it.
void GUIGauge::SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& o)
{
    BeginSettingOptions();
    if (o.m_bColumnKnown)
    {
        const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
        if (o.m_sColumnName.empty())
        {
            ChangeToNewColumnID(0);
            SetInitialMinMax();
        }
        else if (const auto* pColumn = dynamic_cast<const GColumn*>(
                     pWorld != nullptr ? pWorld->GetDataObject(o.m_sColumnName) : nullptr);
                 pColumn != nullptr && pColumn->GetID() != m_nColumnID)
        {
            ChangeToNewColumnID(pColumn->GetID());
            // The links belong to the previous column. Naming the column the gauge already shows
            // does not reach this point, so its links and range stay.
            if (!m_yLinkIDs.empty())
                RemoveYLinkIDs(GetYLinkIDs());
            SetInitialMinMax();
        }
    }
    if (o.m_bHideNameKnown)
        m_bHideColumnName = o.m_bHideColumnName;
    double fMin = o.m_bMinKnown ? o.m_fMin : m_Axis.m_fMin;
    double fMax = o.m_bMaxKnown ? o.m_fMax : m_Axis.m_fMax;
    const bool bLog = o.m_bLogKnown ? o.m_bLog : m_Axis.m_bLog;
    if (o.m_bAutoscaleKnown)
        m_bAutoscale = o.m_bAutoscale;
    // Equal ends leave no span to place the needle in, and GetThetaInRadians would give NaN. A
    // request for 5 to 5 therefore gets the default range of the chosen scale type.
    if (GUtils::IsRealNumbersEqual(fMin, fMax))
    {
        fMin = bLog ? GUIGraph2D::k_fDefaultLogTraceMin : GUIGraph2D::k_fDefaultTraceMin;
        fMax = bLog ? GUIGraph2D::k_fDefaultLogTraceMax : GUIGraph2D::k_fDefaultTraceMax;
    }
    if (bLog)
    {
        // A log scale cannot show zero or negative values, so a request for 0 to 100 becomes 1 to
        // 100.
        fMin = std::max(fMin, 1.0);
        fMax = std::max(fMax, 1.0);
    }
    EndSettingOptions();
    // The ends are applied only where they differ, and before the switch to log, so SetLog finds
    // the adjusted minimum and not an old one at or below zero.
    if (fMin != m_Axis.m_fMin)
        SetMin(fMin, true);
    if (fMax != m_Axis.m_fMax)
        SetMax(fMax, true);
    if (bLog != m_Axis.m_bLog)
        SetLog(bLog);
}

void GUIGauge::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIGauge*>(pObject);
    Assert(pOther != nullptr, __func__, __LINE__);
    if (pOther == nullptr)
        return;
    // The options can bring in the other gauge's column, so this gauge's own is saved and
    // restored. Its starting range then replaces the copied one, unless SetInitialMinMax finds no
    // source, in which case the copied ends remain.
    const uint64_t nOwnColumn = m_nColumnID;
    SetSGUIGaugeDlgOptions(pOther->GetSGUIGaugeDlgOptions());
    if (nOwnColumn != 0)
    {
        ChangeToNewColumnID(nOwnColumn);
        SetInitialMinMax();
    }
}

// ---- Range

void GUIGauge::SetMin(double fValue, bool bBroadcast)
{
    // NaN means no value and changes nothing. The value is restricted before the comparison, so
    // one that restricts to the present minimum causes neither a broadcast nor a redraw.
    if (std::isnan(fValue))
        return;
    fValue = GUtils::RestrictReal(fValue);
    if (fValue == m_Axis.m_fMin)
        return;
    m_Axis.m_fMin = fValue;
    if (bBroadcast)
    {
        // The record carries 2 for the minimum, where SetMax sends 3, and this gauge's ID. It
        // lives only for the length of the broadcast, so a listener must copy what it wants to
        // keep.
        SRangeChange change{2, fValue, static_cast<unsigned long>(GetID())};
        Broadcast(GMsg::kAxisRangeChanged, &change);
    }
    Refresh();
}

void GUIGauge::SetMax(double fValue, bool bBroadcast)
{
    // Follows the same steps as SetMin. Neither method compares its end with the other, so a
    // caller that needs the minimum below the maximum has to see to it.
    if (std::isnan(fValue))
        return;
    fValue = GUtils::RestrictReal(fValue);
    if (fValue == m_Axis.m_fMax)
        return;
    m_Axis.m_fMax = fValue;
    if (bBroadcast)
    {
        SRangeChange change{3, fValue, static_cast<unsigned long>(GetID())};
        Broadcast(GMsg::kAxisRangeChanged, &change);
    }
    Refresh();
}

void GUIGauge::SetLog(bool bLog)
{
    if (bLog == m_Axis.m_bLog)
        return;
    m_Axis.m_bLog = bLog;
    SLogChange change{1, bLog, static_cast<unsigned long>(GetID())};
    Broadcast(GMsg::kAxisLogChanged, &change);
    // The log change is announced first and the minimum corrected after it, as a range change of
    // its own: a scale from -10 to 100 goes to 1 to 100.
    if (bLog && m_Axis.m_fMin <= 0.0)
        SetMin(1.0, true);
    Refresh();
}

void GUIGauge::ChangeMeterValue(double fValue)
{
    // Compared before the base is handed the value, so the result does not depend on what the base
    // does with it. An unchanged value still reaches the base but causes no autoscale or redraw.
    const bool bChanged = CompareNewValueToOld(fValue);
    // The base takes the value for the tone.
    GUIMeter::ChangeMeterValue(fValue);
    if (!bChanged)
        return;
    // DoAutoscale reads m_fValue, so the new value has to be stored first.
    m_fValue = fValue;
    if (m_bAutoscale)
        DoAutoscale();
    Refresh();
}

// The range reported follows the scale as it stands, including any change by dragging or
// autoscale.
void GUIGauge::GetAudioRange(double* pfMin, double* pfMax) const
{
    *pfMin = m_Axis.m_fMin;
    *pfMax = m_Axis.m_fMax;
}

// Only ever widens the range, and only at the end the value has passed. With a range of 0 to 10
// and a value of 12, the span 0 to 12 goes to the tick computation and just the maximum is set
// from its result; a later value of 3 does not shrink it again.
void GUIGauge::DoAutoscale()
{
    const double fMin = m_Axis.m_fMin;
    const double fMax = m_Axis.m_fMax;
    const double v = m_fValue;
    if (GUtils::IsBetween(fMin, v, fMax))
        return;
    double fLower = std::min(fMin, v);
    double fUpper = std::max(fMax, v);
    if (m_Axis.m_bLog)
    {
        fLower = std::max(fLower, 1.0);
        fUpper = std::max(fUpper, 1.0);
    }
    const SRealPoint range = GUIGraph::ComputeAutoscaleNextTick({fLower, fUpper}, m_Axis.m_bLog);
    fLower = range.x;
    fUpper = range.y;
    // The computed ends have met, so a span is made around them: a linear scale that met at 5
    // becomes 4 to 6, and a log scale that met at 1 becomes 1 to 11.
    if (fLower == fUpper)
    {
        if (m_Axis.m_bLog)
            ApplyEnds(1.0, fLower + 10.0);
        else
            ApplyEnds(fUpper - 1.0, fUpper + 1.0);
        return;
    }
    if (fMin > v)
        SetMin(fLower, true);
    else
        SetMax(fUpper, true);
}

// Listeners hear of the two ends separately; during the first broadcast the new minimum stands
// beside the old maximum.
void GUIGauge::ApplyEnds(double fMin, double fMax)
{
    SetMin(fMin, true);
    SetMax(fMax, true);
}

// Tries the sources in order and stops at the first that applies. If none does, or there is no
// column, the range stays as it was.
void GUIGauge::SetInitialMinMax()
{
    GColumn* pColumn = Column(m_nColumnID);
    if (pColumn == nullptr)
        return;
    ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorPtrByDataObjectID(m_nColumnID) : nullptr;
    // 1. The catalogue's gauge range of the column's sensor.
    if (pSensor != nullptr && pSensor->m_SensorRecord.AutoAddGauge &&
        (pSensor->m_SensorRecord.GaugeLeft != 0.0 || pSensor->m_SensorRecord.GaugeRight != 0.0))
    {
        // A record with both ends at zero counts as having no range and falls through to the next
        // source. A range from 0 to 100 is accepted, since one end other than zero is enough.
        ApplyEnds(pSensor->m_SensorRecord.GaugeLeft, pSensor->m_SensorRecord.GaugeRight);
        return;
    }
    // 2. A graph of the column on the current page.
    if (const GUIGraph2D* pGraph = FindGraphOfOurColumn();
        pGraph != nullptr && pGraph->m_fLeftMax > pGraph->m_fLeftMin)
    {
        // Taking over the graph's left axis makes the gauge agree with it at the start; later
        // changes to the graph are not followed from here.
        ApplyEnds(pGraph->m_fLeftMin, pGraph->m_fLeftMax);
        return;
    }
    // 3. A column calculated from a sensor column: its entry in the sensor's calibration, or nothing.
    if (const GColumn* pSensorColumn = pColumn->GetDependentSensorColumn(false))
    {
        const ZIDISensor* pInputSensor =
            pManager != nullptr ? pManager->GetSensorPtrByDataObjectID(pSensorColumn->GetID()) : nullptr;
        ZUZECalibrationRecord calibration;
        if (pInputSensor == nullptr || !pInputSensor->GetCurrentCalibrationRecord(&calibration))
            return;
        for (const SCalcColumnCalibration& entry : calibration.CalcColumns)
        {
            if (entry.Name == pColumn->GetName())
            {
                ApplyEnds(entry.YMin, entry.YMax);
                return;
            }
        }
        // A calculated column stops here even without a matching entry, so it never goes on to a
        // sensor's display range.
        return;
    }
    // 4. The sensor's display range.
    if (pSensor != nullptr)
        ApplyEnds(pSensor->GetYMin(), pSensor->GetYMax());
}

// Returns the first Cartesian graph on the current page that has this column among its traces, in
// the order the page lists them. Null means no page, no column or no such graph.
GUIGraph2D* GUIGauge::FindGraphOfOurColumn() const
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr || m_nColumnID == 0)
        return nullptr;
    for (GStdObject* pObject : pPage->GetVectorOfChildPtrsByType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pObject);
        Assert(pGraph != nullptr, __func__, __LINE__);
        if (pGraph == nullptr)
            continue;
        const std::vector<uint64_t> vTraces = pGraph->GetTraceIDs(false);
        if (std::find(vTraces.begin(), vTraces.end(), m_nColumnID) != vTraces.end())
            return pGraph;
    }
    return nullptr;
}

void GUIGauge::HandleUserChangedUnits(const SColumnChangeUnits* pChange)
{
    Assert(pChange != nullptr && pChange->m_Conversion.m_pTree != nullptr, __func__, __LINE__);
    // The change counts only while one is pending for this gauge, and only for its own column or
    // one it is linked to.
    if (pChange == nullptr || !m_bUserUnitsChangePending ||
        (pChange->m_nColumnID != m_nColumnID &&
         !IsColumnInYLinks(static_cast<unsigned long>(pChange->m_nColumnID))))
        return;
    // Cleared before converting, so a repeat of the message cannot convert the ends a second time.
    m_bUserUnitsChangePending = false;
    auto near = [](double a, double b) { return std::fabs(a - b) < GUtils::kRealMin; };
    // An end at an end of the old display range goes to that end of the new one; any other is converted.
    auto convert = [&](double fEnd, double fOldSame, double fNewSame, double fOldOther, double fNewOther)
    {
        const bool bSame = near(fEnd, fOldSame);
        if (bSame)
            fEnd = fNewSame;
        if (near(fEnd, fOldOther))
            fEnd = fNewOther;
        else if (!bSame)
            fEnd = pChange->Change(fEnd);
        return GUtils::RestrictReal(fEnd);
    };
    const double fMin = convert(m_Axis.m_fMin, pChange->m_fFromMin, pChange->m_fToMin, pChange->m_fFromMax,
                                pChange->m_fToMax);
    const double fMax = convert(m_Axis.m_fMax, pChange->m_fFromMax, pChange->m_fToMax, pChange->m_fFromMin,
                                pChange->m_fToMin);
    // A conversion that gives NaN leaves the end as it was. The axis is written directly, so the
    // units change causes a redraw but no range broadcast.
    if (!std::isnan(fMin))
        m_Axis.m_fMin = fMin;
    if (!std::isnan(fMax))
        m_Axis.m_fMax = fMax;
    Refresh();
}

// Maps the range onto a half circle, from pi at the minimum to two pi at the maximum: on 0 to 10,
// a value of 5 gives one and a half pi. The value is not limited to the range, so 12 gives 2.2 pi
// and the caller must clamp if it has to. Equal ends give NaN instead of a division by zero.
double GUIGauge::GetThetaInRadians(double fValue) const
{
    const double fSpan = m_Axis.m_fMax - m_Axis.m_fMin;
    if (fSpan == 0.0)
        return NAN;
    return std::numbers::pi + std::numbers::pi * (fValue - m_Axis.m_fMin) / fSpan;
}

// ---- Messages

int64_t GUIGauge::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kSetUpNewObject:
    {
        // The base goes first, so that a column it assigns is in place when the starting range is
        // looked up. Its result is the one returned.
        const int64_t nResult = GUIMeter::Message(eMessage, pData);
        SetInitialMinMax();
        return nResult;
    }
    case GMsg::kUnitsSwitched:
        HandleUserChangedUnits(static_cast<const SColumnChangeUnits*>(pData));
        return 0;
    default:
        return GUIMeter::Message(eMessage, pData);
    }
}

// ---- Document element

void GUIGauge::WriteToVODEStream(std::wostream* pOut)
{
    // A null stream or a cleared write flag writes nothing, not even the enclosing tag.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGauge, true);
    GUIMeter::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagMeterAxisMin, m_Axis.m_fMin);
    GFileIO::WriteValueElement(pOut, kTagMeterAxisMax, m_Axis.m_fMax);
    GFileIO::WriteValueElement(pOut, kTagMeterHideColumnName, m_bHideColumnName ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMeterAutoscale, m_bAutoscale ? 1 : 0);
    // Written after the ends, so that reading in the same order lets SetLog judge the stored
    // minimum and raise it only if it is zero or less.
    GFileIO::WriteValueElement(pOut, kTagMeterLog, m_Axis.m_bLog ? 1 : 0);
    GFileIO::WriteEndTag(pOut, kTagPageGauge, true);
}

bool GUIGauge::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The setters below are told to broadcast as usual; this hold keeps loading a document from
    // being announced.
    StBroadcastHold hold(this);
    auto flag = [&] { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    switch (eTag)
    {
    case kTagMeterAxisMin:
        SetMin(GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)), true);
        return true;
    case kTagMeterAxisMax:
        SetMax(GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)), true);
        return true;
    case kTagMeterAutoscale:
        m_bAutoscale = flag();
        return true;
    case kTagMeterLog:
        SetLog(flag());
        return true;
    case kTagMeterHideColumnName:
        m_bHideColumnName = flag();
        return true;
    case kTagBackgroundColor:
        // A gauge keeps its own background.
        reader.GetTagContent(eTag);
        // Reporting the tag as handled keeps it from the base, which the default branch would pass
        // it to.
        return true;
    default:
        return GUIMeter::ProcessTag(reader, eTag);
    }
}

// ---- Mouse and in-place editing

void GUIGauge::XMouseDown(const SXMouseState& state)
{
    // Both are reset at each press, so a press off the scale does not inherit the target of the
    // last one. A target of 1 means the scale was hit.
    m_nMouseTarget = 0;
    m_Axis.m_nHitArea = GAxis::kHitNone;
    if (m_Axis.IsInsideElementArea(state.m_Point))
        m_nMouseTarget = 1;
}

// The page hands the pointer in the element's own coordinates in the state, where the scale lies; the points
// beside it are the page's.
EActionToTake GUIGauge::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& /*point*/,
                                            const SRealPoint& /*lastPoint*/, bool bFirstMove)
{
    if (m_nMouseTarget == 1)
    {
        // The undo step is recorded once for a whole drag, ahead of its first change, so undoing
        // it restores the range from before the drag.
        if (bFirstMove)
            RecordRangeUndo();
        // NaN stands for an end the axis did not move, so a drag can change one end and leave the
        // other alone.
        double fMin = NAN;
        double fMax = NAN;
        m_Axis.XMouseMoveWhileDown(state.m_Point, &fMin, &fMax);
        if (IsFinite(fMin))
            SetMin(fMin, true);
        if (IsFinite(fMax))
            SetMax(fMax, true);
    }
    return kActionHandledByElement;
}

void GUIGauge::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    // Applies the final pointer position. Passing false for the first move keeps the release from
    // recording another undo step.
    XMouseMoveWhileDown(state, point, lastPoint, false);
    // The axis decides whether the release should open an edit; a press that missed the scale
    // never asks it.
    if (m_nMouseTarget == 1 && m_Axis.XMouseUp(state.m_Point))
        Activate(cppstring());
}

bool GUIGauge::ActivateLocalEdit(cppstring sInitialText)
{
    // m_nMouseTarget still holds the target of the last press after the button is released, which
    // is what lets the edit start here.
    return m_nMouseTarget == 1 && m_Axis.ActivateLocalEdit(sInitialText);
}

void GUIGauge::DeactivateLocalEdit(bool bKeep)
{
    double fMin = NAN;
    double fMax = NAN;
    // When the axis reports nothing to apply, the method leaves before any undo step is recorded.
    if (m_nMouseTarget != 1 || !m_Axis.DeactivateLocalEdit(bKeep, &fMin, &fMax))
        return;
    // Recorded before the ends are set, so both belong to one step even when the edit changes the
    // two of them.
    RecordRangeUndo();
    if (IsFinite(fMin))
        SetMin(fMin, true);
    if (IsFinite(fMax))
        SetMax(fMax, true);
}
