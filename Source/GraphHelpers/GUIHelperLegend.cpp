/*
 * Lists the visible traces and fitted models of a 2D graph in a box, one line each in the colour
 * of its curve. GetLegendDataObjects gathers the objects and RebuildContent turns them into two
 * parallel lists, the texts in m_vDisplayStrings and the colours and symbols in m_vLegendLines,
 * which must stay equal in length because XDrawContent walks both with one index. Measuring and
 * drawing each rebuild the lists first, so the legend follows the graph without being told of
 * changes. On an FFT graph that shows peak frequencies, each column gets a second line with the
 * frequency band of its maximum.
 */
#include "GraphHelpers/GUIHelperLegend.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GGraphMatch.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphFFT.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"

#include <algorithm>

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

// The width of the symbol column.
constexpr double kSymbolWidth = 0.25;

// The mark is on the data set that owns the column, not on the column itself; a column whose
// parent is no data set does not count.
bool IsGraphMatchColumn(const GColumn& column)
{
    const auto* pSet = dynamic_cast<const GDataSet*>(column.GetParent());
    return pSet != nullptr && pSet->m_bGraphMatch;
}
} // namespace

GUIHelperLegend::GUIHelperLegend(GStdObject* pParent) : GUIHelper(kStdObjectTypePageHelperLegend, pParent)
{
    SetSGUIHelperLegendDlgOptions(GetDefaultSGUIHelperLegendDlgOptions());
}

GUIHelperLegend::~GUIHelperLegend()
{
    Deactivate(true);
}

GUIGraph2D* GUIHelperLegend::GetGraph2D()
{
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

// ---- Options and document

SGUIHelperLegendDlgOptions GUIHelperLegend::GetDefaultSGUIHelperLegendDlgOptions()
{
    SGUIHelperLegendDlgOptions options;
    FillDefaultFont(&options);
    return options;
}

SGUIHelperLegendDlgOptions GUIHelperLegend::GetSGUIHelperLegendDlgOptions() const
{
    SGUIHelperLegendDlgOptions options;
    FillFont(&options);
    return options;
}

void GUIHelperLegend::SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& options)
{
    BeginSettingOptions();
    ApplyFont(options);
    // The options are kept as given, but the getter does not return this copy: it reads the font
    // in force through FillFont.
    m_LegendOptions = options;
    EndSettingOptions();
}

void GUIHelperLegend::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelperLegend*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIHelperLegend", "CopyFromMostRecentlyCreated", __LINE__, L"");
    // Tested again, so that a wrong or null object changes nothing even if the assertion lets
    // execution go on.
    if (pOther != nullptr)
        SetSGUIHelperLegendDlgOptions(pOther->GetSGUIHelperLegendDlgOptions());
}

void GUIHelperLegend::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperLegend, true);
    // No row is written, since the rows are always rebuilt from the graph. Writing and reading
    // both go straight to GUIObject, so a value added to one must be handled in the other.
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageHelperLegend, true);
}

bool GUIHelperLegend::ProcessTag(GFileIO& reader, ETagType eTag)
{
    return GUIObject::ProcessTag(reader, eTag);
}

cppstring GUIHelperLegend::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_LEGEND");
}

int64_t GUIHelperLegend::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
        // The graph's own flag has to go off with the legend, or the graph would still count it as
        // shown. The flag is tested first, so the graph is refreshed only when it changes; the
        // base class then handles the deletion in either case.
        if (auto* pGraph = dynamic_cast<GUIGraph*>(GetSubordinateToPtr()); pGraph != nullptr && pGraph->m_bShowLegend)
        {
            pGraph->m_bShowLegend = false;
            pGraph->Refresh();
        }
        return GUIHelper::Message(eMessage, pData);
    default:
        return GUIHelper::Message(eMessage, pData);
    }
}

// ---- Rows

std::vector<GQBXData*> GUIHelperLegend::GetLegendDataObjects()
{
    // Columns come first in the graph's trace order, then the models; this is the order of the
    // lines in the box. Without a 2D graph the list is empty.
    std::vector<GQBXData*> vObjects;
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return vObjects;
    for (uint64_t nID : pGraph->GetTraceColumnIDs(false))
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        // A damaged document can name a trace that is no column: left out, as a missing column.
        if (pColumn == nullptr)
        {
            GUtils::Trace(L"*** A legend trace that is no column.", __FILE__, __func__, __LINE__);
            continue;
        }
        if (pColumn->IsVisible())
            vObjects.push_back(pColumn);
    }
    // A model is listed only while the column it belongs to is visible, so hiding a trace takes
    // its model off the legend too. A model with no column, ID 0, is passed over silently; one
    // whose column or object cannot be found is traced as an error.
    for (uint64_t nID : pGraph->GetTraceFunctionIDs())
    {
        const unsigned long nColumnID = pGraph->GetColumnIDForFunction(static_cast<unsigned long>(nID));
        if (nColumnID == 0)
            continue;
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nColumnID));
        auto* pFunction = dynamic_cast<GQBXData*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || pFunction == nullptr)
        {
            GUtils::Trace(L"*** A legend model without its column or object.", __FILE__, __func__, __LINE__);
            continue;
        }
        if (pColumn->IsVisible())
            vObjects.push_back(pFunction);
    }
    return vObjects;
}

