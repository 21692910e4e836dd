/*
 * Turns the application's menu descriptions into MCMenu trees and builds the insert-character menu
 * from string resources. A context menu is found by name and filled recursively: an item gets its
 * title, keys, action and target, is inserted, and then has its children built as a submenu. Items
 * keep pointers to their descriptions rather than copies, so the descriptions must last as long as
 * the menus use them. The insert-character menu is built once as a shared template, on first
 * request, and handed out as copies.
 */
#include "Shell/MCMenuUtils.h"

#include "App/GDynamicMenus.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Shell/TallyscopeAppController.h"

#include <algorithm>
#include <cwctype>
#include <optional>

namespace
{
// Empty until initInsertCharacterMenu runs; later changes to the strings show up only if that runs
// again.
std::optional<MCMenu> gInsertCharacterMenuTemplate;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Function and line come from the caller, since taken here they would name this helper.
void Assert(bool bCondition, const char* pFunction, int nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

// Several codes may share an action, as bold and italic do; the item's tag from FontTagForLabel
// then tells them apart.
struct SActionRow
{
    const wchar_t* m_pCode;
    EMenuAction m_eAction;
};

// Exact codes, first match wins. "Quit", the About items and the help book are served by the main
// menu of the other platform's layout; here they come from the file.
constexpr SActionRow kActions[] = {
    {L"Undo", EMenuAction::kUndo},
    {L"Redo", EMenuAction::kRedo},
    {L"ECut", EMenuAction::kCut},
    {L"ECpy", EMenuAction::kCopy},
    {L"EPst", EMenuAction::kPaste},
    {L"Dele", EMenuAction::kDelete},
    {L"PgSe", EMenuAction::kRunPageLayout},
    {L"TxCo", EMenuAction::kOrderFrontColorPanel},
    {L"SAll", EMenuAction::kSelectAll},
    {L"TxBd", EMenuAction::kAddFontTrait},
    {L"TxIt", EMenuAction::kAddFontTrait},
    {L"TxUn", EMenuAction::kUnderline},
    {L"FSBg", EMenuAction::kModifyFont},
    {L"FSSm", EMenuAction::kModifyFont},
    {L"Quit", EMenuAction::kHandleAppQuit},
    {L"HAKX", EMenuAction::kOrderFrontCustomAboutPanel},
    {L"HAQB", EMenuAction::kOrderFrontAboutQuorbelPanel},
    {L"HKXR", EMenuAction::kShowHelpBook},
};
} // namespace

std::unique_ptr<MCMenu>
MCMenuUtils::contextMenuFromCrossPlatformDescriptionName(const cppstring& sName,
                                                         const std::vector<cppstring>& vLeftOutTitles)
{
    GDynamicMenus* pMenus = TallyscopeAppController::appController().gDynamicMenusPtr();
    const SMenuItem* pDescription = pMenus != nullptr ? pMenus->GetRMBMenuByName(sName) : nullptr;
    // No menus loaded and an unknown name both give null, so the caller has to check the result.
    if (pDescription == nullptr)
        return nullptr;
    auto pMenu = std::make_unique<MCMenu>(sName);
    for (const SMenuItem* pChild : pDescription->m_Children)
        appendXMLMenuItem(*pChild, *pMenu);
    for (const cppstring& sTitle : vLeftOutTitles)
    {
        // Titles are taken out after the menu is built, one item for each entry in the list. A
        // title that is not found is passed over, and separators beside a removed item stay.
        const int nIndex = pMenu->IndexOfItemWithTitle(sTitle);
        if (nIndex >= 0)
            pMenu->RemoveItemAtIndex(nIndex);
    }
    return pMenu;
}

void MCMenuUtils::appendXMLMenuItem(const SMenuItem& item, MCMenu& menu)
{
    // -1 stands for the end of the menu.
    insertXMLMenuItem(item, menu, -1);
}

void MCMenuUtils::insertXMLMenuItem(const SMenuItem& item, MCMenu& menu, int nIndex)
{
    if (item.m_bSeparator)
    {
        // A separator gets no title, key, action or description pointer.
        menu.Insert(MCMenuItem::Separator(), nIndex);
        return;
    }
    MCMenuItem menuItem;
    menuItem.m_sTitle = item.m_sLabel;
    ParseHotKey(item.m_sHotKey, &menuItem.m_sKeyEquivalent, &menuItem.m_nModifierMask);
    // Has to follow ParseHotKey, because the item's own key and modifiers are left out of the
    // other keys.
    menuItem.m_vOtherKeys =
        otherKeysOfCommand(item.m_nCommand, menuItem.m_sKeyEquivalent, menuItem.m_nModifierMask);
    menuItem.m_eAction = selectorForMenuResourceID(item.m_sCommandKey);
    menuItem.m_pRepresentedObject = &item;
    menuItem.m_bCheckable = TallyscopeAppController::isCheckMarkCommand(item.m_sCommandKey);
    menuItem.m_nTag = FontTagForLabel(item.m_sLabel);
    // A tag of 0 marks an item that is not a font item. Underline has no tag, so it goes to the
    // first responder like ordinary commands.
    menuItem.m_eTarget =
        menuItem.m_nTag != 0 ? EMenuItemTarget::kFontManager : EMenuItemTarget::kFirstResponder;
    // The local item is moved from here, so the submenu must be attached to the inserted one. The
    // reference stays good because the recursion adds to the new submenu and not to this menu.
    MCMenuItem& inserted = menu.Insert(std::move(menuItem), nIndex);
    if (!item.m_Children.empty())
        appendXMLSubmenu(item, inserted);
}

void MCMenuUtils::appendXMLSubmenu(const SMenuItem& item, MCMenuItem& menuItem)
{
    // Recognised by its label, so the description must use this same string. The described
    // children are replaced by the shared characters, yet at least one is needed, since
    // insertXMLMenuItem comes here just for items with children.
    if (item.m_sLabel == Text(L"IDSX_MENU_INSERT_CHARACTER_TEXT"))
    {
        auto pSubmenu = std::make_unique<MCMenu>(insertCharacterMenuForTarget(nullptr));
        // Drops the "*" item that BuildInsertCharacterMenu puts first, so the submenu starts with
        // the characters.
        pSubmenu->RemoveItemAtIndex(0);
        menuItem.m_pSubmenu = std::move(pSubmenu);
        return;
    }
    auto pSubmenu = std::make_unique<MCMenu>(item.m_sLabel);
    pSubmenu->m_bDynamic = item.m_bDynamic;
    pSubmenu->m_pParentRepresentedObject = &item;
    for (const SMenuItem* pChild : item.m_Children)
        appendXMLMenuItem(*pChild, *pSubmenu);
    menuItem.m_pSubmenu = std::move(pSubmenu);
}

std::vector<MCMenuItem::SKey> MCMenuUtils::otherKeysOfCommand(uint32_t nCommand, const cppstring& sOwnKey,
                                                              uint32_t nOwnMask)
{
    std::vector<MCMenuItem::SKey> vKeys;
    const GDynamicMenus* pMenus = TallyscopeAppController::appController().gDynamicMenusPtr();
    // Command 0 counts as no command; without this check such an item would collect the keys of
    // any hot key whose command is 0.
    if (pMenus == nullptr || nCommand == 0)
        return vKeys;
    for (const SHotKeyItem* pHotKey : pMenus->GetHotKeys())
    {
        if (pHotKey->m_nCommand != nCommand)
            continue;
        MCMenuItem::SKey key;
        KeyEquivalentOfAccelerator(*pHotKey, &key.m_sKeyEquivalent, &key.m_nModifierMask);
        const auto Same = [&](const MCMenuItem::SKey& other) {
            return other.m_sKeyEquivalent == key.m_sKeyEquivalent &&
                   other.m_nModifierMask == key.m_nModifierMask;
        };
        // Leaves out hot keys without a key, the item's own key and repeats. If the item already
        // has "c" with Command, an accelerator Control+C comes out as the same pair and is
        // skipped.
        if (key.m_sKeyEquivalent.empty() || Same({sOwnKey, nOwnMask}) ||
            std::any_of(vKeys.begin(), vKeys.end(), Same))
            continue;
        vKeys.push_back(std::move(key));
    }
    return vKeys;
}

void MCMenuUtils::KeyEquivalentOfAccelerator(const SHotKeyItem& accelerator, cppstring* pKey,
                                             uint32_t* pModifierMask)
{
    *pModifierMask = 0;
    // Control is translated to Command and Alt to Option, so the mask made here has no Control
    // bit.
    if (accelerator.m_bControl)
        *pModifierMask |= kKeyModifierCommand;
    if (accelerator.m_bAlt)
        *pModifierMask |= kKeyModifierOption;
    *pKey = accelerator.m_sKey;
    // A letter takes Shift as its capital, as the hot-key texts give it; a key's name, in small letters as
    // the hot-key texts give it, takes the modifier.
    if (pKey->size() == 1)
    {
        wchar_t& c = (*pKey)[0];
        // Control+Shift+z gives "Z" with just the Command bit; the return below keeps Shift from
        // being added a second time as a modifier.
        c = static_cast<wchar_t>(accelerator.m_bShift ? std::towupper(static_cast<wint_t>(c))
                                                      : std::towlower(static_cast<wint_t>(c)));
        return;
    }
    // An empty key comes this way too and stays empty; otherKeysOfCommand then drops it.
    for (wchar_t& c : *pKey)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (accelerator.m_bShift)
        *pModifierMask |= kKeyModifierShift;
}

EMenuAction MCMenuUtils::selectorForMenuResourceID(const cppstring& sCode)
{
    for (const SActionRow& row : kActions)
        if (sCode == row.m_pCode)
            return row.m_eAction;
    // Any code not in the table, an empty one included, goes to the general command handler.
    return EMenuAction::kHandleMenuCommand;
}

void MCMenuUtils::ParseHotKey(const cppstring& sHotKey, cppstring* pKey, uint32_t* pModifierMask)
{
    pKey->clear();
    *pModifierMask = 0;
    bool bShift = false;
    size_t nStart = 0;
    // Walks the pieces between plus signs. The last piece sets the start one past the text's
    // length, which ends the loop; an empty text gives one empty piece and leaves the key empty
    // and the mask 0.
    while (nStart <= sHotKey.size())
    {
        size_t nEnd = sHotKey.find(L'+', nStart);
        if (nEnd == cppstring::npos)
            nEnd = sHotKey.size();
        const cppstring sPiece = sHotKey.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        // Doubled or trailing plus signs give empty pieces, which is why the plus key itself is
        // written "PLUS".
        if (sPiece.empty())
            continue;
        // The page, arrow and F5 pieces set the whole mask, replacing modifiers written before
        // them: "Cmd+PgUp" ends with just the numeric-pad bit. F11 sets nothing, which leaves the
        // item without a key.
        if (sPiece == L"Cmd")
            *pModifierMask |= kKeyModifierCommand;
        else if (sPiece == L"Opt")
            *pModifierMask |= kKeyModifierOption;
        else if (sPiece == L"Ctrl")
            *pModifierMask |= kKeyModifierControl;
        else if (sPiece == L"Shift")
            bShift = true;
        else if (sPiece == L"PgUp" || sPiece == L"PgDn")
        {
            *pKey = cppstring(
                1, static_cast<wchar_t>(sPiece == L"PgUp" ? kKeyEquivalentPageUp : kKeyEquivalentPageDown));
            *pModifierMask = kKeyModifierNumericPad;
        }
        else if (sPiece == L"LfAr" || sPiece == L"RgAr")
        {
            *pKey = cppstring(1, static_cast<wchar_t>(sPiece == L"LfAr" ? kKeyEquivalentLeftArrow
                                                                        : kKeyEquivalentRightArrow));
            *pModifierMask = kKeyModifierCommand;
        }
        else if (sPiece == L"F11")
            continue;
        else if (sPiece == L"F5")
        {
            *pKey = cppstring(1, static_cast<wchar_t>(kKeyEquivalentF5));
            *pModifierMask = kKeyModifierFunctionKey;
        }
        else if (sPiece == L"Del")
            *pKey = cppstring(1, static_cast<wchar_t>(kKeyEquivalentBackspace));
        else if (sPiece == L"PLUS")
            *pKey = L"+";
        else
        {
            *pKey = sPiece;
            // Shift shows as a capital and not in the mask, so it must stand before the letter:
            // "Cmd+Shift+S" gives "S" and "Cmd+S" gives "s", both with Command.
            if (!bShift)
                for (wchar_t& c : *pKey)
                    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        }
    }
}

int64_t MCMenuUtils::FontTagForLabel(const cppstring& sLabel)
{
    // Labels are compared with the current string resources, so a description has to take its font
    // labels from the same strings.
    if (sLabel == Text(L"IDSX_MENU_FONTSIZE_SMALLER"))
        return kFontItemTagSmaller;
    if (sLabel == Text(L"IDSX_MENU_FONTSIZE_BIGGER"))
        return kFontItemTagBigger;
    if (sLabel == Text(L"IDSX_MENU_ITALIC_TEXT"))
        return kFontItemTagItalic;
    if (sLabel == Text(L"IDSX_MENU_BOLD_TEXT"))
        return kFontItemTagBold;
    // Doubles as the sign for no font item, so the font tags themselves must not be 0.
    return 0;
}

void MCMenuUtils::initInsertCharacterMenu()
{
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    const uint64_t nCharacters = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL01");
    std::vector<cppstring> vDisplays;
    std::vector<cppstring> vCharacters;
    if (nFirst != QBXResourceStrings::kNotFound && nLast != QBXResourceStrings::kNotFound &&
        nCharacters != QBXResourceStrings::kNotFound)
    {
        const cppstring sMarker = Text(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
        // The string under the last key is an end mark and is not shown. The strings between the
        // two keys must have consecutive indexes.
        for (uint64_t n = nFirst; n < nLast; ++n)
            vDisplays.push_back(QBXResourceStrings::GetStringByIndex(n));
        // Submenu headings have no character string, so the index moves on just for the other
        // displays. A heading followed by two symbols uses the first two character strings.
        uint64_t nCharacter = nCharacters;
        for (const cppstring& sDisplay : vDisplays)
            if (sDisplay.find(sMarker) == cppstring::npos)
                vCharacters.push_back(QBXResourceStrings::GetStringByIndex(nCharacter++));
        gInsertCharacterMenuTemplate = BuildInsertCharacterMenu(sMarker, vDisplays, vCharacters);
        return;
    }
    // With any of the keys missing the template is still set, holding just the "*" item, so later
    // requests do not search again.
    gInsertCharacterMenuTemplate = BuildInsertCharacterMenu(cppstring(), {}, {});
}

MCMenu MCMenuUtils::BuildInsertCharacterMenu(const cppstring& sMarker,
                                             const std::vector<cppstring>& vDisplays,
                                             const std::vector<cppstring>& vCharacters)
{
    MCMenu templateMenu;
    MCMenuItem placeholder;
    // Put first even when there are no characters; appendXMLSubmenu relies on it when it removes
    // item 0.
    placeholder.m_sTitle = L"*";
    templateMenu.Insert(std::move(placeholder), 0);

    // The menu that takes the next character: the top level, or a submenu until it has its
    // announced number of items.
    MCMenu* pCurrent = &templateMenu;
    size_t nCharacter = 0;
    long nSubmenuSize = 0;
    long nSubmenuCount = 0;
    for (const cppstring& sDisplay : vDisplays)
    {
        if (!sMarker.empty() && sDisplay.find(sMarker) != cppstring::npos)
        {
            // A heading is marker, count, marker, title, so the search for the second marker
            // starts behind the first.
            const size_t nSecond = sDisplay.find(sMarker, sMarker.size());
            Assert(nSecond != cppstring::npos, __func__, __LINE__);
            // A heading without a second marker is skipped, and following characters go on into
            // the current menu.
            if (nSecond == cppstring::npos)
                continue;
            // With a marker "#", "#3#Greek" has its second marker at 2, which gives the count 3
            // and the title "Greek".
            nSubmenuSize =
                std::wcstol(sDisplay.substr(sMarker.size(), nSecond - sMarker.size()).c_str(), nullptr, 10);
            MCMenuItem submenuItem;
            submenuItem.m_sTitle = sDisplay.substr(nSecond + sMarker.size());
            submenuItem.m_pSubmenu = std::make_unique<MCMenu>(submenuItem.m_sTitle);
            // Points to the submenu's own heap object, so it stays valid when items of the
            // template are moved.
            pCurrent = templateMenu.Insert(std::move(submenuItem)).m_pSubmenu.get();
            nSubmenuCount = 0;
            continue;
        }
        MCMenuItem item;
        item.m_sTitle = sDisplay;
        item.m_eAction = EMenuAction::kInsertCharacter;
        // The whole code point, so characters beyond the first plane insert whole.
        if (nCharacter < vCharacters.size() && !vCharacters[nCharacter].empty())
            item.m_nTag = static_cast<int64_t>(static_cast<char32_t>(vCharacters[nCharacter][0]));
        // Advances even when no character was found, to keep the two lists in step.
        ++nCharacter;
        pCurrent->Insert(std::move(item));
        // Counted after the insert, so with a size of 3 the fourth character returns to the top
        // level, and a count of 0 still takes one.
        if (pCurrent != &templateMenu && ++nSubmenuCount >= nSubmenuSize)
            pCurrent = &templateMenu;
    }
    return templateMenu;
}

MCMenu MCMenuUtils::insertCharacterMenuForTarget(void* pTarget)
{
    if (!gInsertCharacterMenuTemplate)
        initInsertCharacterMenu();
    Assert(gInsertCharacterMenuTemplate.has_value(), __func__, __LINE__);
    // Works on a copy, so neither the targets set below nor items a caller removes touch the
    // template.
    MCMenu menu = *gInsertCharacterMenuTemplate;
    if (pTarget != nullptr)
        setTargetForAllMenuItemsOfMenu(pTarget, menu);
    return menu;
}

void MCMenuUtils::setTargetForAllMenuItemsOfMenu(void* pTarget, MCMenu& menu)
{
    for (MCMenuItem& item : menu.m_vItems)
    {
        // An item with a submenu gets no target itself; its leaves do. They store the bare
        // pointer, so the target has to outlive the menu's use.
        if (item.m_pSubmenu)
            setTargetForAllMenuItemsOfMenu(pTarget, *item.m_pSubmenu);
        else
        {
            item.m_eTarget = EMenuItemTarget::kGiven;
            item.m_pTarget = pTarget;
        }
    }
}
