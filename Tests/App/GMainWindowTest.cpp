/*
 * Checks the main window object: its place under the application object, the sensor-setup windows
 * it creates, shows, hides and arranges for data sources, and its toolbar and video answers. Apart
 * from the first, the tests run over a fixture that installs a recording window controller with a
 * fixed page area and then restarts the application brain. A source is first added to the source
 * server; a message carrying the source's ID then makes the main window create or find the child
 * window that belongs to it. New windows are placed by a running offset, while showing all of them
 * lays them out in rows inside the page area.
 */
#include "App/GMainWindow.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDIInterface.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GMBLQGPSInterface.h"
#include "Handheld/ZIDITrekpadInterface.h"
#include "Instruments/Balance/ZIDIOhausScoutProInterface.h"
#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"
#include "Pages/GDrawing.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Shell/TallyscopeAppController.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"
#include "Support/RecordingWindowController.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/ZIDIHopperInterfaces.h"
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

namespace
{
class GMainWindowTest : public TallyscopeTest
{
};

TEST_F(GMainWindowTest, IsObjectSevenUnderTheApplicationObject)
{
    // The start-up made one; this test makes its own.
    delete Brain()->m_pMainWindow;
    // Delete does not clear a pointer held elsewhere, and the lookup below is expected to answer
    // null once this one is cleared.
    Brain()->m_pMainWindow = nullptr;
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), nullptr);
    // The constructor is given no parent, yet the window ends up under the brain with its fixed
    // ID.
    auto* pWindow = new GMainWindow();
    Brain()->m_pMainWindow = pWindow;
    EXPECT_EQ(pWindow->GetID(), 7u);
    EXPECT_EQ(pWindow->GetParent(), Brain());
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), pWindow);
    EXPECT_EQ(pWindow->GetScaleFactor(), 1.0);

    // The offsets are static. Values other than zero go in first, so that the zeros afterwards can
    // only come from CalculatePageOffsets.
    GDrawing::gClientPageXOffset = 12;
    GDrawing::gClientPageYOffset = -3;
    pWindow->CalculatePageOffsets();
    EXPECT_EQ(GDrawing::gClientPageXOffset, 0);
    EXPECT_EQ(GDrawing::gClientPageYOffset, 0);

    pWindow->m_PageHolderBounds = GRealRect(40, 60, 50, 200); // 10 wide: nothing left after the margins
    // The height goes from 140 to 124, so 16 is taken off vertically. The width stops at 0 and
    // does not turn negative, and the result starts at the origin, not at the holder's own corner.
    EXPECT_EQ(pWindow->GetPageHolderClientRect(), GRealRect(0, 0, 0, 124));
    // Without a page holder the bounds set above no longer count.
    pWindow->m_bHasPageHolder = false;
    EXPECT_TRUE(pWindow->GetPageHolderClientRect().IsEmpty());

    delete pWindow;
    Brain()->m_pMainWindow = nullptr;
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), nullptr);
}

// The application over a recording document-window controller whose page area (the client frame) is
// 1000 by 700 pixels.
class GMainWindowSensorSetupTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pController = std::make_shared<RecordingWindowController>();
        m_pController->SetPageHolderFrame(GRealRect(0, 0, 1000, 700));
        // The controller has to be in place before the restart, so that the new main window comes
        // up with it.
        TallyscopeAppController::appController().setMainWindowController(m_pController);
        RestartBrain();
    }
    void TearDown() override
    {
        // Messages still queued are dropped first, so that none arrives after the teardown has
        // taken its source or window away.
        GMessenger::DeleteAllPendingMessages();
        TallyscopeTest::TearDown();
        // Taken away last, so that the controller is still there while the application objects go
        // down.
        TallyscopeAppController::appController().setMainWindowController(nullptr);
    }
    GMainWindow& Window() const { return *Brain()->m_pMainWindow; }
    // Adds a source but no setup window for it; that takes a kSourceCreated message. The server is
    // looked up on each call, because a restart of the brain replaces the objects.
    static ZIDISimulatedSource* AddSource(EStdObjectType eType)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISimulatedSource(eType);
        pServer->AddNewSource(pSource);
        return pSource;
    }
    ZIDIInterface* Created(EStdObjectType eType)
    {
        uint64_t nID = AddSource(eType)->GetID();
        // The message carries a pointer to the source's ID, not to the source.
        EXPECT_EQ(Window().Message(GMsg::kSourceCreated, &nID), 0);
        return Window().DevUZAInterface(nID);
    }

    std::shared_ptr<RecordingWindowController> m_pController;
};

