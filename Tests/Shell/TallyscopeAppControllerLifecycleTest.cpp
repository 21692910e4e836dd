/*
 * Drives the application controller through start-up, document opening, hot keys, quitting, system
 * notices and teardown, and compares what it asks of a scripted core with an expected log. A test
 * sets the core's answers first, then calls the controller, then compares the log, mostly as a
 * whole, so an extra, missing or misplaced call fails it. The controller is one shared object, so
 * the fixture puts back the state that a test leaves on it. Table-driven suites take their inputs
 * and expected lines from case structs, while the timer and signal tests run the real main run
 * loop.
 */
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Base/TestRecorders.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/RunLoop/GRunLoopTimer.h"
#include "Shell/MCUndoManagerFacade.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Hands out the same object to every test, so a flag set on it in one test would still be there in
// the next if TearDown did not reset it.
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// The controller over a scripted core, with the strings files and the shipped menu file.
class ControllerLifecycleTest : public TallyscopeTest
{
protected:
    // The base fixture comes up first and goes down last. The menu is emptied and the scripted
    // core built anew, so a test begins with default answers.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        Controller().setMainMenu(MCMenu());
        m_pCore.emplace();
    }
    void TearDown() override
    {
        // Runs while the scripted core is still in place, so whatever the controller asks for
        // during its clean-up still has a core to go to. Resetting m_pCore first would take that
        // away.
        Controller().cleanUp();
        // The dialog cases call setIsShowingModalDialog(true) and never take it back. Without this
        // reset a later test would find its quit or file open held off by a dialog that is long
        // gone.
        Controller().setDialogCount(0);
        Controller().setMainMenu(MCMenu());
        // A static member, so it outlives the test. The deferred-open case leaves a path in it,
        // and the cases outside a dialog check that it holds none.
        TallyscopeAppController::s_DeferDuringDialogFileToOpen.reset();
        m_pCore.reset();
        TallyscopeTest::TearDown();
    }
    // The first star opens the optional, the second goes through the scripted core's own operator
    // to the link. It is valid between SetUp and TearDown only, as opening an empty optional is
    // undefined behaviour.
    ScriptedCoreLink& Core() { return **m_pCore; }
    // Start-up with no application object yet, as the program's entry does it.
    void StartUp()
    {
        // Must be set before init, which then asks for the object: the expected logs show
        // CreateAppBrain. Tests that call init directly leave this answer at its default.
        Core().m_Answers.m_bAppBrain = false;
        Controller().init();
        Controller().awakeFromNib();
    }
    // Compares whole lines, not parts of them: asking for "app 1" does not find "app 142".
    static bool Contains(const Log& vLog, const std::string& sLine)
    {
        return std::find(vLog.begin(), vLog.end(), sLine) != vLog.end();
    }

    // Optional so that the core can be built after the base SetUp and destroyed at a chosen point
    // of TearDown, rather than with the fixture object.
    std::optional<StScriptedCore> m_pCore;
};
} // namespace

