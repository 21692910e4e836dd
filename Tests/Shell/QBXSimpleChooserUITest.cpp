/*
 * Drives the sensor chooser on a real GTK window and checks both ends: what the sheet's widgets
 * show, and what the client is told when the choice ends. The fixture builds the chooser, Show()
 * gives it a client and presents it, and the tests act through the view controller, the tree
 * selection or key presses. The client reads the fixture's rows by reference, so a test edits the
 * list in place and then calls PlatformReloadTable(). As the client is deleted with the choice,
 * results are read from SHeard, and each further choice needs a new client.
 */
#include "Dialogs/Framework/QBXSimpleChooserUI.h"

#include "Platform/UI/MCSimpleUITableCellView.h"
#include "Platform/UI/MCSimpleUIViewController.h"
#include "Platform/UI/QBXSimpleChooserUIOSX.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct SRow
{
    cppstring m_sIdentifier;
    cppstring m_sIcon;
    cppstring m_sMain;
    cppstring m_sDetail;
};

// What the client heard, kept by the test: the client itself goes with the choice.
struct SHeard
{
    // One inner list per UserSelectedRows call, so {{2}} means a single report that named row 2,
    // and an empty outer list means no report at all.
    std::vector<std::vector<size_t>> m_vSelected;
    int m_nCancels = 0;
    bool m_bDeleted = false;
};

// Answers from rows it does not own and writes what it is told into SHeard. Both are held by
// reference and must outlive the client, whose destructor still writes to SHeard.
class FakeClient : public QBXSimpleChooserUIClientProtocol
{
public:
    FakeClient(std::vector<SRow>& vRows, SHeard& heard) : m_vRows(vRows), m_Heard(heard) {}
    ~FakeClient() override { m_Heard.m_bDeleted = true; }
    size_t NumberOfRows(QBXSimpleChooserUI*) override { return m_vRows.size(); }
    cppstring IconFilenameForRow(QBXSimpleChooserUI*, size_t n) override { return m_vRows[n].m_sIcon; }
    bool IsStaleRow(QBXSimpleChooserUI*, size_t) override { return false; }
    cppstring HWInterfaceTypeLabelForRow(QBXSimpleChooserUI*, size_t) override { return L"ZWTemp"; }
    cppstring MainLabelTextForRow(QBXSimpleChooserUI*, size_t n) override { return m_vRows[n].m_sMain; }
    cppstring DetailLabelTextForRow(QBXSimpleChooserUI*, size_t n) override { return m_vRows[n].m_sDetail; }
    cppstring UniqueIdentifierForRow(QBXSimpleChooserUI*, size_t n) override
    {
        return m_vRows[n].m_sIdentifier;
    }
    void UserSelectedRows(QBXSimpleChooserUI*, std::vector<size_t> vRows) override
    {
        m_Heard.m_vSelected.push_back(vRows);
    }
    void UserCanceled(QBXSimpleChooserUI*) override { ++m_Heard.m_nCancels; }
    EHelpPage HelpPage() override { return EHelpPage(149); }

private:
    std::vector<SRow>& m_vRows;
    SHeard& m_Heard;
};

// A chooser shown on a window of the X server, with three sensors listed.
class QBXSimpleChooserUITest : public TallyscopeTest
{
protected:
    // The chooser is created here but gets neither client nor window yet, so a test can set titles
    // and selection mode before Show().
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        TALLYSCOPE_REQUIRE_DISPLAY();
        m_pParent = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        gtk_widget_show(GTK_WIDGET(m_pParent));
        m_vRows = {{L"a", L"DB_dataset", L"Temp 1", L"21.5 °C"},
                   {L"b", L"db_delete", L"Temp 2", L""},
                   {L"c", L"", L"Temp 3", L"Temperature"}};
        // The cast is unchecked: it relies on the factory returning the QBXSimpleChooserUIOSX
        // kind. The pointer then owns the chooser.
        m_pChooser.reset(static_cast<QBXSimpleChooserUIOSX*>(QBXSimpleChooserUI::CreateChooserUI()));
    }
    void TearDown() override
    {
        // The chooser goes first, while the parent window that its sheet was presented on still
        // exists.
        m_pChooser.reset();
        // GoogleTest runs TearDown even when SetUp ended early, and then there may be no parent
        // window.
        if (m_pParent != nullptr)
            gtk_widget_destroy(GTK_WIDGET(m_pParent));
        TallyscopeTest::TearDown();
    }
    // With false the chooser is presented without any client, which is the case of an empty table.
    void Show(bool bWithClient = true)
    {
        // The chooser takes over the client: no test deletes it, and m_bDeleted tells when the
        // chooser did.
        if (bWithClient)
            m_pChooser->SetClient(new FakeClient(m_vRows, m_Heard));
        m_pChooser->PlatformPresentModally(m_pParent);
        ASSERT_NE(View(), nullptr);
    }
    MCSimpleUIViewController* View() const { return m_pChooser->ViewController(); }
    bool OkayEnabled() const { return gtk_widget_get_sensitive(GTK_WIDGET(View()->okayButton())); }
    // A null iterator makes GTK count the top-level rows, which in a list store are all rows.
    int Rows() const { return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(View()->rows()), nullptr); }
    bool Shows() const { return gtk_widget_get_visible(GTK_WIDGET(View()->window())); }
    // The user clicks rows: the toolkit's selection changes and tells the view.
    void UserSelects(const std::vector<int>& vRows)
    {
        // Changing the selection in code emits the same "changed" signal as a click, so the OK
        // button's state follows here too. Everything is unselected first, which makes
        // UserSelects({}) the way to clear the selection.
        GtkTreeSelection* pSelection = gtk_tree_view_get_selection(View()->tableView());
        gtk_tree_selection_unselect_all(pSelection);
        for (int nRow : vRows)
        {
            GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
            gtk_tree_selection_select_path(pSelection, pPath);
            // Selecting does not take over the path, so it is freed here.
            gtk_tree_path_free(pPath);
        }
    }

    GtkWindow* m_pParent = nullptr;
    std::vector<SRow> m_vRows;
    SHeard m_Heard;
    std::unique_ptr<QBXSimpleChooserUIOSX> m_pChooser;
};

