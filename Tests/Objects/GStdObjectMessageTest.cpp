/*
 * Drives single objects and small trees through their message entry point and checks flags,
 * listener lists, the broadcast gate, stored tags and the debug dump. RecordingObject logs what it
 * receives and lets a test supply m_Handler, whose kPassOn result leaves the message to the
 * ordinary handling. The gate m_nBroadcastEnabled decides whether a change reaches the listeners;
 * a plain GStdObject starts at 0, the recording objects at 1. The tag tests write an element or
 * supply one as text, and read it back through GFileIO.
 */
#include "Objects/GStdObject.h"

#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/StStateFolder.h"
#include "Objects/ObjectTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// The base handling has no answer for this number: a bare object returns 0, so any other result
// comes from a test's handler.
constexpr GMsg::EMessage kAsk = static_cast<GMsg::EMessage>(90002);

cppstring TypeName(EStdObjectType eType)
{
    return GStdObject::GetStdTypeName(eType);
}
} // namespace

class GStdObjectMessageTest : public ObjectTreeTest
{
};

TEST_F(GStdObjectMessageTest, FlagMessagesSetTaggedWriteAndVisible)
{
    RecordingObject object;
    bool bOn = true;
    bool bOff = false;
    EXPECT_EQ(object.Message(GMsg::kSetTagged, &bOn), 0);
    EXPECT_TRUE(object.IsTagged());
    // Null data is tolerated here, while kSetWriteFlag and kSetVisible end the process on it, as
    // the fatal test further down shows.
    object.Message(GMsg::kSetTagged, nullptr);
    EXPECT_TRUE(object.IsTagged()) << "no data changes nothing";
    object.Message(GMsg::kSetWriteFlag, &bOff);
    EXPECT_FALSE(object.m_bWriteFlag);
    object.Message(GMsg::kSetVisible, &bOff);
    EXPECT_FALSE(object.IsVisible());
}

TEST_F(GStdObjectMessageTest, ListenerMessagesAddAndRemoveAndIgnoreMissingData)
{
    RecordingObject object;
    uint64_t nID = 4242;
    object.Message(GMsg::kAddListener, &nID);
    object.Message(GMsg::kAddListener, nullptr);
    EXPECT_THAT(object.GetBroadcastingToVector(), ElementsAre(4242));
    object.Message(GMsg::kRemoveListener, nullptr);
    object.Message(GMsg::kRemoveListener, &nID);
    EXPECT_TRUE(object.GetBroadcastingToVector().empty());

    object.RegisterListener(10);
    // The pair is old ID, then new ID: 10 in the listener list becomes 11.
    SStdIDPair pair{10, 11};
    object.Message(GMsg::kReplaceOldID, &pair);
    EXPECT_THAT(object.GetBroadcastingToVector(), ElementsAre(11));
}

TEST_F(GStdObjectMessageTest, CollectMessagesGatherTaggedOrUntaggedObjects)
{
    RecordingObject tagged;
    RecordingObject untagged;
    tagged.SetTagged(true);
    std::vector<GStdObject*> vUntagged;
    std::vector<GStdObject*> vTagged;
    // Each object gets both questions, so one that answered the wrong one would show up as an
    // extra entry. The null call must leave both lists as they are.
    for (GStdObject* p : {static_cast<GStdObject*>(&tagged), static_cast<GStdObject*>(&untagged)})
    {
        p->Message(GMsg::kCollectUntagged, &vUntagged);
        p->Message(GMsg::kCollectTagged, &vTagged);
        p->Message(GMsg::kCollectTagged, nullptr);
    }
    EXPECT_THAT(vUntagged, ElementsAre(&untagged));
    EXPECT_THAT(vTagged, ElementsAre(&tagged));
}

