// The two prompts of an upload export on the dialog host: the sign-in (what is asked for each service,
// what OK refuses and how the data name comes back) and the authorisation code, typed or handed over by
// the browser's return.
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GExportSignInDlgsTest : public TallyscopeTest
{
protected:
    // The kind is set before any test scripts a dialog, so the instructions are already a label
    // when the dialog fills them in.
    GExportSignInDlgsTest() { m_Host.SetKind("_authorizationCodeInstructions", EControlKind::kLabel); }

    bool Enabled(const char* pOutlet) { return m_Host.Control(pOutlet).IsEnabled(); }
    bool Focused(const char* pOutlet) { return m_Host.Controls().IsFirstResponder(m_Host.Control(pOutlet)); }

    // Says nothing about wanting a login or a password. The first test relies on those defaults
    // when it expects the four login and password controls to be disabled.
    static SGUIExportUserOptions CloudDrive()
    {
        SGUIExportUserOptions options;
        options.m_sServiceName = L"Google Drive";
        options.m_sServiceAddress = L"https://drive.example/help";
        options.m_bAskForDataName = true;
        options.m_bLoginIsEmail = true;
        return options;
    }
    // Builds on CloudDrive, so the address, the request for a data name and the email flag carry
    // over; only the service name and the two wanted flags differ.
    static SGUIExportUserOptions LabNotebook()
    {
        SGUIExportUserOptions options = CloudDrive();
        options.m_sServiceName = L"LabArchives";
        options.m_bPasswordWanted = true;
        options.m_bLoginWanted = true;
        return options;
    }

    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

TEST_F(GExportSignInDlgsTest, TheCloudDriveAsksOnlyForTheDataNameWithTheFocusInIt)
{
    SGUIExportUserOptions options = CloudDrive();
    // Focus is noted inside the first step, while the dialog is open and before typing can move
    // it.
    bool bFocused = false;
    m_Host.Script({H::Call([&](GHeadlessControlStore&) { bFocused = Focused("_exportDataName"); }),
                   H::Type("_exportDataName", L"Falling ball"), H::OK()});
    EXPECT_TRUE(GDialogs::OSExportUserLoginOptionsDialog(&options));
    EXPECT_TRUE(bFocused);
    for (const char* pOutlet : {"_loginNameStatic", "_exportUserLogin", "_passwordStatic", "_exportUserPassword"})
        EXPECT_FALSE(Enabled(pOutlet)) << pOutlet;
    EXPECT_TRUE(Enabled("_exportDataName"));
    EXPECT_TRUE(Enabled("_dataNameInstructionsStatic"));
    // The unused login and password labels are disabled but still filled in. The service name goes
    // behind the caption and the link text but in front of the password label, and m_bLoginIsEmail
    // selects the email wording for the login.
    EXPECT_EQ(m_Host.Controls().WindowTitle(), Text(L"IDSX_EXPORT_LOGIN_DLG_CAPTION_A") + L" Google Drive");
    EXPECT_EQ(m_Host.Text("_loginNameStatic"), Text(L"IDSX_EXPORT_EMAIL_LABEL") + L":");
    EXPECT_EQ(m_Host.Text("_passwordStatic"), L"Google Drive " + Text(L"IDSX_EXPORT_PASSWORD_LABEL") + L":");
    EXPECT_EQ(m_Host.Text("_exportThirdPartyLinkButton"), Text(L"IDSX_EXPORT_ABOUT") + L" Google Drive");
    EXPECT_EQ(options.m_sDataName, L"Falling ball");
    // Empty login and password fields raise no alert here, because neither was asked for.
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
}

TEST_F(GExportSignInDlgsTest, OKNamesEverythingMissingAtOnceAndKeepsTheDialog)
{
    struct SCase
    {
        const wchar_t* m_pLogin;
        const wchar_t* m_pPassword;
        const wchar_t* m_pName;
        std::vector<cppstring> m_vMessages; // of the first OK
    };
    const cppstring sLogin = Text(L"IDSX_INVALID_EXPORT_LOGIN_OPTS");
    const cppstring sName = Text(L"IDSX_INVALID_EXPORT_DATA_NAME_OPT");
    // A missing login and a missing password give the same message, so it appears once for either.
    // With the name missing too, the two messages are joined by a blank into one alert: the second
    // case expects a single text, not two. An empty list means that OK is accepted.
    const SCase cases[] = {
        {L"me@school.invalid", L"", L"Run", {sLogin}},
        {L"me@school.invalid", L"", L"", {sLogin + L" " + sName}},
        {L"", L"pw", L"Run", {sLogin}},
        {L"me@school.invalid", L"pw", L"", {sName}},
        {L"me@school.invalid", L"pw", L"Run", {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_vMessages.size());
        m_Alerts.m_vAlerts.clear();
        SGUIExportUserOptions options = LabNotebook();
        // The refusal count and the recorded alerts outlive one case. Both are cleared so that
        // each case can expect an absolute 0 or 1.
        m_Host.m_nRefusedOKs = 0;
        m_Host.Script({H::Type("_exportUserLogin", c.m_pLogin), H::Type("_exportUserPassword", c.m_pPassword),
                       H::Type("_exportDataName", c.m_pName), H::OK(), H::Cancel()});
        const bool bOK = GDialogs::OSExportUserLoginOptionsDialog(&options);
        EXPECT_EQ(bOK, c.m_vMessages.empty());
        EXPECT_EQ(m_Alerts.Texts(), c.m_vMessages);
        EXPECT_EQ(m_Host.m_nRefusedOKs, c.m_vMessages.empty() ? 0 : 1);
        // OK read what was typed; the closed window keeps no password.
        EXPECT_EQ(options.m_sPassword, c.m_pPassword);
        EXPECT_TRUE(m_Host.Text("_exportUserPassword").empty());
    }
}

TEST_F(GExportSignInDlgsTest, TheDataNameComesBackCleanedAndTheLinkOpensTheServicesPage)
{
    SGUIExportUserOptions options = LabNotebook();
    options.m_sLogin = L"me@school.invalid";
    // With a login wanted, focus starts in the login field even though it is already filled from
    // the options; the service that wants none starts in the data name. The link is clicked in
    // mid-script to show that it leaves the dialog open for the steps after it.
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(m_Host.Text("_exportUserLogin"), L"me@school.invalid");
                           EXPECT_TRUE(Focused("_exportUserLogin"));
                       }),
                   H::Click("_exportThirdPartyLinkButton"), H::Type("_exportUserPassword", L"pw"),
                   H::Type("_exportDataName", L"Lab/3:a"), H::OK()});
    ASSERT_TRUE(GDialogs::OSExportUserLoginOptionsDialog(&options));
    EXPECT_EQ(options.m_sDataName.find_first_of(L"/:"), cppstring::npos) << "cleaned for a remote file name";
    // Lab/3:a has seven characters. A cleaned name of the same length shows that the slash and the
    // colon are each replaced by one character and not dropped; which character takes their place
    // is left open.
    EXPECT_EQ(options.m_sDataName.size(), 7U);
    EXPECT_EQ(options.m_sPassword, L"pw");
    // One page is opened, the options' own service address, and it is opened as a link and not as
    // a file.
    EXPECT_EQ(m_Alerts.m_vOpened, std::vector<cppstring>{L"https://drive.example/help"});
    EXPECT_EQ(m_Alerts.m_vOpenedAsFile, std::vector<bool>{false});
}

