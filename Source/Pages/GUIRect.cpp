/*
 * Sets the shared shape class up as a rectangle: it passes true for the rectangle flag, at
 * construction and for the default options, and draws with OSRectangle.
 */
#include "Pages/GUIRect.h"

#include "Pages/GXStPen.h"

GUIRect::GUIRect(GStdObject* pParent) : GUIOvalAndRect(kStdObjectTypePageRectangle, pParent, true)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIRect::~GUIRect() = default;

SGUIOvalAndRectDlgOptions GUIRect::GetDefaultSGUIOvalAndRectDlgOptions()
{
    return GUIOvalAndRect::GetDefaultSGUIOvalAndRectDlgOptions(true);
}

void GUIRect::DrawShape(GXStPen& pen, const GRealRect& interior)
{
    pen.OSRectangle(interior);
}
