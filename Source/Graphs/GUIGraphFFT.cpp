/*
 * Plots frequency spectra of data columns, with a GFFTSource doing the data work behind the graph.
 * Inputs travel as a flat list of pairs, the base column first and the data column second, and
 * m_sBaseColumnName holds the base column's name with units so that it can be looked up in each
 * data set. Drops, option changes, default columns and new runs each build such pairs before they
 * reach the source. The bin size and bin start are then derived from the frequency column of a
 * trace. A graph may share another's source, and in that case it neither adds inputs nor asks for
 * new data.
 */
#include "Graphs/GUIGraphFFT.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Data/GBulkSource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GFFTSource.h"
#include "Data/GQBXData.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/TakeIfKnown.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
GDataWorld* DataWorld()
{
    // Fetched again on each call and not kept. The callers below test the result for null before
    // they use it.
    return GApplicationServices::Get().GetDataWorld();
}
} // namespace

GUIGraphFFT::GUIGraphFFT(GStdObject* pParent) : GUIGraphWithBins(kStdObjectTypePageGraphFFT, pParent)
{
    // Nothing is announced until the graph is made; the 2-D graph left the gate open.
    --m_nBroadcastEnabled;
    // Applying the defaults fills more than a new graph should show: the legend flag and, if a
    // time column exists, the base column name. The lines below therefore have to come after this
    // call. The title also has to be set later, because the defaults overwrite m_sTitle.
    SetSGUIGraphFFTOptions(GetDefaultSGUIGraphFFTOptions(), false);
    ClearTraceIDPairs();
    SetBaseColumnID(0, false);
    m_bSelectedRegion = false;
    m_fSelectedRegionFrom = 0.0;
    m_fSelectedRegionTo = 0.0;
    m_bShowExamine = m_bShowLegend = m_bShowTangent = m_bShowInterpolate = false;
    m_bShowMousePosition = m_bShowMouseDelta = false;
    // The base name stays empty until columns arrive, which lets the first drop choose it in
    // PreProcessDropppedColumns.
    m_sBaseColumnName.clear();
    m_sTitle = MakeNewBinGraphName();
    ++m_nBroadcastEnabled;
}

GUIGraphFFT::~GUIGraphFFT()
{
    // Editing is ended here, while the object is still a complete GUIGraphFFT. Virtual calls made
    // from a base class destructor would no longer reach this class.
    if (m_bEditActive)
        Deactivate(true);
}

// In a trace pair the old ID is the frequency column. Columns without a valid cell are passed
// over, so a trace that has no data yet does not decide the bins for the others. The result is
// null when no trace has data, and both bin methods below handle that.
GColumn* GUIGraphFFT::FirstFrequencyColumn() const
{
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(pair.m_nOldID));
        if (pColumn != nullptr && pColumn->GetNumValidCells() > 0)
            return pColumn;
    }
    return nullptr;
}

// The bin width is the distance between the first two valid frequencies: 2.0 and 2.5 give 0.5.
// This takes the frequencies as evenly spaced, since later cells are not looked at. With fewer
// than two valid cells the width is 1.0.
double GUIGraphFFT::GetBinSize() const
{
    const GColumn* pColumn = FirstFrequencyColumn();
    double fFirst = 0.0;
    double fSecond = 0.0;
    if (pColumn == nullptr || !pColumn->GetCellValueByValidIndex(0, &fFirst) ||
        !pColumn->GetCellValueByValidIndex(1, &fSecond))
        return 1.0;
    // Equal frequencies would make bins of no width, which every bin computation divides by.
    return UsableBinSize(fSecond - fFirst);
}

