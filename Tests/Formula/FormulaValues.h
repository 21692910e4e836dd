#pragma once

#include "Formula/GTreeNode.h"
#include "Formula/GTreeValue.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline GTreeValue Number(double fValue)
{
    return GTreeValue(fValue);
}

inline GTreeValue Column(std::vector<double> vValues, uint64_t nSourceColumnID = 0)
{
    GTreeValue value(std::move(vValues));
    value.m_nSourceColumnID = nSourceColumnID;
    return value;
}

// A list result; NaN equals NaN here so that empty rows can be compared, and other values agree within
// the tolerance (exactly by default).
inline void ExpectValues(const GTreeValue& result, const std::vector<double>& vExpected,
                         double fTolerance = 0.0)
{
    ASSERT_FALSE(result.m_bIsNumber);
    ASSERT_EQ(result.m_vNumbers.size(), vExpected.size());
    for (std::size_t i = 0; i < vExpected.size(); ++i)
    {
        if (std::isnan(vExpected[i]))
            EXPECT_TRUE(std::isnan(result.m_vNumbers[i])) << "row " << i << ": " << result.m_vNumbers[i];
        else if (fTolerance == 0.0)
            EXPECT_EQ(result.m_vNumbers[i], vExpected[i]) << "row " << i;
        else
            EXPECT_NEAR(result.m_vNumbers[i], vExpected[i], fTolerance) << "row " << i;
    }
}

// A rejected argument: the function's starting number and the message naming argument and function.
inline void ExpectRejected(const GTreeValue& result, const std::wstring& sMessage, double fInitial = kNaN)
{
    EXPECT_TRUE(result.m_bIsNumber);
    if (std::isnan(fInitial))
        EXPECT_TRUE(std::isnan(result.m_fNumber));
    else
        EXPECT_EQ(result.m_fNumber, fInitial);
    EXPECT_EQ(GTreeNode::ksError, sMessage);
}

// The strings files loaded and the last evaluation error cleared.
class FormulaFunctionTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GTreeNode::ksError.clear();
    }
};

// Cases are named by their first field.
struct SCaseName
{
    template <typename Info> std::string operator()(const Info& info) const { return info.param.m_pName; }
};
