#include "Platform/Window/GGtkMainWindow.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GAxis.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIOvalAndRect.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Shell/ScriptedCoreLink.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using GtkTest::PressKey;

struct SMenuFileKeyCase
{
    const char* m_pName;
    guint m_nKeyval;
    guint m_nState;
    // What the command asks of the core; most commands first end the edits ("app 598").
    std::vector<std::string> m_vLog;
};

void PrintTo(const SMenuFileKeyCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}
} // namespace

// Every key the menu file names, as the user types it into the window.
class GGtkMainWindowMenuFileKeyTest : public GGtkMainWindowTest,
                                      public testing::WithParamInterface<SMenuFileKeyCase>
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(Table(), nullptr);
        m_nColumnID = Table()->GetColumnIDByIndex(0);
        ASSERT_TRUE(TableShows(m_nColumnID, 0));
        ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
    }
    // The page has the keyboard and no edit is open.
    void FocusThePage()
    {
        GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
        gtk_widget_grab_focus(Widget()->GetArea());
    }
    // A click on the table's first cell opens it for typing.
    void EditACell()
    {
        ASSERT_TRUE(TableShows(m_nColumnID, 0));
        DragOverCells(m_nColumnID, 0, m_nColumnID, 0);
        ASSERT_TRUE(Table()->IsEditActive());
        ASSERT_TRUE(GTK_IS_ENTRY(gtk_window_get_focus(m_pWindow->Window())));
    }

    uint64_t m_nColumnID = 0;
};

TEST_P(GGtkMainWindowMenuFileKeyTest, ActsAsItsCommandOnThePageAndNotWhileACellIsEdited)
{
    const SMenuFileKeyCase& c = GetParam();
    FocusThePage();
    {
        StScriptedCore core;
        PressKey(m_pWindow->Window(), c.m_nKeyval, c.m_nState);
        EXPECT_EQ(core->m_vLog, c.m_vLog);
    }
    EditACell();
    {
        StScriptedCore core;
        PressKey(m_pWindow->Window(), c.m_nKeyval, c.m_nState);
        EXPECT_EQ(core->m_vLog, std::vector<std::string>{});
    }
}

// While a run waits for a key press, a key without Ctrl, Alt or Super fires it and does nothing else,
// wherever the focus is, a cell being edited included; a key with Ctrl acts as its command.
TEST_P(GGtkMainWindowMenuFileKeyTest, WhileARunWaitsForAKeyItFiresTheRunAndDoesNothingElse)
{
    const SMenuFileKeyCase& c = GetParam();
    const bool bPlain = (c.m_nState & GDK_CONTROL_MASK) == 0;
    const std::vector<std::string> vFired{"obj 4: 281"};
    GtkWindow* pWindow = m_pWindow->Window();
    const auto PressWhileARunWaits = [&]
    {
        StScriptedCore core;
        core->m_Answers.m_bKeyboardTrigger = true;
        PressKey(pWindow, c.m_nKeyval, c.m_nState);
        return core->m_vLog;
    };
    FocusThePage();
    EXPECT_EQ(PressWhileARunWaits(), bPlain ? vFired : c.m_vLog) << "on the page";
    gtk_window_set_focus(pWindow, nullptr);
    EXPECT_EQ(PressWhileARunWaits(), bPlain ? vFired : c.m_vLog) << "with no focus";
    EditACell();
    GtkWidget* pEntry = gtk_window_get_focus(pWindow);
    const std::string sText = gtk_entry_get_text(GTK_ENTRY(pEntry));
    EXPECT_EQ(PressWhileARunWaits(), bPlain ? vFired : std::vector<std::string>{}) << "in an edited cell";
    ASSERT_EQ(gtk_window_get_focus(pWindow), pEntry) << "the edit goes on";
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), sText);
}

