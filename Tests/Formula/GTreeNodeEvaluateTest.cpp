/*
 * Checks the values that parsed formulas give along three routes: over columns, at a single x, and
 * over a list of x values replaced in place. Texts are mostly turned into trees by Parse, and the
 * results are compared either with known numbers or with a second route that must agree, such as
 * handed-over against copied columns or the compiled program against the node-by-node walk. A
 * failed evaluation leaves its output untouched, so many tests preset the output and read the
 * preset's survival as failure. The later tests change trees that were already evaluated and
 * evaluate one tree from several threads, since compiled state must follow the tree and withstand
 * sharing.
 */
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN equals NaN here, and the plain a == b is needed for equal infinities, whose difference is
// NaN. Otherwise the tolerance is relative to b, the expected value, but never below 1e-12: for
// 1000 it is 1e-9, for 0.001 still 1e-12.
bool SameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b ||
           std::fabs(a - b) < 1e-12 * std::max(1.0, std::fabs(b));
}
} // namespace

class GTreeNodeEvaluateTest : public FormulaTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the data set and columns are added on top of what it
        // prepares.
        FormulaTest::SetUp();
        GDataSet* pSet = AddDataSet(L"Run 1");
        m_nA = AddColumn(pSet, L"A")->GetID();
        m_nB = AddColumn(pSet, L"B")->GetID();
    }
    // The equation with "A" and "B" standing for the two columns' references.
    std::string Equation(std::string sText) const
    {
        // The search restarts from the beginning after each replacement and ends because a
        // reference holds no letters: with ID 12, "A*A" becomes "!12.*!12.". Every capital A or B
        // is replaced, so a function whose name contains one can't be used in these texts.
        for (const auto& [cName, nID] : {std::pair{'A', m_nA}, std::pair{'B', m_nB}})
            for (std::size_t i = sText.find(cName); i != std::string::npos; i = sText.find(cName))
                sText.replace(i, 1, "!" + std::to_string(nID) + ".");
        return sText;
    }
    GTreeValue Evaluate(const std::string& sText, std::vector<ColumnIDValue> vColumns) const
    {
        const TreePtr pTree = Parse(Equation(sText));
        // This can't be an ASSERT, which needs a function returning void. A null tree is reported
        // and the evaluation then leaves the result as it was constructed.
        EXPECT_NE(pTree, nullptr) << sText;
        GTreeValue result;
        // The columns are passed as an lvalue, which selects the copying form of EvaluateTree; the
        // form that takes them over needs std::move.
        GTreeNode::EvaluateTree(pTree.get(), vColumns, &result);
        return result;
    }
    std::vector<ColumnIDValue> Columns(std::vector<double> vA, std::vector<double> vB) const
    {
        return {{m_nA, std::move(vA)}, {m_nB, std::move(vB)}};
    }

    uint64_t m_nA = 0;
    uint64_t m_nB = 0;
};

TEST_F(GTreeNodeEvaluateTest, OverColumnsFollowsTheValueArithmetic)
{
    const GTreeValue column = Evaluate("A", Columns({1, 2}, {}));
    EXPECT_FALSE(column.m_bIsNumber);
    EXPECT_EQ(column.m_vNumbers, (std::vector<double>{1, 2}));
    // A bare column reference also carries the ID of the column its values came from.
    EXPECT_EQ(column.m_nSourceColumnID, m_nA);

    const GTreeValue number = Evaluate("2*3", {});
    EXPECT_TRUE(number.m_bIsNumber);
    EXPECT_EQ(number.m_fNumber, 6.0);

    std::vector<double> vTen(10, 5.0), vSeven(7, 1.0);
    // Lists of unequal length are combined over the shorter one: ten rows of 5 minus seven rows of
    // 1 give seven rows of 4.
    EXPECT_EQ(Evaluate("A-B", Columns(vTen, vSeven)).m_vNumbers, std::vector<double>(7, 4.0));
    EXPECT_EQ(Evaluate("A*A", Columns({3}, {})).m_vNumbers, (std::vector<double>{9}));
    EXPECT_EQ(Evaluate("-(A)", Columns({1, -2}, {})).m_vNumbers, (std::vector<double>{-1, 2}));
    EXPECT_EQ(Evaluate("2^A", Columns({1, 2, 3}, {})).m_vNumbers, (std::vector<double>{2, 4, 8}));
    // integer cuts toward zero, so -2.7 gives -2, where floor would give -3.
    EXPECT_EQ(Evaluate("integer(A)", Columns({2.7, -2.7}, {})).m_vNumbers, (std::vector<double>{2, -2}));

    // A column without values gives an empty list, and so does anything combined with it.
    for (const char* pText : {"A", "A+1"})
    {
        const GTreeValue empty = Evaluate(pText, {});
        EXPECT_FALSE(empty.m_bIsNumber) << pText;
        EXPECT_TRUE(empty.m_vNumbers.empty()) << pText;
    }
}

