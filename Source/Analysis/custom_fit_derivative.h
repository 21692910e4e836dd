// Partial derivatives of user-defined equations by their coefficients, built symbolically from the
// derivative rules of the operator table.
#pragma once

#include "Analysis/Node.h"

#include <string>
#include <vector>

// A new tree: the derivative of `tree` (coefficients placed) by the coefficient of index
// `coefficient`; null for a null tree or when a rule cannot be parsed with the variable name.
Node* getDerivativeTree(const Node* tree, const std::string& variable, int32_t coefficient, bool verbose);

// The derivative, simplified and with its coefficients placed; null as above.
Node* getDerivativeAndSimplify(const Node* tree, const std::string& variable,
                               const std::vector<std::string>& names, int32_t coefficient, bool verbose);

// Replaces each coefficient below the root that prints as `name` by a copy of `replacement`.
void substitute(const std::string& name, const Node* replacement, Node* tree);
