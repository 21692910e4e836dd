/*
 * Checks the behaviour of a single table cell and of sorting rows by their cells. Small builders
 * make number, text and empty cells, and parameter tables feed them to the order operators or run
 * a cell through copies, moves and text changes. Less and greater are tested as two separate
 * orders, not as mirror images, since filled cells come before empty ones and numbers before blank
 * rows in both. The last test sorts the same 3000 random rows with each order and checks that no
 * row is lost and that each kind of cell ends up in its place.
 */
#include "Data/GCell.h"
#include "Data/GColumn.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The kind is not set here: a default cell is already a number cell, so the value and the state
// are enough. A NaN in the value state is how these tests make a blank row.
GCell Number(double fValue, ECellState eState = kCellStateValue)
{
    GCell cell;
    cell.m_fValue = fValue;
    cell.SetState(eState);
    return cell;
}

GCell Text(const wchar_t* pText)
{
    GCell cell;
    cell.SetText(pText);
    cell.SetKind(kCellKindText);
    cell.SetState(kCellStateValue);
    return cell;
}

GCell Empty()
{
    return GCell();
}

struct SOrderCase
{
    const char* m_pName;
    GCell m_A;
    GCell m_B;
    // Two separate expectations, as both can hold at once: a filled cell against an empty one is
    // true under less and under greater.
    bool m_bLess;
    bool m_bGreater;
};

class GCellOrder : public ::testing::TestWithParam<SOrderCase>
{
};

TEST_P(GCellOrder, LessAndGreaterFollowTheCellOrder)
{
    const SOrderCase& c = GetParam();
    EXPECT_EQ(c.m_A < c.m_B, c.m_bLess);
    EXPECT_EQ(c.m_A > c.m_B, c.m_bGreater);
}