// A sensor-setup window that keeps its place and visibility without a platform window.
class RecordingInterface : public ZIDIInterface
{
public:
    RecordingInterface(GStdObject* pParent, uint64_t nSourceID, GDeviceRect size)
        : ZIDIInterface(pParent, nSourceID)
    {
        // With no platform window behind it, the object keeps its rectangle here, and the layout
        // tests read it back through GetWindowPosition.
        m_WindowlessPosition = size;
    }
    bool OSIsWindowVisible() override { return m_bVisible; }
    void OSShow() override { m_bVisible = true; }
    void OSHide() override { m_bVisible = false; }
    // Sizes are taken as given, so the expected rectangles in the layout cases hold exactly.
    GDeviceRect ConstrainSize(const GDeviceRect& rect) override { return rect; }
    bool m_bVisible = false;
};

struct SWindowClassCase
{
    EStdObjectType m_eSourceType;
    std::function<bool(ZIDIInterface*)> m_IsOfItsClass;
};

// Turns a class into a test that can be stored in a parameter value. The cast accepts derived
// classes too.
template <typename T> std::function<bool(ZIDIInterface*)> Is()
{
    return [](ZIDIInterface* p) { return dynamic_cast<T*>(p) != nullptr; };
}

class GMainWindowClassTest : public GMainWindowSensorSetupTest,
                             public ::testing::WithParamInterface<SWindowClassCase>
{
};

TEST_P(GMainWindowClassTest, EachSourceTypeGetsTheWindowOfItsFamilyAsAHiddenChild)
{
    ZIDIInterface* pWindow = Created(GetParam().m_eSourceType);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(GetParam().m_IsOfItsClass(pWindow));
    EXPECT_EQ(pWindow->GetParent(), &Window());
    // Exactly one child, so one message makes one window.
    EXPECT_EQ(Window().GetChildIDVector(), std::vector<uint64_t>{pWindow->GetID()});
    // The link runs both ways: the window knows its source's ID, and the source keeps the
    // window's.
    EXPECT_EQ(ZIDIBrain::GetSourceByID(pWindow->GetSourceID(), true)->m_nSensorSetupWindowID,
              pWindow->GetID());
    EXPECT_FALSE(pWindow->OSIsWindowVisible());
}

// Three source types, one of them given as the bare number 51, share the Trekpad window class; the
// others each have their own.
INSTANTIATE_TEST_SUITE_P(
    Families, GMainWindowClassTest,
    ::testing::Values(
        SWindowClassCase{kStdObjectTypeSourceRUDBenchlink, Is<ZIDIBenchlinkInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDHopper, Is<ZIDIHopperInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDElutor, Is<ZIDIElutorInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDUSBDirectTemp, Is<GMBLUSBDirectTempInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDMonocle, Is<ZIDIMonocleInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDOhausScoutPro, Is<ZIDIOhausScoutProInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDSpectrometer, Is<ZIDISpectrometerInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDGPSGarmin, Is<GMBLGPSGarminInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDStuntman, Is<ZIDIStuntmanInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDProbebox, Is<ZIDIProbeboxInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDTrekpad, Is<ZIDITrekpadInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDTrekpadStream, Is<ZIDITrekpadInterface>()},
        SWindowClassCase{static_cast<EStdObjectType>(51), Is<ZIDITrekpadInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDQGPS, Is<GMBLQGPSInterface>()},
        SWindowClassCase{kStdObjectTypeSourceRUDWattsUp, Is<ZIDIWattsUpInterface>()}));

TEST_F(GMainWindowSensorSetupTest, SourceTypesWithoutAWindowClassAreFatal)
{
    for (EStdObjectType eType : {kStdObjectTypeSourceRUDSWB, static_cast<EStdObjectType>(40)})
    {
        uint64_t nID = AddSource(eType)->GetID();
        // The exit happens in a child process, so the loop goes on here with the next type. The
        // source is added outside it, in the test's own process.
        EXPECT_EXIT(Window().Message(GMsg::kSourceCreated, &nID), ::testing::ExitedWithCode(1), "") << eType;
    }
}

