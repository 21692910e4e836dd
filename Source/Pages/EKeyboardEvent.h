#pragma once

#include <cstdint>

// A key press as page objects see it, made by the platform from a key-down event.
enum EKeyboardEvent : int32_t
{
    kKeyNone = 0,
    kKeyLeft = 1,
    kKeyRight = 2,
    kKeyUp = 3,
    kKeyDown = 4,
    kKeyDelete = 5, // delete and forward delete
    kKeyCancel = 6, // Escape
    kKeyReturn = 7,
    kKeyTab = 8,
    kKeyPageUp = 9,
    kKeyPageDown = 10,
    kKeyHome = 11,
    kKeyEnd = 12,
    kKeySpace = 13,
    kKeyBackTab = 14,
    kKeyInsert = 15,
    kKeyLowerD = 17, // d without the command key
    kKeyUpperD = 18, // D without the command key
};
