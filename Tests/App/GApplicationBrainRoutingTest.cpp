#include "App/GApplicationBrain.h"
#include "Objects/GMessenger.h"
#include "Objects/GStdObject.h"
#include "Objects/GTemporaryObjects.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Who received what, in order: the receiver's ID and the message.
using Log = std::vector<std::pair<uint64_t, GMsg::EMessage>>;

// A core object stand-in: records every message of the tested range and answers a set value.
class GCoreRecorder : public GStdObject
{
public:
    GCoreRecorder(Log* pLog, EStdObjectType eType, GStdObject* pParent)
        : GStdObject(eType, pParent), m_pLog(pLog)
    {
        ++m_nBroadcastEnabled;
    }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kSetTagged)
            return GStdObject::Message(eMessage, pData);
        m_pLog->push_back({m_ID, eMessage});
        return m_nAnswer;
    }

    Log* m_pLog;
    int64_t m_nAnswer = 0;
};

constexpr uint64_t kDataWorld = kStdObjectTypeDataWorld;
constexpr uint64_t kDocument = kStdObjectTypeDocument;
constexpr uint64_t kMainWindow = kStdObjectTypeMainWindow;
constexpr uint64_t kSourceServer = kStdObjectTypeSourceServer;
constexpr uint64_t kAcquisition = kStdObjectTypeMBLBrain;
constexpr uint64_t kAccessibility = kStdObjectTypeAccessibility;

// A number no row of the routing table names: it takes the default route.
constexpr GMsg::EMessage kUnrouted = static_cast<GMsg::EMessage>(590);

GMsg::EMessage Msg(int32_t n)
{
    return static_cast<GMsg::EMessage>(n);
}

std::vector<uint64_t> Receivers(const Log& log)
{
    std::vector<uint64_t> vIDs;
    for (const auto& entry : log)
        vIDs.push_back(entry.first);
    return vIDs;
}

class GApplicationBrainRoutingTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GApplicationBrain* pBrain = Brain();
        // Recorders stand in for the core objects; the data world the application object made goes.
        delete pBrain->m_pDataWorld;
        pBrain->m_pDataWorld = Plug(kStdObjectTypeDataWorld);
        pBrain->m_pDocument = Plug(kStdObjectTypeDocument);
        pBrain->m_pMainWindow = Plug(kStdObjectTypeMainWindow);
        pBrain->m_pSourceServer = Plug(kStdObjectTypeSourceServer);
        pBrain->m_pRUDBrain = Plug(kStdObjectTypeMBLBrain);
        pBrain->m_pAccessibility = Plug(kStdObjectTypeAccessibility);
        // The holder passes what it gets on to its children.
        m_pHeld = new GCoreRecorder(&m_Log, kStdObjectTypeDataColumn, pBrain->GetTemporaryObjects());
        pBrain->GetTemporaryObjects()->InsertObject(m_pHeld, 0, false);
    }

    GCoreRecorder* Plug(EStdObjectType eType)
    {
        auto* pObject = new GCoreRecorder(&m_Log, eType, Brain());
        m_Core[static_cast<uint64_t>(eType)] = pObject;
        return pObject;
    }

    Log m_Log;
    std::map<uint64_t, GCoreRecorder*> m_Core;
    GCoreRecorder* m_pHeld = nullptr;
};
} // namespace

// ---- The default route

TEST_F(GApplicationBrainRoutingTest, UnroutedNumberGoesToEveryCoreObjectInOrder)
{
    EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kDataWorld, kDocument, kMainWindow, kSourceServer,
                                                       m_pHeld->GetID(), kAcquisition, kAccessibility}));
}

