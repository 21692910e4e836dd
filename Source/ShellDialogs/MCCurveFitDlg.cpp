#include "ShellDialogs/MCCurveFitDlg.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/GCurveFitDlg.h"
#include "ShellDialogs/MCFitDialogRadios.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
std::string RowOutlet(const char* pStem, std::size_t nRow, const char* pEnd)
{
    return pStem + std::to_string(nRow) + pEnd;
}

// The controls whose actions reach the dialog; the radio buttons reach it only when they are chosen.
std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID :
         {IDC_CURVE_FIT_POWER_ET, IDC_CURVE_FIT_TIME_OFFSET_CB, IDC_CURVE_FIT_WEIGHT_COLUMN_CB,
          IDC_CURVE_FIT_TRY_FIT_BT, IDC_CURVE_FIT_CREATE_COLUMN_CB, IDC_CURVEFIT_DEFINE_FUNCTION_BT,
          IDC_CURVEFIT_DELETE_FUNCTION_BT, IDC_CURVE_FIT_AUTOSCALE_BT, IDC_CURVE_FIT_ZOOM_GRAPH_IN_BT,
          IDC_CURVE_FIT_ZOOM_GRAPH_OUT_BT, IDC_CURVE_FIT_EQUATION_SCROLL, IDC_CURVE_FIT_PARAMETER_SCROLL})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
    {
        vOutlets.push_back(RowOutlet("mCurveFitParameter", r, "Edit"));
        vOutlets.push_back(RowOutlet("mCurveFitParameterDelta", r, "Bt"));
        vOutlets.push_back(RowOutlet("mCurveFitParameterSpinUpDown", r, "Bt"));
    }
    return vOutlets;
}

std::vector<std::string> RadioOutlets()
{
    std::vector<std::string> vOutlets = {OutletNameForControlID(IDC_CURVE_FIT_AUTOMATIC_RB),
                                         OutletNameForControlID(IDC_CURVE_FIT_MANUAL_RB)};
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
        vOutlets.push_back(RowOutlet("mCurveFitEquations", r, "Radio"));
    return vOutlets;
}

// The equation texts and the time offset's title take a fixed width, whatever they say: the button's label,
// made anew with each text, ends in an ellipsis where the text is longer, and the whole text is the tip.
void KeepLabelWidth(GtkWidget* pButton, int nChars)
{
    g_object_set_data(G_OBJECT(pButton), "tallyscope-label-chars", GINT_TO_POINTER(nChars));
    g_signal_connect(
        pButton, "notify::label",
        G_CALLBACK(+[](GtkWidget* pWidget, GParamSpec*, gpointer)
                   {
                       GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(pWidget));
                       if (pLabel == nullptr || !GTK_IS_LABEL(pLabel))
                           return;
                       const int nWidth =
                           GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pWidget), "tallyscope-label-chars"));
                       gtk_label_set_width_chars(GTK_LABEL(pLabel), nWidth);
                       gtk_label_set_max_width_chars(GTK_LABEL(pLabel), nWidth);
                       gtk_label_set_ellipsize(GTK_LABEL(pLabel), PANGO_ELLIPSIZE_END);
                       gtk_label_set_xalign(GTK_LABEL(pLabel), 0);
                       gtk_widget_set_tooltip_text(pWidget, gtk_label_get_text(GTK_LABEL(pLabel)));
                   }),
        nullptr);
}

// A wrapping text of at most two lines keeps the room of two.
void KeepTwoLines(GtkWidget* pLabel)
{
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pLabel, "X\nX");
    int nHeight = 0;
    pango_layout_get_pixel_size(pLayout, nullptr, &nHeight);
    g_object_unref(pLayout);
    gtk_widget_set_size_request(pLabel, -1, nHeight);
}

// A part of the window whose controls the dialog shows and hides keeps the size it has with all shown.
void KeepPlace(GtkWidget* pPart)
{
    GtkRequisition natural;
    gtk_widget_get_preferred_size(pPart, nullptr, &natural);
    gtk_widget_set_size_request(pPart, natural.width, natural.height);
}

constexpr int kEquationChars = 38;
constexpr int kTimeOffsetChars = 30;

gboolean OnEquationPress(GtkWidget* pRadio, GdkEventButton* pEvent, gpointer pList)
{
    // The second press of a double click activates the row, as a double click on the list's row does.
    if (pEvent->type == GDK_2BUTTON_PRESS && pEvent->button == 1)
        if (GtkWidget* pRow = gtk_widget_get_ancestor(pRadio, GTK_TYPE_LIST_BOX_ROW))
            g_signal_emit_by_name(pList, "row-activated", pRow);
    return FALSE;
}
} // namespace

