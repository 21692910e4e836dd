#pragma once

#include "App/SDataBrowserState.h"

#include <cstdint>
#include <vector>

// The data source of the data browser's outline: the items it shows (the data world's exposed data sets
// and data objects, in order) and its state. The outline's own view comes with the shell's data-browser
// window; until then this is the outline.
class MCDataBrowserSource
{
public:
    virtual ~MCDataBrowserSource() = default;

    // Rebuilds the items from the application's data world; none without one.
    virtual void updateContents();
    virtual void clearContents();

    const std::vector<uint64_t>& itemIDs() const { return m_vItemIDs; }
    const std::vector<uint64_t>& selectedItemIDs() const { return m_State.m_vSelectedIDs; }
    const std::vector<uint64_t>& expandedItemIDs() const { return m_State.m_vExpandedIDs; }
    const std::vector<uint64_t>& collapsedItemIDs() const { return m_State.m_vCollapsedIDs; }
    SDevicePoint scrollPosition() const { return m_State.m_ScrollPosition; }
    void setExpandedItemIDs(const std::vector<uint64_t>& vIDs) { m_State.m_vExpandedIDs = vIDs; }
    void setSelectedItemIDs(const std::vector<uint64_t>& vIDs) { m_State.m_vSelectedIDs = vIDs; }
    // What the user does in the outline: collapse items and scroll.
    void setCollapsedItemIDs(const std::vector<uint64_t>& vIDs) { m_State.m_vCollapsedIDs = vIDs; }
    void setScrollPosition(SDevicePoint position) { m_State.m_ScrollPosition = position; }

private:
    std::vector<uint64_t> m_vItemIDs;
    SDataBrowserState m_State;
};
