/*
 * Carries out the browser's commands by joining the platform outline, reached through the OS
 * methods, to the data world, reached through GMessenger. The selection is not cached:
 * GetSelectedItemIDs asks the outline for its state at each call, and copying, deleting,
 * collecting columns and enabling commands start from that answer. Deletes and drops go to the
 * data world first, and the outline is then rebuilt from it. Message payloads are untyped
 * pointers, so sender and handler must agree on the type behind each message.
 */
#include "App/GDataBrowser.h"

#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Objects/GMessenger.h"

#include <algorithm>

namespace
{
// The function name and line come from the caller, so a failed check is reported at the message
// handler and not in this helper.
void AssertData(const void* pData, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(pData != nullptr, __FILE__, pFunction, nLine, cppstring());
}

bool IsOfType(uint64_t nID, EStdObjectType eType)
{
    // Existence is tested first, so the type of an ID without an object is not asked for.
    return GStdObject::GetStdObjectPtr(nID) != nullptr && GStdObject::GetStdObjectType(nID) == eType;
}

bool IsDeletableDataSet(const GStdObject* pObject)
{
    // A dynamic_cast of null gives null, so a missing object, such as an absent parent, simply
    // counts as not deletable.
    const auto* pSet = dynamic_cast<const GDataSet*>(pObject);
    return pSet != nullptr && pSet->IsDataSetDeletableByUser();
}
} // namespace

GDataBrowser::GDataBrowser(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeDataBrowser, pParent)
{
    // Virtual, but called from a constructor, so this class's version runs even if a derived class
    // overrides it.
    OSInitialize();
    ++m_nBroadcastEnabled;
}

int64_t GDataBrowser::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kEditCut:
        // Only what reached the clipboard is taken away.
        if (DoEditCopy())
            DoEditDelete();
        return 0;
    case GMsg::kEditCopy:
        DoEditCopy();
        return 0;
    case GMsg::kEditPaste:
        // The result is dropped here; a caller that must know whether something was pasted uses
        // DoEditPaste.
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kPasteDataObjects, nullptr);
        return 0;
    case GMsg::kEditDelete:
        DoEditDelete();
        return 0;
    case GMsg::kEditSelectAll:
        OSSelectAll();
        return 0;
    case GMsg::kNewDataObjectsAdded:
    case GMsg::kUpdateDataBrowser:
        OSSyncToDataWorld();
        return 0;
    case GMsg::kGetDataBrowserState:
    {
        AssertData(pData, __func__, __LINE__);
        if (pData == nullptr)
            return 0;
        // Filled locally and then moved over the caller's record, which is therefore replaced as a
        // whole and not merged.
        SDataBrowserState state;
        OSGetDataBrowserState(&state);
        *static_cast<SDataBrowserState*>(pData) = std::move(state);
        return 0;
    }
    case GMsg::kRestoreDataBrowserState:
        AssertData(pData, __func__, __LINE__);
        // Null may pass through, because setting the state does nothing without a record.
        OSSetDataBrowserState(static_cast<const SDataBrowserState*>(pData));
        return 0;
    case GMsg::kShowDataBrowserWithObject:
    {
        if (!OSIsWindowVisible())
            OSShow();
        AssertData(pData, __func__, __LINE__);
        if (pData == nullptr)
            return 0;
        SDataBrowserState state;
        // The current state is the starting point, so that only the selection changes: with 12 and
        // 15 selected and 40 in the message, the record goes back with 40 alone.
        OSGetDataBrowserState(&state);
        state.m_vSelectedIDs = {*static_cast<const uint64_t*>(pData)};
        OSSetDataBrowserState(&state);
        return 0;
    }
    case GMsg::kResyncDataBrowser:
    {
        SDataBrowserState state;
        // Must be read before the sync, which rebuilds the outline; read afterwards it would
        // describe the rebuilt one.
        OSGetDataBrowserState(&state);
        OSSyncToDataWorld();
        OSSetDataBrowserState(&state);
        return 0;
    }
    case GMsg::kDocumentCleared:
        OSEraseDataBrowserContents();
        return 0;
    case GMsg::kToggleDataBrowser:
        return GUtilityWindow::Message(GMsg::kToggleUtilityWindow, nullptr);
    case GMsg::kRefresh:
        OSRefresh();
        return 0;
    case GMsg::kEndLocalEdits:
        OSDeactivateEdit(true);
        return 0;
    default:
        return GUtilityWindow::Message(eMessage, pData);
    }
}

