// Small helpers of the user-defined equation tests: parse a text into a placed tree, show a tree's
// structure, evaluate it.
#pragma once

#include "Analysis/Node.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/NodeOperator.h"
#include "Analysis/custom_fit_parser.h"

#include <memory>
#include <string>
#include <vector>

namespace equation_test
{

// Owns the tree. Status and position start at -1, so a result that was never filled in does not
// look like a success, which is status 0.
struct ParsedEquation
{
    std::unique_ptr<Node> tree;
    std::vector<std::string> names;
    int status = -1;
    int32_t errorPosition = -1;
};

// The names are collected before setArrayPos, which takes them to place the coefficients. Without
// a tree both steps are skipped, and names stays empty.
inline ParsedEquation parse(const std::string& text, const std::string& variable = "x")
{
    ParsedEquation parsed;
    Node* tree = nullptr;
    parsed.status = buildTree(&tree, text, variable, &parsed.errorPosition, false);
    // buildTree hands back a raw pointer; from here on the result deletes it.
    parsed.tree.reset(tree);
    if (tree != nullptr)
    {
        tree->getCoefficientNames(&parsed.names);
        setArrayPos(tree, variable, parsed.names);
    }
    return parsed;
}

// Prefix form with every operator in parentheses: '(+ (* A x) B)'.
inline std::string structure(const Node* node)
{
    if (node == nullptr)
        return "null";
    if (const NodeOperator* op = dynamic_cast<const NodeOperator*>(node))
    {
        std::string text = "(" + std::string(op->info().name);
        // Empty child slots are left out, so an operator with one operand prints just that one.
        for (const Node* child : op->children)
            if (child != nullptr)
                text += " " + structure(child);
        return text + ")";
    }
    return node->toString(nullptr, 0, false, nullptr, nullptr);
}

inline std::string plain(const Node* node)
{
    return node->toString(nullptr, 0, false, nullptr, nullptr);
}

// The third argument selects the compact form, in which 2 * x becomes 2x.
inline std::string compact(const Node* node)
{
    return node->toString(nullptr, 0, true, nullptr, nullptr);
}

inline double evaluate(const Node* node, double x, const std::vector<double>& coefficients = {},
                       bool radians = true, bool nanOnError = true, const std::vector<double>& fixed = {})
{
    alglib::real_1d_array c;
    // Without coefficients the array keeps length zero. Entries of fixed that are NaN mark free
    // coefficients.
    if (!coefficients.empty())
        c.setcontent(static_cast<alglib::ae_int_t>(coefficients.size()), coefficients.data());
    return node->evaluate(x, c, radians, fixed, nanOnError);
}

} // namespace equation_test
