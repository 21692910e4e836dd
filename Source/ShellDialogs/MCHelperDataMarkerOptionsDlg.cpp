#include "ShellDialogs/MCHelperDataMarkerOptionsDlg.h"

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "GraphHelpers/GHelperOptionsDlgs.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace
{
// The window's orders: the show box's click and the appearance button; the rest is read at OK.
class HelperDataMarkerOptionsHost final : public GModalDialogLogic
{
public:
    HelperDataMarkerOptionsHost(GControlHost* pWindow, SGUIHelperDataEventMarkerDlgOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override
    {
        if (IsOutlet(sOutlet, IDC_EVENTMARKER_SHOW_OBJECT))
            m_Dialog.OnShowHelper();
        else if (sOutlet == kAppearanceOutlet)
            m_Dialog.OnAppearance();
    }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    static constexpr const char* kAppearanceOutlet = "_appearance";

private:
    GHelperEventMarkerOptionsDlg m_Dialog;
};
} // namespace

MCHelperDataMarkerOptionsDlg::MCHelperDataMarkerOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperDataMarkerOptionsDlg")
{
}

MCHelperDataMarkerOptionsDlg::~MCHelperDataMarkerOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperDataMarkerOptionsDlg::setupDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<HelperDataMarkerOptionsHost>(this, pRecord));
    BindActionsToHostedLogic({OutletNameForControlID(IDC_EVENTMARKER_SHOW_OBJECT),
                              HelperDataMarkerOptionsHost::kAppearanceOutlet});
    // The value boxes are read at OK: a click on a mixed one leaves it as the click made it, since GTK keeps
    // a box mixed until told.
    for (GControlID nID : {IDC_EVENTMARKER_DISPLAY_XVALUE, IDC_EVENTMARKER_DISPLAY_YVALUE})
        if (GObject* pBox = gtk_builder_get_object(Builder(), OutletNameForControlID(nID));
            pBox != nullptr && GTK_IS_TOGGLE_BUTTON(pBox))
            g_signal_connect(pBox, "clicked", G_CALLBACK(+[](GtkToggleButton* pToggle, gpointer) {
                                 gtk_toggle_button_set_inconsistent(pToggle, FALSE);
                             }),
                             nullptr);
}
