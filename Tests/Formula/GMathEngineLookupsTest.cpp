#include "FormulaTestSupport.h"
#include "FormulaValues.h"
#include "Objects/GMessenger.h"

namespace
{
class LookupsTest : public FormulaTest
{
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        GTreeNode::ksError.clear();
    }
    // A column "Pressure" of rows 1 .. n in a data set of its own.
    GColumn* AddRun(const cppstring& sSet, int n, double fBase)
    {
        GColumn* pColumn = AddColumn(AddDataSet(sSet), L"Pressure");
        for (int i = 0; i < n; ++i)
            pColumn->SetCellValue(static_cast<uint64_t>(i), fBase + i);
        return pColumn;
    }
};

std::vector<double> Rows(double fFirst, double fLast)
{
    std::vector<double> v;
    for (double f = fFirst; f <= fLast; f += 1)
        v.push_back(f);
    return v;
}

std::vector<double> Joined(std::initializer_list<std::vector<double>> parts)
{
    std::vector<double> v;
    for (const auto& part : parts)
        v.insert(v.end(), part.begin(), part.end());
    return v;
}

TEST_F(LookupsTest, AnalysisGathersOneNameFromEveryDataSet)
{
    GColumn* pFirst = AddRun(L"Run 1", 10, 100);
    AddRun(L"Run 2", 20, 200);
    AddRun(L"Run 3", 5, 300);
    const std::vector<double> vTen(10, kNaN), vFive(5, kNaN);
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(1), Number(15)),
                 Joined({Rows(100, 109), vFive, Rows(200, 214), Rows(300, 304), vTen}));
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(1), Number(0)),
                 Joined({Rows(100, 109), Rows(200, 219), Rows(300, 304)}));
    // A first row below 1 reads as 1.
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(-3), Number(0)),
                 Joined({Rows(100, 109), Rows(200, 219), Rows(300, 304)}));
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(19), Number(0)), {218, 219});
    ExpectRejected(GMathEngine::tv_analysis(pFirst->GetID(), Number(1), Number(1e12)),
                   L"The third argument of analysis asks for more than 1000000 rows.", 0.0);
    ExpectRejected(GMathEngine::tv_analysis(0, Number(1), Number(1)),
                   L"The first argument of analysis should name an existing column.", 0.0);
    ExpectRejected(GMathEngine::tv_analysis(pFirst->GetID(), Column({}), Number(1)),
                   L"The second argument of analysis should be a positive whole number.", 0.0);
}

TEST_F(LookupsTest, DataSetsListsTheSetsHoldingTheName)
{
    GColumn* pFirst = AddRun(L"Run 1", 1, 0);
    AddColumn(AddDataSet(L"Other"), L"Volume");
    GColumn* pThird = AddRun(L"Run 3", 1, 0);
    const GTreeValue sets = GMathEngine::tv_dataSets(pThird->GetID());
    EXPECT_FALSE(sets.m_bIsNumber);
    EXPECT_TRUE(sets.m_bIsText);
    EXPECT_TRUE(sets.m_vNumbers.empty());
    EXPECT_EQ(sets.m_vTexts, (std::vector<cppstring>{L"Run 1", L"Run 3"}));
    pFirst->SetName(L"Alone", false);
    EXPECT_EQ(GMathEngine::tv_dataSets(pFirst->GetID()).m_vTexts, (std::vector<cppstring>{L"Run 1"}));
    ExpectRejected(GMathEngine::tv_dataSets(0),
                   L"The first argument of dataSets should name an existing column.", 0.0);
}

TEST_F(LookupsTest, ValueShiftsByWholeRows)
{
    const GTreeValue c = Column({1, 2, 3, 4, 5});
    ExpectValues(GMathEngine::tv_Value(Number(1), c), {2, 3, 4, 5, kNaN});
    ExpectValues(GMathEngine::tv_Value(Number(-1), c), {kNaN, 1, 2, 3, 4});
    ExpectValues(GMathEngine::tv_Value(Number(5), c), {kNaN, kNaN, kNaN, kNaN, kNaN});
    // Near the ends of 32 bits the sum does not wrap onto a row.
    ExpectValues(GMathEngine::tv_Value(Number(2147483647.0), c), {kNaN, kNaN, kNaN, kNaN, kNaN});
    ExpectRejected(GMathEngine::tv_Value(Number(0.5), c),
                   L"The first argument of Value should be a whole number.", 0.0);
    ExpectRejected(GMathEngine::tv_Value(Number(1), Number(1)),
                   L"The second argument of Value should be a column.", 0.0);
    ExpectRejected(GMathEngine::tv_ElectrophoresisInterpolate(1, 2, Number(1)),
                   L"The third argument of ElectrophoresisInterpolate should be a column.", 0.0);
}
TEST_F(LookupsTest, CurveFitLookupLeavesQueuedMessagesQueued)
{
    // A queued delete delivered mid-evaluation could destroy the columns being evaluated.
    GColumn* pColumn = AddRun(L"Run 1", 3, 0);
    GMessenger::PostAsyncMessage(pColumn->GetID(), GMsg::kDeleteYourself, __FILE__, __func__, __LINE__);
    ExpectValues(
        GMathEngine::tv_ElectrophoresisInterpolate(pColumn->GetID(), pColumn->GetID(), Column({1, 2})), {});
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteYourself));
    GMessenger::ClearPendingMessages();
}
} // namespace
