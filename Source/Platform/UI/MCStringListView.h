#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <set>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkListStore GtkListStore;

// A table of strings with the string-list operations of a pop-up, so the dialog layer fills and reads a
// list as it does a pop-up: a GtkTreeView over a one-column list store of its own.
class MCStringListView
{
public:
    // Takes a tree view of a layout (its awakening): an empty list becomes its model, shown in one column.
    explicit MCStringListView(GtkWidget* pTreeView);
    ~MCStringListView();
    MCStringListView(const MCStringListView&) = delete;
    MCStringListView& operator=(const MCStringListView&) = delete;

    GtkWidget* widget() const { return m_pTreeView; }
    void addItemWithTitle(const cppstring& sTitle);
    void removeAllItems();
    // The first row of exactly that string; nothing changes when there is none.
    void selectItemWithTitle(const cppstring& sTitle);
    // Exactly that row; a row that is not one of the list's leaves the selection as it is.
    void selectItemAtIndex(int32_t nRow);
    // The lowest selected row; -1 for none.
    int32_t indexOfSelectedItem() const;
    int32_t numberOfRows() const { return static_cast<int32_t>(m_vStrings.size()); }
    const cppstring& objectValueForRow(int32_t nRow) const
    {
        return m_vStrings.at(static_cast<size_t>(nRow));
    }
    std::set<uint64_t> selectedRowIndexes() const;

private:
    void Reload();

    GtkWidget* m_pTreeView; // one reference held
    GtkListStore* m_pStore;
    std::vector<cppstring> m_vStrings;
};

// Every index of the set in ascending order, each narrowed to 32 bits.
std::vector<int32_t> intVector(const std::set<uint64_t>& indexSet);
