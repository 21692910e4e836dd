#include "GraphHelpers/GUIHelperDataIntegral.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/GTracePointScan.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/Types/GXColor.h"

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

// The signed trapezoid area of the points in their order. Kept out of line: inlined into a caller that
// goes on to call functions, the sum would live in memory instead of a register and the loop over a
// million points would run at half its speed.
[[gnu::noinline]] double TrapezoidSum(const SRealPoint* pPoints, std::size_t n)
{
    double fSum = 0.0;
    for (std::size_t i = 1; i < n; ++i)
    {
        const SRealPoint& p = pPoints[i - 1];
        const SRealPoint& q = pPoints[i];
        // Equal x values add nothing; a NaN one makes the sum NaN.
        if (!(q.x == p.x))
            fSum += (q.x - p.x) * (p.y + q.y) * 0.5;
    }
    return fSum;
}

struct SWholeTrace
{
    std::size_t m_nPoints = 0;
    double m_fSum = 0.0;
};

// Every plotted point of the pair written out in row order with their trapezoid area summed as they come,
// the one pass over the cells that the data world's own query makes. Out of line for the same reason as
// the sum above.
[[gnu::noinline]] SWholeTrace WholeTrace(const GColumn& base, const GColumn& trace, long nReferenceTime,
                                         SRealPoint* pOut)
{
    std::size_t n = 0;
    double fSum = 0.0;
    SRealPoint previous;
    GTracePointScan::VisitPlottedPoints(base, trace, nReferenceTime,
                                        [&](const SRealPoint& q, uint64_t)
                                        {
                                            // Equal x values add nothing; a NaN one makes the sum NaN.
                                            if (n > 0 && !(q.x == previous.x))
                                                fSum += (q.x - previous.x) * (previous.y + q.y) * 0.5;
                                            pOut[n++] = q;
                                            previous = q;
                                        });
    return SWholeTrace{n, fSum};
}
} // namespace

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* pParent)
    : GUIHelperDataIntegral(kStdObjectTypePageHelperDataIntegral, pParent)
{
}

GUIHelperDataIntegral::GUIHelperDataIntegral(EStdObjectType eType, GStdObject* pParent)
    : GUIHelperData(eType, pParent)
{
    SetSGUIHelperDataIntegralDlgOptions(GetDefaultSGUIHelperDataIntegralDlgOptions());
}

GUIHelperDataIntegral::~GUIHelperDataIntegral() = default;

int64_t GUIHelperDataIntegral::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        // After reading (215) the outline is rebuilt from the data: it is never stored.
        return GUIHelperData::Message(eMessage, pData);
    }
}

bool GUIHelperDataIntegral::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    return GUIHelperData::ProcessTag(reader, eTag);
}

void GUIHelperDataIntegral::DebugTrace()
{
    GUIHelperData::DebugTrace();
    GUtils::Trace(L"");
}

cppstring GUIHelperDataIntegral::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_INTEGRAL");
}

void GUIHelperDataIntegral::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    SRealPoint mean{0, 0};
    for (const SRealPoint& p : m_vAreaOutline)
    {
        mean.x += p.x;
        mean.y += p.y;
    }
    if (!m_vAreaOutline.empty())
    {
        mean.x /= static_cast<double>(m_vAreaOutline.size());
        mean.y /= static_cast<double>(m_vAreaOutline.size());
    }
    const SRealPoint logical = pGraph->XConvertDataToLogicalPoint(mean, false);
    const GRealRect g = pGraph->GetXBounds();
    ConstrainBounds(GetXBounds(), SRealPoint{g.left + logical.x, g.top + logical.y});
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
    AppendPointsForIntegralCalculation(&vPoints, 0);
    return vPoints;
}

void GUIHelperDataIntegral::AppendPointsForIntegralCalculation(std::vector<SRealPoint>* pPoints,
                                                               std::size_t nRoomAfter)
{
    const GUIGraph2D* pGraph = GetGraph2D();
    GApplicationServices& services = GApplicationServices::Get();
    if (pGraph == nullptr || services.GetDataWorld() == nullptr)
        return;
    const uint64_t nBaseID = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    const GColumn* pBase = ColumnOfID(nBaseID);
    if (pTrace == nullptr || pBase == nullptr)
        return;
    // A NaN low end makes the data world take every valid point.
    const double fLow =
        m_bUseEntireRange ? std::numeric_limits<double>::quiet_NaN() : std::min(m_fRangeStart, m_fRangeEnd);
    const double fHigh = std::max(m_fRangeStart, m_fRangeEnd);
    // The whole trace: its points are known to be at most its rows.
    if (m_bUseEntireRange)
        pPoints->reserve(pPoints->size() + std::min(pTrace->GetNumCells(), pBase->GetNumCells()) +
                         nRoomAfter);
    // Without cells the data world gives nothing.
    if (pTrace->GetNumCells() == 0 || pBase->GetNumCells() == 0)
        return;
    if (!StHelperPointsPass::AppendPointsInRange(nBaseID, m_nTraceColumnID, pGraph->GetID(), fLow, fHigh,
                                                 pPoints))
        services.GetDataWorld()->AppendValidPointsInRangeWithEndPoints(pPoints, nBaseID, m_nTraceColumnID,
                                                                       fLow, fHigh, pGraph->GetID());
}