// Gives the left edge of the first bin, half a bin below the first frequency, so that each
// frequency sits in the middle of its bin. With 2.0 and 2.5 the edge is 2.0 - 0.25 = 1.75. A
// single valid cell at 2.0 uses the fallback width of 1.0 and gives 1.5; no valid cell gives 0.
double GUIGraphFFT::GetBinDivide() const
{
    const GColumn* pColumn = FirstFrequencyColumn();
    double fFirst = 0.0;
    if (pColumn == nullptr || !pColumn->GetCellValueByValidIndex(0, &fFirst))
        return 0.0;
    return fFirst - GetBinSize() / 2.0;
}

void GUIGraphFFT::WriteToVODEStream(std::wostream* pOut)
{
    // The base class tests the same condition, but it has to be tested here too, or an unwritten
    // graph would still leave its start and end tags in the stream.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    auto flag = [](bool b) { return b ? 1 : 0; };
    GFileIO::WriteStartTag(pOut, kTagPageGraphFFT, true);
    // The base class elements go inside this graph's own tag, so on reading they arrive at
    // ProcessTag below and are passed on by its default case.
    GUIGraphWithBins::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagFFTShowPeakFrequency, flag(m_bShowPeakFrequency));
    GFileIO::WriteValueElement(pOut, kTagFFTHighPassFilter, flag(m_bHighPassFilter));
    GFileIO::WriteValueElement(pOut, kTagFFTWindow, flag(m_bWindow));
    // Written as it is: readers take the name unchanged.
    GFileIO::WriteStartTag(pOut, kTagFFTBaseColumnName, false);
    *pOut << m_sBaseColumnName;
    GFileIO::WriteEndTag(pOut, kTagFFTBaseColumnName, false);
    GFileIO::WriteValueElement(pOut, kTagSelectedRegion, flag(m_bSelectedRegion));
    GFileIO::WriteValueElement(pOut, kTagSelectedRegionFrom, m_fSelectedRegionFrom);
    GFileIO::WriteValueElement(pOut, kTagSelectedRegionTo, m_fSelectedRegionTo);
    GFileIO::WriteEndTag(pOut, kTagPageGraphFFT, true);
}

bool GUIGraphFFT::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    // As in GUIGraph::ProcessTag, a flag is true for the number 1 and false for other numbers.
    auto flag = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    auto real = [&]() { return GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)); };
    switch (eTag)
    {
    case kTagFFTShowPeakFrequency:
        m_bShowPeakFrequency = flag();
        return true;
    case kTagFFTHighPassFilter:
        m_bHighPassFilter = flag();
        return true;
    case kTagFFTWindow:
        m_bWindow = flag();
        return true;
    case kTagFFTBaseColumnName:
        m_sBaseColumnName = reader.GetTagContent(eTag);
        return true;
    case kTagSelectedRegion:
        m_bSelectedRegion = flag();
        return true;
    case kTagSelectedRegionFrom:
        m_fSelectedRegionFrom = real();
        return true;
    case kTagSelectedRegionTo:
        m_fSelectedRegionTo = real();
        return true;
    default:
        return GUIGraphWithBins::ProcessTag(reader, eTag);
    }
}

