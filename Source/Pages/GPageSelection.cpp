#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <algorithm>

namespace
{
bool AskAcquisition(GMsg::EMessage eQuestion)
{
    bool bAnswer = false;
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeMBLBrain), eQuestion, &bAnswer);
    return bAnswer;
}
} // namespace

// ---- Selection

void GPage::SelectAll(bool bSelect)
{
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        pObject->SetSelected(bSelect);
        pObject->OS_XInvalidate();
    }
}

GUIObject* GPage::GetNextObject() const
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    if (vObjects.empty())
        return nullptr;
    const auto it =
        std::find_if(vObjects.begin(), vObjects.end(), [](GUIObject* p) { return p->m_bSelected; });
    // Without a selection the walk starts at the first object.
    const std::size_t nFrom = it != vObjects.end() ? static_cast<std::size_t>(it - vObjects.begin()) : 0;
    return vObjects[(nFrom + 1) % vObjects.size()];
}

GUIObject* GPage::GetPreviousObject() const
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    if (vObjects.empty())
        return nullptr;
    const auto it =
        std::find_if(vObjects.rbegin(), vObjects.rend(), [](GUIObject* p) { return p->m_bSelected; });
    if (it == vObjects.rend())
        return vObjects.back();
    const std::size_t nFrom = vObjects.size() - 1 - static_cast<std::size_t>(it - vObjects.rbegin());
    return vObjects[(nFrom + vObjects.size() - 1) % vObjects.size()];
}

void GPage::SelectNextOrPreviousObject(bool bNext)
{
    GUIObject* pObject = bNext ? GetNextObject() : GetPreviousObject();
    if (pObject == nullptr)
        return;
    for (GUIObject* pSelected : GetListOfSelected(kStdObjectTypeNone))
        pSelected->SetSelected(false);
    pObject->SetSelected(true);
    const bool bScreenReader = GApplicationServices::Get().IsAudioFeedback();
    if (!bScreenReader)
        LayerObjects(GMsg::kLayerToFront, false);
    Refresh();
}

void GPage::SelectInRect(const GRealRect& rect)
{
    bool bSelected = false;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        if (pObject->GetXBounds().IsInside(rect) && !pObject->m_bSelected)
        {
            pObject->Message(GMsg::kSelectObject, nullptr);
            bSelected = true;
        }
    }
    if (bSelected)
        Refresh();
}

void GPage::SelectObjectsByID(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
    {
        if (auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID)))
            pObject->m_bSelected = true;
    }
}

void GPage::SelectMissingSubordinates()
{
    for (GUIObject* pObject : GetListOfSelected(kStdObjectTypeNone))
        pObject->SelectSubordinateObjects(true);
}

// ---- The current target

GStdObject* GPage::GetCurrentTargetPtr() const
{
    const std::vector<uint64_t> vSelected = GetSelectedObjectIDs();
    if (vSelected.empty())
        return const_cast<GPage*>(this);
    GStdObject* pTarget = GetDeepChildPtrByID(vSelected.front());
    return pTarget != nullptr ? pTarget : const_cast<GPage*>(this);
}

uint64_t GPage::GetCurrentTargetID() const
{
    const GStdObject* pTarget = GetCurrentTargetPtr();
    return pTarget != nullptr ? pTarget->GetID() : 0;
}

bool GPage::IsPageTarget() const
{
    return GApplicationServices::Get().GetCurrentTargetID() == GetID();
}

// ---- Edit commands and keys

int64_t GPage::HandleEditCommand(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kEditCut:
        DoEditCut();
        return 0;
    case GMsg::kEditCopy:
        SelectMissingSubordinates();
        DoEditCopy(GetListOfSelected(kStdObjectTypeNone));
        return 0;
    case GMsg::kEditPaste:
        DoEditPaste();
        return 0;
    case GMsg::kEditDelete:
        DoEditDelete(false);
        return 0;
    case GMsg::kEditDeleteObject:
        if (pData != nullptr)
            GStdObject::DeleteObject(this, *static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kKeyboardEvent:
        return HandleGraphMessages(eMessage, pData);
    default:
        return 0;
    }
}

