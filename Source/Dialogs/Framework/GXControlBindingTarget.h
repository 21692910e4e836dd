#pragma once

#include <cstdint>

class GXControlBinding;

// The control that caused a change of a bound value.
enum EValueChangeType : int32_t
{
    kValueChangeStepper = 0,
    kValueChangeSlider = 1,
    kValueChangeTextChanged = 2,
    kValueChangeTextEditEnded = 3,
};

// Told when the user changes a bound value.
class GXControlBindingTarget
{
public:
    virtual ~GXControlBindingTarget() = default;
    virtual void OnValueChanged(GXControlBinding* pBinding, double fValue, EValueChangeType eType) = 0;
};
