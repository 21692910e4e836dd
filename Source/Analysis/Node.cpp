/*
 * Works on whole expression trees: simplifies and folds them, places their coefficients by name
 * and swaps coefficients for numbers; the base node adds only defaults for leaves and a count of
 * live nodes. simplifyTree walks the slots bottom-up, and for each operator simplifyOperator
 * either folds plain numbers through evaluateNode or looks for an algebraic rule in
 * simplifiedReplacement. Parents own their children, so a child has to be taken out of its slot
 * before its operator is deleted. Coefficients are found by arrayPos, so setArrayPos has to run
 * before values can reach them.
 */
#include "Analysis/Node.h"

#include "Analysis/NodeAngleFactor.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/NodeOperator.h"
#include "Analysis/utils.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// Both constructors raise it and the destructor lowers it; nodes cannot be copy-constructed, so
// none goes uncounted.
int32_t Node::count = 0;

Node::Node(int32_t nodePosition) : position(nodePosition)
{
    ++count;
}

// NodeOperator comes through here with true; leaves use the public constructor and keep the flag
// false.
Node::Node(int32_t nodePosition, bool hasOperands) : position(nodePosition), m_bHasOperands(hasOperands)
{
    ++count;
}

Node::~Node()
{
    --count;
}

double Node::evaluate(double, const alglib::real_1d_array&, bool, const std::vector<double>&, bool) const
{
    return std::numeric_limits<double>::quiet_NaN();
}

// A leaf holds no function, so the flag stays as the caller set it; NodeOperator overrides this
// for the tree below it.
void Node::isTrig(bool*) const
{
}

void Node::getCoefficientNames(std::vector<std::string>*) const
{
}

int32_t parser_get_count()
{
    return Node::count;
}

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares exactly, without tolerance: 0.0 also matches -0.0, NaN matches nothing and a null node
// gives false. A named constant of that value matches too.
bool isNumber(const Node* node, double value)
{
    const NodeNumber* number = dynamic_cast<const NodeNumber*>(node);
    return number != nullptr && number->value == value;
}

// Named constants do not count, so 2 times a named constant is not folded and the name goes on
// printing.
bool isPlainNumber(const Node* node)
{
    const NodeNumber* number = dynamic_cast<const NodeNumber*>(node);
    return number != nullptr && number->isPlainNumber();
}

// The child, taken out of its operator (which then no longer deletes it). Moving a child up gives the
// tree a copy would give, without copying what lies below it.
Node* take(Node*& child)
{
    Node* taken = child;
    child = nullptr;
    return taken;
}

// The negation becomes the operand's owner, so the operand must already be detached from its old
// parent; otherwise both would delete it.
NodeOperator* makeNegate(int32_t position, Node* operand)
{
    NodeOperator* result = new NodeOperator(position, kOpNegate);
    result->children[0] = operand;
    return result;
}

// The replacement for the operator by the first matching rule, or null when none matches; the
// replacement may take the operator's children.
Node* simplifiedReplacement(NodeOperator* op)
{
    // References to the slots rather than copies of the pointers, so that take can clear the
    // operator's own child.
    Node*& first = op->children[0];
    Node*& second = op->children[1];
    switch (op->type)
    {
    case kOpPlus:
        if (isNumber(first, 0.0))
            return take(second);
        if (isNumber(second, 0.0))
            return take(first);
        return nullptr;
    case kOpMinus:
        // 0 - x keeps its sign as the negation -x, while x - 0 is simply x.
        if (isNumber(first, 0.0))
            return makeNegate(op->position, take(second));
        if (isNumber(second, 0.0))
            return take(first);
        return nullptr;
    case kOpMultiply:
        // The zero itself moves up; the other operand stays behind and is deleted with the
        // operator, so 0 * (a + b) becomes 0.
        if (isNumber(first, 0.0))
            return take(first);
        if (isNumber(first, 1.0))
            return take(second);
        if (isNumber(first, -1.0))
            return makeNegate(op->position, take(second));
        if (isNumber(second, 0.0))
            return take(second);
        if (isNumber(second, 1.0))
            return take(first);
        if (isNumber(second, -1.0))
            return makeNegate(op->position, take(first));
        return nullptr;
    case kOpDivide:
        if (isNumber(first, 0.0))
            return new NodeNumber(op->position, 0.0);
        if (isNumber(second, 1.0))
            return take(first);
        return nullptr;
    case kOpPower:
        // One move serves two rules: 1^b is 1 and a^1 is a, and both are the first operand.
        if (isNumber(first, 1.0) || isNumber(second, 1.0))
            return take(first);
        if (isNumber(first, 0.0))
            return new NodeNumber(op->position, 0.0);
        if (isNumber(second, 0.0))
            return new NodeNumber(op->position, 1.0);
        return nullptr;
    case kOpNegate:
        // Plain numbers are folded before the rules are tried, so this case meets named constants;
        // the negated value becomes a plain number and loses the name.
        if (const NodeNumber* number = dynamic_cast<const NodeNumber*>(first))
            return new NodeNumber(op->position, -number->value);
        return nullptr;
    default:
        return nullptr;
    }
}

