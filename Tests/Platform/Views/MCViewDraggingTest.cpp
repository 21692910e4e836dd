/*
 * Takes pasteboard drags through a view and its page element, as destination and as source, and
 * checks the conversion between operation lists and platform bit masks. Incoming bytes go through
 * setQBXDragInfo, which decodes a binary property list of object IDs into a GDragInfo. The view
 * keeps a drag's description from draggingEntered until a drop or an exit, and DropTarget records
 * the calls that reach the element. Log lines arrive through one observer, which has to be removed
 * before the vector it fills goes away.
 */
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GDragInfo.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/MCDragUtils.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/SXDraggingInfo.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Spelled out here while DropTarget uses the kDataType constants, so the registeredDragTypes check
// also pins the string behind each constant.
const cppstring kText = L"QBX_DragType_Text";
const cppstring kDataObjects = L"QBX_DragType_DataObjects";

// A binary property list as the drag's writer makes it.
std::string BinaryList(plist_t pRoot)
{
    char* pBytes = nullptr;
    uint32_t nLength = 0;
    plist_to_bin(pRoot, &pBytes, &nLength);
    // Frees the whole tree: the call consumes pRoot, and callers must not use it or the items
    // appended to it afterwards.
    plist_free(pRoot);
    // Built with its length, because the bytes contain zeros at which a plain C string would end.
    std::string s(pBytes, nLength);
    std::free(pBytes);
    return s;
}

std::string IDList(const std::vector<uint64_t>& vIDs)
{
    plist_t pArray = plist_new_array();
    for (const uint64_t nID : vIDs)
        plist_array_append_item(pArray, plist_new_uint(nID));
    return BinaryList(pArray);
}

// A drop target over its whole bounds for data objects and text, copying; it records what it hears.
class DropTarget : public TestPageObject
{
public:
    explicit DropTarget(GStdObject* pParent) : TestPageObject(pParent)
    {
        GXElementArea area;
        // In units of 72 points, 2 wide and 1 high like the bounds (1, 1, 3, 2) from SetUp, so the
        // area covers the element exactly.
        area.m_Rect = GRealRect(0, 0, 2, 1);
        area.m_nPriority = 1;
        area.m_nDropOperation = kDragOperationCopy;
        area.m_vDropDataTypes = {kDataTypeDataObjects, kDataTypeText};
        m_ElementAreas[L"A_Drop"] = area;
    }
    bool XDragOperationAllowedInArea(GDragInfo&, const cppstring&, const SXMouseState&) override
    {
        // Leaves acceptance to the area's own types and operation.
        return true;
    }
    void XDragPrepareElementAreas(GDragInfo& drag) override
    {
        ++m_nEntered;
        TestPageObject::XDragPrepareElementAreas(drag);
    }
    bool XDragPerformDropInArea(GDragInfo& drag, const cppstring&) override
    {
        // Null when the drag carries no object IDs; the drop is still accepted and m_vDropped
        // keeps its former content.
        if (drag.GetObjectIDs() != nullptr)
            m_vDropped = *drag.GetObjectIDs();
        return true;
    }
    void XMouseEvent(const SXMouseState& state) override { m_vStates.push_back(state); }
    void XCleanupAfterDrag(EDragSourceOperation ePerformed) override { m_vCleanups.push_back(ePerformed); }
    int m_nEntered = 0;
    std::vector<uint64_t> m_vDropped;
    std::vector<SXMouseState> m_vStates;
    std::vector<EDragSourceOperation> m_vCleanups;
};

// A holder 100 points right and 50 down on the screen.
class ScreenHolder : public GXPageHolder
{
protected:
    SRealPoint ScreenOrigin() const override { return SRealPoint{100, 50}; }
};

class MCViewDraggingTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        // The observer captures this fixture, so TearDown clears it before the fixture is
        // destroyed.
        GSystemLog::SetObserver([this](const std::string& sLine) { m_vLog.push_back(sLine); });
        m_Holder.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Holder.swapInPage(Page()->GetView());
        // Real columns are needed, because setQBXDragInfo keeps only IDs of objects that exist.
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
        m_nTime = m_pSet->AddNewColumn(L"Time")->GetID();
        m_nPosition = m_pSet->AddNewColumn(L"Position")->GetID();
        m_pTarget = new DropTarget(Page());
        Page()->InsertObject(m_pTarget, 0, false);
        m_pTarget->OS_XInitializeOSUIObject(Page());
        m_pTarget->SetXBounds(GRealRect(1, 1, 3, 2));
    }
    void TearDown() override
    {
        // Done while the page still exists: the holder is a member and outlives the page that the
        // base class takes down.
        m_Holder.RemovePage(Page()->GetView());
        GSystemLog::SetObserver(nullptr);
        Brain()->m_pDataWorld->DestroyAllChildren();
        PageFixture<RecordingPage>::TearDown();
    }
    MCView* View() const { return dynamic_cast<MCView*>(m_pTarget->GetView()); }
    // A drag at a page point over the target, with the pasteboard given.
    static SXDraggingInfo Drag(std::vector<cppstring> vTypes, std::map<cppstring, std::string> data,
                               uint32_t nMask = 1)
    {
        SXDraggingInfo info;
        // The target spans 144 x 72 points from (72, 72) on the page, so this point is over it
        // with or without the page's 8-point inset in the holder.
        info.m_LocationInWindow = SRealPoint{108, 90};
        info.m_nSourceOperationMask = nMask;
        info.m_vTypes = std::move(vTypes);
        info.m_Data = std::move(data);
        return info;
    }
    // A substring match over the lines gathered since m_vLog was last cleared, so a test clears it
    // before the step whose message it checks.
    bool Logged(const std::string& sPart) const
    {
        for (const std::string& s : m_vLog)
        {
            if (s.find(sPart) != std::string::npos)
                return true;
        }
        return false;
    }

    ScreenHolder m_Holder;
    std::vector<std::string> m_vLog;
    GDataSet* m_pSet = nullptr;
    uint64_t m_nTime = 0;
    uint64_t m_nPosition = 0;
    DropTarget* m_pTarget = nullptr;
};
} // namespace

TEST(MCDragUtilsTest, OperationListsAndPlatformBitsConvertBothWays)
{
    struct SCase
    {
        uint32_t m_nMask;
        std::vector<EDragSourceOperation> m_vOperations;
    };
    // The bits are copy 1, link 2, generic 4, private 8, move 16 and delete 32. The list has a
    // fixed order that is not the order of the bits: move stands right after copy. Mask 0 and the
    // unknown bit 64 both give a list holding just None, not an empty one.
    const SCase toList[] = {
        {0, {kDragOperationNone}},
        {1 | 16, {kDragOperationCopy, kDragOperationMove}},
        {8, {kDragOperationPrivate}},
        {63,
         {kDragOperationCopy, kDragOperationMove, kDragOperationLink, kDragOperationGeneric,
          kDragOperationPrivate, kDragOperationDelete}},
        {64, {kDragOperationNone}},
    };
    for (const SCase& c : toList)
        EXPECT_EQ(MCDragUtils::qbxOperationVectorForNSDragOperationMask(c.m_nMask), c.m_vOperations)
            << c.m_nMask;
    // An empty list gives 0. The value 9 matches no operation: it adds no bit and is logged, and
    // the move beside it still gives 16.
    const SCase toMask[] = {
        {0, {}},
        {8, {kDragOperationPrivate}},
        {2 | 4 | 32, {kDragOperationLink, kDragOperationGeneric, kDragOperationDelete}},
        {16, {kDragOperationMove, EDragSourceOperation(9)}},
    };
    std::vector<std::string> vLog;
    GSystemLog::SetObserver([&](const std::string& sLine) { vLog.push_back(sLine); });
    for (const SCase& c : toMask)
        EXPECT_EQ(MCDragUtils::dragOperationMaskForQBXOperationsVector(c.m_vOperations), c.m_nMask);
    // vLog is a local captured by reference, and this plain TEST has no TearDown to remove the
    // observer.
    GSystemLog::SetObserver(nullptr);
    EXPECT_EQ(vLog, std::vector<std::string>{"Can't convert data type"}) << "only the unknown value";
}

