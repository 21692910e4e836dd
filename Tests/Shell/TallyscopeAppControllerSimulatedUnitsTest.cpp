// The program started with simulated units named in its environment: they arrive as attached devices of
// the one-channel family and collect through its own source, collect handler and auto-identification, on
// the real clock.
#include "Shell/TallyscopeAppController.h"

#include "DynamicSubmenu.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDIInterface.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/QBXDataServer.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Window/GGtkLiveReadoutBar.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Platform/ZipIO/ZipIOSimulatedBus.h"
#include "Shell/MCWindowController.h"
#include "Support/GRawHTTPClient.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

class SimulatedUnitsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        if (m_pWindow)
        {
            if (Manager() != nullptr)
            {
                Manager()->StopCollection();
                Manager()->DestroyAllRUDSources();
            }
            GMessenger::ClearPendingMessages();
            m_pWindow.reset();
            TakeBrain();
            Controller().cleanUp();
            Controller().setMainWindowController(nullptr);
            Controller().setMainMenu(MCMenu());
        }
        GAlertResponder::SetAlertHandler(nullptr);
        m_Variable.reset();
        TallyscopeTest::TearDown();
    }
    // The program's own start-up, with the variable set; what it told on standard error.
    std::string StartUp(const char* pUnits)
    {
        m_Variable.emplace("TALLYSCOPE_SIMULATED_UNITS", pUnits);
        testing::internal::CaptureStderr();
        Controller().init();
        const std::string sTold = testing::internal::GetCapturedStderr();
        m_pWindow = GGtkMainWindow::Load();
        EXPECT_NE(m_pWindow, nullptr);
        if (m_pWindow == nullptr)
            return sTold;
        RestartBrain();
        Controller().awakeFromNib();
        m_pWindow->ShowMenus();
        m_pWindow->Show();
        return sTold;
    }
    static bool HasSensor(const wchar_t* pIDName)
    {
        return !Manager()->GetSensorPtrVector(cppstring(pIDName), 0).empty();
    }
    static const GColumn* ColumnOf(uint64_t nColumnID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    }
    // The latest run's sensor column.
    static const GColumn* SensorColumn()
    {
        for (const uint64_t nID : ZIDIBrain::GetLatestDataSetPtr()->GetColumnIDs(true))
            if (const GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && pColumn->m_bSensorInputColumn &&
                                                        pColumn->m_sMatchTag != GColumn::k_sIdentifierTime)
                return pColumn;
        return nullptr;
    }
    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> v;
        if (pColumn != nullptr)
            for (const GCell& cell : pColumn->GetCellVector())
                v.push_back(cell.m_fValue);
        return v;
    }

    // The program started with the simulated temperature probe, once its sensor is set up, and runs of a
    // reading each half second for the duration; whether it got there.
    bool StartWithTemperatureProbe(double fMaxDuration)
    {
        StartUp("temperature");
        if (m_pWindow == nullptr || !GRunLoop::Main().RunUntil([] { return HasSensor(L"USB_TMP"); }, 30000))
            return false;
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(0.5);
        pRecord->SetMaxDuration(fMaxDuration);
        return true;
    }

    // Nothing of the machine's own USB devices reaches the test.
    GFakeUSBBackend m_USB;
    std::optional<StEnvironmentVariable> m_Variable;
    std::unique_ptr<GGtkMainWindow> m_pWindow;
    std::vector<cppstring> m_vAlerts;
};

// The end of a run enables the Replay window: a hidden one stays hidden, a shown one stays shown.
TEST_F(SimulatedUnitsTest, TheEndOfACollectionLeavesTheReplayWindowShownOrHiddenAsItWas)
{
    ASSERT_TRUE(StartWithTemperatureProbe(1.0));
    GRunLoop& loop = GRunLoop::Main();
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    ASSERT_NE(pReplay, nullptr);
    for (const bool bShown : {false, true})
    {
        SCOPED_TRACE(bShown ? "shown" : "hidden");
        if (bShown)
            pReplay->ShowWindow();
        ASSERT_EQ(pReplay->OSIsWindowVisible(), bShown);
        Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
        ASSERT_TRUE(Manager()->m_bCollecting);
        ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
        GMessenger::DeliverAllPendingMessages();
        EXPECT_EQ(pReplay->OSIsWindowVisible(), bShown);
    }
    pReplay->HideWindow();
}

