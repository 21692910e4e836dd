/*
 * Deletes, copies, prints and evaluates operator trees without letting their depth reach the
 * program's stack. Deleting, copying and printing keep their own lists of pending work; evaluation
 * recurses for a limited number of levels and then hands the rest to evaluateOnHeap. Both ways of
 * evaluating compute an operator with operatorValue, so they follow the same rules for angles and
 * domain errors. An operator owns its children, and a child slot may be null.
 */
#include "Analysis/NodeOperator.h"

#include "Analysis/EquationPower.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/utils.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tells whether the operand itself prints with a leading minus. signbit also catches -0.0, which
// prints as "-0"; a named constant prints as its name and so does not count, whatever its value.
bool isNegative(const Node* node)
{
    if (const NodeOperator* op = dynamic_cast<const NodeOperator*>(node))
        return op->type == kOpNegate;
    if (const NodeNumber* number = dynamic_cast<const NodeNumber*>(node))
        return number->isPlainNumber() && std::signbit(number->value);
    return false;
}

} // namespace

NodeOperator::NodeOperator(int32_t nodePosition, OperatorType operatorType)
    : Node(nodePosition, true), type(operatorType)
{
}

NodeOperator::~NodeOperator()
{
    // Each operator below gives up its operands before it goes, so that none of them recurses.
    std::vector<Node*> pending;
    // A slot can be null because the operator takes one argument or because simplification has
    // moved the child elsewhere.
    for (Node*& child : children)
        if (child != nullptr)
            pending.push_back(std::exchange(child, nullptr));
    while (!pending.empty())
    {
        Node* node = pending.back();
        pending.pop_back();
        if (NodeOperator* op = node->asOperator())
            for (Node*& child : op->children)
                if (child != nullptr)
                    pending.push_back(std::exchange(child, nullptr));
        delete node;
    }
}

Node* NodeOperator::copy() const
{
    NodeOperator* result = new NodeOperator(position, type);
    // Each pair is an operator and its counterpart, already allocated but still without operands.
    std::vector<std::pair<const NodeOperator*, NodeOperator*>> pending = {{this, result}};
    while (!pending.empty())
    {
        const auto [source, target] = pending.back();
        pending.pop_back();
        for (int i = 0; i < 2; ++i)
        {
            const Node* child = source->children[i];
            if (child == nullptr)
                continue;
            if (const NodeOperator* op = child->asOperator())
            {
                NodeOperator* made = new NodeOperator(op->position, op->type);
                // Linked to its parent at once, before its own operands are copied, so the result
                // owns every operator made so far.
                target->children[i] = made;
                pending.emplace_back(op, made);
            }
            else
                target->children[i] = child->copy();
        }
    }
    return result;
}