// Shift pressed on its way to a capital or a back tab is no key of its own: the run waits on.
TEST_F(GGtkMainWindowMenuFileKeyTest, AModifierPressedAloneLeavesAWaitingRunWaiting)
{
    GtkWindow* pWindow = m_pWindow->Window();
    for (const bool bOnThePage : {true, false})
    {
        SCOPED_TRACE(bOnThePage ? "on the page" : "with no focus");
        if (bOnThePage)
            FocusThePage();
        else
            gtk_window_set_focus(pWindow, nullptr);
        StScriptedCore core;
        core->m_Answers.m_bKeyboardTrigger = true;
        GdkEvent* pShift = GtkTest::NewKeyEvent(gtk_widget_get_window(GTK_WIDGET(pWindow)), GDK_KEY_Shift_L);
        pShift->key.is_modifier = 1;
        gtk_widget_event(GTK_WIDGET(pWindow), pShift);
        gdk_event_free(pShift);
        EXPECT_EQ(core->m_vLog, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GGtkMainWindowMenuFileKeyTest,
    testing::Values(
        SMenuFileKeyCase{"Tab", GDK_KEY_Tab, 0, {"deliver", "app 598", "app 430"}},
        SMenuFileKeyCase{"ShiftTab", GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, {"deliver", "app 598", "app 431"}},
        SMenuFileKeyCase{"Delete", GDK_KEY_Delete, 0, {"deliver", "app 21"}},
        SMenuFileKeyCase{"Backspace", GDK_KEY_BackSpace, 0, {"deliver", "app 21"}},
        SMenuFileKeyCase{"F1", GDK_KEY_F1, 0, {"help 0"}},
        SMenuFileKeyCase{"F11", GDK_KEY_F11, 0, {"deliver", "app 598", "toggleFullScreen"}},
        SMenuFileKeyCase{"CtrlShiftZ", GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, {"app 583"}}),
    [](const testing::TestParamInfo<SMenuFileKeyCase>& info) { return info.param.m_pName; });

// The new experiment's graph and table, and a rectangle put first on the page.
TEST_F(GGtkMainWindowMenuFileKeyTest, TabMovesTheSelectionDeleteDeletesInOneUndoStepAndCtrlShiftZRedoes)
{
    auto* pRectangle = AddObject<GUIOvalAndRect>(kStdObjectTypePageRectangle, GRealRect(1, 1, 2, 2));
    ASSERT_NE(pRectangle, nullptr);
    FocusThePage();
    GtkWindow* pWindow = m_pWindow->Window();
    const auto ClickTheGraph = [&]
    {
        const GRealRect bounds = Graph()->GetXBounds();
        const SRealPoint at = WidgetPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
        ASSERT_TRUE(Graph()->XIsSelected());
    };
    const auto OnlySelected = [&](const GUIObject* pObject)
    {
        const std::vector<GUIObject*> vSelected = Page()->GetListOfSelected(kStdObjectTypeNone);
        return vSelected.size() == 1 && vSelected.front() == pObject;
    };
    // Selecting brings the object to the front, so the page's order changes with each step: the one
    // before the graph first, then the one after that.
    ClickTheGraph();
    const GUIObject* pPrevious = Page()->GetPreviousObject();
    ASSERT_NE(pPrevious, Graph());
    PressKey(pWindow, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
    EXPECT_TRUE(OnlySelected(pPrevious));
    const GUIObject* pNext = Page()->GetNextObject();
    ASSERT_NE(pNext, pPrevious);
    PressKey(pWindow, GDK_KEY_Tab);
    EXPECT_TRUE(OnlySelected(pNext));

    const size_t nSteps = Brain()->m_UndoStack.size();
    for (const guint nKey : {GDK_KEY_Delete, GDK_KEY_BackSpace})
    {
        SCOPED_TRACE(gdk_keyval_name(nKey));
        ClickTheGraph();
        PressKey(pWindow, nKey);
        EXPECT_EQ(Graph(), nullptr);
        EXPECT_NE(Table(), nullptr);
        EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
        PressKey(pWindow, GDK_KEY_z, GDK_CONTROL_MASK);
        ASSERT_NE(Graph(), nullptr);
        EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
    }
    PressKey(pWindow, GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(Graph(), nullptr);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    PressKey(pWindow, GDK_KEY_z, GDK_CONTROL_MASK);
    ASSERT_NE(Graph(), nullptr);

    // A cell being edited keeps the keys: the graph stays, the typing is the cell's, the step to redo
    // stays.
    EditACell();
    const size_t nRedoSteps = Brain()->m_RedoStack.size();
    ASSERT_EQ(nRedoSteps, 1u);
    PressKey(pWindow, GDK_KEY_7);
    PressKey(pWindow, GDK_KEY_8);
    PressKey(pWindow, GDK_KEY_BackSpace);
    PressKey(pWindow, GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    GtkWidget* pEntry = gtk_window_get_focus(pWindow);
    ASSERT_TRUE(GTK_IS_ENTRY(pEntry));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), "7");
    EXPECT_EQ(Brain()->m_RedoStack.size(), nRedoSteps);
    EXPECT_NE(Graph(), nullptr);
}

namespace
{
// What the user clicks while an audio graph plays, before Escape.
enum class EClicked
{
    kTheGraph,
    // Its base axis's end value, which opens it for typing.
    kTheGraphsAxisEnd,
    // A cell, which opens it for typing.
    kATableCell,
    // A drag over cells, which selects them: the table has the keys.
    kTheTablesCells,
    // A double-click on the graph, which opens its options; Escape is pressed there.
    kTheGraphTwice,
};

struct SAudioGraphCase
{
    const char* m_pName;
    EClicked m_eClicked;
};

void PrintTo(const SAudioGraphCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}
} // namespace

// File > Start Audio Graphs plays the squares' trace; the item reads Stop while it plays, and one Escape
// stops it whatever was clicked, the key going on to what has it (an edit ends, a dialog closes).
class GGtkMainWindowAudioGraphsTest : public GGtkMainWindowSquaresTest,
                                      public testing::WithParamInterface<SAudioGraphCase>
{
protected:
    bool Playing() const { return Brain()->m_pAccessibility->IsPlayingAudioTrace(); }
    // The item's label as the File menu shows it on opening; the menu closes again.
    std::string AudioGraphsItem()
    {
        GtkWidget* pItem = MenuItem(L"IDSX_MENU_FILE", GDynamicMenus::ksFileAccessibilityAudioGraphs);
        if (pItem == nullptr)
            return "no item";
        const std::string sLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
        gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        return sLabel;
    }
    void Click(const GRealRect& r)
    {
        const SRealPoint at = WidgetPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
    }
    // Two clicks within the double-click time.
    void DoubleClick(const GRealRect& r)
    {
        const SRealPoint at = WidgetPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
        m_nTime += 1000;
        for (const guint32 nAt : {m_nTime, m_nTime + 80})
        {
            GtkTest::SendPointer(Widget()->GetArea(), GDK_BUTTON_PRESS, at.x, at.y, 1, 0, nAt);
            GtkTest::SendPointer(Widget()->GetArea(), GDK_BUTTON_RELEASE, at.x, at.y, 1, GDK_BUTTON1_MASK,
                                 nAt + 40);
        }
    }
};

TEST_P(GGtkMainWindowAudioGraphsTest, TheItemReadsStopWhileItPlaysAndOneEscapeStopsItWhateverWasClicked)
{
    GAccessibility* pAccessibility = Brain()->m_pAccessibility;
    ASSERT_NE(pAccessibility, nullptr);
    // The longest playback: it goes on until it is stopped, however slowly the test runs.
    pAccessibility->m_nPlaybackLengthIndex = pAccessibility->m_PlaybackLengths.size() - 1;
    const std::string sStart = Text(L"IDSX_MENU_FILE_ACCESSIBILITY_START_AUDIO_GRAPHS");
    EXPECT_EQ(AudioGraphsItem(), sStart);
    EXPECT_EQ(ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileAccessibilityAudioGraphs), sStart);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(AudioGraphsItem(), Text(L"IDSX_MENU_FILE_ACCESSIBILITY_STOP_AUDIO_GRAPHS"));

    GtkWidget* pArea = Widget()->GetArea();
    GtkWindow* pWindow = m_pWindow->Window();
    switch (GetParam().m_eClicked)
    {
    case EClicked::kTheGraph:
        Click(Graph()->GetXBounds());
        ASSERT_TRUE(Graph()->XIsSelected());
        break;
    case EClicked::kTheGraphsAxisEnd:
    {
        const GXElementArea* pEnd = Graph()->m_BaseAxis.Area(GAxis::kAreaEditMax);
        ASSERT_NE(pEnd, nullptr);
        // The graph's areas lie in its own frame.
        const GRealRect graph = Graph()->GetXBounds();
        GRealRect end = pEnd->m_Rect;
        end.Offset(graph.left, graph.top);
        Click(end);
        ASSERT_NE(gtk_window_get_focus(pWindow), pArea) << "no edit of the axis's end";
        break;
    }
    case EClicked::kATableCell:
        DragOverCells(m_nXID, 0, m_nXID, 0);
        ASSERT_TRUE(Table()->IsEditActive());
        break;
    case EClicked::kTheTablesCells:
        DragOverCells(m_nXID, 0, m_nXID, 2);
        ASSERT_TRUE(Table()->IsCellSelected(2, m_nXID));
        ASSERT_FALSE(Table()->IsEditActive());
        break;
    case EClicked::kTheGraphTwice:
    {
        bool bClosed = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pDialog = ModalDriver::ModalWindow();
                ASSERT_NE(pDialog, nullptr);
                GtkTest::PressKey(GTK_WINDOW(pDialog), GDK_KEY_Escape);
                bClosed = !gtk_widget_get_visible(pDialog);
            });
        DoubleClick(Graph()->GetXBounds());
        GMessenger::DeliverAllPendingMessages();
        ASSERT_TRUE(bClosed) << "no options, or Escape left them open";
        // The one Escape, in the dialog, stopped the sound too.
        EXPECT_FALSE(Playing());
        EXPECT_EQ(AudioGraphsItem(), sStart);
        return;
    }
    }
    ASSERT_TRUE(Playing());
    GtkTest::PressKey(pWindow, GDK_KEY_Escape);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(gtk_window_get_focus(pWindow), pArea) << "the edit goes on";
    EXPECT_EQ(AudioGraphsItem(), sStart);
}

