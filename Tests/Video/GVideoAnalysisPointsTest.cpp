/*
 * Checks how a video analysis converts between page positions and scaled values, and how clicks,
 * drags, nudges and deletions change the stored points. Tests get an analysis from MakeAnalysis,
 * set its scale, origin or angle, feed in clicks and read the result back from the columns of a
 * series or from counters on the movie. Order matters: stored points are re-expressed before a new
 * origin or angle is set, and selecting a point depends on the movie clock and on whether trails
 * are shown.
 */
#include "Video/GGelAnalysisController.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// One screen pixel in page units. Without a scale bar it is also the length of one scaled unit, so
// page positions are written as multiples of it.
constexpr double kPixel = GVideoAnalysis::kfOneScreenPixel;

void ExpectNear(const SRealPoint& a, const SRealPoint& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// One conversion checked in both directions. m_Page counts from the corner of the content area,
// and m_Scaled is the value the same spot has in the analysis's own axes.
struct SConversionCase
{
    const char* m_pName;
    SRealPoint m_Origin;
    SRealPoint m_ScaleStart;
    SRealPoint m_ScaleEnd;
    // Real length of the bar from m_ScaleStart to m_ScaleEnd; 0 keeps the scale the analysis
    // starts with.
    double m_fActual;
    // In radians. A positive angle turns the axes clockwise as seen on the page: after a quarter
    // turn a point right of the origin has a positive y.
    double m_fAngle;
    bool m_bGel;
    SRealPoint m_Page;
    SRealPoint m_Scaled;
};

class VideoAnalysisConversionTest : public VideoAnalysisTest, public testing::WithParamInterface<SConversionCase>
{
};

// In the ScaleBar row 2 page units stand for 1 real unit, a factor of 0.5. Page (2, 2) lies 1 to
// the right of the origin (1, 2) and so becomes (0.5, 0).
TEST_P(VideoAnalysisConversionTest, PagePointsAndScaledValuesConvertBothWays)
{
    const SConversionCase& c = GetParam();
    GVideoAnalysis* p = MakeAnalysis(false, c.m_bGel ? kVideoAnalysisGel : kVideoAnalysisStandard);
    // The content area starts one unit right of and half a unit below the object's corner.
    m_pMovie->m_ElementAreas[GUIQuickTime::kGXE_PictureContent].m_Rect = GRealRect(1, 0.5, 4, 3);
    p->m_Origin = c.m_Origin;
    if (c.m_fActual > 0)
        p->SetUpVAPageToDistanceScale(c.m_ScaleStart, c.m_ScaleEnd, c.m_fActual);
    p->m_fRotationAngle = c.m_fAngle;
    // Page points count from the object's corner but the origin from the content area's, so the
    // offset is added here only.
    const SRealPoint page{c.m_Page.x + 1, c.m_Page.y + 0.5};
    ExpectNear(p->ConvertLogicalPointToScaledPoint(page), c.m_Scaled);
    // The inverse gets the expected value, not the result of the line before, so an error in one
    // direction cannot cancel one in the other.
    ExpectNear(p->ConvertVAPointToPagePoint(c.m_Scaled), page);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoAnalysisConversionTest,
    testing::Values(
        // Without a scale one screen pixel is one unit, y upward.
        SConversionCase{"NoScale", {1, 2}, {}, {}, 0, 0, false, {1 + 10 * kPixel, 2 - 5 * kPixel}, {10, 5}},
        // A bar 2 page units long for 1 m.
        SConversionCase{"ScaleBar", {1, 2}, {0, 0}, {2, 0}, 1, 0, false, {2, 2}, {0.5, 0}},
        SConversionCase{"ScaleBarUp", {1, 2}, {0, 0}, {0, 2}, 1, 0, false, {1, 1}, {0, 0.5}},
        SConversionCase{"Rotated", {1, 2}, {0, 0}, {2, 0}, 1, std::numbers::pi / 2, false, {2, 2}, {0, 0.5}},
        // Coinciding ends: one page unit for one unit, whatever was asked.
        SConversionCase{"CoincidingEnds", {0, 0}, {1, 1}, {1, 1}, 5, 0, false, {0.5, 0}, {0.5, 0}},
        // The gel's y axis points down.
        SConversionCase{"GelFlipsY", {1, 2}, {0, 0}, {2, 0}, 1, 0, true, {1, 3}, {0, 0.5}}),
    [](const testing::TestParamInfo<SConversionCase>& info) { return info.param.m_pName; });

TEST_F(VideoAnalysisTest, ScaleSetUpAndDistancesThatCannotDivide)
{
    GVideoAnalysis* p = MakeAnalysis();
    // The ends coincide, so the requested 7 is dropped: the end moves one page unit right to x = 2
    // and both distances become 1.
    p->SetUpVAPageToDistanceScale(SRealPoint{1, 1}, SRealPoint{1, 1}, 7);
    EXPECT_EQ(p->m_fActualDistance, 1.0);
    EXPECT_EQ(p->m_fPixelDistance, 1.0);
    EXPECT_EQ(p->m_ScaleEnd.x, 2.0);
    EXPECT_EQ(p->m_ScaleDragEnd.x, 2.0);
    // Zero distances give the origin rather than a division by zero.
    p->m_fPixelDistance = 0;
    ExpectNear(p->ConvertLogicalPointToScaledPoint(SRealPoint{3, 3}), SRealPoint{0, 0});
    p->m_fPixelDistance = 1;
    p->m_fActualDistance = 0;
    ExpectNear(p->ConvertVAPointToPagePoint(SRealPoint{3, 3}), p->m_Origin);
    // Without owner a page point is returned as it is.
    GVideoAnalysis orphan;
    ExpectNear(orphan.ConvertLogicalPointToScaledPoint(SRealPoint{3, 4}), SRealPoint{3, 4});
}

// A change takes two steps: re-express the stored columns, then set the new scale, origin or
// angle. One step alone would move the points on the page. The origin and angle adjustments run
// while the old setting is still in place.
TEST_F(VideoAnalysisTest, OriginScaleAndRotationReExpressStoredPoints)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
    p->m_Origin = SRealPoint{1, 2};
    ClickAt(1.0, 0.5, 0.25);
    ClickAt(2.0, 1.0, -1.0);
    const uint64_t nX = Series().m_nXColumnID;
    const uint64_t nY = Series().m_nYColumnID;
    // Each operation keeps every point where it is on the page.
    const std::vector<SRealPoint> vPages{p->ConvertVAPointToPagePoint({0.5, 0.25}), p->ConvertVAPointToPagePoint({1.0, -1.0})};

    // The same bar goes from 1 to 2 real units, so stored values double: 0.5 becomes 1 and -1
    // becomes -2.
    p->ReScaleAllVAPoints(1.0, 2.0);
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 2.0);
    EXPECT_EQ(Cells(nX), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(Cells(nY), (std::vector<double>{0.5, -2.0}));
    EXPECT_FALSE(p->m_bPixelUnits);
    EXPECT_EQ(Col(nX)->GetPrecision(), 4);
    EXPECT_FALSE(Col(nX)->IsPrecisionDecimal());

    p->AdjustVAOrigin(p->m_Origin, SRealPoint{2, 2});
    p->m_Origin = SRealPoint{2, 2};
    // The origin moves 1 page unit right, which is 2 real units at this scale: x becomes 1 - 2 =
    // -1 and y stays.
    EXPECT_NEAR(Cell(nX, 0), -1.0, 1e-9);
    EXPECT_NEAR(Cell(nY, 0), 0.5, 1e-9);

    p->AdjustVARotation(std::numbers::pi / 2);
    p->m_fRotationAngle = std::numbers::pi / 2;
    // A quarter turn maps (x, y) to (-y, x), so (-1, 0.5) becomes (-0.5, -1).
    EXPECT_NEAR(Cell(nX, 0), -0.5, 1e-9);
    EXPECT_NEAR(Cell(nY, 0), -1.0, 1e-9);
    for (uint64_t n = 0; n < 2; ++n)
        ExpectNear(p->ConvertVAPointToPagePoint({Cell(nX, n), Cell(nY, n)}), vPages[n]);

    p->m_sScaleUnits = L"cm";
    p->AdjustVAColumnScaleUnits();
    EXPECT_EQ(Col(nX)->m_sUnits, L"cm");
    EXPECT_EQ(Col(nY)->m_sUnits, L"cm");
}

