#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Objects/GMsg.h"
#include "Support/TallyscopeTest.h"

#include <filesystem>

namespace
{
class GApplicationBrainTest : public TallyscopeTest
{
};

TEST_F(GApplicationBrainTest, AccessorsReachTheOneApplicationObjectAndItsPreferences)
{
    ASSERT_NE(GetAppBrain(), nullptr);
    EXPECT_EQ(GetAppBrain(), Brain());
    EXPECT_EQ(GetAppPrefs(), Brain()->GetPreferences());
    EXPECT_EQ(GApplicationBrain::GetApplicationName(), L"Tallyscope");
    EXPECT_EQ(Brain()->GetAppType(), kAppTypeTallyscope);
    EXPECT_EQ(static_cast<int>(Brain()->GetAppType()), 1);
}

TEST(GApplicationBrainLifetime, AccessorIsNullBeforeConstructionAndAfterDestruction)
{
    ASSERT_EQ(GetAppBrain(), nullptr);
    auto* pBrain = new GApplicationBrain();
    EXPECT_EQ(GetAppBrain(), pBrain);
    delete pBrain;
    EXPECT_EQ(GetAppBrain(), nullptr);
}

TEST_F(GApplicationBrainTest, PreferencesStartWithClassicLocaleVersionAndPlatform)
{
    GPreferences* pPrefs = GetAppPrefs();
    EXPECT_EQ(pPrefs->GetDecimalPointChar(), L'.');
    EXPECT_EQ(pPrefs->m_nPlatform, 1);
    EXPECT_EQ(pPrefs->m_sVersion, cppstring(L"" TALLYSCOPE_VERSION));
    EXPECT_LE(pPrefs->m_sVersion.size(), 62u);
}

TEST_F(GApplicationBrainTest, DecimalPointMessageAnswersThePreferencesCharacter)
{
    wchar_t cPoint = 0;
    EXPECT_EQ(Brain()->Message(GMsg::kGetDecimalPointChar, &cPoint), 0);
    EXPECT_EQ(cPoint, L'.');

    UseCommaDecimalSeparator();
    EXPECT_EQ(Brain()->Message(GMsg::kGetDecimalPointChar, &cPoint), 0);
    EXPECT_EQ(cPoint, L',');
}

TEST_F(GApplicationBrainTest, CommaLocaleChangesNumberPunctuationAndSetupLocaleRestoresClassic)
{
    UseCommaDecimalSeparator();
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',');
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(Prefs()->GetNumberLocale()).decimal_point(), L',');

    Prefs()->OSSetupLocale();
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L'.');
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(Prefs()->GetNumberLocale()).decimal_point(), L'.');
}

TEST_F(GApplicationBrainTest, DecimalPointMessageWithoutDataIsFatal)
{
    EXPECT_EXIT(Brain()->Message(GMsg::kGetDecimalPointChar, nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainTest, TraceMessageAnswersZeroWithAndWithoutData)
{
    cppstring sText = L"trace me";
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, &sText), 0);
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, nullptr), 0);
}

TEST_F(GApplicationBrainTest, FixtureGivesAFreshTemporaryFolder)
{
    EXPECT_TRUE(std::filesystem::is_directory(TempFolder()));
    WriteFileBytes(TempFile("a.txt"), "abc");
    EXPECT_EQ(ReadFileBytes(TempFile("a.txt")), "abc");
    EXPECT_TRUE(std::filesystem::is_directory(ResourcesFolder()));
}
} // namespace
