#pragma once

#include <cstdint>

// Holds off idle sleep through the login manager's inhibition lock while activity is reported: the first
// report takes the lock, Release gives it back. Without a system bus or login manager nothing is held and
// that is traced once. Main thread only.
class GKeepAwake
{
public:
    GKeepAwake() = delete;

    // The activity kind of the reports (network activity).
    static constexpr int32_t kNetworkActivity = 2;

    static void UpdateSystemActivity(int32_t nKind);
    static void Release();
    static bool IsHeld();
};