// Decides from the parent's precedence whether the operand needs brackets. At equal precedence
// only a right operand of minus, divide or power gets them: a - (b - c) keeps its brackets, (a -
// b) - c prints as a - b - c, and a * (b * c) prints as a * b * c.
bool useParentheses(const NodeOperator* node, const Node* parent, int childIndex)
{
    const NodeOperator* parentOperator = dynamic_cast<const NodeOperator*>(parent);
    // A function writes its own brackets around the argument, and a root has no parent to be
    // separated from.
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
    // What is still to be written, last piece first: a fixed text, or a node below its parent.
    struct Piece
    {
        const char* text;
        const Node* node;
        const Node* parent;
        int childIndex;
    };
    // The root enters with the caller's parent and index, so its own brackets are decided like
    // those of any operator below.
    std::vector<Piece> pending = {{nullptr, this, parent, childIndex}};
    std::string result;
    // Only the pointer is stored, so the text has to outlive the loop; literals and operator names
    // are what is passed.
    auto text = [&](const char* piece) { pending.push_back({piece, nullptr, nullptr, 0}); };
    auto node = [&](const Node* operand, const Node* above, int index) {
        pending.push_back({nullptr, operand, above, index});
    };
    while (!pending.empty())
    {
        const Piece piece = pending.back();
        pending.pop_back();
        if (piece.text != nullptr)
        {
            result += piece.text;
            continue;
        }
        const NodeOperator* op = piece.node->asOperator();
        if (op == nullptr)
        {
            result += piece.node->toString(piece.parent, piece.childIndex, compact, names, variable);
            continue;
        }
        const Node* first = op->children[0];
        const Node* second = op->children[1];
        if (op->numArgs() == 1)
        {
            if (first == nullptr)
                result += op->info().name;
            else if (op->type == kOpNegate)
            {
                // A leading minus reads as a second minus after "-": such an operand keeps apart.
                const bool guard = isNegative(first);
                result += '-';
                // The sign is written at once and the rest is pushed in reverse, closing bracket
                // first, so that the negation of -x comes out as -(-x).
                if (guard)
                    text(")");
                node(first, op, 0);
                if (guard)
                    text("(");
            }
            else
            {
                result += op->info().name;
                result += '(';
                text(")");
                node(first, op, 0);
            }
            continue;
        }
        // An incomplete operator prints as its bare name, so the lines below can rely on two
        // operands.
        if (op->numArgs() != 2 || first == nullptr || second == nullptr)
        {
            result += op->info().name;
            continue;
        }
        // A leading minus binds looser than "^": such a left operand keeps apart.
        const bool guard = op->type == kOpPower && isNegative(first);
        const NodeCoefficient* rightCoefficient = dynamic_cast<const NodeCoefficient*>(second);
        const NodeCoefficient* leftCoefficient = dynamic_cast<const NodeCoefficient*>(first);
        const bool leftIsNumber = dynamic_cast<const NodeNumber*>(first) != nullptr;
        // In compact text a number or placed coefficient before the variable drops the sign: 3 * x
        // becomes 3x. The variable has to be on the right, so x*3 keeps its sign, and so does a
        // product of two coefficients.
        const bool juxtaposed = compact && op->type == kOpMultiply && rightCoefficient != nullptr &&
                                rightCoefficient->isVariable() &&
                                (leftIsNumber || (leftCoefficient != nullptr && leftCoefficient->isPlaced()));
        const bool parenthesised = useParentheses(op, piece.parent, piece.childIndex);
        if (parenthesised)
        {
            result += '(';
            text(")");
        }
        // Pushed from right to left because the stack returns the pieces in reverse: b, space,
        // minus, space, a comes out as "a - b".
        node(second, op, 1);
        if (!juxtaposed)
        {
            if (!compact)
                text(" ");
            text(op->info().name);
            if (!compact)
                text(" ");
        }
        if (guard)
            text(")");
        node(first, op, 0);
        if (guard)
            text("(");
    }
    return result;
}

namespace
{
// The operator's value for its operands' values (NaN for a missing one). Inlined into the recursion: a
// call per operator cost a single value a tenth of its time.
[[gnu::always_inline]] inline double operatorValue(const NodeOperator& op, double a, double b, bool radians,
                                                   bool nanOnError)
{
    const double domainError = nanOnError ? kNaN : 0.0;
    // Applies to the circular and hyperbolic functions: in degrees 180 reaches cos as pi and gives
    // -1.
    const double angle = radians ? a : a * kDegreesToRadians;
    // The inverse functions scale their result instead: asin(1) gives 90 in degrees.
    const double angleScale = radians ? 1.0 : kRadiansToDegrees;
    switch (canonicalOperatorType(op.type))
    {
    case kOpPlus:
        return a + b;
    case kOpMinus:
        return a - b;
    case kOpMultiply:
        return a * b;
    case kOpDivide:
        // Tested before dividing, since 1 / 0 would otherwise yield infinity and not the agreed
        // error value.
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
        // Zero is caught along with negative values, as log10 would give minus infinity for it.
        return a <= 0.0 ? domainError : std::log10(a);
    case kOpLn:
        return a <= 0.0 ? domainError : std::log(a);
    case kOpSqrt:
        return std::sqrt(a);
    default:
        // The name is looked up only for a type inside the operator table; any other logs an empty
        // name.
        qbx_log("Error: Trying to evaluate type: %s",
                op.type >= 0 && static_cast<size_t>(op.type) < kOperatorCount ? op.info().name : "");
        return kNaN;
    }
}
} // namespace

