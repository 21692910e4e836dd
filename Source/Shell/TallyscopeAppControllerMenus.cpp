// The menu bar built from the menu file, the Edit menu's watch before a paste, and the undo facade.
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/EKeyboardEvent.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCMenuUtils.h"
#include "Shell/MCUndoManagerFacade.h"

namespace
{
// There is no application menu here: only its description is left out. The file's Help menu merges
// into the layout's by title.
const cppstring kAppleMenuCommandID = L"APPL";
} // namespace

void TallyscopeAppController::_setupMenuBar()
{
    setDynamicMenus(std::make_unique<GDynamicMenus>());
    m_pDynamicMenus->LoadMenuFromXML();
    const std::list<SMenuItem*>& menus = m_pDynamicMenus->GetTopLevelMenus();
    GUtils::AssertPreamble(!menus.empty(), __FILE__, __func__, __LINE__, L"No menus in the menu file");
    for (const SMenuItem* pMenu : menus)
        _insertXMLMenuInMainMenuBar(*pMenu);
}

void TallyscopeAppController::_insertXMLMenuInMainMenuBar(const SMenuItem& menu)
{
    if (menu.m_sCommandKey == kAppleMenuCommandID)
        return;
    MCMenuItem* pItem = m_MainMenu.ItemWithTitle(menu.m_sLabel);
    if (pItem == nullptr)
    {
        MCMenuItem item;
        item.m_sTitle = menu.m_sLabel;
        pItem = &m_MainMenu.Insert(std::move(item), m_nNewTopLevelMenuIndex++);
    }
    if (!pItem->m_pSubmenu)
        pItem->m_pSubmenu = std::make_unique<MCMenu>(menu.m_sLabel);
    MCMenu& submenu = *pItem->m_pSubmenu;
    if (menu.m_sLabel == QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EDIT"))
        submenu.m_bAnnouncesActions = true;
    if (menu.m_Children.empty())
        return;
    for (const SMenuItem* pChild : menu.m_Children)
        MCMenuUtils::appendXMLMenuItem(*pChild, submenu);
    // No menu ends in a separator.
    if (menu.m_Children.back()->m_bSeparator)
        submenu.RemoveItemAtIndex(submenu.Count() - 1);
}

void TallyscopeAppController::editMenuWillSendAction(const MCMenuItem& item)
{
    if (item.m_sTitle != QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EDIT_PASTE"))
        return;
    GUtils::AssertPreamble(core().HasCurrentPage(), __FILE__, __func__, __LINE__, cppstring());
    // A table ends its cell edit, so the paste acts on its selection. A table not editing keeps its
    // selection: the escape key would clear it.
    if (core().CurrentTargetIsEditingTable())
    {
        EKeyboardEvent eCommand = kKeyCancel;
        core().AppMessage(GMsg::kKeyboardEvent, &eCommand);
    }
}

MCUndoManagerFacade& TallyscopeAppController::undoManagerForDocument()
{
    if (!m_pUndoFacade)
    {
        GUtils::AssertPreamble(m_pDynamicMenus != nullptr, __FILE__, __func__, __LINE__, cppstring());
        m_pUndoFacade = std::make_unique<MCUndoManagerFacade>(m_pDynamicMenus.get());
    }
    return *m_pUndoFacade;
}
