/*
 * Checks the formula functions that look beyond their arguments into the document: analysis and
 * dataSets find columns of the same name in other data sets, and ElectrophoresisInterpolate finds
 * a curve fit on a graph. Value, which only shifts rows, is tested here too. The fixtures build
 * real data sets, pages, graphs and fits, then call the functions with column IDs. Errors go
 * through the shared GTreeNode::ksError, which is cleared before each test so that an empty string
 * afterwards means no error was reported.
 */
#include "FormulaTestSupport.h"
#include "FormulaValues.h"

#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"

namespace
{
class LookupsTest : public FormulaTest
{
protected:
    // ksError is static and outlives a test, so text left by an earlier one would break the checks
    // that it is empty.
    void SetUp() override
    {
        FormulaTest::SetUp();
        GTreeNode::ksError.clear();
    }
    // A column "Pressure" of rows 1 .. n in a data set of its own.
    GColumn* AddRun(const cppstring& sSet, int n, double fBase)
    {
        // The shared name "Pressure" is what links the runs; the lookups start from one column's
        // ID and match by name.
        GColumn* pColumn = AddColumn(AddDataSet(sSet), L"Pressure");
        // Cell indexes start at 0, while analysis counts rows from 1: row 19 of a run based at 200
        // holds 218.
        for (int i = 0; i < n; ++i)
            pColumn->SetCellValue(static_cast<uint64_t>(i), fBase + i);
        return pColumn;
    }
};

// Both ends are included, so Rows(100, 109) has ten values.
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
    // Padding for the 15-row request: Run 1 has 10 rows and lacks five, Run 3 has 5 and lacks ten.
    const std::vector<double> vTen(10, kNaN), vFive(5, kNaN);
    // Rows 1 to 15 are taken from each run in data set order. Shorter runs are filled up with NaN,
    // even at the very end, so every run takes up 15 rows.
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(1), Number(15)),
                 Joined({Rows(100, 109), vFive, Rows(200, 214), Rows(300, 304), vTen}));
    // A last row of 0 means up to the end of each run, with no padding.
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(1), Number(0)),
                 Joined({Rows(100, 109), Rows(200, 219), Rows(300, 304)}));
    // A first row below 1 reads as 1.
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(-3), Number(0)),
                 Joined({Rows(100, 109), Rows(200, 219), Rows(300, 304)}));
    // Only Run 2 reaches row 19; the shorter runs add nothing, not even NaN.
    ExpectValues(GMathEngine::tv_analysis(pFirst->GetID(), Number(19), Number(0)), {218, 219});
    // The size limit has to reject this request before 1e12 rows are built.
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
    // Asked from the third run, the list still starts with Run 1: the order is that of the data
    // sets, not of the column asked about.
    const GTreeValue sets = GMathEngine::tv_dataSets(pThird->GetID());
    EXPECT_FALSE(sets.m_bIsNumber);
    EXPECT_TRUE(sets.m_bIsText);
    EXPECT_TRUE(sets.m_vNumbers.empty());
    EXPECT_EQ(sets.m_vTexts, (std::vector<cppstring>{L"Run 1", L"Run 3"}));
    // After the rename the names no longer match, so Run 3 drops out. The lookup goes by the
    // current name.
    pFirst->SetName(L"Alone", false);
    EXPECT_EQ(GMathEngine::tv_dataSets(pFirst->GetID()).m_vTexts, (std::vector<cppstring>{L"Run 1"}));
    ExpectRejected(GMathEngine::tv_dataSets(0),
                   L"The first argument of dataSets should name an existing column.", 0.0);
}

TEST_F(LookupsTest, ValueShiftsByWholeRows)
{
    const GTreeValue c = Column({1, 2, 3, 4, 5});
    // Row i of the result reads row i + shift of the column. Rows that fall outside become NaN and
    // the length stays at five.
    ExpectValues(GMathEngine::tv_Value(Number(1), c), {2, 3, 4, 5, kNaN});
    ExpectValues(GMathEngine::tv_Value(Number(-1), c), {kNaN, 1, 2, 3, 4});
    ExpectValues(GMathEngine::tv_Value(Number(5), c), {kNaN, kNaN, kNaN, kNaN, kNaN});
    // Near the ends of 32 bits the sum does not wrap onto a row.
    ExpectValues(GMathEngine::tv_Value(Number(2147483647.0), c), {kNaN, kNaN, kNaN, kNaN, kNaN});
    ExpectRejected(GMathEngine::tv_Value(Number(0.5), c),
                   L"The first argument of Value should be a whole number.", 0.0);
    ExpectRejected(GMathEngine::tv_Value(Number(1), Number(1)),
                   L"The second argument of Value should be a column.", 0.0);
    // The IDs 1 and 2 are arbitrary; the expected message concerns the third argument alone.
    ExpectRejected(GMathEngine::tv_ElectrophoresisInterpolate(1, 2, Number(1)),
                   L"The third argument of ElectrophoresisInterpolate should be a column.", 0.0);
}
class CurveFitLookupTest : public LookupsTest
{
protected:
    GPage* AddPage()
    {
        GPage* pPage = Document()->CreatePage();
        Document()->InsertObject(pPage, 0, false);
        return pPage;
    }
    // AppendTraceID takes the trace first and the base second, the reverse of this helper's
    // parameters.
    GUIGraph2D* AddGraph(GPage* pPage, GColumn* pBase, GColumn* pTrace)
    {
        auto* pGraph =
            dynamic_cast<GUIGraph2D*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
        pPage->InsertObject(pGraph, 0, false);
        pGraph->AppendTraceID(pTrace->GetID(), pBase->GetID());
        return pGraph;
    }
    // A curve fit of the trace on the graph, with a linear model y = m x + b unless told to have none.
    GUIHelperDataCurveFit* AddFit(GUIGraph2D* pGraph, GColumn* pTrace, double m, double b, bool bModel = true)
    {
        // The fit goes onto the graph's page and is also attached to the graph as a subordinate
        // object, which ties it to that graph's trace and base pairs.
        auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pGraph->GetPage()));
        pGraph->GetPage()->InsertObject(pFit, 0, false);
        pGraph->AddSubordinateObject(pFit);
        pFit->m_nTraceColumnID = pTrace->GetID();
        if (bModel)
        {
            // The model lives in the shared curve fit data set and the fit keeps only its ID.
            // Coefficients go in slope first: {2, 1} gives 1, 3, 5 at 0, 1, 2.
            GFunctionModel* pModel = GDataSet::GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
            pModel->m_eFunctionType = kFunctionTypeLinear;
            pModel->m_vCoefficients = {m, b};
            pFit->m_nFitModelID = pModel->GetID();
        }
        return pFit;
    }
};

