/*
 * Runs the data collection logic and paints a preview graph into the layout's drawing area. Setup
 * hosts the logic over the caller's record, builds the graph from the columns of m_ElutorPanel,
 * then binds the actions. The graph is remembered by ID and looked up again at each use, so both
 * drawing and destruction check that it is still there. Edits to the temperature program queue a
 * redraw, and the draw handler fits the graph to the widget before painting it.
 */
#include "ShellDialogs/MCDataCollectionDlg.h"

#include "Collection/GCollectionRecord.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GStdObject.h"
#include "Pages/GXDrawingContext.h"
#include "ShellDialogs/MCPreviewGraphArea.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls whose actions reach the dialog's panels; the chromatograph's bound number fields and
// steppers follow their bindings instead.
const std::vector<std::string>& ActionOutlets()
{
    // Built on the first call and then kept, so the control IDs are not read during static
    // initialisation, when IDs defined in another source file might not be ready.
    static const std::vector<std::string> vOutlets = {
        "mIDC_PAGE0_COLLECTION_MODE_COMBO",
        "mIDC_PAGE1_COLLECTION_MODE_COMBO",
        "mIDC_PAGE2_COLLECTION_MODE_COMBO",
        "mIDC_PAGE3_COLLECTION_MODE_COMBO",
        "mIDC_PAGE4_COLLECTION_MODE_COMBO",
        OutletNameForControlID(IDC_DATACOLLECT_TIME_LENGTH_ET),
        OutletNameForControlID(IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO),
        OutletNameForControlID(IDC_DATACOLLECT_TIME_SAMPLES_ET),
        OutletNameForControlID(IDC_DATACOLLECT_TIME_SECONDS_ET),
        OutletNameForControlID(IDC_DATACOLLECT_TIME_SAMPLETIME0_CB),
        OutletNameForControlID(IDC_DATACOLLECT_TIME_CONTINUOUS_CB),
        OutletNameForControlID(IDC_DATACOLLECT_EWE_NUMCOLS_COMBO),
        OutletNameForControlID(IDC_DATACOLLECT_SELECT_USETIME_CB),
        OutletNameForControlID(IDC_DATACOLLECT_DIGITAL_STOP_RB),
        OutletNameForControlID(IDC_DATACOLLECT_DIGITAL_AFTER_RB),
        OutletNameForControlID(IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET),
        OutletNameForControlID(IDC_FULL_SPECTRUM_COLLECT_STORE_MAX),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_ENABLED_CB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_KEYBOARD_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_SENSOR_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_INCREASING_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_DECREASING_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_MANUAL_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_CONSTANT_RB),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_SENSOR_COMBO),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_CONSTANT_COMBO),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET),
        OutletNameForControlID(IDC_DATACOLLECT_TRIG_VALUE_ET),
        OutletNameForControlID(IDC_GC_SENSITIVITY_POPUP),
    };
    return vOutlets;
}

// The temperature program's fields and steppers, whose edits change the profile.
const GControlID* const kProgramControls[] = {
    &IDC_GC_START_TEMP_EDIT,      &IDC_GC_START_TEMP_STEP,   &IDC_GC_HOLD_TIME_EDIT,
    &IDC_GC_HOLD_TIME_STEP,       &IDC_GC_RAMP_RATE_EDIT,    &IDC_GC_RAMP_RATE_STEP,
    &IDC_GC_FINAL_TEMP_EDIT,      &IDC_GC_FINAL_TEMP_STEP,   &IDC_GC_FINAL_HOLD_TIME_EDIT,
    &IDC_GC_FINAL_HOLD_TIME_STEP, &IDC_GC_TOTAL_LENGTH_EDIT, &IDC_GC_TOTAL_LENGTH_STEP,
    &IDC_GC_PRESSURE_EDIT,        &IDC_GC_PRESSURE_STEP,
};

// Converts widget pixels to the graph's bounds: 144 pixels become 2.0.
constexpr double kfPointsPerInch = 72.0;
} // namespace

MCDataCollectionDlg::MCDataCollectionDlg(GtkBuilder* pBuilder) : MCTabbedDlg(pBuilder, "MCDataCollectionDlg")
{
}

MCDataCollectionDlg::~MCDataCollectionDlg()
{
    // The draw handler carries a raw pointer to this dialog, so it is disconnected before
    // teardown; a later draw would otherwise call into a destroyed object.
    if (GtkWidget* pView = graphView())
        g_signal_handlers_disconnect_by_data(pView, this);
    // The panels go before their graph, and the graph only while it is still the one made here.
    SetHostedLogic(nullptr);
    if (previewGraph() != nullptr)
        GPreviewGraphs::DestroyPreviewGraph();
}

void MCDataCollectionDlg::setupDialog(GCollectionRecord* pRecord)
{
    // The host must exist before the preview is made: CreatePreviewGraph takes its columns from
    // the host's panel and returns at once without one.
    SetHostedLogic(std::make_unique<GDataCollectionDialogHost>(this, pRecord));
    CreatePreviewGraph();
    BindActionsToHostedLogic(ActionOutlets());
    SetUpInsertSymbolPopups(12);
}

GDataCollectionDialogHost* MCDataCollectionDlg::dialogHost() const
{
    return static_cast<GDataCollectionDialogHost*>(hostedLogic());
}

GUIGraph2D* MCDataCollectionDlg::previewGraph() const
{
    // An ID of 0 means no graph was made. The cast also gives null when the ID names an object of
    // another type, so callers must test the result.
    return m_nGraphID != 0 ? dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(m_nGraphID)) : nullptr;
}

