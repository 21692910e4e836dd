/*
 * Builds and draws the text box that reports x, trace values and slopes at the examined point of a
 * 2-D graph. Examine messages, unit changes and recalculations lead to RebuildPointTangentStrings,
 * which fills m_vDisplayStrings and m_vLineColors in parallel and collects the plain numbers in
 * m_vExaminedValues and m_fExaminedX. Measuring, drawing and the accessible text read those stored
 * lines, so a rebuild has to come first. The switches for examine, tangent and interpolation live
 * on the graph, not here. FollowExamine takes over a point from this graph or a linked one and
 * passes the resulting numbers on to the columns.
 */
#include "GraphHelpers/GUIHelperPointsTangent.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphWithBins.h"
#include "Graphs/SExamineInfo.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for "no point examined" when given as x; the numeric value lines then show "--".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

// ID 0 means no column, and an object of another type also gives null, so callers can test one
// result for both cases.
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Gives one digit more than the column displays, on a copy, so the column's own format stays as it
// is. It serves interpolated values and bin edges, which can fall between displayed values:
// precision 2 becomes 3.
SColumnUserDisplayFormat PlusOne(const GColumn& column)
{
    SColumnUserDisplayFormat format = column.GetColumnUserDisplayFormat();
    ++format.m_nPrecision;
    return format;
}

cppstring ByColumn(GColumn& column, double fValue, bool bPlusOne)
{
    cppstring sText;
    const SColumnUserDisplayFormat format = bPlusOne ? PlusOne(column) : column.GetColumnUserDisplayFormat();
    column.GenerateFormattedTextForValue(fValue, &sText, &format);
    return sText;
}

bool HasErrorValues(const GColumn& column)
{
    return column.m_bUseErrorCalculations;
}

double ErrorAt(GColumn& column, long nRow)
{
    // A negative row means no data row. It must be caught before the cast, which would turn -1
    // into an enormous unsigned row number.
    return nRow >= 0 ? column.GetCalculatedErrorValue(static_cast<uint64_t>(nRow),
                                                      ColumnOfID(column.m_nErrorColumnID))
                     : kNaN;
}

cppstring ErrorText(GColumn& column, long nRow)
{
    // The error keeps the column's plain precision, even when the value beside it was printed with
    // an extra digit.
    const SColumnUserDisplayFormat format = column.GetColumnUserDisplayFormat();
    return L" +/- " +
           GTextUtils::RealToCPPString(ErrorAt(column, nRow), format.m_nPrecision, format.m_eFloatStyle);
}
} // namespace

GUIHelperPointsTangent::GUIHelperPointsTangent(GStdObject* pParent)
    : GUIHelper(kStdObjectTypePageHelperPointsTangent, pParent)
{
    SetSGUIHelperExamineDlgOptions(GetDefaultSGUIHelperExamineDlgOptions());
}

GUIHelperPointsTangent::~GUIHelperPointsTangent()
{
    Deactivate(true);
}

GUIGraph2D* GUIHelperPointsTangent::GetGraph2D()
{
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

bool GUIHelperPointsTangent::IsShowingPoints()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    return pGraph != nullptr && pGraph->m_bShowExamine;
}

bool GUIHelperPointsTangent::IsShowingTangent()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    return pGraph != nullptr && pGraph->m_bShowTangent;
}

// ---- Options and document

SGUIHelperExamineDlgOptions GUIHelperPointsTangent::GetDefaultSGUIHelperExamineDlgOptions()
{
    SGUIHelperExamineDlgOptions options;
    FillDefaultFont(&options);
    return options;
}

SGUIHelperExamineDlgOptions GUIHelperPointsTangent::GetSGUIHelperExamineDlgOptions() const
{
    SGUIHelperExamineDlgOptions options;
    FillFont(&options);
    return options;
}

void GUIHelperPointsTangent::SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& options)
{
    BeginSettingOptions();
    ApplyFont(options);
    m_ExamineOptions = options;
    EndSettingOptions();
}