TEST_F(GStdObjectMessageTest, AnnouncingATaggedChangeOpensTheGateBroadcastsOnceAndUntags)
{
    RecordingObject listener(kStdObjectTypePageTable);
    // The closed gate matters: a broadcast that arrives proves that the announcement itself raised
    // the gate to 1.
    GStdObject object(kStdObjectTypeDataColumn, nullptr); // gate 0
    object.RegisterListener(listener.GetID());
    object.Message(GMsg::kAnnounceTaggedChange, nullptr);
    EXPECT_EQ(listener.CountReceived(GMsg::kObjectChanged), 0u) << "not tagged: nothing";
    EXPECT_EQ(object.m_nBroadcastEnabled, 0);

    object.SetTagged(true);
    object.Message(GMsg::kAnnounceTaggedChange, nullptr);
    ASSERT_EQ(listener.CountReceived(GMsg::kObjectChanged), 1u);
    // The data of kObjectChanged is the changed object itself, whereas kObjectDestroyed carries a
    // pointer to an ID.
    EXPECT_EQ(listener.m_vReceived.back().second, &object);
    EXPECT_EQ(object.m_nBroadcastEnabled, 1);
    EXPECT_FALSE(object.IsTagged());
}

TEST_F(GStdObjectMessageTest, FollowDuplicateWithoutAPairTracesTheObjectAndChangesNothing)
{
    RecordingObject object;
    object.m_bFollowDuplicates = true;
    object.RegisterListener(3);
    // An old ID of 0 counts as no pair: 7 is not added to the listeners, and the object only
    // traces itself, just as it does for null data.
    SStdIDPair zeroOld{0, 7};
    for (void* pData : {static_cast<void*>(nullptr), static_cast<void*>(&zeroOld)})
    {
        StTraceCapture trace;
        EXPECT_EQ(object.Message(GMsg::kFollowDuplicate, pData), 0);
        EXPECT_THAT(trace.Text(), HasSubstr(L" ID: " + std::to_wstring(object.GetID()) + L" Address: "));
    }
    EXPECT_THAT(object.GetBroadcastingToVector(), ElementsAre(3));
}

TEST_F(GStdObjectMessageTest, UnknownMessagesAnswerZeroAndDispatchIgnoresTheID)
{
    RecordingObject object;
    EXPECT_EQ(object.Message(kAsk, nullptr), 0);
    object.m_Handler = [](RecordingObject&, GMsg::EMessage eMessage, void*) -> int64_t
    { return eMessage == kAsk ? 5 : RecordingObject::kPassOn; };
    EXPECT_EQ(object.DispatchMessage(987654321, kAsk, nullptr), 5);
    // The query stays false although the handler has just answered kAsk, so it does not tell
    // whether a message will get an answer.
    EXPECT_FALSE(object.IsEnabledForMessage(kAsk));
}

TEST_F(GStdObjectMessageTest, MessageToAllChildrenStopsAtTheFirstAnswerUnlessSentToAll)
{
    RecordingObject parent(kStdObjectTypePage);
    EXPECT_EQ(parent.MessageToAllChildren(kAsk, nullptr, false), 0) << "no children";
    // Zero means no answer. Without the send-to-all flag the first child's 0 lets the walk go on,
    // the second child's 2 ends it, and the third is not asked. With the flag each child is asked
    // and the result is 3.
    const int64_t vAnswers[] = {0, 2, 3};
    std::vector<RecordingObject*> vChildren;
    for (int64_t nAnswer : vAnswers)
    {
        RecordingObject* pChild = AddChild(&parent, kStdObjectTypePageText);
        // The answer is captured by value, because the loop variable is gone by the time the
        // handler runs.
        pChild->m_Handler = [nAnswer](RecordingObject&, GMsg::EMessage, void*) { return nAnswer; };
        vChildren.push_back(pChild);
    }
    EXPECT_EQ(parent.MessageToAllChildren(kAsk, nullptr, false), 2);
    EXPECT_EQ(vChildren[2]->CountReceived(kAsk), 0u);
    EXPECT_EQ(parent.MessageToAllChildren(kAsk, nullptr, true), 3);
    EXPECT_EQ(vChildren[2]->CountReceived(kAsk), 1u);
    EXPECT_EQ(vChildren[0]->CountReceived(kAsk), 2u);
}