// Checks the start-up calls as one ordered list, then the three timers' settings, then that those
// timers stay silent in a modal run and resume after it.
TEST_F(ControllerLifecycleTest, StartUpRunsInItsOrderAndTheTimersRunInTheDefaultModeOnly)
{
    // This answer is what puts "SetAnotherCopyRunning 1" into the expected log, right after the
    // application object is created.
    Core().m_Answers.m_bAnotherCopy = true;
    StartUp();
    EXPECT_EQ(Core().m_vLog, (Log{"InitializeUSBLibrary", "InitializeBluetoothLibrary", "WatchLocaleNotices",
                                  "WatchSleepNotices", "CreateAppBrain", "SetAnotherCopyRunning 1", "app 142",
                                  "SetMainThreadPriority"}));
    EXPECT_TRUE(Controller().isAppStartupComplete());
    ASSERT_NE(Controller().gDynamicMenusPtr(), nullptr);
    // The loop walks over the addresses of the controller's timer handles, so the first check
    // inside can find an empty handle before the next two look through it.
    for (const auto* pTimer :
         {&Controller().preventProcessorCyclingTimer(), &Controller().serviceAsyncMessagesTimer(),
          &Controller().checkUSBNotificationsTimer()})
    {
        ASSERT_TRUE(*pTimer);
        EXPECT_EQ((*pTimer)->GetMode(), ERunLoopMode::kDefault);
        // Microseconds: 500000 is half a second, or two ticks a second.
        EXPECT_EQ((*pTimer)->GetIntervalUs(), 500000);
    }

    // In a modal run the controller's timers wait while a timer of the common modes goes on firing.
    Core().Clear();
    GRunLoop& loop = GRunLoop::Main();
    // Starts at zero and is written by the timer callback below, so it stays zero if no delivery
    // is logged before the modal run ends.
    uint64_t nDeliveriesDuringTheModalRun = 0;
    // A probe that repeats every 0.1 s in the common modes. Eight firings take about 0.8 s, longer
    // than the controller timers' 0.5 s interval, so a controller timer that did run in the modal
    // mode would have had time to tick.
    auto pCommon = loop.ScheduleTimer(0.1, ERunLoopMode::kCommon, true,
                                      [&](GRunLoopTimer&)
                                      {
                                          // The count covers everything logged since Clear, so it
                                          // is assigned and not added up. Deliveries made after
                                          // the modal run ended must not enter it, hence the
                                          // condition.
                                          if (loop.IsInModalRun())
                                              nDeliveriesDuringTheModalRun = std::count(
                                                  Core().m_vLog.begin(), Core().m_vLog.end(), "deliver");
                                      });
    // The modal run is started from a block that the loop itself performs, so it is nested in the
    // outer run below, as a dialog opened from an event would be.
    loop.PerformBlock(ERunLoopMode::kCommon,
                      [&] { loop.RunModalUntil([&] { return pCommon->GetFireCount() >= 8; }); });
    // The outer run performs the block and waits for the same eight firings. Its limit keeps a
    // timer that never fires from blocking the outer wait for ever.
    loop.RunUntil([&] { return pCommon->GetFireCount() >= 8; }, 10000);
    EXPECT_GE(pCommon->GetFireCount(), 8u);
    // The callback holds references to this test's local variables, so the timer has to stop
    // before they go out of scope.
    pCommon->Invalidate();
    // Outside it they tick again.
    EXPECT_TRUE(loop.RunUntil([&] { return Contains(Core().m_vLog, "deliver"); }, 10000));
    EXPECT_EQ(nDeliveriesDuringTheModalRun, 0u);
}

// Calls serviceAsyncMessages directly, without start-up or timers, so the completion flag is the
// one thing that differs between the two calls: nothing is logged while it is false, one "deliver"
// once it is true.
TEST_F(ControllerLifecycleTest, TheQueueIsServicedOnlyOnceStartUpIsComplete)
{
    Controller().setAppStartupComplete(false);
    Controller().serviceAsyncMessages();
    EXPECT_TRUE(Core().m_vLog.empty());
    Controller().setAppStartupComplete(true);
    Controller().serviceAsyncMessages();
    EXPECT_EQ(Core().m_vLog, Log{"deliver"});
}

TEST_F(ControllerLifecycleTest, ABluetoothLibraryThatDoesNotStartIsTracedAndStartUpGoesOn)
{
    // Set before StartUp, because the library is started during init.
    Core().m_Answers.m_bBluetoothStarts = false;
    // Has to exist before StartUp to catch the first of the two messages.
    StTraceCapture trace;
    StartUp();
    EXPECT_FALSE(Controller().initDeviceAccess());
    // Two, because the start is tried twice: once in StartUp and once by the direct
    // initDeviceAccess call above. The failure neither stops start-up nor keeps a later call from
    // trying again.
    EXPECT_EQ(trace.Count(L"classic-Bluetooth library did not start"), 2u);
    EXPECT_TRUE(Contains(Core().m_vLog, "CreateAppBrain"));
    EXPECT_TRUE(Controller().isAppStartupComplete());
}

