// A column named by a 300-character header, in the program's window: every dialog that shows the page's
// column names opens within the screen's work area with its OK and Cancel buttons on it, and the long
// name shows shortened with its whole text at hand.
#include "App/GDynamicMenus.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "GGtkMainWindowTest.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "ScreenPlaces.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Named ahead of its definition because SDialogCase holds a pointer to one of its methods, while
// the class takes SDialogCase as its parameter type.
class GGtkLongNameDialogsTest;

struct SDialogCase
{
    // Also the last part of the generated test's name, so it must be unique among the cases and
    // made of characters GoogleTest accepts there.
    const char* m_pName;
    // Called on the running fixture. It must be a public method, since the list of cases takes its
    // address from outside the class.
    void (GGtkLongNameDialogsTest::*m_pOpen)();
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SDialogCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SDialogCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

using ScreenPlaces::IsInside;
using ScreenPlaces::LongName;
using ScreenPlaces::OnScreen;
using ScreenPlaces::WorkArea;

// An empty result stands for no tooltip, so a search for the name in it simply fails and callers
// need no null check.
std::string TooltipOf(GtkWidget* pWidget)
{
    // GTK hands over a newly allocated copy, which has to be freed here.
    gchar* pTip = gtk_widget_get_tooltip_text(pWidget);
    std::string sTip = pTip != nullptr ? pTip : "";
    g_free(pTip);
    return sTip;
}

// Where the window shows the name, and whether its whole text is at hand there: a label shows it whole or
// in the tooltip of its button or itself, a pop-up's chosen item in the pop-up's tooltip, a list's row in
// the tooltip of its cell.
struct SNameSeen
{
    // Borrowed from the caller, so the string must outlive the walk over the widgets.
    const std::string* m_pName;
    // One entry for each place found, as the widget's type and its builder name. A pop-up or list
    // that shows the name in two rows is entered twice.
    std::vector<std::string> m_vWhole;
    std::vector<std::string> m_vCut;
};

// What the text cells show, as they were last given a row.
std::string CellsText(GtkCellLayout* pLayout)
{
    // The texts are joined in cell order with no separator. The renderers are shared by all rows,
    // so the caller must first load the wanted row into them, or this reads whichever row was
    // loaded last.
    std::string sShown;
    GList* pCells = gtk_cell_layout_get_cells(pLayout);
    for (GList* p = pCells; p != nullptr; p = p->next)
        if (GTK_IS_CELL_RENDERER_TEXT(p->data))
        {
            // Reading a string property yields a copy, freed below once it has been appended.
            gchar* pText = nullptr;
            g_object_get(p->data, "text", &pText, nullptr);
            sShown += pText != nullptr ? pText : "";
            g_free(pText);
        }
    // Only the list is freed; the renderers still belong to the layout.
    g_list_free(pCells);
    return sShown;
}

// The rows a list shows: the top level and the rows of every expanded one; the caller frees the paths.
std::vector<GtkTreePath*> ShownRows(GtkTreeView* pList)
{
    std::vector<GtkTreePath*> vPaths;
    GtkTreeModel* pModel = gtk_tree_view_get_model(pList);
    // Starts with one blank iterator for the model to fill with its first row. A list with no
    // model or no rows returns before the blank one is used.
    std::vector<GtkTreeIter> vStack(1);
    if (pModel == nullptr || !gtk_tree_model_get_iter_first(pModel, &vStack.back()))
        return vPaths;
    // A row's next sibling is pushed before its first child, so the child is popped first and the
    // paths come out in display order. With A expanded over A1 and followed by B: A is popped, B
    // and then A1 are pushed, and the result is A, A1, B.
    while (!vStack.empty())
    {
        GtkTreeIter row = vStack.back();
        vStack.pop_back();
        // Advancing changes the iterator in place and invalidates it at the last sibling, so a
        // copy is advanced and the row itself stays usable for its path and children.
        GtkTreeIter next = row;
        if (gtk_tree_model_iter_next(pModel, &next))
            vStack.push_back(next);
        GtkTreePath* pPath = gtk_tree_model_get_path(pModel, &row);
        GtkTreeIter child;
        if (gtk_tree_view_row_expanded(pList, pPath) && gtk_tree_model_iter_children(pModel, &child, &row))
            vStack.push_back(child);
        vPaths.push_back(pPath);
    }
    return vPaths;
}

std::string PrefixOf(const std::string& sName)
{
    // The first 40 bytes are enough to recognise the name after its end has been cut off. A text
    // cut shorter than that is not taken for the name.
    return sName.substr(0, 40);
}

// Has the signature of a GTK container callback so that it can pass itself to the container and
// recurse. All results go through the pointer to one SNameSeen, shared by the whole walk.
void LookForTheName(GtkWidget* pWidget, gpointer pData)
{
    auto* pSeen = static_cast<SNameSeen*>(pData);
    const std::string& sName = *pSeen->m_pName;
    const char* pId = GTK_IS_BUILDABLE(pWidget) ? gtk_buildable_get_name(GTK_BUILDABLE(pWidget)) : nullptr;
    const std::string sWhere = std::string(G_OBJECT_TYPE_NAME(pWidget)) + " " + (pId != nullptr ? pId : "");
    const auto note = [&](bool bWhole) { (bWhole ? pSeen->m_vWhole : pSeen->m_vCut).push_back(sWhere); };
    // A widget that is not on show is skipped with everything inside it, so the result covers only
    // what the user can see.
    if (!gtk_widget_get_mapped(pWidget))
        return;
    if (GTK_IS_LABEL(pWidget))
    {
        // A label returns its full text even when it is drawn with an ellipsis, so finding the
        // whole name here doesn't prove that it is visible. That is why the ellipsize mode is
        // checked as well.
        const std::string sText = gtk_label_get_text(GTK_LABEL(pWidget));
        if (sText.find(PrefixOf(sName)) != std::string::npos)
        {
            // A button's label may sit in boxes beside an icon, so boxes are climbed until the
            // first parent of another kind, which counts only if it is a button.
            GtkWidget* pOwner = gtk_widget_get_parent(pWidget);
            while (pOwner != nullptr && GTK_IS_BOX(pOwner))
                pOwner = gtk_widget_get_parent(pOwner);
            const bool bNeverShortened = sText.find(sName) != std::string::npos &&
                                         gtk_label_get_ellipsize(GTK_LABEL(pWidget)) == PANGO_ELLIPSIZE_NONE;
            note(bNeverShortened || TooltipOf(pWidget).find(sName) != std::string::npos ||
                 (pOwner != nullptr && GTK_IS_BUTTON(pOwner) &&
                  TooltipOf(pOwner).find(sName) != std::string::npos));
        }
    }
    else if (GTK_IS_ENTRY(pWidget))
    {
        // A field scrolls through its whole text.
        const std::string sText = gtk_entry_get_text(GTK_ENTRY(pWidget));
        if (sText.find(PrefixOf(sName)) != std::string::npos)
            note(sText.find(sName) != std::string::npos);
    }
    else if (GTK_IS_COMBO_BOX(pWidget))
    {
        // Each item of the name, chosen as the user would; then the pop-up's own choice again.
        GtkComboBox* pPopUp = GTK_COMBO_BOX(pWidget);
        GtkTreeModel* pModel = gtk_combo_box_get_model(pPopUp);
        // This is -1 when nothing is chosen, and setting -1 at the end clears the choice again.
        const int nChosen = gtk_combo_box_get_active(pPopUp);
        const int nItems = pModel != nullptr ? gtk_tree_model_iter_n_children(pModel, nullptr) : 0;
        for (int n = 0; n < nItems; ++n)
        {
            GtkTreeIter iter;
            gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, n);
            // Loads this item's values into the cells without choosing it, so only items that
            // carry the name are ever made active.
            gtk_cell_area_apply_attributes(gtk_cell_layout_get_area(GTK_CELL_LAYOUT(pWidget)), pModel, &iter,
                                           FALSE, FALSE);
            if (CellsText(GTK_CELL_LAYOUT(pWidget)).find(PrefixOf(sName)) == std::string::npos)
                continue;
            // The tooltip is read only after the item is chosen, because it has to follow the
            // pop-up's current choice.
            gtk_combo_box_set_active(pPopUp, n);
            note(TooltipOf(pWidget).find(sName) != std::string::npos);
        }
        gtk_combo_box_set_active(pPopUp, nChosen);
    }
    else if (GTK_IS_TREE_VIEW(pWidget))
    {
        GtkTreeView* pList = GTK_TREE_VIEW(pWidget);
        // The list is a new one to be freed after the loop; the columns in it remain the view's.
        GList* pColumns = gtk_tree_view_get_columns(pList);
        for (GtkTreePath* pPath : ShownRows(pList))
        {
            for (GList* c = pColumns; c != nullptr; c = c->next)
            {
                auto* pColumn = GTK_TREE_VIEW_COLUMN(c->data);
                GtkTreeModel* pModel = gtk_tree_view_get_model(pList);
                GtkTreeIter row;
                gtk_tree_model_get_iter(pModel, &row, pPath);
                // Loads the row into the column's renderers, which CellsText then reads.
                gtk_tree_view_column_cell_set_cell_data(pColumn, pModel, &row, FALSE, FALSE);
                if (CellsText(GTK_CELL_LAYOUT(pColumn)).find(PrefixOf(sName)) == std::string::npos)
                    continue;
                // The tooltip the pointer over the cell's middle asks for, once the list has laid its rows
                // out (in the background).
                std::string sWhole;
                // The outcome of the wait is not checked: if the text never arrives, sWhole lacks
                // the name and the place is noted as cut.
                GtkTest::RunLoopUntil(
                    [&]
                    {
                        GdkRectangle cell;
                        gtk_tree_view_get_cell_area(pList, pPath, pColumn, &cell);
                        int x = 0;
                        int y = 0;
                        // The cell's area is relative to the list's scrolled inner window, which
                        // lies below any column headers, so its middle is converted to the
                        // widget's own coordinates.
                        gtk_tree_view_convert_bin_window_to_widget_coords(pList, cell.x + cell.width / 2,
                                                                          cell.y + cell.height / 2, &x, &y);
                        return GGtkLongTexts::WholeTextAt(pList, x, y, &sWhole);
                    });
                note(sWhole.find(sName) != std::string::npos);
            }
            gtk_tree_path_free(pPath);
        }
        g_list_free(pColumns);
    }
    if (GTK_IS_NOTEBOOK(pWidget))
    {
        // Each page is brought forward, as the user looks at it, and laid out.
        GtkNotebook* pTabs = GTK_NOTEBOOK(pWidget);
        for (int n = 0; n < gtk_notebook_get_n_pages(pTabs); ++n)
        {
            GtkWidget* pPage = gtk_notebook_get_nth_page(pTabs, n);
            // GTK does not switch to a hidden page, so waiting for one to be mapped would be in
            // vain.
            if (!gtk_widget_get_visible(pPage))
                continue;
            gtk_notebook_set_current_page(pTabs, n);
            // Mapping and layout happen in the main loop. A width of 1 is what a widget has before
            // it is first laid out.
            GtkTest::RunLoopUntil(
                [&] { return gtk_widget_get_mapped(pPage) && gtk_widget_get_allocated_width(pPage) > 1; });
            LookForTheName(pPage, pData);
        }
        // The pages have been walked by now; going on to the container step would note the names
        // on the current page twice.
        return;
    }
    // Pop-ups and lists are containers too and get here after their own branch. The forall call
    // also reaches internal children, which foreach would leave out.
    if (GTK_IS_CONTAINER(pWidget))
        gtk_container_forall(GTK_CONTAINER(pWidget), &LookForTheName, pData);
}

