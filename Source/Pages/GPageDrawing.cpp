/*
 * Draws the page background, turns mouse events into selection, dragging, closing and tooltips,
 * and finds objects by place or order. A mouse event comes in with its responder already chosen;
 * the page updates cursor, tooltip and selection first and then starts, continues or ends a drag.
 * Press, move and release share the saved press state, the last point and the first-move flag, so
 * they must come in that order. Points arrive relative to the responder and are shifted to page
 * coordinates for the drag.
 */
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXStPen.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Null both for an event without a responder and for a responder that is no page object; the
// callers treat either as the bare page.
GUIObject* ResponderObject(const SXMouseState& state)
{
    return state.m_pResponder != nullptr ? state.m_pResponder->AsPageObject() : nullptr;
}
} // namespace

// Shared by all pages, so going from an object on one page to an object on another counts as a
// change. Starting at 0 makes the first mouse event send the forget message, whatever it is over.
uint64_t GPage::s_nMousePositionHolderID = 0;

// ---- Drawing

void GPage::XDraw(GXDrawingContext* pContext)
{
    GPage::AssertPage(pContext != nullptr, __func__, __LINE__, L"No drawing context");
    if (pContext == nullptr)
        return;
    GRealRect page = GetXBounds();
    // Drawing uses page coordinates with the origin at the top left, so just the size of the
    // bounds is kept. An empty update rectangle means the whole page.
    page = GRealRect(0, 0, page.Width(), page.Height());
    const GRealRect area = pContext->m_UpdateRect.IsEmpty() ? page : pContext->m_UpdateRect;
    // A background picture that draws itself replaces both the page color and the graph paper.
    // Printing goes past it to the plain background.
    if (!pContext->IsPrinting() && OS_XDrawBackgroundFromPicture(pContext, area))
        return;
    XDrawBackground(pContext, area);
}

void GPage::XDrawBackground(GXDrawingContext* pContext, const GRealRect& area)
{
    GRealRect page = GetXBounds();
    page = GRealRect(0, 0, page.Width(), page.Height());
    // On paper no page color is laid down, but the graph paper lines below are still drawn.
    if (!pContext->IsPrinting())
    {
        GXStPen pen(pContext, m_PageColor, 0.0, kTickStyleSolid, m_PageColor, kFillStyleFilled);
        pen.OSRectangle(area);
    }
    const double s = m_fGraphPaperLineSpacing;
    // Written as a negated comparison so that NaN is turned away too. A spacing of 0 would keep
    // the loops below from ending, as their position would not advance.
    if (!m_bGraphPaper || !(s > 0.0))
        return;
    GXStPen pen(pContext, m_GraphPaperLineColor, 0.0, kTickStyleSolid, m_GraphPaperLineColor,
                kFillStyleOutline);
    // Multiples rather than repeated sums, so no line drifts onto an edge. Each direction's lines go to
    // the pen together, which strokes them at once when that draws the same pixels.
    std::vector<std::pair<SRealPoint, SRealPoint>> vLines;
    // Starts at 1 and stops short of the far edge, so the borders get no line: a height of 9 with
    // spacing 3 gives lines at 3 and 6, a height of 10 gives 3, 6 and 9.
    for (int64_t i = 1; static_cast<double>(i) * s < page.Height(); ++i)
        vLines.push_back({SRealPoint{0.0, static_cast<double>(i) * s},
                          SRealPoint{page.Width(), static_cast<double>(i) * s}});
    pen.OSLines(vLines);
    // The horizontal lines are already drawn; without this they would be drawn again with the
    // vertical ones.
    vLines.clear();
    for (int64_t i = 1; static_cast<double>(i) * s < page.Width(); ++i)
        vLines.push_back({SRealPoint{static_cast<double>(i) * s, 0.0},
                          SRealPoint{static_cast<double>(i) * s, page.Height()}});
    pen.OSLines(vLines);
}

GRealRect GPage::GetXBounds() const
{
    return m_Bounds;
}