// Not inlined into the walk on the heap, whose loop runs faster small.
[[gnu::noinline]] double NodeOperator::apply(double a, double b, bool radians, bool nanOnError) const
{
    return operatorValue(*this, a, b, radians, nanOnError);
}

double NodeOperator::evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                              const std::vector<double>& fixedValues, bool nanOnError) const
{
    return evaluateRecursively(x, coefficients, radians, fixedValues, nanOnError, kEvaluationRecursionLevels);
}

// Each operator level uses up one of the levels and leaves use none. With levels at 1 this
// operator is computed here, while its operator children go to the heap walk.
double NodeOperator::evaluateRecursively(double x, const alglib::real_1d_array& coefficients, bool radians,
                                         const std::vector<double>& fixedValues, bool nanOnError,
                                         int levels) const
{
    if (levels <= 0)
        return evaluateOnHeap(x, coefficients, radians, fixedValues, nanOnError);
    // A missing operand stays NaN; operators with one argument never read the second value.
    double values[2] = {kNaN, kNaN};
    for (int i = 0; i < 2; ++i)
    {
        const Node* child = children[i];
        if (child == nullptr)
            continue;
        const NodeOperator* op = child->asOperator();
        // Operator children are called here directly and not through evaluate, which would start
        // again with the full number of levels and make the recursion as deep as the tree.
        values[i] = op != nullptr ? op->evaluateRecursively(x, coefficients, radians, fixedValues, nanOnError,
                                                            levels - 1)
                                  : child->evaluate(x, coefficients, radians, fixedValues, nanOnError);
    }
    return operatorValue(*this, values[0], values[1], radians, nanOnError);
}

double NodeOperator::evaluateOnHeap(double x, const alglib::real_1d_array& coefficients, bool radians,
                                    const std::vector<double>& fixedValues, bool nanOnError) const
{
    // The stack is the thread's own and outlives the call, so that an evaluation allocates nothing once it
    // has grown.
    thread_local std::vector<SFoldFrame<double>> frames;
    // The frames are in use until the walk ends, so nothing called from it may start another one
    // on this thread. The callbacks keep to this: they evaluate leaves and apply single operators.
    return *foldNodes<double>(
        this, frames,
        [&](const Node* leaf) {
            // A missing operand arrives as null and becomes NaN, the same value the recursion
            // starts from.
            return leaf != nullptr ? leaf->evaluate(x, coefficients, radians, fixedValues, nanOnError) : kNaN;
        },
        [&](const NodeOperator* op, const double(&values)[2])
        { return std::optional<double>(op->apply(values[0], values[1], radians, nanOnError)); });
}

void NodeOperator::isTrig(bool* flag) const
{
    if (flag == nullptr)
        return;
    visitNodes(static_cast<const Node*>(this),
               [flag](const Node* node)
               {
                   const NodeOperator* op = node->asOperator();
                   // The range test relies on the order of the enumeration: a trigonometric type
                   // added outside kOpAsin to kOpTg would go unnoticed here.
                   if (op != nullptr && op->type >= kOpAsin && op->type <= kOpTg)
                       *flag = true;
                   // Turns false once the flag is set, since one such function settles the answer.
                   return !*flag;
               });
}

void NodeOperator::getCoefficientNames(std::vector<std::string>* names) const
{
    visitNodes(static_cast<const Node*>(this),
               [names](const Node* node)
               {
                   // Only leaves are asked, because the same call on an operator would start a
                   // second walk over a subtree this one already covers. The coefficient itself
                   // leaves out the variable and repeated names.
                   if (node->asOperator() == nullptr)
                       node->getCoefficientNames(names);
                   return true;
               });
}
