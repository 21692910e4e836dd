/*
 * Pins down how GMessenger queues messages, delivers them and sends them directly. Posting puts an
 * SMessage into the static gPendingMessages under a mutex and removes repeats; a delivery pass
 * takes records from the front, merges or drops some, and hands the rest to the object with the
 * target ID. GRecorder objects stand at the end of that path and write what arrives into one log,
 * so the order across targets can be read. Queue and delivery switch are shared by the whole
 * process, so the fixture resets both around each test. Data marked as owned is freed by the queue
 * on each way out.
 */
#include "Objects/GMessenger.h"

#include "App/GApplicationBrain.h"
#include "Base/SStdIDPair.h"
#include "Base/TestRecorders.h"
#include "Collection/Types/GPortRef.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GStdObject.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
struct SDelivery
{
    uint64_t m_nTargetID;
    GMsg::EMessage m_eMessage;
    // Kept to compare addresses. Owned data is freed after its delivery, so don't read through
    // this pointer from the log.
    void* m_pData;
    // Taken at the moment of delivery, because the posting thread may be another one.
    bool m_bOnMainThread;
};

// Records what reaches it, answers a set value and may run a reaction to each delivery.
class GRecorder : public GStdObject
{
public:
    // The log belongs to the caller and has to outlive the recorder.
    explicit GRecorder(std::vector<SDelivery>* pLog, EStdObjectType eType = kStdObjectTypeDataColumn,
                       GStdObject* pParent = nullptr)
        : GStdObject(eType, pParent), m_pLog(pLog)
    {
        ++m_nBroadcastEnabled;
    }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // Lower numbers go to GStdObject, which has to do its real work for them. The listener
        // test depends on this: it looks at the listener that kAddListener has added, not at the
        // log.
        if (eMessage >= kFirstRecordedMessage)
        {
            // The entry is written before the reaction runs. Deliveries that the reaction causes
            // therefore stand after this one in the log.
            m_pLog->push_back(SDelivery{m_ID, eMessage, pData, GRunLoop::IsMainThread()});
            if (m_Reaction)
                m_Reaction(eMessage);
            return m_nAnswer;
        }
        return GStdObject::Message(eMessage, pData);
    }

    // The tree's own messages (below this) are handled, not recorded.
    static constexpr GMsg::EMessage kFirstRecordedMessage = static_cast<GMsg::EMessage>(60);

    std::vector<SDelivery>* m_pLog;
    int64_t m_nAnswer = 0;
    // May post or even start another pass; an empty function does nothing.
    std::function<void(GMsg::EMessage)> m_Reaction;
};

// Numbers without a meaning of their own to the queue: not low-priority, never owning data.
constexpr GMsg::EMessage kPlainA = static_cast<GMsg::EMessage>(700);
constexpr GMsg::EMessage kPlainB = static_cast<GMsg::EMessage>(701);

// With bOwnsData set, pData has to come from new and fit the message number, because the queue
// will delete it.
SMessage MakeRecord(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData = nullptr,
                    bool bOwnsData = false)
{
    SMessage message;
    message.m_nTargetID = nTargetID;
    message.m_eMessage = eMessage;
    message.m_pData = pData;
    message.m_bOwnsData = bOwnsData;
    return message;
}

// The location recorded is this helper's own, so m_sFunction is "Post" for records sent through
// it.
void Post(const SMessage& message)
{
    GMessenger::PostAsyncMessage(message, __FILE__, __func__, __LINE__);
}

void Post(uint64_t nTargetID, GMsg::EMessage eMessage)
{
    GMessenger::PostAsyncMessage(nTargetID, eMessage, __FILE__, __func__, __LINE__);
}

// Reads the queue without the mutex, so use it while no other thread is posting.
std::size_t QueueLength()
{
    return GMessenger::gPendingMessages.size();
}

class GMessengerTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The switch goes on before the queue is emptied, so a test that left it off can't affect
        // the next one.
        GMessenger::g_bDeliverMessages = true;
        GMessenger::DeleteAllPendingMessages();
    }
    void TearDown() override
    {
        GMessenger::g_bDeliverMessages = true;
        // DeleteAllPendingMessages frees owned data too, so tests may end with records still
        // queued.
        GMessenger::DeleteAllPendingMessages();
        TallyscopeTest::TearDown();
    }

    std::unique_ptr<GRecorder> MakeRecorder() { return std::make_unique<GRecorder>(&m_vLog); }

    std::vector<SDelivery> m_vLog;
};
} // namespace

// ---- Posting and duplicate removal

TEST_F(GMessengerTest, SameMessageWithoutDataToSameTargetTwiceLeavesOneRecord)
{
    auto pTarget = MakeRecorder();
    Post(pTarget->GetID(), kPlainA);
    Post(pTarget->GetID(), kPlainA);
    EXPECT_EQ(QueueLength(), 1u);

    // Another number for the same target is no repeat, so it is added.
    Post(pTarget->GetID(), kPlainB);
    EXPECT_EQ(QueueLength(), 2u);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 2u);
    EXPECT_EQ(m_vLog[0].m_eMessage, kPlainA);
    EXPECT_EQ(m_vLog[1].m_eMessage, kPlainB);
}