MCCurveFitDlg::MCCurveFitDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCCurveFitDlg")
{
}

MCCurveFitDlg::~MCCurveFitDlg()
{
    m_Preview.Detach();
    // The dialog goes before its graph, and the graph only while it is still the one made here.
    SetHostedLogic(nullptr);
    m_Preview.DestroyGraph();
}

GCurveFitDlgHost* MCCurveFitDlg::dialogHost() const
{
    return static_cast<GCurveFitDlgHost*>(hostedLogic());
}

void MCCurveFitDlg::setupDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit)
{
    // The steppers read 1 after a step up and -1 after a step down; the dialog sets them back to 0.
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
        if (GControlPeer* pStepper = ValueForKey(RowOutlet("mCurveFitParameterSpinUpDown", r, "Bt")))
        {
            pStepper->SetMinMaxValue(-1, 1);
            pStepper->SetIntValue(0);
        }
    KeepSize();
    // The dialog makes the preview graph, a copy of the fitted one, and fills the controls.
    SetHostedLogic(std::make_unique<GCurveFitDlgHost>(this, pRecord, bCurveFit));
    GObject* pArea = gtk_builder_get_object(Builder(), OutletNameForControlID(IDC_CURVE_FIT_GRAPH));
    if (pArea != nullptr && GTK_IS_DRAWING_AREA(pArea))
        m_Preview.Attach(GTK_WIDGET(pArea), dialogHost()->m_Dialog.m_pPreviewGraph);
    BindActionsToHostedLogic(ActionOutlets());
    MCFitDialogRadios::BindWhenChosen(*this, RadioOutlets());

    GObject* pList = gtk_builder_get_object(Builder(), "mCurveFitGeneralEquationsLb");
    if (pList == nullptr || !GTK_IS_LIST_BOX(pList))
        return;
    g_signal_connect(
        pList, "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* pRow, gpointer pSelf) {
            static_cast<MCCurveFitDlg*>(pSelf)->on2ClickGeneralEquations(gtk_list_box_row_get_index(pRow));
        }),
        this);
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
    {
        GObject* pRadio =
            gtk_builder_get_object(Builder(), RowOutlet("mCurveFitEquations", r, "Radio").c_str());
        if (pRadio != nullptr && GTK_IS_WIDGET(pRadio))
            g_signal_connect(pRadio, "button-press-event", G_CALLBACK(OnEquationPress), pList);
    }
}

void MCCurveFitDlg::KeepSize()
{
    // Before the dialog fills and hides its controls: every one still shows.
    auto widget = [this](const std::string& sOutlet) -> GtkWidget*
    {
        GObject* pObject = gtk_builder_get_object(Builder(), sOutlet.c_str());
        return pObject != nullptr && GTK_IS_WIDGET(pObject) ? GTK_WIDGET(pObject) : nullptr;
    };
    for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
        if (GtkWidget* pRadio = widget(RowOutlet("mCurveFitEquations", r, "Radio")))
            KeepLabelWidth(pRadio, kEquationChars);
    if (GtkWidget* pCheck = widget(OutletNameForControlID(IDC_CURVE_FIT_TIME_OFFSET_CB)))
    {
        KeepLabelWidth(pCheck, kTimeOffsetChars);
        g_object_notify(G_OBJECT(pCheck), "label");
    }
    for (GControlID nID : {IDC_CURVE_FIT_EQUATION_TX, IDC_CURVE_FIT_STATUS_TX})
        if (GtkWidget* pLabel = widget(OutletNameForControlID(nID)))
            KeepTwoLines(pLabel);
    for (const char* pPart :
         {"_mCurveFitParameterRows", "_mCurveFitPowerRow", "_mCurveFitResults", "_mCurveFitColumnChecks"})
        if (GtkWidget* pWidget = widget(pPart))
            KeepPlace(pWidget);
}

void MCCurveFitDlg::on2ClickGeneralEquations(int nRow)
{
    GCurveFitDlgHost* pHost = dialogHost();
    if (pHost == nullptr || nRow < 0 || static_cast<std::size_t>(nRow) >= GCurveFitDlg::kRows)
        return;
    GCurveFitDlg& dialog = pHost->m_Dialog;
    // A double click on the row's description chooses the row first.
    const long nEquation = static_cast<long>(dialog.m_nFirstVisibleEquation) + nRow;
    if (GCurveFitDlg::knInitialSelection != nEquation)
        dialog.OnClickEquation(static_cast<unsigned long>(nRow));
    dialog.OnGeneralEquations();
    dialog.OnTryFit();
    if (GtkWidget* pArea = m_Preview.Area())
        gtk_widget_queue_draw(pArea);
}
