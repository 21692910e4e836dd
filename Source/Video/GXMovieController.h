#pragma once

#include "Video/GXController.h"

#include <cstdint>

class GUIQuickTimeMovie;

// The movie bar below a movie: a position slider across its top over a row of playback buttons, the
// synchronise and video-analysis buttons kept at the right edge.
class GXMovieController : public GXController
{
public:
    static constexpr int32_t kPlayID = 5750;
    static constexpr int32_t kStopID = 5751;
    static constexpr int32_t kRewindID = 5752;
    static constexpr int32_t kPreviousFrameID = 5753;
    static constexpr int32_t kNextFrameID = 5754;
    // Marks where the right-hand group begins; it is not placed.
    static constexpr int32_t kRightGroupID = 5755;
    static constexpr int32_t kSyncID = 5757;
    static constexpr int32_t kVideoAnalysisID = 5758;

    GXMovieController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing);
    ~GXMovieController() override;

    void CreateControls() override;
    void PositionControls(bool bForce) override;
    // Only for a movie with its player.
    void HandleMouseDown(GXControl* pControl, const SXMouseState& state) override;
    // Letting go of the slider steps one frame forward and back, so the frame shown is the one at the time.
    void HandleMouseUp(GXControl* pControl, const SXMouseState& state) override;
    void GetControlRect(GRealRect* pRect) override;
    void UpdateButtonStates() override;
    uint64_t GetStartTooltipID() override;
    // Opens the synchronisation window for the movie, unless it is up already.
    void HandleSync();
    // The natural widths of the controls after the right-hand group's mark, each with its gap.
    double GetWidthOfRightSideControls();

private:
    // The owner as a movie with a player, else null.
    GUIQuickTimeMovie* MovieWithPlayer() const;
    // The slider's height, page units.
    static double SliderHeight();
};
