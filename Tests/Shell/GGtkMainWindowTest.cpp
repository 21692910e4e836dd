/*
 * Drives the GTK main window as a user would, through menu items, key presses and pointer events,
 * and checks the outcome in the document's objects, in drawn pixels or recorded drawing, or in the
 * log of a scripted core. The tests reach the running program through the fixture: Brain() for the
 * document side, Page() and Widget() for what is shown, Controller() for commands and windows.
 * Layout, painting and messages come through the main loop, so a test runs the loop until a
 * condition holds before it judges it. Modal dialogs and file panels are answered by handlers,
 * installed ahead of the command that opens them and removed right after it.
 */
#include "Platform/Window/GGtkMainWindow.h"
#include "Platform/UI/GGtkTextUndo.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GFontSpec.h"
#include "Pages/GPage.h"
#include "Pages/GStyledText.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/GUIText.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/ProgressViewController.h"
#include "Platform/UI/QBXModalProgressView.h"
#include "Platform/Views/GGtkColorPanel.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GVideoSyncWindow.h"
#include "Video/GXVAController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

std::vector<GtkWidget*> Items(GtkWidget* pShell)
{
    return GtkTest::Children(pShell);
}

using GtkTest::PressKey;

} // namespace

// Two resizes follow each other, down and then up, so that a page fitted to the holder's previous
// size would be caught. Bounds are read anew before each resize, so each step is judged by its own
// ratio.
TEST_F(GGtkMainWindowTest, APageShowsItsRectangleAndTextAtTheirPlacesAndIsRefittedToTheWindowAfterAResize)
{
    ClearNewExperimentsPage();
    GUIOvalAndRect* pRectangle = AddRedRectangle(GRealRect(1, 1, 3, 2));
    ASSERT_NE(pRectangle, nullptr);
    auto* pText = AddObject<GUIText>(kStdObjectTypePageText, GRealRect(4, 1, 7, 2));
    ASSERT_NE(pText, nullptr);
    auto TextInk = [&]
    {
        // Some pixel of the first half of the text's box is darker than the page.
        const GRealRect box = pText->GetXBounds();
        // Sampling every 0.02 in is a step of about 1.4 points at 72 to the inch, close enough to
        // meet the strokes of a letter.
        for (double y = box.top + 0.05; y < box.top + box.Height() * 0.6; y += 0.02)
            for (double x = box.left + 0.05; x < box.left + box.Width() * 0.5; x += 0.02)
            {
                const SRealPoint p = WidgetPoint(x, y);
                // The low byte is the pixel's blue: 0xFF on a white page and near 0 in black text.
                // Red would pass this test as well, but the rectangle lies left of the text's box
                // and is not sampled.
                if ((Shoot().At(int(p.x), int(p.y)) & 0xFF) < 0x80)
                    return true;
            }
        return false;
    };
    GStyledText text;
    text.SetSingleRun(L"Velocity", GFontSpec());
    pText->SetStyledText(text);
    // Setting the text draws nothing by itself, so the loop runs until a shot shows both objects.
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return IsRedAt(2, 1.5) && TextInk(); }));
    // The window's first layout made the page as large as the window.
    EXPECT_TRUE(PageFillsTheHolder());
    // A second page, not shown, of another size.
    GDocument* pDocument = Brain()->m_pDocument;
    GPage* pHidden = pDocument->CreatePage();
    // A size unlike the window's, so that the equality with the shown page further down can come
    // only from the refit reaching this page too.
    pHidden->SetXBounds(GRealRect(0, 0, 5, 4));
    pDocument->InsertObject(pHidden, Page()->GetID(), true);

    // Smaller, then larger again: each time the pages take the holder's new size, not the one it had, and
    // the shown page's objects scale with it.
    const std::pair<int, int> sizes[] = {{700, 560}, {1000, 800}};
    for (const auto& [nWidth, nHeight] : sizes)
    {
        // Read before the resize, since the scale expected afterwards is the new size over this
        // one.
        const GRealRect oldPage = Page()->GetXBounds();
        const GRealRect oldRectangle = pRectangle->GetXBounds();
        const double fOldHolderWidth = Widget()->GetFrame().width;
        gtk_window_resize(m_pWindow->Window(), nWidth, nHeight);
        // Until the widget's width changes, the page still fills the old holder, and the wait for
        // a filled holder would end at once without testing the refit.
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Widget()->GetFrame().width != fOldHolderWidth; }))
            << nWidth << " x " << nHeight;
        EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return PageFillsTheHolder(); }));
        EXPECT_TRUE(PageFillsTheHolder()) << nWidth << " x " << nHeight;
        EXPECT_EQ(pHidden->GetXBounds(), Page()->GetXBounds());
        // A page going from 10 in to 7 in wide gives sx = 0.7, and a left edge at 1 in is then
        // expected at 0.7 in. The two directions have ratios of their own, as the window's
        // proportions change too.
        const double sx = Page()->GetXBounds().Width() / oldPage.Width();
        const double sy = Page()->GetXBounds().Height() / oldPage.Height();
        const GRealRect r = pRectangle->GetXBounds();
        EXPECT_NEAR(r.left, oldRectangle.left * sx, 1e-6);
        EXPECT_NEAR(r.top, oldRectangle.top * sy, 1e-6);
        EXPECT_NEAR(r.right, oldRectangle.right * sx, 1e-6);
        EXPECT_NEAR(r.bottom, oldRectangle.bottom * sy, 1e-6);
        EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return IsRedAt(r.Center().x, r.Center().y) && TextInk(); }))
            << nWidth << " x " << nHeight;
        // A point 0.2 in right of the rectangle must not be red: the drawing has to end where the
        // object's bounds do, not just cover its centre.
        EXPECT_FALSE(IsRedAt(r.right + 0.2, r.Center().y));
    }
}

TEST_F(GGtkMainWindowTest, UseEntireWindowFromThePageMenuMakesThePageAsLargeAsTheHolder)
{
    ClearNewExperimentsPage();
    GUIOvalAndRect* pRectangle = AddRedRectangle(GRealRect(1, 1, 3, 2));
    ASSERT_NE(pRectangle, nullptr);
    // A page smaller than the window, which the holder shows scaled up.
    Page()->SetXBounds(GRealRect(0, 0, 7, 5));
    // Precondition: the holder has room to spare, so the command has something to change.
    ASSERT_GT(Widget()->GetScale(), 1.0);

    GtkWidget* pPageMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_PAGE"));
    ASSERT_NE(pPageMenu, nullptr);
    GtkWidget* pUse = ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pPageMenu)),
                                    Text(L"IDSX_MENU_PAGE_USE_ENTIRE_WINDOW"));
    ASSERT_NE(pUse, nullptr);
    // Enabled states are brought up to date when a menu's title is selected, which a real opening
    // does first; read without this signal, the item's state could be an old one.
    g_signal_emit_by_name(pPageMenu, "select");
    EXPECT_TRUE(gtk_widget_get_sensitive(pUse));
    gtk_menu_item_activate(GTK_MENU_ITEM(pUse));
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return PageFillsTheHolder(); }));
    EXPECT_TRUE(PageFillsTheHolder());
    // The objects are scaled from the page's corner as the page is.
    const double sx = HolderClientInInches().Width() / 7;
    const double sy = HolderClientInInches().Height() / 5;
    const GRealRect r = pRectangle->GetXBounds();
    // With a holder 10.5 in wide, sx is 10.5 / 7 = 1.5, and the sides at 1 and 3 in go to 1.5 and
    // 4.5 in. No offset comes in, because the page's corner is the origin.
    EXPECT_NEAR(r.left, sx, 1e-6);
    EXPECT_NEAR(r.top, sy, 1e-6);
    EXPECT_NEAR(r.right, 3 * sx, 1e-6);
    EXPECT_NEAR(r.bottom, 2 * sy, 1e-6);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return IsRedAt(r.Center().x, r.Center().y); }));
}

TEST_F(GGtkMainWindowTest, AClickSelectsARectangleADragMovesItInOneUndoStepAndItsMenuComesFromTheMenuFile)
{
    ClearNewExperimentsPage();
    auto* pRectangle = AddObject<GUIOvalAndRect>(kStdObjectTypePageRectangle, GRealRect(1, 1, 3, 2));
    ASSERT_NE(pRectangle, nullptr);
    // The condition is never true, so this simply runs the main loop for 50 ms and gives pending
    // layout and drawing their turn before page points are turned into widget points.
    GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    const SRealPoint from = WidgetPoint(2, 1.5);
    Send(GDK_BUTTON_PRESS, from, 1);
    Send(GDK_BUTTON_RELEASE, from, 1);
    EXPECT_TRUE(pRectangle->XIsSelected());

    // Counted after the click, so that whatever the selection itself may have added is not taken
    // for the drag's step.
    const size_t nUndoSteps = Brain()->m_UndoStack.size();
    // The pointer goes 0.5 in right and 0.75 in down, so the rectangle's corner is expected to go
    // from (1, 1) to (1.5, 1.75).
    const SRealPoint to = WidgetPoint(2.5, 2.25);
    Send(GDK_BUTTON_PRESS, from, 1);
    // The press is followed by two motions: a step recorded for each motion would raise the undo
    // count by two and fail the check below.
    Send(GDK_MOTION_NOTIFY, WidgetPoint(2.25, 1.75), 0, GDK_BUTTON1_MASK);
    Send(GDK_MOTION_NOTIFY, to, 0, GDK_BUTTON1_MASK);
    // A release event carries the button state from just before it, so button 1 is still in the
    // mask.
    Send(GDK_BUTTON_RELEASE, to, 1, GDK_BUTTON1_MASK);
    EXPECT_NEAR(pRectangle->GetXBounds().left, 1.5, 0.03);
    EXPECT_NEAR(pRectangle->GetXBounds().top, 1.75, 0.03);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndoSteps + 1);

    // Its menu, from the menu file, by a right press.
    Send(GDK_BUTTON_PRESS, WidgetPoint(2, 2), 3);
    // The press at (2, 2) is inside the moved rectangle, which now covers 1.5 to 3.5 in across and
    // 1.75 to 2.75 in down.
    GtkWidget* pMenu = Widget()->ContextMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); }));
    EXPECT_FALSE(Items(pMenu).empty());
    // An open GTK menu holds the pointer and keyboard grab, so it is closed before the test sends
    // more input or uses the menu bar.
    gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
    Send(GDK_BUTTON_RELEASE, WidgetPoint(2, 2), 3);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(pMenu); }));

    // Edit > Delete removes the selected rectangle.
    const uint64_t nID = pRectangle->GetID();
    GtkWidget* pEdit = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_EDIT"));
    ASSERT_NE(pEdit, nullptr);
    GtkWidget* pDelete =
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pEdit)), Text(L"IDSX_MENU_EDIT_DELETE"));
    ASSERT_NE(pDelete, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pDelete));
    // The object is looked up by the id taken beforehand, because pRectangle may no longer be
    // dereferenced once the command has run.
    GtkTest::RunLoopUntil([&] { return GStdObject::GetStdObjectPtr(nID) == nullptr; });
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
}

TEST_F(GGtkMainWindowTest, TheHoverPassReachesAGraphUnderThePointer)
{
    ClearNewExperimentsPage();
    auto* pGraph = AddObject<GUIGraph2D>(kStdObjectTypePageGraphCartesian, GRealRect(1, 1, 5, 4));
    ASSERT_NE(pGraph, nullptr);
    gtk_window_present(m_pWindow->Window());
    GtkTest::RunLoopUntil([&] { return gtk_window_is_active(m_pWindow->Window()); });
    // The hover check needs an active window, which a display without a window manager may not
    // give; the test is then skipped and not failed.
    if (!gtk_window_is_active(m_pWindow->Window()))
        GTEST_SKIP() << "the display gives no window the focus";
    // A position outside the graph as the start value: a positive x afterwards proves that the
    // hover pass has written here.
    pGraph->m_MousePosition = SRealPoint{-1, -1};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_widget_get_window(Widget()->GetArea()), &x, &y);
    const SRealPoint at = WidgetPoint(3, 2.5);
    GdkDevice* pPointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    // The warp takes screen coordinates, so the drawing area's origin on the screen is added to
    // the point within the widget.
    gdk_device_warp(pPointer, gdk_screen_get_default(), x + int(at.x), y + int(at.y));
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return pGraph->m_MousePosition.x > 0; }));
    // The position is kept relative to the graph's corner: the page point (3, 2.5) less the corner
    // (1, 1) gives (2, 1.5).
    EXPECT_NEAR(pGraph->m_MousePosition.x, 2.0, 0.05);
    EXPECT_NEAR(pGraph->m_MousePosition.y, 1.5, 0.05);
}