TEST_F(MCViewDraggingTest, ADataObjectsDragRecordsItsExistingIDsInOrderAndOnlyThem)
{
    StTraceCapture trace;
    GDragInfo drag;
    // Text is listed first, yet the data objects win. Position stands before time, the reverse of
    // their creation, so the result has to follow the pasteboard's order.
    const SXDraggingInfo info =
        Drag({kText, kDataObjects},
             {{kText, "some text"}, {kDataObjects, IDList({m_nPosition, 999999, m_nTime})}}, 1 | 16);
    ASSERT_TRUE(MCDragUtils::setQBXDragInfo(drag, info));
    ASSERT_NE(drag.GetObjectIDs(), nullptr);
    EXPECT_EQ(*drag.GetObjectIDs(), (std::vector<uint64_t>{m_nPosition, m_nTime}));
    EXPECT_EQ(drag.GetText(), nullptr) << "the text kind is not read";
    EXPECT_EQ(drag.m_vOperations,
              (std::vector<EDragSourceOperation>{kDragOperationCopy, kDragOperationMove}));
    EXPECT_NE(trace.Text().find(L"999999"), cppstring::npos) << "the stranger is dropped with a trace";
}

TEST_F(MCViewDraggingTest, DamagedOrForeignListsAreRefusedAndTheElementNeverHearsOfTheDrag)
{
    std::string sNested;
    {
        // The inner array holds an existing ID, so the shape alone has to get this refused.
        plist_t pArray = plist_new_array();
        plist_t pInner = plist_new_array();
        plist_array_append_item(pInner, plist_new_uint(m_nTime));
        plist_array_append_item(pArray, pInner);
        sNested = BinaryList(pArray);
    }
    std::string sDeep;
    {
        plist_t pRoot = plist_new_array();
        plist_t pAt = pRoot;
        // Each array goes into the one before it, which makes a chain 2001 deep counting the root.
        for (int i = 0; i < 2000; ++i)
        {
            plist_t pInner = plist_new_array();
            plist_array_append_item(pAt, pInner);
            pAt = pInner;
        }
        sDeep = BinaryList(pRoot);
    }
    std::string sDictionary;
    {
        plist_t pDict = plist_new_dict();
        plist_dict_set_item(pDict, "id", plist_new_uint(m_nTime));
        sDictionary = BinaryList(pDict);
    }
    std::string sStrings;
    {
        plist_t pArray = plist_new_array();
        plist_array_append_item(pArray, plist_new_string("7"));
        sStrings = BinaryList(pArray);
    }
    const std::string sGood = IDList({m_nTime, m_nPosition});
    std::string sBadTrailer = sGood;
    // The last byte of a binary property list is the low byte of its offset table's position; 0x7f
    // moves the table to 127, past the end of this short list.
    sBadTrailer[sBadTrailer.size() - 1] = '\x7f';
    std::string sBadReference = sGood;
    // The array's first reference names an object past the last.
    sBadReference[sBadReference.find('\xa2') + 1] = '\x40';
    struct SCase
    {
        const char* m_pName;
        std::string m_sData;
    };
    // The XML case is a well-formed list, but only the binary form is accepted. The oversized one
    // exceeds the limit by the 8 bytes of its header.
    const SCase cases[] = {
        {"empty", std::string()},
        {"not a property list", "hello, world"},
        {"an XML list", "<?xml version=\"1.0\"?><plist><array><integer>7</integer></array></plist>"},
        {"truncated", sGood.substr(0, sGood.size() - 5)},
        {"trailer pointing outside", sBadTrailer},
        {"reference outside", sBadReference},
        {"nested array", sNested},
        {"deeply nested", sDeep},
        {"a dictionary", sDictionary},
        {"strings", sStrings},
        {"oversized", "bplist00" + std::string(MCDragUtils::kMaxDataObjectsBytes, '\0')},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_vLog.clear();
        const SXDraggingInfo info = Drag({kDataObjects}, {{kDataObjects, c.m_sData}});
        GDragInfo drag;
        EXPECT_FALSE(MCDragUtils::setQBXDragInfo(drag, info));
        EXPECT_TRUE(Logged("Error getting property list from pasteboard data: "));
        // Over the view: entered, moved and dropped, and nothing reaches the element.
        EXPECT_EQ(View()->draggingEntered(info), 0u);
        EXPECT_NE(View()->currentCandidateDragInfo(), nullptr) << "the description waits for the end";
        // This and the drop are the telling checks, since draggingEntered returns 0 for a good
        // drag too.
        EXPECT_EQ(View()->draggingUpdated(info), 0u);
        EXPECT_FALSE(View()->performDragOperation(info));
        EXPECT_EQ(View()->currentCandidateDragInfo(), nullptr);
    }
    EXPECT_EQ(m_pTarget->m_nEntered, 0);
    EXPECT_TRUE(m_pTarget->m_vDropped.empty());
}