TEST_F(GTreeNodeEvaluateTest, FunctionsAndAnglesUseTheLibrary)
{
    // The less obvious results: round(-2.5) goes to -2, not away from zero as std::round does; a
    // root of a negative number is NaN over columns, not a failure; and TTest and Value of plain
    // numbers give 0 while systolic gives NaN.
    const std::pair<const char*, double> kCases[] = {
        {"sqrt(16)", 4},         {"ln(exp(2))", 2},    {"log(100)", 2},       {"round(-2.5)", -2},
        {"ceil(1.2)", 2},        {"floor(-1.2)", -2},  {"abs(-3)", 3},        {"sqrt(-4)", kNaN},
        {"2^10", 1024},          {"(-8)^(1/3)", kNaN}, {"TTest(1,2,3,4)", 0}, {"sum(1)", 1},
        {"systolic(1,2)", kNaN}, {"Value(1,2)", 0},    {"cosh(0)", 1},
    };
    for (const auto& [pText, fExpected] : kCases)
    {
        const GTreeValue value = Evaluate(pText, {});
        EXPECT_TRUE(value.m_bIsNumber) << pText;
        EXPECT_PRED2(SameNumber, value.m_fNumber, fExpected) << pText;
    }
    // The document's angle setting applies both ways: sin takes degrees, and asin gives them back.
    Document()->SetRadians(false);
    EXPECT_PRED2(SameNumber, Evaluate("sin(90)", {}).m_fNumber, 1.0);
    EXPECT_PRED2(SameNumber, Evaluate("asin(1)", {}).m_fNumber, 90.0);
    EXPECT_PRED2(SameNumber, Evaluate("sin(A)", Columns({30, 90}, {})).m_vNumbers[1], 1.0);
}

// The evaluator hands the first argument as y; the smoothing forms make the plain forms' calls.
TEST_F(GTreeNodeEvaluateTest, DerivativeFormsTakeYFirst)
{
    // y is the square of x at uneven steps, so exchanging the two arguments would change the
    // derivatives and be noticed.
    const std::vector<double> vY = {0, 1, 9, 16, 25, 49};
    const std::vector<double> vX = {0, 1, 3, 4, 5, 7};
    const GTreeValue y(vY), x(vX);
    for (const auto& [pText, pFunction] :
         {std::pair{"derivative(A,B)", &GMathEngine::tv_derivative},
          std::pair{"derivativeSG(A,B)", &GMathEngine::tv_derivative},
          std::pair{"secondDerivative(A,B)", &GMathEngine::tv_secondDerivative},
          std::pair{"secondDerivativeSG(A,B)", &GMathEngine::tv_secondDerivative},
          std::pair{"derivativeTimeShift(A,B)", &GMathEngine::tv_derivativeTimeShift},
          std::pair{"secondDerivativeTimeShift(A,B)", &GMathEngine::tv_secondDerivativeTimeShift}})
    {
        const GTreeValue result = Evaluate(pText, Columns(vY, vX));
        const GTreeValue expected = pFunction(y, x);
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(result.m_vNumbers.size(), expected.m_vNumbers.size()) << pText;
        for (std::size_t i = 0; i < expected.m_vNumbers.size(); ++i)
            EXPECT_TRUE(SameNumber(result.m_vNumbers[i], expected.m_vNumbers[i])) << pText << " row " << i;
    }
}