TEST_F(GGtkMainWindowTest, TheReplayWindowsControlsReachTheReplayWindow)
{
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    ASSERT_NE(pReplay, nullptr);
    MCReplayWindowController* pController = Controller().mainWindowController()->replayWinController();
    ASSERT_EQ(pController->gReplayWindow(), pReplay);
    GtkWidget* pRepeat =
        GTK_WIDGET(pController->ValueForKey("mReplayRepeat")->Identity() != nullptr
                       ? const_cast<void*>(pController->ValueForKey("mReplayRepeat")->Identity())
                       : nullptr);
    ASSERT_NE(pRepeat, nullptr);
    // Set in the core's object alone, so that the true read after the click can come only from the
    // button's handler.
    pReplay->m_bRepeat = false;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pRepeat), TRUE);
    EXPECT_TRUE(pReplay->m_bRepeat);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pRepeat), FALSE);
    EXPECT_FALSE(pReplay->m_bRepeat);

    GtkWidget* pSpeed =
        GTK_WIDGET(const_cast<void*>(pController->ValueForKey("mReplaySpeedEdit")->Identity()));
    // One speed within the range and one beyond each end: 2.5 is taken as typed, 999999 is held to
    // 46150 and 0 is raised to 0.001, so a typed zero cannot bring the replay to a standstill.
    for (const auto& [pText, fExpected] : {std::pair{"2.5", 2.5}, {"999999", 46150.0}, {"0", 0.001}})
    {
        gtk_entry_set_text(GTK_ENTRY(pSpeed), pText);
        // Setting the entry's text is only the typing; "activate" is the signal Enter sends, and
        // it is what hands the speed over.
        g_signal_emit_by_name(pSpeed, "activate");
        EXPECT_DOUBLE_EQ(pReplay->m_fSpeed, fExpected) << pText;
    }
    // Every outlet the core names answers its lookup.
    for (const char* pOutlet :
         {"mReplayGoStop", "mReplayPauseResume", "mReplayDataset", "mReplaySlider", "mReplayHideDataset"})
        EXPECT_NE(pController->ValueForKey(pOutlet), nullptr) << pOutlet;
    MCVideoSyncWindowController* pSync = Controller().mainWindowController()->videoSyncWinController();
    ASSERT_NE(Brain()->GetVideoSyncWindow(), nullptr);
    EXPECT_EQ(pSync->gVideoSyncWindow(), Brain()->GetVideoSyncWindow()) << "the core's window is registered";
    for (const char* pOutlet :
         {"mVideoSyncReplayDataSetPopup", "mVideoSyncAnalysisDatasetCheck", "mVideoSyncGraphTimeTextEdit",
          "mVideoSyncGraphUnitsStatic", "mVideoSyncMovieTimeTextEdit", "mVideoSyncMovieUnitsStatic",
          "mVideoSyncInfoStatic", "mVideoSyncUseInCaptureCheck", "mOKButton"})
        EXPECT_NE(pSync->ValueForKey(pOutlet), nullptr) << pOutlet;
    // OK takes the times only while both are numbers.
    auto Field = [&](const char* pOutlet)
    { return GTK_ENTRY(const_cast<void*>(pSync->ValueForKey(pOutlet)->Identity())); };
    gtk_entry_set_text(Field("mVideoSyncGraphTimeTextEdit"), "1.5");
    gtk_entry_set_text(Field("mVideoSyncMovieTimeTextEdit"), "x");
    // The graph's time is a number but "x" is not, so OK must be off; it comes back as soon as the
    // second field parses.
    EXPECT_FALSE(pSync->ValueForKey("mOKButton")->IsEnabled());
    gtk_entry_set_text(Field("mVideoSyncMovieTimeTextEdit"), "2");
    EXPECT_TRUE(pSync->ValueForKey("mOKButton")->IsEnabled());
    // The label says by how much the movie is ahead, as typed.
    EXPECT_EQ(pSync->ValueForKey("mVideoSyncInfoStatic")->StringValue(),
              L"The movie is 0.50000 s ahead of the data.");
    // No "activate" is sent here: the label and the OK button follow the change of the text
    // itself. The movie's 2 s less the graph's 4.25 s is -2.25 s, which reads as behind.
    gtk_entry_set_text(Field("mVideoSyncGraphTimeTextEdit"), "4.25");
    EXPECT_EQ(pSync->ValueForKey("mVideoSyncInfoStatic")->StringValue(),
              L"The movie is 2.2500 s behind the data.");
}

TEST_F(GGtkMainWindowTest, TheSyncOffsetTextSaysAheadOrBehindBySecondsWhateverTheUnits)
{
    // A time on the graph and a time in the movie, each with its own unit, and the sentence
    // expected for the two.
    struct SRow
    {
        double fGraph;
        ETimeUnit eGraph;
        double fMovie;
        ETimeUnit eMovie;
        const wchar_t* pText;
    };
    // The offset is the movie's time less the graph's, both first turned into seconds: 2 s less
    // 1500 ms is 0.5 s ahead, and 0 s less 1 minute is 60 s behind. A zero offset counts as ahead.
    // Numbers other than zero show five significant digits, as in 60.000 and 3600.0.
    for (const SRow& row : {
             SRow{3.0, kTimeUnitSeconds, 2.5, kTimeUnitSeconds, L"The movie is 0.50000 s behind the data."},
             SRow{3.0, kTimeUnitSeconds, 3.0, kTimeUnitSeconds, L"The movie is 0 s ahead of the data."},
             SRow{1500.0, kTimeUnitMilliseconds, 2.0, kTimeUnitSeconds,
                  L"The movie is 0.50000 s ahead of the data."},
             SRow{1.0, kTimeUnitMinutes, 0.0, kTimeUnitSeconds, L"The movie is 60.000 s behind the data."},
             SRow{0.0, kTimeUnitSeconds, 1.0, kTimeUnitHours, L"The movie is 3600.0 s ahead of the data."},
         })
        EXPECT_EQ(GVideoSyncWindow::SyncInfoText(row.fGraph, row.eGraph, row.fMovie, row.eMovie), row.pText)
            << GtkTest::Narrow(row.pText);
}

TEST_F(GGtkMainWindowTest, TheReplayWindowsStartButtonStartsAndStopsAReplay)
{
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    MCReplayWindowController* pController = Controller().mainWindowController()->replayWinController();
    // Inside this test the name Widget means this lookup of a control by its outlet, and hides the
    // fixture's page widget.
    auto Widget = [&](const char* pOutlet)
    { return GTK_WIDGET(const_cast<void*>(pController->ValueForKey(pOutlet)->Identity())); };
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Replayed");
    GColumn* pTime = pSet->AddNewColumn(L"Time");
    for (double fTime : {0.0, 1.0, 2.0})
        pTime->AddValueCell(fTime);
    // Chosen before Start is clicked, so that the replay has these three times to run through.
    pReplay->SetReplayDataSetID(pSet->GetID());

    gtk_button_clicked(GTK_BUTTON(Widget("mReplayGoStop")));
    ASSERT_TRUE(pReplay->IsReplaying());
    EXPECT_EQ(pController->ValueForKey("mReplayGoStop")->Title(),
              QBXResourceStrings::StringValueForKey(L"IDSX_STOP"));
    EXPECT_TRUE(pController->ValueForKey("mReplayPauseResume")->IsEnabled());
    // The choice of data set is locked while one is being replayed, whereas Pause becomes
    // available.
    EXPECT_FALSE(pController->ValueForKey("mReplayDataset")->IsEnabled());

    // A typed speed moves the slider, and stays as typed; the user's slider takes the table's speed.
    gtk_entry_set_text(GTK_ENTRY(Widget("mReplaySpeedEdit")), "2.5");
    g_signal_emit_by_name(Widget("mReplaySpeedEdit"), "activate");
    EXPECT_DOUBLE_EQ(pReplay->m_fSpeed, 2.5);
    // The slider has followed the typed speed to its nearest place. The speed was read just
    // before, after the slider's move, so a slider handler writing its own speed back could be
    // seen there.
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(Widget("mReplaySlider"))), 107);
    // Changing the range's value sends the same signal as a drag of the slider, so this takes the
    // path of the user's move: place 90 stands for a speed of 1.
    gtk_range_set_value(GTK_RANGE(Widget("mReplaySlider")), 90);
    EXPECT_DOUBLE_EQ(pReplay->m_fSpeed, 1.0);

    gtk_button_clicked(GTK_BUTTON(Widget("mReplayGoStop")));
    EXPECT_FALSE(pReplay->IsReplaying());
    // Stopping must leave the data set as it was before the replay, with its three times and
    // nothing added or lost.
    EXPECT_EQ(pTime->GetValidCellVector(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(pController->ValueForKey("mReplayGoStop")->Title(),
              QBXResourceStrings::StringValueForKey(L"IDSX_START"));
}

TEST_F(GGtkMainWindowTest, TheMenuBarHoldsTheFilesMenusInFileOrderWithHelpMergedLast)
{
    std::vector<std::string> vExpected;
    // The menu with the key "APPL" is left out of the expected titles, since the window's menu bar
    // does not show it.
    for (const SMenuItem* pMenu : Controller().gDynamicMenusPtr()->GetTopLevelMenus())
        if (pMenu->m_sCommandKey != L"APPL")
            vExpected.push_back(GtkTest::Narrow(pMenu->m_sLabel));
    std::vector<std::string> vShown;
    for (GtkWidget* pItem : Items(m_pWindow->MenuBar()))
        vShown.push_back(Label(pItem));
    // The vectors are compared as wholes, so a missing, doubled or misplaced menu fails, not just
    // a wrong title.
    EXPECT_EQ(vShown, vExpected);
    ASSERT_FALSE(vShown.empty());
    EXPECT_EQ(vShown.back(), Text(L"IDSX_MENU_HELP"));
    // One Help menu, holding the file's items.
    GtkWidget* pHelp = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_HELP"));
    ASSERT_NE(pHelp, nullptr);
    EXPECT_NE(
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pHelp)), Text(L"IDSX_MENU_HELP_ABOUT_APP")),
        nullptr);
}

TEST_F(GGtkMainWindowTest, AnActivatedItemAndATypedAcceleratorEachReachTheirRow)
{
    // For the rest of this test the commands end in a scripted core, which writes a line to its
    // log for what reaches it.
    StScriptedCore core;
    GtkWidget* pPage = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_PAGE"));
    ASSERT_NE(pPage, nullptr);
    GtkWidget* pAdd =
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pPage)), Text(L"IDSX_MENU_PAGE_ADD"));
    ASSERT_NE(pAdd, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pAdd));
    // The whole log is compared in order, so a command run twice or a step out of turn fails as
    // well.
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "app 435"}));

    // File > New is Cmd+N in the file: Ctrl+N here.
    core->Clear();
    // The key goes to the window and not to a menu item, so it is the accelerator lookup that has
    // to find the row.
    PressKey(m_pWindow->Window(), GDK_KEY_n, GDK_CONTROL_MASK);
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "app 126 undelivered"}));

    // A key no accelerator takes goes to the hot keys: Command+Control+Q saves as stationery.
    core->Clear();
    PressKey(m_pWindow->Window(), GDK_KEY_Q, GDK_CONTROL_MASK | GDK_SUPER_MASK | GDK_SHIFT_MASK);
    // One line and no "deliver" ahead of it: this key takes the hot keys' way and not the menu
    // command's.
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"obj 5: 17"}));
}

