// The context menus of the two field editors: the text view's own menu, less its writing-direction item,
// completed by the menu file's descriptions for text objects and annotations.
#include "Shell/MCWindowController.h"

#include "App/GDynamicMenus.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Shell/MCMenuUtils.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
const cppstring kWritingDirectionTitle = L"Writing Direction";

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

const SMenuItem* Description(const wchar_t* pNameKey)
{
    // The menu is looked up by the text stored under the key, not by the key itself. No menu
    // manager and an unknown name both give null; the assertion carries the key, which tells the
    // two menus apart.
    GDynamicMenus* pMenus = TallyscopeAppController::appController().gDynamicMenusPtr();
    const SMenuItem* pDescription = pMenus != nullptr ? pMenus->GetRMBMenuByName(Text(pNameKey)) : nullptr;
    GUtils::AssertPreamble(pDescription != nullptr, __FILE__, __func__, __LINE__, cppstring(pNameKey));
    return pDescription;
}
} // namespace

void MCWindowController::_setupTextContextMenus()
{
    // Both descriptions are fetched before either menu is touched, so if one is absent both
    // context menus stay as they were.
    const SMenuItem* pText = Description(L"IDSX_RMB_TEXT");
    const SMenuItem* pAnnotation = Description(L"IDSX_RMB_TEXT_ANNOTATION");
    if (pText == nullptr || pAnnotation == nullptr)
        return;
    const std::pair<MCMenu*, const SMenuItem*> menus[] = {{&m_TextObjectEditorContextMenu, pText},
                                                          {&m_TextAnnotationEditorContextMenu, pAnnotation}};
    for (const auto& [pMenu, pDescription] : menus)
    {
        MCMenu& menu = *pMenu;
        // Starting again from the editor's menu drops what an earlier call added.
        menu = m_TextObjectEditorMenu;
        menu.RemoveItemAtIndex(menu.IndexOfItemWithTitle(kWritingDirectionTitle));
        int nIndex = 0;
        for (const SMenuItem* pItem : pDescription->m_Children)
        {
            // Children 0 and 1 go in at the top, with no look for duplicates. Later labelled ones
            // are added only if no item has their title yet, so a command the editor's menu
            // already offers is not listed twice; separators are added regardless.
            if (nIndex < 2)
                MCMenuUtils::insertXMLMenuItem(*pItem, menu, nIndex);
            else if (pItem->m_sLabel == Text(L"IDSX_INSERT_CHARACTER"))
                _setupContextMenus_addInsertCharacterItemToContextMenu(menu);
            else if (!pItem->m_bSeparator && !pItem->m_sLabel.empty() &&
                     menu.IndexOfItemWithTitle(pItem->m_sLabel) < 0)
                MCMenuUtils::appendXMLMenuItem(*pItem, menu);
            else if (pItem->m_bSeparator)
                MCMenuUtils::appendXMLMenuItem(*pItem, menu);
            // Skipped children count too, so the index stays the child's position in the
            // description.
            ++nIndex;
        }
    }
}

void MCWindowController::_setupContextMenus_addInsertCharacterItemToContextMenu(MCMenu& menu)
{
    menu.Insert(MCMenuItem::Separator());
    MCMenuItem item;
    item.m_sTitle = Text(L"IDSX_INSERT_CHARACTER");
    auto pSubmenu = std::make_unique<MCMenu>(MCMenuUtils::insertCharacterMenuForTarget(nullptr));
    // Entry 0 is dropped by position, so a change to what insertCharacterMenuForTarget puts first
    // changes what this submenu lacks.
    pSubmenu->RemoveItemAtIndex(0);
    item.m_pSubmenu = std::move(pSubmenu);
    menu.Insert(std::move(item));
}