TEST_F(GMessengerTest, EqualShowMessageTextsKeepTheFirstRecordAndFreeTheSecondText)
{
    auto pTarget = MakeRecorder();
    auto* pFirst = new cppstring(L"Sensor unplugged");
    Post(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, pFirst, true));
    // Texts are compared by content, not by address. The second string is freed with its record,
    // and the first record keeps its place and its pointer.
    Post(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, new cppstring(L"Sensor unplugged"), true));
    ASSERT_EQ(QueueLength(), 1u);
    EXPECT_EQ(GMessenger::gPendingMessages.front().m_pData, pFirst);

    // One different text is enough to make a new record.
    Post(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, new cppstring(L"Sensor plugged in"), true));
    EXPECT_EQ(QueueLength(), 2u);

    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 2u);
    EXPECT_EQ(m_vLog[0].m_pData, pFirst);
    EXPECT_EQ(QueueLength(), 0u);
}

TEST_F(GMessengerTest, DeleteMessagesForTwoChildrenBothStayQueuedAndBothChildrenGo)
{
    GStdObject parent(kStdObjectTypeDataColumn, nullptr);
    // The children come from new because delivery deletes them.
    auto* pFirst = new GStdObject(kStdObjectTypeDataColumn, &parent);
    auto* pSecond = new GStdObject(kStdObjectTypeDataColumn, &parent);
    parent.InsertObject(pFirst, 0, false);
    parent.InsertObject(pSecond, 0, false);
    // The IDs are copied now, as the pointers are dead after the pass.
    const uint64_t nFirstID = pFirst->GetID();
    const uint64_t nSecondID = pSecond->GetID();

    // DeleteSelf posts a request and returns, so the child still exists until the queue is
    // delivered. The two requests name different children and must not count as repeats.
    pFirst->DeleteSelf();
    pSecond->DeleteSelf();
    EXPECT_EQ(QueueLength(), 2u);
    EXPECT_NE(GStdObject::GetStdObjectPtr(nFirstID), nullptr);

    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nFirstID), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSecondID), nullptr);
    EXPECT_EQ(parent.GetNumChildren(), 0u);
}

TEST_F(GMessengerTest, FrontPostGoesBeforeAnEqualRecordAndTheNextPassKeepsTheFrontOne)
{
    auto pTarget = MakeRecorder();
    Post(pTarget->GetID(), kPlainB);
    auto* pBack = new cppstring(L"same");
    auto* pFront = new cppstring(L"same");
    Post(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, pBack, true));
    // Posting at the front removes no repeats yet, so the queue now holds pFront, kPlainB and
    // pBack.
    GMessenger::PostFrontAsyncMessage(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, pFront, true),
                                      __FILE__, __func__, __LINE__);
    ASSERT_EQ(QueueLength(), 3u);
    EXPECT_EQ(GMessenger::gPendingMessages.front().m_pData, pFront);

    GMessenger::PostFrontAsyncMessage(pTarget->GetID(), kPlainA, __FILE__, __func__, __LINE__);
    EXPECT_EQ(GMessenger::gPendingMessages.front().m_eMessage, kPlainA);

    // Four records are queued: kPlainA, pFront, kPlainB and pBack. The pass first removes pBack as
    // a repeat of the earlier pFront, so three are delivered.
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 3u);
    EXPECT_EQ(m_vLog[0].m_eMessage, kPlainA);
    EXPECT_EQ(m_vLog[1].m_eMessage, GMsg::kShowMessage);
    EXPECT_EQ(m_vLog[1].m_pData, pFront);
    EXPECT_EQ(m_vLog[2].m_eMessage, kPlainB);
}

TEST_F(GMessengerTest, PostAfterAnEqualFrontPostKeepsOnlyTheFrontRecord)
{
    auto pTarget = MakeRecorder();
    auto* pBack = new cppstring(L"same");
    auto* pFront = new cppstring(L"same");
    Post(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, pBack, true));
    GMessenger::PostFrontAsyncMessage(MakeRecord(pTarget->GetID(), GMsg::kShowMessage, pFront, true),
                                      __FILE__, __func__, __LINE__);
    // An ordinary post looks through the whole queue for repeats, not just at its own record. Here
    // it removes pBack, which the front post had left behind, and two records remain.
    Post(pTarget->GetID(), kPlainB);
    ASSERT_EQ(QueueLength(), 2u);
    EXPECT_EQ(GMessenger::gPendingMessages.front().m_pData, pFront);
    EXPECT_EQ(GMessenger::gPendingMessages.back().m_eMessage, kPlainB);
    Post(pTarget->GetID(), kPlainB);
    EXPECT_EQ(QueueLength(), 2u);
}

TEST_F(GMessengerTest, PostingForEveryIDOfAVectorQueuesOneRecordEachInOrder)
{
    auto pA = MakeRecorder();
    auto pB = MakeRecorder();
    // The order is that of the vector, not that of the IDs or of creation.
    GMessenger::PostAsyncMessage(std::vector<uint64_t>{pB->GetID(), pA->GetID()}, kPlainA, __FILE__, __func__,
                                 __LINE__);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 2u);
    EXPECT_EQ(m_vLog[0].m_nTargetID, pB->GetID());
    EXPECT_EQ(m_vLog[1].m_nTargetID, pA->GetID());
}

