/*
 * Drives the examine box of a graph by sending it messages, then checks the text lines, colors,
 * width and broadcasts that result. The fixture builds a graph with two traces over one base
 * column and finds the box the graph created for itself. A test that changes the point, a flag or
 * a name sends another message before it reads the lines again. The choice of number format for a
 * slope needs no graph and is checked as a table.
 */
#include "GraphHelpers/GUIHelperPointsTangent.h"

#include "Base/QBXResourceStrings.h"
#include "Graphs/GraphTestSupport.h"
#include "Graphs/SExamineInfo.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Receives the examined values a column broadcasts, as a meter does.
class ExaminedValueListener : public GStdObject
{
public:
    ExaminedValueListener() : GStdObject(kStdObjectTypePageDigitalMeter) {}
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // The payload is read as a double and copied at once, so the listener keeps no pointer to
        // the sender's data. A null payload adds nothing.
        if (eMessage == GMsg::kExaminedValue && pData != nullptr)
            m_vValues.push_back(*static_cast<const double*>(pData));
        return 0;
    }
    std::vector<double> m_vValues;
};

class ExamineHelperTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The first trace rises by 10 per unit of base, so the value at 1.5 is 15 and the slope is
        // 10. The second is flat at 5 and gets no units, which covers the lines without a unit.
        m_pY1 = ShowTrace({0, 1, 2, 3}, {0, 10, 20, 30});
        m_pY2 = ShowTrace({0, 1, 2, 3}, {5, 5, 5, 5});
        for (GColumn* p : {m_pX, m_pY1, m_pY2})
        {
            // Precision is set by hand because the tests compare whole strings, digits included.
            p->m_nPrecision = 1;
            p->m_bPrecisionIsDecimal = true;
            p->m_bAutomaticDecimal = false;
        }
        m_pX->m_sUnits = L"s";
        m_pY1->m_sUnits = L"m";
        m_pGraph->SetBaseColumnID(static_cast<unsigned long>(m_pX->GetID()), true);
        m_pGraph->m_bShowExamine = true;
        m_pGraph->m_bShowInterpolate = true;
        // The base column and the examine flag are set before this call, and the box is looked up
        // only after it.
        m_pGraph->CreateOrDestroyPointsTangent();
        m_pBox = dynamic_cast<GUIHelperPointsTangent*>(
            GStdObject::GetStdObjectPtr(m_pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent)));
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pBox
        // without checking it.
        ASSERT_NE(m_pBox, nullptr);
    }
    GColumn* m_pY1 = nullptr;
    GColumn* m_pY2 = nullptr;
    GUIHelperPointsTangent* m_pBox = nullptr;
};

TEST_F(ExamineHelperTest, WithInterpolationTwoTracesOnOneBaseShareOneHeading)
{
    SRealPoint point{1.5, 0};
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    const std::vector<cppstring> vLines = m_pBox->GetDisplayStrings();
    // The size is asserted, not just expected, because the lines below index into the vector. The
    // three lines are the shared base followed by one line for each trace.
    ASSERT_EQ(vLines.size(), 3u);
    EXPECT_EQ(vLines[0], m_pX->GetNameForHelperDisplay() + L": 1.50 s");
    EXPECT_EQ(vLines[1], m_pY1->GetNameForHelperDisplay() + L": 15.00 m ");
    EXPECT_EQ(vLines[2], m_pY2->GetNameForHelperDisplay() + L": 5.00");
    ASSERT_EQ(m_pBox->m_vLineColors.size(), 3u);
    EXPECT_EQ(m_pBox->m_vLineColors[0], m_pX->m_Color);
    EXPECT_EQ(m_pBox->m_vLineColors[1], m_pY1->m_Color);
    // Without a point, the numbers give way to dashes.
    m_pBox->Message(GMsg::kRecalculate, nullptr);
    EXPECT_EQ(m_pBox->GetDisplayStrings()[0], m_pX->GetNameForHelperDisplay() + L": -- s");
    // With the tangent on, a slope follows each value, with both units.
    m_pGraph->m_bShowTangent = true;
    // The recalculation above dropped the point, so it is sent again. The slope is (20 - 10) / (2
    // - 1) = 10, and its unit is the trace's unit over the base's, m/s.
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    EXPECT_EQ(m_pBox->GetDisplayStrings()[1],
              m_pY1->GetNameForHelperDisplay() + L": 15.00 m   " + Text(L"IDSX_SLOPE") + L"10.000 m/s");
}

// Without a point, past the data where no slope is found, and on a trace without points, what has no value
// says so in whole words after its label.
TEST_F(ExamineHelperTest, AValueOrASlopeThatIsNoneSaysSoInWholeWords)
{
    m_pGraph->m_bShowTangent = true;
    m_pBox->Message(GMsg::kRecalculate, nullptr);
    std::vector<cppstring> vLines = m_pBox->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 3u);
    // Dashes mean that there is no point to examine, while "no value" means that nothing could be
    // found. The units stay in both cases.
    EXPECT_EQ(vLines[1], m_pY1->GetNameForHelperDisplay() + L": -- m   Slope: no value m/s");
    EXPECT_EQ(vLines[2], m_pY2->GetNameForHelperDisplay() + L": --  Slope: no value");
    // The data ends at 3, so at 10 the value stays at the last one, 30, but there is no slope.
    SRealPoint point{10, 0};
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    vLines = m_pBox->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 3u);
    EXPECT_EQ(vLines[1], m_pY1->GetNameForHelperDisplay() + L": 30.00 m   Slope: no value m/s");
    // A trace without points has neither a value nor a slope.
    GColumn* pOne = ShowTrace({}, {});
    // The point goes back inside the range of the other traces, so the missing value is due to the
    // empty trace and not to the position.
    point = SRealPoint{1.5, 0};
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    vLines = m_pBox->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 4u);
    EXPECT_EQ(vLines[3], pOne->GetNameForHelperDisplay() + L": no value  Slope: no value");
}

