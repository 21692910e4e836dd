#include "Pages/GXPaddingValue.h"

// The layout distances are already logical units here.
double GXPaddingValue::OSConvertFrom1_72ToSystemLogical(double fValue) const
{
    return fValue;
}