TEST_F(GMessengerTest, RecordKeepsThePosterItAlreadyNamesOtherwiseTakesTheCallersLocation)
{
    // Posting does not look for the target, so an ID without an object will do here. The records
    // are removed in TearDown.
    Post(MakeRecord(500, kPlainA));
    SMessage named = MakeRecord(500, kPlainB);
    named.m_sFile = "GWorker.cpp";
    named.m_sFunction = "Run";
    named.m_nLine = 7;
    // The record already names a file, function and line, so the three arguments are ignored. A
    // record handed on by another poster keeps its first source this way.
    GMessenger::PostAsyncMessage(named, "GOther.cpp", "Elsewhere", 99);
    ASSERT_EQ(QueueLength(), 2u);
    const SMessage& first = GMessenger::gPendingMessages.front();
    EXPECT_EQ(first.m_sFile, __FILE__);
    EXPECT_EQ(first.m_sFunction, "Post");
    EXPECT_GT(first.m_nLine, 0);
    const SMessage& second = GMessenger::gPendingMessages.back();
    EXPECT_EQ(second.m_sFile, "GWorker.cpp");
    EXPECT_EQ(second.m_sFunction, "Run");
    EXPECT_EQ(second.m_nLine, 7);
}

TEST_F(GMessengerTest, RecordEqualityFollowsTheNumbersThatCompareTheirData)
{
    // Pairs of equal values at different addresses separate a comparison by content from one by
    // pointer.
    uint64_t nID = 5;
    cppstring sA = L"abc", sB = L"abc", sC = L"abd";
    SStdIDPair pairA{3, 4}, pairB{3, 4}, pairC{3, 5};
    int nOther = 0;
    struct SCase
    {
        const char* m_pName;
        SMessage m_A;
        SMessage m_B;
        bool m_bEqual;
    };
    // Texts and ID pairs are compared by value, while delete, helper-closed and posted-value data
    // are compared by address. A plain number with data is unequal even to itself, so such records
    // stay until a pass merges them. Action messages are unequal even without data, since two
    // functions can't be compared.
    const SCase cases[] = {
        {"no data", MakeRecord(9, kPlainA), MakeRecord(9, kPlainA), true},
        {"other target", MakeRecord(9, kPlainA), MakeRecord(8, kPlainA), false},
        {"other number", MakeRecord(9, kPlainA), MakeRecord(9, kPlainB), false},
        {"one without data", MakeRecord(9, GMsg::kShowMessage, &sA), MakeRecord(9, GMsg::kShowMessage),
         false},
        {"action message", MakeRecord(9, GMsg::kPerformAction), MakeRecord(9, GMsg::kPerformAction), false},
        {"delete, same pointer", MakeRecord(9, GMsg::kDeleteDescendant, &nID),
         MakeRecord(9, GMsg::kDeleteDescendant, &nID), true},
        {"delete, equal values elsewhere", MakeRecord(9, GMsg::kDeleteDescendant, &nID),
         MakeRecord(9, GMsg::kDeleteDescendant, &nOther), false},
        {"helper closed, same pointer", MakeRecord(9, GMsg::kHelperClosed, &nID),
         MakeRecord(9, GMsg::kHelperClosed, &nID), true},
        {"posted value, same pointer", MakeRecord(9, GMsg::kPostedValue, &nID),
         MakeRecord(9, GMsg::kPostedValue, &nID), true},
        {"equal texts", MakeRecord(9, GMsg::kShowMessage, &sA), MakeRecord(9, GMsg::kShowMessage, &sB), true},
        {"different texts", MakeRecord(9, GMsg::kShowMessage, &sA), MakeRecord(9, GMsg::kShowMessage, &sC),
         false},
        {"equal pairs", MakeRecord(9, GMsg::kReplaceOldID, &pairA),
         MakeRecord(9, GMsg::kReplaceOldID, &pairB), true},
        {"different pairs", MakeRecord(9, GMsg::kReplaceOldID, &pairA),
         MakeRecord(9, GMsg::kReplaceOldID, &pairC), false},
        {"other number with the same data", MakeRecord(9, kPlainA, &nID), MakeRecord(9, kPlainA, &nID),
         false},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(GMessenger::AreMessageContentsEqual(&c.m_A, &c.m_B), c.m_bEqual) << c.m_pName;
        // Asked both ways round, because the answer must not depend on which record is the older
        // one.
        EXPECT_EQ(GMessenger::AreMessageContentsEqual(&c.m_B, &c.m_A), c.m_bEqual) << c.m_pName;
    }
    const SMessage record = MakeRecord(9, kPlainA);
    // A null on either side answers false instead of being read.
    EXPECT_FALSE(GMessenger::AreMessageContentsEqual(nullptr, &record));
    EXPECT_FALSE(GMessenger::AreMessageContentsEqual(&record, nullptr));
}

// ---- Delivery passes

