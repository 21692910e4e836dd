#pragma once

#include "Pages/GUIOvalAndRect.h"

// An oval (object 91), stored as a "PageOval" element. Its corners are never covered.
class GUIOval : public GUIOvalAndRect
{
public:
    explicit GUIOval(GStdObject* pParent);
    ~GUIOval() override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalAndRectDlgOptions();
    // Always, filled or not.
    bool XIsTransparent() override;

protected:
    void DrawShape(GXStPen& pen, const GRealRect& interior) override;
};
