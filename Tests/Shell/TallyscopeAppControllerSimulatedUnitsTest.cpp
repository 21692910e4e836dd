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
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/QBXDataServer.h"
#include "FileFormat/GFileRef.h"
#include "GraphHelpers/GUIHelper.h"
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
#include "Platform/Window/GGtkToolbar.h"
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
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

// Analyze > Interpolate and Analyze > Tangent after a run, and the document saved and opened again: the box
// has no point to show, and says so in whole words. The slope's label and the text for no value came
// joined as "Slope: : no value".
TEST_F(SimulatedUnitsTest, TheTangentBoxWithoutAValueSaysSoInWholeWords)
{
    ASSERT_TRUE(StartWithTemperatureProbe(1.0));
    GRunLoop& loop = GRunLoop::Main();
    Controller().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_TRUE(loop.RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
    GMessenger::DeliverAllPendingMessages();
    for (const cppstring* pCode : {&GDynamicMenus::ksAnalyzeInterpolate, &GDynamicMenus::ksAnalyzeTangent})
        Controller().performMenuCommand(*pCode, nullptr);
    GMessenger::DeliverAllPendingMessages();
    const cppstring sProbe = SensorColumn()->GetName();

    const GFileRef file(TempPath(L"tangent.vavu"));
    ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &file,
                                                        cppstring(), false, true));
    ASSERT_TRUE(Brain()->m_pDocument->OpenFile(&file, false, cppstring(L"tangent.vavu"), false));
    GMessenger::DeliverAllPendingMessages();

    GPage* pPage = Brain()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    std::vector<std::string> vLines;
    for (const uint64_t nID : pPage->GetAllGraphs())
        if (const auto* pGraph = dynamic_cast<const GUIGraph*>(pPage->GetChildPtrByID(nID)))
            if (auto* pBox = dynamic_cast<GUIHelper*>(GStdObject::GetStdObjectPtr(
                    pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent))))
                for (const cppstring& sLine : pBox->GetDisplayStrings())
                    vLines.push_back(GtkTest::Narrow(sLine));
    std::string sShown;
    for (const std::string& sLine : vLines)
        sShown += "\n" + sLine;
    const std::string sName = GtkTest::Narrow(sProbe);
    const auto itTrace =
        std::find_if(vLines.begin(), vLines.end(),
                     [&](const std::string& sLine) { return sLine.rfind(sName + ":", 0) == 0; });
    ASSERT_NE(itTrace, vLines.end()) << sShown;
    EXPECT_NE(itTrace->find("  Slope: no value "), std::string::npos) << sShown;
    for (const std::string& sLine : vLines)
        EXPECT_EQ(sLine.find(": :"), std::string::npos) << sShown;
}

// The lesson saved with an offline temperature probe and opened where the one-channel interface holds its
// voltage probe on its one channel; after each Cancel the interface is connected again by Experiment >
// Connect Interface. Live readouts started during the conflict window, as they tested a flag that nothing
// set: the live thread held the device, the window's query of the channel failed, read as no sensor, and the
// taken channel was offered the second time, where Connect dropped the interface without a word. The window
// says each time that no channel is free, and only its Cancel lets the interface go.
TEST_F(SimulatedUnitsTest, TheLessonMeetsTheSameConflictWindowEachTimeTheVoltageInterfaceComes)
{
    StartUp("interface");
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_TRUE(GRunLoop::Main().RunUntil([] { return HasSensor(L"VP"); }, 30000));
    const std::vector<uint64_t> vInterfaces = Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDHopper);
    ASSERT_EQ(vInterfaces.size(), 1u);
    // The teacher's lesson: no interface, an offline temperature probe set up, saved.
    Manager()->RememberRemovedInterface(vInterfaces.front());
    Manager()->DestroyRUDSource(vInterfaces.front(), true);
    GMessenger::DeliverAllPendingMessages();
    Manager()->UserAddOfflineSource(kStdObjectTypeSourceRUDUSBDirectTemp);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(HasSensor(L"USB_TMP"));
    ASSERT_FALSE(HasSensor(L"VP"));
    const GFileRef lesson(TempPath(L"lesson.vavu"));
    ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &lesson,
                                                        cppstring(), false, true));

    const std::string sNoChannel =
        GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_LOCATE_SENSORS_NO_SOURCE_AVAILABLE"));
    for (int nTime = 0; nTime < 3; ++nTime)
    {
        SCOPED_TRACE(nTime == 0 ? std::string("the lesson opened")
                                : "the interface connected again " + std::to_string(nTime) + " times");
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Read("mLocateSensorsMissingSensorsList"),
                                               ModalDriver::Read("mLocateSensorsInterfaceAndChannelPopup"),
                                               ModalDriver::Press("mCancelButton")},
                                              &seen);
        // The lesson opened finds the attached interface.
        if (nTime == 0)
        {
            ASSERT_TRUE(Brain()->m_pDocument->OpenFile(&lesson, false, cppstring(L"lesson.vavu"), false));
        }
        else
        {
            DynamicSubmenu connect;
            MCMenu& menu = connect.Open(GDynamicMenus::ksExperimentConnectHopper);
            ASSERT_EQ(menu.m_vItems.size(), 1u) << "the attached interface";
            Controller().menuItemChosen(menu, menu.m_vItems[0]);
        }
        ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return seen.m_bWindowShown; }, 30000));
        GMessenger::DeliverAllPendingMessages();
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_FALSE(seen.m_Shown["mLocateSensorsMissingSensorsList"].empty()) << "the missing probe";
        EXPECT_EQ(seen.m_Shown["mLocateSensorsInterfaceAndChannelPopup"], sNoChannel)
            << "the voltage probe's channel was offered";
        // The window's Cancel leaves the lesson as it is; the interface, which brings it nothing, goes.
        EXPECT_TRUE(HasSensor(L"USB_TMP"));
        EXPECT_FALSE(HasSensor(L"VP"));
        EXPECT_TRUE(Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeNone).empty());
    }
}

