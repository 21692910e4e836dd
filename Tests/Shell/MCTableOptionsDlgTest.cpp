// The table's options in their real window (under Xvfb), over the program's window: OK keeps the order of
// the columns that a drag in the table's header made.
#include "GGtkMainWindowTest.h"

#include "Pages/GDragInfo.h"
#include "Pages/SXMouseState.h"
#include "Support/ModalDriver.h"

namespace
{
using MCTableOptionsDlgTest = GGtkMainWindowSquaresTest;

TEST_F(MCTableOptionsDlgTest, OKKeepsTheColumnOrderDraggedInTheTablesHeader)
{
    GUITable* pTable = Table();
    // Y dragged onto the left half of X's header: the drop as the page hands it to the table.
    const GRealRect x = pTable->GetCellBounds(m_nXID, 0);
    const GRealRect names = pTable->GetElementAreaMap().at(L"GXE_TableColumnNames").m_Rect;
    SXMouseState state;
    state.m_Point = SRealPoint{pTable->XConvertPageToObjectPoint(SRealPoint{x.left + x.Width() / 4, x.top}).x,
                               names.Center().y};
    state.m_sAreaKey = pTable->XGetHighestElementAreaKeyAtPoint(state.m_Point);
    state.m_bButtonDown = true;
    state.m_nButton = 1;
    GDragInfo drag;
    drag.SetObjectIDs({m_nYID});
    drag.m_pSourceElement = pTable;
    drag.m_vOperations = {kDragOperationCopy, kDragOperationMove};
    pTable->XDragEnter(state, drag);
    ASSERT_NE(pTable->XDragLocationUpdated(state, drag), kDragOperationNone);
    ASSERT_TRUE(pTable->XAcceptDrop(state, drag));
    const std::vector<uint64_t> vDragged{m_nYID, m_nXID};
    ASSERT_EQ(pTable->GetColumnIDVector(), vDragged);

    bool bShown = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
            ASSERT_NE(pOK, nullptr);
            bShown = ModalDriver::FindOutlet(pWindow, "mTableOptionsDataBrowserOutlineView") != nullptr;
            GtkTest::ClickOn(pOK, m_nTime += 1000);
            if (gtk_widget_get_visible(pWindow))
                TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
        });
    Page()->EditTableOptions({pTable});
    EXPECT_TRUE(bShown) << "the table's options showed";
    EXPECT_EQ(Table()->GetColumnIDVector(), vDragged) << "the order dragged is kept";
}
} // namespace
