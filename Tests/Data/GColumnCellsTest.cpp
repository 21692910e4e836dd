/*
 * Tests the cells of a column: adding, writing, clearing, striking, inserting and deleting rows,
 * the counts and lookups over them, and the change messages that listeners hear. A typical test
 * builds a short column, acts on it and checks rows, counts, live value or messages. The largest
 * part compares bulk writes with single-cell writes: two equal columns get the same values, one at
 * once and one row after another, and must agree in stored bits, extremes, live value, precision
 * and readout flag. The extremes are often asked for first, so that the write meets filled caches.
 */
#include "Data/DataTestSupport.h"

#include "Base/GUtils.h"
#include "DataServer/GDSInterface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{
class GColumnCellsTest : public DataTest
{
protected:
    // Makes the column at the first call and returns the same one afterwards. The listener is
    // registered once the column exists, so it hears what happens from then on; tests that use
    // ColumnOf or AddColumn instead must register it themselves.
    GColumn* Column()
    {
        if (m_pColumn == nullptr)
        {
            m_pColumn = AddColumn(L"X");
            m_pColumn->RegisterListener(m_Listener.GetID());
        }
        return m_pColumn;
    }

    GColumn* m_pColumn = nullptr;
    MessageCounter m_Listener;
};

TEST_F(GColumnCellsTest, NewColumnStartsFromTheDefaultsAndIsKnownToTheDataServerModel)
{
    GColumn* pColumn = Column();
    EXPECT_EQ(pColumn->m_eStdType, kStdObjectTypeDataColumn);
    EXPECT_EQ(pColumn->GetNumCells(), 0u);
    EXPECT_EQ(pColumn->GetUnits(), QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_UNITS"));
    EXPECT_EQ(pColumn->m_sTimeOfDayFormat,
              QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME"));
    EXPECT_EQ(pColumn->m_eCollectionTimeUnit, static_cast<ETimeUnit>(-1));
    EXPECT_TRUE(pColumn->IsPrecisionDecimal());
    EXPECT_TRUE(pColumn->IsAutomaticDecimal());
    EXPECT_EQ(pColumn->GetPrecision(), 0);
    EXPECT_TRUE(pColumn->m_bUserEditable && pColumn->m_bUserCreated && pColumn->m_bAllowUserDelete);
    EXPECT_EQ(pColumn->m_ePPSize, kPPSizeMedium);
    EXPECT_EQ(pColumn->m_nGenerateNumber, 10u);
    EXPECT_GT(pColumn->m_nGroupID, pColumn->GetID());
    EXPECT_GT(pColumn->m_nStartTime, 0);
    EXPECT_EQ(pColumn->m_nBroadcastEnabled, 1);

    GDSInterface* pModel = GDSInterface::SharedInterface();
    EXPECT_TRUE(pColumn->IsBroadcastingTo(pModel->GetID()));
    const cppstring sClientID = pModel->ObjectIDToClientID(pColumn->GetID());
    EXPECT_EQ(pModel->ClientIDToObjectID(sClientID), pColumn->GetID());
    const uint64_t nID = pColumn->GetID();
    // Taken out of its parent first, so the parent no longer lists it when it is freed. The member
    // is then reset, or the next Column() would return the freed pointer.
    pColumn->m_pParent->RemoveChild(nID);
    delete pColumn;
    m_pColumn = nullptr;
    EXPECT_EQ(pModel->ClientIDToObjectID(sClientID), 0u);
}

TEST_F(GColumnCellsTest, SettingPastTheEndFillsBlankRows)
{
    GColumn* pColumn = Column();
    // Writing row 5 of an empty column makes six rows: 0 to 4 are filled with NaN in the value
    // state. That is why all six count as valid cells and just one as a valid number.
    pColumn->SetCellValue(5, 2.0);
    ASSERT_EQ(pColumn->GetNumCells(), 6u);
    for (uint64_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pColumn->GetCellState(i), kCellStateValue);
        EXPECT_TRUE(std::isnan(pColumn->GetCell(i).m_fValue));
    }
    EXPECT_EQ(pColumn->GetCell(5).m_fValue, 2.0);
    EXPECT_EQ(pColumn->GetNumValidCells(), 6u);
    EXPECT_EQ(pColumn->GetNumValidValueCells(), 1u);
    // Past the end GetCell throws while GetCellState answers with the value state, so the state
    // cannot serve as a check that a row exists.
    EXPECT_THROW(pColumn->GetCell(6), std::out_of_range);
    EXPECT_EQ(pColumn->GetCellState(6), kCellStateValue);
    // Single-cell writes announce nothing.
    EXPECT_TRUE(m_Listener.m_vHeard.empty());
}

TEST_F(GColumnCellsTest, WritesRestrictValuesAndKeepStrikes)
{
    GColumn* pColumn = Column();
    // Magnitudes are kept within limits: 1e120 is stored as 1e99, and -1e-120 as 1.1e-99, which is
    // positive although the input was negative.
    pColumn->AddValueCell(1e120);
    pColumn->AddValueCell(-1e-120);
    EXPECT_EQ(pColumn->GetCell(0).m_fValue, 1e99);
    EXPECT_EQ(pColumn->GetCell(1).m_fValue, 1.1e-99);

    pColumn->SetCellValue(0, 4.0);
    EXPECT_EQ(pColumn->m_fLiveValue, 4.0);
    // An infinity becomes a blank row: the cell turns NaN but stays in the value state, and the
    // live value keeps the last number, 4.
    pColumn->SetCellValue(0, INFINITY);
    EXPECT_TRUE(std::isnan(pColumn->GetCell(0).m_fValue));
    EXPECT_EQ(pColumn->GetCellState(0), kCellStateValue);
    EXPECT_EQ(pColumn->m_fLiveValue, 4.0);

    pColumn->SetCellState(1, kCellStateStruck);
    // SetCellValue and SetCellText change the content of a struck cell but leave the strike;
    // SetCellFromText, the path for typed input, lifts it.
    pColumn->SetCellValue(1, 3.0);
    EXPECT_EQ(pColumn->GetCellState(1), kCellStateStruck);
    pColumn->SetCellText(1, L"note");
    EXPECT_EQ(pColumn->GetCellState(1), kCellStateStruck);
    // Typing over a struck cell restores it.
    pColumn->SetCellFromText(1, L"typed");
    EXPECT_EQ(pColumn->GetCellState(1), kCellStateValue);
    EXPECT_EQ(pColumn->GetCellText(1), L"typed");
    EXPECT_EQ(pColumn->m_fLiveValue, 1.0);
}

struct SFromTextCase
{
    const char* m_pName;
    EColumnDataType m_eType;
    const wchar_t* m_pTyped;
    ECellKind m_eKind;
    double m_fValue;        // number cells
    const wchar_t* m_pText; // text cells
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class GColumnSetCellFromText : public GColumnCellsTest, public ::testing::WithParamInterface<SFromTextCase>
{
};

TEST_P(GColumnSetCellFromText, TypedTextBecomesNumberOrText)
{
    const SFromTextCase& c = GetParam();
    GColumn* pColumn = Column();
    // The type has to be set before typing, because it decides how the text is read: 12 stays a
    // text in a text column, while 12.5 becomes a number in a number column.
    pColumn->SetDataType(c.m_eType);
    pColumn->SetCellFromText(0, c.m_pTyped);
    const GCell cell = pColumn->GetCell(0);
    EXPECT_EQ(cell.GetKind(), c.m_eKind);
    EXPECT_EQ(cell.GetState(), kCellStateValue);
    if (c.m_eKind == kCellKindNumber)
        EXPECT_EQ(cell.m_fValue, c.m_fValue);
    else
        EXPECT_EQ(cell.GetText(), c.m_pText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnSetCellFromText,
    ::testing::Values(
        SFromTextCase{"Number", kColumnDataTypeNumbers, L"12.5", kCellKindNumber, 12.5, L""},
        SFromTextCase{"Word", kColumnDataTypeNumbers, L"abc", kCellKindText, 0, L"abc"},
        SFromTextCase{"NumberInTextColumn", kColumnDataTypeText, L"12", kCellKindText, 0, L"12"},
        SFromTextCase{"EmptyIsTheBlankText", kColumnDataTypeNumbers, L"", kCellKindText, 0, L""}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnCellsTest, CommaLocaleReadsTypedNumbersWithItsSeparator)
{
    UseCommaDecimalSeparator();
    GColumn* pColumn = Column();
    pColumn->SetCellFromText(0, L"2,5");
    EXPECT_EQ(pColumn->GetCell(0).m_fValue, 2.5);
}

TEST_F(GColumnCellsTest, ClearingMakesTheBlankTextInTheEmptyState)
{
    GColumn* pColumn = ColumnOf({1, 2, 3});
    pColumn->RegisterListener(m_Listener.GetID());
    pColumn->ClearCells(1, 1);
    const GCell cleared = pColumn->GetCell(1);
    // A cleared cell is not the same as a default GCell: both are in the empty state, but this one
    // is of kind text, carries the blank string and holds NaN, where a default cell is a number
    // cell with 0.0.
    EXPECT_EQ(cleared.GetKind(), kCellKindText);
    EXPECT_EQ(cleared.GetText(), QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
    EXPECT_EQ(cleared.GetState(), kCellStateEmpty);
    EXPECT_TRUE(std::isnan(cleared.m_fValue));
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 1u);
}

struct SRangeCase
{
    uint64_t m_nFirst;
    uint64_t m_nLast;
    bool m_bAccepted;
    uint64_t m_nFirstOut;
    uint64_t m_nLastOut;
};

class GColumnValidateCellRange : public GColumnCellsTest, public ::testing::WithParamInterface<SRangeCase>
{
};

TEST_P(GColumnValidateCellRange, RangeIsOrderedAndClipped)
{
    const SRangeCase& c = GetParam();
    GColumn* pColumn = ColumnOf({1, 2, 3, 4, 5});
    uint64_t nFirst = c.m_nFirst;
    uint64_t nLast = c.m_nLast;
    EXPECT_EQ(pColumn->ValidateCellRange(&nFirst, &nLast), c.m_bAccepted);
    if (c.m_bAccepted)
    {
        EXPECT_EQ(nFirst, c.m_nFirstOut);
        EXPECT_EQ(nLast, c.m_nLastOut);
    }
}

constexpr uint64_t kEnd = GColumn::kEndOfColumn;

// With five rows, 3 to 1 is turned round to 1 to 3, and 7 to 3 becomes 3 to 7 and is then clipped
// to 3 to 4. A range is refused when both ends lie past the last row, as 7 to 8 does, and so is 7
// to kEnd.
INSTANTIATE_TEST_SUITE_P(Cases, GColumnValidateCellRange,
                         ::testing::Values(SRangeCase{3, 1, true, 1, 3}, SRangeCase{7, kEnd, false, 0, 0},
                                           SRangeCase{2, 99, true, 2, 4}, SRangeCase{0, kEnd, true, 0, 4},
                                           SRangeCase{7, 3, true, 3, 4}, SRangeCase{7, 8, false, 0, 0}));

TEST_F(GColumnCellsTest, EmptyColumnRefusesEveryRange)
{
    uint64_t nFirst = 0;
    uint64_t nLast = kEnd;
    EXPECT_FALSE(Column()->ValidateCellRange(&nFirst, &nLast));
    nFirst = 0;
    nLast = 0;
    EXPECT_FALSE(Column()->ValidateCellRange(&nFirst, &nLast));
    // A refused range on an empty column ends with its first row above its last, so a loop from
    // first to last would not run.
    EXPECT_EQ(nFirst, kEnd);
    EXPECT_EQ(nLast, 0u);
}

TEST_F(GColumnCellsTest, DeletingAnnouncesOnceAndDeletingAllTwice)
{
    GColumn* pColumn = ColumnOf({1, 2, 3, 4});
    pColumn->RegisterListener(m_Listener.GetID());
    pColumn->DeleteCells(1, 2);
    ASSERT_EQ(pColumn->GetNumCells(), 2u);
    EXPECT_EQ(pColumn->GetCell(1).m_fValue, 4.0);
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 1u);
    pColumn->DeleteCells(7, kEnd);
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 1u);

    // Deleting the whole range through DeleteCells adds one message, taking the count from one to
    // two, whereas DeleteAllCells on its own sends two. The second column has its own counter so
    // that the messages do not mix.
    pColumn->DeleteCells(0, kEnd);
    EXPECT_EQ(pColumn->GetNumCells(), 0u);
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 2u);

    GColumn* pOther = ColumnOf({1, 2});
    MessageCounter otherListener;
    pOther->RegisterListener(otherListener.GetID());
    pOther->DeleteAllCells(true);
    EXPECT_EQ(otherListener.Count(GMsg::kColumnCellsChanged), 2u);
}

TEST_F(GColumnCellsTest, StrikingAnnouncesOnlyWhenAsked)
{
    GColumn* pColumn = ColumnOf({1, 2, 3});
    pColumn->RegisterListener(m_Listener.GetID());
    // The third argument chooses between striking and restoring, the fourth whether a message is
    // sent. The two messages counted at the end come from ClearCells and from the restoring call;
    // the silent strike adds none.
    pColumn->StrikeThroughOrRestoreCells(0, 1, true, false);
    EXPECT_EQ(pColumn->GetNumValidValueCells(), 1u);
    EXPECT_TRUE(m_Listener.m_vHeard.empty());
    pColumn->ClearCells(2, 2);
    pColumn->StrikeThroughOrRestoreCells(0, kEnd, false, true);
    // Restoring also makes an empty cell valid again.
    EXPECT_EQ(pColumn->GetCellState(2), kCellStateValue);
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 2u);
}

