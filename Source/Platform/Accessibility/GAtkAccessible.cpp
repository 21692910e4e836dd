/*
 * Presents a tree of GAccNode objects to assistive technology as ATK objects. Create walks the
 * nodes and builds one GObject element for each, holding its own node copy, references to its
 * child elements and a share of the host that converts bounds to screen pixels. ATK then calls the
 * functions installed in the class and interface tables, which read the node afresh on each call
 * and pass edits and presses on to it. Releasing the last reference to an element runs Finalize,
 * which lets go of the children in turn.
 */
#include "Platform/Accessibility/GAtkAccessible.h"

#include "App/Services/GAccNode.h"
#include "App/Services/GAccessibleMixin.h"
#include "Base/GTextUtils.h"

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

// The instance record of the GObject type. The AtkObject must stay the first member, because
// GObject casts between the two addresses. GObject allocates this memory without running C++
// constructors, so the vector and the shared pointer are held through raw pointers that
// InstanceInit creates and Finalize deletes.
struct GAtkElement
{
    AtkObject m_Parent;
    GAccNode* m_pNode;
    // Held without a reference: the parent already owns its children, and a reference back would
    // form a cycle that is never freed. The parent must therefore remain valid while the element
    // uses it.
    AtkObject* m_pOwner;
    std::vector<AtkObject*>* m_pChildren;
    std::shared_ptr<SAtkAccessibleHost>* m_pHost;
};

// The parent class record has to come first here too, as GObject lays derived classes out that
// way.
struct GAtkElementClass
{
    AtkObjectClass m_Parent;
};

namespace
{
GType ElementType();

// Gives null for a null pointer and for an object of another type. IndexInParent, AtPoint and Hash
// rely on this at the root, whose parent may be absent or an ATK object from elsewhere.
GAtkElement* Element(gpointer p)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(p, ElementType()) ? reinterpret_cast<GAtkElement*>(p) : nullptr;
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// The node's bounds on the screen, in pixels.
GRealRect ScreenBounds(const GAtkElement* pElement, const GRealRect& bounds)
{
    const std::shared_ptr<SAtkAccessibleHost>& pHost = *pElement->m_pHost;
    // Without a host or a conversion function the bounds pass through unchanged.
    return pHost && pHost->m_ToScreen ? pHost->m_ToScreen(bounds) : bounds;
}

bool IsWritable(const GAtkElement* pElement)
{
    return pElement->m_pNode->IsValueReadWritable();
}

// -- AtkObject
gint NChildren(AtkObject* pObject)
{
    return static_cast<gint>(Element(pObject)->m_pChildren->size());
}

AtkObject* RefChild(AtkObject* pObject, gint nIndex)
{
    const std::vector<AtkObject*>& vChildren = *Element(pObject)->m_pChildren;
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= vChildren.size())
        return nullptr;
    // ATK expects a reference that the caller releases, so one is added here and the vector keeps
    // its own.
    return ATK_OBJECT(g_object_ref(vChildren[static_cast<std::size_t>(nIndex)]));
}

AtkRole Role(AtkObject* pObject)
{
    const GAtkElement* pElement = Element(pObject);
    switch (pElement->m_pNode->m_nRole)
    {
    case kAccRoleText:
        // A plain text node counts as an entry only while its value can be written.
        return IsWritable(pElement) ? ATK_ROLE_ENTRY : ATK_ROLE_STATIC;
    case kAccRoleTable:
        return ATK_ROLE_TABLE;
    case kAccRoleRow:
        return ATK_ROLE_TABLE_ROW;
    case kAccRoleEditableText:
        return ATK_ROLE_ENTRY;
    case kAccRoleColumn:
        return ATK_ROLE_COLUMN_HEADER;
    default:
        return ATK_ROLE_UNKNOWN;
    }
}