TEST_F(GMessengerTest, FollowingRecordsWithUnownedDataMergeIntoTheFirstOne)
{
    auto pTarget = MakeRecorder();
    int p = 0, q = 0;
    Post(MakeRecord(pTarget->GetID(), kPlainA, &p));
    Post(MakeRecord(pTarget->GetID(), kPlainA, &q));
    // Data under this number makes the records unequal, so posting keeps both. Merging is a
    // separate step of the pass and asks for neighbours with the same target and number whose data
    // is not owned.
    EXPECT_EQ(QueueLength(), 2u);

    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 1u);
    // The first pointer wins and q is not delivered. Data that must arrive each time has to be
    // owned or stand apart from its like.
    EXPECT_EQ(m_vLog[0].m_pData, &p);
}

TEST_F(GMessengerTest, TwoAddListenerRecordsForOneTargetDeliverOnceWithTheFirstData)
{
    auto pTarget = MakeRecorder();
    uint64_t nP = 900001;
    uint64_t nQ = 900002;
    Post(MakeRecord(pTarget->GetID(), GMsg::kAddListener, &nP));
    Post(MakeRecord(pTarget->GetID(), GMsg::kAddListener, &nQ));
    // Records with data of this number are never equal, so both stay queued until the pass merges them.
    EXPECT_EQ(QueueLength(), 2u);

    GMessenger::DeliverAllPendingMessages();
    // The second ID is lost in the merge: two such posts in a row to one target add just the first
    // listener.
    EXPECT_EQ(pTarget->GetBroadcastingToVector(), std::vector<uint64_t>{nP});
    EXPECT_EQ(QueueLength(), 0u);
}

TEST_F(GMessengerTest, LowPriorityRecordsMergedIntoTheFirstAreNotCountedAsAnotherQueued)
{
    auto pTarget = MakeRecorder();
    int p = 0, q = 0;
    Post(MakeRecord(pTarget->GetID(), GMsg::kUpdateDisplays, &p));
    Post(MakeRecord(pTarget->GetID(), GMsg::kUpdateDisplays, &q));
    ASSERT_EQ(QueueLength(), 2u);

    // This number is dropped while another of it is queued. The second record has to be merged
    // away before that is checked, or the first would be dropped on its account and nothing
    // delivered in this pass.
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 1u);
    EXPECT_EQ(m_vLog[0].m_pData, &p);
    EXPECT_EQ(QueueLength(), 0u);
}

TEST_F(GMessengerTest, RecordsThatOwnDataOrAreSeparatedAreNotMerged)
{
    auto pTarget = MakeRecorder();
    auto pOther = MakeRecorder();
    int p = 0, q = 0;
    // Owned data stops the merging, so both values arrive although they are neighbours.
    Post(MakeRecord(pTarget->GetID(), GMsg::kPostedValue, new uint64_t(1), true));
    Post(MakeRecord(pTarget->GetID(), GMsg::kPostedValue, new uint64_t(2), true));
    // The record for pOther stands between the two for pTarget. They are not neighbours and are
    // not merged, which makes five deliveries with q as the last.
    Post(MakeRecord(pTarget->GetID(), kPlainA, &p));
    Post(MakeRecord(pOther->GetID(), kPlainA, &p));
    Post(MakeRecord(pTarget->GetID(), kPlainA, &q));

    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 5u);
    EXPECT_EQ(m_vLog[1].m_eMessage, GMsg::kPostedValue);
    EXPECT_EQ(m_vLog[4].m_pData, &q);
}

TEST_F(GMessengerTest, ActionRecordsRunTheirActionAndAreNeverMergedOrRemoved)
{
    int nRuns = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Target 0 is enough, because the action is run without handing the message to an object.
        SMessage action = MakeRecord(0, GMsg::kPerformAction);
        action.m_Action = [&nRuns] { ++nRuns; };
        Post(action);
    }
    // The records look alike but are not repeats: each stands for its own piece of work.
    EXPECT_EQ(QueueLength(), 3u);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(nRuns, 3);

    // Without an action it is delivered like any other number.
    auto pTarget = MakeRecorder();
    Post(pTarget->GetID(), GMsg::kPerformAction);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 1u);
    EXPECT_EQ(m_vLog[0].m_eMessage, GMsg::kPerformAction);
}

TEST_F(GMessengerTest, LowPriorityRecordIsDroppedWhileAnotherOfItsNumberIsQueuedAndThePassEnds)
{
    auto p5 = MakeRecorder();
    auto p6 = MakeRecorder();
    auto p8 = MakeRecorder();
    Post(p5->GetID(), GMsg::kUpdateDisplays);
    Post(p6->GetID(), kPlainA);
    Post(p8->GetID(), GMsg::kUpdateDisplays);

    // The first record gives way to the one for p8, and dropping it ends the pass at once. The
    // plain record behind it therefore waits as well, and two remain.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_EQ(QueueLength(), 2u);

    // Now the plain record goes out, and the one for p8 is the last of its number, so it is
    // delivered too.
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 2u);
    EXPECT_EQ(m_vLog[0].m_nTargetID, p6->GetID());
    EXPECT_EQ(m_vLog[0].m_eMessage, kPlainA);
    EXPECT_EQ(m_vLog[1].m_nTargetID, p8->GetID());
    EXPECT_EQ(m_vLog[1].m_eMessage, GMsg::kUpdateDisplays);
}