TEST_F(GColumnCellsTest, InsertingMovesLaterRowsDownOrFillsUpToTheIndex)
{
    GColumn* pColumn = ColumnOf({1, 2, 3});
    pColumn->InsertValueCell(1, 9.0);
    EXPECT_EQ(pColumn->GetValueCellVectorWithNANs(), (std::vector<double>{1, 9, 2, 3}));
    // With four rows present, row 6 leaves a gap: rows 4 and 5 are filled as blank rows, which are
    // valid cells but not valid numbers, and the column grows to seven rows.
    pColumn->InsertTextCell(6, L"far");
    ASSERT_EQ(pColumn->GetNumCells(), 7u);
    EXPECT_TRUE(pColumn->IsCellValid(4) && !pColumn->IsCellValidValue(4));
    EXPECT_EQ(pColumn->GetCellText(6), L"far");
    EXPECT_EQ(pColumn->m_fLiveValue, 6.0);
}

TEST_F(GColumnCellsTest, ReplacingFromAVectorAnnouncesTwiceAndTakesTheRange)
{
    GColumn* pColumn = ColumnOf({7});
    pColumn->RegisterListener(m_Listener.GetID());
    // The old 7 is replaced. The range starts at index 1 of the given vector and its end, 65535,
    // is cut to the last element, so 2, 3 and 4 arrive.
    pColumn->AddValueCellVector({1, 2, 3, 4}, 1, 65535);
    EXPECT_EQ(pColumn->GetValidCellVector(), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(m_Listener.Count(GMsg::kColumnCellsChanged), 2u);
    pColumn->AddValueCellVector({}, 0, 0);
    EXPECT_EQ(pColumn->GetNumCells(), 3u);
    pColumn->SetCellRangeValues(2, {8, 9});
    EXPECT_EQ(pColumn->GetValidCellVector(), (std::vector<double>{2, 3, 8, 9}));
}

TEST_F(GColumnCellsTest, ABatchAppendsAsValueAfterValueDoes)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    // The batches hold the inputs where a shortcut could part from single appends: ties for an
    // extreme, zeros of both signs in different orders, NaN at the start or end, values beyond the
    // limits, and runs that rise or fall.
    const std::vector<std::vector<double>> vBatches{
        {3.5, kNaN, 1e120, -1e-120, -7, 0.0, -0.0, kInf, -kInf, 4.25, kNaN},
        {6, 7, 8, 9, 10.5},
        {5, 5, 5},
        {5, 5, 6},
        {9, 1, 9, 1, -3, -3},
        {0.5, 0.25, 0.25, 8, 8},
        {-2, 3, 3, -2, 7},
        {-5, -1},
        {0.0, -0.0, 0.0},
        {-0.0, -0.0},
        {1, -0.0, 0.0, -0.0},
        {1, -0.0, 0.0},
        {-0.0, 0.0},
        {1e99, 1.1e-99, -1e99, -1.1e-99},
        {1e100, -1e100, 1e-100, -1e-100},
        {kNaN, kNaN},
        {kNaN, 5},
        {0.125, 2.5, 1e6 + 0.001},
        {1},
        {5},
        {},
    };
    // The rows before the batch, whether their extremes are known, and the places.
    struct SSetup
    {
        std::vector<double> vBefore;
        // With the extremes known, the append must keep the caches right; with them unknown, a
        // later scan finds them. Both ways have to give the same value and row.
        bool bExtremesKnown;
        bool bAutomaticDecimal;
        int32_t nPrecision;
    };
    const std::vector<SSetup> vSetups{
        {{2, 5}, true, false, 2},  {{2, 5}, false, false, 2}, {{2, 5}, true, true, 0},
        {{-0.0}, true, false, 3},  {{}, false, false, 1},     {{}, false, true, 0},
        {{5, 0.5}, true, true, 9},
    };
    // Bits are compared because == takes 0.0 and -0.0 as equal and a NaN as different from itself,
    // which would hide a lost sign and fail on blank rows.
    const auto SameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (std::size_t b = 0; b < vBatches.size(); ++b)
        for (std::size_t s = 0; s < vSetups.size(); ++s)
        {
            SCOPED_TRACE(testing::Message() << "batch " << b << ", setup " << s);
            const std::vector<double>& vBatch = vBatches[b];
            const SSetup& setup = vSetups[s];
            GColumn* pOneByOne = AddColumn(L"A");
            GColumn* pBatch = AddColumn(L"B");
            for (GColumn* pColumn : {pOneByOne, pBatch})
            {
                pColumn->m_bAutomaticDecimal = setup.bAutomaticDecimal;
                pColumn->SetPrecision(setup.nPrecision);
                for (double v : setup.vBefore)
                    pColumn->AddValueCell(v);
                SRealPoint range;
                if (setup.bExtremesKnown)
                {
                    // Asked for the side effect of filling the caches. The assertion needs at
                    // least one valid number, which each setup marked as known has.
                    ASSERT_TRUE(pColumn->GetValidMinMax(&range, false));
                }
                pColumn->IsSorted();
                pColumn->m_bLiveReadoutStale = false;
            }
            for (double v : vBatch)
                pOneByOne->AddValueCell(v);
            pBatch->AddValueCells(vBatch.data(), vBatch.size());

            ASSERT_EQ(pBatch->GetNumCells(), pOneByOne->GetNumCells());
            for (uint64_t i = 0; i < pBatch->GetNumCells(); ++i)
            {
                EXPECT_TRUE(SameBits(pBatch->GetCell(i).m_fValue, pOneByOne->GetCell(i).m_fValue)) << i;
                EXPECT_EQ(pBatch->GetCellState(i), pOneByOne->GetCellState(i)) << i;
                EXPECT_EQ(pBatch->GetCell(i).GetKind(), pOneByOne->GetCell(i).GetKind()) << i;
            }
            // The extremes as the caches give them, before anything rescans them.
            for (bool bPositive : {false, true})
            {
                // Equal starting values keep the comparison fair if there is no such extreme and
                // the outputs stay unwritten, as may happen with an empty column or one without
                // positive numbers.
                double fA = 0, fB = 0;
                uint64_t nA = 0, nB = 0;
                EXPECT_EQ(pBatch->GetValidMin(&fB, &nB, bPositive),
                          pOneByOne->GetValidMin(&fA, &nA, bPositive));
                EXPECT_TRUE(SameBits(fB, fA) && nB == nA) << bPositive << ": " << fB << " " << fA;
                EXPECT_EQ(pBatch->GetValidMax(&fB, &nB, bPositive),
                          pOneByOne->GetValidMax(&fA, &nA, bPositive));
                EXPECT_TRUE(SameBits(fB, fA) && nB == nA) << bPositive << ": " << fB << " " << fA;
            }
            EXPECT_TRUE(SameBits(pBatch->m_fLiveValue, pOneByOne->m_fLiveValue))
                << pBatch->m_fLiveValue << " " << pOneByOne->m_fLiveValue;
            EXPECT_EQ(pBatch->m_bLiveReadoutStale, pOneByOne->m_bLiveReadoutStale);
            EXPECT_EQ(pBatch->GetPrecision(), pOneByOne->GetPrecision());
            EXPECT_EQ(pBatch->IsSorted(), pOneByOne->IsSorted());
        }
}

