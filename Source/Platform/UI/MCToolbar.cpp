/*
 * Holds the toolbar's items in order, making its own kinds itself and asking the delegate for the
 * others. loadItems() fills the list once; later insertions, removals and moves end in changed(),
 * which saves the arrangement and then notifies the view. Size, display mode and validation
 * changes notify without saving. One configuration store serves all toolbars, so it has to be set
 * before a toolbar loads if a kept arrangement is to be found.
 */
#include "Platform/UI/MCToolbar.h"

#include <algorithm>

const cppstring MCToolbar::ksSeparatorItemIdentifier = L"ToolbarSeparatorItem";
const cppstring MCToolbar::ksSpaceItemIdentifier = L"ToolbarSpaceItem";
const cppstring MCToolbar::ksFlexibleSpaceItemIdentifier = L"ToolbarFlexibleSpaceItem";
const cppstring MCToolbar::ksCustomizeToolbarItemIdentifier = L"ToolbarCustomizeToolbarItem";

namespace
{
MCToolbar::SConfigurationStore gStore;

// Items of these kinds need no delegate: they pass the allowed list unasked and are left out of
// validation.
bool IsOwnItem(const cppstring& sIdentifier)
{
    return sIdentifier == MCToolbar::ksSeparatorItemIdentifier ||
           sIdentifier == MCToolbar::ksSpaceItemIdentifier ||
           sIdentifier == MCToolbar::ksFlexibleSpaceItemIdentifier ||
           sIdentifier == MCToolbar::ksCustomizeToolbarItemIdentifier;
}
} // namespace

void MCToolbar::setConfigurationStore(SConfigurationStore store)
{
    gStore = std::move(store);
}

MCToolbar::MCToolbar(cppstring sIdentifier, MCToolbarDelegate* pDelegate)
    : m_sIdentifier(std::move(sIdentifier)), m_pDelegate(pDelegate)
{
}

void MCToolbar::loadItems()
{
    if (m_bLoaded || m_pDelegate == nullptr)
        return;
    // Set before the delegate is called, so a nested loadItems() from one of its callbacks returns
    // at once.
    m_bLoaded = true;
    std::vector<cppstring> vIdentifiers;
    // Calling an empty std::function throws, so m_Load is tested first. When it returns true its
    // list is used even if empty, and the defaults are not consulted.
    bool bKept = m_bAutosavesConfiguration && gStore.m_Load && gStore.m_Load(m_sIdentifier, &vIdentifiers);
    if (bKept)
    {
        // Only what may stand in the toolbar now.
        const std::vector<cppstring> vAllowed = m_pDelegate->toolbarAllowedItemIdentifiers(*this);
        // Kept A, B, separator with A and C allowed leaves A, separator: B goes, and C is not
        // added.
        std::erase_if(
            vIdentifiers, [&](const cppstring& s)
            { return std::find(vAllowed.begin(), vAllowed.end(), s) == vAllowed.end() && !IsOwnItem(s); });
    }
    else
        vIdentifiers = m_pDelegate->toolbarDefaultItemIdentifiers(*this);
    for (const cppstring& sIdentifier : vIdentifiers)
    {
        std::shared_ptr<MCToolbarItem> pItem = makeItem(sIdentifier, true);
        // An identifier without an item is skipped; the others keep their order.
        if (!pItem)
            continue;
        // The delegate hears of the item before it joins the list, so items() does not contain it
        // yet.
        m_pDelegate->toolbarWillAddItem(*this, pItem);
        m_vItems.push_back(std::move(pItem));
    }
    // Notifies directly instead of through changed(), so loading does not write the filtered
    // arrangement back to the store.
    if (m_OnChanged)
        m_OnChanged();
}

