#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"

class GXDrawingContext;

// A page object that lays its own printed sheets out: the print layer asks it how many sheets a page
// rectangle takes, has it draw each (numbered from 1) and asks for each sheet's footer. Rectangles are in
// the context's logical units.
class GXPrintClient
{
public:
    virtual ~GXPrintClient() = default;
    virtual unsigned long XPrGetNumberOfPages(GXDrawingContext* pContext, const GRealRect& rect) = 0;
    virtual void XPrDrawPage(unsigned long nPage, GXDrawingContext* pContext, const GRealRect& rect) = 0;
    virtual cppstring XPrGetFooterString(unsigned long nPage) = 0;
};
