/*
 * Presents a page and its element views to assistive programs as a chain of ATK objects: the
 * drawing area's accessible, the page view's element, an element for each element view, and below
 * that the node tree the view presents. One GObject type serves both page views and element views,
 * and the methods tell them apart by a dynamic cast of the stored view. Elements are made on first
 * demand and kept in a map that holds one reference to each. ViewGoes has to run before a view is
 * freed: it clears the stored pointer, after which an element that is still referenced from
 * outside answers as defunct.
 */
#include "Platform/Accessibility/GAtkPageAccessible.h"

#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"

#include <gtk/gtk-a11y.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

struct GAtkViewElement
{
    // Has to stay the first member: GObject treats a pointer to the instance and a pointer to its
    // parent as the same address.
    AtkObject m_Parent;
    GXView* m_pView; // null once the view has gone
};

struct GAtkViewElementClass
{
    AtkObjectClass m_Parent;
};

namespace
{
// The drawing area keeps a bare pointer to its page holder under this key; NewPageArea writes it
// and ShownPage reads it.
constexpr char kHolderKey[] = "tallyscope-page-holder";
constexpr char kPressDescription[] = "View preferences for this page.";

// The elements of the views that have one.
std::map<const GXView*, AtkObject*>& Elements()
{
    // The map owns the reference that g_object_new returned, and ViewGoes gives it back. Keys are
    // plain addresses, so an entry that outlived its view would be found again for a new view at
    // the same address.
    static std::map<const GXView*, AtkObject*> elements;
    return elements;
}

// Declared ahead because Element checks against the type, while registering the type needs the
// methods below, which use Element.
GType ElementType();

GAtkViewElement* Element(gpointer p)
{
    // The check is made at run time and also fails for a null pointer, so callers can pass what
    // ATK hands them and test the result.
    return G_TYPE_CHECK_INSTANCE_TYPE(p, ElementType()) ? reinterpret_cast<GAtkViewElement*>(p) : nullptr;
}

// Null for an element view, for a page view that has gone and for a foreign object alike, since a
// dynamic cast of null gives null.
MCPage* PageView(gpointer p)
{
    const GAtkViewElement* pElement = Element(p);
    return pElement != nullptr ? dynamic_cast<MCPage*>(pElement->m_pView) : nullptr;
}

MCView* ElementView(gpointer p)
{
    const GAtkViewElement* pElement = Element(p);
    return pElement != nullptr ? dynamic_cast<MCView*>(pElement->m_pView) : nullptr;
}

// The page view's element views, back to front.
std::vector<MCView*> ElementViews(const MCPage* pPage)
{
    // The position in this list is the child index that NChildren, RefChild and IndexInParent
    // share. Subviews of another kind take no index: with an element view, something else and a
    // second element view, the second element view has index 1.
    std::vector<MCView*> vViews;
    for (GXView* pSubview : pPage->GetSubviews())
    {
        if (auto* pView = dynamic_cast<MCView*>(pSubview))
            vViews.push_back(pView);
    }
    return vViews;
}

// A rectangle of the page view's points on the screen; the page's own frame there for none.
GRealRect OnScreen(const GXView* pPageView, const SXSystemRect* pInPage)
{
    const auto* pHolder =
        pPageView != nullptr ? dynamic_cast<const GXPageHolder*>(pPageView->GetHost()) : nullptr;
    if (pHolder == nullptr)
        return GRealRect();
    const SXSystemRect page = pHolder->pageFrameInScreenCoordinates();
    if (pInPage == nullptr)
        return GRealRect(page.x, page.y, page.x + page.width, page.y + page.height);
    // The page's origin is already in screen pixels, so the scale applies just to the offsets
    // within the page. With the page at x 100 and a scale of 2, a rectangle at x 10 with width 30
    // runs from 120 to 180.
    const double s = pHolder->GetScale();
    return GRealRect(page.x + pInPage->x * s, page.y + pInPage->y * s,
                     page.x + (pInPage->x + pInPage->width) * s, page.y + (pInPage->y + pInPage->height) * s);
}

// ATK's getters return strings the caller does not free, so the text has to outlive the call. The
// object owns the copy; the next call with the same key frees it and puts a new one in its place.
const gchar* Keep(AtkObject* pObject, const char* pKey, const std::string& sText)
{
    g_object_set_data_full(G_OBJECT(pObject), pKey, g_strdup(sText.c_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(pObject), pKey));
}

AtkAttributeSet* Attribute(AtkAttributeSet* pSet, const char* pName, const std::string& sValue)
{
    // The structure and both strings come from GLib's allocator because the receiver frees the
    // whole set with GLib's functions.
    auto* pAttribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    pAttribute->name = g_strdup(pName);
    pAttribute->value = g_strdup(sValue.c_str());
    // Appending to a null set starts a new list, so the returned head has to be used in place of
    // the one passed in.
    return g_slist_append(pSet, pAttribute);
}

// -- AtkObject
gint NChildren(AtkObject* pObject)
{
    if (const MCPage* pPage = PageView(pObject))
        return static_cast<gint>(ElementViews(pPage).size());
    const MCView* pView = ElementView(pObject);
    // An element view has no child until its element presents a node tree. An element whose view
    // has gone also ends here, with 0.
    return pView != nullptr && pView->accRoot() != nullptr ? 1 : 0;
}

AtkObject* RefChild(AtkObject* pObject, gint nIndex)
{
    if (const MCPage* pPage = PageView(pObject))
    {
        const std::vector<MCView*> vViews = ElementViews(pPage);
        // The negative test comes first, since a negative index cast to size_t would become a huge
        // number.
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= vViews.size())
            return nullptr;
        // The caller gets a reference of its own and releases it; the map's reference stays
        // untouched.
        return ATK_OBJECT(
            g_object_ref(GAtkPageAccessible::ElementForView(vViews[static_cast<size_t>(nIndex)])));
    }
    const MCView* pView = ElementView(pObject);
    if (pView == nullptr || pView->accRoot() == nullptr || nIndex != 0)
        return nullptr;
    return ATK_OBJECT(g_object_ref(pView->accRoot()));
}

