#pragma once
// A dynamic submenu of the application controller, opened as the menu bar opens it: under a parent entry
// whose command key is the submenu's dynamic ID.
#include "Acquisition/ZIDIBrain.h"
#include "App/GDynamicMenus.h"
#include "Platform/UI/MCMenu.h"
#include "Shell/TallyscopeAppController.h"

#include <algorithm>

class DynamicSubmenu
{
public:
    MCMenu& Open(const cppstring& sID)
    {
        m_Parent.m_sCommandKey = sID;
        m_Parent.m_bDynamic = true;
        m_Menu = MCMenu(L"Parent");
        m_Menu.m_bDynamic = true;
        m_Menu.m_pParentRepresentedObject = &m_Parent;
        TallyscopeAppController::appController().menuNeedsUpdate(m_Menu);
        return m_Menu;
    }
    const MCMenu& Menu() const { return m_Menu; }
    // The item of a sensor's submenu (Calibrate, say) whose entry names that sensor's source and channel;
    // null for none.
    const MCMenuItem* ItemForSensor(const ZIDISensor* pSensor) const
    {
        const auto it = std::find_if(m_Menu.m_vItems.begin(), m_Menu.m_vItems.end(),
                                     [pSensor](const MCMenuItem& item)
                                     {
                                         return item.m_vEntryIDs.size() == 2 &&
                                                DevUZABrain(false)->GetSensorForChannelIndex(
                                                    item.m_vEntryIDs[0], item.m_vEntryIDs[1]) == pSensor;
                                     });
        return it != m_Menu.m_vItems.end() ? &*it : nullptr;
    }
    // Opens the submenu and chooses the sensor's item, as the menu bar does; false when it has none.
    bool ChooseForSensor(const cppstring& sID, const ZIDISensor* pSensor)
    {
        Open(sID);
        const MCMenuItem* pItem = ItemForSensor(pSensor);
        if (pItem == nullptr)
            return false;
        TallyscopeAppController::appController().menuItemChosen(m_Menu, *pItem);
        return true;
    }

private:
    SMenuItem m_Parent;
    MCMenu m_Menu;
};
