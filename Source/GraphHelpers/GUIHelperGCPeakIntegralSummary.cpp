/*
 * Builds, lays out and draws a text table of the listed peaks beneath a 2D graph. RebuildContent
 * turns the peak IDs into tab-separated lines in m_vDisplayStrings: title, header, then one row
 * per peak found. XComputeNewExtents sizes the box from the number of lines, ResizeElementAreas
 * places it and divides its width into column rectangles, and XDrawContent splits the lines again
 * and draws each field between its column's edges. Peaks are kept by ID and looked up at each use,
 * so one that is gone is simply left out. Message rebuilds the lines when a peak changes, or notes
 * the change while rebuilds are held.
 */
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Data/GColumn.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

constexpr GXPaddingValue kColumnSeparationPadding{0.16};

// Null when the object found is not a peak of this kind, so each caller tests the result before
// using it.
GUIHelperDataGCPeakIntegral* PeakOfID(uint64_t nID)
{
    return dynamic_cast<GUIHelperDataGCPeakIntegral*>(GStdObject::GetStdObjectPtr(nID));
}

// The tab-separated fields of a line.
std::vector<cppstring> Fields(const cppstring& sLine)
{
    // Empty fields are kept, so a field's position always tells its column: a row with no compound
    // name still yields five fields, the second one empty. A line without a tab yields one field.
    std::vector<cppstring> vFields;
    std::size_t nStart = 0;
    for (;;)
    {
        const std::size_t nTab = sLine.find(L'\t', nStart);
        vFields.push_back(sLine.substr(nStart, nTab == cppstring::npos ? cppstring::npos : nTab - nStart));
        if (nTab == cppstring::npos)
            return vFields;
        nStart = nTab + 1;
    }
}

// The header row's font: the object's, bold, a fifth larger.
GFontSpec HeaderFont(const GFontSpec& font)
{
    GFontSpec header = font;
    // The styles are cleared first, so bold is the only one left whatever the object's font has.
    // The size is rounded down: 14 points gives 16.8, hence 16.
    header.m_Styles = SFontStyles{};
    header.m_Styles.m_bBold = true;
    header.m_nFontSize = static_cast<int32_t>(std::floor(font.m_nFontSize * 1.2));
    return header;
}

// Room beyond a heading's measured width, for the whole points its rectangle is rounded to on screen.
constexpr double kfHeadingRoom = 2.0 / 72.0;

// In the order of the fields RebuildContent writes into a line; XDrawContent uses one index for
// both, so a column added or moved here must change there too.
const wchar_t* const kColumnAreas[] = {kGXE_HelperGCPeakTableNumColumn, kGXE_HelperGCPeakTableCompoundNameColumn,
                                       kGXE_HelperGCPeakTableRetentionTimeColumn,
                                       kGXE_HelperGCPeakTableAreaColumn,
                                       kGXE_HelperGCPeakTableAreaPercentageColumn};
} // namespace

GUIHelperGCPeakIntegralSummary::GUIHelperGCPeakIntegralSummary(GStdObject* pParent)
    : GUIHelper(kStdObjectTypePageHelperGCPeakIntegralSummary, pParent)
{
    // Every column has an entry from the start; the rectangles stay at their default until
    // ResizeElementAreas fills them in.
    for (const wchar_t* pKey : kColumnAreas)
        m_ElementAreas[pKey] = GXElementArea();
    SetProperties(GetDefaultProperties());
}

GUIHelperGCPeakIntegralSummary::~GUIHelperGCPeakIntegralSummary()
{
    Deactivate(true);
}

GUIGraph2D* GUIHelperGCPeakIntegralSummary::GetGraph2D()
{
    // Null when the summary is attached to nothing or to an object that is not a 2D graph.
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

// ---- Options

SGUIHelperGCPeakIntegralSummaryDlgOptions GUIHelperGCPeakIntegralSummary::GetDefaultProperties()
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    // Only the font's name comes from the default font. The size of 14 is also the divisor in
    // ResizeElementAreas, where the base column widths hold for 14 points.
    options.m_Appearance.m_nFontSize = 14;
    options.m_Appearance.m_bBackgroundTransparent = false;
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(kColorBlack);
    options.m_nPrecision = 2;
    options.m_bDecimalPlaces = true;
    return options;
}

