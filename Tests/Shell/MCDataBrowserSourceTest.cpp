/*
 * Checks the data browser's outline: the rows it builds from the data world, the check boxes,
 * selection and expansion it keeps, and the toolbar actions that work on it. The fixture fills the
 * application's data world with fixed data sets and columns; the tests rebuild the source from
 * them and compare the IDs it reports. A parameter decides whether a GTK tree view is attached,
 * and the source's answers must be the same either way. The pixel test needs the view, while the
 * toolbar test uses the controller's own source.
 */
#include "Platform/Data/MCDataBrowserSource.h"

#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using IDs = std::vector<uint64_t>;

// Two runs of two columns, a data set without columns, a hidden one and one the browser does not show; the
// outline with a tree view (a shown window on the X server) or without one.
class MCDataBrowserSourceTest : public TallyscopeTest, public testing::WithParamInterface<bool>
{
protected:
    // The order in which data sets and columns are added is the row order the tests expect, so one
    // added in between changes the expected lists.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
        m_pRun1 = pWorld->AddNewDataSet(L"Run 1");
        m_pTime1 = m_pRun1->AddNewColumn(L"Time");
        // The other columns get no units; Position shows what such a column reads as.
        m_pTime1->SetUnits(L"s");
        m_pPosition1 = m_pRun1->AddNewColumn(L"Position");
        m_pRun2 = pWorld->AddNewDataSet(L"Run 2");
        m_pTime2 = m_pRun2->AddNewColumn(L"Time");
        m_pVelocity2 = m_pRun2->AddNewColumn(L"Velocity");
        m_pEmpty = pWorld->AddNewDataSet(L"Empty");
        m_pHidden = pWorld->AddNewDataSet(L"Stored");
        // Hidden does not mean left out: this data set keeps its row, with a suffix on its name,
        // while the next one gets no row at all.
        m_pHidden->SetVisible(false);
        m_pInternal = pWorld->AddNewDataSet(L"Internal");
        m_pInternal->m_bShownInDataBrowser = false;
        if (GetParam())
        {
            TALLYSCOPE_REQUIRE_DISPLAY();
            m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
            m_pView = GTK_TREE_VIEW(gtk_tree_view_new());
            MCDataBrowserSource::addCheckAndNameColumns(m_pView);
            gtk_container_add(GTK_CONTAINER(m_pWindow), GTK_WIDGET(m_pView));
            gtk_window_set_default_size(GTK_WINDOW(m_pWindow), 300, 300);
            gtk_widget_show_all(m_pWindow);
            m_Source.setOutlineView(m_pView);
        }
    }
    void TearDown() override
    {
        // The source lets go of the view first, because destroying the window destroys the tree
        // view inside it.
        m_Source.setOutlineView(nullptr);
        if (m_pWindow != nullptr)
            gtk_widget_destroy(m_pWindow);
        // The data world belongs to the brain and outlives the test, so it is emptied here. The
        // fixture's data-set and column pointers are borrowed from it and must not be used
        // afterwards.
        Brain()->GetRequiredAccessToDataWorld()->DestroyDataWorld();
        TallyscopeTest::TearDown();
    }
    IDs DataSetRows() const
    {
        IDs vIDs;
        for (const auto& pItem : m_Source.dataSetItems())
            vIDs.push_back(pItem->dataWorldID());
        return vIDs;
    }
    // Searches the data sets first and then the columns, so a test can name either kind of row by
    // its ID. The ID must have a row in the present outline.
    MCDataBrowserItem& Item(uint64_t nID) const
    {
        MCDataBrowserItem* pItem = m_Source.itemForDataSetID(nID);
        if (pItem == nullptr)
            pItem = m_Source.itemForDataColumnID(nID);
        EXPECT_NE(pItem, nullptr) << nID;
        return *pItem;
    }
    // The source's answer to the "checked" column of every data-set row, in order.
    std::vector<int> SetStates() const
    {
        // 1 is checked, 0 unchecked, and -1 mixed: some of the columns checked, but not all.
        std::vector<int> vStates;
        for (const auto& pItem : m_Source.dataSetItems())
            vStates.push_back(m_Source.checkedValue(*pItem));
        return vStates;
    }
    IDs AllSets() const
    {
        return {m_pRun1->GetID(), m_pRun2->GetID(), m_pEmpty->GetID(), m_pHidden->GetID(),
                m_pInternal->GetID()};
    }

    MCDataBrowserSource m_Source;
    // Stays null without a view. With one, the window owns the tree view, so only the window is
    // destroyed.
    GtkWidget* m_pWindow = nullptr;
    GtkTreeView* m_pView = nullptr;
    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pPosition1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pTime2 = nullptr;
    GColumn* m_pVelocity2 = nullptr;
    GDataSet* m_pEmpty = nullptr;
    GDataSet* m_pHidden = nullptr;
    GDataSet* m_pInternal = nullptr;
};