// ATK keeps the texts it hands out in the object; they are set from the node each time they are asked.
const gchar* KeepText(gchar** ppField, const cppstring& sText)
{
    // Frees the text handed out before, so an earlier pointer for the same field is invalid after
    // the next request.
    g_free(*ppField);
    *ppField = g_strdup(Narrow(sText).c_str());
    return *ppField;
}

const gchar* Name(AtkObject* pObject)
{
    return KeepText(&pObject->name, Element(pObject)->m_pNode->m_Title);
}

const gchar* Description(AtkObject* pObject)
{
    return KeepText(&pObject->description, Element(pObject)->m_pNode->m_Description);
}

AtkObject* Parent(AtkObject* pObject)
{
    return Element(pObject)->m_pOwner;
}

gint IndexInParent(AtkObject* pObject)
{
    // Null at the root of the tree, where no sibling list exists to search.
    GAtkElement* pParent = Element(Element(pObject)->m_pOwner);
    if (pParent == nullptr)
        return -1;
    const std::vector<AtkObject*>& vSiblings = *pParent->m_pChildren;
    for (std::size_t n = 0; n < vSiblings.size(); ++n)
    {
        if (vSiblings[n] == pObject)
            return static_cast<gint>(n);
    }
    return -1;
}

AtkStateSet* States(AtkObject* pObject)
{
    const GAtkElement* pElement = Element(pObject);
    // A new set on each call; the reference goes to the caller.
    AtkStateSet* pSet = atk_state_set_new();
    atk_state_set_add_state(pSet, ATK_STATE_ENABLED);
    atk_state_set_add_state(pSet, ATK_STATE_SENSITIVE);
    atk_state_set_add_state(pSet, ATK_STATE_FOCUSED);
    if (IsWritable(pElement))
        atk_state_set_add_state(pSet, ATK_STATE_EDITABLE);
    if (pElement->m_pNode->m_bSelected)
        atk_state_set_add_state(pSet, ATK_STATE_SELECTED);
    if (pElement->m_pNode->m_bVisible)
        atk_state_set_add_state(pSet, ATK_STATE_VISIBLE);
    return pSet;
}

AtkAttributeSet* Attributes(AtkObject* pObject)
{
    // The caller frees the list together with its strings through GLib, so everything must be
    // allocated with GLib and not with new or static text.
    auto* pAttribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    pAttribute->name = g_strdup("help");
    pAttribute->value = g_strdup(Narrow(Element(pObject)->m_pNode->m_Help).c_str());
    return g_slist_append(nullptr, pAttribute);
}

// -- AtkComponent
void Extents(AtkComponent* pComponent, gint* pX, gint* pY, gint* pWidth, gint* pHeight, AtkCoordType)
{
    const GAtkElement* pElement = Element(pComponent);
    const GRealRect bounds = ScreenBounds(pElement, pElement->m_pNode->m_Bounds);
    *pX = static_cast<gint>(std::lround(bounds.left));
    *pY = static_cast<gint>(std::lround(bounds.top));
    *pWidth = static_cast<gint>(std::lround(bounds.Width()));
    *pHeight = static_cast<gint>(std::lround(bounds.Height()));
}

// The deepest element under the point: a child's bounds are taken relative to this element's parent
// node's top left, one level only.
AtkObject* AtPoint(AtkComponent* pComponent, gint nX, gint nY, AtkCoordType)
{
    GAtkElement* pElement = Element(pComponent);
    const GAtkElement* pParent = Element(pElement->m_pOwner);
    // Children are tried in order and the first hit wins, so with overlapping children the earlier
    // one answers.
    for (AtkObject* pChild : *pElement->m_pChildren)
    {
        GRealRect bounds = Element(pChild)->m_pNode->m_Bounds;
        if (pParent != nullptr)
            bounds.Offset(pParent->m_pNode->m_Bounds.left, pParent->m_pNode->m_Bounds.top);
        const GRealRect screen = ScreenBounds(pElement, bounds);
        // Right and bottom are excluded so that a point on a shared edge belongs to one neighbour
        // only. The recursive call returns a reference already added for the caller.
        if (nX >= screen.left && nX < screen.right && nY >= screen.top && nY < screen.bottom)
            return atk_component_ref_accessible_at_point(ATK_COMPONENT(pChild), nX, nY, ATK_XY_SCREEN);
    }
    // No child was hit, so the element answers for itself without testing its own bounds.
    return ATK_OBJECT(g_object_ref(pElement));
}

