// The menu file's loader and the lookups in what it built.
#include "App/GDynamicMenus.h"

#include "Base/GUtils.h"
#include "Base/GXMLElement.h"
#include "Base/GXMLUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/QBXDataServer.h"
#include "FileFormat/GFileRef.h"

#include <ios>

namespace
{
// The menu file's vocabulary; names compare exactly.
const cppstring kMenuBarTag = L"MenuBar";
// Holds hot keys that stand apart from any menu item; those nested in an item use ACCEL instead.
const cppstring kAcceleratorGroupTag = L"ACCELERATORS";
const cppstring kTooBarGroupTag = L"TOOLBARGROUP";
const cppstring kRMBMenuTag = L"RMBMENUGROUP";
const cppstring kMenuItemTag = L"MENUITEM";
const cppstring kMenuPopupTag = L"MENUPOPUP";
const cppstring kMenuSeparatorTag = L"MENUITEM_SEPARATOR";
const cppstring kAcceleratorTag = L"ACCEL";
const cppstring kToolBarTag = L"TOOLBAR";
const cppstring kToolBarItem = L"TOOLBARITEM";
const cppstring kToolBarSeparatorTag = L"TOOLBARITEM_SEPARATOR";
const cppstring kMenuItemNameAttr = L"MenuName";
const cppstring kMenuItemAltNameAttr = L"AltMenuName";
const cppstring kMenuResourceIDAttr = L"MenuResourceID";
const cppstring kDynamicMenu = L"DynamicMenu";
const cppstring kMenuHidden = L"MenuHidden";
const cppstring kMenuHotKey = L"MenuHotKey";
// The other platform's hot keys speak of its Command key; they are never read here.
const cppstring kMacMenuHotKey = L"MacMenuHotKey";
const cppstring kLinuxMenuHotKey = L"LinuxMenuHotKey";
const cppstring kToggleMenu = L"ToggleMenu";
// Usage attributes of platforms and products. Only this platform's, this product's and the release
// build's are read.
const cppstring kUseWindows = L"UseWindows";
const cppstring kUseMac = L"UseMac";
const cppstring kUseLinux = L"UseLinux";
const cppstring kUseInReleaseVersion = L"UseReleaseVersion";
// Serves twice: as the usage attribute that decides whether an item loads at all, and as the one
// that overrides MenuHidden.
const cppstring kTallyscope = L"Tallyscope";
const cppstring kPebblescope = L"Pebblescope";
const cppstring kUsePM = L"UsePM";
const cppstring kAccelKey = L"AccelKey";
const cppstring kAccelVirtKey = L"AccelVirtkey";
const cppstring kAccelShift = L"AccelShift";
const cppstring kAccelCtrl = L"AccelCtrl";
const cppstring kAccelAlt = L"AccelAlt";
const cppstring kAccelNoInvert = L"AccelNoInvert";
const cppstring kToolBarName = L"ToolBarName";
const cppstring kToolBarLabel = L"ToolBarLabel";
const cppstring kToolTip = L"ToolTip";
const cppstring kToolbarItemIconFile = L"ToolbarIconFile";
const cppstring kToolbarItemConditionalFlag = L"Conditional";
const cppstring kMainToolBar = L"MainToolBar";
const cppstring kSecondaryToolBar = L"SecondaryToolBar";
const cppstring kVariableToolBar = L"VariableToolBar";
const cppstring kPebblescopeToolBar = L"PebblescopeToolBar";
const cppstring kPebblescopeCompatibilityToolBar = L"PebblescopeCompatibilityToolBar";
const cppstring kPMToolBar = L"PlotmillToolBar";
const cppstring kxmlDeclTagName = L"?xml";
const cppstring kxmlDeclAttr_version = L"version";
const cppstring kxmlDeclAttr_encoding = L"encoding";

// A flag attribute: set exactly when its value is 1; an absent attribute leaves the flag.
void ReadFlag(const GXMLElement* pElement, const cppstring& sName, bool* pbFlag)
{
    int32_t nValue = 0;
    // A present attribute can also clear a flag: 0 or 2 stores false even over a flag that was
    // true.
    if (pElement->GetAttributeIntValue(sName, &nValue))
        *pbFlag = nValue == 1;
}

// The menu file holds string keys, not text. Labels are stored resolved, so the searches by label
// further down compare the displayed text and not the key.
cppstring ResourceText(const cppstring& sKey)
{
    return QBXResourceStrings::StringValueForKey(sKey.c_str());
}

// Copies the pointers, not the elements. They stay valid until DeleteElements runs at the end of
// the load, and the menu structures keep only values read from them.
std::vector<GXMLElement*> ChildrenOf(const GXMLElement* pElement)
{
    return std::vector<GXMLElement*>(pElement->GetChildren().begin(), pElement->GetChildren().end());
}

void DeleteElements(GXMLElementList& vElements)
{
    for (GXMLElement* pElement : vElements)
        delete pElement;
    vElements.clear();
}
} // namespace

