/*
 * Narrows the context's Cairo clip for the object's lifetime: the constructor saves the state and
 * clips, the destructor restores it.
 */
#include "Pages/GXStClip.h"

#include <cairo.h>

GXStClip::GXStClip(GXDrawingContext* pContext, const GRealRect& clip, bool bLimitToUpdateRect)
    : m_pContext(pContext)
{
    if (m_pContext == nullptr || m_pContext->GetGraphicsContext() == nullptr)
        return;
    GRealRect rect = clip;
    if (bLimitToUpdateRect && !m_pContext->m_UpdateRect.IsEmpty())
        rect = rect.Intersect(m_pContext->m_UpdateRect);
    m_SavedContext = m_pContext->m_GraphicsContext;
    cairo_t* pCairo = m_SavedContext.Get();
    cairo_save(pCairo);
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(rect);
    // A path left from earlier drawing would otherwise become part of the clip.
    cairo_new_path(pCairo);
    cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
    cairo_clip(pCairo);
}

GXStClip::~GXStClip()
{
    // Set only past the constructor's early return, so each restore matches a save.
    if (m_SavedContext.Get() != nullptr)
        cairo_restore(m_SavedContext.Get());
}
