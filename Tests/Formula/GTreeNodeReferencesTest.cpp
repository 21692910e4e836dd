/*
 * Checks the static GTreeNode walks that look up or rewrite references in a formula tree:
 * coefficients, document constants, columns and the number of data points a result depends on. A
 * test typically parses text into an owning TreePtr, passes the raw root to a walk and compares
 * either the out-parameter or the tree's Shape string. Constants and columns live in the fixture's
 * document, so they are added before the parse or walk that resolves them. Results come back
 * through caller-owned vectors and flags, which are cleared or reset between calls.
 */
#include "FormulaTestSupport.h"

#include "Base/SStdIDPair.h"

#include <gtest/gtest.h>

TEST_F(FormulaTest, CoefficientNamesAndVectorFollowFirstAppearance)
{
    TreePtr pTree = Parse("A*exp(B*x)+A");
    std::vector<cppstring> vNames;
    GTreeNode::GetCoefficientNames(pTree.get(), &vNames);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"A", L"B"}));
    std::vector<GTreeNode*> vNodes = {nullptr};
    // The vector goes in with one null entry and must come out with two, so old content does not
    // add to the result; appending A and B to it would give three.
    GTreeNode::GetCoefficientVector(pTree.get(), &vNodes);
    ASSERT_EQ(vNodes.size(), 2u);
    EXPECT_EQ(vNodes[1]->m_sName, "B");

    bool bFound = false;
    // The match ignores case, so "b" finds B, but it needs the whole name, so "Bb" does not.
    GTreeNode::CheckForCoeffientExistanceByName(pTree.get(), "b", &bFound);
    EXPECT_TRUE(bFound);
    bFound = false;
    GTreeNode::CheckForCoeffientExistanceByName(pTree.get(), "Bb", &bFound);
    EXPECT_FALSE(bFound);
}

TEST_F(FormulaTest, CoefficientBecomesTheDocumentsConstantAndTheKindsCloseUp)
{
    AddConstant(L"c1", 1);
    AddConstant(L"c2", 2);
    AddConstant(L"PI", 3.14159); // position 3; the last of a name is the one used
    TreePtr pTree = Parse("A*PI+B*PI");
    SMathConstant constant;
    ASSERT_TRUE(Document()->GetMathConstant(L"PI", &constant));
    GTreeNode::ChangeCoeficientToConstant(pTree.get(), constant);
    // Positions count from the built-in PI at 0, then c1, c2 and the added PI at 3, hence z3. PI
    // was the second name to appear; once it stops being a coefficient, B closes up to number 1.
    EXPECT_EQ(Shape(pTree.get()), "add(mul(c0:A,z3=3.14159),mul(c1:B,z3=3.14159))");

    // A constant no coefficient is named after changes nothing.
    constant.m_sName = L"Q";
    GTreeNode::ChangeCoeficientToConstant(pTree.get(), constant);
    EXPECT_EQ(Shape(pTree.get()), "add(mul(c0:A,z3=3.14159),mul(c1:B,z3=3.14159))");
}

TEST_F(FormulaTest, ConstantReferencesFollowAPositionMap)
{
    AddConstant(L"g", 9.8);
    AddConstant(L"h", 1.0);
    TreePtr pTree = Parse("z0+z1+z2");
    StFormulaTrace trace;
    // Positions 0 and 1 swap, while 2 has no entry: z2 keeps its name and causes the single "Bad
    // Constant!" trace.
    const std::map<uint64_t, uint64_t> positions = {{0, 1}, {1, 0}};
    GTreeNode::ChangeConstantIndex(pTree.get(), &positions);
    // Only the reference is renumbered. The value stays with its node, so the former z0 is now z1
    // and still holds 3.14159265359.
    EXPECT_EQ(Shape(pTree.get()), "add(add(z1=3.14159265359,z0=9.8),z2=1)");
    EXPECT_EQ(trace.Count(L"Bad Constant!"), 1u);

    std::vector<cppstring> vUsed;
    // Built by hand because the parser would turn z5 into a coefficient, the document having no
    // constant at that position.
    TreePtr pUses(new GTreeNode(kNodeAdd, 0, ""));
    for (const char* pName : {"z1", "z5", "z1"})
        pUses->AddChild(new GTreeNode(kNodeConstant, 0, pName));
    GTreeNode::GetMathConstantNames(pUses.get(), {L"a", L"b", L"c", L"d"}, &vUsed);
    // z1 picks "b" from the list and is reported once although it occurs twice; z5 lies past the
    // four names and yields an empty string.
    EXPECT_EQ(vUsed, (std::vector<cppstring>{L"b", L""}));
}