TEST_F(VideoAnalysisTest, AResizeScalesTheSystemAndLeavesStoredValues)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{2, 0}, 1);
    p->m_Origin = SRealPoint{1, 2};
    ClickAt(1.0, 0.5, 0.25);
    const std::vector<double> vX = Cells(Series().m_nXColumnID);
    // This call makes 4 by 3 the size the next one is measured against. Going to 8 by 6 then
    // doubles the origin, the bar's end and its page length.
    p->SynchVAOriginAndScaleToNewRect(GRealRect(0, 0, 4, 3));
    p->SynchVAOriginAndScaleToNewRect(GRealRect(0, 0, 8, 6));
    ExpectNear(p->m_Origin, SRealPoint{2, 4});
    ExpectNear(p->m_ScaleEnd, SRealPoint{4, 0});
    EXPECT_DOUBLE_EQ(p->m_fPixelDistance, 4.0);
    ExpectNear(p->m_ScaleDragEnd, p->m_ScaleEnd);
    EXPECT_EQ(Cells(Series().m_nXColumnID), vX);
    // The same image again changes nothing; ends that meet after scaling make a bar of one unit.
    p->SynchVAOriginAndScaleToNewRect(GRealRect(0, 0, 8, 6));
    ExpectNear(p->m_Origin, SRealPoint{2, 4});
    p->m_ScaleStart = p->m_ScaleEnd = SRealPoint{0, 0};
    p->m_fActualDistance = 3;
    p->SynchVAOriginAndScaleToNewRect(GRealRect(0, 0, 4, 3));
    ExpectNear(p->m_ScaleEnd, SRealPoint{1, 0});
    EXPECT_EQ(p->m_fActualDistance, 1.0);
    EXPECT_EQ(p->m_fPixelDistance, 1.0);
    // An image that moves inside the content (kept at its shape in a wider area) takes them along.
    p->SynchVAOriginAndScaleToNewRect(GRealRect(1, 0, 5, 3));
    // The size is the same but the left edge moves from 0 to 1, so origin and bar ends shift by 1
    // in x, unscaled.
    ExpectNear(p->m_Origin, SRealPoint{2, 2});
    ExpectNear(p->m_ScaleStart, SRealPoint{1, 0});
    ExpectNear(p->m_ScaleEnd, SRealPoint{2, 0});
    EXPECT_EQ(Cells(Series().m_nXColumnID), vX);
}