SGUIHelperGCPeakIntegralSummaryDlgOptions GUIHelperGCPeakIntegralSummary::GetCurrentProperties() const
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    options.m_nPrecision = m_nPrecision;
    options.m_bDecimalPlaces = m_bPrecisionDecimal;
    return options;
}

void GUIHelperGCPeakIntegralSummary::SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& o)
{
    // The begin and end calls bracket all the changes. A precision or style not marked as known
    // leaves the current value alone, so options that carry only an appearance do not reset the
    // number format.
    BeginSettingOptions();
    ApplyAppearance(o.m_Appearance);
    if (o.m_bPrecisionKnown)
        m_nPrecision = o.m_nPrecision;
    if (o.m_bDecimalPlacesKnown)
        m_bPrecisionDecimal = o.m_bDecimalPlaces;
    EndSettingOptions();
}

void GUIHelperGCPeakIntegralSummary::SetPeakIDs(const std::vector<uint64_t>& vPeakIDs)
{
    m_vPeakIDs = vPeakIDs;
    // Being a listener is what brings a peak's later changes here as kObjectChanged. An ID that
    // finds no peak is not registered anywhere, but stays in the list and is written out with the
    // document.
    for (uint64_t nID : m_vPeakIDs)
    {
        if (GUIHelperDataGCPeakIntegral* pPeak = PeakOfID(nID))
            pPeak->RegisterListener(GetID());
    }
    RebuildContent(false);
}

void GUIHelperGCPeakIntegralSummary::HoldRebuilds(bool bHold)
{
    m_bRebuildsHeld = bHold;
    // However many changes came in during the hold, they left a single flag, so the release
    // refreshes once, or not at all if nothing changed. It does not rebuild the lines; that is
    // left to the holder.
    if (!bHold && m_bRebuildPending)
    {
        m_bRebuildPending = false;
        Refresh();
    }
}

// ---- The table