TEST_P(MCDataBrowserSourceTest, TheOutlineHoldsTheExposedDataSetsWithTheirColumnsAsSnapshots)
{
    m_Source.updateContents();
    EXPECT_EQ(DataSetRows(),
              (IDs{m_pRun1->GetID(), m_pRun2->GetID(), m_pEmpty->GetID(), m_pHidden->GetID()}));
    // Depth first: each data set is followed by its own columns, whether or not it is expanded.
    EXPECT_EQ(m_Source.itemIDs(),
              (IDs{m_pRun1->GetID(), m_pTime1->GetID(), m_pPosition1->GetID(), m_pRun2->GetID(),
                   m_pTime2->GetID(), m_pVelocity2->GetID(), m_pEmpty->GetID(), m_pHidden->GetID()}));
    EXPECT_EQ(Item(m_pEmpty->GetID()).numberOfChildren(), 0u) << "a leaf";
    EXPECT_EQ(Item(m_pRun1->GetID()).columnItemForIndex(1)->dataWorldID(), m_pPosition1->GetID());
    // Run 1 has columns 0 and 1; an index past the last gives null.
    EXPECT_EQ(Item(m_pRun1->GetID()).columnItemForIndex(2), nullptr);

    const MCDataBrowserItem& time = Item(m_pTime1->GetID());
    EXPECT_EQ(m_Source.textValue("name", time), L"Time");
    EXPECT_EQ(m_Source.textValue("units", time), L"s");
    EXPECT_EQ(m_Source.textValue("units", Item(m_pPosition1->GetID())), L"---");
    EXPECT_EQ(m_Source.textValue("other", time), L"");
    EXPECT_EQ(Item(m_pHidden->GetID()).name(),
              L"Stored" + QBXResourceStrings::StringValueForKey(L"IDSX_HIDDEN"));
    EXPECT_EQ(Item(m_pRun1->GetID()).name(), L"Run 1");
    // The caller receives a reference of its own and has to release it, as done below.
    GdkPixbuf* pImage = time.image();
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pImage), 16);
    g_object_unref(pImage);

    // Deleted behind the outline's back: the row stays, and reads as gone, until the next rebuild.
    const uint64_t nGone = m_pVelocity2->GetID();
    // Taken out of Run 2 before it is freed, so the data set keeps no pointer to it. The item
    // still answers below because it goes by the ID and not by a pointer to the column.
    m_pRun2->RemoveChild(nGone);
    delete m_pVelocity2;
    const MCDataBrowserItem& gone = Item(nGone);
    EXPECT_EQ(gone.name(), L"Not Found");
    EXPECT_EQ(gone.units(), L"Not Found");
    EXPECT_EQ(gone.info(), L"Not Found");
    EXPECT_EQ(gone.image(), nullptr);
    // The rebuild drops the item behind `gone`, so that reference must not be read from here on.
    m_Source.updateContents();
    EXPECT_EQ(m_Source.itemForDataColumnID(nGone), nullptr);
    m_Source.clearContents();
    EXPECT_TRUE(m_Source.itemIDs().empty());
}

