#pragma once

#include "Pages/GUIOvalAndRect.h"

// A rectangle (object 90), stored as a "PageRectangle" element.
class GUIRect : public GUIOvalAndRect
{
public:
    explicit GUIRect(GStdObject* pParent);
    ~GUIRect() override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalAndRectDlgOptions();

protected:
    void DrawShape(GXStPen& pen, const GRealRect& interior) override;
};