// Experiment > Data Collection, Photogate Timing chosen, with three units of which none has a photogate:
// the page tells each unit's sentence on a line of its own. They used to run on in one line.
TEST_F(SimulatedUnitsTest, ThePhotogateTimingPageTellsEachUnitOnALineOfItsOwn)
{
    StartUp("temperature,interface,motion");
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_TRUE(GRunLoop::Main().RunUntil(
        [] { return HasSensor(L"USB_TMP") && HasSensor(L"VP") && HasSensor(L"USB_MD"); }, 30000));
    const std::vector<cppstring> vModes = GCollectionRecord::GetValidUserCollectModeNames();
    const auto itMode =
        std::find(vModes.begin(), vModes.end(),
                  GCollectionRecord::GetDescriptionForUserCollectMode(kUserCollectModeDigitalEvents));
    ASSERT_NE(itMode, vModes.end());
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Select("mIDC_PAGE0_COLLECTION_MODE_COMBO", static_cast<int>(itMode - vModes.begin())),
         ModalDriver::Read("mIDC_DATACOLLECT_DIGITAL_INFO_ST"), ModalDriver::Press("mCancelButton")},
        &seen);
    Controller().performMenuCommand(GDynamicMenus::ksExperimentDataCollection, nullptr);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());

    std::vector<std::string> vExpected;
    for (const uint64_t nID : Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
            vExpected.push_back(GtkTest::Narrow(pSource->GetDescription(false)) +
                                " has no sensor for photogate timing.");
    ASSERT_EQ(vExpected.size(), 3u);
    std::vector<std::string> vLines;
    std::istringstream shown(seen.m_Shown["mIDC_DATACOLLECT_DIGITAL_INFO_ST"]);
    for (std::string sLine; std::getline(shown, sLine);)
        if (!sLine.empty())
            vLines.push_back(sLine);
    EXPECT_EQ(vLines, vExpected) << seen.m_Shown["mIDC_DATACOLLECT_DIGITAL_INFO_ST"];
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
// What the bar's button says for one column, as the user reads its title: the value, empty for none, and
// the units.
struct SShownReadout
{
    bool m_bFound = false;
    std::string m_sValue;
    std::string m_sUnits;
};

// The motion detector, found at start-up with its columns.
class SimulatedMotionTest : public SimulatedUnitsTest
{
protected:
    bool StartWithMotionDetector()
    {
        StartUp("motion");
        return m_pWindow != nullptr &&
               GRunLoop::Main().RunUntil(
                   [] { return HasSensor(L"USB_MD") && Column(L"Position") != nullptr; }, 30000);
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
    // Experiment > Change Units > the motion detector > the units named, and what it brings about.
    static void ChangeUnitsTo(const char* pUnits)
    {
        DynamicSubmenu changeUnits;
        MCMenu& menu = changeUnits.Open(GDynamicMenus::ksExperimentChangeUnits);
        ASSERT_EQ(menu.m_vItems.size(), 1u);
        ASSERT_TRUE(menu.m_vItems[0].m_pSubmenu);
        MCMenu& units = *menu.m_vItems[0].m_pSubmenu;
        const auto itUnits = std::find_if(units.m_vItems.begin(), units.m_vItems.end(),
                                          [pUnits](const MCMenuItem& item)
                                          { return GtkTest::Narrow(item.m_sTitle) == pUnits; });
        ASSERT_NE(itUnits, units.m_vItems.end());
        Controller().menuItemChosen(units, *itUnits);
        GMessenger::DeliverAllPendingMessages();
    }
    // The document saved to a file and opened again.
    void SaveAndOpenAgain()
    {
        const cppstring sPath = TempPath(L"motion.vavu");
        const GFileRef target(sPath);
        ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target,
                                                            cppstring(), false, true));
        ASSERT_TRUE(Brain()->m_pDocument->OpenFile(&target, false, cppstring(L"motion.vavu"), false));
        GMessenger::DeliverAllPendingMessages();
    }
    // File > Preferences: the motion detectors' live-readout box, seen as it was, pressed with the space
    // bar, seen switched, and OK.
    void SwitchMotionReadouts(bool bOn)
    {
        bool bSeen = false;
        bool bWas = bOn;
        bool bNow = !bOn;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pWindow = ModalDriver::ModalWindow();
                GtkWidget* pBox = pWindow != nullptr
                                      ? ModalDriver::FindOutlet(pWindow, "mPrefsEnableMdLiveReadoutsRadio")
                                      : nullptr;
                GtkWidget* pOK = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, "mOKButton") : nullptr;
                if (pBox == nullptr || pOK == nullptr)
                    return;
                bSeen = true;
                bWas = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pBox)) != FALSE;
                gtk_widget_grab_focus(pBox);
                GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_space);
                // The toolkit shows the box pressed a moment before it switches.
                GtkTest::RunLoopUntil(
                    [&] { return (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pBox)) != FALSE) != bWas; });
                bNow = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pBox)) != FALSE;
                gtk_button_clicked(GTK_BUTTON(pOK));
            });
        Controller().performMenuCommand(GDynamicMenus::ksFilePreferences, nullptr);
        ASSERT_TRUE(bSeen);
        EXPECT_EQ(bWas, !bOn);
        EXPECT_EQ(bNow, bOn);
        EXPECT_EQ(Prefs()->m_bEnableMDLiveReadouts, bOn);
    }
    // What the bar's motion-detector button says of the column now, as far as the bar shows it.
    SShownReadout Shown(const wchar_t* pName) const
    {
        SShownReadout shown;
        const auto& vButtons = Controller().mainWindowController()->liveReadoutButtons();
        GtkWidget* pButton = vButtons.size() == 1
                                 ? m_pWindow->LiveReadoutBar()->Button(vButtons.front()->sourceID())
                                 : nullptr;
        if (pButton == nullptr || !gtk_widget_get_visible(pButton))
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
    }
    // Whether the bar shows a button that has no readout to show.
    bool ShowsAnEmptyButton() const
    {
        for (const auto& pModel : Controller().mainWindowController()->liveReadoutButtons())
        {
            GtkWidget* pButton = m_pWindow->LiveReadoutBar()->Button(pModel->sourceID());
            const char* pTitle =
                pButton != nullptr ? atk_object_get_name(gtk_widget_get_accessible(pButton)) : nullptr;
            if (pButton != nullptr && gtk_widget_get_visible(pButton) &&
                std::string(pTitle != nullptr ? pTitle : "").find_first_not_of(' ') == std::string::npos)
                return true;
        }
        return false;
    }
};

