#pragma once

#include "Base/QBXTypes.h"

#include <memory>

class GTreeNode;

// One conversion of a unit-conversion family: the equation of the value to convert, parsed once when
// the file loads. Copies share the tree, which is deleted when its last holder lets go.
struct SUnitConversion
{
    cppstring m_sEquation;
    cppstring m_sFrom;
    cppstring m_sTo;
    std::shared_ptr<GTreeNode> m_pTree;
    bool m_bUseForAxisConversion = true;
};