TEST_F(QBXSimpleChooserUITest, TheSheetShowsTheClientsRowsAndTextsAndOKFollowsTheSelection)
{
    // The texts are set before the sheet is presented and must still reach its widgets. No title
    // is set for the cancel button, so "Cancel" is its default.
    m_pChooser->SetOkayButtonTitle(L"Connect");
    m_pChooser->SetWindowTitle(L"Choose a Device");
    m_pChooser->SetIndicatorText(L"Scanning…");
    Show();
    EXPECT_EQ(gtk_window_get_transient_for(View()->window()), m_pParent);
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), View()->window());
    EXPECT_STREQ(gtk_button_get_label(View()->okayButton()), "Connect");
    EXPECT_STREQ(gtk_button_get_label(View()->cancelButton()), "Cancel");
    EXPECT_STREQ(gtk_window_get_title(View()->window()), "Choose a Device");
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(View()->progressSpinner())));
    // A new indicator text for a sheet already on screen is followed by PlatformUpdateWindow()
    // before the spinner is checked.
    m_pChooser->SetIndicatorText(L"");
    m_pChooser->PlatformUpdateWindow();
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(View()->progressSpinner()))) << "no text, no spinner";

    ASSERT_EQ(Rows(), 3);
    MCSimpleUITableCellView first(View()->rows(), 0);
    EXPECT_EQ(first.mainText(), L"Temp 1");
    EXPECT_EQ(first.detailText(), L"21.5 °C");
    // The caller gets its own reference to the icon and must drop it. The null check is needed
    // because EXPECT_NE does not end the test.
    GdkPixbuf* pIcon = first.iconView();
    EXPECT_NE(pIcon, nullptr);
    if (pIcon != nullptr)
        g_object_unref(pIcon);
    EXPECT_FALSE(OkayEnabled()) << "nothing selected when it shows";
    UserSelects({1});
    EXPECT_TRUE(OkayEnabled());
    UserSelects({});
    EXPECT_FALSE(OkayEnabled());

    // A row whose icon goes shows none, though its cell showed one before.
    m_vRows[0].m_sIcon.clear();
    m_pChooser->PlatformReloadTable();
    EXPECT_EQ(MCSimpleUITableCellView(View()->rows(), 0).iconView(), nullptr);
}

// Rows a, b, c with b and c selected become d, a, b. Of the selection only b is left, now at index
// 2, so a selection kept by index would name the wrong rows.
TEST_F(QBXSimpleChooserUITest, TheSelectionFollowsItsRowsThroughReloadsAndOKReportsIt)
{
    m_pChooser->SetAllowsMultipleSelection(true);
    Show();
    UserSelects({1, 2});
    // A new row comes first, another goes: the selection stays with its identities.
    m_vRows.insert(m_vRows.begin(), SRow{L"d", L"", L"Temp 4", L""});
    // After the insertion the list is d, a, b, c, so index 3 is the selected row c.
    m_vRows.erase(m_vRows.begin() + 3);
    m_pChooser->PlatformReloadTable();
    EXPECT_EQ(m_pChooser->PlatformGetSelectedRowIndices(), std::vector<size_t>{2});
    EXPECT_TRUE(OkayEnabled());
    // The view controller stays usable after the choice has ended, which is why the checks below
    // can still ask it.
    View()->onOkay();
    EXPECT_FALSE(Shows());
    EXPECT_EQ(m_Heard.m_vSelected, std::vector<std::vector<size_t>>{{2}});
    EXPECT_TRUE(m_Heard.m_bDeleted);
    EXPECT_EQ(m_pChooser->Client(), nullptr);
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), nullptr);
    // The choice is over: later events reach nobody.
    View()->onCancel();
    EXPECT_EQ(m_Heard.m_nCancels, 0);
}

