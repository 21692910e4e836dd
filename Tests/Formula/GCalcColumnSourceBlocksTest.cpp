// A recompute that runs a block of rows at a time, or straight from the inputs' cells, gives bit for bit
// what evaluating the whole columns and writing the result gives.
#include "Formula/CalcColumnTestSupport.h"

#include <bit>

namespace
{
struct SRowsCase
{
    const char* m_pName;
    const char* m_pEquation;
    uint64_t m_nXRows;
    uint64_t m_nYRows;
    bool m_bFirstRowBlank = false;
    // X's rows before this one are even whole numbers, so that the places of the output (and of an
    // integral of X over X) rise only from there.
    uint64_t m_nWholeRows = 0;
    // X's last rows are NaN, so that the live value comes from an earlier row.
    uint64_t m_nNaNRowsAtTheEnd = 0;
    // Only numbers but for one NaN, one blank, one struck and one text cell, each in a block of 1024
    // rows of its own: whole blocks of valid rows, before and after blocks that are not.
    bool m_bNumbersOnly = false;
};

class CalcColumnRowsTest : public CalcColumnTest, public ::testing::WithParamInterface<SRowsCase>
{
protected:
    // Values that go up and down and need more places as they go, with blank rows, texts, NaNs (two at
    // the edge of a block of 2048 rows), struck cells and one number too large to double.
    static GColumn* Filled(GColumn* pColumn, uint64_t nRows, uint64_t nSalt, const SRowsCase& c)
    {
        for (uint64_t i = 0; i < nRows; ++i)
        {
            double f = std::sin(0.37 * static_cast<double>(i + nSalt)) * static_cast<double>(1 + i % 7) +
                       static_cast<double>(i / 3) * 0.125;
            if (i < c.m_nWholeRows)
                f = 2 * std::round(f);
            if (c.m_bNumbersOnly && i == 3500)
                pColumn->AddEmptyCell();
            else if (c.m_bNumbersOnly && i == 6500)
                pColumn->AddTextCell(L"n/a");
            else if (c.m_bNumbersOnly)
                pColumn->AddValueCell(i == 2600 ? kNaN : f);
            else if ((i == 0 && c.m_bFirstRowBlank) || (i + nSalt) % 211 == 0)
                pColumn->AddEmptyCell();
            else if ((i + nSalt) % 307 == 0)
                pColumn->AddTextCell(L"n/a");
            else if ((i + nSalt) % 401 == 0 || i == 2047 || i == 2048 || i + c.m_nNaNRowsAtTheEnd >= nRows)
                pColumn->AddValueCell(kNaN);
            else if (i == 3001)
                pColumn->AddValueCell(1.5e308);
            else
                pColumn->AddValueCell(f);
        }
        if (c.m_bNumbersOnly && nRows > 5500)
            pColumn->StrikeThroughOrRestoreCells(5500, 5500, true, false);
        for (uint64_t i = 5 + nSalt; i < nRows && !c.m_bNumbersOnly; i += 997)
            pColumn->StrikeThroughOrRestoreCells(i, i, true, false);
        return pColumn;
    }

    // The evaluation over whole columns, one number per cell, NaN for the cells without a valid one.
    static GTreeValue WholeColumns(const GCalcColumnSource* pSource)
    {
        std::vector<ColumnIDValue> vInputs;
        for (uint64_t nID : pSource->GetInputIDs())
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
            vInputs.push_back({nID, pColumn->GetValueCellVectorWithNANs()});
        }
        GTreeValue value(0.0);
        GTreeNode::EvaluateTree(pSource->m_pTree, vInputs, &value);
        return value;
    }

    // The calculated column against a column of the same kind and the same cells before, given the whole
    // columns' result written as SetCellValue writes it, one row after another.
    void ExpectTheWholeColumnsResult(GColumn* pCalc, GColumn* pReference)
    {
        const GTreeValue whole = WholeColumns(SourceOf(pCalc));
        ASSERT_FALSE(whole.m_bIsText);
        if (whole.m_bIsNumber)
        {
            pReference->DeleteAllCells(true);
            pReference->SetCellValue(0, whole.m_fNumber);
        }
        else
        {
            for (std::size_t i = 0; i < whole.m_vNumbers.size(); ++i)
                pReference->SetCellValue(i, whole.m_vNumbers[i]);
            pReference->DeleteCells(whole.m_vNumbers.size(), GColumn::kEndOfColumn);
        }
        const std::vector<GCell>& vActual = pCalc->GetCellVector();
        const std::vector<GCell>& vExpected = pReference->GetCellVector();
        ASSERT_EQ(vActual.size(), vExpected.size());
        for (std::size_t i = 0; i < vActual.size(); ++i)
        {
            ASSERT_EQ(std::bit_cast<uint64_t>(vActual[i].m_fValue),
                      std::bit_cast<uint64_t>(vExpected[i].m_fValue))
                << "row " << i << ": " << vActual[i].m_fValue << " against " << vExpected[i].m_fValue;
            ASSERT_EQ(vActual[i].GetState(), vExpected[i].GetState()) << "row " << i;
            ASSERT_EQ(vActual[i].GetKind(), vExpected[i].GetKind()) << "row " << i;
            ASSERT_EQ(vActual[i].GetText(), vExpected[i].GetText()) << "row " << i;
        }
        EXPECT_EQ(pCalc->GetPrecision(), pReference->GetPrecision());
        EXPECT_EQ(std::bit_cast<uint64_t>(pCalc->m_fLiveValue),
                  std::bit_cast<uint64_t>(pReference->m_fLiveValue))
            << pCalc->m_fLiveValue << " against " << pReference->m_fLiveValue;
        EXPECT_EQ(pCalc->m_bLiveReadoutStale, pReference->m_bLiveReadoutStale);
        for (bool bPositive : {false, true})
        {
            double fActual = 0.0, fExpected = 0.0;
            uint64_t nActual = 0, nExpected = 0;
            EXPECT_EQ(pCalc->GetValidMin(&fActual, &nActual, bPositive),
                      pReference->GetValidMin(&fExpected, &nExpected, bPositive));
            EXPECT_EQ(std::bit_cast<uint64_t>(fActual), std::bit_cast<uint64_t>(fExpected));
            EXPECT_EQ(nActual, nExpected);
            EXPECT_EQ(pCalc->GetValidMax(&fActual, &nActual, bPositive),
                      pReference->GetValidMax(&fExpected, &nExpected, bPositive));
            EXPECT_EQ(std::bit_cast<uint64_t>(fActual), std::bit_cast<uint64_t>(fExpected));
            EXPECT_EQ(nActual, nExpected);
        }
    }
};