TEST_F(GMainWindowSensorSetupTest, NewWindowsStepAwayByTheOffsetWhichWrapsAtTheClientFrame)
{
    // The first after start-up stays where it was; each next one moves 50 further.
    std::vector<int32_t> vLefts;
    for (int n = 0; n < 3; ++n)
        vLefts.push_back(Created(kStdObjectTypeSourceRUDHopper)->GetWindowPosition().left);
    // Positions are compared with the first window's, wherever that happens to be.
    const int32_t nSaved = vLefts[0];
    EXPECT_EQ(vLefts, (std::vector<int32_t>{nSaved, nSaved + 50, nSaved + 100}));
    // A wireless sensor's window steps away like the others.
    EXPECT_NE(dynamic_cast<ZIDIBluetoothSmartInterfaceWindow*>(Created(kStdObjectTypeSourceRUDBLE)), nullptr);
    // Four windows at 50 each. A window is placed at the current offset, which then grows for the
    // next one: 0, 50, 100, 150, leaving 200.
    EXPECT_EQ(Window().m_nInterfaceWindowOffset, 200);
    // Past the frame's bottom less 300 (700 - 300 = 400) the offset starts again at 50.
    Window().m_nInterfaceWindowOffset = 400;
    Created(kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(Window().m_nInterfaceWindowOffset, 50);
    // A document that clears its file sets it to 50.
    Window().m_nInterfaceWindowOffset = 0;
    Brain()->m_pDocument->ClearCurrentFile();
    EXPECT_EQ(Window().m_nInterfaceWindowOffset, 50);
    // With the offset at 50 and not 0, the first window after the clearing already stands one step
    // away from the start place.
    EXPECT_EQ(Created(kStdObjectTypeSourceRUDHopper)->GetWindowPosition().left, nSaved + 50);
}

TEST_F(GMainWindowSensorSetupTest, ShowHideAndToggleReachTheSourcesWindowAndDestroyingTheSourceDeletesIt)
{
    ZIDISimulatedSource* pSource = AddSource(kStdObjectTypeSourceRUDHopper);
    uint64_t nID = pSource->GetID();
    auto* pWindow = new RecordingInterface(&Window(), nID, GDeviceRect(0, 0, 100, 100));
    // Inserted by hand in place of a kSourceCreated message, because only this class records its
    // visibility. The main window finds it among its children by source ID.
    Window().InsertObject(pWindow, 0, true);
    // Toggling is tried from both states: once on a visible window and once on a hidden one.
    const std::pair<GMsg::EMessage, bool> vSteps[] = {{GMsg::kShowSensorSetup, true},
                                                      {GMsg::kToggleSensorSetup, false},
                                                      {GMsg::kToggleSensorSetup, true},
                                                      {GMsg::kHideSensorSetup, false}};
    for (const auto& [eMessage, bVisible] : vSteps)
    {
        EXPECT_EQ(GMessenger::AppMessage(eMessage, &nID), 0);
        EXPECT_EQ(pWindow->m_bVisible, bVisible) << eMessage;
    }
    // This deletes the window, so pWindow must not be used from here on. The source itself still
    // exists, which is why its ID can be sent again.
    EXPECT_EQ(Window().Message(GMsg::kSourceDestroyed, &nID), 0);
    EXPECT_EQ(Window().DevUZAInterface(nID), nullptr);
    EXPECT_EQ(Window().GetNumChildren(), 0u);
    // Without a window the source's messages only trace.
    StTraceCapture traces;
    EXPECT_EQ(Window().Message(GMsg::kSourceDestroyed, &nID), 0);
    EXPECT_EQ(Window().Message(GMsg::kShowSensorSetup, &nID), 0);
    // Two messages went out, but just one of them is expected to leave this text.
    EXPECT_EQ(traces.Count(L"No sensor-setup window"), 1u);
}

TEST_F(GMainWindowSensorSetupTest, HideAllSkipsASourceWithoutAWindow)
{
    ZIDISimulatedSource* pHopper = AddSource(kStdObjectTypeSourceRUDHopper);
    // This source never gets a window, and hiding all must neither stop nor fail at it.
    AddSource(kStdObjectTypeSourceRUDBLE);
    auto* pWindow = new RecordingInterface(&Window(), pHopper->GetID(), GDeviceRect(0, 0, 100, 100));
    Window().InsertObject(pWindow, 0, true);
    pWindow->m_bVisible = true;
    StTraceCapture traces;
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kHideAllSensorSetups, nullptr), 0);
    EXPECT_FALSE(pWindow->m_bVisible);
    EXPECT_EQ(traces.Count(L"No sensor-setup window for source"), 1u);
}

