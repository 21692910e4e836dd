/*
 * Copies menu items together with their submenus and finds, adds and removes the items a menu
 * holds by value in one vector.
 */
#include "Platform/UI/MCMenu.h"

// Clones the submenu, and through it the whole tree below, since each copy must own its own. The
// target and the represented object are plain pointers that both items then share.
MCMenuItem::MCMenuItem(const MCMenuItem& other)
    : m_sTitle(other.m_sTitle), m_bSeparator(other.m_bSeparator), m_eAction(other.m_eAction),
      m_sKeyEquivalent(other.m_sKeyEquivalent), m_nModifierMask(other.m_nModifierMask),
      m_vOtherKeys(other.m_vOtherKeys), m_nTag(other.m_nTag),
      m_pRepresentedObject(other.m_pRepresentedObject), m_eTarget(other.m_eTarget),
      m_pTarget(other.m_pTarget),
      m_pSubmenu(other.m_pSubmenu ? std::make_unique<MCMenu>(*other.m_pSubmenu) : nullptr),
      m_bEnabled(other.m_bEnabled), m_bCheckable(other.m_bCheckable), m_bChecked(other.m_bChecked),
      m_vEntryIDs(other.m_vEntryIDs)
{
}

// The copy is built first and then moved in, so a copy that throws leaves this item as it was.
MCMenuItem& MCMenuItem::operator=(const MCMenuItem& other)
{
    if (this != &other)
        *this = MCMenuItem(other);
    return *this;
}

// Defined here because deleting the submenu needs the complete MCMenu, which the header only
// declares ahead of the item.
MCMenuItem::~MCMenuItem() = default;

MCMenuItem MCMenuItem::Separator()
{
    MCMenuItem item;
    item.m_bSeparator = true;
    return item;
}

int MCMenu::IndexOfItemWithTitle(const cppstring& sTitle) const
{
    for (size_t i = 0; i < m_vItems.size(); ++i)
        if (!m_vItems[i].m_bSeparator && m_vItems[i].m_sTitle == sTitle)
            return static_cast<int>(i);
    return -1;
}

// Compares addresses, so a copy of an item is not found.
int MCMenu::IndexOfItem(const MCMenuItem* pItem) const
{
    for (size_t i = 0; i < m_vItems.size(); ++i)
        if (&m_vItems[i] == pItem)
            return static_cast<int>(i);
    return -1;
}

MCMenuItem* MCMenu::ItemWithTitle(const cppstring& sTitle)
{
    const int nIndex = IndexOfItemWithTitle(sTitle);
    return nIndex < 0 ? nullptr : &m_vItems[static_cast<size_t>(nIndex)];
}

// The returned reference lasts until the vector next changes. With 3 items, index 1 inserts before
// the second, while -1, 3 or 7 append.
MCMenuItem& MCMenu::Insert(MCMenuItem item, int nIndex)
{
    if (nIndex < 0 || nIndex >= Count())
    {
        m_vItems.push_back(std::move(item));
        return m_vItems.back();
    }
    return *m_vItems.insert(m_vItems.begin() + nIndex, std::move(item));
}

void MCMenu::RemoveItemAtIndex(int nIndex)
{
    if (nIndex >= 0 && nIndex < Count())
        m_vItems.erase(m_vItems.begin() + nIndex);
}