bool GUIHelperLegend::IsShowingFFTPeakFrequency()
{
    const auto* pFFT = dynamic_cast<const GUIGraphFFT*>(GetSubordinateToPtr());
    return pFFT != nullptr && pFFT->m_bShowPeakFrequency;
}

std::pair<double, double> GUIHelperLegend::GetFFTPeakFrequency(GColumn* pColumn)
{
    // The answer for every failure below: no FFT graph, no valid maximum, no data set or no
    // frequency column all give 0 to 0.
    std::pair<double, double> band{0.0, 0.0};
    if (pColumn == nullptr || dynamic_cast<const GUIGraphFFT*>(GetSubordinateToPtr()) == nullptr)
        return band;
    double fMax = 0.0;
    uint64_t nIndex = 0;
    if (!pColumn->GetValidMax(&fMax, &nIndex, false))
        return band;
    // The row of the maximum, which is then looked up in the frequency column. A negative index
    // means there is no such row.
    const int64_t k = pColumn->GetIndexOfClosestValue(fMax, kClosestEither);
    auto* pSet = dynamic_cast<GDataSet*>(pColumn->GetParent());
    if (pSet == nullptr || k < 0)
    {
        GUtils::Trace(L"*** An FFT column without its data set.", __FILE__, __func__, __LINE__);
        return band;
    }
    // The frequency column is taken to be the first column of the same data set whose name differs
    // from this one's. If none differs, the last child looked at stands in, provided it is a
    // column.
    GColumn* pFrequency = nullptr;
    GColumn* pLast = nullptr;
    for (uint64_t i = 0; i < pSet->GetNumChildren(); ++i)
    {
        auto* pOther = dynamic_cast<GColumn*>(pSet->GetChildPtrByIndex(i));
        pLast = pOther;
        if (pOther != nullptr && pOther->GetName() != pColumn->GetName())
        {
            pFrequency = pOther;
            break;
        }
    }
    if (pFrequency == nullptr)
        pFrequency = pLast;
    if (pFrequency == nullptr)
        return band;
    // The band runs from the peak's row to the next one: with frequencies 0, 10, 20, 30 and the
    // maximum at index 2, it is 20 to 30.
    pFrequency->GetCellValueByValidIndex(static_cast<uint64_t>(k), &band.first);
    pFrequency->GetCellValueByValidIndex(static_cast<uint64_t>(k) + 1, &band.second);
    return band;
}

cppstring GUIHelperLegend::GetPeakFrequencyText(GColumn* pColumn)
{
    GUIGraph2D* pGraph = GetGraph2D();
    // The number format is that of the column the trace was computed from, so the frequencies read
    // like the source data. When that column cannot be found, 3 significant digits are used.
    const auto* pBase =
        pGraph != nullptr && pColumn != nullptr
            ? dynamic_cast<const GColumn*>(
                  GetStdObjectPtr(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(pColumn->GetID()))))
            : nullptr;
    const std::pair<double, double> band = GetFFTPeakFrequency(pColumn);
    const int32_t nPlaces = pBase != nullptr ? pBase->GetPrecision() : 3;
    const EFloatStyle eStyle = pBase != nullptr && pBase->IsPrecisionDecimal() ? kFloatStyleFixed : kFloatStyleSigDigits;
    cppstring s = GTextUtils::StringReplace(Text(L"IDSX_PEAK_FREQUENCY"), Text(L"IDSX_PEAK_FREQUENCY_MIN_SUB"),
                                            GTextUtils::RealToCPPString(band.first, nPlaces, eStyle));
    // Works on the result of the first replacement, so that both ends of the band land in the same
    // text.
    return GTextUtils::StringReplace(s, Text(L"IDSX_PEAK_FREQUENCY_MAX_SUB"),
                                     GTextUtils::RealToCPPString(band.second, nPlaces, eStyle));
}