// Texts run in the opposite direction to numbers: less puts abd before abc and abc before its
// prefix ab, while greater puts abc before abd. Two unfilled cells are still ordered by their
// stored values, so 1 comes before 2 under less although both are empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, GCellOrder,
    ::testing::Values(
        SOrderCase{"FilledBeforeEmptyBothWays", Number(5), Empty(), true, true},
        SOrderCase{"EmptyAfterFilledBothWays", Empty(), Number(5), false, false},
        SOrderCase{"NumbersAscending", Number(1), Number(2), true, false},
        SOrderCase{"EqualNumbers", Number(2), Number(2), false, false},
        SOrderCase{"StruckTakesPartLikeValid", Number(1, kCellStateStruck), Number(2), true, false},
        SOrderCase{"TextBeforeNumberUnderLess", Text(L"a"), Number(1), true, false},
        SOrderCase{"NumberBeforeTextUnderGreater", Number(1), Text(L"a"), false, true},
        SOrderCase{"TextsDescendUnderLess", Text(L"abc"), Text(L"abd"), false, true},
        SOrderCase{"TextsDescendUnderLessReversed", Text(L"abd"), Text(L"abc"), true, false},
        SOrderCase{"LongerTextWithSamePrefixIsGreater", Text(L"abc"), Text(L"ab"), true, false},
        SOrderCase{"UnfilledCompareByValue", Number(1, kCellStateEmpty), Number(2, kCellStateEmpty), true,
                   false},
        // Blank rows: a NaN ranks after every number under both orders, and NaNs are equivalent.
        SOrderCase{"NaNAfterNumberUnderLess", Number(kNaN), Number(1), false, false},
        SOrderCase{"NumberBeforeNaNBothWays", Number(1), Number(kNaN), true, true},
        SOrderCase{"TwoNaNsAreEquivalent", Number(kNaN), Number(kNaN), false, false},
        SOrderCase{"UnfilledNaNAfterUnfilledNumber", Number(kNaN, kCellStateEmpty),
                   Number(0, kCellStateEmpty), false, false}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST(GCell, DefaultIsAnEmptyNumberCellEqualToItsCopy)
{
    const GCell cell;
    EXPECT_EQ(cell.GetState(), kCellStateEmpty);
    EXPECT_EQ(cell.GetKind(), kCellKindNumber);
    EXPECT_EQ(cell.m_fValue, 0.0);
    EXPECT_TRUE(cell.GetText().empty());
    const GCell copy(cell);
    EXPECT_TRUE(copy == cell);
}

// A NaN value makes a cell unequal even to an identical one, as == on doubles does. The text form
// gives six significant digits without trailing zeros: one third becomes 0.333333 and a half stays
// 0.5.
TEST(GCell, EqualityComparesValueTextStateAndKind)
{
    EXPECT_FALSE(Number(kNaN) == Number(kNaN));
    EXPECT_TRUE(Text(L"a") == Text(L"a"));
    EXPECT_FALSE(Text(L"a") == Text(L"b"));
    EXPECT_FALSE(Number(1) == Number(1, kCellStateStruck));
    EXPECT_EQ(Number(0.5).GetValueAsText(), L"0.5");
    EXPECT_EQ(Number(1.0 / 3.0).GetValueAsText(), L"0.333333");
}

// A cell keeps its state and kind beside its text when they do not fit its own word: states other than 1 to 3
// (a damaged document gives them) and kinds other than 1 or 2 must survive copies, moves and text changes
// as the usual ones do.
struct STagsCase
{
    const char* m_pName;
    ECellState m_eState;
    ECellKind m_eKind;
    const wchar_t* m_pText;
};

class GCellTags : public ::testing::TestWithParam<STagsCase>
{
};

TEST_P(GCellTags, StateKindAndTextSurviveCopiesMovesAndTextChanges)
{
    const STagsCase& c = GetParam();
    // Works out the expected answers from the case's own tags: state 1000 must be neither filled
    // nor valid, while a struck text is filled but not valid. The number 2.5 is checked even for
    // text cells, so a text change that disturbed it would show.
    const auto Expect = [&c](const GCell& cell, const cppstring& sText, const char* pStep)
    {
        SCOPED_TRACE(pStep);
        EXPECT_EQ(cell.GetState(), c.m_eState);
        EXPECT_EQ(cell.GetKind(), c.m_eKind);
        EXPECT_EQ(cell.GetText(), sText);
        EXPECT_EQ(cell.m_fValue, 2.5);
        EXPECT_EQ(cell.IsFilled(), c.m_eState == kCellStateValue || c.m_eState == kCellStateStruck);
        EXPECT_EQ(cell.IsValidNumber(), c.m_eState == kCellStateValue && c.m_eKind == kCellKindNumber);
        EXPECT_EQ(cell.IsValidText(), c.m_eState == kCellStateValue && c.m_eKind == kCellKindText);
    };
    GCell cell;
    cell.m_fValue = 2.5;
    cell.SetText(c.m_pText);
    cell.SetState(c.m_eState);
    cell.SetKind(c.m_eKind);
    Expect(cell, c.m_pText, "made");

    GCell copy(cell);
    Expect(copy, c.m_pText, "copied");
    EXPECT_TRUE(copy == cell);
    GCell assigned = Text(L"before");
    assigned = cell;
    Expect(assigned, c.m_pText, "assigned");
    GCell moved(std::move(copy));
    Expect(moved, c.m_pText, "moved");
    GCell moveAssigned = Text(L"before");
    moveAssigned = std::move(moved);
    Expect(moveAssigned, c.m_pText, "move-assigned");

    cell.SetText(L"another text");
    Expect(cell, L"another text", "text set");
    cell.ClearText();
    Expect(cell, L"", "text cleared");
    cell.SetText(L"again");
    Expect(cell, L"again", "text set again");
    // The source cell has changed its text three times since the assignment, so a text shared
    // between the two would show up here.
    Expect(assigned, c.m_pText, "the copy is its own");

    // Through the usual tags and back: the text stays with the cell.
    assigned.SetState(kCellStateStruck);
    assigned.SetKind(kCellKindText);
    EXPECT_EQ(assigned.GetState(), kCellStateStruck);
    EXPECT_EQ(assigned.GetText(), c.m_pText);
    assigned.SetKind(c.m_eKind);
    assigned.SetState(c.m_eState);
    Expect(assigned, c.m_pText, "tags restored");

    // Sets the state and the kind in one call and drops the text, so even a cell of kind three
    // with a text ends as a plain valid number.
    assigned.SetNumberState(kCellStateValue);
    EXPECT_EQ(assigned.GetState(), kCellStateValue);
    EXPECT_EQ(assigned.GetKind(), kCellKindNumber);
    EXPECT_TRUE(assigned.GetText().empty());
    EXPECT_TRUE(assigned.IsValidNumber());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GCellTags,
    ::testing::Values(STagsCase{"Number", kCellStateValue, kCellKindNumber, L""},
                      STagsCase{"EmptyNumberWithCachedText", kCellStateEmpty, kCellKindNumber, L"1.5"},
                      STagsCase{"StruckText", kCellStateStruck, kCellKindText, L"abc"},
                      STagsCase{"StateZero", static_cast<ECellState>(0), kCellKindNumber, L""},
                      STagsCase{"StateZeroText", static_cast<ECellState>(0), kCellKindText, L"x"},
                      STagsCase{"NegativeState", static_cast<ECellState>(-7), kCellKindText, L""},
                      STagsCase{"LargeStateWithCachedText", static_cast<ECellState>(1000), kCellKindNumber,
                                L"2.5"},
                      STagsCase{"KindThree", kCellStateValue, static_cast<ECellKind>(3), L"t"}),
    [](const auto& info) { return std::string(info.param.m_pName); });

class GCellTextTest : public TallyscopeTest
{
};

TEST_F(GCellTextTest, FormattedTextIsCachedUntilCleared)
{
    GCell cell = Number(3.14159);
    EXPECT_EQ(cell.GetCellAsText(2, kFloatStyleFixed), L"3.14");
    // Four places are asked for, yet the text cached by the call with two comes back: the cache
    // does not remember the places, so a change of format needs ClearCellCache first.
    EXPECT_EQ(cell.GetCellAsText(4, kFloatStyleFixed), L"3.14");
    cell.ClearCellCache();
    EXPECT_EQ(cell.GetCellAsText(4, kFloatStyleFixed), L"3.1416");

    // In a text cell the text is the content and not a cache, so clearing the cache has to leave
    // it.
    GCell text = Text(L"kept");
    text.ClearCellCache();
    EXPECT_EQ(text.GetText(), L"kept");

    GCell empty = Number(7, kCellStateEmpty);
    EXPECT_EQ(empty.GetCellAsText(2, kFloatStyleFixed), L"");
    EXPECT_TRUE(empty.GetText().empty());
}

// Blank rows make NaN cells; the order must stay a strict weak ordering, or std::sort reads past its
// range (which the sanitizers catch) and loses rows.
TEST(GCellSort, SortingWithBlankRowsKeepsEveryRowAndPutsThemAfterTheNumbers)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    std::vector<SCellAndIndex> vAscending;
    for (uint32_t i = 0; i < 3000; ++i)
    {
        // Draws 0 to 4 give a blank row, 5 to 7 an empty cell, 8 and 9 a text and the other 90 a
        // number, so 3000 rows hold roughly 150, 90, 60 and 2700 of them.
        const uint32_t nKind = random() % 100;
        GCell cell = nKind < 5    ? Number(kNaN)
                     : nKind < 8  ? Empty()
                     : nKind < 10 ? Text(L"t")
                                  : Number(value(random));
        vAscending.push_back(SCellAndIndex{cell, i});
    }
    std::vector<SCellAndIndex> vDescending = vAscending;
    std::sort(vAscending.begin(), vAscending.end(), GColumn::CompareCellIndexLessThan);
    std::sort(vDescending.begin(), vDescending.end(), GColumn::CompareCellIndexGreaterThan);

    // Each entry carries its row number from before the sort. Put back in order, these must read
    // 0, 1, 2 and so on; a lost or doubled row breaks the run.
    for (const auto* pSorted : {&vAscending, &vDescending})
    {
        std::vector<uint32_t> vRows;
        for (const SCellAndIndex& entry : *pSorted)
            vRows.push_back(entry.m_nIndex);
        std::sort(vRows.begin(), vRows.end());
        for (uint32_t i = 0; i < vRows.size(); ++i)
            ASSERT_EQ(vRows[i], i);
    }

    // The places of the kinds of rows, in sorted order; empty cells come last in both.
    struct SRanks
    {
        int m_nText, m_nNumber, m_nBlankRow;
    };
    auto expectOrder = [](const std::vector<SCellAndIndex>& vSorted, SRanks ranks, bool bAscending)
    {
        auto rank = [ranks](const GCell& cell)
        {
            // The state comes first because an empty cell has kind number and value 0.0 and would
            // otherwise rank among the numbers. Its rank 3 lies above the 0 to 2 given to the
            // other kinds.
            if (!cell.IsFilled())
                return 3;
            if (cell.GetKind() == kCellKindText)
                return ranks.m_nText;
            return std::isnan(cell.m_fValue) ? ranks.m_nBlankRow : ranks.m_nNumber;
        };
        for (std::size_t i = 1; i < vSorted.size(); ++i)
        {
            const GCell& a = vSorted[i - 1].m_Cell;
            const GCell& b = vSorted[i].m_Cell;
            ASSERT_LE(rank(a), rank(b)) << "at " << i;
            if (rank(a) == ranks.m_nNumber && rank(b) == ranks.m_nNumber)
            {
                ASSERT_TRUE(bAscending ? a.m_fValue <= b.m_fValue : a.m_fValue >= b.m_fValue) << "at " << i;
            }
        }
    };
    // Ascending: texts, numbers rising, blank rows. Descending: numbers falling, blank rows, texts.
    expectOrder(vAscending, SRanks{0, 1, 2}, true);
    expectOrder(vDescending, SRanks{2, 0, 1}, false);
}
} // namespace
