// The Cartesian graph's options record: defaults, reading, applying in order, and the checks the dialogs
// run before they close.
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GApplicationServices.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Returns null for ID 0, for an ID that resolves to nothing and for an object that is not a
// column, so callers need one null test for all three cases.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Only the value 1 counts as a manual sensor configuration; any other setting gives false.
bool IsManualSensorConfig()
{
    return GApplicationServices::Get().GetManualSensorConfig() == 1;
}

// Units and display format of the first column of the list.
void FirstColumnFormat(const std::vector<uint64_t>& vIDs, cppstring* pUnits,
                       SColumnUserDisplayFormat* pFormat)
{
    // With an empty list or a first ID that is no column, both outputs keep what the caller had in
    // them, so the defaults of the record stay.
    GColumn* pColumn = vIDs.empty() ? nullptr : ColumnOf(vIDs.front());
    if (pColumn == nullptr)
        return;
    *pUnits = pColumn->m_sUnits;
    *pFormat = pColumn->GetColumnUserDisplayFormat();
}

// Returns nothing, so the validators write "return Show(key), n": the comma operator shows the
// message first and then yields n as the result.
void Show(const wchar_t* pKey)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
}

bool Ask(const wchar_t* pKey)
{
    return GUtils::YesNo(QBXResourceStrings::StringValueForKey(pKey));
}
} // namespace

// Fills a record for a graph with no settings of its own. The general options also get their Set
// flags, so applying the record writes them; for the axes only modes and limits are filled in
// here, without flags. GetSGUIGraphCartesianMultiDlgOptions starts from this record and replaces
// the values.
SGUIGraphCartesianMultiDlgOptions GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions()
{
    SGUIGraphCartesianMultiDlgOptions o;
    // Takes flag and value by reference so that one call marks an option as set and stores its
    // default in the record.
    auto option = [](bool& bSet, bool& bValue, bool bDefault)
    {
        bSet = true;
        bValue = bDefault;
    };
    option(o.m_bShowTraceErrorBarsSet, o.m_bShowTraceErrorBars, true);
    option(o.m_bShowBaseErrorBarsSet, o.m_bShowBaseErrorBars, true);
    option(o.m_bShowUncertaintyBoxesSet, o.m_bShowUncertaintyBoxes, false);
    option(o.m_bShowPointProtectorsSet, o.m_bShowPointProtectors, false);
    option(o.m_bConnectLinesSet, o.m_bConnectLines, true);
    option(o.m_bBarGraphSet, o.m_bBarGraph, false);
    option(o.m_bShowPointsSet, o.m_bShowPoints, false);
    option(o.m_bShowTangentSet, o.m_bShowTangent, false);
    option(o.m_bInterpolateSet, o.m_bInterpolate, false);
    option(o.m_bShowCursorStatusSet, o.m_bShowCursorStatus, true);
    option(o.m_bShowLegendSet, o.m_bShowLegend, false);
    o.m_bTitleSet = true;
    o.m_bTitleColorSet = true;
    o.m_titleColor = GXColor::GetStandardColor(kColorBlack);
    o.m_bMajorTickStyleSet = true;
    o.m_nMajorTickStyle = 1;
    o.m_bMajorTickColorSet = true;
    o.m_majorTickColor = GXColor::GetStandardColor(kColorGray);
    o.m_bMinorTickStyleSet = true;
    o.m_nMinorTickStyle = 0;
    o.m_bMinorTickColorSet = true;
    o.m_minorTickColor = GXColor::GetStandardColor(kColorGray);
    // With a manual sensor configuration this flag stays off, so applying the defaults leaves the
    // graph's m_bAddNewData as it is.
    o.m_bAddNewDataSet = !IsManualSensorConfig();
    o.m_bAddNewData = false;
    // Unflagged on purpose of the apply step: m_bDrawRainbow of the graph is not touched by the
    // default record.
    o.m_bDrawRainbowSet = false;
    o.m_bDrawRainbow = false;
    o.m_xAxis.m_nAutoscale = kAutoscaleLargerOnly;
    o.m_xAxis.m_fMin = k_fDefaultBaseMin;
    o.m_xAxis.m_fMax = k_fDefaultBaseMax;
    for (SYAxis* pAxis : {&o.m_yAxis, &o.m_doubleYAxis})
    {
        pAxis->m_nAutoscale = kAutoscaleLargerOnly;
        pAxis->m_fMin = k_fDefaultTraceMin;
        pAxis->m_fMax = k_fDefaultTraceMax;
    }
    return o;
}