// Cells of the fixture below: a number, a blank row, an empty text, a text, a struck number, a
// cleared cell and a number.
class GColumnCountsTest : public GColumnCellsTest
{
protected:
    // Rows are struck and cleared by index straight after they are added, so the order of these
    // calls fixes the layout: 0 is 1.5, 1 blank, 2 the empty text, 3 the word, 4 the struck 7, 5
    // the cleared 8 and 6 is -2. The base SetUp runs first because ColumnOf belongs to the base
    // fixture.
    void SetUp() override
    {
        GColumnCellsTest::SetUp();
        m_pMixed = ColumnOf({1.5});
        m_pMixed->AddEmptyCell();
        m_pMixed->AddTextCell(L"");
        m_pMixed->AddTextCell(L"word");
        m_pMixed->AddValueCell(7);
        m_pMixed->StrikeThroughOrRestoreCells(4, 4, true, false);
        m_pMixed->AddValueCell(8);
        m_pMixed->ClearCells(5, 5);
        m_pMixed->AddValueCell(-2);
    }

    GColumn* m_pMixed = nullptr;
};

TEST_F(GColumnCountsTest, CountsTellValidCellsNumbersAndNonEmptyCellsApart)
{
    EXPECT_EQ(m_pMixed->GetNumCells(), 7u);
    EXPECT_EQ(m_pMixed->GetNumValidCells(), 5u);      // blank row and empty text included
    EXPECT_EQ(m_pMixed->GetNumValidValueCells(), 2u); // 1.5 and -2
    EXPECT_EQ(m_pMixed->GetNumNonEmptyCells(), 4u);   // the empty text left out
    EXPECT_TRUE(m_pMixed->HasValidValueCells());
    EXPECT_EQ(m_pMixed->GetValidCellVector(), (std::vector<double>{1.5, -2}));
    EXPECT_EQ(m_pMixed->GetSelectedCellVector(1, 6), (std::vector<double>{-2}));
    // One entry for each row, so indexes match the column; what is not a valid number comes as
    // NaN, the struck 7 at row 4 among them.
    const std::vector<double> vWithNaNs = m_pMixed->GetValueCellVectorWithNANs();
    ASSERT_EQ(vWithNaNs.size(), 7u);
    EXPECT_EQ(vWithNaNs[0], 1.5);
    EXPECT_TRUE(std::isnan(vWithNaNs[4]));

    EXPECT_TRUE(m_pMixed->IsCellValid(1) && !m_pMixed->IsCellValidValue(1));
    EXPECT_TRUE(m_pMixed->IsCellValidText(2) && !m_pMixed->IsCellMeaningfulValueOrText(2));
    EXPECT_TRUE(m_pMixed->IsCellMeaningfulValueOrText(3));
    // Row 7 is past the end and answers false here, unlike GetCellState, which gives the value
    // state there.
    EXPECT_FALSE(m_pMixed->IsCellValid(4) || m_pMixed->IsCellValid(5) || m_pMixed->IsCellValid(7));

    double fValue = 0;
    EXPECT_TRUE(m_pMixed->GetMeaningfulValueOrTextCellValue(3, &fValue));
    EXPECT_EQ(fValue, 4.0);
    EXPECT_FALSE(m_pMixed->GetMeaningfulValueOrTextCellValue(2, &fValue));
    EXPECT_TRUE(m_pMixed->GetLastValidValue(&fValue));
    EXPECT_EQ(fValue, -2.0);

    // Without valid-only the stored value of any number cell answers, struck or blank.
    EXPECT_FALSE(m_pMixed->GetValidCellValue(4, &fValue, true));
    EXPECT_TRUE(m_pMixed->GetValidCellValue(4, &fValue, false));
    EXPECT_EQ(fValue, 7.0);
    EXPECT_FALSE(m_pMixed->GetValidCellValue(3, &fValue, false));

    // Valid cells are counted from zero and include blank rows and texts: rows 0, 1, 2, 3 and 6.
    // Index 4 is therefore row 6, and index 5 has no cell and gives -1.
    EXPECT_EQ(m_pMixed->ValidIndexToCellIndex(4), 6);
    EXPECT_EQ(m_pMixed->ValidIndexToCellIndex(5), -1);
    EXPECT_TRUE(m_pMixed->GetCellValueByValidIndex(4, &fValue));
    EXPECT_FALSE(m_pMixed->GetCellValueByValidIndex(1, &fValue));
}