TEST_F(VideoAnalysisTest, TheInitialOriginIsTheContentsBottomLeftCorner)
{
    GVideoAnalysis* p = MakeAnalysis();
    // Set beforehand to show that the initialisation replaces it with one pixel for one unit. Page
    // y grows downwards, so the bottom left corner is (0, 3).
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{2, 0}, 1);
    p->InitVAOriginAndOldRectSize();
    ExpectNear(p->m_Origin, SRealPoint{0, 3});
    EXPECT_EQ(p->m_fPixelDistance, kPixel);
    EXPECT_EQ(p->m_fActualDistance, 1.0);
}

TEST_F(VideoAnalysisTest, ClicksBecomeTimedRowsInTimeOrder)
{
    GVideoAnalysis* p = MakeAnalysis();
    // The first click makes the first series itself, without a call to AddVAPointSeries.
    ClickAt(0.5, 10, 5);
    ASSERT_EQ(p->m_vPointSeries.size(), 1u);
    // The movie stepped on by its frame-advance interval.
    EXPECT_EQ(m_pMovie->m_nNextFrames, 1);
    m_pMovie->m_nFrameAdvanceInterval = 3;
    ClickAt(0.2, 20, 6);
    EXPECT_EQ(m_pMovie->m_nNextFrames, 4);
    // The click at 0.2 came second but gets row 0, and its x and y go in with it, so a row stays
    // one point.
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.2, 0.5}));
    EXPECT_EQ(Cells(Series().m_nXColumnID), (std::vector<double>{20, 10}));
    EXPECT_EQ(Cells(Series().m_nYColumnID), (std::vector<double>{6, 5}));
    EXPECT_GT(m_pMovie->m_nRefreshes, 0);
    // A second series writes into the rows of the times it shares.
    p->AddVAPointSeries();
    ClickAt(0.5, 30, 7);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.2, 0.5}));
    // Row 0 at time 0.2 has a point in the first series only. The second holds NaN there, which
    // cannot be mistaken for a position of 0.
    EXPECT_TRUE(std::isnan(Cell(Series(1).m_nXColumnID, 0)));
    EXPECT_DOUBLE_EQ(Cell(Series(1).m_nXColumnID, 1), 30);
}

