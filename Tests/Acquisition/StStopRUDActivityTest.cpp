/*
 * Tests the guard object that pauses live readouts for its scope, and the function that hands out
 * the acquisition manager. The first fixture removes the manager to show that the guard then does
 * nothing. The second installs its own manager with one simulated source and running live
 * readouts, so that stopping and restarting can be observed. The last test runs without an
 * application object at all.
 */
#include "Acquisition/StStopRUDActivity.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
class StStopRUDActivityTest : public TallyscopeTest
{
};

TEST_F(StStopRUDActivityTest, DevUZABrain_NoAcquisitionManagerGivesNull)
{
    delete Brain()->m_pRUDBrain;
    // The application object deletes its manager when it goes, so the pointer is cleared to
    // prevent a second delete.
    Brain()->m_pRUDBrain = nullptr;
    EXPECT_EQ(DevUZABrain(false), nullptr);
}

TEST_F(StStopRUDActivityTest, DevUZABrain_MissingManagerIsFatalWhenAsserted)
{
    delete Brain()->m_pRUDBrain;
    Brain()->m_pRUDBrain = nullptr;
    // The call runs in a child process, so its exit with code 1 can be checked while the test run
    // goes on.
    EXPECT_EXIT(DevUZABrain(true), ::testing::ExitedWithCode(1), "");
}

TEST_F(StStopRUDActivityTest, StStopRUDActivity_WithoutAcquisitionManagerStopsNothing)
{
    delete Brain()->m_pRUDBrain;
    Brain()->m_pRUDBrain = nullptr;
    StStopRUDActivity outer;
    {
        StStopRUDActivity inner;
        EXPECT_FALSE(inner.IsStoppedLiveReadouts());
    }
    EXPECT_FALSE(outer.IsStoppedLiveReadouts());
}

class LiveReadoutPauseTest : public StStopRUDActivityTest
{
protected:
    void SetUp() override
    {
        StStopRUDActivityTest::SetUp();
        // The field is overwritten two lines below, so the manager it holds is deleted here or it
        // would leak.
        delete Brain()->m_pRUDBrain;
        m_pManager = new ZIDIBrain(Brain());
        Brain()->m_pRUDBrain = m_pManager; // the application object deletes it
        // Live readouts run on the online sources: one simulated interface on a serial port.
        ZIDISimulatedSource* pSource = AddSimulatedSourceOnSerialPort(kStdObjectTypeSourceRUDProbebox);
        ASSERT_TRUE(pSource != nullptr && pSource->IsDeviceOpen());
        // The collect handler is created before the readouts are started, and the assertion below
        // makes sure they really run.
        pSource->RUDCreateCollectHandler();
        m_pManager->StartLiveReadouts();
        ASSERT_TRUE(m_pManager->IsGettingLiveReadouts());
    }
    void TearDown() override
    {
        // The live-readout thread reads the preferences: it ends before the application object goes.
        if (m_pManager != nullptr)
        {
            // Readouts stop before the sources they read from are destroyed.
            m_pManager->StopLiveReadouts();
            m_pManager->DestroyAllRUDSources();
        }
        StStopRUDActivityTest::TearDown();
    }

    ZIDIBrain* m_pManager = nullptr;
};

TEST_F(LiveReadoutPauseTest, DevUZABrain_GivesTheApplicationObjectsManager)
{
    EXPECT_EQ(DevUZABrain(true), m_pManager);
}

TEST_F(LiveReadoutPauseTest, StStopRUDActivity_NestedGuardsRestartOnceWhenTheOuterEnds)
{
    {
        StStopRUDActivity outer;
        // True means that this guard did the stopping, and so it is the one that restarts.
        EXPECT_TRUE(outer.IsStoppedLiveReadouts());
        EXPECT_FALSE(m_pManager->IsGettingLiveReadouts());
        {
            StStopRUDActivity inner;
            EXPECT_FALSE(inner.IsStoppedLiveReadouts()) << "found them already stopped";
        }
        EXPECT_FALSE(m_pManager->IsGettingLiveReadouts()) << "the inner guard restarts nothing";
    }
    EXPECT_TRUE(m_pManager->IsGettingLiveReadouts());
}

TEST_F(LiveReadoutPauseTest, StStopRUDActivity_RestartsNothingWhenTheUsersIntentChanged)
{
    struct SCase
    {
        const char* pWhat;
        // A plain function pointer is enough because the lambdas capture nothing; the manager
        // comes in as an argument.
        void (*pChange)(ZIDIBrain&);
    };
    const SCase kCases[] = {
        {"a collection started", [](ZIDIBrain& m) { m.m_bCollecting = true; }},
        {"the user switched live readouts off", [](ZIDIBrain& m) { m.m_bUserLiveReadouts = false; }},
    };
    for (const SCase& c : kCases)
    {
        // Undoes the previous case's change and starts the readouts again, since a guard that
        // finds nothing running would have nothing to restart.
        m_pManager->m_bCollecting = false;
        m_pManager->m_bUserLiveReadouts = true;
        m_pManager->StartLiveReadouts();
        {
            StStopRUDActivity guard;
            ASSERT_TRUE(guard.IsStoppedLiveReadouts()) << c.pWhat;
            // The change happens inside the guard's scope, so its destructor already sees the new
            // intent.
            c.pChange(*m_pManager);
        }
        // Cleared only after the guard has ended, because its destructor has to meet the running
        // collection.
        m_pManager->m_bCollecting = false;
        EXPECT_FALSE(m_pManager->IsGettingLiveReadouts()) << c.pWhat;
    }
}

// Uses no fixture, so no application object is created; the assertion confirms that none is left
// over from another test.
TEST(StStopRUDActivity, StStopRUDActivity_WithoutApplicationObjectStopsNothing)
{
    ASSERT_EQ(GetAppBrain(), nullptr);
    StStopRUDActivity guard;
    EXPECT_FALSE(guard.IsStoppedLiveReadouts());
}
} // namespace
