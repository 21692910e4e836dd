/*
 * Checks the world's queries that turn a pair of columns into points, row ranges, extents and
 * nearest rows. Tests build small columns with blank, struck, text or time-of-day cells, then
 * compare a query's answer with hand-worked values or with the answer of a second, more general
 * query. Axis settings and the base time reach a query through a graph's ID or a reference time,
 * so the fixture keeps one graph alive for them. Output lists are often filled beforehand, because
 * some queries append to them and others replace what they hold.
 */
#include "Data/DataTestSupport.h"
#include "Data/GTraceRowRuns.h"
#include "Graphs/GUIGraphCartesian.h"

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// The row number, all bits set, that a query reports when no row qualifies; 0 would be a real row.
constexpr uint64_t kNone = ~uint64_t(0);

class GDataWorldTracePointsTest : public DataTest
{
protected:
    // A trace of two columns in one data set; NaN makes a blank row.
    std::pair<GColumn*, GColumn*> Trace(std::initializer_list<double> x, std::initializer_list<double> y)
    {
        GDataSet* pSet = AddDataSet(L"Run");
        GColumn* pX = ColumnOf(x, pSet);
        GColumn* pY = ColumnOf(y, pSet);
        return {pX, pY};
    }
    // Builds a graph whose base is pX, which supplies the graph's reference time. The fixture owns
    // it, and a further call destroys the earlier graph, so an older pointer or ID must not be
    // used afterwards.
    GUIGraphCartesian* Graph(GColumn* pX, GColumn* pY)
    {
        m_pGraph = std::make_unique<GUIGraphCartesian>(nullptr);
        m_pGraph->m_nBaseColumnID = pX->GetID();
        m_pGraph->m_vTraceIDPairs.push_back(SStdIDPair{pX->GetID(), pY->GetID()});
        return m_pGraph.get();
    }
    // Keeps the x values only, for tests where x alone tells the rows apart.
    static std::vector<double> Xs(const std::vector<SRealPoint>& v)
    {
        std::vector<double> vX;
        for (const SRealPoint& p : v)
            vX.push_back(p.x);
        return vX;
    }

    // Queries are given this graph's ID, not a pointer, so it has to live as long as they run.
    std::unique_ptr<GUIGraphCartesian> m_pGraph;
};

TEST_F(GDataWorldTracePointsTest, ValidPointsSkipInvalidRowsAndStopAtTheShorterColumn)
{
    // Row 2 has a blank x, row 3 a blank y, row 4 is struck below, and row 5 has no y at all. That
    // leaves rows 0 and 1.
    auto [pX, pY] = Trace({1, 2, kNaN, 4, 5, 6}, {10, 20, 30, kNaN, 50});
    pY->SetCellState(4, kCellStateStruck);
    // The 99 must vanish: the row list is replaced, whereas TraceGetValidPoints below appends to
    // the point list and still replaces the rows.
    std::vector<uint64_t> vRows{99};
    const std::vector<SRealPoint> v = m_pWorld->GetValidPoints(pX->GetID(), pY->GetID(), &vRows, 0);
    EXPECT_EQ(Xs(v), (std::vector<double>{1, 2}));
    EXPECT_EQ(vRows, (std::vector<uint64_t>{0, 1}));

    // From a first row on, appended to what the list holds; a first row past the end keeps the rows.
    std::vector<SRealPoint> vAppended{{-1, -1}};
    m_pWorld->TraceGetValidPoints(pX->GetID(), pY->GetID(), 1, &vAppended, &vRows, 0);
    EXPECT_EQ(Xs(vAppended), (std::vector<double>{-1, 2}));
    EXPECT_EQ(vRows, (std::vector<uint64_t>{1}));
    m_pWorld->TraceGetValidPoints(pX->GetID(), pY->GetID(), 9, &vAppended, &vRows, 0);
    EXPECT_EQ(vRows, (std::vector<uint64_t>{1}));

    // Missing columns give nothing.
    EXPECT_TRUE(m_pWorld->GetValidPoints(pX->GetID(), 0, nullptr, 0).empty());
    // The world's ID belongs to an existing object that is not a column; that counts as missing
    // too.
    EXPECT_TRUE(m_pWorld->GetValidPoints(m_pWorld->GetID(), pY->GetID(), nullptr, 0).empty());
}

