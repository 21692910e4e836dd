#pragma once

#include "Video/GXControl.h"

// The movie bar's position slider: a bar across the middle half of its height with a thumb at the
// position, in percent of the bar's width.
class GXSliderControl : public GXControl
{
public:
    static constexpr int32_t kSliderControlID = 5759;

    GXSliderControl() : GXControl(kSliderControlID) {}
    ~GXSliderControl() override;

    GRealRect GetSliderBarRect() const;
    double GetSliderThumbPosition() const;
    GRealRect GetSliderThumbRect() const;
    // Strictly inside the bounds: a point on an edge misses.
    bool PtIsInside(SRealPoint point) override;
    // With the button down the thumb goes under the pointer, limited to the bar's ends.
    void HandleMouseDown(const SXMouseState& state) override;
    void HandleMouseUp(const SXMouseState&) override {}
    void XDraw(GXDrawingContext* pContext) override;
    // Limited to 0..100.
    void SetSliderPositionAsPercent(double fPercent);
    // The inset of the bar's ends and the thumb's width, page units.
    static double ThumbWidth();

    double m_fPosition = 0.0;
};