// Reads the graph into a record without changing the graph. The Set flags of the general options
// come from the default record, so every value they cover has to be overwritten below, or a later
// apply would write a default over the graph's own setting.
SGUIGraphCartesianMultiDlgOptions GUIGraphCartesian::GetSGUIGraphCartesianMultiDlgOptions()
{
    SGUIGraphCartesianMultiDlgOptions o = GetDefaultSGUIGraphCartesianMultiDlgOptions();
    // The default record can leave these two flags off; here the values come from the graph, so
    // they are turned on for a later apply.
    o.m_bAddNewDataSet = true;
    o.m_bDrawRainbowSet = true;
    o.m_bShowTraceErrorBars = m_bShowTraceErrorBars;
    o.m_bShowBaseErrorBars = m_bShowBaseErrorBars;
    o.m_bShowUncertaintyBoxes = m_bShowUncertaintyBoxes;
    o.m_bShowPointProtectors = m_bShowPointProtectors;
    o.m_bConnectLines = m_bConnectLines;
    o.m_bBarGraph = m_bBarGraph;
    o.m_bShowPoints = m_bShowExamine;
    o.m_bShowTangent = m_bShowTangent;
    o.m_bInterpolate = m_bShowInterpolate;
    o.m_bShowCursorStatus = m_bShowMousePosition;
    o.m_bShowLegend = m_bShowLegend;
    o.m_sTitle = m_sTitle;
    o.m_titleColor = m_TitleColor;
    o.m_nMajorTickStyle = m_nMajorTickStyle;
    o.m_majorTickColor = m_MajorTickColor;
    o.m_nMinorTickStyle = m_nMinorTickStyle;
    o.m_minorTickColor = m_MinorTickColor;
    o.m_bAddNewData = m_bAddNewData;
    o.m_bDrawRainbow = m_bDrawRainbow;

    SXAxis& x = o.m_xAxis;
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() != nullptr)
        x.m_columnNames = services.GetDataWorld()->GetUniqueColumnNames(true, true, false);
    // Null when the graph has no base column. The name then becomes empty, and units and display
    // format keep the defaults of the record.
    GColumn* pBase = ColumnOf(m_nBaseColumnID);
    x.m_sColumnNameWithUnits = pBase != nullptr ? pBase->GetNameWithUnits() : cppstring();
    x.m_nAutoscale = m_nBaseAutoscale;
    x.m_fMin = m_fBaseMin;
    x.m_fMax = m_fBaseMax;
    x.m_fStripChartWidth = m_fBaseMax - m_fBaseMin;
    if (pBase != nullptr)
    {
        x.m_sUnits = pBase->m_sUnits;
        x.m_displayFormat = pBase->GetColumnUserDisplayFormat();
    }
    x.m_fTicksRotatedAngle = m_BaseAxis.m_fLabelAngle;
    // The graph keeps no separate switch for this: the option counts as on when the tick column ID
    // resolves to a live object. The apply step uses the same test to see whether the option
    // changed.
    x.m_bShowAllValuesAsMajorTicks = GetStdObjectPtr(m_BaseAxis.m_nTickColumnID) != nullptr;
    x.m_bLog = m_bXLog;

    SYAxis& y = o.m_yAxis;
    y.m_sBaseColumnNameWithUnits = x.m_sColumnNameWithUnits;
    // While the right axis is plotted, the left list must leave out the right axis's traces;
    // otherwise the list of all traces serves.
    y.m_traceIDs = m_bPlotDoubleYAxis ? GetLeftYAxisTraceColumnIDs(false) : GetTraceIDs(false);
    y.m_nAutoscale = m_nLeftAutoscale;
    y.m_fMin = m_fLeftMin;
    y.m_fMax = m_fLeftMax;
    y.m_sLabel = m_sLeftLabel;
    // Units and format come from the first left column alone, even when the traces below it have
    // other units.
    FirstColumnFormat(GetLeftYAxisTraceColumnIDs(false), &y.m_sUnits, &y.m_displayFormat);
    y.m_bLog = m_bLeftLog;

    SYAxis& r = o.m_doubleYAxis;
    r.m_sBaseColumnNameWithUnits = x.m_sColumnNameWithUnits;
    r.m_traceIDs = GetRightYAxisTraceIDs();
    r.m_nAutoscale = m_nRightAutoscale;
    r.m_fMin = m_fRightMin;
    r.m_fMax = m_fRightMax;
    r.m_sLabel = m_sRightLabel;
    r.m_bDoubleYAxis = m_bPlotDoubleYAxis;
    r.m_bLog = m_bRightLog;
    FirstColumnFormat(GetRightYAxisTraceIDs(), &r.m_sUnits, &r.m_displayFormat);
    return o;
}

