/*
 * Checks how GStdObject keeps its list of listener IDs and delivers broadcasts to them. Listeners
 * are registered by ID, and a broadcast reaches the objects those IDs still lead to, so a
 * destroyed listener is passed over rather than touched. Delivery also depends on state beyond the
 * list: the sender's gate counter and construction state, the listener's listening flag, the
 * static global switch and the application object. Deliveries nest, since a handler may itself
 * broadcast, register or destroy objects, and the tests put such handlers on recording objects to
 * do this.
 */
#include "Objects/GStdObject.h"

#include "Objects/ObjectTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The circular broadcast test writes this number into its expected trace text, so the two must
// change together.
constexpr GMsg::EMessage kPing = static_cast<GMsg::EMessage>(90001);
} // namespace

class GStdObjectBroadcastTest : public ObjectTreeTest
{
protected:
    RecordingObject m_Sender{kStdObjectTypeDataColumn};
    RecordingObject m_Listener{kStdObjectTypePageGraphCartesian};
};

TEST_F(GStdObjectBroadcastTest, RegisteringTwiceStoresOnceAndReplacingOntoAListenerKeepsBoth)
{
    m_Sender.RegisterListener(30);
    // 30 is already listed, so just 20 and 40 are appended, in the order given.
    m_Sender.RegisterListener(std::vector<uint64_t>{20, 30, 40});
    EXPECT_THAT(m_Sender.GetBroadcastingToVector(), ElementsAre(30, 20, 40));
    m_Sender.RemoveListener(std::vector<uint64_t>{20});
    EXPECT_FALSE(m_Sender.IsBroadcastingTo(20));
    const SStdIDPair pair{30, 40};
    // Replacing does not look for duplicates: 30 becomes 40 in place, next to the 40 already
    // there. RemoveListener(40) below then has to remove both.
    m_Sender.ReplaceBroadcaster(&pair);
    EXPECT_THAT(m_Sender.GetBroadcastingToVector(), ElementsAre(40, 40));
    m_Sender.RemoveListener(40);
    EXPECT_TRUE(m_Sender.GetBroadcastingToVector().empty());
    const SStdIDPair zero{0, 7};
    m_Sender.RegisterListener(0);
    // An old ID of 0 is ignored even though 0 is registered, so 7 does not appear; a null pair is
    // ignored as well.
    m_Sender.ReplaceBroadcaster(&zero);
    m_Sender.ReplaceBroadcaster(nullptr);
    EXPECT_THAT(m_Sender.GetBroadcastingToVector(), ElementsAre(0));
}

TEST_F(GStdObjectBroadcastTest, NullListenersAreSkippedAndDroppedOnlyOnRequest)
{
    uint64_t nGone = 0;
    {
        RecordingObject gone(kStdObjectTypePageTable);
        nGone = gone.GetID();
    }
    m_Sender.RegisterListener(nGone);
    m_Sender.RegisterListener(m_Listener.GetID());
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 1u);
    EXPECT_TRUE(m_Sender.IsBroadcastingTo(nGone));
    m_Sender.Message(GMsg::kRemoveNullListeners, nullptr);
    EXPECT_THAT(m_Sender.GetBroadcastingToVector(), ElementsAre(m_Listener.GetID()));
}

TEST_F(GStdObjectBroadcastTest, TypeQueriesListExistingListenersOfTheTypes)
{
    RecordingObject table(kStdObjectTypePageTable);
    RecordingObject column(kStdObjectTypeDataColumn);
    m_Sender.RegisterListener(
        std::vector<uint64_t>{987654321, table.GetID(), m_Listener.GetID(), column.GetID()});
    EXPECT_EQ(m_Sender.GetFirstBroadcastIDOfType(kStdObjectTypePageGraphCartesian), m_Listener.GetID());
    EXPECT_EQ(m_Sender.GetFirstBroadcastIDOfType(kStdObjectTypePage), 0u);
    EXPECT_EQ(m_Sender.GetFirstBroadcastIDOfType(kStdObjectTypeNone), 0u) << "type 0 is no wildcard here";
    EXPECT_THAT(m_Sender.GetBroadcastIDListOfType(kStdObjectTypePageTable), ElementsAre(table.GetID()));
    EXPECT_THAT(m_Sender.GetBroadcastIDVectorOfType(kStdObjectTypeDataColumn), ElementsAre(column.GetID()));
    // Each entry of the type list adds its matches, so naming a type twice returns its column
    // twice.
    EXPECT_THAT(m_Sender.GetBroadcastIDListOfTypes({kStdObjectTypeDataColumn, kStdObjectTypeDataColumn}),
                ElementsAre(column.GetID(), column.GetID()));
    // Here the order follows the listeners, not the types asked for: the table was registered
    // before the column.
    EXPECT_THAT(m_Sender.GetBroadcastIDVectorOfTypes({kStdObjectTypeDataColumn, kStdObjectTypePageTable}),
                ElementsAre(table.GetID(), column.GetID()));
}

