/*
 * Pins the padding constants to their values, shows that their conversion function hands its
 * argument back as it came, and checks the initial state and hit test of a bare control. The
 * constants run through one parameterised test fed by a table, and the control is tested through a
 * subclass that adds no behaviour.
 */
#include "Pages/GXPaddingValue.h"
#include "Pages/GBaseControl.h"

#include <gtest/gtest.h>

namespace
{
struct SConstantCase
{
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* pName;
    // The table keeps the address of the constant itself, so its value is read when the test body
    // runs and not when the table is built.
    const GXPaddingValue* pConstant;
    double fValue;
};

class GXPaddingValueConstants : public ::testing::TestWithParam<SConstantCase>
{
};

TEST_P(GXPaddingValueConstants, HoldTheirValuesAndPassTheConversionUnchanged)
{
    const GXPaddingValue& constant = *GetParam().pConstant;
    // The comparison is exact on purpose of the table: a constant kept as a float, such as 0.07f,
    // would differ from the double 0.07 and fail.
    EXPECT_EQ(static_cast<double>(constant), GetParam().fValue) << GetParam().pName;
    // The constant is both the object and the argument here, so this line alone cannot tell which
    // of them is returned; the test of -3.25 below settles that.
    EXPECT_EQ(constant.OSConvertFrom1_72ToSystemLogical(constant), GetParam().fValue) << GetParam().pName;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GXPaddingValueConstants,
    ::testing::Values(
        SConstantCase{"PageAutoArrangeHMargin", &kfPageAutoArrangeHMargin, 0.02},
        SConstantCase{"PageAutoArrangeVMargin", &kfPageAutoArrangeVMargin, 0.015},
        SConstantCase{"PageAutoArrangeTextAndMeters", &kfPageAutoArrangeTextAndMeters, 0.01},
        SConstantCase{"PageElementDefaultHandleSize", &kfPageElementDefaultHandleSize, 0.12},
        SConstantCase{"DefaultHelperCloseBoxSize", &kfDefaultHelperCloseBoxSize, 0.16},
        SConstantCase{"HelperTextLeftIndent", &kfHelperTextLeftIndent, 0.076},
        SConstantCase{"HelperTextCloseHeightSeparation", &kfHelperTextCloseHeightSeparation, 0.04},
        SConstantCase{"HelperTextTrailingSeparation", &kfHelperTextTrailingSeparation, 0.04},
        SConstantCase{"HelperPaddingHValue", &kfHelperPaddingHValue, 0.03},
        SConstantCase{"TextMargin", &kfTextMargin, 0.07}, SConstantCase{"LabelBuffer", &kfLabelBuffer, 0.1},
        SConstantCase{"BulbPadding", &kfBulbPadding, 0.1}, SConstantCase{"StemPadding", &kfStemPadding, 0.1},
        SConstantCase{"GraphTitlePadding", &kfGraphTitlePadding, 0.05},
        SConstantCase{"GraphMousePosHPadding", &kfGraphMousePosHPadding, 0.1},
        SConstantCase{"GraphMousePosVPadding", &kfGraphMousePosVPadding, 0.05}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(GXPaddingValue, ConversionPassesAnyValueUnchanged)
{
    // The argument differs from the constant's own 0.07 and is negative, so the result can only
    // come from the argument, with no scaling or clamping.
    EXPECT_EQ(kfTextMargin.OSConvertFrom1_72ToSystemLogical(-3.25), -3.25);
}

// The smallest control: the base asks nothing else of it.
class PlainControl : public GBaseControl
{
public:
    // These overrides do nothing, so what the test below sees is the behaviour of GBaseControl
    // alone.
    void XDraw(GXDrawingContext*) override {}
    bool XMouseDown(const SRealPoint&) override { return false; }
    void XMouseMove(const SRealPoint&) override {}
    void XMouseUp(const SRealPoint&) override {}
};

TEST(GBaseControl, NewControlHitsOnlyItsEmptyRectangleAtTheOrigin)
{
    PlainControl control;
    EXPECT_EQ(control.m_nControlID, 25);
    EXPECT_TRUE(control.m_bEnabled);
    EXPECT_FALSE(control.m_bPressed);
    // The edges count as inside, which is why a rectangle of no size still contains its one point.
    EXPECT_TRUE(control.PtIsInside(SRealPoint{0, 0}));
    EXPECT_FALSE(control.PtIsInside(SRealPoint{0.1, 0}));
    control.m_Rect = GRealRect(1, 1, 2, 2);
    // The point lies on the right edge, x = 2, and hits. The rectangle is assigned directly, and
    // the hit test follows it with no further call.
    EXPECT_TRUE(control.PtIsInside(SRealPoint{2, 1.5}));
    EXPECT_FALSE(control.PtIsInside(SRealPoint{0, 0}));
}
} // namespace
