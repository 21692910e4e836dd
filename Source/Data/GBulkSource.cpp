/*
 * Keeps a source's input groups and output columns in step: group k of the inputs owns outputs 2k
 * and 2k + 1, so the order within both lists carries meaning. AddDataObjectInputs appends groups
 * and posts the message that asks for their data; Message turns later data changes into FilterData
 * calls, and StoreOutputs writes results and announces them. Columns, data set and graph are held
 * by ID and looked up when needed. The lists are checked after an ID replacement, the output data
 * set when the document is open or the source is initialised.
 */
#include "Data/GBulkSource.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>

namespace
{
// The bulk sources rescale their graph with this autoscale mode.
constexpr int32_t kAutoscaleForSource = 5;

bool Holds(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// Changes every occurrence in place, so the positions that tie inputs to outputs stay as they
// were. The pair 10 to 50 turns {10, 11, 10} into {50, 11, 50}.
void ReplaceID(std::vector<uint64_t>& vIDs, const SStdIDPair& pair)
{
    std::replace(vIDs.begin(), vIDs.end(), pair.m_nOldID, pair.m_nNewID);
}
} // namespace

GBulkSource::GBulkSource(EStdObjectType eType, GStdObject* pParent) : GDataFilterSource(eType, pParent)
{
    ++m_nBroadcastEnabled;
}

GBulkSource::~GBulkSource() = default;

// ---- Document element

void GBulkSource::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    // The call goes to GStdObject directly, past GDataFilterSource, and ProcessTag hands the tags
    // it does not know to the same class. Change the two together, or the written and the read
    // tags drift apart.
    GStdObject::WriteToVODEStream(pOut);
    GFileIO::WriteStartTag(pOut, kTagBulkSourceInIDs, false);
    *pOut << GUtils::ConvertIDVectorToString(m_vInputIDs, true, false);
    GFileIO::WriteEndTag(pOut, kTagBulkSourceInIDs, false);
    GFileIO::WriteStartTag(pOut, kTagBulkSourceOutIDs, false);
    *pOut << GUtils::ConvertIDVectorToString(m_vOutputIDs, true, false);
    GFileIO::WriteEndTag(pOut, kTagBulkSourceOutIDs, false);
    GFileIO::WriteStartTag(pOut, kTagBulkSourceOutDataSetID, false);
    *pOut << m_nOutputDataSetID;
    GFileIO::WriteEndTag(pOut, kTagBulkSourceOutDataSetID, false);
}

bool GBulkSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lives until the method returns, so the hold also covers the tags GStdObject handles.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagBulkSourceInIDs:
        m_vInputIDs = GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag));
        return true;
    case kTagBulkSourceOutIDs:
        m_vOutputIDs = GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag));
        return true;
    case kTagBulkSourceOutDataSetID:
    {
        // Read as a signed number so that zero and negative values both become 0, meaning no data
        // set. Cast directly, -1 would become the ID 18446744073709551615.
        const int64_t nID = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
        m_nOutputDataSetID = nID > 0 ? static_cast<uint64_t>(nID) : 0;
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

// ---- Messages

int64_t GBulkSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kFileSettingsChanged:
        FilterData(nullptr);
        return 0;
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
        // The sender must pass a GStdObject pointer, because the void pointer is cast back to
        // exactly that type. An object that is not a column reaches FilterData as null, the same
        // argument as for a change of all data.
        FilterData(dynamic_cast<GColumn*>(static_cast<GStdObject*>(pData)));
        return 0;
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr)
        {
            // This message carries an ID inside a change record, so the column has to be looked up
            // first.
            const uint64_t nID = static_cast<const SColumnDataChange*>(pData)->m_nColumnID;
            FilterData(dynamic_cast<GColumn*>(GetStdObjectPtr(nID)));
        }
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kDataSetVisibilityChanged:
        if (pData != nullptr)
            FollowDataSetVisibility(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kDocumentOpened:
        // The check looks up objects by ID, so it waits for the opened document instead of running
        // while tags are still being read.
        CheckOutputDataSet();
        return GDataFilterSource::Message(eMessage, pData);
    case GMsg::kGetOutputDataSet:
        if (pData != nullptr)
            *static_cast<uint64_t*>(pData) = m_nOutputDataSetID;
        return 0;
    case GMsg::kReplaceOldID:
        GDataFilterSource::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        // Comes last because the layout has to be judged on the replaced IDs, the ones the source
        // goes on using.
        DropBrokenLists();
        return 0;
    default:
        return GDataFilterSource::Message(eMessage, pData);
    }
}

