// The page-object option dialogs in their real windows (under Xvfb), each through its dialog function: the
// table's column list whose data-set rows stand for all their columns, the texts' and annotations'
// justification and border, one window for ovals and rectangles, the picture's analysis kinds and the
// movie's rates, each record checked after OK and after Cancel; and each window painted and probed.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"
#include "Pages/SGUITextDlgOptions.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCMovieOptionsDlg.h"
#include "ShellDialogs/MCOvalAndRectOptionsDlg.h"
#include "ShellDialogs/MCPictureOptionsDlg.h"
#include "ShellDialogs/MCTableOptionsDlg.h"
#include "ShellDialogs/MCTextAnnotationOptionsDlg.h"
#include "ShellDialogs/MCTextOptionsDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/SGUITableDlgOptions.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SGUIQTPictureDlgOptions.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// Expected titles and alerts are looked up by key, as the program does, so the tests do not depend
// on the wording. The result is narrowed because the toolkit hands its titles out as char strings.
std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// A test queues its steps with OnNextWindow and then calls a GDialogs function, which runs the
// window and plays the steps inside that call. What happened comes back by two ways: the record
// passed to the dialog, and the members m_bWindowSeen, m_sTitle and m_vAlerts.
class MCPageObjectOptionsDlgsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts are collected in m_vAlerts, so a refused OK can be checked by its text after the
        // dialog has returned.
        GtkTest::RecordAlerts(&m_vAlerts, 0);
    }
    // The alert handler writes into a member of this fixture, so it is taken away before the
    // fixture goes; a later alert would otherwise write into a destroyed vector.
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    // Plays the steps on the next modal window once its run has started; a window the steps left open is
    // cancelled, so the run always ends.
    void OnNextWindow(std::function<void(GtkWidget* pWindow)> steps)
    {
        // Cleared for each window, so a second dialog in the same test cannot pass on what the
        // first one left here.
        m_bWindowSeen = false;
        // The steps are moved into the callback because it runs after this function has returned.
        // Locals that the steps capture by reference stay valid as long as the dialog is opened in
        // the scope that declares them.
        GtkTest::WhenModalRunStarts(
            [this, steps = std::move(steps)]
            {
                GtkWidget* pWindow = ModalWindow();
                m_bWindowSeen = pWindow != nullptr;
                if (pWindow == nullptr)
                    return;
                // The title is copied while the window still exists. The toolkit returns null for
                // a window without a title, which must not reach std::string.
                const char* pTitle = gtk_window_get_title(GTK_WINDOW(pWindow));
                m_sTitle = pTitle != nullptr ? pTitle : "";
                steps(pWindow);
                // A window that took OK or Cancel is no longer visible and is left alone. One that
                // refused OK, or whose steps failed to find a button, is still up and would hold
                // the dialog call for ever.
                if (gtk_widget_get_visible(pWindow))
                    if (GtkWidget* pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton"))
                        gtk_button_clicked(GTK_BUTTON(pCancel));
            });
    }
    // A missing outlet is recorded as a failure but does not stop the test, so callers have to
    // cope with the null that comes back, as the helpers below do.
    static GtkWidget* W(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pOutlet);
        EXPECT_NE(pWidget, nullptr) << pOutlet;
        return pWidget;
    }
    // Goes through the button's clicked signal, so the dialog's own handlers run. On a check box
    // each press flips the state, and on a radio it turns that one on.
    static void Press(GtkWidget* pWindow, const char* pOutlet)
    {
        if (GtkWidget* pButton = W(pWindow, pOutlet))
            gtk_button_clicked(GTK_BUTTON(pButton));
    }
    // A missing button reads as off, with the failure already recorded by W.
    static bool IsOn(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pButton = W(pWindow, pOutlet);
        return pButton != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pButton));
    }
    // Replaces the whole content of the field, whatever the dialog had put there on opening.
    static void Type(GtkWidget* pWindow, const char* pOutlet, const char* pText)
    {
        if (GtkWidget* pField = W(pWindow, pOutlet))
            gtk_entry_set_text(GTK_ENTRY(pField), pText);
    }
    // Items count from 0, so the value passed is the position in the list and not the text that is
    // shown.
    static void Choose(GtkWidget* pWindow, const char* pOutlet, int nItem)
    {
        if (GtkWidget* pPopUp = W(pWindow, pOutlet))
            gtk_combo_box_set_active(GTK_COMBO_BOX(pPopUp), nItem);
    }
    // The check box cell of the list's first column.
    static GtkCellRendererToggle* CheckCell(GtkTreeView* pView)
    {
        // The cells of a column may be of several kinds, so the toggle is found by type and not by
        // position. It stays null if the column has none.
        GtkCellRendererToggle* pFound = nullptr;
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(pView, 0);
        if (pColumn == nullptr)
            return nullptr;
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        for (GList* p = pCells; p != nullptr; p = p->next)
            if (GTK_IS_CELL_RENDERER_TOGGLE(p->data))
                pFound = GTK_CELL_RENDERER_TOGGLE(p->data);
        // Only the list belongs to the caller; the renderers in it stay with the column, so the
        // one found is still valid after this.
        g_list_free(pCells);
        return pFound;
    }
    // Whether the row's check box shows checked, and whether mixed, as the list draws it.
    static std::pair<bool, bool> CheckShown(GtkTreeView* pView, const char* pPath)
    {
        // One renderer draws every row and holds just the values of the row it was last given. The
        // row's data therefore has to be loaded into it before its properties are read, or they
        // would describe some other row.
        GtkTreeModel* pModel = gtk_tree_view_get_model(pView);
        GtkTreeIter iter;
        GtkCellRendererToggle* pCell = CheckCell(pView);
        // A missing cell or an unknown path gives the same answer as an unchecked row.
        if (pCell == nullptr || !gtk_tree_model_get_iter_from_string(pModel, &iter, pPath))
            return {false, false};
        gtk_tree_view_column_cell_set_cell_data(gtk_tree_view_get_column(pView, 0), pModel, &iter, FALSE, FALSE);
        // g_object_get writes a gboolean, which is as wide as an int; with the address of a C++
        // bool it would write past the variable.
        gboolean bActive = FALSE;
        gboolean bMixed = FALSE;
        g_object_get(pCell, "active", &bActive, "inconsistent", &bMixed, nullptr);
        return {bActive != FALSE, bMixed != FALSE};
    }

    GDataSet* AddSet(const cppstring& sName) { return Brain()->m_pDataWorld->AddNewDataSet(sName); }
    // Each column gets one value, so that it is not empty when a dialog lists it.
    static GColumn* AddColumn(GDataSet* pSet, const cppstring& sName)
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        pColumn->AddValueCell(1.0);
        return pColumn;
    }

    std::vector<std::string> m_vAlerts;
    bool m_bWindowSeen = false;
    std::string m_sTitle;
};