TEST_F(GColumnCellsTest, TrailingEmptyAndNaNCellsAreLeftOutOfTheLengths)
{
    GColumn* pColumn = ColumnOf({1, 2});
    pColumn->AddEmptyCell();
    pColumn->AddTextCell(L"t");
    // The NaN replaces the text, so the rows are 1, 2, two blank rows and an empty cell. Leaving
    // out trailing empties drops the last of five; leaving out NaN as well drops three.
    pColumn->SetCellValue(3, kNaN);
    pColumn->AddCell(GCell());
    EXPECT_EQ(pColumn->GetNumberOfCellsExcludingTrailingEmpties(), 4u);
    EXPECT_EQ(pColumn->GetNumberOfCellsExcludingTrailingEmptiesOrNANs(), 2u);

    GColumn* pTexts = AddColumn(L"T");
    pTexts->AddTextCell(L"a");
    pTexts->ClearCells(0, 0);
    EXPECT_EQ(pTexts->GetNumberOfCellsExcludingTrailingEmptiesOrNANs(), 0u);
}

TEST_F(GColumnCellsTest, ValidIndexSkipsCellsThatAreNotValid)
{
    GColumn* pColumn = Column();
    pColumn->AddCell(GCell());
    pColumn->AddTextCell(L"t");
    pColumn->AddValueCell(3);
    EXPECT_EQ(pColumn->ValidIndexToCellIndex(1), 2);
}

