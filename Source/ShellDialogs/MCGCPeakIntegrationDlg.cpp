#include "ShellDialogs/MCGCPeakIntegrationDlg.h"

#include "Base/GRealRect.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "GraphHelpers/GGCPeakIntegrationDlg.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GStdObject.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Views/MCView.h"
#include "ShellDialogs/MCPreviewGraphArea.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kfPointsPerInch = 72.0;
// The preview's size when its place in the layout has none.
constexpr double kfGraphWidth = 6.25;
constexpr double kfGraphHeight = 2.2;

const char* const kAutoscaleOutlet = "mGCPeakIntegrationAutoscaleBt";
const char* const kZoomInOutlet = "mGCPeakIntegrationZoomInBt";
const char* const kZoomOutOutlet = "mGCPeakIntegrationZoomOutBt";

// The window's orders: the preview graph made on the record's graph and trace, then the logic on it; each
// button and field to its handler.
class GCPeakIntegrationHost final : public GModalDialogLogic
{
public:
    GCPeakIntegrationHost(GControlHost* pWindow, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
    {
        m_pGraph = GPreviewGraphs::CreatePreviewGraph(
            static_cast<unsigned long>(pRecord->m_nGraphID), static_cast<unsigned long>(pRecord->m_nColumnID),
            false, GRealRect(0, 0, kfGraphWidth, kfGraphHeight), {}, &m_Dialog);
        if (m_pGraph != nullptr)
            m_Dialog.Initialize(pWindow, pRecord, m_pGraph);
    }
    void OnControlAction(const std::string& sOutlet) override
    {
        if (m_pGraph == nullptr)
            return;
        using Handler = void (GGCPeakIntegrationDlg::*)();
        const struct
        {
            const char* m_pOutlet;
            Handler m_Handler;
        } kHandlers[] = {
            {OutletNameForControlID(IDC_GCPEAKINTEGRATION_ADD_PEAK_BT), &GGCPeakIntegrationDlg::OnAdd},
            {OutletNameForControlID(IDC_GCPEAKINTEGRATION_SPLIT_PEAK_BT), &GGCPeakIntegrationDlg::OnSplit},
            {OutletNameForControlID(IDC_GCPEAKINTEGRATION_DELETE_PEAK_BT), &GGCPeakIntegrationDlg::OnDelete},
            {kAutoscaleOutlet, &GGCPeakIntegrationDlg::OnAutoscale},
            {kZoomInOutlet, &GGCPeakIntegrationDlg::OnZoomIn},
            {kZoomOutOutlet, &GGCPeakIntegrationDlg::OnZoomOut},
            {OutletNameForControlID(IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX),
             &GGCPeakIntegrationDlg::OnPeakNumberChanged},
            {OutletNameForControlID(IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX),
             &GGCPeakIntegrationDlg::OnCompoundNameChanged},
        };
        for (const auto& entry : kHandlers)
            if (sOutlet == entry.m_pOutlet)
                return (m_Dialog.*entry.m_Handler)();
    }
    // Without its graph the dialog changes nothing: the record keeps its peaks.
    bool OnOKButton() override { return m_pGraph == nullptr || m_Dialog.OnOK(); }
    void OnCancelButton() override
    {
        if (m_pGraph != nullptr)
            m_Dialog.OnCancel();
    }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GUIGraph2D* m_pGraph = nullptr;
    GGCPeakIntegrationDlg m_Dialog;
};

// The drawing area of the page view: the widget the pointer events and the painting go to.
GtkWidget* DrawingAreaIn(GtkWidget* pWidget)
{
    if (GTK_IS_DRAWING_AREA(pWidget))
        return pWidget;
    GtkWidget* pFound = nullptr;
    if (GTK_IS_CONTAINER(pWidget))
    {
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
        for (GList* p = pChildren; p != nullptr && pFound == nullptr; p = p->next)
            pFound = DrawingAreaIn(GTK_WIDGET(p->data));
        g_list_free(pChildren);
    }
    return pFound;
}

std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID : {IDC_GCPEAKINTEGRATION_ADD_PEAK_BT, IDC_GCPEAKINTEGRATION_SPLIT_PEAK_BT,
                           IDC_GCPEAKINTEGRATION_DELETE_PEAK_BT, IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX,
                           IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    vOutlets.insert(vOutlets.end(), {kAutoscaleOutlet, kZoomInOutlet, kZoomOutOutlet});
    return vOutlets;
}
} // namespace

