#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

namespace
{
GUIObject* PageObject(uint64_t nID, const char* pFunction)
{
    auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
    GPage::AssertPage(pObject != nullptr, pFunction, __LINE__, L"Not a page object");
    return pObject;
}
} // namespace

std::vector<uint64_t> GPage::GetAllSelectedGraphs(bool bAllIfNone) const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetChildPtrList())
    {
        const auto* pGraph = dynamic_cast<const GUIGraph*>(pChild);
        if (pGraph != nullptr && pGraph->m_bSelected)
            vIDs.push_back(pGraph->GetID());
    }
    if (vIDs.empty() && bAllIfNone)
        vIDs = GetAllGraphs();
    return vIDs;
}

std::vector<uint64_t> GPage::GetAllSelectedYLinkableObjects(bool bAllIfNone) const
{
    std::vector<uint64_t> vIDs;
    bool bOtherSelected = false;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        if (!pObject->m_bSelected)
            continue;
        if (pObject->IsYLinkable())
            vIDs.push_back(pObject->GetID());
        else
            bOtherSelected = true;
    }
    if (vIDs.empty() && bAllIfNone && !bOtherSelected)
    {
        for (GUIObject* pObject : GetGUIObjectPtrVector())
        {
            if (pObject->IsYLinkable())
                vIDs.push_back(pObject->GetID());
        }
    }
    return vIDs;
}

void GPage::LinkObjects(const std::vector<uint64_t>& vIDs)
{
    GPage::RecordPageUndo(L"IDSX_UNDO_XLINK", false);
    GUIGraph2D* pFirst = nullptr;
    for (uint64_t nID : vIDs)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
        if (pGraph == nullptr)
            continue;
        if (pFirst == nullptr)
        {
            pFirst = pGraph;
        }
        else
        {
            pGraph->SetBaseMin(pFirst->GetBaseMin(), false);
            pGraph->SetBaseMax(pFirst->GetBaseMax(), false);
            pGraph->SetXLog(pFirst->IsXLog());
        }
        pGraph->AddXLinkIDs(vIDs);
        pGraph->Refresh();
    }
    OS_XInvalidate();
}

void GPage::YLinkObjects(const std::vector<uint64_t>& vIDs)
{
    GPage::RecordPageUndo(L"IDSX_UNDO_YLINK", false);
    GUIObject* pFirst = nullptr;
    for (uint64_t nID : vIDs)
    {
        GUIObject* pObject = PageObject(nID, __func__);
        if (pObject == nullptr)
            continue;
        pObject->AddYLinkIDs(vIDs);
        if (pFirst == nullptr)
        {
            pFirst = pObject;
        }
        else
        {
            pObject->SetYLinkMin(pFirst->GetYLinkMin());
            pObject->SetYLinkMax(pFirst->GetYLinkMax());
            pObject->SetYLinkLog(pFirst->IsYLinkLog());
        }
        pObject->AddYLinkIDs(vIDs);
    }
    Refresh();
}

void GPage::UnlinkObjects(const std::vector<uint64_t>& vIDs)
{
    GPage::RecordPageUndo(L"IDSX_UNDO_UNLINK", false);
    for (uint64_t nID : vIDs)
    {
        if (GUIObject* pObject = PageObject(nID, __func__))
        {
            pObject->SetXLinkIDs({});
            pObject->SetYLinkIDs({});
        }
    }
    GDocument* pDocument = GDocument::GetCurrentDocument();
    for (uint64_t nID : pDocument != nullptr ? pDocument->GetDeepChildIDVector() : std::vector<uint64_t>())
    {
        if (auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID)))
        {
            pObject->RemoveXLinkIDs(vIDs);
            pObject->RemoveYLinkIDs(vIDs);
        }
    }
    Refresh();
}

std::vector<uint64_t> GPage::GetCartesianGraphsWithBase(uint64_t nColumnID) const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetListOfChildPtrsByType(kStdObjectTypePageGraphCartesian))
    {
        const auto* pGraph = dynamic_cast<const GUIGraph2D*>(pChild);
        if (pGraph != nullptr && pGraph->GetBaseColumnID() == nColumnID)
            vIDs.push_back(pGraph->GetID());
    }
    return vIDs;
}
