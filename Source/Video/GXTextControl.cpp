/*
 * Draws and measures a bar's text with the same font spec.
 */
#include "Video/GXTextControl.h"

#include "Pages/GXStTextPen.h"

GXTextControl::~GXTextControl() = default;

void GXTextControl::XDraw(GXDrawingContext* pContext)
{
    if (pContext == nullptr)
        return;
    // Set on each draw, because the bar may have replaced the whole font spec since the last one.
    m_FontSpec.m_nJustification = 1;
    const GXStTextPen pen(pContext, &m_FontSpec);
    pen.OSDrawInRect(m_sText, m_Bounds, m_Bounds);
}

SRealPoint GXTextControl::GetTextExtent(GXDrawingContext* pContext, const cppstring& sText) const
{
    if (pContext == nullptr)
        return SRealPoint{0, 0};
    const GXStTextPen pen(pContext, &m_FontSpec);
    return pen.OSGetDrawAtPointExtent(sText);
}
