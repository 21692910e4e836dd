// Partial derivatives of user-defined equations by their coefficients, built symbolically from the
// derivative rules of the operator table.
#pragma once

#include "Analysis/Node.h"

#include <cstddef>
#include <string>
#include <vector>

// A rule copies its operands ("$A * $B'"), so the derivative of a long chain of products or calls of the
// coefficient grows with the square of its length: no derivative is built of more nodes than this.
constexpr size_t kMaxDerivativeNodes = 100 * kMaxEquationStackEntries;

// A new tree: the derivative of `tree` (coefficients placed) by the coefficient of index
// `coefficient`; a part without that coefficient has the derivative 0. Null for a null tree, when a rule
// cannot be parsed with the variable name, or when the derivative would be built of more than
// kMaxDerivativeNodes nodes (then `*tooLarge`, when given, is set).
Node* getDerivativeTree(const Node* tree, const std::string& variable, int32_t coefficient, bool verbose,
                        bool* tooLarge = nullptr);

// The derivative, simplified and with its coefficients placed; null as above.
Node* getDerivativeAndSimplify(const Node* tree, const std::string& variable,
                               const std::vector<std::string>& names, int32_t coefficient, bool verbose,
                               bool* tooLarge = nullptr);

// Replaces each coefficient below the root that prints as `name` by a copy of `replacement`.
void substitute(const std::string& name, const Node* replacement, Node* tree);