// Turns dropped objects into the flat pair list that AddDataObjects takes. With base column 5, a
// drop of 7 and 8 gives {5, 7, 5, 8}. An empty result means there is nothing to add. The call can
// change the graph even so, because it may settle m_sBaseColumnName.
std::vector<uint64_t> GUIGraphFFT::PreProcessDropppedColumns(const std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vPairs;
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraphFFT", "PreProcessDropppedColumns", 533, L"");
    if (pWorld == nullptr || pIDs == nullptr)
        return vPairs;
    // A graph without a base takes the first child column of the first dropped object that belongs
    // to a data set. The search ends at that data set, even if its first child yields no column. A
    // base name chosen earlier is kept, whatever is dropped.
    if (m_sBaseColumnName.empty())
    {
        for (uint64_t nID : *pIDs)
        {
            const GDataSet* pSet = pWorld->GetDataSetByDataObjectID(nID);
            if (pSet == nullptr)
                continue;
            const std::vector<uint64_t> vChildren = pSet->GetChildIDVector();
            if (GColumn* pFirst = vChildren.empty() ? nullptr : pWorld->GetColumn(vChildren.front()))
                m_sBaseColumnName = pFirst->GetNameWithUnits();
            break;
        }
    }
    // Without a base column there is nothing to pair the drop with: it is refused, and nothing changes.
    if (m_sBaseColumnName.empty())
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_FFT_DROP_WITHOUT_BASE_COLUMN"));
        return vPairs;
    }
    const std::vector<uint64_t> vInputs = GetInputIDs();
    std::vector<uint64_t> vRefused;
    for (uint64_t nID : GUtils::ResolveIDVector(pIDs))
    {
        GDataSet* pSet = pWorld->GetDataSetByDataObjectID(nID);
        // The base is looked up by name in the dropped column's own data set, so columns from
        // several data sets can share a graph, each paired with its own base column. A name that
        // differs in its units alone does not match.
        GColumn* pBase = pSet != nullptr ? pSet->GetColumnWithUnits(m_sBaseColumnName) : nullptr;
        if (pBase == nullptr)
        {
            vRefused.push_back(nID);
            continue;
        }
        // A column that is already an input, or that is the base itself, is skipped without a
        // message. Pairing the base with itself would plot it against itself.
        if (std::find(vInputs.begin(), vInputs.end(), nID) != vInputs.end() || pBase->GetID() == nID)
            continue;
        vPairs.push_back(pBase->GetID());
        vPairs.push_back(nID);
    }
    // Refused columns are gathered and named in one message after the loop, so a large drop brings
    // up one box and the usable columns still go through.
    if (!vRefused.empty())
    {
        cppstring sText = GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_FFT_NO_BASE_WARNING"),
            QBXResourceStrings::StringValueForKey(L"IDSX_FFT_NO_BASE_WARNING_SUB"), m_sBaseColumnName);
        sText += kOSNewlineChar;
        for (uint64_t nID : vRefused)
        {
            if (const auto* pData = dynamic_cast<const GQBXData*>(GetStdObjectPtr(nID)))
                sText += cppstring(kOSNewlineChar) + pData->GetFullName();
        }
        GUtils::MessageBox(sText);
    }
    return vPairs;
}

// ---- Options

SGUIGraphFFTOptions GUIGraphFFT::GetDefaultSGUIGraphFFTOptions()
{
    const GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraphFFT", "GetDefaultSGUIGraphFFTOptions", 314,
                           L"");
    SGUIGraphFFTOptions o;
    for (bool* pFlag : {&o.m_bTitleSet,
                        &o.m_bTitleColorSet,
                        &o.m_bShowLegendSet,
                        &o.m_bShowPeakFrequencySet,
                        &o.m_bHighPassFilterSet,
                        &o.m_bWindowSet,
                        &o.m_bConnectLinesSet,
                        &o.m_bMajorTickStyleSet,
                        &o.m_bMajorTickColorSet,
                        &o.m_bMinorTickStyleSet,
                        &o.m_bMinorTickColorSet,
                        &o.m_bBaseColumnSet,
                        &o.m_bInputIDsSet,
                        &o.m_bFrequencyLabelSet,
                        &o.m_bFrequencyAutoscaleSet,
                        &o.m_bFrequencyMinSet,
                        &o.m_bFrequencyMaxSet,
                        &o.m_bFrequencyLogSet,
                        &o.m_bFFTLabelSet,
                        &o.m_bFFTAutoscaleSet,
                        &o.m_bFFTMinSet,
                        &o.m_bFFTMaxSet,
                        &o.m_bAmplitudeLogSet})
        *pFlag = true;
    o.m_titleColor = GXColor::GetStandardColor(kColorBlack);
    o.m_majorTickColor = GXColor::GetStandardColor(kColorDarkGray);
    o.m_minorTickColor = GXColor::GetStandardColor(kColorLightGray);
    // The base name is filled in just when some data set has a column with the localized time
    // name; otherwise it stays as the structure makes it.
    const cppstring sTime = QBXResourceStrings::StringValueForKey(L"IDSX_TIME");
    if (pWorld != nullptr && pWorld->ColumnWithNameExists(sTime))
        o.m_sBaseColumnName = sTime;
    return o;
}