TEST_F(GGtkMainWindowTest, ClosingAChangedDocumentAsksAndStaysOnCancelThenQuitsOnDontSave)
{
    // An unsaved change is what makes the close ask; without it there would be no alert to answer.
    Brain()->m_pDocument->m_bDirty = true;
    GRunLoop& loop = GRunLoop::Main();
    // The responses in turn: 1 cancels and 2 goes on without saving. Cancel has to come first,
    // since the second answer ends the program's run.
    for (const int nButton : {1, 2})
    {
        bool bAsked = false;
        // The alert runs a loop of its own, and the close does not return until it is answered.
        // The answer is therefore arranged beforehand, to be given from inside that run.
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pAlert, nullptr);
                bAsked = true;
                GtkTest::Click(pAlert, nButton);
            });
        bool bTimedOut = false;
        // Should the quit never come, the timer stops the main loop after 10 s, so the test fails
        // with bTimedOut set and does not hang.
        auto pGuard = loop.ScheduleTimer(10.0, ERunLoopMode::kDefault, false,
                                         [&](GRunLoopTimer&)
                                         {
                                             bTimedOut = true;
                                             loop.Stop();
                                         });
        // The window's close button, as the window manager sends it.
        loop.PerformBlock(ERunLoopMode::kDefault, [&] { gtk_window_close(m_pWindow->Window()); });
        if (nButton == 1)
        {
            // Cancel: the program stays, and a later system quit asks again.
            EXPECT_TRUE(loop.RunUntil([&] { return bAsked; }, 10000));
            // The timer's function refers to this pass's bTimedOut. Left armed, it would fire
            // during the next pass, stop that loop and write to a variable that is gone.
            pGuard->Invalidate();
            EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(m_pWindow->Window())));
            EXPECT_FALSE(Controller().isUserQuitting());
            EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
            continue;
        }
        // Don't Save: the quit message ends the main loop.
        loop.Run();
        // The loop ends either by the quit or by the timer; bTimedOut tells below which of the two
        // it was.
        pGuard->Invalidate();
        EXPECT_TRUE(bAsked);
        EXPECT_FALSE(bTimedOut);
        EXPECT_TRUE(Controller().isUserQuitting());
    }
}

TEST_F(GGtkMainWindowTest, ASecondStartWithTheSavedWindowPlaceShowsTheTablesHeadersAndTakesTyping)
{
    // The first start quits through the window's close button and saves the window's place.
    ASSERT_NO_FATAL_FAILURE(QuitByTheCloseButton());
    // Copied while the first program is still up, as its preferences end with it.
    const GDeviceRect saved = Prefs()->m_MainWindowPosition;
    ASSERT_GT(saved.Width(), 0);
    EndProgram();

    // The second, as the program's entry runs it, with the preferences the first saved.
    StartProgram();
    ASSERT_NE(m_pWindow, nullptr);
    // The second program must have read the very place the first one saved, or the checks below
    // would be about a default window.
    ASSERT_EQ(GetAppPrefs()->m_MainWindowPosition, saved);
    GUITable* pTable = Table();
    ASSERT_NE(pTable, nullptr);
    ASSERT_EQ(pTable->GetColumnIDVector().size(), 2u);
    const uint64_t nXID = pTable->GetColumnIDByIndex(0);
    const uint64_t nYID = pTable->GetColumnIDByIndex(1);
    ASSERT_TRUE(TableShows(nXID, 0)) << "the table is " << pTable->GetXBounds().Width() * 72
                                     << " points wide";

    // The data set's name and the columns' headers are drawn with their middles inside the table.
    auto* pX = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nXID));
    auto* pY = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nYID));
    ASSERT_NE(pX, nullptr);
    ASSERT_NE(pY, nullptr);
    const auto* pDataSet = dynamic_cast<const GDataSet*>(pX->GetParent());
    ASSERT_NE(pDataSet, nullptr);
    const GRealRect page = Page()->GetXBounds();
    // The table is drawn into a recorder at 72 units to the inch, so a page 10 in wide gets a
    // target of 720. It keeps the text as strings with their positions, which can be searched as
    // pixels cannot.
    std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(
        static_cast<int32_t>(page.Width() * 72), static_cast<int32_t>(page.Height() * 72));
    // The table's areas are laid out for this context before it draws, since the drawing uses
    // them.
    pTable->ResizeElementAreas(pTarget->GetContext());
    pTable->XDrawSelf(pTarget->GetContext());
    const GRealRect table = pTable->GetXBounds();
    const auto ShownInTheTable = [&](const cppstring& sText)
    {
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
        {
            // A primitive without points is passed over, because front() and back() need at least
            // one.
            if (p.m_eKind != EXRecordedKind::kText || p.m_sText != sText || p.m_vPoints.empty())
                continue;
            // The middle between the first and last point, taken back to inches: points at 144 and
            // 216 give 180 / 72 = 2.5 in, to be compared with the table's bounds on the page.
            const double x = (p.m_vPoints.front().x + p.m_vPoints.back().x) / 2 / 72;
            const double y = (p.m_vPoints.front().y + p.m_vPoints.back().y) / 2 / 72;
            if (x > table.left && x < table.right && y > table.top && y < table.bottom)
                return true;
        }
        return false;
    };
    for (const cppstring& sName : {pDataSet->GetName(), pX->GetName(), pY->GetName()})
        EXPECT_TRUE(ShownInTheTable(sName)) << GtkTest::Narrow(sName);

    // Row 1 takes what is typed into it.
    TypeIntoTable({"7", "8"});
    // The two entries go across the row: the 7 is in the first column, the 8 beside it in the
    // second, and nothing is in a second row.
    EXPECT_EQ(Values(nXID), std::vector<double>{7});
    EXPECT_EQ(Values(nYID), std::vector<double>{8});
}

TEST_F(GGtkMainWindowTest, AClickedCellOpensForTypingRightJustifiedAsTheCellsValuesShow)
{
    ASSERT_NE(Table(), nullptr);
    const uint64_t nColumnID = Table()->GetColumnIDByIndex(0);
    ASSERT_TRUE(TableShows(nColumnID, 0));
    // A drag that starts and ends in the same cell is a click on it, which opens the cell's
    // editor.
    DragOverCells(nColumnID, 0, nColumnID, 0);
    GtkWidget* pEditor = gtk_window_get_focus(m_pWindow->Window());
    ASSERT_TRUE(GTK_IS_ENTRY(pEditor));
    // GTK's entry alignment runs from 0 at the left to 1 at the right.
    EXPECT_EQ(gtk_entry_get_alignment(GTK_ENTRY(pEditor)), 1.0f);
}

TEST_F(GGtkMainWindowTest,
       TheTextEditorsMenuHasTheFilesItemsAndTheCharactersWithoutWritingDirectionEnabledAsTheMenuBars)
{
    const MCMenu& menu = Controller().mainWindowController()->textObjectEditorContextMenu();
    // An index of -1 says that no item has this title.
    EXPECT_EQ(menu.IndexOfItemWithTitle(L"Writing Direction"), -1);
    EXPECT_EQ(menu.m_vItems.at(0).m_sTitle,
              QBXResourceStrings::StringValueForKey(L"IDSX_MENU_OPTIONS_TEXT_OPTIONS"));
    const MCMenuItem* pCharacters = nullptr;
    for (const MCMenuItem& item : menu.m_vItems)
        if (item.m_sTitle == QBXResourceStrings::StringValueForKey(L"IDSX_INSERT_CHARACTER"))
            pCharacters = &item;
    ASSERT_NE(pCharacters, nullptr);
    ASSERT_TRUE(pCharacters->m_pSubmenu);
    EXPECT_NE(pCharacters->m_pSubmenu->m_vItems.front().m_sTitle, L"*");

    // Choosing a character while text is selected replaces the selection.
    GtkWidget* pEntry = gtk_entry_new();
    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(pWindow), pEntry);
    gtk_widget_show_all(pWindow);
    gtk_window_present(GTK_WINDOW(pWindow));
    gtk_entry_set_text(GTK_ENTRY(pEntry), "20 C");
    gtk_widget_grab_focus(pEntry);
    GtkTest::RunLoopUntil([&] { return gtk_window_is_active(GTK_WINDOW(pWindow)); });
    // An empty selection at offset 3 puts the caret between the space and the C of "20 C", so the
    // character is inserted there and no text is lost.
    gtk_editable_select_region(GTK_EDITABLE(pEntry), 3, 3);
    MCMenuItem degree;
    degree.m_eAction = EMenuAction::kInsertCharacter;
    // The item's tag is the character's Unicode code point, here the degree sign.
    degree.m_nTag = 0x00B0;
    // The call names no editor: the character goes to the focused one, which is why the entry took
    // the focus and its window was made active first.
    GGtkMainWindow::Choose(menu, degree);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), "20 \u00B0C");
    gtk_widget_destroy(pWindow);

    // The menu of a text being edited in the window, with nothing and then with "b" selected: its items are
    // enabled as the menu bar's are.
    struct SItemCase
    {
        // The titles to follow from the top of the popup down to the item, such as the style
        // submenu and then Bold.
        std::vector<std::string> m_vPath;
        bool m_bWithoutSelection;
        bool m_bWithSelection;
    };
    const std::string sStyle = Text(L"IDSX_MENU_EDIT_FONT_STYLE");
    // Cut and Copy need selected text, while the styles and Select All work with the caret alone.
    // Delete Object is expected off both times, as it would act on the page's object and not on
    // the text.
    const SItemCase kItems[] = {
        {{Text(L"IDSX_MENU_OPTIONS_TEXT_OPTIONS")}, true, true},
        {{sStyle, Text(L"IDSX_MENU_EDIT_BOLD")}, true, true},
        {{sStyle, Text(L"IDSX_MENU_EDIT_FONT_COLOR")}, true, true},
        {{Text(L"IDSX_MENU_EDIT_CUT")}, false, true},
        {{Text(L"IDSX_MENU_EDIT_COPY")}, false, true},
        {{Text(L"IDSX_MENU_EDIT_SELECT_ALL")}, true, true},
        {{Text(L"IDSX_MENU_EDIT_DELETE_OBJECT")}, false, false},
    };
    ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
    ASSERT_NE(ClickIntoNewText(L"ab"), nullptr);
    // The caret goes behind "ab", so that Shift+Left in the second pass selects exactly the "b".
    PressKey(m_pWindow->Window(), GDK_KEY_End);
    // The pass without a selection has to come first: the selection made in the second stays.
    for (const bool bSelection : {false, true})
    {
        if (bSelection)
            PressKey(m_pWindow->Window(), GDK_KEY_Left, GDK_SHIFT_MASK);
        // A popup is opened anew for each pass, so that its items are enabled for the selection of
        // that moment.
        GtkWidget* pPopup = PopUpEditorMenu();
        ASSERT_NE(pPopup, nullptr);
        for (const SItemCase& c : kItems)
        {
            GtkWidget* pItem = ItemAtLabels(pPopup, c.m_vPath);
            ASSERT_NE(pItem, nullptr) << c.m_vPath.back();
            EXPECT_EQ(gtk_widget_get_sensitive(pItem),
                      bSelection ? c.m_bWithSelection : c.m_bWithoutSelection)
                << c.m_vPath.back() << (bSelection ? " with a selection" : " without a selection");
        }
        CloseEditorMenu(pPopup);
    }
}

