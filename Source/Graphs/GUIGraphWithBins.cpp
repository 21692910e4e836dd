/*
 * Binds a graph to a bulk source that computes output columns from input columns, and handles the
 * bins, messages and document elements that binned graphs share. The graph keeps just the source's
 * ID and asks the source for inputs, output data set and output columns each time, so its answers
 * follow the source's present state. InitGraphDataSource makes or resets the binding and has to
 * run before columns are added; AddDataObjects then passes the inputs on, colours the outputs,
 * autoscales and refreshes. When an input is destroyed, the source lets go of it first and the
 * binding is rebuilt from what remains. While IsSharingSource is true, the graph neither rebuilds
 * the binding nor changes the inputs.
 */
#include "Graphs/GUIGraphWithBins.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Collection/GSourceServer.h"
#include "Data/GBulkSource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/SNonPageRefIDs.h"
#include "Pages/Types/EDataType.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}
} // namespace

GUIGraphWithBins::GUIGraphWithBins(EStdObjectType eType, GStdObject* pParent) : GUIGraph2D(eType, pParent)
{
    SetBaseMin(0.0, false);
    SetBaseMax(100.0, false);
    SetTraceMin(0.0, true, false);
    SetTraceMax(100.0, true, false);
    m_nBaseAutoscale = kAutoscaleToData;
    m_nLeftAutoscale = 1;
    m_bBarGraph = true;
    m_bShowPointProtectors = false;
    m_bConnectLines = false;
}

GUIGraphWithBins::~GUIGraphWithBins()
{
    // A graph destroyed in the middle of an edit ends it here, while the members of this class
    // still exist.
    if (m_bEditActive)
        Deactivate(true);
}

void GUIGraphWithBins::Refresh()
{
    // The source refreshes the graph after each recomputation of its outputs.
    m_bBarWidthValid = false;
    ++m_nRefreshCount;
    GUIGraph2D::Refresh();
}

GBulkSource* GUIGraphWithBins::GetSource() const
{
    // Looked up by ID at each call instead of being kept as a pointer, because the source can be
    // deleted without this graph doing it. Callers have to expect null.
    return dynamic_cast<GBulkSource*>(GetStdObjectPtr(m_nSourceID));
}

// ---- The binding to the source

void GUIGraphWithBins::InitGraphDataSource()
{
    // The messages sent below can come back as kObjectDestroyed, whose handler calls this method
    // again; the flag stops that second entry. Each way out after this point has to lower the
    // flag, or the graph could not be bound again.
    if (m_bRebuilding || IsSharingSource())
        return;
    m_bRebuilding = true;
    uint64_t nOldSet = GetDataSetID();
    // The old output set is deleted while the source can still name it, before the source is
    // cleared.
    if (nOldSet != 0)
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kDeleteDescendant, &nOldSet);
    std::vector<uint64_t> vInputs;
    GBulkSource* pSource = GetSource();
    if (pSource != nullptr)
    {
        // The inputs are copied out before the source is cleared, so that they can be handed back
        // to it below. A new source starts with an empty list.
        vInputs = pSource->GetInputIDs();
        pSource->ClearInputsAndOutputs();
    }
    else
    {
        pSource = MakeNewSource();
        GUtils::AssertPreamble(pSource != nullptr, "Source/GUIGraphWithBins", "InitGraphDataSource", 540,
                               L"");
        if (pSource == nullptr)
        {
            m_bRebuilding = false;
            return;
        }
        if (auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer)))
            pServer->AddNewSource(pSource);
    }
    m_nSourceID = pSource->GetID();
    GUtils::AssertPreamble(m_nSourceID != 0, "Source/GUIGraphWithBins", "InitGraphDataSource", 550, L"");
    // The graph is registered before the inputs go in, so that it is already listening when the
    // source takes them.
    pSource->RegisterListener(GetID());
    pSource->AddDataObjectInputs(vInputs);
    // The output columns were made anew, so they take over the visibility of their inputs again.
    // Colours are passed separately by SetColumnColor.
    ForEachOutputColumn(*pSource, vInputs,
                        [](const GColumn& input, GColumn& output) { output.SetVisible(input.IsVisible()); });
    m_bRebuilding = false;
}