SGUIGraphFFTOptions GUIGraphFFT::GetSGUIGraphFFTOptions()
{
    // Starting from the defaults brings in the set marks, so the result can be given back to
    // SetSGUIGraphFFTOptions and is applied in full.
    SGUIGraphFFTOptions o = GetDefaultSGUIGraphFFTOptions();
    o.m_sTitle = m_sTitle;
    o.m_titleColor = m_TitleColor;
    o.m_nMajorTickStyle = m_nMajorTickStyle;
    o.m_majorTickColor = m_MajorTickColor;
    o.m_nMinorTickStyle = m_nMinorTickStyle;
    o.m_minorTickColor = m_MinorTickColor;
    o.m_bShowLegend = m_bShowLegend;
    o.m_bShowPeakFrequency = m_bShowPeakFrequency;
    o.m_bHighPassFilter = m_bHighPassFilter;
    o.m_bWindow = m_bWindow;
    o.m_bConnectLines = m_bConnectLines;
    o.m_bSelectedRegion = m_bSelectedRegion;
    o.m_fRegionStart = m_fSelectedRegionFrom;
    o.m_fRegionEnd = m_fSelectedRegionTo;
    o.m_sBaseColumnName = m_sBaseColumnName;
    // The inputs are listed without their base columns, which is the form ChangeColumnInputs
    // expects; it adds the bases again by name.
    o.m_inputIDs = GetNonBaseInputIDs();
    o.m_sFrequencyLabel = m_sBaseLabel;
    o.m_nFrequencyAutoscale = m_nBaseAutoscale;
    o.m_fFrequencyMin = m_fBaseMin;
    o.m_fFrequencyMax = m_fBaseMax;
    o.m_bFrequencyLog = m_bXLog;
    o.m_sFFTLabel = m_sLeftLabel;
    o.m_nFFTAutoscale = m_nLeftAutoscale;
    o.m_fFFTMin = m_fLeftMin;
    o.m_fFFTMax = m_fLeftMax;
    o.m_bAmplitudeLog = m_bLeftLog;
    return o;
}