void GBulkSource::DebugTrace()
{
    GDataFilterSource::DebugTrace();
    GUtils::Trace(cppstring(), nullptr, nullptr, 0);
}

std::vector<uint64_t> GBulkSource::GetInputIDs() const
{
    return m_vInputIDs;
}

std::vector<uint64_t> GBulkSource::GetOutputIDs() const
{
    return m_vOutputIDs;
}

void GBulkSource::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    // An old ID of 0 must not pass: 0 in m_nOutputDataSetID means no data set, and the pair 0 to 7
    // would give such a source data set 7.
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    if (m_nOutputDataSetID == pPair->m_nOldID)
        m_nOutputDataSetID = pPair->m_nNewID;
    ReplaceID(m_vInputIDs, *pPair);
    ReplaceID(m_vOutputIDs, *pPair);
}

// ---- Inputs and outputs

void GBulkSource::AddDataObjectInputs(const std::vector<uint64_t>& vRequested)
{
    GDataWorld* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(m_nOutputDataSetID) : nullptr;
    // Reached both by a source that has no output set yet and by one whose set can no longer be
    // found.
    if (pSet == nullptr)
        pSet = MakeNewDataSet();
    if (pSet == nullptr)
        return;
    std::vector<uint64_t> vAccepted;
    std::vector<uint64_t> vNewOutputs;
    // NewInputs still sees the old member lists, since what it accepts and makes is collected
    // apart and appended afterwards.
    NewInputs(vRequested, pSet, &vAccepted, &vNewOutputs);
    // Both lists grow at the end, which keeps pair k beside group k. With one input per group,
    // inputs {10, 11} and outputs {20, 21, 22, 23}, adding 12 with outputs 24 and 25 makes group
    // 2, at input position 2 and output positions 4 and 5.
    m_vOutputIDs.insert(m_vOutputIDs.end(), vNewOutputs.begin(), vNewOutputs.end());
    m_vInputIDs.insert(m_vInputIDs.end(), vAccepted.begin(), vAccepted.end());
    // Stored even when no input was accepted, so that a set just made is not lost to the next
    // call.
    m_nOutputDataSetID = pSet->GetID();
    if (vNewOutputs.empty())
        return;
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNewOutputs);
    // Posted rather than dispatched, and only after the lists and the set ID are complete, so the
    // handler finds the new groups in place.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
}

void GBulkSource::ClearInputsAndOutputs()
{
    // Listening runs both ways: the input columns have this source as a listener, while the
    // outputs are listeners of this source. Each side is therefore undone on a different object.
    for (uint64_t nID : m_vInputIDs)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
            pColumn->RemoveListener(GetID());
    }
    m_vInputIDs.clear();
    for (uint64_t nID : m_vOutputIDs)
        RemoveListener(nID);
    // The message takes the address of a copy, so a handler cannot alter the member through it.
    uint64_t nSetID = m_nOutputDataSetID;
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kDeleteDescendant, &nSetID);
    m_nOutputDataSetID = 0;
    m_vOutputIDs.clear();
}

// Leaves m_vInputIDs and m_vOutputIDs alone; DropGroupsHolding, which calls this for each group it
// drops, rewrites them when its loop is done.
void GBulkSource::DeleteOutputColumns(uint64_t nFirstID, uint64_t nSecondID)
{
    GMessenger::DispatchMessage(nFirstID, GMsg::kDeleteYourself, nullptr);
    GMessenger::DispatchMessage(nSecondID, GMsg::kDeleteYourself, nullptr);
    // True when nothing but the pair is left, whether or not the two deleted IDs are still listed;
    // an empty list passes too. For the pair 20 and 21, {20, 21} passes and {20, 21, 22, 23} does
    // not.
    const auto onlyThePair = [&](const std::vector<uint64_t>& vIDs)
    {
        return std::all_of(vIDs.begin(), vIDs.end(),
                           [&](uint64_t nID) { return nID == nFirstID || nID == nSecondID; });
    };
    if (auto* pSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(m_nOutputDataSetID));
        pSet != nullptr && onlyThePair(pSet->GetColumnIDs(true)))
        GMessenger::DispatchMessage(pSet->GetID(), GMsg::kDeleteYourself, nullptr);
    if (const uint64_t nGraphID = GetGraphID(); nGraphID != 0)
    {
        if (onlyThePair(GPageServices::Get().GetBaseAndTraceIDs(nGraphID)))
            GMessenger::DispatchMessage(nGraphID, GMsg::kDeleteYourself, nullptr);
        else
            GMessenger::PostAsyncMessage(nGraphID, GMsg::kRefresh, __FILE__, __func__, __LINE__);
    }
}

