#pragma once

#include "App/Services/SDataBrowserState.h"
#include "Platform/Data/MCDataBrowserItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _GtkTreePath GtkTreePath;
typedef struct _GtkTreeStore GtkTreeStore;
typedef struct _GtkTreeView GtkTreeView;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GtkWidget GtkWidget;

// The outline source of the data browser window and of the column lists of dialogs: it owns the items (one
// per data set, with its children) and shows them in a GtkTreeView over a GtkTreeStore of item pointers,
// whose columns are told apart by the identifier that ends their builder name ("name", "info", "units",
// "checked", "image"; "mOutline.units" is "units"). The type chooses the check boxes. Without an outline
// view the rows, their expansion and their selection are kept here alike.
class MCDataBrowserSource
{
public:
    // The check-box rules of the hosting outline.
    enum EDataBrowserType
    {
        kTypeNone = 0,
        kTypeDataSets = 1,
        kTypeColumns = 2,
        kTypeColumnsAndCombinedDataSets = 3,
    };

    MCDataBrowserSource();
    virtual ~MCDataBrowserSource();
    MCDataBrowserSource(const MCDataBrowserSource&) = delete;
    MCDataBrowserSource& operator=(const MCDataBrowserSource&) = delete;

    // Names a column made in code ("checked", "name" ...).
    static void setColumnIdentifier(GtkTreeViewColumn* pColumn, const char* pIdentifier);
    // The columns of an outline whose layout has none: the check boxes, then the image and the name.
    static void addCheckAndNameColumns(GtkTreeView* pView);
    // Shows the rows in the view from now on (null for none); its columns get their cells' values here.
    void setOutlineView(GtkTreeView* pView);
    GtkTreeView* outlineView() const { return m_pOutlineView; }
    GtkTreeStore* store() const { return m_pStore; }

    // A type other than 0 needs a "checked" column in the view (asserted when there is a view).
    void setDataBrowserType(int nType);
    int dataBrowserType() const { return m_nType; }

    // Rebuilt from the data world's exposed data sets.
    virtual void updateContents();
    // Rebuilt from the data sets given (existing ones that are not exposed are left out), with check marks
    // and expansion; an empty expansion list expands every listed data set.
    void updateContentsWithIDs(const std::vector<uint64_t>& vIDs, const std::vector<uint64_t>& vChecked,
                               const std::vector<uint64_t>& vExpanded);
    virtual void clearContents();

    const std::vector<std::unique_ptr<MCDataBrowserItem>>& dataSetItems() const { return m_vDataSetItems; }
    // Every row's ID in outline order, collapsed children included.
    std::vector<uint64_t> itemIDs() const;
    MCDataBrowserItem* itemForDataSetID(uint64_t nID) const;
    MCDataBrowserItem* itemForDataColumnID(uint64_t nID) const;
    // The item a row of the view shows; null for none.
    MCDataBrowserItem* itemAtPath(GtkTreePath* pPath) const;

    std::vector<uint64_t> selectedItemIDs() const;
    // The data-set rows listed; when that is fewer rows than IDs, also the listed rows under expanded
    // data sets. Replaces the selection.
    void setSelectedItemIDs(const std::vector<uint64_t>& vIDs);
    std::vector<uint64_t> expandedItemIDs() const;
    std::vector<uint64_t> collapsedItemIDs() const;
    void setExpandedItemIDs(const std::vector<uint64_t>& vIDs);
    void expandAllItems();
    void collapseAllItems();
    // The outline's scroll offsets in pixels, or those it is to take; (0, 0) without a view.
    SDevicePoint scrollPosition() const;
    // Taken once the view has laid out every row it shows (rebuilt rows are measured only then), as far
    // as the rows reach.
    void setScrollPosition(const SDevicePoint& position);

    // Type 1 the checked data sets, types 2 and 3 the checked columns, data set by data set; type 0 none.
    std::vector<uint64_t> checkedItemIDs() const;
    // Every column row is checked exactly when listed; data-set rows keep theirs.
    void setCheckedItemIDs(const std::vector<uint64_t>& vIDs);

    // -- The outline's questions, by column identifier.
    // "name", "info", "units"; empty for any other identifier.
    cppstring textValue(const std::string& sIdentifier, const MCDataBrowserItem& item) const;
    // "checked": for type 3 on a data-set row the combined state of its columns (1, 0, or -1 mixed),
    // otherwise the row's own mark.
    int checkedValue(const MCDataBrowserItem& item) const;
    // The user clicked the check box: type 3 on a data-set row checks all its columns unless all were
    // checked, then unchecks them; otherwise the row takes the value. The rows are shown again.
    void setCheckedValue(MCDataBrowserItem& item, int nValue);
    // Type 1 enables the check box on data-set rows only.
    bool isCheckBoxEnabled(const MCDataBrowserItem& item) const;
    // --

    // Rows shown again from the items, without rebuilding them.
    void reloadData();
    // Called after the user changed a check mark.
    std::function<void()> m_OnCheckedChanged;

private:
    void RemoveAllItems();
    void Reload();
    bool IsExpanded(const MCDataBrowserItem& item) const;
    void SetExpanded(const MCDataBrowserItem& item, bool bExpanded);
    bool IsSelected(const MCDataBrowserItem& item) const;
    void Select(const MCDataBrowserItem& item);
    void UnselectAll();
    void ConnectColumns();
    bool RowsLaidOut() const;
    void ApplyPendingScroll();
    static void OnAllocated(GtkWidget* pView, void* pAllocation, void* pSelf);

    GtkTreeView* m_pOutlineView = nullptr;
    GtkTreeStore* m_pStore = nullptr;
    std::vector<std::unique_ptr<MCDataBrowserItem>> m_vDataSetItems;
    int m_nType = kTypeNone;
    std::optional<SDevicePoint> m_PendingScroll;
    // Without a view.
    std::set<const MCDataBrowserItem*> m_Expanded;
    std::set<const MCDataBrowserItem*> m_Selected;
};
