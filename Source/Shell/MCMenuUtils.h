#pragma once

#include "Base/QBXTypes.h"
#include "Platform/UI/MCMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SHotKeyItem;
struct SMenuItem;

// Turns the menu file's descriptions (SMenuItem trees of GDynamicMenus) into menus, and builds the
// insert-character menu, whose items put one character into the text being edited. Main thread only.
class MCMenuUtils
{
public:
    MCMenuUtils() = delete;

    // A new menu titled with the name holding the items of the menu file's context menu of that name, but
    // for the items of the titles left out; null when the file has none.
    static std::unique_ptr<MCMenu>
    contextMenuFromCrossPlatformDescriptionName(const cppstring& sName,
                                                const std::vector<cppstring>& vLeftOutTitles = {});
    static void appendXMLMenuItem(const SMenuItem& item, MCMenu& menu);
    // -1 appends.
    static void insertXMLMenuItem(const SMenuItem& item, MCMenu& menu, int nIndex);
    static void appendXMLSubmenu(const SMenuItem& item, MCMenuItem& menuItem);
    static EMenuAction selectorForMenuResourceID(const cppstring& sCode);

    // The key and modifiers of a hot-key text such as "Cmd+Shift+S"; no text gives no key and no mask.
    static void ParseHotKey(const cppstring& sHotKey, cppstring* pKey, uint32_t* pModifierMask);
    // The same of one of the menu file's accelerators: its Ctrl is the Command key, its Alt the Option key.
    static void KeyEquivalentOfAccelerator(const SHotKeyItem& accelerator, cppstring* pKey,
                                           uint32_t* pModifierMask);
    // The keys the menu file's accelerators give the command, but for the item's own key and repeats.
    static std::vector<MCMenuItem::SKey> otherKeysOfCommand(uint32_t nCommand, const cppstring& sOwnKey,
                                                            uint32_t nOwnMask);
    // The tag of the font items: 2 bold, 1 italic, 3 bigger, 4 smaller, else 0.
    static int64_t FontTagForLabel(const cppstring& sLabel);

    // -- The insert-character menu. The template is built once, from the strings files, on first use.
    static void initInsertCharacterMenu();
    // The template from its marker, display texts and characters: a placeholder item "*" first, then an
    // item per display text (the character's code point as its tag), and a submenu of the next n items
    // for each text of the form marker, n, marker, title.
    static MCMenu BuildInsertCharacterMenu(const cppstring& sMarker, const std::vector<cppstring>& vDisplays,
                                           const std::vector<cppstring>& vCharacters);
    // A copy of the template; with a target, every item without a submenu acts on it.
    static MCMenu insertCharacterMenuForTarget(void* pTarget);
    static void setTargetForAllMenuItemsOfMenu(void* pTarget, MCMenu& menu);
    // --
};
