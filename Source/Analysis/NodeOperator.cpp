#include "Analysis/NodeOperator.h"

#include "Analysis/EquationPower.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/utils.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isNegative(const Node* node)
{
    if (const NodeOperator* op = dynamic_cast<const NodeOperator*>(node))
        return op->type == kOpNegate;
    if (const NodeNumber* number = dynamic_cast<const NodeNumber*>(node))
        return number->isPlainNumber() && std::signbit(number->value);
    return false;
}

// A leading minus binds looser than "^" and reads as a second minus after "-": keep such operands
// apart so that the text reads back as the same equation.
std::string guarded(const Node* operand, const NodeOperator* parent, int childIndex, bool compact,
                    const std::vector<std::string>* names, const std::string* variable, bool guard)
{
    const std::string text = operand->toString(parent, childIndex, compact, names, variable);
    return guard && isNegative(operand) ? "(" + text + ")" : text;
}
} // namespace

NodeOperator::NodeOperator(int32_t nodePosition, OperatorType operatorType)
    : Node(nodePosition), type(operatorType)
{
}

NodeOperator::~NodeOperator()
{
    delete children[0];
    delete children[1];
}

Node* NodeOperator::copy() const
{
    NodeOperator* result = new NodeOperator(position, type);
    for (int i = 0; i < 2; ++i)
        if (children[i] != nullptr)
            result->children[i] = children[i]->copy();
    return result;
}

bool useParentheses(const NodeOperator* node, const Node* parent, int childIndex)
{
    const NodeOperator* parentOperator = dynamic_cast<const NodeOperator*>(parent);
    if (parentOperator == nullptr || isFunctionOperator(parentOperator->type))
        return false;
    const int32_t parentPrecedence = parentOperator->info().precedence;
    const int32_t precedence = node->info().precedence;
    if (parentPrecedence > precedence)
        return true;
    // "^" reads left to right like the others, so its right operand needs them as well.
    return childIndex == 1 && parentPrecedence == precedence &&
           (parentOperator->type == kOpMinus || parentOperator->type == kOpDivide ||
            parentOperator->type == kOpPower);
}

std::string NodeOperator::toString(const Node* parent, int childIndex, bool compact,
                                   const std::vector<std::string>* names, const std::string* variable) const
{
    if (numArgs() == 1)
    {
        if (children[0] == nullptr)
            return info().name;
        if (type == kOpNegate)
        {
            std::string text(1, '-');
            text += guarded(children[0], this, 0, compact, names, variable, true);
            return text;
        }
        return std::string(info().name) + "(" + children[0]->toString(this, 0, compact, names, variable) +
               ")";
    }
    if (numArgs() != 2 || children[0] == nullptr || children[1] == nullptr)
        return info().name;

    const std::string left = guarded(children[0], this, 0, compact, names, variable, type == kOpPower);
    const std::string right = children[1]->toString(this, 1, compact, names, variable);
    std::string text;
    const NodeCoefficient* rightCoefficient = dynamic_cast<const NodeCoefficient*>(children[1]);
    const NodeCoefficient* leftCoefficient = dynamic_cast<const NodeCoefficient*>(children[0]);
    const bool leftIsNumber = dynamic_cast<const NodeNumber*>(children[0]) != nullptr;
    if (compact && type == kOpMultiply && rightCoefficient != nullptr && rightCoefficient->isVariable() &&
        (leftIsNumber || (leftCoefficient != nullptr && leftCoefficient->isPlaced())))
        text = left + right;
    else if (compact)
        text = left + info().name + right;
    else
        text = left + " " + info().name + " " + right;
    return useParentheses(this, parent, childIndex) ? "(" + text + ")" : text;
}

double NodeOperator::evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                              const std::vector<double>& fixedValues, bool nanOnError) const
{
    const double a = children[0] != nullptr
                         ? children[0]->evaluate(x, coefficients, radians, fixedValues, nanOnError)
                         : kNaN;
    const double b = children[1] != nullptr
                         ? children[1]->evaluate(x, coefficients, radians, fixedValues, nanOnError)
                         : kNaN;
    const double domainError = nanOnError ? kNaN : 0.0;
    const double angle = radians ? a : a * kDegreesToRadians;
    const double angleScale = radians ? 1.0 : kRadiansToDegrees;
    switch (canonicalOperatorType(type))
    {
    case kOpPlus:
        return a + b;
    case kOpMinus:
        return a - b;
    case kOpMultiply:
        return a * b;
    case kOpDivide:
        return b == 0.0 ? domainError : a / b;
    case kOpPower:
        if (a == 0.0 || (a < 0.0 && b != std::floor(b)))
            return domainError;
        return equationPower(a, b);
    case kOpNegate:
        return -a;
    case kOpAsin:
        return std::asin(a) * angleScale;
    case kOpAcos:
        return std::acos(a) * angleScale;
    case kOpAtan:
        return std::atan(a) * angleScale;
    case kOpSinh:
        return std::sinh(angle);
    case kOpCosh:
        return std::cosh(angle);
    case kOpTanh:
        return std::tanh(angle);
    case kOpSin:
        return std::sin(angle);
    case kOpCos:
        return std::cos(angle);
    case kOpTan:
        return std::tan(angle);
    case kOpExp:
        return std::exp(a);
    case kOpLog:
        return a <= 0.0 ? domainError : std::log10(a);
    case kOpLn:
        return a <= 0.0 ? domainError : std::log(a);
    case kOpSqrt:
        return std::sqrt(a);
    default:
        qbx_log("Error: Trying to evaluate type: %s",
                type >= 0 && static_cast<size_t>(type) < kOperatorCount ? info().name : "");
        return kNaN;
    }
}

void NodeOperator::isTrig(bool* flag) const
{
    if (flag == nullptr)
        return;
    if (type >= kOpAsin && type <= kOpTg)
    {
        *flag = true;
        return;
    }
    for (const Node* child : children)
        if (child != nullptr && !*flag)
            child->isTrig(flag);
}

void NodeOperator::getCoefficientNames(std::vector<std::string>* names) const
{
    for (const Node* child : children)
        if (child != nullptr)
            child->getCoefficientNames(names);
}