AtkObject* Parent(AtkObject* pObject)
{
    // An element view's parent is worked out from its page at each call, so it needs no stored
    // parent and follows the view to another page.
    if (const MCView* pView = ElementView(pObject); pView != nullptr && pView->page() != nullptr)
        return GAtkPageAccessible::ElementForView(pView->page());
    // The page view's parent is the drawing area's accessible, which sets it when it hands the page out.
    return pObject->accessible_parent;
}

gint IndexInParent(AtkObject* pObject)
{
    const MCView* pView = ElementView(pObject);
    // A page view is the single child of the drawing area's accessible, hence 0; -1 stands for an
    // element whose view has gone.
    if (pView == nullptr)
        return PageView(pObject) != nullptr ? 0 : -1;
    if (pView->page() == nullptr)
        return -1;
    const std::vector<MCView*> vViews = ElementViews(pView->page());
    for (size_t n = 0; n < vViews.size(); ++n)
    {
        if (vViews[n] == pView)
            return static_cast<gint>(n);
    }
    return -1;
}

AtkRole Role(AtkObject*)
{
    return ATK_ROLE_GROUPING;
}

const gchar* Name(AtkObject* pObject)
{
    if (const MCPage* pPage = PageView(pObject))
        return Keep(pObject, "tallyscope-name", pPage->accessibilityTitle());
    return nullptr;
}

// A null name becomes an empty title. For an element view nothing is stored, since this replaces
// ATK's own setter.
void SetName(AtkObject* pObject, const gchar* pName)
{
    // The new title replaces the page's, as it is.
    if (MCPage* pPage = PageView(pObject))
        pPage->setAccessibilityTitle(pName != nullptr ? pName : "");
}