void InitComponent(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkComponentIface*>(pInterface);
    pIface->get_extents = Extents;
    pIface->ref_accessible_at_point = AtPoint;
}

// -- AtkText and AtkEditableText: the node's value.
gchar* Text(AtkText* pText, gint nStart, gint nEnd)
{
    // The offsets count elements of the cppstring, so the slice is cut before conversion. From
    // "héllo", 1 to 3 gives "él", which is three bytes in UTF-8.
    const cppstring sValue = Element(pText)->m_pNode->GetValue();
    const auto nLength = static_cast<gint>(sValue.size());
    // A negative end, such as -1, means the end of the value.
    if (nEnd < 0 || nEnd > nLength)
        nEnd = nLength;
    // Must follow the correction of the end, since clamp needs an upper bound that is not below 0.
    // A start past the end yields an empty text.
    nStart = std::clamp(nStart, 0, nEnd);
    return g_strdup(
        Narrow(sValue.substr(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart)))
            .c_str());
}

gint CharacterCount(AtkText* pText)
{
    // Counts in the same units as the offsets of Text; counting UTF-8 bytes would let the two
    // disagree.
    return static_cast<gint>(Element(pText)->m_pNode->GetValue().size());
}

void InitText(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkTextIface*>(pInterface);
    pIface->get_text = Text;
    pIface->get_character_count = CharacterCount;
}

void SetTextContents(AtkEditableText* pText, const gchar* pContents)
{
    // Null contents are treated as an empty text.
    Element(pText)->m_pNode->SetValue(
        pContents != nullptr ? GTextUtils::ConvertUTF8StringToUTF16WideString(pContents) : cppstring());
}

void InitEditableText(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkEditableTextIface*>(pInterface);
    pIface->set_text_contents = SetTextContents;
}

// -- AtkAction: Press, when the node has a handler.
gint NActions(AtkAction* pAction)
{
    // At most one action exists, so 0 is the only valid index in the functions below.
    return Element(pAction)->m_pNode->m_pPressHandler != nullptr ? 1 : 0;
}

const gchar* ActionName(AtkAction* pAction, gint nIndex)
{
    return nIndex == 0 && NActions(pAction) == 1 ? "press" : nullptr;
}

const gchar* ActionDescription(AtkAction* pAction, gint nIndex)
{
    if (nIndex != 0 || NActions(pAction) != 1)
        return nullptr;
    GAtkElement* pElement = Element(pAction);
    // Kept with the object so that the text outlives the call.
    g_object_set_data_full(G_OBJECT(pElement), "press-description",
                           g_strdup(Narrow(pElement->m_pNode->m_PressDescription).c_str()), g_free);
    // Asking again replaces and frees the earlier text; the last one is freed with the object.
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(pElement), "press-description"));
}

gboolean DoAction(AtkAction* pAction, gint nIndex)
{
    GAtkElement* pElement = Element(pAction);
    if (nIndex != 0 || pElement->m_pNode->m_pPressHandler == nullptr)
        return FALSE;
    // The handler receives the element's own copy of the node, so it cannot recognise the node by
    // the address given to Create.
    pElement->m_pNode->m_pPressHandler->AccOnPressed(*pElement->m_pNode);
    return TRUE;
}

void InitAction(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkActionIface*>(pInterface);
    pIface->get_n_actions = NActions;
    pIface->get_name = ActionName;
    pIface->get_description = ActionDescription;
    pIface->do_action = DoAction;
}