TEST_F(GApplicationBrainRoutingTest, DefaultRouteStopsAtTheFirstNonZeroAnswerButAlwaysReachesTheLastTwo)
{
    struct SCase
    {
        uint64_t m_nAnswering; // 0: the temporary holder's child
        std::vector<uint64_t> m_vFirstReceivers;
    };
    const SCase cases[] = {
        {kDataWorld, {kDataWorld}},
        {kDocument, {kDataWorld, kDocument}},
        {kMainWindow, {kDataWorld, kDocument, kMainWindow}},
        {kSourceServer, {kDataWorld, kDocument, kMainWindow, kSourceServer}},
    };
    for (const SCase& c : cases)
    {
        m_Log.clear();
        m_Core[c.m_nAnswering]->m_nAnswer = -3;
        EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), -3) << c.m_nAnswering;
        std::vector<uint64_t> vExpected = c.m_vFirstReceivers;
        vExpected.push_back(kAcquisition);
        vExpected.push_back(kAccessibility);
        EXPECT_EQ(Receivers(m_Log), vExpected) << c.m_nAnswering;
        m_Core[c.m_nAnswering]->m_nAnswer = 0;
    }

    m_Log.clear();
    m_pHeld->m_nAnswer = 9;
    EXPECT_EQ(Brain()->MessageToAllObjects(kUnrouted, nullptr), 9);
    EXPECT_EQ(m_Log.size(), 7u);
}

TEST_F(GApplicationBrainRoutingTest, AnswersOfTheAcquisitionManagerAndAccessibilityAreIgnored)
{
    m_Core[kAcquisition]->m_nAnswer = 5;
    m_Core[kAccessibility]->m_nAnswer = 6;
    EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), 0);
}

TEST_F(GApplicationBrainRoutingTest, MissingCoreObjectsAreSkipped)
{
    delete Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    delete Brain()->m_pRUDBrain;
    Brain()->m_pRUDBrain = nullptr;
    EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kDataWorld, kMainWindow, kSourceServer,
                                                       m_pHeld->GetID(), kAccessibility}));
}

// ---- Number groups with a receiver of their own

TEST_F(GApplicationBrainRoutingTest, NumberGroupsGoToTheirReceiverOnly)
{
    struct SCase
    {
        int32_t m_nMessage;
        std::vector<uint64_t> m_vReceivers;
    };
    const SCase cases[] = {
        {62, {kDataWorld}},
        {66, {kDataWorld}},
        {70, {kDataWorld}},
        {72, {kDataWorld}},
        {109, {kDataWorld}},
        {201, {kDataWorld}},
        {117, {kMainWindow}},
        {121, {kMainWindow}},
        {180, {kMainWindow}},
        {192, {kMainWindow}},
        {594, {kMainWindow}},
        {276, {kAcquisition}},
        {277, {kAcquisition}},
        {329, {kAcquisition}},
        {380, {kAcquisition}},
        {10, {kDocument}},
        {127, {kDocument}},
        {436, {kDocument}},
        {629, {kDocument}},
        {8, {}},
        {269, {}},
    };
    for (const SCase& c : cases)
    {
        m_Log.clear();
        Brain()->Message(Msg(c.m_nMessage), nullptr);
        EXPECT_EQ(Receivers(m_Log), c.m_vReceivers) << c.m_nMessage;
    }
    // The neighbours of a group take the default route.
    for (int32_t n : {67, 71, 119, 193, 275, 279, 381, 128})
    {
        m_Log.clear();
        Brain()->Message(Msg(n), nullptr);
        EXPECT_EQ(m_Log.size(), 7u) << n;
    }
}

TEST_F(GApplicationBrainRoutingTest, GroupRoutesAnswerTheReceiversAnswer)
{
    m_Core[kDataWorld]->m_nAnswer = 11;
    m_Core[kMainWindow]->m_nAnswer = 12;
    m_Core[kAcquisition]->m_nAnswer = 13;
    m_Core[kDocument]->m_nAnswer = -1;
    EXPECT_EQ(Brain()->Message(Msg(63), nullptr), 11);
    EXPECT_EQ(Brain()->Message(Msg(178), nullptr), 12);
    EXPECT_EQ(Brain()->Message(Msg(282), nullptr), 13);
    EXPECT_EQ(Brain()->Message(Msg(10), nullptr), -1);
}

TEST_F(GApplicationBrainRoutingTest, ReplayControlGoesToDataWorldMainWindowAndDocumentAndAnswersZero)
{
    for (int32_t n : {181, 183, 184, 186, 187, 188})
    {
        m_Log.clear();
        m_Core[kDataWorld]->m_nAnswer = 1;
        EXPECT_EQ(Brain()->Message(Msg(n), nullptr), 0) << n;
        EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kDataWorld, kMainWindow, kDocument})) << n;
    }
}