// Two data sets of two columns each, of which the record shows Time alone. Row 0 is then mixed and
// row 1 unchecked, and checking row 1 must add both of its columns to the record.
TEST_F(MCPageObjectOptionsDlgsTest, ATableDataSetRowStandsForAllItsColumnsFromTheFirstDrawingOn)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pHeight = AddColumn(pRun, L"Height");
    GDataSet* pSecond = AddSet(L"Second");
    GColumn* pX = AddColumn(pSecond, L"X");
    GColumn* pY = AddColumn(pSecond, L"Y");
    SGUITableDlgOptions record = GUITable::GetDefaultSGUITableDlgOptions();
    record.m_vDataIDs = {pTime->GetID()};
    std::pair<bool, bool> runShown;
    std::pair<bool, bool> secondShown;
    std::pair<bool, bool> secondAfter;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            GtkTreeView* pList = GTK_TREE_VIEW(W(pWindow, "mTableOptionsDataBrowserOutlineView"));
            // Run has one of its two columns shown, Second none.
            runShown = CheckShown(pList, "0");
            secondShown = CheckShown(pList, "1");
            // The renderer's signal carries the path of the row as text, so emitting it with "1"
            // stands for a click on the check box of the second data set.
            g_signal_emit_by_name(CheckCell(pList), "toggled", "1");
            secondAfter = CheckShown(pList, "1");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSTableOptionsDialog(&record));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_EQ(runShown, std::make_pair(false, true)) << "mixed: some of its columns";
    EXPECT_EQ(secondShown, std::make_pair(false, false));
    EXPECT_EQ(secondAfter, std::make_pair(true, false));
    // Time was there before and keeps its place, and X and Y follow in the order of their columns.
    // Height stays out, because the mixed row of its data set was not touched.
    EXPECT_EQ(record.m_vDataIDs, (std::vector<uint64_t>{pTime->GetID(), pX->GetID(), pY->GetID()}));
    EXPECT_EQ(std::count(record.m_vDataIDs.begin(), record.m_vDataIDs.end(), pHeight->GetID()), 0);
    EXPECT_EQ(std::count(record.m_vDataIDs.begin(), record.m_vDataIDs.end(), pSecond->GetID()), 0)
        << "a data set's own row is never among the shown columns";

    // The second run starts from the accepted record {Time, X, Y}, toggles the row of Run and the
    // bold box, and cancels. Neither change may reach the record.
    SGUITableDlgOptions cancelled = record;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            GtkTreeView* pList = GTK_TREE_VIEW(W(pWindow, "mTableOptionsDataBrowserOutlineView"));
            g_signal_emit_by_name(CheckCell(pList), "toggled", "0");
            Press(pWindow, "mTableOptionsBoldCheck");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSTableOptionsDialog(&cancelled));
    EXPECT_EQ(cancelled.m_vDataIDs, record.m_vDataIDs);
    EXPECT_EQ(cancelled.m_bBold, record.m_bBold);
}

