#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>

class MCToolbarItem;
struct SToolBarItem;

// One entry of the menu file's toolbar list with the toolbar item made from it (none for a separator).
// Copies share the item.
class MCToolbarItemRecord
{
public:
    explicit MCToolbarItemRecord(SToolBarItem* pEntry);

    // Numbers the separator entries in the order their records are made.
    static int32_t& separatorCounter();

    // The command code; "Separator#<n>" for a separator.
    cppstring itemIdentifier() const;

    SToolBarItem* xplatToolbarItemPtr = nullptr;
    std::shared_ptr<MCToolbarItem> toolbarItem;
    bool isCustomViewItem = false;
    int32_t counter = 0;
    bool inMainToolbar = false;
    // The icon's name in the regular size: every "24" of the small one's name becomes "32".
    cppstring largeIconName;
};
