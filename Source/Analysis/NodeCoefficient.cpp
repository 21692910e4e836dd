/*
 * Resolves a named leaf through arrayPos, which tells the variable, a placed coefficient and an
 * unplaced one apart for both text and value. Coefficients have to be placed before evaluation, as
 * an unplaced one gives NaN.
 */
#include "Analysis/NodeCoefficient.h"

#include "Analysis/utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

NodeCoefficient::NodeCoefficient(int32_t nodePosition, const std::string& coefficientName, bool isVariable)
    : Node(nodePosition), name(coefficientName), arrayPos(isVariable ? kVariable : kNotPlaced)
{
}

Node* NodeCoefficient::copy() const
{
    // The constructor can make only a variable or an unplaced coefficient, so the true position is
    // written afterwards; this restores the variable marker as well.
    NodeCoefficient* result = new NodeCoefficient(position, name, false);
    result->arrayPos = arrayPos;
    return result;
}

std::string NodeCoefficient::toString(const Node*, int, bool, const std::vector<std::string>* names,
                                      const std::string* variable) const
{
    if (isVariable())
        return variable != nullptr ? *variable : name;
    if (names != nullptr && isPlaced() && static_cast<size_t>(arrayPos) < names->size())
        return (*names)[arrayPos];
    return name;
}

double NodeCoefficient::evaluate(double x, const alglib::real_1d_array& coefficients, bool,
                                 const std::vector<double>& fixedValues, bool) const
{
    if (isVariable())
        return x;
    if (!isPlaced())
        return std::numeric_limits<double>::quiet_NaN();
    const size_t index = static_cast<size_t>(arrayPos);
    if (index < fixedValues.size() && !std::isnan(fixedValues[index]))
        return fixedValues[index];
    // The array holds free coefficients only: with fixed values NaN, 5, NaN, index 2 is the second
    // free one and reads entry 1.
    const size_t free = getNthNonFixedIndex(index, fixedValues);
    if (free >= static_cast<size_t>(coefficients.length()))
        return std::numeric_limits<double>::quiet_NaN();
    return coefficients[static_cast<alglib::ae_int_t>(free)];
}

void NodeCoefficient::getCoefficientNames(std::vector<std::string>* names) const
{
    if (isVariable() || names == nullptr)
        return;
    // Keeps each name once, in the order of first meeting.
    if (std::find(names->begin(), names->end(), name) == names->end())
        names->push_back(name);
}