namespace
{
// One way of styling: the item, the menu it is chosen from, and whether text is selected at the
// time.
struct SStyleCase
{
    const char* m_pName;
    const wchar_t* m_pItem;  // the title's key, in the text style menu
    bool m_bFromEditorsMenu; // else from the menu bar's Edit menu
    bool m_bSelection;       // "b" of "ab" selected; else the caret after it and "c" typed
};

// GoogleTest finds this function through the type's namespace and prints a failing case by its
// name; without it the message would show the struct's raw bytes.
void PrintTo(const SStyleCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// Each run as its range and what of its font the style items set.
std::vector<std::string> Runs(const std::vector<GStyleRun>& vRuns)
{
    // Turns runs into short strings, so that a failed comparison shows text: a bold black run over
    // the second character reads "1-2 bold #000000000000".
    std::vector<std::string> vShown;
    for (const GStyleRun& run : vRuns)
    {
        const GFontSpec& font = run.m_FontSpec;
        // Sixteen characters hold the number sign, three channels of four hex digits and the
        // closing zero, 14 in all. The channels are 16 bits wide, so four digits are enough for
        // each.
        char sColor[16];
        std::snprintf(sColor, sizeof sColor, "#%04x%04x%04x", font.m_Color.red, font.m_Color.green,
                      font.m_Color.blue);
        vShown.push_back(std::to_string(run.m_nStart) + "-" + std::to_string(run.m_nEnd) +
                         (font.m_Styles.m_bBold ? " bold" : "") + (font.m_Styles.m_bItalic ? " italic" : "") +
                         (font.m_Styles.m_bUnderline ? " underline" : "") + " " + sColor);
    }
    return vShown;
}
} // namespace

class GGtkMainWindowTextStyleTest : public GGtkMainWindowTest, public testing::WithParamInterface<SStyleCase>
{
};

// The style items act on a text being edited in the window, as the user chooses them: on its selection, or
// with nothing selected on what is typed next; the text object keeps the runs once the edit ends.
TEST_P(GGtkMainWindowTextStyleTest, EachStyleItemStylesTheSelectionOrWhatIsTypedNext)
{
    const SStyleCase& c = GetParam();
    GtkWindow* pWindow = m_pWindow->Window();
    ASSERT_TRUE(GtkTest::Activate(pWindow));
    GUIText* pText = ClickIntoNewText(L"ab");
    ASSERT_NE(pText, nullptr);
    // The font before any style is chosen. Both expected runs are built from it, so a change to
    // size or face would be noticed as well.
    const GFontSpec plain = pText->GetStyledText().m_StyleRuns.at(0).m_FontSpec;
    PressKey(pWindow, GDK_KEY_End);
    if (c.m_bSelection)
        PressKey(pWindow, GDK_KEY_Left, GDK_SHIFT_MASK);

    ASSERT_TRUE(ChooseTextStyle(c.m_bFromEditorsMenu, c.m_pItem));

    // The plain font with the one property changed that the case's item sets.
    GFontSpec styled = plain;
    const std::wstring sItem = c.m_pItem;
    if (sItem == L"IDSX_MENU_EDIT_BOLD")
        styled.m_Styles.m_bBold = true;
    else if (sItem == L"IDSX_MENU_EDIT_ITALIC")
        styled.m_Styles.m_bItalic = true;
    else if (sItem == L"IDSX_MENU_EDIT_UNDERLINE")
        styled.m_Styles.m_bUnderline = true;
    else
    {
        // The colour panel, on the selection's colour; its select button gives the chosen colour.
        ASSERT_TRUE(GtkTest::RunLoopUntil([] { return GGtkColorPanel::IsShowing(); }));
        // The chooser gives its channels from 0 to 1 and the document's colour has them from 0 to
        // 65535, hence the division in the comparison.
        GdkRGBA shown{};
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(GGtkColorPanel::Panel()), &shown);
        EXPECT_EQ(std::vector<double>({shown.red, shown.green, shown.blue}),
                  std::vector<double>({plain.m_Color.red / 65535.0, plain.m_Color.green / 65535.0,
                                       plain.m_Color.blue / 65535.0}));
        const GdkRGBA red{1, 0, 0, 1};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(GGtkColorPanel::Panel()), &red);
        GtkTest::Click(GGtkColorPanel::Panel(), GTK_RESPONSE_OK);
        EXPECT_FALSE(GGtkColorPanel::IsShowing());
        styled.m_Color = SColor(0xFFFF, 0, 0, 0xFFFF, kColorCustom);
    }
    // With nothing selected the style waits for the next typing, so it takes a typed letter to
    // show it.
    if (!c.m_bSelection)
        PressKey(pWindow, GDK_KEY_c);
    // A click elsewhere ends the edit, and the object's text is read only once the editor is no
    // longer active, so it is the kept text that is judged.
    ClickOffTheText();
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !pText->IsEditActive(); }));

    const GStyledText kept = pText->GetStyledText();
    EXPECT_EQ(kept.m_sText, c.m_bSelection ? L"ab" : L"abc");
    // A run's end is exclusive. With "b" selected, "ab" splits into 0-1 plain and 1-2 styled; with
    // "c" typed, "abc" splits into 0-2 plain and 2-3 styled.
    const std::vector<GStyleRun> vExpected =
        c.m_bSelection ? std::vector<GStyleRun>{GStyleRun(0, 1, plain), GStyleRun(1, 2, styled)}
                       : std::vector<GStyleRun>{GStyleRun(0, 2, plain), GStyleRun(2, 3, styled)};
    // Compared as strings first for a readable message; the comparison of the runs themselves then
    // takes in the parts of the font that the strings leave out.
    EXPECT_EQ(Runs(kept.m_StyleRuns), Runs(vExpected));
    EXPECT_EQ(kept.m_StyleRuns, vExpected) << "the rest of the fonts as they were";
}

// Four items, each from both menus and each with and without a selection, make sixteen cases.
INSTANTIATE_TEST_SUITE_P(
    Styles, GGtkMainWindowTextStyleTest,
    testing::Values(
        SStyleCase{"BoldFromTheMenuBarOnTheSelection", L"IDSX_MENU_EDIT_BOLD", false, true},
        SStyleCase{"BoldFromTheMenuBarTyped", L"IDSX_MENU_EDIT_BOLD", false, false},
        SStyleCase{"BoldFromTheEditorsMenuOnTheSelection", L"IDSX_MENU_EDIT_BOLD", true, true},
        SStyleCase{"BoldFromTheEditorsMenuTyped", L"IDSX_MENU_EDIT_BOLD", true, false},
        SStyleCase{"ItalicFromTheMenuBarOnTheSelection", L"IDSX_MENU_EDIT_ITALIC", false, true},
        SStyleCase{"ItalicFromTheMenuBarTyped", L"IDSX_MENU_EDIT_ITALIC", false, false},
        SStyleCase{"ItalicFromTheEditorsMenuOnTheSelection", L"IDSX_MENU_EDIT_ITALIC", true, true},
        SStyleCase{"ItalicFromTheEditorsMenuTyped", L"IDSX_MENU_EDIT_ITALIC", true, false},
        SStyleCase{"UnderlineFromTheMenuBarOnTheSelection", L"IDSX_MENU_EDIT_UNDERLINE", false, true},
        SStyleCase{"UnderlineFromTheMenuBarTyped", L"IDSX_MENU_EDIT_UNDERLINE", false, false},
        SStyleCase{"UnderlineFromTheEditorsMenuOnTheSelection", L"IDSX_MENU_EDIT_UNDERLINE", true, true},
        SStyleCase{"UnderlineFromTheEditorsMenuTyped", L"IDSX_MENU_EDIT_UNDERLINE", true, false},
        SStyleCase{"ColourFromTheMenuBarOnTheSelection", L"IDSX_MENU_EDIT_FONT_COLOR", false, true},
        SStyleCase{"ColourFromTheMenuBarTyped", L"IDSX_MENU_EDIT_FONT_COLOR", false, false},
        SStyleCase{"ColourFromTheEditorsMenuOnTheSelection", L"IDSX_MENU_EDIT_FONT_COLOR", true, true},
        SStyleCase{"ColourFromTheEditorsMenuTyped", L"IDSX_MENU_EDIT_FONT_COLOR", true, false}));

// The keys typed into a text edited in place in the window, one after the other, each acting once on the
// text as the user sees it: the menu file's plain keys (Tab, Delete, Space) are the text's while it is typed.
TEST_F(GGtkMainWindowTest, EachKeyTypedIntoATextEditedInPlaceActsOnceOnTheText)
{
    // A key and the state it must leave behind: the text and the caret's offset in characters.
    struct SStep
    {
        guint m_nKeyval;
        const char* m_pText;
        long m_nCaret;
    };
    // The steps build on each other, so their order matters. From "abc" with the caret at 2,
    // Return gives "ab", a line break and "c" with the caret at 3. Up then goes to offset 0 and
    // Down back to 3, because the caret is in the first column of its line. A key handled twice
    // would show in the text or the offset.
    const SStep kSteps[] = {
        {GDK_KEY_End, "abc", 3},       {GDK_KEY_Left, "abc", 2},         {GDK_KEY_Return, "ab\nc", 3},
        {GDK_KEY_Up, "ab\nc", 0},      {GDK_KEY_Down, "ab\nc", 3},       {GDK_KEY_Tab, "ab\n\tc", 4},
        {GDK_KEY_Right, "ab\n\tc", 5}, {GDK_KEY_BackSpace, "ab\n\t", 4}, {GDK_KEY_Home, "ab\n\t", 3},
        {GDK_KEY_Delete, "ab\n", 3},   {GDK_KEY_x, "ab\nx", 4},          {GDK_KEY_space, "ab\nx ", 5},
    };
    GtkWindow* pWindow = m_pWindow->Window();
    ASSERT_TRUE(GtkTest::Activate(pWindow));
    GUIText* pText = ClickIntoNewText(L"abc");
    ASSERT_NE(pText, nullptr);
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(EditorView()));
    for (const SStep& step : kSteps)
    {
        PressKey(pWindow, step.m_nKeyval);
        SCOPED_TRACE(gdk_keyval_name(step.m_nKeyval));
        // Tab and Return in particular must stay with the text and neither end the edit nor move
        // the focus away.
        ASSERT_TRUE(pText->IsEditActive());
        EXPECT_EQ(GtkTest::BufferText(pBuffer), step.m_pText);
        GtkTextIter caret;
        gtk_text_buffer_get_iter_at_mark(pBuffer, &caret, gtk_text_buffer_get_insert(pBuffer));
        EXPECT_EQ(gtk_text_iter_get_offset(&caret), step.m_nCaret);
        // Start values that no caret can have, so that a call leaving them unset is not mistaken
        // for offset 0.
        long nStart = -1;
        long nEnd = -1;
        pText->m_edit.OSGetSelection(&nStart, &nEnd);
        EXPECT_EQ(pText->m_edit.OSGetText(), GtkTest::Wide(step.m_pText));
        // The object's own editor has to agree with the GTK widget on the text and the caret.
        // Equal start and end mean that nothing is selected.
        EXPECT_EQ(std::make_pair(nStart, nEnd), std::make_pair(step.m_nCaret, step.m_nCaret));
    }
}

// A style changes no text: the editor's undo takes back the typing before it, and the text stays.
TEST_F(GGtkMainWindowTest, AStyleChosenWhileEditingLeavesTheTypingBeforeItToUndo)
{
    GtkWindow* pWindow = m_pWindow->Window();
    ASSERT_TRUE(GtkTest::Activate(pWindow));
    GUIText* pText = ClickIntoNewText(L"ab");
    ASSERT_NE(pText, nullptr);
    PressKey(pWindow, GDK_KEY_End);
    PressKey(pWindow, GDK_KEY_c);
    // This selects the "c" just typed, so the style that follows is the newest thing done to the
    // text.
    PressKey(pWindow, GDK_KEY_Left, GDK_SHIFT_MASK);
    ASSERT_TRUE(ChooseTextStyle(false, L"IDSX_MENU_EDIT_BOLD"));
    MCMenuItem undo;
    undo.m_eAction = EMenuAction::kUndo;
    // The chosen action alone decides what happens here, so an empty menu is enough.
    GGtkMainWindow::Choose(MCMenu(), undo);
    // The undo goes past the style and removes the typed "c", taking "abc" back to "ab" in the
    // widget and in the object alike.
    EXPECT_EQ(GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(EditorView()))), "ab");
    EXPECT_EQ(pText->m_edit.OSGetText(), L"ab");
}