TEST_F(GExportSignInDlgsTest, WithoutAServiceNameTheCaptionsAndLabelsNameNone)
{
    SGUIExportUserOptions options = LabNotebook();
    options.m_sServiceName.clear();
    m_Host.Script({H::Cancel()});
    EXPECT_FALSE(GDialogs::OSExportUserLoginOptionsDialog(&options));
    EXPECT_EQ(m_Host.Controls().WindowTitle(), Text(L"IDSX_EXPORT_LOGIN_DLG_CAPTION_B"));
    // m_bLoginIsEmail is still true from CloudDrive, yet the plain login label is expected:
    // without a service name the flag does not bring the email wording.
    EXPECT_EQ(m_Host.Text("_loginNameStatic"), Text(L"IDSX_EXPORT_LOGIN_LABEL") + L":");
    EXPECT_EQ(m_Host.Text("_passwordStatic"), Text(L"IDSX_EXPORT_PASSWORD_LABEL") + L":");

    SGUIRemoteThirdPartyAuthorizationOpts code;
    m_Host.Script({H::Cancel()});
    EXPECT_FALSE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&code));
    EXPECT_EQ(m_Host.Controls().WindowTitle(), Text(L"IDSX_REMOTE_TP_AUTHORIZATION_DLG_CAPTION_B"));
    // The label joins the instructions and the hint about the browser with a full stop and a
    // blank. The alert for an empty code repeats the instructions without that hint.
    EXPECT_EQ(m_Host.Text("_authorizationCodeInstructions"),
              Text(L"IDSX_REMOTE_TP_AUTHORIZATION_INSTRUCTIONS_B") + L". " + Text(L"IDSX_REMOTE_TP_CHECK_BROWSER"));
}

