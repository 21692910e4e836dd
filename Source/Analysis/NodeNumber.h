#pragma once

#include "Analysis/Node.h"

// A number, or a named constant that keeps printing as its name.
class NodeNumber : public Node
{
public:
    NodeNumber(int32_t nodePosition, double number, int32_t constant = -1);

    Node* copy() const override;
    std::string toString(const Node* parent, int childIndex, bool compact,
                         const std::vector<std::string>* names, const std::string* variable) const override;
    double evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                    const std::vector<double>& fixedValues, bool nanOnError) const override;

    bool isPlainNumber() const { return constantType < 0; }

    double value;
    int32_t constantType; // -1 for a plain number, else the row of the constant table
};

// Text of a double as a default output stream writes it (six significant digits).
std::string formatDouble(double value);