TEST_F(MCViewDraggingTest, TheDestinationEntersUpdatesAndDropsThroughTheElementsDropAreas)
{
    EXPECT_EQ(View()->registeredDragTypes(), (std::vector<cppstring>{kDataObjects, kText}));
    // The source offers copy and move, 17, and the area takes copy, so the update over the area
    // answers 1.
    const SXDraggingInfo info = Drag({kDataObjects}, {{kDataObjects, IDList({m_nPosition})}}, 1 | 16);
    EXPECT_EQ(View()->draggingEntered(info), 0u) << "the operation waits for the first update";
    EXPECT_EQ(m_pTarget->m_nEntered, 1);
    EXPECT_EQ(View()->draggingUpdated(info), 1u) << "the area's copy";
    SXDraggingInfo outside = info;
    outside.m_LocationInWindow = SRealPoint{300, 300};
    m_vLog.clear();
    EXPECT_EQ(View()->draggingUpdated(outside), 0u) << "no area there";
    EXPECT_TRUE(m_vLog.empty()) << "and no log line";
    // The last update was outside, yet the drop succeeds: it goes by the point in its own info.
    EXPECT_TRUE(View()->performDragOperation(info));
    EXPECT_EQ(m_pTarget->m_vDropped, std::vector<uint64_t>{m_nPosition});
    EXPECT_EQ(View()->currentCandidateDragInfo(), nullptr);

    // A second entry makes a new description, which leaving has to discard without a drop.
    View()->draggingEntered(info);
    View()->draggingExited(info);
    EXPECT_EQ(View()->currentCandidateDragInfo(), nullptr);
}

TEST_F(MCViewDraggingTest, TheEndOfADragOutOfTheViewIsItsReleaseAtTheScreenPointAndTheFirstOperation)
{
    m_pTarget->m_vLocalDragOperations = {kDragOperationCopy, kDragOperationMove};
    m_pTarget->m_vExternalDragOperations = {kDragOperationCopy};
    EXPECT_EQ(View()->draggingSourceOperationMaskForLocal(true), 17u);
    EXPECT_EQ(View()->draggingSourceOperationMaskForLocal(false), 1u);
    m_vLog.clear();
    // The holder is at (100, 50) on the screen, the page at (8, 8) in it, the view at (72, 72) on the page:
    // the screen point (216, 166) is (36, 36) in the view, half an inch each way.
    View()->draggedImageEndedAt(SRealPoint{216, 166}, 1 | 16);
    ASSERT_EQ(m_pTarget->m_vStates.size(), 1u);
    const SXMouseState& state = m_pTarget->m_vStates[0];
    EXPECT_FALSE(state.m_bButtonDown);
    EXPECT_EQ(state.m_nButton, 1);
    EXPECT_DOUBLE_EQ(state.m_Point.x, 0.5);
    EXPECT_DOUBLE_EQ(state.m_Point.y, 0.5);
    // 1 | 16 converts to the list copy, move, and only its first entry reaches the element.
    EXPECT_EQ(m_pTarget->m_vCleanups, std::vector<EDragSourceOperation>{kDragOperationCopy});
    EXPECT_FALSE(MCView::isLeftMouseButtonDown());
    EXPECT_EQ(View()->lastClickMouseEvent(), 1);
    // Matched letter by letter, odd spelling included, so a change to the logged text has to be
    // made here too.
    EXPECT_TRUE(Logged("MCView: dragedImage: endedAt:(NSPoint) ...point: {216, 166} operation: 17"));

    // Mask 0 converts to a list holding None, so there is still a first entry to hand on.
    View()->draggedImageEndedAt(SRealPoint{216, 166}, 0);
    EXPECT_EQ(m_pTarget->m_vCleanups.back(), kDragOperationNone) << "a drag that did nothing";
}
