/*
 * Builds a histogram's starting state, moves its settings to and from an options record, and
 * supplies its axis labels, source and document element. The constructor applies the default
 * record, and a new graph takes over another histogram's settings through the same record, in
 * which a Set flag tells whether its field counts. The keep argument separates quiet set-up from a
 * full apply, which also replaces title and inputs, recomputes changed bins and autoscales. The
 * columns themselves belong to the bulk source that the base class binds, so the code here reads
 * them from its output data set or asks the base class to change them.
 */
#include "Graphs/GUIGraphHistogram.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Data/GBulkSource.h"
#include "Data/GDataSet.h"
#include "Data/GHistogramSource.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GXDrawing.h"
#include "Pages/TakeIfKnown.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Toward zero to a whole number, clamped to the int's range first; 0 for no number.
int32_t WholeCounts(double f)
{
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined, so
    // it is sorted out first.
    if (std::isnan(f))
        return 0;
    // The clamp comes before the cast because a double outside the int's range has no defined
    // conversion. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    const double fClamped =
        std::clamp(std::trunc(f), static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(fClamped);
}
} // namespace

GUIGraphHistogram::GUIGraphHistogram(GStdObject* pParent)
    : GUIGraphWithBins(kStdObjectTypePageGraphHistogram, pParent)
{
    // Nothing is announced until the graph is made; the 2-D graph left the gate open.
    --m_nBroadcastEnabled;
    // Applied with keep set, so that no inputs are replaced, no recompute is sent and no autoscale
    // runs before the graph has been bound to a source.
    SetSGUIGraphHistogramMultiDlgOptions(GetDefaultSGUIGraphHistogramMultiDlgOptions(), true);
    ClearTraceIDPairs();
    SetBaseColumnID(0, false);
    // The ranges follow the default record, whose axis ends are all flagged as set and would
    // otherwise overwrite the 0 to 100 given here.
    SetBaseMin(0, false);
    SetBaseMax(100, false);
    SetTraceMin(0, true, false);
    SetTraceMax(100, true, false);
    m_bShowPeakFrequency = false;
    m_bShowExamine = m_bShowLegend = m_bShowTangent = m_bShowInterpolate = false;
    m_bShowMousePosition = m_bShowMouseDelta = false;
    m_sTitle.clear();
    // The name is made here and not in the base constructor, where the virtual call would run the
    // base class's version and return its placeholder text.
    m_sTitle = MakeNewBinGraphName();
    ++m_nBroadcastEnabled;
}

GUIGraphHistogram::~GUIGraphHistogram()
{
    // The base destructor makes the same test, but by then virtual calls no longer reach this
    // class's overrides.
    if (m_bEditActive)
        Deactivate(true);
}

// ---- Options

SGUIGraphHistogramMultiDlgOptions GUIGraphHistogram::GetDefaultSGUIGraphHistogramMultiDlgOptions()
{
    SGUIGraphHistogramMultiDlgOptions o;
    // The flag of the input IDs is not in this list: a default record has no columns to name, and
    // the getter raises that flag when it fills them in.
    for (bool* pFlag :
         {&o.m_bTitleSet, &o.m_bTitleColorSet, &o.m_bShowLegendSet, &o.m_bMajorTickStyleSet,
          &o.m_bMajorTickColorSet, &o.m_bMinorTickStyleSet, &o.m_bMinorTickColorSet, &o.m_bAddNewDataSet,
          &o.m_bBinSizeSet, &o.m_bBinDivideSet, &o.m_bBinAxisAutoscaleSet, &o.m_bBinAxisMinSet,
          &o.m_bBinAxisMaxSet, &o.m_bBinLabelSet, &o.m_bStackColumnsSet, &o.m_bCountsAxisAutoscaleSet,
          &o.m_bCountsAxisMinSet, &o.m_bCountsAxisMaxSet, &o.m_bCountsLabelSet})
        *pFlag = true;
    o.m_titleColor = GXColor::GetStandardColor(kColorBlack);
    o.m_majorTickColor = GXColor::GetStandardColor(kColorDarkGray);
    o.m_minorTickColor = GXColor::GetStandardColor(kColorLightGray);
    return o;
}