TEST_F(SimulatedUnitsTest, ASimulatedTemperatureProbeCollectsMovingRoomTemperaturesAtTheRunsRate)
{
    // A name of no kind is told with the kinds there are, and the rest of the list still counts.
    const std::string sTold = StartUp("temperature, thermometer");
    EXPECT_NE(sTold.find("\"thermometer\""), std::string::npos) << sTold;
    EXPECT_NE(sTold.find("temperature, interface, motion"), std::string::npos) << sTold;
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_NE(Controller().simulatedUnits(), nullptr);
    EXPECT_EQ(Controller().simulatedUnits()->PluggedLocations().size(), 1u);
    // Found at start-up and set up with its sensor, as an attached probe is.
    GRunLoop& loop = GRunLoop::Main();
    ASSERT_TRUE(loop.RunUntil([] { return HasSensor(L"USB_TMP"); }, 30000));
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.5);
    pRecord->SetMaxDuration(2.0);

    Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));

    const std::vector<double> vTimes = Cells(ColumnOf(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    const std::vector<double> vValues = Cells(SensorColumn());
    ASSERT_EQ(vTimes.size(), 5u);
    ASSERT_EQ(vValues.size(), 5u);
    for (std::size_t i = 0; i < vTimes.size(); ++i)
    {
        EXPECT_NEAR(vTimes[i], 0.5 * static_cast<double>(i), 1e-9) << i;
        // Room temperature through the probe's own calibration.
        EXPECT_GT(vValues[i], 15.0) << i;
        EXPECT_LT(vValues[i], 30.0) << i;
    }
    const auto [itLowest, itHighest] = std::minmax_element(vValues.begin(), vValues.end());
    EXPECT_GT(*itHighest - *itLowest, 0.0) << "the readings move";
    EXPECT_TRUE(m_vAlerts.empty());
}

// Each analysis command and the insertion of a strip chart, chosen after a run, acts without an alert
// and names its step in Edit > Undo; the page holds the texts of the strings, no key in their place.
TEST_F(SimulatedUnitsTest, AfterARunTheAnalysisCommandsNameTheirUndoStepsAndLeaveNoKeyOnThePage)
{
    // A run of a second gives the page's graph its data.
    ASSERT_TRUE(StartWithTemperatureProbe(1.0));
    GRunLoop& loop = GRunLoop::Main();
    Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(m_vAlerts.empty()) << GtkTest::Narrow(m_vAlerts.front());
    MCMenu* pEdit = nullptr;
    for (MCMenuItem& top : Controller().mainMenu().m_vItems)
        if (top.m_pSubmenu)
            for (const MCMenuItem& item : top.m_pSubmenu->m_vItems)
                if (item.m_pRepresentedObject != nullptr &&
                    item.m_pRepresentedObject->m_sCommandKey == GDynamicMenus::ksEditUndo)
                    pEdit = top.m_pSubmenu.get();
    ASSERT_NE(pEdit, nullptr);
    // The Undo item's title as the window shows it when the Edit menu opens.
    const auto undoTitle = [pEdit]
    {
        Controller().menuNeedsUpdate(*pEdit);
        for (MCMenuItem& item : pEdit->m_vItems)
            if (item.m_pRepresentedObject != nullptr &&
                item.m_pRepresentedObject->m_sCommandKey == GDynamicMenus::ksEditUndo)
            {
                Controller().validateMenuItem(item, *pEdit);
                return item.m_sTitle;
            }
        return cppstring();
    };

    using D = GDynamicMenus;
    const struct
    {
        const char* pName;
        const cppstring* pCode;
        const wchar_t* pStepKey;
    } kCommands[] = {
        {"Examine", &D::ksAnalyzeExamine, L"IDSX_EXAMINE"},
        {"Tangent", &D::ksAnalyzeTangent, L"IDSX_TANGENT"},
        {"Interpolate", &D::ksAnalyzeInterpolate, L"IDSX_INTERPOLATE"},
        {"Zoom In", &D::ksAnalyzeZoomIn, L"IDSX_ZOOM"},
        {"Zoom Out", &D::ksAnalyzeZoomOut, L"IDSX_ZOOM"},
        {"Autoscale", &D::ksAnalyzeAutoscaleNormal, L"IDSX_AUTOSCALE"},
        {"Legend", &D::ksAnalyzeLegend, L"IDSX_LEGEND_UNDO_TEXT"},
        {"Strip Chart", &D::ksInsertOtherGraphStripChart, L"IDSX_INSERT_GRAPHSTRIPCHART"},
    };
    for (const auto& command : kCommands)
    {
        SCOPED_TRACE(command.pName);
        m_vAlerts.clear();
        Controller().performMenuCommand(*command.pCode, nullptr);
        GMessenger::DeliverAllPendingMessages();
        const cppstring sUndo = undoTitle();
        EXPECT_EQ(sUndo.find(L"IDSX_"), cppstring::npos) << GtkTest::Narrow(sUndo);
        EXPECT_EQ(sUndo, QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EDIT_UNDO") + L" " +
                             QBXResourceStrings::StringValueForKey(command.pStepKey));
        for (const cppstring& sAlert : m_vAlerts)
            ADD_FAILURE() << "alert: " << GtkTest::Narrow(sAlert);
    }

    GPage* pPage = Brain()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    std::vector<std::string> vTitles;
    for (const uint64_t nID : pPage->GetAllGraphs())
        if (const auto* pGraph = dynamic_cast<const GUIGraph*>(pPage->GetChildPtrByID(nID)))
            vTitles.push_back(GtkTest::Narrow(pGraph->m_sTitle));
    EXPECT_NE(std::find(vTitles.begin(), vTitles.end(),
                        GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_STRIP_CHART"))),
              vTitles.end())
        << "the new strip chart's title";
    std::wostringstream written;
    Brain()->m_pDocument->WriteToVODEStream(&written);
    const std::string sWritten = GtkTest::Narrow(written.str());
    const std::size_t nKey = sWritten.find("IDSX_");
    EXPECT_EQ(nKey, std::string::npos) << sWritten.substr(nKey == std::string::npos ? 0 : nKey, 80);
}

// A calibration typed on the Equation tab with units of its own, applied to the interface's voltage probe
// after two stored runs and a latest one: the program goes on, every run keeps its data, and the probe's
// graph names the new units.
TEST_F(SimulatedUnitsTest, ACalibrationWithNewUnitsKeepsEveryRunAndTheGraphTakesTheUnits)
{
    StartUp("temperature,interface,motion");
    ASSERT_NE(m_pWindow, nullptr);
    GRunLoop& loop = GRunLoop::Main();
    ASSERT_TRUE(loop.RunUntil([] { return HasSensor(L"USB_TMP") && HasSensor(L"VP"); }, 30000));
    const ZIDISensor* pProbe = Manager()->GetSensorPtrVector(cppstring(L"VP"), 0).front();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.5);
    pRecord->SetMaxDuration(1.0);
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        if (nRun > 0)
            Controller().performMenuCommand(GDynamicMenus::ksExperimentStoreLatest, nullptr);
        Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
        ASSERT_TRUE(Manager()->m_bCollecting);
        ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
        GMessenger::DeliverAllPendingMessages();
    }
    // Every column that holds data, by its name and values, whichever run it is in now.
    const auto Runs = [this]
    {
        std::vector<std::string> vRuns;
        for (const uint64_t nSetID : Brain()->m_pDataWorld->GetDataSetIDs())
            if (const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nSetID)))
                for (const uint64_t nID : pSet->GetColumnIDs(true))
                {
                    std::string sColumn = GtkTest::Narrow(ColumnOf(nID)->GetName()) + ":";
                    for (const double fValue : Cells(ColumnOf(nID)))
                        sColumn += " " + std::to_string(fValue);
                    if (!Cells(ColumnOf(nID)).empty())
                        vRuns.push_back(sColumn);
                }
        std::sort(vRuns.begin(), vRuns.end());
        return vRuns;
    };
    const std::vector<std::string> vBefore = Runs();
    // The probe's column in the latest run.
    const auto ProbeColumn = [pProbe]() -> GColumn*
    {
        for (const uint64_t nID : ZIDIBrain::GetLatestDataSetPtr()->GetColumnIDs(true))
            if (Manager()->GetSensorPtrByDataObjectID(nID) == pProbe)
                return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        return nullptr;
    };
    ASSERT_NE(ProbeColumn(), nullptr);
    ASSERT_FALSE(Cells(ProbeColumn()).empty()) << "the latest run has the probe's data";
    ASSERT_EQ(Brain()->m_pDataWorld->GetDataSetIDs().size(), 3u) << "two stored runs and the latest";
    ASSERT_TRUE(m_vAlerts.empty()) << GtkTest::Narrow(m_vAlerts.front());

    StDialogHost host;
    host.Script({StDialogHost::Click("mEquationTab"), StDialogHost::Type("mEQK1Edit", L"20"),
                 StDialogHost::Type("mEQUnitsEdit", L"U"), StDialogHost::Click("mEQApply"),
                 StDialogHost::OK()});
    DynamicSubmenu submenu;
    ASSERT_TRUE(submenu.ChooseForSensor(GDynamicMenus::ksExperimentCalibrate, pProbe));
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(host.m_vResults.size(), 1u);

    ASSERT_NE(ProbeColumn(), nullptr);
    EXPECT_EQ(GtkTest::Narrow(ProbeColumn()->GetUnits()), "U");
    for (const cppstring& sAlert : m_vAlerts)
        ADD_FAILURE() << "alert: " << GtkTest::Narrow(sAlert);
    // The latest run went into a stored run of its own in the old units; nothing was lost.
    EXPECT_EQ(Runs(), vBefore);
    EXPECT_TRUE(Cells(ProbeColumn()).empty());

    // The graph of the probe's column labels its axis in the new units.
    GPage* pPage = Brain()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    auto pTarget = GXDrawingTarget::MakeImage(200, 200);
    std::vector<std::string> vLabels;
    for (const uint64_t nID : pPage->GetAllGraphs())
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pPage->GetChildPtrByID(nID));
            pGraph != nullptr && pGraph->IsTraceID(ProbeColumn()->GetID()))
        {
            GFontSpec font = pGraph->GetFontSpec(pTarget->GetContext());
            std::string sLabel;
            for (const SDisplayString& string :
                 pGraph->GetYAxisDisplayStrings(pTarget->GetContext(), 100.0, &font))
                sLabel += GtkTest::Narrow(string.m_sText);
            vLabels.push_back(sLabel);
        }
    ASSERT_EQ(vLabels.size(), 1u);
    EXPECT_NE(vLabels.front().find("(U)"), std::string::npos) << vLabels.front();
}
// The motion detector, found at start-up with its position column live.
class SimulatedMotionTest : public SimulatedUnitsTest
{
protected:
    bool StartWithMotionDetector()
    {
        StartUp("motion");
        return m_pWindow != nullptr && GRunLoop::Main().RunUntil(
                                           []
                                           {
                                               return HasSensor(L"USB_MD") &&
                                                      Column(L"Position") != nullptr &&
                                                      std::isfinite(Column(L"Position")->m_fLiveValue);
                                           },
                                           30000);
    }
    static GColumn* Column(const wchar_t* pName)
    {
        for (const uint64_t nID : ZIDIBrain::GetLatestDataSetPtr()->GetColumnIDs(true))
            if (auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
                pColumn != nullptr && pColumn->GetName() == pName)
                return pColumn;
        return nullptr;
    }
    static bool Collecting() { return Manager()->m_bCollecting; }
    static void Collect()
    {
        Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    }
};