// Applies the options marked as set and leaves the others as they are. With bKeepColumns the
// title, base column and inputs stay untouched and no autoscale is run at the end.
// BeginSettingOptions and EndSettingOptions enclose the changes, so an early return added between
// them would leave the pair open.
void GUIGraphFFT::SetSGUIGraphFFTOptions(const SGUIGraphFFTOptions& o, bool bKeepColumns)
{
    BeginSettingOptions();
    if (o.m_bTitleSet && !bKeepColumns)
        m_sTitle = o.m_sTitle;
    TakeIfKnown(o.m_bTitleColorSet, &m_TitleColor, o.m_titleColor);
    TakeIfKnown(o.m_bShowLegendSet, &m_bShowLegend, o.m_bShowLegend);
    TakeIfKnown(o.m_bShowPeakFrequencySet, &m_bShowPeakFrequency, o.m_bShowPeakFrequency);
    TakeIfKnown(o.m_bHighPassFilterSet, &m_bHighPassFilter, o.m_bHighPassFilter);
    TakeIfKnown(o.m_bWindowSet, &m_bWindow, o.m_bWindow);
    // The region is taken without a set mark. A caller that fills in a few options by hand must
    // therefore also copy the current region, or it is replaced by whatever the structure holds.
    m_bSelectedRegion = o.m_bSelectedRegion;
    m_fSelectedRegionFrom = o.m_fRegionStart;
    m_fSelectedRegionTo = o.m_fRegionEnd;
    // Whether anything changed or not: the filters and the region are the source's to apply. A graph being
    // made has no source to tell yet, and one shown in a dialog shares its original's.
    if (m_nSourceID != 0 && !IsSharingSource())
        GMessenger::PostAsyncMessage(m_nSourceID, GMsg::kGenerateData, "Source/GUIGraphFFT",
                                     "SetSGUIGraphFFTOptions", 385);
    TakeIfKnown(o.m_bConnectLinesSet, &m_bConnectLines, o.m_bConnectLines);
    TakeIfKnown(o.m_bMajorTickStyleSet, &m_nMajorTickStyle, o.m_nMajorTickStyle);
    TakeIfKnown(o.m_bMajorTickColorSet, &m_MajorTickColor, o.m_majorTickColor);
    TakeIfKnown(o.m_bMinorTickStyleSet, &m_nMinorTickStyle, o.m_nMinorTickStyle);
    TakeIfKnown(o.m_bMinorTickColorSet, &m_MinorTickColor, o.m_minorTickColor);
    if (!bKeepColumns)
    {
        // A change of either value passes both to ChangeColumnInputs, so a caller that marks one
        // of them must fill in the other as well. An empty input list would remove the present
        // inputs.
        const bool bBaseChanged = o.m_bBaseColumnSet && o.m_sBaseColumnName != m_sBaseColumnName;
        const bool bInputsChanged = o.m_bInputIDsSet && o.m_inputIDs != GetTraceIDs(false);
        if (bBaseChanged || bInputsChanged)
        {
            // A graph that has no data set yet gets its data source before the first inputs are
            // given to it. With no inputs to add, none is made.
            if (!o.m_inputIDs.empty() && dynamic_cast<GDataSet*>(GetStdObjectPtr(GetDataSetID())) == nullptr)
                InitGraphDataSource();
            ChangeColumnInputs(o.m_sBaseColumnName, o.m_inputIDs);
        }
    }
    TakeIfKnown(o.m_bFrequencyLabelSet, &m_sBaseLabel, o.m_sFrequencyLabel);
    if (o.m_bFrequencyAutoscaleSet)
        SetBaseAutoscale(o.m_nFrequencyAutoscale);
    if (o.m_bFrequencyMinSet)
        SetBaseMin(o.m_fFrequencyMin, true);
    if (o.m_bFrequencyMaxSet)
        SetBaseMax(o.m_fFrequencyMax, true);
    if (o.m_bFrequencyLogSet)
        SetXLog(o.m_bFrequencyLog);
    TakeIfKnown(o.m_bFFTLabelSet, &m_sLeftLabel, o.m_sFFTLabel);
    TakeIfKnown(o.m_bFFTAutoscaleSet, &m_nLeftAutoscale, o.m_nFFTAutoscale);
    if (o.m_bFFTMinSet)
        SetTraceMin(o.m_fFFTMin, true, false);
    if (o.m_bFFTMaxSet)
        SetTraceMax(o.m_fFFTMax, true, false);
    if (o.m_bAmplitudeLogSet)
        SetYLog(o.m_bAmplitudeLog);
    // Run after the limits, autoscale modes and log settings are all in place, since each axis is
    // scaled by its own mode.
    if (!bKeepColumns)
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    EndSettingOptions();
    SetLinkedAxesObjects();
}

// ---- Inputs

std::vector<uint64_t> GUIGraphFFT::GetNonBaseInputIDs()
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : GetInputIDs())
    {
        GColumn* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn != nullptr && pColumn->GetNameWithUnits() != m_sBaseColumnName)
            vIDs.push_back(nID);
    }
    return vIDs;
}