int64_t GPage::HandleKeyboardEvent(GMsg::EMessage eMessage, void* pData, uint32_t nTimeStamp,
                                   const cppstring& sTyped)
{
    const EKeyboardEvent eKey = pData != nullptr ? *static_cast<const EKeyboardEvent*>(pData) : kKeyNone;
    ZIDIBrain* pAcquisition = DevUZABrain(false);
    if (pAcquisition != nullptr && pAcquisition->m_bWaitingForKeyboardTrigger &&
        (eKey == kKeyReturn || eKey == kKeyTab || eKey == kKeySpace))
    {
        if (GMessenger::AppMessage(GMsg::kKeyboardTrigger, nullptr) == 1)
            return 1;
    }
    if (eKey == kKeyLowerD || eKey == kKeyUpperD)
    {
        if (AskAcquisition(GMsg::kIsCollecting))
        {
            if (pAcquisition != nullptr)
                pAcquisition->AddEventMarkerToCurrentTime(nTimeStamp);
            return 1;
        }
        if (AskAcquisition(GMsg::kIsNotCollecting))
        {
            Message(GMsg::kAddEventTag, nullptr);
            return 1;
        }
    }
    else if (eKey == kKeyCancel)
    {
        GApplicationServices::Get().StopAccessibilityThread();
    }

    int64_t nResult = 0;
    if (IsPageTarget())
        nResult = HandleGraphMessages(eMessage, pData);
    else if (GStdObject* pTarget = GetCurrentTargetPtr())
    {
        nResult = pTarget->Message(eMessage, pData);
        if (nResult != 1 && eKey == kKeyNone && !sTyped.empty() &&
            pTarget->IsEnabledForMessage(GMsg::kStartLocalEditingOfArea))
        {
            cppstring sText = sTyped;
            nResult = pTarget->Message(GMsg::kStartLocalEditingOfArea, &sText);
        }
    }
    if (eKey == kKeySpace && nResult != 1)
    {
        GMessenger::AppMessage(GMsg::kStartStopCollection, nullptr);
        return 1;
    }
    return nResult;
}

// ---- Deletion

void GPage::DoEditDelete(bool /*bFlag*/)
{
    GApplicationServices& services = GApplicationServices::Get();
    GPage::AssertPage(services.GetDataWorld() != nullptr, __func__, __LINE__, L"No data world");
    if (services.GetApplicationObject() == nullptr)
        return;
    if (GetSelectedUnlockedObjectIDs().empty())
        return;
    const std::vector<uint64_t> vRefs =
        GetAllNonPageRefIDs(GetListOfSelected(kStdObjectTypeNone), true, true);
    services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_EDITDELETE"), !vRefs.empty(),
                             false);
    DeleteSelectedUnlockedObjects();
    for (uint64_t nID : vRefs)
    {
        GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
        if (pObject != nullptr && pObject->GetParent() != nullptr)
            GStdObject::DeleteObject(pObject->GetParent(), nID);
    }
}

void GPage::DeleteSelectedUnlockedObjects()
{
    // Every child must be a page object.
    GetGUIObjectPtrVector();
    DeleteGUIObjects(GetSelectedUnlockedObjectIDs());
}

void GPage::DeleteGUIObjects(const std::vector<uint64_t>& vIDs)
{
    const std::vector<uint64_t> vUnique = GUtils::GetUniqueIDs(vIDs);
    if (vUnique.empty())
        return;
    // Subordinates go before their objects, those of later IDs first.
    std::vector<uint64_t> vDeletion = vUnique;
    for (uint64_t nID : vUnique)
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
        if (pObject == nullptr)
            continue;
        std::vector<uint64_t> vDeep;
        pObject->GetDeepSubordinateIDs(&vDeep);
        vDeletion.insert(vDeletion.begin(), vDeep.begin(), vDeep.end());
    }
    for (uint64_t nID : vDeletion)
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
        if (pObject == nullptr)
            continue;
        if (pObject->IsSubordinate())
        {
            uint64_t nClosed = nID;
            GMessenger::AppMessage(GMsg::kHelperClosed, &nClosed);
        }
        GStdObject::DeleteObject(this, nID);
    }
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateDataBrowser, "GPage",
                                 "DeleteGUIObjects", __LINE__);
    Refresh();
}

void GPage::RemoveDanglingSubordinates(std::vector<uint64_t>* pIDs) const
{
    if (pIDs == nullptr)
        return;
    std::vector<uint64_t> vKept;
    for (uint64_t nID : *pIDs)
    {
        auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"An ID that names no page object");
        if (pObject == nullptr)
            continue;
        const bool bDangling =
            pObject->IsSubordinate() &&
            std::find(pIDs->begin(), pIDs->end(), pObject->m_subordinateToID) == pIDs->end();
        if (!bDangling)
            vKept.push_back(nID);
    }
    *pIDs = vKept;
}