SGUIGraphHistogramMultiDlgOptions GUIGraphHistogram::GetSGUIGraphHistogramMultiDlgOptions()
{
    SGUIGraphHistogramMultiDlgOptions o = GetDefaultSGUIGraphHistogramMultiDlgOptions();
    o.m_bInputIDsSet = true;
    o.m_sTitle = m_sTitle;
    o.m_titleColor = m_TitleColor;
    o.m_bShowLegend = m_bShowLegend;
    o.m_nMajorTickStyle = m_nMajorTickStyle;
    o.m_majorTickColor = m_MajorTickColor;
    o.m_nMinorTickStyle = m_nMinorTickStyle;
    o.m_minorTickColor = m_MinorTickColor;
    o.m_bAddNewData = m_bAddNewData;
    o.m_fBinSize = GetBinSize();
    o.m_fBinDivide = GetBinDivide();
    o.m_nBinAxisAutoscale = m_nBaseAutoscale;
    // An end that is not finite is reported as 0 or 100, because the validation refuses a record
    // whose bin axis ends are not finite numbers.
    o.m_fBinAxisMin = std::isfinite(m_fBaseMin) ? m_fBaseMin : 0.0;
    o.m_fBinAxisMax = std::isfinite(m_fBaseMax) ? m_fBaseMax : 100.0;
    o.m_sBinLabel = m_sBaseLabel;
    // An empty text means that the axis generates its own label, so the record then marks the
    // label as not set instead of handing on an empty one.
    o.m_bBinLabelSet = !m_sBaseLabel.empty();
    o.m_bStackColumns = m_bStackColumns;
    o.m_inputIDs = GetInputIDs();
    o.m_nCountsAxisAutoscale = m_nLeftAutoscale;
    // The counts ends are whole numbers in the record but doubles in the graph: an end of 12.7 is
    // read as 12, and applying the record stores 12.
    o.m_nCountsAxisMin = WholeCounts(m_fLeftMin);
    o.m_nCountsAxisMax = WholeCounts(m_fLeftMax);
    o.m_sCountsLabel = m_sLeftLabel;
    o.m_bCountsLabelSet = !m_sLeftLabel.empty();
    return o;
}

void GUIGraphHistogram::SetSGUIGraphHistogramMultiDlgOptions(const SGUIGraphHistogramMultiDlgOptions& o,
                                                             bool bKeep)
{
    BeginSettingOptions();
    if (o.m_bTitleSet && !bKeep)
        m_sTitle = o.m_sTitle;
    TakeIfKnown(o.m_bTitleColorSet, &m_TitleColor, o.m_titleColor);
    TakeIfKnown(o.m_bMajorTickStyleSet, &m_nMajorTickStyle, o.m_nMajorTickStyle);
    TakeIfKnown(o.m_bMajorTickColorSet, &m_MajorTickColor, o.m_majorTickColor);
    TakeIfKnown(o.m_bMinorTickStyleSet, &m_nMinorTickStyle, o.m_nMinorTickStyle);
    TakeIfKnown(o.m_bMinorTickColorSet, &m_MinorTickColor, o.m_minorTickColor);
    TakeIfKnown(o.m_bShowLegendSet, &m_bShowLegend, o.m_bShowLegend);
    TakeIfKnown(o.m_bAddNewDataSet, &m_bAddNewData, o.m_bAddNewData);
    // The comparison has to come before the stored bins are overwritten further down; afterwards
    // the old values would be gone and no change could be seen.
    const bool bBinsChanged = (o.m_bBinSizeSet && o.m_fBinSize != GetBinSize()) ||
                              (o.m_bBinDivideSet && o.m_fBinDivide != GetBinDivide());
    if (o.m_bBinAxisAutoscaleSet)
        SetBaseAutoscale(o.m_nBinAxisAutoscale);
    if (o.m_bBinAxisMinSet)
        SetBaseMin(o.m_fBinAxisMin, true);
    if (o.m_bBinAxisMaxSet)
        SetBaseMax(o.m_fBinAxisMax, true);
    TakeIfKnown(o.m_bBinLabelSet, &m_sBaseLabel, o.m_sBinLabel);
    TakeIfKnown(o.m_bStackColumnsSet, &m_bStackColumns, o.m_bStackColumns);
    TakeIfKnown(o.m_bCountsAxisAutoscaleSet, &m_nLeftAutoscale, o.m_nCountsAxisAutoscale);
    if (o.m_bCountsAxisMinSet)
        SetTraceMin(static_cast<double>(o.m_nCountsAxisMin), true, false);
    if (o.m_bCountsAxisMaxSet)
        SetTraceMax(static_cast<double>(o.m_nCountsAxisMax), true, false);
    TakeIfKnown(o.m_bCountsLabelSet, &m_sLeftLabel, o.m_sCountsLabel);
    // An unchanged list costs nothing, since SetNewInputIDs returns at once when it equals the
    // present inputs.
    if (o.m_bInputIDsSet && !bKeep)
        SetNewInputIDs(o.m_inputIDs);
    // Both values go, whichever flag made the bins count as changed.
    if (bBinsChanged)
    {
        // The direct store sends no kGenerateData, so the size must be made usable here; the other
        // branch does that inside DoChangeBinSizeOrDivide.
        if (bKeep)
        {
            m_fBinSize = UsableBinSize(o.m_fBinSize);
            m_fBinDivide = o.m_fBinDivide;
        }
        else
            DoChangeBinSizeOrDivide(o.m_fBinSize, o.m_fBinDivide);
    }
    // Autoscaling comes after the inputs and bins are in place, so that it works from the new data
    // and not from the old.
    if (!bKeep)
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    EndSettingOptions();
    SetLinkedAxesObjects();
}