GDynamicMenus::GDynamicMenus()
{
    // Comes before any load, because loading resolves resource keys and bitmap lists once and
    // stores the results.
    OSInitializeMap();
}

GDynamicMenus::~GDynamicMenus()
{
    // The four lists can go in any order, since none points into another: a hot key copies its
    // owner's command number and keeps no pointer to the item.
    FreeMenuTree();
    FreeHotKeyList();
    FreeToolBarLists();
    FreeRMBMenuList();
}

// ---- Loading

bool GDynamicMenus::LoadMenuFromXML()
{
    // Declared outside the try block so that the cleanup after the catch also covers a failed open
    // or parse. The loaders append to the member lists and nothing here empties them, so a load
    // expects them to be empty.
    GXMLElementList vElements;
    GFileRef file;
    bool bLoaded = true;
    try
    {
        if (!OSGetMenuFileRef(&file))
            throw GMenuXMLException(GMenuXMLException::kFileNotFound);
        // A file that exists but gives no stream (a folder, a pipe) reads as an empty document, which does
        // not parse.
        if (!file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
            file.GetIStream() == nullptr || !GXMLUtils::ReadDocument(file.GetIStream(), &vElements))
            throw GMenuXMLException(GMenuXMLException::kParseError);
        // The declaration and one root; anything else loads nothing.
        if (vElements.size() == 2)
        {
            // The declaration counts as element 0, which puts the root at index 1. Any other count
            // is not treated as an error: no message appears and the result is still true.
            for (const GXMLElement* pGroup : vElements[1]->GetChildren())
            {
                // The groups may come in any order, as none uses what another has built. A
                // repeated group adds to the same list, and an unknown name is passed over.
                const cppstring& sName = pGroup->GetName();
                if (sName == kMenuBarTag)
                    LoadTopLevelMenu(ChildrenOf(pGroup));
                else if (sName == kAcceleratorGroupTag)
                    LoadAccelerators(ChildrenOf(pGroup));
                else if (sName == kTooBarGroupTag)
                    LoadToolBars(ChildrenOf(pGroup));
                else if (sName == kRMBMenuTag)
                    LoadRMBMenus(ChildrenOf(pGroup));
            }
        }
    }
    catch (const GMenuXMLException& e)
    {
        // Both failures arrive as one exception type, and its code picks the message. The
        // exception ends here; the caller sees only false.
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(e.m_nCode == GMenuXMLException::kFileNotFound
                                                                     ? L"IDSX_CANT_OPEN_MENUS_FILE"
                                                                     : L"IDSX_ERROR_PARSING_MENUS_FILE"));
        bLoaded = false;
    }
    DeleteElements(vElements);
    file.Clear();
    return bLoaded;
}

void GDynamicMenus::LoadTopLevelMenu(const std::vector<GXMLElement*>& vElements)
{
    for (const GXMLElement* pElement : vElements)
    {
        // Null stands for an unknown element name or an item not wanted here. Leaving it out means
        // that the positions GetMenuPosition reports count loaded entries only.
        if (SMenuItem* pItem = LoadMenuItem(pElement))
            m_TopLevelMenus.push_back(pItem);
    }
}

void GDynamicMenus::LoadAccelerators(const std::vector<GXMLElement*>& vElements)
{
    // Every child is an accelerator, whatever its element name.
    for (const GXMLElement* pElement : vElements)
        LoadHotKey(pElement, nullptr);
}

void GDynamicMenus::LoadToolBars(const std::vector<GXMLElement*>& vElements)
{
    for (const GXMLElement* pElement : vElements)
    {
        cppstring sName;
        // A toolbar without a name could not be found by GetToolBarList, so it is skipped, and
        // before the group is allocated.
        if (!pElement->GetAttributeValue(kToolBarName, &sName))
            continue;
        auto* pGroup = new SToolBarGroupItem();
        pGroup->m_sName = sName;
        LoadToolBar(ChildrenOf(pElement), &pGroup->m_Items);
        m_ToolBarLists.push_back(pGroup);
    }
}

