/*
 * Clears the view's whole bounds to transparent, whatever part is dirty, and restores the cairo
 * state so that the clear operator does not affect later drawing.
 */
#include "Platform/Views/MCTransparentView.h"

#include <cairo.h>

void MCTransparentView::drawRect(const SXSystemRect& /*dirty*/)
{
    cairo_t* pCairo = CurrentGraphicsContext();
    if (pCairo == nullptr)
        return;
    const SXSystemRect bounds = GetBounds();
    cairo_save(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(pCairo, bounds.x, bounds.y, bounds.width, bounds.height);
    cairo_fill(pCairo);
    cairo_restore(pCairo);
}
