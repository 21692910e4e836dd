#pragma once

#include "Base/GRealRect.h"

#include <atk/atk.h>

#include <functional>
#include <memory>

class GAccNode;

// What the elements of one tree share: the conversion of node bounds (page inches) to screen pixels.
struct SAtkAccessibleHost
{
    std::function<GRealRect(const GRealRect& pageBounds)> m_ToScreen;
};

// The ATK objects that present an accessible node tree: each element keeps a shallow copy of its node
// and makes its child elements at once. Roles map to ATK roles, bounds to AtkComponent, the value to
// AtkText and AtkEditableText, the press action to AtkAction and the rows and columns to AtkTable. The
// caller owns the returned root (g_object_unref frees the whole tree); parents are not referenced by
// their children.
namespace GAtkAccessible
{
AtkObject* Create(const GAccNode& node, AtkObject* pParent, std::shared_ptr<SAtkAccessibleHost> pHost);
// The element's node copy; null for another kind of object.
const GAccNode* Node(AtkObject* pObject);
// Elements are equal when their nodes are; the hash adds the parent's.
bool IsEqual(AtkObject* pFirst, AtkObject* pSecond);
uint32_t Hash(AtkObject* pObject);
} // namespace GAtkAccessible
