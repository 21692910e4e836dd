/*
 * Checks the operations of a data set that work across rows: sorting by a key column, blanking
 * times by a state value, deleting one row and clearing everything. The tests build columns that
 * share row indices inside a data set of m_pWorld, run the operation and read the cells back.
 * Values are chosen so that a cell tells which row it came from, either through a separate
 * row-number column or through numbers such as 10 plus the row. That is how a test can tell a row
 * that moved as a whole from cells that were shuffled apart.
 */
#include "Data/DataTestSupport.h"

#include <algorithm>

namespace
{
class GDataSetRowsTest : public DataTest
{
protected:
    // Key 3, blank, 1, "b", 2, "a"; the row number beside it.
    void MakeRun()
    {
        // Each call builds another data set and overwrites the three pointers, so nothing kept
        // from an earlier call may be read through them.
        m_pSet = m_pWorld->AddNewDataSet(L"Run");
        m_pKey = m_pSet->AddNewColumn(L"Key");
        m_pKey->AddValueCell(3.0);
        m_pKey->AddEmptyCell();
        m_pKey->AddValueCell(1.0);
        m_pKey->AddTextCell(L"b");
        m_pKey->AddValueCell(2.0);
        m_pKey->AddTextCell(L"a");
        m_pRow = m_pSet->AddNewColumn(L"Row");
        // The value equals the cell's first index, so after a sort it can be used to look up where
        // the row came from.
        for (double f : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0})
            m_pRow->AddValueCell(f);
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pKey = nullptr;
    GColumn* m_pRow = nullptr;
};

TEST_F(GDataSetRowsTest, SortKeepsEveryRowWithItsKeyInTheCellOrder)
{
    for (const bool bAscending : {true, false})
    {
        MakeRun();
        // Must be a copy: the sort rearranges the cells, and the old order is needed for the
        // comparison. The vector read after the sort can be a reference.
        const std::vector<GCell> vKeyBefore = m_pKey->GetCellVector();
        MessageCounter listener;
        m_pKey->RegisterListener(listener.GetID());
        m_pRow->RegisterListener(listener.GetID());
        // The key column is listed along with the row column; being the sort key alone would not
        // move its cells.
        m_pSet->Sort(m_pKey->GetID(), {m_pKey->GetID(), m_pRow->GetID()}, bAscending);

        const std::vector<GCell>& vKey = m_pKey->GetCellVector();
        ASSERT_EQ(vKey.size(), 6u);
        // Both directions are stated as "not out of order", so equal neighbours would pass as
        // well.
        for (std::size_t i = 0; i + 1 < vKey.size(); ++i)
            EXPECT_FALSE(bAscending ? vKey[i + 1] < vKey[i] : vKey[i + 1] > vKey[i]) << i;
        // Each row's cells moved together.
        for (std::size_t i = 0; i < vKey.size(); ++i)
        {
            double fRow = 0.0;
            ASSERT_TRUE(m_pRow->GetValidCellValue(i, &fRow, true));
            // With 1.0 on top, for example, the row column reads 2, and index 2 of the old cells
            // is where 1.0 stood.
            const GCell& original = vKeyBefore[static_cast<std::size_t>(fRow)];
            EXPECT_EQ(vKey[i].GetText(), original.GetText());
            EXPECT_TRUE(vKey[i] == original ||
                        (std::isnan(vKey[i].m_fValue) && std::isnan(original.m_fValue)));
        }
        // Only the valid numbers are collected, which leaves 1, 2, 3 or its reverse whatever
        // places the text and blank cells take.
        std::vector<double> vNumbers;
        for (const GCell& cell : vKey)
        {
            if (cell.IsValidNumber())
                vNumbers.push_back(cell.m_fValue);
        }
        EXPECT_EQ(vNumbers, bAscending ? (std::vector<double>{1, 2, 3}) : (std::vector<double>{3, 2, 1}));
        // The blank row ranks after every number either way.
        const auto itBlank = std::find_if(
            vKey.begin(), vKey.end(),
            [](const GCell& c) { return c.GetKind() == kCellKindNumber && std::isnan(c.m_fValue); });
        const auto itLastNumber =
            std::find_if(vKey.rbegin(), vKey.rend(), [](const GCell& c) { return c.IsValidNumber(); });
        // Turns the reverse iterator into a forward index. If the last number is at index 2 of six
        // cells, rend minus the iterator is 3, and one less gives 2.
        EXPECT_GT(itBlank - vKey.begin(), vKey.rend() - itLastNumber - 1);
        // Two columns were listed, and two messages arrive in total, however many cells moved.
        EXPECT_EQ(listener.Count(GMsg::kColumnCellsChanged), 2u);
        m_pWorld->DestroyDataWorld();
    }
}

TEST_F(GDataSetRowsTest, SortReordersOnlyTheListedColumnsAndEvensTheirLengths)
{
    MakeRun();
    // Eight cells against the key's six, and two in the next column: one is longer than the sorted
    // range, the other shorter.
    GColumn* pLong = ColumnOf({10, 11, 12, 13, 14, 15, 16, 17}, m_pSet);
    GColumn* pShort = ColumnOf({20, 21}, m_pSet);
    m_pSet->Sort(m_pKey->GetID(), {m_pRow->GetID(), pLong->GetID(), pShort->GetID()}, true);
    // The key column is not listed: it stays.
    EXPECT_EQ(m_pKey->GetCellAsText(0), L"3");
    double fFirstRow = 0.0;
    ASSERT_TRUE(m_pRow->GetValidCellValue(0, &fFirstRow, true));
    double fLongFirst = 0.0;
    ASSERT_TRUE(pLong->GetValidCellValue(0, &fLongFirst, true));
    // The expected value is worked out from the row that came first, so the test does not depend
    // on whether text or numbers rank first. With row 2 on top, the long column must start with
    // 12.
    EXPECT_EQ(fLongFirst, 10.0 + fFirstRow);
    // A longer column keeps its extra rows in their order, a shorter one is filled up.
    EXPECT_EQ(pLong->GetValueCellVectorWithNANs().back(), 17.0);
    // Indices 6 and 7 lie past the six key cells, so 16 and 17 stay where they were.
    EXPECT_EQ(pLong->GetValueCellVectorWithNANs()[6], 16.0);
    EXPECT_EQ(pShort->GetNumCells(), 6u);
    // The four cells added to reach six count as cells but not as valid values.
    EXPECT_EQ(pShort->GetNumValidValueCells(), 2u);
}

TEST_F(GDataSetRowsTest, ErasingTimesBlanksTheRowsThatHoldTheValue)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    GColumn* pTime = ColumnOf({0.0, 0.5, 1.0, 1.5}, pSet);
    // The column is marked as the time by its match tag; it is never given a name here.
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pState = ColumnOf({1.0, 0.0, 1.0, kNaN}, pSet);
    // Rows 0 and 2 hold 1.0, so the times 0.0 and 1.0 become blank, and the answer is the number
    // of rows hit.
    EXPECT_EQ(pSet->EraseTimeForColAndValue(pState->GetID(), 1.0), 2u);
    // NaN matches no row, not even row 3 which holds it, so the time 1.5 survives.
    EXPECT_EQ(pSet->EraseTimeForColAndValue(pState->GetID(), kNaN), 0u);
    const std::vector<double> vTimes = pTime->GetValueCellVectorWithNANs();
    EXPECT_TRUE(std::isnan(vTimes[0]));
    EXPECT_EQ(vTimes[1], 0.5);
    EXPECT_TRUE(std::isnan(vTimes[2]));
    EXPECT_EQ(vTimes[3], 1.5);
}

