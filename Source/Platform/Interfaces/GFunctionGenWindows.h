#pragma once

#include "Dialogs/Framework/GControlHost.h"

#include <cstdint>

// The signal generator's two windows of the layout, as its controller drives them: their controls by outlet
// name and which of its two faces is in front. The shell makes them while it shows its document window.
class GFunctionGenWindows : public GControlHost
{
public:
    // False when the layout gave not both windows.
    virtual bool HasWindows() const = 0;
    // 0 both out, 1 the generator in front and the amplifier out, 2 the reverse.
    virtual void orderWindowsAccordingToMode(int32_t nMode) = 0;
};
