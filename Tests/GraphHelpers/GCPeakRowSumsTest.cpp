#include "Data/GTracePointScan.h"
#include "GraphHelpers/GCPeakRowSums.h"
#include "Graphs/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// A pair of number columns of a few blocks' rows, and what is done to them before the pass.
struct SRowSumsCase
{
    const char* m_pName;
    std::function<double(int)> m_X;
    std::function<double(int)> m_Y;
    std::function<void(GColumn* pX, GColumn* pY)> m_Damage;
    double m_fSlope = 0.25;
    double m_fIntercept = -1.5;
    long m_nReferenceTime = 0;
};

class GCPeakRowSumsTest : public GraphFixture, public testing::WithParamInterface<SRowSumsCase>
{
protected:
    static constexpr int kRows = 1100;

    static std::vector<uint64_t> Bits(const SGCPeakSums& s, const std::vector<SRealPoint>& vPoints)
    {
        std::vector<uint64_t> v{std::bit_cast<uint64_t>(s.m_fTotal),     std::bit_cast<uint64_t>(s.m_fBaseline),
                                std::bit_cast<uint64_t>(s.m_fHighX),     std::bit_cast<uint64_t>(s.m_fHighY),
                                std::bit_cast<uint64_t>(s.m_fPreviousX), std::bit_cast<uint64_t>(s.m_fPreviousY),
                                std::bit_cast<uint64_t>(s.m_fPreviousLine), s.m_nPoints};
        for (const SRealPoint& p : vPoints)
        {
            v.push_back(std::bit_cast<uint64_t>(p.x));
            v.push_back(std::bit_cast<uint64_t>(p.y));
        }
        return v;
    }
};

// The pass that takes four rows at a time gives the row-by-row pass's sums, highest point and points, bit
// for bit, over any rows of columns with rows that do not plot, equal and falling x, values whose sums
// overflow, cells with a text kept beside the number, a baseline without intercept and a shifted base;
// whether the pass starts after a point of its first row's neighbour or after one of its own.
TEST_P(GCPeakRowSumsTest, FourRowsAtATimeGiveTheRowByRowPassBitForBit)
{
    const SRowSumsCase& c = GetParam();
    GDataSet* pSet = AddSet(L"Run");
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < kRows; ++i)
    {
        vX.push_back(c.m_X(i));
        vY.push_back(c.m_Y(i));
    }
    GColumn* pX = AddColumn(pSet, L"X", vX);
    GColumn* pY = AddColumn(pSet, L"Y", vY);
    if (c.m_Damage)
        c.m_Damage(pX, pY);
    const std::vector<std::pair<uint64_t, uint64_t>> vRanges{
        {0, kRows}, {1, kRows}, {5, kRows - 3}, {300, 301}, {300, 303}, {299, 560}, {700, kRows + 50}, {kRows, kRows}};
    for (const auto& [nBegin, nEnd] : vRanges)
    {
        for (bool bAfterOwnPoint : {false, true})
        {
            SGCPeakSums start;
            start.m_fSlope = c.m_fSlope;
            start.m_fIntercept = c.m_fIntercept;
            start.Take(bAfterOwnPoint ? 3.0 : -2.0, bAfterOwnPoint ? 1e9 : -4.0);
            std::vector<SRealPoint> vWide(kRows + 1, SRealPoint{-7, -7});
            std::vector<SRealPoint> vOne(kRows + 1, SRealPoint{-7, -7});
            const SGCPeakSums wide = SumGCPeakRows(*pX, *pY, c.m_nReferenceTime, nBegin, nEnd, vWide.data(), start);
            const SGCPeakSums one =
                SumGCPeakRowsOneByOne(*pX, *pY, c.m_nReferenceTime, nBegin, nEnd, vOne.data(), start);
            // The room past the points taken is scratch.
            vWide.resize(wide.m_nPoints - start.m_nPoints);
            vOne.resize(one.m_nPoints - start.m_nPoints);
            EXPECT_EQ(Bits(wide, vWide), Bits(one, vOne)) << nBegin << "-" << nEnd << " " << bAfterOwnPoint;
            if (nEnd - nBegin > 200)
            {
                EXPECT_GT(one.m_nPoints, 150u) << nBegin << "-" << nEnd;
            }
        }
    }
}