TEST_F(FormulaTest, ColumnIDsIncludeTheSameNamedColumnsOfAnalysisFunctions)
{
    GDataSet* pFirst = AddDataSet(L"Run 1");
    const uint64_t nX = AddColumn(pFirst, L"X")->GetID();
    const uint64_t nY = AddColumn(pFirst, L"Y")->GetID();
    const uint64_t nX2 = AddColumn(AddDataSet(L"Run 2"), L"X")->GetID();
    const uint64_t nX3 = AddColumn(AddDataSet(L"Run 3"), L"X")->GetID();
    const std::string sX = "!" + std::to_string(nX) + ".";
    const std::string sY = "!" + std::to_string(nY) + ".";

    std::vector<uint64_t> vIDs;
    // The temporary tree lives until the end of this statement, which is enough because the walk
    // returns plain IDs, not node pointers.
    GTreeNode::GetColumnIDs(Parse(sX + "*2+" + sY).get(), &vIDs);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{nX, nY}));
    vIDs.clear();
    // Kept in a variable because vAnalysis later receives raw pointers into this tree.
    TreePtr pSets = Parse("dataSets(" + sX + ")");
    GTreeNode::GetColumnIDs(pSets.get(), &vIDs);
    // The function contributes X from all three data sets, then its argument node adds nX again.
    // Duplicates are not removed.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{nX, nX2, nX3, nX}));
    vIDs.clear();
    GTreeNode::GetColumnIDs(Parse("analysis(2, 1, 0)").get(), &vIDs);
    // No column is named here, yet the list gets one entry, so an ID of 0 can turn up in the
    // result.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{0}));

    std::vector<GTreeNode*> vAnalysis;
    GTreeNode::GetAnalysisNodes(pSets.get(), &vAnalysis);
    EXPECT_EQ(vAnalysis.size(), 1u);
    bool bFound = false;
    GTreeNode::IsContainsAnalysisNodes(Parse("1+" + sX).get(), &bFound);
    EXPECT_FALSE(bFound);
}

TEST_F(FormulaTest, RenumberedColumnNodeNamesItsNewColumn)
{
    GColumn* pOld = AddColumn(AddDataSet(L"Run 1"), L"Old");
    GColumn* pNew = AddColumn(AddDataSet(L"Run 2"), L"New");
    TreePtr pTree = Parse("!" + std::to_string(pOld->GetID()) + ".*2");
    const SStdIDPair pair{pOld->GetID(), pNew->GetID()};
    GTreeNode::ChangeOldIDToNewID(pTree.get(), &pair);
    // A column node holds its ID twice, as a number and inside its name; both must change
    // together.
    EXPECT_EQ(pTree->GetChild(0)->m_fValue, static_cast<double>(pNew->GetID()));
    EXPECT_EQ(pTree->GetChild(0)->m_sName, "!" + std::to_string(pNew->GetID()) + ".");
    // The title is looked up in the document by the new ID, so the written text follows the
    // renumbering.
    EXPECT_EQ(Write(pTree.get()), "\"New\"*2");
}

struct SPointsCase
{
    const char* pText;
    // Expected count, where 0 means that the whole column is needed.
    uint64_t nPoints;
};

class GTreeNodePointsTest : public FormulaTest, public ::testing::WithParamInterface<SPointsCase>
{
};

TEST_P(GTreeNodePointsTest, DependentPointsWidenWithFunctionsAndWholeColumnsGiveZero)
{
    Document()->SetNumDerivativePoints(7);
    Document()->SetNumSmoothingPoints(5);
    // No case expects 99, so a walk that leaves the count unset fails.
    uint64_t nPoints = 99;
    GTreeNode::GetNumTreeDependentPoints(Parse(GetParam().pText).get(), &nPoints);
    EXPECT_EQ(nPoints, GetParam().nPoints) << GetParam().pText;
}

// Nested windows overlap in one point: two derivatives of 7 give 7 + 7 - 1 = 13. The time shift
// derivative needs 3 whatever the document setting. A whole-column function gives 0, and that 0
// wins over enclosing functions and operators, as in the derivative of a mean.
INSTANTIATE_TEST_SUITE_P(Trees, GTreeNodePointsTest,
                         ::testing::Values(SPointsCase{"!5.", 1}, SPointsCase{"!5.+!6.", 1},
                                           SPointsCase{"derivativeTimeShift(!5.,!6.)", 3},
                                           SPointsCase{"derivative(!5.,!6.)", 7},
                                           SPointsCase{"derivative(derivative(!5.,!6.),!6.)", 13},
                                           SPointsCase{"smoothAve(!5.)*2", 5}, SPointsCase{"sum(!5.)", 0},
                                           SPointsCase{"1+integral(!5.,!6.)", 0},
                                           SPointsCase{"derivative(mean(!5.),!6.)", 0}));

TEST_F(FormulaTest, NullTreesAreOnePointAndChangeNothing)
{
    uint64_t nPoints = 0;
    GTreeNode::GetNumTreeDependentPoints(nullptr, &nPoints);
    EXPECT_EQ(nPoints, 1u);
    // The setters clamp instead of refusing: 1 derivative point is raised to 3, and 500 smoothing
    // points are cut to 97.
    Document()->SetNumDerivativePoints(1);
    EXPECT_EQ(Document()->GetNumDerivativePoints(), 3);
    Document()->SetNumSmoothingPoints(500);
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 97);
}
