/*
 * Checks that the application serves as the host that lower-level helpers ask for version,
 * platform, text size and number format, and that it does so only while the application object
 * lives. Preferences are changed directly, then read back both through the host and through
 * GTextUtils, which shows that the helpers follow the host. The log and error-report tests write
 * under a state folder inside the test's temporary folder.
 */
#include "App/GApplicationHostServices.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/StStateFolder.h"
#include "Base/TestRecorders.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Platform/HBIO/HBIO.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GApplicationHostServicesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pState = std::make_unique<StStateFolder>(TempFolder() + "state");
    }
    void TearDown() override
    {
        // Closed before the state folder object goes, also for a test that left the log open.
        GUtils::CloseLog();
        m_pState.reset();
        TallyscopeTest::TearDown();
    }

    // The report files written under the state folder.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> vReports;
        // With an error code the iterator starts at its end when the folder is missing, so no
        // report folder gives an empty list instead of an exception.
        std::error_code err;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(TempFolder() + "state/Quorbel", err))
        {
            if (entry.is_regular_file() && entry.path().filename() == "AppErrorReport.html")
                vReports.push_back(entry.path().string());
        }
        return vReports;
    }

    StAlertRecorder m_Alerts;
    std::unique_ptr<StStateFolder> m_pState;
};

TEST_F(GApplicationHostServicesTest, IsTheHostWhileTheApplicationObjectLives)
{
    EXPECT_EQ(&GHostServices::Get(), &GApplicationHostServices::Instance());
    EXPECT_TRUE(GHostServices::Get().IsApplicationRunning());
    // TakeBrain hands the application object over, so the test deletes it itself; the default host
    // then takes over.
    delete TakeBrain();
    EXPECT_EQ(&GHostServices::Get(), &GHostServices::Default());
    EXPECT_FALSE(GApplicationHostServices::Instance().IsApplicationRunning());
}

TEST_F(GApplicationHostServicesTest, AnswersFromThePreferences)
{
    // One reference serves the whole test, so each changed answer shows that the preference is
    // read at the time of the call.
    const GHostServices& host = GHostServices::Get();
    Prefs()->m_sVersion = L"3.1 beta";
    EXPECT_EQ(host.GetApplicationVersion(), L"3.1 beta");

    EXPECT_FALSE(host.IsPlatformWindows());
    EXPECT_EQ(GTextUtils::TranslatePathToFile(L"/a"), L"M/a");
    Prefs()->m_nPlatform = 2;
    EXPECT_TRUE(host.IsPlatformWindows());
    EXPECT_EQ(GTextUtils::TranslatePathToFile(L"C:\\a"), L"WC:\\a");

    EXPECT_FALSE(host.IsLargeText());
    EXPECT_EQ(GTextUtils::AdjustTextSizeByAppPref(9, false, nullptr), 9);
    Prefs()->m_bLargeText = true;
    EXPECT_TRUE(host.IsLargeText());
    // With large text on, size 9 becomes 12; with it off, 9 stayed 9.
    EXPECT_EQ(GTextUtils::AdjustTextSizeByAppPref(9, false, nullptr), 12);

    EXPECT_TRUE(host.IsColorFamilySame());
    Prefs()->m_bColorFamilySame = false;
    EXPECT_FALSE(host.IsColorFamilySame());

    EXPECT_EQ(host.GetDecimalPointChar(), L'.');
    UseCommaDecimalSeparator();
    EXPECT_EQ(host.GetDecimalPointChar(), L',');
    // Compares addresses: the host hands out the preferences' own locale object, not a copy.
    EXPECT_EQ(&host.GetNumberLocale(), &Prefs()->GetNumberLocale());
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, 2, kFloatStyleFixed, false), L"1,50");
}

TEST_F(GApplicationHostServicesTest, InterfaceLibraryTracesMoreWhileTheLogIsOpen)
{
    void* const hOld = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
    int nHandle = 0;
    // The address of a local serves as the library handle, so the old handle must be back before
    // this function returns.
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = &nHandle;
    HBIO_Diags_SetDebugTraceThreshold(&nHandle, 100);
    GUtils::OpenLog();
    const int32_t nWhileOpen = HBIO_Diags_GetDebugTraceThreshold(&nHandle);
    GUtils::CloseLog();
    const int32_t nAfterClose = HBIO_Diags_GetDebugTraceThreshold(&nHandle);
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = hOld;
    // The threshold set to 100 reads 10 while the log is open and 100 again once it is closed.
    EXPECT_EQ(nWhileOpen, 10);
    EXPECT_EQ(nAfterClose, 100);
}

TEST_F(GApplicationHostServicesTest, FailedAssertionDumpsTheObjectTreeIntoTheReport)
{
    // The assertion ends its process, so it runs in a child process; the report on disk is what
    // this process can examine afterwards.
    EXPECT_EXIT(GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"boom"),
                testing::ExitedWithCode(1), "");
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    // The application object's dump (message 57) lands in the report's trace block.
    EXPECT_NE(ReadFileBytes(vReports[0]).find(" ID: 2 Address: "), std::string::npos);
}
} // namespace