// Experiment > Data Collection lists the motion detector in its Triggering box; a run triggered by its
// position crossing a level waits for the crossing and starts there, with the rows before it.
TEST_F(SimulatedMotionTest, TheMotionDetectorTriggersARunWhenItsPositionCrossesTheLevel)
{
    ASSERT_TRUE(StartWithMotionDetector());
    // Where the position is now shows with the motion detectors' live readouts on.
    ASSERT_NO_FATAL_FAILURE(SwitchMotionReadouts(true));
    ASSERT_TRUE(
        GRunLoop::Main().RunUntil([] { return std::isfinite(Column(L"Position")->m_fLiveValue); }, 30000));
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

// A key typed into the program's window, as GDK hands it to GTK.
struct STypedKey
{
    const char* m_pName;
    guint m_nKeyval;
};

class SimulatedKeyTriggerTest : public SimulatedMotionTest, public testing::WithParamInterface<STypedKey>
{
protected:
    // The toolbar's Collect button on screen, the toolbar shown as the program shows it; none when it does
    // not come.
    GtkWidget* CollectButton()
    {
        MCWindowController& controller = *Controller().mainWindowController();
        if (controller.toolbar() == nullptr)
        {
            controller.setToolbarList(Controller().gDynamicMenusPtr()->GetApplicationToolBarList());
            controller.showToolbar();
        }
        GtkWidget* pButton = nullptr;
        GRunLoop::Main().RunUntil(
            [&]
            {
                GtkWidget* pItem = m_pWindow->Toolbar()->ItemWidget(L"Coll");
                pButton = pItem != nullptr ? gtk_bin_get_child(GTK_BIN(pItem)) : nullptr;
                return pButton != nullptr && gtk_widget_get_mapped(pButton);
            },
            10000);
        return pButton != nullptr && gtk_widget_get_mapped(pButton) ? pButton : nullptr;
    }
};

// Experiment > Data Collection: triggered when a key is pressed, 5 points before, 20 a second for 1 s. A
// click on Collect leaves the window without a focused widget, and the run waits; the key fires it (Space
// does not stop it, nor do Return and Tab act as the window's or the menu's keys), and the run keeps the
// record's rows, each at its distance in rows from the trigger row times dt, the trigger row at 0. With no
// trigger waiting, Space collects.
TEST_P(SimulatedKeyTriggerTest, TheKeyFiresTheWaitingRunWhoseRowsCountFromTheTriggerRowAtZero)
{
    ASSERT_TRUE(StartWithMotionDetector());
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Type("mIDC_DATACOLLECT_TIME_LENGTH_ET", "1"),
                                           ModalDriver::Type("mIDC_DATACOLLECT_TIME_SAMPLES_ET", "20"),
                                           ModalDriver::Check("mIDC_DATACOLLECT_TRIG_ENABLED_CB", true),
                                           ModalDriver::Check("mIDC_DATACOLLECT_TRIG_KEYBOARD_RB", true),
                                           ModalDriver::Type("mIDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET", "5"),
                                           ModalDriver::Press("mOKButton")},
                                          &seen);
    Controller().performMenuCommand(GDynamicMenus::ksExperimentDataCollection, nullptr);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    const GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    ASSERT_TRUE(pRecord->m_bTriggerEnabled);
    ASSERT_TRUE(pRecord->m_bFastStart);
    const double fDeltaT = pRecord->m_fDeltaT;
    const uint64_t nPreTriggerPoints = pRecord->m_Trigger.m_nPreTriggerPoints;
    ASSERT_EQ(nPreTriggerPoints, 5u);

    GtkWindow* pWindow = m_pWindow->Window();
    ASSERT_TRUE(GtkTest::Activate(pWindow));
    GtkWidget* pCollect = CollectButton();
    ASSERT_NE(pCollect, nullptr);
    GtkTest::ClickOn(pCollect, 1000);
    ASSERT_TRUE(Collecting());
    ASSERT_TRUE(Manager()->m_bWaitingForKeyboardTrigger.load());
    // The pre-trigger points have come in.
    ASSERT_TRUE(GRunLoop::Main().RunUntil(
        [&]
        {
            const uint32_t nSinceFirstData =
                static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - Manager()->m_nFirstDataTimeStamp.load();
            return !Manager()->m_bStartTimePending.load() &&
                   nSinceFirstData > 2000 * fDeltaT * static_cast<double>(nPreTriggerPoints);
        },
        30000));
    GtkTest::PressKey(pWindow, GetParam().m_nKeyval);
    ASSERT_TRUE(Collecting()) << "the key stopped the run";
    ASSERT_FALSE(Manager()->m_bWaitingForKeyboardTrigger.load()) << "the key did not fire the run";
    ASSERT_TRUE(GRunLoop::Main().RunUntil([] { return !Collecting(); }, 60000));

    const std::vector<double> vTimes = Cells(ColumnOf(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    ASSERT_EQ(vTimes.size(), pRecord->m_nNumSamples);
    ASSERT_EQ(vTimes.size(), 21u);
    EXPECT_EQ(vTimes[nPreTriggerPoints], 0.0) << "the trigger row";
    for (std::size_t i = 0; i < vTimes.size(); ++i)
    {
        const int64_t nRowsFromTrigger = static_cast<int64_t>(i) - static_cast<int64_t>(nPreTriggerPoints);
        EXPECT_EQ(vTimes[i], static_cast<double>(nRowsFromTrigger) * fDeltaT) << "row " << i;
    }

    GtkTest::PressKey(pWindow, GDK_KEY_space);
    EXPECT_TRUE(Collecting()) << "Space without a waiting trigger";
    pCollect = CollectButton();
    ASSERT_NE(pCollect, nullptr);
    GtkTest::ClickOn(pCollect, 3000);
    EXPECT_FALSE(Collecting());
    EXPECT_TRUE(m_vAlerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, SimulatedKeyTriggerTest,
                         testing::Values(STypedKey{"Space", GDK_KEY_space},
                                         STypedKey{"Return", GDK_KEY_Return}, STypedKey{"Tab", GDK_KEY_Tab},
                                         STypedKey{"Letter", GDK_KEY_k}),
                         [](const testing::TestParamInfo<STypedKey>& info) { return info.param.m_pName; });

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

// The column of that name of the named data set in a reply of /status; none when the reply has no such
// column.
std::optional<SSharedLive> SharedColumnOf(const QBXDictionary& status, const cppstring& sSet,
                                          const cppstring& sName)
{
    const auto* pSets = dynamic_cast<const QBXDictionary*>(status.GetPropForKey(L"sets"));
    const auto* pColumns = dynamic_cast<const QBXDictionary*>(status.GetPropForKey(L"columns"));
    if (pSets == nullptr || pColumns == nullptr)
        return std::nullopt;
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
            pSetName->GetString() != sSet)
            continue;
        const QBXProperty* pCount = pColumn->GetPropForKey(L"valueCount");
        const QBXProperty* pLive = pColumn->GetPropForKey(L"liveValue");
        if (pCount == nullptr || pLive == nullptr)
            return std::nullopt;
        return SSharedLive{pCount->GetUInt(), GtkTest::Narrow(pLive->GetString())};
    }
    return std::nullopt;
}