uint64_t GBulkSource::GetGraphID() const
{
    // The listeners include the output columns registered by MakeOutputPair, so each one is asked
    // whether it is a graph fed by this source.
    for (uint64_t nID : GetBroadcastingToVector())
    {
        if (GPageServices::Get().GetBinnedGraphSourceID(nID) == GetID())
            return nID;
    }
    return 0;
}

std::vector<uint64_t> GBulkSource::GetOutputIDsFromInputID(uint64_t nInputID) const
{
    return GetOutputIDsFromInputIDs({nInputID});
}

bool GBulkSource::DropBrokenLists()
{
    if (HasValidLayout())
        return false;
    // Traced before the lists are cleared, while they can still be shown.
    GUtils::Trace(L"Bulk source " + GTextUtils::LongToCPPString(static_cast<int64_t>(GetID())) +
                      L" dropped its inputs and outputs: InputIDs " +
                      GUtils::ConvertIDVectorToString(m_vInputIDs, true, false) + L"OutputIDs " +
                      GUtils::ConvertIDVectorToString(m_vOutputIDs, true, false),
                  __FILE__, __func__, __LINE__);
    // Unhooks the listeners as ClearInputsAndOutputs does, but deletes nothing: the output
    // columns, their data set and m_nOutputDataSetID stay.
    for (uint64_t nID : m_vInputIDs)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
            pColumn->RemoveListener(GetID());
    }
    for (uint64_t nID : m_vOutputIDs)
        RemoveListener(nID);
    m_vInputIDs.clear();
    m_vOutputIDs.clear();
    return true;
}

// Outputs that no longer exist do not count against the set. With no outputs at all, the kind
// alone decides.
bool GBulkSource::HoldsOutputs(const GDataSet* pSet) const
{
    return pSet != nullptr && IsOutputDataSetKind(*pSet) &&
           std::all_of(m_vOutputIDs.begin(), m_vOutputIDs.end(),
                       [&](uint64_t nID)
                       {
                           const GStdObject* pOutput = GetStdObjectPtr(nID);
                           return pOutput == nullptr || pOutput->GetParent() == pSet;
                       });
}

void GBulkSource::CheckOutputDataSet()
{
    // A damaged file can name the user's own run here, which rebuilding the graph would then delete.
    if (m_nOutputDataSetID == 0 ||
        HoldsOutputs(dynamic_cast<const GDataSet*>(GetStdObjectPtr(m_nOutputDataSetID))))
        return;
    const GDataSet* pHolder = nullptr;
    // The first output that exists supplies the only candidate, which HoldsOutputs then tests
    // against all the others. If output 20 stands in set 5 and output 22 in set 6, set 5 is tried,
    // fails because of 22, and the result is 0.
    for (uint64_t nID : m_vOutputIDs)
    {
        if (const GStdObject* pOutput = GetStdObjectPtr(nID))
        {
            pHolder = dynamic_cast<const GDataSet*>(pOutput->GetParent());
            break;
        }
    }
    const uint64_t nNamed = m_nOutputDataSetID;
    m_nOutputDataSetID = HoldsOutputs(pHolder) ? pHolder->GetID() : 0;
    GUtils::Trace(L"Bulk source " + GTextUtils::LongToCPPString(static_cast<int64_t>(GetID())) +
                      L" named data set " + GTextUtils::LongToCPPString(static_cast<int64_t>(nNamed)) +
                      L", which does not hold its outputs; it takes " +
                      GTextUtils::LongToCPPString(static_cast<int64_t>(m_nOutputDataSetID)),
                  __FILE__, __func__, __LINE__);
}

void GBulkSource::InitSource()
{
    CheckOutputDataSet();
}

// The group size must be at least 1, or the loop would never advance. With size 2, inputs {10, 11,
// 12, 13} and outputs {20, 21, 22, 23}, dropping 12 deletes 22 and 23 and leaves {10, 11} and {20,
// 21}; input 13 goes with its partner.
void GBulkSource::DropGroupsHolding(uint64_t nID, std::size_t nGroupSize)
{
    // The loop works on copies because DeleteOutputColumns sends messages, and a handler that
    // changed the member lists would shift the positions being read.
    const std::vector<uint64_t> vOldInputs = m_vInputIDs;
    const std::vector<uint64_t> vOldOutputs = m_vOutputIDs;
    std::vector<uint64_t> vInputs;
    std::vector<uint64_t> vOutputs;
    for (std::size_t nFirst = 0, nGroup = 0; nFirst + nGroupSize <= vOldInputs.size();
         nFirst += nGroupSize, ++nGroup)
    {
        const auto itFirst = vOldInputs.begin() + static_cast<std::ptrdiff_t>(nFirst);
        const auto itEnd = itFirst + static_cast<std::ptrdiff_t>(nGroupSize);
        if (std::find(itFirst, itEnd, nID) != itEnd)
        {
            DeleteOutputColumns(vOldOutputs[2 * nGroup], vOldOutputs[2 * nGroup + 1]);
            continue;
        }
        vInputs.insert(vInputs.end(), itFirst, itEnd);
        vOutputs.insert(vOutputs.end(), {vOldOutputs[2 * nGroup], vOldOutputs[2 * nGroup + 1]});
    }
    m_vInputIDs = std::move(vInputs);
    m_vOutputIDs = std::move(vOutputs);
}