TEST_F(GGtkMainWindowTest, InPlaceEditorsShowTheTextObjectsOrTheAnnotationsMenuAndUndoTheirTyping)
{
    const MCWindowController& controller = *Controller().mainWindowController();
    for (const bool bAnnotation : {false, true})
    {
        const MCMenu& expected = bAnnotation ? controller.textAnnotationEditorContextMenu()
                                             : controller.textObjectEditorContextMenu();
        // A new widget's reference is floating. As this view is put into no container, the test
        // takes the reference itself and gives it back at the end of the pass.
        GtkWidget* pView = g_object_ref_sink(gtk_text_view_new());
        GGtkMainWindow::UseEditorMenu(GTK_TEXT_VIEW(pView), bAnnotation);
        GtkWidget* pMenu = g_object_ref_sink(gtk_menu_new());
        // GTK sends this signal when a text view's own context menu is about to open; sending it
        // by hand fills the menu without showing it.
        g_signal_emit_by_name(pView, "populate-popup", pMenu);
        GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
        ASSERT_EQ(g_list_length(pItems), expected.m_vItems.size()) << bAnnotation;
        EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(pItems->data)),
                     GtkTest::Narrow(expected.m_vItems.front().m_sTitle).c_str());
        // This frees the list alone; its items belong to the menu.
        g_list_free(pItems);
        g_object_unref(pMenu);
        g_object_unref(pView);
    }

    // Undo and Redo from the menu act on the focused editor's typing.
    GtkWidget* pView = gtk_text_view_new();
    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(pWindow), pView);
    gtk_widget_show_all(pWindow);
    gtk_window_present(GTK_WINDOW(pWindow));
    gtk_widget_grab_focus(pView);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_window_is_active(GTK_WINDOW(pWindow)); }));
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pView));
    // Set before undo is attached, so "Lab" is the starting text and not a step that could be
    // taken back.
    gtk_text_buffer_set_text(pBuffer, "Lab", -1);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(pBuffer, &end);
    gtk_text_buffer_place_cursor(pBuffer, &end);
    GGtkTextUndo::Attach(pBuffer);
    // Each character is inserted within a user action of its own, as GTK does for a typed key, so
    // that the undo sees two keystrokes.
    for (const char* pKey : {" ", "3"})
    {
        gtk_text_buffer_begin_user_action(pBuffer);
        gtk_text_buffer_insert_interactive_at_cursor(pBuffer, pKey, -1, TRUE);
        gtk_text_buffer_end_user_action(pBuffer);
    }
    // From here on the name Text reads the buffer and hides the lookup of a title by its key.
    const auto Text = [pBuffer] { return GtkTest::BufferText(pBuffer); };
    const size_t nDocumentSteps = Brain()->m_UndoStack.size();
    MCMenuItem undo;
    undo.m_eAction = EMenuAction::kUndo;
    GGtkMainWindow::Choose(MCMenu(), undo);
    // One undo removes both the space and the 3: characters typed in a row make up one step.
    EXPECT_EQ(Text(), "Lab");
    MCMenuItem redo;
    redo.m_eAction = EMenuAction::kRedo;
    GGtkMainWindow::Choose(MCMenu(), redo);
    EXPECT_EQ(Text(), "Lab 3");
    EXPECT_EQ(Brain()->m_UndoStack.size(), nDocumentSteps) << "the document's steps stay";
    gtk_widget_destroy(pWindow);
}

TEST_F(GGtkMainWindowTest, AScreenshotShowsTheMenuBarOverThePageHolder)
{
    ClearNewExperimentsPage();
    GtkWidget* pWindow = GTK_WIDGET(m_pWindow->Window());
    gtk_window_resize(m_pWindow->Window(), 800, 600);
    GtkAllocation bar;
    GtkAllocation holder;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            gtk_widget_get_allocation(m_pWindow->MenuBar(), &bar);
            // A widget not yet laid out has a height of 1, so asking for more than 10 waits for a
            // real layout of the bar along with the requested width.
            return gtk_widget_get_allocated_width(pWindow) == 800 && bar.height > 10;
        }));
    // The page widget's parent is the holder; its allocation also takes in the margin round the
    // page.
    gtk_widget_get_allocation(gtk_widget_get_parent(m_pWindow->PageWidget()->GetWidget()), &holder);
    gtk_widget_queue_draw(pWindow);
    GdkPixbuf* pShot = nullptr;
    // Rows may be padded, so a row is found by the rowstride and not by width times channels. The
    // result is one number, 0xRRGGBB, that can be compared directly.
    const auto Pixel = [&](int x, int y)
    {
        const guchar* p = gdk_pixbuf_get_pixels(pShot) + y * gdk_pixbuf_get_rowstride(pShot) +
                          x * gdk_pixbuf_get_n_channels(pShot);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The window is painted on the frame clock, some time after its events are handled: a busy machine
    // may show it still blank.
    GtkTest::RunLoopUntil(
        [&]
        {
            // Each try makes a new picture, so the one before is released first; the last one is
            // kept for the checks after the wait.
            if (pShot != nullptr)
                g_object_unref(pShot);
            // Painted into an image of its own: windows of other tests on the shared X server may lie
            // over it on the screen.
            cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
            cairo_t* pCairo = cairo_create(pSurface);
            gtk_widget_draw(pWindow, pCairo);
            cairo_destroy(pCairo);
            pShot = gdk_pixbuf_get_from_surface(pSurface, 0, 0, 800, 600);
            cairo_surface_destroy(pSurface);
            // In a blank picture the holder's middle and the right end of the menu bar have the
            // same colour; once they differ, the window has been painted.
            return pShot != nullptr &&
                   Pixel(400, holder.y + holder.height / 2) != Pixel(bar.width - 2, bar.height / 2);
        });
    ASSERT_NE(pShot, nullptr);
    const std::string sPath = TempFile("window.png");
    gdk_pixbuf_save(pShot, sPath.c_str(), "png", nullptr, nullptr);
    // The menu bar is the window's top strip, and its first title is drawn in it.
    EXPECT_EQ(bar.y, 0);
    // The titles start at the bar's left, so its right end gives the plain background.
    const int nBackground = Pixel(bar.width - 2, bar.height / 2);
    bool bTitleDrawn = false;
    // The first title is looked for in the leftmost 80 pixels, leaving out two rows at the top and
    // bottom so that an edge line is not taken for a letter.
    for (int x = 0; x < 80 && !bTitleDrawn; ++x)
        for (int y = 2; y < bar.height - 2 && !bTitleDrawn; ++y)
            bTitleDrawn = Pixel(x, y) != nBackground;
    EXPECT_TRUE(bTitleDrawn);
    // The page holder's top line is right under the menu bar and the empty toolbar slot.
    EXPECT_EQ(holder.y, bar.y + bar.height);
    EXPECT_GT(holder.height, 400);
    // The page sits 8 points in from the holder's edges.
    const int nHolder = Pixel(400, holder.y + holder.height / 2);
    // With the 8-point margin, 10 pixels down is just inside the page, which has to show the same
    // colour as its middle, since it was cleared.
    EXPECT_EQ(Pixel(400, holder.y + 10), nHolder);
    EXPECT_NE(nHolder, nBackground);
    g_object_unref(pShot);
}

TEST_F(GGtkMainWindowTest, MenusFollowTheStateWhenTheyOpenAndDynamicSubmenusActOnTheirEntries)
{
    StScriptedCore core;
    const std::string sExperiment =
        GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EXPERIMENT"));
    GtkWidget* pExperiment = ItemWithLabel(m_pWindow->MenuBar(), sExperiment);
    ASSERT_NE(pExperiment, nullptr);
    // The menu's description, which has the same order as the widgets but holds the command codes
    // that the widgets do not show.
    const MCMenu& model = *Controller().mainMenu().ItemWithTitle(GtkTest::Wide(sExperiment))->m_pSubmenu;
    GtkWidget* pMenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pExperiment));
    // Found by its command code and not by its title, as the title changes between starting and
    // stopping.
    GtkWidget* pCollect = WidgetOfCode(pMenu, model, GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_NE(pCollect, nullptr);

    g_signal_emit_by_name(pExperiment, "select");
    EXPECT_EQ(Label(pCollect), Text(L"IDSX_RUD_START_COLLECTION"));
    core->m_Menus.m_bCollecting = true;
    // Save is switched off here, ahead of its use: the accelerator at the end of the test must
    // find it disabled.
    core->m_Menus.m_Disabled.insert(GDynamicMenus::ksFileSave);
    g_signal_emit_by_name(pExperiment, "select");
    EXPECT_EQ(Label(pCollect), Text(L"IDSX_RUD_STOP_COLLECTION"));
    EXPECT_TRUE(gtk_widget_get_sensitive(pCollect));
    // Live readouts is a check item that follows the switch without running its command.
    GtkWidget* pReadouts = WidgetOfCode(pMenu, model, GDynamicMenus::ksExperimentLiveReadouts, nullptr);
    ASSERT_NE(pReadouts, nullptr);
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(pReadouts));
    core->m_Menus.m_bLiveReadouts = true;
    core->Clear();
    g_signal_emit_by_name(pExperiment, "select");
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pReadouts)));
    // In GTK, making a check item active also activates it. The empty log shows that bringing the
    // tick up to date is not taken for the user's choice.
    EXPECT_EQ(core->m_vLog, std::vector<std::string>{});

    // Disconnect is disabled while collecting; idle, it lists the connected interface.
    core->m_Menus.m_vSources = {{L"Hopper 1", 7, 0}};
    const MCMenu* pDisconnectModel = nullptr;
    GtkWidget* pDisconnect =
        WidgetOfCode(pMenu, model, GDynamicMenus::ksExperimentDisconnect, &pDisconnectModel);
    ASSERT_NE(pDisconnect, nullptr);
    g_signal_emit_by_name(pExperiment, "select");
    // The scripted core is still collecting, so a connected interface alone does not enable the
    // item.
    EXPECT_FALSE(gtk_widget_get_sensitive(pDisconnect));
    core->m_Menus.m_bCollecting = false;
    g_signal_emit_by_name(pExperiment, "select");
    EXPECT_TRUE(gtk_widget_get_sensitive(pDisconnect));
    // The submenu's entries are made when its own title is selected, so they have to be read after
    // this signal.
    g_signal_emit_by_name(pDisconnect, "select");
    GtkWidget* pEntries = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pDisconnect));
    const std::vector<GtkWidget*> vEntries = Items(pEntries);
    ASSERT_EQ(vEntries.size(), 3u);
    EXPECT_EQ(Label(vEntries[2]), "Hopper 1");
    core->Clear();
    gtk_menu_item_activate(GTK_MENU_ITEM(vEntries[2]));
    // The 7 is the number given to "Hopper 1" in the scripted sources: the entry passes on its
    // source's number and not its place in the menu.
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "remove 7"}));

    // An accelerator asks the same rule: Save (Ctrl+S) is disabled and does nothing.
    core->Clear();
    PressKey(m_pWindow->Window(), GDK_KEY_s, GDK_CONTROL_MASK);
    // An empty log shows that the disabled command was held back before anything reached the core.
    EXPECT_EQ(core->m_vLog, std::vector<std::string>{});
    core->m_Menus.m_Disabled.clear();
    PressKey(m_pWindow->Window(), GDK_KEY_s, GDK_CONTROL_MASK);
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 130"}));
}

