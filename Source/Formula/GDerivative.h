#pragma once

#include "Formula/ENodeType.h"

#include <vector>

class GTreeNode;

// Symbolic derivatives of formula trees by the chain rule. For each occurrence of a quantity in a tree
// it builds the derivative of the whole tree with respect to that occurrence, from fresh nodes and
// copies, in the plain shapes of the rules (nothing simplified; trigonometry in radians). The sum of the
// trees is the derivative with respect to the quantity. The input is never changed; the caller owns the
// trees built.
class GDerivative
{
public:
    GDerivative() = delete;

    static void BuildDerivativeList(const GTreeNode* pTree, const std::vector<GTreeNode*>& vOccurrences,
                                    std::vector<GTreeNode*>* pDerivatives);
    // Multiplies in the factor of the node's parent; a parent of a kind without a rule passes it on.
    static void BuildDerivativeForNode(GTreeNode** ppDerivative, const GTreeNode* pNode);

    // One builder per family of parent kinds: D is the derivative so far, u the child on the path.
    static void BuildArithmeticDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildPowerDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildSinCosDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildTanDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildSinhCoshDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildTanhDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildInvTrigometricDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildExponentialDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildSqrtDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildUnaryMinusDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
    static void BuildLogarithmDerivative(ENodeType eParent, GTreeNode** ppD, const GTreeNode* u);
};