TEST_F(GColumnCellsTest, BlankRowTextsDependOnRaw)
{
    GColumn* pColumn = Column();
    pColumn->AddEmptyCell();
    const cppstring sNaN = QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
    EXPECT_EQ(pColumn->GetCellAsText(0), sNaN);
    EXPECT_EQ(pColumn->GetCellDisplayText(0, false), L"");
    EXPECT_EQ(pColumn->GetValueAsText(0, true), sNaN);
    EXPECT_EQ(pColumn->GetCellAsText(1), L"");
    // The text given in shows that a refused call leaves the output alone. The last argument
    // decides whether a blank row is an answer at all.
    cppstring sText = L"kept";
    EXPECT_FALSE(pColumn->GetValidCellAsText(0, &sText, false));
    EXPECT_EQ(sText, L"kept");
    EXPECT_TRUE(pColumn->GetValidCellAsText(0, &sText, true));
    EXPECT_EQ(sText, sNaN);
}

TEST_F(GColumnCellsTest, FirstIndexByValueLooksAtStoredValues)
{
    GColumn* pColumn = ColumnOf({1, 3, 5});
    pColumn->StrikeThroughOrRestoreCells(1, 1, true, false);
    // Row 1 is found for 2 by its stored 3 although it is struck. When no value is large enough
    // the last argument decides between -1 and the last row, but a column that is empty or holds
    // just NaN gives -1 even then.
    EXPECT_EQ(pColumn->GetFirstIndexByValue(2, false), 1);
    EXPECT_EQ(pColumn->GetFirstIndexByValue(0, false), 0);
    EXPECT_EQ(pColumn->GetFirstIndexByValue(9, false), -1);
    EXPECT_EQ(pColumn->GetFirstIndexByValue(9, true), 2);
    EXPECT_EQ(Column()->GetFirstIndexByValue(1, true), -1);
    EXPECT_EQ(ColumnOf({kNaN})->GetFirstIndexByValue(1, true), -1);
}

struct SIntervalCase
{
    std::vector<const wchar_t*> m_vAllowed;
    int32_t m_nRequested;
    int32_t m_nExpected;
};

class GColumnDisplayInterval : public DataTest, public ::testing::WithParamInterface<SIntervalCase>
{
};

TEST_P(GColumnDisplayInterval, NearestAllowedIntervalWithTheLaterOfTwoEquallyNear)
{
    // The order of these calls matters: the allowed intervals are appended between the string for
    // automatic and the empty one that ends the list.
    OverrideStrings({{L"IDSX_PP_INTERVAL_AUTOMATIC", L"Automatic"}});
    for (const wchar_t* pAllowed : GetParam().m_vAllowed)
        AppendStrings({pAllowed});
    OverrideStrings({{L"IDSX_PP_INTERVAL_LAST", L""}});
    EXPECT_EQ(GColumn::GetValidDisplayInterval(GetParam().m_nRequested), GetParam().m_nExpected);
}