struct SSlopeCase
{
    double m_fSlope;
    EFloatStyle m_eStyle;
    int32_t m_nDigits;
};

class ExamineSlopeFormatTest : public testing::TestWithParam<SSlopeCase>
{
};

TEST_P(ExamineSlopeFormatTest, ASlopeIsFormattedByItsSize)
{
    // No row of the table expects these starting values, so an output that GetSlopeFormat leaves
    // unwritten fails the test.
    EFloatStyle eStyle = kFloatStyleGeneral;
    int32_t nDigits = -1;
    GUIHelperPointsTangent::GetSlopeFormat(GetParam().m_fSlope, &eStyle, &nDigits);
    EXPECT_EQ(eStyle, GetParam().m_eStyle);
    EXPECT_EQ(nDigits, GetParam().m_nDigits);
}

// The rows fix one sample for each kind of size, not the exact limits between them. The negative
// row shows that -0.5 is not formatted like the tiny 0.00005.
INSTANTIATE_TEST_SUITE_P(Table, ExamineSlopeFormatTest,
                         testing::Values(SSlopeCase{2500000, kFloatStyleScientific, 3},
                                         SSlopeCase{0.00005, kFloatStyleScientific, 3},
                                         SSlopeCase{-0.5, kFloatStyleSigDigits, 3},
                                         SSlopeCase{2500, kFloatStyleFixed, 0},
                                         SSlopeCase{25, kFloatStyleFixed, 3}));

TEST_F(ExamineHelperTest, ALinkedGraphsExamineFeedsMetersAndOneWithAnotherBaseIsIgnored)
{
    ExaminedValueListener meter;
    m_pY1->RegisterListener(meter.GetID());
    m_pX->RegisterListener(meter.GetID());
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    m_pGraph->AddXLinkIDs(static_cast<unsigned long>(pOther->GetID()));
    SExamineInfo info;
    info.m_nGraphID = pOther->GetID();
    info.m_Point = SRealPoint{2.5, 0};
    info.m_sBaseNameWithUnits = m_pGraph->GetBaseColumnNameWithUnits();
    m_pBox->Message(GMsg::kToAllPageObjects2, &info);
    // At 2.5 the trace gives 25, and its value arrives before that of the base. The flat trace has
    // no listener, so its 5 is not recorded.
    EXPECT_EQ(meter.m_vValues, (std::vector<double>{25, 2.5}));
    meter.m_vValues.clear();
    // One extra letter makes the base name differ from the graph's own, and the same point must
    // then reach no meter.
    info.m_sBaseNameWithUnits += L"x";
    m_pBox->Message(GMsg::kToAllPageObjects2, &info);
    m_pBox->Message(GMsg::kToAllPageObjects2, nullptr);
    EXPECT_TRUE(meter.m_vValues.empty());
    // The meter is a local object, so both columns forget its ID before it goes out of scope.
    m_pY1->RemoveListener(meter.GetID());
    m_pX->RemoveListener(meter.GetID());
}

TEST_F(ExamineHelperTest, TheFirstLeftArrowJumpsToTheRightEndAndDeletingTheBoxEndsExamine)
{
    // NaN in both coordinates stands for no examine point, so the arrow has no position to step
    // from and starts at the maximum of the base.
    m_pGraph->m_ExaminePoint = SRealPoint{kNaN, kNaN};
    EKeyboardEvent e = kKeyLeft;
    EXPECT_EQ(m_pBox->Message(GMsg::kKeyboardEvent, &e), 1);
    EXPECT_EQ(m_pGraph->m_ExaminePoint.x, m_pGraph->GetBaseMax());
    m_pBox->Message(GMsg::kAboutToBeDeleted, nullptr);
    EXPECT_FALSE(m_pGraph->m_bShowExamine);
    EXPECT_FALSE(m_pGraph->m_bShowTangent);
}

TEST_F(ExamineHelperTest, TheBoxWidensToFitAndNeverNarrows)
{
    SRealPoint point{1.5, 0};
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    const double fWide = m_pBox->XComputeNewExtents(Context()).first;
    // One-letter names need less room, yet the width must equal the earlier one exactly.
    m_pY1->SetName(L"A", false);
    m_pY2->SetName(L"B", false);
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    EXPECT_EQ(m_pBox->XComputeNewExtents(Context()).first, fWide);
}

TEST_F(ExamineHelperTest, ABoxWithoutItsGraphIsEmptyAndSafe)
{
    // With the ID at 0 the box finds no graph. The last two calls have no expectation of their
    // own; they only have to return.
    m_pBox->m_subordinateToID = 0;
    SRealPoint point{1.5, 0};
    m_pBox->Message(GMsg::kExaminePointChanged, &point);
    EXPECT_TRUE(m_pBox->GetDisplayStrings().empty());
    m_pBox->XDrawContent(Context());
    m_pBox->SetInitialBounds();
}
} // namespace