struct SSameFrameCase
{
    const char* m_pName;
    bool m_bMultiple;
    bool m_bPlayer;
    std::vector<double> m_vTimes;
    std::vector<double> m_vX;
    int m_nNextFrames;
};

class VideoAnalysisSameFrameTest : public VideoAnalysisTest, public testing::WithParamInterface<SSameFrameCase>
{
};

// Both clicks carry the same time. Depending on m_bMultiplePointsPerFrame the second is dropped or
// gets its own row; a dropped click still advances a movie that has a player.
TEST_P(VideoAnalysisSameFrameTest, ASecondClickInAFrame)
{
    const SSameFrameCase& c = GetParam();
    GVideoAnalysis* p = MakeAnalysis();
    p->m_bMultiplePointsPerFrame = c.m_bMultiple;
    m_pMovie->m_bPlayer = c.m_bPlayer;
    ClickAt(1.0, 1, 1);
    ClickAt(1.0, 2, 2);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), c.m_vTimes);
    EXPECT_EQ(Cells(Series().m_nXColumnID), c.m_vX);
    EXPECT_EQ(m_pMovie->m_nNextFrames, c.m_nNextFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoAnalysisSameFrameTest,
    testing::Values(
        // Only advances the movie.
        SSameFrameCase{"OnePointPerFrame", false, true, {1.0}, {1}, 2},
        SSameFrameCase{"OnePointPerFrameNoPlayer", false, false, {1.0}, {1}, 0},
        // A second row of the same time, and the movie stays.
        SSameFrameCase{"MultiplePoints", true, true, {1.0, 1.0}, {1, 2}, 0}),
    [](const testing::TestParamInfo<SSameFrameCase>& info) { return info.param.m_pName; });

TEST_F(VideoAnalysisTest, AClickBeyondTheEndOrAtATimeThatIsNoNumberAddsNothing)
{
    GVideoAnalysis* p = MakeAnalysis();
    ClickAt(1.0, 1, 1);
    for (double fTime : {10.5, static_cast<double>(NAN)})
    {
        ClickAt(fTime, 2, 2);
        EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{1.0}));
        EXPECT_EQ(Cells(Series().m_nXColumnID), (std::vector<double>{1}));
    }
    // A NaN must not become the earliest time, because ordered comparisons with it are false for
    // any later point.
    EXPECT_TRUE(std::isfinite(p->m_fEarliestPointTime));
}

TEST_F(VideoAnalysisTest, APictureTakesEveryClickAsANewRow)
{
    GVideoAnalysis* p = MakeAnalysis(true);
    ClickAtScaled(1, 2);
    ClickAtScaled(3, 4);
    EXPECT_EQ(m_pMovie->m_nNextFrames, 0);
    EXPECT_EQ(Cells(Series().m_nXColumnID), (std::vector<double>{1, 3}));
    EXPECT_EQ(Cells(Series().m_nYColumnID), (std::vector<double>{2, 4}));
    // A picture's rows have no time to filter by, so even a window from 0 to 0 returns both, in
    // one list.
    p->FillVAPointsForFrameForPointSeries(p->m_vPointSeries, 0, 0, GVideoAnalysis::kAllSeries);
    ASSERT_EQ(p->GetNumPointLists(), 1u);
    EXPECT_EQ(p->GetPointListAtIndex(0).m_vRows, (std::vector<uint64_t>{0, 1}));
    EXPECT_THROW(p->GetPointListAtIndex(1), std::out_of_range);
}