// The fixture gives the Y column the long name. Its public methods each open one dialog, and
// CheckTheDialog runs from inside that dialog's modal loop, before the opening method has
// returned.
class GGtkLongNameDialogsTest : public GGtkMainWindowSquaresTest,
                                public testing::WithParamInterface<SDialogCase>
{
public:
    void ColumnOptionsOfAnotherColumn()
    {
        // The X column keeps its own name, so the long one can appear only where the dialog shows
        // columns other than the one it edits.
        ChooseEntry(GDynamicMenus::ksDataColumnOptions, Column(m_nXID)->GetName());
    }
    void NewManualColumn() { ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataAddManualColumn); }
    void NewCalculatedColumn() { ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataAddCalculatedColumn); }
    void SortDataSet() { ChooseEntry(GDynamicMenus::ksDataSortDataSet, DataSet()->GetName()); }
    void GraphOptions() { OnSelected(Graph(), L"IDSX_MENU_OPTIONS", GDynamicMenus::ksOptionsGraphCartesian); }
    void TableOptions() { OnSelected(Table(), L"IDSX_MENU_OPTIONS", GDynamicMenus::ksOptionsTable); }
    // The calculator interpolates a fit.
    void InterpolationCalculator()
    {
        // The fit is made on the selected graph first, to give the calculator something to work
        // with; OnSelected then selects the graph again, whatever the fit left selected.
        Page()->SelectObjectsByID({Graph()->GetID()});
        Perform(GDynamicMenus::ksAnalyzeLinearFit);
        OnSelected(Graph(), L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeInterpCalc);
    }
    void HistogramOptions()
    {
        Inserted(GDynamicMenus::ksInsertOtherGraphHistogram, GDynamicMenus::ksOptionsOtherGraphHistogram);
    }
    void FFTGraphOptions()
    {
        Inserted(GDynamicMenus::ksInsertOtherGraphFFT, GDynamicMenus::ksOptionsOtherGraphFFT);
    }
    void DigitalMeterOptions()
    {
        Inserted(GDynamicMenus::ksInsertMeterDigital, GDynamicMenus::ksOptionsMeterDigital);
    }
    void GaugeOptions() { Inserted(GDynamicMenus::ksInsertMeterGauge, GDynamicMenus::ksOptionsMeterGauge); }
    void ThermometerOptions()
    {
        Inserted(GDynamicMenus::ksInsertMeterThermometer, GDynamicMenus::ksOptionsMeterThermometer);
    }
    void AccessibilitySettings()
    {
        ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileAccessibilitySettings);
    }
    void MapExport() { Perform(GDynamicMenus::ksFileExportGoogleMaps); }

