#pragma once

#include <cstdint>
#include <vector>

// The question of message 489 to a page object: the objects beyond the page it refers to. With m_bOwn the
// objects that belong to it and go wherever it goes (a graph's bulk source and its output), else those it
// shows (columns and what they are calculated from). The object appends their IDs. With m_bDeleting the
// objects are about to be deleted: what a copy takes along but that outlives the object is left out.
struct SNonPageRefIDs
{
    bool m_bOwn = false;
    bool m_bDeleting = false;
    std::vector<uint64_t> m_vIDs;
};
