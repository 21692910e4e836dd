/*
 * Builds the symbolic derivative of an expression tree, one result tree for each listed occurrence
 * of the variable. Each climb runs from an occurrence to the root and adjusts a running
 * derivative, begun as the constant 1, by the rule for each parent it passes, which is the chain
 * rule. The results add up to the full derivative: x * x has two occurrences, each giving x,
 * together 2 * x. The source tree is only read, and the finished trees are left to the caller.
 */
#include "Formula/GDerivative.h"

#include "Formula/GTreeNode.h"

#include <string>

namespace
{
// A node has a single m_pParent, and the climb follows it, so parts of the source tree enter a
// derivative as copies and the originals stay where they are.
GTreeNode* Copy(const GTreeNode* pNode)
{
    return GTreeNode::RecursiveCopyNode(nullptr, pNode);
}

GTreeNode* Number(double fValue)
{
    return new GTreeNode(kNodeConstant, fValue, std::string());
}

// A one-argument function of a copy of u.
GTreeNode* FunctionOf(ENodeType eType, const GTreeNode* u)
{
    GTreeNode* pNode = new GTreeNode(eType, 0.0, std::string());
    pNode->AddChild(Copy(u));
    return pNode;
}

// 1 - u ^ 2 or 1 + u ^ 2.
GTreeNode* OneWithSquare(ENodeType eOperator, const GTreeNode* u)
{
    // The 1 goes in first because the order of the children counts: the subtraction must read 1 -
    // u ^ 2.
    GTreeNode* pNode = new GTreeNode(eOperator, 0.0, std::string());
    pNode->AddChild(Number(1.0));
    pNode->AddChild(GTreeNode::SquareNode(Copy(u)));
    return pNode;
}

// The reciprocal of ln 10.
constexpr double kOneOverLn10 = 1.0 / 2.302585092994046;
} // namespace

void GDerivative::BuildDerivativeList(const GTreeNode*, const std::vector<GTreeNode*>& vOccurrences,
                                      std::vector<GTreeNode*>* pDerivatives)
{
    if (pDerivatives == nullptr)
        return;
    for (const GTreeNode* pOccurrence : vOccurrences)
    {
        // An occurrence that is itself the root keeps this 1. For sin(3 * x) the climb from x
        // gives 1 * 3 at the product, then 1 * 3 * cos(3 * x) at the sine.
        GTreeNode* pDerivative = Number(1.0);
        for (const GTreeNode* pNode = pOccurrence; pNode != nullptr && pNode->m_pParent != nullptr;
             pNode = pNode->m_pParent)
            BuildDerivativeForNode(&pDerivative, pNode);
        pDerivatives->push_back(pDerivative);
    }
}

void GDerivative::BuildDerivativeForNode(GTreeNode** ppDerivative, const GTreeNode* pNode)
{
    // The rule depends on the parent's operation; pNode tells from which operand the climb
    // arrives. The caller must make sure there is a parent.
    const ENodeType eParent = pNode->m_pParent->m_eNodeType;
    switch (eParent)
    {
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
        BuildArithmeticDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodePower:
        BuildPowerDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeSin:
    case kNodeCos:
        BuildSinCosDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeTan:
        BuildTanDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeExp:
        BuildExponentialDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeLn:
    case kNodeLog:
        BuildLogarithmDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeAsin:
    case kNodeAcos:
    case kNodeAtan:
        BuildInvTrigometricDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeSqrt:
        BuildSqrtDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeSinh:
    case kNodeCosh:
        BuildSinhCoshDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeTanh:
        BuildTanhDerivative(eParent, ppDerivative, pNode);
        break;
    case kNodeUnaryMinus:
        BuildUnaryMinusDerivative(eParent, ppDerivative, pNode);
        break;
    default:
        // Parentheses, atan2, the column functions and the rest pass the derivative on.
        break;
    }
}

void GDerivative::BuildArithmeticDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u)
{
    const GTreeNode* pParent = u->m_pParent;
    GTreeNode*& D = *ppD;
    switch (eParent)
    {
    case kNodeSubtract:
        // Operands are told apart by address, so in x - x only the right-hand occurrence is
        // negated. A sum has no case here because its factor is 1.
        if (u == pParent->GetChild(1))
            D = GTreeNode::MultiplyNodeByMinusOne(D);
        break;
    case kNodeMultiply:
        D = GTreeNode::MultiplyNodes(D, Copy(pParent->GetOtherChild(u)));
        break;
    case kNodeDivide:
        // A divisor u contributes -a / u ^ 2: for 6 / x at x = 2 the factor is -6 / 4 = -1.5.
        if (u == pParent->GetChild(0))
            D = GTreeNode::DivideNodes(D, Copy(pParent->GetChild(1)));
        else
            D = GTreeNode::MultiplyNodes(
                GTreeNode::MultiplyNodeByMinusOne(D),
                GTreeNode::DivideNodes(Copy(pParent->GetChild(0)), GTreeNode::SquareNode(Copy(u))));
        break;
    default:
        break;
    }
}

