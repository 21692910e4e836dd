/*
 * Checks the data browser: how it is reached through the application and main window, how its
 * outline follows the data world, and how edit commands, drops and show requests act on the
 * selection. The first fixture works with the ordinary data world. The second swaps in one that
 * records copy, delete and paste messages, so a test can see what the browser asked for without
 * data being removed. Tests usually synchronise the outline, set a selection through
 * SDataBrowserState, send a message, then compare IDs from the outline or the recorded lists.
 */
#include "App/GDataBrowser.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <algorithm>

namespace
{
class GDataBrowserTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // Data sets added by a test go before the base fixture is torn down, while Brain() can
        // still be used.
        Brain()->GetRequiredAccessToDataWorld()->DestroyDataWorld();
        TallyscopeTest::TearDown();
    }

    GDataBrowser* Browser() const { return Brain()->m_pMainWindow->m_pDataBrowser; }
    // Reads the rows and selection from the outline itself, so checks need not go through the
    // browser's own state messages.
    const MCDataBrowserSource& Outline() const { return *Browser()->Controller()->outlineViewSource(); }
};

TEST_F(GDataBrowserTest, MainWindowMakesTheBrowserAndTheApplicationFindsIt)
{
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Browser()->GetID(), static_cast<uint64_t>(kStdObjectTypeDataBrowser));
    EXPECT_EQ(Browser()->m_pParent, Brain()->m_pMainWindow);
    // The browser names the main window as its parent but is not in its child list, so passing
    // messages down the children would not reach it.
    EXPECT_EQ(Brain()->m_pMainWindow->GetNumChildren(), 0u);
    GStdObject* pFound = nullptr;
    // The message answers through pData, which here points to the pointer to be filled in.
    EXPECT_EQ(Brain()->Message(GMsg::kGetDataBrowser, &pFound), 0);
    EXPECT_EQ(pFound, Browser());
}

TEST_F(GDataBrowserTest, StateIsReadAndRestoredThroughTheApplicationButNotTheScroll)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    GDataSet* pFirst = pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pFirst->AddNewColumn(L"Time");
    GDataSet* pSecond = pWorld->AddNewDataSet(L"Run 2");
    pSecond->AddNewColumn(L"Time");
    // The rows must exist before a state that selects and expands them is restored.
    Browser()->Message(GMsg::kUpdateDataBrowser, nullptr);
    SDataBrowserState state;
    state.m_vSelectedIDs = {pTime->GetID(), pSecond->GetID()};
    state.m_vExpandedIDs = {pFirst->GetID()};
    // The first data set is listed as both expanded and collapsed; the read below shows that
    // expanded wins. The second is in neither list and reads back as collapsed.
    state.m_vCollapsedIDs = {pFirst->GetID()};
    state.m_ScrollPosition = SDevicePoint{0, 240};
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state), 0);

    SDataBrowserState read;
    // A leftover ID, to show that reading replaces the list instead of adding to it.
    read.m_vSelectedIDs = {99};
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kGetDataBrowserState, &read), 0);
    EXPECT_EQ(read.m_vSelectedIDs, state.m_vSelectedIDs);
    EXPECT_EQ(read.m_vExpandedIDs, state.m_vExpandedIDs);
    // Collapsed items and the scroll position are the outline's own.
    EXPECT_EQ(read.m_vCollapsedIDs, std::vector<uint64_t>{pSecond->GetID()});
    EXPECT_EQ(read.m_ScrollPosition, SDevicePoint());
}

TEST_F(GDataBrowserTest, OutlineFollowsTheDataWorldOnEveryResynchronisingNote)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    for (GMsg::EMessage eMessage :
         {GMsg::kUpdateDataBrowser, GMsg::kResyncDataBrowser, GMsg::kNewDataObjectsAdded})
    {
        GDataSet* pSet = pWorld->AddNewDataSet(L"Run");
        pSet->AddNewColumn(L"Time");
        // Brings in the row for the new data set so that it can be selected. The column added
        // after this is unknown to the outline until the message arrives.
        Browser()->OSSyncToDataWorld();
        SDataBrowserState state;
        state.m_vSelectedIDs = {pSet->GetID()};
        Browser()->OSSetDataBrowserState(&state);
        pSet->AddNewColumn(L"Position");
        std::vector<uint64_t> vNew{pSet->GetID()};
        GMessenger::AppMessage(eMessage, &vNew);
        EXPECT_EQ(Outline().itemIDs(), pWorld->GetExposedDeepChildIDVector(true, true)) << eMessage;
        // A rebuild replaces the rows and keeps the selection on them.
        EXPECT_EQ(Outline().selectedItemIDs(), state.m_vSelectedIDs) << eMessage;
    }
    // Each of the three rounds leaves one data set with two columns, three rows, so 3 x 3 = 9.
    EXPECT_EQ(Outline().itemIDs().size(), 9u);
}

