#pragma once

#include "Base/QBXTypes.h"

class GAccNode;

// The role of an object that describes itself as a tree of accessible nodes.
class GAccessibleMixin
{
public:
    virtual ~GAccessibleMixin();

    // The press action of a node: the node is the element's copy, recognised by its fields.
    virtual void AccOnPressed(const GAccNode& node);
    // The owner builds a new tree; null for none.
    virtual GAccNode* AccRebuildTreeSelf();
    // The platform presents the new root.
    virtual void OSAccNewTree(GAccNode* pRoot);

    // The old root goes, a new one is built and presented.
    void AccRebuildTree();

    GAccNode* m_pAccRoot = nullptr;
};

// The role of an object that supplies node values, whole or by item.
class GAccValueProviderMixin
{
public:
    virtual ~GAccValueProviderMixin() = default;
    virtual cppstring AccGetValue() = 0;
    virtual cppstring AccGetItemValue(long nItemIndex) = 0;
    // -1 asks about the whole value.
    virtual bool AccIsValueReadWritable(long nItemIndex) = 0;
    virtual void AccSetValue(const cppstring& sValue) = 0;
    virtual void AccSetItemValue(const cppstring& sValue, long nItemIndex) = 0;
};