void GUIHelperPointsTangent::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelperPointsTangent*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIHelperPointsTangent", "CopyFromMostRecentlyCreated",
                           __LINE__, L"");
    if (pOther != nullptr)
        SetSGUIHelperExamineDlgOptions(pOther->GetSGUIHelperExamineDlgOptions());
}

void GUIHelperPointsTangent::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // No line text or examined value is written by this class; those are rebuilt from the graph.
    GFileIO::WriteStartTag(pOut, kTagPageHelperPointsTangent, true);
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageHelperPointsTangent, true);
}

bool GUIHelperPointsTangent::ProcessTag(GFileIO& reader, ETagType eTag)
{
    return GUIObject::ProcessTag(reader, eTag);
}

cppstring GUIHelperPointsTangent::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_EXAMINE");
}

void GUIHelperPointsTangent::DebugTrace()
{
    GUIHelper::DebugTrace();
    GUtils::Trace(cppstring());
}

// ---- Lines

void GUIHelperPointsTangent::GetSlopeFormat(double fSlope, EFloatStyle* pStyle, int32_t* pDigits)
{
    // The sign is dropped, so a falling slope is formatted like a rising one. The extremes are
    // tested first because the later ranges include them: 0.00005 and 2500000 become scientific,
    // 0.25 gets three significant digits, 1500 no decimals and 12.3456 three decimals. A slope of
    // exactly 0 meets the first test and is scientific as well.
    const double s = std::fabs(fSlope);
    if (s >= 1000000 || s <= 0.0001)
    {
        *pStyle = kFloatStyleScientific;
        *pDigits = 3;
    }
    else if (s < 1)
    {
        *pStyle = kFloatStyleSigDigits;
        *pDigits = 3;
    }
    else if (s >= 1000)
    {
        *pStyle = kFloatStyleFixed;
        *pDigits = 0;
    }
    else
    {
        *pStyle = kFloatStyleFixed;
        *pDigits = 3;
    }
}

void GUIHelperPointsTangent::RebuildContent(double* pX)
{
    GUtils::AssertPreamble(pX != nullptr, "Source/GUIHelperPointsTangent", "RebuildContent", __LINE__, L"");
    // A null pointer is treated as having no examined point.
    RebuildPointTangentStrings(pX != nullptr ? *pX : kNaN);
}

