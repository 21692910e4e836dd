// The controller bars of the movie and picture page objects: adding and removing them with the room they
// take inside the bounds, the minimum size they add, switching video analysis on and off, and the
// routing of presses, drags and tooltips to the bar under them.
#include "Video/GUIQuickTime.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXStClip.h"
#include "Video/GVideoAnalysis.h"

#include <utility>

namespace
{
double L(double n)
{
    return GXController::LogicalDistance(n);
}

void InvalidateOnCurrentPage(const GRealRect& rect)
{
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
        pPage->OS_XInvalidateRect(rect);
}
} // namespace

// Adding or removing a bar changes the bounds through this method, so that the arrowheads are
// moved after the bounds have their new size and not before.
void GUIQuickTime::SetBarBounds(const GRealRect& bounds)
{
    SetXBounds(bounds);
    // Anchors are fractions of the bounds, which the bars are part of.
    MoveArrowheadsToAnchors();
}

void GUIQuickTime::AddVAControls()
{
    // A bar shown already keeps its room: a second one would grow the bounds again.
    if (m_pVAController != nullptr)
        return;
    // The new bar is as tall as the interior at this moment; its width is one scaled control of 22
    // plus twice L(4), with the same 4 handed on to the constructor.
    const double fHeight = GetXInteriorBounds().Height();
    const double fWidth = 2 * L(4) + L(GXController::ScaleBitmapControl(22));
    // Every analysis type but the standard one takes the gel bar here, while AddTopControls asks
    // for the gel type itself; no analysis at all means the standard bar. A further type would
    // need a look at both methods.
    const bool bGel =
        m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_eAnalysisType != kVideoAnalysisStandard;
    m_pVAController = std::make_unique<GXVAController>(this, fHeight, fWidth, 4,
                                                       bGel ? GXVAController::kVAControllerGel
                                                            : GXVAController::kVAControllerStandard);
    m_pVAController->m_Color = m_backgroundColor;
    // The margin is read back from the bar rather than from fWidth, and RemoveVAControls takes off
    // that same margin: bounds 300 wide with a bar of 30 grow to 330 and go back to 300.
    m_BarMargins.right = m_pVAController->m_fBarWidth;
    GRealRect bounds = GetXBounds();
    bounds.right += m_BarMargins.right;
    SetBarBounds(bounds);
}

void GUIQuickTime::AddTopControls()
{
    if (m_pTopController != nullptr)
        return;
    // The top bar stops where the analysis bar begins: bounds 330 wide with a right margin of 30
    // leave it 300.
    const double fWidth = GetXBounds().Width() - m_BarMargins.right;
    const double fHeight = L(GXTopController::kGXControlTextBoxHeight);
    const bool bGel = m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_eAnalysisType == kVideoAnalysisGel;
    m_pTopController = std::make_unique<GXTopController>(this, fHeight, fWidth, 2,
                                                         bGel ? GXTopController::kTopControlStatusLine
                                                              : GXTopController::kTopControlReadouts);
    m_pTopController->m_Color = m_backgroundColor;
    m_BarMargins.top = m_pTopController->m_fBarHeight;
    GRealRect bounds = GetXBounds();
    // The room is added at the bottom although the bar lies on top: the object's top edge stays
    // where it is, and the content moves down by the margin when the areas are laid out.
    bounds.bottom += m_BarMargins.top;
    SetBarBounds(bounds);
}

void GUIQuickTime::AddMovieControls()
{
    if (m_pMovieController != nullptr)
        return;
    const double fGap = L(6);
    const double fButton = L(GXController::ScaleBitmapControl(22));
    const double fScale = GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gPhysicalMonitorScaleType];
    m_pMovieController = std::make_unique<GXMovieController>(this, fButton + 2 * fScale * fGap,
                                                             GetXBounds().Width() - m_BarMargins.right, 6);
    m_pMovieController->m_Color = m_backgroundColor;
    // The margin holds the gap as well as the bar, so a gap of 6 and a bar height of 40 add 46 at
    // the bottom, and RemoveMovieControls takes off the same 46.
    m_BarMargins.bottom = fGap + m_pMovieController->m_fBarHeight;
    GRealRect bounds = GetXBounds();
    bounds.bottom += m_BarMargins.bottom;
    SetBarBounds(bounds);
}