// The gate is a counter, and broadcasts go out only at 1. Raising takes it from 1 to 2 and one
// lowering brings it back. A broadcast sent meanwhile is lost, not queued: the listener's count is
// 1 after the second ping, not 2.
TEST_F(GStdObjectBroadcastTest, RaisedGateHoldsBroadcastsUntilLowered)
{
    m_Sender.RegisterListener(m_Listener.GetID());
    m_Sender.Message(GMsg::kRaiseBroadcastGate, nullptr);
    EXPECT_EQ(m_Sender.m_nBroadcastEnabled, 2);
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 0u);
    m_Sender.Message(GMsg::kLowerBroadcastGate, nullptr);
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 1u);

    // From 1, two more lowerings close the gate from the other side; kOpenBroadcasting sets it to
    // 1 directly, without a matching number of raises.
    m_Sender.Message(GMsg::kLowerBroadcastGate, nullptr);
    m_Sender.Message(GMsg::kLowerBroadcastGate, nullptr);
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 1u);
    m_Sender.Message(GMsg::kOpenBroadcasting, nullptr);
    EXPECT_EQ(m_Sender.m_nBroadcastEnabled, 1);
}

TEST_F(GStdObjectBroadcastTest, ObjectUnderConstructionBroadcastsNothing)
{
    GStdObject unfinished(kStdObjectTypeDataColumn, nullptr);
    unfinished.RegisterListener(m_Listener.GetID());
    unfinished.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 0u);
}

TEST_F(GStdObjectBroadcastTest, NestedOptionSettingsBroadcastOnceAtTheOuterEnd)
{
    m_Sender.RegisterListener(m_Listener.GetID());
    m_Sender.BeginSettingOptions();
    m_Sender.BeginSettingOptions();
    m_Sender.EndSettingOptions();
    EXPECT_EQ(m_Listener.CountReceived(GMsg::kOptionsChanged), 0u);
    m_Sender.EndSettingOptions();
    ASSERT_EQ(m_Listener.CountReceived(GMsg::kOptionsChanged), 1u);
    EXPECT_EQ(m_Listener.m_vReceived.back().second, &m_Sender);
}

TEST_F(GStdObjectBroadcastTest, CircularRepeatIsDroppedWithATraceAndOtherDataGoesThrough)
{
    StTraceCapture trace;
    int nOther = 0;
    m_Sender.RegisterListener(m_Sender.GetID());
    // The sender listens to itself. The ping with null data repeats the one still being delivered
    // and is dropped with a trace; the ping with &nOther has different data, so it is delivered.
    // The pData test keeps that second delivery from broadcasting again.
    m_Sender.m_Handler = [&nOther](RecordingObject& self, GMsg::EMessage eMessage, void* pData) -> int64_t
    {
        if (eMessage == kPing && pData == nullptr)
        {
            self.Broadcast(kPing, nullptr);
            self.Broadcast(kPing, &nOther);
        }
        return 0;
    };
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Sender.CountReceived(kPing), 2u) << "the first delivery and the one with other data";
    EXPECT_EQ(trace.Count(L"Circular broadcasting ID: " + std::to_wstring(m_Sender.GetID()) +
                          L" Message: 90001 Size: 1"),
              1u)
        << static_cast<const std::wstring&>(trace.Text());
    // The static record of running broadcasts must be empty once the outermost one returns, or its
    // entries would carry over into later broadcasts.
    EXPECT_TRUE(GStdObject::glBroadcasters.empty());
}