TEST_P(MCDataBrowserSourceTest, CheckBoxesFollowTheirTypesRules)
{
    // Type 3: a data-set row shows its columns together and a click checks them all, then none.
    m_Source.setDataBrowserType(3);
    // The lists are, in order, the data sets to show, the checked IDs and the expanded IDs.
    m_Source.updateContentsWithIDs(AllSets(), {m_pTime1->GetID()}, {});
    EXPECT_EQ(DataSetRows(), (IDs{m_pRun1->GetID(), m_pRun2->GetID(), m_pEmpty->GetID(), m_pHidden->GetID()}))
        << "a data set that is not exposed is left out";
    // Run 1 has one of its two columns checked, so it reads -1.
    EXPECT_EQ(SetStates(), (std::vector<int>{-1, 0, 0, 0}));
    // On a data-set row of this type the value passed in does not decide the result: 0 on the
    // mixed row checks both columns, and 1 on the fully checked row clears them.
    m_Source.setCheckedValue(Item(m_pRun1->GetID()), 0);
    EXPECT_EQ(SetStates(), (std::vector<int>{1, 0, 0, 0}));
    m_Source.setCheckedValue(Item(m_pRun1->GetID()), 1);
    EXPECT_EQ(SetStates(), (std::vector<int>{0, 0, 0, 0}));
    m_Source.setCheckedValue(Item(m_pVelocity2->GetID()), 1);
    m_Source.setCheckedValue(Item(m_pEmpty->GetID()), 1);
    EXPECT_EQ(SetStates(), (std::vector<int>{0, -1, 0, 0})) << "an empty data set stays unchecked";
    EXPECT_EQ(m_Source.checkedItemIDs(), IDs{m_pVelocity2->GetID()});
    // The new list replaces the old marks, so Velocity is dropped. The ID of Run 2 has no effect,
    // as columns are what this type checks.
    m_Source.setCheckedItemIDs({m_pTime1->GetID(), m_pPosition1->GetID(), m_pRun2->GetID()});
    EXPECT_EQ(m_Source.checkedItemIDs(), (IDs{m_pTime1->GetID(), m_pPosition1->GetID()}));
    EXPECT_TRUE(m_Source.isCheckBoxEnabled(Item(m_pTime1->GetID())));

    // Type 1: the data sets are checked, and only their boxes take clicks.
    m_Source.setDataBrowserType(1);
    m_Source.updateContentsWithIDs(AllSets(), {m_pRun2->GetID(), m_pTime1->GetID()}, {});
    // The ID of Time was passed in too but is not reported: the answer covers just the kind of row
    // that the type checks.
    EXPECT_EQ(m_Source.checkedItemIDs(), IDs{m_pRun2->GetID()});
    EXPECT_TRUE(Item(m_pTime1->GetID()).checked()) << "the column keeps its own mark";
    EXPECT_TRUE(m_Source.isCheckBoxEnabled(Item(m_pRun1->GetID())));
    EXPECT_FALSE(m_Source.isCheckBoxEnabled(Item(m_pTime1->GetID())));
    m_Source.setCheckedValue(Item(m_pRun1->GetID()), 1);
    // Reported in row order, not in the order of checking: Run 1 comes first though it was checked
    // last.
    EXPECT_EQ(m_Source.checkedItemIDs(), (IDs{m_pRun1->GetID(), m_pRun2->GetID()}));

    // Type 2: columns only; a data-set row shows its own mark. Type 0: nothing is checked.
    m_Source.setDataBrowserType(2);
    m_Source.updateContentsWithIDs(AllSets(), {m_pRun1->GetID(), m_pVelocity2->GetID()}, {});
    EXPECT_EQ(m_Source.checkedItemIDs(), IDs{m_pVelocity2->GetID()});
    // Columns are not summed up in this type: Run 2 reads 0 although its Velocity is checked, and
    // Run 1 reads 0 although its ID was passed in.
    EXPECT_EQ(SetStates(), (std::vector<int>{0, 0, 0, 0}));
    // The type alone changes the answer; no rebuild is needed in between.
    m_Source.setDataBrowserType(0);
    EXPECT_TRUE(m_Source.checkedItemIDs().empty());
}

