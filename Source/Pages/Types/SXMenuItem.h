#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The item the user chose in a menu a page element popped up: its title and its index in its menu.
struct SXMenuItem
{
    cppstring m_sTitle;
    int32_t m_nIndex = -1;
};
