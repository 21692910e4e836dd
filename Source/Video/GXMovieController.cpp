/*
 * Builds, lays out and serves the playback bar of a movie. CreateControls adds the buttons and
 * then the slider, and PositionControls spreads them over the element area found in the owner,
 * jumping to the right edge at the kRightGroupID entry. Presses arrive through the base class and
 * become calls on the movie or its player, followed by a refresh except for the video-analysis
 * button. MovieWithPlayer guards these calls, so with any other owner a press changes no movie.
 */
#include "Video/GXMovieController.h"

#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Video/GUIMoviePlayer.h"
#include "Video/GUIQuickTime.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoSyncWindow.h"
#include "Video/GXButtonControl.h"
#include "Video/GXSliderControl.h"
#include "Video/GXVAController.h"

#include <cmath>

GXMovieController::GXMovieController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth,
                                     int32_t nSpacing)
    : GXController(pOwner, fBarHeight, fBarWidth, nSpacing)
{
    // Called here and not in the base constructor, where the virtual call could not reach this
    // class's version.
    CreateControls();
}

GXMovieController::~GXMovieController() = default;

double GXMovieController::SliderHeight()
{
    const double fLogical = GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gLogicalMonitorScaleType];
    // The product is cut to whole screen points before conversion: a factor of 1.25 gives 20.
    // GXSliderControl::ThumbWidth uses the same formula, so the thumb is as wide as the slider is
    // high.
    return LogicalDistance(static_cast<int>(fLogical * 16));
}

void GXMovieController::CreateControls()
{
    const double a = LogicalDistance(ScaleBitmapControl(16));
    const double b = LogicalDistance(ScaleBitmapControl(37));
    const GRealRect square(0, 0, a, a);
    const GRealRect wide(0, 0, b, a);
    const std::vector<cppstring> vImages =
        GXVAController::GetImageNames(L"IDSX_MOVIE_PLAY_BITMAP", L"IDSX_MOVIE_LAST_BITMAP");
    // Images and tooltips are matched by position, so this order must follow the resource entries,
    // and kRightGroupID takes up a place in both.
    std::vector<int32_t> vIDs{kPlayID,      kStopID,       kRewindID, kPreviousFrameID,
                              kNextFrameID, kRightGroupID, kSyncID};
    if (m_pOwner != nullptr && m_pOwner->IsResizable())
        vIDs.push_back(kVideoAnalysisID);
    for (size_t i = 0; i < vIDs.size(); ++i)
    {
        auto pButton =
            std::make_unique<GXButtonControl>(i < vImages.size() ? vImages[i] : cppstring(), vIDs[i]);
        pButton->m_Bounds = square;
        pButton->m_bSizeSet = true;
        pButton->m_NaturalSize = vIDs[i] == kSyncID || vIDs[i] == kVideoAnalysisID ? wide : square;
        m_vControls.push_back(std::move(pButton));
    }
    auto pSlider = std::make_unique<GXSliderControl>();
    const double s = SliderHeight();
    pSlider->m_Bounds = square;
    pSlider->m_NaturalSize = GRealRect(0, 0, a, s);
    pSlider->m_bSizeSet = true;
    m_vControls.push_back(std::move(pSlider));
    // The slider was added last, so size() - 2 is the last button. Adding a control after the
    // slider would break this.
    m_fBarHeight = s + m_vControls[m_vControls.size() - 2]->m_Bounds.Height();
    PositionControls(false);
}

void GXMovieController::GetControlRect(GRealRect* pRect)
{
    if (pRect != nullptr)
        *pRect = OwnerAreaRect(GUIQuickTime::kGXE_PictureMovieControl);
}

double GXMovieController::GetWidthOfRightSideControls()
{
    const double g = LogicalDistance(m_nSpacing);
    double fWidth = 0.0;
    bool bAfterMark = false;
    for (const auto& pControl : m_vControls)
    {
        if (pControl->m_nControlID == GXSliderControl::kSliderControlID)
            continue;
        // Adding comes before the mark test, so the mark's own width is left out. Two buttons of
        // width 3 with a gap of 1 give 8.
        if (bAfterMark)
            fWidth += pControl->m_NaturalSize.Width() + g;
        if (pControl->m_nControlID == kRightGroupID)
            bAfterMark = true;
    }
    return fWidth;
}