TEST_F(GMessengerTest, EveryLowPriorityNumberIsDroppedWhileAnotherIsQueued)
{
    auto pA = MakeRecorder();
    auto pB = MakeRecorder();
    for (GMsg::EMessage eMessage :
         {GMsg::kUpdateDisplays, GMsg::kUpdateSensorDisplays, GMsg::kUpdateDataBrowser,
          GMsg::kAutoSetupLiveInterfaces, GMsg::kUpdateNoInterfacesHint})
    {
        m_vLog.clear();
        // Two different targets are used so that the records are neither repeats nor merged, and
        // the drop rule alone decides.
        Post(pA->GetID(), eMessage);
        Post(pB->GetID(), eMessage);
        // The first pass drops the record for pA and ends; the second one delivers the record for
        // pB.
        GMessenger::DeliverAllPendingMessages();
        GMessenger::DeliverAllPendingMessages();
        ASSERT_EQ(m_vLog.size(), 1u) << eMessage;
        EXPECT_EQ(m_vLog[0].m_nTargetID, pB->GetID()) << eMessage;
    }
    // The replay-start number owns its value: dropping it frees the value.
    m_vLog.clear();
    Post(MakeRecord(pA->GetID(), GMsg::kReplayStarted, new uint64_t(1), true));
    Post(MakeRecord(pB->GetID(), GMsg::kReplayStarted, new uint64_t(2), true));
    GMessenger::DeliverAllPendingMessages();
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 1u);
    EXPECT_EQ(m_vLog[0].m_nTargetID, pB->GetID());
    // The whole list is compared, order included, so a new low-priority number has to be added
    // here as well.
    EXPECT_EQ(GMessenger::g_vnLowPriorityMessages,
              (std::vector<GMsg::EMessage>{GMsg::kUpdateDisplays, GMsg::kUpdateSensorDisplays,
                                           GMsg::kUpdateDataBrowser, GMsg::kAutoSetupLiveInterfaces,
                                           GMsg::kReplayStarted, GMsg::kUpdateNoInterfacesHint}));
}

TEST_F(GMessengerTest, PassDeliversAtMostTheQueuedCountPlusOneHundred)
{
    std::vector<std::unique_ptr<GRecorder>> vTargets;
    for (int i = 0; i < 3; ++i)
    {
        vTargets.push_back(MakeRecorder());
        GRecorder* pTarget = vTargets.back().get();
        // Each delivery asks for another one: a handler that keeps posting.
        pTarget->m_Reaction = [pTarget](GMsg::EMessage eMessage) { Post(pTarget->GetID(), eMessage); };
        Post(pTarget->GetID(), kPlainA);
    }
    // Three records are queued at the start, so the pass may deliver 3 + 100 = 103. Each delivery
    // posts one again, which leaves three in the queue; without the limit this pass would not end.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_vLog.size(), 103u);
    EXPECT_EQ(QueueLength(), 3u);

    // The next pass starts a fresh budget.
    GMessenger::DeliverAllPendingMessages();
    // Again 103 deliveries, as three records were queued: 103 + 103 = 206.
    EXPECT_EQ(m_vLog.size(), 206u);
    for (auto& pTarget : vTargets)
        pTarget->m_Reaction = nullptr;
}

TEST_F(GMessengerTest, RecordsPostedDuringAPassAreDeliveredInThatPass)
{
    auto pTarget = MakeRecorder();
    auto pFollower = MakeRecorder();
    // The post happens in the middle of the pass, which has to look at the live queue rather than
    // at a copy taken at its start.
    pTarget->m_Reaction = [&](GMsg::EMessage) { Post(pFollower->GetID(), kPlainB); };
    Post(pTarget->GetID(), kPlainA);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 2u);
    EXPECT_EQ(m_vLog[1].m_nTargetID, pFollower->GetID());
}

TEST_F(GMessengerTest, NestedPassRunsToItsEndBeforeTheOuterPassGoesOn)
{
    auto pFirst = MakeRecorder();
    auto pSecond = MakeRecorder();
    auto pThird = MakeRecorder();
    bool bNested = false;
    pFirst->m_Reaction = [&](GMsg::EMessage)
    {
        // Lets the inner pass start once, even if this recorder is reached again.
        if (bNested)
            return;
        bNested = true;
        Post(pThird->GetID(), kPlainB);
        GMessenger::DeliverAllPendingMessages();
        // The inner pass has delivered everything queued, the outer pass's records included.
        EXPECT_EQ(QueueLength(), 0u);
    };
    // The outer pass delivers to pFirst, whose reaction adds a record for pThird and starts the
    // inner pass. That one delivers to pSecond and pThird, and the outer pass then finds an empty
    // queue. It must not hold a position in the queue across a handler.
    Post(pFirst->GetID(), kPlainA);
    Post(pSecond->GetID(), kPlainA);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 3u);
    EXPECT_EQ(m_vLog[0].m_nTargetID, pFirst->GetID());
    EXPECT_EQ(m_vLog[1].m_nTargetID, pSecond->GetID());
    EXPECT_EQ(m_vLog[2].m_nTargetID, pThird->GetID());
}