// Each dialog runs once with OK and once with Cancel, with the same presses before it, so the two
// passes differ only in the button that ends them.
TEST_F(MCPageObjectOptionsDlgsTest, TextAndAnnotationShowTheirTitlesAndTakeJustificationAndBorderOnOKOnly)
{
    for (const bool bOK : {true, false})
    {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        // Made anew in each pass, so the value expected after Cancel is the default and not what
        // the OK pass left behind.
        SGUITextDlgOptions text;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                Press(pWindow, "mTextOptionsCenter");
                Press(pWindow, bOK ? "mOKButton" : "mCancelButton");
            });
        EXPECT_EQ(GDialogs::OSTextOptionsDialog(&text), bOK);
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(m_sTitle, Text(L"IDSX_ONTEXTOPTIONS"));
        // Centre is stored as 1 and right, further down, as 2.
        EXPECT_EQ(text.m_nJustification, bOK ? 1 : SGUITextDlgOptions().m_nJustification);

        SGUITextAnnotationDlgOptions annotation;
        // The edge box flips whatever it opens with, so its start value is kept here and OK is
        // expected to give the opposite.
        const bool bShowEdge = annotation.m_bShowEdge;
        std::vector<bool> vJustification;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                Press(pWindow, "mTextannotationRight");
                // All three are read after the press on the right one, which shows that it is on
                // and that the other two went off.
                for (const char* p : {"mTextannotationLeft", "mTextannotationCenter", "mTextannotationRight"})
                    vJustification.push_back(IsOn(pWindow, p));
                Press(pWindow, "mTextannotationShowEdge");
                Press(pWindow, bOK ? "mOKButton" : "mCancelButton");
            });
        EXPECT_EQ(GDialogs::OSTextAnnotationOptionsDialog(&annotation), bOK);
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(m_sTitle, Text(L"IDSX_ONTEXTANNOTATIONOPTIONS"));
        EXPECT_EQ(vJustification, (std::vector<bool>{false, false, true}));
        // The value expected after Cancel comes from the text record, so this check holds only
        // while both records start with the same justification.
        EXPECT_EQ(annotation.m_nJustification, bOK ? 2 : SGUITextDlgOptions().m_nJustification);
        EXPECT_EQ(annotation.m_bShowEdge, bOK ? !bShowEdge : bShowEdge);
    }
}