std::vector<uint64_t> GUIGraphWithBins::GetInputIDs() const
{
    std::vector<uint64_t> vIDs;
    // The source writes its answer straight into the vector that travels as the message's data.
    // Without a source the list stays empty, and in the same way GetDataSetID stays 0.
    if (GetSource() != nullptr)
        GMessenger::DispatchMessage(m_nSourceID, GMsg::kGetInputIDs, &vIDs);
    return vIDs;
}

uint64_t GUIGraphWithBins::GetDataSetID() const
{
    uint64_t nID = 0;
    if (GetSource() != nullptr)
        GMessenger::DispatchMessage(m_nSourceID, GMsg::kGetOutputDataSet, &nID);
    return nID;
}

bool GUIGraphWithBins::IsUsingColumn(uint64_t nID) const
{
    const std::vector<uint64_t> vInputs = GetInputIDs();
    return std::find(vInputs.begin(), vInputs.end(), nID) != vInputs.end();
}

void GUIGraphWithBins::SetNewInputIDs(std::vector<uint64_t> vIDs)
{
    // The order counts in this comparison: the same IDs in another order rebuild the binding.
    if (IsSharingSource() || vIDs == GetInputIDs())
        return;
    // InitGraphDataSource hands back whatever inputs it finds in the source, so the source is
    // emptied first; otherwise the old inputs would return beside the new ones.
    if (GBulkSource* pSource = GetSource())
        pSource->ClearInputsAndOutputs();
    // Messages still waiting about the old columns are delivered now, so that they do not arrive
    // after the graph has been rebuilt.
    GMessenger::DeliverAllPendingMessages();
    InitGraphDataSource();
    AddDataObjects(&vIDs);
    SetColumnColor(0);
}

void GUIGraphWithBins::AddDataObjects(const std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vIDs = GUtils::ResolveIDVector(pIDs);
    // With nothing to add, the method returns before the autoscale and the refresh; a caller that
    // needs a redraw has to ask for it, as AddNewDataWorldData does.
    if (vIDs.empty() || IsSharingSource())
        return;
    // The graph hears of a deleted input before its source does.
    RegisterAsListenerOf(vIDs);
    if (GetSource() != nullptr)
        GMessenger::DispatchMessage(m_nSourceID, GMsg::kAddInputs, &vIDs);
    // The colours follow the added inputs, because an output column to be coloured does not exist
    // until the source has taken its input.
    for (uint64_t nID : vIDs)
        SetColumnColor(static_cast<unsigned long>(nID));
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    Message(GMsg::kRefreshGraphHelpers, nullptr);
    // The autoscale needs the new outputs and the refresh needs the new range, so they come last
    // and in this order.
    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    Refresh();
}

void GUIGraphWithBins::AddDefaultColumns()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraphWithBins", "AddDefaultColumns", 753, L"");
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vSets;
    if (const uint64_t nLatest = pWorld->GetLatestDataSetID(); nLatest != 0)
        vSets.push_back(nLatest);
    // The latest set may be in this list a second time. That changes nothing: the search ends at
    // the first set with columns, and an empty set is merely passed over twice.
    for (uint64_t nID : pWorld->GetNormalDataSetIDs())
        vSets.push_back(nID);
    if (vSets.empty())
        return;
    for (uint64_t nSetID : vSets)
    {
        const GDataSet* pSet = pWorld->GetDataSet(nSetID);
        const std::vector<uint64_t> vColumns =
            pSet != nullptr ? pSet->GetColumnIDs(true) : std::vector<uint64_t>();
        if (vColumns.empty())
            continue;
        // One column is enough for a start: a set with columns 4, 5 and 6 gives 6.
        const std::vector<uint64_t> vLast{vColumns.back()};
        AddDataObjects(&vLast);
        break;
    }
    SetColumnColor(0);
}