TEST_F(GDataBrowserTest, TraceOfTheMainWindowTakesTheBrowserAlong)
{
    StTraceCapture traces;
    // Since the browser is not among the window's children, the window has to pass the trace on to
    // it explicitly.
    Brain()->m_pMainWindow->Message(GMsg::kDebugTrace, nullptr);
    EXPECT_NE(traces.Text().find(GStdObject::GetStdTypeName(kStdObjectTypeDataBrowser)), std::wstring::npos);
}

// The data world, with what reaches it of the data-object commands recorded; a copy succeeds only when
// asked to.
class RecordingDataWorld : public GDataWorld
{
public:
    explicit RecordingDataWorld(GStdObject* pParent) : GDataWorld(pParent) {}

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // The recorded commands end here and do not reach GDataWorld. For copy and delete, pData
        // must point to a vector of IDs, as the casts do not check it.
        switch (eMessage)
        {
        case GMsg::kCopyDataObjects:
            m_vCopied.push_back(*static_cast<std::vector<uint64_t>*>(pData));
            // The request is already noted at this point, so m_vCopied counts failed copies too.
            if (!m_bCopies)
                return -1;
            OSDataObjectsMarkupToClipboard(L"<DataSet>", true);
            return 0;
        case GMsg::kDeleteFromDataBrowser:
            // Only noted: the objects stay, so later steps of a test can select them again.
            m_vDeleted.push_back(*static_cast<std::vector<uint64_t>*>(pData));
            return 0;
        case GMsg::kPasteDataObjects:
            ++m_nPastes;
            // Adds no data; the result tells only whether the clipboard holds data objects.
            return OSDataObjectsAvailableInClipboard() ? 0 : -1;
        default:
            return GDataWorld::Message(eMessage, pData);
        }
    }

    bool m_bCopies = true;
    std::vector<std::vector<uint64_t>> m_vCopied;
    std::vector<std::vector<uint64_t>> m_vDeleted;
    int m_nPastes = 0;
};

class GDataBrowserCommandsTest : public GDataBrowserTest
{
protected:
    void SetUp() override
    {
        GDataBrowserTest::SetUp();
        // The application's data world is replaced before any data set is made, so the members
        // below all belong to the recording one.
        delete Brain()->m_pDataWorld;
        m_pWorld = new RecordingDataWorld(Brain());
        Brain()->m_pDataWorld = m_pWorld;
        // Paste depends on what the clipboard holds, so it is emptied here and again in TearDown
        // to keep one test from affecting another.
        GPasteboard::Clear();
        m_pSet = m_pWorld->AddNewDataSet(L"Run 1");
        m_pTime = m_pSet->AddNewColumn(L"Time");
        m_pValue = m_pSet->AddNewColumn(L"Value");
        m_pOther = m_pWorld->AddNewDataSet(L"Run 2");
        m_pOtherColumn = m_pOther->AddNewColumn(L"Force");
    }
    void TearDown() override
    {
        GPasteboard::Clear();
        GDataBrowserTest::TearDown();
    }
    // The rows as they are now, every data set open, and the listed rows selected.
    void Select(std::vector<uint64_t> vIDs)
    {
        // Synchronised first, because columns added since the last call have no row to select yet.
        Browser()->OSSyncToDataWorld();
        SDataBrowserState state;
        state.m_vExpandedIDs = {m_pSet->GetID(), m_pOther->GetID()};
        state.m_vSelectedIDs = std::move(vIDs);
        Browser()->OSSetDataBrowserState(&state);
    }
    // Asks in a fixed order that the expected vectors rely on; changing the list changes what each
    // position means.
    std::vector<bool> EditStates()
    {
        std::vector<bool> vStates;
        for (GMsg::EMessage eMessage : {GMsg::kEditCut, GMsg::kEditCopy, GMsg::kEditPaste, GMsg::kEditDelete,
                                        GMsg::kEditSelectAll, GMsg::kRefresh})
            vStates.push_back(Browser()->IsEnabledForMessage(eMessage));
        return vStates;
    }