TEST_F(GMessengerTest, WithDeliveryOffPostsQueuePassesDeliverNothingAndClearingKeepsTheQueue)
{
    auto pTarget = MakeRecorder();
    GMessenger::g_bDeliverMessages = false;
    Post(pTarget->GetID(), kPlainA);
    Post(MakeRecord(pTarget->GetID(), GMsg::kPostedText, new cppstring(L"kept"), true));
    GMessenger::DeliverAllPendingMessages();
    // ClearPendingMessages obeys the switch as well: with delivery off it keeps the records, while
    // DeleteAllPendingMessages removes them in either state.
    GMessenger::ClearPendingMessages();
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_EQ(QueueLength(), 2u);

    GMessenger::g_bDeliverMessages = true;
    GMessenger::DeliverAllPendingMessages();
    // Both records survived the pause, the owned text included.
    EXPECT_EQ(m_vLog.size(), 2u);
}

TEST_F(GMessengerTest, RecordForADeletedTargetIsDroppedAndItsTextFreed)
{
    auto pGone = MakeRecorder();
    auto pStays = MakeRecorder();
    // A record holds the target's ID and not a pointer, so deleting the object leaves the record
    // queued and harmless. The target is looked up at delivery, and the text is freed although
    // nobody receives it.
    Post(MakeRecord(pGone->GetID(), GMsg::kShowMessage, new cppstring(L"lost"), true));
    Post(pStays->GetID(), kPlainA);
    pGone.reset();

    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_vLog.size(), 1u);
    EXPECT_EQ(m_vLog[0].m_nTargetID, pStays->GetID());
    EXPECT_EQ(QueueLength(), 0u);
}

TEST_F(GMessengerTest, DeliveringOneRecordAnswersTheTargetsAnswerAndFreesOwnedData)
{
    auto pTarget = MakeRecorder();
    pTarget->m_nAnswer = 42;
    SMessage record = MakeRecord(pTarget->GetID(), GMsg::kPostedText, new cppstring(L"x"), true);
    // The record is passed directly and does not go through the queue, so the target's answer can
    // come back.
    EXPECT_EQ(GMessenger::DeliverPendingMessage(record), 42);
    // The pointer is cleared in the caller's record, so the same data can't be freed a second
    // time.
    EXPECT_EQ(record.m_pData, nullptr);

    // An ID without an object answers 0, and the data is freed all the same.
    SMessage missing = MakeRecord(pTarget->GetID() + 1000, GMsg::kPostedText, new cppstring(L"y"), true);
    EXPECT_EQ(GMessenger::DeliverPendingMessage(missing), 0);
    EXPECT_EQ(missing.m_pData, nullptr);
}

// ---- Owned data

TEST_F(GMessengerTest, OwnedDataOfEveryKindIsFreedWhenDeliveredDroppedOrDiscarded)
{
    auto pTarget = MakeRecorder();
    const uint64_t nLive = pTarget->GetID();
    const uint64_t nMissing = nLive + 1000;
    // Each maker gives a fresh record whose data the queue owns.
    const std::vector<std::function<SMessage(uint64_t)>> makers = {
        [](uint64_t n) { return MakeRecord(n, GMsg::kReplayStarted, new uint64_t(1), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kHelperClosed, new uint64_t(2), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kDestroySource, new uint64_t(3), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kPostedValue, new double(4.5), true); },
        [](uint64_t n) {
            return MakeRecord(n, GMsg::kReplaceOldID, new SStdIDPair{1, 2}, true);
        },
        [](uint64_t n) {
            // The record stores a void pointer, so the queue has to pick the type to delete from
            // the message number. Each number that can own data needs its entry both there and in
            // this table.
            return MakeRecord(n, GMsg::kDeleteColumns, new std::vector<uint64_t>{7, 8}, true);
        },
        [](uint64_t n) { return MakeRecord(n, GMsg::kShowMessage, new cppstring(L"text"), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kPostedText, new cppstring(L"pipe"), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kOpenFile, new GFileRef(L"/tmp/a.vavu"), true); },
        [](uint64_t n)
        { return MakeRecord(n, GMsg::kOpenRemoteDocument, new GFileRef(L"/tmp/b.ymbl"), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kUSBPlugMessage, new GPortRef(), true); },
        [](uint64_t n) { return MakeRecord(n, GMsg::kUSBUnplugMessage, new GPortRef(), true); },
        [](uint64_t n)
        {
            const uint8_t blob[] = {1, 2};
            return MakeRecord(n, GMsg::kDeviceLostSignal,
                              new GPortRef(kPortTypeUSB, L"u", L"d", 1, 2, blob, 2), true);
        },
    };
    for (const auto& make : makers)
    {
        // Each kind takes two ways out: delivered to a live target, and dropped for want of one.
        Post(make(nLive));
        Post(make(nMissing));
    }
    // The low-priority replay start drops its first record and ends a pass.
    for (int nPass = 0; nPass < 5 && QueueLength() > 0; ++nPass)
        GMessenger::DeliverAllPendingMessages();
    // The passes are capped at five, so a queue that does not drain fails here instead of running
    // on.
    EXPECT_EQ(QueueLength(), 0u);

    // The third way out is to discard records that were not delivered, while delivery is on.
    for (const auto& make : makers)
        Post(make(nLive));
    GMessenger::ClearPendingMessages();
    EXPECT_EQ(QueueLength(), 0u);

    for (const auto& make : makers)
        Post(make(nLive));
    // With delivery off ClearPendingMessages would keep the records; DeleteAllPendingMessages has
    // to free them regardless.
    GMessenger::g_bDeliverMessages = false;
    GMessenger::DeleteAllPendingMessages();
    EXPECT_EQ(QueueLength(), 0u);
    // LeakSanitizer reports any of these that was not freed.
}