// Replaces the whole input list; it does not add to it. The IDs are data columns without their
// bases, so {7, 8} with base column 5 becomes {5, 7, 5, 8}. A column whose data set lacks the
// named base is dropped without a message, unlike in PreProcessDropppedColumns, and if none is
// left the graph ends up with no inputs.
void GUIGraphFFT::ChangeColumnInputs(const cppstring& sBaseName, std::vector<uint64_t> vIDs)
{
    m_sBaseColumnName = sBaseName;
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraphFFT", "ChangeColumnInputs", 501, L"");
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vPairs;
    for (uint64_t nID : vIDs)
    {
        GDataSet* pSet = pWorld->GetDataSetByDataObjectID(nID);
        GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraphFFT", "ChangeColumnInputs", 507, L"");
        const GColumn* pBase = pSet != nullptr ? pSet->GetColumnWithUnits(sBaseName) : nullptr;
        if (pBase != nullptr && pBase->GetID() != nID)
        {
            vPairs.push_back(pBase->GetID());
            vPairs.push_back(nID);
        }
    }
    SetNewInputIDs(vPairs);
    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
}

GBulkSource* GUIGraphFFT::MakeNewSource()
{
    // SetColumnColor and AddDataObjects cast the source to this type and do no work on it if the
    // cast fails.
    return new GFFTSource(this);
}

cppstring GUIGraphFFT::MakeNewBinGraphName()
{
    return FirstFreeName(QBXResourceStrings::StringValueForKey(L"IDSX_FFT"));
}

// Passes colours from input columns to their output columns. An ID of 0 stands for all data
// columns; another value limits the work to that one input.
void GUIGraphFFT::SetColumnColor(unsigned long nInputID)
{
    const auto* pSource = dynamic_cast<const GFFTSource*>(GetSource());
    if (pSource == nullptr)
        return;
    // Base columns pass no colour on.
    ForEachOutputColumn(*pSource, nInputID != 0 ? std::vector<uint64_t>{nInputID} : GetNonBaseInputIDs(),
                        PassColor);
}

// Expects the flat pair list, base column first, as PreProcessDropppedColumns builds it. A graph
// that shares a source returns at once, because adding inputs would change the other graph as
// well. Scaling, the data browser and the helpers are brought up to date after the source has its
// inputs.
void GUIGraphFFT::AddDataObjects(const std::vector<uint64_t>* pIDs)
{
    if (IsSharingSource())
        return;
    if (dynamic_cast<GDataSet*>(GetStdObjectPtr(GetDataSetID())) == nullptr)
        InitGraphDataSource();
    auto* pSource = dynamic_cast<GFFTSource*>(GetSource());
    GUtils::AssertPreamble(pSource != nullptr, "Source/GUIGraphFFT", "AddDataObjects", 741, L"");
    if (pSource != nullptr && pIDs != nullptr)
    {
        RegisterAsListenerOf(*pIDs);
        pSource->AddDataObjectInputs(*pIDs);
    }
    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    Message(GMsg::kRefreshGraphHelpers, nullptr);
    Refresh();
}

