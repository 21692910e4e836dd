// The acquisition manager's message rows: the launch sequence after a new experiment or an opened
// document, and the rows that hand a message to its operation.
#include "Collection/CollectionTestSupport.h"

#include "Base/SStdIDPair.h"
#include "GPS/GGoogleMaps.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDICommon.h"
#include "Support/StVirtualClock.h"

namespace
{
// Every helper works on the one shared manager and the current document, so what a test leaves in
// either is still there for its later steps. Sensors are given their parent before they are
// inserted.
class ZIDIBrainRoutingTest : public CollectionTest
{
protected:
    void TearDown() override
    {
        // Some tests leave posted messages undelivered, such as the table activation of a launch
        // tick. They are dropped before the base class takes down the state they would act on.
        GMessenger::ClearPendingMessages();
        CollectionTest::TearDown();
    }

    static GDocument* Document() { return GDocument::GetCurrentDocument(); }

    // A sensor of the manager on no source, as a read document leaves one.
    static void AddLooseSensor()
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
    }

    // The sensor becomes a heat pulser only through its IDName; the rest stays as the identity
    // sensor was made. The returned pointer belongs to the manager, which drops it in
    // ClearSensors.
    ZIDISensor* AddHeatPulser(ZIDISource* pSource)
    {
        ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pSource, 1);
        pSensor->m_SensorRecord.IDName = ZIDICommon::k_sHeatPulserSensorIDName;
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        Manager()->AddColumnsForSensor(pSensor, true, false, true);
        return pSensor;
    }

    // A trigger whose level follows the user constant "k" (value fConstant).
    static GTriggerRecord* TriggerOnConstant(double fLevel, double fConstant)
    {
        // The constant is defined before the trigger refers to it by name. The trigger keeps
        // fLevel until a kMathConstantsChanged message arrives, so with (1.0, 2.5) a test can tell
        // an untouched level from an updated one.
        Document()->AddMathConstant(L"k", fConstant, 1, cppstring());
        GTriggerRecord* pTrigger = Manager()->GetTriggerPtr();
        pTrigger->m_bUseConstant = true;
        pTrigger->m_sConstantName = L"k";
        pTrigger->m_fTriggerValue = fLevel;
        return pTrigger;
    }
};

TEST_F(ZIDIBrainRoutingTest, ANewExperimentOrAnOpenedDocumentStartsTheLaunchDelay)
{
    struct SCase
    {
        GMsg::EMessage eMessage;
        bool bSensorsAndSettingsCleared;
    };
    for (const SCase& c : {SCase{GMsg::kNewDefaultExperimentMade, true}, SCase{GMsg::kDocumentOpened, false}})
    {
        // The clock must be in place before the message is sent, because RunDue and AdvanceBy
        // drive the work that the message only posts.
        StVirtualClock clock;
        AddLooseSensor();
        // These values differ from the defaults on purpose: a count of 3 and a repeat of true can
        // only read 0 and false if the message reset them.
        Manager()->m_nAutoSetupCounter = 3;
        Record()->m_bRepeat = true;
        EXPECT_EQ(Manager()->Message(c.eMessage, nullptr), 0);
        if (c.bSensorsAndSettingsCleared)
        {
            EXPECT_EQ(Manager()->GetNumSensors(cppstring(), 0), 0u);
            EXPECT_EQ(Manager()->m_nAutoSetupCounter, 0);
            EXPECT_FALSE(Record()->m_bRepeat) << "the default collection settings";
        }
        else
            EXPECT_FALSE(Manager()->m_bAutoSetupLiveInterfaces)
                << "no automatic set-up until the launch tick";
        EXPECT_EQ(Manager()->m_pLaunchTimer, nullptr) << "the launch delay is posted";
        clock.RunDue();
        ASSERT_NE(Manager()->m_pLaunchTimer, nullptr) << c.eMessage;
        EXPECT_EQ(Manager()->m_pLaunchTimer->m_nInterval, ZIDIBrain::kLaunchIntervalMs);
        // This pins the edge of the delay: one millisecond short of the interval the timer still
        // exists, and the last millisecond removes it and turns automatic set-up on.
        clock.AdvanceBy(ZIDIBrain::kLaunchIntervalMs - 1);
        EXPECT_NE(Manager()->m_pLaunchTimer, nullptr);
        clock.AdvanceBy(1);
        EXPECT_EQ(Manager()->m_pLaunchTimer, nullptr) << "the first tick ends the delay";
        EXPECT_TRUE(Manager()->m_bAutoSetupLiveInterfaces);
        Manager()->ClearSensors();
    }
}

TEST_F(ZIDIBrainRoutingTest, TheLaunchTickActivatesATableOnlyWhenNothingIsSelected)
{
    Document()->CreateDummyFirstPage();
    GPage* pPage = Document()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    // The page needs one object, or SelectAll(true) would have nothing to select and both rounds
    // would look the same.
    pPage->InsertObject(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage), 0, false);
    for (bool bSelected : {true, false})
    {
        pPage->SelectAll(bSelected);
        ASSERT_EQ(pPage->GetSelectedObjectIDs().empty(), !bSelected);
        Manager()->Message(GMsg::kLaunchTimerTick, nullptr);
        EXPECT_EQ(GMessenger::IsMessageInPostedQueue(GMsg::kSetTableActive), !bSelected);
        // Emptying the queue each round keeps the answer of the next round tied to its own tick.
        GMessenger::ClearPendingMessages();
    }
}

