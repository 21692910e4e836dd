#include "Pages/GPage.h"

#include "Base/GUtils.h"
#include "Objects/GMessenger.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIObject.h"

#include <algorithm>

GPage::GPage(GStdObject* pParent) : GStdObject(kStdObjectTypePage, pParent), m_DrawingContext(true)
{
    SetXBounds(GDrawing::ConvertClientRectToReal(GDrawing::gPixelMaxClientRect));
    OS_XInitOSUIObject();
}

GPage::~GPage()
{
    // The page objects go first, while the page view still holds theirs.
    DestroyAllChildren();
    OS_XDestroyOSUIObject();
}

// ---- Messages

int64_t GPage::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kRefreshEverything:
        MessageToAllChildren(eMessage, nullptr, false);
        Refresh();
        return 0;
    case GMsg::kInvalidateCurrentPage:
        OS_XInvalidate();
        return 0;
    default:
        break;
    }
    const int64_t nResult = GStdObject::Message(eMessage, pData);
    if (nResult != 0)
        return nResult;
    return MessageToAllChildren(eMessage, pData, false);
}

int64_t GPage::DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData)
{
    if (nID == GetID())
        return Message(eMessage, pData);
    GStdObject* pObject = GetDeepChildPtrByID(nID);
    return pObject != nullptr ? pObject->Message(eMessage, pData) : 0;
}

bool GPage::IsEnabledForMessage(GMsg::EMessage /*eMessage*/)
{
    // The page's commands get their enable states with the page's command handling.
    return false;
}

// ---- Drawing, mouse and bounds

void GPage::XDraw(GXDrawingContext* /*pContext*/)
{
    // The page's background and graph paper come with page drawing; page objects draw in their own views.
}

void GPage::XMouseEvent(const SXMouseState& /*state*/)
{
    // Selection, dragging and tooltips come with the page's mouse handling.
}

GRealRect GPage::GetXBounds() const
{
    return m_Bounds;
}

void GPage::SetXBounds(const GRealRect& bounds)
{
    m_Bounds = bounds;
}

void GPage::Refresh()
{
    for (GStdObject* pChild : GetChildPtrList())
    {
        if (GXPageElement* pElement = dynamic_cast<GXPageElement*>(pChild))
            pElement->m_bStateChanged = true;
    }
    OS_XInvalidate();
}

// ---- Page objects

std::vector<uint64_t> GPage::GetSelectedObjectIDs() const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetChildPtrList())
    {
        const GUIObject* pObject = dynamic_cast<const GUIObject*>(pChild);
        if (pObject != nullptr && pObject->m_bSelected)
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GPage::GetEditActiveObjectIDs() const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetChildPtrList())
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(pChild);
        if (pObject != nullptr && pObject->IsEditActive())
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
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
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateDataBrowser, "GPage", __func__,
                                 __LINE__);
    Refresh();
}

void GPage::EditSelectedObjectsOfType(EStdObjectType /*eType*/, bool /*bLinearFit*/, bool /*bFitMethod1*/)
{
}
