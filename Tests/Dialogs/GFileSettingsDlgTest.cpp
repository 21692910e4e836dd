/*
 * Checks the file settings and print options dialogs at two levels: first the rule for the
 * graph-match choices by itself, with a handler that counts alerts, then whole dialogs played from
 * scripted steps. A scripted test fills a record, queues its steps on the host and calls the
 * GDialogs function, which plays them before it returns. What the dialog shows while open is
 * therefore checked inside the steps, and the record, alerts and refusals afterwards. Control
 * kinds have to be set before the dialog runs. Some tests open the dialog again with the same
 * record, so the second run starts from what the first one stored.
 */
#include "Dialogs/GFileSettingsDlg.h"

#include "Objects/GDocument.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/TallyscopeTest.h"

using GFileSettingsDlgTest = TallyscopeTest;

TEST_F(GFileSettingsDlgTest, ShownGraphMatchingNeedsAKindOfSection)
{
    int nAlerts = 0;
    // The handler is installed for the whole process and holds a reference to the local count, so
    // it must be gone before this test returns.
    GAlertResponder::SetAlertHandler(
        [&nAlerts](const SAlertRequest&)
        {
            ++nAlerts;
            return 0;
        });
    struct Case
    {
        bool bShown, bConstant, bLinear, bQuadratic, bAccepted;
    };
    // With matching shown and no kind chosen the settings are refused. With matching hidden the
    // kinds do not matter, and one kind is enough when it is shown.
    for (const Case& c : {Case{true, false, false, false, false}, Case{false, false, false, false, true},
                          Case{true, false, false, true, true}, Case{true, true, false, false, true}})
    {
        SFileSettings settings;
        settings.m_bShowGraphMatchOnToolbar = c.bShown;
        settings.m_bGraphMatchUseConstant = c.bConstant;
        settings.m_bGraphMatchUseLinear = c.bLinear;
        settings.m_bGraphMatchUseQuadratic = c.bQuadratic;
        nAlerts = 0;
        EXPECT_EQ(GFileSettingsDlg::ValidateFileSettings(settings), c.bAccepted);
        // The check raises the alert itself, once for each refusal, so a caller need not add a
        // message of its own.
        EXPECT_EQ(nAlerts, c.bAccepted ? 0 : 1);
    }
    // Takes away the handler while nAlerts still exists. The loop uses EXPECT and not ASSERT, so a
    // failed case does not leave the test before this line.
    GAlertResponder::SetAlertHandler(nullptr);
}

// ---- The dialogs on the dialog host

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GraphTestSupport.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