TEST_F(GStdObjectBroadcastTest, DeepChainsAreTracedOncePerFurtherBroadcastAndStillDelivered)
{
    StTraceCapture trace;
    // Each object relays to the next, so object k broadcasts with k deliveries in progress.
    constexpr int kChain = 104;
    std::vector<std::unique_ptr<RecordingObject>> vChain;
    for (int i = 0; i < kChain; ++i)
        vChain.push_back(std::make_unique<RecordingObject>(kStdObjectTypeDataColumn));
    for (int i = 0; i + 1 < kChain; ++i)
        vChain[i]->RegisterListener(vChain[i + 1]->GetID());
    // The last object only receives; objects 101 and 102 broadcast beyond the depth of 100.
    for (int i = 1; i + 1 < kChain; ++i)
    {
        vChain[i]->m_Handler = [](RecordingObject& self, GMsg::EMessage eMessage, void* pData) -> int64_t
        {
            if (eMessage == kPing)
                self.Broadcast(kPing, pData);
            return 0;
        };
    }
    vChain[0]->Broadcast(kPing, nullptr);
    EXPECT_EQ(vChain.back()->CountReceived(kPing), 1u);
    // The count is kChain minus 102, here 104 - 102 = 2, so it must change with the chain length.
    // The last object still receives the ping: the depth limit traces but does not cut off.
    EXPECT_EQ(trace.Count(L"Broadcast depth reached 100!"), 2u);
}

TEST_F(GStdObjectBroadcastTest, GlobalSwitchOffSilencesEveryObject)
{
    m_Sender.RegisterListener(m_Listener.GetID());
    GStdObject::m_bGlobalBroadcastingEnabled = false;
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 0u);
    // The switch is static and outlives the test, so it must be turned on again. The check in
    // between is an EXPECT, which does not return early and skip this line.
    GStdObject::m_bGlobalBroadcastingEnabled = true;
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 1u);
}

TEST(GStdObjectBroadcastWithoutAppTest, NothingIsDeliveredBeforeTheApplicationObjectExists)
{
    // The test stands outside the fixture and asserts its precondition: with an application object
    // present, the ping could be delivered and the check below would mean nothing.
    ASSERT_EQ(GetAppBrain(), nullptr);
    RecordingObject sender(kStdObjectTypeDataColumn);
    RecordingObject listener(kStdObjectTypePageTable);
    sender.RegisterListener(listener.GetID());
    sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(listener.CountReceived(kPing), 0u);
}

TEST_F(GStdObjectBroadcastTest, NonListeningObjectIsSkippedButStaysRegistered)
{
    m_Sender.RegisterListener(m_Listener.GetID());
    m_Listener.m_bListening = false;
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 0u);
    EXPECT_TRUE(m_Sender.IsBroadcastingTo(m_Listener.GetID()));
    m_Listener.m_bListening = true;
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(m_Listener.CountReceived(kPing), 1u);
}

TEST_F(GStdObjectBroadcastTest, ListenerDestroyedByAnEarlierListenerIsSkipped)
{
    auto pSecond = std::make_unique<RecordingObject>(kStdObjectTypePageTable);
    m_Sender.RegisterListener(m_Listener.GetID());
    m_Sender.RegisterListener(pSecond->GetID());
    RecordingObject late(kStdObjectTypePageTable);
    m_Listener.m_Handler = [&](RecordingObject&, GMsg::EMessage eMessage, void*) -> int64_t
    {
        if (eMessage == kPing)
        {
            pSecond.reset();
            m_Sender.RegisterListener(late.GetID());
        }
        return 0;
    };
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(pSecond, nullptr); // destroyed before its turn; the sanitizer catches a touch
    EXPECT_EQ(late.CountReceived(kPing), 0u) << "registered during the broadcast";
    // The handler runs again here, but the reset finds nothing to destroy and the repeated
    // registration is stored once, so late hears the ping once.
    m_Sender.Broadcast(kPing, nullptr);
    EXPECT_EQ(late.CountReceived(kPing), 1u);
}

