/*
 * Serves the same print controls in two places: as a modal dialog working on the caller's record,
 * and as a custom tab of the GTK print dialog. For the tab, addToPrintOperation connects two
 * signals; Create builds a controller on a copy of the stored options and hangs it on the print
 * operation, and Apply finds it there and confirms it. The copy belongs to the controller, while a
 * modal dialog's record does not.
 */
#include "ShellDialogs/MCPrintOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Dialogs/GPrintOptionsDlg.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"
#include "ShellDialogs/MCDialogRegistry.h"

#include <gtk/gtk.h>

namespace
{
constexpr char kNib[] = "PrintOptionsDlg";
// Create stores the controller under this key and Apply looks it up, so both must use the same
// one.
constexpr char kControllerKey[] = "MCPrintOptionsDlg";

GObject* Create(GtkPrintOperation* pOperation, gpointer)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(kNib);
    if (pBuilder == nullptr)
        return nullptr;
    auto* pController = new MCPrintOptionsDlg(pBuilder);
    GApplicationBrain* pBrain = GetAppBrain();
    // The tab edits a heap copy, so an unconfirmed dialog leaves the preferences alone; without
    // preferences it starts from defaults.
    auto* pOptions = new SPrintOptions(pBrain != nullptr && pBrain->m_pPreferences != nullptr
                                           ? pBrain->m_pPreferences->m_PrintOptions
                                           : SPrintOptions());
    pController->setupDialog(pOptions);
    pController->setDeleteOptionsOnClose(true);
    // The controller lives as long as the operation; the print dialog takes the controls.
    g_object_set_data_full(G_OBJECT(pOperation), kControllerKey, pController,
                           [](gpointer p) { delete static_cast<MCPrintOptionsDlg*>(p); });
    GtkWidget* pView = pController->optionsView();
    if (pView == nullptr)
        return nullptr;
    // Removing the view from its parent drops the parent's reference, which could be the last one,
    // so another is taken first.
    g_object_ref(pView);
    if (GtkWidget* pParent = gtk_widget_get_parent(pView))
        gtk_container_remove(GTK_CONTAINER(pParent), pView);
    gtk_widget_show_all(pView);
    // The dialog holds the reference it is given.
    return G_OBJECT(pView);
}

void Apply(GtkPrintOperation* pOperation, GtkWidget*, gpointer)
{
    // There is no controller when the layout could not be loaded, and then nothing is applied.
    if (auto* pController =
            static_cast<MCPrintOptionsDlg*>(g_object_get_data(G_OBJECT(pOperation), kControllerKey)))
        pController->doOkay();
}
} // namespace

MCPrintOptionsDlg::MCPrintOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCPrintOptionsDlg")
{
    // Connected before any logic exists; onShowFooter ignores toggles that arrive until
    // setupDialog has run.
    if (GObject* pFooter = gtk_builder_get_object(pBuilder, "mFilePrintOptionsFooter"))
        g_signal_connect(pFooter, "toggled", G_CALLBACK(+[](GtkToggleButton*, gpointer p) {
                             static_cast<MCPrintOptionsDlg*>(p)->onShowFooter();
                         }),
                         this);
}

MCPrintOptionsDlg::~MCPrintOptionsDlg()
{
    // The check box can outlive this controller, so the handler holding its address is removed
    // here.
    if (GObject* pFooter = gtk_builder_get_object(Builder(), "mFilePrintOptionsFooter"))
        g_signal_handlers_disconnect_by_data(pFooter, this);
    if (m_bDeleteOptionsOnClose)
        delete m_pOptions;
}

void MCPrintOptionsDlg::setupDialog(SPrintOptions* pOptions)
{
    auto* pLogic = new GPrintOptionsDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pOptions);
    // Kept for the destructor, which frees it only when delete-on-close is set.
    m_pOptions = pOptions;
}

GtkWidget* MCPrintOptionsDlg::optionsView() const
{
    GObject* pView = gtk_builder_get_object(Builder(), "mOptionsView");
    return pView != nullptr ? GTK_WIDGET(pView) : nullptr;
}

void MCPrintOptionsDlg::onShowFooter()
{
    // Lets the logic enable or disable the controls to suit the footer box.
    if (auto* pLogic = dynamic_cast<GPrintOptionsDlg*>(xplatDialogPtr()))
        pLogic->EnableControls();
}

void MCPrintOptionsDlg::registerLayout()
{
    MCDialogRegistry::RegisterController<MCPrintOptionsDlg, SPrintOptions>(kNib);
}

void MCPrintOptionsDlg::addToPrintOperation(GtkPrintOperation* pOperation, MCPrintingView* /*pView*/)
{
    gtk_print_operation_set_custom_tab_label(
        pOperation,
        QBXStringConversion::utf8StringWithCppString(GApplicationBrain::GetApplicationName()).c_str());
    // GTK emits this while building its print dialog, so the options are read then and not when
    // the operation is set up.
    g_signal_connect(pOperation, "create-custom-widget", G_CALLBACK(Create), nullptr);
    g_signal_connect(pOperation, "custom-widget-apply", G_CALLBACK(Apply), nullptr);
}