GtkWidget* MCDataCollectionDlg::graphView() const
{
    GObject* pView = gtk_builder_get_object(Builder(), "mGCGraphView");
    // Null when the layout has no such object or it is not a drawing area; setup then goes on
    // without a preview.
    return pView != nullptr && GTK_IS_DRAWING_AREA(pView) ? GTK_WIDGET(pView) : nullptr;
}

void MCDataCollectionDlg::CreatePreviewGraph()
{
    GDataCollectionDialogHost* pHost = dialogHost();
    GtkWidget* pView = graphView();
    if (pHost == nullptr || pView == nullptr)
        return;
    std::vector<std::vector<double>> vColumns;
    std::vector<SManualColumnMultiDlgOptions> vDescriptions;
    pHost->m_ElutorPanel.GetGraphColumns(&vColumns, &vDescriptions);
    // The 10 by 10 bounds are provisional and are replaced below, once the view's size is known.
    GUIGraph2D* pGraph = GPreviewGraphs::CreatePreviewGraph(vColumns, vDescriptions, GRealRect(0, 0, 10, 10),
                                                            {}, &pHost->m_Dialog, kAutoscaleManual);
    if (pGraph == nullptr)
        return;
    // From here on previewGraph() can find the graph, which the draw handler and the destructor
    // depend on.
    m_nGraphID = pGraph->GetID();
    GtkAllocation allocation;
    gtk_widget_get_allocation(pView, &allocation);
    // GTK reports a 1 by 1 allocation for a widget that has not been laid out, so 1 or less counts
    // as no size. If either side is missing, both come from the size request: a request of 360 by
    // 216 gives bounds of 5 by 3.
    int nWidth = allocation.width > 1 ? allocation.width : 0;
    int nHeight = allocation.height > 1 ? allocation.height : 0;
    if (nWidth == 0 || nHeight == 0)
        gtk_widget_get_size_request(pView, &nWidth, &nHeight);
    pGraph->SetXBounds(GRealRect(0, 0, nWidth / kfPointsPerInch, nHeight / kfPointsPerInch));
    // The panel receives the graph before it is asked to set it up or draw the profile into it.
    pHost->m_ElutorPanel.SetGraph(pGraph);
    pHost->m_ElutorPanel.SetupGraph();
    // The chromatograph's page was filled before its graph came; the profile is drawn now. Other modes
    // leave the graph empty, since drawing the program writes it into the working copy.
    if (pHost->m_Dialog.m_WorkingCopy.m_eUserCollectMode == kUserCollectModeGasChromatograph)
        pHost->m_ElutorPanel.UpdateGraph();

    // The lambda captures nothing, so the plus sign can turn it into the plain function pointer
    // that GTK needs, and the dialog travels as user data. Returning TRUE ends the handling of the
    // draw signal here.
    g_signal_connect(pView, "draw",
                     G_CALLBACK(+[](GtkWidget* pWidget, cairo_t* pCairo, gpointer pSelf) -> gboolean
                                {
                                    static_cast<MCDataCollectionDlg*>(pSelf)->drawPreview(
                                        pCairo, gtk_widget_get_allocated_width(pWidget),
                                        gtk_widget_get_allocated_height(pWidget));
                                    return TRUE;
                                }),
                     this);
    // The bindings follow the program's controls first; the profile they leave is then drawn again.
    for (const GControlID* pID : kProgramControls)
    {
        // Entries signal "changed", while a stepper is a container whose buttons signal "clicked".
        // The swapped connections pass pView as the first argument, so the graph's view is queued,
        // not the control that was edited. Queuing only schedules the drawing, which leaves the
        // other handlers of the same signal time to finish.
        GObject* pControl = gtk_builder_get_object(Builder(), OutletNameForControlID(*pID));
        if (pControl == nullptr)
            continue;
        if (GTK_IS_ENTRY(pControl))
            g_signal_connect_swapped(pControl, "changed", G_CALLBACK(gtk_widget_queue_draw), pView);
        else if (GTK_IS_CONTAINER(pControl))
        {
            // The returned list belongs to the caller and is freed below; the buttons in it still
            // belong to their container.
            GList* pArrows = gtk_container_get_children(GTK_CONTAINER(pControl));
            for (GList* p = pArrows; p != nullptr; p = p->next)
                if (GTK_IS_BUTTON(p->data))
                    g_signal_connect_swapped(p->data, "clicked", G_CALLBACK(gtk_widget_queue_draw), pView);
            g_list_free(pArrows);
        }
    }
}

// Called for each draw signal with the widget's current size, so the preview follows a resized
// window.
void MCDataCollectionDlg::drawPreview(cairo_t* pCairo, int nWidth, int nHeight) const
{
    GUIGraph2D* pGraph = previewGraph();
    if (pGraph == nullptr || nWidth <= 0 || nHeight <= 0)
        return;
    const GRealRect bounds(0, 0, nWidth / kfPointsPerInch, nHeight / kfPointsPerInch);
    // Bounds are set only when they differ. Equal pixel sizes give identical quotients, so the
    // exact comparison holds between redraws at an unchanged size.
    if (!(pGraph->GetXBounds() == bounds))
        pGraph->SetXBounds(bounds);
    // The two rectangles describe the same area in different units: a 144 by 72 pixel view has
    // bounds of 2 by 1, and the last argument stays in pixels.
    MCPreviewGraphArea::PaintGraph(pGraph, pCairo, bounds, GRealRect(0, 0, nWidth, nHeight));
}