TEST_F(GStdObjectBroadcastTest, ListenersHearInTheirOrderHoweverManyWithChangesDuringTheBroadcastWaiting)
{
    // Few listeners and many: the order and the changes during the broadcast hold for any number.
    for (const std::size_t nListeners : {2u, 8u, 9u, 20u})
    {
        RecordingObject sender(kStdObjectTypeDataColumn);
        std::vector<std::unique_ptr<RecordingObject>> vListeners;
        std::vector<uint64_t> vHeard;
        for (std::size_t i = 0; i < nListeners; ++i)
        {
            vListeners.push_back(std::make_unique<RecordingObject>(kStdObjectTypePageTable));
            vListeners.back()->m_Handler = [&vHeard](RecordingObject& self, GMsg::EMessage eMessage, void*)
            {
                if (eMessage == kPing)
                    vHeard.push_back(self.GetID());
                return int64_t{0};
            };
            sender.RegisterListener(vListeners.back()->GetID());
        }
        std::vector<uint64_t> vExpected;
        // The last listener is left out because the first destroys it before its turn: 9 listeners
        // give 8 expected IDs, and 2 give 1.
        for (std::size_t i = 0; i + 1 < nListeners; ++i)
            vExpected.push_back(vListeners[i]->GetID());
        // The first destroys the last and registers a late one.
        RecordingObject late(kStdObjectTypePageTable);
        vListeners.front()->m_Handler = [&](RecordingObject& self, GMsg::EMessage eMessage, void*)
        {
            if (eMessage == kPing && vListeners.back())
            {
                vHeard.push_back(self.GetID());
                vListeners.back().reset();
                sender.RegisterListener(late.GetID());
            }
            return int64_t{0};
        };
        sender.Broadcast(kPing, nullptr);
        EXPECT_EQ(vHeard, vExpected) << nListeners << " listeners";
        EXPECT_EQ(late.CountReceived(kPing), 0u) << nListeners << " listeners";
    }
}

TEST_F(GStdObjectBroadcastTest, DestructionIsBroadcastWithTheObjectsID)
{
    uint64_t nAnnounced = 0;
    m_Listener.m_Handler = [&nAnnounced](RecordingObject&, GMsg::EMessage eMessage, void* pData) -> int64_t
    {
        // The data points to the ID, not to the object; the value is copied because the object is
        // on its way out.
        if (eMessage == GMsg::kObjectDestroyed)
            nAnnounced = *static_cast<uint64_t*>(pData);
        return 0;
    };
    uint64_t nID = 0;
    {
        RecordingObject doomed(kStdObjectTypeDataColumn);
        doomed.RegisterListener(m_Listener.GetID());
        nID = doomed.GetID();
    }
    EXPECT_EQ(nAnnounced, nID);
}

// Three conditions must hold together, and each part of the test breaks one: first consent, then
// listening to the original, then the original's existence.
TEST_F(GStdObjectBroadcastTest, FollowingADuplicateNeedsConsentAListenerAndAnExistingOriginal)
{
    RecordingObject original(kStdObjectTypeDataColumn);
    m_Sender.RegisterListener(original.GetID());
    SStdIDPair pair{original.GetID(), 777777};
    m_Sender.Message(GMsg::kFollowDuplicate, &pair);
    EXPECT_FALSE(m_Sender.IsBroadcastingTo(777777)) << "the base does not follow copies";

    m_Sender.m_bFollowDuplicates = true;
    SStdIDPair notListened{m_Listener.GetID(), 777778};
    m_Sender.Message(GMsg::kFollowDuplicate, &notListened);
    EXPECT_FALSE(m_Sender.IsBroadcastingTo(777778));
    m_Sender.Message(GMsg::kFollowDuplicate, &pair);
    // Following appends the copy and keeps the original, unlike ReplaceBroadcaster, which
    // overwrites the old ID.
    EXPECT_THAT(m_Sender.GetBroadcastingToVector(), ElementsAre(original.GetID(), 777777));

    SStdIDPair gone{987654321, 777779};
    // Registering the ID meets the listening condition, so what is left to fail is that no object
    // has it.
    m_Sender.RegisterListener(gone.m_nOldID);
    m_Sender.Message(GMsg::kFollowDuplicate, &gone);
    EXPECT_FALSE(m_Sender.IsBroadcastingTo(777779));
}