TEST_F(GDataWorldTracePointsTest, TextRowsPlotAtTheirRowAndTimesOfDayShiftByTheReferenceTime)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pNames = AddColumn(L"Name", pSet);
    for (const wchar_t* pText : {L"a", L"", L"c"})
        pNames->AddTextCell(pText);
    GColumn* pY = ColumnOf({5, 6, 7}, pSet);
    // Text has no numeric value, so each row gets its one-based number as x. The empty text in row
    // 1 still takes part here, at x = 2.
    EXPECT_EQ(Xs(m_pWorld->GetValidPoints(pNames->GetID(), pY->GetID())), (std::vector<double>{1, 2, 3}));
    // The closest point skips the empty text.
    const SStdIDPair trace{pNames->GetID(), pY->GetID()};
    uint64_t nRow = 0;
    // At 2.1 the row with x = 2 would be nearest, but its text is empty, so another row must be
    // chosen.
    ASSERT_TRUE(m_pWorld->GetClosestDataPoint(&trace, 2.1, nullptr, &nRow, 0, false));
    EXPECT_NE(nRow, 1u);

    GColumn* pClock = ColumnOf({0, 10}, pSet);
    pClock->m_eDataType = kColumnDataTypeTime;
    pClock->m_nStartTime = 1000;
    GUIGraphCartesian* pGraph = Graph(pClock, pY);
    // The graph's stored time is its base column's start: no shift for the graph's own base.
    EXPECT_EQ(Xs(m_pWorld->GetValidPoints(pClock->GetID(), pY->GetID(), nullptr, pGraph->GetID())),
              (std::vector<double>{0, 10}));
    std::vector<SRealPoint> vIn;
    // The shift is start time less reference time, 1000 - 900 = 100. The cells 0 and 10 become 100
    // and 110, and only the first lies within 100 to 105.
    m_pWorld->GetValidPointsInRange(&vIn, pClock->GetID(), pY->GetID(), 100, 105, 900, nullptr);
    EXPECT_EQ(Xs(vIn), (std::vector<double>{100}));
    EXPECT_TRUE(m_pWorld->IsCellPairInRange(pClock, pY, 1, 110, 110, 900));
    EXPECT_FALSE(m_pWorld->IsCellPairInRange(pClock, pY, 1, 10, 10, 900));
    // A reference time of 0 switches the shift off: the cell is compared as 10, not as 1010.
    EXPECT_TRUE(m_pWorld->IsCellPairInRange(pClock, pY, 1, 10, 10, 0));
}

TEST_F(GDataWorldTracePointsTest, LogAxesDropRowsAtOrBelowZeroOnlyForTheQueriesThatDraw)
{
    // Row 0 fails only on a log x axis (x = 0) and row 1 only on a log y axis (y = -1), so each
    // case shows which axis dropped which row.
    auto [pX, pY] = Trace({0, 1, 2, 3}, {5, -1, 6, 7});
    GUIGraphCartesian* pGraph = Graph(pX, pY);
    struct SCase
    {
        bool m_bXLog;
        bool m_bYLog;
        std::vector<double> m_vX;
    };
    for (const SCase& c : {SCase{false, false, {0, 1, 2, 3}}, SCase{true, false, {1, 2, 3}},
                           SCase{false, true, {0, 2, 3}}, SCase{true, true, {2, 3}}})
    {
        pGraph->m_bXLog = c.m_bXLog;
        pGraph->m_bLeftLog = c.m_bYLog;
        EXPECT_EQ(Xs(m_pWorld->GetValidPoints(pX->GetID(), pY->GetID(), nullptr, pGraph->GetID())), c.m_vX)
            << c.m_bXLog << c.m_bYLog;
    }
    // The range query keeps x = 0 on a log x axis.
    std::vector<SRealPoint> vIn;
    // The last case left both axes logarithmic. This query takes a reference time and no graph, so
    // neither the row with x = 0 nor the one with y = -1 is dropped.
    m_pWorld->GetValidPointsInRange(&vIn, pX->GetID(), pY->GetID(), 0, 3, 0, nullptr);
    EXPECT_EQ(Xs(vIn), (std::vector<double>{0, 1, 2, 3}));

    // One point (2, 3) on a log x axis spans a decade.
    auto [pX1, pY1] = Trace({2}, {3});
    // Only y goes back to linear; x is still logarithmic from the last case. Hence x widens from 2
    // to 20 while y stays at 3 to 3.
    pGraph->m_bLeftLog = false;
    // For extents an SRealPoint holds a range: x is the minimum and y the maximum.
    SRealPoint xRange, yRange;
    ASSERT_TRUE(m_pWorld->GetValidColumnMinMax({SStdIDPair{pX1->GetID(), pY1->GetID()}}, &xRange, &yRange,
                                               false, false, false, pGraph->GetID()));
    EXPECT_EQ(xRange.x, 2.0);
    EXPECT_EQ(xRange.y, 20.0);
    EXPECT_EQ(yRange.x, 3.0);
    EXPECT_EQ(yRange.y, 3.0);
}