void GUIHelperLegend::RebuildContent(bool /*bFlag*/)
{
    m_vDisplayStrings.clear();
    m_vLegendLines.clear();
    // Worked out once, as it depends on the graph and not on the single trace.
    const bool bPeak = GetSubordinateToPtr() != nullptr &&
                       GetSubordinateToPtr()->m_eStdType == kStdObjectTypePageGraphFFT && IsShowingFFTPeakFrequency();
    for (GQBXData* pData : GetLegendDataObjects())
    {
        // Models are taken first and finished here; what follows applies to columns only. A model
        // has no marker settings of its own in use here, so it gets style 0 and size 0.1.
        if (auto* pModel = dynamic_cast<GFunctionModel*>(pData))
        {
            m_vDisplayStrings.push_back(L" " + pModel->GetFunctionString(true, true));
            m_vLegendLines.push_back(SLegendLine{pModel->m_Color, EPointProtectorStyle(0), 0.1, true});
            continue;
        }
        auto* pColumn = dynamic_cast<GColumn*>(pData);
        // A column without cells gets no line at all, although it is a visible trace.
        if (pColumn == nullptr || pColumn->GetNumCells() == 0)
            continue;
        cppstring sText = Text(L"IDSX_SPACE") + pColumn->GetFullNameWithSpaces();
        if (IsGraphMatchColumn(*pColumn))
            sText += GGraphMatch::GetGraphMatchRMSEString(pColumn);
        // Text and line are added in pairs, here and below, which keeps the two lists equal in
        // length.
        const SLegendLine line{pColumn->m_Color, pColumn->m_ePPStyle,
                               GColumn::GetPointProtectorLogicalSize(pColumn->m_ePPSize), true};
        m_vDisplayStrings.push_back(sText);
        m_vLegendLines.push_back(line);
        // The extra line repeats the column's colour but has no symbol, so it reads as part of the
        // line above. Two columns then make four entries in each list.
        if (bPeak)
        {
            m_vDisplayStrings.push_back(GetPeakFrequencyText(pColumn));
            SLegendLine peak = line;
            peak.m_bHasSymbol = false;
            m_vLegendLines.push_back(peak);
        }
    }
}

// ---- Box

GXPageElement::Size GUIHelperLegend::XComputeNewExtents(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    RebuildContent(false);
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    double w = 0.0;
    double h = 0.0;
    // The box is as wide as its widest line and as high as all of them together. The space added
    // for measuring is not drawn; it leaves a little room at the right.
    for (const cppstring& sLine : m_vDisplayStrings)
    {
        const SRealPoint e = pen.OSGetDrawAtPointExtent(sLine + Text(L"IDSX_SPACE"));
        w = std::max(w, e.x);
        h += e.y;
    }
    // The indent and the symbol column are the same two distances by which XDrawContent shifts the
    // text, so they must change together.
    return {w + Padding(kfHelperTextLeftIndent) + kSymbolWidth, h};
}

GRealRect GUIHelperLegend::GetWantedPlace()
{
    const GRealRect r = GetXBounds();
    GUIObject* pGraph = GetSubordinateToPtr();
    if (pGraph == nullptr)
        return r;
    const GRealRect g = pGraph->GetXBounds();
    const auto* pGraph2D = dynamic_cast<const GUIGraph2D*>(pGraph);
    // The upper right corner of the graph, moved down further when a title is there. With a graph
    // whose right is 6 and top 1, and a legend 2 wide and 1 high, the box runs from 3.75 to 5.75
    // and from 1.25 to 2.25; with a title its top is 1.4. Without a graph the legend stays where
    // it is.
    const double right = g.right - 0.25;
    const double left = right - r.Width();
    const double top = g.top + (pGraph2D != nullptr && !pGraph2D->m_sTitle.empty() ? 0.4 : 0.25);
    return GRealRect(left, top, right, top + r.Height());
}

void GUIHelperLegend::XDrawContent(GXDrawingContext* pContext)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** A legend without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    const StHelperFontSize size(this);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    RebuildContent(false);
    // Both lists are read with one index below, so nothing is drawn unless their lengths agree.
    if (m_vDisplayStrings.empty() || m_vDisplayStrings.size() != m_vLegendLines.size())
        return;
    const double px = pContext->OSConvertSystemDistanceToLogicalDistance(1.0);
    const double indent = Padding(kfHelperTextLeftIndent);
    double y = interior.top + CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    for (std::size_t i = 0; i < m_vDisplayStrings.size(); ++i)
    {
        const SLegendLine& line = m_vLegendLines[i];
        // A copy for this line alone, since each text takes the colour of its curve; the object's
        // font keeps its own.
        GFontSpec font = m_fontSpec;
        font.m_Color = line.m_Color;
        const GXStTextPen pen(pContext, &font);
        const double h = pen.OSGetDrawAtPointExtent(m_vDisplayStrings[i]).y;
        pen.OSDrawInRect(m_vDisplayStrings[i],
                         GRealRect(interior.left + kSymbolWidth + indent, y, interior.right, y + h), interior);
        if (line.m_bHasSymbol)
        {
            // Three device units below the middle of the text line, for both the stroke and the
            // marker, so the two stay aligned.
            const double m = y + h / 2 + 3 * px;
            {
                // The inner block ends the stroke's pen before the marker is drawn.
                GXStPen stroke(pContext, line.m_Color, 0.0, kTickStyleSolid, black, kFillStyleOutline);
                stroke.OSMoveTo(SRealPoint{interior.left + px + indent, m});
                stroke.OSLineTo(SRealPoint{interior.left + px + kSymbolWidth, m});
            }
            // Drawn after the stroke and at its right end, so it lies on top. Markers follow the
            // graph's own setting: when the graph hides them, the legend shows the stroke alone.
            if (pGraph->m_bShowPointProtectors)
                GXDrawing::XDrawPointProtector(pContext, SRealPoint{interior.left + kSymbolWidth, m},
                                               line.m_eMarkerStyle, line.m_Color, line.m_fMarkerSize, 0.0);
        }
        // Advances by this line's own height, with or without a symbol, so a peak frequency line
        // takes its place like any other.
        y += h;
    }
}