void GUIGraphWithBins::AddNewDataWorldData(const std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vAdded;
    for (uint64_t nID : GUtils::ResolveIDVector(pIDs))
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        const auto* pSet = pObject != nullptr ? dynamic_cast<const GDataSet*>(pObject->GetParent()) : nullptr;
        // Columns of data sets marked m_bHistogram are left out, so that the computed columns of
        // such a set do not become inputs in their turn.
        if (pSet != nullptr && !pSet->m_bHistogram)
            vAdded.push_back(nID);
    }
    AddDataObjects(&vAdded);
    Refresh();
}

void GUIGraphWithBins::SetColumnColor(unsigned long nInputID)
{
    const GBulkSource* pSource = GetSource();
    if (pSource == nullptr)
        return;
    // 0 stands for all inputs; another ID limits the work to the outputs of that one input.
    ForEachOutputColumn(*pSource, nInputID != 0 ? std::vector<uint64_t>{nInputID} : pSource->GetInputIDs(),
                        PassColor);
}

void GUIGraphWithBins::PassColor(const GColumn& input, GColumn& output)
{
    output.m_Color = input.m_Color;
}

void GUIGraphWithBins::ForEachOutputColumn(const GBulkSource& source, const std::vector<uint64_t>& vInputs,
                                           const std::function<void(const GColumn&, GColumn&)>& action)
{
    for (uint64_t nInput : vInputs)
    {
        const GColumn* pInput = ColumnOf(nInput);
        if (pInput == nullptr)
            continue;
        // One input can have several output columns, and the action runs for each. IDs that no
        // longer lead to a column are passed over on both sides.
        for (uint64_t nOutput : source.GetOutputIDsFromInputID(nInput))
        {
            if (GColumn* pOutput = ColumnOf(nOutput))
                action(*pInput, *pOutput);
        }
    }
}

void GUIGraphWithBins::UpdateColumnAttributes(const GQBXData* pData)
{
    const auto* pSet = dynamic_cast<const GDataSet*>(GetStdObjectPtr(GetDataSetID()));
    if (pData == nullptr || pSet == nullptr)
        return;
    const std::vector<uint64_t> vChildren = pSet->GetChildIDVector();
    // The loop covers the last two children: with 4 of them it starts at index 2. With fewer than
    // 2 the subtraction would wrap round to a huge unsigned number, so it starts at 0.
    for (std::size_t i = vChildren.size() >= 2 ? vChildren.size() - 2 : 0; i < vChildren.size(); ++i)
    {
        if (auto* pChild = dynamic_cast<GQBXData*>(GetStdObjectPtr(vChildren[i])))
            pChild->m_Color = pData->m_Color;
        if (GApplicationServices& services = GApplicationServices::Get();
            services.GetCurrentPage() != nullptr)
            services.GetCurrentPage()->Refresh();
    }
}

std::vector<SStdIDPair> GUIGraphWithBins::GetTraceIDPairs() const
{
    std::vector<SStdIDPair> vPairs;
    for (const SStdIDPair& pair : m_vTraceIDPairs)
    {
        // Of the stored pairs just those of function models are used. Column pairs are read from
        // the source instead, so they cannot fall behind a recomputation.
        if (GetStdObjectType(pair.m_nNewID) == kStdObjectTypeFunctionModel)
            vPairs.push_back(pair);
    }
    std::vector<uint64_t> vOutputs;
    if (GetSource() != nullptr)
        GMessenger::DispatchMessage(m_nSourceID, GMsg::kGetOutputIDs, &vOutputs);
    // Outputs come as base column and trace column in turn: 10, 11, 12, 13 become (10, 11) and
    // (12, 13). An odd number cannot be paired reliably and adds nothing.
    if (vOutputs.size() >= 2 && vOutputs.size() % 2 == 0)
    {
        for (std::size_t i = 0; i + 1 < vOutputs.size(); i += 2)
            vPairs.push_back(SStdIDPair{vOutputs[i], vOutputs[i + 1]});
    }
    return vPairs;
}