TEST_F(MCPageObjectOptionsDlgsTest, OvalsAndRectanglesShareOneWindowAndCancelForgetsAChangedThickness)
{
    // Both shapes go through the same dialog function and controls, and the flag in the record
    // alone decides which title the window shows.
    const struct
    {
        bool m_bRectangle;
        const wchar_t* m_pTitle;
    } cases[] = {{true, L"IDSX_RECTANGLE_OPTIONS"}, {false, L"IDSX_OVAL_OPTIONS"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.m_pTitle));
        SGUIOvalAndRectDlgOptions record;
        // Set before the dialog opens, because the title is chosen from it.
        record.m_bIsRectangle = c.m_bRectangle;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                Choose(pWindow, "mOvalAndRectOptionsEdgeThickness", 2);
                Press(pWindow, "mOKButton");
            });
        EXPECT_TRUE(GDialogs::OSOvalAndRectOptionsDialog(&record));
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(m_sTitle, Text(c.m_pTitle));
        // The record tells apart a thickness that was chosen from one that was merely shown, so
        // the flag is checked together with the value; item 2 of the popup is thickness 2.
        EXPECT_TRUE(record.m_bThicknessChanged);
        EXPECT_EQ(record.m_nThickness, 2);

        SGUIOvalAndRectDlgOptions cancelled;
        cancelled.m_bIsRectangle = c.m_bRectangle;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                // Item 4 differs from the 2 chosen above. After Cancel both the flag and the value
                // must be those of a new record.
                Choose(pWindow, "mOvalAndRectOptionsEdgeThickness", 4);
                Press(pWindow, "mCancelButton");
            });
        EXPECT_FALSE(GDialogs::OSOvalAndRectOptionsDialog(&cancelled));
        EXPECT_FALSE(cancelled.m_bThicknessChanged);
        EXPECT_EQ(cancelled.m_nThickness, SGUIOvalAndRectDlgOptions().m_nThickness);
    }
}

TEST_F(MCPageObjectOptionsDlgsTest, EachPictureAnalysisRadioActsAndTheLogicKeepsThemExclusive)
{
    // The rows with two presses first turn on one radio and then another, and the last press must
    // win. Gel followed by standard, for example, gives kind 0 and {false, true, false}.
    const struct
    {
        std::vector<const char*> m_vPressed;
        // -1 stands for no analysis, 0 for the standard one and 1 for the gel one.
        int32_t m_nKind;
        // In the order in which the steps read the radios: none, standard, gel.
        std::vector<bool> m_vOn;
    } cases[] = {
        {{"mGelAnalysisRadio"}, 1, {false, false, true}},
        {{"mGelAnalysisRadio", "mStdAnalysisRadio"}, 0, {false, true, false}},
        {{"mStdAnalysisRadio", "mNoAnalysisRadio"}, -1, {true, false, false}},
    };
    for (const auto& c : cases)
    {
        // The last radio pressed decides the outcome, so it names the case in a failure message.
        SCOPED_TRACE(c.m_vPressed.back());
        SGUIQTPictureDlgOptions record;
        record.m_sFileName = L"/tmp/picture.png";
        std::vector<bool> vOn;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                for (const char* p : c.m_vPressed)
                    Press(pWindow, p);
                for (const char* p : {"mNoAnalysisRadio", "mStdAnalysisRadio", "mGelAnalysisRadio"})
                    vOn.push_back(IsOn(pWindow, p));
                Press(pWindow, "mOKButton");
            });
        EXPECT_TRUE(GDialogs::OSPictureOptionsDialog(&record));
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(m_sTitle, Text(L"IDSX_ONQTPICTUREOPTIONS"));
        EXPECT_EQ(vOn, c.m_vOn);
        EXPECT_EQ(record.m_nVideoAnalysisKind, c.m_nKind);
        // The dialog shows the file name but no step changes it, so OK has to hand it back as it
        // was.
        EXPECT_EQ(record.m_sFileName, L"/tmp/picture.png");
    }
}