TEST_F(GTreeNodeEvaluateTest, NamesHaveNoValueOverColumnsAndCountAsZero)
{
    // The trace has to exist before the evaluations whose messages it counts: one for x and one
    // for a.
    StFormulaTrace trace;
    EXPECT_EQ(Evaluate("x+2", {}).m_fNumber, 2.0);
    EXPECT_EQ(Evaluate("a*3+1", {}).m_fNumber, 1.0);
    EXPECT_EQ(trace.Count(L"Bad Node in EvaluateTree"), 2u);

    // A failed evaluation leaves the caller's value, and a null tree too.
    GTreeValue kept(7.0);
    GTreeNode::EvaluateTree(nullptr, {}, &kept);
    EXPECT_EQ(kept.m_fNumber, 7.0);
}

TEST_F(GTreeNodeEvaluateTest, InputsHandedOverGiveWhatCopiedInputsGive)
{
    const std::vector<double> vA = {1.5, kNaN, -2, 4, 0.25}, vB = {3, 1, kNaN, 2};
    // Several texts read a column more than once. In "A*A+A" the first use must not take the
    // values away while later ones still need them.
    for (const char* pText : {"A*A+A", "A-B", "-(A)", "sum(A)+A", "integral(A, B)", "A*B+A/B-B", "B", "2"})
    {
        const TreePtr pTree = Parse(Equation(pText));
        ASSERT_NE(pTree, nullptr) << pText;
        GTreeValue copied, handedOver;
        const std::vector<ColumnIDValue> vKept = Columns(vA, vB);
        GTreeNode::EvaluateTree(pTree.get(), vKept, &copied);
        // A second set of columns is built because the call below may empty the one it is given.
        std::vector<ColumnIDValue> vInputs = Columns(vA, vB);
        GTreeNode::EvaluateTree(pTree.get(), std::move(vInputs), &handedOver);
        EXPECT_EQ(handedOver.m_bIsNumber, copied.m_bIsNumber) << pText;
        EXPECT_EQ(handedOver.m_nSourceColumnID, copied.m_nSourceColumnID) << pText;
        EXPECT_PRED2(SameNumber, handedOver.m_fNumber, copied.m_fNumber) << pText;
        ASSERT_EQ(handedOver.m_vNumbers.size(), copied.m_vNumbers.size()) << pText;
        for (std::size_t i = 0; i < copied.m_vNumbers.size(); ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(handedOver.m_vNumbers[i]),
                      std::bit_cast<uint64_t>(copied.m_vNumbers[i]))
                << pText << " row " << i;
    }
}

struct SAtXCase
{
    const char* pText;
    double x;
    double fExpected; // the preset 99 is kept when the evaluation fails
};

class GTreeNodeAtXTest : public FormulaTest, public ::testing::WithParamInterface<SAtXCase>
{
};

TEST_P(GTreeNodeAtXTest, EquationOfXGivesItsValueOrKeepsThePreset)
{
    StFormulaTrace trace;
    const TreePtr pTree = Parse(GetParam().pText);
    ASSERT_NE(pTree, nullptr);
    double fResult = 99.0;
    // The coefficients are a = 2 and b = 3, so "a*x+b" at 4 gives 11.
    GTreeNode::EvaluateTreeAtX(pTree.get(), GetParam().x, {2.0, 3.0}, &fResult);
    EXPECT_PRED2(SameNumber, fResult, GetParam().fExpected) << GetParam().pText;

    // The list evaluation gives the same, an element that fails keeping its value.
    std::vector<cppstring> vCoefficients;
    GTreeNode::GetCoefficientNames(pTree.get(), &vCoefficients);
    // The list evaluation takes no coefficients, so equations that have some are left out of this
    // comparison.
    if (vCoefficients.empty())
    {
        std::vector<double> vValues = {GetParam().x};
        GTreeNode::EvaluateTreeAtVector(pTree.get(), &vValues);
        // A result still at 99 is taken as a failure, for which the list keeps x itself; no case
        // may therefore have 99 as its true value.
        EXPECT_PRED2(SameNumber, vValues[0], fResult == 99.0 ? GetParam().x : fResult) << GetParam().pText;
    }
}