void GUIGraphCartesian::SetSGUIGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& o)
{
    // Opens the stretch that EndSettingOptions closes near the end. There is no return in between;
    // one added there would leave the stretch open.
    BeginSettingOptions();
    // kAutoscaleManual stands for "no autoscale wanted" here. Later steps overwrite it and the
    // last one wins: new major ticks ask for kAutoscaleZeroOrData, but a changed left trace list
    // after that turns it into kAutoscaleEachByOwnMode. The one call at the end uses the result.
    int32_t nRequest = kAutoscaleManual;
    const SXAxis& x = o.m_xAxis;
    const SYAxis& y = o.m_yAxis;
    const SYAxis& r = o.m_doubleYAxis;

    // 2. Log scales first: the error bars below depend on them.
    if (x.m_bLogSet)
        SetXLog(x.m_bLog);
    if (y.m_bLogSet)
        SetYLog(y.m_bLog);
    if (r.m_bLogSet)
        SetRightYLog(r.m_bLog);

    // 3. The plain settings.
    if (o.m_bShowTraceErrorBarsSet)
        m_bShowTraceErrorBars = o.m_bShowTraceErrorBars;
    if (o.m_bShowBaseErrorBarsSet)
        m_bShowBaseErrorBars = o.m_bShowBaseErrorBars;
    if (o.m_bShowUncertaintyBoxesSet)
        m_bShowUncertaintyBoxes = o.m_bShowUncertaintyBoxes;
    // Has to follow the plain error bar fields so that the log scale wins: a record with base
    // error bars on and a log x axis ends with the bars off.
    if (x.m_bLogSet && x.m_bLog)
        m_bShowBaseErrorBars = false;
    // Both vertical axes share one trace error bar setting, so a log scale on either of them turns
    // it off for both.
    if ((y.m_bLogSet && y.m_bLog) || (r.m_bLogSet && r.m_bLog))
        m_bShowTraceErrorBars = false;
    if (o.m_bShowPointProtectorsSet)
        m_bShowPointProtectors = o.m_bShowPointProtectors;
    if (o.m_bConnectLinesSet)
        m_bConnectLines = o.m_bConnectLines;
    if (o.m_bBarGraphSet)
        m_bBarGraph = o.m_bBarGraph;
    if (o.m_bShowPointsSet)
        m_bShowExamine = o.m_bShowPoints;
    if (o.m_bShowTangentSet)
        m_bShowTangent = o.m_bShowTangent;
    // Comes after the points option because turning interpolation on also turns examine on, even
    // if the same record asks for no points. Turning it off leaves examine alone, and an unchanged
    // value does nothing.
    if (o.m_bInterpolateSet && o.m_bInterpolate != m_bShowInterpolate)
    {
        m_bShowInterpolate = o.m_bInterpolate;
        if (m_bShowInterpolate)
            m_bShowExamine = true;
    }
    // One option drives two members, position and delta; reading the options back looks at the
    // position only.
    if (o.m_bShowCursorStatusSet)
        m_bShowMousePosition = m_bShowMouseDelta = o.m_bShowCursorStatus;
    if (o.m_bShowLegendSet)
        m_bShowLegend = o.m_bShowLegend;
    if (o.m_bTitleSet)
        m_sTitle = o.m_sTitle;
    if (o.m_bTitleColorSet)
        m_TitleColor = o.m_titleColor;
    if (o.m_bMajorTickStyleSet)
        m_nMajorTickStyle = o.m_nMajorTickStyle;
    if (o.m_bMajorTickColorSet)
        m_MajorTickColor = o.m_majorTickColor;
    if (o.m_bMinorTickStyleSet)
        m_nMinorTickStyle = o.m_nMinorTickStyle;
    if (o.m_bMinorTickColorSet)
        m_MinorTickColor = o.m_minorTickColor;
    if (o.m_bAddNewDataSet)
        m_bAddNewData = o.m_bAddNewData;
    if (o.m_bDrawRainbowSet)
        m_bDrawRainbow = o.m_bDrawRainbow;

    // 4 to 7. The base axis.
    if (x.m_bAutoscaleSet && x.m_nAutoscale != m_nBaseAutoscale)
    {
        SetBaseAutoscale(x.m_nAutoscale);
        nRequest = kAutoscaleEachByOwnMode;
    }
    // In strip chart mode the maximum of the record is ignored, since the range follows from the
    // width.
    if (x.m_bMaxSet && m_nBaseAutoscale != kAutoscaleStripChart)
        SetBaseMax(x.m_fMax, true);
    if (x.m_bMinSet)
    {
        // In this mode the minimum's flag is what brings in the strip chart width; m_fMin itself
        // is not used.
        if (m_nBaseAutoscale == kAutoscaleStripChart)
        {
            const double w = x.m_fStripChartWidth;
            // Kept before SetBaseMax changes the member, because both new limits are computed from
            // the old maximum.
            const double M = m_fBaseMax;
            // The window ends at the old maximum but never starts below 0. Width 20 and maximum 50
            // give 30 to 50; width 20 and maximum 12 give 0 to 20, as the maximum is raised to the
            // width.
            if (!m_bXLog)
            {
                SetBaseMax(std::max(M, w), true);
                SetBaseMin(std::max(M - w, 0.0), true);
            }
            else
            {
                // On a log axis the width counts decades, so it becomes a factor. Width 2 gives
                // 100: a maximum of 1000 leads to 10 to 1000, and a maximum of 50 leads to 1 to
                // 100, with the minimum held at 1 or above.
                const double W = std::pow(10.0, w);
                SetBaseMax(std::max(M, W), true);
                SetBaseMin(std::max(M / W, 1.0), true);
            }
        }
        else
            SetBaseMin(x.m_fMin, true);
    }
    // Tests the graph's own limits, whatever flags the record had, so a range without extent does
    // not survive an apply. A log axis gets its own pair of defaults.
    if (m_fBaseMin == m_fBaseMax)
    {
        SetBaseMin(m_bXLog ? k_fDefaultLogBaseMin : k_fDefaultBaseMin, true);
        SetBaseMax(m_bXLog ? k_fDefaultLogBaseMax : k_fDefaultBaseMax, true);
    }

    // 8. Tick labels.
    if (x.m_bTicksRotatedAngleSet)
        m_BaseAxis.m_fLabelAngle = std::isfinite(x.m_fTicksRotatedAngle) ? x.m_fTicksRotatedAngle : 0.0;
    // Acts only when the wish differs from the present state, so reapplying an unchanged record
    // neither rebuilds the ticks nor asks for an autoscale.
    if (x.m_bShowAllValuesAsMajorTicksSet &&
        x.m_bShowAllValuesAsMajorTicks != (GetStdObjectPtr(m_BaseAxis.m_nTickColumnID) != nullptr))
    {
        SetShowAllValuesAsMajorTicks(x.m_bShowAllValuesAsMajorTicks);
        nRequest = kAutoscaleZeroOrData;
    }

    // 9. The base column, by name with units, from the data sets of the traces.
    if (x.m_bColumnSet)
    {
        // The traces are applied only in step 10, so the record's lists are preferred here: a base
        // column chosen together with new traces is looked up in the data sets of the new traces.
        std::vector<uint64_t> vTraces = y.m_bTraceIDsSet ? y.m_traceIDs : GetLeftYAxisTraceIDs();
        const std::vector<uint64_t> vRight = r.m_bTraceIDsSet ? r.m_traceIDs : GetRightYAxisTraceIDs();
        vTraces.insert(vTraces.end(), vRight.begin(), vRight.end());
        std::vector<uint64_t> vCandidates;
        for (uint64_t nSetID : GetParentDataSetIDs(vTraces))
        {
            auto* pSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(nSetID));
            GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraphCartesian",
                                   "SetSGUIGraphCartesianMultiDlgOptions", 1007, L"");
            // A data set without a column of that name adds no candidate, so the list holds at
            // most one column per data set, in data set order.
            if (GColumn* pColumn =
                    pSet != nullptr ? pSet->GetColumnWithUnits(x.m_sColumnNameWithUnits) : nullptr)
                vCandidates.push_back(pColumn->GetID());
        }
        GApplicationServices& services = GApplicationServices::Get();
        if (vCandidates.empty() && services.GetDataWorld() != nullptr)
        {
            const std::vector<uint64_t> vNamed =
                services.GetDataWorld()->GetColumnIDsFromNameWithUnits(x.m_sColumnNameWithUnits);
            // The search through all data is a fallback for when the traces' data sets lack the
            // name. It counts only when the name is unique there; with two matches the present
            // base column stays.
            if (vNamed.size() == 1)
                vCandidates = vNamed;
        }
        // A present base that is among the candidates is kept even if it is not the first. With
        // candidates 12 and 15 and base 15 nothing changes; with base 7 the base becomes 12.
        if (!vCandidates.empty() &&
            std::find(vCandidates.begin(), vCandidates.end(), m_nBaseColumnID) == vCandidates.end())
        {
            SetBaseColumnID(static_cast<unsigned long>(vCandidates.front()), true);
            // Scales at once with the base axis's own mode, apart from the collected request at
            // the end.
            if (m_nBaseAutoscale != kAutoscaleManual)
                DoAutoscale(m_nBaseAutoscale, nullptr);
        }
    }

    // 10. The traces of the left axis.
    if (y.m_bTraceIDsSet && y.m_traceIDs != GetTraceIDs(false))
    {
        // The right axis and function model lists are read before SetTraceIDs changes the traces,
        // then handed back after it; reading them later could miss entries.
        const std::vector<uint64_t> vRight = GetRightYAxisTraceIDs();
        const std::vector<uint64_t> vModels = GetTraceFunctionModelIDs();
        SetTraceIDs(y.m_traceIDs);
        AppendTraceIDs(vModels);
        SetDoubleTraceIDs(vRight);
        nRequest = kAutoscaleEachByOwnMode;
    }

    // 11, 12. The vertical ranges.
    if (y.m_bAutoscaleSet && y.m_nAutoscale != m_nLeftAutoscale)
    {
        m_nLeftAutoscale = y.m_nAutoscale;
        nRequest = kAutoscaleEachByOwnMode;
    }
    if (y.m_bMinSet)
        SetTraceMin(y.m_fMin, true, true);
    if (y.m_bMaxSet)
        SetTraceMax(y.m_fMax, true, true);
    if (y.m_bLabelSet)
        m_sLeftLabel = y.m_sLabel;
    // Same rule as for the base axis: equal limits are replaced by defaults that suit the scale,
    // even if the record set neither limit.
    if (m_fLeftMin == m_fLeftMax)
    {
        SetTraceMin(m_bLeftLog ? k_fDefaultLogTraceMin : k_fDefaultTraceMin, true, true);
        SetTraceMax(m_bLeftLog ? k_fDefaultLogTraceMax : k_fDefaultTraceMax, true, true);
    }
    if (r.m_bAutoscaleSet && r.m_nAutoscale != m_nRightAutoscale)
    {
        m_nRightAutoscale = r.m_nAutoscale;
        nRequest = kAutoscaleEachByOwnMode;
    }
    if (r.m_bMinSet)
        SetRightYAxisTraceMin(r.m_fMin, true);
    if (r.m_bMaxSet)
        SetRightYAxisTraceMax(r.m_fMax, true);
    // Runs whether or not the right axis is plotted, so its limits are usable when it is switched
    // on later.
    if (m_fRightMin == m_fRightMax)
    {
        SetRightYAxisTraceMin(m_bRightLog ? k_fDefaultLogRightTraceMin : k_fDefaultTraceMin, true);
        SetRightYAxisTraceMax(m_bRightLog ? k_fDefaultLogRightTraceMax : k_fDefaultTraceMax, true);
    }

    // 13. The right axis and its traces.
    if (r.m_bDoubleYAxisSet)
    {
        if (!r.m_bDoubleYAxis)
        {
            // Copied first because the two removals work on the lists it is read from. A right
            // trace stands in the right list and in the general trace list, so it leaves both:
            // switching the axis off drops its traces instead of moving them to the left.
            const std::vector<uint64_t> vRight = GetRightYAxisTraceIDs();
            RemoveDoubleTraceIDs(vRight);
            RemoveTraceIDs(vRight);
            SetRightYAxis(false);
        }
        else
        {
            SetRightYAxis(true);
            if (r.m_bTraceIDsSet)
            {
                // Removes data columns only; traces of other object types stay on the graph when
                // the column selection is replaced.
                auto removeColumns = [&](const std::vector<uint64_t>& vIDs)
                {
                    for (uint64_t nID : vIDs)
                    {
                        if (GetStdObjectType(nID) == kStdObjectTypeDataColumn)
                            RemoveTraceID(static_cast<unsigned long>(nID));
                    }
                };
                if (y.m_traceIDs != GetLeftYAxisTraceIDs())
                {
                    removeColumns(GetLeftYAxisTraceIDs());
                    for (uint64_t nID : y.m_traceIDs)
                    {
                        // A column that moves over from the right axis gives up its right entry
                        // before it is appended as a left trace.
                        if (IsRightYAxisTraceID(static_cast<unsigned long>(nID)))
                            RemoveDoubleTraceID(static_cast<unsigned long>(nID));
                        if (nID != 0)
                            AppendTraceID(static_cast<unsigned long>(nID), 0);
                    }
                    m_bPlotDoubleYAxis = true;
                    nRequest = kAutoscaleEachByOwnMode;
                }
                // Reads the right list again, since the left step may have taken columns from it.
                // With 4 and 5 on the right, moving 4 to the left leaves 5; if the record asks for
                // just 5, nothing is left to do here.
                if (r.m_traceIDs != GetRightYAxisTraceIDs())
                {
                    removeColumns(GetRightYAxisTraceIDs());
                    SetDoubleTraceIDs(r.m_traceIDs);
                    // The right list only assigns traces to the axis; they must also be in the
                    // general trace list to belong to the graph. IDs of 0 are skipped.
                    for (uint64_t nID : r.m_traceIDs)
                    {
                        if (nID != 0)
                            AppendTraceID(static_cast<unsigned long>(nID), 0);
                    }
                    nRequest = kAutoscaleEachByOwnMode;
                }
            }
            // The right label is taken over only in this branch, so a record that sets it must
            // also flag the right axis as on.
            if (r.m_bLabelSet)
                m_sRightLabel = r.m_sLabel;
        }
    }

    // 14. One autoscale for everything, unless an axis is manual.
    const bool bManual = x.m_nAutoscale == kAutoscaleManual || y.m_nAutoscale == kAutoscaleManual ||
                         (m_bPlotDoubleYAxis && r.m_nAutoscale == kAutoscaleManual);
    if (nRequest != kAutoscaleManual && !bManual)
        DoAutoscale(nRequest, nullptr);
    // Follows the autoscale so that its range changes still fall inside the held-back stretch.
    EndSettingOptions();
    SetLinkedAxesObjects();
}

