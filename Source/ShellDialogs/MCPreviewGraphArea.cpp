/*
 * Connects a GTK drawing area to a preview graph for as long as both exist. Attach sizes the graph
 * and connects the signals; after that, draw events end in PaintGraph and button events in Click,
 * which passes them to the graph and its host dialog. The graph is looked up by ID at each use, so
 * a graph destroyed elsewhere turns these calls into no-ops. Detach must run before this object
 * goes away, because the signal handlers carry its address.
 */
#include "ShellDialogs/MCPreviewGraphArea.h"

#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GStdObject.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/SXMouseState.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// Graph bounds are in inches at 72 pixels each: an area 144 pixels wide gives a graph 2.0 wide.
constexpr double kfPointsPerInch = 72.0;

GRealRect BoundsOf(int nWidth, int nHeight)
{
    return GRealRect(0, 0, nWidth / kfPointsPerInch, nHeight / kfPointsPerInch);
}

gboolean OnDraw(GtkWidget* pWidget, cairo_t* pCairo, gpointer pSelf)
{
    static_cast<MCPreviewGraphArea*>(pSelf)->Draw(pCairo, gtk_widget_get_allocated_width(pWidget),
                                                  gtk_widget_get_allocated_height(pWidget));
    // TRUE ends the emission, so no later handler paints over the graph.
    return TRUE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* pEvent, gpointer pSelf)
{
    // The second press of a double click comes once more as its own event type.
    const bool bDown = pEvent->type != GDK_BUTTON_RELEASE;
    const int32_t nClicks = pEvent->type == GDK_2BUTTON_PRESS ? 2 : 1;
    // Buttons 1 and 3 keep their numbers; others become 0 and are swallowed without reaching the
    // graph.
    const int32_t nButton = pEvent->button == 1 ? 1 : (pEvent->button == 3 ? 3 : 0);
    if (nButton != 0)
        static_cast<MCPreviewGraphArea*>(pSelf)->Click(pEvent->x, pEvent->y, nButton, bDown, nClicks);
    return TRUE;
}
} // namespace

MCPreviewGraphArea::~MCPreviewGraphArea()
{
    Detach();
}

void MCPreviewGraphArea::Attach(GtkWidget* pArea, GUIGraph2D* pGraph)
{
    // Dropping the earlier area first keeps a second Attach from connecting the handlers twice.
    Detach();
    if (pArea == nullptr || pGraph == nullptr)
        return;
    m_pArea = pArea;
    // The reference keeps the widget valid until Detach has disconnected from it.
    g_object_ref(m_pArea);
    m_nGraphID = pGraph->GetID();
    GtkAllocation allocation;
    gtk_widget_get_allocation(pArea, &allocation);
    // GTK reports 1 by 1 for a widget not yet laid out, so that counts as no size and the
    // requested size is used. An unset request is -1, which the clamp below turns into 0.
    int nWidth = allocation.width > 1 ? allocation.width : 0;
    int nHeight = allocation.height > 1 ? allocation.height : 0;
    if (nWidth == 0 || nHeight == 0)
        gtk_widget_get_size_request(pArea, &nWidth, &nHeight);
    pGraph->SetXBounds(BoundsOf(std::max(nWidth, 0), std::max(nHeight, 0)));
    // A drawing area does not receive button events unless they are asked for.
    gtk_widget_add_events(pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(pArea, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(pArea, "button-release-event", G_CALLBACK(OnButton), this);
}

void MCPreviewGraphArea::Detach()
{
    if (m_pArea == nullptr)
        return;
    // Matches all three handlers by their data pointer, and must come before the reference is
    // given up.
    g_signal_handlers_disconnect_by_data(m_pArea, this);
    g_object_unref(m_pArea);
    m_pArea = nullptr;
}

GUIGraph2D* MCPreviewGraphArea::Graph() const
{
    return m_nGraphID != 0 ? dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(m_nGraphID)) : nullptr;
}

void MCPreviewGraphArea::DestroyGraph()
{
    // DestroyPreviewGraph takes no ID, so it is called only while this object's graph still
    // exists.
    if (Graph() != nullptr)
        GPreviewGraphs::DestroyPreviewGraph();
    m_nGraphID = 0;
}

void MCPreviewGraphArea::Draw(cairo_t* pCairo, int nWidth, int nHeight) const
{
    GUIGraph2D* pGraph = Graph();
    if (pGraph == nullptr || nWidth <= 0 || nHeight <= 0)
        return;
    const GRealRect bounds = BoundsOf(nWidth, nHeight);
    // Follows a resized area, but leaves bounds that already fit untouched.
    if (!(pGraph->GetXBounds() == bounds))
        pGraph->SetXBounds(bounds);
    PaintGraph(pGraph, pCairo, bounds, GRealRect(0, 0, nWidth, nHeight));
}

void MCPreviewGraphArea::PaintGraph(GUIGraph2D* pGraph, cairo_t* pCairo, const GRealRect& bounds,
                                    const GRealRect& pixels)
{
    // The save and restore keep the white source colour out of the graph's own drawing.
    cairo_save(pCairo);
    cairo_set_source_rgb(pCairo, 1, 1, 1);
    cairo_paint(pCairo);
    cairo_restore(pCairo);
    GXDrawingContext context;
    context.SetGraphicsContext(pCairo);
    context.m_nViewFlags = GXDrawingContext::kViewFlipped;
    context.SetTransformation(bounds, pixels);
    pGraph->XDraw(&context);
    context.SetGraphicsContext(nullptr);
}

void MCPreviewGraphArea::Click(double fX, double fY, int32_t nButton, bool bDown, int32_t nClickCount) const
{
    GUIGraph2D* pGraph = Graph();
    GXPlatformDlg* pHost = pGraph != nullptr ? pGraph->m_pHostDialog : nullptr;
    if (pHost == nullptr)
        return;
    SXMouseState state;
    state.m_bButtonDown = bDown;
    state.m_nButton = nButton;
    state.m_nClickCount = nClickCount;
    state.m_SystemPoint = SRealPoint{fX, fY};
    // The same point in graph units: pixel (36, 144) becomes (0.5, 2.0). The area key below is
    // looked up with it, so it has to be set first.
    state.m_Point = SRealPoint{fX / kfPointsPerInch, fY / kfPointsPerInch};
    state.m_sAreaKey = pGraph->XGetHighestElementAreaKeyAtPoint(state.m_Point);
    // The graph takes the press and the release first (a drag selects), then its dialog, as on a page.
    if (pHost->HandleHostedPageElementMouseEventBefore(state, pGraph))
        return;
    // A double click has already delivered its ordinary presses, so the extra event with count 2
    // goes to the dialog only and does not start another press on the graph.
    if (nButton == 1 && bDown && nClickCount <= 1)
        pGraph->XMouseDown(state);
    else if (nButton == 1 && !bDown)
        pGraph->XMouseUp(state, state.m_Point, state.m_Point);
    pHost->HandleHostedPageElementMouseEventAfter(state, pGraph);
    // The dialog may have marked or moved something on the graph.
    if (m_pArea != nullptr)
        gtk_widget_queue_draw(m_pArea);
}