bool GUIHelperDataIntegral::GetEndsOfIntegralPoints(SRealPoint* pFirst, SRealPoint* pLast)
{
    const GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph != nullptr && !m_bUseEntireRange)
    {
        const uint64_t nBaseID = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
        if (ColumnOfID(m_nTraceColumnID) == nullptr || ColumnOfID(nBaseID) == nullptr)
            return false;
        SRealPoint first;
        SRealPoint last;
        if (StHelperPointsPass::EndsInRange(nBaseID, m_nTraceColumnID, pGraph->GetID(),
                                            std::min(m_fRangeStart, m_fRangeEnd),
                                            std::max(m_fRangeStart, m_fRangeEnd), &first, &last))
        {
            *pFirst = first;
            *pLast = last;
            return true;
        }
    }
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    if (vPoints.empty())
        return false;
    *pFirst = vPoints.front();
    *pLast = vPoints.back();
    return true;
}

double GUIHelperDataIntegral::CalculateIntegral()
{
    if (m_bUseEntireRange && !StHelperPointsPass::IsActive())
        return IntegrateWholeTrace();
    // The points go straight into the outline, after a place for its first corner.
    m_vAreaOutline.clear();
    m_vAreaOutline.emplace_back();
    AppendPointsForIntegralCalculation(&m_vAreaOutline, 1);
    return CloseOutline();
}

double GUIHelperDataIntegral::IntegrateWholeTrace()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    GApplicationServices& services = GApplicationServices::Get();
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    const GColumn* pBase =
        pGraph != nullptr
            ? ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID)))
            : nullptr;
    if (services.GetDataWorld() == nullptr || pTrace == nullptr || pBase == nullptr)
    {
        m_vAreaOutline.clear();
        return 0.0;
    }
    // Room for every row and the two corners. The outline keeps its size from the last calculation, so that
    // one over the same trace only writes over it.
    const std::size_t nMost = std::min(pTrace->GetNumCells(), pBase->GetNumCells()) + 2;
    if (m_vAreaOutline.size() < nMost)
        m_vAreaOutline.resize(nMost);
    SRealPoint* const pPoints = m_vAreaOutline.data() + 1;
    const SWholeTrace whole = WholeTrace(
        *pBase, *pTrace, services.GetDataWorld()->GetEndPointReferenceTime(pGraph->GetID()), pPoints);
    const std::size_t n = whole.m_nPoints;
    if (n < 2)
    {
        m_vAreaOutline.clear();
        return 0.0;
    }
    // (x0, 0), the points, (xn, 0): the area between the trace and y = 0.
    m_vAreaOutline.resize(n + 2);
    m_vAreaOutline.front() = SRealPoint{pPoints[0].x, 0.0};
    m_vAreaOutline.back() = SRealPoint{pPoints[n - 1].x, 0.0};
    return whole.m_fSum;
}

double GUIHelperDataIntegral::CalculateIntegralOfPoints(const std::vector<SRealPoint>& vPoints)
{
    m_vAreaOutline.clear();
    if (vPoints.size() < 2)
        return 0.0;
    m_vAreaOutline.reserve(vPoints.size() + 2);
    m_vAreaOutline.emplace_back();
    m_vAreaOutline.insert(m_vAreaOutline.end(), vPoints.begin(), vPoints.end());
    return CloseOutline();
}

double GUIHelperDataIntegral::CloseOutline()
{
    const std::size_t n = m_vAreaOutline.empty() ? 0 : m_vAreaOutline.size() - 1;
    if (n < 2)
    {
        m_vAreaOutline.clear();
        return 0.0;
    }
    const SRealPoint* const pPoints = m_vAreaOutline.data() + 1;
    const double fSum = TrapezoidSum(pPoints, n);
    // (x0, 0), the points, (xn, 0): the area between the trace and y = 0.
    const double fLastX = pPoints[n - 1].x;
    m_vAreaOutline.front() = SRealPoint{pPoints[0].x, 0.0};
    m_vAreaOutline.push_back(SRealPoint{fLastX, 0.0});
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

SGUIHelperDataIntegralDlgOptions GUIHelperDataIntegral::GetDefaultSGUIHelperDataIntegralDlgOptions()
{
    SGUIHelperDataIntegralDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(kColorBlack);
    return options;
}

SGUIHelperDataIntegralDlgOptions GUIHelperDataIntegral::GetSGUIHelperDataIntegralDlgOptions() const
{
    SGUIHelperDataIntegralDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    options.m_nPrecision = GetPrecision();
    options.m_bDecimalPlaces = IsPrecisionDecimal();
    options.m_bShow = IsVisible();
    options.m_bEntireRange = m_bUseEntireRange;
    return options;
}

void GUIHelperDataIntegral::SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& o)
{
    BeginSettingOptions();
    TakeAppearance(o.m_Appearance, &m_IntegralOptions.m_Appearance);
    ApplyAppearance(o.m_Appearance);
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