// ---- Validation

int32_t GUIGraphCartesian::ValidateXAxisDlgOptions(const SXAxis& x)
{
    // Equal limits are refused only in manual mode, where the user's numbers stand as typed. NaN
    // limits pass this test, as NaN equals nothing, and are caught by the finite checks below.
    if (x.m_bMinSet && x.m_bMaxSet && x.m_bAutoscaleSet && x.m_nAutoscale == kAutoscaleManual &&
        x.m_fMin == x.m_fMax)
        return Show(L"IDSX_BAD_AXISMINMAX"), 1;
    // The limits need to be finite only in the two modes named here; in the others a non-finite
    // limit passes this check.
    if (x.m_bAutoscaleSet && (x.m_nAutoscale == kAutoscaleManual || x.m_nAutoscale == kAutoscaleLargerOnly))
    {
        if (x.m_bMinSet && !std::isfinite(x.m_fMin))
            return Show(L"IDSX_BAD_AXISMIN"), 3;
        if (x.m_bMaxSet && !std::isfinite(x.m_fMax))
            return Show(L"IDSX_BAD_AXISMAX"), 4;
    }
    // The user may accept a graph without a base column, which gives 0; a refusal gives 7 and
    // keeps the dialog open.
    if (x.m_bColumnSet && x.m_sColumnNameWithUnits.empty())
    {
        if (Ask(L"IDSX_NO_XAXIS_TO_DISPLAY"))
            return 0;
        return 7;
    }
    // Goes by the value of m_bLog, not its flag. Text columns cannot go on a log axis, nor can an
    // autoscale from zero, since zero has no logarithm; both give 11.
    if (x.m_bLog)
    {
        if (!x.m_bColumnsNumeric)
            return Show(L"IDSX_BAD_LOGAXISCOLUMN"), 11;
        if (x.m_bAutoscaleSet && x.m_nAutoscale == kAutoscaleFromZero)
            return Show(L"IDSX_BAD_LOG_AUTOSCALE"), 11;
    }
    // Both limits must be above zero on a log axis: 0 to 100 is refused, 0.1 to 100 passes.
    if (x.m_bMinSet && x.m_bMaxSet && x.m_bAutoscaleSet && x.m_bLog && (x.m_fMax <= 0 || x.m_fMin <= 0))
        return Show(L"IDSX_BAD_LOGAXISMINMAX"), 1;
    // A NaN width would reach the axis when applied, because std::max(M - w, 0.0) returns its
    // first argument when that is NaN.
    if (x.m_nAutoscale == kAutoscaleStripChart && !std::isfinite(x.m_fStripChartWidth))
        return Show(L"IDSX_BAD_STRIPCHART_WIDTH"), 12;
    return 0;
}