// One layout: the windows to make and where they should end up, matched by position in the two
// lists.
struct SArrangeCase
{
    const char* m_pName;
    // Each window: its source type and size.
    std::vector<std::pair<EStdObjectType, std::pair<int32_t, int32_t>>> m_vWindows;
    // Where each lands, in the order given; an empty place for one left alone.
    std::vector<GDeviceRect> m_vPlaces;
};

class GMainWindowArrangeTest : public GMainWindowSensorSetupTest,
                               public ::testing::WithParamInterface<SArrangeCase>
{
};

// The frame is 1000 by 700. Three windows 300 wide end at 900 and share a row. Of three 400 wide,
// the third would end at 1200, so it starts a new row at 300, the height of the tallest window in
// the row above.
TEST_P(GMainWindowArrangeTest, WindowsFillRowsFromTheTopLeftAndCascadeWhenRowsRunOut)
{
    std::vector<RecordingInterface*> vWindows;
    for (const auto& [eType, size] : GetParam().m_vWindows)
    {
        // Every window starts at 900, 900, a place no layout expects, so a window that was not
        // moved shows up at once.
        auto* pWindow = new RecordingInterface(&Window(), AddSource(eType)->GetID(),
                                               GDeviceRect(900, 900, 900 + size.first, 900 + size.second));
        Window().InsertObject(pWindow, 0, true);
        vWindows.push_back(pWindow);
    }
    // One message both arranges the windows and makes them visible.
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kShowAllSensorSetups, nullptr), 0);
    for (std::size_t n = 0; n < vWindows.size(); ++n)
    {
        const GDeviceRect& expected = GetParam().m_vPlaces[n];
        // An empty rectangle stands for a window that is not arranged; it must stay hidden, and
        // its position is not compared.
        const bool bPlaced = !expected.IsEmpty();
        EXPECT_EQ(vWindows[n]->m_bVisible, bPlaced) << GetParam().m_pName << " window " << n;
        if (bPlaced)
        {
            EXPECT_EQ(vWindows[n]->GetWindowPosition(), expected) << GetParam().m_pName << " window " << n;
        }
    }
}

constexpr EStdObjectType kHopper = kStdObjectTypeSourceRUDHopper;
constexpr EStdObjectType kBenchlink = kStdObjectTypeSourceRUDBenchlink;

// For the cascade, windows of 600 by 400 fit neither beside the first (1200 wide) nor below it
// (800 high), so they step to 50, 50 and then 100, 100, which ends at 700, 500. With 960 by 660
// even the first step would end at 1010, so the second window returns to 0, 0. The Benchlink
// window is given second but takes the first place. Type 51 does have a window class, yet it is
// not arranged.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GMainWindowArrangeTest,
    ::testing::Values(SArrangeCase{"a row side by side",
                                   {{kHopper, {300, 200}}, {kHopper, {300, 250}}, {kHopper, {300, 200}}},
                                   {{0, 0, 300, 200}, {300, 0, 600, 250}, {600, 0, 900, 200}}},
                      SArrangeCase{"a new row below the tallest",
                                   {{kHopper, {400, 200}}, {kHopper, {400, 300}}, {kHopper, {400, 100}}},
                                   {{0, 0, 400, 200}, {400, 0, 800, 300}, {0, 300, 400, 400}}},
                      SArrangeCase{"the older interface comes first, by type",
                                   {{kHopper, {300, 100}}, {kBenchlink, {300, 100}}},
                                   {{300, 0, 600, 100}, {0, 0, 300, 100}}},
                      SArrangeCase{"rows off the bottom cascade by 50",
                                   {{kHopper, {600, 400}}, {kHopper, {600, 400}}, {kHopper, {600, 400}}},
                                   {{0, 0, 600, 400}, {50, 50, 650, 450}, {100, 100, 700, 500}}},
                      SArrangeCase{"a cascade step off the frame starts again at the top left",
                                   {{kHopper, {960, 660}}, {kHopper, {960, 660}}},
                                   {{0, 0, 960, 660}, {0, 0, 960, 660}}},
                      SArrangeCase{"the last handheld type and others not listed stay",
                                   {{static_cast<EStdObjectType>(51), {100, 100}},
                                    {kStdObjectTypeSourceRUDSWB, {100, 100}}},
                                   {{}, {}}}),
    [](const auto& info)
    {
        std::string sName = info.param.m_pName;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast is
        // needed because isalnum is undefined for negative char values.
        std::replace_if(
            sName.begin(), sName.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return sName;
    });

