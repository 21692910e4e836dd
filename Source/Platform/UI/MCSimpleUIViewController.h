#pragma once

#include <vector>

class QBXSimpleChooserUIOSX;
class MCSimpleUITableCellView;
typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkButton GtkButton;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkListStore GtkListStore;
typedef struct _GtkSpinner GtkSpinner;
typedef struct _GtkTreeView GtkTreeView;
typedef struct _GtkWindow GtkWindow;

// The simple chooser's view controller, from the layout "SimpleChooserUI": it turns the table's and the
// buttons' events into calls on the chooser and asks the chooser's client for each row. It neither owns nor
// deletes the chooser. Needs an open display.
class MCSimpleUIViewController
{
public:
    static constexpr double kfRowHeight = 54.0;

    MCSimpleUIViewController();
    ~MCSimpleUIViewController();
    MCSimpleUIViewController(const MCSimpleUIViewController&) = delete;
    MCSimpleUIViewController& operator=(const MCSimpleUIViewController&) = delete;

    // Before the sheet shows: no window buttons, the row height, the chooser's texts, the double click, the
    // OK button as the selection says, the spinner turning.
    void viewWillAppear();
    // A double click on the row (-1 off the rows): only that row stays selected, then OK.
    void doubleClickAction(int nClickedRow);
    void onOkay();
    void onCancel();
    void onHelp();
    // 0 without a chooser or without a client.
    int numberOfRowsInTableView() const;
    // The rows anew from the client, each configured.
    void reloadData();
    // The chooser hears of it; OK is enabled while a row is selected.
    void tableViewSelectionDidChange();
    // Nothing without a chooser or without a client.
    void configureCell(MCSimpleUITableCellView& cell, int nRow);

    std::vector<int> selectedRows() const;
    // Replaces the selection; the chooser is not told.
    void selectRows(const std::vector<int>& vRows);
    void setAllowsMultipleSelection(bool bAllows);

    GtkWindow* window() const { return m_pWindow; }
    GtkButton* okayButton() const { return m_pOkayButton; }
    GtkButton* cancelButton() const { return m_pCancelButton; }
    GtkButton* helpButton() const { return m_pHelpButton; }
    GtkTreeView* tableView() const { return m_pTableView; }
    GtkListStore* rows() const { return m_pRows; }
    GtkSpinner* progressSpinner() const { return m_pProgressSpinner; }
    GtkLabel* indicatorText() const { return m_pIndicatorText; }
    QBXSimpleChooserUIOSX* simpleUI() const { return m_pSimpleUI; }
    void setSimpleUI(QBXSimpleChooserUIOSX* pSimpleUI) { m_pSimpleUI = pSimpleUI; }

private:
    GtkBuilder* m_pBuilder = nullptr;
    GtkWindow* m_pWindow = nullptr;
    GtkButton* m_pOkayButton = nullptr;
    GtkButton* m_pCancelButton = nullptr;
    GtkButton* m_pHelpButton = nullptr;
    GtkTreeView* m_pTableView = nullptr;
    GtkListStore* m_pRows = nullptr;
    GtkSpinner* m_pProgressSpinner = nullptr;
    GtkLabel* m_pIndicatorText = nullptr;
    QBXSimpleChooserUIOSX* m_pSimpleUI = nullptr;
    // Above 0 while the program changes the selection itself.
    int m_nQuiet = 0;
};