TEST_F(VideoAnalysisTest, TheFrameWindowHoldsTheFramesPointsOnly)
{
    GVideoAnalysis* p = MakeAnalysis();
    ClickAt(1.0, 1, 1);
    ClickAt(1.1, 2, 2);
    p->AddVAPointSeries();
    ClickAt(1.1, 3, 3);
    struct SCase
    {
        double fStart;
        double fEnd;
        uint64_t nSeries;
        // One list of rows for each series with a point in the window. A series without one gives
        // no list, not an empty one.
        std::vector<std::vector<uint64_t>> vRows;
    };
    // In the second case row 0 is blank in the second series, so one list comes back. In the
    // fourth the window ends at 1.0995 + 0.001 = 1.1005 and takes in the row at 1.1.
    const SCase cases[] = {
        {1.05, 1.1, GVideoAnalysis::kAllSeries, {{1}, {1}}},
        {0.9, 1.0, GVideoAnalysis::kAllSeries, {{0}}},
        {0.0, 10.0, 1, {{1}}},
        // The end reaches 0.001 past the current time.
        {1.0995, 1.0995, 0, {{1}}},
        {2.0, 3.0, GVideoAnalysis::kAllSeries, {}},
    };
    for (const SCase& c : cases)
    {
        p->FillVAPointsForFrameForPointSeries(p->m_vPointSeries, c.fStart, c.fEnd, c.nSeries);
        std::vector<std::vector<uint64_t>> vRows;
        for (std::size_t i = 0; i < p->GetNumPointLists(); ++i)
            vRows.push_back(p->GetPointListAtIndex(i).m_vRows);
        EXPECT_EQ(vRows, c.vRows) << c.fStart << " to " << c.fEnd;
    }
    // With an offset time the window moves with the stored times.
    p->UpdateOffsetTimes(5.0, 0.0);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{6.0, 6.1}));
    // The window is still given in movie time: 0.9 to 1.0 is compared as 5.9 to 6.0 and finds the
    // row stored at 6.0.
    p->FillVAPointsForFrameForPointSeries(p->m_vPointSeries, 0.9, 1.0, GVideoAnalysis::kAllSeries);
    ASSERT_EQ(p->GetNumPointLists(), 1u);
    EXPECT_EQ(p->GetPointListAtIndex(0).m_vRows, (std::vector<uint64_t>{0}));
}

TEST_F(VideoAnalysisTest, TheFirstPointDefinesTimeZero)
{
    GVideoAnalysis* p = MakeAnalysis();
    ClickAt(2.0, 1, 1);
    ClickAt(3.0, 2, 2);
    p->SetUseEarliestVAPointAsTimeZero(true);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.0, 1.0}));
    // The offset is added to movie times, so it is minus the earliest one: 2.0 - 2.0 = 0 and 3.0 -
    // 2.0 = 1.
    EXPECT_EQ(p->m_fFirstPointOffset, -2.0);
    // A point earlier than all others shifts every time so that it is at 0.
    ClickAt(1.5, 3, 3);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.0, 0.5, 1.5}));
    EXPECT_EQ(Cells(Series().m_nXColumnID), (std::vector<double>{3, 1, 2}));
    // Deleting the earliest point puts the next one at 0, though the deleted point's time stays behind.
    m_pMovie->SetClock(3.0);
    // The clock is at 3.0 but the point was taken at 1.5, so this hit needs trails to be shown.
    ASSERT_TRUE(p->TryVASelectPoint(p->ConvertVAPointToPagePoint({3, 3})));
    p->DeleteVASelectedPoint();
    EXPECT_TRUE(p->m_bFirstPointDefinesTimeZero);
    // Deleting blanks the position but keeps the row. With the offset back at -2.0 the deleted row
    // ends at 1.5 - 2.0 = -0.5.
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{-0.5, 0.0, 1.0}));
    EXPECT_DOUBLE_EQ(p->m_fEarliestPointTime, 2.0);
    // Switching off gives the movie times back.
    p->SetUseEarliestVAPointAsTimeZero(false);
    EXPECT_DOUBLE_EQ(Cell(Series().m_nBaseColumnID, 1), 2.0);
    EXPECT_TRUE(std::isnan(p->m_fEarliestPointTime));
}

