/*
 * Holds what the bars share: painting, hit testing, tooltips and the conversion from screen points
 * to page units. Mouse events enter through HandleMouseEvent, which lets the control that was hit
 * react first and then calls the bar's own HandleMouseDown or HandleMouseUp to act on the owner.
 * Painting runs the other way: UpdateButtonStates takes the states from the owner before the
 * controls draw. Both depend on the order of m_vControls and on the bounds a derived class sets in
 * PositionControls.
 */
#include "Video/GXController.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Video/GUIQuickTime.h"
#include "Video/GXButtonControl.h"
#include "Video/GXSliderControl.h"

#include <algorithm>

namespace
{
// Presses and releases name a button; drags do not.
bool IsTransition(const SXMouseState& state)
{
    return state.m_nButton != 0;
}
} // namespace

GXController::GXController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing)
    : m_pOwner(pOwner), m_fBarHeight(fBarHeight), m_fBarWidth(fBarWidth), m_nSpacing(nSpacing),
      m_Color(GXColor::GetStandardColor(kColorLightGray))
{
}

GXController::~GXController() = default;

int GXController::OSScaleFontSize(int nSize)
{
    // Size 9 gives 13, as 13.5 loses its fraction.
    return static_cast<int>(nSize * 1.5);
}

void GXController::HandleMouseUp(GXControl* /*pControl*/, const SXMouseState& /*state*/)
{
}

void GXController::XDrawControls(GXDrawingContext* pContext)
{
    if (pContext == nullptr)
        return;
    GRealRect area;
    GetControlRect(&area);
    {
        GXStPen pen(pContext, m_Color, 0.0, kTickStyleSolid, m_Color, kFillStyleFilled);
        pen.OSRectangle(area);
    }
    // Refreshing the states in the same pass lets a change made by a press show at the next
    // redraw, without the handler touching the buttons.
    UpdateButtonStates();
    for (const auto& pControl : m_vControls)
        pControl->XDraw(pContext);
}

cppstring GXController::GetTooltipText(SXMouseState state)
{
    for (size_t i = 0; i < m_vControls.size(); ++i)
    {
        GXControl* pControl = m_vControls[i].get();
        // The index is the place in the list, so a control that shows no tooltip still uses up its
        // resource entry, and inserting a control shifts the texts of those behind it.
        if (pControl->PtIsInside(state.m_Point) && pControl->m_bShowsTooltip)
            return QBXResourceStrings::GetStringByIndex(GetStartTooltipID() + i);
    }
    return cppstring();
}

bool GXController::HandleMouseEvent(const SXMouseState& state)
{
    if (!IsTransition(state))
    {
        // Moving with no button held counts as handled but reaches no control.
        if (!state.m_bButtonDown)
            return true;
        // A copy of the list: a press may change what the bar holds.
        std::vector<GXControl*> vSliders;
        for (const auto& pControl : m_vControls)
            if (pControl->m_nControlID == GXSliderControl::kSliderControlID &&
                pControl->PtIsInside(state.m_Point))
                vSliders.push_back(pControl.get());
        for (GXControl* pControl : vSliders)
        {
            // The slider must take its new position before the bar's handler reads it.
            pControl->HandleMouseDown(state);
            HandleMouseDown(pControl, state);
        }
        return true;
    }
    for (const auto& pEntry : m_vControls)
    {
        GXControl* pControl = pEntry.get();
        if (!pControl->PtIsInside(state.m_Point))
            continue;
        if (state.m_bButtonDown)
        {
            pControl->HandleMouseDown(state);
            HandleMouseDown(pControl, state);
        }
        else
        {
            pControl->HandleMouseUp(state);
            HandleMouseUp(pControl, state);
        }
        // With overlapping bounds the earlier control wins, and the list isn't walked further
        // after a handler that may have changed it.
        break;
    }
    return true;
}

bool GXController::IsPointInRect(SRealPoint point)
{
    GRealRect area;
    GetControlRect(&area);
    return area.IsInside(point);
}

GXControl* GXController::GetControlByID(int32_t nID) const
{
    for (const auto& pControl : m_vControls)
        if (pControl->m_nControlID == nID)
            return pControl.get();
    return nullptr;
}

GXSliderControl* GXController::GetSliderControl() const
{
    return dynamic_cast<GXSliderControl*>(GetControlByID(GXSliderControl::kSliderControlID));
}

void GXController::SetSliderPositionAsPercent(double fPercent)
{
    if (GXSliderControl* pSlider = GetSliderControl())
        pSlider->SetSliderPositionAsPercent(fPercent);
}

void GXController::SetModeControlsOff()
{
    // Buttons without m_bModeButton keep their state.
    for (const auto& pControl : m_vControls)
        if (auto* pButton = dynamic_cast<GXButtonControl*>(pControl.get());
            pButton != nullptr && pButton->m_bModeButton)
            pButton->SetActive(GXButtonControl::kStateNormal);
}

int GXController::ScaleBitmapControl(int n)
{
    double f = n * GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gPhysicalMonitorScaleType];
    const GPreferences* pPrefs = GetAppPrefs();
    if (pPrefs != nullptr && pPrefs->m_bLargeToolbars)
        f *= 1.5;
    // The fraction is dropped once, at the end: 37 at a monitor factor of 1 with large toolbars is
    // 55.5 and gives 55.
    return static_cast<int>(f);
}

double GXController::LogicalDistance(double n)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    // Without a current page a fixed 72 points to the unit applies, so 36 gives 0.5.
    return pPage != nullptr ? pPage->m_DrawingContext.OSConvertSystemDistanceToLogicalDistance(n) : n / 72.0;
}

GRealRect GXController::OwnerAreaRect(const wchar_t* pKey) const
{
    if (m_pOwner == nullptr)
        return GRealRect();
    // Looking up with find adds nothing to the owner's map when the key is absent.
    const auto area = m_pOwner->m_ElementAreas.find(pKey);
    return area != m_pOwner->m_ElementAreas.end() ? area->second.m_Rect : GRealRect();
}
