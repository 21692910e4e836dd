#pragma once

#include "Base/QBXTypes.h"
#include "Video/GXControl.h"

#include <memory>
#include <vector>

class GXBitmap;

// A bar button: one image for each of its states, normal (0), active (1, pressed or switched on) and
// disabled (2). The bar acts on its presses.
class GXButtonControl : public GXControl
{
public:
    static constexpr int32_t kStateNormal = 0;
    static constexpr int32_t kStateActive = 1;
    static constexpr int32_t kStateDisabled = 2;

    // The images are the resource files of the name with the three state suffixes.
    GXButtonControl(const cppstring& sImageName, int32_t nControlID);
    ~GXButtonControl() override;

    void SetActive(int32_t nState) { m_nState = nState; }
    bool IsActive() const { return m_nState == kStateActive; }
    bool IsDisabled() const { return m_nState == kStateDisabled; }
    void HandleMouseDown(const SXMouseState&) override {}
    void HandleMouseUp(const SXMouseState&) override {}
    // The image of the current state into the bounds; nothing for a state without an image.
    void XDraw(GXDrawingContext* pContext) override;
    void LoadBitmaps(const cppstring& sImageName);

    int32_t m_nState = kStateNormal;
    // One of the bar's mode buttons, which SetModeControlsOff clears together.
    bool m_bModeButton = false;
    std::vector<std::unique_ptr<GXBitmap>> m_vBitmaps;
};