// Failure and NaN are different outcomes: ln(x) at 0 fails and keeps 99, while at NaN it succeeds
// with NaN. A power that grows too large is held at 1e99, as 10^200 shows, but exp(1000) stays
// infinite. Functions such as atan2 and abs, and column references, have no value at x and fail.
INSTANTIATE_TEST_SUITE_P(
    Equations, GTreeNodeAtXTest,
    ::testing::Values(SAtXCase{"(x-32)*5/9", 212, 100}, SAtXCase{"a*x+b", 4, 11}, SAtXCase{"-x^2", 3, -9},
                      SAtXCase{"1/x", 0, 99}, SAtXCase{"ln(x)", 0, 99}, SAtXCase{"2*ln(x)", 0, 99},
                      SAtXCase{"log(x)", 1000, 3}, SAtXCase{"sqrt(x)", -1, 99}, SAtXCase{"asin(x)", 2, 99},
                      SAtXCase{"x^(1/3)", -8, 99}, SAtXCase{"x^3", -2, -8}, SAtXCase{"x^-1", 0, 99},
                      SAtXCase{"x^0", 0, 1}, SAtXCase{"10^x", 200, 1e99}, SAtXCase{"exp(x)", 1000, INFINITY},
                      SAtXCase{"x*2", kNaN, kNaN}, SAtXCase{"ln(x)", kNaN, kNaN}, SAtXCase{"tanh(x)", 0, 0},
                      SAtXCase{"atan2(x,1)", 1, 99}, SAtXCase{"abs(x)", -1, 99}, SAtXCase{"!5.+x", 1, 99},
                      // A coefficient beyond the list fails rather than reading past it.
                      SAtXCase{"a+b+c", 0, 99}));

TEST_F(FormulaTest, ListEvaluationKeepsFailedElements)
{
    const TreePtr pTree = Parse("sqrt(x)");
    std::vector<double> vValues = {1, 4, 9};
    GTreeNode::EvaluateTreeAtVector(pTree.get(), &vValues);
    EXPECT_EQ(vValues, (std::vector<double>{1, 2, 3}));
    vValues = {-1, 4};
    GTreeNode::EvaluateTreeAtVector(pTree.get(), &vValues);
    EXPECT_EQ(vValues, (std::vector<double>{-1, 2}));

    // Many elements cross the block boundaries of the list evaluation.
    const TreePtr pDivide = Parse("1/(x-3)");
    std::vector<double> vMany(1000);
    for (std::size_t i = 0; i < vMany.size(); ++i)
        vMany[i] = static_cast<double>(i % 7);
    GTreeNode::EvaluateTreeAtVector(pDivide.get(), &vMany);
    // Every seventh element divides by zero and keeps its 3, and its neighbours must still be
    // computed: element 0 gives 1/(0-3). The expected value uses the same operations, so exact
    // equality holds.
    for (std::size_t i = 0; i < vMany.size(); ++i)
        EXPECT_EQ(vMany[i], i % 7 == 3 ? 3.0 : 1.0 / (static_cast<double>(i % 7) - 3.0)) << i;
}

// ---- Evaluation at x runs a program compiled from the tree; it must give what the walk gives.

namespace
{
// The exact bits, so that the sign of a zero or of a NaN counts too.
uint64_t Bits(double f)
{
    return std::bit_cast<uint64_t>(f);
}

// 1+(1+(...(1+x)...)) with n additions: a program that needs n + 1 levels.
std::string NestedSums(int n)
{
    std::string sText = "x";
    // Two additions give "1+(1+(x))". Each left 1 has to wait while the parentheses to its right
    // are computed, which is what makes the needed depth grow with n.
    for (int i = 0; i < n; ++i)
        sText = "1+(" + sText + ")";
    return sText;
}
} // namespace

