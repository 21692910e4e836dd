#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"

#include <cstdint>

class GXDrawingContext;
struct SXMouseState;

// One control of a controller bar: drawn by the bar into its page object's drawing and hit by the page
// object's mouse events, in page units of the object.
class GXControl
{
public:
    explicit GXControl(int32_t nControlID) : m_nControlID(nControlID) {}
    virtual ~GXControl();
    GXControl(const GXControl&) = delete;
    GXControl& operator=(const GXControl&) = delete;

    virtual bool PtIsInside(SRealPoint point);
    virtual void HandleMouseDown(const SXMouseState& state) = 0;
    virtual void HandleMouseUp(const SXMouseState& state) = 0;
    virtual void XDraw(GXDrawingContext* pContext) = 0;

    int32_t m_nControlID;
    GRealRect m_Bounds;
    bool m_bSizeSet = false;
    // At the origin: its width and height are the control's size.
    GRealRect m_NaturalSize;
    bool m_bShowsTooltip = true;
};