// Rewrites the whole box for the examined x, where NaN means there is no point. A graph with
// function models and interpolation on gets the model lines and returns early; otherwise the
// traces are walked in order, each group headed by a line for x. Each path ends in Refresh,
// including those that leave the box empty.
void GUIHelperPointsTangent::RebuildPointTangentStrings(double x)
{
    // Cleared ahead of the early returns, so a graph that has lost its traces does not keep
    // showing old lines.
    m_vDisplayStrings.clear();
    m_vLineColors.clear();
    m_vExaminedValues.clear();
    GUIGraph2D* pGraph = GetGraph2D();
    // A damaged document can leave the box without its graph: an empty box, as without traces.
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** An examine box without a graph.", __FILE__, __func__, __LINE__);
        Refresh();
        return;
    }
    // In each pair m_nOldID is the base column and m_nNewID the trace column.
    const std::vector<SStdIDPair> vPairs = pGraph->GetTraceColumnIDPairs(false);
    const std::vector<uint64_t> vModels = pGraph->GetTraceFunctionModelIDs();
    const bool bExamine = pGraph->m_bShowExamine;
    const bool bTangent = pGraph->m_bShowTangent;
    const bool bInterpolate = pGraph->m_bShowInterpolate;
    const SColor black = GXColor::GetStandardColor(EColor(46));
    // This test also protects vPairs.front() in the model branch, so it has to stay above it.
    if (vPairs.empty())
    {
        Refresh();
        return;
    }
    // While interpolating, models replace the trace lines altogether: this branch returns before
    // the loop over the pairs.
    if (!vModels.empty() && bInterpolate)
    {
        GColumn* pFirstBase = ColumnOfID(vPairs.front().m_nOldID);
        for (std::size_t i = 0; i < vModels.size(); ++i)
        {
            const auto* pModel = dynamic_cast<const GFunctionModel*>(GetStdObjectPtr(vModels[i]));
            if (pModel == nullptr)
                continue;
            GColumn* pColumn =
                ColumnOfID(pGraph->GetColumnIDForFunction(static_cast<unsigned long>(vModels[i])));
            if (pColumn == nullptr)
            {
                GUtils::Trace(L"*** A model on a graph without its column.", __FILE__, __func__, __LINE__);
                continue;
            }
            if (!pColumn->IsVisible())
                continue;
            const EFloatStyle eStyle = GTextUtils::GetFloatStyle(pModel->m_bPrecisionIsDecimal, false);
            if (i == 0 && pFirstBase != nullptr)
            {
                m_vDisplayStrings.push_back(pFirstBase->GetNameForHelperDisplay() + L": " +
                                            ByColumn(*pFirstBase, x, true) + L" " + pFirstBase->GetUnits());
                m_vLineColors.push_back(black);
            }
            // The value is worked out even when examine is off, because it is stored below for
            // FollowExamine as well as printed.
            const double f = pModel->CalculateValue(x);
            cppstring sLine = pColumn->GetNameForHelperDisplay() + Text(L"IDSX_COLON") + Text(L"IDSX_SPACE");
            if (bExamine)
                sLine += GTextUtils::RealToCPPString(f, pModel->m_nPrecision + 1, eStyle);
            // The slope is not computed here but read from the graph, so the graph must have
            // updated its tangent for this model before the rebuild.
            if (bTangent)
                sLine += L"  " + Text(L"IDSX_SLOPE") +
                         GTextUtils::RealToCPPString(
                             pGraph->GetLastTangentValue(static_cast<unsigned long>(vModels[i])),
                             pModel->m_nPrecision, eStyle);
            m_vDisplayStrings.push_back(sLine);
            m_vLineColors.push_back(black);
            // Holds one number per model line, without an entry for the x line, so its indices do
            // not match those of m_vDisplayStrings.
            m_vExaminedValues.push_back(f);
        }
        Refresh();
        return;
    }
    const bool bFinite = std::isfinite(x);
    const bool bHistogram = pGraph->m_eStdType == kStdObjectTypePageGraphHistogram;
    const bool bFFT = pGraph->m_eStdType == kStdObjectTypePageGraphFFT;
    long nRow = -1;
    // These two remember the base column and row of the previous trace, so neighbours that share
    // both also share one x line. Two traces on row 5 give x, trace, trace; if the second is on
    // row 6, it gets an x line of its own.
    uint64_t nPreviousBase = 0;
    long nPreviousRow = -2;
    bool bFirst = true;
    for (const SStdIDPair& pair : vPairs)
    {
        GColumn* pBase = ColumnOfID(pair.m_nOldID);
        GColumn* pTrace = ColumnOfID(pair.m_nNewID);
        // A skipped trace adds neither a line nor an examined value, and leaves the remembered
        // base and row untouched.
        if (pBase == nullptr || pTrace == nullptr || !pTrace->IsVisible())
            continue;
        SRealPoint pt{0, 0};
        pGraph->GetStoredExamineDataPoint(pair, &pt, &nRow);
        const bool bNumericBase = pBase->HasValidValueCells();
        double fBase = pt.x;
        // Without valid numeric cells in the base column, the row number stands in for x, and a
        // trace with no row is left out. The x line then rounds down to find the cell to show, so
        // row 3 shows cell 3, as does an interpolated x of 3.7.
        if (!bNumericBase)
        {
            if (nRow == -1)
                continue;
            fBase = static_cast<double>(nRow);
        }
        SRealPoint p{fBase, pt.y};
        bool bOK = true;
        // Interpolation ignores the stored data point and uses x itself. When the trace has no
        // value there, y stays 0 and bOK makes the trace line show the no-value text in place of
        // that 0.
        if (bInterpolate)
        {
            p = SRealPoint{x, 0};
            SRealPoint q;
            bOK = pGraph->GetValidInterpolatedPoint(static_cast<unsigned long>(pTrace->GetID()), x, &q);
            if (bOK)
                p = SRealPoint{x, q.y};
        }
        // Added for each trace that gets this far, whether or not examine prints it, because
        // FollowExamine matches these numbers to columns by position.
        m_vExaminedValues.push_back(p.y);
        if (bFirst || pBase->GetID() != nPreviousBase || nRow != nPreviousRow)
        {
            // Keeps the x of the latest x line. If the traces need several, the last one is what
            // FollowExamine sends to the base column.
            m_fExaminedX = p.x;
            cppstring sLine = bFFT         ? Text(L"IDSX_FREQUENCY")
                              : bHistogram ? Text(L"IDSX_BIN")
                                           : pBase->GetNameForHelperDisplay();
            if (bNumericBase)
            {
                if (bHistogram)
                {
                    // A histogram point is the middle of its bin, so the line shows both edges:
                    // centre 5 with bin size 2 reads 4 - 6. Without a bin size, w is 0 and the two
                    // edges are equal.
                    const auto* pBins = dynamic_cast<const GUIGraphWithBins*>(pGraph);
                    const double w = pBins != nullptr ? pBins->GetBinSize() : 0.0;
                    // Half a bin can need one more digit than the column shows: centre 2 with bin
                    // size 1 has the edges 1.5 and 2.5, which whole numbers could not tell apart
                    // from their neighbours.
                    const SColumnUserDisplayFormat f = PlusOne(*pBase);
                    // These units follow the lower edge; the upper edge gets its units from the
                    // step shared by all kinds of x line.
                    const cppstring sUnits =
                        pBase->GetUnits().empty() ? cppstring() : Text(L"IDSX_SPACE") + pBase->GetUnits();
                    sLine += L": " +
                             GTextUtils::RealToCPPString(p.x - w / 2, f.m_nPrecision, f.m_eFloatStyle) +
                             sUnits + L" - " +
                             GTextUtils::RealToCPPString(p.x + w / 2, f.m_nPrecision, f.m_eFloatStyle);
                }
                else if (pBase->IsTimeOfDayDataType() && pGraph->GetStoredTime() > 0)
                    sLine += L": " + ByColumn(*pBase, p.x, false);
                else if (bFinite)
                    sLine += L": " + ByColumn(*pBase, p.x, bInterpolate);
                else
                    sLine += L": --";
            }
            else
                sLine += L": " + pBase->GetCellDisplayText(static_cast<uint64_t>(std::floor(p.x)), false);
            // The error is tied to a data row, so it is looked up by nRow and not by the x that is
            // shown.
            if (pGraph->m_bShowBaseErrorBars && HasErrorValues(*pBase) && bExamine)
                sLine += ErrorText(*pBase, nRow);
            if (!pBase->GetUnits().empty())
                sLine += Text(L"IDSX_SPACE") + pBase->GetUnits();
            m_vDisplayStrings.push_back(sLine);
            m_vLineColors.push_back(pBase->m_Color);
        }
        // Updated after every trace that is kept, not just when an x line was written, so the
        // comparison is with the trace directly above.
        bFirst = false;
        nPreviousBase = pBase->GetID();
        nPreviousRow = nRow;
        cppstring sLine;
        if (bExamine)
        {
            sLine = pTrace->GetNameForHelperDisplay();
            if (bOK)
            {
                sLine += L": ";
                if (pTrace->IsTextColumn())
                    sLine += nRow >= 0 ? pTrace->GetCellAsText(static_cast<uint64_t>(nRow)) : cppstring();
                else if (bFinite)
                    sLine += ByColumn(*pTrace, p.y, bInterpolate);
                else
                    sLine += L"--";
                if (pGraph->m_bShowTraceErrorBars && HasErrorValues(*pTrace))
                    sLine += ErrorText(*pTrace, nRow);
                if (!bHistogram && !pTrace->GetUnits().empty())
                    sLine += Text(L"IDSX_SPACE") + pTrace->GetUnits() + Text(L"IDSX_SPACE");
            }
            else
                sLine += L": " + Text(L"IDSX_NO_VALUE");
        }
        if (bTangent)
        {
            // With examine on, the name is already in the line and the slope is appended to it;
            // with tangent alone, the line has to start with the name here.
            if (!bExamine)
                sLine = pTrace->GetNameForHelperDisplay();
            double s = 0.0;
            SRealPoint at;
            const auto nTrace = static_cast<unsigned long>(pTrace->GetID());
            // The slope is taken where the value was: at x on the interpolated curve, or at the
            // stored data row together with the graph's stored time.
            const bool bSlope = bInterpolate ? pGraph->GetValidTangentValueFromPoint(nTrace, x, &s, &at)
                                             : pGraph->GetValidTangentValueFromIndex(nTrace, nRow, &s, &at,
                                                                                     pGraph->GetStoredTime());
            sLine += L"  " + Text(L"IDSX_SLOPE");
            if (bSlope)
            {
                // The format is a copy of the trace's, with style and digits replaced to suit the
                // size of the slope, which may be far from that of the trace values.
                SColumnUserDisplayFormat format = pTrace->GetColumnUserDisplayFormat();
                GetSlopeFormat(s, &format.m_eFloatStyle, &format.m_nPrecision);
                cppstring sSlope;
                GColumn::SGenerateFormattedTextForValue(s, &sSlope, format);
                sLine += sSlope;
            }
            else
                sLine += Text(L"IDSX_NO_VALUE");
            // Slope units are trace over base, such as m/s for m against s. If either is missing,
            // none are shown, since half a fraction would mislead.
            if (!pBase->GetUnits().empty() && !pTrace->GetUnits().empty())
                sLine +=
                    Text(L"IDSX_SPACE") + pTrace->GetUnits() + Text(L"IDSX_FORWARDSLASH") + pBase->GetUnits();
        }
        // Text and colour are added together, which keeps the two lists aligned for XDrawContent.
        m_vDisplayStrings.push_back(sLine);
        m_vLineColors.push_back(pTrace->m_Color);
    }
    Refresh();
}

