/*
 * Tests symbolic differentiation on parsed equation trees. The occurrences of the variable are
 * collected first, and BuildDerivativeList then gives one derivative tree for each, treating the
 * others as constants; their sum is the full derivative. One suite compares the trees' shapes as
 * text, rule by rule, and a final test evaluates them and compares the sum with a slope worked out
 * by hand.
 */
#include "Formula/GDerivative.h"

#include "FormulaTestSupport.h"
#include "FormulaValues.h"

#include <cmath>

namespace
{
struct SDerivativeCase
{
    const char* m_pName;
    const char* m_pEquation;
    // One shape per occurrence, in the order they stand in the equation. For x*x both are
    // mul(1,var:x), which add up to 2x. The trees are expected unsimplified, such as sub(3,1) for
    // the exponent of x^3, and an equation without x gives an empty list.
    std::vector<std::string> m_vShapes;
};

class GDerivativeRules : public FormulaTest, public ::testing::WithParamInterface<SDerivativeCase>
{
};

// Each occurrence of x gives one tree in the shape of its rules, from the occurrence to the root.
TEST_P(GDerivativeRules, BuildsTheChainRuleShapes)
{
    const SDerivativeCase& c = GetParam();
    TreePtr pTree(GParser::ParseStringWithVariableSub(Wide(c.m_pEquation), L"x"));
    ASSERT_NE(pTree, nullptr) << c.m_pEquation;
    // Taken before the derivatives are built, to show later that building them leaves the source
    // tree as it was.
    const std::string sBefore = Shape(pTree.get());
    std::vector<GTreeNode*> vOccurrences;
    GTreeNode::GetMultiNodesOfType(kNodeVariable, pTree.get(), &vOccurrences);
    std::vector<GTreeNode*> vDerivatives;
    GDerivative::BuildDerivativeList(pTree.get(), vOccurrences, &vDerivatives);
    std::vector<std::string> vShapes;
    for (GTreeNode* pDerivative : vDerivatives)
    {
        vShapes.push_back(Shape(pDerivative));
        // The caller owns the derivative trees and frees them one by one. The source tree is read
        // again after this loop, so the derivatives must not share nodes with it.
        TreePtr owned(pDerivative);
    }
    EXPECT_EQ(vShapes, c.m_vShapes);
    EXPECT_EQ(Shape(pTree.get()), sBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GDerivativeRules,
    ::testing::Values(
        SDerivativeCase{"Product", "x*x", {"mul(1,var:x)", "mul(1,var:x)"}},
        SDerivativeCase{"Quotient", "3/x", {"mul(mul(-1,1),div(3,pow(var:x,2)))"}},
        SDerivativeCase{"Numerator", "x/3", {"div(1,3)"}},
        SDerivativeCase{"SineOfProduct", "sin(2*x)", {"mul(mul(1,2),cos(mul(2,var:x)))"}},
        SDerivativeCase{"Root", "x", {"1"}}, SDerivativeCase{"SumAndDifference", "x+2-x", {"1", "mul(-1,1)"}},
        SDerivativeCase{"PowerOfBase", "x^3", {"mul(1,mul(3,pow(var:x,sub(3,1))))"}},
        SDerivativeCase{"PowerOfExponent", "2^x", {"mul(1,mul(ln(2),exp(mul(var:x,ln(2)))))"}},
        SDerivativeCase{"Cosine", "cos(x)", {"mul(1,mul(-1,sin(var:x)))"}},
        SDerivativeCase{"Tangent", "tan(x)", {"div(1,mul(cos(var:x),cos(var:x)))"}},
        SDerivativeCase{"Exponential", "exp(x)", {"mul(1,exp(var:x))"}},
        SDerivativeCase{"NaturalLog", "ln(x)", {"div(1,var:x)"}},
        SDerivativeCase{"Log", "log(x)", {"mul(1,div(0.434294481903,var:x))"}},
        SDerivativeCase{"Arcsine", "asin(x)", {"mul(1,div(1,pow(sub(1,pow(var:x,2)),0.5)))"}},
        SDerivativeCase{"Arccosine", "acos(x)", {"mul(1,mul(-1,div(1,pow(sub(1,pow(var:x,2)),0.5))))"}},
        SDerivativeCase{"Arctangent", "atan(x)", {"mul(1,div(1,add(1,pow(var:x,2))))"}},
        SDerivativeCase{"SquareRoot", "sqrt(x)", {"mul(mul(0.5,1),pow(var:x,-0.5))"}},
        SDerivativeCase{"Hyperbolic",
                        "sinh(x)+cosh(x)+tanh(x)",
                        {"mul(1,cosh(var:x))", "mul(1,sinh(var:x))", "div(1,mul(cosh(var:x),cosh(var:x)))"}},
        SDerivativeCase{"UnaryMinusAndParentheses", "-(x)", {"neg(1)"}},
        SDerivativeCase{"WholeColumnFunctionPassesThrough", "mean(x)*2", {"mul(1,2)"}},
        SDerivativeCase{"NoOccurrence", "2+3", {}}),
    SCaseName());

TEST_F(FormulaTest, DerivativeTreesEvaluateToTheSlope)
{
    TreePtr pTree(GParser::ParseStringWithVariableSub(L"x*sin(x)+exp(2*x)", L"x"));
    ASSERT_NE(pTree, nullptr);
    std::vector<GTreeNode*> vOccurrences, vDerivatives;
    GTreeNode::GetMultiNodesOfType(kNodeVariable, pTree.get(), &vOccurrences);
    GDerivative::BuildDerivativeList(pTree.get(), vOccurrences, &vDerivatives);
    ASSERT_EQ(vDerivatives.size(), 3u);
    const double x = 0.7;
    double fSlope = 0;
    for (GTreeNode* pDerivative : vDerivatives)
    {
        TreePtr owned(pDerivative);
        // Starting from NaN makes an evaluation that writes nothing spoil the sum, so the final
        // comparison fails instead of passing with a missing term.
        double fValue = NAN;
        GTreeNode::EvaluateTreeAtX(pDerivative, x, {}, &fValue);
        fSlope += fValue;
    }
    // The three occurrences contribute sin(x), x*cos(x) and 2*exp(2x) in turn.
    EXPECT_NEAR(fSlope, std::sin(x) + x * std::cos(x) + 2 * std::exp(2 * x), 1e-12);
}
} // namespace
