#pragma once

// Run-loop modes. A timer or block scheduled in the common modes fires in every run, modal runs
// included; one scheduled in the default mode waits while a modal run is going on.
enum class ERunLoopMode
{
    kDefault,
    kModal,
    kCommon,
};
