/*
 * Checks how the application holds off idle sleep and reacts to sleep notices, against a fake
 * desktop bus that records each request as text. Some tests drive the static GKeepAwake directly,
 * others go through the application brain's counted requests, and one feeds emitted sleep notices
 * to GSleepWatcher. The hold is static state shared between tests, so a test that takes it also
 * gives it back before its bus goes away. The last test covers the log toggle and needs no bus.
 */
#include "Platform/System/GKeepAwake.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GSleepWatcher.h"
#include "Support/FakeDesktopBus.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// The keep-awake seam on a private bus, given back to the desktop's buses afterwards.
class StKeepAwakeOn
{
public:
    // Both buses become the same fake client, so screen saver and login manager requests land in
    // one ordered call list. Declare the seam after its bus: locals are destroyed in reverse
    // order, so the seam is removed while the bus still exists.
    explicit StKeepAwakeOn(const FakeDesktopBus& bus) { GKeepAwake::SetBuses(bus.Client(), bus.Client()); }
    ~StKeepAwakeOn() { GKeepAwake::SetBuses(nullptr, nullptr); }
    StKeepAwakeOn(const StKeepAwakeOn&) = delete;
    StKeepAwakeOn& operator=(const StKeepAwakeOn&) = delete;
};
} // namespace

// Two requests and two releases must put one call each on the bus. 41 is the cookie the fake gave
// for the request and has to come back unchanged.
TEST(GKeepAwake, TheScreenSaverIsAskedFirstAndItsCookieIsGivenBackOnce)
{
    FakeDesktopBus bus(true, true);
    const StKeepAwakeOn seam(bus);
    GKeepAwake::Acquire();
    GKeepAwake::Acquire();
    EXPECT_TRUE(GKeepAwake::IsHeld());
    GKeepAwake::Release();
    GKeepAwake::Release();
    EXPECT_FALSE(GKeepAwake::IsHeld());
    EXPECT_EQ(bus.Calls(), (Calls{"Inhibit Tallyscope", "UnInhibit 41"}));
}

TEST(GKeepAwake, WithoutAScreenSaverTheLoginManagersIdleLockIsHeldByItsDescriptor)
{
    FakeDesktopBus bus(false, true);
    const StKeepAwakeOn seam(bus);
    // An activity report takes the hold as well. The repeat finds it already held, so a single
    // Inhibit call is recorded.
    GKeepAwake::UpdateSystemActivity(GKeepAwake::kNetworkActivity);
    GKeepAwake::UpdateSystemActivity(GKeepAwake::kNetworkActivity);
    EXPECT_EQ(bus.Calls(), (Calls{"login1.Inhibit idle block"}));
    ASSERT_EQ(bus.LocksHandedOut(), 1u);
    EXPECT_FALSE(bus.IsLockClosed(0));
    GKeepAwake::Release();
    // The idle lock has no release call of its own: closing the descriptor ends it, and the bus
    // side may notice that a little later, hence the wait.
    EXPECT_TRUE(bus.WaitForLockClosed(0));
    GKeepAwake::Release();
    EXPECT_FALSE(GKeepAwake::IsHeld());
}

TEST(GKeepAwake, WithNeitherServiceNothingIsHeldAndThatIsTracedOnce)
{
    FakeDesktopBus bus(false, false);
    const StKeepAwakeOn seam(bus);
    StSystemLogRecorder log;
    GKeepAwake::Acquire();
    GKeepAwake::UpdateSystemActivity(GKeepAwake::kNetworkActivity);
    GKeepAwake::Acquire();
    EXPECT_FALSE(GKeepAwake::IsHeld());
    // Three attempts fail here but may leave one message between them, so the matching lines are
    // counted.
    std::size_t nTraces = 0;
    for (const std::string& sLine : log.Lines())
        nTraces += sLine.find("*** Cannot hold off idle sleep") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nTraces, 1u);
    GKeepAwake::Release();
}

namespace
{
struct SSleepStep
{
    bool m_bPrevent; // a request, else a release
    int32_t m_nCount;
    bool m_bHeld;
};

class GApplicationBrainKeepAwakeTest : public TallyscopeTest
{
protected:
    void Run(const std::vector<SSleepStep>& vSteps)
    {
        for (std::size_t n = 0; n < vSteps.size(); ++n)
        {
            if (vSteps[n].m_bPrevent)
                Brain()->PreventSleep();
            else
                Brain()->RestoreSleep();
            EXPECT_EQ(Brain()->m_nPreventSleepCount, vSteps[n].m_nCount) << "step " << n;
            EXPECT_EQ(GKeepAwake::IsHeld(), vSteps[n].m_bHeld) << "step " << n;
        }
    }
};
} // namespace