// What the bar's button says for one column, as the user reads its title: the value, empty for none, and
// the units.
struct SShownReadout
{
    bool m_bFound = false;
    std::string m_sValue;
    std::string m_sUnits;
};

// The readout bar of the program's window: the motion detector's button shows each readout's current value in
// its current units, before a run, while it runs, after it, and after the units change; the derivatives
// have no value between runs, where a single live position has no slope.
TEST_F(SimulatedMotionTest, TheReadoutsShowTheCurrentValuesInTheCurrentUnitsBeforeDuringAndAfterARun)
{
    ASSERT_TRUE(StartWithMotionDetector());
    // The position's own readout is the motion detectors' preference.
    Prefs()->m_bEnableMDLiveReadouts = true;
    GRunLoop& loop = GRunLoop::Main();
    const auto Shown = [this](const wchar_t* pName)
    {
        SShownReadout shown;
        const auto& vButtons = Controller().mainWindowController()->liveReadoutButtons();
        GtkWidget* pButton = vButtons.size() == 1
                                 ? m_pWindow->LiveReadoutBar()->Button(vButtons.front()->sourceID())
                                 : nullptr;
        if (pButton == nullptr)
            return shown;
        const std::string sTitle = atk_object_get_name(gtk_widget_get_accessible(pButton));
        const std::string sName = GtkTest::Narrow(pName) + ": ";
        const std::size_t nAt = sTitle.find(sName);
        if (nAt == std::string::npos)
            return shown;
        std::istringstream readout(
            sTitle.substr(nAt + sName.size(), sTitle.find("\u2022", nAt) - nAt - sName.size()));
        shown.m_bFound = true;
        if (readout.peek() == ' ')
            readout >> shown.m_sUnits;
        else
            readout >> shown.m_sValue >> shown.m_sUnits;
        return shown;
    };
    // Each readout shows its column's units and its current value, as far as its digits go: the live
    // value between runs, the latest row while a run goes on; and none where there is none.
    const auto ShowsCurrent = [&Shown](const wchar_t* pName, bool bRunning)
    {
        GColumn* pColumn = Column(pName);
        const SShownReadout shown = Shown(pName);
        if (pColumn == nullptr || !shown.m_bFound || shown.m_sUnits != GtkTest::Narrow(pColumn->GetUnits()))
            return false;
        double fCurrent = pColumn->m_fLiveValue;
        if (bRunning)
        {
            const std::vector<double> vCells = Cells(pColumn);
            const auto itLast =
                std::find_if(vCells.rbegin(), vCells.rend(), [](double f) { return std::isfinite(f); });
            fCurrent = itLast != vCells.rend() ? *itLast : std::nan("");
        }
        else if (pColumn->GetName() != L"Position")
            // A single live position has no slope.
            fCurrent = std::nan("");
        if (!std::isfinite(fCurrent))
            return shown.m_sValue.empty();
        return !shown.m_sValue.empty() &&
               std::fabs(std::stod(shown.m_sValue) - fCurrent) <= 0.0005 * std::max(1.0, std::fabs(fCurrent));
    };
    const auto AllShowCurrent = [&](bool bRunning)
    {
        return ShowsCurrent(L"Position", bRunning) && ShowsCurrent(L"Velocity", bRunning) &&
               ShowsCurrent(L"Acceleration", bRunning);
    };
    const auto Describe = [&Shown]
    {
        std::string s;
        for (const wchar_t* pName : {L"Position", L"Velocity", L"Acceleration"})
        {
            const SShownReadout shown = Shown(pName);
            s += GtkTest::Narrow(pName) + " [" + shown.m_sValue + "] " + shown.m_sUnits + "; ";
        }
        return s;
    };
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.05);
    pRecord->SetMaxDuration(3.0);
    for (const char* pUnits : {"m", "cm"})
    {
        SCOPED_TRACE(pUnits);
        if (std::string(pUnits) == "cm")
        {
            const cppstring sEntry = GDynamicMenus::GetChangeUnitsSubmenuItems().at(0);
            std::size_t nCurrent = 0;
            const std::vector<cppstring> vUnits = GDynamicMenus::GetUnitsForSubMenuItem(sEntry, &nCurrent);
            const auto itCentimetres = std::find(vUnits.begin(), vUnits.end(), cppstring(L"cm"));
            ASSERT_NE(itCentimetres, vUnits.end());
            GDynamicMenus::HandleChangeUnitsMenu(sEntry,
                                                 static_cast<std::size_t>(itCentimetres - vUnits.begin()));
            ASSERT_EQ(GtkTest::Narrow(Column(L"Position")->GetUnits()), "cm");
        }
        EXPECT_TRUE(loop.RunUntil([&] { return AllShowCurrent(false); }, 10000))
            << "between runs: " << Describe();
        Collect();
        ASSERT_TRUE(Collecting());
        EXPECT_TRUE(loop.RunUntil(
                        [&] {
                            return !Collecting() ||
                                   (AllShowCurrent(true) && !Shown(L"Velocity").m_sValue.empty());
                        },
                        10000) &&
                    Collecting())
            << "while it runs: " << Describe();
        ASSERT_TRUE(loop.RunUntil([] { return !Collecting(); }, 60000));
        EXPECT_TRUE(loop.RunUntil([&] { return AllShowCurrent(false); }, 10000))
            << "after the run: " << Describe();
    }
}