std::optional<SSharedLive> LatestColumnOf(const QBXDictionary& status, const cppstring& sName)
{
    return SharedColumnOf(status, QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"), sName);
}

// The program's data server on 127.0.0.1 at a free port, for the scope.
class StDataServer
{
public:
    explicit StDataServer(bool bRemoteControl) : m_pServer(QBXDataServer::GetSharedServer())
    {
        m_pServer->m_bUseDynamicPort = true;
        m_pServer->m_bAllowRemoteControl = bRemoteControl;
        m_bStarted = m_pServer->StartServerOperation() == QBXDataServer::kStarted;
    }
    ~StDataServer()
    {
        if (m_bStarted)
            m_pServer->StopServerOperation();
    }
    StDataServer(const StDataServer&) = delete;
    StDataServer& operator=(const StDataServer&) = delete;

    bool IsStarted() const { return m_bStarted; }
    uint16_t Port() const { return static_cast<uint16_t>(m_pServer->m_nActualPort); }
    // A reply of /status; null when there was none or it was no dictionary.
    std::unique_ptr<QBXDictionary> Status() const
    {
        const GRawHTTPClient::SReply reply =
            GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/status"));
        std::unique_ptr<QBXProperty> pParsed(
            reply.m_nStatus == 200
                ? QBXProperty::ParseJSONText(QBXStringConversion::cppString(reply.m_sBody.c_str()))
                : nullptr);
        if (dynamic_cast<QBXDictionary*>(pParsed.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<QBXDictionary>(static_cast<QBXDictionary*>(pParsed.release()));
    }

private:
    QBXDataServer* m_pServer;
    bool m_bStarted = false;
};

// A value as the column formats it, as its readout and the data server show it.
std::string Formatted(GColumn* pColumn, double fValue)
{
    cppstring sText;
    pColumn->GenerateFormattedTextForValue(fValue, &sText);
    return GtkTest::Narrow(sText);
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
    const StDataServer server(true);
    ASSERT_TRUE(server.IsStarted());
    const uint16_t nPort = server.Port();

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
            const std::unique_ptr<QBXDictionary> pStatus = server.Status();
            const auto time = pStatus ? LatestColumnOf(*pStatus, sTime) : std::nullopt;
            const auto probe = pStatus ? LatestColumnOf(*pStatus, sProbe) : std::nullopt;
            if (time && probe)
            {
                std::lock_guard<std::mutex> lock(mutex);
                vSeen.push_back(SSeen{nAsked, *time, *probe});
            }
        });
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
                EXPECT_EQ(seen.m_Time.m_sLive,
                          Formatted(pTime, pTime->GetCell(seen.m_Time.m_nCount - 1).m_fValue))
                    << seen.m_Time.m_nCount << " rows";
                EXPECT_EQ(seen.m_Probe.m_sLive,
                          Formatted(pProbe, pProbe->GetCell(seen.m_Probe.m_nCount - 1).m_fValue))
                    << seen.m_Probe.m_nCount << " rows";
            }
        }
        EXPECT_GT(nDuring, 0u) << "no reply while the run stored its rows";
        // After the run the live readouts go on from where the probe is.
        const std::string sLast = Formatted(pProbe, pProbe->GetCell(kRows - 1).m_fValue);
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