TEST_F(GApplicationBrainKeepAwakeTest, RequestsAreCountedAndOnlyTheFirstAndTheLastReachTheDesktop)
{
    FakeDesktopBus bus(true, false);
    const StKeepAwakeOn seam(bus);
    // The count runs 1, 2, 1, 0, 0, 1, 0, and the bus hears of the steps from 0 to 1 and from 1 to
    // 0. The second hold gets a new cookie, 42, so its release must not reuse 41.
    Run({{true, 1, true},
         {true, 2, true},
         {false, 1, true},
         {false, 0, false},
         {false, 0, false},
         {true, 1, true},
         {false, 0, false}});
    // The release at 0 asks the platform again, which has nothing to give back.
    EXPECT_EQ(bus.Calls(),
              (Calls{"Inhibit Tallyscope", "UnInhibit 41", "Inhibit Tallyscope", "UnInhibit 42"}));
}

TEST_F(GApplicationBrainKeepAwakeTest, TheTestOverrideLeavesTheCountAlone)
{
    FakeDesktopBus bus(true, false);
    const StKeepAwakeOn seam(bus);
    // With this text in place PreventSleep leaves the count at 0, so the RestoreSleep that follows
    // starts from 0 and must not push it below.
    const StResourceText overridden(L"IDSX_QA_TEST_OVERRIDE_PREVENT_SLEEP", cppstring(L"1"));
    Run({{true, 0, false}, {true, 0, false}, {false, 0, false}});
    EXPECT_TRUE(bus.Calls().empty());
}

TEST_F(GApplicationBrainKeepAwakeTest, SleepIsHeldUpUntilTheApplicationHadTheNoticeAndWakeTakesTheDelayAgain)
{
    FakeDesktopBus bus(false, true);
    StAlertRecorder alerts;
    std::vector<bool> vSleeping;
    ASSERT_TRUE(GSleepWatcher::Start(bus.Client(),
                                     [&](bool bSleeping)
                                     {
                                         if (bSleeping)
                                             Brain()->HandleSleepDemand();
                                         else
                                             Brain()->HandleWakeup();
                                         vSleeping.push_back(Brain()->m_bSleeping);
                                     }));
    EXPECT_EQ(bus.Calls(), (Calls{"login1.Inhibit sleep delay"}));
    EXPECT_TRUE(GSleepWatcher::IsDelayingSleep());
    // Set by hand so that the sleep notice has a collection to stop and the wake has something to
    // report.
    Brain()->m_pRUDBrain->m_bCollecting = true;

    bus.EmitPrepareForSleep(true);
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return vSleeping.size() == 1; }, 10000));
    EXPECT_EQ(vSleeping, std::vector<bool>{true});
    EXPECT_FALSE(Brain()->m_pRUDBrain->m_bCollecting) << "the collection stopped before the sleep";
    // Lock 0 is the delay taken by Start. Closing it after the handler has run is what lets the
    // desktop go on to sleep.
    EXPECT_TRUE(bus.WaitForLockClosed(0));

    bus.EmitPrepareForSleep(false);
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return vSleeping.size() == 2; }, 10000));
    EXPECT_EQ(vSleeping, (std::vector<bool>{true, false}));
    ASSERT_FALSE(alerts.m_vAlerts.empty());
    EXPECT_NE(alerts.m_vAlerts.back().m_sMessage.find(L"sleep"), cppstring::npos)
        << "the user hears that the collection was stopped";
    // Waking took a second delay, lock 1, so the next sleep is held up too. It stays open until
    // Stop.
    EXPECT_EQ(bus.Calls(), (Calls{"login1.Inhibit sleep delay", "login1.Inhibit sleep delay"}));
    EXPECT_FALSE(bus.IsLockClosed(1));
    GSleepWatcher::Stop();
    EXPECT_TRUE(bus.WaitForLockClosed(1));
}

TEST_F(TallyscopeTest, LogToggleOpensThenClosesTheLogAndSaysSoEachTime)
{
    StAlertRecorder alerts;
    ASSERT_FALSE(GUtils::IsLogOpen());
    Brain()->OnToggleLog();
    EXPECT_TRUE(GUtils::IsLogOpen());
    Brain()->OnToggleLog();
    EXPECT_FALSE(GUtils::IsLogOpen());
    ASSERT_EQ(alerts.m_vAlerts.size(), 2u);
    const auto text = [&](std::size_t n)
    { return alerts.m_vAlerts[n].m_sMessage + alerts.m_vAlerts[n].m_sInformation; };
    EXPECT_NE(text(0).find(L"Logging to /"), cppstring::npos);
    EXPECT_EQ(text(1).find(L"Logging"), cppstring::npos);
    EXPECT_NE(text(1).find(L"closed"), cppstring::npos);
}