TEST_F(ZIDIBrainRoutingTest, RowsReachTheirOperations)
{
    // 273: every source goes.
    AddSource();
    AddSource();
    EXPECT_EQ(Manager()->Message(GMsg::kDestroyAllDeviceSources, nullptr), 0);
    EXPECT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeNone).empty());
    // The message has already removed these sources, so the fixture's list must let go of them
    // before AddSource is used again below.
    m_vSources.clear();

    // 336: a set-up change starts a new undo history.
    Brain()->RecordComboUndo(L"step", true, false);
    // Without this check the test for an empty stack after the message would also pass if nothing
    // had ever been recorded.
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    EXPECT_EQ(Manager()->Message(GMsg::kSensorSetupChanged, nullptr), 0);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    // 365: the document's data-mark switch.
    for (bool bOn : {true, false})
    {
        Document()->SetShowDataMarkOnToolbar(bOn, false);
        // The answer starts as the opposite of what is expected, so a message that left it
        // unwritten would fail. With bOn true it goes from false to true.
        bool bAnswer = !bOn;
        EXPECT_EQ(Manager()->Message(GMsg::kQueryFileSettingsSwitch, &bAnswer), 0);
        EXPECT_EQ(bAnswer, bOn);
    }

    // 378: each source pulses its heat pulser.
    ZIDISimulatedSource* pFirst = AddSource();
    ZIDISimulatedSource* pSecond = AddSource();
    AddHeatPulser(pFirst);
    AddHeatPulser(pSecond);
    {
        StVirtualClock clock;
        EXPECT_EQ(Manager()->Message(GMsg::kHeatAction, nullptr), 0);
        for (ZIDISimulatedSource* pSource : {pFirst, pSecond})
        {
            EXPECT_EQ(pSource->m_vHeatPulserTimers.size(), 1u);
            // The pulse timers were started under the virtual clock, so they are switched off
            // before that clock goes out of scope.
            pSource->TurnOffHeatPulsers();
        }
    }
    Manager()->ClearSensors();

    // 574: the web map's value column follows a renumbering; other IDs leave it.
    Manager()->m_GoogleMaps.m_nValueColumnID = 77;
    // The column starts at 77. The pair 5 to 6 does not name it, so it stays 77; the pair 77 to 78
    // does, so it becomes 78. The rows build on each other and must keep this order.
    for (const auto& [pair, nAfter] : {std::pair{SStdIDPair{5, 6}, 77u}, std::pair{SStdIDPair{77, 78}, 78u}})
    {
        SStdIDPair renumbered = pair;
        Manager()->Message(GMsg::kReplaceOldID, &renumbered);
        EXPECT_EQ(Manager()->m_GoogleMaps.m_nValueColumnID, nAfter);
    }
}

TEST_F(ZIDIBrainRoutingTest, TheTriggerLevelFollowsItsConstant)
{
    AddSource(0.01, 0, true);
    GTriggerRecord* pTrigger = TriggerOnConstant(1.0, 2.5);
    EXPECT_EQ(Manager()->Message(GMsg::kMathConstantsChanged, nullptr), 0);
    EXPECT_DOUBLE_EQ(pTrigger->m_fTriggerValue, 2.5);
    EXPECT_TRUE(pTrigger->m_bUseConstant);

    // A constant that went takes the trigger off it; the level stays.
    pTrigger->m_sConstantName = L"gone";
    Manager()->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_FALSE(pTrigger->m_bUseConstant);
    EXPECT_DOUBLE_EQ(pTrigger->m_fTriggerValue, 2.5);
}

TEST_F(ZIDIBrainRoutingTest, ABusySourceDefersTheTriggerLevelUntilTheNextTry)
{
    ZIDISimulatedSource* pSource = AddSource(0.01, 0, true);
    GTriggerRecord* pTrigger = TriggerOnConstant(1.0, 2.5);
    {
        // While another thread holds the handler's shared data, the message neither waits nor
        // writes: the level stays 1.0 and the same message is posted again.
        auto held = StHeldOnOtherThread::SharedData(pSource->RUDGetFirstCollectHandlerPtr());
        Manager()->Message(GMsg::kMathConstantsChanged, nullptr);
        EXPECT_DOUBLE_EQ(pTrigger->m_fTriggerValue, 1.0);
        EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kMathConstantsChanged));
    }
    // The hold ended with the block above, so the posted retry now finds the data free and takes
    // the level from 1.0 to 2.5. Delivered inside the block, it would meet the same hold.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_DOUBLE_EQ(pTrigger->m_fTriggerValue, 2.5);
}
} // namespace