// For 7 the distances are 2 to 5 and 3 to 10, so 5 wins; 3 is equally far from 2 and 4, and the
// later entry, 4, is taken. An empty list gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, GColumnDisplayInterval,
                         ::testing::Values(SIntervalCase{{L"1", L"2", L"5", L"10"}, 7, 5},
                                           SIntervalCase{{L"2", L"4"}, 3, 4},
                                           SIntervalCase{{L"2", L"4"}, 2, 2}, SIntervalCase{{}, 7, 1}));

// Writing many values at once against SetCellValue one row after another, on the same mixed column
// whose extremes were asked for first, so that the caches hold rows the write may cover.
struct SBulkWriteCase
{
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* m_pName;
    uint64_t m_nStart;
    std::vector<double> m_vValues;
    // The live readout shows the live value: only a change makes it stale again.
    bool m_bReadoutShown = false;
};

// The same mixed column for a bulk write and for SetCellValue row after row, and the two compared.
class GColumnWriteComparison : public GColumnCellsTest
{
protected:
    // Cached: the minimum -4 at row 2, the maximum 9 at row 3, the smallest positive 3 at row 1.
    GColumn* Mixed()
    {
        // Rows 0 to 6 are 5, 3, -4, 9, a text, -4 and a struck 2.5. The second -4 is a tie that
        // the first row keeps, and 2.5 is struck before the extremes are asked for, or it would be
        // the smallest positive number.
        GColumn* pColumn = ColumnOf({5, 3, -4, 9});
        pColumn->AddTextCell(L"word");
        pColumn->AddValueCell(-4);
        pColumn->AddValueCell(2.5);
        pColumn->StrikeThroughOrRestoreCells(6, 6, true, false);
        double fExtreme = 0.0;
        pColumn->GetValidMin(&fExtreme, nullptr, false);
        return pColumn;
    }
    // Each extreme is compared by success, value and row, so a tie settled at another row counts
    // as a difference even when the values agree.
    static void ExpectSame(GColumn* pBulk, GColumn* pOneByOne)
    {
        ASSERT_EQ(pBulk->GetNumCells(), pOneByOne->GetNumCells());
        for (uint64_t i = 0; i < pBulk->GetNumCells(); ++i)
        {
            const GCell& a = pBulk->GetCellVector()[i];
            const GCell& b = pOneByOne->GetCellVector()[i];
            ASSERT_TRUE(a.GetState() == b.GetState() && a.GetKind() == b.GetKind() &&
                        a.GetText() == b.GetText() &&
                        std::bit_cast<uint64_t>(a.m_fValue) == std::bit_cast<uint64_t>(b.m_fValue))
                << "row " << i << ": " << a.m_fValue << " against " << b.m_fValue;
        }
        EXPECT_EQ(std::bit_cast<uint64_t>(pBulk->m_fLiveValue),
                  std::bit_cast<uint64_t>(pOneByOne->m_fLiveValue))
            << pBulk->m_fLiveValue << " against " << pOneByOne->m_fLiveValue;
        EXPECT_EQ(pBulk->m_bLiveReadoutStale, pOneByOne->m_bLiveReadoutStale);
        EXPECT_EQ(pBulk->GetPrecision(), pOneByOne->GetPrecision());
        for (bool bPositive : {false, true})
        {
            double fA = 0.0, fB = 0.0;
            uint64_t nA = 0, nB = 0;
            EXPECT_EQ(pBulk->GetValidMin(&fA, &nA, bPositive), pOneByOne->GetValidMin(&fB, &nB, bPositive));
            EXPECT_EQ(fA, fB);
            EXPECT_EQ(nA, nB);
            EXPECT_EQ(pBulk->GetValidMax(&fA, &nA, bPositive), pOneByOne->GetValidMax(&fB, &nB, bPositive));
            EXPECT_EQ(fA, fB);
            EXPECT_EQ(nA, nB);
        }
    }
};

class GColumnBulkWrite : public GColumnWriteComparison, public ::testing::WithParamInterface<SBulkWriteCase>
{
};

