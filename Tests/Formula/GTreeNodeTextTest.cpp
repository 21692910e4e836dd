/*
 * Checks how a formula tree is turned back into text. A table of equations is parsed, written and
 * parsed again, while other tests build or alter nodes by hand to reach trees that parsing would
 * not give. The text depends on more than the tree: constant and column names are looked up in the
 * document when writing, and the decimal separator follows the requested form.
 */
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

struct SWriteCase
{
    const char* pText;
    const char* pWritten;
};

class GTreeNodeWriteTest : public FormulaTest, public ::testing::WithParamInterface<SWriteCase>
{
};

TEST_P(GTreeNodeWriteTest, ParsedTreeWritesBackInEnglish)
{
    const TreePtr pTree = Parse(GetParam().pText);
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(Write(pTree.get()), GetParam().pWritten);
    // What is written reads back as the same tree.
    EXPECT_EQ(Shape(Parse(Write(pTree.get())).get()), Shape(pTree.get()));
}

// The writer normalises its output, so the two texts may differ: spaces go after commas and not
// around operators, 1e20 becomes 1E+20 and #NAN comes back as 0. A quotient such as 1/3 is not
// evaluated.
INSTANTIATE_TEST_SUITE_P(Equations, GTreeNodeWriteTest,
                         ::testing::Values(SWriteCase{"a*(b+c)", "a*(b+c)"}, SWriteCase{"-x", "-x"},
                                           SWriteCase{"2^-3", "2^-3"},
                                           SWriteCase{"step(0,1,5,1,0)", "step(0, 1, 5, 1, 0)"},
                                           SWriteCase{"0.1 * x", "0.1*x"}, SWriteCase{"1/3", "1/3"},
                                           SWriteCase{"1e20", "1E+20"}, SWriteCase{"#NAN", "0"},
                                           SWriteCase{"TTest(1,2,3,4)", "TTest(1, 2, 3, 4)"},
                                           SWriteCase{"max2(-1,2*3)", "max2(-1, 2*3)"}));

TEST_F(FormulaTest, WriterFollowsTheTreeNotTheText)
{
    // Built without parentheses nodes, a product of a sum is written without them.
    TreePtr pBuilt(GTreeNode::MultiplyNodes(new GTreeNode(kNodeCoefficient, 0, "a"),
                                            GTreeNode::AddNodes(new GTreeNode(kNodeCoefficient, 0, "b"),
                                                                new GTreeNode(kNodeCoefficient, 0, "c"))));
    // pBuilt owns the nodes; the list only refers to them.
    GParser::m_vpNode.clear();
    // Read back, this text means (a*b)+c, a different tree. Code that builds trees has to insert a
    // parentheses node where grouping matters.
    EXPECT_EQ(Write(pBuilt.get()), "a*b+c");

    // A number held in a node: twelve significant digits, the user's separator in the user's form.
    TreePtr pThird(new GTreeNode(kNodeConstant, 1.0 / 3.0, ""));
    EXPECT_EQ(Write(pThird.get()), "0.333333333333");
    UseCommaDecimalSeparator();
    TreePtr pTenth(new GTreeNode(kNodeConstant, 0.1, ""));
    // True asks for the English form, which keeps the point even when the user's separator is a
    // comma.
    EXPECT_EQ(Write(pTenth.get(), true), "0.1");
    EXPECT_EQ(Write(pTenth.get(), false), "0,1");

    // Out appends to what it holds.
    cppstring sOut = L"y=";
    GTreeNode::MakeExpressionString(pTenth.get(), &sOut, true);
    EXPECT_EQ(sOut, L"y=0.1");
}

TEST_F(FormulaTest, ConstantsAndColumnsWriteTheirNames)
{
    AddConstant(L"g", 9.8);
    AddConstant(L"h", 1.0);
    StFormulaTrace trace;
    TreePtr pRef(new GTreeNode(kNodeConstant, 0, "z3"));
    EXPECT_EQ(Write(pRef.get()), ""); // only three constants
    pRef->m_sName = "z2";
    // PI holds position 0 and g position 1, so z2 is h. The name comes from the document, not from
    // the node's own value of 0.
    EXPECT_EQ(Write(pRef.get()), "h");
    pRef->m_sName = "q1";
    EXPECT_EQ(Write(pRef.get()), "");
    // A name that is not z and digits writes nothing, but leaves a trace that quotes it.
    EXPECT_EQ(trace.Count(L"Bad constant in GetNodeTypeAsString: q1"), 1u);

    GColumn* pColumn = AddColumn(AddDataSet(L"Run 1"), L"Temp");
    const std::string sID = std::to_string(pColumn->GetID());
    EXPECT_EQ(Write(Parse("!" + sID + ".*2").get()), "\"Temp\"*2");
    // With @ the data set's title is written before the column's; with ! the column's title stands
    // alone.
    EXPECT_EQ(Write(Parse("@" + sID + ".*2").get()), "\"Run 1|Temp\"*2");
    // A deleted column's reference writes nothing.
    EXPECT_EQ(Write(Parse("!999999.+1").get()), "+1");
}