TEST_F(GDataSetRowsTest, DeletingARowRemovesItOnlyWhenNothingButTheTimeKeepsAValue)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    GColumn* pTime = ColumnOf({0, 1, 2}, pSet);
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pA = ColumnOf({10, 11, 12}, pSet);
    GColumn* pB = ColumnOf({20, 21, 22}, pSet);

    // Row 1 of the second column still holds 21, so the row stays although removal is allowed. The
    // ID that names no column is passed over.
    pSet->DeleteRowDataAtIndexForColumns(1, {pA->GetID(), 987654321}, true, true);
    EXPECT_EQ(pA->GetCellState(1), kCellStateEmpty);
    EXPECT_EQ(pTime->GetNumCells(), 3u);

    // Now the time alone has a value in row 1, but the third argument is false and the row stays.
    // The next call blanks nothing more and passes true, which takes the row out of all three
    // columns.
    pSet->DeleteRowDataAtIndexForColumns(1, {pB->GetID()}, false, true);
    EXPECT_EQ(pTime->GetNumCells(), 3u);
    pSet->DeleteRowDataAtIndexForColumns(1, {}, true, true);
    for (const GColumn* pColumn : {pTime, pA, pB})
        EXPECT_EQ(pColumn->GetNumCells(), 2u);
    EXPECT_EQ(pB->GetValueCellVectorWithNANs(), (std::vector<double>{20, 22}));
}

TEST_F(GDataSetRowsTest, ClearingAllDataDropsCellsAndLiveValues)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    GColumn* pA = ColumnOf({1, 2}, pSet);
    GColumn* pB = ColumnOf({3}, pSet);
    EXPECT_EQ(pA->m_fLiveValue, 2.0);
    // Cleared by hand, so that the true found afterwards can only come from the clearing.
    pA->m_bLiveReadoutStale = false;
    pSet->ClearAllColumnData();
    EXPECT_EQ(pA->GetNumCells() + pB->GetNumCells(), 0u);
    EXPECT_TRUE(std::isnan(pA->m_fLiveValue));
    EXPECT_TRUE(pA->m_bLiveReadoutStale);

    pB->AddValueCell(5.0);
    // Unlike ClearAllColumnData, this drops the cells but leaves the live value at the last number
    // added.
    pSet->DeleteAllCells();
    EXPECT_EQ(pB->GetNumCells(), 0u);
    EXPECT_EQ(pB->m_fLiveValue, 5.0);
}
} // namespace