// One step of the simplification, on an operator whose operands are simplified already.
void simplifyOperator(Node** slot, NodeOperator* op)
{
    const int32_t arguments = op->numArgs();
    if (arguments < 1)
        return;
    bool allPlain = true;
    for (int32_t i = 0; i < arguments; ++i)
        allPlain = allPlain && isPlainNumber(op->children[i]);
    // Stays null, which leaves the tree as it is, when an operand is missing or no rule fits.
    Node* replacement = nullptr;
    // No operand depends on x or a coefficient here, so dummy arguments do: 2 * 3 becomes 6.
    if (allPlain)
        replacement = new NodeNumber(op->position, evaluateNode(0.0, nullptr, 0, op));
    else if (op->children[0] != nullptr && (arguments == 1 || op->children[1] != nullptr))
        replacement = simplifiedReplacement(op);
    if (replacement == nullptr)
        return;
    // The operator goes last, since the rules read its position and move its children out;
    // whatever was not taken is deleted with it.
    delete op;
    *slot = replacement;
}

double foldedValue(const NodeOperator* op, double a, double b)
{
    switch (canonicalOperatorType(op->type))
    {
    case kOpPlus:
        return a + b;
    case kOpMinus:
        return a - b;
    case kOpMultiply:
        return a * b;
    case kOpDivide:
        return a / b;
    case kOpPower:
        // A negative base needs a whole exponent: (-2)^3 gives -8, but (-8)^0.5 gives 0 where pow
        // would return NaN.
        if (a == 0.0 || (a < 0.0 && b != std::floor(b)))
            return 0.0;
        return std::pow(a, b);
    case kOpNegate:
        return -a;
    case kOpAsin:
        return std::asin(a);
    case kOpAcos:
        return std::acos(a);
    case kOpAtan:
        return std::atan(a);
    case kOpSinh:
        return std::sinh(a);
    case kOpCosh:
        return std::cosh(a);
    case kOpTanh:
        return std::tanh(a);
    case kOpSin:
        return std::sin(a);
    case kOpCos:
        return std::cos(a);
    case kOpTan:
        return std::tan(a);
    case kOpExp:
        return std::exp(a);
    case kOpLog:
        return a <= 0.0 ? 0.0 : std::log10(a);
    case kOpLn:
        return a <= 0.0 ? 0.0 : std::log(a);
    case kOpSqrt:
        return std::sqrt(a);
    default:
        qbx_log("Error: Trying to evaluate type: %s",
                op->type >= 0 && static_cast<size_t>(op->type) < kOperatorCount ? op->info().name : "");
        return kNaN;
    }
}

// A leaf's value for constant folding.
double foldedLeaf(double x, const double* values, size_t valueCount, const Node* node)
{
    if (node == nullptr)
        return kNaN;
    if (const NodeNumber* number = dynamic_cast<const NodeNumber*>(node))
        return number->value;
    if (dynamic_cast<const NodeAngleFactor*>(node) != nullptr)
        return 1.0; // folding works in radians
    if (const NodeCoefficient* coefficient = dynamic_cast<const NodeCoefficient*>(node))
    {
        if (coefficient->isVariable())
            return x;
        // The array is indexed by arrayPos itself, not by a rank among free coefficients. An
        // unplaced coefficient, an index past the end or a null array falls through to NaN.
        if (coefficient->isPlaced() && static_cast<size_t>(coefficient->arrayPos) < valueCount &&
            values != nullptr)
            return values[coefficient->arrayPos];
    }
    return kNaN;
}
} // namespace