// Applies a point examined on some graph to this box. A null info is ignored, which also covers
// the empty notice sent when an examine box is deleted. The base name with its units has to match,
// because the same x would otherwise mean a different quantity.
void GUIHelperPointsTangent::FollowExamine(const SExamineInfo* pInfo)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pInfo == nullptr || pGraph == nullptr ||
        pGraph->GetBaseColumnNameWithUnits() != pInfo->m_sBaseNameWithUnits)
        return;
    const std::vector<uint64_t> vLinks = pGraph->GetXLinkIDs();
    // The point has to come from this box's own graph or from one whose ID is among its x links.
    if (pInfo->m_nGraphID != pGraph->GetID() &&
        std::find(vLinks.begin(), vLinks.end(), pInfo->m_nGraphID) == vLinks.end())
        return;
    // Reset first, because the rebuild sets it just when it writes a trace's x line. Otherwise the
    // base column would be sent the x of an earlier point.
    m_fExaminedX = kNaN;
    RebuildPointTangentStrings(pInfo->m_Point.x);
    const std::vector<uint64_t> vColumns = pGraph->GetTraceColumnIDs(true);
    // Values and columns are paired by position, so both lists have to follow the same trace
    // order. The loop stops at the shorter one.
    for (std::size_t i = 0; i < vColumns.size() && i < m_vExaminedValues.size(); ++i)
    {
        if (GColumn* pColumn = ColumnOfID(vColumns[i]))
        {
            double f = m_vExaminedValues[i];
            // The message carries the address of a local variable, which is gone after this block;
            // a receiver has to copy the number during the call.
            pColumn->Broadcast(GMsg::kExaminedValue, &f);
        }
    }
    if (GColumn* pBase = ColumnOfID(pGraph->GetBaseColumnID()))
    {
        double f = m_fExaminedX;
        pBase->Broadcast(GMsg::kExaminedValue, &f);
    }
    Refresh();
}

