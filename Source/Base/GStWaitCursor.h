#pragma once

#include <cstdint>

// Shows that lengthy work is going on for as long as it lives, on the main thread. Scopes nest; this
// platform only counts them and changes no cursor.
class GStWaitCursor
{
public:
    GStWaitCursor();
    virtual ~GStWaitCursor();
    GStWaitCursor(const GStWaitCursor&) = delete;
    GStWaitCursor& operator=(const GStWaitCursor&) = delete;

    // The number of scopes now alive.
    static int32_t sNestLevel;
};