// Chooses columns for a graph made without a drop. If a Cartesian graph on the current page has a
// selection, its horizontal range becomes the region and the data sets it plots supply the
// columns. Otherwise a single column from the first usable data set is taken.
void GUIGraphFFT::AddDefaultColumns()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraphFFT", "AddDefaultColumns", 618, L"");
    if (pWorld == nullptr)
        return;
    // The region of a Cartesian graph with a selection, the one also selected on the page first.
    const GUIGraph2D* pChosen = nullptr;
    GRealRect region;
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
    {
        const GUIGraph2D* pFirstWithSelection = nullptr;
        for (uint64_t nID : pPage->GetDeepChildIDVectorByType(kStdObjectTypePageGraphCartesian))
        {
            const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetStdObjectPtr(nID));
            GUtils::AssertPreamble(pGraph != nullptr, "Source/GUIGraphFFT", "AddDefaultColumns", 626, L"");
            if (pGraph == nullptr || !pGraph->m_bHasSelection)
                continue;
            if (pFirstWithSelection == nullptr)
                pFirstWithSelection = pGraph;
            // A graph that is itself selected ends the search; without one, the first graph with a
            // selection is used.
            if (pGraph->m_bSelected)
            {
                pChosen = pGraph;
                break;
            }
        }
        if (pChosen == nullptr)
            pChosen = pFirstWithSelection;
    }
    if (pChosen != nullptr)
    {
        region = pChosen->m_SelectionRect;
        // A selection may have been dragged from right to left, so its edges are put in order
        // before left and right are read as the region's start and end.
        region.Normalize();
    }
    const bool bRegion = !region.IsEmpty();
    std::vector<uint64_t> vCandidates = pWorld->GetNormalDataSetIDs();
    // The latest data set is tried first. Erasing it before the insert keeps it from appearing
    // twice, which in the region case would add its columns twice.
    if (const uint64_t nLatest = pWorld->GetLatestDataSetID(); nLatest != 0)
    {
        vCandidates.erase(std::remove(vCandidates.begin(), vCandidates.end(), nLatest), vCandidates.end());
        vCandidates.insert(vCandidates.begin(), nLatest);
    }
    if (bRegion)
    {
        // Keeps the data sets that have at least one column traced in the chosen graph. The lambda
        // uses pChosen without a test: the region is filled from pChosen alone, and a newly made
        // rectangle has to count as empty for this to hold.
        std::erase_if(vCandidates,
                      [&](uint64_t nSetID)
                      {
                          const GDataSet* pSet = pWorld->GetDataSet(nSetID);
                          const std::vector<uint64_t> vColumns =
                              pSet != nullptr ? pSet->GetColumnIDs(true) : std::vector<uint64_t>();
                          return std::none_of(vColumns.begin(), vColumns.end(),
                                              [&](uint64_t nID) {
                                                  return pChosen->IsTraceID(static_cast<unsigned long>(nID));
                                              });
                      });
    }
    for (uint64_t nSetID : vCandidates)
    {
        GDataSet* pSet = pWorld->GetDataSet(nSetID);
        GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraphFFT", "AddDefaultColumns", 687, L"");
        const std::vector<uint64_t> vColumns =
            pSet != nullptr ? pSet->GetColumnIDs(true) : std::vector<uint64_t>();
        // A transform needs a base and at least one data column, so smaller sets, and IDs that
        // lead to no data set, are passed over.
        if (vColumns.size() < 2)
            continue;
        uint64_t nBase = pSet->GetTimeColumnID();
        if (nBase == 0)
            nBase = vColumns.front();
        auto* pBase = dynamic_cast<GColumn*>(GetStdObjectPtr(nBase));
        GUtils::AssertPreamble(pBase != nullptr, "Source/GUIGraphFFT", "AddDefaultColumns", 697, L"");
        if (pBase == nullptr)
            continue;
        // The region is set before AddDataObjects passes the columns on, so it is already in place
        // when the source gets its inputs.
        if (bRegion)
        {
            m_bSelectedRegion = true;
            m_fSelectedRegionFrom = region.left;
            m_fSelectedRegionTo = region.right;
        }
        std::vector<uint64_t> vPairs;
        for (uint64_t nID : vColumns)
        {
            if (nID == nBase)
                continue;
            // With a region every data column is added; without one each pass overwrites the last
            // pair. For columns 5, 6 and 7 with base 5, the region case gives {5, 6, 5, 7} and the
            // plain case {5, 7}.
            if (bRegion)
                vPairs.insert(vPairs.end(), {nBase, nID});
            else
                vPairs = {nBase, nID};
        }
        if (vPairs.empty())
            continue;
        // With a region the loop goes on through the remaining data sets, and the name kept is
        // that of the last one added.
        m_sBaseColumnName = pBase->GetNameWithUnits();
        AddDataObjects(&vPairs);
        if (!bRegion)
            break;
    }
    if (!vCandidates.empty())
        SetColumnColor(0);
}

// ---- Page element

