/*
 * Reacts to the messages a column receives and passes changes on to the objects that listen to it.
 * Document messages are tried first, then the switch, and what is left goes to the base class.
 * Since a column rebroadcasts a change under its own identity, an edit spreads from column to
 * column through the listener links. The type behind pData depends on the message, so sender and
 * handler must agree on it.
 */
#include "Data/GColumn.h"

#include "Base/GUtils.h"
#include "Data/GBulkSource.h"
#include "Data/GDataFilterSource.h"
#include "Data/GDataSet.h"
#include "Data/GSensorServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace
{
// pData must point to a vector of object IDs; callers check it for null beforehand.
bool Lists(const void* pData, uint64_t nID)
{
    const auto* pIDs = static_cast<const std::vector<uint64_t>*>(pData);
    return std::find(pIDs->begin(), pIDs->end(), nID) != pIDs->end();
}
} // namespace

int64_t GColumn::Message(GMsg::EMessage eMessage, void* pData)
{
    if (HandleDocumentMessage(eMessage, pData))
        return 0;
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kRefreshData:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kObjectChanged:
        DependentObjectChanged(eMessage, static_cast<GStdObject*>(pData));
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kGetName:
    case GMsg::kGetNameAsWell:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = m_sName;
        return 0;
    case GMsg::kClearColumn:
        // The cells go first and the notice follows, so listeners find the column already empty.
        DeleteCells(0, kEndOfColumn);
        Broadcast(GMsg::kColumnCellsChanged, this);
        return 0;
    case GMsg::kGetUnits:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = GetUnits();
        return 0;
    case GMsg::kMarkCellCount:
        m_nCellsAtCollectionStart = GetNumCells();
        return 0;
    case GMsg::kClearCellCountMark:
        m_nCellsAtCollectionStart = 0;
        return 0;
    case GMsg::kColumnRangeChanged:
        // The received notice goes on: its listeners recompute what depends on the named column.
        if (pData != nullptr && static_cast<const SColumnDataChange*>(pData)->m_nColumnID != GetID())
            Broadcast(GMsg::kColumnRangeChanged, pData);
        return 0;
    case GMsg::kSuspendCalculatedColumns:
        if (pData != nullptr && IsCalculatedColumn() && Lists(pData, GetID()))
            GetDataSourcePtr()->m_bListening = false;
        return 0;
    case GMsg::kResumeCalculatedColumns:
        if (pData != nullptr && IsCalculatedColumn() && Lists(pData, GetID()))
        {
            if (auto* pSource = dynamic_cast<GDataFilterSource*>(GetDataSourcePtr()))
            {
                // Listening is switched on before the recalculation, which catches up on changes
                // that arrived while it was off.
                pSource->m_bListening = true;
                pSource->FilterData(nullptr);
            }
        }
        return 0;
    case GMsg::kCollectionStarting:
        // Only columns of the latest data set, and only with an acquisition manager present,
        // record the collection mode.
        if (GApplicationServices::Get().GetAcquisitionManager() != nullptr && m_pParent != nullptr &&
            m_pParent->GetID() == GSensorServices::Get().GetLatestDataSetID())
        {
            // If the mode cannot be read, the one recorded earlier stays.
            if (uint32_t nMode = 0; GSensorServices::Get().GetUserCollectMode(&nMode))
                m_nLastDataCollectedMode = nMode;
        }
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
            DependentObjectDeleted(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
        // A bulk source outlives one pair of its outputs: it drops the pair itself and belongs to its graph.
        if (auto* pSource = dynamic_cast<GDataFilterSource*>(GetDataSourcePtr());
            pSource != nullptr && dynamic_cast<GBulkSource*>(pSource) == nullptr)
            pSource->DeleteSelf();
        return 0;
    case GMsg::kReplaceOldID:
    {
        const auto* pPair = static_cast<const SStdIDPair*>(pData);
        // Announced before the base class handles the replacement, while the object is still known
        // here under its old ID.
        if (pPair != nullptr && pPair->m_nOldID == GetID())
            GApplicationServices::Get().ObjectWillChangeID(pPair->m_nOldID, pPair->m_nNewID);
        GQBXData::Message(eMessage, pData);
        if (pPair != nullptr)
        {
            // The IDs of the error column and the point marker column are plain numbers held by
            // this class, so they have to be moved to the new ID here or they would refer to
            // nothing.
            if (m_nErrorColumnID == pPair->m_nOldID)
                m_nErrorColumnID = pPair->m_nNewID;
            if (m_nDisplayPPColumnID == pPair->m_nOldID)
                m_nDisplayPPColumnID = pPair->m_nNewID;
        }
        return 0;
    }
    default:
        return GQBXData::Message(eMessage, pData);
    }
}

// Listeners are told that this column changed, not the object that started it. A notice naming
// this column itself is dropped, which stops it from echoing its own broadcast.
void GColumn::DependentObjectChanged(GMsg::EMessage eMessage, GStdObject* pChanged)
{
    if (pChanged != this)
        Broadcast(eMessage, this);
}

// Resets the stored ID to 0 when the column it names is gone, so no later lookup uses a dead ID.
void GColumn::DependentObjectDeleted(uint64_t nID)
{
    if (nID == m_nErrorColumnID)
        SetErrorColumnID(0);
    else if (nID == m_nDisplayPPColumnID)
        SetDisplayPPColumnID(0);
}

// False for histogram and FFT graphs, true for other object types. The ID must belong to an
// existing object.
bool GColumn::BroadcastToDuplicateObjects(uint64_t nID)
{
    GUtils::AssertPreamble(GetStdObjectPtr(nID) != nullptr, __FILE__, __func__, __LINE__, cppstring());
    const EStdObjectType eType = GetStdObjectType(nID);
    return eType != kStdObjectTypePageGraphHistogram && eType != kStdObjectTypePageGraphFFT;
}

// Appends to the caller's list and does not clear it: first the references of the calculation,
// then the source object itself. A column without a GCalcColumnSource adds nothing and returns
// false.
bool GColumn::GetNonPageRefIDs(void* pIDs)
{
    auto* pList = static_cast<std::vector<uint64_t>*>(pIDs);
    auto* pSource = dynamic_cast<GCalcColumnSource*>(GetDataSourcePtr());
    if (pList == nullptr || pSource == nullptr)
        return false;
    pSource->GetNonPageRefIDs(pList);
    pList->push_back(pSource->GetID());
    return true;
}
