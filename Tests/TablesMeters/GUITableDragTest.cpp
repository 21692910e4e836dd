/*
 * Drives a table through both ends of a column drag by calling its mouse and drag handlers
 * directly, with no event loop. As a source, a press on a name and a move build the table's own
 * drag, which a stub holder records. As a target, the table is entered first, which marks the
 * bands that may take the drag; a location update then picks the border the columns would go to,
 * and the drop follows that choice. The table must be laid out in a page before points can be
 * resolved to areas.
 */
#include "GUITableTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Pages/GDragInfo.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Pasteboard/GDragPasteboard.h"
#include "Platform/Views/GXPageHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr wchar_t kNames[] = L"GXE_TableColumnNames";
constexpr wchar_t kSets[] = L"GXE_TableDataSetNames";

// A window's holder that keeps the image of each drag instead of running it.
class RecordingHolder : public GXPageHolder
{
public:
    // Returns at once and reports success, so the table still holds its own drag when the move
    // handler comes back, and the test can send the later moves, the release and the cleanup by
    // hand.
    bool RunDataDrag(GXView*, const SRealPoint&, const SRealPoint&, const cppstring& sImageName) override
    {
        m_vImages.push_back(sImageName);
        return true;
    }
    std::vector<cppstring> m_vImages;
};

// The table of A, B and C with its view in a window, and the set "Other" of D and E outside it.
class GUITableDragTest : public TableFixture
{
protected:
    // D and E are created in the document but not added to the table, so a drag of them comes from
    // elsewhere. The layout has to precede any call of State or OnName, which read the areas.
    void SetUp() override
    {
        TableFixture::SetUp();
        m_Holder.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Holder.swapInPage(Page()->GetView());
        m_pTable->OS_XInitializeOSUIObject(Page());
        LayOut(GRealRect(1, 1, 5, 5));
        m_pOther = AddSet(L"Other");
        m_pD = AddColumn(m_pOther, L"D", {7});
        m_pE = AddColumn(m_pOther, L"E", {8});
    }
    // The page leaves the holder before the base fixture takes the document down. The pasteboard
    // is reached through a static call and outlives the test, so it is emptied here.
    void TearDown() override
    {
        m_Holder.RemovePage(Page()->GetView());
        GDragPasteboard::Clear();
        TableFixture::TearDown();
    }
    // The area key comes from the table's own hit test, so the point and the area of the state
    // agree with the current layout.
    SXMouseState State(const SRealPoint& point) const
    {
        SXMouseState state;
        state.m_Point = point;
        state.m_sAreaKey = m_pTable->XGetHighestElementAreaKeyAtPoint(point);
        state.m_bButtonDown = true;
        state.m_nClickCount = 1;
        state.m_nButton = 1;
        return state;
    }
    // Counts in standard column widths from the left end of the names band: 0.3 is in the left
    // half of the first column, 1.5 in the middle of the second. This holds while the columns keep
    // the standard width and the table is not scrolled.
    SRealPoint OnName(double fColumns) const
    {
        const GRealRect names = Area(kNames);
        return {names.left + fColumns * GUITable::kStdColumnWidth, names.Center().y};
    }
    // A drag of the objects, from this table or from elsewhere, as it enters the table.
    std::unique_ptr<GDragInfo> Entering(const std::vector<uint64_t>& vIDs, bool bFromHere)
    {
        // Offers both copy and move, so the operation found afterwards is the table's own choice.
        // A null source element stands for a drag from elsewhere.
        auto pDrag = std::make_unique<GDragInfo>();
        pDrag->SetObjectIDs(vIDs);
        pDrag->m_pSourceElement = bFromHere ? m_pTable : nullptr;
        pDrag->m_vOperations = {kDragOperationCopy, kDragOperationMove};
        m_pTable->XDragEnter(State(OnName(0.5)), *pDrag);
        return pDrag;
    }
    // Reads what the last XDragEnter left on the band; at() throws for a key the area map does not
    // have.
    int32_t Operation(const wchar_t* pArea) const
    {
        return m_pTable->GetElementAreaMap().at(pArea).m_nDropOperation;
    }
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }

    RecordingHolder m_Holder;
    GDataSet* m_pOther = nullptr;
    GColumn* m_pD = nullptr;
    GColumn* m_pE = nullptr;
};
} // namespace

// ---- The table as a source