// ---- Messages and keys

int64_t GUIHelperPointsTangent::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kExaminePointChanged:
        m_vUpdates.push_back(eMessage);
        // The sender passes an SRealPoint, of which x alone is used here; null clears the examined
        // point.
        RebuildPointTangentStrings(pData != nullptr ? static_cast<const SRealPoint*>(pData)->x : kNaN);
        Refresh();
        return 0;
    case GMsg::kRecalculate:
        // After a recalculation the box is rebuilt without a point, as the old values may no
        // longer hold.
        RebuildPointTangentStrings(kNaN);
        Refresh();
        return 0;
    case GMsg::kUnitsChanged:
        // The lines name each column's units: a column of the graph in other units shows them at once, at
        // the point examined.
        if (GUIGraph2D* pGraph = GetGraph2D(); pGraph != nullptr && pData != nullptr)
        {
            const uint64_t nID = static_cast<const GStdObject*>(pData)->GetID();
            bool bShown = false;
            // A column counts as shown whether it serves as base or as trace, since the units of
            // both appear in the lines and in the slope.
            for (const SStdIDPair& pair : pGraph->GetTraceColumnIDPairs(false))
                bShown = bShown || pair.m_nOldID == nID || pair.m_nNewID == nID;
            // With examine or tangent on, the graph handles its current point again, so the
            // reader's place is kept. Otherwise the lines are simply rebuilt without a point.
            if (bShown && (pGraph->m_bShowExamine || pGraph->m_bShowTangent))
                pGraph->HandlePointsOrTangent(pGraph->m_ExaminePoint);
            else if (bShown)
                RebuildPointTangentStrings(kNaN);
            Refresh();
        }
        return 0;
    case GMsg::kToAllPageObjects2:
        FollowExamine(static_cast<const SExamineInfo*>(pData));
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
        // The examine and tangent switches belong to the graph and would outlive the box, so
        // deleting the box turns them off. The notice with no info goes out while they are still
        // on, and the base class then handles the deletion itself.
        if (GUIGraph2D* pGraph = GetGraph2D();
            pGraph != nullptr && (pGraph->m_bShowExamine || pGraph->m_bShowTangent))
        {
            GMessenger::AppMessage(GMsg::kToAllPageObjects2, nullptr);
            pGraph->m_bShowExamine = false;
            pGraph->m_bShowTangent = false;
            pGraph->Refresh();
        }
        return GUIHelper::Message(eMessage, pData);
    case GMsg::kKeyboardEvent:
        // Answers 1 when the key was used and 0 when it was not, including when no event was
        // passed.
        return pData != nullptr && OnXKeyboardEvent(*static_cast<const EKeyboardEvent*>(pData)) ? 1 : 0;
    default:
        return GUIHelper::Message(eMessage, pData);
    }
}

