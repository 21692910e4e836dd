/*
 * Follows a help topic from its number to an opened page: a static map gives the page name, the
 * help book's folder under the resources gives the file, and the workspace is asked to open its
 * address. Nothing is really opened, since a recorder takes the place of the workspace's open
 * handler and answers success or failure as told. The resources folder is moved to a temporary one
 * through an environment variable. Both must be in place before a page is displayed. The map
 * outlives each test, so an entry that a test adds has to be erased again.
 */
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Platform/System/GWorkspace.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Records what would have been opened, and answers as told.
class StWorkspaceRecorder
{
public:
    explicit StWorkspaceRecorder(bool bSucceed)
    {
        // The handler holds this recorder's address, so the recorder must stay where it is while
        // installed, and its destructor takes the handler away again.
        GWorkspace::SetOpenHandler(
            [this, bSucceed](const std::string& sURI, std::string* pError)
            {
                m_vOpened.push_back(sURI);
                if (!bSucceed)
                    *pError = "no application for it";
                return bSucceed;
            });
    }
    ~StWorkspaceRecorder() { GWorkspace::SetOpenHandler(nullptr); }

    std::vector<std::string> m_vOpened;
};

class GHelpTest : public TallyscopeTest
{
protected:
    // The program's resources from a folder of the test's, whose help book holds these pages; the help book's
    // folder as the addresses name it.
    std::string UseHelpBook(const std::vector<std::string>& vPages)
    {
        const std::string sResources = TempFolder() + "/resources";
        // The folder name comes from the same string resource the program has, so a renamed help
        // book needs no change here.
        const std::string sBook = sResources + "/" +
                                  GTextUtils::ConvertUTF16WideStringToUTF8String(
                                      QBXResourceStrings::StringValueForKey(L"IDSX_MAC_HELP_BOOK"));
        std::filesystem::create_directories(sBook);
        for (const std::string& sPage : vPages)
            std::ofstream(sBook + "/" + sPage) << "<html><body>" << sPage << "</body></html>\n";
        // Held by the fixture so that the changed environment lasts for the whole test and not
        // just for this call.
        m_pResources = std::make_unique<StEnvironmentVariable>("TALLYSCOPE_RESOURCES", sResources);
        return sBook;
    }
    std::unique_ptr<StEnvironmentVariable> m_pResources;
};
} // namespace

TEST_F(GHelpTest, MapHoldsEveryTopicOnceEvenWhenFilledTwice)
{
    // The application object filled it at start-up.
    ASSERT_EQ(GHelp::gHTMLPageNames.size(), 165u);
    EXPECT_TRUE(GHelp::InitHelp());
    // A second filling must neither add topics nor fail.
    EXPECT_TRUE(GHelp::InitHelp());
    ASSERT_EQ(GHelp::gHTMLPageNames.size(), 165u);
    std::set<cppstring> pages;
    for (int32_t n = 0; n <= 164; ++n)
    {
        // Counted before the lookup below, because operator[] would insert an empty entry for a
        // missing topic and hide the gap.
        ASSERT_EQ(GHelp::gHTMLPageNames.count(static_cast<EHelpPage>(n)), 1u) << n;
        pages.insert(GHelp::gHTMLPageNames[static_cast<EHelpPage>(n)]);
    }
    // Fewer pages than the 165 topics, as several topics share one page.
    EXPECT_EQ(pages.size(), 134u);
}

