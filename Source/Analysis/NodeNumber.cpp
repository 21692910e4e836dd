/*
 * Stores numeric leaves and prints them, a named constant by its table name and other numbers
 * through formatDouble.
 */
#include "Analysis/NodeNumber.h"

#include "Analysis/OperatorInfo.h"

#include <locale>
#include <sstream>

std::string formatDouble(double value)
{
    std::ostringstream stream;
    // The classic locale keeps the decimal point and adds no digit grouping, whatever the global
    // locale. 1234567 prints as 1.23457e+06.
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

NodeNumber::NodeNumber(int32_t nodePosition, double number, int32_t constant)
    : Node(nodePosition), value(number), constantType(constant)
{
}

Node* NodeNumber::copy() const
{
    // Passing constantType on keeps a copied constant printing as its name.
    return new NodeNumber(position, value, constantType);
}

std::string NodeNumber::toString(const Node*, int, bool, const std::vector<std::string>*,
                                 const std::string*) const
{
    if (constantType >= 0 && static_cast<size_t>(constantType) < kConstantCount)
        return constantInfo[constantType].name;
    return formatDouble(value);
}

double NodeNumber::evaluate(double, const alglib::real_1d_array&, bool, const std::vector<double>&,
                            bool) const
{
    return value;
}
