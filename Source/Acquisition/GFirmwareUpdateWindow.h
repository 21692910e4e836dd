#pragma once

#include "Acquisition/SFirmwareUpdateStatus.h"

#include <cstdint>
#include <vector>

// One device's row of the firmware-update window and every status it showed, in order.
struct SFirmwareUpdateRow
{
    uint64_t m_nSourceID = 0;
    std::vector<SFirmwareUpdateStatus> m_vShown;
};

// The firmware-update window of this platform shows nothing of its own: it keeps its rows and what each
// showed, and the user may close it as soon as closing is allowed.
struct GFirmwareUpdateWindow
{
    std::vector<SFirmwareUpdateRow> m_vRows;
    bool m_bClosingAllowed = false;
};