const gchar* Description(AtkObject* pObject)
{
    if (const MCPage* pPage = PageView(pObject))
        return Keep(pObject, "tallyscope-description", pPage->accessibilityDescription());
    return nullptr;
}

AtkAttributeSet* Attributes(AtkObject* pObject)
{
    // The inner call runs first, so the help text heads the list. The caller owns the returned
    // set.
    if (const MCPage* pPage = PageView(pObject))
        return Attribute(Attribute(nullptr, "help", pPage->accessibilityHelp()), "roledescription",
                         MCPage::accessibilityRoleDescription());
    return Attribute(nullptr, "roledescription", atk_role_get_localized_name(ATK_ROLE_GROUPING));
}

AtkStateSet* States(AtkObject* pObject)
{
    AtkStateSet* pSet = atk_state_set_new();
    const GAtkViewElement* pElement = Element(pObject);
    if (pElement == nullptr || pElement->m_pView == nullptr)
    {
        // A gone view has no other state; this branch also keeps the code below from using a null
        // view.
        atk_state_set_add_state(pSet, ATK_STATE_DEFUNCT);
        return pSet;
    }
    atk_state_set_add_state(pSet, ATK_STATE_ENABLED);
    atk_state_set_add_state(pSet, ATK_STATE_SENSITIVE);
    if (!pElement->m_pView->IsHidden())
    {
        atk_state_set_add_state(pSet, ATK_STATE_VISIBLE);
        // Showing asks for more than visible: the view must not be hidden and must also have a
        // host.
        if (pElement->m_pView->GetHost() != nullptr)
            atk_state_set_add_state(pSet, ATK_STATE_SHOWING);
    }
    return pSet;
}

// -- AtkComponent: places on the screen, in pixels.
void Extents(AtkComponent* pComponent, gint* pX, gint* pY, gint* pWidth, gint* pHeight, AtkCoordType)
{
    // Stays as constructed when the view has gone or an element view has no page.
    GRealRect r;
    if (const MCPage* pPage = PageView(pComponent))
        r = OnScreen(pPage, nullptr);
    else if (const MCView* pView = ElementView(pComponent); pView != nullptr && pView->page() != nullptr)
        r = OnScreen(pView->page(), &pView->GetFrame());
    *pX = static_cast<gint>(std::lround(r.left));
    *pY = static_cast<gint>(std::lround(r.top));
    *pWidth = static_cast<gint>(std::lround(r.Width()));
    *pHeight = static_cast<gint>(std::lround(r.Height()));
}

AtkObject* AtPoint(AtkComponent* pComponent, gint nX, gint nY, AtkCoordType)
{
    // An element view answers with the tree its element presents, none without one.
    if (const MCView* pView = ElementView(pComponent))
        return pView->accRoot() != nullptr ? ATK_OBJECT(g_object_ref(pView->accRoot())) : nullptr;
    const MCPage* pPage = PageView(pComponent);
    if (pPage == nullptr)
        return nullptr;
    // The page: the frontmost element view under the point, else the page itself.
    const std::vector<MCView*> vViews = ElementViews(pPage);
    // The list runs back to front, so walking it in reverse meets the topmost view first where
    // several overlap.
    for (auto it = vViews.rbegin(); it != vViews.rend(); ++it)
    {
        if ((*it)->IsHidden())
            continue;
        const GRealRect r = OnScreen(pPage, &(*it)->GetFrame());
        // Right and bottom edges are excluded, so views that touch do not share a pixel: of a view
        // from 100 to 200, 199 is inside and 200 belongs to its neighbour.
        if (nX >= r.left && nX < r.right && nY >= r.top && nY < r.bottom)
            return ATK_OBJECT(g_object_ref(GAtkPageAccessible::ElementForView(*it)));
    }
    return ATK_OBJECT(g_object_ref(pComponent));
}

void InitComponent(gpointer pInterface, gpointer)
{
    auto* pIface = static_cast<AtkComponentIface*>(pInterface);
    // ATK's default position, size and containment queries work from these extents, so they need
    // no functions of their own.
    pIface->get_extents = Extents;
    pIface->ref_accessible_at_point = AtPoint;
}