namespace
{
// The range checks shared by both vertical axes.
int32_t ValidateYRange(const SYAxis& y)
{
    if (y.m_bMinSet && y.m_bMaxSet && y.m_bAutoscaleSet && y.m_nAutoscale == kAutoscaleManual &&
        y.m_fMin == y.m_fMax)
        return Show(L"IDSX_BAD_AXISMINMAX"), 2;
    // Unlike on the x axis, the finite checks here hold in every autoscale mode.
    if (y.m_bMinSet && !std::isfinite(y.m_fMin))
        return Show(L"IDSX_BAD_AXISMIN"), 5;
    if (y.m_bMaxSet && !std::isfinite(y.m_fMax))
        return Show(L"IDSX_BAD_AXISMAX"), 6;
    return 0;
}

int32_t ValidateYLog(const SYAxis& y)
{
    if (!y.m_bLog)
        return 0;
    if (!y.m_bColumnsNumeric)
        return Show(L"IDSX_BAD_LOGAXISCOLUMN"), 11;
    if (y.m_bAutoscaleSet && y.m_nAutoscale == kAutoscaleFromZero)
        return Show(L"IDSX_BAD_LOG_AUTOSCALE"), 11;
    return 0;
}

// Kept apart from ValidateYLog because the two axes call them in opposite order. With a text
// column and a negative limit, the left axis reports 11 first and the right axis 2.
int32_t ValidateYLogRange(const SYAxis& y)
{
    if (y.m_bMinSet && y.m_bMaxSet && y.m_bAutoscaleSet && y.m_bLog && (y.m_fMax <= 0 || y.m_fMin <= 0))
        return Show(L"IDSX_BAD_LOGAXISMINMAX"), 2;
    return 0;
}
} // namespace

