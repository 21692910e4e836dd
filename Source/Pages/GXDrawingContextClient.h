#pragma once

#include "Base/GRealRect.h"

class GXDrawingContext;

// Something drawn into a drawing context, with bounds in page units.
class GXDrawingContextClient
{
public:
    GXDrawingContextClient() = default;
    virtual ~GXDrawingContextClient();

    virtual void XDraw(GXDrawingContext* pContext) = 0;
    virtual GRealRect GetXBounds() const = 0;
    virtual void SetXBounds(const GRealRect& bounds) = 0;
};
