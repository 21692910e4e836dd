// The C library's number conversions in the classic form under a StClassicNumbers guard, and the ground
// floor's own conversions without one, while the process's locale has a decimal comma.
#include "Base/StClassicNumbers.h"
#include "Base/GTextUtils.h"
#include "Support/Base/BaseTest.h"
#include "Support/Base/StProcessLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace
{
// Brings wide results to UTF-8, so that each case can state its expected text as a plain narrow
// literal.
std::string Narrow(const std::wstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(cppstring(sText));
}

// One conversion and the text it must give. The flag says whether the test holds a guard around
// the call; without it the conversion itself has to ignore the locale.
struct SConversionCase
{
    const char* m_pName;
    bool m_bGuarded;
    std::function<std::string()> m_Convert;
    const char* m_pExpected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then show the case's name.
void PrintTo(const SConversionCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class StClassicNumbersTest : public BaseTest, public ::testing::WithParamInterface<SConversionCase>
{
};
} // namespace

TEST_P(StClassicNumbersTest, ConvertsWithAPeriodUnderADecimalComma)
{
    const SConversionCase& c = GetParam();
    for (const char* pLocale : {"de_DE.UTF-8", "fr_FR.UTF-8"})
    {
        StProcessLocale comma(pLocale);
        // Proves that the locale is installed and in force. Without a decimal comma here, a period
        // in the result would prove nothing.
        ASSERT_EQ(StProcessLocale::OneAndAHalf(), "1,5") << pLocale;
        std::string sConverted;
        if (c.m_bGuarded)
        {
            // The inner scope ends the guard before the last check of the loop, which needs the
            // comma back.
            const StClassicNumbers classic;
            sConverted = c.m_Convert();
        }
        else
        {
            sConverted = c.m_Convert();
        }
        EXPECT_EQ(sConverted, c.m_pExpected) << "under " << pLocale;
        EXPECT_EQ(StProcessLocale::OneAndAHalf(), "1,5") << "the guard gives the thread its locale back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, StClassicNumbersTest,
    ::testing::Values(
        SConversionCase{"NarrowFormat", true,
                        []
                        {
                            char buffer[64];
                            // The apostrophe in %'d asks for grouped thousands. The classic form
                            // has no grouping character, so 1234567 stays in one piece.
                            std::snprintf(buffer, sizeof buffer, "%g %.2f %.3e %'d", 1.5, 2.25, 1250.0,
                                          1234567);
                            return std::string(buffer);
                        },
                        "1.5 2.25 1.250e+03 1234567"},
        SConversionCase{"WideFormat", true,
                        []
                        {
                            wchar_t buffer[32];
                            // -0.25 is exact in binary and lies halfway between two results; the
                            // tie goes to the even digit, hence -0.2 and not -0.3.
                            std::swprintf(buffer, 32, L"%.1f", -0.25);
                            return Narrow(buffer);
                        },
                        "-0.2"},
        SConversionCase{"Reading", true,
                        []
                        {
                            double fScanned = 0;
                            // Under a decimal comma the scan would stop at the period and give 2.
                            // The strtod call below stops at the blank before the s and gives
                            // 0.35.
                            std::sscanf("2.25", "%lf", &fScanned);
                            char buffer[32];
                            std::snprintf(buffer, sizeof buffer, "%g %g", fScanned,
                                          std::strtod("3.5e-1 s", nullptr));
                            return std::string(buffer);
                        },
                        "2.25 0.35"},
        // A log line names a sensor in its own language: the characters keep the thread's locale.
        SConversionCase{"CharactersOfTheThreadsLocale", true,
                        []
                        {
                            wchar_t buffer[32];
                            // In a wide format %s takes a narrow string and decodes it by the
                            // thread's character set, so UTF-8 must stay in force under the guard.
                            // A negative return means that the conversion failed.
                            const int nWritten = std::swprintf(buffer, 32, L"%s %.1f", "\u00b0C", 21.5);
                            return nWritten < 0 ? std::string("(not written)") : Narrow(buffer);
                        },
                        "\u00b0C 21.5"},
        SConversionCase{"GroundFloorFormatter", false,
                        []
                        {
                            return Narrow(GTextUtils::RealToCPPString(1234.5, 2, kFloatStyleFixed) + L" " +
                                          GTextUtils::RealToCPPString(1.25e-7) + L" " +
                                          GTextUtils::RealToCPPString(0.5, 3, kFloatStyleScientific));
                        },
                        "1234.50 1.25E-07 5.000E-01"},
        SConversionCase{"GroundFloorReaders", false,
                        []
                        {
                            // A refused string is printed as 0.0 below, which cannot match the
                            // expected -2.25.
                            double fEnglish = 0;
                            const bool bEnglish = GTextUtils::IsEnglishStringRealNumber(L"-2.25", &fEnglish);
                            // The number is read up to the blank and the unit is passed over:
                            // 3.5e2 gives 350.
                            const double fNarrow = GTextUtils::StringToReal("3.5e2 units");
                            return Narrow(GTextUtils::RealToCPPString(bEnglish ? fEnglish : 0.0) + L" " +
                                          GTextUtils::RealToCPPString(fNarrow));
                        },
                        "-2.25 350"}),
    [](const ::testing::TestParamInfo<SConversionCase>& info) { return std::string(info.param.m_pName); });

// The guard is the calling thread's: another thread goes on in the process's locale.
TEST(StClassicNumbersThreadTest, OtherThreadsKeepTheProcesssLocale)
{
    StProcessLocale comma("de_DE.UTF-8");
    const StClassicNumbers classic;
    ASSERT_EQ(StProcessLocale::OneAndAHalf(), "1.5");
    std::string sOther;
    // Started while the guard lives, so a guard that changed the whole process would show up here
    // as 1.5. The join comes before the check because the other thread writes sOther.
    std::thread other([&sOther] { sOther = StProcessLocale::OneAndAHalf(); });
    other.join();
    EXPECT_EQ(sOther, "1,5");
}