TEST_F(GDataWorldTracePointsTest, RangesTakeTheFirstRunOrEveryPointInEitherOrder)
{
    // The 8 in row 2 splits the values from 1 to 4 into two runs, rows 0 to 1 and rows 3 to 4. The
    // index query reports the first run, the point query lists both.
    auto [pX, pY] = Trace({1, 2, 8, 3, 4}, {1, 1, 1, 1, 1});
    const uint64_t nX = pX->GetID();
    const uint64_t nY = pY->GetID();
    struct SCase
    {
        double m_fA;
        double m_fB;
        uint64_t m_nFirst;
        uint64_t m_nLast;
        std::vector<uint64_t> m_vAll;
    };
    // The ends may come in either order. A NaN end lifts the limit on both sides: with NaN and 4
    // the row holding 8 is listed as well. Where no x fits, as from 5 to 7, both indices are
    // kNone.
    for (const SCase& c :
         {SCase{1, 4, 0, 1, {0, 1, 3, 4}}, SCase{4, 1, 0, 1, {0, 1, 3, 4}},
          SCase{kNaN, 4, 0, 4, {0, 1, 2, 3, 4}}, SCase{5, 7, kNone, kNone, {}}, SCase{8, 8, 2, 2, {2}}})
    {
        uint64_t nFirst = 0;
        uint64_t nLast = 0;
        m_pWorld->GetValidIndexRange(nX, nY, c.m_fA, c.m_fB, &nFirst, &nLast, 0);
        EXPECT_EQ(nFirst, c.m_nFirst) << c.m_fA << " " << c.m_fB;
        EXPECT_EQ(nLast, c.m_nLast) << c.m_fA << " " << c.m_fB;
        std::vector<SRealPoint> vPoints;
        std::vector<uint64_t> vRows;
        m_pWorld->GetValidPointsInRange(&vPoints, nX, nY, c.m_fA, c.m_fB, 0, &vRows);
        EXPECT_EQ(vRows, c.m_vAll) << c.m_fA << " " << c.m_fB;
    }

    // Invalid rows inside a run neither end it nor count; the second trace must be valid as well.
    auto [pX2, pY2] = Trace({1, 2, kNaN, 3, 9, 3}, {1, 1, 1, 1, 1, 1});
    GColumn* pOther = ColumnOf({1, 1, 1, kNaN, 1, 1}, static_cast<GDataSet*>(pX2->m_pParent));
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    // Row 3 is blank in the other column and the 9 in row 4 ends the run, so the last row is 1.
    // With a single trace row 3 counts and the last row is 3.
    m_pWorld->GetValidIndexRange2Traces(pX2->GetID(), pY2->GetID(), pOther->GetID(), 0, 5, &nFirst, &nLast);
    EXPECT_EQ(nFirst, 0u);
    EXPECT_EQ(nLast, 1u);
    m_pWorld->GetValidIndexRange(pX2->GetID(), pY2->GetID(), 0, 5, &nFirst, &nLast, 0);
    EXPECT_EQ(nLast, 3u);
    std::vector<uint64_t> vRows{7};
    // Appends to the 7 and stops where the first run ends: row 5 has x = 3, within 0 to 5, yet is
    // not listed because the 9 comes before it.
    m_pWorld->GetValidPointsInRange2Traces(pX2->GetID(), pY2->GetID(), pY2->GetID(), 0, 5, &vRows);
    EXPECT_EQ(vRows, (std::vector<uint64_t>{7, 0, 1, 3}));
}

