#pragma once

#include "Base/QBXTypes.h"
#include "Pages/GFontSpec.h"
#include "Video/GXControl.h"

// A read-out of a bar: its text centred in its bounds in its font. It takes no presses.
class GXTextControl : public GXControl
{
public:
    explicit GXTextControl(int32_t nControlID) : GXControl(nControlID) {}
    ~GXTextControl() override;

    void HandleMouseDown(const SXMouseState&) override {}
    void HandleMouseUp(const SXMouseState&) override {}
    void XDraw(GXDrawingContext* pContext) override;
    // (width, height) of the text in the control's font; (0, 0) without a context.
    SRealPoint GetTextExtent(GXDrawingContext* pContext, const cppstring& sText) const;

    cppstring m_sText;
    GFontSpec m_FontSpec;
};