void GDynamicMenus::LoadRMBMenus(const std::vector<GXMLElement*>& vElements)
{
    for (const GXMLElement* pElement : vElements)
    {
        cppstring sName;
        // Only the presence of the name matters here; LoadMenuItem reads it again and stores the
        // resolved text as the label.
        if (!pElement->GetAttributeValue(kMenuItemNameAttr, &sName))
            continue;
        if (SMenuItem* pItem = LoadMenuItem(pElement))
            m_RMBMenus.push_back(pItem);
    }
}

// Returns a new item that the caller must put into one of the owning lists, or null. Popups
// recurse through LoadChildMenuItems, so one call builds a whole subtree.
SMenuItem* GDynamicMenus::LoadMenuItem(const GXMLElement* pElement)
{
    const cppstring& sName = pElement->GetName();
    const bool bItem = sName == kMenuItemTag;
    const bool bPopup = sName == kMenuPopupTag;
    const bool bSeparator = sName == kMenuSeparatorTag;
    // Tested before anything is allocated. A refused popup takes its whole subtree with it, and
    // the hot keys nested in there are not loaded either.
    if ((!bItem && !bPopup && !bSeparator) || !WantToLoadItem(pElement))
        return nullptr;
    auto* pItem = new SMenuItem();
    if (bSeparator)
    {
        // A separator's attributes are not read.
        pItem->m_bSeparator = true;
        return pItem;
    }
    // Has to precede the children, because a nested hot key copies the command number that is read
    // here.
    LoadMenuItemAttributes(pElement, pItem);
    if (bPopup)
    {
        pItem->m_bPopup = true;
        // Only menu elements are accepted below a popup, so an ACCEL placed directly in one is
        // ignored.
        LoadChildMenuItems(pElement, pItem);
    }
    else
        LoadMenuItemChildren(pElement, pItem);
    return pItem;
}

void GDynamicMenus::LoadMenuItemChildren(const GXMLElement* pElement, SMenuItem* pItem)
{
    for (const GXMLElement* pChild : pElement->GetChildren())
    {
        // An ordinary item has no submenu: menu elements nested in it are passed over.
        if (pChild->GetName() == kAcceleratorTag)
            LoadHotKey(pChild, pItem);
    }
}

void GDynamicMenus::LoadChildMenuItems(const GXMLElement* pElement, SMenuItem* pItem)
{
    for (const GXMLElement* pChild : pElement->GetChildren())
    {
        // File order is kept, and the index in this list becomes one step of a path in
        // GetMenuPosition.
        if (SMenuItem* pChildItem = LoadMenuItem(pChild))
            pItem->m_Children.push_back(pChildItem);
    }
}

void GDynamicMenus::LoadMenuItemAttributes(const GXMLElement* pElement, SMenuItem* pItem)
{
    cppstring sText;
    if (pElement->GetAttributeValue(kMenuResourceIDAttr, &sText))
    {
        // The key is stored beside the number derived from it, since GetSubMenuList hands out
        // both.
        pItem->m_sCommandKey = sText;
        pItem->m_nCommand = OSGetResourceIDFromKey(sText);
    }
    if (pElement->GetAttributeValue(kMenuItemNameAttr, &sText))
        pItem->m_sLabel = ResourceText(sText);
    // Read after MenuName so that the alternative name wins when both are present.
    if (pElement->GetAttributeValue(kMenuItemAltNameAttr, &sText))
        pItem->m_sLabel = ResourceText(sText);
    // This platform's hot key replaces the common one.
    if (pElement->GetAttributeValue(kMenuHotKey, &sText))
        pItem->m_sHotKey = sText;
    if (pElement->GetAttributeValue(kLinuxMenuHotKey, &sText))
        pItem->m_sHotKey = sText;
    ReadFlag(pElement, kDynamicMenu, &pItem->m_bDynamic);
    ReadFlag(pElement, kMenuHidden, &pItem->m_bHidden);
    // The product's own attribute, present here only as 1, shows an item that is hidden elsewhere.
    int32_t nProduct = 0;
    // Must follow the reading of MenuHidden, which it overrides: with MenuHidden 1 and this
    // attribute 1, the flag is first set and then cleared. Without the attribute, MenuHidden
    // stands.
    if (pElement->GetAttributeIntValue(kTallyscope, &nProduct))
        pItem->m_bHidden = nProduct == 0;
    ReadFlag(pElement, kToggleMenu, &pItem->m_bToggle);
}