bool GDataBrowser::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    switch (eMessage)
    {
    case GMsg::kEditCut:
    case GMsg::kEditCopy:
        return !GetSelectedItemIDs().empty();
    case GMsg::kEditPaste:
        return GDataWorld::OSDataObjectsAvailableInClipboard();
    case GMsg::kEditDelete:
    {
        const std::vector<uint64_t> vSelected = GetSelectedItemIDs();
        // One deletable item is enough to enable the command, yet DoEditDelete sends the whole
        // selection, so the data world receives the other items too.
        return std::any_of(vSelected.begin(), vSelected.end(),
                           [](uint64_t nID)
                           {
                               const GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
                               if (pObject == nullptr)
                                   return false;
                               if (IsDeletableDataSet(pObject))
                                   return true;
                               // A data object has no test of its own; it counts when the data set
                               // that is its parent may be deleted.
                               return dynamic_cast<const GQBXData*>(pObject) != nullptr &&
                                      IsDeletableDataSet(pObject->GetParent());
                           });
    }
    case GMsg::kEditSelectAll:
        return true;
    default:
        // The base class is not asked, so messages that Message handles without being listed here
        // also report false.
        return false;
    }
}

void GDataBrowser::ShowWindow()
{
    OSSyncToDataWorld();
    OSSetDataBrowserState(nullptr);
    OSShow();
}

std::vector<uint64_t> GDataBrowser::GetSelectedItemIDs()
{
    SDataBrowserState state;
    OSGetDataBrowserState(&state);
    return state.m_vSelectedIDs;
}

std::vector<uint64_t> GDataBrowser::GetSelectedColumnIDs()
{
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    std::vector<uint64_t> vColumns;
    auto add = [&vColumns](uint64_t nID)
    {
        // A linear search instead of a set keeps the order met: column 7 selected before a data
        // set holding 6, 7 and 8 gives 7, 6, 8.
        if (std::find(vColumns.begin(), vColumns.end(), nID) == vColumns.end())
            vColumns.push_back(nID);
    };
    for (const uint64_t nID : GetSelectedItemIDs())
    {
        // Whatever is not a data set is taken as a column without a further check. Without a data
        // world, selected data sets add nothing.
        if (!IsOfType(nID, kStdObjectTypeDataSet))
            add(nID);
        else if (pWorld != nullptr)
        {
            for (const uint64_t nColumnID : pWorld->GetColumnsInDataSet(nID))
                add(nColumnID);
        }
    }
    return vColumns;
}

bool GDataBrowser::DoEditCopy()
{
    return OSCopyObjects(GetSelectedItemIDs());
}

void GDataBrowser::DoEditDelete()
{
    // The message carries a pointer to this local vector, so the receiver must not keep it after
    // the dispatch returns.
    std::vector<uint64_t> vSelected = GetSelectedItemIDs();
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kDeleteFromDataBrowser, &vSelected);
    OSSyncToDataWorld();
}

int64_t GDataBrowser::DoEditPaste()
{
    return GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kPasteDataObjects, nullptr);
}

bool GDataBrowser::AcceptObjects(const std::vector<uint64_t>& vObjectIDs, uint64_t nTargetID)
{
    if (!IsOfType(nTargetID, kStdObjectTypeDataSet))
        return false;
    std::vector<uint64_t> vColumns;
    // Other dropped objects are left out silently; the drop fails only when no column remains.
    std::copy_if(vObjectIDs.begin(), vObjectIDs.end(), std::back_inserter(vColumns),
                 [](uint64_t nID) { return IsOfType(nID, kStdObjectTypeDataColumn); });
    if (vColumns.empty())
        return false;
    // Only -1 means refusal; any other result counts as accepted and leads to the rebuild.
    if (GMessenger::DispatchMessage(nTargetID, GMsg::kAddSimilarDataObjects, &vColumns) == -1)
        return false;
    OSSyncToDataWorld();
    return true;
}

bool GDataBrowser::AcceptText(const cppstring&, uint64_t)
{
    return false;
}