TEST_F(GDataWorldTracePointsTest, RunsInRangeAreTheConsecutiveRowsThatThePointQueryLists)
{
    // Numbers with blanks and a struck cell, text rows, and times of day shifted by the reference time.
    auto [pX, pY] = Trace({0, 1, 2, kNaN, 4, 5, 6, 7, 8, 9}, {1, 1, kNaN, 1, 1, 1, 1, kNaN, 1, 1});
    pY->SetCellState(9, kCellStateStruck);
    GDataSet* pSet = static_cast<GDataSet*>(pX->m_pParent);
    GColumn* pNames = AddColumn(L"Name", pSet);
    for (const wchar_t* pText : {L"a", L"b", L"", L"d", L"e", L"f", L"g", L"h", L"i", L"j"})
        pNames->AddTextCell(pText);
    GColumn* pClock = ColumnOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, pSet);
    pClock->m_eDataType = kColumnDataTypeTime;
    pClock->m_nStartTime = 1000;

    std::vector<int64_t> vStarts;
    std::vector<int64_t> vEnds;
    GTraceRowRuns::GetValidRunsInRange(pX->GetID(), pY->GetID(), 1, 6, 0, &vStarts, &vEnds);
    // Ends are inclusive: row 1 alone starts and ends at 1, and rows 4 to 6 give 4 and 6.
    EXPECT_EQ(vStarts, (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(vEnds, (std::vector<int64_t>{1, 6}));

    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct SPair
    {
        GColumn* m_pX;
        GColumn* m_pY;
        long m_nReferenceTime;
    };
    // Each pair takes another way of getting x: plain numbers, row numbers of text, and clock
    // values with and without a shift. At a reference time of 900 the clock runs from 100 to 190,
    // so the range 100 to 150 finds rows there and in no other pair.
    for (const SPair& pair : {SPair{pX, pY, 0}, SPair{pY, pX, 0}, SPair{pNames, pY, 0}, SPair{pY, pNames, 0},
                              SPair{pClock, pY, 900}, SPair{pClock, pY, 0}})
    {
        for (const auto& [fA, fB] : std::vector<std::pair<double, double>>{
                 {1, 6}, {6, 1}, {kNaN, 5}, {-kInf, 3}, {2, kInf}, {4, 4}, {1000, 2000}, {100, 150}, {0, 0}})
        {
            std::vector<SRealPoint> vPoints;
            std::vector<uint64_t> vRows;
            m_pWorld->GetValidPointsInRange(&vPoints, pair.m_pX->GetID(), pair.m_pY->GetID(), fA, fB,
                                            pair.m_nReferenceTime, &vRows);
            std::vector<int64_t> vWantStarts;
            std::vector<int64_t> vWantEnds;
            // Rebuilds the expected runs from the point query's rows: a run starts where the row
            // before is not the previous number and ends where the next one is not the following
            // number. Rows 1, 4, 5, 6 give starts 1, 4 and ends 1, 6.
            for (std::size_t i = 0; i < vRows.size(); ++i)
            {
                if (i == 0 || vRows[i] != vRows[i - 1] + 1)
                    vWantStarts.push_back(static_cast<int64_t>(vRows[i]));
                if (i + 1 == vRows.size() || vRows[i + 1] != vRows[i] + 1)
                    vWantEnds.push_back(static_cast<int64_t>(vRows[i]));
            }
            // Appended to what the lists hold.
            vStarts.assign(1, -7);
            vEnds.assign(1, -7);
            GTraceRowRuns::GetValidRunsInRange(pair.m_pX->GetID(), pair.m_pY->GetID(), fA, fB,
                                               pair.m_nReferenceTime, &vStarts, &vEnds);
            vWantStarts.insert(vWantStarts.begin(), -7);
            vWantEnds.insert(vWantEnds.begin(), -7);
            EXPECT_EQ(vStarts, vWantStarts) << pair.m_pX->GetID() << " " << fA << " " << fB;
            EXPECT_EQ(vEnds, vWantEnds) << pair.m_pX->GetID() << " " << fA << " " << fB;
        }
    }
}

TEST_F(GDataWorldTracePointsTest, EndPointsAreInterpolatedOnlyForDataThatRunsOneWay)
{
    struct SCase
    {
        const char* m_pWhat;
        std::vector<double> m_vX;
        std::vector<double> m_vY;
        double m_fLow;
        double m_fHigh;
        std::vector<SRealPoint> m_vExpected;
    };
    // An end between two rows is interpolated: at x = 0.5, between (0, 0) and (1, 10), y is 5. An
    // end that falls on a row gives that point twice, once as the end and once as the row. Data
    // that turns back gets its rows in range without end points, and a NaN end returns all rows,
    // even x = 2 above the other end of 1.5.
    const SCase cases[] = {
        {"rising", {0, 1, 2, 3}, {0, 10, 20, 30}, 0.5, 2.5, {{0.5, 5}, {1, 10}, {2, 20}, {2.5, 25}}},
        {"falling", {3, 2, 1, 0}, {30, 20, 10, 0}, 0.5, 2.5, {{2.5, 25}, {2, 20}, {1, 10}, {0.5, 5}}},
        {"ends on rows", {0, 1, 2}, {0, 10, 20}, 1, 2, {{1, 10}, {1, 10}, {2, 20}, {2, 20}}},
        {"rising and falling", {0, 2, 1, 3}, {0, 20, 10, 30}, 0.5, 2.5, {{2, 20}, {1, 10}}},
        {"open end", {0, 1, 2}, {0, 10, 20}, kNaN, 1.5, {{0, 0}, {1, 10}, {2, 20}}},
    };
    for (const SCase& c : cases)
    {
        GDataSet* pSet = AddDataSet(L"Run");
        GColumn* pX = AddColumn(L"X", pSet);
        GColumn* pY = AddColumn(L"Y", pSet);
        pX->AddValueCellVector(c.m_vX, 0, 65535);
        pY->AddValueCellVector(c.m_vY, 0, 65535);
        // The marker is absent from the expected lists, since this query clears the list before
        // filling it.
        std::vector<SRealPoint> vPoints{{-9, -9}};
        m_pWorld->GetValidPointsInRangeWithEndPoints(&vPoints, pX->GetID(), pY->GetID(), c.m_fLow, c.m_fHigh,
                                                     0);
        // Must stop here on a wrong size, or the loop would index past the end of the expected
        // points.
        ASSERT_EQ(vPoints.size(), c.m_vExpected.size()) << c.m_pWhat;
        for (std::size_t i = 0; i < vPoints.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(vPoints[i].x, c.m_vExpected[i].x) << c.m_pWhat << " " << i;
            EXPECT_DOUBLE_EQ(vPoints[i].y, c.m_vExpected[i].y) << c.m_pWhat << " " << i;
        }
    }
}

TEST_F(GDataWorldTracePointsTest, ClosestPointByXOnSortedAndUnsortedColumns)
{
    struct SCase
    {
        const char* m_pWhat;
        std::vector<double> m_vX;
        double m_fTarget;
        uint64_t m_nRow;
    };
    // In the unsorted case 3.8 is nearest to the 4 in row 3. In the last case the target 6 is 5
    // away from the 1 and 2 away from the 8, so row 4 wins although blank rows lie between and
    // after them.
    const SCase cases[] = {
        {"on a row", {0, 1, 2, 3, 4, 5, 6}, 4, 4},
        {"between rows", {0, 1, 2, 3, 4, 5, 6}, 4.4, 4},
        {"halfway keeps the row tested first", {0, 1, 2, 3}, 1.5, 1},
        {"below all", {0, 1, 2, 3}, -5, 0},
        {"above all", {0, 1, 2, 3}, 50, 3},
        {"unsorted", {5, 1, 9, 4, 7}, 3.8, 3},
        {"single row", {7}, 0, 0},
        {"invalid rows skipped", {kNaN, 1, kNaN, kNaN, 8, kNaN}, 6, 4},
    };
    for (const SCase& c : cases)
    {
        GDataSet* pSet = AddDataSet(L"Run");
        GColumn* pX = AddColumn(L"X", pSet);
        GColumn* pY = AddColumn(L"Y", pSet);
        for (std::size_t i = 0; i < c.m_vX.size(); ++i)
        {
            pX->AddValueCell(c.m_vX[i]);
            // y is ten times the row number, so the returned point itself tells which row it came
            // from.
            pY->AddValueCell(10.0 * static_cast<double>(i));
        }
        const SStdIDPair trace{pX->GetID(), pY->GetID()};
        SRealPoint point;
        uint64_t nRow = 0;
        ASSERT_TRUE(m_pWorld->GetClosestDataPoint(&trace, c.m_fTarget, &point, &nRow, 0, false)) << c.m_pWhat;
        EXPECT_EQ(nRow, c.m_nRow) << c.m_pWhat;
        EXPECT_EQ(point.y, 10.0 * static_cast<double>(c.m_nRow)) << c.m_pWhat;
    }
    // Point and row start with other values, so the checks show that a failed search resets the
    // point to zero and the row to kNone.
    SRealPoint point{5, 5};
    uint64_t nRow = 0;
    const SStdIDPair missing{0, 0};
    EXPECT_FALSE(m_pWorld->GetClosestDataPoint(&missing, 1, &point, &nRow, 0, false));
    EXPECT_EQ(nRow, kNone);
    EXPECT_EQ(point.x, 0.0);
}

TEST_F(GDataWorldTracePointsTest, ExtentsIncludeErrorBarsAndStackedSums)
{
    auto [pX, pA] = Trace({1, 2}, {1, 4});
    GColumn* pB = ColumnOf({2, 1}, static_cast<GDataSet*>(pX->m_pParent));
    const std::vector<SStdIDPair> vTraces{{pX->GetID(), pA->GetID()}, {pX->GetID(), pB->GetID()}};
    SRealPoint xRange, yRange;
    ASSERT_TRUE(m_pWorld->GetValidColumnMinMax(vTraces, &xRange, &yRange, false, false, false, 0));
    EXPECT_EQ(yRange.x, 1.0);
    EXPECT_EQ(yRange.y, 4.0);
    // With stacking the sums per row are 1 + 2 = 3 and 4 + 1 = 5, which raises the maximum to 5.
    // The minimum stays at 1, the smallest single value, not the smallest sum.
    ASSERT_TRUE(m_pWorld->GetValidColumnMinMax(vTraces, &xRange, &yRange, false, false, true, 0));
    EXPECT_EQ(yRange.y, 5.0);
    EXPECT_EQ(yRange.x, 1.0);

    pA->m_bUseErrorCalculations = true;
    pA->m_bErrorFixed = true;
    pA->m_bErrorConstant = true;
    // A constant error of 0.5 widens y from 1 to 4 into 0.5 to 4.5; x stays as it was because the
    // error belongs to the y column.
    pA->m_fErrorValue = 0.5;
    ASSERT_TRUE(m_pWorld->GetValidColumnMinMax({vTraces[0]}, &xRange, &yRange, false, true, false, 0));
    EXPECT_EQ(yRange.x, 0.5);
    EXPECT_EQ(yRange.y, 4.5);
    EXPECT_EQ(xRange.x, 1.0);
    EXPECT_EQ(xRange.y, 2.0);

    // Without a valid point the range comes back inverted, minimum above maximum, so callers must
    // look at the return value before using it.
    EXPECT_FALSE(
        m_pWorld->GetValidColumnMinMax({SStdIDPair{0, 0}}, &xRange, &yRange, false, false, false, 0));
    EXPECT_EQ(xRange.x, GUtils::kRealMax);
    EXPECT_EQ(xRange.y, -GUtils::kRealMax);
}
// Error bars asked of columns without error calculations widen by nothing: the ranges are, to the bit,
// those of an error of 0 (under which a maximum of -0 becomes +0), the first point of all setting them.
TEST_F(GDataWorldTracePointsTest, ErrorBarsWithoutErrorCalculationsGiveTheRangesOfAZeroError)
{
    // This trace has no valid row and comes first in the list, so the first point that sets the
    // ranges has to come from a later trace.
    auto [pBlankX, pBlankY] = Trace({1, 2}, {kNaN, kNaN});
    auto [pX, pY] = Trace({-0.0, 3, 0.5, kNaN}, {-0.0, -2, 7, 1});
    auto [pX2, pY2] = Trace({-4, -0.0, 6}, {9, -0.0, 0.25});
    auto [pZeroX, pZeroY] = Trace({-1, -0.0}, {-0.0, -3});
    GUIGraphCartesian* pGraph = Graph(pX, pY);
    const std::vector<SStdIDPair> vTraces{
        {pBlankX->GetID(), pBlankY->GetID()}, {pX->GetID(), pY->GetID()}, {pX2->GetID(), pY2->GetID()}};
    // Sets the same zero error on all eight columns in both modes, leaving the use flag as the one
    // difference. Results are returned as bit patterns because == treats -0 and +0 as equal.
    const auto Ranges = [&](const std::vector<SStdIDPair>& vPairs, bool bErrorCalculations)
    {
        for (GColumn* p : {pBlankX, pBlankY, pX, pY, pX2, pY2, pZeroX, pZeroY})
        {
            p->m_bUseErrorCalculations = bErrorCalculations;
            p->m_bErrorFixed = true;
            p->m_bErrorConstant = true;
            p->m_fErrorValue = 0.0;
        }
        SRealPoint x, y;
        const bool bSeen = m_pWorld->GetValidColumnMinMax(vPairs, &x, &y, true, true, false, pGraph->GetID());
        return std::tuple{bSeen, std::bit_cast<uint64_t>(x.x), std::bit_cast<uint64_t>(x.y),
                          std::bit_cast<uint64_t>(y.x), std::bit_cast<uint64_t>(y.y)};
    };
    for (const bool bLog : {false, true})
    {
        pGraph->m_bXLog = bLog;
        pGraph->m_bLeftLog = bLog;
        EXPECT_EQ(Ranges(vTraces, false), Ranges(vTraces, true)) << bLog;
    }
    pGraph->m_bXLog = pGraph->m_bLeftLog = false;
    const std::vector<SStdIDPair> vZeros{{pZeroX->GetID(), pZeroY->GetID()}};
    // The largest x and y are both -0, and -0 + 0 is +0, so the maxima must carry the bits of +0
    // even with error calculations off.
    EXPECT_EQ(Ranges(vZeros, false),
              std::tuple(true, std::bit_cast<uint64_t>(-1.0), std::bit_cast<uint64_t>(0.0),
                         std::bit_cast<uint64_t>(-3.0), std::bit_cast<uint64_t>(0.0)));
    EXPECT_EQ(Ranges(vTraces, false),
              std::tuple(true, std::bit_cast<uint64_t>(-4.0), std::bit_cast<uint64_t>(6.0),
                         std::bit_cast<uint64_t>(-2.0), std::bit_cast<uint64_t>(9.0)));
}
} // namespace