void GUIHelperGCPeakIntegralSummary::RebuildContent(bool bFlag)
{
    GUIHelper::RebuildContent(bFlag);
    // A named object, so that it lasts until the method returns and covers every integral and
    // maximum taken below.
    const StHelperPointsPass pass;
    m_vDisplayStrings.clear();
    // The title's trace is that of the first listed peak. When that peak or its column cannot be
    // found, the lines stay empty, which the measuring and drawing methods take as no table.
    GUIHelperDataGCPeakIntegral* pFirst = m_vPeakIDs.empty() ? nullptr : PeakOfID(m_vPeakIDs.front());
    const auto* pTrace =
        pFirst != nullptr ? dynamic_cast<const GColumn*>(GetStdObjectPtr(pFirst->m_nTraceColumnID)) : nullptr;
    if (pTrace == nullptr)
        return;
    cppstring sTitle = Text(L"IDSX_HELPER_GCPEAKSUMMARY_FOR");
    GTextUtils::StringReplace(&sTitle, Text(L"IDSX_HELPER_COLUMN_NAME_SUB"), pTrace->GetFullName());
    m_vDisplayStrings.push_back(sTitle);
    m_vDisplayStrings.push_back(Text(L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_PEAKNUM") + L"\t" +
                                Text(L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_COMPOUNDNAME") + L"\t" +
                                Text(L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_RETENTIONTIME") + L"\t" +
                                Text(L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_AREA") + L"\t" +
                                Text(L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_PERCENTAREA"));
    // Each area once: an area gathers its group's points.
    std::vector<std::pair<GUIHelperDataGCPeakIntegral*, double>> vRows;
    // Two passes are needed: the total must be complete before the first percentage can be worked
    // out. Peaks that cannot be found add neither a row nor an area.
    double fTotal = 0.0;
    for (uint64_t nID : m_vPeakIDs)
    {
        if (GUIHelperDataGCPeakIntegral* pPeak = PeakOfID(nID))
        {
            const double fArea = pPeak->CalculateIntegral();
            vRows.emplace_back(pPeak, fArea);
            fTotal += fArea;
        }
    }
    // One style serves all the numbers of a row, but the retention time keeps a precision of 3
    // whatever m_nPrecision is.
    const EFloatStyle eStyle = m_bPrecisionDecimal ? kFloatStyleFixed : kFloatStyleSigDigits;
    for (const auto& [pPeak, fArea] : vRows)
    {
        // Areas of 30 and 10 make a total of 40 and shares of 75 and 25. A total of zero gives
        // every row 0 instead of a division by zero.
        const double fPercent = fTotal == 0 ? 0.0 : fArea / fTotal * 100;
        m_vDisplayStrings.push_back(GTextUtils::LongToCPPString(pPeak->m_nPeakNumber) + L"\t" +
                                    pPeak->m_sCompoundName + L"\t" +
                                    GTextUtils::RealToCPPString(pPeak->GetMaxYValuePoint().x, 3, eStyle, false) +
                                    L"\t" + GTextUtils::RealToCPPString(fArea, m_nPrecision, eStyle, false) +
                                    L"\t" + GTextUtils::RealToCPPString(fPercent, m_nPrecision, eStyle, false));
    }
}

void GUIHelperGCPeakIntegralSummary::SetInitialBounds()
{
    ++m_nInitialBoundsSet;
    // Only a request: the placement needs the height of the box, so ResizeElementAreas carries it
    // out and clears the flag.
    m_bNeedsPlacement = true;
}

cppstring GUIHelperGCPeakIntegralSummary::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_GCPEAKSUMMARY");
}

GXPageElement::Size GUIHelperGCPeakIntegralSummary::XComputeNewExtents(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    GUIGraph2D* pGraph = GetGraph2D();
    // Measured only on its graph; a damaged document may leave it without.
    if (pGraph == nullptr)
        return {0.0, 0.0};
    const double fWidth = pGraph->GetXBounds().Width() - Padding(kfPageElementDefaultHandleSize);
    std::vector<cppstring> vLines = GetDisplayStrings();
    // Measuring may come before any rebuild, so the lines are made on demand. If there are still
    // none, the box keeps its width and gets no height.
    if (vLines.empty())
    {
        RebuildContent(false);
        vLines = GetDisplayStrings();
    }
    if (vLines.empty())
        return {fWidth, 0.0};
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    // One line's height, in the object's font, stands for every line. Three peaks make five lines
    // with the title and header, so the box is five such heights plus the close box and two gaps.
    const double h1 = pen.OSGetDrawAtPointExtent(vLines.front()).y;
    return {fWidth, h1 * static_cast<double>(vLines.size()) + CloseBoxSize() +
                        Padding(kfHelperTextCloseHeightSeparation) + Padding(kfHelperTextTrailingSeparation)};
}

void GUIHelperGCPeakIntegralSummary::ResizeElementAreas(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    GUIHelper::ResizeElementAreas(pContext);
    GUIGraph2D* pGraph = GetGraph2D();
    // Done once per request, so later layouts leave the graph's size alone. Without a graph the
    // flag stays set and a later layout tries again.
    if (m_bNeedsPlacement && pGraph != nullptr)
    {
        const GRealRect G = pGraph->GetXBounds();
        const double H = GetXBounds().Height();
        const double q = G.Height() / 4;
        const double fMargin = Padding(kfPageAutoArrangeVMargin);
        // The bottom the graph would have if the table took the foot of its area. With a graph
        // from 1 to 5, a table 1 high and a margin of 0.25, t is 3.75; the graph keeps 2.75, more
        // than its quarter of 1, so it shrinks and the offset becomes 3. A table 3 high would
        // leave only 0.75, so the graph keeps its size and the offset is the quarter, 1.
        const double t = G.bottom - H - fMargin;
        double fOffset = q;
        if (t - G.top > q && t - G.top > 0)
        {
            pGraph->SetXBounds(GRealRect(G.left, G.top, G.right, t));
            // Read back from the graph, so that the offset follows the bounds it really has now.
            fOffset = pGraph->GetXBounds().Height() + fMargin;
        }
        m_SubordinateOffset = SRealPoint{0.0, fOffset};
        SetXBoundsForSubordinate(pContext);
        m_bNeedsPlacement = false;
    }
    // Read after the placement, which may have moved the box; the columns must be cut from its new
    // bounds.
    const GRealRect interior = GetXInteriorBounds();
    const double fBox = CloseBoxSize();
    const double fSide = Padding(kfHelperPaddingHValue) + fBox;
    const double fVertical = fBox + Padding(kfHelperTextCloseHeightSeparation);
    const GRealRect r(interior.left + fSide, interior.top + fVertical, interior.right - fSide,
                      interior.bottom - fVertical);
    // Scales the column widths with the text: at a scaled size of 28, s is 2 and the retention
    // time column starts from 5 instead of 2.5. The number column starts from 1 at any size.
    const double s = GDrawing::ScaleFontSizeForLargeText(m_fontSpec.m_nFontSize) / 14.0;
    const double p = Padding(kColumnSeparationPadding);
    // The number column and, right to left, the retention time, area and percentage columns, each at least
    // as wide as its heading, so that the heading is drawn whole; the compound name takes what they leave,
    // down to nothing.
    double wNumber = 1.0;
    double wRetention = 2.5 * s;
    double wArea = s;
    double wPercentage = s;
    // Headings can be measured only with a drawing context and a header line; otherwise the base
    // widths above stand.
    if (const std::vector<cppstring> vLines = GetDisplayStrings(); pContext != nullptr && vLines.size() > 1)
    {
        const std::vector<cppstring> vHeadings = Fields(vLines[1]);
        const GFontSpec font = HeaderFont(m_fontSpec);
        const GXStTextPen pen(pContext, &font);
        // Only ever widens a column. Field 1, the compound name, is not fitted because its column
        // takes the remaining width.
        auto fit = [&](std::size_t k, double* pWidth)
        {
            if (k < vHeadings.size())
                *pWidth = std::max(*pWidth, pen.OSGetDrawAtPointExtent(vHeadings[k]).x + kfHeadingRoom);
        };
        fit(0, &wNumber);
        fit(2, &wRetention);
        fit(3, &wArea);
        fit(4, &wPercentage);
    }
    auto column = [&](const wchar_t* pKey, double fLeft, double fRight)
    { m_ElementAreas[pKey].m_Rect = GRealRect(fLeft, r.top, fRight, r.bottom); };
    // With r from 0 to 10, p of 0.1 and widths of 1, 2.5, 1 and 1, the percentage starts at 9, the
    // area ends at 8.9, the retention time ends at 7.8 and starts at 5.3, and the compound name
    // runs from 1.1 to 5.2.
    const double fAreaRight = r.right - wPercentage - p;
    const double fRetentionRight = fAreaRight - wArea - p;
    const double fCompoundLeft = r.left + wNumber + p;
    column(kGXE_HelperGCPeakTableNumColumn, r.left, r.left + wNumber);
    column(kGXE_HelperGCPeakTableAreaPercentageColumn, r.right - wPercentage, r.right);
    column(kGXE_HelperGCPeakTableAreaColumn, fAreaRight - wArea, fAreaRight);
    column(kGXE_HelperGCPeakTableRetentionTimeColumn, fRetentionRight - wRetention, fRetentionRight);
    column(kGXE_HelperGCPeakTableCompoundNameColumn, fCompoundLeft,
           std::max(fCompoundLeft, fRetentionRight - wRetention - p));
}

void GUIHelperGCPeakIntegralSummary::XDrawContent(GXDrawingContext* pContext)
{
    if (m_vDisplayStrings.empty())
        RebuildContent(false);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    const double fInset = CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    GRealRect r(interior.left + fInset, interior.top + fInset, interior.right - fInset, interior.bottom - fInset);
    const std::vector<cppstring> vLines = GetDisplayStrings();
    if (vLines.empty())
        return;
    {
        // A copy, so the object's own font is untouched. The title is always 13 points and
        // underlined only, whatever size and styles the object has.
        GFontSpec title = m_fontSpec;
        title.m_nJustification = 1;
        title.m_Styles = SFontStyles{};
        title.m_Styles.m_bUnderline = true;
        title.m_nFontSize = 13;
        const GXStTextPen pen(pContext, &title);
        const double h = pen.OSGetDrawAtPointExtent(vLines.front()).y;
        const GRealRect line(r.left, r.top, r.right, r.top + h);
        pen.OSDrawInRect(vLines.front(), line, interior);
        r.top = line.bottom;
    }
    for (std::size_t i = 1; i < vLines.size(); ++i)
    {
        GFontSpec font = m_fontSpec;
        font.m_Styles = SFontStyles{};
        if (i == 1)
            font = HeaderFont(m_fontSpec);
        const std::vector<cppstring> vFields = Fields(vLines[i]);
        double fBottom = r.top;
        // The limit of 5 is the length of kColumnAreas; further fields are ignored, and a short
        // line leaves its last columns blank.
        for (std::size_t k = 0; k < 5 && k < vFields.size(); ++k)
        {
            // The two text columns and the three numeric ones are justified differently, which is
            // why each field needs its own pen.
            font.m_nJustification = k < 2 ? 0 : 2;
            const GXStTextPen pen(pContext, &font);
            const GRealRect& area = m_ElementAreas[kColumnAreas[k]].m_Rect;
            const double h = pen.OSGetDrawAtPointExtent(vFields[k]).y;
            // Only the left and right edges come from the column's area; the vertical position is
            // the running top of the row.
            const GRealRect field(area.left, r.top, area.right, r.top + h);
            pen.OSDrawInRect(vFields[k], field, interior);
            fBottom = field.bottom;
        }
        // Moved only after the whole row, so that all its fields share one top.
        r.top = fBottom;
    }
}

// ---- Document and messages

void GUIHelperGCPeakIntegralSummary::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperGCPeakIntegralSummary, true);
    // The general object part goes between the summary's own tags; the peak IDs are all that the
    // summary adds. The table's text is not written, since RebuildContent makes it from the peaks.
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralSummaryPeakIDs,
                               GUtils::ConvertIDVectorToString(m_vPeakIDs, true, false));
    GFileIO::WriteEndTag(pOut, kTagPageHelperGCPeakIntegralSummary, true);
}

bool GUIHelperGCPeakIntegralSummary::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the method returns, so it also covers the registering and rebuilding that
    // SetPeakIDs does.
    StBroadcastHold hold(this);
    if (eTag == kTagGCPeakIntegralSummaryPeakIDs)
    {
        SetPeakIDs(GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag)));
        return true;
    }
    return GUIHelper::ProcessTag(reader, eTag);
}