// The same record goes through two windows: the first takes new rates on OK, the second refuses a
// rate of 0 and is cancelled. The second must leave the record exactly as the first made it.
TEST_F(MCPageObjectOptionsDlgsTest, TheMovieTakesItsRatesOnOKAndARefusedOKGoesWithCancel)
{
    GSimulatedMovieBackend backend;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the backend and the record name it.
    std::ofstream(TempFile("clip.mov")) << "frames";
    GSimulatedMovieBackend::SMovieSpec spec;
    spec.m_nFrames = 100;
    backend.AddMovieFile(TempPath(L"clip.mov"), spec);
    SGUIQTMovieDlgOptions record;
    record.m_sFileName = TempPath(L"clip.mov");
    // The same 100 frames that the backend was given for this file.
    record.m_nFrameCount = 100;
    record.m_fMovieFPS = 30;
    bool bFieldEnabled = false;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Type(pWindow, "mEditQtmovieRate", "2");
            // The box comes before the field: pressing it has to enable the field for the new
            // rate, which is read right after.
            Press(pWindow, "mCheckNewFPS");
            bFieldEnabled = gtk_widget_get_sensitive(W(pWindow, "mEditNewFPS"));
            Type(pWindow, "mEditNewFPS", "15");
            Press(pWindow, "mCheckDeinterlace");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSMovieOptionsDialog(&record));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_EQ(m_sTitle, Text(L"IDSX_ONQTMOVIEOPTIONS"));
    EXPECT_TRUE(bFieldEnabled);
    EXPECT_EQ(record.m_fPlaybackRate, 2.0);
    EXPECT_TRUE(record.m_bOverrideFPS);
    EXPECT_EQ(record.m_fNewFPS, 15.0);
    EXPECT_TRUE(record.m_bDeinterlace);
    // An accepted OK raises no alert, and the list being empty here is also what lets the check
    // after the second window expect exactly one.
    EXPECT_TRUE(m_vAlerts.empty());

    // A copy of the whole record, so that the last comparison covers every field its equality
    // looks at and not just the rate.
    const SGUIQTMovieDlgOptions before = record;
    bool bRefusedOpen = false;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Type(pWindow, "mEditQtmovieRate", "0");
            Press(pWindow, "mOKButton");
            // Read between OK and Cancel, the only moment that shows the refusal: the window must
            // still be up after OK.
            bRefusedOpen = gtk_widget_get_visible(pWindow);
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSMovieOptionsDialog(&record));
    EXPECT_TRUE(bRefusedOpen);
    EXPECT_EQ(m_vAlerts, std::vector<std::string>{Text(L"IDSX_MOVIE_PLAYBACKRATE_BAD")});
    EXPECT_EQ(record, before);
}

// Builds a dialog without its modal run, so that its window can be painted and looked at from
// outside. The order is fixed: the layout is loaded, the controller is made on it, and only then
// is the record shown.
template <class TController, class TRecord> std::unique_ptr<TController> Opened(TRecord* pRecord)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(TController::kNibName);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one. The null goes on to the caller, which asserts it.
    EXPECT_NE(pBuilder, nullptr) << TController::kNibName;
    if (pBuilder == nullptr)
        return nullptr;
    auto pController = std::make_unique<TController>(pBuilder);
    pController->setupDialog(pRecord);
    return pController;
}

// The records are declared ahead of the table because its functions refer to them, and they
// outlive each dialog opened on them.
TEST_F(MCPageObjectOptionsDlgsTest, EachWindowShowsItsControls)
{
    GDataSet* pRun = AddSet(L"Run");
    SGUITableDlgOptions table = GUITable::GetDefaultSGUITableDlgOptions();
    table.m_vDataIDs = {AddColumn(pRun, L"Time")->GetID()};
    SGUITextDlgOptions text;
    SGUITextAnnotationDlgOptions annotation;
    SGUIOvalAndRectDlgOptions shape;
    SGUIQTPictureDlgOptions picture;
    picture.m_sFileName = L"/tmp/picture.png";
    SGUIQTMovieDlgOptions movie;
    const struct
    {
        // A function and not a finished dialog, so that each window is made when its case comes up
        // and goes at the end of that pass.
        std::function<std::unique_ptr<MCDlg>()> m_Open;
        const char* m_pInked;
        // Null where no entry field is probed; of these cases only the movie's names one.
        const char* m_pField;
    } cases[] = {
        {[&] { return Opened<MCTableOptionsDlg>(&table); }, "mTableOptionsDataBrowserOutlineView", nullptr},
        {[&] { return Opened<MCTextOptionsDlg>(&text); }, "mTextOptionsCenter", nullptr},
        {[&] { return Opened<MCTextAnnotationOptionsDlg>(&annotation); }, "mTextannotationShowEdge", nullptr},
        {[&] { return Opened<MCOvalAndRectOptionsDlg>(&shape); }, "mOvalAndRectOptionsEdgeThickness", nullptr},
        {[&] { return Opened<MCPictureOptionsDlg>(&picture); }, "mFilenameStatic", nullptr},
        {[&] { return Opened<MCMovieOptionsDlg>(&movie); }, "mCheckDeinterlace", "mEditQtmovieRate"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pInked);
        std::unique_ptr<MCDlg> pDialog = c.m_Open();
        ASSERT_NE(pDialog, nullptr);
        ExpectPaintedWithInkAndALightField(pDialog->dialogWindow(), c.m_pInked, c.m_pField);
    }
}
} // namespace
