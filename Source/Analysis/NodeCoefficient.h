/*
 * Holds the variable and the coefficients in one leaf type, told apart by arrayPos alone: a
 * negative value is a marker, any other an index into the names and values.
 */
#pragma once

#include "Analysis/Node.h"

// A coefficient to be fitted, or the equation's variable.
class NodeCoefficient : public Node
{
public:
    // Both markers must stay negative, since isPlaced and checkForVariable test only the sign.
    static constexpr int32_t kVariable = -1;
    static constexpr int32_t kNotPlaced = -2;

    NodeCoefficient(int32_t nodePosition, const std::string& coefficientName, bool isVariable);

    Node* copy() const override;
    std::string toString(const Node* parent, int childIndex, bool compact,
                         const std::vector<std::string>* names, const std::string* variable) const override;
    double evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                    const std::vector<double>& fixedValues, bool nanOnError) const override;
    void getCoefficientNames(std::vector<std::string>* names) const override;

    bool isVariable() const { return arrayPos == kVariable; }
    bool isPlaced() const { return arrayPos >= 0; }

    std::string name;
    int32_t arrayPos;
};