INSTANTIATE_TEST_SUITE_P(AudioGraphs, GGtkMainWindowAudioGraphsTest,
                         testing::Values(SAudioGraphCase{"TheGraph", EClicked::kTheGraph},
                                         SAudioGraphCase{"TheGraphsAxisEnd", EClicked::kTheGraphsAxisEnd},
                                         SAudioGraphCase{"ATableCell", EClicked::kATableCell},
                                         SAudioGraphCase{"TheTablesCells", EClicked::kTheTablesCells},
                                         SAudioGraphCase{"TheGraphTwice", EClicked::kTheGraphTwice}),
                         [](const testing::TestParamInfo<SAudioGraphCase>& info)
                         { return info.param.m_pName; });

namespace
{
// The page area as the X server holds it, once everything queued has been drawn: the pixels the user sees.
std::vector<uint32_t> OnScreen(GtkWidget* pArea)
{
    GdkWindow* pWindow = gtk_widget_get_window(pArea);
    GdkFrameClock* pClock = gtk_widget_get_frame_clock(pArea);
    // Settled when a few passes of the loop bring no event and no new frame.
    int nQuiet = 0;
    gint64 nLastFrame = -1;
    GtkTest::RunLoopUntil(
        [&]
        {
            GMessenger::DeliverAllPendingMessages();
            gdk_display_sync(gdk_window_get_display(pWindow));
            const gint64 nFrame = pClock != nullptr ? gdk_frame_clock_get_frame_counter(pClock) : 0;
            nQuiet = !gtk_events_pending() && nFrame == nLastFrame ? nQuiet + 1 : 0;
            nLastFrame = nFrame;
            return nQuiet >= 5;
        });
    // Read from the X server, which holds what the screen shows.
    GtkWidget* pTop = gtk_widget_get_toplevel(pArea);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(pArea, pTop, 0, 0, &x, &y);
    GdkWindow* pTopWindow = gtk_widget_get_window(pTop);
    Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(pTopWindow));
    const int nWidth = gtk_widget_get_allocated_width(pArea);
    const int nHeight = gtk_widget_get_allocated_height(pArea);
    std::vector<uint32_t> vPixels;
    XImage* pImage = XGetImage(pDisplay, GDK_WINDOW_XID(pTopWindow), x, y, static_cast<unsigned>(nWidth),
                               static_cast<unsigned>(nHeight), AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return vPixels;
    for (int row = 0; row < nHeight; ++row)
        for (int column = 0; column < nWidth; ++column)
            vPixels.push_back(static_cast<uint32_t>(XGetPixel(pImage, column, row) & 0xFFFFFF));
    XDestroyImage(pImage);
    return vPixels;
}

// Where two shots differ, as a box, for the failure's message.
std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int nWidth)
{
    if (a.size() != b.size())
        return "shots of different sizes";
    int x0 = nWidth, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
        {
            const int x = static_cast<int>(i) % nWidth;
            const int y = static_cast<int>(i) / nWidth;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    return x1 < 0 ? "none"
                  : std::to_string(x1 - x0 + 1) + " x " + std::to_string(y1 - y0 + 1) + " at (" +
                        std::to_string(x0) + ", " + std::to_string(y0) + ")";
}

class GGtkMainWindowAudioGraphsRedrawTest : public GGtkMainWindowSquaresTest
{
protected:
    // Grey pixels drawn by the X server itself between two points of the page area, past the program's
    // drawing.
    static void LeaveGreyOnTheScreen(GtkWidget* pArea, const SRealPoint& from, const SRealPoint& to)
    {
        GtkWidget* pTop = gtk_widget_get_toplevel(pArea);
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(pArea, pTop, static_cast<int>(from.x), static_cast<int>(from.y), &x,
                                         &y);
        GdkWindow* pWindow = gtk_widget_get_window(pTop);
        Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(pWindow));
        const Window window = GDK_WINDOW_XID(pWindow);
        GC pGC = XCreateGC(pDisplay, window, 0, nullptr);
        XSetForeground(pDisplay, pGC, 0xF6F5F4);
        // Over the page area's own window too, if it has one.
        XSetSubwindowMode(pDisplay, pGC, IncludeInferiors);
        XFillRectangle(pDisplay, window, pGC, x, y, static_cast<unsigned>(to.x - from.x),
                       static_cast<unsigned>(to.y - from.y));
        XFreeGC(pDisplay, pGC);
        XSync(pDisplay, False);
    }
};
} // namespace

