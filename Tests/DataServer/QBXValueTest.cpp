#include "DataServer/QBXValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
struct SValueCase
{
    const char* m_pName;
    std::function<QBXValue*()> m_Make;
    QBXProperty::ENumericType m_eType;
    const wchar_t* m_pString;
    uint32_t m_nUInt;
    double m_fDouble; // NaN: expected NaN
};

class QBXValueTest : public ::testing::TestWithParam<SValueCase>
{
};

TEST_P(QBXValueTest, KeepsItsKindAndReadsAsEveryScalar)
{
    const SValueCase& c = GetParam();
    std::unique_ptr<QBXValue> pValue(c.m_Make());
    EXPECT_EQ(pValue->GetType(), QBXProperty::kTypeValue);
    EXPECT_EQ(pValue->GetNumericType(), c.m_eType);
    EXPECT_EQ(pValue->GetString(), c.m_pString);
    EXPECT_EQ(pValue->GetUInt(), c.m_nUInt);
    if (std::isnan(c.m_fDouble))
        EXPECT_TRUE(std::isnan(pValue->GetDouble()));
    else
        EXPECT_EQ(pValue->GetDouble(), c.m_fDouble);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Values, QBXValueTest,
    ::testing::Values(
        SValueCase{"Text", [] { return new QBXValue(L"12ab"); }, QBXProperty::kNumericText, L"12ab", 12, 12},
        SValueCase{"UnsignedKeepsItsLow32Bits", [] { return new QBXValue((uint64_t(1) << 32) + 5); },
                   QBXProperty::kNumericUInt, L"5", 5, 5},
        SValueCase{"Signed", [] { return new QBXValue(int32_t(-7)); }, QBXProperty::kNumericInt, L"-7",
                   static_cast<uint32_t>(-7), -7},
        SValueCase{"RealInSixDigits", [] { return new QBXValue(3.14159265); }, QBXProperty::kNumericReal,
                   L"3.14159", 3, 3.14159265},
        SValueCase{"WholeReal", [] { return new QBXValue(2.0); }, QBXProperty::kNumericReal, L"2", 2, 2},
        SValueCase{"NegativeRealReadsItsMagnitude", [] { return new QBXValue(-2.5); },
                   QBXProperty::kNumericReal, L"-2.5", 2, -2.5},
        SValueCase{"RealBeyond32Bits", [] { return new QBXValue(1e12); }, QBXProperty::kNumericReal, L"1e+12",
                   UINT32_MAX, 1e12},
        SValueCase{"NaNStaysAReal", [] { return new QBXValue(kNaN); }, QBXProperty::kNumericReal, L"nan", 0,
                   kNaN},
        SValueCase{"Bool", [] { return new QBXValue(true); }, QBXProperty::kNumericBool, L"true", 0, 0}),
    [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