// Children come first so that one pass can cascade: in 0 * x + y the product becomes 0, and then
// the sum becomes y.
void simplifyTree(Node** slot)
{
    if (slot == nullptr || *slot == nullptr)
        return;
    // Bottom-up: an operator's slot comes back to the stack, marked, once its operands are done.
    std::vector<std::pair<Node**, bool>> pending = {{slot, false}};
    while (!pending.empty())
    {
        const auto [place, operandsDone] = pending.back();
        pending.pop_back();
        NodeOperator* op = (*place)->asOperator();
        if (op == nullptr)
            continue;
        if (operandsDone)
        {
            simplifyOperator(place, op);
            continue;
        }
        // The operator goes back below its operands, so both are finished when it comes up again.
        // The slot pointers into op->children stay valid meanwhile, because an operator is deleted
        // only in its own second turn.
        pending.emplace_back(place, true);
        for (int i = 1; i >= 0; --i)
            if (op->children[i] != nullptr)
                pending.emplace_back(&op->children[i], false);
    }
}

double evaluateNode(double x, const double* values, size_t valueCount, const Node* node)
{
    const NodeOperator* root = node != nullptr ? node->asOperator() : nullptr;
    // A tree of a single leaf needs no walk, and a null tree gives NaN.
    if (root == nullptr)
        return foldedLeaf(x, values, valueCount, node);
    std::vector<SFoldFrame<double>> frames;
    // The dereference counts on the operator step, which returns a value for every operator,
    // unknown types included.
    return *foldNodes<double>(
        root, frames, [&](const Node* leaf) { return foldedLeaf(x, values, valueCount, leaf); },
        [](const NodeOperator* op, const double(&operands)[2])
        { return std::optional<double>(foldedValue(op, operands[0], operands[1])); });
}

void setArrayPos(Node* tree, const std::string& variable, const std::vector<std::string>& names)
{
    visitNodes(tree,
               [&](Node* node)
               {
                   NodeCoefficient* coefficient = dynamic_cast<NodeCoefficient*>(node);
                   if (coefficient == nullptr || coefficient->name == variable)
                       return true;
                   // The first match wins: with the names A and B, coefficient B gets 1. A name
                   // not in the list leaves arrayPos unchanged.
                   for (size_t i = 0; i < names.size(); ++i)
                       if (names[i] == coefficient->name)
                       {
                           coefficient->arrayPos = static_cast<int32_t>(i);
                           break;
                       }
                   return true;
               });
}

// Only ever raises the flag, so the caller has to clear it beforehand.
void checkForVariable(const Node* tree, bool* flag)
{
    if (flag == nullptr)
        return;
    visitNodes(tree,
               [flag](const Node* node)
               {
                   // kVariable and kNotPlaced are both negative, so one sign test finds either.
                   if (const NodeCoefficient* coefficient = dynamic_cast<const NodeCoefficient*>(node))
                       if (coefficient->arrayPos < 0)
                           *flag = true;
                   return true;
               });
}

void replaceNameWithValue(Node* tree, const std::vector<double>& values, int32_t skip)
{
    visitNodes(tree,
               [&](Node* node)
               {
                   // Replacement works from the parent, which owns the slot to be rewritten.
                   NodeOperator* op = node->asOperator();
                   if (op == nullptr)
                       return true;
                   for (Node*& child : op->children)
                   {
                       NodeCoefficient* coefficient = dynamic_cast<NodeCoefficient*>(child);
                       if (coefficient == nullptr)
                           continue;
                       const int32_t index = coefficient->arrayPos;
                       // The variable and unplaced coefficients fail the first test. With the
                       // values 2 and 5 and skip 1, coefficient 0 becomes the number 2 and
                       // coefficient 1 stays; a negative skip spares none.
                       if (index >= 0 && static_cast<size_t>(index) < values.size() && index != skip)
                       {
                           // Made before the delete, because it reads the old node's position.
                           Node* number = new NodeNumber(coefficient->position, values[index]);
                           delete child;
                           child = number;
                       }
                   }
                   return true;
               });
}