int32_t GUIGraphCartesian::ValidateYAxisDlgOptions(const SYAxis& y)
{
    if (const int32_t n = ValidateYRange(y); n != 0)
        return n;
    // An empty trace list is allowed if the user agrees; otherwise 8 keeps the dialog open.
    if (y.m_bTraceIDsSet && y.m_traceIDs.empty())
        return Ask(L"IDSX_NO_YAXIS_TO_DISPLAY") ? 0 : 8;
    if (const int32_t n = ValidateYLog(y); n != 0)
        return n;
    return ValidateYLogRange(y);
}

int32_t GUIGraphCartesian::ValidateDoubleYAxisDlgOptions(const SYAxis& r, const SYAxis& y)
{
    // A right axis that is off is valid whatever its other fields hold.
    if (!r.m_bDoubleYAxis)
        return 0;
    if (const int32_t n = ValidateYRange(r); n != 0)
        return n;
    // Here a yes means going on without the right axis, not with an empty one. The result 9
    // carries that to IsDialogResultAccepted, which switches the axis off.
    if (r.m_bTraceIDsSet && r.m_traceIDs.empty())
        return Ask(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY") ? 9 : 8;
    if (const int32_t n = ValidateYLogRange(r); n != 0)
        return n;
    if (const int32_t n = ValidateYLog(r); n != 0)
        return n;
    int32_t nResult = 0;
    // A trace may stand on one vertical axis only. Left 3 and 4 with right 4 and 5 gives 10
    // because of 4. The lists are compared only when the record sets both.
    if (r.m_bTraceIDsSet && y.m_bTraceIDsSet)
    {
        for (uint64_t nID : r.m_traceIDs)
        {
            if (std::find(y.m_traceIDs.begin(), y.m_traceIDs.end(), nID) != y.m_traceIDs.end())
            {
                Show(L"IDSX_SAME_TRACES");
                nResult = 10;
            }
        }
    }
    return nResult;
}

// The first nonzero result ends the run. The right axis comes last, so a 9 from it means that the
// x axis and the left axis have already passed.
int32_t GUIGraphCartesian::ValidateGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& o)
{
    if (const int32_t n = ValidateXAxisDlgOptions(o.m_xAxis); n != 0)
        return n;
    if (const int32_t n = ValidateYAxisDlgOptions(o.m_yAxis); n != 0)
        return n;
    return ValidateDoubleYAxisDlgOptions(o.m_doubleYAxis, o.m_yAxis);
}

bool GUIGraphCartesian::IsDialogResultAccepted(int32_t nResult, SGUIGraphCartesianMultiDlgOptions* pOptions)
{
    // Changes the record so that applying it, with the right axis flagged, takes the branch that
    // removes the right traces. Without a record, 9 is still accepted but nothing is switched off.
    if (nResult == 9 && pOptions != nullptr)
        pOptions->m_doubleYAxis.m_bDoubleYAxis = false;
    return nResult == 0 || nResult == 9;
}