TEST_F(GMessengerTest, DeletingDataClearsThePointerAndLeavesUnownedDataAlone)
{
    // A local string: deleting it would be undefined behaviour, so the ownership flag alone has to
    // stop that.
    cppstring sMine = L"mine";
    SMessage unowned = MakeRecord(9, GMsg::kShowMessage, &sMine, false);
    GMessenger::DeletePData(&unowned);
    EXPECT_EQ(unowned.m_pData, nullptr);
    EXPECT_EQ(sMine, L"mine");

    SMessage owned = MakeRecord(9, GMsg::kShowMessage, new cppstring(L"heap"), true);
    GMessenger::DeletePData(&owned);
    EXPECT_EQ(owned.m_pData, nullptr);
    // A null record is accepted and does nothing.
    GMessenger::DeletePData(nullptr);
}

TEST_F(GMessengerTest, OwnedDataUnderANumberWithoutAnOwnedKindIsFatal)
{
    // The block runs in a child process, so its exit does not end the test program. Owned data of
    // an unlisted number can't be deleted by its right type, and the program stops with code 1
    // instead of leaking it.
    EXPECT_EXIT(
        {
            SMessage record = MakeRecord(9, kPlainA, new int(3), true);
            GMessenger::DeletePData(&record);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(GMessengerTest, ClearingByNumberRemovesEveryRecordOfThatNumberAndFreesIt)
{
    // The two texts go to different targets and stand on both sides of another record. Clearing
    // goes by number alone, so both leave and the one in the middle stays.
    Post(MakeRecord(10, GMsg::kPostedText, new cppstring(L"a"), true));
    Post(MakeRecord(11, kPlainA));
    Post(MakeRecord(12, GMsg::kPostedText, new cppstring(L"b"), true));
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kPostedText));
    GMessenger::ClearPendingMessagesByMatchingID(GMsg::kPostedText);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kPostedText));
    ASSERT_EQ(QueueLength(), 1u);
    EXPECT_EQ(GMessenger::gPendingMessages.front().m_nTargetID, 11u);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(kPlainA));
}

// ---- Synchronous sends

TEST_F(GMessengerTest, DispatchToOneIDAnswersTheTargetOrZeroWithoutAnObject)
{
    auto pTarget = MakeRecorder();
    pTarget->m_nAnswer = 7;
    EXPECT_EQ(GMessenger::DispatchMessage(pTarget->GetID(), kPlainA, nullptr), 7);
    // The ID is read before the object goes, as it is needed after the reset.
    const uint64_t nGone = pTarget->GetID();
    pTarget.reset();
    EXPECT_EQ(GMessenger::DispatchMessage(nGone, kPlainA, nullptr), 0);
}

TEST_F(GMessengerTest, DispatchToIDsStopsAtAnAnswerOfOneUnlessSentToAll)
{
    struct SCase
    {
        int64_t m_nFirstAnswer;
        bool m_bSendToAll;
        std::size_t m_nDeliveries;
        int64_t m_nResult;
    };
    // An answer of 1 means handled and ends the round, so the second object hears nothing. With 0
    // or 2 the round goes on and the last answer, 5, is the result. Sending to all ignores the 1.
    const SCase cases[] = {
        {1, false, 1, 1},
        {2, false, 2, 5},
        {1, true, 2, 5},
        {0, false, 2, 5},
    };
    for (const SCase& c : cases)
    {
        m_vLog.clear();
        auto p3 = MakeRecorder();
        auto p4 = MakeRecorder();
        p3->m_nAnswer = c.m_nFirstAnswer;
        p4->m_nAnswer = 5;
        const std::vector<uint64_t> vIDs{p3->GetID(), p4->GetID()};
        EXPECT_EQ(GMessenger::DispatchMessage(&vIDs, kPlainA, nullptr, c.m_bSendToAll), c.m_nResult);
        EXPECT_EQ(m_vLog.size(), c.m_nDeliveries);
    }
}

TEST_F(GMessengerTest, DispatchToIDsAnswersZeroForNoIDsAndCountsMissingObjectsAsZero)
{
    // A null list and an empty one both answer 0.
    EXPECT_EQ(GMessenger::DispatchMessage(nullptr, kPlainA, nullptr, false), 0);
    const std::vector<uint64_t> vNone;
    EXPECT_EQ(GMessenger::DispatchMessage(&vNone, kPlainA, nullptr, false), 0);

    auto pTarget = MakeRecorder();
    pTarget->m_nAnswer = 4;
    const std::vector<uint64_t> vIDs{pTarget->GetID(), pTarget->GetID() + 1000};
    // The result is the answer of the last ID. The first object is reached and answers 4, but the
    // missing one after it counts as 0 and replaces that.
    EXPECT_EQ(GMessenger::DispatchMessage(&vIDs, kPlainA, nullptr, true), 0);
    EXPECT_EQ(m_vLog.size(), 1u);
}