protected:
    void SetUp() override
    {
        GGtkMainWindowSquaresTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that method, so it has to be
        // tested for here before the columns are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        GiveBrainItsController();
        m_sName = LongName();
        Column(m_nYID)->SetName(GtkTest::Wide(m_sName), true);
        // The rename's messages are delivered and the window is drawn before a test starts, so the
        // dialogs open on a page that has already taken in the new name.
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    }
    static GColumn* Column(uint64_t nID) { return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)); }
    GDataSet* DataSet() const { return dynamic_cast<GDataSet*>(Column(m_nXID)->GetParent()); }

    // The entry of the name in a dynamic submenu of the Data menu, chosen as the menu offers it.
    void ChooseEntry(const cppstring& sCode, const cppstring& sEntry)
    {
        const MCMenu& data =
            *AppController().mainMenu().ItemWithTitle(GtkTest::Wide(Text(L"IDSX_MENU_DATA")))->m_pSubmenu;
        for (const MCMenuItem& item : data.m_vItems)
        {
            // Items are matched by command key and not by title, and one without a submenu cannot
            // hold the entry.
            if (item.m_pRepresentedObject == nullptr || item.m_pRepresentedObject->m_sCommandKey != sCode ||
                item.m_pSubmenu == nullptr)
                continue;
            MCMenu& entries = *item.m_pSubmenu;
            // The entries are brought up to date before the search, as they would be when the user
            // opens the submenu.
            AppController().menuNeedsUpdate(entries);
            for (const MCMenuItem& entry : entries.m_vItems)
                if (entry.m_sTitle == sEntry)
                {
                    AppController().handleDynamicMenuItem(entry, entries);
                    return;
                }
        }
        // Reached only when no entry matched. The failure is not fatal, so the test goes on and
        // reports the missing dialog as well.
        ADD_FAILURE() << "no entry " << GtkTest::Narrow(sEntry);
    }
    void OnSelected(GUIObject* pObject, const wchar_t* pMenu, const cppstring& sCode)
    {
        ASSERT_NE(pObject, nullptr);
        Page()->SelectObjectsByID({pObject->GetID()});
        ChooseCommand(pMenu, sCode);
    }
    // The new object is the selected one.
    void Inserted(const cppstring& sInsert, const cppstring& sOptions)
    {
        // The order matters: the options command acts on the selection, which is the object just
        // inserted.
        Perform(sInsert);
        Shoot();
        Perform(sOptions);
    }
    // A command of a submenu, as its item does it.
    void Perform(const cppstring& sCode)
    {
        AppController().performMenuCommand(sCode, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }

    // At the dialog's modal run: its window, buttons and the name's places as the user sees them; then
    // Cancel.
    void CheckTheDialog()
    {
        // Set before any check, so that a check failing below is not also reported as a missing
        // dialog.
        m_bChecked = true;
        GtkWidget* pWindow = ModalDriver::ModalWindow();
        ASSERT_NE(pWindow, nullptr);
        // The modal run can start before the window is mapped and laid out, and its position and
        // size mean nothing until then.
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&] { return gtk_widget_get_mapped(pWindow) && gtk_widget_get_allocated_width(pWindow) > 1; }));
        const GdkRectangle area = WorkArea(pWindow);
        EXPECT_TRUE(IsInside("the window", OnScreen(pWindow), area));
        GtkWidget* pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton");
        for (const char* pButton : {"mOKButton", "mCancelButton"})
        {
            GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pButton);
            ASSERT_NE(pWidget, nullptr) << pButton;
            EXPECT_TRUE(gtk_widget_get_mapped(pWidget)) << pButton;
            EXPECT_TRUE(IsInside(pButton, OnScreen(pWidget), area));
        }
        SNameSeen seen{&m_sName, {}, {}};
        LookForTheName(pWindow, &seen);
        // Without this, a dialog that never shows the name would leave both lists empty and pass.
        EXPECT_FALSE(seen.m_vWhole.empty()) << "the name shows nowhere";
        // Compared with an empty list, not just tested for emptiness, so that a failure prints the
        // widgets concerned.
        EXPECT_EQ(seen.m_vCut, std::vector<std::string>{}) << "shown without its whole text at hand";
        // Comes last because it ends the modal run and lets the opening method return.
        gtk_button_clicked(GTK_BUTTON(pCancel));
    }

    std::string m_sName;
    bool m_bChecked = false;
};
} // namespace

