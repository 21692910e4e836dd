/*
 * Polls the pointer from a repeating timer and turns each change of position into a hover event
 * for the view's page element. A tick first passes the dialog-count check, converts the pointer to
 * view points and drops an unmoved point, then either offers the event to the element or sets the
 * arrow cursor.
 */
#include "Platform/Views/MCViewStandaloneHelper.h"

#include "Pages/GXDrawingContext.h"
#include "Pages/GXPageElement.h"
#include "Pages/SXMouseState.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/Views/MCView.h"

namespace
{
constexpr double kfPollInterval = 0.03;
} // namespace

MCViewStandaloneHelper::MCViewStandaloneHelper(MCView* pView) : m_pView(pView)
{
    start();
    // With one dialog already open the count is 1, so ticks act at 2 and idle at 1 or 3.
    m_nStartingDlgCount = GShellServices::Get().DialogCount() + 1;
}

MCViewStandaloneHelper::~MCViewStandaloneHelper()
{
    stop();
}

void MCViewStandaloneHelper::start()
{
    // A second start would otherwise leave the earlier timer polling as well.
    stop();
    // Common modes: the poll must fire inside the dialog's modal run.
    m_pEventTimer = GRunLoop::Main().ScheduleTimer(kfPollInterval, ERunLoopMode::kCommon, true,
                                                   [this](GRunLoopTimer&) { poll(); });
}

void MCViewStandaloneHelper::stop()
{
    // The reset below drops just this object's share of the timer, whose callback holds this.
    if (m_pEventTimer != nullptr)
        m_pEventTimer->Invalidate();
    m_pEventTimer.reset();
}

void MCViewStandaloneHelper::poll()
{
    if (m_pView == nullptr || GShellServices::Get().DialogCount() != m_nStartingDlgCount)
        return;
    GXViewHost* pHost = m_pView->GetHost();
    SRealPoint inRoot;
    SRealPoint onScreen;
    if (pHost == nullptr || !pHost->PointerLocation(&inRoot, &onScreen))
        return;
    const SRealPoint point = m_pView->ConvertPointFromWindow(inRoot);
    if (point == m_LastPoint)
        return;
    GXDrawingContext* pContext = m_pView->checkOutDrawingContext();
    const SXSystemRect bounds = m_pView->GetBounds();
    // The right and bottom edges are outside: x 0 with width 200 takes 199.5 but not 200.
    const bool bInside = point.x >= bounds.x && point.y >= bounds.y && point.x < bounds.x + bounds.width &&
                         point.y < bounds.y + bounds.height;
    if (bInside)
    {
        SXMouseState state;
        state.m_bButtonDown = MCView::isLeftMouseButtonDown();
        state.m_nClickCount = 0;
        state.m_nButton = 0;
        state.m_Point = pContext->OSConvertSystemPointToLogicalPoint(point);
        state.m_SystemPoint = SRealPoint{-1.0, -1.0};
        state.m_pResponder = m_pView->pageElement();
        if (m_pView->pageElement() != nullptr && m_pView->isHandlingMouseEvents())
            m_pView->pageElement()->XMouseEvent(state);
    }
    else
        pHost->SetArrowCursor();
    // Stored for points outside too, so a resting pointer is handled once.
    m_LastPoint = point;
    m_pView->checkInDrawingContext(pContext);
}