TEST_F(GMessengerTest, QueuedMessageToTheApplicationObjectArrivesThroughItsMessage)
{
    // The answer of a queued message is not returned to its poster, so the handler writes through
    // the pointer. The variable is not owned and has to live until the pass has run.
    wchar_t cPoint = 0;
    Post(MakeRecord(GetAppBrain()->GetID(), GMsg::kGetDecimalPointChar, &cPoint));
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(cPoint, L'.');
}

TEST(GMessengerWithoutApplication, AppMessageAnswersMinusOne)
{
    // Uses no fixture, because this needs a state without an application object. The answer of -1
    // differs from the 0 given for a missing target.
    ASSERT_EQ(GetAppBrain(), nullptr);
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kDebugTrace, nullptr), -1);
}

// ---- Other threads

TEST_F(GMessengerTest, PostsFromWorkerThreadsAreDeliveredOnTheMainLoop)
{
    auto pTarget = MakeRecorder();
    // The workers get the number, not the object, so they don't touch the recorder.
    const uint64_t nTargetID = pTarget->GetID();
    // The shell's delivery timer, quicker.
    auto pTimer = GRunLoop::Main().ScheduleTimer(
        0.002, ERunLoopMode::kCommon, true, [](GRunLoopTimer&) { GMessenger::DeliverAllPendingMessages(); });

    constexpr int kThreads = 4;
    // Four threads with 200 posts each give 800 records, all of which have to arrive.
    constexpr int kPostsEach = 200;
    std::vector<std::thread> vWorkers;
    for (int t = 0; t < kThreads; ++t)
    {
        vWorkers.emplace_back(
            [nTargetID]
            {
                // Values own their data and compare by pointer: no record merges with another.
                for (int i = 0; i < kPostsEach; ++i)
                    GMessenger::PostAsyncMessage(
                        MakeRecord(nTargetID, GMsg::kPostedValue, new uint64_t(i), true), __FILE__, __func__,
                        __LINE__);
            });
    }
    // Running the loop lets the timer deliver on this thread while the workers post. The log is
    // written and read here alone, so it needs no lock.
    const bool bAll = GRunLoop::Main().RunUntil([&] { return m_vLog.size() == kThreads * kPostsEach; }, 10000,
                                                ERunLoopMode::kDefault);
    // The workers are joined and the timer is stopped before the ASSERT. A failed ASSERT returns
    // at once, and destroying a thread that was not joined ends the program.
    for (std::thread& worker : vWorkers)
        worker.join();
    pTimer->Invalidate();
    ASSERT_TRUE(bAll) << m_vLog.size();
    for (const SDelivery& delivery : m_vLog)
        EXPECT_TRUE(delivery.m_bOnMainThread);
}

TEST_F(GMessengerTest, PassThatCannotGetTheLockTracesAndLeavesTheRecordsQueued)
{
    auto pTarget = MakeRecorder();
    Post(pTarget->GetID(), kPlainA);

    // One flag tells this thread that the lock is taken, the other tells the holder to let it go.
    std::atomic<bool> bHeld{false};
    std::atomic<bool> bRelease{false};
    std::thread holder(
        [&]
        {
            // The lock is taken on a second thread, so that the pass on this one finds it in other
            // hands.
            GQBXThread::OSTryLockMutex(GMessenger::gMessageMutex, GMessenger::kMutexTimeoutMs);
            bHeld = true;
            while (!bRelease)
                std::this_thread::yield();
            GQBXThread::OSUnlockMutex(GMessenger::gMessageMutex);
        });
    // Waits until the lock is really held; otherwise the pass could get it first and deliver the
    // record.
    while (!bHeld)
        std::this_thread::yield();

    StSystemLogRecorder log;
    GMessenger::DeliverAllPendingMessages();
    // The holder is released and joined before the checks, so that a failed one can't leave the
    // mutex locked.
    bRelease = true;
    holder.join();

    EXPECT_TRUE(log.Contains("Error: Couldn't get lock while delivering messages"));
    EXPECT_TRUE(m_vLog.empty());
    // Giving up loses nothing: the record is still there, and the next pass delivers it.
    EXPECT_EQ(QueueLength(), 1u);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_vLog.size(), 1u);
}

TEST_F(GMessengerTest, PostingThatCannotGetTheLockIsFatal)
{
    // A pass can try again later, but a post without the lock can't store its record, so it ends
    // the program with code 1. The holder thread is started inside the block, as it has to run in
    // the child process that makes the post.
    EXPECT_EXIT(
        {
            std::atomic<bool> bHeld{false};
            std::thread holder(
                [&]
                {
                    GQBXThread::OSTryLockMutex(GMessenger::gMessageMutex, GMessenger::kMutexTimeoutMs);
                    bHeld = true;
                    // Holds the lock until the process ends.
                    for (;;)
                        std::this_thread::yield();
                });
            holder.detach();
            while (!bHeld)
                std::this_thread::yield();
            Post(9, kPlainA);
        },
        ::testing::ExitedWithCode(1), "");
}
