/*
 * Checks what a GColumn derives from its cells: minimum and maximum, decimal places, closest rows,
 * sort order, generated data and row numbers. Min and Max fold value and row of an extreme query
 * into one comparable SExtreme. The tests on kept results query a column, change it and query
 * again, because only a result held before the change can go stale. Parameterized suites run one
 * body over a table of writes, targets or generators. Rows count from 0, except in the row number
 * conversions and the targets of a closest search in text columns, which count from 1.
 */
#include "Data/DataTestSupport.h"

#include "Base/SRealPoint.h"

#include <algorithm>

namespace
{
class GColumnExtremesTest : public DataTest
{
};

// Equality covers value and row, so the right value at the wrong row fails. NaN equals nothing,
// not even itself, so an SExtreme holding NaN matches no expectation.
struct SExtreme
{
    double m_fValue;
    uint64_t m_nIndex;
    bool operator==(const SExtreme&) const = default;
};

// Lets GoogleTest print a readable value and row when a comparison fails.
std::ostream& operator<<(std::ostream& out, const SExtreme& e)
{
    return out << e.m_fValue << " at " << e.m_nIndex;
}

// Starts from NaN, so a query that writes nothing cannot pass for a real minimum. The returned
// bool is dropped here; tests that need it call GetValidMin themselves.
SExtreme Min(GColumn& column, bool bPositive = false)
{
    SExtreme e{kNaN, 0};
    column.GetValidMin(&e.m_fValue, &e.m_nIndex, bPositive);
    return e;
}

SExtreme Max(GColumn& column, bool bPositive = false)
{
    SExtreme e{kNaN, 0};
    column.GetValidMax(&e.m_fValue, &e.m_nIndex, bPositive);
    return e;
}

TEST_F(GColumnExtremesTest, CachesFollowAppendedAndWrittenValues)
{
    GColumn& column = *ColumnOf({3, -2, 5});
    EXPECT_EQ(Min(column), (SExtreme{-2, 1}));
    EXPECT_EQ(Max(column), (SExtreme{5, 2}));
    // With bPositive set, -2 is passed over and 3 at row 0 is the smallest.
    EXPECT_EQ(Min(column, true), (SExtreme{3, 0}));
    EXPECT_EQ(Max(column, true), (SExtreme{5, 2}));

    column.SetCellValue(0, 1);
    EXPECT_EQ(Min(column, true), (SExtreme{1, 0}));
    // Both ends of the range are included: only row 2 with the 5 goes, leaving 1 and -2.
    column.DeleteCells(2, 2);
    EXPECT_EQ(Max(column), (SExtreme{1, 0}));

    // The first row holding an extreme keeps it.
    GColumn& repeated = *ColumnOf({4, 1, 4, 1});
    // Makes the answers come from a scan of 4, 1, 4, 1, which must settle ties on the first row
    // too.
    repeated.InvalidateCachedValues();
    EXPECT_EQ(Min(repeated), (SExtreme{1, 1}));
    EXPECT_EQ(Max(repeated), (SExtreme{4, 0}));
}

TEST_F(GColumnExtremesTest, QueriesWithoutQualifyingValuesAnswerNaN)
{
    GColumn& empty = *AddColumn(L"E");
    // Starts at 0, so the NaN checked below must have been written by the failing query.
    double fValue = 0;
    EXPECT_FALSE(empty.GetValidMin(&fValue, nullptr, false));
    EXPECT_TRUE(std::isnan(fValue));

    // Neither -1 nor -5 is positive, so the restricted query fails while the unrestricted one
    // finds -5. The index pointer may be null when only the value is wanted.
    GColumn& negative = *ColumnOf({-1, -5});
    EXPECT_FALSE(negative.GetValidMin(&fValue, nullptr, true));
    EXPECT_TRUE(negative.GetValidMin(&fValue, nullptr, false));
    EXPECT_EQ(fValue, -5);

    GColumn& reset = *ColumnOf({2, 6});
    reset.InvalidateCachedValues();
    EXPECT_TRUE(reset.GetValidMin(&fValue, nullptr, false));
    EXPECT_EQ(fValue, 2);
    // Receives the minimum first and the maximum second.
    SRealPoint range;
    EXPECT_TRUE(reset.GetValidMinMax(&range, false));
    EXPECT_EQ(range, (SRealPoint{2, 6}));
    EXPECT_FALSE(empty.GetValidMinMax(&range, false));
}

// A stale cache used to take the next written value and then report it although older values held the
// extreme; now a stale cache waits for the next query's scan.
TEST_F(GColumnExtremesTest, StaleCacheIsRescannedInsteadOfTakingTheNextValue)
{
    GColumn& column = *ColumnOf({1, 9, 5});
    column.InvalidateCachedValues();
    // Lands at row 3 while the cache is stale. As 3 is neither extreme, 9 and 1 can only be
    // reported if the older cells are scanned.
    column.AddValueCell(3);
    EXPECT_EQ(Max(column), (SExtreme{9, 1}));
    EXPECT_EQ(Min(column), (SExtreme{1, 0}));

    // A growing column rescans once after a reset and then keeps up by itself.
    column.StrikeThroughOrRestoreCells(0, 0, false, false);
    EXPECT_EQ(Max(column), (SExtreme{9, 1}));
    column.AddValueCell(12);
    column.AddValueCell(-4);
    EXPECT_EQ(Max(column), (SExtreme{12, 4}));
    EXPECT_EQ(Min(column), (SExtreme{-4, 5}));
}

// One write and the extremes expected after it, maximum first. m_pWrite is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct SWriteCase
{
    const char* m_pName;
    void (*m_pWrite)(GColumn&);
    SExtreme m_Max;
    SExtreme m_Min;
};

class GColumnExtremesAfterWrites : public GColumnExtremesTest,
                                   public ::testing::WithParamInterface<SWriteCase>
{
};

// A write or state change at the row a cache points at, or an insertion, leaves no cache trusted.
TEST_P(GColumnExtremesAfterWrites, ExtremesStayTrue)
{
    GColumn& column = *ColumnOf({2, 8, -3, 5});
    // These two queries fill the caches at rows 1 and 2 before the write. Without them the cases
    // would not exercise a cache that points at the changed row.
    ASSERT_EQ(Max(column), (SExtreme{8, 1}));
    ASSERT_EQ(Min(column), (SExtreme{-3, 2}));
    GetParam().m_pWrite(column);
    EXPECT_EQ(Max(column), GetParam().m_Max);
    EXPECT_EQ(Min(column), GetParam().m_Min);
}

// Each case starts from 2, 8, -3, 5. Losing the 8 leaves 5 at row 3 as maximum, and losing the -3
// leaves 2 at row 0 as minimum. An insertion at or before row 1 moves both extremes down one row,
// to 2 and 3. The last lambda builds test names, so each m_pName must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnExtremesAfterWrites,
    ::testing::Values(
        SWriteCase{"LoweringTheMaximum", [](GColumn& c) { c.SetCellValue(1, 0); }, {5, 3}, {-3, 2}},
        SWriteCase{"TextOverTheMaximum", [](GColumn& c) { c.SetCellText(1, L"x"); }, {5, 3}, {-3, 2}},
        SWriteCase{
            "StrikingTheMinimum", [](GColumn& c) { c.SetCellState(2, kCellStateStruck); }, {8, 1}, {2, 0}},
        SWriteCase{"BlankOverTheMinimum", [](GColumn& c) { c.SetCellFromText(2, L""); }, {8, 1}, {2, 0}},
        SWriteCase{"CellOverTheMaximum", [](GColumn& c) { c.SetCell(1, GCell()); }, {5, 3}, {-3, 2}},
        SWriteCase{"InsertBeforeTheExtremes", [](GColumn& c) { c.InsertValueCell(0, 1); }, {8, 2}, {-3, 3}},
        SWriteCase{
            "InsertedTextMovesTheRows", [](GColumn& c) { c.InsertTextCell(1, L"t"); }, {8, 2}, {-3, 3}},
        SWriteCase{"NewExtremeElsewhere", [](GColumn& c) { c.SetCellValue(3, 20); }, {20, 3}, {-3, 2}},
        SWriteCase{"StruckValueIsNoExtreme",
                   [](GColumn& c)
                   {
                       // Striking comes first: the 99 written afterwards stays struck, so 8 at row
                       // 1 remains the maximum.
                       c.SetCellState(3, kCellStateStruck);
                       c.SetCellValue(3, 99);
                   },
                   {8, 1},
                   {-3, 2}},
        SWriteCase{"RestoringBringsTheValueBack",
                   [](GColumn& c)
                   {
                       c.StrikeThroughOrRestoreCells(3, 3, true, false);
                       c.SetCellValue(3, 99);
                       // Queries while row 3 is struck, so the cache settles on a maximum without
                       // the 99. The state change that follows must then bring 99 in.
                       c.GetValidMax(nullptr, nullptr, false);
                       c.SetCellState(3, kCellStateValue);
                   },
                   {99, 3},
                   {-3, 2}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnExtremesTest, ErrorBarsWidenTheRange)
{
    // A fixed error of 1.5 reaches out on both sides: -20 - 1.5 = -21.5 and 10 + 1.5 = 11.5.
    GColumn& column = *ColumnOf({10, -20});
    column.m_bUseErrorCalculations = true;
    column.m_bErrorConstant = true;
    column.m_bErrorFixed = true;
    column.m_fErrorValue = 1.5;
    SRealPoint range;
    EXPECT_TRUE(column.GetValidMinMax(&range, true));
    EXPECT_EQ(range, (SRealPoint{-21.5, 11.5}));
}

TEST_F(GColumnExtremesTest, AutomaticPlacesOnlyGrowUpToNine)
{
    GColumn& column = *AddColumn(L"A");
    // The starting precision is a floor. 1.2345 raises it to 4, 0.5 needs fewer and changes
    // nothing, and 1/3 stops at the limit of 9, where 1e-12 leaves it too.
    column.SetPrecision(2);
    column.AddValueCell(1.2345);
    EXPECT_EQ(column.GetPrecision(), 4);
    column.AddValueCell(0.5);
    EXPECT_EQ(column.GetPrecision(), 4);
    column.AddValueCell(1.0 / 3.0);
    EXPECT_EQ(column.GetPrecision(), 9);
    column.AddValueCell(1e-12);
    EXPECT_EQ(column.GetPrecision(), 9);

    // Whole numbers need no places; a precision below 0 still rises to them.
    GColumn& whole = *AddColumn(L"W");
    // 1e20 and -1e99 exceed the range of a 64-bit integer and must still count as whole numbers.
    for (double v : {5.0, -3.0, 1e20, -1e99})
        whole.AddValueCell(v);
    EXPECT_EQ(whole.GetPrecision(), 0);
    whole.SetPrecision(-1);
    whole.AddValueCell(2);
    EXPECT_EQ(whole.GetPrecision(), 0);
    whole.AddValueCell(kNaN);
    EXPECT_EQ(whole.GetPrecision(), 0);

    // Automatic places without decimal places do nothing.
    GColumn& significant = *AddColumn(L"S");
    significant.m_bPrecisionIsDecimal = false;
    significant.AddValueCell(1.25);
    EXPECT_EQ(significant.GetPrecision(), 0);

    // A negative precision restarts the places from the valid values.
    column.SetPrecisionRelatedFlags(-1);
    EXPECT_TRUE(column.IsAutomaticDecimal());
    EXPECT_EQ(column.GetPrecision(), 9);
    column.SetPrecisionRelatedFlags(3);
    EXPECT_FALSE(column.IsAutomaticDecimal());
    EXPECT_EQ(column.GetPrecision(), 3);
}

TEST_F(GColumnExtremesTest, RaisingThePlacesDropsTheCachedTexts)
{
    GColumn& column = *AddColumn(L"A");
    column.AddValueCell(1.5);
    GCell cell = column.GetCell(0);
    EXPECT_EQ(cell.GetCellAsText(1, kFloatStyleFixed), L"1.5");
    // Formatting filled the text of this copy only; storing it back gives the column a cell with a
    // cached text.
    column.SetCell(0, cell);
    ASSERT_FALSE(column.GetCellText(0).empty());
    // Needs two places where 1.5 needed one, so a text made for the old precision must go.
    column.AddValueCell(1.25);
    EXPECT_TRUE(column.GetCellText(0).empty());
}

// m_nExpected is a row, or -1 when no row qualifies.
struct SClosestCase
{
    double m_fTarget;
    EClosestValue m_eKind;
    int64_t m_nExpected;
};

class GColumnClosestValue : public GColumnExtremesTest, public ::testing::WithParamInterface<SClosestCase>
{
};

TEST_P(GColumnClosestValue, NearestQualifyingRowWithTheEarlierOfTwoEquallyNear)
{
    GColumn& column = *ColumnOf({1, 2, 3});
    EXPECT_EQ(column.GetIndexOfClosestValue(GetParam().m_fTarget, GetParam().m_eKind),
              GetParam().m_nExpected);
}

// 2.5 is equally far from 2 and 3, so the earlier row 1 wins unless only values above count. A
// value equal to the target is neither above nor below it: 3 finds nothing above itself. NaN is
// close to nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnClosestValue,
    ::testing::Values(SClosestCase{2.5, kClosestEither, 1}, SClosestCase{2.5, kClosestAbove, 2},
                      SClosestCase{2.5, kClosestBelow, 1}, SClosestCase{0, kClosestBelow, -1},
                      SClosestCase{3, kClosestAbove, -1}, SClosestCase{kNaN, kClosestEither, -1}));

TEST_F(GColumnExtremesTest, ClosestInTextColumnsIsByRow)
{
    GColumn& column = *AddColumn(L"T");
    for (const wchar_t* pText : {L"a", L"b", L"c", L"d"})
        column.AddTextCell(pText);
    // Clears the "b", which is row 2 in the targets' counting. Target 1.9 is then 0.9 from row 1
    // and 1.1 from row 3, giving index 0.
    column.ClearCells(1, 1);
    // Row 2 is empty: 1.9 lies nearer row 1, 2.6 nearer row 3; the search kind does not count.
    EXPECT_EQ(column.GetIndexOfClosestValue(1.9, kClosestAbove), 0);
    EXPECT_EQ(column.GetIndexOfClosestValue(2.6, kClosestBelow), 2);
    // Targets beyond either end answer the last or first filled row.
    EXPECT_EQ(column.GetIndexOfClosestValue(9, kClosestEither), 3);
    EXPECT_EQ(column.GetIndexOfClosestValue(-3, kClosestEither), 0);
    EXPECT_EQ(AddColumn(L"E")->GetIndexOfClosestValue(1, kClosestEither), -1);
}

TEST_F(GColumnExtremesTest, ClosestFromTheEndPrefersTheLaterRow)
{
    EXPECT_EQ(ColumnOf({4})->GetIndexOfClosestValidNumberFromEndOfSortedColumn(100), 0);
    // Rows 1 and 2 both hold 2; searching from the end returns the later one.
    EXPECT_EQ(ColumnOf({1, 2, 2})->GetIndexOfClosestValidNumberFromEndOfSortedColumn(2), 2);
    EXPECT_EQ(AddColumn(L"E")->GetIndexOfClosestValidNumberFromEndOfSortedColumn(2), -1);
    GColumn& text = *AddColumn(L"T");
    text.AddTextCell(L"x");
    EXPECT_EQ(text.GetIndexOfClosestValidNumberFromEndOfSortedColumn(0), -1);
}

TEST_F(GColumnExtremesTest, SortAppliesARowOrderAndKeepsUnnamedRows)
{
    GColumn& column = *AddColumn(L"T");
    for (const wchar_t* pText : {L"a", L"b", L"c"})
        column.AddTextCell(pText);
    // Entry i names the old row whose cell moves to row i. Row 0 takes "c" and row 1 takes "a",
    // while row 2 is outside the order and keeps its "c". An order that is not a full permutation
    // thus repeats some cells and drops others.
    column.Sort({2, 0});
    ASSERT_EQ(column.GetNumCells(), 3u);
    EXPECT_EQ(column.GetCellText(0), L"c");
    EXPECT_EQ(column.GetCellText(1), L"a");
    EXPECT_EQ(column.GetCellText(2), L"c");

    GColumn& shorter = *ColumnOf({5});
    // The order is longer than the column, which grows to two rows. Old row 1 does not exist, so
    // new row 0 becomes a cell without a value and the 5 moves to row 1.
    shorter.Sort({1, 0});
    ASSERT_EQ(shorter.GetNumCells(), 2u);
    EXPECT_TRUE(shorter.IsCellValid(0) && !shorter.IsCellValidValue(0));
    EXPECT_EQ(shorter.GetCell(1).m_fValue, 5);
}

// A data set's sort: the key column's cells ordered with their rows, the order applied to every column.
TEST_F(GColumnExtremesTest, SortingByAKeyWithBlankRowsKeepsEveryRow)
{
    GColumn& key = *ColumnOf({3, kNaN, 1, kNaN, 2});
    GColumn& other = *ColumnOf({30, 0, 10, 0, 20});
    other.SetCellText(1, L"blank one");
    other.SetCellText(3, L"blank two");
    // The descending pass starts from the ascending result, so the pairs are built anew from the
    // current rows.
    for (bool bAscending : {true, false})
    {
        std::vector<SCellAndIndex> vPairs;
        for (uint32_t i = 0; i < key.GetNumCells(); ++i)
            vPairs.push_back({key.GetCell(i), i});
        // std::sort needs a strict weak ordering, which plain < on NaN keys would not give. Both
        // comparisons put blank keys last, so the texts of the other column end at rows 3 and 4 in
        // either direction.
        std::sort(vPairs.begin(), vPairs.end(),
                  bAscending ? GColumn::CompareCellIndexLessThan : GColumn::CompareCellIndexGreaterThan);
        std::vector<uint64_t> vOrder;
        for (const SCellAndIndex& pair : vPairs)
            vOrder.push_back(pair.m_nIndex);
        key.Sort(vOrder);
        other.Sort(vOrder);
        const std::vector<double> vExpected =
            bAscending ? std::vector<double>{1, 2, 3} : std::vector<double>{3, 2, 1};
        EXPECT_EQ(key.GetValidCellVector(), vExpected);
        EXPECT_EQ(other.GetValidCellVector(),
                  (bAscending ? std::vector<double>{10, 20, 30} : std::vector<double>{30, 20, 10}));
        EXPECT_EQ(key.GetNumCells(), 5u);
        EXPECT_TRUE(other.IsCellValidText(3) && other.IsCellValidText(4));
        // Sorted means ascending only; the blanks at the end do not count against it.
        EXPECT_EQ(key.IsSorted(), bAscending);
    }
}

TEST_F(GColumnExtremesTest, SortStateIsKeptUntilAWrite)
{
    GColumn& column = *ColumnOf({1, 2, 2, 5});
    // Text is passed over when order is judged, and the equal 2s are in order. Writing 9 gives 1,
    // 9, 2, 5; text over the 9 leaves 1, 2, 5, sorted again.
    column.AddTextCell(L"ignored");
    EXPECT_TRUE(column.IsSorted());
    column.SetCellValue(1, 9);
    EXPECT_FALSE(column.IsSorted());
    column.SetCellText(1, L"gone");
    EXPECT_TRUE(column.IsSorted());
    EXPECT_TRUE(AddColumn(L"E")->IsSorted());
}

// Arguments for GenerateData followed by the cells expected from it. In this table a case expects
// numbers or texts, never both.
struct SGenerateCase
{
    const char* m_pName;
    EGenerateType m_eType;
    double m_fStart;
    double m_fEnd;
    double m_fIncrement;
    uint64_t m_nNameStart;
    uint64_t m_nNumber;
    std::vector<double> m_vNumbers;
    std::vector<const wchar_t*> m_vTexts;
};

class GColumnGenerateData : public GColumnExtremesTest, public ::testing::WithParamInterface<SGenerateCase>
{
};

TEST_P(GColumnGenerateData, GeneratedCellsReplaceTheOldOnes)
{
    const SGenerateCase& c = GetParam();
    GColumn& column = *ColumnOf({42, 43});
    // Registered after the column is filled, so only messages from GenerateData are counted: one
    // for the whole run, not one per cell.
    MessageCounter listener;
    column.RegisterListener(listener.GetID());
    EXPECT_TRUE(
        column.GenerateData(c.m_eType, c.m_fStart, c.m_fEnd, c.m_fIncrement, c.m_nNameStart, c.m_nNumber));
    EXPECT_EQ(listener.Count(GMsg::kColumnCellsChanged), 1u);
    EXPECT_TRUE(column.m_bGenerateValues);
    EXPECT_EQ(column.m_eGenerateType, c.m_eType);
    EXPECT_EQ(column.GetValidCellVector(), c.m_vNumbers);
    std::vector<cppstring> vTexts;
    for (uint64_t i = 0; i < column.GetNumCells(); ++i)
    {
        if (column.IsCellValidText(i))
            vTexts.push_back(column.GetCellText(i));
    }
    EXPECT_EQ(vTexts, std::vector<cppstring>(c.m_vTexts.begin(), c.m_vTexts.end()));
    // Numbers and texts must add up to all cells, which rules out leftover or blank rows.
    EXPECT_EQ(column.GetNumCells(), c.m_vNumbers.size() + c.m_vTexts.size());
}

// The increment is positive even when the sequence falls from 10 to 0. The vectors compare
// exactly, and 3 * 0.1 is not 0.3 in doubles, so the steps must be rounded. Name starts count from
// 0, with January and Sunday first: start 10 gives November and wraps after December. An unknown
// type still succeeds and notifies once, but leaves the column empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnGenerateData,
    ::testing::Values(
        SGenerateCase{"Sequence", kGenerateSequence, 1, 2, 0.25, 0, 0, {1, 1.25, 1.5, 1.75, 2}, {}},
        SGenerateCase{
            "SequenceTowardASmallerEnd", kGenerateSequence, 10, 0, 2.5, 0, 0, {10, 7.5, 5, 2.5, 0}, {}},
        SGenerateCase{
            "SequenceRoundedToItsPlaces", kGenerateSequence, 0, 0.4, 0.1, 0, 0, {0, 0.1, 0.2, 0.3, 0.4}, {}},
        SGenerateCase{"Constant", kGenerateConstant, 7, 0, 0, 0, 3, {7, 7, 7}, {}},
        SGenerateCase{"MonthNamesWrapAround",
                      kGenerateMonthNames,
                      0,
                      0,
                      0,
                      10,
                      4,
                      {},
                      {L"November", L"December", L"January", L"February"}},
        SGenerateCase{"ShortMonthNames", kGenerateShortMonthNames, 0, 0, 0, 0, 2, {}, {L"Jan", L"Feb"}},
        SGenerateCase{
            "DayNamesRepeat", kGenerateDayNames, 0, 0, 0, 6, 3, {}, {L"Saturday", L"Sunday", L"Monday"}},
        SGenerateCase{"ShortDayNames", kGenerateShortDayNames, 0, 0, 0, 1, 1, {}, {L"Mon"}},
        SGenerateCase{"UnknownTypeGivesNothing", static_cast<EGenerateType>(9), 0, 0, 0, 0, 5, {}, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnExtremesTest, GeneratedNumbersInATextColumnAreTexts)
{
    GColumn& column = *AddColumn(L"T");
    // Must precede GenerateData, which then stores 0.5, 1 and 1.5 as texts.
    column.SetDataType(kColumnDataTypeText);
    column.GenerateData(kGenerateSequence, 0.5, 1.5, 0.5, 0, 0);
    ASSERT_EQ(column.GetNumCells(), 3u);
    EXPECT_EQ(column.GetCellText(0), L"0.5");
    EXPECT_EQ(column.GetCellText(2), L"1.5");
}

TEST_F(GColumnExtremesTest, GeneratedNamesOfDataSetsAndDataObjects)
{
    GDataSet* pFirst = AddDataSet(L"Run 1");
    GDataSet* pHidden = AddDataSet(L"Fits");
    // Hiding a data set drops it from the data set names, but its columns still appear among the
    // data object names.
    pHidden->m_bShownInDataBrowser = false;
    GColumn& names = *AddColumn(L"Names", pFirst);
    AddColumn(L"Time", pHidden);

    names.GenerateData(kGenerateDataSetNames, 0, 0, 0, 0, 0);
    ASSERT_EQ(names.GetNumCells(), 1u);
    EXPECT_EQ(names.GetCellText(0), L"Run 1");

    names.GenerateData(kGenerateDataObjectNames, 0, 0, 0, 0, 0);
    ASSERT_EQ(names.GetNumCells(), 2u);
    EXPECT_EQ(names.GetCellText(0), L"Run 1|Names");
    EXPECT_EQ(names.GetCellText(1), L"Fits|Time");
}

TEST_F(GColumnExtremesTest, RowNumbersOfTextColumns)
{
    GColumn& column = *AddColumn(L"T");
    column.AddTextCell(L"red");
    column.AddTextCell(L"");
    column.AddTextCell(L"blue");
    // The answer counts from 1, so index 2 gives 3. "Row 12" yields 12 although there are three
    // rows, while a bare "7" yields -1.
    EXPECT_EQ(column.ConvertTextToRowNumber(L"blue"), 3);
    EXPECT_EQ(column.ConvertTextToRowNumber(L""), 2);
    EXPECT_EQ(column.ConvertTextToRowNumber(L"Row 12"), 12);
    EXPECT_EQ(column.ConvertTextToRowNumber(L"2"), 2);
    EXPECT_EQ(column.ConvertTextToRowNumber(L"7"), -1);

    EXPECT_EQ(column.ConvertRealRowNumberToText(1), L"red");
    EXPECT_EQ(column.ConvertRealRowNumberToText(2.5), L"");
    EXPECT_EQ(column.ConvertRealRowNumberToText(0), L"");
    EXPECT_EQ(column.ConvertRealRowNumberToText(4), L"");
    // Index 2 is row 3 in the conversion's counting, so "blue" is gone and the answer is empty.
    column.ClearCells(2, 2);
    EXPECT_EQ(column.ConvertRealRowNumberToText(3), L"");
}

TEST_F(GColumnExtremesTest, DeltaOfTheFirstTwoValidNumbers)
{
    // The leading NaN is skipped, and 4 and 1.5 give 2.5: the size of the step without its sign. A
    // single number has no step and gives 0.
    GColumn& column = *ColumnOf({kNaN, 4, 1.5, 9});
    EXPECT_EQ(column.GetDelta(), 2.5);
    EXPECT_EQ(ColumnOf({4})->GetDelta(), 0);
}
} // namespace
