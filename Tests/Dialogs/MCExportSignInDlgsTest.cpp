// The two prompts of an upload export in their real windows (under Xvfb): the layouts carry the outlets
// their logic names, the sign-in reads what is typed, and the browser's code closes the authorisation
// window by itself.
#include "Base/QBXResourceStrings.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCExportUserLoginOptsDlg.h"
#include "ShellDialogs/MCRemoteThirdPartyAuthorizationDlg.h"
#include "Support/DialogWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
// Adds nothing to the base fixture, which supplies m_vAlerts, and serves to group these tests
// under a name of their own.
class MCExportSignInDlgsTest : public DialogWindowTest
{
};

// Each layout is loaded by itself and its outlets are looked up by name and type. A missing layout
// or outlet ends the test at once, since later steps need the object, while a wrong type is noted
// and the loop goes on.
TEST_F(MCExportSignInDlgsTest, TheLayoutsHaveTheOutletsTheirLogicNames)
{
    struct SLayout
    {
        const char* m_pNib;
        std::vector<std::pair<const char*, GType>> m_vOutlets;
    };
    const SLayout layouts[] = {
        {MCExportUserLoginOptsDlg::kNibName,
         {{"_loginNameStatic", GTK_TYPE_LABEL},
          {"_exportUserLogin", GTK_TYPE_ENTRY},
          {"_passwordStatic", GTK_TYPE_LABEL},
          {"_exportUserPassword", GTK_TYPE_ENTRY},
          {"_dataNameInstructionsStatic", GTK_TYPE_LABEL},
          {"_exportDataName", GTK_TYPE_ENTRY},
          {"_exportThirdPartyLinkButton", GTK_TYPE_BUTTON},
          {"mOKButton", GTK_TYPE_BUTTON},
          {"mCancelButton", GTK_TYPE_BUTTON},
          {"mHelpButton", GTK_TYPE_BUTTON}}},
        {MCRemoteThirdPartyAuthorizationDlg::kNibName,
         {{"_authorizationCodeInstructions", GTK_TYPE_LABEL},
          {"_authorizationCode", GTK_TYPE_ENTRY},
          {"mOKButton", GTK_TYPE_BUTTON},
          {"mCancelButton", GTK_TYPE_BUTTON}}},
    };
    for (const SLayout& layout : layouts)
    {
        GtkBuilder* pBuilder = MCNibLoader::loadObject(layout.m_pNib);
        ASSERT_NE(pBuilder, nullptr) << layout.m_pNib;
        for (const auto& [pOutlet, type] : layout.m_vOutlets)
        {
            GObject* pObject = gtk_builder_get_object(pBuilder, pOutlet);
            ASSERT_NE(pObject, nullptr) << layout.m_pNib << ": " << pOutlet;
            // The check also accepts derived types, so a layout may use a subclass of the widget
            // listed.
            EXPECT_TRUE(G_TYPE_CHECK_INSTANCE_TYPE(pObject, type)) << pOutlet;
        }
        // The password is never shown as typed.
        if (GObject* pPassword = gtk_builder_get_object(pBuilder, "_exportUserPassword"))
        {
            // Only the sign-in layout has this outlet. For the authorisation layout the lookup
            // gives null and the check is passed over.
            EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(pPassword)));
        }
        // GTK itself keeps a reference to a top-level window, so releasing the builder would leave
        // the window behind. It has to be destroyed first, while the builder can still find it.
        gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
        g_object_unref(pBuilder);
    }
}

// The first OK comes with no data name: it raises an alert and leaves the window open. The name is
// then typed and the second OK ends the run, so one window shows both the refusal and the success.
TEST_F(MCExportSignInDlgsTest, TheSignInWindowReadsWhatIsTypedAndRefusesAMissingName)
{
    SGUIExportUserOptions options;
    options.m_sServiceName = L"Google Drive";
    options.m_bAskForDataName = true;
    options.m_bLoginIsEmail = true;
    ModalDriver::SSeen seen;
    // The steps are queued before the dialog function is called, because that call blocks until
    // the window closes. They run in the order given.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Read("_exportUserLogin"), ModalDriver::Press("mOKButton"),
                                           ModalDriver::Type("_exportDataName", "Pendulum"),
                                           ModalDriver::Press("mOKButton")},
                                          &seen);
    EXPECT_TRUE(GDialogs::OSExportUserLoginOptionsDialog(&options));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle,
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_EXPORT_LOGIN_DLG_CAPTION_A")) +
                  " Google Drive");
    // Comparing the whole list shows that the first OK raised exactly this alert and that the
    // second raised none.
    EXPECT_EQ(m_vAlerts, std::vector<std::string>{GtkTest::Narrow(
                             QBXResourceStrings::StringValueForKey(L"IDSX_INVALID_EXPORT_DATA_NAME_OPT"))});
    EXPECT_EQ(options.m_sDataName, L"Pendulum");
}

TEST_F(MCExportSignInDlgsTest, TheBrowsersCodeClosesTheAuthorisationWindowAsOK)
{
    SGUIRemoteThirdPartyAuthorizationOpts options;
    options.m_sServiceName = L"Google Drive";
    // Runs once the window's modal run has started, as the loopback page's hand-over does.
    bool bDelivered = false;
    // The block is queued ahead of the call that opens the window. The common mode lets it run
    // inside the modal run, where DeliverCode finds a window to hand the code to.
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [&]
                                  { bDelivered = GRemoteThirdPartyAuthorizationDlg::DeliverCode(L"4/from-browser"); });
    // No button is pressed in this run: the delivered code alone ends it, with the same result as
    // OK.
    EXPECT_TRUE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&options));
    EXPECT_TRUE(bDelivered);
    EXPECT_EQ(options.m_sAuthorizationCode, L"4/from-browser");
    EXPECT_FALSE(GRemoteThirdPartyAuthorizationDlg::IsShown());

    // A second run with a fresh record shows that the window opens again after a delivered code
    // and that a code typed by hand still works through OK.
    SGUIRemoteThirdPartyAuthorizationOpts typed;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("_authorizationCode", "4/typed"), ModalDriver::Press("mOKButton")});
    EXPECT_TRUE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&typed));
    EXPECT_EQ(typed.m_sAuthorizationCode, L"4/typed");
}
} // namespace