// The motion detectors' live-readout preference as the user leaves it: untouched (off), switched on in the
// Preferences dialog, or switched on there and off again.
struct SMotionPreferenceCase
{
    const char* m_pName;
    std::vector<bool> m_vSwitches;
};

const SMotionPreferenceCase kMotionPreferenceCases[] = {
    {"OffAsByDefault", {}},
    {"SwitchedOn", {true}},
    {"SwitchedOnAndOffAgain", {true, false}},
};

class MotionReadoutsTest : public SimulatedMotionTest,
                           public testing::WithParamInterface<SMotionPreferenceCase>
{
};

// What /status says of a column's live value.
enum class EShared
{
    kNothing,
    // The live readout the column has now.
    kLive,
    // The value of the last row it published.
    kLastRow,
};

// The readout bar and the data server on 127.0.0.1 as the preference is switched, before a run, while it
// runs, after it, after it is stored, and again in other units. With the preference off no motion readout
// shows, the motion detector's button neither, nor is the position read live. With it on, the position's
// readout shows its column's units and its current value: the live value between runs, the latest row
// while a run goes on; the velocity and the acceleration, computed from more than one position, show no
// readout. The server serves no live value that the readouts no longer have: none of the position once
// the preference is off, none of a run's last rows once the run is over, whichever the preference.
TEST_P(MotionReadoutsTest, TheReadoutsAndTheSharedLiveValuesFollowThePreferenceThroughARunAndItsStoring)
{
    ASSERT_TRUE(StartWithMotionDetector());
    bool bOn = false;
    const StDataServer server(false);
    ASSERT_TRUE(server.IsStarted());
    GRunLoop& loop = GRunLoop::Main();

    // The bar's layouts from here on are counted, so that what it shows is known to be current.
    struct StCountedLayouts
    {
        explicit StCountedLayouts(MCWindowController& controller)
            : m_Controller(controller), m_LayOut(controller.m_OnLiveReadoutsChanged)
        {
            m_Controller.m_OnLiveReadoutsChanged = [this]
            {
                ++m_nLayouts;
                if (m_LayOut)
                    m_LayOut();
            };
        }
        ~StCountedLayouts() { m_Controller.m_OnLiveReadoutsChanged = m_LayOut; }
        StCountedLayouts(const StCountedLayouts&) = delete;
        StCountedLayouts& operator=(const StCountedLayouts&) = delete;
        MCWindowController& m_Controller;
        std::function<void()> m_LayOut;
        int m_nLayouts = 0;
    };
    StCountedLayouts layouts(*Controller().mainWindowController());

    const wchar_t* const pNames[] = {L"Position", L"Velocity", L"Acceleration"};
    // The position's readout shows its column's units and its current value, as far as its digits go.
    const auto ShowsCurrentPosition = [this](bool bRunning)
    {
        GColumn* pColumn = Column(L"Position");
        const SShownReadout shown = Shown(L"Position");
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
        return std::isfinite(fCurrent) && !shown.m_sValue.empty() &&
               std::fabs(std::stod(shown.m_sValue) - fCurrent) <= 0.0005 * std::max(1.0, std::fabs(fCurrent));
    };
    // What the bar shows, once it has been laid out twice more: never a button without a readout.
    const auto BarShows = [&](bool bRunning)
    {
        const int nFrom = layouts.m_nLayouts;
        return loop.RunUntil(
            [&]
            {
                if (layouts.m_nLayouts < nFrom + 2)
                    return false;
                if (bRunning && !Collecting())
                    return true;
                if (ShowsAnEmptyButton() || Shown(L"Velocity").m_bFound || Shown(L"Acceleration").m_bFound)
                    return false;
                return bOn ? ShowsCurrentPosition(bRunning) : !Shown(L"Position").m_bFound;
            },
            10000);
    };
    // What /status says of the columns of a data set, in one reply.
    const auto Shares =
        [&](const cppstring& sSet, const std::vector<std::pair<const wchar_t*, EShared>>& vExpected)
    {
        const std::unique_ptr<QBXDictionary> pStatus = server.Status();
        if (pStatus == nullptr)
            return false;
        for (const auto& [pName, eKind] : vExpected)
        {
            const std::optional<SSharedLive> shared = SharedColumnOf(*pStatus, sSet, pName);
            GColumn* pColumn = Column(pName);
            if (!shared || pColumn == nullptr)
                return false;
            switch (eKind)
            {
            case EShared::kNothing:
                if (!shared->m_sLive.empty())
                    return false;
                break;
            case EShared::kLive:
                if (!std::isfinite(pColumn->m_fLiveValue) ||
                    shared->m_sLive != Formatted(pColumn, pColumn->m_fLiveValue))
                    return false;
                break;
            case EShared::kLastRow:
                if (shared->m_nCount == 0 || shared->m_nCount > pColumn->GetNumCells() ||
                    shared->m_sLive != Formatted(pColumn, pColumn->GetCell(shared->m_nCount - 1).m_fValue))
                    return false;
                break;
            }
        }
        return true;
    };
    const auto Describe = [&](const cppstring& sSet)
    {
        std::string s = GtkTest::Narrow(sSet) + ": bar";
        for (const wchar_t* pName : pNames)
        {
            const SShownReadout shown = Shown(pName);
            s += shown.m_bFound ? " " + GtkTest::Narrow(pName) + " [" + shown.m_sValue + "] " + shown.m_sUnits
                                : " no " + GtkTest::Narrow(pName);
        }
        s += "; shared";
        const std::unique_ptr<QBXDictionary> pStatus = server.Status();
        for (const wchar_t* pName : pNames)
        {
            const auto shared = pStatus ? SharedColumnOf(*pStatus, sSet, pName) : std::nullopt;
            s += " " + GtkTest::Narrow(pName) +
                 (shared ? " [" + shared->m_sLive + "] of " + std::to_string(shared->m_nCount) : " none");
        }
        return s;
    };

    const cppstring sLatest = QBXResourceStrings::StringValueForKey(L"IDSX_LATEST");
    // File > Preferences: as the readouts come or go, so do the shared live values.
    for (const bool bSwitch : GetParam().m_vSwitches)
    {
        SCOPED_TRACE(bSwitch ? "switched on" : "switched off");
        ASSERT_NO_FATAL_FAILURE(SwitchMotionReadouts(bSwitch));
        bOn = bSwitch;
        EXPECT_TRUE(BarShows(false)) << Describe(sLatest);
        EXPECT_TRUE(loop.RunUntil(
            [&]
            {
                return Shares(sLatest, {{L"Position", bOn ? EShared::kLive : EShared::kNothing},
                                        {L"Velocity", EShared::kNothing},
                                        {L"Acceleration", EShared::kNothing}});
            },
            10000))
            << Describe(sLatest);
    }
    const EShared eLive = bOn ? EShared::kLive : EShared::kNothing;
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
        EXPECT_TRUE(BarShows(false)) << "between runs: " << Describe(sLatest);
        EXPECT_TRUE(loop.RunUntil(
            [&]
            {
                return Shares(sLatest, {{L"Position", eLive},
                                        {L"Velocity", EShared::kNothing},
                                        {L"Acceleration", EShared::kNothing}});
            },
            10000))
            << "between runs: " << Describe(sLatest);

        Collect();
        ASSERT_TRUE(Collecting());
        EXPECT_TRUE(BarShows(true) && Collecting()) << "while it runs: " << Describe(sLatest);
        EXPECT_TRUE(loop.RunUntil(
                        [&] {
                            return !Collecting() || Shares(sLatest, {{L"Position", EShared::kLastRow}});
                        },
                        10000) &&
                    Collecting())
            << "while it runs: " << Describe(sLatest);
        ASSERT_TRUE(loop.RunUntil([] { return !Collecting(); }, 60000));

        EXPECT_TRUE(BarShows(false)) << "after the run: " << Describe(sLatest);
        EXPECT_TRUE(loop.RunUntil(
            [&]
            {
                return Shares(sLatest, {{L"Position", eLive},
                                        {L"Velocity", EShared::kNothing},
                                        {L"Acceleration", EShared::kNothing}});
            },
            10000))
            << "after the run: " << Describe(sLatest);

        // Experiment > Store Latest Run: the stored run is no longer live, and the latest run's columns
        // keep nothing of the rows they gave it.
        const cppstring sRun = ZIDIBrain::GetNextRunName();
        Controller().performMenuCommand(GDynamicMenus::ksExperimentStoreLatest, nullptr);
        ASSERT_EQ(Column(L"Position")->GetNumCells(), 0u);
        EXPECT_TRUE(BarShows(false)) << "after storing: " << Describe(sLatest);
        EXPECT_TRUE(loop.RunUntil(
            [&]
            {
                return Shares(sLatest, {{L"Position", eLive},
                                        {L"Velocity", EShared::kNothing},
                                        {L"Acceleration", EShared::kNothing}}) &&
                       Shares(sRun, {{L"Position", EShared::kNothing},
                                     {L"Velocity", EShared::kNothing},
                                     {L"Acceleration", EShared::kNothing}});
            },
            10000))
            << "after storing: " << Describe(sLatest) << "; " << Describe(sRun);
    }
}