TEST_F(CurveFitLookupTest, ValuesOfTheFirstFitOfTheTraceAgainstTheBaseInDocumentOrder)
{
    GDataSet* pSet = AddDataSet(L"Gel");
    GColumn* pDistance = AddColumn(pSet, L"Distance");
    GColumn* pOther = AddColumn(pSet, L"Other");
    GColumn* pSize = AddColumn(pSet, L"Size");
    GPage* pFirst = AddPage();
    GPage* pSecond = AddPage();
    // A fit of the same trace against another base does not count, wherever it is.
    AddFit(AddGraph(pFirst, pOther, pSize), pSize, 100, 0);
    // This fit is on the second page. Were the one against pOther counted, the result would be 0,
    // 100, 200 instead of 0, 10, 20.
    GUIGraph2D* pLater = AddGraph(pSecond, pDistance, pSize);
    AddFit(pLater, pSize, 10, 0);
    const GTreeValue at = Column({0, 1, 2});
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pDistance->GetID(), pSize->GetID(), at),
                 {0, 10, 20});

    // Created last but placed on the first page, this fit now wins: position in the document
    // decides, not the order of creation.
    GUIHelperDataCurveFit* pEarlier = AddFit(AddGraph(pFirst, pDistance, pSize), pSize, 2, 1);
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pDistance->GetID(), pSize->GetID(), at),
                 {1, 3, 5});
    // A fit whose model reports an error gives no numbers, but keeps its rows.
    GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pEarlier->m_nFitModelID)->m_nFitStatus = 2;
    // The failed fit is still the one chosen; the search does not move on to pLater, which would
    // give 0, 10, 20.
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pDistance->GetID(), pSize->GetID(), at),
                 {kNaN, kNaN, kNaN});

    // Against a base no graph pairs with the trace: an empty column and no error.
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pSize->GetID(), pDistance->GetID(), at), {});
    EXPECT_TRUE(GTreeNode::ksError.empty());
}

// One graph holds two traces, each with its own base. Mass is paired with Lane, so asking for it
// against Distance finds nothing, although both columns are on the graph.
TEST_F(CurveFitLookupTest, ATraceIsFittedAgainstTheBaseItIsPairedWith)
{
    GDataSet* pSet = AddDataSet(L"Gel");
    GColumn* pDistance = AddColumn(pSet, L"Distance");
    GColumn* pSize = AddColumn(pSet, L"Size");
    GColumn* pLane = AddColumn(pSet, L"Lane");
    GColumn* pMass = AddColumn(pSet, L"Mass");
    GUIGraph2D* pGraph = AddGraph(AddPage(), pDistance, pSize);
    pGraph->AppendTraceID(pMass->GetID(), pLane->GetID());
    AddFit(pGraph, pMass, 3, 0);
    const GTreeValue at = Column({1, 2});
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pLane->GetID(), pMass->GetID(), at), {3, 6});
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pDistance->GetID(), pMass->GetID(), at), {});
}

TEST_F(CurveFitLookupTest, FirstMatchingFitWithoutAModelAddsNothing)
{
    GDataSet* pSet = AddDataSet(L"Gel");
    GColumn* pDistance = AddColumn(pSet, L"Distance");
    GColumn* pSize = AddColumn(pSet, L"Size");
    GUIGraph2D* pGraph = AddGraph(AddPage(), pDistance, pSize);
    // The fit without a model comes first and ends the search. The second would give 2*1 + 1 = 3,
    // yet an empty column is expected.
    AddFit(pGraph, pSize, 0, 0, false);
    AddFit(pGraph, pSize, 2, 1);
    ExpectValues(GMathEngine::tv_ElectrophoresisInterpolate(pDistance->GetID(), pSize->GetID(), Column({1})),
                 {});
}

TEST_F(LookupsTest, CurveFitLookupLeavesQueuedMessagesQueued)
{
    // A queued delete delivered mid-evaluation could destroy the columns being evaluated.
    GColumn* pColumn = AddRun(L"Run 1", 3, 0);
    GMessenger::PostAsyncMessage(pColumn->GetID(), GMsg::kDeleteYourself, __FILE__, __func__, __LINE__);
    ExpectValues(
        GMathEngine::tv_ElectrophoresisInterpolate(pColumn->GetID(), pColumn->GetID(), Column({1, 2})), {});
    // The delete must still be waiting: the lookup may neither deliver nor drop it.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteYourself));
    // Discards the delete so that nothing later in the run delivers it.
    GMessenger::ClearPendingMessages();
}
} // namespace
