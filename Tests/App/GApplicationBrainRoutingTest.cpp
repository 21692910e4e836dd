/*
 * Checks which objects GApplicationBrain hands a message number to, in what order, and what it
 * answers. The fixture swaps the core objects for recorders that write to one common log, so the
 * order between different receivers can be compared. Route clears that log, sends one message and
 * returns the receivers' IDs without the data server's model, which is handed the message after
 * the routing. Further tests cover missing receivers, rows that do work of their own, tagged
 * passes, queued delivery, teardown and the reading of a document element.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GStdObject.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Who received what, in order: the receiver's ID and the message.
using Log = std::vector<std::pair<uint64_t, GMsg::EMessage>>;

// What every recording stand-in answers.
class IRecorder
{
public:
    virtual ~IRecorder() = default;
    // Zero lets the default route go on to the next object, so a recorder is transparent until a
    // test sets an answer. The field sits in a class without template parameters so that one map
    // can reach recorders of different bases.
    int64_t m_nAnswer = 0;
};

// A core object of the given class that records every message of the tested range and answers a set
// value; the object-tree message that tags it still works.
template <class TBase> class TCoreRecorder : public TBase, public IRecorder
{
public:
    // The arguments after the log go unchanged to TBase, so each recorder is built with the
    // parameters its real class takes.
    template <class... TArgs>
    explicit TCoreRecorder(Log* pLog, TArgs&&... args) : TBase(std::forward<TArgs>(args)...), m_pLog(pLog)
    {
        this->m_nBroadcastEnabled = 1;
    }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // Tagging goes straight to GStdObject, past any handling in TBase, and is not logged, so a
        // test can tag recorders without disturbing its expected receivers.
        if (eMessage == GMsg::kSetTagged)
            return GStdObject::Message(eMessage, pData);
        // Nothing is passed on to TBase::Message, so the real class's reaction never runs: a
        // logged stop request, for example, does not change the object's state.
        m_pLog->push_back({this->m_ID, eMessage});
        return m_nAnswer;
    }

    // Not owned. It points to the fixture's log, which has to be alive whenever the recorder gets
    // a message.
    Log* m_pLog;
};

// The data server's document model, recording what is handed to it after the routing.
class GDSInterfaceRecorder : public GDSInterface
{
public:
    explicit GDSInterfaceRecorder(Log* pLog) : GDSInterface(GetAppBrain()), m_pLog(pLog) {}

    static void Install(GDSInterfaceRecorder* pRecorder)
    {
        // The old shared instance has to go before the pointer is overwritten; in the other order
        // this call would find the new recorder in its place.
        DestroySharedInterface();
        s_Interface = pRecorder;
    }

    int64_t Message(GMsg::EMessage eMessage, void*) override
    {
        m_pLog->push_back({m_ID, eMessage});
        // The routing rows are expected to answer 0 or a negative ID, so a 7 that leaked into a
        // result would fail the comparison.
        return 7;
    }

    Log* m_pLog;
};

// The core objects' IDs equal their type constants, so log entries can be compared with these
// names directly. In the result column of the row table, -4 is the acquisition manager, -5 the
// document, -6 the data world and -7 the main window.
constexpr uint64_t kDataWorld = kStdObjectTypeDataWorld;
constexpr uint64_t kDocument = kStdObjectTypeDocument;
constexpr uint64_t kMainWindow = kStdObjectTypeMainWindow;
constexpr uint64_t kSourceServer = kStdObjectTypeSourceServer;
constexpr uint64_t kAcquisition = kStdObjectTypeMBLBrain;
constexpr uint64_t kAccessibility = kStdObjectTypeAccessibility;
constexpr uint64_t kDataServerModel = kStdObjectTypeDSInterface;

// A number no row of the routing table names: it takes the default route.
constexpr GMsg::EMessage kUnrouted = static_cast<GMsg::EMessage>(590);

GMsg::EMessage Msg(int32_t n)
{
    return static_cast<GMsg::EMessage>(n);
}

// Keeps order and repeats but drops the message numbers and the model's entries. A test that must
// show that the model got nothing has to look at the log itself.
std::vector<uint64_t> Receivers(const Log& log)
{
    std::vector<uint64_t> vIDs;
    for (const auto& entry : log)
    {
        if (entry.first != kDataServerModel)
            vIDs.push_back(entry.first);
    }
    return vIDs;
}

class GApplicationBrainRoutingTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GApplicationBrain* pBrain = Brain();
        // Each real object is deleted before its recorder is built, so that two objects with the
        // same fixed ID do not exist side by side.
        delete pBrain->m_pDataWorld;
        pBrain->m_pDataWorld = Plug<GDataWorld>(kDataWorld, pBrain);
        delete pBrain->m_pDocument;
        pBrain->m_pDocument = Plug<GDocument>(kDocument, pBrain);
        delete pBrain->m_pMainWindow;
        pBrain->m_pMainWindow = Plug<GMainWindow>(kMainWindow);
        delete pBrain->m_pSourceServer;
        // The type is given twice: once as the key for the map, and once forwarded, because
        // GStdObject takes its type as a constructor argument.
        pBrain->m_pSourceServer = Plug<GStdObject>(kSourceServer, kStdObjectTypeSourceServer, pBrain);
        delete pBrain->m_pRUDBrain;
        pBrain->m_pRUDBrain = Plug<ZIDIBrain>(kAcquisition, pBrain);
        delete pBrain->m_pAccessibility;
        pBrain->m_pAccessibility = Plug<GAccessibility>(kAccessibility, pBrain);
        // The holder passes what it gets on to its children.
        m_pHeld =
            new TCoreRecorder<GStdObject>(&m_Log, kStdObjectTypeDataColumn, pBrain->GetTemporaryObjects());
        pBrain->GetTemporaryObjects()->InsertObject(m_pHeld, 0, false);
        m_pModel = new GDSInterfaceRecorder(&m_Log);
        GDSInterfaceRecorder::Install(m_pModel);
        // What start-up queued (the acquisition manager's auto-save request) is not the tests' concern.
        GMessenger::ClearPendingMessages();
    }

    // Stores the recorder under its ID as an IRecorder and returns it typed, so it can be assigned
    // to the application object's member while tests still set its answer through the map.
    template <class TBase, class... TArgs> TCoreRecorder<TBase>* Plug(uint64_t nID, TArgs&&... args)
    {
        auto* pObject = new TCoreRecorder<TBase>(&m_Log, std::forward<TArgs>(args)...);
        m_Core[nID] = pObject;
        return pObject;
    }

    // Routes the message and tells what the core objects (not the model) received.
    std::vector<uint64_t> Route(int32_t nMessage, void* pData = nullptr, int64_t* pResult = nullptr)
    {
        // Clearing first limits the returned list to this one message. Tests that call Message
        // directly gather entries until they clear the log themselves.
        m_Log.clear();
        const int64_t nResult = Brain()->Message(Msg(nMessage), pData);
        if (pResult != nullptr)
            *pResult = nResult;
        return Receivers(m_Log);
    }

    Log m_Log;
    // Does not own the recorders. Once a test deletes a core object, its entry here dangles and
    // must not be used again.
    std::map<uint64_t, IRecorder*> m_Core;
    // Kept out of the map, so loops over the core recorders pass it by. Its ID is not one of the
    // fixed ones and has to be asked for with GetID.
    TCoreRecorder<GStdObject>* m_pHeld = nullptr;
    GDSInterfaceRecorder* m_pModel = nullptr;
};
} // namespace

// ---- Every row, then the data server's document model

struct SRowCase
{
    int32_t m_nMessage;
    std::vector<uint64_t> m_vReceivers;
    int64_t m_nResult;
};

// Each core object answers its own ID as a negative number, so the result shows whose answer came back.
TEST_F(GApplicationBrainRoutingTest, EveryRowReachesItsReceiversAnswersItsResultAndHandsTheMessageOn)
{
    for (auto& [nID, pRecorder] : m_Core)
        pRecorder->m_nAnswer = -static_cast<int64_t>(nID);
    // Row 322 names four receivers because no replay window exists here; with one there would be
    // five. In row 569 the data world's -6 ends the first part of the route, so document, main
    // window, source server and held object are skipped, while the last two still get the message
    // without changing the -6.
    const SRowCase cases[] = {
        // Rows the application object answers itself, without a core object.
        {6, {}, 0},
        {7, {}, 0},
        {8, {}, 0},
        {269, {}, 0},
        {628, {}, 0},
        // Groups with one receiver answer that receiver's answer.
        {62, {kDataWorld}, -6},
        {72, {kDataWorld}, -6},
        {201, {kDataWorld}, -6},
        {117, {kMainWindow}, -7},
        {192, {kMainWindow}, -7},
        {594, {kMainWindow}, -7},
        {276, {kAcquisition}, -4},
        {282, {kAcquisition}, -4},
        {380, {kAcquisition}, -4},
        {10, {kDocument}, -5},
        {568, {kDocument}, -5},
        {629, {kDocument}, -5},
        // Replay control goes to three receivers and answers 0.
        {181, {kDataWorld, kMainWindow, kDocument}, 0},
        {188, {kDataWorld, kMainWindow, kDocument}, 0},
        // The collection's end and the sensor displays go by object ID.
        {322, {kDocument, kMainWindow, kSourceServer, kAccessibility}, 0},
        {351, {kMainWindow}, 0},
        // Without pages the page rows reach nobody.
        {13, {}, 0},
        {591, {}, 0},
        {636, {}, 0},
        {637, {}, 0},
        // The default route stops at the first non-zero answer, then always reaches the last two.
        {569, {kDataWorld, kAcquisition, kAccessibility}, -6},
        {3, {kDataWorld, kAcquisition, kAccessibility}, -6},
    };
    for (const SRowCase& c : cases)
    {
        // No row answers 99, so a result that was never written cannot pass for a correct one.
        int64_t nResult = 99;
        const std::vector<uint64_t> vReceivers = Route(c.m_nMessage, nullptr, &nResult);
        EXPECT_EQ(vReceivers, c.m_vReceivers) << c.m_nMessage;
        EXPECT_EQ(nResult, c.m_nResult) << c.m_nMessage;
        // The model sees the message last, and its answer is never the row's.
        ASSERT_FALSE(m_Log.empty()) << c.m_nMessage;
        // Reading the last entry needs a log that is not empty, which is why the check before it
        // is an ASSERT.
        EXPECT_EQ(m_Log.back(), (std::pair<uint64_t, GMsg::EMessage>{kDataServerModel, Msg(c.m_nMessage)}))
            << c.m_nMessage;
    }
}

TEST_F(GApplicationBrainRoutingTest, EveryNumberIsHandedToTheDataServerModelExactlyOnce)
{
    StAlertRecorder alerts;
    std::wostringstream traces;
    // The trace target is a global pointer to a local stream, and the dialog handler is global
    // too. Both are reset after the loop, and the loop uses only EXPECT so that a failing number
    // cannot skip the reset.
    GUtils::m_pAltTraceDest = &traces;
    // A dialog a number opens is cancelled at once.
    GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) -> long { return 0; });
    // Left out: 1 and 641 (quitting sends messages of its own), 2 (fatal), 59 (needs its data), 126, 513
    // and 514 (File New and the imports work on the real document and its current page), 157 (the map
    // export's menu command is enabled only with two columns of values).
    for (int32_t n = 3; n <= 700; ++n)
    {
        if (n == 59 || n == 641 || n == 126 || n == 513 || n == 514 || n == 157)
            continue;
        m_Log.clear();
        Brain()->Message(Msg(n), nullptr);
        std::size_t nHandOffs = 0;
        // Receiver and number must both match. A command may send further messages while it runs,
        // and those reach the model under their own numbers without being counted here.
        for (const auto& entry : m_Log)
            nHandOffs += entry == std::pair<uint64_t, GMsg::EMessage>{kDataServerModel, Msg(n)} ? 1 : 0;
        EXPECT_EQ(nHandOffs, 1u) << n;
    }
    GDialogResponder::SetModalDialogHandler(nullptr);
    GUtils::m_pAltTraceDest = nullptr;
}

// ---- The default route

TEST_F(GApplicationBrainRoutingTest, UnroutedNumberGoesToEveryCoreObjectInOrder)
{
    // All recorders answer 0, so nothing cuts the route short and this is its full length of
    // seven. The holder of temporary objects is no recorder and shows only through the object it
    // holds.
    EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), 0);
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kDataWorld, kDocument, kMainWindow, kSourceServer,
                                                       m_pHeld->GetID(), kAcquisition, kAccessibility}));
}

TEST_F(GApplicationBrainRoutingTest, DefaultRouteStopsAtTheFirstNonZeroAnswerButAlwaysReachesTheLastTwo)
{
    struct SCase
    {
        uint64_t m_nAnswering;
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
        // With the main window answering -3, for example, the data world, document and main window
        // are reached, the source server and held object are not, and the acquisition manager and
        // accessibility follow.
        m_Core[c.m_nAnswering]->m_nAnswer = -3;
        EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), -3) << c.m_nAnswering;
        std::vector<uint64_t> vExpected = c.m_vFirstReceivers;
        vExpected.push_back(kAcquisition);
        vExpected.push_back(kAccessibility);
        EXPECT_EQ(Receivers(m_Log), vExpected) << c.m_nAnswering;
        // Without this reset the data world would still answer -3 in the next row and stop the
        // route before the object under test.
        m_Core[c.m_nAnswering]->m_nAnswer = 0;
    }

    m_Log.clear();
    m_pHeld->m_nAnswer = 9;
    // The held object's 9 comes back through its holder. The log has seven entries and not eight,
    // because handing on to the model is done by Message and not by MessageToAllObjects.
    EXPECT_EQ(Brain()->MessageToAllObjects(kUnrouted, nullptr), 9);
    EXPECT_EQ(m_Log.size(), 7u);
}

TEST_F(GApplicationBrainRoutingTest, AnswersOfTheAcquisitionManagerAndAccessibilityAreIgnored)
{
    // Both answers are non-zero and different from each other, so a result taken from either
    // object would show up as 5 or 6.
    m_Core[kAcquisition]->m_nAnswer = 5;
    m_Core[kAccessibility]->m_nAnswer = 6;
    EXPECT_EQ(Brain()->Message(kUnrouted, nullptr), 0);
}

TEST_F(GApplicationBrainRoutingTest, MissingCoreObjectsAreSkipped)
{
    delete Brain()->m_pDocument;
    // The pointer has to be cleared after the delete, because a null member is what tells the
    // routing that the object is missing.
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
    // The groups have gaps: 70 and 72 go to the data world alone, while 71 between them takes the
    // default route. With all answers at 0 that route reaches seven objects, which is what the
    // second loop counts.
    for (const SCase& c : cases)
        EXPECT_EQ(Route(c.m_nMessage), c.m_vReceivers) << c.m_nMessage;
    // The neighbours of a group take the default route.
    for (int32_t n : {67, 71, 119, 193, 275, 279, 381, 128})
        EXPECT_EQ(Route(n).size(), 7u) << n;
}

TEST_F(GApplicationBrainRoutingTest, GroupRoutesAnswerTheReceiversAnswer)
{
    // Each receiver has its own answer, so a message sent to the wrong object cannot give the
    // right result. The -1 shows that negative answers come back unchanged.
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
        // On the default route this 1 would stop the message at the data world. Here the main
        // window and the document still get it, and the answer stays 0.
        m_Core[kDataWorld]->m_nAnswer = 1;
        int64_t nResult = 1;
        EXPECT_EQ(Route(n, nullptr, &nResult), (std::vector<uint64_t>{kDataWorld, kMainWindow, kDocument}))
            << n;
        EXPECT_EQ(nResult, 0) << n;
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
    // The log was not cleared between the two messages, so this covers both: with its receiver
    // gone, neither falls back to the default route.
    EXPECT_TRUE(Receivers(m_Log).empty());
}

TEST_F(GApplicationBrainRoutingTest, DataWorldAndMainWindowRoutesRequireTheirReceiver)
{
    delete Brain()->m_pDataWorld;
    Brain()->m_pDataWorld = nullptr;
    // EXPECT_EXIT runs its statement in a child process, so the exit does not end the test program
    // and this process can go on to the next check.
    EXPECT_EXIT(Brain()->Message(Msg(62), nullptr), ::testing::ExitedWithCode(1), "");
    // The main window and the document are still there, so it is the missing data world alone that
    // makes replay control fatal.
    EXPECT_EXIT(Brain()->Message(Msg(183), nullptr), ::testing::ExitedWithCode(1), "");
    delete Brain()->m_pMainWindow;
    Brain()->m_pMainWindow = nullptr;
    // The data world is still missing too, but 117 goes to the main window only, so this exit is
    // the main window's.
    EXPECT_EXIT(Brain()->Message(Msg(117), nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainRoutingTest, MessageThatMustNeverReachTheApplicationIsFatal)
{
    EXPECT_EXIT(Brain()->Message(GMsg::kNeverToApplication, nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainRoutingTest, CollectionEndedGoesToItsFiveReceiversByIDInOrder)
{
    // Being constructed with this type is enough to be found by ID. It has no parent, so the test
    // has to delete it.
    auto* pReplayWindow = new TCoreRecorder<GStdObject>(&m_Log, kStdObjectTypeReplayWindow, nullptr);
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
        // Without an address to fill, the query answers -1 instead of writing through the null
        // pointer.
        EXPECT_EQ(Brain()->Message(c.m_eMessage, nullptr), -1) << c.m_eMessage;
    }
    EXPECT_TRUE(Receivers(m_Log).empty());

    delete Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    // Starts out non-null, so the null found afterwards must have been written by the query. The
    // answer 0 means that the query was answered, not that a document exists.
    GStdObject* pFound = Brain()->m_pDataWorld;
    EXPECT_EQ(Brain()->Message(GMsg::kGetDocument, &pFound), 0);
    EXPECT_EQ(pFound, nullptr);
}

TEST_F(GApplicationBrainRoutingTest, UtilityWindowQueriesAnswerTheMainWindowsWindowsOrNull)
{
    // If the browser were missing, its row would compare null with null and prove nothing.
    ASSERT_NE(Brain()->m_pMainWindow->m_pDataBrowser, nullptr);
    const std::pair<GMsg::EMessage, GStdObject*> cases[] = {
        {GMsg::kGetDataBrowser, Brain()->m_pMainWindow->m_pDataBrowser},
        {GMsg::kGetReplayWindow, Brain()->m_pMainWindow->m_pReplayWindow},
    };
    for (const auto& [eMessage, pExpected] : cases)
    {
        // The replay window may be null, so the variable starts with another object's address to
        // show that the query really writes it.
        GStdObject* pFound = Brain()->m_pDataWorld;
        EXPECT_EQ(Brain()->Message(eMessage, &pFound), 0) << eMessage;
        EXPECT_EQ(pFound, pExpected) << eMessage;
        EXPECT_EQ(Brain()->Message(eMessage, nullptr), -1) << eMessage;
    }
    EXPECT_TRUE(Receivers(m_Log).empty());

    delete Brain()->m_pMainWindow;
    Brain()->m_pMainWindow = nullptr;
    GStdObject* pFound = Brain()->m_pDataWorld;
    // Without a main window this query answers null, whereas messages routed to the main window
    // end the program.
    EXPECT_EQ(Brain()->Message(GMsg::kGetDataBrowser, &pFound), 0);
    EXPECT_EQ(pFound, nullptr);
}

TEST_F(GApplicationBrainRoutingTest, PageCommandsWithoutACurrentPageReachNoCoreObjectAndAnswerZero)
{
    // The 3 tells the two kinds of number apart: page commands must answer 0 without reaching the
    // data world, and their neighbours must bring back its 3.
    m_Core[kDataWorld]->m_nAnswer = 3;
    for (int32_t n :
         {13,  15,  20,  24,  26,  33,  107, 123, 207, 210, 211, 218, 234, 242, 246, 254, 255, 293,
          393, 414, 430, 431, 437, 457, 469, 470, 473, 474, 490, 493, 591, 603, 609, 612, 636, 637})
    {
        int64_t nResult = 1;
        EXPECT_TRUE(Route(n, nullptr, &nResult).empty()) << n;
        EXPECT_EQ(nResult, 0) << n;
    }
    // The neighbours of the page groups take the default route.
    for (int32_t n : {16, 25, 34, 217, 415, 458, 602, 613, 635, 638})
    {
        int64_t nResult = 0;
        const std::vector<uint64_t> vReceivers = Route(n, nullptr, &nResult);
        EXPECT_EQ(nResult, 3) << n;
        ASSERT_FALSE(vReceivers.empty()) << n;
        EXPECT_EQ(vReceivers.front(), kDataWorld) << n;
    }
}

TEST_F(GApplicationBrainRoutingTest, SourceFactoryQueryRequiresTheFactory)
{
    delete Brain()->m_pSourceServer;
    Brain()->m_pSourceServer = nullptr;
    GStdObject* pFound = nullptr;
    // The source server is required here, unlike the document, whose query answers null when it is
    // missing.
    EXPECT_EXIT(Brain()->Message(GMsg::kGetSourceServer, &pFound), ::testing::ExitedWithCode(1), "");
}

// ---- Rows with steps

TEST_F(GApplicationBrainRoutingTest, LowMemoryReserveIsReleasedAndRestored)
{
    ASSERT_NE(Brain()->m_pLowMemoryReserve, nullptr);
    EXPECT_EQ(Brain()->Message(GMsg::kReleaseLowMemoryReserve, nullptr), 0);
    EXPECT_EQ(Brain()->m_pLowMemoryReserve, nullptr);
    EXPECT_EQ(Brain()->Message(GMsg::kRestoreLowMemoryReserve, nullptr), 0);
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
    // Restoring again replaces the block rather than adding a second one.
    EXPECT_EQ(Brain()->Message(GMsg::kRestoreLowMemoryReserve, nullptr), 0);
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
}

TEST_F(GApplicationBrainRoutingTest, WarningRowsShowTheirTextAndReachNoCoreObject)
{
    struct SCase
    {
        GMsg::EMessage m_eMessage;
        const wchar_t* m_pKey;
    };
    const SCase cases[] = {
        {GMsg::kWarnHandheldViewerMode, L"IDSX_TP2_IN_VIEWER_MODE_WARNING"},
        {GMsg::kWarnSpectrometerResponseTime, L"IDSX_SPECTROMETER_RESPONSE_TIME_WARNING"},
        {GMsg::kWarnCorruptIncomingData, L"IDSX_STREAM_BLUETOOTH_DROPPED_BLOB_ERROR"},
    };
    for (const SCase& c : cases)
    {
        // Created anew for each row, so the count of one below applies to that row's message
        // alone.
        StAlertRecorder alerts;
        m_Log.clear();
        EXPECT_EQ(Brain()->Message(c.m_eMessage, nullptr), 0) << c.m_eMessage;
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u) << c.m_eMessage;
        const cppstring sExpected = QBXResourceStrings::StringValueForKey(c.m_pKey);
        const SAlertRequest& shown = alerts.m_vAlerts[0];
        // The alert may show its text in two parts, which are joined here with one blank to match
        // the single resource text. With no second part the blank is left out, since a trailing
        // one would break the comparison.
        EXPECT_EQ(shown.m_sMessage + (shown.m_sInformation.empty() ? L"" : L" " + shown.m_sInformation),
                  sExpected)
            << c.m_eMessage;
        EXPECT_TRUE(Receivers(m_Log).empty()) << c.m_eMessage;
    }
}

TEST_F(GApplicationBrainRoutingTest, BurstOfCorruptDataWarningsShowsOneBoxAndStopsARunningCollection)
{
    StAlertRecorder alerts;
    // Set by hand, because the recorder does not run the real collection code. For the same reason
    // the flag stays true after the stop message.
    Brain()->m_pRUDBrain->m_bCollecting = true;
    for (int i = 0; i < 3; ++i)
        GMessenger::PostAsyncMessage(Brain()->GetID(), GMsg::kWarnCorruptIncomingData, __FILE__, __func__,
                                     __LINE__);
    std::wostringstream traces;
    GUtils::m_pAltTraceDest = &traces;
    GMessenger::DeliverAllPendingMessages();
    // Reset right after the delivery, because the pointer must not outlast the local stream.
    GUtils::m_pAltTraceDest = nullptr;

    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kWarnCorruptIncomingData));
    // A single entry means a single stop for the three queued warnings. As the flag is still true,
    // handling a second warning would have logged a second stop.
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{kAcquisition}));
    EXPECT_EQ(m_Log.front().second, GMsg::kStopCollection);
    EXPECT_NE(traces.str().find(
                  L"GApplicationBrain::Message kWarnCorruptIncommingData AppMessage(GMsg::kStopCollection"),
              std::wstring::npos);

    // Without a collection nothing is stopped, but the box still comes.
    Brain()->m_pRUDBrain->m_bCollecting = false;
    m_Log.clear();
    Brain()->Message(GMsg::kWarnCorruptIncomingData, nullptr);
    // The recorder has been counting since the start of the test: one box for the burst and one
    // for this message.
    EXPECT_EQ(alerts.m_vAlerts.size(), 2u);
    EXPECT_TRUE(Receivers(m_Log).empty());
}

TEST_F(GApplicationBrainRoutingTest, UserQuitQuitsUnlessADialogIsUp)
{
    // Inside a dialog (an alert runs) the quit waits.
    StAlertRecorder alerts;
    // The handler runs while the alert is up, so the quit sent from inside it arrives during a
    // dialog. Clearing the log first leaves only what that quit causes.
    GAlertResponder::SetAlertHandler(
        [this](const SAlertRequest&)
        {
            m_Log.clear();
            Brain()->Message(GMsg::kUserQuit, nullptr);
            return 0;
        });
    GUtils::MessageBox(L"modal");
    EXPECT_TRUE(Receivers(m_Log).empty());

    // Outside one the quit ends local edits first, through every core object.
    m_Log.clear();
    EXPECT_EQ(Brain()->Message(GMsg::kUserQuit, nullptr), 0);
    ASSERT_FALSE(m_Log.empty());
    // Ending local edits takes the default route, so its first receiver is the data world.
    EXPECT_EQ(m_Log.front(), (std::pair<uint64_t, GMsg::EMessage>{kDataWorld, GMsg::kEndLocalEdits}));
    EXPECT_TRUE(std::filesystem::exists(UserFolders().PreferencesFile()));
}

TEST_F(GApplicationBrainRoutingTest, UtilityWindowVisibilityIsDispatchedToTheWindow)
{
    auto* pWindow = new TCoreRecorder<GStdObject>(&m_Log, kStdObjectTypeReplayWindow, nullptr);
    EXPECT_EQ(Brain()->SetUtilityWindowVisible(pWindow->GetID(), true), 0);
    EXPECT_EQ(Brain()->SetUtilityWindowVisible(pWindow->GetID(), false), 0);
    // The whole log is compared, model included, so these two messages go straight to the window
    // and not through the application object's routing.
    EXPECT_EQ(m_Log, (Log{{pWindow->GetID(), GMsg::kShowUtilityWindow},
                          {pWindow->GetID(), GMsg::kHideUtilityWindow}}));
    delete pWindow;
    // Once the window is deleted its ID no longer leads to an object, and the answer is -1.
    EXPECT_EQ(Brain()->SetUtilityWindowVisible(kStdObjectTypeReplayWindow, true), -1);
}

// ---- Tagged and untagged objects

TEST_F(GApplicationBrainRoutingTest, TaggedAndUntaggedPassesReachTheSubtreesInTheirOrderWithoutAccessibility)
{
    // IRecorder has no tagging of its own, so each object is looked up by its ID. Accessibility
    // gets tagged as well, so its absence below is not for want of a tag.
    for (auto& [nID, pRecorder] : m_Core)
        GStdObject::GetStdObjectPtr(nID)->SetTagged(true);
    m_pHeld->SetTagged(true);
    GStdObject* pDocument = Brain()->m_pDocument;
    auto* pGrandchild = new TCoreRecorder<GStdObject>(&m_Log, kStdObjectTypeDataColumn, pDocument);
    pDocument->InsertObject(pGrandchild, 0, false);
    pGrandchild->SetTagged(true);

    EXPECT_EQ(Brain()->MessageToTaggedChildren(kUnrouted, nullptr), 0);
    // The order differs from the default route: the source server comes before the main window
    // here, and the document's child follows the document directly.
    EXPECT_EQ(Receivers(m_Log),
              (std::vector<uint64_t>{kDataWorld, kDocument, pGrandchild->GetID(), kSourceServer, kMainWindow,
                                     m_pHeld->GetID(), kAcquisition}));

    m_Log.clear();
    EXPECT_EQ(Brain()->MessageToUnTaggedChildren(kUnrouted, nullptr), 0);
    // Looks at the log itself and not at Receivers, so it also shows that the model got nothing.
    EXPECT_TRUE(m_Log.empty());

    Brain()->m_pMainWindow->SetTagged(false);
    pGrandchild->SetTagged(false);
    EXPECT_EQ(Brain()->MessageToUnTaggedChildren(kUnrouted, nullptr), 0);
    // The document is still tagged and gets nothing, yet its untagged child does: the pass goes on
    // below an object it skips.
    EXPECT_EQ(Receivers(m_Log), (std::vector<uint64_t>{pGrandchild->GetID(), kMainWindow}));
}

// ---- Queued messages for the application object

TEST_F(GApplicationBrainRoutingTest, QueuedMessageForTheApplicationObjectIsRouted)
{
    GMessenger::PostAsyncMessage(Brain()->GetID(), Msg(64), __FILE__, __func__, __LINE__);
    GMessenger::PostAsyncMessage(Brain()->GetID(), kUnrouted, __FILE__, __func__, __LINE__);
    GMessenger::DeliverAllPendingMessages();
    const std::vector<uint64_t> vReceivers = Receivers(m_Log);
    // One receiver for 64 plus the seven of the default route.
    ASSERT_EQ(vReceivers.size(), 8u);
    EXPECT_EQ(m_Log[0], (std::pair<uint64_t, GMsg::EMessage>{kDataWorld, Msg(64)}));
    // The model gets 64 before the second message reaches its first receiver, so each queued
    // message is finished before the next one starts.
    EXPECT_EQ(m_Log[1], (std::pair<uint64_t, GMsg::EMessage>{kDataServerModel, Msg(64)}));
    EXPECT_EQ(m_Log[2], (std::pair<uint64_t, GMsg::EMessage>{kDataWorld, kUnrouted}));
}

TEST_F(GApplicationBrainRoutingTest, ApplicationObjectIsFoundByItsIDAndAppMessageReachesIt)
{
    EXPECT_EQ(GStdObject::GetStdObjectPtr(2), Brain());
    m_Core[kDocument]->m_nAnswer = 4;
    // AppMessage takes no target and still brings back the document's 4, so it runs through the
    // application object's routing and returns its answer.
    EXPECT_EQ(GMessenger::AppMessage(kUnrouted, nullptr), 4);
}

TEST(GApplicationBrainTeardown, DestroyingTheApplicationObjectDropsQueuedMessagesAndFreesTheirData)
{
    StTestUserFolders folders;
    // The test needs an application object it can destroy itself, so it builds one here instead of
    // using the fixture's.
    auto* pBrain = new GApplicationBrain();
    SMessage record;
    record.m_nTargetID = pBrain->GetID();
    record.m_eMessage = GMsg::kShowMessage;
    record.m_pData = new cppstring(L"never shown");
    // Hands the string over to the message, so the test must not delete it, although the message
    // is never delivered.
    record.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(record, __FILE__, __func__, __LINE__);
    ASSERT_FALSE(GMessenger::gPendingMessages.empty());
    delete pBrain;
    EXPECT_TRUE(GMessenger::gPendingMessages.empty());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(2), nullptr);
}

// ---- Reading a document

namespace
{
class GReadingDocument : public GDocument
{
public:
    explicit GReadingDocument(GStdObject* pParent) : GDocument(pParent) {}
    // Only counts the call. The rest of the reading is still GDocument's own code, which is why a
    // recorder cannot be used here.
    void StartRead() override { ++m_nReads; }
    int m_nReads = 0;
};
} // namespace

TEST_F(GApplicationBrainRoutingTest, DocumentElementIsReadByTheDocumentWithBroadcastsHeldBack)
{
    delete Brain()->m_pDocument;
    // The recorder was deleted with the document, so its entry would otherwise point to a
    // destroyed object.
    m_Core.erase(kDocument);
    auto* pDocument = new GReadingDocument(Brain());
    Brain()->m_pDocument = pDocument;

    std::wistringstream in(L"<Document><DataSetName>x</DataSetName></Document>");
    GFileIO reader(&in, 0, L"");
    ASSERT_EQ(reader.GetNextTag(), kTagDocument);
    EXPECT_TRUE(Brain()->ProcessTag(reader, kTagDocument));
    EXPECT_EQ(pDocument->m_nReads, 1);
    // Shows the state after reading: broadcasts are enabled again once the element is done.
    EXPECT_EQ(Brain()->m_nBroadcastEnabled, 1);
    // The element has been consumed whole, including the data set name inside it, so nothing but
    // the end of the stream is left.
    EXPECT_EQ(reader.GetNextTag(), kTagReadEndOfStream);
    // Other tags are the base's: the end tag is accepted.
    EXPECT_TRUE(Brain()->ProcessTag(reader, kTagReadEndTag));

    delete Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    // Messages routed to a missing document are dropped, but a document element without a document
    // to read it ends the program with exit code 1.
    EXPECT_EXIT(Brain()->ProcessTag(reader, kTagDocument), ::testing::ExitedWithCode(1), "");
}