void GDerivative::BuildPowerDerivative(ENodeType, GTreeNode** ppD, const GTreeNode* u)
{
    const GTreeNode* pParent = u->m_pParent;
    GTreeNode*& D = *ppD;
    // For x ^ 3 this builds 3 * x ^ (3 - 1); the subtraction stays in the tree as nodes.
    if (u == pParent->GetChild(0))
    {
        const GTreeNode* pExponent = pParent->GetChild(1);
        GTreeNode* pPower =
            GTreeNode::NodeToPower(Copy(u), GTreeNode::SubtractNodes(Copy(pExponent), Number(1.0)));
        D = GTreeNode::MultiplyNodes(D, GTreeNode::MultiplyNodes(Copy(pExponent), pPower));
        return;
    }
    // With u in the exponent, a ^ u is treated as exp(u * ln a), whose derivative is ln a times
    // itself; for 2 ^ x at x = 3 that is 8 * ln 2. The logarithm needs a positive base. It appears
    // twice in the result, so the exponential gets a copy of pLn.
    GTreeNode* pLn = FunctionOf(kNodeLn, pParent->GetChild(0));
    GTreeNode* pExp = new GTreeNode(kNodeExp, 0.0, std::string());
    pExp->AddChild(GTreeNode::MultiplyNodes(Copy(u), Copy(pLn)));
    D = GTreeNode::MultiplyNodes(D, GTreeNode::MultiplyNodes(pLn, pExp));
}

void GDerivative::BuildSinCosDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u)
{
    GTreeNode*& D = *ppD;
    // No degree conversion enters, so the rule holds for angles in radians.
    if (eParent == kNodeSin)
        D = GTreeNode::MultiplyNodes(D, FunctionOf(kNodeCos, u));
    else
        D = GTreeNode::MultiplyNodes(D, GTreeNode::MultiplyNodeByMinusOne(FunctionOf(kNodeSin, u)));
}

void GDerivative::BuildTanDerivative(ENodeType, GTreeNode** ppD, const GTreeNode* u)
{
    *ppD = GTreeNode::DivideNodes(*ppD,
                                  GTreeNode::MultiplyNodes(FunctionOf(kNodeCos, u), FunctionOf(kNodeCos, u)));
}

void GDerivative::BuildSinhCoshDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u)
{
    *ppD = GTreeNode::MultiplyNodes(*ppD, FunctionOf(eParent == kNodeSinh ? kNodeCosh : kNodeSinh, u));
}

void GDerivative::BuildTanhDerivative(ENodeType, GTreeNode** ppD, const GTreeNode* u)
{
    *ppD = GTreeNode::DivideNodes(
        *ppD, GTreeNode::MultiplyNodes(FunctionOf(kNodeCosh, u), FunctionOf(kNodeCosh, u)));
}

void GDerivative::BuildInvTrigometricDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u)
{
    GTreeNode*& D = *ppD;
    if (eParent == kNodeAtan)
    {
        D = GTreeNode::MultiplyNodes(D, GTreeNode::OneDividedByNode(OneWithSquare(kNodeAdd, u)));
        return;
    }
    // At u = 0.6 the arcsine factor is 1 / 0.64 ^ 0.5 = 1.25; the arccosine differs only in sign.
    // At u = 1 the divisor is zero.
    GTreeNode* pFactor =
        GTreeNode::OneDividedByNode(GTreeNode::PowerNode(OneWithSquare(kNodeSubtract, u), 0.5f));
    if (eParent == kNodeAcos)
        pFactor = GTreeNode::MultiplyNodeByMinusOne(pFactor);
    D = GTreeNode::MultiplyNodes(D, pFactor);
}

void GDerivative::BuildExponentialDerivative(ENodeType, GTreeNode** ppD, const GTreeNode* u)
{
    *ppD = GTreeNode::MultiplyNodes(*ppD, FunctionOf(kNodeExp, u));
}

// At u = 4 the factor is 0.5 * 4 ^ -0.5 = 0.25.
void GDerivative::BuildSqrtDerivative(ENodeType, GTreeNode** ppD, const GTreeNode* u)
{
    *ppD = GTreeNode::MultiplyNodes(GTreeNode::MultiplyNodes(Number(0.5), *ppD),
                                    GTreeNode::PowerNode(Copy(u), -0.5f));
}

void GDerivative::BuildUnaryMinusDerivative(ENodeType, GTreeNode** ppD, const GTreeNode*)
{
    GTreeNode* pMinus = new GTreeNode(kNodeUnaryMinus, 0.0, std::string());
    pMinus->AddChild(*ppD);
    *ppD = pMinus;
}

void GDerivative::BuildLogarithmDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u)
{
    // The other logarithm has base 10, hence the constant: at u = 10 its factor is about 0.4343 /
    // 10 = 0.0434.
    if (eParent == kNodeLn)
        *ppD = GTreeNode::DivideNodes(*ppD, Copy(u));
    else
        *ppD = GTreeNode::MultiplyNodes(*ppD, GTreeNode::DivideNodes(Number(kOneOverLn10), Copy(u)));
}
