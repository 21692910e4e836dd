#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"
#include "Objects/GTemporaryObjects.h"
#include "Support/TallyscopeTest.h"

#include <filesystem>
#include <sstream>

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

// Collects the traces sent while it exists.
class StCollectTraces
{
public:
    StCollectTraces() { GUtils::m_pAltTraceDest = &m_Stream; }
    ~StCollectTraces() { GUtils::m_pAltTraceDest = nullptr; }
    std::wstring Text() const { return m_Stream.str(); }

private:
    std::wostringstream m_Stream;
};

TEST_F(GApplicationBrainTest, TraceMessageWithDataTracesTheTextAsItIs)
{
    StCollectTraces traces;
    cppstring sText = L"trace me";
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, &sText), 0);
    EXPECT_EQ(traces.Text(), L"trace me");
}

TEST_F(GApplicationBrainTest, TraceMessageWithoutDataDumpsTheApplicationObjectThenTheCoreObjects)
{
    // A core object's subtree: the holder hands the message to what it holds.
    auto* pHeld = new GStdObject(kStdObjectTypeDataColumn, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->InsertObject(pHeld, 0, false);

    StCollectTraces traces;
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, nullptr), 0);
    const std::wstring sText = traces.Text();

    EXPECT_EQ(sText.rfind(std::wstring(38, L'=') + L"\r", 0), 0u);
    const std::size_t nOwn =
        sText.find(GStdObject::GetStdTypeName(kStdObjectTypeAppBrain) + L" ID: 2 Address: ");
    const std::size_t nHeld = sText.find(GStdObject::GetStdTypeName(kStdObjectTypeDataColumn) + L" ID: " +
                                         std::to_wstring(pHeld->GetID()) + L" Address: ");
    ASSERT_NE(nOwn, std::wstring::npos) << sText;
    ASSERT_NE(nHeld, std::wstring::npos) << sText;
    EXPECT_LT(nOwn, nHeld);
    const std::wstring sEnd = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") + L"\r\r";
    ASSERT_GE(sText.size(), sEnd.size());
    EXPECT_EQ(sText.substr(sText.size() - sEnd.size()), sEnd);

    Brain()->GetTemporaryObjects()->RemoveChild(pHeld->GetID());
    delete pHeld;
}

TEST_F(GApplicationBrainTest, FixtureGivesAFreshTemporaryFolder)
{
    EXPECT_TRUE(std::filesystem::is_directory(TempFolder()));
    WriteFileBytes(TempFile("a.txt"), "abc");
    EXPECT_EQ(ReadFileBytes(TempFile("a.txt")), "abc");
    EXPECT_TRUE(std::filesystem::is_directory(ResourcesFolder()));
}
} // namespace

namespace
{
TEST_F(GApplicationBrainTest, DataWorldIsMadeFirstAndHeldOutsideTheChildList)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    ASSERT_NE(pWorld, nullptr);
    EXPECT_EQ(pWorld, Brain()->m_pDataWorld);
    EXPECT_EQ(pWorld->GetID(), 6u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(6), pWorld);
    EXPECT_EQ(pWorld->GetParent(), Brain());
    EXPECT_EQ(Brain()->GetChildIndex(6), -1);
    EXPECT_EQ(pWorld->m_nBroadcastEnabled, 1);
}

TEST_F(GApplicationBrainTest, LowMemoryReserveIsHeldUntilFreed)
{
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
    Brain()->FreeLowMemoryBuffer();
    EXPECT_EQ(Brain()->m_pLowMemoryReserve, nullptr);
    Brain()->FreeLowMemoryBuffer();
    Brain()->AllocateLowMemoryBuffer();
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
}
} // namespace
