#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"

#include <cstdint>

class GXDrawingContext;

// The base of an on-page control with a rectangle and a hit test.
class GBaseControl
{
public:
    GBaseControl() = default;
    virtual ~GBaseControl();

    virtual bool PtIsInside(SRealPoint point);

    virtual void XDraw(GXDrawingContext* pContext) = 0;
    virtual bool XMouseDown(const SRealPoint& point) = 0;
    virtual void XMouseMove(const SRealPoint& point) = 0;
    virtual void XMouseUp(const SRealPoint& point) = 0;

    int32_t m_nControlID = 25;
    GRealRect m_Rect;
    bool m_bPressed = false;
    GRealRect m_ContentRect;
    int32_t m_nState = 0;
    bool m_bEnabled = true;
};