TEST_F(VideoAnalysisTest, WithAnOffsetTimeTheEarliestPointStillLandsAtZero)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->UpdateOffsetTimes(10.0, 0.0);
    ClickAt(2.0, 1, 1);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{12.0}));
    p->SetUseEarliestVAPointAsTimeZero(true);
    // The stored 12.0 becomes 0: with the setting on, the offset time of 10 no longer shows in the
    // column, though m_fOffsetTime keeps it.
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.0}));
    // Points added later are placed by movie time from the earliest one, earlier ones too.
    ClickAt(3.0, 2, 2);
    ClickAt(1.0, 3, 3);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(Cells(Series().m_nXColumnID), (std::vector<double>{3, 1, 2}));
    EXPECT_EQ(p->m_fOffsetTime, 10.0);
    // Starting afresh with the setting on: the first point is at 0.
    Page()->DestroyAllChildren();
    World()->DestroyDataWorld();
    GVideoAnalysis* q = MakeAnalysis();
    q->UpdateOffsetTimes(4.0, 0.0);
    // The setting is on before a point exists, so the first click at 2.5 has to define the zero,
    // and 3.0 is then stored as 0.5.
    q->SetUseEarliestVAPointAsTimeZero(true);
    ClickAt(2.5, 1, 1);
    ClickAt(3.0, 1, 1);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{0.0, 0.5}));
}

TEST_F(VideoAnalysisTest, TimeColumnsRescaleWithTheFrameRate)
{
    GVideoAnalysis* p = MakeAnalysis();
    ClickAt(1.0, 1, 1);
    ClickAt(2.0, 1, 1);
    // Stored times are multiplied by 3 / 2, so 1 becomes 1.5 and 2 becomes 3.
    p->RescaleTimeColumns(3, 2);
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{1.5, 3.0}));
}