namespace
{
// The general query's answer, appended after a point of the caller's own, and its first and last point.
struct SEndPointQuery
{
    std::vector<SRealPoint> m_vPoints;
    // m_First and m_Last mean something only when this is true.
    bool m_bFound = false;
    SRealPoint m_First;
    SRealPoint m_Last;
};
} // namespace

TEST_F(GDataWorldTracePointsTest, OrderedBaseQueriesGiveTheGeneralQuerysPointsBitForBit)
{
    // Bases whose valid numbers never fall: ties (the last row of a tie is the one nearest an end), blank
    // and struck rows on either side, text rows of the trace, a single row, one value throughout, and a
    // time-of-day base shifted against the graph's base.
    GDataSet* pSet = AddDataSet(L"Run");
    // The columns paired below have ten rows each, so a blank or struck cell on one side meets a
    // known cell on the other.
    GColumn* pTies = ColumnOf({0, 1, 1, 1, 2, 3, 3, 4, 5, 5}, pSet);
    GColumn* pGaps = ColumnOf({kNaN, 0.5, kNaN, 1.5, 2.5, kNaN, kNaN, 3.5, 4.5, kNaN}, pSet);
    GColumn* pFlat = ColumnOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, pSet);
    GColumn* pSingle = ColumnOf({kNaN, kNaN, kNaN, 3, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, pSet);
    GColumn* pClock = ColumnOf({0.25, 1, 1.75, 2, 2.5, 3, 3.25, 4, 4.75, 5}, pSet);
    pClock->m_eDataType = kColumnDataTypeTime;
    pClock->m_nStartTime = 1000;
    GColumn* pGraphBase = ColumnOf({0}, pSet);
    pGraphBase->m_eDataType = kColumnDataTypeTime;
    // Gives a shift of 1000 - 998 = 2 when the graph is passed: the clock's 0.25 to 5 becomes 2.25
    // to 7. Without a graph the values stay as they are.
    pGraphBase->m_nStartTime = 998;
    GColumn* pY = ColumnOf({10, -3, 7, kNaN, 12, 0.125, 9, 9, -1, 4}, pSet);
    pY->SetCellState(6, kCellStateStruck);
    pGaps->SetCellState(8, kCellStateStruck);
    GColumn* pNames = AddColumn(L"Name", pSet);
    for (const wchar_t* pText : {L"a", L"b", L"", L"d", L"e", L"f", L"g", L"h", L"i", L"j"})
        pNames->AddTextCell(pText);
    Graph(pGraphBase, pY);
    const uint64_t nShiftedGraph = m_pGraph->GetID();

    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct SPair
    {
        GColumn* m_pX;
        GColumn* m_pY;
        uint64_t m_nGraphID;
    };
    // Covers ends on ties, between rows and outside the data, one reversed pair, a NaN end,
    // infinite ends, and 2.6 to 2.7, which falls between the values of several bases.
    const std::pair<double, double> ranges[] = {
        {0.75, 3.25}, {1, 3}, {1, 1}, {-5, 0}, {-5, -1},  {5, 9},        {6, 9},      {-10, 10},
        {3.2, 0.9},   {2, 2}, {0, 5}, {3, 3},  {kNaN, 2}, {-kInf, kInf}, {2.75, 4.5}, {2.6, 2.7}};
    for (const SPair& pair :
         {SPair{pTies, pY, 0}, SPair{pGaps, pY, 0}, SPair{pFlat, pY, 0}, SPair{pSingle, pY, 0},
          SPair{pTies, pNames, 0}, SPair{pClock, pY, 0}, SPair{pClock, pY, nShiftedGraph}})
    {
        // The ordered query requires a base that never falls, so a base breaking this stops the
        // test before the comparison.
        ASSERT_TRUE(m_pWorld->IsBaseNonDecreasing(pair.m_pX->GetID()));
        for (const auto& [fLow, fHigh] : ranges)
        {
            // The general query serves as the reference. Its list starts with a marker point, so
            // its own first point is at index 1 and a size of 1 means it found nothing.
            SEndPointQuery want;
            want.m_vPoints = {{-9, -9}};
            m_pWorld->AppendValidPointsInRangeWithEndPoints(&want.m_vPoints, pair.m_pX->GetID(),
                                                            pair.m_pY->GetID(), fLow, fHigh, pair.m_nGraphID);
            if (want.m_vPoints.size() > 1)
            {
                want.m_bFound = true;
                want.m_First = want.m_vPoints[1];
                want.m_Last = want.m_vPoints.back();
            }
            SEndPointQuery got;
            got.m_vPoints = {{-9, -9}};
            // The ordered query is asked twice: once to fill a list, once with a null list for
            // just the first point, the last point and whether there were any. Both forms must
            // agree with the reference.
            m_pWorld->AppendValidPointsInRangeOfOrderedBase(&got.m_vPoints, pair.m_pX->GetID(),
                                                            pair.m_pY->GetID(), fLow, fHigh, pair.m_nGraphID);
            m_pWorld->AppendValidPointsInRangeOfOrderedBase(nullptr, pair.m_pX->GetID(), pair.m_pY->GetID(),
                                                            fLow, fHigh, pair.m_nGraphID, &got.m_First,
                                                            &got.m_Last, &got.m_bFound);
            // Compares bits, as == would accept -0 for +0 and would never match two NaNs.
            const auto bits = [](const std::vector<SRealPoint>& v)
            {
                std::vector<std::pair<uint64_t, uint64_t>> vBits;
                for (const SRealPoint& p : v)
                    vBits.emplace_back(std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y));
                return vBits;
            };
            const std::string sCase = std::to_string(pair.m_pX->GetID()) + "/" +
                                      std::to_string(pair.m_pY->GetID()) + " on " +
                                      std::to_string(pair.m_nGraphID) + " [" + std::to_string(fLow) + ", " +
                                      std::to_string(fHigh) + "]";
            EXPECT_EQ(bits(got.m_vPoints), bits(want.m_vPoints)) << sCase;
            ASSERT_EQ(got.m_bFound, want.m_bFound) << sCase;
            if (want.m_bFound)
            {
                EXPECT_EQ(bits({got.m_First, got.m_Last}), bits({want.m_First, want.m_Last})) << sCase;
            }
        }
    }
}

