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

namespace
{

// The places below the root of a rule's tree that hold a coefficient printing as `name`: the children
// substitute would replace.
void findPlaces(const std::string& name, Node* tree, std::vector<Node**>* places)
{
    NodeOperator* op = dynamic_cast<NodeOperator*>(tree);
    if (op == nullptr)
        return;
    for (Node*& child : op->children)
    {
        if (child == nullptr)
            continue;
        if (dynamic_cast<NodeCoefficient*>(child) != nullptr)
        {
            if (child->toString(nullptr, 0, false, nullptr, nullptr) == name)
                places->push_back(&child);
        }
        else if (dynamic_cast<NodeOperator*>(child) != nullptr)
            findPlaces(name, child, places);
    }
}

// Puts copies of the tree in the places, itself in the last; deletes it when there is none.
void fill(const std::vector<Node**>& places, Node* tree)
{
    for (size_t i = 0; i < places.size(); ++i)
    {
        delete *places[i];
        *places[i] = i + 1 < places.size() ? tree->copy() : tree;
    }
    if (places.empty())
        delete tree;
}

} // namespace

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
    // The places are found in the rule as parsed, before anything is put in: what is put in (the
    // user's operands and their derivatives) never holds a placeholder's name, so substituting the
    // placeholders one after the other gives the same tree, and each derivative is moved in rather
    // than copied.
    const char* operands[2][2] = {{"$A", "$A'"}, {"$B", "$B'"}};
    std::vector<Node**> places[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            findPlaces(operands[i][j], rule, &places[i][j]);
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
        if (!places[i][0].empty())
            fill(places[i][0], operand->copy());
        fill(places[i][1], derivative);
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