class GFileSettingsDlgHostTest : public GraphFixture
{
protected:
    // The headless controls are told what they stand for before a dialog touches them, so that
    // scripted clicks and selections act as on a radio button, pop-up or check box. The base
    // set-up goes first.
    void SetUp() override
    {
        GraphFixture::SetUp();
        for (const char* p : {"mDegrees", "mRadians"})
            m_Host.SetKind(p, EControlKind::kRadioButton);
        for (const char* p : {"mDerivative", "mSmoothing", "mGraphMatchNumSections"})
            m_Host.SetKind(p, EControlKind::kPopUpButton);
        for (const char* p :
             {"mFileSettingsShowZero", "mFileSettingsShowDataMark", "mFileSettingsShowSensorConflict",
              "mShowGraphMatch", "mGraphMatchConstant", "mGraphMatchLinear", "mGraphMatchQuadratic",
              "mFilePrintOptionsFooter", "mFilePrintOptionsDate", "mFilePrintOptionsPageTitle",
              "mFilePrintOptionsPageNumber", "mFilePrintOptionsFileName", "mPrintoptionsAlwaysShow"})
            m_Host.SetKind(p, EControlKind::kCheckBox);
    }
    // Callers use the returned pointer at once without a null check, so the outlet name has to
    // exist in the store.
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

TEST_F(GFileSettingsDlgHostTest, ACountWithoutAnEntryKeepsTheStoredOneAndSectionsReadFromTheirEntry)
{
    SFileSettings settings;
    settings.m_bRadians = false;
    // The derivative list has no entry for 10. The pop-up shows no selection, index -1, and OK has
    // to keep the 10 instead of storing something read from an empty choice.
    settings.m_nNumDerivativePoints = 10;
    settings.m_nNumSmoothingPoints = 9;
    settings.m_nGraphMatchNumSections = 0;
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(Ctl(s, "mDegrees")->State(), GControlPeer::kStateOn);
                           EXPECT_EQ(Ctl(s, "mDerivative")->IndexOfSelectedItem(), -1);
                           EXPECT_EQ(Ctl(s, "mSmoothing")->TitleOfSelectedItem(), L"9");
                           EXPECT_EQ(Ctl(s, "mGraphMatchNumSections")->TitleOfSelectedItem(),
                                     Text(L"IDSX_GRAPH_MATCH_SECTIONS_AUTOMATIC"));
                           // The number of sections can be chosen only while matching is shown,
                           // which is why the script clicks mShowGraphMatch before it selects an
                           // entry there.
                           EXPECT_FALSE(Ctl(s, "mGraphMatchNumSections")->IsEnabled());
                       }),
                   H::Click("mRadians"), H::Select("mSmoothing", 12), H::Click("mShowGraphMatch"),
                   H::Select("mGraphMatchNumSections", 3), H::OK()});
    ASSERT_TRUE(GDialogs::OSFileSettings(&settings));
    EXPECT_TRUE(settings.m_bRadians);
    EXPECT_EQ(settings.m_nNumDerivativePoints, 10);
    // The count is read from the entry's own number and not from its position: entry 12 of the
    // smoothing list gives 97, and entry 3 of the sections list gives 4.
    EXPECT_EQ(settings.m_nNumSmoothingPoints, 97);
    EXPECT_TRUE(settings.m_bShowGraphMatchOnToolbar);
    EXPECT_EQ(settings.m_nGraphMatchNumSections, 4u);

    // A stored count selects its entry; the automatic entry stores 0.
    m_Host.Script({H::Call([](GHeadlessControlStore& s)
                           { EXPECT_EQ(Ctl(s, "mGraphMatchNumSections")->TitleOfSelectedItem(), L"4"); }),
                   H::Select("mGraphMatchNumSections", 0), H::OK()});
    ASSERT_TRUE(GDialogs::OSFileSettings(&settings));
    EXPECT_EQ(settings.m_nGraphMatchNumSections, 0u);
}