std::shared_ptr<MCToolbarItem> MCToolbar::makeItem(const cppstring& sIdentifier, bool bWillBeInserted)
{
    if (IsOwnItem(sIdentifier))
        return std::make_shared<MCToolbarItem>(sIdentifier);
    return m_pDelegate != nullptr
               ? m_pDelegate->toolbarItemForItemIdentifier(*this, sIdentifier, bWillBeInserted)
               : nullptr;
}

std::shared_ptr<MCToolbarItem> MCToolbar::itemAtIndex(size_t nIndex) const
{
    return nIndex < m_vItems.size() ? m_vItems[nIndex] : nullptr;
}

std::vector<cppstring> MCToolbar::arrangement() const
{
    std::vector<cppstring> vIdentifiers;
    for (const auto& pItem : m_vItems)
        vIdentifiers.push_back(pItem->itemIdentifier());
    return vIdentifiers;
}

void MCToolbar::insertItemWithItemIdentifier(const cppstring& sIdentifier, size_t nIndex)
{
    std::shared_ptr<MCToolbarItem> pItem = makeItem(sIdentifier, true);
    if (!pItem)
        return;
    m_pDelegate->toolbarWillAddItem(*this, pItem);
    // The index is held to the list's size: with 3 items, 9 becomes 3, which is the end.
    m_vItems.insert(m_vItems.begin() + static_cast<std::ptrdiff_t>(std::min(nIndex, m_vItems.size())), pItem);
    changed();
}

void MCToolbar::removeItemAtIndex(size_t nIndex)
{
    if (nIndex >= m_vItems.size())
        return;
    // This reference keeps the item alive after the erase, so the delegate can still be handed it.
    const std::shared_ptr<MCToolbarItem> pItem = m_vItems[nIndex];
    m_vItems.erase(m_vItems.begin() + static_cast<std::ptrdiff_t>(nIndex));
    if (m_pDelegate != nullptr)
        m_pDelegate->toolbarDidRemoveItem(*this, pItem);
    changed();
}

void MCToolbar::moveItem(size_t nFrom, size_t nTo)
{
    if (nFrom >= m_vItems.size() || nTo >= m_vItems.size() || nFrom == nTo)
        return;
    std::shared_ptr<MCToolbarItem> pItem = m_vItems[nFrom];
    m_vItems.erase(m_vItems.begin() + static_cast<std::ptrdiff_t>(nFrom));
    // nTo is the item's final position, counted after the erase: moving 0 to 2 in A B C D leaves B
    // C D, then gives B C A D. The range check above keeps nTo within the shortened list.
    m_vItems.insert(m_vItems.begin() + static_cast<std::ptrdiff_t>(nTo), std::move(pItem));
    changed();
}

void MCToolbar::setSizeMode(ESizeMode eMode)
{
    m_eSizeMode = eMode;
    if (m_OnChanged)
        m_OnChanged();
}

void MCToolbar::setDisplayMode(EDisplayMode eMode)
{
    m_eDisplayMode = eMode;
    if (m_OnChanged)
        m_OnChanged();
}

void MCToolbar::validateVisibleItems()
{
    if (m_pDelegate == nullptr)
        return;
    bool bChanged = false;
    for (const auto& pItem : m_vItems)
    {
        if (IsOwnItem(pItem->itemIdentifier()))
            continue;
        const bool bEnabled = m_pDelegate->validateToolbarItem(*pItem);
        // Compared before the next line overwrites the old state; one differing item is enough for
        // a single notification at the end.
        bChanged = bChanged || bEnabled != pItem->m_bEnabled;
        pItem->m_bEnabled = bEnabled;
    }
    if (bChanged && m_OnChanged)
        m_OnChanged();
}

void MCToolbar::setNeedsDisplay()
{
    if (m_OnChanged)
        m_OnChanged();
}

void MCToolbar::changed()
{
    if (m_bAutosavesConfiguration && gStore.m_Save)
        gStore.m_Save(m_sIdentifier, arrangement());
    if (m_OnChanged)
        m_OnChanged();
}