TEST_F(VideoAnalysisTest, SelectMoveNudgeAndDelete)
{
    GVideoAnalysis* p = MakeAnalysis();
    // One page unit is one metre.
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
    p->m_Origin = SRealPoint{0, 3};
    ClickAt(1.0, 1, 1);
    ClickAt(2.0, 2, 2);
    const uint64_t nX = Series().m_nXColumnID;
    const uint64_t nY = Series().m_nYColumnID;
    m_pMovie->SetClock(2.0);
    // Tried with the clock at 2.0, the time of row 1. A spot 0.04 off in both directions still
    // hits, one 0.06 off in x does not. One scaled unit is one page unit here, so these are page
    // distances too.
    struct SSelectCase
    {
        SRealPoint m_Scaled;
        bool m_bTrails;
        bool m_bHit;
        uint64_t m_nRow;
    };
    const SSelectCase cases[] = {
        {{2.04, 2.04}, true, true, 1},
        {{2.06, 2.0}, true, false, 0},
        {{1.0, 1.0}, true, true, 0},
        // Without trails only the current frame's points are offered.
        {{1.0, 1.0}, false, false, 0},
    };
    for (const SSelectCase& c : cases)
    {
        p->m_bShowTrails = c.m_bTrails;
        EXPECT_EQ(p->TryVASelectPoint(p->ConvertVAPointToPagePoint(c.m_Scaled)), c.m_bHit);
        // A miss also clears the selection that an earlier hit left behind.
        EXPECT_EQ(p->m_bPointSelected, c.m_bHit);
        if (c.m_bHit)
        {
            EXPECT_EQ(p->m_SelectedPoint.m_nRow, c.m_nRow);
            EXPECT_EQ(p->m_SelectedPoint.m_nXColumnID, nX);
        }
    }
    p->m_bShowTrails = true;
    ASSERT_TRUE(p->TryVASelectPoint(p->ConvertVAPointToPagePoint({1, 1})));
    const std::size_t nUndo = Brain()->m_UndoStack.size();
    p->MoveVASelectPoint(p->ConvertVAPointToPagePoint({1.5, 0.5}));
    p->MoveVASelectPoint(p->ConvertVAPointToPagePoint({1.25, 0.75}));
    // One undo step for the whole drag.
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    // A move sets the position outright, so the point ends at the last target and not at the sum
    // of both moves.
    EXPECT_NEAR(Cell(nX, 0), 1.25, 1e-9);
    EXPECT_NEAR(Cell(nY, 0), 0.75, 1e-9);

    struct SNudgeCase
    {
        EKeyboardEvent m_eKey;
        double m_fDX;
        double m_fDY;
    };
    for (const SNudgeCase& c : {SNudgeCase{kKeyRight, kPixel, 0}, SNudgeCase{kKeyLeft, -kPixel, 0},
                                SNudgeCase{kKeyUp, 0, kPixel}, SNudgeCase{kKeyDown, 0, -kPixel},
                                SNudgeCase{kKeyDelete, 0, 0}})
    {
        // Read again on each pass because the nudges add up in the same cells. kKeyDelete must
        // change nothing here; deleting goes through DeleteVASelectedPoint.
        const double x = Cell(nX, 0);
        const double y = Cell(nY, 0);
        p->NudgeVASelectedPoint(c.m_eKey);
        EXPECT_NEAR(Cell(nX, 0) - x, c.m_fDX, 1e-12) << c.m_eKey;
        EXPECT_NEAR(Cell(nY, 0) - y, c.m_fDY, 1e-12) << c.m_eKey;
    }
    // Nudges go along the scaled axes, whatever the rotation.
    p->m_fRotationAngle = 1.0;
    const double x = Cell(nX, 0);
    p->NudgeVASelectedPoint(kKeyRight);
    EXPECT_NEAR(Cell(nX, 0) - x, kPixel, 1e-12);

    p->DeleteVASelectedPoint();
    EXPECT_FALSE(p->m_bPointSelected);
    EXPECT_TRUE(std::isnan(Cell(nX, 0)));
    EXPECT_TRUE(std::isnan(Cell(nY, 0)));
    // The time stays.
    EXPECT_EQ(Cells(Series().m_nBaseColumnID), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(m_pMovie->m_nContentInvalidations, 1);
    // A click on empty space clears the selection, also in a frame without points.
    ASSERT_TRUE(p->TryVASelectPoint(p->ConvertVAPointToPagePoint({2, 2})));
    m_pMovie->SetClock(5.0);
    p->m_bShowTrails = false;
    EXPECT_FALSE(p->TryVASelectPoint(p->ConvertVAPointToPagePoint({2, 2})));
    EXPECT_FALSE(p->m_bPointSelected);
    // Nothing is selected any more, so this call must leave row 1 and its x of 2 alone.
    p->DeleteVASelectedPoint();
    EXPECT_EQ(Cell(nX, 1), 2);
}

TEST_F(VideoAnalysisTest, PhotoDistancePointsAreKeptInOrder)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->AddVAPhotoDistancePoint(SRealPoint{1, 2});
    p->AddVAPhotoDistancePoint(SRealPoint{3, 4});
    ExpectNear(p->GetVAPhotoDistancePoint(1), SRealPoint{3, 4});
    // Indices start at 0. One past the last ends the process, unlike GetPointListAtIndex, which
    // throws.
    EXPECT_DEATH(p->GetVAPhotoDistancePoint(2), "");
}
} // namespace
