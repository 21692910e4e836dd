#include "Platform/Responder/GDialogResponder.h"

#include <utility>

GDialogResponder::ColorPickerHandler GDialogResponder::sColorPickerHandler;

void GDialogResponder::SetColorPickerHandler(ColorPickerHandler handler)
{
    sColorPickerHandler = std::move(handler);
}

bool GDialogResponder::RunColorPicker(SColor* pColor)
{
    if (!sColorPickerHandler || pColor == nullptr)
        return false;
    // The handler may replace itself while it runs.
    const ColorPickerHandler handler = sColorPickerHandler;
    return handler(pColor);
}
