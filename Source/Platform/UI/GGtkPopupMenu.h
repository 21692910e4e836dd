#pragma once

#include "Base/QBXTypes.h"
#include "Pages/Types/SXMenuItem.h"

#include <cstdint>
#include <functional>
#include <vector>

typedef struct _GtkMenu GtkMenu;

// A menu of titles popped up at the pointer, as a context menu for the event in progress. It returns at
// once; the chosen item and the menu's closing come back through the callbacks (the choice first).
class GGtkPopupMenu
{
public:
    using Chosen = std::function<void(const SXMenuItem& item)>;
    using Closed = std::function<void()>;

    GGtkPopupMenu() = delete;

    // False, and no menu, without a display or without titles.
    static bool PopUpAtPointer(const std::vector<cppstring>& vTitles, Chosen chosen, Closed closed);
    // The same, with each title "-" a separator and the item at the index (none for -1) checked; indices
    // count the separators.
    static bool PopUpAtPointer(const std::vector<cppstring>& vTitles, int32_t nChecked, Chosen chosen,
                               Closed closed);
    // The menu that is up, or null.
    static GtkMenu* Current();

private:
    static bool PopUpMenu(const std::vector<cppstring>& vTitles, int32_t nChecked, bool bSeparators,
                          Chosen chosen, Closed closed);
};