INSTANTIATE_TEST_SUITE_P(Preferences, MotionReadoutsTest, testing::ValuesIn(kMotionPreferenceCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// Experiment > Change Units > the motion detector > cm, then > ft, after a run: every graph of the position,
// and of the velocity and the acceleration computed from it, shows its data in the new units over a range
// that holds them, the computed columns' data spanning a fair part of it; so does the document saved and
// opened again. The computed columns' graphs used to keep their ranges, where their curves lay flat.
TEST_F(SimulatedMotionTest, AfterAUnitsChangeEveryMotionGraphsRangeHoldsItsData)
{
    ASSERT_TRUE(StartWithMotionDetector());
    GRunLoop& loop = GRunLoop::Main();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.05);
    pRecord->SetMaxDuration(3.0);
    Collect();
    ASSERT_TRUE(Collecting());
    ASSERT_TRUE(loop.RunUntil([] { return !Collecting(); }, 60000));
    GMessenger::DeliverAllPendingMessages();

    // Each motion column's graphs: the data's extent and the range of the axis that shows it.
    const auto RangesHoldTheData = [this](const char* pUnits, bool bFair) -> testing::AssertionResult
    {
        GPage* pPage = Brain()->GetCurrentPage();
        if (pPage == nullptr)
            return testing::AssertionFailure() << "no page";
        std::set<std::string> seen;
        for (const uint64_t nGraphID : pPage->GetAllGraphs())
        {
            auto* pGraph = dynamic_cast<GUIGraph2D*>(pPage->GetChildPtrByID(nGraphID));
            if (pGraph == nullptr)
                continue;
            for (const uint64_t nID : pGraph->GetLeftYAxisTraceIDs())
            {
                const GColumn* pColumn = ColumnOf(nID);
                std::vector<double> vData = Cells(pColumn);
                vData.erase(
                    std::remove_if(vData.begin(), vData.end(), [](double f) { return !std::isfinite(f); }),
                    vData.end());
                if (pColumn == nullptr || vData.empty())
                    continue;
                const std::string sName = GtkTest::Narrow(const_cast<GColumn*>(pColumn)->GetName());
                const std::string sColumnUnits = GtkTest::Narrow(const_cast<GColumn*>(pColumn)->GetUnits());
                if (sColumnUnits.rfind(pUnits, 0) != 0)
                    return testing::AssertionFailure()
                           << sName << " in " << sColumnUnits << ", not " << pUnits;
                seen.insert(sName);
                const auto [itLow, itHigh] = std::minmax_element(vData.begin(), vData.end());
                const double fLow = std::min(pGraph->m_fLeftMin, pGraph->m_fLeftMax);
                const double fHigh = std::max(pGraph->m_fLeftMin, pGraph->m_fLeftMax);
                const double fSlack = 1e-9 * std::max(1.0, fHigh - fLow);
                // The position's axis converts its range, wide as it was; the others' follow their data.
                const bool bSpans = !bFair || sName == "Position" || *itHigh - *itLow >= (fHigh - fLow) / 4;
                if (*itLow < fLow - fSlack || *itHigh > fHigh + fSlack || !bSpans)
                    return testing::AssertionFailure()
                           << sName << " from " << *itLow << " to " << *itHigh << " " << sColumnUnits
                           << " on an axis from " << fLow << " to " << fHigh;
            }
        }
        for (const char* pName : {"Position", "Velocity", "Acceleration"})
            if (seen.count(pName) == 0)
                return testing::AssertionFailure() << "no graph of " << pName << " with data";
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(RangesHoldTheData("m", false));

    for (const char* pUnits : {"cm", "ft"})
    {
        SCOPED_TRACE(pUnits);
        ASSERT_NO_FATAL_FAILURE(ChangeUnitsTo(pUnits));
        EXPECT_TRUE(RangesHoldTheData(pUnits, true));
    }
    EXPECT_TRUE(m_vAlerts.empty());

    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain());
    EXPECT_TRUE(RangesHoldTheData("ft", true)) << "opened again";
}

// Experiment > Change Units > the motion detector > cm after a run, with Statistics, Integral, a linear fit
// and Examine on the velocity graph: every box shows the velocity in cm/s, with the values that the helper
// computes when asked again, right after the change and in the document saved and opened again.
TEST_F(SimulatedMotionTest, AfterAUnitsChangeEveryBoxOnTheVelocityGraphShowsTheNewUnitsAndValues)
{
    ASSERT_TRUE(StartWithMotionDetector());
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.05);
    pRecord->SetMaxDuration(3.0);
    Collect();
    ASSERT_TRUE(Collecting());
    ASSERT_TRUE(GRunLoop::Main().RunUntil([] { return !Collecting(); }, 60000));
    GMessenger::DeliverAllPendingMessages();

    const auto velocityGraph = [this]() -> GUIGraph2D*
    {
        GPage* pPage = Brain()->GetCurrentPage();
        const GColumn* pVelocity = Column(L"Velocity");
        if (pPage == nullptr || pVelocity == nullptr)
            return nullptr;
        for (const uint64_t nGraphID : pPage->GetAllGraphs())
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pPage->GetChildPtrByID(nGraphID));
                pGraph != nullptr && pGraph->IsTraceID(static_cast<unsigned long>(pVelocity->GetID())))
                return pGraph;
        return nullptr;
    };
    GUIGraph2D* pGraph = velocityGraph();
    ASSERT_NE(pGraph, nullptr);
    Brain()->GetCurrentPage()->SelectObjectsByID({pGraph->GetID()});
    using D = GDynamicMenus;
    for (const cppstring* pCommand :
         {&D::ksAnalyzeStatistics, &D::ksAnalyzeIntegral, &D::ksAnalyzeLinearFit, &D::ksAnalyzeExamine})
    {
        Controller().performMenuCommand(*pCommand, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }
    ASSERT_TRUE(m_vAlerts.empty()) << GtkTest::Narrow(m_vAlerts.front());

    // Each box's lines, by helper kind; and the same once every helper was asked to calculate again.
    using Boxes = std::map<int, std::vector<std::string>>;
    const auto boxes = [&]
    {
        Boxes shown;
        for (GStdObject* pObject : velocityGraph()->GetSubordinateObjects(kStdObjectTypeNone))
            if (auto* pHelper = dynamic_cast<GUIHelper*>(pObject))
                for (const cppstring& sLine : pHelper->GetDisplayStrings())
                    shown[GStdObject::GetStdObjectType(pHelper->GetID())].push_back(GtkTest::Narrow(sLine));
        return shown;
    };
    const auto calculatedAgain = [&]
    {
        for (GStdObject* pObject : velocityGraph()->GetSubordinateObjects(kStdObjectTypeNone))
            if (auto* pHelper = dynamic_cast<GUIHelper*>(pObject))
                pHelper->UpdateCalculation();
        GMessenger::DeliverAllPendingMessages();
        return boxes();
    };
    const auto inUnits = [](const Boxes& shown, const std::string& sUnits) -> testing::AssertionResult
    {
        if (shown.count(kStdObjectTypePageHelperDataStatistics) == 0)
            return testing::AssertionFailure() << "no statistics";
        // The statistics show plain numbers; the others name the units.
        for (const int nKind : {kStdObjectTypePageHelperDataIntegral, kStdObjectTypePageHelperDataCurveFit,
                                kStdObjectTypePageHelperPointsTangent})
        {
            const auto it = shown.find(nKind);
            if (it == shown.end())
                return testing::AssertionFailure() << "no box of kind " << nKind;
            std::string sAll;
            for (const std::string& sLine : it->second)
                sAll += sLine + " | ";
            if (sAll.find(sUnits) == std::string::npos)
                return testing::AssertionFailure()
                       << "kind " << nKind << " without " << sUnits << ": " << sAll;
        }
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(inUnits(boxes(), " m/s"));

    ASSERT_NO_FATAL_FAILURE(ChangeUnitsTo("cm"));
    const Boxes changed = boxes();
    EXPECT_TRUE(inUnits(changed, "cm/s"));
    EXPECT_EQ(changed, calculatedAgain());
    EXPECT_TRUE(m_vAlerts.empty());

    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain());
    ASSERT_NE(velocityGraph(), nullptr);
    const Boxes reopened = boxes();
    EXPECT_TRUE(inUnits(reopened, "cm/s")) << "opened again";
    EXPECT_EQ(reopened, calculatedAgain()) << "opened again";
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
