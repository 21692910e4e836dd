// The movie and data synchronisation window on screen: filled from a movie's record, its pop-up choosing
// the data set whose graphs report clicks, the movie's time following the movie, and OK handing the
// offset back to the movie while Cancel hands nothing.
#include "Platform/Window/GGtkMainWindow.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/SExamineInfo.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Support/TallyscopeTest.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoSyncWindow.h"
#include "Video/GXMovieController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// The program's start-up with the shipped layout, whose new experiment has a graph on the first page; the
// graph shows a data set with a time column at its base, and a movie of the tests' framework lies beside
// it.
class GVideoSyncWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        m_bShowMenus = false;
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_SavedPrefs = {Prefs()->m_bVideoCaptureUseSync, Prefs()->m_fVideoCaptureSync};

        const cppstring sPath = TempPath(L"sync.mov");
        std::ofstream(TempFile("sync.mov")) << "frames";
        m_Backend.AddMovieFile(sPath, GSimulatedMovieBackend::SMovieSpec());
        m_pMovie = dynamic_cast<GUIQuickTimeMovie*>(GDocument::FactoryCreate(kStdObjectTypePageQTMovie, Page()));
        ASSERT_NE(m_pMovie, nullptr);
        Page()->InsertObject(m_pMovie, 0, false);
        m_pMovie->SetXBounds(GRealRect(4, 1, 6, 2.5));
        m_pMovie->m_sFilePath = sPath;
        ASSERT_TRUE(m_pMovie->LoadQTObject(nullptr, true));
        m_pMovie->OSSetupMoviePlayerAndControls();
        ASSERT_TRUE(m_pMovie->IsMoviePlayerValid());
        m_pMovie->m_fActualMovieFPS = 30.0;
        m_pMovie->m_fActualDurationSeconds = 1.0 / 3.0;
        // A data set with a time column, which the new experiment's graph shows at its base.
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian).size(), 1u);
        ASSERT_TRUE(World()->GetDataSetNamesWithTime().empty());
        GColumn* pTime =
            World()->AddNewDataSet(L"Run 1")->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_TIME"));
        for (int i = 0; i < 5; ++i)
            pTime->SetCellValue(i, 0.5 * i);
        Graph()->SetBaseColumnID(static_cast<unsigned long>(pTime->GetID()), true);
        ASSERT_EQ(World()->GetDataSetNamesWithTime(), std::vector<cppstring>{L"Run 1"});
    }
    void TearDown() override
    {
        if (m_pWindow)
        {
            Prefs()->m_bVideoCaptureUseSync = m_SavedPrefs.first;
            Prefs()->m_fVideoCaptureSync = m_SavedPrefs.second;
        }
        MainWindowTest::TearDown();
    }

    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    GPreferences* Prefs() const { return Brain()->GetPreferences(); }
    GVideoSyncWindow* Sync() const { return Brain()->GetVideoSyncWindow(); }
    MCVideoSyncWindowController* SyncController() const
    {
        return Controller().mainWindowController()->videoSyncWinController();
    }
    GControlPeer* Control(const char* pOutlet) const { return SyncController()->ValueForKey(pOutlet); }
    GtkWidget* Widget(const char* pOutlet) const
    {
        return GTK_WIDGET(const_cast<void*>(Control(pOutlet)->Identity()));
    }
    GUIGraph2D* Graph() const
    {
        return dynamic_cast<GUIGraph2D*>(
            Page()->GetChildPtrByID(Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian).front()));
    }
    cppstring DataSetName() const { return World()->GetDataSetNamesWithTime().front(); }
    std::vector<cppstring> PopUpItems() const
    {
        std::vector<cppstring> vItems;
        GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(Widget("mVideoSyncReplayDataSetPopup")));
        gint nText = 0;
        while (nText < gtk_tree_model_get_n_columns(pModel) &&
               gtk_tree_model_get_column_type(pModel, nText) != G_TYPE_STRING)
            ++nText;
        GtkTreeIter it;
        for (gboolean bMore = gtk_tree_model_get_iter_first(pModel, &it); bMore;
             bMore = gtk_tree_model_iter_next(pModel, &it))
        {
            gchar* pText = nullptr;
            gtk_tree_model_get(pModel, &it, nText, &pText, -1);
            vItems.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(pText != nullptr ? pText : ""));
            g_free(pText);
        }
        return vItems;
    }
    // Opens the window as the movie bar's synchronise button does.
    void Open()
    {
        const SVideoSync sync = m_pMovie->CreateSVideoSync();
        Sync()->Initialize(&sync);
        Sync()->ShowWindow();
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Sync()->OSIsWindowVisible(); }));
    }
    void Type(const char* pOutlet, const char* pText)
    {
        gtk_entry_set_text(GTK_ENTRY(Widget(pOutlet)), pText);
    }
    bool Enabled(const char* pOutlet) const { return gtk_widget_get_sensitive(Widget(pOutlet)); }

    GSimulatedMovieBackend m_Backend;
    GUIQuickTimeMovie* m_pMovie = nullptr;
    std::pair<bool, double> m_SavedPrefs;
};

