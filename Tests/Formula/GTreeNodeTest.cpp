/*
 * Covers the basic GTreeNode operations: classification by kind number, ownership and parent
 * links, the node builders, constant references, deep copies and searches. A tree is freed from
 * its root, through TreePtr or DeleteTree. Some builders also record their nodes in the static
 * list GParser::m_vpNode, which does not own them, so tests that call builders directly empty it
 * themselves.
 */
#include "FormulaTestSupport.h"

#include <gtest/gtest.h>

TEST_F(FormulaTest, KindsClassifyByNumber)
{
    const GTreeNode blank;
    EXPECT_EQ(blank.m_eNodeType, kNodeInvalid);
    EXPECT_FALSE(GTreeNode::IsOperator(&blank));
    EXPECT_FALSE(GTreeNode::IsDifferentiableFunction(&blank));
    EXPECT_FALSE(GTreeNode::IsNonDifferentiableFunction(&blank));

    // The checks depend on the numeric values of ENodeType: 0 to 4 are operators, 5 to 18
    // differentiable functions, 19 to 87 plus 126 and 127 the others. Renumbering the enum breaks
    // them. The loop starts at -1 and runs to 130 to cover numbers outside these ranges.
    for (int k = -1; k <= 130; ++k)
    {
        const GTreeNode node(static_cast<ENodeType>(k), 0.0, "");
        EXPECT_EQ(GTreeNode::IsOperator(&node), k >= 0 && k <= 4) << k;
        EXPECT_EQ(GTreeNode::IsDifferentiableFunction(&node), k >= 5 && k <= 18) << k;
        EXPECT_EQ(GTreeNode::IsNonDifferentiableFunction(&node), (k >= 19 && k <= 87) || k == 126 || k == 127)
            << k;
    }
    EXPECT_EQ(GTreeNode::GetNumFunctionArguments(kNodeRate), 7);
    EXPECT_EQ(GTreeNode::GetNumFunctionArguments(kNodeAmplitude), 5);
    EXPECT_STREQ(GTreeNode::GetFunctionStem(kNodeConstantFunction), "constant");
}

TEST_F(FormulaTest, DeleteTreeSkipsNullChildrenAndChildAtTheEndIsNull)
{
    GTreeNode::DeleteTree(nullptr);
    GTreeNode* pRoot = new GTreeNode(kNodeAdd, 0, "");
    pRoot->AddChild(new GTreeNode(kNodeConstant, 1, ""));
    // Pushed straight into the vector to get a null child in the middle, which DeleteTree has to
    // step over to reach the last one.
    pRoot->m_vChildren.push_back(nullptr);
    pRoot->AddChild(new GTreeNode(kNodeConstant, 2, ""));
    EXPECT_EQ(pRoot->GetChild(0)->m_pParent, pRoot);
    // With three children, index 3 is one past the end.
    EXPECT_EQ(pRoot->GetChild(3), nullptr);
    GTreeNode::DeleteTree(pRoot); // the sanitizers see every node freed once
}

TEST_F(FormulaTest, BuildersAdoptOperandsInOrderWithoutSimplifying)
{
    // Makes a new node for each operand, because the builders adopt what they are given; a shared
    // node would be freed twice.
    auto X = [] { return new GTreeNode(kNodeVariable, 0, "x"); };
    // Emptied first so that the size check after the loop counts only nodes from this table.
    GParser::m_vpNode.clear();
    // Operand order is part of the check: the factor -1 and the numerator 1 come first, the
    // exponent second. A product with 1 stays a product.
    const std::pair<GTreeNode*, const char*> kCases[] = {
        {GTreeNode::MultiplyNodeByMinusOne(X()), "mul(-1,var:x)"},
        {GTreeNode::OneDividedByNode(X()), "div(1,var:x)"},
        {GTreeNode::SquareNode(X()), "pow(var:x,2)"},
        {GTreeNode::PowerNode(X(), 0.5f), "pow(var:x,0.5)"},
        {GTreeNode::MultiplyNodes(X(), GTreeNode::Constant(1.0, "")), "mul(var:x,1)"},
        {GTreeNode::Function3(kNodeSubset, X(), X(), X()), "subset(var:x,var:x,var:x)"},
        {GTreeNode::Column("!42"), "col:!42"},
    };
    for (const auto& [pNode, pShape] : kCases)
    {
        EXPECT_EQ(Shape(pNode), pShape);
        // A built node has no parent until its caller attaches it.
        EXPECT_EQ(pNode->m_pParent, nullptr);
        for (GTreeNode* pChild : pNode->m_vChildren)
            EXPECT_EQ(pChild->m_pParent, pNode);
        GTreeNode::DeleteTree(pNode);
    }
    // Only the listed builders' own nodes are on the list: the product, the function, the column and
    // the 1 of the product.
    EXPECT_EQ(GParser::m_vpNode.size(), 4u);
    // The entries point to nodes deleted in the loop, so they must not stay in the shared list.
    GParser::m_vpNode.clear();

    // A column name without digits gives ID 0 instead of failing.
    const TreePtr pBare(GTreeNode::Column("!"));
    EXPECT_EQ(pBare->m_fValue, 0.0);
    const TreePtr p42(GTreeNode::Column("!42"));
    EXPECT_EQ(p42->m_fValue, 42.0);
    GParser::m_vpNode.clear();
}