unsigned long GUIGraphWithBins::GetBaseColumnID() const
{
    const std::vector<SStdIDPair> vPairs = GetTraceIDPairs();
    // Function model pairs come first in the list, so when there is one, its m_nOldID is the
    // answer; otherwise it is the base column of the first output pair.
    return vPairs.empty() ? 0 : static_cast<unsigned long>(vPairs.front().m_nOldID);
}

double GUIGraphWithBins::GetMinimumBinValue() const
{
    // Starting from infinity lets the first valid minimum win, and a value still infinite at the
    // end shows that no base column had one.
    double fBest = std::numeric_limits<double>::infinity();
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        double f = 0.0;
        GColumn* pBase = ColumnOf(pair.m_nOldID);
        if (pBase != nullptr && pBase->GetValidMin(&f, nullptr, m_bXLog))
            fBest = std::min(fBest, f);
    }
    // Without a valid value the axis starts at 0, or at 1 when it is logarithmic, since 0 has no
    // logarithm.
    return std::isfinite(fBest) ? fBest : (m_bXLog ? 1.0 : 0.0);
}

double GUIGraphWithBins::GetMaximumBinValue() const
{
    double fBest = -std::numeric_limits<double>::infinity();
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        double f = 0.0;
        GColumn* pBase = ColumnOf(pair.m_nOldID);
        if (pBase != nullptr && pBase->GetValidMax(&f, nullptr, m_bXLog))
            fBest = std::max(fBest, f);
    }
    return std::isfinite(fBest) ? fBest : 100.0;
}

// ---- Drag and drop, copy and references

std::vector<uint64_t> GUIGraphWithBins::PreProcessDropppedColumns(const std::vector<uint64_t>* pIDs)
{
    // The columns pass through as they are. A subclass whose source needs another arrangement of
    // its inputs overrides this step, as the FFT graph does to form pairs.
    return GUtils::ResolveIDVector(pIDs);
}

bool GUIGraphWithBins::ValidateDragData(EDataType eType, void* pData, const SRealPoint& /*point*/)
{
    if (eType != kDataTypeDataObjects || pData == nullptr)
        return false;
    const std::vector<uint64_t> vInputs = GetInputIDs();
    const std::vector<uint64_t> vIDs =
        GUtils::ResolveIDVector(static_cast<const std::vector<uint64_t>*>(pData));
    // One column that is not yet an input is enough. With input 5 in use, a drop of 5 and 9 is
    // accepted, and both go on to AddDataObjects.
    return std::any_of(vIDs.begin(), vIDs.end(),
                       [&](uint64_t nID)
                       { return std::find(vInputs.begin(), vInputs.end(), nID) == vInputs.end(); });
}

bool GUIGraphWithBins::AcceptDragData(EDataType eType, void* pData, const SRealPoint& point)
{
    if (!ValidateDragData(eType, pData, point))
        return false;
    // The undo step is recorded before the columns are added, so that it holds the graph as it was
    // before the drop.
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"),
                                                true, false);
    const std::vector<uint64_t> vExpanded =
        GUtils::ResolveIDVector(static_cast<const std::vector<uint64_t>*>(pData));
    const std::vector<uint64_t> vIDs = PreProcessDropppedColumns(&vExpanded);
    AddDataObjects(&vIDs);
    // Without data: request 6.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoscale, "Source/GUIGraphWithBins", "AcceptDragData", 292);
    GMessenger::PostAsyncMessage(GetID(), GMsg::kRefresh, "Source/GUIGraphWithBins", "AcceptDragData", 293);
    return false;
}

void GUIGraphWithBins::Copy(GStdObject* pSource)
{
    GUIGraph2D::Copy(pSource);
    const auto* pOther = dynamic_cast<const GUIGraphWithBins*>(pSource);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIGraphWithBins", "Copy", 62, L"");
    if (pOther == nullptr)
        return;
    // The bins are read through the virtual getters, because a subclass can compute them from its
    // columns and leave these two fields unused.
    m_fBinSize = pOther->GetBinSize();
    m_fBinDivide = pOther->GetBinDivide();
    // Kept until the paste renumbers it (574).
    m_nSourceID = pOther->m_nSourceID;
}