// Experiment > Data Collection lists the motion detector in its Triggering box; a run triggered by its
// position crossing a level waits for the crossing and starts there, with the rows before it.
TEST_F(SimulatedMotionTest, TheMotionDetectorTriggersARunWhenItsPositionCrossesTheLevel)
{
    ASSERT_TRUE(StartWithMotionDetector());
    // Something swings to and fro about 1.2 m: from above that level the next crossing falls through it,
    // from below it rises.
    constexpr double kLevel = 1.2;
    const bool bRising = Column(L"Position")->m_fLiveValue < kLevel;
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mIDC_DATACOLLECT_TIME_LENGTH_ET", "1"),
         ModalDriver::Type("mIDC_DATACOLLECT_TIME_SAMPLES_ET", "20"),
         ModalDriver::Check("mIDC_DATACOLLECT_TRIG_ENABLED_CB", true),
         ModalDriver::Check("mIDC_DATACOLLECT_TRIG_SENSOR_RB", true),
         ModalDriver::Select("mIDC_DATACOLLECT_TRIG_SENSOR_COMBO", 0),
         ModalDriver::Check(
             bRising ? "mIDC_DATACOLLECT_TRIG_INCREASING_RB" : "mIDC_DATACOLLECT_TRIG_DECREASING_RB", true),
         ModalDriver::Check("mIDC_DATACOLLECT_TRIG_MANUAL_RB", true),
         ModalDriver::Type("mIDC_DATACOLLECT_TRIG_VALUE_ET", "1.2"),
         ModalDriver::Type("mIDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET", "4"),
         ModalDriver::Read("mIDC_DATACOLLECT_TRIG_SENSOR_COMBO"), ModalDriver::Press("mOKButton")},
        &seen);
    Controller().performMenuCommand(GDynamicMenus::ksExperimentDataCollection, nullptr);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_NE(seen.m_Shown["mIDC_DATACOLLECT_TRIG_SENSOR_COMBO"].find("Motion Detector"), std::string::npos)
        << "the sensors the trigger can be: " << seen.m_Shown["mIDC_DATACOLLECT_TRIG_SENSOR_COMBO"];
    const GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    ASSERT_TRUE(pRecord->m_bTriggerEnabled);
    EXPECT_FALSE(pRecord->m_bFastStart);

    Collect();
    ASSERT_TRUE(Collecting());
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger.load()) << "the run waits for the crossing";
    ASSERT_TRUE(GRunLoop::Main().RunUntil([] { return !Collecting(); }, 60000));
    const std::vector<double> vTimes = Cells(ColumnOf(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    const std::vector<double> vPositions = Cells(Column(L"Position"));
    ASSERT_EQ(vTimes.size(), 21u);
    ASSERT_EQ(vPositions.size(), vTimes.size());
    for (std::size_t i = 0; i < vTimes.size(); ++i)
        ASSERT_NEAR(vTimes[i], -0.2 + 0.05 * static_cast<double>(i), 1e-9) << "row " << i;
    // Row 4 is the trigger row, at time 0: the position crossed the level there.
    const double fBefore = vPositions[3];
    const double fAt = vPositions[4];
    EXPECT_TRUE(bRising ? fBefore < kLevel && kLevel <= fAt : fBefore > kLevel && kLevel >= fAt)
        << fBefore << " to " << fAt;
    EXPECT_TRUE(m_vAlerts.empty());
}
// A client's polling on a thread of its own, every 20 ms (its own period), until the scope ends.
class StPolling
{
public:
    explicit StPolling(std::function<void()> poll)
        : m_Thread(
              [this, poll]
              {
                  while (!m_bStop)
                  {
                      poll();
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  }
              })
    {
    }
    ~StPolling()
    {
        m_bStop = true;
        m_Thread.join();
    }
    StPolling(const StPolling&) = delete;
    StPolling& operator=(const StPolling&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

// What one reply of /status said of a column of the latest run: its published row count and live value.
struct SSharedLive
{
    uint64_t m_nCount = 0;
    std::string m_sLive;
};

// The latest run's column of that name in a reply of /status; none when the reply has no such column.
std::optional<SSharedLive> LatestColumnOf(const QBXDictionary& status, const cppstring& sName)
{
    const auto* pSets = dynamic_cast<const QBXDictionary*>(status.GetPropForKey(L"sets"));
    const auto* pColumns = dynamic_cast<const QBXDictionary*>(status.GetPropForKey(L"columns"));
    if (pSets == nullptr || pColumns == nullptr)
        return std::nullopt;
    const cppstring sLatest = QBXResourceStrings::StringValueForKey(L"IDSX_LATEST");
    for (const cppstring& sID : pColumns->GetKeys())
    {
        const auto* pColumn = dynamic_cast<const QBXDictionary*>(pColumns->GetPropForKey(sID));
        const QBXProperty* pName = pColumn != nullptr ? pColumn->GetPropForKey(L"name") : nullptr;
        const QBXProperty* pSetID = pColumn != nullptr ? pColumn->GetPropForKey(L"setID") : nullptr;
        const auto* pSet = pSetID != nullptr
                               ? dynamic_cast<const QBXDictionary*>(pSets->GetPropForKey(pSetID->GetString()))
                               : nullptr;
        const QBXProperty* pSetName = pSet != nullptr ? pSet->GetPropForKey(L"name") : nullptr;
        if (pName == nullptr || pName->GetString() != sName || pSetName == nullptr ||
            pSetName->GetString() != sLatest)
            continue;
        const QBXProperty* pCount = pColumn->GetPropForKey(L"valueCount");
        const QBXProperty* pLive = pColumn->GetPropForKey(L"liveValue");
        if (pCount == nullptr || pLive == nullptr)
            return std::nullopt;
        return SSharedLive{pCount->GetUInt(), GtkTest::Narrow(pLive->GetString())};
    }
    return std::nullopt;
}

// The data server on 127.0.0.1 while a client polls /status and starts two runs of the interface's voltage
// probe over HTTP: in every reply taken while a run stores its rows, each column of the latest run has the
// live value of its last published row, as the readouts show it; after the run the live readouts carry the
// probe's value on; the next run starts with no live value left of the last one.
TEST_F(SimulatedUnitsTest, TheSharedLiveValuesFollowEachRunAndTheNextRunStartsFresh)
{
    StartUp("interface");
    ASSERT_NE(m_pWindow, nullptr);
    GRunLoop& loop = GRunLoop::Main();
    ASSERT_TRUE(loop.RunUntil([] { return HasSensor(L"VP") && SensorColumn() != nullptr; }, 30000));
    const cppstring sProbe = SensorColumn()->GetName();
    const cppstring sTime = ColumnOf(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID())->GetName();
    constexpr std::size_t kRows = 11;
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.1);
    pRecord->SetMaxDuration(1.0);
    QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    pServer->m_bUseDynamicPort = true;
    pServer->m_bAllowRemoteControl = true;
    ASSERT_EQ(pServer->StartServerOperation(), QBXDataServer::kStarted);
    const std::unique_ptr<QBXDataServer, void (*)(QBXDataServer*)> stop(pServer, [](QBXDataServer* p)
                                                                        { p->StopServerOperation(); });
    const auto nPort = static_cast<uint16_t>(pServer->m_nActualPort);
    const auto Status = [nPort]() -> std::unique_ptr<QBXDictionary>
    {
        const GRawHTTPClient::SReply reply =
            GRawHTTPClient::Exchange(nPort, GRawHTTPClient::Request("GET", "/status"));
        std::unique_ptr<QBXProperty> pParsed(
            reply.m_nStatus == 200
                ? QBXProperty::ParseJSONText(QBXStringConversion::cppString(reply.m_sBody.c_str()))
                : nullptr);
        if (dynamic_cast<QBXDictionary*>(pParsed.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<QBXDictionary>(static_cast<QBXDictionary*>(pParsed.release()));
    };

    struct SSeen
    {
        int m_nRun = 0;
        SSharedLive m_Time;
        SSharedLive m_Probe;
    };
    std::mutex mutex;
    std::vector<SSeen> vSeen;
    std::atomic<int> nRun{0};
    const StPolling polling(
        [&]
        {
            const int nAsked = nRun.load();
            const std::unique_ptr<QBXDictionary> pStatus = Status();
            const auto time = pStatus ? LatestColumnOf(*pStatus, sTime) : std::nullopt;
            const auto probe = pStatus ? LatestColumnOf(*pStatus, sProbe) : std::nullopt;
            if (time && probe)
            {
                std::lock_guard<std::mutex> lock(mutex);
                vSeen.push_back(SSeen{nAsked, *time, *probe});
            }
        });
    const auto Text = [](GColumn* pColumn, double fValue)
    {
        cppstring sText;
        pColumn->GenerateFormattedTextForValue(fValue, &sText);
        return GtkTest::Narrow(sText);
    };
    for (int nThisRun = 1; nThisRun <= 2; ++nThisRun)
    {
        SCOPED_TRACE(nThisRun);
        nRun = nThisRun;
        auto started = std::async(
            std::launch::async, [nPort]
            { return GRawHTTPClient::Exchange(nPort, GRawHTTPClient::Request("POST", "/control/start")); });
        ASSERT_TRUE(loop.RunUntil(
            [&] { return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        ASSERT_EQ(started.get().m_nStatus, 200);
        ASSERT_TRUE(loop.RunUntil([] { return Manager()->m_bCollecting; }, 30000));
        ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
        auto* pTime = const_cast<GColumn*>(ColumnOf(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
        auto* pProbe = const_cast<GColumn*>(SensorColumn());
        ASSERT_EQ(pTime->GetNumCells(), kRows);
        ASSERT_EQ(pProbe->GetNumCells(), kRows);
        std::size_t nDuring = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const SSeen& seen : vSeen)
            {
                if (seen.m_nRun != nThisRun)
                    continue;
                // A run that cleared the last one's rows keeps nothing of them live. Before the first run
                // the probe's live readouts run already; the time has none.
                if (seen.m_Time.m_nCount == 0)
                {
                    EXPECT_EQ(seen.m_Time.m_sLive, "");
                }
                if (seen.m_Probe.m_nCount == 0 && nThisRun > 1)
                {
                    EXPECT_EQ(seen.m_Probe.m_sLive, "");
                }
                if (seen.m_Time.m_nCount == 0 || seen.m_Time.m_nCount >= kRows ||
                    seen.m_Probe.m_nCount == 0 || seen.m_Probe.m_nCount >= kRows)
                    continue;
                ++nDuring;
                EXPECT_EQ(seen.m_Time.m_sLive, Text(pTime, pTime->GetCell(seen.m_Time.m_nCount - 1).m_fValue))
                    << seen.m_Time.m_nCount << " rows";
                EXPECT_EQ(seen.m_Probe.m_sLive,
                          Text(pProbe, pProbe->GetCell(seen.m_Probe.m_nCount - 1).m_fValue))
                    << seen.m_Probe.m_nCount << " rows";
            }
        }
        EXPECT_GT(nDuring, 0u) << "no reply while the run stored its rows";
        // After the run the live readouts go on from where the probe is.
        const std::string sLast = Text(pProbe, pProbe->GetCell(kRows - 1).m_fValue);
        std::string sShared;
        EXPECT_TRUE(loop.RunUntil(
            [&]
            {
                std::lock_guard<std::mutex> lock(mutex);
                sShared = vSeen.empty() ? std::string() : vSeen.back().m_Probe.m_sLive;
                return !sShared.empty() && sShared != sLast &&
                       sShared == GtkTest::Narrow(pProbe->GetLiveReadoutStringValue());
            },
            20000))
            << sShared << " after the last row's " << sLast;
    }
}
} // namespace

// Show All Interfaces lays the set-up windows out in a row from the corner of the document's page area,
// wherever the document window is on the screen: on a first start (no preferences file), where each window
// shows for the first time, and again after Hide All Interfaces; none lies on another.
TEST_F(SimulatedUnitsTest, ShowAllInterfacesPutsTheSetupWindowAtThePageAreasCornerOnTheScreen)
{
    StartUp("temperature,interface,motion");
    ASSERT_NE(m_pWindow, nullptr);
    GMainWindow* pMain = Brain()->m_pMainWindow;
    // In the order the arrangement visits them: the interface, the probe, the motion detector.
    std::vector<ZIDIInterface*> vSetups;
    ASSERT_TRUE(GRunLoop::Main().RunUntil(
        [&]
        {
            vSetups.clear();
            for (const EStdObjectType eType :
                 {kStdObjectTypeSourceRUDHopper, kStdObjectTypeSourceRUDUSBDirectTemp,
                  kStdObjectTypeSourceRUDMonocle})
                for (const uint64_t nSource : Manager()->DevUZASourceIDs(eType))
                    if (ZIDIInterface* pSetup = pMain->DevUZAInterface(nSource);
                        pSetup != nullptr && pSetup->WindowController() != nullptr)
                        vSetups.push_back(pSetup);
            return vSetups.size() == 3;
        },
        30000));
    GtkWidget* pArea = m_pWindow->PageWidget()->GetArea();
    const auto OnScreen = [](GtkWidget* pWidget)
    {
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(gtk_widget_get_window(pWidget), &x, &y);
        return std::make_pair(x, y);
    };
    gtk_window_move(m_pWindow->Window(), 120, 90);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return OnScreen(pArea).first == 120; }));
    const auto Placed = [&]() -> testing::AssertionResult
    {
        GDeviceRect last;
        for (std::size_t i = 0; i < vSetups.size(); ++i)
        {
            GtkWindow* pWindow = vSetups[i]->WindowController()->window();
            if (!vSetups[i]->OSIsWindowVisible())
                return testing::AssertionFailure() << "window " << i << " is not shown";
            const auto [x, y] = OnScreen(GTK_WIDGET(pWindow));
            gint nWidth = 0;
            gint nHeight = 0;
            gtk_window_get_size(pWindow, &nWidth, &nHeight);
            const auto corner = OnScreen(pArea);
            // The first at the corner; each next one right of the one before, or starting a row below it.
            const bool bInRow =
                i == 0 ? std::make_pair(x, y) == corner
                       : (x == last.right && y == last.top) || (x == corner.first && y >= last.bottom);
            if (!bInRow)
                return testing::AssertionFailure()
                       << "window " << i << " at " << x << ", " << y << " (" << nWidth << " x " << nHeight
                       << "), the page area at " << corner.first << ", " << corner.second;
            last = GDeviceRect(x, y, x + nWidth, y + nHeight);
        }
        return testing::AssertionSuccess();
    };
    Controller().performMenuCommand(GDynamicMenus::ksExperimentSensorSetupShowAll, nullptr);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return bool(Placed()); })) << Placed().message();
    for (const cppstring* pCode :
         {&GDynamicMenus::ksExperimentSensorSetupHideAll, &GDynamicMenus::ksExperimentSensorSetupShowAll})
        Controller().performMenuCommand(*pCode, nullptr);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return bool(Placed()); })) << Placed().message();
}
