/*
 * Checks what a 2D graph reports for an examined x: the rows around it, the interpolated value,
 * the slope, the drawn marker and tangent, and the delta readout of a selection. The tests build
 * traces with the fixture's ShowTrace, call the graph directly and then read its public fields,
 * its return values or the primitives recorded by the drawing target. Where a result depends on
 * element areas, the layout has to run first, and the examined point has to be set before anything
 * is drawn from it. Tables of named cases drive the bracketing, key and naming tests.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class GUIGraph2DExamineTest : public GraphFixture
{
protected:
    // Sets the flag directly and lays the graph out again, without sending kExamineOn. A test that
    // needs the helper object has to send the message instead.
    void ExamineOn()
    {
        m_pGraph->m_bShowExamine = true;
        m_pGraph->ResizeElementAreas(Context());
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
};

// ---- Bracketing and interpolation

struct SBracketCase
{
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique in its table and
    // made of letters and digits.
    const char* m_pName;
    double x;
    // Zero-based rows. Both are the same end row when x lies outside the data.
    long m_nLow, m_nHigh;
    double m_fInterpolated;
};

class GUIGraph2DBracketTest : public GUIGraph2DExamineTest, public testing::WithParamInterface<SBracketCase>
{
};

TEST_P(GUIGraph2DBracketTest, RowsAroundXAndTheValueBetweenThem)
{
    const SBracketCase& c = GetParam();
    // Row 2 repeats the x of row 1: of equal distances the first row wins.
    GColumn* pY = ShowTrace({1, 2, 2, 4}, {10, 20, 25, 40});
    const auto nTrace = static_cast<unsigned long>(pY->GetID());
    // No case expects -9, so an index the call leaves unwritten fails the comparison.
    long nLow = -9;
    long nHigh = -9;
    ASSERT_TRUE(m_pGraph->GetBracketingIndexes(nTrace, c.x, &nLow, &nHigh));
    EXPECT_EQ(nLow, c.m_nLow);
    EXPECT_EQ(nHigh, c.m_nHigh);
    SRealPoint point;
    ASSERT_TRUE(m_pGraph->GetValidInterpolatedPoint(nTrace, c.x, &point));
    EXPECT_DOUBLE_EQ(point.x, c.x);
    EXPECT_NEAR(point.y, c.m_fInterpolated, 1e-12);
}

// Between: x = 3 lies halfway from row 1 (2, 20) to row 3 (4, 40), which gives 30; starting from
// row 2 with its 25 would give 32.5. Outside the data the value is held at the end row, 10 on the
// left and 40 on the right, and is not extrapolated.
INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DBracketTest,
                         testing::Values(SBracketCase{"onAPoint", 1, 0, 1, 10},
                                         SBracketCase{"between", 3, 1, 3, 30},
                                         SBracketCase{"repeatedX", 2, 1, 3, 20},
                                         SBracketCase{"leftOfTheData", 0, 0, 0, 10},
                                         SBracketCase{"rightOfTheData", 9, 3, 3, 40}),
                         [](const testing::TestParamInfo<SBracketCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DExamineTest, ALaterStartingTimeOfDayBaseIsReadInAbsoluteTime)
{
    // The graph's base starts at 1000 s; the trace's own base 10 s later.
    GColumn* pY = ShowTrace({0, 10}, {0, 10});
    m_pX->SetDataType(kColumnDataTypeDateAndTime);
    // Start times are in seconds and the x values count from them, so the same x means different
    // moments in the two sets.
    m_pX->m_nStartTime = 1000;
    GDataSet* pLater = AddSet(L"Later");
    GColumn* pLaterX = AddColumn(pLater, L"X", {0, 10});
    pLaterX->SetDataType(kColumnDataTypeDateAndTime);
    pLaterX->m_nStartTime = 1010;
    GColumn* pLaterY = AddColumn(pLater, L"Y1", {100, 200});
    // The second argument names a base column. With 0 the base turns out to be the X column of the
    // trace's own set, which the next check confirms before any value is read through it.
    ASSERT_TRUE(m_pGraph->AppendTraceID(static_cast<unsigned long>(pLaterY->GetID()), 0));
    ASSERT_EQ(m_pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(pLaterY->GetID())), pLaterX->GetID());
    ASSERT_EQ(m_pGraph->GetStoredTime(), 1000);
    SRealPoint point;
    // Graph time 15 is 5 s into the later run.
    ASSERT_TRUE(
        m_pGraph->GetValidInterpolatedPoint(static_cast<unsigned long>(pLaterY->GetID()), 15, &point));
    // Graph time 15 is 1015 s absolute, less 1010 is 5 on the trace's own base, halfway from 100
    // to 200.
    EXPECT_NEAR(point.y, 150, 1e-9);
    double fSlope = 0;
    ASSERT_TRUE(m_pGraph->GetValidTangentValueFromPoint(static_cast<unsigned long>(pLaterY->GetID()), 15,
                                                        &fSlope, &point));
    // The slope is (200 - 100) / 10. Shifting the start time moves the x but leaves the slope as
    // it is.
    EXPECT_NEAR(fSlope, 10, 1e-9);
    // The first trace lies on the graph's own base, so its x is read without a shift.
    ASSERT_TRUE(m_pGraph->GetValidInterpolatedPoint(static_cast<unsigned long>(pY->GetID()), 5, &point));
    EXPECT_NEAR(point.y, 5, 1e-9);
}

// ---- Tangents

TEST_F(GUIGraph2DExamineTest, ATangentIsAlwaysThreeQuartersOfAUnitLong)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    m_pGraph->ResizeElementAreas(Context());
    for (bool bLog : {false, true})
    {
        m_pGraph->SetYLog(bLog);
        // The range has to stay above zero, because the same limits serve the logarithmic pass.
        m_pGraph->SetTraceMin(1, false, false);
        m_pGraph->SetTraceMax(1000, false, false);
        for (double fSlope : {0.0, 1.0, 250.0, -3.0})
        {
            SRealPoint a;
            SRealPoint b;
            m_pGraph->GetTangentLine(fSlope, SRealPoint{5, 50}, &a, &b, false);
            // The length is measured in logical coordinates, after conversion, so neither a steep
            // data slope nor a log axis may stretch the line.
            EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), GUIGraph::kTangentLineLength, 1e-9)
                << "log " << bLog << " slope " << fSlope;
            // The tangent is centred on its point: the middle of the two ends must be the point
            // itself once converted.
            const SRealPoint c = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{5, 50}, false);
            EXPECT_NEAR((a.x + b.x) / 2, c.x, 1e-9);
            EXPECT_NEAR((a.y + b.y) / 2, c.y, 1e-9);
        }
    }
}

TEST_F(GUIGraph2DExamineTest, TheSlopeAtARowUsesTheDocumentsDerivativePoints)
{
    // The y values are the squares of x, so the true slope at row 3 is 6.
    GColumn* pY = ShowTrace({0, 1, 2, 3, 4, 5, 6}, {0, 1, 4, 9, 16, 25, 36});
    const auto nTrace = static_cast<unsigned long>(pY->GetID());
    // Starts as NaN to show that the incoming slope does not matter while there are enough points
    // to compute one.
    double fSlope = std::numeric_limits<double>::quiet_NaN();
    SRealPoint point;
    Brain()->m_pDocument->SetNumDerivativePoints(3);
    ASSERT_TRUE(m_pGraph->GetValidTangentValueFromIndex(nTrace, 3, &fSlope, &point, 0));
    EXPECT_DOUBLE_EQ(fSlope, 6); // (16 - 4) / 2
    EXPECT_EQ(point, (SRealPoint{3, 9}));
    // Five points reach rows 1 to 5. The outer pair gives (25 - 1) / 4 = 6 and the inner one (16 -
    // 4) / 2 = 6, so their weighted mean is 6 too.
    Brain()->m_pDocument->SetNumDerivativePoints(5);
    ASSERT_TRUE(m_pGraph->GetValidTangentValueFromIndex(nTrace, 3, &fSlope, &point, 0));
    // Pairs (2, 4) and (1, 5) weighted 2 and 1: slopes 6 and 6.
    EXPECT_DOUBLE_EQ(fSlope, 6);
    // One valid point: the answer is whether the slope given was finite.
    GColumn* pOne = AddColumn(m_pSet, L"One", {7});
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pOne->GetID()), 0);
    // Has to be reset, since the calls above left a finite 6 in it and that alone would turn the
    // answer to true.
    fSlope = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(m_pGraph->GetValidTangentValueFromIndex(static_cast<unsigned long>(pOne->GetID()), 0,
                                                         &fSlope, &point, 0));
    fSlope = 2;
    EXPECT_TRUE(m_pGraph->GetValidTangentValueFromIndex(static_cast<unsigned long>(pOne->GetID()), 0, &fSlope,
                                                        &point, 0));
}

TEST_F(GUIGraph2DExamineTest, OnlyAFunctionModelsTangentSlopeIsKept)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {2, 4, 6});
    GFunctionModel* pModel = GDataSet::GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    pModel->SetFunctionType(kFunctionTypeLinear);
    // The expected slope of 3 is the first coefficient; the second is the constant term. The
    // column trace has slope 2, so the two cannot be confused.
    pModel->m_vCoefficients = {3, 1};
    ASSERT_TRUE(m_pGraph->AppendTraceID(static_cast<unsigned long>(pModel->GetID()),
                                        static_cast<unsigned long>(m_pX->GetID())));
    m_pGraph->m_bShowTangent = true;
    m_pGraph->m_bShowInterpolate = true;
    m_pGraph->m_ExaminePoint = SRealPoint{2, 0};
    m_pGraph->ResizeElementAreas(Context());
    // Drawing is what stores the slope, so it has to come before the values are read back.
    m_pGraph->XDrawTangent(Context());
    EXPECT_NEAR(m_pGraph->GetLastTangentValue(static_cast<unsigned long>(pModel->GetID())), 3, 1e-6);
    // NaN stands for no kept slope, although the column trace has a tangent of its own at x = 2.
    EXPECT_TRUE(std::isnan(m_pGraph->GetLastTangentValue(static_cast<unsigned long>(pY->GetID()))));
}

// ---- The examined point, its keys and what others are told

TEST_F(GUIGraph2DExamineTest, ExamineReadsEachTraceAndTellsLinkedObjects)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {10, 20, 30});
    ExamineOn();
    // The nearest row to 2.2 is row 1 at x = 2. The trace's point snaps to that row, while the
    // graph's own examined x stays at 2.2.
    m_pGraph->DoUpdateExamine(SRealPoint{2.2, 0});
    ASSERT_EQ(m_pGraph->m_vExaminePoints.size(), 1u);
    EXPECT_EQ(m_pGraph->m_vExaminePoints[0].m_nIndex, 1);
    EXPECT_EQ(m_pGraph->m_vExaminePoints[0].m_Point, (SRealPoint{2, 20}));
    EXPECT_EQ(m_pGraph->m_vExaminePoints[0].m_nTraceID, pY->GetID());
    EXPECT_DOUBLE_EQ(m_pGraph->m_ExaminePoint.x, 2.2);
    SExamineInfo info;
    m_pGraph->BuildExamineInfo(SRealPoint{1, 2}, &info);
    EXPECT_EQ(info.m_nGraphID, m_pGraph->GetID());
    EXPECT_EQ(info.m_vDataSetIDs, (std::vector<uint64_t>{m_pSet->GetID()}));
    // Interpolated: no row.
    m_pGraph->m_bShowInterpolate = true;
    m_pGraph->DoUpdateExamine(SRealPoint{2.5, 0});
    ASSERT_EQ(m_pGraph->m_vExaminePoints.size(), 1u);
    EXPECT_EQ(m_pGraph->m_vExaminePoints[0].m_nIndex, -1);
    // Halfway between 20 and 30. With no row behind the point, its index is -1.
    EXPECT_NEAR(m_pGraph->m_vExaminePoints[0].m_Point.y, 25, 1e-12);
    // Off: nothing is read.
    m_pGraph->m_bShowExamine = false;
    m_pGraph->CalculateExamineData(1);
    // The point from the previous reading must be gone as well, not merely left without an update.
    EXPECT_TRUE(m_pGraph->m_vExaminePoints.empty());
}

struct SNudgeCase
{
    const char* m_pName;
    EKeyboardEvent m_eKey;
    double m_fFrom;
    double m_fTo;
};

class GUIGraph2DNudgeTest : public GUIGraph2DExamineTest, public testing::WithParamInterface<SNudgeCase>
{
};

TEST_P(GUIGraph2DNudgeTest, KeysMoveTheExaminedX)
{
    const SNudgeCase& c = GetParam();
    // Repeated x values are passed over by the arrows.
    ShowTrace({1, 2, 2, 2, 3, 4}, {1, 2, 3, 4, 5, 6});
    ExamineOn();
    m_pGraph->DoUpdateExamine(SRealPoint{c.m_fFrom, 0});
    // Moves on from the x set just before, so the order of these two calls matters.
    m_pGraph->NudgeExamine(c.m_eKey);
    EXPECT_NEAR(m_pGraph->m_ExaminePoint.x, c.m_fTo, 1e-12);
}

// Right from 2 goes to 3, not to another row at 2, and at the last x, 4, it stays. Home, End and
// the page keys work on the base range of 0 to 10, not on the data's 1 to 4: 9.5 stops at 10 and
// 0.5 at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DNudgeTest,
    testing::Values(SNudgeCase{"rightSkipsRepeats", kKeyRight, 2, 3},
                    SNudgeCase{"leftSkipsRepeats", kKeyLeft, 2.9, 2}, SNudgeCase{"right", kKeyRight, 1, 2},
                    SNudgeCase{"rightAtTheEnd", kKeyRight, 4, 4}, SNudgeCase{"pageUp", kKeyPageUp, 5, 6},
                    SNudgeCase{"pageUpAtTheEnd", kKeyPageUp, 9.5, 10},
                    SNudgeCase{"pageDownAtTheStart", kKeyPageDown, 0.5, 0},
                    SNudgeCase{"home", kKeyHome, 3, 0}, SNudgeCase{"end", kKeyEnd, 3, 10}),
    [](const testing::TestParamInfo<SNudgeCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DExamineTest, TheExamineHelperComesWithExamineAndHearsEachNewPoint)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    // Sent as a message because that is what brings the helper; the lookup below goes through the
    // graph's broadcast list.
    m_pGraph->Message(GMsg::kExamineOn, nullptr);
    auto* pHelper = dynamic_cast<GUIHelper*>(GStdObject::GetStdObjectPtr(
        m_pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent)));
    ASSERT_NE(pHelper, nullptr);
    m_pGraph->DoUpdateExamine(SRealPoint{2, 0});
    EXPECT_NE(std::find(pHelper->m_vUpdates.begin(), pHelper->m_vUpdates.end(), GMsg::kExaminePointChanged),
              pHelper->m_vUpdates.end());
    // Tangent on keeps the same helper.
    m_pGraph->Message(GMsg::kTangentOn, nullptr);
    EXPECT_EQ(m_pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent), pHelper->GetID());
    m_pGraph->Message(GMsg::kTangentOff, nullptr);
    m_pGraph->Message(GMsg::kExamineOff, nullptr);
    // Examine and tangent share the helper, so it is checked once both are off. The pointer is
    // still read here, so the object has to outlive the message.
    EXPECT_TRUE(pHelper->IsTagged());
}

TEST_F(GUIGraph2DExamineTest, TheExamineLineMarksEachTraceOnlyInsideTheBaseRange)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    ShowTrace({1, 2, 3}, {3, 2, 1});
    ExamineOn();
    m_pGraph->DoUpdateExamine(SRealPoint{2, 0});
    // Drops what was recorded earlier, so that only the examine line is counted.
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawExamineLine(Context());
    const std::vector<SXRecordedPrimitive> vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    // Both traces pass through (2, 2), yet each gets its own oval, while the line is drawn once.
    EXPECT_EQ(Count(vDrawn, EXRecordedKind::kOval), 2u);
    EXPECT_EQ(Lines(vDrawn, GXColor::GetStandardColor(EColor(46))).size(), 1u);
    // Set directly, so that it is the drawing that has to reject an x beyond the range's end at
    // 10.
    m_pGraph->m_ExaminePoint.x = 11;
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawExamineLine(Context());
    EXPECT_TRUE(m_pTarget->GetRecorder()->GetPrimitives().empty());
}

// ---- The readout

TEST_F(GUIGraph2DExamineTest, TheDeltaReadoutTakesItsPlacesFromTheResolution)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->ResizeElementAreas(Context());
    // 10 data units over 720 device points: about 0.0139 units a point, 2 places.
    m_pGraph->m_ElementAreas[kGXE_Graph2DDataArea].m_Rect = GRealRect(0, 0, 10, 2);
    // Outside the graph, so the text can come from the selection alone.
    m_pGraph->m_MousePosition = SRealPoint{-1, -1};
    m_pGraph->SetSelectionRect(GRealRect(1, 2, 3.5, 4), false);
    const cppstring sText = m_pGraph->XComputeMousePositionAndDeltaText(Context());
    // The selection is 3.5 - 1 = 2.5 wide, shown with two places.
    EXPECT_NE(sText.find(L"2.50"), cppstring::npos) << GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    EXPECT_NE(sText.find(wchar_t(0x0394)), cppstring::npos);
    // Without a selection and with the mouse outside there is nothing to show.
    m_pGraph->SetSelectionRect(GRealRect(1, 2, 1, 2), false);
    EXPECT_TRUE(m_pGraph->XComputeMousePositionAndDeltaText(Context()).empty());
}

struct SNameCase
{
    const char* m_pName;
    std::vector<const wchar_t*> m_vTraceNames;
    const wchar_t* m_pExpected; // null: the default y name
};

class GUIGraph2DDeltaNameTest : public GUIGraph2DExamineTest, public testing::WithParamInterface<SNameCase>
{
};

TEST_P(GUIGraph2DDeltaNameTest, TheYNameIsTheTracesCommonLetter)
{
    const SNameCase& c = GetParam();
    ShowTrace({1, 2}, {1, 2});
    // ShowTrace is needed for the set and its base; its trace is then dropped so that only the
    // case's names decide.
    m_pGraph->ClearTraceIDPairs();
    for (const wchar_t* pName : c.m_vTraceNames)
    {
        GColumn* pColumn = AddColumn(m_pSet, pName, {1, 2});
        pColumn->SetShortName(pName);
        m_pGraph->AppendTraceID(static_cast<unsigned long>(pColumn->GetID()), 0);
    }
    m_pGraph->ResizeElementAreas(Context());
    m_pGraph->m_MousePosition = SRealPoint{-1, -1};
    m_pGraph->SetSelectionRect(GRealRect(1, 2, 3.5, 4), false);
    const cppstring sText = m_pGraph->XComputeMousePositionAndDeltaText(Context());
    const cppstring sName =
        c.m_pExpected != nullptr ? cppstring(c.m_pExpected) : Text(L"IDSX_DEFAULT_Y_NAME");
    // The delta sign before the name and the colon after it pin the whole name, so a longer one
    // cannot match by its first letter.
    EXPECT_NE(sText.find(cppstring(1, wchar_t(0x0394)) + sName + L":"), cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    // The base "X" names x.
    EXPECT_NE(sText.find(cppstring(1, wchar_t(0x0394)) + L"X:"), cppstring::npos);
}

// A and B have no letter in common and Speed is longer than one letter, so both fall back to the
// default name.
INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DDeltaNameTest,
                         testing::Values(SNameCase{"twoLetters", {L"A", L"B"}, nullptr},
                                         SNameCase{"oneLetter", {L"A"}, L"A"},
                                         SNameCase{"longName", {L"Speed"}, nullptr}),
                         [](const testing::TestParamInfo<SNameCase>& info) { return info.param.m_pName; });
} // namespace