// Rows 0 and 2 are selected but row 1 is activated, so the report {{1}} shows that the double
// click overrides the selection instead of adding to it.
TEST_F(QBXSimpleChooserUITest, ADoubleClickChoosesOnlyItsRowAndOffTheRowsDoesNothing)
{
    m_pChooser->SetAllowsMultipleSelection(true);
    Show();
    UserSelects({0, 2});
    // With three rows, -1 and 3 are the values just outside the valid range 0 to 2. Both must
    // leave the sheet open and the client untold.
    View()->doubleClickAction(-1);
    View()->doubleClickAction(3);
    EXPECT_TRUE(Shows());
    EXPECT_TRUE(m_Heard.m_vSelected.empty());
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(1, -1);
    // Emits the tree view's "row-activated" signal, which GTK also sends for a double click, so
    // the connected handler is tested and not just the method.
    gtk_tree_view_row_activated(View()->tableView(), pPath, gtk_tree_view_get_column(View()->tableView(), 0));
    gtk_tree_path_free(pPath);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(m_Heard.m_vSelected, std::vector<std::vector<size_t>>{{1}});
}

TEST_F(QBXSimpleChooserUITest, OKWithoutASelectionAndCancelEndTheChoiceWithoutAndWithTheClientsHearing)
{
    Show();
    // Calls the handler directly, since the button itself is insensitive without a selection.
    View()->onOkay();
    EXPECT_FALSE(Shows());
    EXPECT_TRUE(m_Heard.m_vSelected.empty());
    EXPECT_EQ(m_Heard.m_nCancels, 0);
    EXPECT_TRUE(m_Heard.m_bDeleted);

    // The same chooser serves a second choice with a new client and a separate record. The record
    // is a local, so the client must be gone before the test body ends.
    SHeard second;
    m_pChooser->SetClient(new FakeClient(m_vRows, second));
    m_pChooser->PlatformPresentModally(m_pParent);
    View()->onCancel();
    EXPECT_FALSE(Shows());
    EXPECT_EQ(second.m_nCancels, 1);
    EXPECT_TRUE(second.m_bDeleted);
    // Help without a client does nothing.
    View()->onHelp();
}

// The focus on Cancel matters: in GTK, Return would normally press the focused button, but here it
// has to confirm the selected row.
TEST_F(QBXSimpleChooserUITest, ReturnChoosesTheSelectedRowThoughCancelHasTheFocusAndEscapeCancels)
{
    Show();
    ASSERT_EQ(gtk_window_get_focus(View()->window()), GTK_WIDGET(View()->cancelButton()));
    UserSelects({1});
    GtkTest::PressKey(View()->window(), GDK_KEY_Return);
    // The end of the choice is awaited on the main loop after Return, while the Escape case below
    // is checked at once.
    EXPECT_TRUE(GtkTest::RunLoopUntil([this] { return !Shows(); }));
    EXPECT_EQ(m_Heard.m_vSelected, std::vector<std::vector<size_t>>{{1}});
    EXPECT_EQ(m_Heard.m_nCancels, 0);

    SHeard second;
    m_pChooser->SetClient(new FakeClient(m_vRows, second));
    m_pChooser->PlatformPresentModally(m_pParent);
    GtkTest::PressKey(View()->window(), GDK_KEY_Escape);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(second.m_nCancels, 1);
    EXPECT_TRUE(second.m_vSelected.empty());
}

TEST_F(QBXSimpleChooserUITest, WithoutAClientTheTableIsEmptyAndACellStaysAsItWas)
{
    Show(false);
    EXPECT_EQ(View()->numberOfRowsInTableView(), 0);
    EXPECT_EQ(Rows(), 0);
    // Adds a bare row by hand, as the empty table has no cell to configure. The first -1 appends
    // the row and the second ends the empty list of column values.
    gtk_list_store_insert_with_values(View()->rows(), nullptr, -1, -1);
    MCSimpleUITableCellView cell(View()->rows(), 0);
    cell.setMainText(L"kept");
    // Without a client there is no text to fetch, so the cell must keep what it had and not be
    // blanked.
    View()->configureCell(cell, 0);
    EXPECT_EQ(cell.mainText(), L"kept");
    EXPECT_FALSE(OkayEnabled());
    View()->onOkay();
    EXPECT_FALSE(Shows());
}
} // namespace
