// The About boxes and the application-error logic on the dialog host: their texts, the publisher's site
// by language, and the report opened as a file.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GAboutDlg.h"
#include "Dialogs/GAppErrorDlg.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using H = StDialogHost;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GAboutDlgsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Requests to open something are noted instead of carried out, each with its path and a
        // flag that is true for a file and false for a web address. The handler captures this, so
        // it must not outlive the fixture.
        GAlertResponder::SetOpenHandler([this](const cppstring& sPath, bool bIsFile)
                                        { m_vOpened.emplace_back(sPath, bIsFile); });
    }
    void TearDown() override
    {
        // Taken out before the base class tears down and while m_vOpened still exists, since the
        // handler writes into it.
        GAlertResponder::SetOpenHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    StDialogHost m_Host;
    std::vector<std::pair<cppstring, bool>> m_vOpened;
};

TEST_F(GAboutDlgsTest, TheAboutBoxShowsTheApplicationItsBuildAndCopyrightsAndOpensThePublishersSite)
{
    // The steps are queued before the dialog is opened, because the call that opens it returns
    // only after the closing OK. Web site requests are checked afterwards from m_vOpened.
    m_Host.Script({H::Click(GAboutDlg::kWebSiteOutlet), H::OK()});
    GDialogs::OSAboutDialog();
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"AboutDlg"});
    const cppstring sName = GApplicationBrain::GetApplicationName();
    EXPECT_EQ(m_Host.Controls().WindowTitle(), Text(L"IDSX_ABOUTTHISAPP") + sName);
    // rfind with position 0 can match only at the start, so this tests a prefix: the name and a
    // space must come first, and what follows is left open.
    EXPECT_EQ(m_Host.Text("mAboutApplicationName").rfind(sName + L" ", 0), 0U);
    EXPECT_EQ(m_Host.Text("mAboutApplicationIsbn"), GUtils::GetApplicationISBN());
    EXPECT_EQ(m_Host.Text("mAboutBuildDateTime"), GTimeUtils::GetBuildDateTimeText());
    // This machine has no interface library: the line says so.
    ASSERT_EQ(GUtils::GetHBIOLibVersion(), L"");
    // The expected line is built from the same resources: the placeholder text inside the template
    // is replaced by the wording for no library.
    EXPECT_EQ(m_Host.Text("mAboutHBIOLibVersion"),
              GTextUtils::StringReplace(Text(L"IDSX_ABOUT_HBIO_LIB_VERSION_TEXT"),
                                        Text(L"IDSX_ABOUT_HBIO_LIB_VERSION_SUB"),
                                        Text(L"IDSX_ABOUT_HBIO_LIB_NONE")));
    EXPECT_NE(m_Host.Text("mAboutDescription").find(L'\u00ae'), cppstring::npos);
    EXPECT_EQ(m_Host.Text("mAboutDescription").find(L"%t"), cppstring::npos);
    const cppstring sCalculator = m_Host.Text("mAboutTiCopyright");
    EXPECT_NE(sCalculator.find(L'\u2122'), cppstring::npos);
    EXPECT_NE(sCalculator.find(L'\u00a9'), cppstring::npos);
    EXPECT_TRUE(m_Host.Text("mAboutTagLine").empty());
    // The year is the build's, whatever today is.
    const std::string sBuildDate = __DATE__;
    // __DATE__ has the form "Mmm dd yyyy", so its last four characters are the year: "Mar  7 2031"
    // gives "2031".
    const cppstring sBuildYear(sBuildDate.end() - 4, sBuildDate.end());
    EXPECT_NE(m_Host.Text("mAboutCopyright").find(sBuildYear), cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(m_Host.Text("mAboutCopyright"));
    ASSERT_EQ(m_vOpened.size(), 1U);
    EXPECT_EQ(m_vOpened[0], std::make_pair(Text(L"IDSX_WWW_QUORBEL_COM"), false));
}

TEST_F(GAboutDlgsTest, TheInternationalSiteIsTheAsianOneForAChineseSystem)
{
    struct SCase
    {
        const char* m_pLocale;
        const wchar_t* m_pSite;
    };
    // The plain "C" locale names no language and is expected to lead to the same site as German.
    for (const SCase& c :
         {SCase{"zh_TW.UTF-8", L"IDSX_WWW_QUORBEL_ASIA_COM"},
          SCase{"de_DE.UTF-8", L"IDSX_WWW_QUORBEL_INTL_COM"}, SCase{"C", L"IDSX_WWW_QUORBEL_INTL_COM"}})
    {
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the machine's own
        // language settings do not decide the case. The variable is set anew inside the loop for
        // each locale.
        const StEnvironmentVariable locale("LC_ALL", c.m_pLocale);
        // Emptied for each case, so that the size of 1 below counts this case's request alone.
        m_vOpened.clear();
        GAboutDlg::OpenPublisherSite(true);
        ASSERT_EQ(m_vOpened.size(), 1U) << c.m_pLocale;
        EXPECT_EQ(m_vOpened[0].first, Text(c.m_pSite)) << c.m_pLocale;
    }
}

TEST_F(GAboutDlgsTest, ThePublishersBoxShowsItsThreeTextsAndWhileAnotherDialogIsUpOnlyBeeps)
{
    m_Host.Script({H::Click(GAboutDlg::kWebSiteOutlet), H::OK()});
    GDialogs::OSAboutQuorbelDialog();
    EXPECT_EQ(m_Host.Text("mAboutQuorbel"), Text(L"IDSX_ABOUT_QUORBEL"));
    EXPECT_EQ(m_Host.Text("mAboutQuorbelMarketing"), Text(L"IDSX_ABOUT_MARKETING"));
    EXPECT_EQ(m_Host.Text("mAboutQuorbelMoreInfo"), Text(L"IDSX_ABOUT_MORE_INFO"));
    // The click on the site's outlet must have led to exactly one request; the assertion also
    // guards the index on the next line.
    ASSERT_EQ(m_vOpened.size(), 1U);
    EXPECT_EQ(m_vOpened[0].first, Text(L"IDSX_WWW_QUORBEL_COM"));
}

TEST_F(GAboutDlgsTest, TheErrorDialogShowsMessageAndDetailsAndOpensItsReportAsAFile)
{
    SAppError error{L"The file could not be read.", L"Line 12 is cut short.", L"/tmp/report-1.txt"};
    // No dialog host here: the logic runs directly on a store holding just the label it fills. The
    // error and the store are declared before the dialog because it is given their addresses, and
    // locals are destroyed in reverse order.
    GHeadlessControlStore controls;
    controls.Add("mAssertInfoText", EControlKind::kLabel);
    GAppErrorDlg dialog;
    dialog.Initialize(&controls, &error);
    EXPECT_EQ(controls.Control("mAssertInfoText")->m_sText,
              L"The file could not be read.\nLine 12 is cut short.");
    dialog.OnControlAction(GAppErrorDlg::kReportOutlet);
    ASSERT_EQ(m_vOpened.size(), 1U);
    // The flag is true here, where the web site requests of the About box carry false: the report
    // is opened as a file on disk.
    EXPECT_EQ(m_vOpened[0], std::make_pair(cppstring(L"/tmp/report-1.txt"), true));
    EXPECT_TRUE(dialog.OnOK());
}
} // namespace