TEST_F(GApplicationBrainRoutingTest, DocumentAndAcquisitionRoutesDropTheMessageWithoutTheirReceiver)
{
    delete Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    delete Brain()->m_pRUDBrain;
    Brain()->m_pRUDBrain = nullptr;
    EXPECT_EQ(Brain()->Message(Msg(130), nullptr), 0);
    EXPECT_EQ(Brain()->Message(Msg(277), nullptr), 0);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(GApplicationBrainRoutingTest, DataWorldAndMainWindowRoutesRequireTheirReceiver)
{
    delete Brain()->m_pDataWorld;
    Brain()->m_pDataWorld = nullptr;
    EXPECT_EXIT(Brain()->Message(Msg(62), nullptr), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(Brain()->Message(Msg(183), nullptr), ::testing::ExitedWithCode(1), "");
    delete Brain()->m_pMainWindow;
    Brain()->m_pMainWindow = nullptr;
    EXPECT_EXIT(Brain()->Message(Msg(117), nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainRoutingTest, MessageThatMustNeverReachTheApplicationIsFatal)
{
    EXPECT_EXIT(Brain()->Message(GMsg::kNeverToApplication, nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainRoutingTest, CollectionEndedGoesToItsFiveReceiversByIDInOrder)
{
    auto* pReplayWindow = new GCoreRecorder(&m_Log, kStdObjectTypeReplayWindow, nullptr);
    EXPECT_EQ(Brain()->Message(GMsg::kCollectionEnded, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kDocument, pReplayWindow->GetID(), kMainWindow,
                                                       kSourceServer, kAccessibility}));
    delete pReplayWindow;
}

TEST_F(GApplicationBrainRoutingTest, SensorDisplayUpdateGoesToTheMainWindowOnly)
{
    EXPECT_EQ(Brain()->Message(GMsg::kUpdateSensorDisplays, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kMainWindow}));
}

TEST_F(GApplicationBrainRoutingTest, PointerQueriesFillTheAddressOrAnswerMinusOneWithoutIt)
{
    struct SCase
    {
        GMsg::EMessage m_eMessage;
        GStdObject* m_pExpected;
    };
    const SCase cases[] = {
        {GMsg::kGetDataWorld, Brain()->m_pDataWorld},
        {GMsg::kGetDocument, Brain()->m_pDocument},
        {GMsg::kGetMainWindow, Brain()->m_pMainWindow},
        {GMsg::kGetSourceServer, Brain()->m_pSourceServer},
        {GMsg::kGetTemporaryObjects, Brain()->m_pTemporaryObjects},
    };
    for (const SCase& c : cases)
    {
        GStdObject* pFound = nullptr;
        EXPECT_EQ(Brain()->Message(c.m_eMessage, &pFound), 0) << c.m_eMessage;
        EXPECT_EQ(pFound, c.m_pExpected) << c.m_eMessage;
        EXPECT_EQ(Brain()->Message(c.m_eMessage, nullptr), -1) << c.m_eMessage;
    }
    EXPECT_TRUE(m_Log.empty());

    delete Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    GStdObject* pFound = m_Core[kDataWorld];
    EXPECT_EQ(Brain()->Message(GMsg::kGetDocument, &pFound), 0);
    EXPECT_EQ(pFound, nullptr);
}

TEST_F(GApplicationBrainRoutingTest, UtilityWindowQueriesAnswerNullWhileNoMainWindowHoldsThem)
{
    for (GMsg::EMessage eMessage : {GMsg::kGetDataBrowser, GMsg::kGetReplayWindow})
    {
        GStdObject* pFound = m_Core[kDataWorld];
        EXPECT_EQ(Brain()->Message(eMessage, &pFound), 0) << eMessage;
        EXPECT_EQ(pFound, nullptr) << eMessage;
        EXPECT_EQ(Brain()->Message(eMessage, nullptr), -1) << eMessage;
    }
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(GApplicationBrainRoutingTest, PageCommandsWithoutACurrentPageReachNoCoreObjectAndAnswerZero)
{
    m_Core[kDataWorld]->m_nAnswer = 3;
    for (int32_t n : {13,  15,  20,  24,  26,  33,  107, 123, 207, 210, 211, 218, 234, 242, 246, 254, 255,
                      293, 393, 414, 430, 431, 437, 457, 469, 470, 473, 474, 490, 493, 591, 603, 609, 612})
    {
        m_Log.clear();
        EXPECT_EQ(Brain()->Message(Msg(n), nullptr), 0) << n;
        EXPECT_TRUE(m_Log.empty()) << n;
    }
    // The neighbours of the page groups take the default route.
    for (int32_t n : {16, 25, 34, 217, 415, 458, 602, 613})
    {
        m_Log.clear();
        EXPECT_EQ(Brain()->Message(Msg(n), nullptr), 3) << n;
        EXPECT_EQ(Receivers(m_Log).front(), kDataWorld) << n;
    }
}

TEST_F(GApplicationBrainRoutingTest, SourceFactoryQueryRequiresTheFactory)
{
    delete Brain()->m_pSourceServer;
    Brain()->m_pSourceServer = nullptr;
    GStdObject* pFound = nullptr;
    EXPECT_EXIT(Brain()->Message(GMsg::kGetSourceServer, &pFound), ::testing::ExitedWithCode(1), "");
}

// ---- Tagged and untagged objects

TEST_F(GApplicationBrainRoutingTest, TaggedAndUntaggedPassesReachTheSubtreesInTheirOrderWithoutAccessibility)
{
    for (auto& [nID, pObject] : m_Core)
        pObject->SetTagged(true);
    m_pHeld->SetTagged(true);
    auto* pGrandchild = new GCoreRecorder(&m_Log, kStdObjectTypeDataColumn, m_Core[kDocument]);
    m_Core[kDocument]->InsertObject(pGrandchild, 0, false);
    pGrandchild->SetTagged(true);

    EXPECT_EQ(Brain()->MessageToTaggedChildren(kUnrouted, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log),
              (std::vector<uint64_t>{kDataWorld, kDocument, pGrandchild->GetID(), kSourceServer, kMainWindow,
                                     m_pHeld->GetID(), kAcquisition}));

    m_Log.clear();
    EXPECT_EQ(Brain()->MessageToUnTaggedChildren(kUnrouted, nullptr), 0);
    EXPECT_TRUE(m_Log.empty());

    m_Core[kMainWindow]->SetTagged(false);
    pGrandchild->SetTagged(false);
    EXPECT_EQ(Brain()->MessageToUnTaggedChildren(kUnrouted, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{pGrandchild->GetID(), kMainWindow}));
}

// ---- Queued messages for the application object

TEST_F(GApplicationBrainRoutingTest, QueuedMessageForTheApplicationObjectIsRouted)
{
    GMessenger::PostAsyncMessage(Brain()->GetID(), Msg(64), __FILE__, __func__, __LINE__);
    GMessenger::PostAsyncMessage(Brain()->GetID(), kUnrouted, __FILE__, __func__, __LINE__);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_EQ(m_Log.size(), 8u);
    EXPECT_EQ(m_Log[0], (std::pair<uint64_t, GMsg::EMessage>{kDataWorld, Msg(64)}));
    EXPECT_EQ(m_Log[1], (std::pair<uint64_t, GMsg::EMessage>{kDataWorld, kUnrouted}));
}

TEST_F(GApplicationBrainRoutingTest, ApplicationObjectIsFoundByItsIDAndAppMessageReachesIt)
{
    EXPECT_EQ(GStdObject::GetStdObjectPtr(2), Brain());
    m_Core[kDocument]->m_nAnswer = 4;
    EXPECT_EQ(GMessenger::AppMessage(kUnrouted, nullptr), 4);
}

TEST(GApplicationBrainTeardown, DestroyingTheApplicationObjectDropsQueuedMessagesAndFreesTheirData)
{
    auto* pBrain = new GApplicationBrain();
    SMessage record;
    record.m_nTargetID = pBrain->GetID();
    record.m_eMessage = GMsg::kShowMessage;
    record.m_pData = new cppstring(L"never shown");
    record.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(record, __FILE__, __func__, __LINE__);
    ASSERT_FALSE(GMessenger::gPendingMessages.empty());
    delete pBrain;
    EXPECT_TRUE(GMessenger::gPendingMessages.empty());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(2), nullptr);
}