TEST_F(GGtkMainWindowTest, TheToolbarsCollectButtonCollectsAndTheDataMarkPassesItsTimeAndTheArrangementIsKept)
{
    MCWindowController& controller = ShowToolbar();
    GGtkToolbar* pToolbar = m_pWindow->Toolbar();
    ASSERT_NE(pToolbar, nullptr);
    ASSERT_NE(pToolbar->Toolbar(), nullptr);
    GtkWidget* pCollect = pToolbar->ItemWidget(L"Coll");
    ASSERT_NE(pCollect, nullptr);
    // A tool item is a container, and the button that can be clicked is its child.
    GtkWidget* pButton = gtk_bin_get_child(GTK_BIN(pCollect));
    ASSERT_TRUE(GTK_IS_BUTTON(pButton));
    EXPECT_EQ(std::string(gtk_widget_get_name(pButton)), "Start_24");

    ZIDIBrain* pManager = ConnectSimulatedInterface();
    ASSERT_NE(pManager, nullptr);

    // A click starts the collection; the core's next toolbar update shows the stop image.
    gtk_button_clicked(GTK_BUTTON(pButton));
    EXPECT_TRUE(pManager->m_bCollecting);
    // A set-up asked for meanwhile (after a connection, or from the menu) leaves the collection running.
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kAutoSetupLiveInterfaces, nullptr);
    pManager->AutoSetupAllLiveInterfaces(true);
    EXPECT_TRUE(pManager->m_bCollecting);
    controller.updateToolbar();
    // The item is fetched again, because the update may have put another widget in its place and
    // the old pointer would then be of no use.
    pButton = gtk_bin_get_child(GTK_BIN(pToolbar->ItemWidget(L"Coll")));
    EXPECT_EQ(std::string(gtk_widget_get_name(pButton)), "Stop_24");

    // The data-mark button comes with the document's setting and passes the time of its press.
    Brain()->m_pDocument->m_bShowDataMarkOnToolbar = true;
    controller.updateToolbar();
    GtkWidget* pMark = pToolbar->ItemWidget(L"ADMa");
    ASSERT_NE(pMark, nullptr);
    // Whatever the collection has delivered so far, its time column holds a first time to mark at.
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    GColumn* pTime = pLatest->GetColumn(pLatest->GetColumnIDByMatchTag(GColumn::k_sIdentifierTime));
    ASSERT_NE(pTime, nullptr);
    if (pTime->GetNumberOfCellsExcludingTrailingEmptiesOrNANs() == 0)
        pTime->AddValueCell(0);
    // The count before the click; a marker is one more element in the data set's metadata.
    const uint64_t nMarkers = pLatest->GetMetadata().GetNumberOfMetadataElements();
    GtkWidget* pMarkButton = gtk_bin_get_child(GTK_BIN(pMark));
    // gtk_button_clicked sends the click alone, so the press, whose time the mark takes, has to be
    // sent separately and first.
    g_signal_emit_by_name(pMarkButton, "pressed");
    gtk_button_clicked(GTK_BUTTON(pMarkButton));
    EXPECT_EQ(pLatest->GetMetadata().GetNumberOfMetadataElements(), nMarkers + 1);
    gtk_button_clicked(GTK_BUTTON(gtk_bin_get_child(GTK_BIN(pToolbar->ItemWidget(L"Coll")))));

    // The user's arrangement is kept in the settings and a new toolbar starts from it (the conditional
    // items come with their conditions).
    Brain()->m_pDocument->m_bShowDataMarkOnToolbar = false;
    // The conditional item is taken off again before the arrangement is read, so that the one kept
    // and the one restored hold the same items.
    controller.updateToolbar();
    MCToolbar& model = *controller.toolbar();
    // The first item goes to the end, an order that differs from the default and so can come back
    // only from what was saved.
    model.moveItem(0, model.items().size() - 1);
    const std::vector<cppstring> vArranged = model.arrangement();
    std::string sKept;
    EXPECT_TRUE(GPlatformSettings::Read("MainWindowToolbar", &sKept));
    // The settings hold the arrangement as text; read back, it must give the same items in the
    // same order.
    EXPECT_EQ(GGtkToolbar::ArrangementFromText(sKept), vArranged);
    controller.hideToolbar();
    EXPECT_EQ(pToolbar->Toolbar(), nullptr);
    controller.showToolbar();
    // Hiding took the widget away and showing makes the toolbar again, so it is asked for anew and
    // the earlier reference is not used further.
    ASSERT_NE(controller.toolbar(), nullptr);
    EXPECT_EQ(controller.toolbar()->arrangement(), vArranged);
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pToolbar->Toolbar()));
    // One widget for each item of the arrangement, with none left over and none missing.
    EXPECT_EQ(g_list_length(pItems), vArranged.size());
    g_list_free(pItems);
}

TEST_F(GGtkMainWindowTest, TheDataBrowserWindowListsTheDataSetsAndItsNewDataSetButtonAddsOne)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    pWorld->AddNewDataSet(L"Run 1")->AddNewColumn(L"Time");
    MCDataBrowserWindowController* pBrowser = Controller().mainWindowController()->dataBrowserWinController();
    ASSERT_NE(pBrowser->window(), nullptr);
    GtkWindow* pWindow = pBrowser->window()->window();
    ASSERT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pWindow)));
    Controller().performMenuCommand(GDynamicMenus::ksDataBrowser, nullptr);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pWindow)); }));
    GtkTreeModel* pModel = gtk_tree_view_get_model(pBrowser->outlineViewSource()->outlineView());
    // Counted after "Run 1" was added, so the new experiment's own sets are included whatever
    // their number.
    const int nSets = static_cast<int>(pWorld->GetExposedDataSetNames().size());
    EXPECT_EQ(gtk_tree_model_iter_n_children(pModel, nullptr), nSets);
    EXPECT_EQ(gtk_window_get_transient_for(pWindow), m_pWindow->Window());

    // The toolbar: icons only, small, the six buttons with their tooltips.
    GtkToolbar* pToolbar = GTK_TOOLBAR(pBrowser->toolbar());
    ASSERT_NE(pToolbar, nullptr);
    EXPECT_STREQ(gtk_widget_get_name(GTK_WIDGET(pToolbar)), "KXDataBrowserWindowTB");
    EXPECT_EQ(gtk_toolbar_get_style(pToolbar), GTK_TOOLBAR_ICONS);
    ASSERT_EQ(gtk_toolbar_get_n_items(pToolbar), 6);
    GtkToolItem* pNewDataSet = gtk_toolbar_get_nth_item(pToolbar, 0);
    EXPECT_NE(gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(pNewDataSet)), nullptr);
    // GTK hands back a copy of the tooltip, which is freed below. It can be null when none is set,
    // and the comparison then takes it as an empty text and fails without a crash.
    gchar* pTip = gtk_widget_get_tooltip_text(GTK_WIDGET(pNewDataSet));
    EXPECT_EQ(GtkTest::Wide(pTip != nullptr ? pTip : ""),
              QBXResourceStrings::StringValueForKey(L"IDSX_DB_NEW_DATASET"));
    g_free(pTip);
    g_signal_emit_by_name(pNewDataSet, "clicked");
    // The wait's result is not checked here; the two expectations after it judge the data and the
    // list separately.
    GtkTest::RunLoopUntil([&] { return gtk_tree_model_iter_n_children(pModel, nullptr) == nSets + 1; });
    EXPECT_EQ(static_cast<int>(pWorld->GetExposedDataSetNames().size()), nSets + 1);
    EXPECT_EQ(gtk_tree_model_iter_n_children(pModel, nullptr), nSets + 1);
    // The same command again hides the window.
    Controller().performMenuCommand(GDynamicMenus::ksDataBrowser, nullptr);
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pWindow)));
}

TEST_F(GGtkMainWindowTest, AProgressSheetWithoutAWindowGoesOnTheDocumentWindowAndIsPaintedBeforeTheWorkBlocks)
{
    QBXModalProgressView sheet(L"Connecting to the interface", cppstring(), 1.0, nullptr, nullptr);
    // No parent is given, so the sheet has to find the document window by itself.
    sheet.PresentModally(nullptr);
    // What a blocking connect does now: nothing of the main loop runs until it is done.
    ProgressViewController& controller = *sheet.SheetController();
    // The main loop has not been run since the sheet was presented, so the painting must have
    // taken place within that call.
    EXPECT_TRUE(controller.isDrawn());
    EXPECT_EQ(controller.presentingWindow(), m_pWindow->Window());
    EXPECT_EQ(gtk_window_get_transient_for(controller.window()), m_pWindow->Window());
    sheet.Dismiss();
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(controller.window())));
}

TEST_F(GGtkMainWindowTest, SquaresTypedIntoTheTableAndTheLinearFitCommandDrawTheBestLineWithItsBox)
{
    GUITable* pTable = Table();
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pGraph, nullptr);
    ASSERT_GE(pTable->GetColumnIDVector().size(), 2u);
    const uint64_t nXID = pTable->GetColumnIDByIndex(0);
    ASSERT_TRUE(TableShows(nXID, 0));
    const uint64_t nYID = pTable->GetColumnIDByIndex(1);
    // Typed along the rows, x and then its square, so the entries alternate between the two
    // columns.
    TypeIntoTable({"1", "1", "2", "4", "3", "9", "4", "16", "5", "25"});
    ASSERT_EQ(Values(nXID), (std::vector<double>{1, 2, 3, 4, 5}));
    ASSERT_EQ(Values(nYID), (std::vector<double>{1, 4, 9, 16, 25}));
    const auto* pY = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nYID));
    ASSERT_NE(pY, nullptr);

    // The graph selected, then Analyze > Linear Fit through the menu's dispatch.
    Page()->SelectAll(false);
    // The graph has to be the one selected object, as the analysis command works on the selection.
    pGraph->SetSelected(true);
    Controller().performMenuCommand(GDynamicMenus::ksAnalyzeLinearFit, nullptr);
    const std::vector<GStdObject*> vFits =
        pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(vFits.front());
    ASSERT_NE(pFit, nullptr);
    EXPECT_EQ(pFit->m_nTraceColumnID, nYID);
    const GFunctionModel* pModel = pFit->GetModel();
    ASSERT_NE(pModel, nullptr);
    ASSERT_GE(pModel->m_vCoefficients.size(), 2u);
    // For x = 1 to 5 the means are 3 and 11. The products of the deviations add up to 60 and the
    // squares of x's deviations to 10, so the slope is 60 / 10 = 6 and the intercept 11 - 6 * 3 =
    // -7.
    EXPECT_NEAR(pModel->m_vCoefficients[0], 6.0, 1e-9);
    EXPECT_NEAR(pModel->m_vCoefficients[1], -7.0, 1e-9);
    // Title, equation, m and b, correlation, RMSE; a new linear fit shows no uncertainties until its
    // options ask for them.
    const auto Lines = [pFit]
    {
        std::vector<std::string> v;
        for (const cppstring& s : pFit->GetDisplayStrings())
            v.push_back(GtkTest::Narrow(s));
        return v;
    };
    std::vector<std::string> vLines = Lines();
    ASSERT_EQ(vLines.size(), 6u);
    EXPECT_EQ(vLines[0], "Linear Fit for: " + GtkTest::Narrow(pY->GetFullNameWithSpaces()));
    EXPECT_EQ(vLines[1], "Y = mX+b");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with "m ".
    EXPECT_EQ(vLines[2].rfind("m ", 0), 0u) << vLines[2];
    EXPECT_NE(vLines[2].find(": 6.000"), std::string::npos) << vLines[2];
    EXPECT_EQ(vLines[3].rfind("b ", 0), 0u) << vLines[3];
    EXPECT_NE(vLines[3].find(": -7.000"), std::string::npos) << vLines[3];
    EXPECT_EQ(vLines[2].find("+/-"), std::string::npos);
    // The box selected, its options dialog asks for them and is answered OK.
    Page()->SelectAll(false);
    pFit->SetSelected(true);
    std::vector<std::string> vNibs;
    GDialogResponder::SetModalDialogHandler(
        [&vNibs](const SModalDialogRequest& request)
        {
            vNibs.push_back(request.m_sNibName);
            // The handler edits the dialog's record directly, as its controls would. The cast
            // holds only for this dialog, whose name is noted so that it can be checked
            // afterwards.
            static_cast<SGUIHelperDataCurveFitDlgOptions*>(request.m_pRecord)->m_bShowUncertainty = true;
            return 1L;
        });
    Controller().performMenuCommand(GDynamicMenus::ksOptionsHelperLinearFit, nullptr);
    // Removed straight away, because the handler refers to a local vector and would otherwise
    // answer later dialogs too.
    GDialogResponder::SetModalDialogHandler(nullptr);
    EXPECT_EQ(vNibs, std::vector<std::string>{"HelperLinearFitOptionsDlg"});
    vLines = Lines();
    // The line misses the squares by 2, -1, -2, -1 and 2, whose squares add up to 14; over 5 - 2 =
    // 3 degrees of freedom that is 14/3. D is 5 * 55 - 15 * 15 = 50.
    ASSERT_EQ(vLines.size(), 6u);
    // s^2 = 14/3 over D = 50: sqrt(5 s^2 / D) and sqrt(55 s^2 / D).
    EXPECT_NE(vLines[2].find(": 6.000 +/- 0.683"), std::string::npos) << vLines[2];
    EXPECT_NE(vLines[3].find(": -7.000 +/- 2.266"), std::string::npos) << vLines[3];

    // The model is drawn as a line of its colour across the graph's plot.
    const GRealRect bounds = pGraph->GetXBounds();
    std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(
        static_cast<int32_t>(bounds.Width() * 72), static_cast<int32_t>(bounds.Height() * 72));
    // The graph's areas are laid out for the recording context before it is drawn into them.
    pGraph->ResizeElementAreas(pTarget->GetContext());
    pGraph->XDrawSelf(pTarget->GetContext());
    // The widest stroke in the fit's colour is sought; strokes in other colours, such as axes and
    // data lines, do not count.
    double fWidest = 0;
    for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
        if (p.m_eKind == EXRecordedKind::kPolyline && p.m_vPoints.size() >= 2 &&
            p.m_LineColor == pModel->m_Color)
            fWidest = std::max(fWidest, std::fabs(p.m_vPoints.back().x - p.m_vPoints.front().x));
    EXPECT_GT(fWidest, bounds.Width() * 72 / 2);
}