int64_t GUIHelperGCPeakIntegralSummary::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectChanged:
        // While held, a change costs only a flag. Otherwise the lines are rebuilt before the
        // refresh, so that the redraw shows the new values.
        if (m_bRebuildsHeld)
        {
            m_bRebuildPending = true;
            return 0;
        }
        RebuildContent(false);
        Refresh();
        return 0;
    case GMsg::kAboutToBeDeleted:
        // When tagged, the peaks and the list are left as they are. Otherwise each peak is first
        // announced as closed and then deleted, and the list is emptied last, once the loop over
        // it is done.
        if (!IsTagged())
        {
            for (uint64_t nID : m_vPeakIDs)
            {
                uint64_t nPeak = nID;
                GMessenger::AppMessage(GMsg::kHelperClosed, &nPeak);
                GMessenger::AppMessage(GMsg::kEditDeleteObject, &nPeak);
            }
            m_vPeakIDs.clear();
        }
        return 0;
    case GMsg::kReplaceOldID:
    {
        GUIHelper::Message(eMessage, pData);
        if (const auto* pPair = static_cast<const SStdIDPair*>(pData))
        {
            // The new ID goes to the end, not into the old one's place: 4, 5, 6 with 5 replaced by
            // 9 becomes 4, 6, 9. The order matters, as it is the order of the rows and the first
            // peak supplies the title's trace. An ID that is not listed changes nothing.
            const auto it = std::find(m_vPeakIDs.begin(), m_vPeakIDs.end(), pPair->m_nOldID);
            if (it != m_vPeakIDs.end())
            {
                m_vPeakIDs.erase(it);
                m_vPeakIDs.push_back(pPair->m_nNewID);
            }
        }
        return 0;
    }
    default:
        return GUIHelper::Message(eMessage, pData);
    }
}