void GUIGraphWithBins::DependentObjectDeleted(unsigned long nID)
{
    if (IsSharingSource() || !IsUsingColumn(nID))
        return;
    // The source lets go of the going input first, so that the rebuilt binding keeps only the others.
    uint64_t nGone = nID;
    // The ID is kept in a local because the next message can delete this graph. Until the lookup
    // has shown that the object still exists, no member may be touched.
    const uint64_t nSelf = GetID();
    GMessenger::DispatchMessage(m_nSourceID, GMsg::kObjectDestroyed, &nGone);
    // With its last input the source deletes its output columns, and this graph with them.
    if (GetStdObjectPtr(nSelf) != this)
        return;
    InitGraphDataSource();
}

bool GUIGraphWithBins::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    if (pRefs == nullptr)
        return false;
    std::vector<uint64_t> vCollected;
    if (pRefs->m_bOwn)
    {
        // A request for the graph's own references gets the source and the output data set;
        // otherwise it gets the inputs. An ID of 0 means that there is no such object and is left
        // out.
        for (uint64_t nID : {m_nSourceID, GetDataSetID()})
        {
            if (nID != 0)
                vCollected.push_back(nID);
        }
    }
    else
        vCollected = GetInputIDs();
    for (uint64_t nID : vCollected)
    {
        pRefs->m_vIDs.push_back(nID);
        // Each object adds its own references to the same list, so an ID that is reached in two
        // ways can be listed twice.
        if (GStdObject* pObject = GStdObject::GetStdObjectPtr(nID))
            pObject->GetNonPageRefIDs(&pRefs->m_vIDs);
    }
    return true;
}

void GUIGraphWithBins::DebugTrace()
{
    GUIGraph2D::DebugTrace();
    GUtils::Trace(L"     GraphDataSource: " + GTextUtils::Size_tToCPPString(m_nSourceID) + L"\n" +
                  L"     DataSetID: " + GTextUtils::Size_tToCPPString(GetDataSetID()) + L"\n");
}

void GUIGraphWithBins::RegisterAsListenerOf(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
    {
        if (GStdObject* pInput = GetStdObjectPtr(nID))
            pInput->RegisterListener(GetID());
    }
}

cppstring GUIGraphWithBins::MakeNewBinGraphName()
{
    return L"GUIGraphWithBins::MakeNewBinGraphName -- override in subclass";
}

cppstring GUIGraphWithBins::FirstFreeName(const cppstring& sText)
{
    for (uint64_t nCounter = 1;; ++nCounter)
    {
        // The record is made anew for each try, because m_nID carries the answer and a match left
        // from the previous try would make a free name look taken.
        SObjectIDByName find;
        find.m_sName = sText;
        // The first try is the bare text and the counter starts to show at 2. If the text and its
        // number 2 are taken, the result is the text with number 3.
        if (nCounter > 1)
            find.m_sName += QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") +
                            GTextUtils::Size_tToCPPString(nCounter);
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kFindObjectIDByName, &find);
        if (find.m_nID == 0)
            return find.m_sName;
    }
}

// ---- Bins

double GUIGraphWithBins::UsableBinSize(double fSize)
{
    // Keeps the size fit to divide by: zero, a negative number, infinity and NaN all become 1.
    return std::isfinite(fSize) && fSize > 0.0 ? fSize : 1.0;
}

void GUIGraphWithBins::DoChangeBinSizeOrDivide(double fSize, double fDivide)
{
    m_fBinSize = UsableBinSize(fSize);
    m_fBinDivide = fDivide;
    // An FFT graph is left out because its bins follow from its computed frequencies, so storing a
    // size here gives its source nothing new to compute.
    if (m_eStdType != kStdObjectTypePageGraphFFT && !IsSharingSource())
        GMessenger::DispatchMessage(m_nSourceID, GMsg::kGenerateData, nullptr);
}

