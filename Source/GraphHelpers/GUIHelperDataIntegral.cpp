#include "GraphHelpers/GUIHelperDataIntegral.h"

#include "App/GApplicationBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"

#include <algorithm>
#include <limits>

namespace
{
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* pParent)
    : GUIHelperDataIntegral(kStdObjectTypePageHelperDataIntegral, pParent)
{
}

GUIHelperDataIntegral::GUIHelperDataIntegral(EStdObjectType eType, GStdObject* pParent)
    : GUIHelperData(eType, pParent)
{
}

GUIHelperDataIntegral::~GUIHelperDataIntegral() = default;

int64_t GUIHelperDataIntegral::Message(GMsg::EMessage eMessage, void* pData)
{
    const int64_t nResult = GUIHelperData::Message(eMessage, pData);
    // After reading, the outline is rebuilt from the data: it is never stored.
    if (eMessage == GMsg::kRecalculate)
        UpdateCalculation();
    return nResult;
}

void GUIHelperDataIntegral::UpdateCalculation()
{
    GUIHelperData::UpdateCalculation();
    const GUIGraph2D* pGraph = GetGraph2D();
    GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    GColumn* pBase =
        pGraph != nullptr
            ? ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID)))
            : nullptr;
    if (pTrace == nullptr || pBase == nullptr)
        return;
    const GStWaitCursor wait;
    const cppstring sTraceUnits = pTrace->GetUnits();
    const cppstring sBaseUnits = pBase->GetUnits();
    cppstring sValueLine;
    if (!sBaseUnits.empty() && !sTraceUnits.empty())
    {
        // The tokens are named the other way round from what they receive.
        sValueLine = Text(L"IDSX_INTEGRAL_WITH_UNITS");
        GTextUtils::StringReplace(&sValueLine, Text(L"IDSX_INTEGRAL_BASEUNITS_SUB"), sTraceUnits);
        GTextUtils::StringReplace(&sValueLine, Text(L"IDSX_INTEGRAL_TRACEUNITS_SUB"), sBaseUnits);
    }
    else
        sValueLine = Text(L"IDSX_INTEGRAL_WITHOUT_UNITS");
    GTextUtils::StringReplace(&sValueLine, Text(L"IDSX_INTEGRAL_VALUE_SUB"), FormatArea(CalculateIntegral()));
    cppstring sTitle = Text(L"IDSX_INTEGRAL_FOR");
    GTextUtils::StringReplace(&sTitle, Text(L"IDSX_HELPER_COLUMN_NAME_SUB"), pTrace->GetFullNameWithSpaces());
    m_vDisplayStrings = {sTitle, sValueLine};
    Refresh();
    Broadcast(GMsg::kObjectChanged, this);
}

std::vector<SRealPoint> GUIHelperDataIntegral::GetPointsForIntegralCalculation()
{
    std::vector<SRealPoint> vPoints;
    const GUIGraph2D* pGraph = GetGraph2D();
    GApplicationBrain* pApp = GetAppBrain();
    if (pGraph == nullptr || pApp == nullptr || pApp->m_pDataWorld == nullptr)
        return vPoints;
    const uint64_t nBaseID = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    if (ColumnOfID(m_nTraceColumnID) == nullptr || ColumnOfID(nBaseID) == nullptr)
        return vPoints;
    // A NaN low end makes the data world take every valid point.
    const double fLow =
        m_bUseEntireRange ? std::numeric_limits<double>::quiet_NaN() : std::min(m_fRangeStart, m_fRangeEnd);
    const double fHigh = std::max(m_fRangeStart, m_fRangeEnd);
    pApp->m_pDataWorld->GetValidPointsInRangeWithEndPoints(&vPoints, nBaseID, m_nTraceColumnID, fLow, fHigh,
                                                           pGraph->GetID());
    return vPoints;
}

double GUIHelperDataIntegral::CalculateIntegral()
{
    m_vAreaOutline.clear();
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    const std::size_t n = vPoints.size();
    if (n < 2)
        return 0.0;
    double fSum = 0.0;
    m_vAreaOutline.reserve(n + 2);
    for (std::size_t i = 1; i < n; ++i)
    {
        const SRealPoint& p = vPoints[i - 1];
        const SRealPoint& q = vPoints[i];
        if (i == 1)
            m_vAreaOutline.push_back(SRealPoint{p.x, 0.0});
        // Equal x values add nothing; a NaN one makes the sum NaN.
        if (!(q.x == p.x))
            fSum += (q.x - p.x) * (p.y + q.y) * 0.5;
        m_vAreaOutline.push_back(p);
        if (i == n - 1)
        {
            m_vAreaOutline.push_back(q);
            m_vAreaOutline.push_back(SRealPoint{q.x, 0.0});
        }
    }
    return fSum;
}

cppstring GUIHelperDataIntegral::FormatArea(double fArea) const
{
    return GTextUtils::RealToCPPString(fArea, GetPrecision(),
                                       IsPrecisionDecimal() ? kFloatStyleFixed : kFloatStyleSigDigits, false);
}

cppstring GUIHelperDataIntegral::GetFormattedIntegralValue()
{
    return FormatArea(CalculateIntegral());
}

SGUIHelperDataIntegralDlgOptions GUIHelperDataIntegral::GetSGUIHelperDataIntegralDlgOptions() const
{
    SGUIHelperDataIntegralDlgOptions options = GUIHelperData::GetSGUIHelperDataIntegralDlgOptions();
    options.m_Appearance.m_bFontNameKnown = true;
    options.m_Appearance.m_bFontSizeKnown = true;
    options.m_Appearance.m_bTextColorKnown = true;
    options.m_bPrecisionKnown = true;
    options.m_nPrecision = GetPrecision();
    options.m_bDecimalPlacesKnown = true;
    options.m_bDecimalPlaces = IsPrecisionDecimal();
    options.m_bShowKnown = true;
    options.m_bShow = IsVisible();
    options.m_bEntireRangeKnown = true;
    options.m_bEntireRange = m_bUseEntireRange;
    return options;
}

void GUIHelperDataIntegral::SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& o)
{
    BeginSettingOptions();
    TakeAppearance(o.m_Appearance, &m_IntegralOptions.m_Appearance);
    if (o.m_bPrecisionKnown)
        SetPrecision(o.m_nPrecision);
    if (o.m_bDecimalPlacesKnown)
        SetPrecisionDecimal(o.m_bDecimalPlaces);
    if (o.m_bShowKnown)
        SetVisible(o.m_bShow);
    // The precision alone waits for the editor's recalculation; the range cannot.
    if (o.m_bEntireRangeKnown && o.m_bEntireRange != m_bUseEntireRange)
    {
        m_bUseEntireRange = o.m_bEntireRange;
        UpdateCalculation();
    }
    EndSettingOptions();
}
