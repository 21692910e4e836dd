#pragma once

#include "Analysis/Node.h"

// The factor that the chain rule adds to a derivative of a trigonometric function when angles are
// in degrees: pi/180 for a function of an angle, 180/pi for an inverse function, 1 in radians.
class NodeAngleFactor : public Node
{
public:
    NodeAngleFactor(int32_t nodePosition, bool inverseFunction);

    Node* copy() const override;
    std::string toString(const Node* parent, int childIndex, bool compact,
                         const std::vector<std::string>* names, const std::string* variable) const override;
    double evaluate(double x, const alglib::real_1d_array& coefficients, bool radians,
                    const std::vector<double>& fixedValues, bool nanOnError) const override;

    bool inverse;
};
