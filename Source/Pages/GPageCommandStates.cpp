/*
 * Decides whether a command is available for the page as it stands. Most cases count the selection
 * or look for one object that qualifies, the alignment commands are tested as a range after the
 * switch, and a command with no test gets false.
 */
#include "Base/GUtils.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <set>

bool GPage::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    switch (eMessage)
    {
    case GMsg::kShowHideHelpers:
        for (GStdObject* pChild : GetChildPtrList())
        {
            auto* pGraph = dynamic_cast<GUIGraph2D*>(pChild);
            if (pGraph == nullptr)
                continue;
            // One hidden subordinate on any graph is enough.
            for (GStdObject* pSubordinate : pGraph->GetSubordinateObjects(kStdObjectTypeNone))
            {
                if (!pSubordinate->IsVisible())
                    return true;
            }
        }
        return false;
    case GMsg::kEditCut:
    {
        // Subordinates selected without their owner do not count, so a selection of nothing else
        // leaves Cut unavailable.
        std::vector<uint64_t> vIDs = GetSelectedUnlockedObjectIDs();
        RemoveDanglingSubordinates(&vIDs);
        return !vIDs.empty();
    }
    case GMsg::kEditCopy:
        return GetNumSelectedObjects() > 0;
    case GMsg::kEditPaste:
        return OSPageObjectsAvailableInClipboard();
    case GMsg::kEditDelete:
        return GetNumSelectedUnlockedObjects() > 0;
    case GMsg::kEditSelectAll:
        return GetNumSelectedObjects() < GetNumChildren();
    case GMsg::kAutoscale:
        return !GetAllGraphs().empty();
    case GMsg::kAutoscaleFromZero:
        // A single logarithmic axis rules the command out, since such an axis cannot start at
        // zero. With no graph selected the answer is true.
        for (uint64_t nID : GetAllSelectedGraphs(true))
        {
            const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetChildPtrByID(nID));
            GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"A graph without axes");
            if (pGraph != nullptr && (pGraph->m_bXLog || pGraph->m_bLeftLog || pGraph->m_bRightLog))
                return false;
        }
        return true;
    case GMsg::kSelectNext:
        return GetNextObject() != nullptr;
    case GMsg::kSelectPrevious:
        return GetPreviousObject() != nullptr;
    case GMsg::kLinkXAxes:
    {
        // Looks for two selected graphs with the same base name and units. For "Time (s)", "Volume
        // (mL)", "Time (s)" the third insert fails, and the answer is true.
        std::set<cppstring> names;
        for (uint64_t nID : GetAllSelectedGraphs(true))
        {
            const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetChildPtrByID(nID));
            GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"A graph without axes");
            if (pGraph != nullptr && !names.insert(pGraph->GetBaseNameWithUnits()).second)
                return true;
        }
        return false;
    }
    case GMsg::kLinkYRanges:
        return GetAllSelectedYLinkableObjects(true).size() >= 2;
    case GMsg::kUnlink:
        for (uint64_t nID : GetSelectedObjectIDs())
        {
            const auto* pObject = dynamic_cast<const GUIObject*>(GetChildPtrByID(nID));
            GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"Not a page object");
            if (pObject != nullptr && (!pObject->m_xLinkIDs.empty() || !pObject->m_yLinkIDs.empty()))
                return true;
        }
        return false;
    default:
        break;
    }
    // Relies on the alignment messages lying together in the enum, with kAlignTops first and
    // kSameHeight last.
    if (eMessage >= GMsg::kAlignTops && eMessage <= GMsg::kSameHeight)
    {
        std::size_t nOwners = 0;
        std::size_t nSubordinates = 0;
        const std::vector<GUIObject*> vSelected = GetListOfSelected(kStdObjectTypeNone);
        for (GUIObject* pObject : vSelected)
            ++(pObject->IsSubordinate() ? nSubordinates : nOwners);
        // Two or more owners form the group; otherwise the subordinates do. One owner with three
        // subordinates gives 3 and passes, one with one gives 1 and fails. At least one selected
        // object must also be unlocked.
        const std::size_t nGroup = nOwners >= 2 ? nOwners : nSubordinates;
        return nGroup >= 2 && GetNumSelectedLockedObjects() < vSelected.size();
    }
    return false;
}