void GUIGraphFFT::Copy(GStdObject* pSource)
{
    // The base class part is copied first and regardless of the type of pSource; the FFT settings
    // follow only if the source is an FFT graph too.
    GUIGraphWithBins::Copy(pSource);
    const auto* pOther = dynamic_cast<const GUIGraphFFT*>(pSource);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIGraphFFT", "Copy", 77, L"");
    if (pOther == nullptr)
        return;
    m_sBaseColumnName = pOther->m_sBaseColumnName;
    m_bShowPeakFrequency = pOther->m_bShowPeakFrequency;
    m_bHighPassFilter = pOther->m_bHighPassFilter;
    m_bWindow = pOther->m_bWindow;
}

cppstring GUIGraphFFT::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_GRAPH_FFT");
}

std::vector<SDisplayString> GUIGraphFFT::GetXAxisDisplayStrings(GXDrawingContext* pContext,
                                                                double /*fLength*/, GFontSpec* pFont)
{
    // A label set by the user replaces the whole text, units included, so the standard units
    // appear just with the standard name.
    const cppstring sText = !m_sBaseLabel.empty()
                                ? m_sBaseLabel
                                : QBXResourceStrings::StringValueForKey(L"IDSX_FREQUENCY") +
                                      QBXResourceStrings::StringValueForKey(L"IDSX_FREQUENCY_UNITS");
    return MeasuredDisplayString(pContext, sText, SColor{0, 0, 0, 0xFFFF, EColor(0)}, pFont);
}

std::vector<SDisplayString> GUIGraphFFT::GetYAxisDisplayStrings(GXDrawingContext* pContext,
                                                                double /*fLength*/, GFontSpec* pFont)
{
    const cppstring sText =
        !m_sLeftLabel.empty() ? m_sLeftLabel : QBXResourceStrings::StringValueForKey(L"IDSX_FFT_AXIS_NAME");
    return MeasuredDisplayString(pContext, sText, SColor{0, 0, 0, 0xFFFF, EColor(0)}, pFont);
}

// ---- Messages

int64_t GUIGraphFFT::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kLatestRunColumns:
    {
        if (GetSource() == nullptr)
            break;
        const auto* pPairs = static_cast<const std::vector<SStdIDPair>*>(pData);
        GUtils::AssertPreamble(pPairs != nullptr, "Source/GUIGraphFFT", "Message", 108, L"");
        if (pPairs == nullptr)
            return 0;
        std::vector<uint64_t> vNew;
        // Here the old ID is a column of the earlier run and the new ID its counterpart in the
        // latest. Going through the inputs in their own order keeps base and data side by side:
        // inputs {5, 7} with 5 to 15 and 7 to 17 give {15, 17}.
        for (uint64_t nInput : GetInputIDs())
        {
            for (const SStdIDPair& pair : *pPairs)
            {
                if (pair.m_nOldID == nInput)
                    vNew.push_back(pair.m_nNewID);
            }
        }
        // Pairs only: a list of odd length maps no whole pair.
        if (vNew.size() % 2 != 0)
            return 0;
        for (std::size_t i = 0; i + 1 < vNew.size(); i += 2)
        {
            const std::vector<uint64_t> vTwo{vNew[i], vNew[i + 1]};
            AddNewDataWorldData(&vTwo);
        }
        if (!vNew.empty())
        {
            SetColumnColor(0);
            // The selection was made on the earlier data, so it is dropped once new columns are
            // in.
            m_bHasSelection = false;
        }
        return 0;
    }
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
        {
            // The first input is the base column of the first pair. When it is destroyed the name
            // is cleared, so the next drop can choose a new base. This is done before the base
            // class gets the message, so the test does not depend on what that class does to the
            // inputs.
            const std::vector<uint64_t> vInputs = GetInputIDs();
            if (!vInputs.empty() && vInputs.front() == *static_cast<const uint64_t*>(pData))
                m_sBaseColumnName.clear();
        }
        break;
    default:
        break;
    }
    return GUIGraphWithBins::Message(eMessage, pData);
}
