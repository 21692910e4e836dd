/*
 * Checks which menu commands GDynamicMenus::IsMenuItemEnabled offers while the application is in a
 * given state. The fixture puts a scripted page with a graph and a table into the document; tests
 * then change the selection, a flag or the environment and ask again. The state rows compare the
 * whole list of codes with sets joined from named groups, so an extra enabled command fails just
 * as a missing one does. The scripted objects answer from a set of messages, which shows whom the
 * menu code asks. Tests that need a window call ShowWindow first and skip without a display.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplaySource.h"
#include "Collection/GReplayWindow.h"
#include "Collection/GSourceServer.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoSyncWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

// Every command code (GDynamicMenusCodesTest.cpp).
const std::vector<const cppstring*>& AllCommandCodes();

namespace
{
using Codes = GDynamicMenus;
using CodeSet = std::set<cppstring>;

// A page that answers exactly the messages it is given.
class ScriptedPage : public GPage
{
public:
    explicit ScriptedPage(GStdObject* pParent) : GPage(pParent) {}
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override
    {
        m_vAsked.push_back(eMessage);
        return m_Answers.count(eMessage) != 0;
    }
    // Messages that get a yes. The set is empty until a test fills it, so a page fresh from SetUp
    // refuses whatever it is asked.
    std::set<GMsg::EMessage> m_Answers;
    std::vector<GMsg::EMessage> m_vAsked;
};

// A page object of whatever type the test names, so code that looks at the type and the selection
// can be tested without building the real class.
class ScriptedObject : public GUIObject
{
public:
    ScriptedObject(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
    {
        InitializeElementAreas();
    }
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override { return m_Answers.count(eMessage) != 0; }
    std::set<GMsg::EMessage> m_Answers;
};

// A graph that also counts its questions. The count tells a graph that was passed over from one
// that was asked and said no.
class ScriptedGraph : public GUIGraph2D
{
public:
    explicit ScriptedGraph(GStdObject* pParent) : GUIGraph2D(kStdObjectTypePageGraphCartesian, pParent) {}
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override
    {
        // Counted before the answer is looked up, so a refusal counts too.
        ++m_nAsked;
        return m_Answers.count(eMessage) != 0;
    }
    std::set<GMsg::EMessage> m_Answers;
    // Nothing resets this, so tests compare running totals.
    int m_nAsked = 0;
};

// The synchronisation window as shown, without a screen.
class ShownSyncWindow : public GVideoSyncWindow
{
public:
    using GVideoSyncWindow::GVideoSyncWindow;
    // With this answer the VideoSyncWindowShown row reaches the shown state by swapping a pointer,
    // with no call to show anything.
    bool OSIsWindowVisible() override { return true; }
};

// Takes addresses because the codes are static strings of GDynamicMenus, and copies each string
// into the set. A code given twice leaves one entry.
void Add(CodeSet* pSet, std::initializer_list<const cppstring*> vCodes)
{
    for (const cppstring* pCode : vCodes)
        pSet->insert(*pCode);
}

// Codes expected idle or collecting, with the window hidden or shown. The name holds within
// limits: the rows without an accessibility object and with the synchronisation window shown
// expect an empty set, these codes included.
const CodeSet& Always()
{
    // Built on the first call, which comes while a test runs. A set at namespace scope would copy
    // strings defined in another source file, and those might not be constructed yet.
    static const CodeSet set = []
    {
        CodeSet s;
        Add(&s, {&Codes::ksExperimentSensorSetupShowAll, &Codes::ksExperimentSensorSetupHideAll,
                 &Codes::ksExperimentDataCollection, &Codes::ksPageUseEntireWindow,
                 &Codes::ksPageLionFullscreen, &Codes::ksPageFullScreen});
        return s;
    }();
    return set;
}

// Enabled whenever the window shows, collecting or not.
const CodeSet& WhenVisible()
{
    // Joined by the three rows that show a window and expect commands. IdleHidden leaves it out,
    // which catches a command that ignores the window.
    static const CodeSet set = []
    {
        CodeSet s;
        Add(&s,
            {&Codes::ksFileNew, &Codes::ksFileOpen, &Codes::ksFileSaveAs, &Codes::ksFileExit,
             &Codes::ksFileAccessibilityTimer, &Codes::ksDataBrowser, &Codes::ksDataEditMathConstants,
             &Codes::ksDataNewDataSet, &Codes::ksInsertGraphCartesian, &Codes::ksInsertOtherGraphHistogram,
             &Codes::ksInsertOtherGraphFFT, &Codes::ksInsertOtherGraphStripChart, &Codes::ksInsertTable,
             &Codes::ksInsertPicture, &Codes::ksInsertPictureStdAnalysis, &Codes::ksInsertPictureGelAnalysis,
             &Codes::ksInsertMeter, &Codes::ksInsertMeterDigital, &Codes::ksInsertMeterGauge,
             &Codes::ksInsertMeterAnimatedMeter, &Codes::ksInsertText, &Codes::ksInsertConstant,
             &Codes::ksInsertRectangle, &Codes::ksInsertOval, &Codes::ksInsertGel, &Codes::ksPageAdd,
             &Codes::ksPageOptions, &Codes::ksHelpApp, &Codes::ksHelpTips, &Codes::ksHelpAboutApp,
             &Codes::ksHelpAboutQuorbel, &Codes::ksHelpTable, &Codes::ksHelpPage, &Codes::ksHelpOval,
             &Codes::ksHelpRectangle, &Codes::ksHelpText, &Codes::ksHelpConstant, &Codes::ksHelpHelperLegend,
             &Codes::ksHelpHelperStatistics, &Codes::ksHelpHelperIntegral, &Codes::ksHelpHelperInterpCalc,
             &Codes::ksHelpHelperLinearFit, &Codes::ksHelpHelperCurveFit, &Codes::ksHelpHelperExamine,
             &Codes::ksHelpPicture, &Codes::ksHelpDigitalMeter, &Codes::ksHelpTextAnnotation,
             &Codes::ksHelpMovie, &Codes::ksHelpArrowhead, &Codes::ksHelpGauge, &Codes::ksHelpThermometer,
             &Codes::ksHelpGraphCartesian, &Codes::ksHelpGraphHistogram, &Codes::ksHelpGraphFFT,
             &Codes::ksHelpDataBrowser, &Codes::ksHelpHelperPhotoDistance, &Codes::ksHelpAnimatedMeter,
             &Codes::ksDebugTrace, &Codes::ksDebugToggleLog, &Codes::ksDebugUnprotectedPaste,
             &Codes::ksDebugTest1, &Codes::ksDebugAssert, &Codes::ksDebugStationery,
             &Codes::ksDebugClearAutoCreated, &Codes::ksDebugGetBenchlink4Beep, &Codes::ksDebugForceGraphSize,
             &Codes::ksDebugJAWS, &Codes::ksDebugTPTerminal,
             // The fixture's undo step left the document changed, and it has no file.
             &Codes::ksFileSave,
             // Movies and gel analysis are available here.
             &Codes::ksInsertMovie, &Codes::ksInsertGelFromFile, &Codes::ksFileAccessibilitySettings});
        return s;
    }();
    return set;
}

// Enabled when the window shows and no collection runs.
const CodeSet& WhenVisibleAndIdle()
{
    // IdleVisible and Replaying join this group and Collecting does not, so a replay counts as
    // idle here.
    static const CodeSet set = []
    {
        CodeSet s;
        Add(&s, {&Codes::ksFileDataServices,
                 &Codes::ksFileImportTI,
                 &Codes::ksFileImportBenchlink,
                 &Codes::ksFileImportText,
                 &Codes::ksFileImportCSV,
                 &Codes::ksFileImportTallyscope,
                 &Codes::ksFileExportText,
                 &Codes::ksFileExportGIS,
                 &Codes::ksFileExportCSV,
                 &Codes::ksFileExportPlotly,
                 &Codes::ksFileRemoteSaveAsGoogleDrive,
                 &Codes::ksFilePageSetup,
                 &Codes::ksFilePrintOptions,
                 &Codes::ksFilePrintPreview,
                 &Codes::ksFilePrint,
                 &Codes::ksFilePreferences,
                 &Codes::ksFileSettings,
                 &Codes::ksExperimentOfflineHopper,
                 &Codes::ksExperimentOfflineMonocle,
                 &Codes::ksExperimentOfflineZipTemp,
                 &Codes::ksExperimentOfflineGPSGarmin,
                 &Codes::ksExperimentOfflineBenchlink,
                 &Codes::ksExperimentOfflineOhaus,
                 &Codes::ksExperimentOfflineWattsup,
                 &Codes::ksExperimentOfflineCartwheel,
                 &Codes::ksExperimentOfflineProbebox,
                 &Codes::ksExperimentOfflineTrekpad,
                 &Codes::ksExperimentOfflineTrekpadMini,
                 &Codes::ksExperimentOfflineSpectrometer,
                 &Codes::ksFileRemoteSaveAsLabArchives,
                 &Codes::ksVideoCapture,
                 &Codes::ksInsertGelTakePhoto});
        return s;
    }();
    return set;
}

// Enabled when no collection runs, whatever the window.
const CodeSet& WhenIdle()
{
    // IdleHidden joins this group although no window shows there, and Collecting leaves it out
    // although one does.
    static const CodeSet set = []
    {
        CodeSet s;
        Add(&s,
            {&Codes::ksEditDeleteObject, &Codes::ksExperimentDisconnectAll, &Codes::ksExperimentAddDataTag,
             &Codes::ksFileAccessibilityEmbossGraph, &Codes::ksFileAccessibilityEmbossingOptions,
             &Codes::ksFilePrintGraph, &Codes::ksFilePrintTable});
        return s;
    }();
    return set;
}

// Union of the groups; a code that stands in two of them appears once. A braced list of codes
// converts to a CodeSet, so a row can add a few codes of its own beside the named groups.
CodeSet Join(std::initializer_list<CodeSet> vSets)
{
    CodeSet joined;
    for (const CodeSet& set : vSets)
        joined.insert(set.begin(), set.end());
    return joined;
}

// The application with a second, scripted page current: a graph and a table on it, one undo step, a
// document window that shows or not, and the plain locale, which names no language.
class GDynamicMenusEnableTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the document is touched below.
        TallyscopeTest::SetUp();
        // Remembered and not asserted, because many tests here ask their question without a window
        // and can run where there is no display.
        m_bDisplay = GtkTest::OpenDisplay();
        // LC_ALL outranks LANG and the single LC_ variables, so the machine's own language cannot
        // change the results. The notebook upload command in WhenVisibleAndIdle depends on this.
        m_pLanguage.emplace("LC_ALL", "C");
        GDocument* pDocument = Brain()->m_pDocument;
        m_pPage = new ScriptedPage(pDocument);
        pDocument->InsertObject(m_pPage, 0, true);
        // The new page is the last child. With the document's first page before it the count is 2,
        // so the index is 2 - 1 = 1, and a page at index 1 has a previous one, as PageState
        // expects.
        pDocument->SetCurrentPageIndex(pDocument->GetNumChildren() - 1, false);
        m_pGraph = new ScriptedGraph(m_pPage);
        m_pPage->InsertObject(m_pGraph, 0, true);
        m_pTable = new ScriptedObject(kStdObjectTypePageTable, m_pPage);
        m_pPage->InsertObject(m_pTable, 0, true);
        // The two idle rows expect ksEditUndo because of this step. Collecting and Replaying leave
        // it out although the step is still there.
        Brain()->RecordComboUndo(L"Step", false, false);
    }
    // Undoes ShowWindow before the base fixture takes the application down. The window is closed
    // while the controller still has it, and then the controller is dropped; the other way round,
    // m_pWindow could point to a destroyed window when Close is called.
    void TearDown() override
    {
        if (m_pWindow != nullptr)
        {
            m_pWindow->Close();
            TallyscopeAppController::appController().setMainWindowController(nullptr);
        }
        TallyscopeTest::TearDown();
    }

    // A real document window under the X server; false (the test skips) without one.
    bool ShowWindow()
    {
        if (!m_bDisplay)
            return false;
        // The shared pointer ends with this function and m_pWindow keeps nothing alive, so from
        // then on the window depends on the controller that is given it.
        auto pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
        m_pWindow = pWindow.get();
        TallyscopeAppController::appController().setMainWindowController(
            std::make_shared<MCWindowController>(pWindow));
        Brain()->m_Controller = &TallyscopeAppController::appController();
        gtk_widget_show(GTK_WIDGET(pWindow->window()));
        // Asks the brain and not GTK, since this is the visibility the application itself sees. A
        // false here skips the test just as a missing display does.
        return Brain()->OSIsMainWindowVisible();
    }

    // Asks about each known code and gathers those that get a yes. It needs no menu object and no
    // loaded menu file: the answers come from the state of the running application.
    static CodeSet EnabledCodes()
    {
        CodeSet enabled;
        for (const cppstring* pCode : AllCommandCodes())
        {
            if (GDynamicMenus::IsMenuItemEnabled(*pCode))
                enabled.insert(*pCode);
        }
        return enabled;
    }

    // Plain pointers to objects that were handed to the document and the page by InsertObject. The
    // fixture does not delete them.
    ScriptedPage* m_pPage = nullptr;
    ScriptedGraph* m_pGraph = nullptr;
    ScriptedObject* m_pTable = nullptr;
    // Null until ShowWindow makes a window, which is how TearDown knows whether there is anything
    // to close.
    GGtkWindow* m_pWindow = nullptr;
    bool m_bDisplay = false;
    // Optional because the variable is set in SetUp and not when the fixture is constructed.
    std::optional<StEnvironmentVariable> m_pLanguage;
};

// What holds in every state with the scripted page: the page is the second (so Previous and Delete),
// nothing on it is locked, the collection settings are time based, the page and graph answer as set.
CodeSet PageState()
{
    CodeSet s;
    // The select all, align top and autoscale commands come from the page's answers, statistics
    // and zoom in from the graph's. The page is the last one as well as the second, so no command
    // for a next page is listed, and nothing is selected, so no Options, layer or lock command is
    // either.
    Add(&s,
        {&Codes::ksPagePrevious, &Codes::ksPageDelete, &Codes::ksPageAutoArrange, &Codes::ksToolbarAutoscale,
         &Codes::ksInsertAnnotation, &Codes::ksExperimentExtendCollection, &Codes::ksEditSelectNext,
         &Codes::ksEditSelectPrevious, &Codes::ksEditSelectAll, &Codes::ksPageAlignTop,
         &Codes::ksAnalyzeAutoscaleNormal, &Codes::ksAnalyzeStatistics, &Codes::ksAnalyzeZoomIn});
    return s;
}

// One application state. m_Script brings it about after the window is up, and m_Expected gives the
// codes that must be enabled then. m_Expected is a function, so the sets are built while the test
// runs and not while the table is registered.
struct SStateRow
{
    const char* m_pName;
    bool m_bVisible;
    std::function<void(GDynamicMenusEnableTest&)> m_Script;
    std::function<CodeSet()> m_Expected;
};

class GDynamicMenusEnableStateTest : public GDynamicMenusEnableTest,
                                     public ::testing::WithParamInterface<SStateRow>
{
};

// Compares code by code and not set with set, so a failure prints the very command that differs.
// The loop runs over AllCommandCodes, so an expected code has to be in that list to be checked.
TEST_P(GDynamicMenusEnableStateTest, EveryCodeFollowsTheLiveState)
{
    const SStateRow& row = GetParam();
    if (row.m_bVisible && !ShowWindow())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    // The page and the graph get different messages with no overlap, so a command that asks the
    // wrong object gets a no.
    m_pPage->m_Answers = {GMsg::kEditSelectAll, GMsg::kAlignTops, GMsg::kAutoscale};
    m_pGraph->m_Answers = {GMsg::kNewStatistics, GMsg::kZoomIn};
    row.m_Script(*this);

    const CodeSet expected = row.m_Expected();
    const CodeSet enabled = EnabledCodes();
    for (const cppstring* pCode : AllCommandCodes())
        EXPECT_EQ(enabled.count(*pCode), expected.count(*pCode)) << GtkTest::Narrow(*pCode);
}

INSTANTIATE_TEST_SUITE_P(
    States, GDynamicMenusEnableStateTest,
    ::testing::Values(
        SStateRow{"NoAccessibilityObject", true,
                  [](GDynamicMenusEnableTest&)
                  {
                      // Deleted and cleared together, so nothing can reach the freed object later,
                      // the teardown included. Without it even the codes in Always are expected to
                      // be off.
                      delete GetAppBrain()->m_pAccessibility;
                      GetAppBrain()->m_pAccessibility = nullptr;
                  },
                  [] { return CodeSet(); }},
        SStateRow{"VideoSyncWindowShown", true,
                  [](GDynamicMenusEnableTest&)
                  {
                      // The old window is deleted before its pointer is overwritten, and the new
                      // one takes its place under the same main window. While it shows, every
                      // command is expected to be off.
                      GMainWindow* pMain = GetAppBrain()->m_pMainWindow;
                      delete pMain->m_pVideoSyncWindow;
                      pMain->m_pVideoSyncWindow = new ShownSyncWindow(pMain);
                  },
                  [] { return CodeSet(); }},
        SStateRow{"IdleHidden", false, [](GDynamicMenusEnableTest&) {},
                  [] {
                      // Both groups that need a window are missing, but Undo is not: the undo step
                      // counts without one.
                      return Join({Always(), WhenIdle(), PageState(), {Codes::ksEditUndo}});
                  }},
        SStateRow{"IdleVisible", true, [](GDynamicMenusEnableTest&) {},
                  []
                  {
                      // The widest row: all groups, and the two column commands, which no other
                      // row expects.
                      return Join({Always(),
                                   WhenIdle(),
                                   WhenVisible(),
                                   WhenVisibleAndIdle(),
                                   PageState(),
                                   {Codes::ksEditUndo, Codes::ksDataAddManualColumn,
                                    Codes::ksDataDeleteColumn, Codes::ksAnalyzeDrawPrediction}});
                  }},
        SStateRow{"Collecting", true,
                  [](GDynamicMenusEnableTest&) { GetAppBrain()->m_pRUDBrain->m_bCollecting = true; },
                  []
                  {
                      // Collecting takes away both idle groups, Undo and the column commands, and
                      // brings the data marker command, which is expected in this row alone.
                      return Join({Always(),
                                   WhenVisible(),
                                   PageState(),
                                   {Codes::ksExperimentAddDataMarker, Codes::ksAnalyzeDrawPrediction}});
                  }},
        SStateRow{"Replaying", true,
                  [](GDynamicMenusEnableTest&)
                  {
                      // A source on the replay window is what makes this a replay. The collecting
                      // flag stays off, so the idle groups still hold.
                      GetAppBrain()->GetReplayWindow()->m_pReplaySource =
                          new GReplaySource(kStdObjectTypeSourceReplay, GetAppBrain()->GetSourceServer());
                  },
                  []
                  {
                      // Against IdleVisible this row loses Undo and the column commands and gains
                      // ksAnalyzeReplayLatest.
                      return Join({Always(),
                                   WhenIdle(),
                                   WhenVisible(),
                                   WhenVisibleAndIdle(),
                                   PageState(),
                                   {Codes::ksAnalyzeDrawPrediction, Codes::ksAnalyzeReplayLatest}});
                  }}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GDynamicMenusEnableTest, WithoutADocumentEveryCodeIsDisabled)
{
    GDocument* pDocument = Brain()->m_pDocument;
    // The document is set aside and not deleted. The pointer goes back before the check, so the
    // fixture takes down the same application that it set up.
    Brain()->m_pDocument = nullptr;
    const CodeSet enabled = EnabledCodes();
    Brain()->m_pDocument = pDocument;
    // The message is evaluated just when the check fails, and then the set has a first element to
    // print.
    EXPECT_TRUE(enabled.empty()) << GtkTest::Narrow(*enabled.begin());
}

// Each Options command follows whether an object of its type is selected.
struct SOptionsRow
{
    const cppstring* m_pCode;
    EStdObjectType m_eType;
};

class GDynamicMenusOptionsTest : public GDynamicMenusEnableTest,
                                 public ::testing::WithParamInterface<SOptionsRow>
{
};

// Asks about one object twice, before and after it is selected, so being on the page is not
// enough. The object refuses every message, which leaves its type and the selection as the cause
// of the yes.
TEST_P(GDynamicMenusOptionsTest, FollowsTheSelectedType)
{
    auto* pObject = new ScriptedObject(GetParam().m_eType, m_pPage);
    m_pPage->InsertObject(pObject, 0, true);
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(*GetParam().m_pCode));
    pObject->SetSelected(true);
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(*GetParam().m_pCode));
}

INSTANTIATE_TEST_SUITE_P(
    Types, GDynamicMenusOptionsTest,
    ::testing::Values(SOptionsRow{&Codes::ksOptionsOtherGraphHistogram, kStdObjectTypePageGraphHistogram},
                      SOptionsRow{&Codes::ksOptionsMovie, kStdObjectTypePageQTMovie},
                      SOptionsRow{&Codes::ksOptionsPicture, kStdObjectTypePageQTPicture},
                      SOptionsRow{&Codes::ksOptionsMeterThermometer, kStdObjectTypePageThermometer},
                      SOptionsRow{&Codes::ksOptionsTextOptions, kStdObjectTypePageText},
                      SOptionsRow{&Codes::ksOptionsHelperLegend, kStdObjectTypePageHelperLegend},
                      SOptionsRow{&Codes::ksOptionsConstant, kStdObjectTypePageConstant},
                      // Helpers count only while visible and selected.
                      SOptionsRow{&Codes::ksOptionsHelperStatistics, kStdObjectTypePageHelperDataStatistics},
                      SOptionsRow{&Codes::ksOptionsHelperEventMarker,
                                  kStdObjectTypePageHelperDataEventMarker}),
    [](const auto& info) { return GtkTest::Narrow(*info.param.m_pCode); });

// The first check proves that a selected helper counts while visible; without it the second would
// also pass for an object that never counts. The helper stays selected when it is hidden.
TEST_F(GDynamicMenusEnableTest, HiddenHelperDoesNotCount)
{
    auto* pHelper = new ScriptedObject(kStdObjectTypePageHelperDataIntegral, m_pPage);
    m_pPage->InsertObject(pHelper, 0, true);
    pHelper->SetSelected(true);
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksOptionsHelperIntegral));
    pHelper->m_bVisible = false;
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksOptionsHelperIntegral));
}

// With one of the two objects selected there is another to move in front of; with two of two
// selected there is none.
TEST_F(GDynamicMenusEnableTest, LayerCommandsNeedSomeButNotAllSelected)
{
    m_pGraph->SetSelected(true);
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksPageLayerToFront));
    m_pTable->SetSelected(true);
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksPageLayerToBack));
    // Locking needs no unselected neighbour, so it stays on with both selected. Neither object is
    // locked, so unlocking is off.
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksPageLock));
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksPageUnLock));
}

TEST_F(GDynamicMenusEnableTest, AnalysisAsksTheSelectedGraphElseEveryGraph)
{
    auto* pOther = new ScriptedGraph(m_pPage);
    m_pPage->InsertObject(pOther, 0, true);
    // m_pGraph keeps its empty set, so a yes below can come from pOther alone.
    pOther->m_Answers = {GMsg::kNewStatistics, GMsg::kZoomIn};

    // With nothing selected both graphs are asked once, and the single yes from pOther is enough.
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksAnalyzeStatistics));
    EXPECT_EQ(m_pGraph->m_nAsked, 1);
    EXPECT_EQ(pOther->m_nAsked, 1);

    // Now the selected graph decides alone and says no. pOther's count stays at 1, which shows
    // that it was not asked, rather than asked and overruled.
    m_pGraph->SetSelected(true);
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksAnalyzeStatistics));
    EXPECT_EQ(m_pGraph->m_nAsked, 2);
    EXPECT_EQ(pOther->m_nAsked, 1);
    // Zooming always asks every graph of the page.
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksAnalyzeZoomIn));
    EXPECT_EQ(pOther->m_nAsked, 2);
}

// The page's own set is empty, so the yes for Copy and Clear must come from the selected table.
// Cut is refused because its message is not in the table's set. No window is shown, so these
// commands do not depend on one.
TEST_F(GDynamicMenusEnableTest, EditCommandsAskTheSelectedTarget)
{
    m_pTable->m_Answers = {GMsg::kEditCopy, GMsg::kEditClear};
    m_pTable->SetSelected(true);
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksEditCopy));
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksEditClear));
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksEditCut));
    // Copy needs idle, Clear does not.
    Brain()->m_pRUDBrain->m_bCollecting = true;
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksEditCopy));
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksEditClear));
}

// Takes one document through four states, changing one thing at a time. Changed stationery without
// a file can be saved, with a file it cannot; once it is no longer stationery it can, until there
// are no changes left.
TEST_F(GDynamicMenusEnableTest, SaveNeedsChangesAndNoStationeryFile)
{
    if (!ShowWindow())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    GDocument* pDocument = Brain()->m_pDocument;
    pDocument->m_bDirty = true;
    pDocument->m_bStationery = true;
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksFileSave));
    // The test writes no file here: having a name is enough to count as having a file.
    pDocument->m_FileRef.Assign(TempPath(L"Run 1.tally"));
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksFileSave));
    pDocument->m_bStationery = false;
    EXPECT_TRUE(GDynamicMenus::IsMenuItemEnabled(Codes::ksFileSave));
    pDocument->m_bDirty = false;
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksFileSave));
}

struct SLanguageRow
{
    const char* m_pLocale;
    bool m_bEnabled;
};

class GDynamicMenusLanguageTest : public GDynamicMenusEnableTest,
                                  public ::testing::WithParamInterface<SLanguageRow>
{
};

TEST_P(GDynamicMenusLanguageTest, NotebookUploadNeedsAmericanEnglishOrNoLanguage)
{
    if (!ShowWindow())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    // Replaces the fixture's locale for the rest of the test. This object ends with the test body,
    // before m_pLanguage does, so the two settings are undone in reverse order.
    StEnvironmentVariable locale("LC_ALL", GetParam().m_pLocale);
    EXPECT_EQ(GDynamicMenus::IsMenuItemEnabled(Codes::ksFileRemoteSaveAsLabArchives), GetParam().m_bEnabled);
}

// The region counts as well as the language: en_US.UTF-8 passes, while en without a region and
// en_GB.UTF-8 do not. C and POSIX name no language and pass.
INSTANTIATE_TEST_SUITE_P(Locales, GDynamicMenusLanguageTest,
                         ::testing::Values(SLanguageRow{"en_US.UTF-8", true}, SLanguageRow{"C", true},
                                           SLanguageRow{"POSIX", true}, SLanguageRow{"en", false},
                                           SLanguageRow{"en_GB.UTF-8", false}, SLanguageRow{"de_DE", false}));

TEST_F(GDynamicMenusEnableTest, AnotherThreadsQuestionIsAnsweredOnTheMainThread)
{
    // -1 means no answer yet, so a no (0) can be told from silence. It is atomic because the
    // asking thread writes it while the main thread polls it.
    std::atomic<int> nAnswer{-1};
    std::thread asker([&] { nAnswer = GDynamicMenus::IsMenuItemEnabled(Codes::ksPagePrevious) ? 1 : 0; });
    // The question waits for the main thread, so the loop has to run before the join. Joining
    // first would block this thread, and the answer would be the 0 of the next test.
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return nAnswer.load() != -1; }));
    asker.join();
    EXPECT_EQ(nAnswer.load(), 1);
}

TEST_F(GDynamicMenusEnableTest, AnotherThreadsQuestionUnansweredInTimeIsDisabled)
{
    // The main thread is busy (it never runs its queue) while the question waits.
    std::atomic<int> nAnswer{-1};
    // The same question gets a yes in the test above, so a 0 here can be put down to the wait
    // running out.
    std::thread asker([&] { nAnswer = GDynamicMenus::IsMenuItemEnabled(Codes::ksPagePrevious) ? 1 : 0; });
    // This join is what keeps the main thread busy. The asking thread comes back by itself once it
    // gives up waiting.
    asker.join();
    EXPECT_EQ(nAnswer.load(), 0);
    // The late question is still answered, to nobody.
    QBXAsyncQueue::SharedQueue().PerformActions();
}
} // namespace

TEST_F(GDynamicMenusEnableTest, ExtendingNeedsATimeBasedCollectionThatIsNotContinuous)
{
    GCollectionRecord* pRecord = Brain()->m_pRUDBrain->GetCollectionRecord(true);
    ASSERT_NE(pRecord, nullptr);
    // A full copy, since the loop writes into the brain's own record. It is put back after the
    // last case.
    const GCollectionRecord saved = *pRecord;
    const struct
    {
        const char* m_pName;
        EUserCollectMode m_eMode;
        bool m_bContinuous;
        bool m_bEnabled;
    } cases[] = {
        {"time based", kUserCollectModeTimeBased, false, true},
        {"time based, continuous", kUserCollectModeTimeBased, true, false},
        {"events with entry", kUserCollectModeEventsWithEntry, false, false},
    };
    for (const auto& c : cases)
    {
        // Both fields are written in each round, so no case inherits from the one before. The
        // third case is not continuous, so there the mode alone turns the command off.
        pRecord->m_eUserCollectMode = c.m_eMode;
        pRecord->m_bContinuous = c.m_bContinuous;
        EXPECT_EQ(GDynamicMenus::IsMenuItemEnabled(Codes::ksExperimentExtendCollection), c.m_bEnabled)
            << c.m_pName;
    }
    *pRecord = saved;
}

TEST_F(GDynamicMenusEnableTest, AutoIdentifyingAllNeedsAnOnlineSourceWhoseSensorsTheUserMayChoose)
{
    // Asked before a source is added, so the later yes can be traced to the source.
    EXPECT_FALSE(GDynamicMenus::IsMenuItemEnabled(Codes::ksExperimentSensorSetupAutoIDAll)) << "no source";
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    ASSERT_NE(pServer, nullptr);
    auto* pSource = new ZIDISimulatedSource();
    // The loop goes on changing the source through pSource after it has been handed to the server.
    pServer->AddNewSource(pSource);
    const struct
    {
        const char* m_pName;
        bool m_bOffline;
        const wchar_t* m_pFixedSensor;
        bool m_bCollecting;
        bool m_bEnabled;
    } cases[] = {
        {"online, sensors to choose", false, L"", false, true},
        {"collecting", false, L"", true, false},
        {"a fixed sensor", false, L"Temperature", false, false},
        {"offline", true, L"", false, false},
    };
    for (const auto& c : cases)
    {
        // Nothing brings the source back online, so the offline case has to stay last in the
        // table.
        if (c.m_bOffline)
            pSource->SetOffline();
        pSource->m_sFixedSensorID = c.m_pFixedSensor;
        Brain()->m_pRUDBrain->m_bCollecting = c.m_bCollecting;
        EXPECT_EQ(GDynamicMenus::IsMenuItemEnabled(Codes::ksExperimentSensorSetupAutoIDAll), c.m_bEnabled)
            << c.m_pName;
    }
    // Leaves the application idle whatever the last row of the table sets.
    Brain()->m_pRUDBrain->m_bCollecting = false;
}