TEST_P(MCDataBrowserSourceTest, ExpansionAndSelectionFollowTheRowsThatShow)
{
    const uint64_t nRun1 = m_pRun1->GetID();
    const uint64_t nRun2 = m_pRun2->GetID();
    // An empty expansion list opens every listed data set; a given one only those.
    m_Source.updateContentsWithIDs({nRun1, nRun2}, {}, {});
    EXPECT_EQ(m_Source.expandedItemIDs(), (IDs{nRun1, nRun2}));
    m_Source.updateContentsWithIDs({nRun1, nRun2}, {}, {nRun2});
    EXPECT_EQ(m_Source.expandedItemIDs(), IDs{nRun2});
    EXPECT_EQ(m_Source.collapsedItemIDs(), IDs{nRun1});

    // Columns under a collapsed data set cannot be selected.
    m_Source.setSelectedItemIDs({m_pTime1->GetID(), m_pTime2->GetID()});
    // Time of Run 1 is dropped silently, while Time of Run 2 stays because its data set is
    // expanded.
    EXPECT_EQ(m_Source.selectedItemIDs(), IDs{m_pTime2->GetID()});
    // Data-set rows first; columns only when the data sets do not take every ID. Row order.
    m_Source.setSelectedItemIDs({nRun2, nRun1});
    EXPECT_EQ(m_Source.selectedItemIDs(), (IDs{nRun1, nRun2}));
    // The data sets account for one of the two IDs, so the columns are searched as well.
    m_Source.setSelectedItemIDs({m_pVelocity2->GetID(), nRun1});
    EXPECT_EQ(m_Source.selectedItemIDs(), (IDs{nRun1, m_pVelocity2->GetID()}));
    // Collapsing drops the column from the selection.
    m_Source.collapseAllItems();
    EXPECT_EQ(m_Source.selectedItemIDs(), IDs{nRun1});
    EXPECT_EQ(m_Source.collapsedItemIDs(), (IDs{nRun1, nRun2}));
    m_Source.expandAllItems();
    EXPECT_TRUE(m_Source.collapsedItemIDs().empty());
    EXPECT_EQ(m_Source.scrollPosition(), SDevicePoint());
    // A rebuild forgets both.
    m_Source.updateContents();
    EXPECT_TRUE(m_Source.selectedItemIDs().empty());
    EXPECT_TRUE(m_Source.expandedItemIDs().empty());
}