namespace
{
// Where the paste goes, what is on the clipboard, and how Paste is chosen.
enum class EPasteTarget
{
    // Row 1 of a manual column that the test adds first, so the paste meets no values there.
    kEmptyManualColumnCell,
    // The first free row below the ten squares.
    kXRow11,
    // The last filled row across both columns, so the paste overwrites values and runs on below
    // them.
    kBlockX10ToY10,
};
enum class EPasteSource
{
    // Three rows of a single column, which arrive as one field to a line.
    kTablesCopyOfYRows1To3,
    kOtherProgramsText,
};
struct SPasteCase
{
    const char* m_pName;
    EPasteTarget m_eTarget;
    EPasteSource m_eSource;
    // Ctrl+V when true, else Edit > Paste; both have to give the same result.
    bool m_bByKey;
    // The table's columns after the paste.
    std::vector<std::vector<double>> m_vExpected;
};
void PrintTo(const SPasteCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkMainWindowTablePasteTest : public GGtkMainWindowSquaresTest,
                                     public testing::WithParamInterface<SPasteCase>
{
};

// Equality that NaN (an empty cell) takes part in.
bool SameCells(const std::vector<double>& a, const std::vector<double>& b)
{
    // This form of std::equal also compares the lengths, so columns of different length are
    // unequal. NaN does not equal itself, hence the second condition.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

TEST_P(GGtkMainWindowTablePasteTest, ClipboardTextFillsTheCellsFromTheSelectedOneAndUndoesInOneStep)
{
    const SPasteCase& row = GetParam();
    GtkClipboard* pClipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (row.m_eSource == EPasteSource::kTablesCopyOfYRows1To3)
    {
        DragOverCells(m_nYID, 0, m_nYID, 2);
        ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_COPY")));
        // This call runs the main loop until the clipboard answers and returns a copy, which the
        // test frees.
        gchar* pText = gtk_clipboard_wait_for_text(pClipboard);
        ASSERT_NE(pText, nullptr);
        EXPECT_STREQ(pText, "1\n4\n9");
        g_free(pText);
    }
    else
        gtk_clipboard_set_text(pClipboard, "11\t121\n12\t144", -1);

    uint64_t nColumnID = m_nXID;
    uint64_t nRow = 0;
    switch (row.m_eTarget)
    {
    case EPasteTarget::kEmptyManualColumnCell:
        // Adding a column opens its options dialog, which is answered OK with its record
        // unchanged.
        GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) { return 1L; });
        Controller().performMenuCommand(GDynamicMenus::ksDataAddManualColumn, nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        ASSERT_EQ(Table()->GetColumnIDVector().size(), 3u);
        nColumnID = Table()->GetColumnIDByIndex(2);
        // The table scrolls to show its new column.
        ASSERT_TRUE(TableShows(nColumnID, 0));
        DragOverCells(nColumnID, 0, nColumnID, 0);
        break;
    case EPasteTarget::kXRow11:
        // Rows count from 0 in the code and from 1 in the names, so row 11 is index 10.
        nRow = 10;
        DragOverCells(m_nXID, 10, m_nXID, 10);
        break;
    case EPasteTarget::kBlockX10ToY10:
        nRow = 9;
        DragOverCells(m_nXID, 9, m_nYID, 9);
        break;
    }
    ASSERT_TRUE(Table()->IsCellSelected(nRow, nColumnID));
    // Taken after the manual column has been added, so the undo has to bring back the table with
    // that column still in it.
    const std::vector<std::vector<double>> vBefore = TableValues();
    const auto TopStep = [this]
    {
        // An empty stack gives an empty label, since back() needs at least one step.
        return Brain()->m_UndoStack.empty() ? std::string()
                                            : GtkTest::Narrow(Brain()->m_UndoStack.back().m_sLabel);
    };
    // The last step so far is the typing.
    ASSERT_NE(TopStep(), Text(L"IDSX_TABLETEXTEDITPASTE"));

    if (row.m_bByKey)
        PressKey(m_pWindow->Window(), GDK_KEY_v, GDK_CONTROL_MASK);
    else
        ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_PASTE")));

    const std::vector<std::vector<double>> vAfter = TableValues();
    ASSERT_EQ(vAfter.size(), row.m_vExpected.size());
    for (std::size_t i = 0; i < vAfter.size(); ++i)
        EXPECT_TRUE(SameCells(vAfter[i], row.m_vExpected[i])) << "column " << i;
    EXPECT_TRUE(Table()->IsCellSelected(nRow, nColumnID)) << "the pasted cells are selected";
    ASSERT_EQ(TopStep(), Text(L"IDSX_TABLETEXTEDITPASTE"));
    // Edit > Undo names the paste, and one undo takes all of it back.
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT",
                                  Text(L"IDSX_MENU_EDIT_UNDO") + " " + Text(L"IDSX_TABLETEXTEDITPASTE")));
    const std::vector<std::vector<double>> vUndone = TableValues();
    // A paste of two fields a line into the last column adds one more column; the undo has to
    // remove that column too, not just its values.
    EXPECT_EQ(vUndone.size(), vBefore.size());
    // A wrong number of columns does not end the test, so the loop is held to the shorter of the
    // two.
    for (std::size_t i = 0; i < vBefore.size() && i < vUndone.size(); ++i)
        EXPECT_TRUE(SameCells(vUndone[i], vBefore[i])) << "column " << i;
}

// In the block cases the clipboard's shape decides and not the selection's. The single column 1,
// 4, 9 goes into X from row 10 to row 12 and leaves Y's 100 alone. The text with two fields a line
// puts 11 and 12 into X and 121 and 144 into Y, from row 10 on.
INSTANTIATE_TEST_SUITE_P(
    Pastes, GGtkMainWindowTablePasteTest,
    testing::Values(
        // A single column copied from the table fills the new column from its first cell.
        SPasteCase{"OwnCopyIntoAnEmptyManualColumnFromTheMenu",
                   EPasteTarget::kEmptyManualColumnCell,
                   EPasteSource::kTablesCopyOfYRows1To3,
                   false,
                   {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100}, {1, 4, 9}}},
        // Two fields a line: the second goes into one more new column beside it.
        SPasteCase{
            "OtherTextIntoAnEmptyManualColumnByKey",
            EPasteTarget::kEmptyManualColumnCell,
            EPasteSource::kOtherProgramsText,
            true,
            {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100}, {11, 12}, {121, 144}}},
        SPasteCase{
            "OtherTextAtXRow11FromTheMenu",
            EPasteTarget::kXRow11,
            EPasteSource::kOtherProgramsText,
            false,
            {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, 144}}},
        SPasteCase{"OwnCopyAtXRow11ByKey",
                   EPasteTarget::kXRow11,
                   EPasteSource::kTablesCopyOfYRows1To3,
                   true,
                   {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 4, 9}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100}}},
        SPasteCase{"OwnCopyIntoTheBlockX10ToY10FromTheMenu",
                   EPasteTarget::kBlockX10ToY10,
                   EPasteSource::kTablesCopyOfYRows1To3,
                   false,
                   {{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 4, 9}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100}}},
        SPasteCase{"OtherTextIntoTheBlockX10ToY10ByKey",
                   EPasteTarget::kBlockX10ToY10,
                   EPasteSource::kOtherProgramsText,
                   true,
                   {{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, {1, 4, 9, 16, 25, 36, 49, 64, 81, 121, 144}}}));

// A run of rows dragged in the table, and the statistics box the graph then makes.
struct SRowsCase
{
    const char* m_pName;
    // When true the drag starts in the X column and covers both; otherwise it stays in Y.
    bool m_bBothColumns;
    // Rows from 0. The start may be larger than the end, for a drag upwards.
    uint64_t m_nFromRow;
    uint64_t m_nToRow;
};
void PrintTo(const SRowsCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkMainWindowTableSelectionTest : public GGtkMainWindowSquaresTest,
                                         public testing::WithParamInterface<SRowsCase>
{
};

// The cases drag over the same rows in different ways, down, up and across both columns, so one
// set of expected figures serves them all.
TEST_P(GGtkMainWindowTableSelectionTest, RowsDraggedInTheTableAreTheRowsOfTheGraphsStatistics)
{
    const SRowsCase& row = GetParam();
    DragOverCells(row.m_bBothColumns ? m_nXID : m_nYID, row.m_nFromRow, m_nYID, row.m_nToRow);
    for (uint64_t i = 2; i <= 6; ++i)
        ASSERT_TRUE(Table()->IsCellSelected(i, m_nYID)) << i;
    // The row after the last one dragged over must stay out of the selection, or the count and the
    // mean would be off.
    ASSERT_FALSE(Table()->IsCellSelected(7, m_nYID));
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_ANALYZE", Text(L"IDSX_MENU_ANALYZE_STATISTICS")));
    const std::vector<GStdObject*> vBoxes =
        Graph()->GetSubordinateObjects(kStdObjectTypePageHelperDataStatistics);
    ASSERT_EQ(vBoxes.size(), 1u);
    auto* pBox = dynamic_cast<GUIHelperData*>(vBoxes.front());
    ASSERT_NE(pBox, nullptr);
    std::string sLines;
    for (const cppstring& sLine : pBox->GetDisplayStrings())
        sLines += GtkTest::Narrow(sLine) + "\n";
    // Rows 3 to 7 of Y hold 9, 16, 25, 36 and 49: their sum of 135 over 5 gives 27. The squared
    // deviations add up to 1014, and the root of 1014 / 4 is 15.92, the deviation of a sample.
    EXPECT_NE(sLines.find(Text(L"IDSX_MEAN") + "27.00"), std::string::npos) << sLines;
    EXPECT_NE(sLines.find(Text(L"IDSX_SDEV") + "15.92"), std::string::npos) << sLines;
    EXPECT_NE(sLines.find(Text(L"IDSX_NUMPOINTS") + "5"), std::string::npos) << sLines;
}

INSTANTIATE_TEST_SUITE_P(Drags, GGtkMainWindowTableSelectionTest,
                         testing::Values(SRowsCase{"YRows3To7", false, 2, 6},
                                         SRowsCase{"YRows7UpTo3", false, 6, 2},
                                         SRowsCase{"BlockX3ToY7", true, 2, 6}));
} // namespace

namespace
{
// Presses and releases sent through the X server arrive as core events, which GDK reads only when it was
// opened for them.
class GGtkMainWindowPointerTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        // Set ahead of the base class's set-up, since GDK looks at the variable when it opens the
        // display. The FALSE leaves a value that is already set as it is.
        g_setenv("GDK_CORE_DEVICE_EVENTS", "1", FALSE);
        GGtkMainWindowTest::SetUp();
    }
};
} // namespace

