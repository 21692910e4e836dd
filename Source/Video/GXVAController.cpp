/*
 * Offers the modes and display switches of a video analysis as a column of buttons. The ID lists
 * in the Create methods fix the order, and with it the images, the tooltips and which buttons
 * count as mode buttons. A press changes the GVideoAnalysis, and UpdateButtonStates works out the
 * look of the buttons from it at the next draw. Both look up a button's mode in kModeButtons, so a
 * new mode button needs an entry there.
 */
#include "Video/GXVAController.h"

#include "Base/QBXResourceStrings.h"
#include "Pages/SXMouseState.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXButtonControl.h"

#include <utility>

namespace
{
// The mouse mode each mode button asks for.
constexpr std::pair<int32_t, EVAMode> kModeButtons[] = {
    {GXVAController::kSelectID, kVAModeSelectPoint},
    {GXVAController::kAddPointID, kVAModeAddPoint},
    {GXVAController::kSetOriginID, kVAModeSetOrigin},
    {GXVAController::kSetScaleID, kVAModeSetScale},
    {GXVAController::kPhotoDistanceID, kVAModePhotoDistance},
    {GXVAController::kGelAddPointID, kVAModeGelAddPoint},
    {GXVAController::kGelLaneMenuID, kVAModeGel7},
};

// On false *pMode is left as it was, so callers set it beforehand.
bool ModeOfButton(int32_t nID, EVAMode* pMode)
{
    for (const auto& [nButton, eMode] : kModeButtons)
        if (nButton == nID)
        {
            *pMode = eMode;
            return true;
        }
    return false;
}

// Counted from the front of each ID list, so reordering a list changes which buttons are flagged.
// In the standard set the sixth, kPointSeriesMenuID, is flagged although it has no entry in
// kModeButtons.
constexpr size_t kModeButtonsPerSet = 6;
} // namespace

GXVAController::GXVAController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing,
                               EVAControllerType eType)
    : GXController(pOwner, fBarHeight, fBarWidth, nSpacing), m_eType(eType)
{
    // m_eType must be set before this, as it picks the button set.
    CreateControls();
}

GXVAController::~GXVAController() = default;

std::vector<cppstring> GXVAController::GetImageNames(const wchar_t* pFirstKey, const wchar_t* pLastKey)
{
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(pLastKey);
    std::vector<cppstring> vNames;
    if (nFirst == QBXResourceStrings::kNotFound || nLast == QBXResourceStrings::kNotFound)
        return vNames;
    // The last key's entry is an end mark and isn't included: indices 40 and 43 give 40, 41 and
    // 42.
    for (uint64_t i = nFirst; i < nLast; ++i)
        vNames.push_back(QBXResourceStrings::GetStringByIndex(i));
    return vNames;
}

void GXVAController::CreateControls()
{
    if (m_eType == kVAControllerGel)
        CreateControlsGel();
    else
        CreateControlsStandard();
    PositionControls(false);
}

void GXVAController::CreateControlsStandard()
{
    std::vector<cppstring> vImages = GetImageNames(L"IDSX_SELECT_BITMAP", L"IDSX_VASTANDARD_LASTBITMAP");
    if (m_pOwner != nullptr && m_pOwner->IsVAPictureAnalysis())
    {
        // A still picture has no trails; its axes and scale take the two last places.
        vImages.resize(7);
        // The resize leaves exactly seven names, cutting or padding with empty ones, so these two
        // land at 7 and 8, the places of kShowAxesID and kShowScaleID in the list below.
        vImages.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_SHOWAXISU_BITMAP"));
        vImages.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_SHOWSCALE_BITMAP"));
        CreateSpecificControlSet({kSelectID, kAddPointID, kSetOriginID, kSetScaleID, kPhotoDistanceID,
                                  kPointSeriesMenuID, kNoActionID, kShowAxesID, kShowScaleID},
                                 vImages, kModeButtonsPerSet);
        return;
    }
    CreateSpecificControlSet({kSelectID, kAddPointID, kSetOriginID, kSetScaleID, kPhotoDistanceID,
                              kPointSeriesMenuID, kNoActionID, kShowTrailsID, kShowAxesID, kShowScaleID},
                             vImages, kModeButtonsPerSet);
}

void GXVAController::CreateControlsGel()
{
    CreateSpecificControlSet({kSetOriginID, kSetScaleID, kGelAddPointID, kGelLaneMenuID, kSelectID,
                              kPhotoDistanceID, kNoActionID, kShowAxesID, kShowScaleID},
                             GetImageNames(L"IDSX_GEL_SETORIGIN_BITMAP", L"IDSX_GEL_LASTBITMAP"),
                             kModeButtonsPerSet);
}

void GXVAController::CreateSpecificControlSet(const std::vector<int32_t>& vIDs,
                                              const std::vector<cppstring>& vImages, size_t nModeButtons)
{
    const double fSide = LogicalDistance(ScaleBitmapControl(22));
    const GRealRect square(0, 0, fSide, fSide);
    for (size_t i = 0; i < vIDs.size(); ++i)
    {
        // A button beyond the end of the image list gets an empty name, so a missing resource key
        // still yields a full set of buttons.
        auto pButton =
            std::make_unique<GXButtonControl>(i < vImages.size() ? vImages[i] : cppstring(), vIDs[i]);
        pButton->m_Bounds = square;
        pButton->m_NaturalSize = square;
        pButton->m_bSizeSet = true;
        pButton->m_bModeButton = i < nModeButtons;
        m_vControls.push_back(std::move(pButton));
    }
}

void GXVAController::GetControlRect(GRealRect* pRect)
{
    if (pRect != nullptr)
        *pRect = OwnerAreaRect(GUIQuickTime::kGXE_PictureVAControl);
}