// -- AtkAction: the page's press.
gint NActions(AtkAction* pAction)
{
    // Element views have the action interface too, because they share the type, but they report no
    // actions.
    return PageView(pAction) != nullptr ? 1 : 0;
}

const gchar* ActionName(AtkAction* pAction, gint nIndex)
{
    return nIndex == 0 && NActions(pAction) == 1 ? "press" : nullptr;
}

const gchar* ActionDescription(AtkAction* pAction, gint nIndex)
{
    return nIndex == 0 && NActions(pAction) == 1 ? kPressDescription : nullptr;
}

gboolean DoAction(AtkAction* pAction, gint nIndex)
{
    if (nIndex != 0 || PageView(pAction) == nullptr)
        return FALSE;
    // The page's options are a modal dialog; the assistive program that asked is answered first.
    g_idle_add(
        [](gpointer pData) -> gboolean
        {
            auto* pObject = static_cast<AtkObject*>(pData);
            // The page is looked up again because it may have gone between the request and this
            // idle call; the press is then dropped.
            if (MCPage* pPage = PageView(pObject))
                pPage->accessibilityPerformPress();
            // Gives back the reference taken when the call was queued, which kept the element
            // alive until now. The callback removes itself, so this happens once.
            g_object_unref(pObject);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(pAction));
    // Says that the press was accepted, not that it has been carried out.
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

void ClassInit(gpointer pClass, gpointer)
{
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_n_children = NChildren;
    pAtk->ref_child = RefChild;
    pAtk->get_parent = Parent;
    pAtk->get_index_in_parent = IndexInParent;
    pAtk->get_role = Role;
    pAtk->get_name = Name;
    pAtk->set_name = SetName;
    pAtk->get_description = Description;
    pAtk->get_attributes = Attributes;
    pAtk->ref_state_set = States;
}

GType ElementType()
{
    // A type name can be registered once per process, so the static keeps the result of the first
    // call for all later ones.
    static const GType type = []
    {
        // No instance initialiser is needed: GObject zero-fills new instances, so the view pointer
        // is null until ElementForView sets it.
        const GTypeInfo info = {sizeof(GAtkViewElementClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
                                sizeof(GAtkViewElement),      0,       nullptr, nullptr};
        const GType nType =
            g_type_register_static(ATK_TYPE_OBJECT, "TallyscopeViewAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component = {InitComponent, nullptr, nullptr};
        g_type_add_interface_static(nType, ATK_TYPE_COMPONENT, &component);
        const GInterfaceInfo action = {InitAction, nullptr, nullptr};
        g_type_add_interface_static(nType, ATK_TYPE_ACTION, &action);
        return nType;
    }();
    return type;
}

// -- The drawing area and its accessible, whose one child is the shown page view.
MCPage* ShownPage(AtkObject* pAreaAccessible)
{
    // GTK gives null here once the widget is gone, and the accessible may outlive it.
    GtkWidget* pArea = gtk_accessible_get_widget(GTK_ACCESSIBLE(pAreaAccessible));
    const auto* pHolder =
        pArea != nullptr ? static_cast<const GXPageHolder*>(g_object_get_data(G_OBJECT(pArea), kHolderKey))
                         : nullptr;
    return pHolder != nullptr ? dynamic_cast<MCPage*>(pHolder->currentPage()) : nullptr;
}

gint AreaNChildren(AtkObject* pObject)
{
    return ShownPage(pObject) != nullptr ? 1 : 0;
}

AtkObject* AreaRefChild(AtkObject* pObject, gint nIndex)
{
    MCPage* pPage = ShownPage(pObject);
    if (pPage == nullptr || nIndex != 0)
        return nullptr;
    AtkObject* pPageElement = GAtkPageAccessible::ElementForView(pPage);
    // The page element learns its parent here, when it is handed out. Setting it again just on a
    // change spares listeners needless notifications and still covers a page shown in another
    // area.
    if (pPageElement->accessible_parent != pObject)
        atk_object_set_parent(pPageElement, pObject);
    return ATK_OBJECT(g_object_ref(pPageElement));
}

void AreaAccessibleClassInit(gpointer pClass, gpointer)
{
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_n_children = AreaNChildren;
    pAtk->ref_child = AreaRefChild;
}

GType AreaAccessibleType()
{
    static const GType type = []
    {
        GTypeQuery query;
        // The subclass adds no fields, so it takes its parent's sizes, asked from the type system
        // at run time. The query reports them wider than the registration's 16-bit fields, hence
        // the casts.
        g_type_query(GTK_TYPE_WIDGET_ACCESSIBLE, &query);
        const GTypeInfo info = {static_cast<guint16>(query.class_size),
                                nullptr,
                                nullptr,
                                AreaAccessibleClassInit,
                                nullptr,
                                nullptr,
                                static_cast<guint16>(query.instance_size),
                                0,
                                nullptr,
                                nullptr};
        return g_type_register_static(GTK_TYPE_WIDGET_ACCESSIBLE, "TallyscopePageAreaAccessible", &info,
                                      GTypeFlags(0));
    }();
    return type;
}

void AreaClassInit(gpointer pClass, gpointer)
{
    // GTK creates a widget's accessible from the type set on its class. Setting it on this
    // subclass leaves other drawing areas with their usual accessible.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(pClass), AreaAccessibleType());
}

GType AreaType()
{
    static const GType type = []
    {
        GTypeQuery query;
        g_type_query(GTK_TYPE_DRAWING_AREA, &query);
        const GTypeInfo info = {
            static_cast<guint16>(query.class_size),    nullptr, nullptr, AreaClassInit, nullptr, nullptr,
            static_cast<guint16>(query.instance_size), 0,       nullptr, nullptr};
        return g_type_register_static(GTK_TYPE_DRAWING_AREA, "TallyscopePageArea", &info, GTypeFlags(0));
    }();
    return type;
}
} // namespace

namespace GAtkPageAccessible
{
GtkWidget* NewPageArea(GXPageHolder* pHolder)
{
    GtkWidget* pArea = GTK_WIDGET(g_object_new(AreaType(), nullptr));
    // No destroy function is given, so the area does not own the holder; the holder has to live as
    // long as the area can be asked for its page.
    g_object_set_data(G_OBJECT(pArea), kHolderKey, pHolder);
    return pArea;
}

// The returned pointer is borrowed from the map, so callers that pass it on add a reference. It
// must not be called for a view after ViewGoes, since that would make a fresh element pointing at
// a view about to disappear.
AtkObject* ElementForView(GXView* pView)
{
    auto& elements = Elements();
    if (const auto it = elements.find(pView); it != elements.end())
        return it->second;
    auto* pElement = reinterpret_cast<GAtkViewElement*>(g_object_new(ElementType(), nullptr));
    pElement->m_pView = pView;
    atk_object_initialize(ATK_OBJECT(pElement), nullptr);
    elements[pView] = ATK_OBJECT(pElement);
    return ATK_OBJECT(pElement);
}

void ViewGoes(GXView* pView)
{
    auto& elements = Elements();
    const auto it = elements.find(pView);
    if (it == elements.end())
        return;
    // Taken out before the erase, which invalidates the iterator.
    AtkObject* pObject = it->second;
    elements.erase(it);
    // Cleared before the notification, so a listener that queries the element at once already
    // finds it defunct and cannot reach the view.
    Element(pObject)->m_pView = nullptr;
    atk_object_notify_state_change(pObject, ATK_STATE_DEFUNCT, TRUE);
    // Releases the reference to the parent that was taken when the parent was set.
    if (pObject->accessible_parent != nullptr)
        atk_object_set_parent(pObject, nullptr);
    // Gives up the map's reference. If an assistive program still holds one, the object lives on
    // without a view.
    g_object_unref(pObject);
}
} // namespace GAtkPageAccessible