// A drag from the top of the table's scroll bar, let go above the page (over the menu bar, whose widget the
// window system hands the release to): the page never hears the release, and yet the next click reaches
// the graph it is on.
TEST_F(GGtkMainWindowPointerTest, AScrollBarDragLetGoOffThePageLeavesTheNextClickToThePage)
{
    ASSERT_NE(Table(), nullptr);
    ASSERT_NE(Graph(), nullptr);
    ASSERT_TRUE(TableShows(Table()->GetColumnIDByIndex(0), 0));
    ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
    GtkWidget* pTop = GTK_WIDGET(m_pWindow->Window());
    GdkWindow* pTopWindow = gtk_widget_get_window(pTop);
    // Turns a point of the drawing area into one of the top-level window, which the simulated
    // button events are given in.
    const auto InWindow = [&](const SRealPoint& inArea)
    {
        gint x = 0;
        gint y = 0;
        gtk_widget_translate_coordinates(Widget()->GetArea(), pTop, static_cast<gint>(inArea.x),
                                         static_cast<gint>(inArea.y), &x, &y);
        return std::make_pair(x, y);
    };
    // The event goes through the window system, which decides itself which widget gets it; that is
    // what lets the release go astray below.
    const auto Simulate = [&](const std::pair<gint, gint>& at, GdkModifierType eState, GdkEventType eType)
    { gdk_test_simulate_button(pTopWindow, at.first, at.second, 1, eState, eType); };
    const GRealRect table = Table()->GetXBounds();
    const GRealRect bar = Table()->GetElementAreaMap()[L"GXE_TableVerticalScrollbar"].m_Rect;
    // The bar's area is measured from the table's corner, so the table's place is added. The point
    // is in the middle of the bar's width and 0.05 in below its top.
    const SRealPoint from = WidgetPoint(table.left + (bar.left + bar.right) / 2, table.top + bar.top + 0.05);
    Simulate(InWindow(from), GdkModifierType(0), GDK_BUTTON_PRESS);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Page()->m_bMouseDown; })) << "the press reached the table";
    // The drag goes upwards, first to half the height and then to 4 pixels above the drawing area.
    for (const double y : {from.y / 2, -4.0})
        Send(GDK_MOTION_NOTIFY, SRealPoint{from.x, y}, 0, GDK_BUTTON1_MASK);
    // Half of the drawing area's distance from the window's top: with the area starting at 60, the
    // release is at 30, above the page.
    const std::pair<gint, gint> offThePage{InWindow(from).first, InWindow(SRealPoint{0, 0}).second / 2};
    ASSERT_GT(offThePage.second, 0);
    Simulate(offThePage, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
    GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(100));

    const GRealRect graph = Graph()->GetXBounds();
    const std::pair<gint, gint> onTheGraph =
        InWindow(WidgetPoint((graph.left + graph.right) / 2, (graph.top + graph.bottom) / 2));
    // The press carries no button in its state, as the earlier release has left none held down.
    Simulate(onTheGraph, GdkModifierType(0), GDK_BUTTON_PRESS);
    Simulate(onTheGraph, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
    // Both halves matter: the graph took the click, and the page is no longer waiting for a
    // release.
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return Graph()->m_bSelected && !Page()->m_bMouseDown; }));
    EXPECT_FALSE(Table()->m_bSelected);
}

TEST_F(GGtkMainWindowTest, AnInsertedPictureMarksAPointWhereItsAddPointButtonAndThenTheImageAreClicked)
{
    ClearNewExperimentsPage();
    // A plain light image, and the panel that picks it.
    const SColor pale{0xF000, 0xF000, 0xC000, 0xFFFF, EColor(-1)};
    const std::string sImage = TempFile("picture.png");
    {
        // 216 by 144 points is 3 by 2 in at 72 to the inch, the size of the rectangle that fills
        // the image.
        auto pImage = GXDrawingTarget::MakeImage(216, 144);
        GXStPen pen(pImage->GetContext(), pale, 0.0, kTickStyleSolid, pale, kFillStyleFilled);
        pen.OSRectangle(GRealRect(0, 0, 3, 2));
        ASSERT_TRUE(pImage->WritePNG(sImage));
    }
    // Stands in for the file panel and answers with the path of the image just written.
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest&) { return std::optional<cppstring>(GCodecvtUTF8::FileNameToWide(sImage)); });
    Controller().performMenuCommand(GDynamicMenus::ksInsertPictureStdAnalysis, nullptr);
    GPanelResponder::SetPanelHandler(nullptr);
    const std::vector<uint64_t> vPictures = Page()->GetChildIDVectorByType(kStdObjectTypePageQTPicture);
    ASSERT_EQ(vPictures.size(), 1u);
    auto* pPicture = dynamic_cast<GUIQuickTimePicture*>(Page()->GetChildPtrByID(vPictures.front()));
    ASSERT_NE(pPicture, nullptr);
    ASSERT_TRUE(pPicture->m_bFileFound);
    ASSERT_TRUE(pPicture->IsVAControlVisible());
    GVideoAnalysis* pAnalysis = pPicture->GetVideoAnalysis();

    // The widget's point of a point of the picture.
    const auto OnScreen = [&](const SRealPoint& p)
    {
        // Two conversions in a row: from the picture's coordinates to the page's, then to the
        // widget's.
        const SRealPoint page = pPicture->XConvertObjectToPagePoint(p);
        return WidgetPoint(page.x, page.y);
    };

    // Drawn once, the analysis bar's buttons stand in its area.
    const GXControl* pAddButton = nullptr;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            // The buttons get their places when the picture is drawn, so each try draws first and
            // then looks whether the button lies inside the bar's area.
            Shoot();
            pAddButton = pPicture->m_pVAController->GetControlByID(5762);
            return pAddButton != nullptr && pPicture->m_ElementAreas.at(GUIQuickTime::kGXE_PictureVAControl)
                                                .m_Rect.IsInside(pAddButton->m_Bounds.Center());
        }));
    const SRealPoint button = OnScreen(pAddButton->m_Bounds.Center());
    Send(GDK_BUTTON_PRESS, button, 1);
    Send(GDK_BUTTON_RELEASE, button, 1);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return pAnalysis->m_eMode == kVAModeAddPoint; }));

    const GRealRect content = pPicture->GetMovieRect();
    // A third across and half way down: off the centre, so that a point marked at a default place
    // would not pass.
    const SRealPoint mark{content.left + content.Width() / 3, content.top + content.Height() / 2};
    const SRealPoint at = OnScreen(mark);
    // Colours alike but for the edges' blending; the pixels of a colour round the mark.
    const auto Near = [](uint32_t a, uint32_t b)
    {
        // Each of the three colour bytes may differ by up to 0x30, which is 48 of 255.
        for (int nShift : {0, 8, 16})
            if (std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > 0x30)
                return false;
        return true;
    };
    const auto MarkerPixels = [&](const GtkTest::SWidgetShot& shot, uint32_t nColor)
    {
        int n = 0;
        // A tenth of an inch in widget pixels, 7.2 at scale 1, as half the side of the square that
        // is searched.
        const double fRadius = 0.1 * 72 * Widget()->GetScale();
        for (int y = int(at.y - fRadius); y <= int(at.y + fRadius); ++y)
            for (int x = int(at.x - fRadius); x <= int(at.x + fRadius); ++x)
                n += Near(shot.At(x, y), nColor) ? 1 : 0;
        return n;
    };
    Send(GDK_BUTTON_PRESS, at, 1);
    Send(GDK_BUTTON_RELEASE, at, 1);
    const auto Column = [&](bool bY) -> const GColumn*
    {
        // There is no point series until the first point has been marked, and the null tells the
        // wait to go on.
        if (pAnalysis->m_vPointSeries.empty())
            return nullptr;
        const VAPointSeries& series = pAnalysis->m_vPointSeries.front();
        return Brain()->m_pDataWorld->GetColumn(bY ? series.m_nYColumnID : series.m_nXColumnID);
    };
    // Exactly one cell: the click must mark one point, not one for the press and another for the
    // release.
    ASSERT_TRUE(
        GtkTest::RunLoopUntil([&] { return Column(false) != nullptr && Column(false)->GetNumCells() == 1; }));
    const GColumn* pY = Column(true);
    ASSERT_NE(pY, nullptr);
    // Colours have 16 bits a channel and the shot has 8, so the upper byte is kept: 0xF000 becomes
    // 0xF0, and the pale colour 0xF0F0C0.
    const uint32_t nMarker = (uint32_t(pY->m_Color.red >> 8) << 16) |
                             (uint32_t(pY->m_Color.green >> 8) << 8) | (pY->m_Color.blue >> 8);
    const uint32_t nPale =
        (uint32_t(pale.red >> 8) << 16) | (uint32_t(pale.green >> 8) << 8) | (pale.blue >> 8);
    ASSERT_FALSE(Near(nMarker, nPale)) << "the marker shows on the image";
    // The point is where the image was clicked, and the screen shows its marker there.
    double x = NAN;
    double y = NAN;
    ASSERT_TRUE(Column(false)->GetValidCellValue(0, &x, true));
    ASSERT_TRUE(pY->GetValidCellValue(0, &y, true));
    // The stored values are in the analysis's own coordinates, so they are converted back before
    // they are compared with the place of the click.
    const SRealPoint marked = pAnalysis->ConvertVAPointToPagePoint(SRealPoint{x, y});
    EXPECT_NEAR(marked.x, mark.x, 0.05);
    EXPECT_NEAR(marked.y, mark.y, 0.05);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return MarkerPixels(Shoot(), nMarker) > 0; }));
    // Away from the mark the image shows its own colour.
    const SRealPoint away = OnScreen(SRealPoint{content.left + 2 * content.Width() / 3, mark.y});
    // The point at two thirds across is well away from the marker, which shows that the image
    // itself is drawn and not covered by the marker's colour.
    EXPECT_TRUE(Near(Shoot().At(int(away.x), int(away.y)), nPale));
}

// A CSV file whose columns no graph of the page suits gets a graph of its own, made as the last graph was
// made: its left axis kept the range of the last graph's data, as the later requests of its own mode only
// widen the axis, and the request to its own data, made before the graph was first laid out, gave way to
// them.
TEST_F(GGtkMainWindowTest, ACSVFileImportedBesideAGraphOfOtherDataGetsAGraphSpanningItsData)
{
    // Writes the text to a file, imports it through the menu command, and then delivers the
    // messages and draws, so that a graph's axes have been set by the time it returns.
    const auto Import = [&](const char* pName, const std::string& sText)
    {
        const std::string sPath = TempFile(pName);
        WriteFileBytes(sPath, sText);
        GPanelResponder::SetPanelHandler(
            [&](const SPanelRequest&)
            { return std::optional<cppstring>(GCodecvtUTF8::FileNameToWide(sPath)); });
        AppController().performMenuCommand(GDynamicMenus::ksFileImportCSV, nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    };
    const auto Graphs = [&]
    {
        std::vector<GUIGraph2D*> vGraphs;
        // The graphs come in the order of the page's children, so the one made by an import is
        // found after the one there before.
        for (uint64_t nID : Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian))
            vGraphs.push_back(dynamic_cast<GUIGraph2D*>(Page()->GetChildPtrByID(nID)));
        return vGraphs;
    };
    ASSERT_EQ(Graphs().size(), 1u);
    Import("heights.csv", "Time,Height\n0,-26\n1,-10\n2,4\n3,16\n");
    // The first file's columns suit the graph already on the page, so no second one is made and
    // its left axis takes in -26 to 16.
    ASSERT_EQ(Graphs().size(), 1u);
    EXPECT_LE(Graphs()[0]->m_fLeftMin, -26);
    EXPECT_GE(Graphs()[0]->m_fLeftMax, 16);

    Import("volts.csv", "Angle,Voltage\n0,-4.79\n1,0.5\n2,4.17\n3,1\n");
    ASSERT_EQ(Graphs().size(), 2u);
    const GUIGraph2D* pNew = Graphs()[1];
    // The data column behind the new graph's first trace; its name shows that the graph plots the
    // second file and not the heights.
    const GColumn* pVoltage = Brain()->m_pDataWorld->GetColumn(pNew->GetTraceIDs(false).at(0));
    ASSERT_NE(pVoltage, nullptr);
    EXPECT_EQ(pVoltage->GetName(), L"Voltage");
    // Spanning the data with a margin, not the heights' range.
    EXPECT_LE(pNew->m_fLeftMin, -4.79);
    EXPECT_GE(pNew->m_fLeftMax, 4.17);
    // The voltages span 4.17 + 4.79 = 8.96, so the axis may cover at most 17.92. An axis that
    // still took in the heights from -26 to 16 would cover 42 and fail.
    EXPECT_LT(pNew->m_fLeftMax - pNew->m_fLeftMin, 2 * (4.17 + 4.79))
        << pNew->m_fLeftMin << " to " << pNew->m_fLeftMax;
}