// The pixels of the row's check-box cell as the view paints itself.
std::vector<uint32_t> CheckCellPixels(GtkTreeView* pView, const char* pPath)
{
    GtkTreePath* pTreePath = gtk_tree_path_new_from_string(pPath);
    GdkRectangle cell;
    // For a row that is not displayed GTK fills in a height of 0, and the function then returns no
    // pixels.
    gtk_tree_view_get_cell_area(pView, pTreePath, gtk_tree_view_get_column(pView, 0), &cell);
    gtk_tree_path_free(pTreePath);
    int x = 0;
    int y = 0;
    // The cell area counts from the bin window, which starts below the column headers, while the
    // image shows the whole widget. Without this step the copied part would sit too high.
    gtk_tree_view_convert_bin_window_to_widget_coords(pView, cell.x, cell.y, &x, &y);
    const int nWidth = gtk_widget_get_allocated_width(GTK_WIDGET(pView));
    const int nHeight = gtk_widget_get_allocated_height(GTK_WIDGET(pView));
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    cairo_t* pCairo = cairo_create(pSurface);
    // The view paints into memory, so other windows covering it make no difference.
    gtk_widget_draw(GTK_WIDGET(pView), pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    std::vector<uint32_t> vPixels;
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    // Clipped at the image's right and bottom edges, so a cell partly out of view gives fewer
    // pixels. nStride counts bytes, which is why the row offset is added before the cast to 32-bit
    // pixels.
    for (int row = y; row < y + cell.height && row < nHeight; ++row)
        for (int column = x; column < x + cell.width && column < nWidth; ++column)
            vPixels.push_back(reinterpret_cast<const uint32_t*>(pData + row * nStride)[column]);
    cairo_surface_destroy(pSurface);
    return vPixels;
}

using MCDataBrowserOutlineViewTest = MCDataBrowserSourceTest;

TEST_P(MCDataBrowserOutlineViewTest, ClickingADataSetsBoxChecksItsColumnsBoxesOnScreen)
{
    // Moves the expander arrow and the indentation out of the check column. Otherwise a data-set
    // row and a column row would differ there even with equal boxes, and the comparisons between
    // them would fail.
    gtk_tree_view_set_expander_column(m_pView, gtk_tree_view_get_column(m_pView, 1));
    m_Source.setDataBrowserType(3);
    m_Source.updateContentsWithIDs({m_pRun1->GetID(), m_pRun2->GetID()}, {m_pTime1->GetID()},
                                   {m_pRun1->GetID()});
    // Shown once on screen: the rows are measured.
    bool bDrawn = false;
    // Connected after the default handler, so the flag is set once the view has painted itself.
    // FALSE lets the drawing go on.
    g_signal_connect_after(m_pView, "draw",
                           G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer pDrawn) -> gboolean
                                      {
                                          *static_cast<bool*>(pDrawn) = true;
                                          return FALSE;
                                      }),
                           &bDrawn);
    gtk_widget_queue_draw(GTK_WIDGET(m_pView));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return bDrawn; }));
    // Kept from before the click as patterns for the three states: Time is checked, Position is
    // not, and Run 1 is mixed.
    const std::vector<uint32_t> vChecked = CheckCellPixels(m_pView, "0:0");
    const std::vector<uint32_t> vUnchecked = CheckCellPixels(m_pView, "0:1");
    const std::vector<uint32_t> vMixed = CheckCellPixels(m_pView, "0");
    // An empty list would mean the row was not displayed, and the comparisons would then prove
    // nothing.
    ASSERT_FALSE(vChecked.empty());
    EXPECT_NE(vChecked, vUnchecked);
    EXPECT_NE(vMixed, vChecked);
    EXPECT_NE(vMixed, vUnchecked);
    // None of Run 2's columns is checked, so its box must equal that of an unchecked column pixel
    // by pixel.
    EXPECT_EQ(CheckCellPixels(m_pView, "1"), vUnchecked);

    // The user clicks the data set's box.
    GtkTreePath* pPath = gtk_tree_path_new_from_string("0");
    GdkRectangle cell;
    gtk_tree_view_get_cell_area(m_pView, pPath, gtk_tree_view_get_column(m_pView, 0), &cell);
    gtk_tree_path_free(pPath);
    // The tree view takes its row clicks on the bin window, whose coordinates the cell area
    // already uses, so nothing is converted here.
    GdkWindow* pBin = gtk_tree_view_get_bin_window(m_pView);
    GdkDevice* pPointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    // Press and release together must count as one click, taking the row from mixed to all
    // checked.
    for (GdkEventType eType : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
    {
        GdkEvent* pEvent = gdk_event_new(eType);
        // gdk_event_free gives up a reference to the window, so the event needs one of its own.
        pEvent->button.window = GDK_WINDOW(g_object_ref(pBin));
        pEvent->button.x = cell.x + cell.width / 2.0;
        pEvent->button.y = cell.y + cell.height / 2.0;
        pEvent->button.button = 1;
        pEvent->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(pEvent, pPointer);
        // Handled before the call returns, so the event can be freed at once and the result read
        // without running the main loop.
        gtk_main_do_event(pEvent);
        gdk_event_free(pEvent);
    }
    EXPECT_EQ(m_Source.checkedItemIDs(), (IDs{m_pTime1->GetID(), m_pPosition1->GetID()}));
    // The click selected the row, which paints it highlighted.
    gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(m_pView));
    EXPECT_EQ(CheckCellPixels(m_pView, "0:1"), vChecked);
    EXPECT_EQ(CheckCellPixels(m_pView, "0"), vChecked);
    EXPECT_EQ(CheckCellPixels(m_pView, "1"), vUnchecked);
}

