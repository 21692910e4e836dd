/*
 * Supplies the default hit test, plain containment in m_Bounds.
 */
#include "Video/GXControl.h"

GXControl::~GXControl() = default;

bool GXControl::PtIsInside(SRealPoint point)
{
    return m_Bounds.IsInside(point);
}
