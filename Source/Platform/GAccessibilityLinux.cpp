#include "App/GAccessibility.h"

bool GAccessibility::OSIsScreenReaderOn()
{
    // The desktop's screen reader is not asked yet; audio feedback starts off.
    return false;
}