void GXVAController::PositionControls(bool /*bForce*/)
{
    if (m_pOwner == nullptr)
        return;
    const double g = LogicalDistance(m_nSpacing);
    GRealRect area;
    GetControlRect(&area);
    // Uses the bar width from the constructor or the last call. Once that is 2 * g plus a button's
    // width, the column has a gap of g on both sides.
    const double x = area.right - m_fBarWidth + g;
    double y = area.top + m_pOwner->GetResizeHandleWidth();
    if (m_eType == kVAControllerGel && !m_vControls.empty())
        y += m_vControls.front()->m_NaturalSize.Height();
    for (const auto& pControl : m_vControls)
    {
        pControl->m_Bounds =
            GRealRect(x, y, x + pControl->m_NaturalSize.Width(), y + pControl->m_NaturalSize.Height());
        // Steps down by the width, which equals the height because CreateSpecificControlSet makes
        // the buttons square.
        y += pControl->m_Bounds.Width() + g;
    }
    m_fBarWidth = 2 * g + (m_vControls.empty() ? 0.0 : m_vControls.back()->m_NaturalSize.Width());
    m_fBarHeight = area.Height();
}

void GXVAController::UpdateButtonStates()
{
    if (m_pOwner == nullptr)
        return;
    GVideoAnalysis* pAnalysis = m_pOwner->GetVideoAnalysis();
    for (const auto& pControl : m_vControls)
    {
        auto* pButton = dynamic_cast<GXButtonControl*>(pControl.get());
        if (pButton == nullptr)
            continue;
        // Starting from normal clears what the last pass set. Without an analysis the buttons stay
        // that way, as does one with neither a mode nor a switch, such as kNoActionID.
        pButton->SetActive(GXButtonControl::kStateNormal);
        if (pAnalysis == nullptr)
            continue;
        EVAMode eMode = kVAModeNone;
        if (ModeOfButton(pButton->m_nControlID, &eMode))
        {
            // The current mode is tested first, so its button shows active even if CanSetVAMode
            // would refuse that mode.
            if (pAnalysis->m_eMode == eMode)
                pButton->SetActive(GXButtonControl::kStateActive);
            else if (!pAnalysis->CanSetVAMode(eMode))
                pButton->SetActive(GXButtonControl::kStateDisabled);
        }
        else if ((pButton->m_nControlID == kShowTrailsID && pAnalysis->m_bShowTrails) ||
                 (pButton->m_nControlID == kShowAxesID && pAnalysis->m_bShowAxes) ||
                 (pButton->m_nControlID == kShowScaleID && pAnalysis->m_bShowScale))
            pButton->SetActive(GXButtonControl::kStateActive);
    }
}

void GXVAController::HandleMouseDown(GXControl* pControl, const SXMouseState& state)
{
    if (pControl == nullptr || m_pOwner == nullptr || m_pOwner->m_pVideoAnalysis == nullptr)
        return;
    GVideoAnalysis* pAnalysis = m_pOwner->GetVideoAnalysis();
    auto* pButton = dynamic_cast<GXButtonControl*>(pControl);
    const bool bDisabled = pButton != nullptr && pButton->IsDisabled();
    EVAMode eMode = kVAModeNone;
    const int32_t nID = pControl->m_nControlID;
    // Must come before the ModeOfButton branch: this ID is in kModeButtons too and would be
    // handled there without opening the popup.
    if (nID == kGelLaneMenuID)
    {
        if (!bDisabled && pAnalysis->SetVAMode(kVAModeGel7))
            OSAddVAPopup(state);
    }
    else if (ModeOfButton(nID, &eMode))
    {
        // A refused mode leaves the buttons alone. Otherwise the mode buttons are cleared, the
        // pressed one included, and UpdateButtonStates marks the one for the new mode at the next
        // draw.
        if (!bDisabled && pAnalysis->SetVAMode(eMode))
            SetModeControlsOff();
    }
    else if (nID == kPointSeriesMenuID)
        OSAddVAPopup(state);
    else if (nID == kShowTrailsID)
    {
        if (!m_pOwner->IsVAPictureAnalysis())
            pAnalysis->m_bShowTrails = !pAnalysis->m_bShowTrails;
    }
    else if (nID == kShowAxesID)
    {
        pAnalysis->m_bShowAxes = !pAnalysis->m_bShowAxes;
        // Hiding the axes while the origin is being set also ends that mode, which would otherwise
        // go on with its axes hidden. The scale below follows the same rule.
        if (!pAnalysis->m_bShowAxes && pAnalysis->m_eMode == kVAModeSetOrigin)
            pAnalysis->SetVAMode(kVAModeNone);
    }
    else if (nID == kShowScaleID)
    {
        pAnalysis->m_bShowScale = !pAnalysis->m_bShowScale;
        if (!pAnalysis->m_bShowScale && pAnalysis->m_eMode == kVAModeSetScale)
            pAnalysis->SetVAMode(kVAModeNone);
    }
    m_pOwner->Refresh();
}

uint64_t GXVAController::GetStartTooltipID()
{
    const wchar_t* pKey = L"IDSX_MOVIE_START_TOOLTIP";
    if (m_eType == kVAControllerGel)
        pKey = L"IDSX_MOVIE_GEL_START_TOOLTIP";
    else if (m_pOwner != nullptr && m_pOwner->IsVAPictureAnalysis())
        pKey = L"IDSX_PICTURE_START_TOOLTIP";
    // The key names the entry before the first tooltip: at index 200 the first button gets 201 and
    // the third 203.
    return QBXResourceStrings::GetStringIndexByKey(pKey) + 1;
}
