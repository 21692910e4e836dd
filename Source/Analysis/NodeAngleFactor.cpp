/*
 * Gives the angle factor its text and its value, which depends only on the angle setting and the
 * inverse flag.
 */
#include "Analysis/NodeAngleFactor.h"

namespace
{
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
} // namespace

NodeAngleFactor::NodeAngleFactor(int32_t nodePosition, bool inverseFunction)
    : Node(nodePosition), inverse(inverseFunction)
{
}

Node* NodeAngleFactor::copy() const
{
    return new NodeAngleFactor(position, inverse);
}

std::string NodeAngleFactor::toString(const Node*, int, bool, const std::vector<std::string>*,
                                      const std::string*) const
{
    return inverse ? "radToDeg" : "degToRad";
}

double NodeAngleFactor::evaluate(double, const alglib::real_1d_array&, bool radians,
                                 const std::vector<double>&, bool) const
{
    // The setting arrives with each evaluation and is not kept in the node, so one tree serves
    // both radians and degrees.
    if (radians)
        return 1.0;
    return inverse ? kRadiansToDegrees : kDegreesToRadians;
}