// Hot keys from the accelerator group and from menu items end up in the same list. No usage test
// is made here; a nested one depends on its item having been accepted.
void GDynamicMenus::LoadHotKey(const GXMLElement* pElement, SMenuItem* pOwner)
{
    auto* pHotKey = new SHotKeyItem();
    LoadHotKeyItemAttributes(pElement, pHotKey);
    // The owner's command replaces one named by the hot key itself, so a nested hot key triggers
    // the same command as its item.
    if (pOwner != nullptr)
        pHotKey->m_nCommand = pOwner->m_nCommand;
    m_HotKeys.push_back(pHotKey);
}

void GDynamicMenus::LoadHotKeyItemAttributes(const GXMLElement* pElement, SHotKeyItem* pItem)
{
    cppstring sText;
    // This is the only source of the command for a hot key without an owner; for a nested one the
    // value is overwritten afterwards.
    if (pElement->GetAttributeValue(kMenuResourceIDAttr, &sText))
        pItem->m_nCommand = OSGetResourceIDFromKey(sText);
    if (pElement->GetAttributeValue(kAccelKey, &sText))
        pItem->m_sKey = sText;
    ReadFlag(pElement, kAccelAlt, &pItem->m_bAlt);
    ReadFlag(pElement, kAccelShift, &pItem->m_bShift);
    ReadFlag(pElement, kAccelCtrl, &pItem->m_bControl);
    ReadFlag(pElement, kAccelVirtKey, &pItem->m_bVirtualKey);
    ReadFlag(pElement, kAccelNoInvert, &pItem->m_bNoInvert);
}

void GDynamicMenus::LoadToolBar(const std::vector<GXMLElement*>& vElements, std::list<SToolBarItem*>* pItems)
{
    for (const GXMLElement* pElement : vElements)
        LoadToolBarItem(pElement, pItems);
}

void GDynamicMenus::LoadToolBarItem(const GXMLElement* pElement, std::list<SToolBarItem*>* pItems)
{
    auto* pItem = new SToolBarItem();
    const cppstring& sName = pElement->GetName();
    // An element with another name has no attributes read, but it is still added below with
    // default values, whereas LoadMenuItem returns null for it.
    if (sName == kToolBarItem || sName == kToolBarSeparatorTag)
    {
        LoadToolBarItemAttributes(pElement, pItem);
        // Set after the attributes, which a toolbar separator does read, unlike a menu separator.
        pItem->m_bSeparator = sName == kToolBarSeparatorTag;
    }
    // The item already exists at this point, so a refused one has to be deleted here; an accepted
    // one belongs to the list.
    if (pItems != nullptr && WantToLoadItem(pElement))
        pItems->push_back(pItem);
    else
        delete pItem;
}

void GDynamicMenus::LoadToolBarItemAttributes(const GXMLElement* pElement, SToolBarItem* pItem)
{
    cppstring sText;
    if (pElement->GetAttributeValue(kMenuResourceIDAttr, &sText))
    {
        pItem->m_nCommand = OSGetResourceIDFromKey(sText);
        // The bitmaps are looked up by the key text, not by the command number. An unknown key
        // leaves both lists empty.
        pItem->m_SmallBitmaps = GetSmallBitMapListFromKey(sText);
        pItem->m_LargeBitmaps = GetLargeBitMapListFromKey(sText);
    }
    if (pElement->GetAttributeValue(kToolBarLabel, &sText))
        pItem->m_sLabel = ResourceText(sText);
    if (pElement->GetAttributeValue(kToolTip, &sText))
    {
        pItem->m_sToolTip = ResourceText(sText);
        // The key is kept as well, because the tooltip text cannot be traced back to it.
        pItem->m_sToolTipKey = sText;
    }
    if (pElement->GetAttributeValue(kToolbarItemIconFile, &sText))
        pItem->m_sIconFile = sText;
    ReadFlag(pElement, kToolbarItemConditionalFlag, &pItem->m_bConditional);
}

