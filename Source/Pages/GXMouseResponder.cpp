/*
 * Supplies the out-of-line destructor and a default mouse capture that does nothing.
 */
#include "Pages/GXMouseResponder.h"

GXMouseResponder::~GXMouseResponder() = default;

void GXMouseResponder::OS_XCaptureMouse(bool /*bCapture*/)
{
}
