/*
 * Hit test against m_Rect, which subclasses may override for another shape.
 */
#include "Pages/GBaseControl.h"

GBaseControl::~GBaseControl() = default;

bool GBaseControl::PtIsInside(SRealPoint point)
{
    return m_Rect.IsInside(point);
}
