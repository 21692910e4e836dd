#pragma once

#include "Pages/GFontSpec.h"
#include "Video/GXController.h"

#include <cstdint>

// The read-outs above the image: the movie time, the examined position and the frame number from the
// right edge leftwards, or, for a gel analysis, one status line saying what to do next.
class GXTopController : public GXController
{
public:
    enum ETopControlMode : int32_t
    {
        kTopControlReadouts = 0,
        kTopControlStatusLine = 1,
    };

    static constexpr int32_t kTimeID = 5773;
    static constexpr int32_t kExamineID = 5774;
    static constexpr int32_t kFrameID = 5775;
    static constexpr int32_t kStatusID = 5776;
    // Screen points.
    static constexpr int32_t kGXControlTextBoxWidth = 55;
    static constexpr int32_t kGXControlExamineBoxWidth = 170;
    static constexpr int32_t kGXControlTextBoxHeight = 22;

    GXTopController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing,
                    ETopControlMode eMode);
    ~GXTopController() override;

    void CreateControls() override;
    // Each box measured on its sample text in the bar's font; a box that would start left of 0 starts
    // at 0, and the examined position then fills the room between the frame and the time boxes.
    void PositionControls(bool bForce) override;
    void HandleMouseDown(GXControl*, const SXMouseState&) override {}
    void GetControlRect(GRealRect* pRect) override;
    void UpdateButtonStates() override {}
    // The status line alone for a gel analysis, otherwise the three read-outs filled from the owner.
    void XDrawControls(GXDrawingContext* pContext) override;
    uint64_t GetStartTooltipID() override;
    virtual double GetVerticalPadding();
    virtual GFontSpec GetFontSpecForDrawing();

    // The text that sizes a box.
    static cppstring SampleText(int32_t nControlID);

    ETopControlMode m_eMode;
};