MCGCPeakIntegrationDlg::MCGCPeakIntegrationDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCGCPeakIntegrationDlg")
{
}

MCGCPeakIntegrationDlg::~MCGCPeakIntegrationDlg()
{
    if (m_pArea != nullptr)
        g_signal_handlers_disconnect_by_data(m_pArea, this);
    // The view stops following the pointer and lets the graph go before the graph is destroyed.
    if (GControlPeer* pView = MCDlg::ValueForKey(kGraphOutlet))
        pView->SetPageElement(nullptr);
    SetHostedLogic(nullptr);
}

GUIGraph2D* MCGCPeakIntegrationDlg::previewGraph() const
{
    return m_nGraphID != 0 ? dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(m_nGraphID)) : nullptr;
}

void MCGCPeakIntegrationDlg::setupDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    auto pHost = std::make_unique<GCPeakIntegrationHost>(this, pRecord);
    GUIGraph2D* pGraph = pHost->m_pGraph;
    SetHostedLogic(std::move(pHost));
    if (pGraph == nullptr)
        return;
    m_nGraphID = pGraph->GetID();
    // The graph takes its place's size in the layout, then shows in it.
    if (GObject* pPlace = gtk_builder_get_object(Builder(), kGraphOutlet);
        pPlace != nullptr && GTK_IS_WIDGET(pPlace))
    {
        int nWidth = 0;
        int nHeight = 0;
        gtk_widget_get_size_request(GTK_WIDGET(pPlace), &nWidth, &nHeight);
        if (nWidth > 0 && nHeight > 0)
            pGraph->SetXBounds(GRealRect(0, 0, nWidth / kfPointsPerInch, nHeight / kfPointsPerInch));
    }
    if (GControlPeer* pView = MCDlg::ValueForKey(kGraphOutlet))
        pView->SetPageElement(pGraph);
    // The graph's areas (its data area above all, where presses select) laid out for its view.
    if (auto* pView = dynamic_cast<MCView*>(pGraph->GetView()))
    {
        GXDrawingContext* pContext = pView->checkOutDrawingContext();
        pGraph->ResizeElementAreas(pContext);
        pView->checkInDrawingContext(pContext);
    }
    // The page view paints pages only; the graph, which is on none, is painted here when it has not.
    if (GObject* pPlace = gtk_builder_get_object(Builder(), kGraphOutlet);
        pPlace != nullptr && GTK_IS_WIDGET(pPlace))
        if (GtkWidget* pArea = DrawingAreaIn(GTK_WIDGET(pPlace)))
        {
            m_pArea = pArea;
            g_signal_connect(pArea, "draw",
                             G_CALLBACK(+[](GtkWidget* pWidget, cairo_t* pCairo, gpointer pSelf) -> gboolean
                                        {
                                            static_cast<MCGCPeakIntegrationDlg*>(pSelf)->drawPreview(
                                                pCairo, gtk_widget_get_allocated_width(pWidget),
                                                gtk_widget_get_allocated_height(pWidget));
                                            return TRUE;
                                        }),
                             this);
        }
    BindActionsToHostedLogic(ActionOutlets());
}

void MCGCPeakIntegrationDlg::drawPreview(cairo_t* pCairo, int nWidth, int nHeight) const
{
    GUIGraph2D* pGraph = previewGraph();
    if (pGraph == nullptr || nWidth <= 0 || nHeight <= 0)
        return;
    // At the graph's own size from the top left corner, where the pointer events take it to be.
    const GRealRect bounds = pGraph->GetXBounds();
    MCPreviewGraphArea::PaintGraph(
        pGraph, pCairo, bounds, GRealRect(0, 0, bounds.Width() * kfPointsPerInch, bounds.Height() * kfPointsPerInch));
}

GControlPeer* MCGCPeakIntegrationDlg::ValueForKey(const std::string& sOutletName)
{
    return MCDlg::ValueForKey(IsOutlet(sOutletName, IDC_GCINTEGRATION_GRAPH) ? std::string(kGraphOutlet)
                                                                             : sOutletName);
}
