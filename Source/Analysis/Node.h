// Expression trees of user-defined equations: the abstract node and the operations on whole trees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <libalglib/ap.h>

// The formula parser's own limits, which user-defined equations keep too: no tree deeper than this
// many levels, no more entries on the parser's stacks. Every walk of a tree keeps its place on a stack
// of its own on the heap, so that no tree is too deep for the program's stack.
constexpr size_t kMaxEquationDepth = 10000;
constexpr size_t kMaxEquationStackEntries = 10000;

class NodeOperator;

class Node
{
public:
    explicit Node(int32_t nodePosition);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A deep copy of the node and everything below it.
    virtual Node* copy() const = 0;

    // The node's text. `parent` and `childIndex` decide parentheses; `names` (may be null) gives
    // the display name of each placed coefficient, `variable` (may be null) that of the variable.
    virtual std::string toString(const Node* parent, int childIndex, bool compact,
                                 const std::vector<std::string>* names,
                                 const std::string* variable) const = 0;

    // Value at x. `fixedValues` is empty or holds one entry per coefficient: NaN for a coefficient
    // taken from `coefficients` (by its rank among the free ones), a number for a fixed one. A domain
    // error gives NaN when `nanOnError` is set and 0 otherwise.
    virtual double evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                            const std::vector<double>& fixedValues, bool nanOnError) const;

    // Sets the flag when a trigonometric (circular, hyperbolic or inverse) function occurs.
    virtual void isTrig(bool* flag) const;

    // Appends the names of the coefficients (not the variable) not yet in the list.
    virtual void getCoefficientNames(std::vector<std::string>* names) const;

    // The node as an operator with operands, or null for a leaf; no virtual call, as every walk asks it
    // of every node (defined in NodeOperator.h).
    inline const NodeOperator* asOperator() const;
    inline NodeOperator* asOperator();

    int32_t position;

    // Number of nodes alive (a diagnostic).
    static int32_t count;

protected:
    Node(int32_t nodePosition, bool hasOperands);

private:
    bool m_bHasOperands = false;
};

// Simplifies the tree in the slot in place, bottom-up in one pass; the slot may get a new root.
void simplifyTree(Node** slot);

// Evaluation for constant folding: radians, no fixed values, coefficients from `values` (NaN
// beyond `valueCount`), unchecked division, and 0 for the other domain errors.
double evaluateNode(double x, const double* values, size_t valueCount, const Node* node);

// Places every coefficient: its index in `names`; the variable stays the variable.
void setArrayPos(Node* tree, const std::string& variable, const std::vector<std::string>& names);

// Sets the flag when the tree holds the variable (or a coefficient not placed).
void checkForVariable(const Node* tree, bool* flag);

// Below the root, replaces each coefficient child whose index is in `values` (other than `skip`) by
// a plain number of its value.
void replaceNameWithValue(Node* tree, const std::vector<double>& values, int32_t skip);

int32_t parser_get_count();
