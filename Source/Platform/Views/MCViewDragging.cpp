// Drag and drop through an element view: the element decides in its own terms (drag descriptions, drop
// areas, operations); the view translates between them and the platform's drags.
#include "Base/GUtils.h"
#include "Base/StClassicNumbers.h"
#include "Pages/GDragInfo.h"
#include "Pages/GXPageElement.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/MCDragUtils.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/SXDraggingInfo.h"

#include <cstdio>

// Only fills the list that registeredDragTypes() hands out, one string per data kind, in the
// element's order and with any repeats kept.
void MCView::registerDragTypes()
{
    // Clearing comes before the element check, so a second call replaces the list and a view
    // without an element ends up with an empty one.
    m_vRegisteredDragTypes.clear();
    if (pageElement() == nullptr)
        return;
    for (const EDataType eType : pageElement()->XGetSupportedDragDataTypes())
        m_vRegisteredDragTypes.push_back(GUtils::StringRepresentationOfEDataType(eType));
}

// Used by the destination calls and by the end of a source drag. The caller converts to view
// coordinates first; a window or screen point passed here would give a wrong logical point.
SXMouseState MCView::mouseStateForDraggingLocation(const SRealPoint& pointInView)
{
    SXMouseState state;
    state.m_bButtonDown = true;
    state.m_nButton = 1;
    state.m_SystemPoint = pointInView;
    // The context is needed only for the conversion to logical units. Each check-out must be
    // paired with a check-in, which gives back the graphics context it replaced.
    GXDrawingContext* pContext = checkOutDrawingContext();
    state.m_Point = pContext->OSConvertSystemPointToLogicalPoint(pointInView);
    checkInDrawingContext(pContext);
    state.m_pResponder = pageElement();
    return state;
}

uint32_t MCView::draggingEntered(const SXDraggingInfo& info)
{
    // Replaces any description left from an earlier drag, so the later calls see only the data of
    // this one.
    m_pCurrentCandidateDragInfo = std::make_unique<GDragInfo>();
    // Unreadable data: the element never hears of the drag (nor of its moves and drop); the description
    // waits for its end.
    m_bCandidateDragReadable = MCDragUtils::setQBXDragInfo(*m_pCurrentCandidateDragInfo, info);
    if (m_bCandidateDragReadable && pageElement() != nullptr)
        pageElement()->XDragEnter(
            mouseStateForDraggingLocation(ConvertPointFromWindow(info.m_LocationInWindow)),
            *m_pCurrentCandidateDragInfo);
    // The operation is decided at the first update.
    return 0;
}

uint32_t MCView::draggingUpdated(const SXDraggingInfo& info)
{
    GUtils::AssertPreamble(m_pCurrentCandidateDragInfo != nullptr, __FILE__, __func__, __LINE__,
                           L"A drag update without its description");
    // The null test repeats the assertion's condition, so an update without a description is
    // answered with 0 should execution go on past the assertion.
    if (m_pCurrentCandidateDragInfo == nullptr || !m_bCandidateDragReadable || pageElement() == nullptr)
        return 0;
    const EDragSourceOperation eOperation = pageElement()->XDragLocationUpdated(
        mouseStateForDraggingLocation(ConvertPointFromWindow(info.m_LocationInWindow)),
        *m_pCurrentCandidateDragInfo);
    // No operation maps straight to 0; any other is passed on as a list of one.
    return eOperation == kDragOperationNone
               ? 0
               : MCDragUtils::dragOperationMaskForQBXOperationsVector({eOperation});
}

void MCView::draggingExited(const SXDraggingInfo& info)
{
    if (m_pCurrentCandidateDragInfo != nullptr && m_bCandidateDragReadable && pageElement() != nullptr)
        pageElement()->XDragExit(
            mouseStateForDraggingLocation(ConvertPointFromWindow(info.m_LocationInWindow)),
            *m_pCurrentCandidateDragInfo);
    // Outside the condition on purpose: an unreadable drag, which the element is not told about,
    // must drop its description too.
    m_pCurrentCandidateDragInfo.reset();
}

bool MCView::performDragOperation(const SXDraggingInfo& info)
{
    GUtils::AssertPreamble(m_pCurrentCandidateDragInfo != nullptr, __FILE__, __func__, __LINE__,
                           L"A drop without its description");
    // Taking the description out of the member ends the candidate drag on every return path,
    // refusals included. During XAcceptDrop currentCandidateDragInfo() is already null, and an
    // exit arriving afterwards does nothing.
    const std::unique_ptr<GDragInfo> pDrag = std::move(m_pCurrentCandidateDragInfo);
    if (pDrag == nullptr || !m_bCandidateDragReadable || pageElement() == nullptr)
        return false;
    return pageElement()->XAcceptDrop(
        mouseStateForDraggingLocation(ConvertPointFromWindow(info.m_LocationInWindow)), *pDrag);
}

// Without an element the mask is 0, so the view offers no operation as a source.
uint32_t MCView::draggingSourceOperationMaskForLocal(bool bLocal) const
{
    return pageElement() != nullptr ? MCDragUtils::dragOperationMaskForQBXOperationsVector(
                                          pageElement()->XGetCurrentDragSourceOperations(bLocal))
                                    : 0;
}

void MCView::draggedImageEndedAt(const SRealPoint& screenPoint, uint32_t nOperation)
{
    char sLine[160];
    const StClassicNumbers classic;
    std::snprintf(sLine, sizeof sLine,
                  "MCView: dragedImage: endedAt:(NSPoint) ...point: {%g, %g} operation: %lu", screenPoint.x,
                  screenPoint.y, static_cast<unsigned long>(nOperation));
    GSystemLog::Write(std::string(sLine));
    // The mask may stand for several operations; only the first is reported to the element's
    // cleanup.
    const EDragSourceOperation eFirst =
        MCDragUtils::qbxOperationVectorForNSDragOperationMask(nOperation).front();
    // The platform reports the end on the screen: it comes into the view from there, not from the window.
    const GXViewHost* pHost = GetHost();
    // Without a host the screen point is used as if it were a window point.
    const SRealPoint inView =
        ConvertPointFromWindow(pHost != nullptr ? pHost->ConvertScreenPointToRoot(screenPoint) : screenPoint);
    // Shared by all views, so it is cleared before the element check; otherwise a view that lost
    // its element during the drag would leave the button reported as down.
    s_bLeftMouseDown = false;
    if (pageElement() == nullptr)
        return;
    SXMouseState state = mouseStateForDraggingLocation(inView);
    // The helper describes a pressed button. Clearing the flag while the button number stays 1
    // turns the state into a release of button 1.
    state.m_bButtonDown = false;
    // The platform's drag swallowed the release: the element gets it here.
    pageElement()->OS_XCaptureMouse(false);
    pageElement()->XMouseEvent(state);
    m_nLastClickMouseEvent = 1;
    // Comes last, after the element has given up the mouse capture and handled the release.
    pageElement()->XCleanupAfterDrag(eFirst);
}