int GUIGraphHistogram::ValidateGraphHistogramMultiDlgOptions(SGUIGraphHistogramMultiDlgOptions o)
{
    // Shows the message and hands back the number of the failed check. 0 is a failure too, so a
    // caller must compare the result with 9 and not treat it as a truth value.
    auto refuse = [](const wchar_t* pKey, int nResult)
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
        return nResult;
    };
    if (o.m_bBinSizeSet && !(std::isfinite(o.m_fBinSize) && o.m_fBinSize > 0.0))
        return refuse(L"IDSX_BIN_SIZE_MUST_BE_POSITIVE", 0);
    if (o.m_bBinDivideSet && !std::isfinite(o.m_fBinDivide))
        return refuse(L"IDSX_BIN_DIVIDE_MUST_BE_NUMBER", 1);
    if (o.m_bBinAxisMinSet && !std::isfinite(o.m_fBinAxisMin))
        return refuse(L"IDSX_BAD_AXISMIN", 3);
    if (o.m_bBinAxisMaxSet && !std::isfinite(o.m_fBinAxisMax))
        return refuse(L"IDSX_BAD_AXISMAX", 4);
    // Equal ends are refused when all three fields are set and the mode is manual. In another
    // mode, or with one of the flags down, the same two numbers pass.
    if (o.m_bCountsAxisMaxSet && o.m_bCountsAxisMinSet && o.m_bCountsAxisAutoscaleSet &&
        o.m_nCountsAxisAutoscale == kAutoscaleManual && o.m_nCountsAxisMax == o.m_nCountsAxisMin)
        return refuse(L"IDSX_BAD_AXISMINMAX", 7);
    if (o.m_bBinAxisMaxSet && o.m_bBinAxisMinSet && o.m_bBinAxisAutoscaleSet &&
        o.m_nBinAxisAutoscale == kAutoscaleManual && o.m_fBinAxisMax == o.m_fBinAxisMin)
        return refuse(L"IDSX_BAD_AXISMINMAX", 8);
    // Having no columns is a question and not an error: yes gives 9 and lets the record through,
    // no gives 2.
    if (o.m_bInputIDsSet && o.m_inputIDs.empty())
        return GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_NO_HISTOGRAM_COLUMN")) ? 9 : 2;
    return 9;
}

void GUIGraphHistogram::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIGraphHistogram*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIGraphHistogram", "CopyFromMostRecentlyCreated", 68,
                           L"");
    // The getter flags title and inputs as set, so the keep argument alone holds them back.
    if (pOther != nullptr)
        SetSGUIGraphHistogramMultiDlgOptions(pOther->GetSGUIGraphHistogramMultiDlgOptions(), true);
}

// ---- Source, name and titles

GBulkSource* GUIGraphHistogram::MakeNewSource()
{
    // InitGraphDataSource receives the pointer and hands the source to the source server; the
    // graph itself keeps just the ID.
    return new GHistogramSource(this);
}

cppstring GUIGraphHistogram::MakeNewBinGraphName()
{
    return FirstFreeName(QBXResourceStrings::StringValueForKey(L"IDSX_HISTOGRAM_TITLE"));
}