void GPage::SetXBounds(const GRealRect& bounds)
{
    m_Bounds = bounds;
    // A page can have bounds before it has a view, and then there is nothing on screen to update.
    if (m_pPageView != nullptr)
        OS_XUpdateOSPageBounds();
}

// ---- Mouse

void GPage::XMouseEvent(const SXMouseState& state)
{
    GUIObject* pObject = ResponderObject(state);
    // While the button is down the cursor stays as it was, so it does not flicker as a drag passes
    // over other things.
    if (!m_bMouseDown)
    {
        ECursorType eCursor = state.m_eCursorType;
        if (pObject != nullptr && eCursor == ECursorType(53))
            eCursor = pObject->XGetCursorTypeFromMouse(state);
        GApplicationServices::Get().SetCursorType(eCursor);
    }
    if (pObject != nullptr)
        SetXTooltipText(pObject->XConvertObjectToPagePoint(state.m_Point), pObject->GetXTooltipText(state));
    else
        SetXTooltipText(state.m_Point, cppstring());
    // Must come before the press is handled, because a drag moves the selected objects and the one
    // just pressed has to be among them.
    XSetSelectionOnMouseEvent(state);
    // Moves over the object that holds the position already, or over the bare page when none does, leave
    // every other object as it is.
    const uint64_t nHolderID = pObject != nullptr ? pObject->GetID() : kNoMousePositionHolder;
    if (nHolderID == 0 || nHolderID != s_nMousePositionHolderID)
        GMessenger::AppMessage(GMsg::kForgetMousePosition, nullptr);
    s_nMousePositionHolderID = nHolderID;

    const bool bPrimaryDown = state.m_nButton == 1 && state.m_bButtonDown;
    if (pObject != nullptr)
    {
        const GRealRect bounds = pObject->GetXBounds();
        // The event's point is relative to the object, so the object's corner is added: x 5 in an
        // object whose left is 100 is page x 105.
        const SRealPoint pagePoint{state.m_Point.x + bounds.left, state.m_Point.y + bounds.top};
        pObject->m_MousePosition = state.m_Point;
        pObject->XHandleMousePositionChange();

        if (bPrimaryDown && state.m_nClickCount <= 1 && state.m_eActionToTake == kActionClose)
        {
            auto* pHelper = dynamic_cast<GUIHelper*>(pObject);
            // Undo is recorded before the messages that change things, while the helper and its
            // data are still there.
            RecordPageUndo(L"IDSX_HELPEROBJECTCLOSED",
                           pHelper != nullptr && pHelper->RecordUndoWithDataWorld());
            // The messages take the address of this local copy, so a receiver must not keep the
            // pointer after the call.
            uint64_t nID = pObject->GetID();
            GMessenger::AppMessage(GMsg::kHelperClosed, &nID);
            if (pHelper != nullptr && pHelper->m_eStdType == kStdObjectTypePageHelperDataEventMarker)
            {
                // The marker's metadata is sent for deletion before the marker itself, because the
                // two keys are read from the helper.
                GEventMarkerMessageData metadata{pHelper->m_nMetadataDataSetID,
                                                 pHelper->m_nMetadataElementKey};
                GMessenger::AppMessage(GMsg::kDeleteMetadataElement, &metadata);
            }
            GMessenger::AppMessage(GMsg::kEditDeleteObject, &nID);
            // Leaves at once, as the object may no longer exist after the delete message.
            return;
        }

        GXPlatformDlg* pHost = pObject->m_pHostDialog;
        // A hosting dialog sees the event first and can claim it by returning true; the page then
        // does nothing with it and the dialog gets no second call. Otherwise the dialog is called
        // again after the page.
        if (pHost == nullptr || !pHost->HandleHostedPageElementMouseEventBefore(state, pObject))
        {
            // The second press of a double click has a count of 2, so it starts no new drag and
            // goes to the double-click handler instead.
            if (bPrimaryDown && state.m_nClickCount <= 1)
                XMouseDown(state, pagePoint);
            // Moves come with button 0, so a drag is recognized by the remembered press. An event
            // at an unchanged point is dropped, as its step would be zero.
            if (state.m_nButton == 0 && m_bMouseDown && !(pagePoint == m_LastMousePoint))
                XMouseMoveWhileDown(state, pagePoint);
            if (state.m_nButton == 1 && !state.m_bButtonDown && m_bMouseDown)
                XMouseUp(state, pagePoint);
            if (state.m_nClickCount >= 2 && state.m_bButtonDown)
                pObject->HandleDoubleClick(state);
            if (pHost != nullptr)
                pHost->HandleHostedPageElementMouseEventAfter(state, pObject);
        }
    }
    else if (state.m_nClickCount >= 2 && state.m_bButtonDown)
    {
        EditPageOptions();
    }
    if (state.m_nButton == 3 && state.m_bButtonDown)
        OS_XHandleAlternateButtonDown(state);
}