TEST_P(GGtkLongNameDialogsTest, TheDialogFitsTheScreenWithItsButtonsAndTheWholeNameAtHand)
{
    // Registered before the dialog opens, since opening blocks until it closes. The returned
    // object is held to the end of the test because the callback uses this fixture.
    const auto pAlive = GtkTest::WhenModalRunStartsWhileAlive([this] { CheckTheDialog(); });
    (this->*GetParam().m_pOpen)();
    GMessenger::DeliverAllPendingMessages();
    // The checks live in the callback, so an opening method that shows no dialog would otherwise
    // pass without checking anything.
    EXPECT_TRUE(m_bChecked) << "no dialog";
    EXPECT_FALSE(AppController().isInADialog());
}

// Each case runs as a test of its own, with a fresh fixture and the case's name at the end, as in
// TheDialogFitsTheScreenWithItsButtonsAndTheWholeNameAtHand/GraphOptions.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, GGtkLongNameDialogsTest,
    testing::Values(SDialogCase{"ColumnOptions", &GGtkLongNameDialogsTest::ColumnOptionsOfAnotherColumn},
                    SDialogCase{"NewManualColumn", &GGtkLongNameDialogsTest::NewManualColumn},
                    SDialogCase{"NewCalculatedColumn", &GGtkLongNameDialogsTest::NewCalculatedColumn},
                    SDialogCase{"SortDataSet", &GGtkLongNameDialogsTest::SortDataSet},
                    SDialogCase{"GraphOptions", &GGtkLongNameDialogsTest::GraphOptions},
                    SDialogCase{"TableOptions", &GGtkLongNameDialogsTest::TableOptions},
                    SDialogCase{"InterpolationCalculator", &GGtkLongNameDialogsTest::InterpolationCalculator},
                    SDialogCase{"HistogramOptions", &GGtkLongNameDialogsTest::HistogramOptions},
                    SDialogCase{"FFTGraphOptions", &GGtkLongNameDialogsTest::FFTGraphOptions},
                    SDialogCase{"DigitalMeterOptions", &GGtkLongNameDialogsTest::DigitalMeterOptions},
                    SDialogCase{"GaugeOptions", &GGtkLongNameDialogsTest::GaugeOptions},
                    SDialogCase{"ThermometerOptions", &GGtkLongNameDialogsTest::ThermometerOptions},
                    SDialogCase{"AccessibilitySettings", &GGtkLongNameDialogsTest::AccessibilitySettings},
                    SDialogCase{"MapExport", &GGtkLongNameDialogsTest::MapExport}),
    [](const testing::TestParamInfo<SDialogCase>& info) { return info.param.m_pName; });