class GTreeNodeProgramTest : public FormulaTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(GTreeNodeProgramTest, EvaluationAtXGivesExactlyWhatTheNodeByNodeWalkGives)
{
    StFormulaTrace trace;
    const TreePtr pTree = Parse(GetParam());
    ASSERT_NE(pTree, nullptr) << GetParam();
    const std::vector<double> vCoefficients = {2.0, -3.0};
    const std::vector<double> vNoCoefficients;
    // These reach the edges of double: both zeros, a value that overflows when multiplied by ten,
    // the smallest subnormal, both infinities and NaN.
    const std::vector<double> vXs = {0.0,   -0.0,      1.0,      -2.5,      0.1, 7.0,
                                     1e308, -4.9e-324, INFINITY, -INFINITY, kNaN};
    // The list evaluation overwrites its input, so it works on a copy and vXs keeps the original x
    // values.
    std::vector<double> vListed = vXs;
    GTreeNode::EvaluateTreeAtVector(pTree.get(), &vListed);
    for (std::size_t i = 0; i < vXs.size(); ++i)
    {
        const double x = vXs[i];
        double fWalked = 99.0;
        const bool bWalked = GTreeNode::RecursiveEvaluateTreeAtX(pTree.get(), x, vCoefficients, &fWalked);
        // The first evaluation compiles the tree; the second runs what was compiled.
        for (int nRun = 0; nRun < 2; ++nRun)
        {
            double fResult = 99.0;
            GTreeNode::EvaluateTreeAtX(pTree.get(), x, vCoefficients, &fResult);
            // The walk's return value decides what to expect: its number on success, the untouched
            // preset 99 on failure.
            EXPECT_EQ(Bits(fResult), Bits(bWalked ? fWalked : 99.0))
                << GetParam() << " at " << x << ", evaluation " << nRun + 1;
        }
        // The list has no coefficients; an element that fails keeps its value.
        double fWalkedInList = x;
        const bool bWalkedInList =
            GTreeNode::RecursiveEvaluateTreeAtX(pTree.get(), x, vNoCoefficients, &fWalkedInList);
        EXPECT_EQ(Bits(vListed[i]), Bits(bWalkedInList ? fWalkedInList : x))
            << GetParam() << " in a list at " << x;
    }
}

// The walk is given two coefficients, so c in "a+b+c" is the one beyond the list. The nested sums
// need 21 and 41 levels.
INSTANTIATE_TEST_SUITE_P(Equations, GTreeNodeProgramTest,
                         ::testing::Values(
                             // Chains of x and numbers, the form of most unit conversions.
                             "x", "x*9/5 + 32", "(x - 32)*5/9", "x + 273.15", "x - 273.15", "x*0.3048",
                             "x/3/7/11", "x/0", "x/0*2", "(x)*(3)", "((x+1))",
                             // Numbers on the left, negations, powers and functions.
                             "2*x", "10 - x", "4/2 + x", "-x", "-(x+1)*2", "x*-2", "x^2", "x^0.5", "2^x",
                             "x^x", "(-8)^(1/3)", "0^x", "sqrt(x)", "ln(x)", "log(x+1)", "exp(-x)",
                             "sin(x)*cos(x)", "asin(x/10)", "acos(x)", "tanh(x)",
                             // Coefficients, one beyond the list.
                             "a*x+b", "b/x", "a*(x - b)^2", "a+b+c",
                             // Two levels and more.
                             "(x+1)*(x-1)/(x+2)", "1/(x-3)", "x - (x - (x - 1))", "2/(1/x)", "x^(1/x)",
                             NestedSums(20), NestedSums(40),
                             // Kinds without a value at x.
                             "atan2(x,1)", "abs(x)+1"));

