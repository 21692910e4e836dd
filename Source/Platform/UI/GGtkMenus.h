#pragma once

#include "Platform/UI/MCMenu.h"

#include <functional>
#include <utility>
#include <vector>

typedef struct _GtkAccelGroup GtkAccelGroup;
typedef struct _GtkMenuShell GtkMenuShell;
typedef struct _GtkWidget GtkWidget;

// Shows the shell's menus in GTK: each item of a menu becomes a GtkMenuItem (a separator, a submenu or
// an item whose activation reaches the handler with its menu), and an item's keys with Ctrl, Alt or Super
// become accelerators; its own key without them is only shown, the window acting on such keys. The menus
// must outlive the widgets made from them.
class GGtkMenus
{
public:
    using Chosen = std::function<void(const MCMenu& menu, const MCMenuItem& item)>;
    // Asked before a submenu opens and before an accelerator acts: a dynamic submenu is first refilled,
    // then each item answers whether it is enabled, its title and check mark following its model.
    struct Validation
    {
        std::function<void(MCMenu& menu)> m_Update;
        std::function<bool(MCMenuItem& item, const MCMenu& menu)> m_Validate;
    };

    GGtkMenus() = delete;

    // Replaces the shell's items by the menu's.
    static void Fill(GtkMenuShell* pShell, const MCMenu& menu, GtkAccelGroup* pAccelerators, Chosen chosen,
                     Validation validation = {});
    // The shell's items take the menu's titles, enabled states and check marks.
    static void Validate(GtkMenuShell* pShell, MCMenu& menu, const Validation& validation);
    // The GDK key and modifiers of an item's key equivalent: Command is Ctrl, Option Alt, Control Super, an
    // upper-case letter adds Shift; false for no key or one GDK does not know.
    static bool Accelerator(const MCMenuItem& item, unsigned* pKey, unsigned* pModifiers);
    static bool Accelerator(const cppstring& sKeyEquivalent, uint32_t nModifierMask, unsigned* pKey,
                            unsigned* pModifiers);
    // Every key of the item as GDK key and modifiers, its own first, each once.
    static std::vector<std::pair<unsigned, unsigned>> Accelerators(const MCMenuItem& item);
    // Neither Ctrl, Alt nor Super: a key that a focused control may type or use.
    static bool IsPlainKey(unsigned nModifiers);
    // A key event's key and modifiers as the accelerators give them: small letters, Tab for the back tab,
    // Delete for the backspace key.
    static std::pair<unsigned, unsigned> KeyOfEvent(unsigned nKeyval, unsigned nGdkState);
    // The menus of a layout's menu bar with their titles (resource keys resolved) and empty submenus.
    static MCMenu ModelOfMenuBar(GtkMenuShell* pShell);
    // The EKeyModifier flags of GDK modifiers.
    static uint32_t ModifiersOfEvent(unsigned nGdkState);
};