TEST_F(GUITableDragTest, ADragCarriesThePressedColumnOrTheNamesSelectedWithIt)
{
    // At 1.5 the press is on B, at 2.5 on C. Pressing B while A and C are selected drags B alone
    // and clears the selection; pressing C, one of the two, drags both and keeps it.
    const struct
    {
        const char* m_pName;
        std::vector<uint64_t> m_vSelected;
        double m_fAt;
        std::vector<uint64_t> m_vDragged;
        const wchar_t* m_pImage;
        std::vector<uint64_t> m_vSelectedAfter;
    } cases[] = {
        {"no names selected", {}, 1.5, IDs({m_pB}), L"column", {}},
        {"pressed outside the selected names", IDs({m_pA, m_pC}), 1.5, IDs({m_pB}), L"column", {}},
        {"pressed among the selected names", IDs({m_pA, m_pC}), 2.5, IDs({m_pA, m_pC}), L"multi_column",
         IDs({m_pA, m_pC})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The holder serves all the cases, so its list is emptied for the later check that one
        // gesture started one drag.
        m_Holder.m_vImages.clear();
        m_pTable->m_vWholeColumnIDs = c.m_vSelected;
        const SRealPoint at = OnName(c.m_fAt);
        // The move goes 0.3 in both directions, about 21 points, which is far enough to start a
        // drag.
        const SRealPoint to{at.x + 0.3, at.y + 0.3};
        m_pTable->XMouseDown(State(at));
        // A press on a name puts the table in mode 2, and the cleanup at the end brings it back to
        // 0. Without this mode the moves below would test nothing, hence the assertion.
        ASSERT_EQ(m_pTable->m_nMouseMode, 2);
        m_pTable->XMouseMoveWhileDown(State(to), to, at, true);
        ASSERT_NE(m_pTable->m_pOwnDrag, nullptr);
        const GDragInfo& drag = *m_pTable->m_pOwnDrag;
        EXPECT_EQ(*drag.GetObjectIDs(), c.m_vDragged);
        EXPECT_EQ(drag.m_pSourceElement, m_pTable);
        EXPECT_EQ(drag.m_vOperations,
                  (std::vector<EDragSourceOperation>{kDragOperationCopy, kDragOperationMove}));
        EXPECT_EQ(m_Holder.m_vImages, std::vector<cppstring>{c.m_pImage});
        EXPECT_EQ(m_pTable->m_vWholeColumnIDs, c.m_vSelectedAfter);
        // Later moves continue the drag; the release ends it without selecting the columns.
        m_pTable->XMouseMoveWhileDown(State(at), at, to, false);
        EXPECT_EQ(m_Holder.m_vImages.size(), 1u);
        // The flag is cleared just before the release, so finding it still false afterwards shows
        // that the release made no selection.
        m_pTable->SetSelectionInvalid();
        m_pTable->XMouseUp(State(at), at, at);
        EXPECT_FALSE(m_pTable->m_bSelectionValid);
        // The cleanup drops the drag, the pressed column and the mouse mode together. The
        // reference to the drag taken above must not be used after it.
        m_pTable->XCleanupAfterDrag(kDragOperationMove);
        EXPECT_EQ(m_pTable->m_pOwnDrag, nullptr);
        EXPECT_EQ(m_pTable->m_nPressedColumnID, 0u);
        EXPECT_EQ(m_pTable->m_nMouseMode, 0);
    }
}

// ---- The table as a target

TEST_F(GUITableDragTest, TheBandThatMayTakeADragFollowsWhatIsDraggedAndFromWhere)
{
    // The same column band answers with copy for a column from elsewhere and with move for one of
    // its own. The cases share one table, so a 0 also shows that entering clears old marks: the
    // data set expects 0 on the names band, where the case before left a move.
    const struct
    {
        const char* m_pName;
        uint64_t m_nID;
        bool m_bFromHere;
        int32_t m_nNames;
        int32_t m_nSets;
    } cases[] = {
        {"a column from another object", m_pD->GetID(), false, kDragOperationCopy, 0},
        {"a column of this table", m_pA->GetID(), true, kDragOperationMove, 0},
        {"a data set", m_pOther->GetID(), false, 0, kDragOperationCopy},
        {"a page object", m_pTable->GetID(), false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        std::unique_ptr<GDragInfo> pDrag = Entering({c.m_nID}, c.m_bFromHere);
        EXPECT_EQ(Operation(kNames), c.m_nNames);
        EXPECT_EQ(Operation(kSets), c.m_nSets);
    }
    // A data set is taken nowhere in the table.
    std::unique_ptr<GDragInfo> pSet = Entering({m_pOther->GetID()}, false);
    // Entering marks the band of set names with a copy, yet that mark is no permission: this
    // separate check refuses the set in both bands, and the location update therefore gives no
    // operation.
    for (const wchar_t* pArea : {kNames, kSets})
        EXPECT_FALSE(m_pTable->XDragOperationAllowedInArea(*pSet, pArea, State(OnName(0.5))));
    EXPECT_EQ(m_pTable->XDragLocationUpdated(State(OnName(0.5)), *pSet), kDragOperationNone);
}

TEST_F(GUITableDragTest, ADropGoesToTheNearerBorderUnlessThatLeavesTheColumnsWhereTheyAre)
{
    // With B dragged, the borders are at 0, 1, 2 and 3. Positions 0.7 and 1.2 round to border 1,
    // 1.8 and 2.3 to border 2, and both are B's own borders, so nothing would move. 0.3 gives
    // border 0, the one place named by the column after it, and 2.7 gives border 3, after C.
    const struct
    {
        const char* m_pName;
        double m_fAt;
        bool m_bAllowed;
        uint64_t m_nAfter;
        uint64_t m_nBefore;
    } cases[] = {
        {"left half of the first column", 0.3, true, 0, m_pA->GetID()},
        {"right half of the column before", 0.7, false, 0, 0},
        {"its own left half", 1.2, false, 0, 0},
        {"its own right half", 1.8, false, 0, 0},
        {"left half of the column after", 2.3, false, 0, 0},
        {"right half of the last column", 2.7, true, m_pC->GetID(), 0},
        {"right of the last column", 3.5, true, m_pC->GetID(), 0},
    };
    std::unique_ptr<GDragInfo> pDrag = Entering({m_pB->GetID()}, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // A refused position must name no neighbour, so the ids of the case before are kept out of
        // the comparison.
        m_pTable->m_nDropAfterID = 0;
        m_pTable->m_nDropBeforeID = 0;
        EXPECT_EQ(m_pTable->XDragLocationUpdated(State(OnName(c.m_fAt)), *pDrag),
                  c.m_bAllowed ? kDragOperationMove : kDragOperationNone);
        EXPECT_EQ(m_pTable->m_sCurrentDropArea, c.m_bAllowed ? cppstring(kNames) : cppstring());
        EXPECT_EQ(m_pTable->m_nDropAfterID, c.m_nAfter);
        EXPECT_EQ(m_pTable->m_nDropBeforeID, c.m_nBefore);
    }
    // The last case left a drop after C in the names band, so both values are set before this call
    // has to clear them.
    m_pTable->XDragConcludeDropInArea(*pDrag, kNames);
    EXPECT_TRUE(m_pTable->m_sCurrentDropArea.empty());
    EXPECT_EQ(m_pTable->m_nDropAfterID, 0u);
}

TEST_F(GUITableDragTest, ADropMovesWithinTheTableCopiesFromElsewhereAndIsOneUndoStep)
{
    const cppstring sLabel = QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP");
    // The cases build on each other, as the table is not reset: A B C becomes C A B, then C D A B.
    // The last drop is past the end, but E joins D, the column of its own set, and does not go
    // behind B. There -1 means a point just inside the band's right edge.
    const struct
    {
        const char* m_pName;
        std::vector<uint64_t> m_vDragged;
        bool m_bFromHere;
        double m_fAt;
        std::vector<uint64_t> m_vAfter;
    } cases[] = {
        {"own column to the front", IDs({m_pC}), true, 0.3, IDs({m_pC, m_pA, m_pB})},
        {"another's column between two", IDs({m_pD}), false, 0.7, IDs({m_pC, m_pD, m_pA, m_pB})},
        {"past the end: after its own data set's columns", IDs({m_pE}), false, -1,
         IDs({m_pC, m_pD, m_pE, m_pA, m_pB})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Emptied for each case, so that a count of one means this drop alone made one step.
        Brain()->m_UndoStack.clear();
        std::unique_ptr<GDragInfo> pDrag = Entering(c.m_vDragged, c.m_bFromHere);
        const SXMouseState state =
            State(c.m_fAt < 0 ? SRealPoint{Area(kNames).right - 0.02, OnName(0).y} : OnName(c.m_fAt));
        // The location update must come before the drop, because it is what stores the neighbour
        // the columns go next to.
        ASSERT_NE(m_pTable->XDragLocationUpdated(state, *pDrag), kDragOperationNone);
        EXPECT_TRUE(m_pTable->XAcceptDrop(state, *pDrag));
        EXPECT_EQ(m_pTable->GetColumnIDVector(), c.m_vAfter);
        EXPECT_EQ(UndoSteps(), 1u);
        EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, sLabel);
        EXPECT_TRUE(m_pTable->m_sCurrentDropArea.empty());
    }
    // A drop the table does not take still leaves its step.
    Brain()->m_UndoStack.clear();
    // Both drops skip the location update and go straight to the perform step. A column mixed with
    // a data set is refused as a whole, and two refusals make two undo steps with the columns
    // unchanged.
    std::unique_ptr<GDragInfo> pSet = Entering({m_pOther->GetID()}, false);
    EXPECT_FALSE(m_pTable->XDragPerformDropInArea(*pSet, kSets));
    std::unique_ptr<GDragInfo> pMixed = Entering({m_pD->GetID(), m_pOther->GetID()}, false);
    EXPECT_FALSE(m_pTable->XDragPerformDropInArea(*pMixed, kNames));
    EXPECT_EQ(UndoSteps(), 2u);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pC, m_pD, m_pE, m_pA, m_pB}));
}

