#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <list>

class GAccessibleMixin;

// The roles of accessible nodes.
enum EAccRole : int32_t
{
    kAccRoleNone = 0,
    kAccRoleText = 1,
    kAccRoleTable = 2,
    kAccRoleRow = 3,
    kAccRoleEditableText = 4,
    kAccRoleColumn = 5,
};

// Where a node's value comes from.
enum EAccValueKind : int32_t
{
    kAccValueOwn = 0,
    kAccValueProvider = 1,
    kAccValueProviderItem = 2,
};

// One element of a page object's description for assistive technology: a role, texts, bounds on the page
// and a value of its own or of a provider object. A node does not own its children: whoever builds the
// tree frees them.
class GAccNode
{
public:
    virtual ~GAccNode() = default;

    // The value by its kind; empty for an unknown kind.
    cppstring GetValue() const;
    // Only a provider's value that it reports writable changes.
    void SetValue(const cppstring& sValue);
    bool IsValueReadWritable() const;
    // Equal bounds, provider and item: the same element.
    bool IsEqualTo(const GAccNode& other) const;
    uint32_t GetHashValue() const;
    // Every field but the children.
    GAccNode* ShallowCopy() const;

    cppstring m_Title;
    cppstring m_Description;
    cppstring m_Help;
    GRealRect m_Bounds;
    int32_t m_nValueKind = kAccValueOwn;
    unsigned long m_ProviderID = 0;
    long m_nItemIndex = -1;
    cppstring m_Value;
    std::list<GAccNode*> m_Children;
    // The object that carries out the press action; null: no action.
    GAccessibleMixin* m_pPressHandler = nullptr;
    cppstring m_PressDescription;
    int32_t m_nRole = kAccRoleNone;
    bool m_bFlag1 = false;
    bool m_bFlag2 = false;
    bool m_bSelected = false;
    bool m_bVisible = false;
};