// One start-up situation. The first four values after the name become the core's answers; an open
// answer of 0 means the file opened and -1 that it failed. The expected lines are the
// document-related part of the log only.
struct SStartupCase
{
    const char* m_pName;
    bool m_bStartupFile;
    bool m_bExists;
    int64_t m_nOpenAnswer;
    bool m_bReadOnly;
    Log m_vExpected;
};

class StartupDocumentTest : public ControllerLifecycleTest, public testing::WithParamInterface<SStartupCase>
{
};

// The answers are all set before StartUp, as the core is asked for them during it.
TEST_P(StartupDocumentTest, TheStartUpFileOpensOrANewExperimentBegins)
{
    Core().m_Answers.m_bStartupFile = GetParam().m_bStartupFile;
    Core().m_Answers.m_bStartupFileExists = GetParam().m_bExists;
    Core().m_Answers.m_nOpenStartupAnswer = GetParam().m_nOpenAnswer;
    Core().m_Answers.m_bStartupFileReadOnly = GetParam().m_bReadOnly;
    StartUp();
    Log vDocument;
    // Keeps just the lines about the document, in their order, so these cases do not break when
    // other start-up steps change. Searching backwards from position 0 can match nowhere but at
    // the start, which makes it a prefix test.
    for (const std::string& sLine : Core().m_vLog)
        if (sLine.rfind("obj 5", 0) == 0 || sLine == "app 142")
            vDocument.push_back(sLine);
    EXPECT_EQ(vDocument, GetParam().m_vExpected);
}