// The File menu opens over the page to start the audio graphs and again to stop them; whatever was left
// undrawn on the screen meanwhile, the page shows on the screen what it showed before once they stop.
TEST_F(GGtkMainWindowAudioGraphsRedrawTest, AfterStopAudioGraphsThePageOnTheScreenIsAsBeforeStart)
{
    GiveBrainItsController();
    GAccessibility* pAccessibility = Brain()->m_pAccessibility;
    ASSERT_NE(pAccessibility, nullptr);
    pAccessibility->m_nPlaybackLengthIndex = pAccessibility->m_PlaybackLengths.size() - 1;
    GtkWidget* pArea = Widget()->GetArea();
    const int nWidth = gtk_widget_get_allocated_width(pArea);
    const std::vector<uint32_t> vBefore = OnScreen(pArea);
    ASSERT_FALSE(vBefore.empty());
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileAccessibilityAudioGraphs);
    ASSERT_TRUE(pAccessibility->IsPlayingAudioTrace());
    OnScreen(pArea);
    // What a menu or a dialog left over the graph while the tones played, which no drawing of the page
    // has covered yet: a grey rectangle on the screen.
    const GRealRect graph = Graph()->GetXBounds();
    LeaveGreyOnTheScreen(pArea, WidgetPoint(graph.left + 0.5, graph.top + 0.5),
                         WidgetPoint(graph.left + 4, graph.top + 2.5));
    ASSERT_FALSE(OnScreen(pArea) == vBefore) << "no grey rectangle on the screen";
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileAccessibilityAudioGraphs);
    ASSERT_FALSE(pAccessibility->IsPlayingAudioTrace());
    const std::vector<uint32_t> vAfter = OnScreen(pArea);
    EXPECT_TRUE(vAfter == vBefore) << "differs in " << Difference(vBefore, vAfter, nWidth);
}