TEST_F(GHelpTest, TopicsShareTheirPagesAsTheMapSays)
{
    struct SCase
    {
        int32_t m_nTopic;
        const wchar_t* m_pPage;
    };
    const SCase cases[] = {
        {0, L"HelpIntro.html"},
        {2, L"XY-OptionsTab.html"},
        {3, L"XY-OptionsTab.html"},
        {4, L"XY-OptionsTab.html"},
        {29, L"HIDE-HELP-BUTTON"},
        {45, L"DataBrowser.html"},
        {122, L"ColumnOpts(XY).html"},
        {125, L"DeleteDataSetOrColumn.html"},
        {126, L"DeleteDataSetOrColumn.html"},
        {133, L"1ConnectInterface.html"},
        {164, L"RemoteSaveAs.html"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GHelp::gHTMLPageNames[static_cast<EHelpPage>(c.m_nTopic)], c.m_pPage) << c.m_nTopic;
}

TEST_F(GHelpTest, PageOpensFromTheHelpBookThroughTheDesktop)
{
    const std::string sBook = UseHelpBook({"Page.html", "ColumnOpts(XY).html"});
    StWorkspaceRecorder workspace(true);
    StSystemLogRecorder log;
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(50));
    ASSERT_EQ(workspace.m_vOpened.size(), 1u);
    EXPECT_EQ(workspace.m_vOpened[0], "file://" + sBook + "/Page.html");
    EXPECT_TRUE(log.Contains("Loading Help Page: Page.html"));

    // A page name that is no plain file name is escaped in the address.
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(122));
    ASSERT_EQ(workspace.m_vOpened.size(), 2u);
    // Parentheses go into the address unchanged.
    EXPECT_EQ(workspace.m_vOpened[1], "file://" + sBook + "/ColumnOpts(XY).html");
}

TEST_F(GHelpTest, TopicWithoutAPageShowsTheMissingHelpMessageAndGetsAnEmptyEntry)
{
    StWorkspaceRecorder workspace(true);
    StAlertRecorder alerts;
    // The map ends at topic 164, so 165 is the first number without an entry.
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(165));
    EXPECT_TRUE(workspace.m_vOpened.empty());
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    const SAlertRequest& shown = alerts.m_vAlerts[0];
    EXPECT_EQ(
        shown.m_sMessage + L" " + shown.m_sInformation,
        L"Help page is not available. This is because a developer forgot to add an entry into the help map. "
        L"Please, please: forgiveness.");
    // Displaying the topic has itself left an entry behind. The count comes first, since
    // operator[] on the next line would add one anyway.
    EXPECT_EQ(GHelp::gHTMLPageNames.count(static_cast<EHelpPage>(165)), 1u);
    EXPECT_TRUE(GHelp::gHTMLPageNames[static_cast<EHelpPage>(165)].empty());
    // Restores the 165 entries that the first test here counts at its start.
    GHelp::gHTMLPageNames.erase(static_cast<EHelpPage>(165));
}

TEST_F(GHelpTest, TopicsWhosePageThisCopyDoesNotIncludeSaySoInOneLineAndOpenNothing)
{
    // The topics below have names in the map, but only Page.html exists on disk, so this is a
    // different case from a topic the map lacks.
    UseHelpBook({"Page.html"});
    StWorkspaceRecorder workspace(true);
    for (const int32_t nTopic : {0, 19, 44, 164})
    {
        // A new recorder for each topic keeps the count at one per round.
        StAlertRecorder alerts;
        GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(nTopic));
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u) << nTopic;
        // Joined so that it does not matter which of the two parts carries the text.
        const cppstring sSaid = alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation;
        EXPECT_EQ(sSaid, QBXResourceStrings::StringValueForKey(L"IDSX_HELP_PAGE_NOT_INCLUDED")) << nTopic;
        EXPECT_EQ(sSaid.find(L'\n'), cppstring::npos) << nTopic;
    }
    EXPECT_TRUE(workspace.m_vOpened.empty());
}

TEST_F(GHelpTest, FailedOpenIsTracedAndNothingIsShown)
{
    // The page has to exist, or the call would stop at the missing-page message and never reach
    // the failing open.
    UseHelpBook({"UserPreferences.html"});
    StWorkspaceRecorder workspace(false);
    StAlertRecorder alerts;
    std::wostringstream traces;
    GUtils::m_pAltTraceDest = &traces;
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(19));
    // The trace target is a global pointer to a local stream and must be cleared before that
    // stream goes away.
    GUtils::m_pAltTraceDest = nullptr;
    EXPECT_EQ(workspace.m_vOpened.size(), 1u);
    EXPECT_NE(traces.str().find(L"AHGotoPage got err..."), std::wstring::npos);
    EXPECT_TRUE(alerts.m_vAlerts.empty());
}