// -- AtkTable: the children of role row and column, answered for any node.
std::vector<gint> ChildIndexes(AtkTable* pTable, int32_t nRole, bool bSelectedOnly)
{
    std::vector<gint> vIndexes;
    gint nIndex = 0;
    for (AtkObject* pChild : *Element(pTable)->m_pChildren)
    {
        const GAccNode* pNode = Element(pChild)->m_pNode;
        if (pNode->m_nRole != nRole)
            continue;
        if (!bSelectedOnly || pNode->m_bSelected)
            vIndexes.push_back(nIndex);
        // Advances for unselected children too; otherwise the result would number the selected
        // ones instead of giving their positions.
        ++nIndex;
    }
    return vIndexes;
}

gint NRows(AtkTable* pTable)
{
    return static_cast<gint>(ChildIndexes(pTable, kAccRoleRow, false).size());
}

gint NColumns(AtkTable* pTable)
{
    return static_cast<gint>(ChildIndexes(pTable, kAccRoleColumn, false).size());
}

// Allocates room for at least one entry because g_malloc returns null for size 0, so the caller
// gets a block to free even when the count is 0.
gint Selected(AtkTable* pTable, int32_t nRole, gint** ppSelected)
{
    const std::vector<gint> vIndexes = ChildIndexes(pTable, nRole, true);
    *ppSelected = static_cast<gint*>(g_malloc(sizeof(gint) * std::max<std::size_t>(vIndexes.size(), 1)));
    std::copy(vIndexes.begin(), vIndexes.end(), *ppSelected);
    return static_cast<gint>(vIndexes.size());
}

gint SelectedRows(AtkTable* pTable, gint** ppSelected)
{
    return Selected(pTable, kAccRoleRow, ppSelected);
}

gint SelectedColumns(AtkTable* pTable, gint** ppSelected)
{
    return Selected(pTable, kAccRoleColumn, ppSelected);
}

gboolean IsRowSelected(AtkTable* pTable, gint nRow)
{
    const std::vector<gint> vIndexes = ChildIndexes(pTable, kAccRoleRow, true);
    // A row number out of range is simply not found, so it needs no check of its own.
    return std::find(vIndexes.begin(), vIndexes.end(), nRow) != vIndexes.end();
}

gboolean IsColumnSelected(AtkTable* pTable, gint nColumn)
{
    const std::vector<gint> vIndexes = ChildIndexes(pTable, kAccRoleColumn, true);
    return std::find(vIndexes.begin(), vIndexes.end(), nColumn) != vIndexes.end();
}

void InitTable(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkTableIface*>(pInterface);
    pIface->get_n_rows = NRows;
    pIface->get_n_columns = NColumns;
    pIface->get_selected_rows = SelectedRows;
    pIface->get_selected_columns = SelectedColumns;
    pIface->is_row_selected = IsRowSelected;
    pIface->is_column_selected = IsColumnSelected;
}

// -- The type.
void Finalize(GObject* pObject)
{
    GAtkElement* pElement = Element(pObject);
    // Drops the reference that Create left in the vector; a child that is still referenced
    // elsewhere lives on.
    for (AtkObject* pChild : *pElement->m_pChildren)
        g_object_unref(pChild);
    delete pElement->m_pChildren;
    delete pElement->m_pNode;
    delete pElement->m_pHost;
    // Chaining up comes last, after the element's own data is gone. Looking up the parent from the
    // instance's class works only while no type derives from this one: a subclass instance would
    // find this same function again and recurse without end.
    G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(pObject)))->finalize(pObject);
}

void ClassInit(gpointer pClass, gpointer)
{
    G_OBJECT_CLASS(pClass)->finalize = Finalize;
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_n_children = NChildren;
    pAtk->ref_child = RefChild;
    pAtk->get_role = Role;
    pAtk->get_name = Name;
    pAtk->get_description = Description;
    pAtk->get_parent = Parent;
    pAtk->get_index_in_parent = IndexInParent;
    pAtk->ref_state_set = States;
    pAtk->get_attributes = Attributes;
}