TEST_P(GColumnBulkWrite, LeavesTheColumnAsOneRowAfterAnotherWould)
{
    const SBulkWriteCase& c = GetParam();
    auto mixed = [this, &c]
    {
        GColumn* pColumn = Mixed();
        pColumn->m_bLiveReadoutStale = !c.m_bReadoutShown;
        return pColumn;
    };
    GColumn* pBulk = mixed();
    GColumn* pOneByOne = mixed();
    pBulk->SetCellValues(c.m_nStart, c.m_vValues);
    for (std::size_t i = 0; i < c.m_vValues.size(); ++i)
        pOneByOne->SetCellValue(c.m_nStart + i, c.m_vValues[i]);
    ExpectSame(pBulk, pOneByOne);

    // Fresh columns for the second comparison, as the first pair has been written.
    // SetCellRangeValues is held to restricting each value before storing it, so the row-by-row
    // side passes its values through RestrictReal first.
    GColumn* pRange = mixed();
    GColumn* pRestricted = mixed();
    pRange->SetCellRangeValues(c.m_nStart, c.m_vValues);
    for (std::size_t i = 0; i < c.m_vValues.size(); ++i)
        pRestricted->SetCellValue(c.m_nStart + i, GUtils::RestrictReal(c.m_vValues[i]));
    ExpectSame(pRange, pRestricted);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Rows enough for several blocks of a bulk write: whole numbers up to row nWhole, then numbers that
// need two, then three places.
std::vector<double> ManyRows(std::size_t nCount, std::size_t nWhole)
{
    std::vector<double> vValues(nCount);
    // Values cycle from -40 to 59. With nWhole 2500, row 2499 is 59, row 2500 is -39.75 and row
    // 2800 is -39.875, so the needed decimal places rise from none to two and then to three.
    for (std::size_t i = 0; i < nCount; ++i)
        vValues[i] = static_cast<double>(i % 100) - 40.0 +
                     (i < nWhole         ? 0.0
                      : i < nWhole + 300 ? 0.25
                                         : 0.125);
    return vValues;
}

// ManyRows with the given rows replaced.
std::vector<double> ManyRows(std::size_t nCount, std::vector<std::pair<std::size_t, double>> vRows)
{
    // Passing nCount as the number of whole rows leaves no fractions. Each listed row must be
    // below nCount, as nothing here checks it.
    std::vector<double> vValues = ManyRows(nCount, nCount);
    for (const auto& [nRow, fValue] : vRows)
        vValues[nRow] = fValue;
    return vValues;
}

// ManyRows whose rows from nFirst on are NaN.
std::vector<double> NaNsFrom(std::size_t nCount, std::size_t nFirst)
{
    std::vector<double> vValues = ManyRows(nCount, nCount);
    std::fill(vValues.begin() + static_cast<std::ptrdiff_t>(nFirst), vValues.end(), kNaN);
    return vValues;
}

// ManyRows with every other row NaN, as a spectrum leaves the rows of another spectrometer's
// wavelengths; the rows listed take the given value (another NaN, say) instead.
std::vector<double> EveryOtherNaN(std::size_t nCount, std::vector<std::pair<std::size_t, double>> vRows)
{
    std::vector<double> vValues = ManyRows(nCount, nCount);
    for (std::size_t i = 1; i < nCount; i += 2)
        vValues[i] = kNaN;
    for (const auto& [nRow, fValue] : vRows)
        vValues[nRow] = fValue;
    return vValues;
}

// These are NaN for isnan as well; just their bits differ from the quiet NaN, so the bitwise
// comparison of rows is what tells whether they were stored as given or replaced.
const double kNegativeNaN = -std::numeric_limits<double>::quiet_NaN();
const double kSignallingNaN = std::numeric_limits<double>::signaling_NaN();

// The start row shifts the pattern: EveryOtherNaN begun at row 1 puts its NaNs on the even rows 2,
// 4 and so on, over the cached minimum and the text. A start at 9 on seven rows also makes rows 7
// and 8 blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnBulkWrite,
    ::testing::Values(
        // Over the rows of the cached extremes, the text and the struck row.
        SBulkWriteCase{"OverTheCachedExtremes", 0, {1, 2, 3, 4, 5.125, 6, 7}},
        // Before the cached rows and not on them: a tie leaves the caches at their rows.
        SBulkWriteCase{"TieBeforeTheCachedMinimum", 0, {-4}},
        SBulkWriteCase{"TieBeforeTheCachedMaximum", 0, {9}},
        // After them: a new extreme is taken, the first row of a tie keeps it.
        SBulkWriteCase{"AfterTheCachedExtremes", 7, {-7, 12, -7, 12}},
        SBulkWriteCase{"PastTheEndWithAGap", 9, {1e-120, -1e120, kInf, -kInf, kNaN, 0.333}},
        SBulkWriteCase{"InfinitiesAndNaNOverAStruckRow", 6, {kInf, kNaN, -0.0}},
        SBulkWriteCase{"Nothing", 1, {}},
        // Many rows: the places rise in the third block and again later in it.
        SBulkWriteCase{"PlacesRiseInALaterBlock", 0, ManyRows(3000, 2500)},
        // Values stored otherwise than given, in a later block than the first.
        SBulkWriteCase{"RestrictedValuesInALaterBlock", 3,
                       ManyRows(2600, {{2000, 1e-120},
                                       {2100, -1e120},
                                       {2200, kInf},
                                       {2300, -kInf},
                                       {2400, -0.0},
                                       {2500, kNaN},
                                       {2599, 5e-100}})},
        // New extremes past the cached ones; the last blocks are NaN, which the live value skips.
        SBulkWriteCase{"NaNsEndTheWrite", 7, NaNsFrom(2100, 700)},
        SBulkWriteCase{"NaNsEndTheWriteWhileTheReadoutIsShown", 7, NaNsFrom(2100, 700), true},
        // A zero does not replace a live zero of the other sign.
        SBulkWriteCase{"ZerosOfBothSignsEndTheWrite", 7, {1.5, 0.0, -0.0, kNaN}},
        SBulkWriteCase{"ZerosOfBothSignsEndTheWriteWhileTheReadoutIsShown", 7, {1.5, 0.0, -0.0}, true},
        // The live value 2.5 (of the struck row) again and again: the shown readout stays as it is.
        SBulkWriteCase{"TheLiveValueAgainWhileTheReadoutIsShown", 7, {2.5, kNaN, 2.5}, true},
        SBulkWriteCase{"AChangeWhileTheReadoutIsShown", 7, {2.5, 3.5, 2.5}, true},
        // Blank rows between the values, over the existing rows and on into new ones, with the readout
        // shown and not; NaNs of other bits are stored as the quiet NaN, in a later block than the first.
        SBulkWriteCase{"EveryOtherRowNaN", 0, EveryOtherNaN(2600, {})},
        SBulkWriteCase{"EveryOtherRowNaNWhileTheReadoutIsShown", 1, EveryOtherNaN(2600, {}), true},
        SBulkWriteCase{"EveryOtherRowNaNAndOtherNaNsInALaterBlock", 3,
                       EveryOtherNaN(2600, {{1500, kNegativeNaN}, {2598, kSignallingNaN}})},
        SBulkWriteCase{"OtherNaNsOnly", 2, {kNegativeNaN, kSignallingNaN, kNegativeNaN}}),
    [](const ::testing::TestParamInfo<SBulkWriteCase>& info) { return info.param.m_pName; });

// Values written at listed rows against SetCellValue at each row in turn, on the mixed column: rows
// between are left alone, cells with a text or a strike and the cached extremes' rows included; the
// notices heard are the same (none). Rows that step evenly are also written by their first row and step.
struct SRowsWriteCase
{
    const char* m_pName;
    std::vector<uint64_t> m_vRows;
    std::vector<double> m_vValues;
    bool m_bReadoutShown = false;
};

class GColumnRowsWrite : public GColumnWriteComparison, public ::testing::WithParamInterface<SRowsWriteCase>
{
};