// googletest pairs parameters with tests by suite name, so the alias gives this test its own list.
// It holds only true, as the test needs m_pView.
INSTANTIATE_TEST_SUITE_P(Screen, MCDataBrowserOutlineViewTest, testing::Values(true));

// The window's actions, on the controller the application's data browser registered with.
using MCDataBrowserWindowActionsTest = MCDataBrowserSourceTest;

TEST_P(MCDataBrowserWindowActionsTest, TheToolbarsActionsActOnTheDataWorldAndTheOutline)
{
    // This is the application's own browser: `outline` below is its controller's source and not
    // the fixture's m_Source, so it has to be filled separately.
    GDataBrowser* pBrowser = Brain()->m_pMainWindow->m_pDataBrowser;
    MCDataBrowserWindowController* pController = pBrowser->Controller();
    ASSERT_NE(pController, nullptr);
    MCDataBrowserSource& outline = *pController->outlineViewSource();
    const auto& entries = MCDataBrowserWindowController::toolbarEntries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_STREQ(entries.front().m_pIdentifier, L"db_newdataset");
    EXPECT_STREQ(entries.back().m_pIdentifier, L"db_delete");

    outline.updateContents();
    // Expand or collapse: all open when some are closed, all closed when none is.
    outline.setExpandedItemIDs({m_pRun1->GetID()});
    pController->onExpandCollapse();
    EXPECT_TRUE(outline.collapsedItemIDs().empty());
    pController->onExpandCollapse();
    EXPECT_EQ(outline.expandedItemIDs(), IDs());

    // Same name: one selected column selects that name in every data set.
    outline.expandAllItems();
    outline.setSelectedItemIDs({m_pTime1->GetID()});
    pController->onSelectSameName();
    EXPECT_EQ(outline.selectedItemIDs(), (IDs{m_pTime1->GetID(), m_pTime2->GetID()}));
    outline.setSelectedItemIDs({});
    pController->onSelectSameName();
    EXPECT_TRUE(outline.selectedItemIDs().empty()) << "nothing matched, nothing changes";

    // Delete: the selection goes, the expansion comes back as it was.
    outline.collapseAllItems();
    outline.setExpandedItemIDs({m_pRun2->GetID()});
    outline.setSelectedItemIDs({m_pVelocity2->GetID()});
    // Read before the deletion, because the column must not be reached through its pointer
    // afterwards.
    const uint64_t nVelocity = m_pVelocity2->GetID();
    pController->onDelete();
    // Whatever the deletion left pending is delivered before the rebuild, so the checks see the
    // settled state.
    GMessenger::DeliverAllPendingMessages();
    outline.updateContents();
    EXPECT_EQ(outline.itemForDataColumnID(nVelocity), nullptr);
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    EXPECT_EQ(pWorld->GetDataSetByDataObjectID(nVelocity), nullptr);

    // Counted after the deletion, so the new data set is the only difference. Exposed names are
    // what the browser lists.
    const size_t nSets = pWorld->GetExposedDataSetNames().size();
    pController->onNewDataSet();
    EXPECT_EQ(pWorld->GetExposedDataSetNames().size(), nSets + 1);
}

INSTANTIATE_TEST_SUITE_P(Controller, MCDataBrowserWindowActionsTest, testing::Values(false));

// The same expectations run with and without a tree view, so a difference between the source's own
// bookkeeping and the view's state fails one of the pair. The lambda turns the flag into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(Outline, MCDataBrowserSourceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "TreeView" : "WithoutView"; });
} // namespace
