#pragma once

#include "Analysis/Node.h"
#include "Analysis/OperatorInfo.h"

// An operator or function with its operands; it owns its children.
class NodeOperator : public Node
{
public:
    NodeOperator(int32_t nodePosition, OperatorType operatorType);
    ~NodeOperator() override;

    Node* copy() const override;
    std::string toString(const Node* parent, int childIndex, bool compact,
                         const std::vector<std::string>* names, const std::string* variable) const override;
    double evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                    const std::vector<double>& fixedValues, bool nanOnError) const override;
    void isTrig(bool* flag) const override;
    void getCoefficientNames(std::vector<std::string>* names) const override;

    const OperatorInfo& info() const { return operatorInfo[type]; }
    int32_t numArgs() const { return operatorInfo[type].numArgs; }

    OperatorType type;
    Node* children[2] = {nullptr, nullptr}; // operand (left operand) first, right operand second
};

// Whether a binary operator printed below `parent` as child `childIndex` needs parentheses.
bool useParentheses(const NodeOperator* node, const Node* parent, int childIndex);