    RecordingDataWorld* m_pWorld = nullptr;
    GDataSet* m_pSet = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pValue = nullptr;
    GDataSet* m_pOther = nullptr;
    GColumn* m_pOtherColumn = nullptr;
};

TEST_F(GDataBrowserCommandsTest, EditCommandsAreEnabledByTheSelectionAndTheClipboard)
{
    // Cut, copy, paste, clear, select all, and a message the browser has no rule for.
    Select({});
    EXPECT_EQ(EditStates(), (std::vector<bool>{false, false, false, false, true, false}));
    Select({m_pValue->GetID()});
    // A selected column enables cut, copy and clear, but paste stays off while the clipboard is
    // empty.
    EXPECT_EQ(EditStates(), (std::vector<bool>{true, true, false, true, true, false}));
    // The latest run is not the user's to delete, nor are its columns; an object that went is skipped.
    m_pSet->m_bLatest = true;
    Select({m_pSet->GetID(), m_pTime->GetID(), 999999});
    EXPECT_EQ(EditStates(), (std::vector<bool>{true, true, false, false, true, false}));
    // One object that may be deleted is enough to enable clear, although the latest run is
    // selected with it. The markup put on the clipboard next turns paste on.
    Select({m_pSet->GetID(), m_pOther->GetID()});
    GDataWorld::OSDataObjectsMarkupToClipboard(L"<DataSet>", true);
    EXPECT_EQ(EditStates(), (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(GDataBrowserCommandsTest, SelectedColumnsListEachColumnOnceInTheOrderMet)
{
    // The selection comes in row order.
    Select({m_pOtherColumn->GetID(), m_pSet->GetID(), m_pValue->GetID()});
    EXPECT_EQ(Browser()->GetSelectedColumnIDs(),
              (std::vector<uint64_t>{m_pTime->GetID(), m_pValue->GetID(), m_pOtherColumn->GetID()}));
    Select({m_pValue->GetID(), m_pOther->GetID()});
    EXPECT_EQ(Browser()->GetSelectedColumnIDs(),
              (std::vector<uint64_t>{m_pValue->GetID(), m_pOtherColumn->GetID()}));
}

TEST_F(GDataBrowserCommandsTest, CutTakesAwayOnlyWhatReachedTheClipboard)
{
    const std::vector<uint64_t> vSelection{m_pSet->GetID()};
    Select(vSelection);
    // Makes the copy fail, so the cut must stop before its delete step.
    m_pWorld->m_bCopies = false;
    Browser()->Message(GMsg::kEditCut, nullptr);
    EXPECT_EQ(m_pWorld->m_vCopied.size(), 1u);
    EXPECT_TRUE(m_pWorld->m_vDeleted.empty()) << "nothing was copied, so nothing goes";

    m_pWorld->m_bCopies = true;
    Browser()->Message(GMsg::kEditCut, nullptr);
    // Only the second cut got as far as deleting, so there is one entry, the selection itself.
    EXPECT_EQ(m_pWorld->m_vDeleted, (std::vector<std::vector<uint64_t>>{vSelection}));

    // Copy leaves the data; clear deletes without copying; paste goes to the data world. A deletion rebuilds
    // the outline, which keeps the selection on what is still there (this data world deletes nothing).
    EXPECT_EQ(Outline().selectedItemIDs(), vSelection);
    Select(vSelection);
    Browser()->Message(GMsg::kEditCopy, nullptr);
    Browser()->Message(GMsg::kEditDelete, nullptr);
    // Two cuts, the failed one included, and one copy make three requests; clear added none.
    // Deletions stand at two, from the good cut and the clear.
    EXPECT_EQ(m_pWorld->m_vCopied, (std::vector<std::vector<uint64_t>>(3, vSelection)));
    EXPECT_EQ(m_pWorld->m_vDeleted.size(), 2u);
    // The copy above filled the clipboard, so the message and the direct call both succeed. After
    // the clipboard is cleared the third paste fails, yet it still reaches the data world and is
    // counted.
    EXPECT_EQ(Browser()->Message(GMsg::kEditPaste, nullptr), 0);
    EXPECT_EQ(Browser()->DoEditPaste(), 0);
    GPasteboard::Clear();
    EXPECT_EQ(Browser()->DoEditPaste(), -1);
    EXPECT_EQ(m_pWorld->m_nPastes, 3);

    // With nothing selected nothing is copied, and the clipboard keeps what it held.
    Select({});
    // The clipboard was emptied above, so it is filled again to give the empty cut something it
    // could wrongly replace.
    GDataWorld::OSDataObjectsMarkupToClipboard(L"<DataSet>", true);
    Browser()->Message(GMsg::kEditCut, nullptr);
    EXPECT_EQ(m_pWorld->m_vCopied.size(), 3u);
    EXPECT_TRUE(GDataWorld::OSDataObjectsAvailableInClipboard());
}

TEST_F(GDataBrowserCommandsTest, DroppedColumnsGoToADataSetAndNothingElseIsTaken)
{
    struct SDrop
    {
        std::vector<uint64_t> m_vDropped;
        uint64_t m_nTarget;
        bool m_bTaken;
    };
    // In turn: a mix of data sets and columns on a data set, which is taken for its columns; a
    // column dropped on a column; a data set alone; and a target ID that does not exist. They run
    // in this order on the same data, so only the first may change it.
    const SDrop vDrops[] = {
        {{m_pSet->GetID(), m_pTime->GetID(), m_pOther->GetID(), m_pValue->GetID()}, m_pOther->GetID(), true},
        {{m_pTime->GetID()}, m_pOtherColumn->GetID(), false},
        {{m_pSet->GetID()}, m_pOther->GetID(), false},
        {{m_pTime->GetID()}, 999999, false},
    };
    for (const SDrop& drop : vDrops)
        EXPECT_EQ(Browser()->AcceptObjects(drop.m_vDropped, drop.m_nTarget), drop.m_bTaken);
    // Only the columns reached the target data set.
    EXPECT_EQ(m_pOther->GetColumnIDs(true).size(), 3u);
    // Text is refused both over a data set and with a target of 0.
    EXPECT_EQ(Browser()->AcceptText(L"1\t2", m_pOther->GetID()), false);
    EXPECT_EQ(Browser()->AcceptText(L"1\t2", 0), false);
}

TEST_F(GDataBrowserCommandsTest, ShowingOneObjectSelectsExactlyItWithoutARebuild)
{
    Select({m_pTime->GetID(), m_pValue->GetID()});
    const std::vector<uint64_t> vBefore = Outline().itemIDs();
    // Added without telling the outline, so its row would appear only after a rebuild. That lets
    // the unchanged row list below prove there was none.
    GColumn* pNew = m_pOther->AddNewColumn(L"Later");
    // The browser's window is the document window's, which the tests leave window-less: it stays hidden.
    ASSERT_FALSE(Browser()->OSIsWindowVisible());
    // The message takes the address of the ID, so it needs a variable.
    uint64_t nID = m_pTime->GetID();
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kShowDataBrowserWithObject, &nID), 0);
    EXPECT_EQ(Outline().itemIDs(), vBefore) << "not rebuilt";
    // The earlier selection of two columns is replaced, not extended.
    EXPECT_EQ(Outline().selectedItemIDs(), std::vector<uint64_t>{nID});

    // Toggling a hidden browser shows it rebuilt.
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kToggleDataBrowser, nullptr), 0);
    const std::vector<uint64_t> vItems = Outline().itemIDs();
    // The column the outline had not yet seen is now listed, which shows that the toggle rebuilt
    // the rows.
    EXPECT_NE(std::find(vItems.begin(), vItems.end(), pNew->GetID()), vItems.end());
    // A cleared document empties it.
    EXPECT_EQ(Brain()->m_pMainWindow->Message(GMsg::kDocumentCleared, nullptr), 0);
    EXPECT_TRUE(Outline().itemIDs().empty());
}
} // namespace