TEST_F(FormulaTest, EvaluationAtXFollowsChangesToTheTree)
{
    double fResult = 0.0;
    // The coefficient a becomes the document's constant a (b keeps its place in the list).
    AddConstant(L"a", 10.0);
    const TreePtr pTree = Parse("a*x + b");
    // Here a is still the first coefficient: 3*2 + 4 = 10. This evaluation also compiles the tree,
    // so the replacement below has something outdated to invalidate.
    GTreeNode::EvaluateTreeAtX(pTree.get(), 2.0, {3.0, 4.0}, &fResult);
    EXPECT_EQ(fResult, 10.0);
    SMathConstant constant;
    ASSERT_TRUE(Document()->GetMathConstant(L"a", &constant));
    ENodeType eReplaced = kNodeInvalid;
    GTreeNode::ReplaceCoeficientToConstant(pTree.get(), constant, &eReplaced);
    GTreeNode::EvaluateTreeAtX(pTree.get(), 2.0, {3.0, 4.0}, &fResult);
    // The constant 10 now stands for a, and b still reads the second entry of the list: 10*2 + 4 =
    // 24.
    EXPECT_EQ(fResult, 24.0);

    // Renumbered coefficients alone.
    const TreePtr pSum = Parse("a + b");
    GTreeNode::EvaluateTreeAtX(pSum.get(), 0.0, {1.0, 2.0}, &fResult);
    EXPECT_EQ(fResult, 3.0);
    GTreeNode::AdjustCoeficientsNodes(pSum.get(), kNodeCoefficient);
    GTreeNode::EvaluateTreeAtX(pSum.get(), 0.0, {1.0, 2.0}, &fResult);
    // After the adjustment both nodes read the first entry, 1 + 1; a stale program would still
    // give 3.
    EXPECT_EQ(fResult, 2.0);

    // A node added below nodes already evaluated counts at each of them.
    const TreePtr pRoot(new GTreeNode(kNodeAdd, 0.0, ""));
    // Just the root is held by a TreePtr. These raw pointers stay usable while it lives, once the
    // nodes are linked into its tree.
    GTreeNode* pMiddle = new GTreeNode(kNodeMultiply, 0.0, "");
    GTreeNode* pParentheses = new GTreeNode(kNodeParentheses, 0.0, "");
    pMiddle->AddChild(pParentheses);
    pMiddle->AddChild(new GTreeNode(kNodeConstant, 2.0, ""));
    pRoot->AddChild(pMiddle);
    pRoot->AddChild(new GTreeNode(kNodeConstant, 1.0, ""));
    // Both nodes are evaluated while the parentheses are still empty, so each has met the
    // incomplete tree before x is added.
    for (const GTreeNode* pNode : {pRoot.get(), pMiddle})
    {
        fResult = 99.0;
        GTreeNode::EvaluateTreeAtX(pNode, 5.0, {}, &fResult);
        EXPECT_EQ(fResult, 99.0) << "an operand is missing";
    }
    // The change is made on the parentheses alone, yet both ancestors must notice it: the root
    // gives 5*2 + 1 = 11 and the middle node 5*2 = 10.
    pParentheses->AddChild(new GTreeNode(kNodeVariable, 0.0, "x"));
    GTreeNode::EvaluateTreeAtX(pRoot.get(), 5.0, {}, &fResult);
    EXPECT_EQ(fResult, 11.0);
    GTreeNode::EvaluateTreeAtX(pMiddle, 5.0, {}, &fResult);
    EXPECT_EQ(fResult, 10.0);
}

TEST_F(FormulaTest, TreeFirstEvaluatedAtXOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kValues = 200;
    for (const char* pText : {"x*9/5 + 32", "(x+1)*(x-1)"})
    {
        // The tree is new for each text and is not evaluated before the threads start, so its
        // first evaluation may happen on several of them at once.
        const TreePtr pTree = Parse(pText);
        const bool bChain = std::string(pText) == "x*9/5 + 32";
        std::atomic<int> nWrong{0};
        std::vector<std::thread> vThreads;
        for (int t = 0; t < kThreads; ++t)
        {
            vThreads.emplace_back(
                [&, t]
                {
                    for (int i = 0; i < kValues; ++i)
                    {
                        // Each thread has its own range of x, thread 2 for example 400 to 599, so
                        // a value mixed up between threads would show as wrong.
                        const double x = t * kValues + i;
                        // NaN differs from every number, so an evaluation that fails and leaves
                        // the preset is counted as wrong.
                        double fResult = kNaN;
                        GTreeNode::EvaluateTreeAtX(pTree.get(), x, {}, &fResult);
                        if (fResult != (bChain ? x * 9 / 5 + 32 : (x + 1) * (x - 1)))
                            ++nWrong;
                    }
                });
        }
        // All threads must end before the count is checked and before the tree they share is
        // destroyed at the end of this pass.
        for (std::thread& thread : vThreads)
            thread.join();
        EXPECT_EQ(nWrong, 0) << pText;
    }
}
