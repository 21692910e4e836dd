#pragma once

#include "Analysis/Node.h"
#include "Analysis/OperatorInfo.h"

#include <optional>
#include <utility>
#include <vector>

// Levels of operators that an evaluation walks by recursion, the fastest walk for the equations people
// write; the part of a tree below them is walked on a stack on the heap. A level takes about a hundred
// bytes of the thread's stack (a few hundred with the sanitizers), so the recursion fits within the stack
// of any thread.
constexpr int kEvaluationRecursionLevels = 256;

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

private:
    // The operator's value for its operands' values (NaN for a missing one).
    double apply(double a, double b, bool radians, bool nanOnError) const;
    double evaluateRecursively(double x, const alglib::real_1d_array& coefficients, bool radians,
                               const std::vector<double>& fixedValues, bool nanOnError, int levels) const;
    double evaluateOnHeap(double x, const alglib::real_1d_array& coefficients, bool radians,
                          const std::vector<double>& fixedValues, bool nanOnError) const;
};

inline const NodeOperator* Node::asOperator() const
{
    return m_bHasOperands ? static_cast<const NodeOperator*>(this) : nullptr;
}

inline NodeOperator* Node::asOperator()
{
    return m_bHasOperands ? static_cast<NodeOperator*>(this) : nullptr;
}

// Calls visit(node) for the root and every node below it, a parent before its operands and the left
// operand's nodes before the right one's, keeping its place on a stack on the heap. The walk stops when
// visit returns false.
template <class TNode, class Visit> void visitNodes(TNode* root, Visit visit)
{
    std::vector<TNode*> pending;
    if (root != nullptr)
        pending.push_back(root);
    while (!pending.empty())
    {
        TNode* node = pending.back();
        pending.pop_back();
        if (!visit(node))
            return;
        if (auto* op = node->asOperator())
            for (int i = 1; i >= 0; --i)
                if (op->children[i] != nullptr)
                    pending.push_back(op->children[i]);
    }
}

// One operator of foldNodes's walk, with the values of its operands found so far.
template <class T> struct SFoldFrame
{
    const NodeOperator* op;
    int next; // operands entered so far
    T operands[2];
};

// The value of the tree under root, worked out operands before their operator, keeping its place on
// `frames` rather than the thread's stack: leaf(node) gives the value of a leaf, or of an absent operand when
// node is null, and combine(op, operands) an operator's value from its operands' values, or none to end the
// walk with none. `frames` is left as it was found, so that a caller may keep one for many walks, nested too.
template <class T, class Leaf, class Combine>
std::optional<T> foldNodes(const NodeOperator* root, std::vector<SFoldFrame<T>>& frames, Leaf leaf,
                           Combine combine)
{
    const std::size_t base = frames.size();
    struct StRestore
    {
        std::vector<SFoldFrame<T>>& frames;
        std::size_t size;
        ~StRestore() { frames.resize(size); }
    } restore{frames, base};
    // Made in its place: a frame built aside and copied in costs the walk about half its speed.
    const auto enter = [&frames](const NodeOperator* op) { frames.emplace_back().op = op; };
    enter(root);
    for (;;)
    {
        SFoldFrame<T>& frame = frames.back();
        if (frame.next < 2)
        {
            const int slot = frame.next++;
            const Node* child = frame.op->children[slot];
            // The frame is not used after a push, which may move it.
            if (const NodeOperator* op = child != nullptr ? child->asOperator() : nullptr)
                enter(op);
            else
                frame.operands[slot] = leaf(child);
            continue;
        }
        std::optional<T> value = combine(frame.op, frame.operands);
        if (!value)
            return std::nullopt;
        frames.pop_back();
        if (frames.size() == base)
            return value;
        SFoldFrame<T>& parent = frames.back();
        parent.operands[parent.next - 1] = std::move(*value);
    }
}

// Whether a binary operator printed below `parent` as child `childIndex` needs parentheses.
bool useParentheses(const NodeOperator* node, const Node* parent, int childIndex);