TEST_F(FormulaTest, ConstantReferencesAreZAndDigitsNamingAnExistingConstant)
{
    AddConstant(L"g", 9.8); // position 1 after PI
    // Two constants exist, at positions 0 and 1, so z2 is one past the last and becomes a
    // coefficient, as does z without digits.
    const std::pair<const char*, const char*> kCases[] = {
        {"z1", "z1=9.8"},
        {"z0", "z0=3.14159265359"},
        {"z2", "c0:z2"},
        {"z", "c0:z"},
        // Names that only start with z stay names.
        {"zeta", "c0:zeta"},
        {"zero", "c0:zero"},
        {"z1b", "c0:z1b"},
    };
    for (const auto& [pName, pShape] : kCases)
    {
        // The coefficient kind is passed every time, yet z1 and z0 come back as constants: an
        // existing position overrides the requested kind.
        TreePtr pNode(GTreeNode::CoefficientOrConstant(kNodeCoefficient, pName));
        EXPECT_EQ(Shape(pNode.get()), pShape) << pName;
    }
    GParser::m_vpNode.clear();
}

TEST_F(FormulaTest, CopyIsDeepWithNewParents)
{
    const TreePtr pTree = Parse("max2(a*(x+1),-2)");
    // Declared before the copy, so it outlives the node that points to it.
    GTreeNode parent;
    TreePtr pCopy(GTreeNode::RecursiveCopyNode(&parent, pTree.get()));
    EXPECT_EQ(Shape(pCopy.get()), Shape(pTree.get()));
    EXPECT_EQ(pCopy->m_pParent, &parent);
    EXPECT_NE(pCopy->GetChild(0), pTree->GetChild(0));
    EXPECT_EQ(pCopy->GetChild(0)->m_pParent, pCopy.get());
    // Reaches the sum inside the parentheses node, three levels down, to show that parents are
    // relinked below the top level too.
    EXPECT_EQ(pCopy->GetChild(0)->GetChild(1)->GetChild(0)->m_pParent, pCopy->GetChild(0)->GetChild(1));
    EXPECT_EQ(GTreeNode::RecursiveCopyNode(nullptr, nullptr), nullptr);
}

TEST_F(FormulaTest, SearchesFindNodesOfAKind)
{
    TreePtr pTree = Parse("a*x+a");
    GTreeNode* pFound = nullptr;
    GTreeNode::GetNodeOfType(kNodeCoefficient, pTree.get(), &pFound);
    EXPECT_EQ(pFound, pTree->GetChild(1)); // the last match wins

    // The assignment frees the first tree, so pFound dangles from here on.
    pTree = Parse("(1+2)+3");
    std::vector<GTreeNode*> vFound;
    // Finds the outer sum and the one inside the parentheses, with the root listed first.
    GTreeNode::GetMultiNodesOfType(kNodeAdd, pTree.get(), &vFound);
    ASSERT_EQ(vFound.size(), 2u);
    EXPECT_EQ(vFound[0], pTree.get());

    // The other operand of a binary node; with one child, null for that child and the child otherwise.
    EXPECT_EQ(pTree->GetOtherChild(pTree->GetChild(0)), pTree->GetChild(1));
    GTreeNode* pParen = pTree->GetChild(0);
    EXPECT_EQ(pParen->GetOtherChild(pParen->GetChild(0)), nullptr);
    EXPECT_EQ(pParen->GetOtherChild(pTree.get()), pParen->GetChild(0));

    bool bVariable = false;
    GTreeNode::CheckForVariableExistance(pTree.get(), &bVariable);
    EXPECT_FALSE(bVariable);
    // A marker value: sin(x) has nothing to report, so the string must stay untouched.
    cppstring sName = L"none";
    GTreeNode::CheckForNonDifferentialFunction(Parse("sin(x)").get(), &sName);
    EXPECT_EQ(sName, L"none");
    // Both abs and floor qualify; the later one overwrites the earlier, so only floor is reported.
    GTreeNode::CheckForNonDifferentialFunction(Parse("sin(abs(x))+floor(x)").get(), &sName);
    EXPECT_EQ(sName, L"floor");
}
