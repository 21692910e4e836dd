// One parsed user-defined equation: its tree, coefficient names, derivative trees and their program.
#pragma once

#include "Analysis/EquationProgram.h"
#include "Analysis/Node.h"

#include <string>
#include <vector>

struct EquationInfo
{
    EquationInfo() = default;
    ~EquationInfo();
    EquationInfo(const EquationInfo&) = delete;
    EquationInfo& operator=(const EquationInfo&) = delete;

    std::string equation;                      // the text as passed to the parse
    Node* tree = nullptr;                      // simplified, coefficients placed (owned)
    std::vector<std::string> coefficientNames; // in order of first appearance
    std::vector<Node*> derivatives;            // one per coefficient, same order (owned)
    EquationProgram program;                   // the tree and its derivatives, as the fits run them
};