TEST_F(GFileSettingsDlgHostTest, GraphMatchingWithoutAGraphTypeKeepsTheDialogOpen)
{
    SFileSettings settings;
    settings.m_bShowGraphMatchOnToolbar = true;
    // The three kinds start ticked, so one click each clears them. The first OK is refused; hiding
    // matching removes the need for a kind, and the second OK passes.
    m_Host.Script({H::Click("mGraphMatchConstant"), H::Click("mGraphMatchLinear"),
                   H::Click("mGraphMatchQuadratic"), H::OK(), H::Click("mShowGraphMatch"), H::OK()});
    // The count is taken just before the dialog runs, so the expectation below is about this run
    // alone.
    const int nRefused = m_Host.m_nRefusedOKs;
    ASSERT_TRUE(GDialogs::OSFileSettings(&settings));
    EXPECT_EQ(m_Host.m_nRefusedOKs, nRefused + 1);
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(m_Alerts.m_vAlerts[0].m_sMessage, Text(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
    EXPECT_FALSE(settings.m_bShowGraphMatchOnToolbar);
}

TEST_F(GFileSettingsDlgHostTest, TheTitleTakesTheNameAsTextAndALaterBuildIsNamed)
{
    // The file name contains %s, the same mark that the window title uses for its place. The name
    // must go in as plain text and must not be read as a format again.
    Document()->m_FileRef.Assign(L"/tmp/50%s.tmbl");
    const cppstring sName = Document()->GetUserFileName();
    m_Host.LayoutTitle("FileSettingsDlg", L"Settings for %s");
    struct SBuild
    {
        const wchar_t* pSaved;
        bool bWarned;
    };
    // 2099 lies after the running program's build date and brings the warning; 2001 lies before
    // it, and an empty text gives no date to compare.
    for (const SBuild& c :
         {SBuild{L"Jan 1 2099 10:00:00", true}, SBuild{L"Jan 1 2001 10:00:00", false}, SBuild{L"", false}})
    {
        SCOPED_TRACE(GTextUtils::ConvertUTF16WideStringToUTF8String(c.pSaved));
        Document()->m_sApplicationBuildDateTime = c.pSaved;
        SFileSettings settings;
        m_Host.Script({H::Cancel()});
        EXPECT_FALSE(GDialogs::OSFileSettings(&settings));
        EXPECT_EQ(m_Host.Controls().m_sTitle, L"Settings for " + sName);
        const cppstring sWarning = m_Host.Text("mFileSettingsNewFileWarning");
        // The running build's date is part of the text in all three cases. The sentence about a
        // newer file is what depends on the saved date.
        EXPECT_NE(sWarning.find(GTimeUtils::GetBuildDateTimeText()), cppstring::npos);
        EXPECT_EQ(sWarning.find(Text(L"IDSX_NEW_FILE_BUILD_DATE")) != cppstring::npos, c.bWarned)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(sWarning);
    }
}

TEST_F(GFileSettingsDlgHostTest, PrintOptionsWriteEveryFieldAndThePreferencesOnOK)
{
    SPrintOptions options;
    options.m_bShowFooter = true;
    options.m_sFooterName = L"Ada";
    options.m_bPrintRainbow = true;
    options.m_bShowFooterDate = false;
    options.m_bAlwaysShowDialog = false;
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_TRUE(Ctl(s, "mPrintoptionsPrintRainbowCheck")->m_bHidden)
                               << "no rainbow graph";
                           EXPECT_TRUE(Ctl(s, "mFilePrintOptionsName")->IsEnabled());
                       }),
                   H::Type("mFilePrintOptionsComment", L"Lab 4"), H::Click("mFilePrintOptionsDate"),
                   H::Click("mFilePrintOptionsFooter"),
                   H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           for (const char* p : {"mFilePrintOptionsName", "mFilePrintOptionsComment",
                                                 "mFilePrintOptionsDate", "mFilePrintOptionsPageTitle",
                                                 "mFilePrintOptionsPageNumber", "mFilePrintOptionsFileName"})
                               EXPECT_FALSE(Ctl(s, p)->IsEnabled()) << p;
                       }),
                   H::Click("mPrintoptionsAlwaysShow"), H::OK()});
    ASSERT_TRUE(GDialogs::OSPrintOptions(&options));
    EXPECT_FALSE(options.m_bShowFooter);
    EXPECT_EQ(options.m_sFooterComment, L"Lab 4") << "kept while the footer is off";
    EXPECT_TRUE(options.m_bShowFooterDate);
    EXPECT_TRUE(options.m_bAlwaysShowDialog);
    EXPECT_TRUE(options.m_bPrintRainbow) << "a hidden box still writes its value";
    // OK writes the options twice: into the caller's record and into the preferences.
    EXPECT_EQ(Brain()->GetPreferences()->m_PrintOptions.m_sFooterComment, L"Lab 4");

    // The rainbow box appears once the graph draws a rainbow. The dialog is opened again because
    // its controls are checked as it opens.
    m_pGraph->m_bDrawRainbow = true;
    m_Host.Script({H::Call([](GHeadlessControlStore& s)
                           { EXPECT_FALSE(Ctl(s, "mPrintoptionsPrintRainbowCheck")->m_bHidden); }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSPrintOptions(&options));
}
} // namespace