TEST_F(GExportSignInDlgsTest, AnEmptyCodeRepeatsTheInstructionsAndATypedOneIsKept)
{
    SGUIRemoteThirdPartyAuthorizationOpts options;
    options.m_sServiceName = L"Google Drive";
    // An earlier code must not be offered again. The first step checks that the field opens empty,
    // and the first OK is refused although the options still hold this value.
    options.m_sAuthorizationCode = L"old";
    bool bFocused = false;
    // The first OK meets an empty field, raises the alert and leaves the dialog open. The second
    // one finds the typed code and closes it.
    m_Host.Script({H::Call([&](GHeadlessControlStore&)
                           { bFocused = Focused("_authorizationCode") && m_Host.Text("_authorizationCode").empty(); }),
                   H::OK(), H::Type("_authorizationCode", L"4/abc"), H::OK()});
    EXPECT_TRUE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&options));
    EXPECT_TRUE(bFocused);
    EXPECT_EQ(m_Host.Controls().WindowTitle(),
              Text(L"IDSX_REMOTE_TP_AUTHORIZATION_DLG_CAPTION_A") + L" Google Drive");
    const cppstring sInstructions = Text(L"IDSX_REMOTE_TP_AUTHORIZATION_INSTRUCTIONS_A") + L" Google Drive";
    EXPECT_EQ(m_Alerts.Texts(), std::vector<cppstring>{sInstructions + L"."});
    EXPECT_EQ(options.m_sAuthorizationCode, L"4/abc");
}

TEST_F(GExportSignInDlgsTest, TheBrowsersCodeEndsTheShownDialogAsOKAndItsTimeLimitAsCancel)
{
    // Both calls are static and reach whichever dialog is showing, reporting by their result
    // whether there was one. They come first in the test because no dialog may have been opened
    // yet.
    EXPECT_FALSE(GRemoteThirdPartyAuthorizationDlg::DeliverCode(L"early")) << "no dialog is up";
    EXPECT_FALSE(GRemoteThirdPartyAuthorizationDlg::CancelShown());

    SGUIRemoteThirdPartyAuthorizationOpts options;
    options.m_sServiceName = L"Google Drive";
    bool bDelivered = false;
    // No OK step follows, so the true result has to come from the delivered code ending the dialog
    // itself.
    m_Host.Script({H::Call([&](GHeadlessControlStore&)
                           { bDelivered = GRemoteThirdPartyAuthorizationDlg::DeliverCode(L"4/from-browser"); })});
    EXPECT_TRUE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&options));
    EXPECT_TRUE(bDelivered);
    EXPECT_EQ(options.m_sAuthorizationCode, L"4/from-browser");
    // The code is placed in the field as well as in the options, just as if it had been typed.
    EXPECT_EQ(m_Host.Text("_authorizationCode"), L"4/from-browser");
    // Once the dialog function has returned, a late code finds nothing to end and is reported as
    // not delivered.
    EXPECT_FALSE(GRemoteThirdPartyAuthorizationDlg::DeliverCode(L"late")) << "the dialog has gone";

    SGUIRemoteThirdPartyAuthorizationOpts timedOut;
    // CancelShown ends the dialog as Cancel does: the half-typed code is dropped and the options
    // keep their empty one.
    m_Host.Script({H::Type("_authorizationCode", L"half"),
                   H::Call([&](GHeadlessControlStore&) { GRemoteThirdPartyAuthorizationDlg::CancelShown(); })});
    EXPECT_FALSE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&timedOut));
    EXPECT_TRUE(timedOut.m_sAuthorizationCode.empty());
}
} // namespace
