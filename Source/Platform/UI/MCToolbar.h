#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What a toolbar item shows besides its image and label.
enum class EToolbarItemView
{
    kNone,
    kCollectButton,
    kPageSelector,
    kDataMarkButton,
};

// One item of a toolbar: a command's button, one of the toolbar's own items (separator, space, flexible
// space, customise) or an item showing a view of its own. The platform toolbar shows what it holds.
class MCToolbarItem
{
public:
    static constexpr int32_t kVisibilityPriorityStandard = 0;
    static constexpr int32_t kVisibilityPriorityUser = 1000;

    explicit MCToolbarItem(cppstring sIdentifier) : m_sIdentifier(std::move(sIdentifier)) {}

    const cppstring& itemIdentifier() const { return m_sIdentifier; }

    cppstring m_sLabel;
    cppstring m_sPaletteLabel;
    cppstring m_sToolTip;
    // The application image shown, empty for none.
    cppstring m_sImageName;
    int64_t m_nTag = 0;
    // Only recorded: the platform toolbar drops items by its own order when it runs out of room.
    int32_t m_nVisibilityPriority = kVisibilityPriorityStandard;
    EToolbarItemView m_eView = EToolbarItemView::kNone;
    bool m_bHasView = false;
    // Width (x) and height (y) limits of a view, in points; zero for none.
    SRealPoint m_MinSize;
    SRealPoint m_MaxSize;
    // The item as a menu entry when the toolbar has no room for it, or shows labels only.
    bool m_bHasMenuForm = false;
    cppstring m_sMenuFormTitle;
    int64_t m_nMenuFormTag = 0;
    bool m_bEnabled = true;

private:
    cppstring m_sIdentifier;
};

class MCToolbar;

// What a toolbar asks of its owner.
class MCToolbarDelegate
{
public:
    virtual ~MCToolbarDelegate() = default;
    // Null for an identifier the owner has no item for.
    virtual std::shared_ptr<MCToolbarItem>
    toolbarItemForItemIdentifier(MCToolbar& toolbar, const cppstring& sIdentifier, bool bWillBeInserted) = 0;
    virtual std::vector<cppstring> toolbarDefaultItemIdentifiers(MCToolbar& toolbar) = 0;
    virtual std::vector<cppstring> toolbarAllowedItemIdentifiers(MCToolbar& toolbar) = 0;
    virtual void toolbarWillAddItem(MCToolbar& toolbar, const std::shared_ptr<MCToolbarItem>& pItem) = 0;
    virtual void toolbarDidRemoveItem(MCToolbar& toolbar, const std::shared_ptr<MCToolbarItem>& pItem) = 0;
    virtual bool validateToolbarItem(const MCToolbarItem& item) = 0;
};

// A window's toolbar: its items in order, its size and display modes, the user's customisation and the
// kept arrangement. The arrangement (the identifiers in order) is stored after every change when the
// toolbar saves its configuration, and a new toolbar of the same identifier starts from it.
class MCToolbar
{
public:
    // The toolbar's own items, which it makes itself.
    static const cppstring ksSeparatorItemIdentifier;
    static const cppstring ksSpaceItemIdentifier;
    static const cppstring ksFlexibleSpaceItemIdentifier;
    static const cppstring ksCustomizeToolbarItemIdentifier;

    enum class ESizeMode
    {
        kRegular,
        kSmall,
    };
    enum class EDisplayMode
    {
        kIconAndLabel,
        kIconOnly,
        kLabelOnly,
    };

    // Where arrangements are kept, by toolbar identifier.
    struct SConfigurationStore
    {
        std::function<bool(const cppstring& sToolbar, std::vector<cppstring>* pIdentifiers)> m_Load;
        std::function<void(const cppstring& sToolbar, const std::vector<cppstring>& vIdentifiers)> m_Save;
    };
    static void setConfigurationStore(SConfigurationStore store);

    MCToolbar(cppstring sIdentifier, MCToolbarDelegate* pDelegate);

    const cppstring& identifier() const { return m_sIdentifier; }
    MCToolbarDelegate* delegate() const { return m_pDelegate; }
    // With the delegate's items: the kept arrangement when there is one, else the defaults. Once.
    void loadItems();

    const std::vector<std::shared_ptr<MCToolbarItem>>& items() const { return m_vItems; }
    std::shared_ptr<MCToolbarItem> itemAtIndex(size_t nIndex) const;
    // The identifiers in order.
    std::vector<cppstring> arrangement() const;
    // An index past the end appends; nothing when the delegate has no such item.
    void insertItemWithItemIdentifier(const cppstring& sIdentifier, size_t nIndex);
    void removeItemAtIndex(size_t nIndex);
    // The user's customisation.
    void moveItem(size_t nFrom, size_t nTo);

    ESizeMode sizeMode() const { return m_eSizeMode; }
    void setSizeMode(ESizeMode eMode);
    EDisplayMode displayMode() const { return m_eDisplayMode; }
    void setDisplayMode(EDisplayMode eMode);
    bool allowsUserCustomization() const { return m_bAllowsUserCustomization; }
    void setAllowsUserCustomization(bool bAllows) { m_bAllowsUserCustomization = bAllows; }
    bool autosavesConfiguration() const { return m_bAutosavesConfiguration; }
    void setAutosavesConfiguration(bool bSaves) { m_bAutosavesConfiguration = bSaves; }

    // Each item's enabled state from the delegate; the platform view is told only when one changed.
    void validateVisibleItems();
    // The platform view shows the items anew, after a change to what one of them shows.
    void setNeedsDisplay();
    // The platform view shows the toolbar anew after every change.
    std::function<void()> m_OnChanged;

private:
    std::shared_ptr<MCToolbarItem> makeItem(const cppstring& sIdentifier, bool bWillBeInserted);
    void changed();

    cppstring m_sIdentifier;
    MCToolbarDelegate* m_pDelegate;
    std::vector<std::shared_ptr<MCToolbarItem>> m_vItems;
    ESizeMode m_eSizeMode = ESizeMode::kRegular;
    EDisplayMode m_eDisplayMode = EDisplayMode::kIconAndLabel;
    bool m_bAllowsUserCustomization = false;
    bool m_bAutosavesConfiguration = false;
    bool m_bLoaded = false;
};