TEST_F(GDataWorldTracePointsTest, BaseNonDecreasingAsksTheCellsAgainAfterAChange)
{
    GDataSet* pSet = AddDataSet(L"Run");
    // Blanks are passed over and equal neighbours are allowed, so 0, 1, 1, 2 counts as
    // non-decreasing.
    GColumn* pX = ColumnOf({0, 1, kNaN, 1, 2}, pSet);
    GColumn* pNames = AddColumn(L"Name", pSet);
    for (const wchar_t* pText : {L"b", L"a"})
        pNames->AddTextCell(pText);
    EXPECT_TRUE(m_pWorld->IsBaseNonDecreasing(pX->GetID()));
    EXPECT_FALSE(m_pWorld->IsBaseNonDecreasing(pNames->GetID()));
    EXPECT_FALSE(m_pWorld->IsBaseNonDecreasing(0));
    // A later value below an earlier one, written over a row and appended.
    pX->SetCellValue(3, 0.5);
    EXPECT_FALSE(m_pWorld->IsBaseNonDecreasing(pX->GetID()));
    pX->SetCellValue(3, 1.5);
    EXPECT_TRUE(m_pWorld->IsBaseNonDecreasing(pX->GetID()));
    pX->AddValueCell(-1);
    EXPECT_FALSE(m_pWorld->IsBaseNonDecreasing(pX->GetID()));
}