void GPage::XSetSelectionOnMouseEvent(const SXMouseState& state)
{
    if (!((state.m_nButton == 1 || state.m_nButton == 3) && state.m_bButtonDown))
        return;
    if (GUIObject* pObject = ResponderObject(state))
    {
        // Without shift the other objects lose their selection even if the pressed one was
        // selected already, so dragging several together takes shift on the press. Shift adds to
        // the selection but does not take a selected object out.
        if (!state.m_bShift)
            DeselectAllButOneObject(pObject->GetID());
        if (!pObject->m_bSelected)
        {
            pObject->SetSelected(true);
            LayerObjects(GMsg::kLayerToFront, false);
        }
        return;
    }
    SelectAll(false);
    Refresh();
}

void GPage::DeselectAllButOneObject(uint64_t nID)
{
    for (GUIObject* pObject : GetListOfSelected(kStdObjectTypeNone))
    {
        if (pObject->GetID() == nID)
            continue;
        // Deactivated before it is deselected, while it still counts as selected.
        pObject->Deactivate(true);
        pObject->SetSelected(false);
    }
    OS_XInvalidate();
}

void GPage::XMouseDown(const SXMouseState& state, const SRealPoint& pagePoint)
{
    m_bMouseDown = true;
    m_SavedMouseState = state;
    // The saved state holds the page point, not the object's own, because a point relative to the
    // object would shift as the object moves. The object's XMouseDown still gets the event as it
    // came.
    m_SavedMouseState.m_Point = pagePoint;
    m_LastMousePoint = pagePoint;
    m_bFirstMove = true;
    GUIObject* pObject = ResponderObject(state);
    GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"A press on no page object");
    if (pObject == nullptr)
        return;
    // With the mouse captured, the moves and the release keep coming to this object when the
    // pointer leaves it.
    pObject->OS_XCaptureMouse(true);
    uint64_t nID = pObject->GetID();
    GMessenger::AppMessage(GMsg::kEndLocalEditing, &nID);
    if (m_SavedMouseState.m_eActionToTake == kActionHandledByElement)
        pObject->XMouseDown(state);
}

void GPage::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& pagePoint)
{
    GUIObject* pObject = ResponderObject(state);
    GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"A drag on no page object");
    if (pObject == nullptr)
        return;
    // The action chosen at the press holds for the whole drag, whatever the pointer passes over
    // later.
    EActionToTake eAction = m_SavedMouseState.m_eActionToTake;
    bool bMoveSelection = true;
    if (eAction == kActionHandledByElement)
    {
        // An object that handles its own drag can keep it by returning the same action, or return
        // another one to have the page move or resize the selection for this step.
        eAction = pObject->XMouseMoveWhileDown(state, pagePoint, m_LastMousePoint, m_bFirstMove);
        bMoveSelection = eAction != kActionHandledByElement;
    }
    if (bMoveSelection)
        XMoveOrResizeInMouseEvent(eAction, pagePoint, m_LastMousePoint, GetListOfSelected(kStdObjectTypeNone),
                                  state.m_bControl, m_bFirstMove);
    m_bFirstMove = false;
    // Moved on after use, so the next step is measured from here: from (10, 10) to (13, 10) is a
    // step of (3, 0), not the distance since the press.
    m_LastMousePoint = pagePoint;
}