void GXMovieController::PositionControls(bool /*bForce*/)
{
    const double g = LogicalDistance(m_nSpacing);
    GRealRect area;
    GetControlRect(&area);
    double x = area.left + g;
    double y = area.bottom - m_fBarHeight + g;
    const double s = SliderHeight();
    if (GXSliderControl* pSlider = GetSliderControl())
    {
        pSlider->m_Bounds = GRealRect(area.left, area.top, area.right, area.top + s);
        // The row starts directly under the slider; the value worked out from m_fBarHeight stands
        // only when there is no slider.
        y = area.top + s;
    }
    double fLastHeight = 0.0;
    for (const auto& pControl : m_vControls)
    {
        if (pControl->m_nControlID == GXSliderControl::kSliderControlID)
            continue;
        if (pControl->m_nControlID == kRightGroupID)
        {
            // Each width was counted with its gap, so the last button ends one gap short of the
            // right edge.
            x = area.right - GetWidthOfRightSideControls();
            continue;
        }
        pControl->m_Bounds =
            GRealRect(x, y, x + pControl->m_NaturalSize.Width(), y + pControl->m_NaturalSize.Height());
        x += pControl->m_NaturalSize.Width() + g;
        fLastHeight = pControl->m_Bounds.Height();
    }
    m_fBarHeight = s + fLastHeight;
    m_fBarWidth = area.Width();
}

void GXMovieController::UpdateButtonStates()
{
    if (m_pOwner == nullptr)
        return;
    // The cast passes over the slider. Only the video-analysis button can become active here; the
    // other buttons go back to normal.
    for (const auto& pControl : m_vControls)
        if (auto* pButton = dynamic_cast<GXButtonControl*>(pControl.get()))
            pButton->SetActive(pButton->m_nControlID == kVideoAnalysisID && m_pOwner->IsVAControlVisible()
                                   ? GXButtonControl::kStateActive
                                   : GXButtonControl::kStateNormal);
}

GUIQuickTimeMovie* GXMovieController::MovieWithPlayer() const
{
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(m_pOwner);
    return pMovie != nullptr && pMovie->m_pMoviePlayer != nullptr ? pMovie : nullptr;
}

void GXMovieController::HandleMouseDown(GXControl* pControl, const SXMouseState& /*state*/)
{
    GUIQuickTimeMovie* pMovie = MovieWithPlayer();
    if (pMovie == nullptr || pControl == nullptr)
        return;
    GUIMoviePlayer* pPlayer = pMovie->m_pMoviePlayer.get();
    switch (pControl->m_nControlID)
    {
    case kPlayID:
        pMovie->StartMoviePlayback(false);
        break;
    case kStopID:
        pMovie->StopMoviePlayback();
        // HandleSync also stops the movie, but without sending this message.
        GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
        break;
    case kRewindID:
        pPlayer->RewindMovie();
        break;
    case kPreviousFrameID:
        pPlayer->PreviousFrame();
        break;
    case kNextFrameID:
        pPlayer->NextFrame();
        break;
    case kSyncID:
        HandleSync();
        break;
    case kVideoAnalysisID:
    {
        // CreateControls gives this ID to a GXButtonControl, so the static cast holds.
        auto* pButton = static_cast<GXButtonControl*>(pControl);
        if (pButton->IsActive())
        {
            pButton->SetActive(GXButtonControl::kStateNormal);
            pMovie->VADisable();
        }
        else
        {
            pButton->SetActive(GXButtonControl::kStateActive);
            pMovie->VAEnable();
        }
        return;
    }
    case GXSliderControl::kSliderControlID:
        // The slider has already taken its new position in HandleMouseEvent. The fraction is
        // dropped, so 45.9 seeks to 45 percent.
        pPlayer->GoToMoviePositionAsPercent(
            static_cast<int32_t>(static_cast<GXSliderControl*>(pControl)->m_fPosition));
        break;
    default:
        break;
    }
    pMovie->Refresh();
}

void GXMovieController::HandleMouseUp(GXControl* pControl, const SXMouseState& /*state*/)
{
    GUIQuickTimeMovie* pMovie = MovieWithPlayer();
    // Buttons act on the press, so only the slider has work to do on release.
    if (pMovie == nullptr || pControl == nullptr ||
        pControl->m_nControlID != GXSliderControl::kSliderControlID)
        return;
    pMovie->m_pMoviePlayer->NextFrame();
    pMovie->m_pMoviePlayer->PreviousFrame();
}

void GXMovieController::HandleSync()
{
    if (m_pOwner == nullptr)
        return;
    GVideoSyncWindow* pWindow = GApplicationServices::Get().GetVideoSyncWindow();
    if (pWindow == nullptr || pWindow->OSIsWindowVisible())
        return;
    GUIQuickTimeMovie* pMovie = MovieWithPlayer();
    if (pMovie == nullptr)
        return;
    // Playback is stopped first, so the sync data isn't taken from a movie that is still running.
    // The data is a local, and the pointer given to Initialize is good only until this method
    // returns.
    pMovie->StopMoviePlayback();
    const SVideoSync sync = pMovie->CreateSVideoSync();
    pWindow->Initialize(&sync);
    pWindow->ShowWindow();
}

uint64_t GXMovieController::GetStartTooltipID()
{
    return QBXResourceStrings::GetStringIndexByKey(L"IDSX_MOVIE_PLAY");
}