double GUIGraphWithBins::FindBinCenter(double x) const
{
    const double fSize = UsableBinSize(GetBinSize());
    // The centre is the bin's lower edge plus half its width. With divide 0 and size 10, 23 lies
    // in the bin from 20 and gives 25.
    return ConstrainToBin(x, GetBinDivide(), fSize) + fSize / 2.0;
}

double GUIGraphWithBins::ConstrainHelperBaseValue(double fValue)
{
    return ConstrainToBin(fValue, GetBinDivide(), UsableBinSize(GetBinSize()));
}

double GUIGraphWithBins::ConstrainToBin(double x, double fDivide, double fSize)
{
    // Returns the lower edge of the bin that holds x. With divide 5 and size 10, 23 gives 5 + 1 *
    // 10 = 15. The floor keeps values below the divide in the right bin: with divide 0, -3 gives
    // -10, where truncation would give 0. A value on an edge belongs to the bin above it. The size
    // must not be 0.
    return fDivide + std::floor((x - fDivide) / fSize) * fSize;
}

int GUIGraphWithBins::GetNumVisibleBins() const
{
    const double fSize = GetBinSize();
    if (fSize == 0.0)
        return 1;
    // The added half turns the later truncation into rounding: a range of 100 with size 15 gives
    // 7.17 and so 7 bins, while size 30 gives 3.83 and so 3. The negated comparison below also
    // catches NaN and a reversed range, which both give 1.
    const double fBins = (m_fBaseMax - m_fBaseMin) / UsableBinSize(fSize) + 0.5;
    // A range of more bins than an int counts, or none that is a number, is clamped first.
    if (!(fBins >= 1.0))
        return 1;
    // Tested before the cast, because converting a double above the int's range is undefined.
    if (fBins >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return std::max(1, static_cast<int>(fBins));
}

bool GUIGraphWithBins::IsMinEssentiallyEqualToMax(double a, double b)
{
    // Ends closer than half a bin count as one: with size 10, 20 and 24 are equal, while 20 and 25
    // are not.
    return std::fabs(a - b) < UsableBinSize(GetBinSize()) / 2.0;
}

// ---- Messages

int64_t GUIGraphWithBins::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kObjectChanged:
        // The graph deals with the changed object first; the message then still goes to the base
        // class, whose result is returned.
        if (auto* pObject = static_cast<GStdObject*>(pData))
            DependentObjectChanged(eMessage, pObject);
        return GUIGraph2D::Message(eMessage, pData);
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kColumnOptionsChanged:
        UpdateColumnAttributes(dynamic_cast<const GQBXData*>(static_cast<GStdObject*>(pData)));
        Refresh();
        return 0;
    case GMsg::kNewDataObjectsAdded:
        // The message counts as handled even when the graph does not take new data, so the base
        // class does not see it.
        if (m_bAddNewData)
            AddNewDataWorldData(static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kSetUpNewObject:
    {
        // The source has to exist before the default columns are added, since they are sent to it.
        // Autoscale and refresh are posted, so that they run once the present work is done.
        InitGraphDataSource();
        AddDefaultColumns();
        GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoscale, "Source/GUIGraphWithBins", "Message", 131);
        GMessenger::PostAsyncMessage(GetID(), GMsg::kRefresh, "Source/GUIGraphWithBins", "Message", 132);
        return 0;
    }
    case GMsg::kGetNonPageRefIDs:
        return GetNonPageRefIDs(pData) ? 1 : 0;
    case GMsg::kObjectDestroyed:
        // The data is a pointer to the ID and not to the object, which may no longer be usable
        // while it is being destroyed.
        if (pData != nullptr)
            DependentObjectDeleted(static_cast<unsigned long>(*static_cast<const uint64_t*>(pData)));
        return 0;
    default:
        break;
    }
    if (eMessage == GMsg::kReplaceOldID)
    {
        const int64_t nResult = GUIGraph2D::Message(eMessage, pData);
        // A copy keeps its source's ID until the paste gives it the new one.
        const auto* pPair = static_cast<const SStdIDPair*>(pData);
        // An old ID of 0 is excluded; otherwise a graph without a source would match it and be
        // given a foreign one.
        if (pPair != nullptr && pPair->m_nOldID != 0 && pPair->m_nOldID == m_nSourceID)
            m_nSourceID = pPair->m_nNewID;
        return nResult;
    }
    return GUIGraph2D::Message(eMessage, pData);
}

