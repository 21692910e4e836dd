#include "Analysis/custom_fit_derivative.h"

#include "Analysis/NodeAngleFactor.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/NodeOperator.h"
#include "Analysis/custom_fit_parser.h"
#include "Analysis/utils.h"

#include <array>
#include <memory>
#include <optional>

namespace
{

bool isInverseTrig(OperatorType type)
{
    return type >= kOpAsin && type <= kOpArctg;
}

bool printsAs(const Node* node, const std::string& name)
{
    return dynamic_cast<const NodeCoefficient*>(node) != nullptr &&
           node->toString(nullptr, 0, false, nullptr, nullptr) == name;
}

// Every slot below the root that holds a coefficient printing as `name`, the tree walked with a stack of
// its own; what goes into such a slot is not walked.
template <class Found> void forEachPlace(const std::string& name, Node* tree, Found found)
{
    std::vector<NodeOperator*> pending;
    if (NodeOperator* root = tree != nullptr ? tree->asOperator() : nullptr)
        pending.push_back(root);
    while (!pending.empty())
    {
        NodeOperator* op = pending.back();
        pending.pop_back();
        for (Node*& child : op->children)
        {
            if (child == nullptr)
                continue;
            if (printsAs(child, name))
                found(child);
            else if (NodeOperator* below = child->asOperator())
                pending.push_back(below);
        }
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

size_t nodeCount(const Node* tree)
{
    size_t count = 0;
    visitNodes(tree,
               [&count](const Node*)
               {
                   ++count;
                   return true;
               });
    return count;
}

// The rules of the operator table parsed once per derivative and copied for each operator.
class RuleTrees
{
public:
    RuleTrees(const std::string& variable, bool verbose) : m_variable(variable), m_verbose(verbose) {}

    // A new copy of the operator's rule, and its node count; null when the rule does not parse.
    Node* copyFor(OperatorType type, size_t* count)
    {
        SRule& rule = m_rules[static_cast<size_t>(type)];
        if (!rule.parsed)
        {
            rule.parsed = true;
            Node* tree = nullptr;
            if (buildTree(&tree, operatorInfo[type].derivative, m_variable, nullptr, m_verbose) == 0)
                rule.tree.reset(tree);
            else
                delete tree;
            rule.count = rule.tree != nullptr ? nodeCount(rule.tree.get()) : 0;
        }
        *count = rule.count;
        return rule.tree != nullptr ? rule.tree->copy() : nullptr;
    }

private:
    struct SRule
    {
        bool parsed = false;
        std::unique_ptr<Node> tree;
        size_t count = 0;
    };
    const std::string& m_variable;
    bool m_verbose;
    std::array<SRule, kOperatorCount> m_rules;
};

// The derivative of one operand: none for a part without the coefficient, whose derivative is 0.
struct SDerivative
{
    std::unique_ptr<Node> tree;
    int32_t position = 0;
    size_t operandCount = 0; // nodes of the operand itself
};

std::unique_ptr<Node> made(SDerivative& derivative)
{
    if (derivative.tree == nullptr)
        return std::make_unique<NodeNumber>(derivative.position, 0.0);
    return std::move(derivative.tree);
}

} // namespace

void substitute(const std::string& name, const Node* replacement, Node* tree)
{
    if (replacement == nullptr)
        return;
    forEachPlace(name, tree,
                 [replacement](Node*& child)
                 {
                     delete child;
                     child = replacement->copy();
                 });
}

Node* getDerivativeTree(const Node* tree, const std::string& variable, int32_t coefficient, bool verbose,
                        bool* tooLarge)
{
    if (tree == nullptr)
        return nullptr;
    auto ofLeaf = [coefficient](const Node* leaf)
    {
        SDerivative derivative;
        if (leaf == nullptr)
            return derivative;
        derivative.position = leaf->position;
        derivative.operandCount = 1;
        const NodeCoefficient* node = dynamic_cast<const NodeCoefficient*>(leaf);
        if (node != nullptr && node->arrayPos == coefficient)
            derivative.tree = std::make_unique<NodeNumber>(node->position, 1.0);
        return derivative;
    };
    const NodeOperator* root = tree->asOperator();
    if (root == nullptr)
    {
        SDerivative leaf = ofLeaf(tree);
        return made(leaf).release();
    }

    RuleTrees rules(variable, verbose);
    size_t built = 0;
    // The operators' derivatives are built bottom-up, from their operands' derivatives.
    std::vector<SFoldFrame<SDerivative>> frames;
    std::optional<SDerivative> derivative = foldNodes<SDerivative>(
        root, frames, ofLeaf,
        [&](const NodeOperator* op, SDerivative(&operands)[2]) -> std::optional<SDerivative>
        {
            SDerivative result;
            result.position = op->position;
            result.operandCount = 1 + operands[0].operandCount + operands[1].operandCount;
            // A part without the coefficient has the derivative 0, whatever its rule would build.
            if (operands[0].tree != nullptr || operands[1].tree != nullptr)
            {
                size_t ruleCount = 0;
                std::unique_ptr<Node> rule(rules.copyFor(op->type, &ruleCount));
                if (rule == nullptr)
                    return std::nullopt;
                built += ruleCount;
                // The places are found in the rule as parsed, before anything is put in: what is put in (the
                // user's operands and their derivatives) never holds a placeholder's name, so substituting
                // the placeholders one after the other gives the same tree, and each derivative is moved in
                // rather than copied.
                const char* names[2][2] = {{"$A", "$A'"}, {"$B", "$B'"}};
                std::vector<Node**> places[2][2];
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j)
                        forEachPlace(names[i][j], rule.get(),
                                     [&](Node*& child) { places[i][j].push_back(&child); });
                for (int i = 0; i < 2; ++i)
                {
                    const Node* operand = op->children[i];
                    if (operand == nullptr)
                        continue;
                    built += operands[i].operandCount * places[i][0].size();
                    if (built > kMaxDerivativeNodes)
                    {
                        qbx_log("Error: the derivative is built of more than %zu nodes", kMaxDerivativeNodes);
                        if (tooLarge != nullptr)
                            *tooLarge = true;
                        return std::nullopt;
                    }
                    if (!places[i][0].empty())
                        fill(places[i][0], operand->copy());
                    fill(places[i][1], made(operands[i]).release());
                }
                if (op->info().isTrig)
                {
                    // The rules are those of functions of radians; in degrees the chain rule adds pi/180 (and
                    // 180/pi to the inverse functions, whose results are in degrees).
                    NodeOperator* scaled = new NodeOperator(op->position, kOpMultiply);
                    scaled->children[0] = rule.release();
                    scaled->children[1] = new NodeAngleFactor(op->position, isInverseTrig(op->type));
                    rule.reset(scaled);
                    built += 2;
                }
                result.tree = std::move(rule);
            }
            return result;
        });
    return derivative ? made(*derivative).release() : nullptr;
}

Node* getDerivativeAndSimplify(const Node* tree, const std::string& variable,
                               const std::vector<std::string>& names, int32_t coefficient, bool verbose,
                               bool* tooLarge)
{
    Node* derivative = getDerivativeTree(tree, variable, coefficient, verbose, tooLarge);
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
