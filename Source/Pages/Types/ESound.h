#pragma once

#include <cstdint>

// The sound effects, in the order of the timer dialog's list.
enum ESound : int32_t
{
    eSoundAlarm = 0,
    eSoundApplause = 1,
    eSoundBabyCry = 2,
    eSoundClick = 3,
    eSoundChime = 4,
    eSoundBark = 5,
    eSoundCashTill = 6,
};