// End and Home jump to the ends of the base axis. With no point examined yet, Left enters from the
// right end and Right from the left end: on a base range of 0 to 10, Left starts at 10 and Right
// at 0. Once a point exists, the arrows go to the graph, as do the other keys.
bool GUIHelperPointsTangent::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return false;
    const bool bNoPoint = !std::isfinite(pGraph->m_ExaminePoint.x);
    const auto ends = [&](bool bMax)
    {
        // The point's y comes from the left axis limits, and its x from the base axis range.
        double fTraceMin = pGraph->m_fLeftMin;
        double fTraceMax = pGraph->m_fLeftMax;
        return bMax ? SRealPoint{pGraph->m_fBaseMax, fTraceMax} : SRealPoint{pGraph->m_fBaseMin, fTraceMin};
    };
    if (eEvent == kKeyEnd || (eEvent == kKeyLeft && bNoPoint))
    {
        pGraph->HandlePointsOrTangent(ends(true));
        return true;
    }
    if (eEvent == kKeyHome || (eEvent == kKeyRight && bNoPoint))
    {
        pGraph->HandlePointsOrTangent(ends(false));
        return true;
    }
    return pGraph->OnXKeyboardEvent(eEvent);
}

// ---- Box

void GUIHelperPointsTangent::SetInitialBounds()
{
    GUIHelper::SetInitialBounds();
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** An examine box without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    const GRealRect g = pGraph->GetXBounds();
    // A graph with a title needs more room above the box. With the graph's corner at (1, 1) and a
    // title, the box starts at (2.5, 1.4) and is 1.0 wide and 0.25 high.
    const double top = g.top + (pGraph->m_sTitle.empty() ? 0.25 : 0.4);
    const double left = g.left + 1.5;
    SetXBounds(GRealRect(left, top, left + 1.0, top + 0.25));
    // Records the box's place relative to the graph's corner, (1.5, 0.4) in that example, and must
    // agree with the bounds just set.
    m_SubordinateOffset = SRealPoint{left - g.left, top - g.top};
    // Fills the lines without a point, so a new box already names its columns before anything is
    // examined.
    RebuildPointTangentStrings(kNaN);
    Refresh();
}