void GUIQuickTime::RemoveTopControls()
{
    if (m_pTopController == nullptr)
        return;
    GRealRect bounds = GetXBounds();
    bounds.bottom -= m_BarMargins.top;
    m_BarMargins.top = 0;
    SetBarBounds(bounds);
    m_pTopController.reset();
}

void GUIQuickTime::RemoveVAControls()
{
    if (m_pVAController == nullptr)
        return;
    // The old bounds are kept for the redraw: the strip the bar filled lies outside the new ones
    // and would otherwise keep its picture.
    const GRealRect oldBounds = GetXBounds();
    GRealRect bounds = oldBounds;
    bounds.right -= m_BarMargins.right;
    m_BarMargins.right = 0;
    m_pVAController.reset();
    SetBarBounds(bounds);
    InvalidateOnCurrentPage(oldBounds);
}

void GUIQuickTime::RemoveMovieControls()
{
    if (m_pMovieController == nullptr)
        return;
    const GRealRect oldBounds = GetXBounds();
    GRealRect bounds = oldBounds;
    bounds.bottom -= m_BarMargins.bottom;
    m_BarMargins.bottom = 0;
    SetBarBounds(bounds);
    m_pMovieController.reset();
    InvalidateOnCurrentPage(oldBounds);
}

void GUIQuickTime::ResetAllControls()
{
    RemoveTopControls();
    RemoveVAControls();
    RemoveMovieControls();
}

// ---- The bars' side of the object's mouse and tooltips

GXController* GUIQuickTime::ControllerOfArea(const cppstring& sAreaKey) const
{
    // Null stands both for an unknown key and for a bar that is not up, and the callers test for
    // it. The bar stays owned by the object, so the pointer must not be kept past the bar's
    // removal.
    if (sAreaKey == kGXE_PictureVAControl)
        return m_pVAController.get();
    if (sAreaKey == kGXE_PictureTopControl)
        return m_pTopController.get();
    if (sAreaKey == kGXE_PictureMovieControl)
        return m_pMovieController.get();
    return nullptr;
}

void GUIQuickTime::XPassMouseToController(const cppstring& sAreaKey, const SXMouseState& state)
{
    if (GXController* pBar = ControllerOfArea(sAreaKey))
        pBar->HandleMouseEvent(state);
}

bool GUIQuickTime::XHasController(const cppstring& sAreaKey) const
{
    return ControllerOfArea(sAreaKey) != nullptr;
}

cppstring GUIQuickTime::XGetControllerTooltip(const cppstring& sAreaKey, const SXMouseState& state)
{
    GXController* pBar = ControllerOfArea(sAreaKey);
    return pBar != nullptr ? pBar->GetTooltipText(state) : cppstring();
}

void GUIQuickTime::DrawControllers(GXDrawingContext* pContext)
{
    if (pContext == nullptr)
        return;
    const std::pair<GXController*, const wchar_t*> bars[] = {{m_pVAController.get(), kGXE_PictureVAControl},
                                                             {m_pTopController.get(), kGXE_PictureTopControl},
                                                             {m_pMovieController.get(), kGXE_PictureMovieControl}};
    for (const auto& [pBar, pKey] : bars)
    {
        if (pBar == nullptr)
            continue;
        // The clip is made anew in each pass and ends with it, so no bar draws under the area of
        // another.
        const GXStClip clip(pContext, pBar->OwnerAreaRect(pKey), false);
        // The area may have moved or grown since the bar was made: its controls follow it, where the
        // presses find them.
        pBar->PositionControls(false);
        pBar->XDrawControls(pContext);
    }
}