bool GDynamicMenus::WantToLoadItem(const GXMLElement* pElement) const
{
    // All three attributes must agree: the platform's, the product's and the release build's. A
    // single one with a value other than 1 rejects the item.
    for (const cppstring& sAttribute :
         {cppstring(OSItemUsageAttribute()), cppstring(AppItemUsageAttribute()), kUseInReleaseVersion})
    {
        // Starts at 1 in each round so that an absent attribute counts as a yes. An element with
        // none of the three is loaded, while one with UseReleaseVersion 0 is not.
        int32_t nValue = 1;
        pElement->GetAttributeIntValue(sAttribute, &nValue);
        if (nValue != 1)
            return false;
    }
    cppstring sCommand;
    // The data server is asked only for the item that carries this one command key; the others
    // never get as far as that call.
    if (pElement->GetAttributeValue(kMenuResourceIDAttr, &sCommand) && sCommand == ksFileDataServices &&
        !QBXDataServer::IsDataServerSupported())
        return false;
    return true;
}

const wchar_t* GDynamicMenus::AppItemUsageAttribute()
{
    // Points into a constant that lives as long as the program, so the caller neither copies nor
    // frees it.
    return kTallyscope.c_str();
}

// ---- Freeing

void GDynamicMenus::DeleteChildMenus(SMenuItem* pItem)
{
    // Works depth first and frees everything below the item but not the item itself, which its
    // caller deletes.
    for (SMenuItem* pChild : pItem->m_Children)
    {
        DeleteChildMenus(pChild);
        delete pChild;
    }
    // Leaves no dangling pointers behind, so the item could be filled again.
    pItem->m_Children.clear();
}

void GDynamicMenus::FreeMenuTree()
{
    for (SMenuItem* pItem : m_TopLevelMenus)
    {
        // The children must go first, since deleting the item would lose the only list that leads
        // to them.
        DeleteChildMenus(pItem);
        delete pItem;
    }
    m_TopLevelMenus.clear();
}

void GDynamicMenus::FreeHotKeyList()
{
    for (SHotKeyItem* pItem : m_HotKeys)
        delete pItem;
    m_HotKeys.clear();
}

void GDynamicMenus::FreeToolBarLists()
{
    for (SToolBarGroupItem* pGroup : m_ToolBarLists)
    {
        // The items come before their group, because the group holds the list being walked.
        for (SToolBarItem* pItem : pGroup->m_Items)
            delete pItem;
        delete pGroup;
    }
    m_ToolBarLists.clear();
}

void GDynamicMenus::FreeRMBMenuList()
{
    for (SMenuItem* pItem : m_RMBMenus)
    {
        // These menus own their subtrees just as the menu bar does, so they need the same two
        // steps.
        DeleteChildMenus(pItem);
        delete pItem;
    }
    m_RMBMenus.clear();
}

// ---- Toolbar lists

std::list<SToolBarItem*>* GDynamicMenus::GetToolBarList(const cppstring& sName) const
{
    // Names are compared exactly, and the first of two groups with the same name wins.
    for (SToolBarGroupItem* pGroup : m_ToolBarLists)
    {
        if (pGroup->m_sName == sName)
            return &pGroup->m_Items;
    }
    // The named getters below pass this null on when the menu file has no such group. A list that
    // is returned belongs to its group and is gone after FreeToolBarLists.
    return nullptr;
}

