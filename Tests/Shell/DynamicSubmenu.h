#pragma once
// A dynamic submenu of the application controller, opened as the menu bar opens it: under a parent entry
// whose command key is the submenu's dynamic ID.
#include "App/GDynamicMenus.h"
#include "Platform/UI/MCMenu.h"
#include "Shell/TallyscopeAppController.h"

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

private:
    SMenuItem m_Parent;
    MCMenu m_Menu;
};
