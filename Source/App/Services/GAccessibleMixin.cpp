/*
 * Owns the root of an object's accessible tree and replaces it on request; by default no tree is
 * built.
 */
#include "App/Services/GAccessibleMixin.h"

#include "App/Services/GAccNode.h"

GAccessibleMixin::~GAccessibleMixin()
{
    delete m_pAccRoot;
}

void GAccessibleMixin::AccOnPressed(const GAccNode&)
{
}

GAccNode* GAccessibleMixin::AccRebuildTreeSelf()
{
    return nullptr;
}

void GAccessibleMixin::AccRebuildTree()
{
    delete m_pAccRoot;
    // Cleared first so that AccRebuildTreeSelf cannot meet the freed root.
    m_pAccRoot = nullptr;
    m_pAccRoot = AccRebuildTreeSelf();
    OSAccNewTree(m_pAccRoot);
}
