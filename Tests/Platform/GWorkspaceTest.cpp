// Opening for the user through the desktop: a file goes as its "file://" address, a web address as it is,
// and what the desktop cannot open is told to the user with the target named.
#include "Platform/System/GWorkspace.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Collects alerts as text, so that a test can compare what the user would read.
class GWorkspaceTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The handler writes into this fixture, so TearDown has to remove it before the fixture
        // goes away.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // The box shows the text as a headline and the rest after it.
                m_vAlerts.push_back(request.m_sInformation.empty()
                                        ? cppstring(request.m_sMessage)
                                        : request.m_sMessage + L" " + request.m_sInformation);
                return 0;
            });
    }
    void TearDown() override
    {
        // The test's open handler holds references to locals of its loop, so it must not stay
        // installed after the test.
        GWorkspace::SetOpenHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    std::vector<cppstring> m_vAlerts;
};

TEST_F(GWorkspaceTest, OpenForUserHandsTheAddressToTheDesktopAndTellsWhatItCannotOpen)
{
    // m_sHanded is the exact address expected: the space in a file path becomes %20, while https
    // and mailto addresses pass unchanged.
    const struct
    {
        const char* m_pName;
        cppstring m_sTarget;
        bool m_bIsFile;
        bool m_bDesktopOpens;
        std::string m_sHanded;
    } kCases[] = {
        {"a page", L"/tmp/Plotly page.html", true, true, "file:///tmp/Plotly%20page.html"},
        {"an address", L"https://www.example.com/", false, true, "https://www.example.com/"},
        {"a page no application opens", L"/tmp/chart.html", true, false, "file:///tmp/chart.html"},
        {"an address no application opens", L"mailto:lab@example.com", false, false,
         "mailto:lab@example.com"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.m_pName);
        // The cases share one fixture, so an alert from one must not count for the next.
        m_vAlerts.clear();
        std::vector<std::string> vHanded;
        // The references captured here last for one pass; the next pass installs a new handler
        // before it opens anything.
        GWorkspace::SetOpenHandler(
            [&](const std::string& sURI, std::string* pError)
            {
                vHanded.push_back(sURI);
                if (!c.m_bDesktopOpens)
                    *pError = "no application";
                return c.m_bDesktopOpens;
            });
        GWorkspace::OpenForUser(c.m_sTarget, c.m_bIsFile);
        // Comparing whole vectors also checks that the desktop is asked exactly once, even when it
        // fails.
        EXPECT_EQ(vHanded, std::vector<std::string>{c.m_sHanded});
        if (c.m_bDesktopOpens)
        {
            EXPECT_TRUE(m_vAlerts.empty());
            continue;
        }
        // Calling front() on an empty vector is undefined, so a wrong count has to end the test
        // here.
        ASSERT_EQ(m_vAlerts.size(), 1u);
        EXPECT_EQ(m_vAlerts.front(),
                  GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR"),
                                            QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR_SUB"),
                                            c.m_sTarget));
    }
}
} // namespace