TEST_F(GDataWorldTracePointsTest, AppendedEndPointQueryKeepsTheListAndTellsTheOrderOfX)
{
    struct SCase
    {
        const char* m_pWhat;
        std::vector<double> m_vX;
        double m_fLow;
        bool m_bRising;
        bool m_bFalling;
    };
    // Rising means x goes up somewhere and falling that it goes down somewhere, so mixed data sets
    // both and a constant or single value sets neither. Blanks are skipped. In the last case only
    // x = 1 lies within 0.5 to 1.5, yet both flags are set: rows outside the range count for the
    // order.
    const SCase cases[] = {
        {"rising", {0, 1, kNaN, 2}, kNaN, true, false},
        {"falling", {3, kNaN, 2, 2}, kNaN, false, true},
        {"both", {0, 2, 1}, kNaN, true, true},
        {"one value", {4, 4, 4}, kNaN, false, false},
        {"one row", {4}, kNaN, false, false},
        {"rising, finite ends", {0, 1, 2}, 0.5, true, false},
        {"both, finite ends", {0, 2, 1}, 0.5, true, true},
    };
    for (const SCase& c : cases)
    {
        GDataSet* pSet = AddDataSet(L"Run");
        GColumn* pX = AddColumn(L"X", pSet);
        GColumn* pY = AddColumn(L"Y", pSet);
        pX->AddValueCellVector(c.m_vX, 0, 65535);
        for (std::size_t i = 0; i < c.m_vX.size(); ++i)
            pY->AddValueCell(static_cast<double>(i));
        std::vector<SRealPoint> vWant;
        // The expected list comes from the query that clears its list; the marker is put in front
        // afterwards, as it would not have survived the call.
        m_pWorld->GetValidPointsInRangeWithEndPoints(&vWant, pX->GetID(), pY->GetID(), c.m_fLow, 1.5, 0);
        vWant.insert(vWant.begin(), SRealPoint{-9, -9});
        std::vector<SRealPoint> vPoints{{-9, -9}};
        // Both flags start as the opposite of the expected answer, so a flag the query leaves
        // unwritten fails the check.
        bool bRising = !c.m_bRising;
        bool bFalling = !c.m_bFalling;
        m_pWorld->AppendValidPointsInRangeWithEndPoints(&vPoints, pX->GetID(), pY->GetID(), c.m_fLow, 1.5, 0,
                                                        &bRising, &bFalling);
        EXPECT_EQ(vPoints, vWant) << c.m_pWhat;
        EXPECT_EQ(bRising, c.m_bRising) << c.m_pWhat;
        EXPECT_EQ(bFalling, c.m_bFalling) << c.m_pWhat;
    }
}
