#pragma once

#include "Base/GRealRect.h"
#include "Pages/GXDrawingContext.h"

// A scope that limits drawing to a logical rectangle; nested scopes intersect. It saves and restores the
// whole graphics state.
class GXStClip
{
public:
    // With bLimitToUpdateRect, the clip is also kept inside the context's area to redraw when it has one.
    GXStClip(GXDrawingContext* pContext, const GRealRect& clip, bool bLimitToUpdateRect);
    ~GXStClip();

    GXStClip(const GXStClip&) = delete;
    GXStClip& operator=(const GXStClip&) = delete;

    GXDrawingContext* m_pContext; // not owned
    GXPlatformContextRef m_SavedContext;
};