TEST_P(GColumnRowsWrite, LeavesTheColumnAsSetCellValueAtEachRowWould)
{
    const SRowsWriteCase& c = GetParam();
    // The write takes one count for both arrays, so a shorter list would be read past its end.
    ASSERT_EQ(c.m_vRows.size(), c.m_vValues.size());
    MessageCounter heardBulk;
    MessageCounter heardOneByOne;
    auto mixed = [&c](MessageCounter& listener, GColumn* pColumn)
    {
        pColumn->m_bLiveReadoutStale = !c.m_bReadoutShown;
        // A row between the written ones holds a value of its own; the extremes are known again.
        pColumn->SetCellValue(1, 7.75);
        double fExtreme = 0.0;
        pColumn->GetValidMin(&fExtreme, nullptr, false);
        // Registered last, so that the setup's own writes are not heard.
        pColumn->RegisterListener(listener.GetID());
        return pColumn;
    };
    GColumn* pBulk = mixed(heardBulk, Mixed());
    GColumn* pOneByOne = mixed(heardOneByOne, Mixed());
    pBulk->SetCellValuesAtRows(c.m_vRows.data(), c.m_vValues.data(), c.m_vValues.size());
    for (std::size_t i = 0; i < c.m_vValues.size(); ++i)
        pOneByOne->SetCellValue(c.m_vRows[i], c.m_vValues[i]);
    ExpectSame(pBulk, pOneByOne);
    std::vector<GMsg::EMessage> vBulk, vOneByOne;
    for (const auto& heard : heardBulk.m_vHeard)
        vBulk.push_back(heard.first);
    for (const auto& heard : heardOneByOne.m_vHeard)
        vOneByOne.push_back(heard.first);
    EXPECT_EQ(vBulk, vOneByOne);

    // The search looks for a neighbouring pair whose distance differs from the first one; finding
    // none means an even step. The subtraction is unsigned and may wrap: 5, 2, 9 gives a huge
    // first step and then 7, so it is not taken as stepping. The size test comes first because
    // index 1 must exist.
    const bool bStepping =
        c.m_vRows.size() > 1 &&
        std::adjacent_find(c.m_vRows.begin(), c.m_vRows.end(), [&c](uint64_t a, uint64_t b)
                           { return b - a != c.m_vRows[1] - c.m_vRows[0]; }) == c.m_vRows.end();
    if (!bStepping)
        return;
    MessageCounter heardStepping;
    // A fresh column is written by first row and step, then held against the row-by-row column,
    // which has only been read since its own write.
    GColumn* pStepping = mixed(heardStepping, Mixed());
    pStepping->SetCellValuesStepping(c.m_vRows[0], c.m_vRows[1] - c.m_vRows[0], c.m_vValues.data(),
                                     c.m_vValues.size());
    ExpectSame(pStepping, pOneByOne);
    EXPECT_EQ(heardStepping.m_vHeard.size(), heardOneByOne.m_vHeard.size());
}

// Every other row from nFirst, as one of two interleaved spectrometers' rows.
std::vector<uint64_t> EveryOtherRow(uint64_t nFirst, std::size_t nCount)
{
    std::vector<uint64_t> vRows(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        vRows[i] = nFirst + 2 * i;
    return vRows;
}

// In the tie case -1 overwrites the cached maximum at row 3 and 9 comes back at rows 5 and 9, so a
// cache left as it was would name a wrong row. Rows skipped past the end become blank, as 7 to 11
// do before row 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnRowsWrite,
    ::testing::Values(
        // Over the cached minimum (row 2), the text (row 4) and the struck row (6).
        SRowsWriteCase{"EvenRowsOverTextStrikeAndTheCachedMinimum", {0, 2, 4, 6}, {1, 8, 2, 3}},
        SRowsWriteCase{"EvenRowsWhileTheReadoutIsShown", {0, 2, 4, 6}, {2.5, 8, 2, 2.5}, true},
        SRowsWriteCase{"TieBeforeTheCachedMaximumPastTheEnd", {3, 5, 7, 9, 11}, {-1, 9, 4, 9, 0.5}},
        SRowsWriteCase{"UnevenRowsAndARowTwice", {0, 3, 3, 5, 12}, {-6, 1.5, 2.25, 11, -0.0}},
        SRowsWriteCase{"ZerosOfBothSignsLast", {2, 8, 9}, {1.5, 0.0, -0.0}, true},
        SRowsWriteCase{"OneRow", {20}, {0.125}},
        SRowsWriteCase{"Nothing", {}, {}},
        // Values SetCellValue stores otherwise, early and late in the list.
        SRowsWriteCase{"InfinitiesNaNAndRestrictedValues", {0, 2, 4, 6, 8, 10},
                       {1e-120, -1e120, kInf, -kInf, kNaN, 0.333}},
        SRowsWriteCase{"ANaNLastOverTheStruckRow", {2, 4, 6}, {3.5, 4.5, kNaN}},
        SRowsWriteCase{"OutOfOrder", {5, 2, 9}, {1, 2, 3}},
        SRowsWriteCase{"ManyOddRowsWhosePlacesRise", EveryOtherRow(1, 3000), ManyRows(3000, 2500)},
        SRowsWriteCase{"ManyEvenRowsWithANaNLate", EveryOtherRow(0, 3000), ManyRows(3000, {{2900, kNaN}}),
                       true},
        SRowsWriteCase{"ManyRowsSteppingByThree", [] {
                           std::vector<uint64_t> v(2000);
                           for (std::size_t i = 0; i < v.size(); ++i)
                               v[i] = 2 + 3 * i;
                           return v;
                       }(),
                       ManyRows(2000, 1000)}),
    [](const ::testing::TestParamInfo<SRowsWriteCase>& info) { return info.param.m_pName; });

TEST_F(GColumnCellsTest, FileIntervalsOfferTheCommonSteps)
{
    // Unlike the parameter test, no strings are overridden here: 10 is itself an allowed interval,
    // and 7 goes to 5 as the nearest.
    EXPECT_EQ(GColumn::GetValidDisplayInterval(10), 10);
    EXPECT_EQ(GColumn::GetValidDisplayInterval(7), 5);
}
} // namespace