TEST_F(GMainWindowSensorSetupTest, MoreMotionDetectorsThanAtTheLastCheckTurnTheGraphMatchButtonOn)
{
    GDocument* pDocument = Brain()->m_pDocument;
    // Puts a sensor straight into the device brain without telling the main window, so the window
    // notices it only at its next check.
    auto addDetector = [](const wchar_t* pIDName)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.IDName = pIDName;
        pSensor->m_pParent = DevUZABrain(true);
        DevUZABrain(true)->InsertObject(pSensor, 0, true);
        return pSensor;
    };
    addDetector(ZIDICommon::k_sMotionDetectorIDName);
    Window().AutomateGraphMatchToolbarButton();
    EXPECT_TRUE(pDocument->m_bShowGraphMatchOnToolbar);
    // The user turns it off; no more detectors than before leaves it off.
    pDocument->m_bShowGraphMatchOnToolbar = false;
    // Displays being updated runs the same check as the direct call above; the count is still one,
    // so the user's choice stands.
    Window().Message(GMsg::kUpdateDisplays, nullptr);
    EXPECT_FALSE(pDocument->m_bShowGraphMatchOnToolbar);
    // A second one, of the USB kind, turns it on again.
    addDetector(ZIDICommon::k_sUSBMotionDetectorIDName);
    // Refreshing the toolbars runs the check as well.
    Window().Message(GMsg::kRefreshToolbars, nullptr);
    EXPECT_TRUE(pDocument->m_bShowGraphMatchOnToolbar);
    EXPECT_EQ(Window().m_nMotionDetectorCount, 2);
    // Fewer never turns it off.
    DevUZABrain(true)->DestroyAllChildren();
    Window().AutomateGraphMatchToolbarButton();
    EXPECT_TRUE(pDocument->m_bShowGraphMatchOnToolbar);
    // The count follows downwards too, so a detector plugged in later is again more than at the
    // last check.
    EXPECT_EQ(Window().m_nMotionDetectorCount, 0);
}

TEST_F(GMainWindowSensorSetupTest, LiveReadoutButtonsAndTheDefaultRoute)
{
    // Empties the list of what the start-up already recorded.
    m_pController->TakeCalls();
    int32_t nSource = 12;
    // Without an ID the button is asked for with -1.
    Window().Message(GMsg::kSourceConnected, nullptr);
    Window().Message(GMsg::kSourceDisconnected, &nSource);
    EXPECT_EQ(m_pController->TakeCalls(),
              (std::vector<std::string>{"createLiveReadoutToolbarButtonForSourceID:-1",
                                        "deleteLiveReadoutToolbarButtonForSourceID:12"}));
    // Nobody takes it: the object tree's own answer.
    EXPECT_EQ(Window().Message(GMsg::kVideoCaptureStartStamp, nullptr), 0);
    // The qualified call goes past the override to the base class, so the test holds whatever that
    // answer is.
    EXPECT_EQ(
        Window().Message(static_cast<GMsg::EMessage>(9999), nullptr),
        static_cast<GStdObject&>(Window()).GStdObject::Message(static_cast<GMsg::EMessage>(9999), nullptr));
    // No capture window is made on this platform.
    Window().CreateVideoCaptureWindow();
    EXPECT_EQ(Window().m_pVideoCaptureWindow, nullptr);
    EXPECT_FALSE(Window().IsCapturingVideo());
    EXPECT_FALSE(Window().IsStartCollectionOnCapture());
    EXPECT_EQ(Window().GetToolbarStruct(EToolbar(1)).m_nToolbarID, -1);
    // One particular toolbar has a record, but kToolbarAll names no single one and is fatal.
    EXPECT_EXIT(Window().GetToolbarStruct(kToolbarAll), ::testing::ExitedWithCode(1), "");
}
} // namespace
