#pragma once

#include "Video/GXController.h"

#include <cstdint>
#include <vector>

// The video-analysis bar: a column of tool buttons at the right of the image that set the analysis's
// mouse mode, switch its trails, axes and scale on and off, and open the point-series menu. A picture
// has no trails button; a gel analysis has its own set, one button's room lower.
class GXVAController : public GXController
{
public:
    enum EVAControllerType : int32_t
    {
        kVAControllerStandard = 0,
        kVAControllerGel = 1,
    };

    static constexpr int32_t kSelectID = 5761;
    static constexpr int32_t kAddPointID = 5762;
    static constexpr int32_t kSetOriginID = 5763;
    static constexpr int32_t kSetScaleID = 5764;
    static constexpr int32_t kPhotoDistanceID = 5765;
    static constexpr int32_t kNoActionID = 5766;
    static constexpr int32_t kPointSeriesMenuID = 5767;
    static constexpr int32_t kShowTrailsID = 5768;
    static constexpr int32_t kShowAxesID = 5769;
    static constexpr int32_t kShowScaleID = 5770;
    static constexpr int32_t kGelAddPointID = 5771;
    static constexpr int32_t kGelLaneMenuID = 5772;

    GXVAController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing,
                   EVAControllerType eType);
    ~GXVAController() override;

    void CreateControls() override;
    void CreateControlsStandard();
    void CreateControlsGel();
    // Buttons of the IDs with the images in order; the first nModeButtons are mode buttons.
    void CreateSpecificControlSet(const std::vector<int32_t>& vIDs, const std::vector<cppstring>& vImages,
                                  size_t nModeButtons);
    void PositionControls(bool bForce) override;
    void HandleMouseDown(GXControl* pControl, const SXMouseState& state) override;
    void GetControlRect(GRealRect* pRect) override;
    void UpdateButtonStates() override;
    uint64_t GetStartTooltipID() override;
    // Platform half: the point-series menu at the pointer, its choice handed to the analysis.
    void OSAddVAPopup(const SXMouseState& state);

    // The texts of the resource entries from the first key up to, not including, the last.
    static std::vector<cppstring> GetImageNames(const wchar_t* pFirstKey, const wchar_t* pLastKey);

    EVAControllerType m_eType;
};
