#pragma once

#include "Base/SColor.h"

#include <functional>

// Where the core's modal pickers go. The application shell installs handlers that show real windows; tests
// install handlers that answer and record. Without a handler, a picker is cancelled and changes nothing.
class GDialogResponder
{
public:
    GDialogResponder() = delete;

    // Answers true on OK, with the chosen colour in the record.
    using ColorPickerHandler = std::function<bool(SColor* pColor)>;

    static void SetColorPickerHandler(ColorPickerHandler handler);
    static bool RunColorPicker(SColor* pColor);

private:
    static ColorPickerHandler sColorPickerHandler;
};