const char* const kTimeControls[] = {"mVideoSyncAnalysisDatasetCheck", "mVideoSyncGraphTimeTextEdit",
                                     "mVideoSyncGraphUnitsStatic",     "mVideoSyncMovieTimeTextEdit",
                                     "mVideoSyncMovieUnitsStatic",     "mVideoSyncUseInCaptureCheck"};
} // namespace

TEST_F(GVideoSyncWindowTest, OpeningFillsTheWindowFromTheMovieAndRegistersTheDataSetsGraph)
{
    m_pMovie->SetMovieStartOffset(0.25);
    m_pMovie->SetMovieTimeInTimeValue(120.0); // 0.2 s
    m_pMovie->AddVAControls();
    Prefs()->m_bVideoCaptureUseSync = true;
    Open();
    const cppstring sNone = QBXResourceStrings::StringValueForKey(L"IDSX_NONE");
    EXPECT_EQ(PopUpItems(), (std::vector<cppstring>{sNone, DataSetName()}));
    EXPECT_EQ(Control("mVideoSyncReplayDataSetPopup")->TitleOfSelectedItem(), DataSetName())
        << "the only timed data set is chosen";
    EXPECT_EQ(Control("mVideoSyncGraphTimeTextEdit")->StringValue(), GVideoSyncWindow::TimeText(-0.05));
    EXPECT_EQ(Control("mVideoSyncMovieTimeTextEdit")->StringValue(), GVideoSyncWindow::TimeText(0.2));
    EXPECT_EQ(Control("mVideoSyncGraphUnitsStatic")->StringValue(),
              GTimeUtils::GetStringFromTimeUnit(kTimeUnitSeconds, true, true));
    EXPECT_EQ(Control("mVideoSyncInfoStatic")->StringValue(),
              GVideoSyncWindow::SyncInfoText(-0.05, kTimeUnitSeconds, 0.2, kTimeUnitSeconds));
    EXPECT_DOUBLE_EQ(Sync()->m_Sync.m_fGraphTime, -0.05) << "the record's own value, not the shown one";
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget("mVideoSyncUseInCaptureCheck"))));
    for (const char* pOutlet : kTimeControls)
        EXPECT_TRUE(Enabled(pOutlet)) << pOutlet;
    EXPECT_TRUE(Enabled("mOKButton"));
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, Sync());

    // The none entry unregisters the graph and disables the times and both check boxes.
    gtk_combo_box_set_active(GTK_COMBO_BOX(Widget("mVideoSyncReplayDataSetPopup")), 0);
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, nullptr);
    for (const char* pOutlet : kTimeControls)
        EXPECT_FALSE(Enabled(pOutlet)) << pOutlet;
    gtk_combo_box_set_active(GTK_COMBO_BOX(Widget("mVideoSyncReplayDataSetPopup")), 1);
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, Sync());
    EXPECT_TRUE(Enabled("mVideoSyncGraphTimeTextEdit"));
    Sync()->OnClose();
}

// A data set named like the none entry adds a full stop to it, each such name one more.
TEST_F(GVideoSyncWindowTest, TheNoneEntryTakesAFullStopPerDataSetOfItsName)
{
    const cppstring sNone = QBXResourceStrings::StringValueForKey(L"IDSX_NONE");
    EXPECT_EQ(GVideoSyncWindow::NoneEntry({L"Run 1"}), sNone);
    EXPECT_EQ(GVideoSyncWindow::NoneEntry({sNone}), sNone + L".");
    EXPECT_EQ(GVideoSyncWindow::NoneEntry({sNone + L".", L"Run 1", sNone}), sNone + L"..");
    EXPECT_EQ(GVideoSyncWindow::NoneEntry({sNone + L"."}), sNone);

    World()->GetDataSet(DataSetName())->SetName(sNone);
    Open();
    EXPECT_EQ(PopUpItems(), (std::vector<cppstring>{sNone + L".", sNone}));
    Sync()->OnClose();
}

