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
};

class CalcColumnRowsTest : public CalcColumnTest, public ::testing::WithParamInterface<SRowsCase>
{
protected:
    // Values that go up and down and need more places as they go, with blank rows, texts, NaNs (two at
    // the edge of a block of 2048 rows), struck cells and one number too large to double.
    static GColumn* Filled(GColumn* pColumn, uint64_t nRows, uint64_t nSalt, bool bFirstRowBlank)
    {
        for (uint64_t i = 0; i < nRows; ++i)
        {
            const double f =
                std::sin(0.37 * static_cast<double>(i + nSalt)) * static_cast<double>(1 + i % 7) +
                static_cast<double>(i / 3) * 0.125;
            if ((i == 0 && bFirstRowBlank) || (i + nSalt) % 211 == 0)
                pColumn->AddEmptyCell();
            else if ((i + nSalt) % 307 == 0)
                pColumn->AddTextCell(L"n/a");
            else if ((i + nSalt) % 401 == 0 || i == 2047 || i == 2048)
                pColumn->AddValueCell(kNaN);
            else if (i == 3001)
                pColumn->AddValueCell(1.5e308);
            else
                pColumn->AddValueCell(f);
        }
        for (uint64_t i = 5 + nSalt; i < nRows; i += 997)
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
    // columns' result as the recompute writes it.
    void ExpectTheWholeColumnsResult(const GColumn* pCalc, GColumn* pReference)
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
            pReference->SetCellValues(0, whole.m_vNumbers);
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
        }
        EXPECT_EQ(pCalc->GetPrecision(), pReference->GetPrecision());
    }
};

TEST_P(CalcColumnRowsTest, TheCellsAreThoseOfTheWholeColumnsEvaluation)
{
    const SRowsCase& c = GetParam();
    GColumn* pX = Filled(AddColumn(m_pRun, L"X"), c.m_nXRows, 0, c.m_bFirstRowBlank);
    Filled(AddColumn(m_pRun, L"Y"), c.m_nYRows, 3, false);
    // Made as the calculated column is, so that both start with the same places, and emptied.
    GColumn* pReference = Calc(m_pRun, L"Reference", L"0");
    pReference->DeleteAllCells(true);
    GColumn* pCalc = Calc(m_pRun, L"Calc", Wide(c.m_pEquation));
    ExpectTheWholeColumnsResult(pCalc, pReference);

    // Fewer rows: the surplus goes. A struck output cell stays struck when written again.
    if (pX->GetNumCells() > 100)
        pX->DeleteCells(pX->GetNumCells() - 100, GColumn::kEndOfColumn);
    for (GColumn* pColumn : {pCalc, pReference})
        pColumn->StrikeThroughOrRestoreCells(0, 0, true, false);
    SourceOf(pCalc)->FilterData(nullptr);
    ExpectTheWholeColumnsResult(pCalc, pReference);
}

INSTANTIATE_TEST_SUITE_P(
    Equations, CalcColumnRowsTest,
    ::testing::Values(SRowsCase{"IntegralOfTwoColumns", "integral(\"Y\", \"X\")", 5000, 5000},
                      SRowsCase{"IntegralFromABlankFirstRow", "integral(\"Y\", \"X\")", 5000, 5000, true},
                      SRowsCase{"IntegralOfUnequalColumns", "integral(\"Y\", \"X\")", 4100, 5000},
                      SRowsCase{"IntegralOfOneRow", "integral(\"Y\", \"X\")", 1, 1},
                      SRowsCase{"IntegralOfAnEmptyColumn", "integral(\"Y\", \"X\")", 5000, 0},
                      SRowsCase{"IntegralOfExpressions", "integral(2*\"Y\"+1, \"X\"^2)", 5000, 4500, true},
                      SRowsCase{"IntegralOfAColumnOverItself", "integral(\"X\", \"X\")", 5000, 0},
                      SRowsCase{"Polynomial", "2*\"X\"^2+sin(\"Y\")", 5000, 4999},
                      SRowsCase{"DivisionByZero", "\"X\"/(\"Y\"-\"Y\")", 3000, 3000},
                      SRowsCase{"Functions", "sqrt(abs(\"X\"))-ln(\"Y\")+round(\"X\"*10)/10+exp(-(\"Y\"^2))",
                                5000, 5000},
                      SRowsCase{"RowWiseOverAnEmptyColumn", "\"X\"+\"Y\"", 5000, 0},
                      SRowsCase{"Atan2OfOneRow", "atan2(\"Y\", \"X\")", 1, 1},
                      SRowsCase{"SmoothAve", "smoothAve(\"Y\")", 10, 5000}),
    [](const ::testing::TestParamInfo<SRowsCase>& info) { return std::string(info.param.m_pName); });
} // namespace