bool GUIGraphWithBins::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    switch (eMessage)
    {
    // Refused for binned graphs whatever the base class would answer, while a new integral is
    // allowed without asking it.
    case GMsg::kTangentOn:
    case GMsg::kInterpolateOn:
        return false;
    case GMsg::kNewIntegral:
        return true;
    default:
        return GUIGraph2D::IsEnabledForMessage(eMessage);
    }
}

// ---- Document

void GUIGraphWithBins::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagBinGraphDataSource, m_nSourceID);
    // Bin size and divide are written through the virtual getters, so that a subclass with
    // computed bins stores the values in effect and not the unused fields.
    GFileIO::WriteValueElement(pOut, kTagBinGraphBinSize, GetBinSize());
    GFileIO::WriteValueElement(pOut, kTagBinGraphBinDivide, GetBinDivide());
}

bool GUIGraphWithBins::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto content = [&]() { return reader.GetTagContent(eTag); };
    auto real = [&]() { return GTextUtils::CPPStringToReal(content()); };
    auto id = [&]() { return static_cast<uint64_t>(GTextUtils::CPPStringToLong(content())); };
    auto size = [&]()
    {
        // The size is checked before it is stored because it serves as a divisor; a bad one leaves
        // the present size in place and just a trace line tells of it.
        const double fSize = real();
        if (std::isfinite(fSize) && fSize > 0.0)
            m_fBinSize = fSize;
        else
            GUtils::Trace(L"A bin size that is not a positive number was read; the graph keeps " +
                              GTextUtils::RealToCPPString(m_fBinSize, 6, false),
                          __FILE__, __func__, __LINE__);
    };
    switch (eTag)
    {
    // Each of the first three settings is accepted under two tags. The writer puts out the first
    // of them; the second is understood when reading and leads to the same field.
    case kTagBinGraphDataSource:
    case kTagGraphPlotHistogramGraphDataSource:
        m_nSourceID = id();
        return true;
    case kTagBinGraphBinSize:
    case kTagGraphPlotHistogramBinSize:
        size();
        return true;
    case kTagBinGraphBinDivide:
    case kTagGraphPlotHistogramBinDivide:
        m_fBinDivide = real();
        return true;
    case kTagGraphShowPointProtectors:
    case kTagGraphBarGraph:
        // The content is read and dropped, so the constructor's choice of bars without point
        // protectors stands whatever the document holds.
        content();
        return true;
    case kTagGraphPlotHistogramBinLabel:
        m_sBaseLabel = content();
        return true;
    case kTagGraphPlotHistogramCountsLabel:
        m_sLeftLabel = content();
        return true;
    case kTagGraphPlotHistogramBinAxisAutoscale:
        SetBaseAutoscale(static_cast<int32_t>(GTextUtils::CPPStringToLong(content())));
        return true;
    case kTagGraphPlotHistogramBinAxisMin:
        // The false here differs from the options path, which passes true when it sets the ends of
        // the base axis.
        SetBaseMin(real(), false);
        return true;
    case kTagGraphPlotHistogramBinAxisMax:
        SetBaseMax(real(), false);
        return true;
    case kTagGraphPlotHistogramCountsAxisAutoscale:
        m_nLeftAutoscale = static_cast<int32_t>(GTextUtils::CPPStringToLong(content()));
        return true;
    case kTagGraphPlotHistogramCountsAxisMin:
        SetTraceMin(real(), true, false);
        return true;
    case kTagGraphPlotHistogramCountsAxisMax:
        SetTraceMax(real(), true, false);
        return true;
    default:
        // Tags that do not concern bins go to the 2-D graph, whose result tells the caller whether
        // the element was known.
        return GUIGraph2D::ProcessTag(reader, eTag);
    }
}