TEST_F(GStdObjectMessageTest, TaggedAndUntaggedSendsReachEveryMatchingObjectParentsFirst)
{
    RecordingObject root(kStdObjectTypePage);
    RecordingObject* pA = AddChild(&root, kStdObjectTypePageText);
    RecordingObject* pA1 = AddChild(pA, kStdObjectTypePageText);
    RecordingObject* pB = AddChild(&root, kStdObjectTypePageText);
    std::vector<uint64_t> vOrder;
    for (RecordingObject* p : {&root, pA, pA1, pB})
        p->m_Handler = [&vOrder](RecordingObject& self, GMsg::EMessage, void*) -> int64_t
        {
            vOrder.push_back(self.GetID());
            // A nonzero answer must not end these walks: pA1 is still reached after pA has
            // answered 7, and the tagged send itself returns 0.
            return 7;
        };
    pA->SetTagged(true);
    pA1->SetTagged(true);
    EXPECT_EQ(root.MessageToTaggedChildren(kAsk, nullptr), 0);
    EXPECT_THAT(vOrder, ElementsAre(pA->GetID(), pA1->GetID()));
    vOrder.clear();
    root.MessageToUnTaggedChildren(kAsk, nullptr);
    // The root takes part in its own send when its tag state matches. The walk skips pA and pA1,
    // which are tagged, and still goes on to pB.
    EXPECT_THAT(vOrder, ElementsAre(root.GetID(), pB->GetID()));
}