TEST_P(CalcColumnRowsTest, TheCellsAreThoseOfTheWholeColumnsEvaluation)
{
    const SRowsCase& c = GetParam();
    GColumn* pX = Filled(AddColumn(m_pRun, L"X"), c.m_nXRows, 0, c);
    SRowsCase y;
    y.m_bNumbersOnly = c.m_bNumbersOnly;
    Filled(AddColumn(m_pRun, L"Y"), c.m_nYRows, 3, y);
    // Made as the calculated column is, and both emptied, their places and live values as new.
    GColumn* pReference = Calc(m_pRun, L"Reference", L"0");
    GColumn* pCalc = Calc(m_pRun, L"Calc", Wide(c.m_pEquation));
    for (GColumn* pColumn : {pCalc, pReference})
    {
        pColumn->DeleteAllCells(true);
        pColumn->SetPrecision(0);
        pColumn->m_fLiveValue = 0.0;
        pColumn->m_bLiveReadoutStale = false;
    }
    SourceOf(pCalc)->FilterData(nullptr);
    ExpectTheWholeColumnsResult(pCalc, pReference);

    // Fewer rows: the surplus goes. Struck output cells stay struck when written again, a text goes,
    // and the extremes are known before the write.
    if (pX->GetNumCells() > 100)
        pX->DeleteCells(pX->GetNumCells() - 100, GColumn::kEndOfColumn);
    for (GColumn* pColumn : {pCalc, pReference})
    {
        for (uint64_t nRow : {0, 1023, 1024, 2048, 3000})
            pColumn->StrikeThroughOrRestoreCells(nRow, nRow, true, false);
        if (pColumn->GetNumCells() > 2)
            pColumn->SetCellText(2, L"typed");
        pColumn->GetValidMin(nullptr, nullptr, false);
    }
    SourceOf(pCalc)->FilterData(nullptr);
    ExpectTheWholeColumnsResult(pCalc, pReference);

    // A range recompute writes every row of the emptied output: the strikes go.
    SourceOf(pCalc)->FilterRangeOfData({pX->GetID(), 10, 10, true});
    pReference->DeleteAllCells(false);
    ExpectTheWholeColumnsResult(pCalc, pReference);
}

INSTANTIATE_TEST_SUITE_P(
    Equations, CalcColumnRowsTest,
    ::testing::Values(
        SRowsCase{"IntegralOfTwoColumns", "integral(\"Y\", \"X\")", 5000, 5000},
        SRowsCase{"IntegralFromABlankFirstRow", "integral(\"Y\", \"X\")", 5000, 5000, true},
        SRowsCase{"IntegralOfNumbersOnly", "integral(\"Y\", \"X\")", 7000, 7000, false, 0, 0, true},
        SRowsCase{"IntegralOfUnequalColumns", "integral(\"Y\", \"X\")", 4100, 5000},
        SRowsCase{"IntegralOfOneRow", "integral(\"Y\", \"X\")", 1, 1},
        SRowsCase{"IntegralOfAnEmptyColumn", "integral(\"Y\", \"X\")", 5000, 0},
        SRowsCase{"IntegralOfExpressions", "integral(2*\"Y\"+1, \"X\"^2)", 5000, 4500, true},
        SRowsCase{"IntegralOfAColumnOverItself", "integral(\"X\", \"X\")", 5000, 0},
        SRowsCase{"Polynomial", "2*\"X\"^2+sin(\"Y\")", 5000, 4999},
        SRowsCase{"DivisionByZero", "\"X\"/(\"Y\"-\"Y\")", 3000, 3000},
        SRowsCase{"Functions", "sqrt(abs(\"X\"))-ln(\"Y\")+round(\"X\"*10)/10+exp(-(\"Y\"^2))", 5000, 5000},
        SRowsCase{"RowWiseOverAnEmptyColumn", "\"X\"+\"Y\"", 5000, 0},
        SRowsCase{"Atan2OfOneRow", "atan2(\"Y\", \"X\")", 1, 1},
        SRowsCase{"SmoothAve", "smoothAve(\"Y\")", 10, 5000},
        // The places rise in a later block than the first, in the middle of it.
        SRowsCase{"PlacesRiseInALaterBlock", "\"X\"*1", 5000, 5000, false, 2500},
        SRowsCase{"IntegralWhosePlacesRiseInALaterBlock", "integral(\"X\", \"X\")", 5000, 5000, false, 2500},
        // The last blocks' rows are NaN: the live value is an earlier row's.
        SRowsCase{"IntegralEndingOnNaNRows", "integral(\"Y\", \"X\")", 5000, 5000, false, 0, 1500},
        SRowsCase{"RowWiseEndingOnNaNRows", "\"X\"-\"Y\"", 5000, 5000, false, 0, 1500}),
    [](const ::testing::TestParamInfo<SRowsCase>& info) { return std::string(info.param.m_pName); });
} // namespace