// The menus that list the columns by name are as narrow as the dialogs' lists; the name's item holds the
// whole name in its tooltip.
TEST_F(GGtkLongNameDialogsTest, TheDataMenusColumnListFitsTheScreenWithTheWholeNameInItsItemsTooltip)
{
    // This test shares the parameterised fixture but has no parameter, so nothing it uses may call
    // GetParam.
    GtkWidget* pItem = MenuItem(L"IDSX_MENU_DATA", GDynamicMenus::ksDataColumnOptions);
    ASSERT_NE(pItem, nullptr);
    // Opening the submenu fills it.
    g_signal_emit_by_name(pItem, "select");
    GtkWidget* pColumns = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem));
    ASSERT_NE(pColumns, nullptr);
    GtkWidget* pNamed = nullptr;
    // The entry is found by how its label begins, since the label may be shortened; the tooltip
    // must then equal the name exactly.
    for (GtkWidget* pEntry : GtkTest::Children(pColumns))
        if (GTK_IS_MENU_ITEM(pEntry) && Label(pEntry).rfind(PrefixOf(m_sName), 0) == 0)
            pNamed = pEntry;
    ASSERT_NE(pNamed, nullptr);
    int nWidth = 0;
    // The natural width is measured, not the minimum, as that is the width the menu asks for when
    // there is room.
    gtk_widget_get_preferred_width(pColumns, nullptr, &nWidth);
    EXPECT_LE(nWidth, WorkArea(GTK_WIDGET(m_pWindow->Window())).width);
    EXPECT_EQ(TooltipOf(pNamed), m_sName);
    // Closes from the inside out: the submenu's item, the menu that holds it, then the menu bar's
    // selection.
    g_signal_emit_by_name(pItem, "deselect");
    gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
    gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
}