// "app 142" is the fallback: it appears when no start-up file is set, when the file is missing and
// when opening it fails. In the failing case "obj 5: 128" is logged first, as the attempt is made
// before the fallback. The read-only answer adds "obj 5: 143" even for a missing file, but has no
// effect when there is no start-up file.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartupDocumentTest,
    testing::Values(SStartupCase{"Off", false, true, 0, true, {"app 142"}},
                    SStartupCase{"Opens", true, true, 0, false, {"obj 5: 128"}},
                    SStartupCase{"OpensReadOnly", true, true, 0, true, {"obj 5: 128", "obj 5: 143"}},
                    SStartupCase{"MissingReadOnly", true, false, 0, true, {"obj 5: 143", "app 142"}},
                    SStartupCase{"Missing", true, false, 0, false, {"app 142"}},
                    SStartupCase{"FailsToOpen", true, true, -1, false, {"obj 5: 128", "app 142"}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// One key press and its outcome. Whether the key was handled is kept apart from what it logged,
// because a key can be handled and still do nothing.
struct SHotKeyCase
{
    const char* m_pName;
    char32_t m_cCharacter;
    uint32_t m_nModifiers;
    bool m_bKeyboardTrigger;
    bool m_bHandled;
    Log m_vExpected;
};

class HotKeyTest : public ControllerLifecycleTest, public testing::WithParamInterface<SHotKeyCase>
{
};

// Start-up is not run here, so the log holds nothing but what the key press caused.
TEST_P(HotKeyTest, KeysOfTheTableActWithTheirModifiers)
{
    Core().m_Answers.m_bKeyboardTrigger = GetParam().m_bKeyboardTrigger;
    EXPECT_EQ(Controller().performHotKey(GetParam().m_cCharacter, GetParam().m_nModifiers),
              GetParam().m_bHandled);
    EXPECT_EQ(Core().m_vLog, GetParam().m_vExpected);
}

constexpr uint32_t kCmdCtrl = kKeyModifierCommand | kKeyModifierControl;
constexpr uint32_t kCmdOpt = kKeyModifierCommand | kKeyModifierOption;

// The table needs Command with Control or with Option, depending on the key: T acts with Option
// but not with Control. Letters must be capitals, and further modifiers do no harm, as A with
// Shift shows. While a keyboard trigger is waiting, a press without Command fires it as "obj 4:
// 281", even for V, a key of the table; with Command held, V still pastes.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyTest,
    testing::Values(
        SHotKeyCase{"OlderInterfaceStatus", U'$', kCmdOpt, false, true, {"app 19"}},
        SHotKeyCase{"ClearAutoCreated",
                    U'A',
                    kCmdCtrl | kKeyModifierShift,
                    false,
                    true,
                    {"box The selected objects are no longer marked as made automatically.", "app 18"}},
        SHotKeyCase{"LowerCaseIsNotTheKey", U'a', kCmdCtrl, false, false, {}},
        SHotKeyCase{"CommandAloneIsNotEnough", U'A', kKeyModifierCommand, false, false, {}},
        SHotKeyCase{"FDoesNothingButIsHandled", U'F', kCmdCtrl, false, true, {}},
        SHotKeyCase{"ForceGraphSize", U'H', kCmdCtrl, false, true, {"ForceGraphSize"}},
        SHotKeyCase{"LogOpens", U'O', kCmdCtrl, false, true, {"OpenLog", "box Logging to /logs/run.log"}},
        SHotKeyCase{"Stationery", U'Q', kCmdCtrl, false, true, {"obj 5: 17"}},
        SHotKeyCase{"Terminal", U'T', kCmdOpt, false, true, {"app 640"}},
        SHotKeyCase{"TerminalNeedsOption", U'T', kCmdCtrl, false, false, {}},
        SHotKeyCase{"AlternatePaste", U'V', kCmdCtrl | kKeyModifierOption, false, true, {"app 16"}},
        SHotKeyCase{"AnyKeyTriggers", U' ', 0, true, true, {"obj 4: 281"}},
        SHotKeyCase{"TableKeysTriggerToo", U'V', kKeyModifierControl, true, true, {"obj 4: 281"}},
        SHotKeyCase{"CommandKeepsTheTable", U'V', kCmdCtrl, true, true, {"app 16"}},
        SHotKeyCase{"OtherKey", U'Z', kCmdCtrl, false, false, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// The counterpart of the LogOpens case: the same key closes the log when the core says that it is
// open. The message comes after the closing.
TEST_F(ControllerLifecycleTest, TheLogToggleClosesAnOpenLog)
{
    Core().m_Answers.m_bLogOpen = true;
    EXPECT_TRUE(Controller().performHotKey(U'O', kCmdCtrl));
    EXPECT_EQ(Core().m_vLog, (Log{"CloseLog", "box The log file is closed."}));
}

// One way of quitting. For cases through the quit command, the last two members describe a second,
// later terminate request. For the others m_eLaterReply is the answer to the one request made, and
// m_vLaterExpected is not looked at.
struct SQuitCase
{
    const char* m_pName;
    bool m_bInDialog;
    bool m_bDocument;
    bool m_bOKToQuit;
    bool m_bThroughQuitCommand;
    Log m_vExpected;
    // True only after a quit command that went through. A system terminate request leaves it false
    // even when the reply is to terminate now.
    bool m_bUserQuittingAfter;
    // The platform's terminate request afterwards, and what it asks.
    TallyscopeAppController::ETerminateReply m_eLaterReply;
    Log m_vLaterExpected;
};

class QuitPathTest : public ControllerLifecycleTest, public testing::WithParamInterface<SQuitCase>
{
};

TEST_P(QuitPathTest, QuitAsksTheDocumentOnceAndARefusalLeavesNothingSet)
{
    using R = TallyscopeAppController::ETerminateReply;
    const SQuitCase& c = GetParam();
    Controller().init();
    // Drops what init logged, so the expected lines begin with the quit itself.
    Core().Clear();
    Core().m_Answers.m_bDocument = c.m_bDocument;
    Core().m_Answers.m_bOKToQuit = c.m_bOKToQuit;
    if (c.m_bInDialog)
        Controller().setIsShowingModalDialog(true);
    if (c.m_bThroughQuitCommand)
        Controller().handleAppQuit();
    else
        EXPECT_EQ(Controller().applicationShouldTerminate(), c.m_eLaterReply);
    EXPECT_EQ(Core().m_vLog, c.m_vExpected);
    EXPECT_EQ(Controller().isUserQuitting(), c.m_bUserQuittingAfter);
    if (!c.m_bThroughQuitCommand)
        return;
    // The second request shows what the first one left behind. After an accepted quit it is
    // granted with an empty log, since the document was already asked; after a cancelled one the
    // whole question is put again, which proves that the refusal left no flag set.
    Core().Clear();
    EXPECT_EQ(Controller().applicationShouldTerminate(), c.m_eLaterReply);
    EXPECT_EQ(Core().m_vLog, c.m_vLaterExpected);
    (void)R::kTerminateNow;
}

// "OKToQuit" is logged only when there is a document; without one the quit goes ahead after "app
// 598". The toolbar settings and "app 1" follow only a quit command that the document accepted.
// With a dialog up nothing at all is logged, and the later request is cancelled too, because the
// dialog flag is still set.
INSTANTIATE_TEST_SUITE_P(Paths, QuitPathTest,
                         testing::Values(SQuitCase{"QuitCommandSaves",
                                                   false,
                                                   true,
                                                   true,
                                                   true,
                                                   {"deliver", "app 598", "OKToQuit", "LargeToolbars 0",
                                                    "ToolbarLabels 0", "app 1"},
                                                   true,
                                                   TallyscopeAppController::ETerminateReply::kTerminateNow,
                                                   {}},
                                         SQuitCase{"QuitCommandCancelled",
                                                   false,
                                                   true,
                                                   false,
                                                   true,
                                                   {"deliver", "app 598", "OKToQuit"},
                                                   false,
                                                   TallyscopeAppController::ETerminateReply::kTerminateCancel,
                                                   {"deliver", "app 598", "OKToQuit"}},
                                         SQuitCase{"QuitCommandWithoutDocument",
                                                   false,
                                                   false,
                                                   true,
                                                   true,
                                                   {"deliver", "app 598"},
                                                   true,
                                                   TallyscopeAppController::ETerminateReply::kTerminateNow,
                                                   {}},
                                         SQuitCase{"QuitCommandInADialog",
                                                   true,
                                                   true,
                                                   true,
                                                   true,
                                                   {},
                                                   false,
                                                   TallyscopeAppController::ETerminateReply::kTerminateCancel,
                                                   {}},
                                         SQuitCase{"SystemTerminateAsks",
                                                   false,
                                                   true,
                                                   true,
                                                   false,
                                                   {"deliver", "app 598", "OKToQuit"},
                                                   false,
                                                   TallyscopeAppController::ETerminateReply::kTerminateNow,
                                                   {}},
                                         SQuitCase{"SystemTerminateRefused",
                                                   false,
                                                   true,
                                                   false,
                                                   false,
                                                   {"deliver", "app 598", "OKToQuit"},
                                                   false,
                                                   TallyscopeAppController::ETerminateReply::kTerminateCancel,
                                                   {}},
                                         SQuitCase{"SystemTerminateInADialog",
                                                   true,
                                                   true,
                                                   true,
                                                   false,
                                                   {},
                                                   false,
                                                   TallyscopeAppController::ETerminateReply::kTerminateCancel,
                                                   {}}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// One request to open files. m_nAnswer is what the core returns for the open, m_bReply what
// openFiles is to return.
struct SOpenCase
{
    const char* m_pName;
    std::vector<cppstring> m_vPaths;
    bool m_bInDialog;
    int64_t m_nAnswer;
    bool m_bReply;
    Log m_vExpected;
    const char* m_pLogLine;
};

class OpenFilesTest : public ControllerLifecycleTest, public testing::WithParamInterface<SOpenCase>
{
};

// The recorder is created before openFiles so that it catches the lines written during the call.
TEST_P(OpenFilesTest, OnlyTheFirstFileOpensAndADialogDefersIt)
{
    StSystemLogRecorder log;
    Core().m_Answers.m_nOpenFileAnswer = GetParam().m_nAnswer;
    if (GetParam().m_bInDialog)
        Controller().setIsShowingModalDialog(true);
    // In a dialog the reply is true although the core's answer is set to -1: the file counts as
    // accepted for later and the core is not asked, as the empty expected log shows.
    EXPECT_EQ(Controller().openFiles(GetParam().m_vPaths), GetParam().m_bReply);
    EXPECT_EQ(Core().m_vLog, GetParam().m_vExpected);
    // Checked only for cases that name a line. The others do not demand that the system log stay
    // silent.
    if (*GetParam().m_pLogLine != '\0')
    {
        EXPECT_TRUE(log.Contains(GetParam().m_pLogLine));
    }
    // Only the first path is kept for later. With a.vavu and b.vavu given during a dialog, b.vavu
    // is dropped just as it is outside one.
    if (GetParam().m_bInDialog)
        EXPECT_EQ(TallyscopeAppController::s_DeferDuringDialogFileToOpen, GetParam().m_vPaths.front());
    else
        EXPECT_FALSE(TallyscopeAppController::s_DeferDuringDialogFileToOpen.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFilesTest,
    testing::Values(
        SOpenCase{"One", {L"/runs/a.vavu"}, false, 0, true, {"app 127"}, ""},
        SOpenCase{"Two",
                  {L"/runs/a.vavu", L"/runs/b.vavu"},
                  false,
                  0,
                  true,
                  {"app 127"},
                  "*** Tallyscope can only have one file open at a time. Only the first file will be opened: "
                  "'/runs/a.vavu'"},
        SOpenCase{"Fails", {L"/runs/a.vavu"}, false, -1, false, {"app 127"}, ""},
        SOpenCase{"InADialog",
                  {L"/runs/a.vavu", L"/runs/b.vavu"},
                  true,
                  -1,
                  true,
                  {},
                  "### Cannot open a file during modal dialog session. Will defer file open: /runs/a.vavu"}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(ControllerLifecycleTest, TheOpenFileCarriesTheFirstPath)
{
    cppstring sOpened;
    // Copies the path out while the message is being handled, so the test does not depend on how
    // long the file reference lives. The cast is right only for a message that carries a GFileRef,
    // and the open is the one message expected here.
    Core().m_OnAppMessage = [&](GMsg::EMessage, void* pData)
    { sOpened = static_cast<GFileRef*>(pData)->GetFilePath(); };
    Controller().openFiles({L"/runs/first.vavu", L"/runs/second.vavu"});
    EXPECT_EQ(sOpened, L"/runs/first.vavu");
}

TEST_F(ControllerLifecycleTest, TeardownStopsTheTimersFirstAndLeavesNoMenuManagerBehind)
{
    StartUp();
    // Copies of the shared pointers keep the timers alive past the teardown, so that they can
    // still be asked whether they are valid.
    std::vector<std::shared_ptr<GRunLoopTimer>> vTimers = {Controller().preventProcessorCyclingTimer(),
                                                           Controller().serviceAsyncMessagesTimer(),
                                                           Controller().checkUSBNotificationsTimer()};
    MCUndoManagerFacade& facade = Controller().undoManagerForDocument();
    // Makes sure that the facade had a menu manager to begin with; otherwise the null check at the
    // end would prove nothing.
    ASSERT_NE(facade.dynamicMenus(), nullptr);
    Core().Clear();
    Controller().applicationWillTerminate();
    // The order matters: live readouts stop before the application object is deleted, and the
    // Bluetooth library is shut down after it.
    EXPECT_EQ(Core().m_vLog,
              (Log{"obj 9: 184", "StopLiveReadouts", "DeleteAppBrain", "ReleaseSystemActivity",
                   "DeinitializeBluetoothLibrary", "FreeResourceStrings", "StopWatchingNotices"}));
    for (const auto& pTimer : vTimers)
        EXPECT_FALSE(pTimer->IsValid());
    EXPECT_EQ(Controller().gDynamicMenusPtr(), nullptr);
    // The facade keeps a menu manager pointer of its own, which has to be cleared along with the
    // controller's or it would point at a destroyed object. canUndo must then answer false without
    // a manager.
    EXPECT_EQ(facade.dynamicMenus(), nullptr);
    EXPECT_FALSE(facade.canUndo());
}

// One system notice. It is held as a function because the table is built before any fixture is set
// up; the call to the controller has to wait for the test body.
struct SNoticeCase
{
    const char* m_pName;
    std::function<void()> m_Notice;
    bool m_bPage;
    Log m_vExpected;
};

class NoticeTest : public ControllerLifecycleTest, public testing::WithParamInterface<SNoticeCase>
{
};

TEST_P(NoticeTest, SystemNoticesReachTheCoreOnce)
{
    Core().m_Answers.m_bCurrentPage = GetParam().m_bPage;
    GetParam().m_Notice();
    EXPECT_EQ(Core().m_vLog, GetParam().m_vExpected);
}

// Time zone and language changes both drop the cached formatters, but the page is refreshed only
// when there is one. An unknown notice name does nothing, even with a page present.
INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeTest,
    testing::Values(
        SNoticeCase{
            "Sleep", [] { Controller().receiveSleepNote("PrepareForSleep"); }, true, {"HandleSleepDemand"}},
        SNoticeCase{"Wake", [] { Controller().receiveWakeNote("PrepareForSleep"); }, true, {"HandleWakeup"}},
        SNoticeCase{"TimeZone",
                    [] { Controller()._localeChanged("NSSystemTimeZoneDidChangeDistributedNotification"); },
                    true,
                    {"DropCachedFormatters", "RefreshPage"}},
        SNoticeCase{"LanguageWithoutPage",
                    [] { Controller()._localeChanged("AppleLanguagePreferencesChangedNotification"); },
                    false,
                    {"DropCachedFormatters"}},
        SNoticeCase{"OtherNotice", [] { Controller()._localeChanged("SomethingElse"); }, true, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(ControllerLifecycleTest, TheKeepAwakeActivityIsHeldWhileTheCoreAsksForIt)
{
    // The order is deliberate: 2 comes first so that the activity is held, and 0 then releases it
    // on the same controller. Any test of the release alone would start from nothing held.
    for (const int32_t nCount : {2, 0})
    {
        // Without this the second pass would also see the first pass's line and fail the exact
        // comparison.
        Core().Clear();
        Core().m_Answers.m_nPreventSleepCount = nCount;
        Controller().conditionallyPreventPowerCycling();
        EXPECT_EQ(Core().m_vLog, Log{nCount != 0 ? "UpdateSystemActivity" : "ReleaseSystemActivity"});
    }
}

struct STerminateCase
{
    const char* m_pName;
    bool m_bOKToQuit;
};

class TerminateDuringAnAlertTest : public ControllerLifecycleTest,
                                   public testing::WithParamInterface<STerminateCase>
{
};

// A logout's SIGTERM while an alert is up waits for the alert, then asks about the document once, as a
// terminate request always does.
TEST_P(TerminateDuringAnAlertTest, TheSignalIsKeptUntilTheAlertClosesAndThenAnsweredAsEver)
{
    const STerminateCase& c = GetParam();
    Controller().init();
    Core().m_Answers.m_bOKToQuit = c.m_bOKToQuit;
    // Has to come before the signals are raised: the default action of SIGTERM would end the test
    // process.
    Controller().watchTerminateSignals();
    Core().Clear();
    GRunLoop& loop = GRunLoop::Main();

    // The alert's modal run, as alerts run theirs; the signal comes twice while it is up.
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    // Runs the loop in the modal mode alone. That is enough for the signal to be noted as pending,
    // but not for it to be answered, which waits for a run in the default mode.
    ASSERT_TRUE(loop.RunUntil([] { return Controller().isTerminatePending(); }, 10000, ERunLoopMode::kModal));
    EXPECT_EQ(Core().m_vLog, Log{}) << "nothing is asked while the alert is up";
    EXPECT_FALSE(Controller().isTerminating());

    // The alert has closed.
    ASSERT_TRUE(loop.RunUntil([] { return !Controller().isTerminatePending(); }, 10000));
    // Two signals lead to one question: the second falls into the request already pending and adds
    // no lines of its own.
    EXPECT_EQ(Core().m_vLog, (Log{"deliver", "app 598", "OKToQuit"}));
    // The pending mark is gone whichever way the document answers; isTerminating is what tells a
    // quit from a cancelled one.
    EXPECT_EQ(Controller().isTerminating(), c.m_bOKToQuit);
}

INSTANTIATE_TEST_SUITE_P(Answers, TerminateDuringAnAlertTest,
                         testing::Values(STerminateCase{"SavedOrDiscardedQuits", true},
                                         STerminateCase{"CancelledStays", false}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