cppstring GUIGraphHistogram::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_GRAPH_HISTOGRAM");
}

std::vector<SDisplayString> GUIGraphHistogram::GetXAxisDisplayStrings(GXDrawingContext* pContext,
                                                                      double fLength, GFontSpec* pFont)
{
    if (!m_sBaseLabel.empty())
        return MeasuredDisplayString(pContext, m_sBaseLabel, m_BaseLabelColor, pFont);
    const auto* pSet = dynamic_cast<const GDataSet*>(GetStdObjectPtr(GetDataSetID()));
    if (pSet == nullptr || !pSet->IsVisible())
        return {};
    const std::vector<uint64_t> vChildren = pSet->GetChildIDVector();
    // A damaged document can leave the set a column short of its last pair, which then names nothing.
    if (vChildren.size() % 2 != 0)
        GUtils::Trace(L"The histogram's data set holds an odd number of columns", "Source/GUIGraphHistogram",
                      __func__, __LINE__);
    // Each output pair is (bins, counts).
    std::vector<unsigned long> vBins;
    // The bound i + 1 stops before a last column without a partner. Children b0, c0, b1, c1 give
    // b0 and b1, while b0, c0, b1 give b0 alone.
    for (std::size_t i = 0; i + 1 < vChildren.size(); i += 2)
        vBins.push_back(static_cast<unsigned long>(vChildren[i]));
    return GXDrawing::XGenerateMultiColumnDisplayStrings(pContext, vBins, fLength, pFont,
                                                         GXDrawing::ELabelFallback::kShortenedNames);
}

std::vector<SDisplayString> GUIGraphHistogram::GetYAxisDisplayStrings(GXDrawingContext* pContext,
                                                                      double /*fLength*/, GFontSpec* pFont)
{
    if (!m_sLeftLabel.empty())
        return MeasuredDisplayString(pContext, m_sLeftLabel, m_LeftLabelColor, pFont);
    return MeasuredDisplayString(pContext, QBXResourceStrings::StringValueForKey(L"IDSX_COUNTSAXIS_LABEL"),
                                 SColor{0, 0, 0, 0xFFFF, EColor(0)}, pFont);
}

// ---- Messages and document

int64_t GUIGraphHistogram::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kLatestRunColumns:
    {
        const GBulkSource* pSource = GetSource();
        const auto* pPairs = static_cast<const std::vector<SStdIDPair>*>(pData);
        GUtils::AssertPreamble(pSource != nullptr && pPairs != nullptr, "Source/GUIGraphHistogram", "Message",
                               86, L"");
        if (pSource == nullptr || pPairs == nullptr)
            return 0;
        // Each pair links an old column to its new one, and the new one is taken when the old one
        // is an input here. With inputs 5 and 7, the pairs 5 to 12 and 6 to 13 add just 12. The
        // old inputs are not removed by this step.
        const std::vector<uint64_t> vInputs = pSource->GetInputIDs();
        std::vector<uint64_t> vNew;
        for (const SStdIDPair& pair : *pPairs)
        {
            if (std::find(vInputs.begin(), vInputs.end(), pair.m_nOldID) != vInputs.end())
                vNew.push_back(pair.m_nNewID);
        }
        // Called even when nothing matched, because it ends with a refresh of the graph.
        AddNewDataWorldData(&vNew);
        if (!vNew.empty())
        {
            SetColumnColor(0);
            m_bHasSelection = false;
        }
        return 0;
    }
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    default:
        return GUIGraphWithBins::Message(eMessage, pData);
    }
}

void GUIGraphHistogram::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // The start tag goes out before the base class writes, so that the inherited elements lie
    // inside the histogram's own element.
    GFileIO::WriteStartTag(pOut, kTagPageGraphHistogram, true);
    GUIGraphWithBins::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagFFTShowPeakFrequency, m_bShowPeakFrequency ? 1 : 0);
    GFileIO::WriteEndTag(pOut, kTagPageGraphHistogram, true);
}

bool GUIGraphHistogram::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    if (eTag == kTagFFTShowPeakFrequency)
    {
        // Just the number 1 reads as true, which matches the 1 or 0 that the writer puts out.
        m_bShowPeakFrequency = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    }
    return GUIGraphWithBins::ProcessTag(reader, eTag);
}
