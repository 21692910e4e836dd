#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SMenuItem;

// What a menu item does when chosen: the standard actions of the text views and windows, the insert
// character action, or the application controller's command handling.
enum class EMenuAction
{
    kNone,
    kHandleMenuCommand,
    kUndo,
    kRedo,
    kCut,
    kCopy,
    kPaste,
    kDelete,
    kRunPageLayout,
    kOrderFrontColorPanel,
    kSelectAll,
    kAddFontTrait,
    kUnderline,
    kModifyFont,
    kInsertCharacter,
    kHandleAppQuit,
    kOrderFrontCustomAboutPanel,
    kOrderFrontAboutQuorbelPanel,
    kShowHelpBook,
    // The entries the application controller adds to dynamic submenus.
    kHandleDynamicMenuItem,
    kHandleChangeUnitsMenu,
    kHandleGoToPageMenuItem,
};

// Modifier flags of key equivalents and key events. On this platform Command is the Ctrl key, Option
// the Alt key and Control the Super key; the numeric-pad and function-key flags stand for no modifier.
enum EKeyModifier : uint32_t
{
    kKeyModifierShift = 1u << 0,
    kKeyModifierControl = 1u << 1,
    kKeyModifierOption = 1u << 2,
    kKeyModifierCommand = 1u << 3,
    kKeyModifierNumericPad = 1u << 4,
    kKeyModifierFunctionKey = 1u << 5,
};

// Keys of key equivalents outside the printable characters.
constexpr char32_t kKeyEquivalentPageUp = 0xF72C;
constexpr char32_t kKeyEquivalentPageDown = 0xF72D;
constexpr char32_t kKeyEquivalentLeftArrow = 0xF702;
constexpr char32_t kKeyEquivalentRightArrow = 0xF703;
constexpr char32_t kKeyEquivalentF5 = 0xF708;
constexpr char32_t kKeyEquivalentBackspace = 0x0008;

// The tags of the font items, from which the font panel reads the trait or the size step.
constexpr int64_t kFontItemTagItalic = 1;
constexpr int64_t kFontItemTagBold = 2;
constexpr int64_t kFontItemTagBigger = 3;
constexpr int64_t kFontItemTagSmaller = 4;

// Who receives an item's action.
enum class EMenuItemTarget
{
    kFirstResponder,
    kFontManager,
    kGiven,
};

class MCMenu;

// One item of a menu; separators have nothing but the flag. Copies copy the submenu too.
struct MCMenuItem
{
    MCMenuItem() = default;
    MCMenuItem(const MCMenuItem& other);
    MCMenuItem& operator=(const MCMenuItem& other);
    MCMenuItem(MCMenuItem&&) = default;
    MCMenuItem& operator=(MCMenuItem&&) = default;
    ~MCMenuItem();

    static MCMenuItem Separator();

    cppstring m_sTitle;
    bool m_bSeparator = false;
    EMenuAction m_eAction = EMenuAction::kNone;
    // Empty for none; a name such as "return" for keys that are not one character.
    cppstring m_sKeyEquivalent;
    uint32_t m_nModifierMask = 0;
    // Further keys that act as the item (the menu file's accelerators of its command), in the form of the
    // key equivalent; they are not shown.
    struct SKey
    {
        cppstring m_sKeyEquivalent;
        uint32_t m_nModifierMask = 0;
    };
    std::vector<SKey> m_vOtherKeys;
    int64_t m_nTag = 0;
    // The menu-file item the command is taken from; not owned.
    const SMenuItem* m_pRepresentedObject = nullptr;
    EMenuItemTarget m_eTarget = EMenuItemTarget::kFirstResponder;
    void* m_pTarget = nullptr;
    std::unique_ptr<MCMenu> m_pSubmenu;
    // What validation last set: the item is enabled, shows a check mark when it can take one.
    bool m_bEnabled = true;
    bool m_bCheckable = false;
    bool m_bChecked = false;
    // An entry of a dynamic submenu keeps the IDs of what it names (a source; a source and a channel; a
    // data set; a page), so that it acts on that object even when the list changed after it was built.
    std::vector<uint64_t> m_vEntryIDs;
};

// A platform-neutral menu: the shell builds these from the menu file and the GTK layer shows them.
class MCMenu
{
public:
    explicit MCMenu(cppstring sTitle = cppstring()) : m_sTitle(std::move(sTitle)) {}

    cppstring m_sTitle;
    // Filled by the application controller each time it opens.
    bool m_bDynamic = false;
    // The controller hears of each item's action before it runs (the Edit menu).
    bool m_bAnnouncesActions = false;
    // The menu-file item whose submenu this is; null for top-level and run-time menus.
    const SMenuItem* m_pParentRepresentedObject = nullptr;
    std::vector<MCMenuItem> m_vItems;

    // The item's position, separators counted; -1 when the item is not in this menu.
    int IndexOfItem(const MCMenuItem* pItem) const;

    // -1 when no item has the title.
    int IndexOfItemWithTitle(const cppstring& sTitle) const;
    MCMenuItem* ItemWithTitle(const cppstring& sTitle);
    // At the index, or appended for -1; the item in its place.
    MCMenuItem& Insert(MCMenuItem item, int nIndex = -1);
    void RemoveItemAtIndex(int nIndex);
    int Count() const { return static_cast<int>(m_vItems.size()); }
};