std::list<SToolBarItem*>* GDynamicMenus::GetApplicationToolBarList() const
{
    // In this product the application's toolbar is the main one.
    return GetToolBarList(kMainToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetMainToolBarList() const
{
    // Gives the same list as GetApplicationToolBarList, so a change made through one shows through
    // the other.
    return GetToolBarList(kMainToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetSecondaryToolBarList() const
{
    return GetToolBarList(kSecondaryToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetVariableToolBarList() const
{
    return GetToolBarList(kVariableToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetPebblescopeToolBarList() const
{
    return GetToolBarList(kPebblescopeToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetPebblescopeCompatibilityToolBarList() const
{
    return GetToolBarList(kPebblescopeCompatibilityToolBar);
}

std::list<SToolBarItem*>* GDynamicMenus::GetPlotmillToolBarList() const
{
    return GetToolBarList(kPMToolBar);
}

std::vector<int> GDynamicMenus::GetSmallBitMapListFromKey(const cppstring& sKey) const
{
    // Uses find and not the index operator, which would insert an empty entry for an unknown key
    // and is not available in a const method.
    const auto it = m_BitmapMap.find(sKey);
    return it != m_BitmapMap.end() ? it->second.m_SmallBitmaps : std::vector<int>();
}

std::vector<int> GDynamicMenus::GetLargeBitMapListFromKey(const cppstring& sKey) const
{
    // One map entry holds both sizes, so a key is known for small and large bitmaps alike or for
    // neither.
    const auto it = m_BitmapMap.find(sKey);
    return it != m_BitmapMap.end() ? it->second.m_LargeBitmaps : std::vector<int>();
}

// ---- Lookups in the trees

SMenuItem* GDynamicMenus::GetRMBMenuByName(const cppstring& sLabel) const
{
    for (SMenuItem* pItem : m_RMBMenus)
    {
        // Compares the resolved label, which comes from AltMenuName where the menu has one.
        if (pItem->m_sLabel == sLabel)
            return pItem;
    }
    return nullptr;
}

SMenuItem* GDynamicMenus::FindMenuItem(const cppstring& sLabel, SMenuItem* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    // The item is tested before its children, so a popup wins over an entry of the same label
    // inside it.
    if (pItem->m_sLabel == sLabel)
        return pItem;
    for (SMenuItem* pChild : pItem->m_Children)
    {
        if (SMenuItem* pFound = FindMenuItem(sLabel, pChild))
            return pFound;
    }
    return nullptr;
}

bool GDynamicMenus::FindMenuItem(const cppstring& sLabel, SMenuItem* pItem, std::vector<int>* pPath)
{
    if (pItem == nullptr)
        return false;
    // Adds nothing to the path: the caller has already pushed this item's own index.
    if (pItem->m_sLabel == sLabel)
        return true;
    int nIndex = 0;
    for (SMenuItem* pChild : pItem->m_Children)
    {
        // The index is pushed before the descent and popped after a miss. On success the path
        // therefore holds the steps to the match, and on failure it is as it was at the start.
        pPath->push_back(nIndex++);
        if (FindMenuItem(sLabel, pChild, pPath))
            return true;
        pPath->pop_back();
    }
    return false;
}

SMenuItem* GDynamicMenus::GetMenuElementByName(const cppstring& sLabel) const
{
    for (SMenuItem* pMenu : m_TopLevelMenus)
    {
        // Menus are searched to their full depth one after another, so a deep match in the first
        // menu beats a top-level match in the second.
        if (SMenuItem* pFound = FindMenuItem(sLabel, pMenu))
            return pFound;
    }
    return nullptr;
}

bool GDynamicMenus::GetMenuPosition(const cppstring& sLabel, std::vector<int>* pPath,
                                    const cppstring* pRMBMenuName) const
{
    if (pPath == nullptr)
        return false;
    // Without a menu name the path starts at the menu bar. With one it starts among that menu's
    // children, and the menu itself is not a step in it.
    const std::list<SMenuItem*>* pMenus = &m_TopLevelMenus;
    if (pRMBMenuName != nullptr)
    {
        const SMenuItem* pRMBMenu = GetRMBMenuByName(*pRMBMenuName);
        if (pRMBMenu == nullptr)
            return false;
        pMenus = &pRMBMenu->m_Children;
    }
    int nIndex = 0;
    for (SMenuItem* pMenu : *pMenus)
    {
        // Each candidate starts a fresh path with its own index: a match in the third entry of the
        // second menu gives 1, 2. The caller's vector is written only on success.
        std::vector<int> vPath = {nIndex++};
        if (FindMenuItem(sLabel, pMenu, &vPath))
        {
            *pPath = vPath;
            return true;
        }
    }
    return false;
}

void GDynamicMenus::GetSubMenuList(const cppstring& sLabel, std::vector<cppstring>* pLabels,
                                   std::vector<int>* pCommands, std::vector<cppstring>* pKeys) const
{
    GUtils::AssertPreamble(pLabels != nullptr && pCommands != nullptr && pKeys != nullptr,
                           "Source/GDynamicMenus", "GetSubMenuList", 1301, L"");
    // Cleared before the search, so an unknown label yields three empty lists and not what an
    // earlier call left in them.
    pLabels->clear();
    pCommands->clear();
    pKeys->clear();
    // Searches the menu bar only; the menus in m_RMBMenus are not covered.
    const SMenuItem* pItem = GetMenuElementByName(sLabel);
    if (pItem == nullptr)
        return;
    // Takes the direct children only. Each adds one entry to all three lists, separators and
    // hidden items included, so an index means the same child in each list and matches its
    // position in the menu.
    for (const SMenuItem* pChild : pItem->m_Children)
    {
        pLabels->push_back(pChild->m_sLabel);
        pCommands->push_back(static_cast<int>(pChild->m_nCommand));
        pKeys->push_back(pChild->m_sCommandKey);
    }
}