std::vector<uint64_t> GBulkSource::OutputsOfGroupsHolding(const std::vector<uint64_t>& vIDs,
                                                          std::size_t nGroupSize) const
{
    std::vector<uint64_t> vOutputs;
    for (uint64_t nID : vIDs)
    {
        // The search goes on after a hit, since one input may serve several groups. With size 2,
        // inputs {10, 11, 10, 12} and outputs {20, 21, 22, 23}, asking for 10 hits positions 0 and
        // 2, groups 0 and 1, and gives all four outputs. Two IDs of one group give its outputs
        // twice.
        for (std::size_t p = 0; p < m_vInputIDs.size(); ++p)
        {
            if (m_vInputIDs[p] != nID)
                continue;
            const std::size_t nGroup = p / nGroupSize;
            vOutputs.insert(vOutputs.end(), {m_vOutputIDs[2 * nGroup], m_vOutputIDs[2 * nGroup + 1]});
        }
    }
    return vOutputs;
}

std::pair<GColumn*, GColumn*> GBulkSource::MakeOutputPair(GDataSet* pSet, const cppstring& sFirstName,
                                                          const cppstring& sSecondName,
                                                          std::vector<uint64_t>* pNewOutputs)
{
    GColumn* pFirst = pSet->AddNewColumn(sFirstName);
    GColumn* pSecond = pFirst != nullptr ? pSet->AddNewColumn(sSecondName) : nullptr;
    if (pFirst == nullptr || pSecond == nullptr)
    {
        // A lone output would leave the lists out of their layout.
        if (pFirst != nullptr)
            GStdObject::DeleteObject(pSet, pFirst->GetID());
        return {nullptr, nullptr};
    }
    // The first column is appended before the second, which puts them at the even and odd
    // positions the layout expects.
    for (GColumn* pOutput : {pFirst, pSecond})
    {
        pOutput->m_bProtected = true;
        pOutput->m_bUserEditable = false;
        pOutput->m_nDataSourceID = GetID();
        RegisterListener(pOutput->GetID());
        pNewOutputs->push_back(pOutput->GetID());
    }
    return {pFirst, pSecond};
}

void GBulkSource::StoreOutputs(GColumn* pFirst, const std::vector<double>& vFirst, GColumn* pSecond,
                               const std::vector<double>& vSecond)
{
    // The pairs hold pointers to the vectors because an initializer list copies its elements, and
    // whole columns of values would be copied with them. A listener to the first column hears of
    // its change before the second is rewritten.
    for (auto [pColumn, pValues] : {std::pair{pFirst, &vFirst}, std::pair{pSecond, &vSecond}})
    {
        // Without this, a result shorter than the last one would leave old values in the rows
        // below it.
        pColumn->DeleteAllCells(true);
        pColumn->SetCellRangeValues(0, *pValues);
        pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
    }
}

void GBulkSource::RefreshGraph() const
{
    GPageServices::Get().AutoscaleAndRefresh(GetGraphID(), kAutoscaleForSource);
}

void GBulkSource::FollowDataSetVisibility(uint64_t nDataSetID)
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(nDataSetID) : nullptr;
    if (pSet == nullptr)
        return;
    const bool bVisible = pSet->IsVisible();
    for (uint64_t nColumnID : pSet->GetColumnIDs(true))
    {
        // Columns that do not feed this source are passed over, so a set without inputs changes
        // nothing here.
        if (!Holds(m_vInputIDs, nColumnID))
            continue;
        for (uint64_t nOutputID : GetOutputIDsFromInputID(nColumnID))
        {
            auto* pOutput = dynamic_cast<GQBXData*>(GetStdObjectPtr(nOutputID));
            if (pOutput == nullptr || pOutput->m_pParent == nullptr)
                continue;
            pOutput->SetVisible(bVisible);
            pOutput->m_pParent->SetVisible(bVisible);
        }
    }
}