// Only graphs of the chosen data set's time report clicks; a click sets the marker and the graph time,
// which is what the field shows.
TEST_F(GVideoSyncWindowTest, AClickOnTheRegisteredGraphSetsItsMarkerAndTheGraphTime)
{
    GDataSet* pOther = World()->AddNewDataSet(L"Other");
    pOther->AddNewColumn(L"Distance");
    Open();
    GUIGraph2D* pGraph = Graph();
    ASSERT_EQ(pGraph->m_pVideoSyncWindow, Sync());
    SXMouseState state;
    state.m_Point = SRealPoint{pGraph->GetXBounds().Width() / 2, pGraph->GetXBounds().Height() / 2};
    const double x = pGraph->XConvertLogicalToDataPoint(state.m_Point, false).x;
    ASSERT_TRUE(std::isfinite(x));
    pGraph->XMouseUp(state, state.m_Point, state.m_Point);
    EXPECT_TRUE(pGraph->m_bSyncMarkerSet);
    EXPECT_EQ(pGraph->m_SyncMarkerPosition, state.m_Point);
    const cppstring sShown = GVideoSyncWindow::TimeText(x);
    EXPECT_EQ(Control("mVideoSyncGraphTimeTextEdit")->StringValue(), sShown);
    EXPECT_EQ(Sync()->m_Sync.m_fGraphTime, GTextUtils::CPPStringToReal(sShown));
    EXPECT_EQ(Control("mVideoSyncInfoStatic")->StringValue(),
              GVideoSyncWindow::SyncInfoText(Sync()->m_Sync.m_fGraphTime, kTimeUnitSeconds,
                                             Sync()->m_Sync.m_fMovieTime, kTimeUnitSeconds));

    // A graph of another data set is not registered: its clicks do nothing here.
    Sync()->OnClose();
    EXPECT_EQ(pGraph->m_pVideoSyncWindow, nullptr);
    pGraph->m_bSyncMarkerSet = false;
    pGraph->XMouseUp(state, state.m_Point, state.m_Point);
    EXPECT_FALSE(pGraph->m_bSyncMarkerSet);
}

TEST_F(GVideoSyncWindowTest, TheMovieTimeFollowsTheMovieAndIsReadBackAsShown)
{
    Open();
    m_pMovie->SetMovieTimeInTimeValue(100.0); // 1/6 s
    const cppstring sShown = GVideoSyncWindow::TimeText(1.0 / 6.0);
    EXPECT_EQ(Control("mVideoSyncMovieTimeTextEdit")->StringValue(), sShown);
    EXPECT_EQ(Sync()->m_Sync.m_fMovieTime, GTextUtils::CPPStringToReal(sShown));
    EXPECT_NE(Sync()->m_Sync.m_fMovieTime, 1.0 / 6.0);
    Sync()->OnClose();
}

// The movie bar's synchronise button stops the movie, fills the window from it and shows it.
TEST_F(GVideoSyncWindowTest, TheMovieBarsSynchroniseButtonFillsAndShowsTheWindow)
{
    m_pMovie->SetMovieTimeInTimeValue(100.0);
    m_pMovie->AddMovieControls();
    ASSERT_NE(m_pMovie->m_pMovieController, nullptr);
    m_pMovie->m_pMovieController->HandleSync();
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Sync()->OSIsWindowVisible(); }));
    EXPECT_EQ(Control("mVideoSyncMovieTimeTextEdit")->StringValue(), GVideoSyncWindow::TimeText(1.0 / 6.0));
    Sync()->OnClose();
}

// OK hands the record to the movie, which keeps the offset and the preferences; the window lets the graph
// go and hides.
TEST_F(GVideoSyncWindowTest, OKHandsTheOffsetToTheMovieAndHides)
{
    Open();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mVideoSyncUseInCaptureCheck")), TRUE);
    Type("mVideoSyncGraphTimeTextEdit", "3");
    Type("mVideoSyncMovieTimeTextEdit", "abc");
    EXPECT_FALSE(Enabled("mOKButton"));
    EXPECT_FALSE(Sync()->OnOK()) << "a time that is no number applies nothing";
    EXPECT_TRUE(Sync()->OSIsWindowVisible());
    EXPECT_EQ(m_pMovie->GetSynchronizedDataSetID(), 0u);
    Type("mVideoSyncMovieTimeTextEdit", "2.5");
    EXPECT_TRUE(Enabled("mOKButton"));
    EXPECT_EQ(Control("mVideoSyncInfoStatic")->StringValue(),
              GVideoSyncWindow::SyncInfoText(3.0, kTimeUnitSeconds, 2.5, kTimeUnitSeconds));
    gtk_button_clicked(GTK_BUTTON(Widget("mOKButton")));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !Sync()->OSIsWindowVisible(); }));
    EXPECT_EQ(m_pMovie->GetSynchronizedDataSetID(), World()->GetDataSet(DataSetName())->GetID());
    EXPECT_DOUBLE_EQ(m_pMovie->GetMovieStartOffset(), -0.5);
    EXPECT_TRUE(Prefs()->m_bVideoCaptureUseSync);
    EXPECT_DOUBLE_EQ(Prefs()->m_fVideoCaptureSync, -0.5);
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, nullptr);
}

