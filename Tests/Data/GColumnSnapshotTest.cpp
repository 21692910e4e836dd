/*
 * Checks the binary snapshot of a data world's columns, byte for byte on writing and cell by cell
 * on reading. The tests build columns, save them to a temporary file, empty or change the columns
 * and read the bytes back into the same world. A record holds the column's full name, a cell count
 * and the cells, and reading finds the column by that name, so it must exist beforehand. The
 * damage tests cut or patch saved bytes and check that a failing read tells where it stopped,
 * keeps the columns already read and leaves the damaged one as it was.
 */
#include "Data/DataTestSupport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Bytes of the snapshot as the machine writes them.
template <class T> std::string Bytes(const T& value)
{
    // Copies the value's own memory, so width and byte order follow from its type. Callers
    // therefore spell the type out: int32_t(1) gives 4 bytes, uint64_t(2) gives 8.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
// Text is stored as one 32-bit unit per wchar_t with a zero unit at the end and no length in
// front. "Run|X" takes 6 units, 24 bytes, and an empty text still takes 4.
std::string Units(const cppstring& sText)
{
    std::string s;
    for (wchar_t c : sText)
        s += Bytes(static_cast<int32_t>(c));
    return s + Bytes(int32_t(0));
}

class GColumnSnapshotTest : public DataTest
{
protected:
    // The file is closed before it is read back, since stdio may hold the last bytes in its buffer
    // until then. The bytes are returned even when saving reports false, so a test can check both.
    std::string Save(bool* pResult = nullptr)
    {
        const std::string sPath = TempFile("snapshot.bin");
        FILE* pFile = std::fopen(sPath.c_str(), "wb");
        const bool bResult = m_pWorld->SaveColumnsAsBinaryData(pFile);
        std::fclose(pFile);
        if (pResult != nullptr)
            *pResult = bResult;
        return ReadFileBytes(sPath);
    }
    // Save and Read share one file name. Save has already returned its bytes as a string, so a
    // test can cut or patch them and write them over the old file here.
    bool Read(const std::string& sBytes, cppstring* pStoppedAt = nullptr)
    {
        const std::string sPath = TempFile("snapshot.bin");
        WriteFileBytes(sPath, sBytes);
        FILE* pFile = std::fopen(sPath.c_str(), "rb");
        const bool bResult = m_pWorld->ReadColumnsAsBinaryData(pFile, pStoppedAt);
        std::fclose(pFile);
        return bResult;
    }
    // Sets number and text whatever the kind is. Callers pass 0.0 or an empty text for the field
    // that the kind does not use.
    static GCell Cell(ECellState eState, ECellKind eKind, double fValue, const cppstring& sText)
    {
        GCell cell;
        cell.SetState(eState);
        cell.SetKind(eKind);
        cell.m_fValue = fValue;
        cell.SetText(sText);
        return cell;
    }
};

TEST_F(GColumnSnapshotTest, LayoutIsNameCountAndCellRecordsInMachineOrder)
{
    GColumn* pColumn = AddColumn(L"X");
    pColumn->AddValueCell(2.5);
    pColumn->AddTextCell(L"ab");
    bool bResult = false;
    const std::string sBytes = Save(&bResult);
    EXPECT_TRUE(bResult);
    // 24 bytes of name, 8 of count, 16 for the number cell (state, kind, double) and 20 for the
    // text cell (state, kind, three units): 68 in all, with nothing between the parts.
    const std::string sExpected = Units(L"Run|X") + Bytes(uint64_t(2)) + Bytes(int32_t(1)) +
                                  Bytes(int32_t(1)) + Bytes(2.5) + Bytes(int32_t(1)) + Bytes(int32_t(2)) +
                                  Units(L"ab");
    EXPECT_EQ(sBytes, sExpected);
}

// Long runs of number cells are laid out in blocks; texts and unusual states between and after them keep
// their places, and every record is the cell's own.
TEST_F(GColumnSnapshotTest, LongColumnIsWrittenRecordByRecordAcrossBlocks)
{
    GColumn* pColumn = AddColumn(L"X");
    constexpr int kCells = 2600;
    for (int i = 0; i < kCells; ++i)
    {
        // Two texts lie side by side at 1023 and 1024 and one stands alone at 2500. That leaves
        // runs of 1023, 1475 and 99 numbers that must join up with the texts in the right order.
        if (i == 1023 || i == 1024 || i == 2500)
            pColumn->AddTextCell(L"t" + std::to_wstring(i));
        else
            pColumn->AddValueCell(0.5 * i);
    }
    pColumn->SetCellState(7, kCellStateStruck);
    pColumn->SetCellState(1024, kCellStateEmpty);
    pColumn->SetCellState(2047, kCellStateEmpty);
    // A state that only damage gives goes out as it is.
    pColumn->SetCellState(kCells - 1, static_cast<ECellState>(0));
    std::string sExpected = Units(L"Run|X") + Bytes(uint64_t(kCells));
    // The expected bytes come from the cells as they are after the state changes, so the test
    // holds whatever SetCellState does to the rest of a cell.
    for (const GCell& cell : pColumn->GetCellVector())
    {
        sExpected +=
            Bytes(static_cast<int32_t>(cell.GetState())) + Bytes(static_cast<int32_t>(cell.GetKind()));
        // The kind alone chooses between text and double; a struck or empty state does not leave
        // the field out.
        sExpected += cell.GetKind() == kCellKindText ? Units(cell.GetText()) : Bytes(cell.m_fValue);
    }
    bool bResult = false;
    EXPECT_EQ(Save(&bResult), sExpected);
    EXPECT_TRUE(bResult);
}

struct SRoundTripCase
{
    const char* m_pName;
    ECellState m_eState;
    ECellKind m_eKind;
    double m_fValue;
    const wchar_t* m_pText;
};

class GColumnSnapshotRoundTripTest : public GColumnSnapshotTest,
                                     public ::testing::WithParamInterface<SRoundTripCase>
{
};

TEST_P(GColumnSnapshotRoundTripTest, CellComesBackWithStateKindAndStoredField)
{
    const SRoundTripCase& c = GetParam();
    GColumn* pColumn = AddColumn(L"X");
    pColumn->AddValueCell(1.0);
    // Row 1 is one past the end here, so setting it lengthens the column to the two cells expected
    // after the read.
    pColumn->SetCell(1, Cell(c.m_eState, c.m_eKind, c.m_fValue, c.m_pText));
    const std::string sBytes = Save();
    // Removes the cells but leaves the column in its data set, where the read must find it by
    // name.
    pColumn->DeleteData();
    ASSERT_TRUE(Read(sBytes));
    ASSERT_EQ(pColumn->GetNumCells(), 2u);
    const GCell cell = pColumn->GetCell(1);
    EXPECT_EQ(cell.GetState(), c.m_eState);
    EXPECT_EQ(cell.GetKind(), c.m_eKind);
    if (c.m_eKind == kCellKindNumber)
    {
        // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct round trip.
        if (std::isnan(c.m_fValue))
            EXPECT_TRUE(std::isnan(cell.m_fValue));
        else
            EXPECT_EQ(cell.m_fValue, c.m_fValue);
    }
    else
        EXPECT_EQ(cell.GetText(), cppstring(c.m_pText));
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// within the suite, so a new case needs an m_pName of that form.
INSTANTIATE_TEST_SUITE_P(
    States, GColumnSnapshotRoundTripTest,
    ::testing::Values(SRoundTripCase{"Number", kCellStateValue, kCellKindNumber, -3.25e-7, L""},
                      SRoundTripCase{"BlankRow", kCellStateValue, kCellKindNumber, kNaN, L""},
                      SRoundTripCase{"EmptyKeepsNaN", kCellStateEmpty, kCellKindNumber, kNaN, L""},
                      SRoundTripCase{"StruckKeepsValue", kCellStateStruck, kCellKindNumber, 7.0, L""},
                      SRoundTripCase{"Text", kCellStateValue, kCellKindText, 0.0, L"ab"},
                      SRoundTripCase{"EmptyText", kCellStateValue, kCellKindText, 0.0, L""},
                      SRoundTripCase{"StruckTextBeyondBasicPlane", kCellStateStruck, kCellKindText, 0.0,
                                     L"\U0001F600 x"}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnSnapshotTest, CalculatedAndEmptyColumnsAreNotStored)
{
    GColumn* pInput = AddColumn(L"In");
    GColumn* pCalc = CalculatedColumn(L"", {pInput});
    pCalc->AddValueCell(4.0);
    AddColumn(L"Empty", static_cast<GDataSet*>(pInput->m_pParent));
    bool bResult = true;
    // Nothing qualifies yet: "In" and "Empty" have no cells, and the calculated column is left out
    // in spite of its 4.0. Saving then writes no bytes and returns false; bResult starts as true
    // to show that.
    EXPECT_TRUE(Save(&bResult).empty());
    EXPECT_FALSE(bResult);

    pInput->AddValueCell(2.0);
    const std::string sBytes = Save(&bResult);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(sBytes,
              Units(L"Run|In") + Bytes(uint64_t(1)) + Bytes(int32_t(1)) + Bytes(int32_t(1)) + Bytes(2.0));
}

TEST_F(GColumnSnapshotTest, FullNamesTellDataSetsApartAndAnUnknownNameStopsTheReading)
{
    // Both columns bear the same name, "Values", so the data set's part of the full name is what
    // tells them apart.
    GColumn* pFirst = ColumnOf({1.0, 2.0}, AddDataSet(L"Run 1"));
    GColumn* pSecond = ColumnOf({3.0}, AddDataSet(L"Run 2"));
    GColumn* pAfter = AddColumn(L"After", static_cast<GDataSet*>(pSecond->m_pParent));
    pAfter->AddValueCell(5.0);
    const std::string sBytes = Save();
    for (GColumn* pColumn : {pFirst, pSecond, pAfter})
        pColumn->DeleteData();
    ASSERT_TRUE(Read(sBytes));
    EXPECT_EQ(pFirst->GetValueCellVectorWithNANs(), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(pSecond->GetValueCellVectorWithNANs(), (std::vector<double>{3.0}));

    for (GColumn* pColumn : {pFirst, pSecond, pAfter})
        pColumn->DeleteData();
    // The saved record still says "Run 2", so no column matches it any more.
    static_cast<GDataSet*>(pSecond->m_pParent)->m_sName = L"Renamed";
    cppstring sStoppedAt;
    EXPECT_FALSE(Read(sBytes, &sStoppedAt));
    EXPECT_EQ(sStoppedAt, L"Run 2|Values");
    EXPECT_EQ(pFirst->GetNumCells(), 2u);
    EXPECT_EQ(pSecond->GetNumCells(), 0u);
    // The record of this column is intact, but it lies behind the unknown name, where the reading
    // has already stopped.
    EXPECT_EQ(pAfter->GetNumCells(), 0u);
}

TEST_F(GColumnSnapshotTest, RestoredColumnResetsItsCachesAndAnnouncesItsCellsOnce)
{
    GColumn* pColumn = ColumnOf({1.0, 8.0});
    const std::string sBytes = Save();
    pColumn->DeleteData();
    pColumn->AddValueCell(3.0);
    double fMax = 0.0;
    // Asking for the maximum before the read gives the column a result to cache. If the read did
    // not reset it, the second call would give 3.0 again instead of 8.0.
    ASSERT_TRUE(pColumn->GetValidMax(&fMax, nullptr, false));
    EXPECT_EQ(fMax, 3.0);
    MessageCounter listener;
    // Registered after the edits above, so the count covers the read alone: one message for two
    // cells.
    pColumn->RegisterListener(listener.GetID());
    ASSERT_TRUE(Read(sBytes));
    EXPECT_EQ(listener.Count(GMsg::kColumnCellsChanged), 1u);
    ASSERT_TRUE(pColumn->GetValidMax(&fMax, nullptr, false));
    EXPECT_EQ(fMax, 8.0);
    pColumn->RemoveListener(listener.GetID());
}

TEST_F(GColumnSnapshotTest, ReadingOverACellsColumnReplacesEveryCellAndDropsTheRowsBeyond)
{
    GColumn* pColumn = AddColumn(L"X");
    pColumn->AddValueCell(1.0);
    pColumn->AddTextCell(L"ab");
    pColumn->AddValueCell(3.0);
    const std::string sBytes = Save();
    pColumn->DeleteData();
    // The new rows are of the opposite kind to the snapshot's: text where row 0 has a number, a
    // number where row 1 has a text. With 6.0 and 7.0 there are four rows, so the last must go.
    pColumn->AddTextCell(L"zz");
    pColumn->AddValueCell(5.0);
    // Asks for row 1 as text while it holds 5.0; after the read the same row must give "ab".
    pColumn->GetCellAsText(1);
    for (double f : {6.0, 7.0})
        pColumn->AddValueCell(f);
    ASSERT_TRUE(Read(sBytes));
    ASSERT_EQ(pColumn->GetNumCells(), 3u);
    EXPECT_EQ(pColumn->GetCell(0), Cell(kCellStateValue, kCellKindNumber, 1.0, L""));
    EXPECT_EQ(pColumn->GetCell(1).GetText(), L"ab");
    EXPECT_EQ(pColumn->GetCell(1).GetKind(), kCellKindText);
    EXPECT_EQ(pColumn->GetCell(2), Cell(kCellStateValue, kCellKindNumber, 3.0, L"")) << "no text kept";
}

struct SLongRecordCase
{
    const char* m_pName;
    bool m_bCutAtTheEnd;
};

class GColumnSnapshotLongRecordTest : public GColumnSnapshotTest,
                                      public ::testing::WithParamInterface<SLongRecordCase>
{
};

// A record far longer than one read ahead, with texts among its numbers.
TEST_P(GColumnSnapshotLongRecordTest, ComesBackWholeOrLeavesTheColumnAsItWas)
{
    constexpr std::size_t kCells = 100000;
    GColumn* pColumn = AddColumn(L"X");
    for (std::size_t i = 0; i < kCells; ++i)
    {
        // Puts texts at 29999, 59999 and 89999. Each takes 36 bytes instead of 16, so the cells
        // behind them are shifted by 20 bytes more each time; the whole record has 1,600,092
        // bytes.
        if (i % 30000 == 29999)
            pColumn->AddTextCell(L"t" + std::to_wstring(i));
        else
            pColumn->AddValueCell(static_cast<double>(i));
    }
    std::string sBytes = Save();
    // The last cell, 99999, is a number, so taking off 4 bytes leaves half of its double. The
    // cells before it are whole, yet none of them may reach the column.
    if (GetParam().m_bCutAtTheEnd)
        sBytes.resize(sBytes.size() - 4);
    pColumn->DeleteData();
    pColumn->AddValueCell(-1.0);
    EXPECT_EQ(Read(sBytes), !GetParam().m_bCutAtTheEnd);
    if (GetParam().m_bCutAtTheEnd)
    {
        EXPECT_EQ(pColumn->GetValueCellVectorWithNANs(), (std::vector<double>{-1.0}));
        return;
    }
    ASSERT_EQ(pColumn->GetNumCells(), kCells);
    EXPECT_EQ(pColumn->GetCell(29999).GetText(), L"t29999");
    EXPECT_EQ(pColumn->GetCell(89999).GetText(), L"t89999");
    EXPECT_EQ(pColumn->GetCell(90000).m_fValue, 90000.0);
    EXPECT_EQ(pColumn->GetCell(kCells - 1).m_fValue, static_cast<double>(kCells - 1));
}

INSTANTIATE_TEST_SUITE_P(Snapshots, GColumnSnapshotLongRecordTest,
                         ::testing::Values(SLongRecordCase{"Whole", false},
                                           SLongRecordCase{"CutAtTheEnd", true}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// Two columns, A [1, 2] and B [3, "t"]; B's record starts at byte 64, its count at 88, its first cell at 96.
struct SDamageCase
{
    const char* m_pName;
    std::size_t m_nCutAt; // 0: no cut
    std::size_t m_nPatchAt;
    std::string m_sPatch;
    const wchar_t* m_pStoppedAt;
    bool m_bFirstKept;
};

class GColumnSnapshotDamageTest : public GColumnSnapshotTest,
                                  public ::testing::WithParamInterface<SDamageCase>
{
};

TEST_P(GColumnSnapshotDamageTest, FailsWithEarlierColumnsKeptAndTheDamagedOneAsItWas)
{
    const SDamageCase& c = GetParam();
    GColumn* pA = AddColumn(L"A");
    pA->AddValueCell(1.0);
    pA->AddValueCell(2.0);
    GColumn* pB = AddColumn(L"B", static_cast<GDataSet*>(pA->m_pParent));
    pB->AddValueCell(3.0);
    pB->AddTextCell(L"t");
    std::string sBytes = Save();
    // The cut and patch positions of the cases count on this layout: A's record, then B's name,
    // count, number cell and text cell, 128 bytes. The text cell has 16 because "t" takes two
    // units.
    ASSERT_EQ(sBytes.size(), 64u + 24u + 8u + 16u + 16u);
    // A cut at 0 leaves an empty file, while kWhole skips the cut. A patch overwrites bytes in
    // place, so the size stays 128.
    if (c.m_nCutAt != std::string::npos)
        sBytes.resize(c.m_nCutAt);
    if (!c.m_sPatch.empty())
        sBytes.replace(c.m_nPatchAt, c.m_sPatch.size(), c.m_sPatch);

    pA->DeleteData();
    pB->DeleteData();
    pB->AddValueCell(9.0);
    // The starting text shows that the read writes the name even when it is empty, as for the
    // empty file.
    cppstring sStoppedAt = L"unset";
    EXPECT_FALSE(Read(sBytes, &sStoppedAt));
    EXPECT_EQ(sStoppedAt, c.m_pStoppedAt);
    EXPECT_EQ(pA->GetNumCells(), c.m_bFirstKept ? 2u : 0u);
    EXPECT_EQ(pB->GetValueCellVectorWithNANs(), (std::vector<double>{9.0}));
}

constexpr std::size_t kWhole = std::string::npos;
// B's first cell has its state at 96, kind at 100 and double at 104, so a cut at 108 halves the
// double. Its text cell starts at 112 with "t" at 120, so a cut at 124 takes just the closing
// zero. A count of 3 asks for one cell more than the file has. State 0 is refused here although
// saving writes it out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, GColumnSnapshotDamageTest,
    ::testing::Values(SDamageCase{"Empty", 0, 0, "", L"", false},
                      SDamageCase{"CutInsideAName", 64 + 8, 0, "", L"Ru", true},
                      SDamageCase{"CutInsideACell", 108, 0, "", L"Run|B", true},
                      SDamageCase{"CutInsideAText", 124, 0, "", L"Run|B", true},
                      SDamageCase{"HugeCount", kWhole, 88, Bytes(~uint64_t(0)), L"Run|B", true},
                      SDamageCase{"CountBeyondTheFile", kWhole, 88, Bytes(uint64_t(3)), L"Run|B", true},
                      SDamageCase{"BadKind", kWhole, 100, Bytes(int32_t(7)), L"Run|B", true},
                      SDamageCase{"BadState", kWhole, 96, Bytes(int32_t(0)), L"Run|B", true}),
    [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