TEST_F(GStdObjectMessageTest, MissingRequiredDataAndBadReorderListsAreFatal)
{
    StStateFolder state(TempFolder());
    RecordingObject object;
    // EXPECT_EXIT runs its statement in a child process, so the object in this process is
    // unchanged and can serve the next check.
    EXPECT_EXIT(object.Message(GMsg::kSetWriteFlag, nullptr), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(object.Message(GMsg::kSetVisible, nullptr), ::testing::ExitedWithCode(1), "");
    RecordingObject* pChild = AddChild(&object, kStdObjectTypePageText);
    AddChild(&object, kStdObjectTypePageText);
    // With two children, a list has to name each of them exactly once. The three calls break that
    // with an unknown ID, a child named twice and a child left out.
    EXPECT_EXIT(object.ReorderChildList({pChild->GetID(), 987654321}), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(object.ReorderChildList({pChild->GetID(), pChild->GetID()}), ::testing::ExitedWithCode(1),
                "");
    EXPECT_EXIT(object.ReorderChildList({pChild->GetID()}), ::testing::ExitedWithCode(1), "");
}

// ---- Base tags

class GStdObjectTagsTest : public ObjectTreeTest
{
protected:
    // The object's element written into a document file.
    cppstring WriteElementToFile(GStdObject& object, const cppstring& sPath)
    {
        GQBXStream out;
        EXPECT_TRUE(out.rdbuf()->open(sPath, std::ios::out));
        // The enclosing tags are written by hand around the object's own output, since
        // ReadElementFromFile expects to meet the DataColumn tag first.
        GFileIO::WriteStartTag(&out, kTagDataColumn, true);
        object.WriteToVODEStream(&out);
        GFileIO::WriteEndTag(&out, kTagDataColumn, true);
        out.flush();
        out.rdbuf()->close();
        return GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(TempFile("object.txt")));
    }

    // Reads the file's element into the object, as a document reader does.
    void ReadElementFromFile(GStdObject& object, const cppstring& sPath)
    {
        GQBXStream in;
        // An ASSERT_ macro returns from this helper only, which is why the helper returns void;
        // the calling test goes on after a failure here.
        ASSERT_TRUE(in.rdbuf()->open(sPath, std::ios::in));
        GFileIO reader(&in, 0, L"object.txt");
        // The start tag has to be consumed first, because ReadFromFile begins inside the element
        // and reads up to its end tag. Tests that supply text directly therefore leave the start
        // tag out.
        ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
        object.ReadFromFile(reader);
        in.rdbuf()->close();
    }
};

TEST_F(GStdObjectTagsTest, BaseTagsRoundTripThroughAFileWithPrunedSortedListeners)
{
    auto pWriter = std::make_unique<RecordingObject>(kStdObjectTypeDataColumn);
    pWriter->SetID(12);
    RecordingObject listener30(kStdObjectTypePageTable);
    listener30.SetID(30);
    RecordingObject listener20(kStdObjectTypePageTable);
    listener20.SetID(20);
    // ID 30 is given twice and 25 has no object. What reaches the file is the count 2, then 20 and
    // 30 in rising order.
    pWriter->RegisterListener(std::vector<uint64_t>{30, 25, 20, 30});
    const cppstring sPath = TempPath(L"object.txt");
    const cppstring sText = WriteElementToFile(*pWriter, sPath);
    EXPECT_THAT(sText, HasSubstr(L"  <ID>12 </ID>\n"));
    EXPECT_THAT(sText, HasSubstr(L"<BroadcastTo>2 20 30 </BroadcastTo>\n"));
    EXPECT_THAT(sText, HasSubstr(L"<Visible>1</Visible>\n"));

    // The writer has to go before the read: while it holds ID 12, the reader would collide with it
    // and be given a different ID.
    pWriter.reset();
    RecordingObject reader(kStdObjectTypeDataColumn);
    // Set against the stored value, so that the 1 in the file has something to change.
    reader.SetVisible(false);
    ReadElementFromFile(reader, sPath);
    EXPECT_EQ(reader.GetID(), 12u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(12), &reader);
    EXPECT_THAT(reader.GetBroadcastingToVector(), ElementsAre(20, 30));
    EXPECT_TRUE(reader.IsVisible());
    EXPECT_EQ(reader.m_nBroadcastEnabled, 1) << "every tag's hold is undone";
    EXPECT_GE(GStdObject::m_idIncrementor, 13u);
}

TEST_F(GStdObjectTagsTest, HiddenObjectWithoutListenersWritesCountZeroAndVisibleZero)
{
    RecordingObject object;
    object.SetVisible(false);
    // An ID without an object is left out when the list is written, so the count is 0 although one
    // listener was registered.
    object.RegisterListener(987654321);
    std::wostringstream out;
    object.WriteToVODEStream(&out);
    EXPECT_THAT(out.str(), HasSubstr(L"<BroadcastTo>0 </BroadcastTo>"));
    EXPECT_THAT(out.str(), HasSubstr(L"<Visible>0</Visible>"));
}

TEST_F(GStdObjectTagsTest, ReadingTheEndTagBroadcastsOnlyWhenTheGateStoodAtTwo)
{
    RecordingObject listener(kStdObjectTypePageTable);
    RecordingObject object;
    object.RegisterListener(listener.GetID());
    std::wistringstream in(L"</DataColumn>");
    GFileIO reader(&in, 0, L"");
    // At gate 1 the end tag sends nothing. After the raise to 2 the same tag broadcasts once, and
    // the gate is still 2 afterwards, so handling the tag leaves the gate balanced.
    EXPECT_TRUE(object.ProcessTag(reader, kTagReadEndTag));
    EXPECT_EQ(listener.CountReceived(GMsg::kObjectChanged), 0u);
    object.Message(GMsg::kRaiseBroadcastGate, nullptr);
    EXPECT_TRUE(object.ProcessTag(reader, kTagReadEndTag));
    EXPECT_EQ(listener.CountReceived(GMsg::kObjectChanged), 1u);
    EXPECT_EQ(object.m_nBroadcastEnabled, 2);
}

TEST_F(GStdObjectTagsTest, UnknownTagIsNotHandledAndLeavesTheGate)
{
    RecordingObject object;
    std::wistringstream in(L"");
    GFileIO reader(&in, 0, L"");
    EXPECT_FALSE(object.ProcessTag(reader, kTagDataSetName));
    EXPECT_EQ(object.m_nBroadcastEnabled, 1);
}

TEST_F(GStdObjectTagsTest, DamagedIDTagKeepsTheObjectsOwnID)
{
    // The rejected contents are text, zero, a negative number, nothing at all, a value too large
    // for 64 bits, and two that fit into 64 bits but exceed 2^62: 2^63 - 1 and 2^62 + 1.
    for (const wchar_t* pContent :
         {L"abc", L"0 ", L"-5 ", L"", L"99999999999999999999 ", L"9223372036854775807 ", L"4611686018427387905 "})
    {
        RecordingObject object;
        const uint64_t nOwn = object.GetID();
        StTraceCapture trace;
        std::wistringstream in(cppstring(L"<ID>") + pContent + L"</ID>\n<Visible>0</Visible>\n</DataColumn>");
        GFileIO reader(&in, 0, L"");
        object.ReadFromFile(reader);
        EXPECT_EQ(object.GetID(), nOwn) << pContent;
        EXPECT_EQ(GStdObject::GetStdObjectPtr(nOwn), &object);
        EXPECT_FALSE(object.IsVisible()) << "the rest of the element is still read";
        EXPECT_THAT(trace.Text(), HasSubstr(L"Bad ID: "));
        // Objects made afterwards still get IDs that a document can name and read back.
        RecordingObject later;
        // Had the counter followed a rejected value such as 2^62 + 1, the next object's ID would
        // lie above this bound.
        EXPECT_LT(later.GetID(), uint64_t(1) << 62) << pContent;
    }
}

TEST_F(GStdObjectTagsTest, DamagedListenerListRegistersNothing)
{
    RecordingObject object;
    // The first number of this tag is the count, as in "2 20 30". With x in its place the readable
    // 1 and 2 must not be taken for listeners.
    std::wistringstream in(L"<BroadcastTo>x 1 2</BroadcastTo>\n</DataColumn>");
    GFileIO reader(&in, 0, L"");
    object.ReadFromFile(reader);
    EXPECT_TRUE(object.GetBroadcastingToVector().empty());
}

// ---- The object's dump

TEST_F(GStdObjectMessageTest, DumpNamesFlagsListenersAndParent)
{
    RecordingObject parent(kStdObjectTypeDataSet);
    RecordingObject object(kStdObjectTypeDataColumn, &parent);
    RecordingObject table(kStdObjectTypePageTable);
    object.RegisterListener(table.GetID());
    object.RegisterListener(987654321);
    object.SetTagged(true);
    StTraceCapture trace;
    object.Message(GMsg::kDebugTrace, nullptr);

    // The address goes through a wide stream because the text form of a pointer depends on the
    // platform and its value changes from run to run.
    std::wostringstream address;
    address << static_cast<const void*>(&object);
    const cppstring sID = std::to_wstring(object.GetID());
    // Lines end in a carriage return alone. A listener with an object appears as type name and ID,
    // and one without an object as "NULL object" with the bare ID.
    const cppstring sExpected =
        TypeName(kStdObjectTypeDataColumn) + L" ID: " + sID + L" Address: " + address.str() + L"\r" +
        L"    Broadcast Enabled: 1 Tagged 1 WriteOn 1 Visible 1\r" + L" Broadcasting to:" +
        TypeName(kStdObjectTypePageTable) + L"(" + std::to_wstring(table.GetID()) +
        L") NULL object (987654321) \r" + L"    Tagged 1\r" + L"    Parent " +
        TypeName(kStdObjectTypeDataSet) + L" (" + std::to_wstring(parent.GetID()) + L")\r";
    EXPECT_EQ(trace.Text(), sExpected);
}

TEST_F(GStdObjectMessageTest, DumpOfARootWithoutListenersHasAnEmptyThirdLine)
{
    RecordingObject object(kStdObjectTypeDataColumn);
    StTraceCapture trace;
    object.DebugTrace();
    const cppstring sText = trace.Text();
    // Without listeners the third line is only its carriage return, hence two in a row. The lines
    // for the tag and the parent are absent altogether, which leaves three line ends in the whole
    // dump.
    EXPECT_THAT(sText, HasSubstr(L"    Broadcast Enabled: 1 Tagged 0 WriteOn 1 Visible 1\r\r"));
    EXPECT_EQ(sText.back(), L'\r');
    EXPECT_EQ(sText.find(L"Parent"), cppstring::npos);
    EXPECT_EQ(std::count(sText.begin(), sText.end(), L'\r'), 3);
}
