#pragma once

#include "Pages/Types/SDevicePoint.h"

#include <cstdint>
#include <vector>

// What the data browser's outline shows: its selection, which items are open and where it is scrolled.
// A command that changes the data sets reads it first (message 117) and gives it back afterwards (118),
// so that the rebuilt outline looks as before.
struct SDataBrowserState
{
    std::vector<uint64_t> m_vSelectedIDs;
    std::vector<uint64_t> m_vExpandedIDs;
    std::vector<uint64_t> m_vCollapsedIDs;
    SDevicePoint m_ScrollPosition;
};