GXPageElement::Size GUIHelperPointsTangent::XComputeNewExtents(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    double w = 0.0;
    double h = 0.0;
    // The width is that of the widest line and the height is the sum of all lines, matching how
    // XDrawContent stacks them.
    for (const cppstring& sLine : m_vDisplayStrings)
    {
        const SRealPoint e = pen.OSGetDrawAtPointExtent(sLine);
        w = std::max(w, e.x);
        h += e.y;
    }
    w += Padding(kfHelperTextLeftIndent);
    // The box widens to fit and never narrows while it exists.
    w = std::max(w, m_LastComputedExtents.first);
    // Keeps the width for the next call: after 2.0, a text needing 1.5 still gets 2.0. The height
    // follows the current lines and may shrink.
    m_LastComputedExtents = Size{w, h};
    return m_LastComputedExtents;
}

void GUIHelperPointsTangent::XDrawContent(GXDrawingContext* pContext)
{
    if (dynamic_cast<GUIGraph*>(GetSubordinateToPtr()) == nullptr)
    {
        GUtils::Trace(L"*** An examine box without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    const StHelperFontSize size(this);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    if (m_vDisplayStrings.empty() || m_vLineColors.empty())
        return;
    double y = interior.top + CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    const double x = interior.left + Padding(kfHelperTextLeftIndent);
    for (std::size_t i = 0; i < m_vDisplayStrings.size(); ++i)
    {
        // Works on a copy of the font for each line, since lines differ in colour. A line without
        // a colour entry keeps the helper's own text colour.
        GFontSpec font = m_fontSpec;
        if (i < m_vLineColors.size())
            font.m_Color = m_vLineColors[i];
        const GXStTextPen pen(pContext, &font);
        pen.OSDrawAtPoint(m_vDisplayStrings[i], SRealPoint{x, y}, interior);
        y += pen.OSGetDrawAtPointExtent(m_vDisplayStrings[i]).y;
    }
}

cppstring GUIHelperPointsTangent::GetJAWSText()
{
    cppstring sText = GUIHelper::GetJAWSText();
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return sText;
    // While a selection is being made from the keyboard, its range is announced ahead of the value
    // lines, with both limits put into a localized sentence.
    if (pGraph->m_bKeyboardAnchorActive)
    {
        cppstring s = GTextUtils::StringReplace(
            Text(L"IDSX_BLV_SELECTING"), Text(L"IDSX_BLV_SELECTING_SUB_FROM"),
            GTextUtils::RealToCPPString(pGraph->m_SelectionRect.left, 3, kFloatStyleGeneral));
        s = GTextUtils::StringReplace(
            s, Text(L"IDSX_BLV_SELECTING_SUB_TO"),
            GTextUtils::RealToCPPString(pGraph->m_SelectionRect.right, 3, kFloatStyleGeneral));
        sText += s + L"|";
    }
    // Uses the stored lines, so the spoken text matches the box; a bar closes each one to keep
    // them apart.
    for (const cppstring& sLine : m_vDisplayStrings)
        sText += sLine + L"|";
    return sText;
}