void GPage::XMouseUp(const SXMouseState& state, const SRealPoint& pagePoint)
{
    GUIObject* pObject = ResponderObject(state);
    GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"A release on no page object");
    if (pObject != nullptr)
    {
        pObject->OS_XCaptureMouse(false);
        if (m_SavedMouseState.m_eActionToTake == kActionHandledByElement)
            pObject->XMouseUp(state, pagePoint, m_LastMousePoint);
        else
            XMoveOrResizeInMouseEvent(m_SavedMouseState.m_eActionToTake, pagePoint, m_LastMousePoint,
                                      GetListOfSelected(kStdObjectTypeNone), state.m_bControl, false);
    }
    m_bMouseDown = false;
}

void GPage::XMoveOrResizeInMouseEvent(EActionToTake eAction, const SRealPoint& point,
                                      const SRealPoint& lastPoint, const std::vector<GUIObject*>& vObjects,
                                      bool bConstrainToggle, bool bRecordUndo)
{
    if (bRecordUndo)
        RecordPageUndo(L"IDSX_MOVEORRESIZE", false);
    // Only moves and the eight handles change bounds; any other action leaves the objects alone.
    if (eAction < kActionMove || eAction > kActionResizeRight)
        return;
    const SRealPoint delta{point.x - lastPoint.x, point.y - lastPoint.y};
    for (GUIObject* pObject : vObjects)
    {
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"Not a page object");
        if (pObject == nullptr)
            continue;
        pObject->Deactivate(true);
        // A locked object stays put, except that a subordinate one may still be moved. Resizing a
        // locked object is refused in either case.
        if (!pObject->m_bLocked || (eAction == kActionMove && pObject->IsSubordinate()))
            pObject->XMoveOrResizeInMouseEvent(eAction, delta,
                                               pObject->ConstraintAspectByDefault() != bConstrainToggle);
    }
}

// ---- Tooltips

void GPage::SetXTooltipText(const SRealPoint& point, const cppstring& sText)
{
    // Stopped before the point is compared, so an event at the same place, such as a click,
    // cancels a tooltip still waiting but leaves one already shown.
    m_TooltipTimer.OSStopTimer();
    if (point == m_TooltipPoint)
        return;
    OS_XHideTooltip();
    m_TooltipPoint = point;
    // Empty text just hides the old tooltip. The new point is stored already, so a repeat of it
    // returns early.
    if (sText.empty())
        return;
    m_sTooltipText = sText;
    m_TooltipTimer.OSStartTimer();
}

// ---- Objects by place and order

GUIObject* GPage::GetFrontmostObject() const
{
    // The list runs from back to front, so its last entry is the frontmost; an empty page gives
    // null.
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    return vObjects.empty() ? nullptr : vObjects.back();
}

std::vector<GUIObject*> GPage::GetObjectsInFrontOf(GUIObject* pObject) const
{
    std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    const auto it = std::find(vObjects.begin(), vObjects.end(), pObject);
    // An object that is not on the page gives an empty list, and this test also keeps the step
    // past it within the list. From A, B, C, asking for A gives B and C, and asking for C gives
    // nothing.
    if (it == vObjects.end())
        return {};
    return std::vector<GUIObject*>(it + 1, vObjects.end());
}

GUIObject* GPage::GetObjectUnderPoint(const SRealPoint& point) const
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    // Searched from the front, so where objects overlap the topmost visible one is found. Hidden
    // objects are passed over and do not block those behind them. The point is in page
    // coordinates, like the bounds.
    for (auto it = vObjects.rbegin(); it != vObjects.rend(); ++it)
    {
        if ((*it)->IsVisible() && (*it)->GetXBounds().IsInside(point))
            return *it;
    }
    return nullptr;
}
