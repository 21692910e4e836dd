#include "Objects/GDocument.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

class GDocumentTest : public TallyscopeTest
{
};

TEST_F(GDocumentTest, NewDocumentHoldsPiAndLookupsUseTheLastOfAName)
{
    GDocument document(Brain());
    const cppstring sPI = QBXResourceStrings::StringValueForKey(L"IDSX_PI");
    ASSERT_EQ(document.m_vMathConstants.size(), 1u);
    EXPECT_EQ(document.GetMathConstantIndex(sPI), 0);
    SMathConstant pi;
    ASSERT_TRUE(document.GetMathConstant(sPI, &pi));
    EXPECT_EQ(pi.m_fValue, 3.141592653589793);
    EXPECT_FALSE(pi.m_bEditable);
    document.SetMathConstantPI();
    EXPECT_EQ(document.m_vMathConstants.size(), 1u);

    SMathConstant g;
    g.m_sName = L"g";
    g.m_fValue = 1;
    document.m_vMathConstants.push_back(g);
    g.m_fValue = 2;
    document.m_vMathConstants.push_back(g);
    SMathConstant found;
    ASSERT_TRUE(document.GetMathConstant(L"g", &found));
    EXPECT_EQ(found.m_fValue, 2.0);
    EXPECT_EQ(document.GetMathConstantIndex(L"g"), 2);
    EXPECT_EQ(document.GetMathConstantIndex(L"G"), -1);
    found.m_fValue = 7;
    EXPECT_FALSE(document.GetMathConstant(L"none", &found));
    EXPECT_EQ(found.m_fValue, 7.0);
}

TEST_F(GDocumentTest, SettingsClampPointCountsAndSetTheAngleUnit)
{
    GDocument document(Brain());
    EXPECT_EQ(document.GetNumDerivativePoints(), 7);
    EXPECT_EQ(document.GetNumSmoothingPoints(), 7);
    const std::pair<int32_t, int32_t> kCounts[] = {{1, 3}, {3, 3}, {8, 8}, {97, 97}, {1000, 97}, {-5, 3}};
    for (const auto& [nGiven, nKept] : kCounts)
    {
        document.SetNumDerivativePoints(nGiven);
        document.SetNumSmoothingPoints(nGiven);
        EXPECT_EQ(document.GetNumDerivativePoints(), nKept);
        EXPECT_EQ(document.GetNumSmoothingPoints(), nKept);
    }
    const bool bOld = GMathEngine::kbRadians;
    document.SetRadians(false);
    EXPECT_FALSE(GMathEngine::kbRadians);
    document.SetRadians(true);
    EXPECT_TRUE(document.IsRadians());
    GMathEngine::kbRadians = bOld;
}