void InstanceInit(GTypeInstance* pInstance, gpointer)
{
    auto* pElement = reinterpret_cast<GAtkElement*>(pInstance);
    // The node stays null until Create sets it, and most callbacks read it unchecked, so elements
    // have to be made through Create.
    pElement->m_pNode = nullptr;
    pElement->m_pOwner = nullptr;
    pElement->m_pChildren = new std::vector<AtkObject*>();
    pElement->m_pHost = new std::shared_ptr<SAtkAccessibleHost>();
}

GType ElementType()
{
    // The static initialiser registers the type once, even with several threads, because a GType
    // name can be registered only once per process.
    static const GType type = []
    {
        const GTypeInfo info = {sizeof(GAtkElementClass), nullptr, nullptr,      ClassInit, nullptr, nullptr,
                                sizeof(GAtkElement),      0,       InstanceInit, nullptr};
        const GType nType =
            g_type_register_static(ATK_TYPE_OBJECT, "TallyscopeAccessible", &info, GTypeFlags(0));
        auto add = [nType](GType iface, GInterfaceInitFunc init)
        {
            const GInterfaceInfo interfaceInfo = {init, nullptr, nullptr};
            g_type_add_interface_static(nType, iface, &interfaceInfo);
        };
        // Every element gets all five interfaces whatever its role, and they are added before the
        // type is returned, hence before an instance can exist. A node without rows or a handler
        // just reports counts of 0.
        add(ATK_TYPE_COMPONENT, InitComponent);
        add(ATK_TYPE_TEXT, InitText);
        add(ATK_TYPE_EDITABLE_TEXT, InitEditableText);
        add(ATK_TYPE_ACTION, InitAction);
        add(ATK_TYPE_TABLE, InitTable);
        return nType;
    }();
    return type;
}
} // namespace

namespace GAtkAccessible
{
// The caller owns the reference returned, and releasing the root's releases the tree. The parent
// may be null or a foreign ATK object.
AtkObject* Create(const GAccNode& node, AtkObject* pParent, std::shared_ptr<SAtkAccessibleHost> pHost)
{
    auto* pElement = reinterpret_cast<GAtkElement*>(g_object_new(ElementType(), nullptr));
    pElement->m_pNode = node.ShallowCopy();
    pElement->m_pOwner = pParent;
    *pElement->m_pHost = pHost;
    AtkObject* pObject = ATK_OBJECT(pElement);
    // Recurses over the original node's children. The reference from each new child moves into the
    // vector, so nothing is released here.
    for (const GAccNode* pChild : node.m_Children)
        pElement->m_pChildren->push_back(Create(*pChild, pObject, pHost));
    return pObject;
}

// The node belongs to the element, so the pointer must not be deleted or kept beyond the element's
// life.
const GAccNode* Node(AtkObject* pObject)
{
    const GAtkElement* pElement = Element(pObject);
    return pElement != nullptr ? pElement->m_pNode : nullptr;
}

bool IsEqual(AtkObject* pFirst, AtkObject* pSecond)
{
    const GAccNode* pA = Node(pFirst);
    const GAccNode* pB = Node(pSecond);
    // Compares the nodes and not the addresses, so elements of separately built trees can be
    // equal. A null or foreign object equals nothing, not even itself.
    return pA != nullptr && pB != nullptr && pA->IsEqualTo(*pB);
}

uint32_t Hash(AtkObject* pObject)
{
    const GAtkElement* pElement = Element(pObject);
    if (pElement == nullptr)
        return 0;
    // Adds the hashes up the chain of owners until a null or foreign parent contributes 0: nodes
    // hashing to 5, 7 and 11 from leaf to root give 23. Unsigned overflow wraps harmlessly.
    return pElement->m_pNode->GetHashValue() + Hash(pElement->m_pOwner);
}
} // namespace GAtkAccessible
