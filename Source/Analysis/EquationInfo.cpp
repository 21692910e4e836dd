#include "Analysis/EquationInfo.h"

EquationInfo::~EquationInfo()
{
    delete tree;
    for (Node* derivative : derivatives)
        delete derivative;
}