double Wave(int i)
{
    return std::sin(0.013 * i) * 5.0 + 0.002 * i;
}

// A number cell with a formatted text kept beside its value.
void KeepText(GColumn* pColumn, uint64_t nRow)
{
    GCell cell = pColumn->GetCellVector()[nRow];
    cell.GetCellAsText(2, kFloatStyleFixed);
    ASSERT_NE(cell.NumberTagMarks(), 0u);
    ASSERT_TRUE(cell.IsValidNumber());
    pColumn->SetCell(nRow, cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GCPeakRowSumsTest,
    testing::Values(
        SRowSumsCase{"numbers", [](int i) { return 0.01 * i; }, Wave, nullptr},
        // Signed zeros and ties, so that the first of the highest and the sums' signs count.
        SRowSumsCase{"zerosAndTies", [](int i) { return 0.5 * i; },
                     [](int i) { return i % 7 == 0 ? -0.0 : (i % 5 == 0 ? 0.0 : std::floor(Wave(i))); }, nullptr},
        SRowSumsCase{"equalAndFallingX", [](int i) { return i % 9 == 4 ? 0.3 * (i - 1) : 0.3 * i - (i % 50 == 0 ? 40 : 0); },
                     Wave, nullptr},
        SRowSumsCase{"rowsThatDoNotPlot", [](int i) { return i % 97 == 3 ? std::nan("") : 0.01 * i; },
                     [](int i) { return i % 131 == 64 ? std::numeric_limits<double>::infinity() : Wave(i); },
                     [](GColumn* pX, GColumn* pY)
                     {
                         pX->SetCellState(250, kCellStateStruck);
                         pY->SetCellState(251, kCellStateStruck);
                         pX->SetCellState(255, kCellStateEmpty);
                         pY->SetCellText(600, L"seven");
                         for (uint64_t nRow = 800; nRow < 812; ++nRow)
                             pY->SetCellState(nRow, kCellStateEmpty);
                     }},
        // Cells that keep a finite value but do not plot.
        SRowSumsCase{"struckEmptyAndTextCells", [](int i) { return 0.01 * i; }, Wave,
                     [](GColumn* pX, GColumn* pY)
                     {
                         pX->SetCellState(250, kCellStateStruck);
                         pY->SetCellState(523, kCellStateStruck);
                         pX->SetCellState(700, kCellStateEmpty);
                         pY->SetCellText(900, L"seven");
                     }},
        SRowSumsCase{"overflowingSums", [](int i) { return 1e305 + i * 1e302; }, [](int i) { return i % 2 == 0 ? 1.7e308 : -1e308; },
                     nullptr},
        SRowSumsCase{"textsKeptBesideNumbers", [](int i) { return 0.01 * i; }, Wave,
                     [](GColumn* pX, GColumn* pY)
                     {
                         KeepText(pX, 10);
                         KeepText(pY, 517);
                     }},
        SRowSumsCase{"noIntercept", [](int i) { return 0.01 * i; }, Wave, nullptr, 0.0, std::nan("")},
        SRowSumsCase{"shiftedBase", [](int i) { return 0.01 * i; }, Wave,
                     [](GColumn* pX, GColumn*)
                     {
                         ASSERT_TRUE(pX->SetDataType(kColumnDataTypeTime));
                         pX->m_nStartTime = 1000;
                         ASSERT_EQ(GTracePointScan::TimeShift(*pX, 400), 600.0);
                     },
                     0.25, -1.5, 400}),
    [](const testing::TestParamInfo<SRowSumsCase>& info) { return info.param.m_pName; });
} // namespace
