/*
 * Sets the shared shape class up as an oval: it passes false for the rectangle flag, draws with
 * OSOval and reports itself transparent whatever its fill.
 */
#include "Pages/GUIOval.h"

#include "Pages/GXStPen.h"

GUIOval::GUIOval(GStdObject* pParent) : GUIOvalAndRect(kStdObjectTypePageOval, pParent, false)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIOval::~GUIOval() = default;

SGUIOvalAndRectDlgOptions GUIOval::GetDefaultSGUIOvalAndRectDlgOptions()
{
    return GUIOvalAndRect::GetDefaultSGUIOvalAndRectDlgOptions(false);
}

void GUIOval::DrawShape(GXStPen& pen, const GRealRect& interior)
{
    pen.OSOval(interior);
}

bool GUIOval::XIsTransparent()
{
    return true;
}
