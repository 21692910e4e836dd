/*
 * Builds the items of a data-browser outline from data objects and answers what their cells show.
 * An item records the ID, the type and the child items when it is made, but keeps no pointer to
 * the object. Names, texts and images look the object up by ID on each call, so an item may
 * outlive it. Check marks belong to the items alone, and a data set's combined mark is worked out
 * from its children.
 */
#include "Platform/Data/MCDataBrowserItem.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"
#include "Platform/UI/GShellServices.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <map>
#include <tuple>

namespace
{
const cppstring ksNotFound = L"Not Found";

// The object's answer to a text message; "Not Found" once it is gone, the dashes for an empty text.
cppstring TextOf(uint64_t nID, GMsg::EMessage eMessage, bool bDashesWhenEmpty)
{
    GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
    if (pObject == nullptr)
        return ksNotFound;
    cppstring sText;
    // The object writes its answer into the string; if it writes nothing, the text stays empty and
    // may turn into dashes.
    pObject->Message(eMessage, &sText);
    if (sText.empty() && bDashesWhenEmpty)
        return L"---";
    return sText;
}

// The outline asks for an image each time it draws a row: each is made once, once the shell makes it.
GdkPixbuf* CachedImage(int32_t nSymbol, const SColor& color)
{
    using Key = std::tuple<int32_t, uint16_t, uint16_t, uint16_t, uint16_t>;
    static std::map<Key, GdkPixbuf*> cache;
    static GdkPixbuf* pDataSetImage = nullptr;
    // Asked for again on later calls as long as the shell returns none.
    if (pDataSetImage == nullptr)
        pDataSetImage = GShellServices::Get().GetToolbarImage(L"DB_dataset", 16);
    // A negative symbol stands for the data-set image; the colour plays no part then.
    if (nSymbol < 0)
        return pDataSetImage != nullptr ? GDK_PIXBUF(g_object_ref(pDataSetImage)) : nullptr;
    // Symbol and all four colour parts make the key, so a column whose colour changes gets another
    // image while the former one stays cached.
    const Key key{nSymbol, color.red, color.green, color.blue, color.alpha};
    auto it = cache.find(key);
    if (it == cache.end())
    {
        // A failure is not cached, so the next drawing tries again.
        GdkPixbuf* pImage = GShellServices::Get().GetPointProtectorImage(nSymbol, 16, 16, color);
        if (pImage == nullptr)
            return nullptr;
        it = cache.emplace(key, pImage).first;
    }
    // The cache keeps its own reference for the life of the process, and the caller gets a further
    // one to release.
    return GDK_PIXBUF(g_object_ref(it->second));
}
} // namespace

std::unique_ptr<MCDataBrowserItem> MCDataBrowserItem::initWithStdID(uint64_t nStdID)
{
    if (const GStdObject* pObject = GStdObject::GetStdObjectPtr(nStdID))
        return initWithObject(*pObject);
    // The constructor is private, which std::make_unique could not reach. The ID is kept even
    // without an object, so the row still exists and its texts say that nothing was found.
    std::unique_ptr<MCDataBrowserItem> pItem(new MCDataBrowserItem());
    pItem->m_nDataWorldID = nStdID;
    return pItem;
}

std::unique_ptr<MCDataBrowserItem> MCDataBrowserItem::initWithObject(const GStdObject& object)
{
    std::unique_ptr<MCDataBrowserItem> pItem(new MCDataBrowserItem());
    pItem->m_nDataWorldID = object.GetID();
    pItem->m_nDataWorldType = static_cast<int>(object.m_eStdType);
    // Only data sets take in children. The call repeats itself for each child, so a data set
    // within a data set would bring its own children too.
    if (pItem->isDataSet())
    {
        pItem->m_vChildren.reserve(object.GetNumChildren());
        for (const GStdObject* pChild : object.GetChildPtrList())
            pItem->m_vChildren.push_back(initWithObject(*pChild));
    }
    return pItem;
}

bool MCDataBrowserItem::isDataSet() const
{
    return m_nDataWorldType == kStdObjectTypeDataSet;
}

void MCDataBrowserItem::AssertDataSet(const char* pFunction) const
{
    // The caller passes its own name, so that the report names the method that was misused and not
    // this helper.
    GUtils::AssertPreamble(isDataSet(), __FILE__, pFunction, __LINE__, L"not a data-set item");
}

// Makes no demand on the type: a column has no children, so any index gives null.
MCDataBrowserItem* MCDataBrowserItem::columnItemForIndex(size_t nIndex) const
{
    return nIndex < m_vChildren.size() ? m_vChildren[nIndex].get() : nullptr;
}

MCDataBrowserItem* MCDataBrowserItem::columnItemForID(uint64_t nID) const
{
    AssertDataSet(__func__);
    for (const auto& pChild : m_vChildren)
    {
        if (pChild->m_nDataWorldID == nID)
            return pChild.get();
    }
    return nullptr;
}

cppstring MCDataBrowserItem::name() const
{
    cppstring sName = TextOf(m_nDataWorldID, GMsg::kGetName, false);
    // The object is looked up again because TextOf returns only the text. An object that is gone
    // gets no hidden mark behind "Not Found".
    const GStdObject* pObject = GStdObject::GetStdObjectPtr(m_nDataWorldID);
    if (pObject != nullptr && isDataSet() && !pObject->IsVisible())
        sName += QBXResourceStrings::StringValueForKey(L"IDSX_HIDDEN");
    return sName;
}

cppstring MCDataBrowserItem::info() const
{
    return TextOf(m_nDataWorldID, GMsg::kGetInfoText, true);
}

cppstring MCDataBrowserItem::units() const
{
    return TextOf(m_nDataWorldID, GMsg::kGetUnits, true);
}

GdkPixbuf* MCDataBrowserItem::image() const
{
    const GStdObject* pObject = GStdObject::GetStdObjectPtr(m_nDataWorldID);
    if (pObject == nullptr)
        return nullptr;
    // Goes by the type recorded when the item was made; the lookup above serves only to drop the
    // image of an object that is gone.
    if (isDataSet())
        return CachedImage(-1, SColor());
    if (m_nDataWorldType != kStdObjectTypeDataColumn)
        return nullptr;
    const auto* pColumn = dynamic_cast<const GColumn*>(pObject);
    if (pColumn == nullptr)
        return nullptr;
    return CachedImage(pColumn->m_ePPStyle, pColumn->m_Color);
}

int MCDataBrowserItem::checkedStateOfChildren() const
{
    AssertDataSet(__func__);
    size_t nChecked = 0;
    for (const auto& pChild : m_vChildren)
        nChecked += pChild->m_bChecked ? 1 : 0;
    // Tested first, because without children both counts are 0 and the comparison below would
    // report all checked. With three children, 0 checked gives 0, 3 give 1, and 1 or 2 give -1.
    if (nChecked == 0)
        return 0;
    return nChecked == m_vChildren.size() ? 1 : -1;
}

void MCDataBrowserItem::setChildrenChecked(bool bChecked)
{
    AssertDataSet(__func__);
    for (const auto& pChild : m_vChildren)
        pChild->m_bChecked = bChecked;
}