TEST_F(GVideoSyncWindowTest, CancelHidesAndAppliesNothing)
{
    m_pMovie->SetMovieStartOffset(0.75);
    Open();
    Type("mVideoSyncMovieTimeTextEdit", "9");
    gtk_button_clicked(GTK_BUTTON(Widget("mCancelButton")));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !Sync()->OSIsWindowVisible(); }));
    EXPECT_EQ(m_pMovie->GetMovieStartOffset(), 0.75);
    EXPECT_EQ(m_pMovie->GetSynchronizedDataSetID(), 0u);
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, nullptr);
}

// A movie deleted while the window was open is not written to.
TEST_F(GVideoSyncWindowTest, OKAfterTheMovieWasDeletedAppliesNothing)
{
    Open();
    Page()->DeleteGUIObjects({m_pMovie->GetID()});
    m_pMovie = nullptr;
    const size_t nUndo = Brain()->m_UndoStack.size();
    const double fCaptureSync = Prefs()->m_fVideoCaptureSync;
    Type("mVideoSyncMovieTimeTextEdit", "4");
    EXPECT_TRUE(Sync()->OnOK());
    EXPECT_FALSE(Sync()->OSIsWindowVisible());
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo);
    EXPECT_EQ(Prefs()->m_fVideoCaptureSync, fCaptureSync);
}

// While the window lines the movie up, the graphs' examine cursor does not move the movie.
TEST_F(GVideoSyncWindowTest, TheExamineCursorDoesNotMoveTheMovieWhileTheWindowShows)
{
    m_pMovie->SetSynchronizedDataSetID(World()->GetDataSet(DataSetName())->GetID());
    SExamineInfo info;
    info.m_Point = SRealPoint{0.2, 0};
    info.m_sBaseUnits = L"s";
    info.m_vDataSetIDs = {m_pMovie->GetSynchronizedDataSetID()};
    Open();
    m_pMovie->SetMovieTimeInTimeValue(0.0);
    m_pMovie->HandleSyncMessage(GMsg::kToAllPageObjects2, &info);
    EXPECT_EQ(m_pMovie->m_fMovieTimeInTimeValue, 0.0);
    Sync()->OnClose();
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !Sync()->OSIsWindowVisible(); }));
    m_pMovie->HandleSyncMessage(GMsg::kToAllPageObjects2, &info);
    EXPECT_NEAR(m_pMovie->m_fMovieTimeInTimeValue, 120.0, 1e-9);
}

// The window as it paints: the info label shows the offset text in the label's colour, not the window's
// background.
TEST_F(GVideoSyncWindowTest, TheWindowPaintsItsOffsetText)
{
    Open();
    GtkWidget* pLabel = Widget("mVideoSyncInfoStatic");
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_allocated_width(pLabel) > 1; }));
    const int nWidth = gtk_widget_get_allocated_width(pLabel);
    const int nHeight = gtk_widget_get_allocated_height(pLabel);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    cairo_t* pCairo = cairo_create(pSurface);
    gtk_widget_draw(pLabel, pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    int nInked = 0;
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if ((reinterpret_cast<const uint32_t*>(pData + y * cairo_image_surface_get_stride(pSurface))[x] >> 24) != 0)
                ++nInked;
    cairo_surface_destroy(pSurface);
    EXPECT_GT(nInked, 0) << "the text is drawn";
    Sync()->OnClose();
}

// The close box hides the window as Cancel does: the graphs stop reporting to it. The window is left shown
// for the program's end to take down.
TEST_F(GVideoSyncWindowTest, TheCloseBoxLetsTheGraphsGo)
{
    Open();
    ASSERT_EQ(Graph()->m_pVideoSyncWindow, Sync());
    GdkEvent* pEvent = gdk_event_new(GDK_DELETE);
    GtkWidget* pWindow = GTK_WIDGET(Sync()->WindowController()->window());
    pEvent->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(pWindow)));
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !Sync()->OSIsWindowVisible(); }));
    EXPECT_EQ(Graph()->m_pVideoSyncWindow, nullptr);
    Open();
}