TEST_F(GUITableDragTest, TheDropBarSitsOnTheBorderOrAgainstTheBandsLeftEdge)
{
    // Widths of 1.0 put the borders at whole distances from the band's left edge. Scrolled right
    // by one column, B is the first shown, so its right border is again at 1.0.
    for (uint64_t nID : m_pTable->GetColumnIDVector())
        m_pTable->SetColumnWidth(nID, 1.0);
    const GRealRect names = Area(kNames);
    // 0.012 is 0.86 of a pixel at 72 to the unit: a bar with no shown border to sit on goes just
    // inside the band.
    const double fLeftEdge = names.left + 0.012;
    const struct
    {
        const char* m_pName;
        uint64_t m_nLeft;
        uint64_t m_nAfter;
        bool m_bInArea;
        double m_fBarAt;
    } cases[] = {
        {"after the first column", 0, m_pA->GetID(), true, names.left + 1.0},
        {"after the second column, scrolled right", 1, m_pB->GetID(), true, names.left + 1.0},
        {"before the first column", 0, 0, true, fLeftEdge},
        // Left half of the first shown column: the column after which it goes is scrolled out.
        {"after a column scrolled out to the left", 1, m_pA->GetID(), true, fLeftEdge},
        {"no drop area", 0, m_pA->GetID(), false, -1},
    };
    // Color components have 16 bits; the upper 8 of each go into an opaque pixel, so 0x8000
    // becomes 0x80, and pixels can be compared exactly.
    const uint32_t bar = 0xFF000000u | (uint32_t(GXColor::gDarkSelectColor.red >> 8) << 16) |
                         (uint32_t(GXColor::gDarkSelectColor.green >> 8) << 8) |
                         uint32_t(GXColor::gDarkSelectColor.blue >> 8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // A new image per case, on which nothing but the highlight is drawn, so a pixel of the
        // bar's color can come from the bar alone.
        auto pImage = GXDrawingTarget::MakeImage(400, 400);
        m_pTable->m_nLeftColumnIndex = c.m_nLeft;
        m_pTable->m_nDropAfterID = c.m_nAfter;
        m_pTable->m_sCurrentDropArea = c.m_bInArea ? kNames : L"";
        m_pTable->XDrawDropHighlight(pImage->GetContext());
        // The row scanned is halfway down the cells, so the bar has to reach below the header to
        // be found.
        const auto y = static_cast<int32_t>(Area(L"GXE_TableCells").Center().y * 72);
        int32_t nBarPixels = 0;
        for (int32_t x = 0; x < 400; ++x)
            nBarPixels += pImage->GetPixel(x, y) == bar ? 1 : 0;
        if (c.m_fBarAt < 0)
        {
            EXPECT_EQ(nBarPixels, 0);
            continue;
        }
        // One pixel to either side is accepted, as the bar's position is rounded to the device.
        const auto x = static_cast<int32_t>(c.m_fBarAt * 72);
        EXPECT_TRUE(pImage->GetPixel(x - 1, y) == bar || pImage->GetPixel(x, y) == bar ||
                    pImage->GetPixel(x + 1, y) == bar);
        EXPECT_LE(nBarPixels, 5) << "one thin bar";
    }
}
