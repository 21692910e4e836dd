#include "Analysis/custom_fit_derivative.h"

#include "Analysis/NodeAngleFactor.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/NodeOperator.h"
#include "Analysis/custom_fit_parser.h"
#include "Analysis/utils.h"

namespace
{

bool isInverseTrig(OperatorType type)
{
    return type >= kOpAsin && type <= kOpArctg;
}

} // namespace

void substitute(const std::string& name, const Node* replacement, Node* tree)
{
    NodeOperator* op = dynamic_cast<NodeOperator*>(tree);
    if (op == nullptr || replacement == nullptr)
        return;
    for (Node*& child : op->children)
    {
        if (child == nullptr)
            continue;
        if (dynamic_cast<NodeCoefficient*>(child) != nullptr)
        {
            if (child->toString(nullptr, 0, false, nullptr, nullptr) == name)
            {
                delete child;
                child = replacement->copy();
            }
        }
        else if (dynamic_cast<NodeOperator*>(child) != nullptr)
            substitute(name, replacement, child);
    }
}

Node* getDerivativeTree(const Node* tree, const std::string& variable, int32_t coefficient, bool verbose)
{
    if (tree == nullptr)
        return nullptr;
    if (const NodeCoefficient* node = dynamic_cast<const NodeCoefficient*>(tree))
        return new NodeNumber(node->position, node->arrayPos == coefficient ? 1.0 : 0.0);
    const NodeOperator* op = dynamic_cast<const NodeOperator*>(tree);
    if (op == nullptr)
        return new NodeNumber(tree->position, 0.0);

    Node* rule = nullptr;
    if (buildTree(&rule, op->info().derivative, variable, nullptr, verbose) != 0 || rule == nullptr)
        return nullptr;
    const char* operands[2][2] = {{"$A", "$A'"}, {"$B", "$B'"}};
    for (int i = 0; i < 2; ++i)
    {
        const Node* operand = op->children[i];
        if (operand == nullptr)
            continue;
        Node* derivative = getDerivativeTree(operand, variable, coefficient, verbose);
        if (derivative == nullptr)
        {
            delete rule;
            return nullptr;
        }
        substitute(operands[i][0], operand, rule);
        substitute(operands[i][1], derivative, rule);
        delete derivative;
    }
    if (op->info().isTrig)
    {
        // The rules are those of functions of radians; in degrees the chain rule adds pi/180 (and
        // 180/pi to the inverse functions, whose results are in degrees).
        NodeOperator* scaled = new NodeOperator(op->position, kOpMultiply);
        scaled->children[0] = rule;
        scaled->children[1] = new NodeAngleFactor(op->position, isInverseTrig(op->type));
        rule = scaled;
    }
    return rule;
}

Node* getDerivativeAndSimplify(const Node* tree, const std::string& variable,
                               const std::vector<std::string>& names, int32_t coefficient, bool verbose)
{
    Node* derivative = getDerivativeTree(tree, variable, coefficient, verbose);
    if (derivative == nullptr)
        return nullptr;
    if (verbose)
        qbx_log("before simplify: %s", derivative->toString(nullptr, 0, false, nullptr, nullptr).c_str());
    simplifyTree(&derivative);
    if (verbose)
        qbx_log("after %s", derivative->toString(nullptr, 0, false, nullptr, nullptr).c_str());
    setArrayPos(derivative, variable, names);
    return derivative;
}
