/*
 * Checks how the data world reacts to messages and commands: handing them down to its data sets,
 * repairing duplicate IDs during a read, and creating, showing, hiding and deleting data sets. A
 * probe data set placed in the tree records what reaches it, so tests can compare exact sequences
 * and see where a message stops. Undo labels are compared as well, because commands such as
 * creating or hiding a data set leave one step, while building a default data set directly leaves
 * none.
 */
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Data/DataTestSupport.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/StTraceCapture.h"

#include <sstream>

namespace
{
// A data set that records the messages it is offered and gives a set answer.
class ProbeDataSet : public GDataSet
{
public:
    explicit ProbeDataSet(GStdObject* pParent) : GDataSet(pParent) {}

    // The base class is not called, so the probe records a message without acting on it. A
    // non-zero m_nAnswer keeps the data world from offering the message to later data sets.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vHeard.push_back(eMessage);
        // The payload type depends on the message, so it is read as an ID for this message alone.
        // The ID is copied because the pointer need not outlive the call.
        if (eMessage == GMsg::kDataSetVisibilityChanged && pData != nullptr)
            m_vVisibilityIDs.push_back(*static_cast<const uint64_t*>(pData));
        return m_nAnswer;
    }

    std::vector<GMsg::EMessage> m_vHeard;
    std::vector<uint64_t> m_vVisibilityIDs;
    int64_t m_nAnswer = 0;
};

class GDataWorldMessagesTest : public DataTest
{
protected:
    // The name is set before the probe is added, because adding is the point where the data world
    // checks the name against those in use. The probe then belongs to the tree and is not deleted
    // here.
    ProbeDataSet* AddProbe(const cppstring& sName)
    {
        auto* pProbe = new ProbeDataSet(m_pWorld);
        pProbe->m_sName = sName;
        m_pWorld->AddNewDataSet(pProbe);
        return pProbe;
    }

    // Needs a main window with a data browser; neither pointer is checked for null.
    GDataBrowser* Browser() const { return Brain()->m_pMainWindow->m_pDataBrowser; }
};

TEST_F(GDataWorldMessagesTest, OtherMessagesGoToTheDataSetsUntilOneAnswersButUndoAndRedoStay)
{
    ProbeDataSet* pFirst = AddProbe(L"Run 1");
    ProbeDataSet* pSecond = AddProbe(L"Run 2");
    const GMsg::EMessage kOther = static_cast<GMsg::EMessage>(9999);
    for (GMsg::EMessage eMessage : {GMsg::kUndo, GMsg::kRedo})
        EXPECT_EQ(m_pWorld->Message(eMessage, nullptr), 0) << eMessage;
    EXPECT_TRUE(pFirst->m_vHeard.empty());

    // The first probe answers 0, so the second hears the message too. Once the first answers 7,
    // the second call stops there and returns 7. That leaves two messages for the first probe and
    // one for the second.
    EXPECT_EQ(m_pWorld->Message(kOther, nullptr), 0);
    pFirst->m_nAnswer = 7;
    EXPECT_EQ(m_pWorld->Message(kOther, nullptr), 7);
    EXPECT_EQ(pFirst->m_vHeard, (std::vector<GMsg::EMessage>{kOther, kOther}));
    EXPECT_EQ(pSecond->m_vHeard, (std::vector<GMsg::EMessage>{kOther}));

    // The tree's own messages are handled by the data world and then passed down as well.
    pFirst->m_nAnswer = 0;
    bool bVisible = false;
    EXPECT_EQ(m_pWorld->Message(GMsg::kSetVisible, &bVisible), 0);
    EXPECT_FALSE(m_pWorld->IsVisible());
    EXPECT_EQ(pSecond->m_vHeard.back(), GMsg::kSetVisible);

    // A deletion the data world carries out answers non-zero and goes no further.
    GDataSet* pThird = m_pWorld->AddNewDataSet(L"Run 3");
    uint64_t nColumnID = pThird->AddNewColumn(L"X")->GetID();
    // Counted after the column is added, so that messages sent while adding cannot be mistaken for
    // the deletion being passed on.
    const std::size_t nHeard = pSecond->m_vHeard.size();
    EXPECT_EQ(m_pWorld->Message(GMsg::kDeleteDescendant, &nColumnID), 1);
    EXPECT_EQ(pThird->GetNumChildren(), 0u);
    EXPECT_EQ(pSecond->m_vHeard.size(), nHeard);
}

TEST_F(GDataWorldMessagesTest, DuplicateIDsOfAReadAreRepairedWithoutRedirectingExistingColumns)
{
    GDataSet* pRun = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pRun->AddNewColumn(L"Time");
    GColumn* pPosition = pRun->AddNewColumn(L"Position");
    // Position now broadcasts to Time. This link must survive when a second column turns up with
    // Time's stored ID.
    pPosition->RegisterListener(pTime->GetID());

    // Tracking has to start before the pasted objects are made: it tags what exists at this
    // moment, which tells old objects from newly read ones.
    GStdObject::StartDuplicateIDTracking();
    EXPECT_TRUE(m_pWorld->IsTagged());
    EXPECT_TRUE(pRun->IsTagged());
    EXPECT_TRUE(pPosition->IsTagged());
    // A pasted copy of the time column carries the same stored ID.
    GDataSet* pPasted = m_pWorld->AddNewDataSet(L"Run 1");
    auto* pCopy = new GColumn(pPasted);
    pPasted->AddNewColumn(pCopy, false);
    // The text begins after the opening tag of the column, with its ID, and runs to the closing
    // tag, which is the part ReadFromFile consumes.
    std::wistringstream in(L"<ID>" + GTextUtils::Size_tToCPPString(pTime->GetID()) +
                           L"</ID>\n</DataColumn>\n");
    GFileIO reader(&in, 0, cppstring());
    pCopy->ReadFromFile(reader);
    // The stored ID is already in use, so the copy must end up with another. If both had the same
    // ID, the listener checks below could not tell the two columns apart.
    ASSERT_NE(pCopy->GetID(), pTime->GetID());
    GStdObject::EndDuplicateIDTracking();

    // The existing column still tells the existing time column, and the copy of its listener as well.
    EXPECT_TRUE(pPosition->IsBroadcastingTo(pTime->GetID()));
    EXPECT_TRUE(pPosition->IsBroadcastingTo(pCopy->GetID()));
    // Covers old and new objects alike: a tag left behind would make them look like existing
    // objects in the next read.
    for (const GStdObject* pObject :
         std::initializer_list<const GStdObject*>{m_pWorld, pRun, pPosition, pPasted, pCopy})
        EXPECT_FALSE(pObject->IsTagged());
}

TEST_F(GDataWorldMessagesTest, TreeDumpShowsTheDataSetsAndTheirColumns)
{
    GDataSet* pRun = m_pWorld->AddNewDataSet(L"Cart run");
    pRun->m_bLatest = true;
    pRun->AddNewColumn(L"Velocity");
    // The capture must exist before the message is sent, or the traces would be missed.
    StTraceCapture traces;
    Brain()->Message(GMsg::kDebugTrace, nullptr);
    // The carriage return directly after "(Latest)" pins the end of the line. The captured text is
    // printed if the search fails.
    EXPECT_NE(traces.Text().find(L"    Cart run (Latest)\r"), std::wstring::npos)
        << std::wstring(traces.Text());
    EXPECT_NE(traces.Text().find(L"    Velocity DataSourceID: 0"), std::wstring::npos)
        << std::wstring(traces.Text());
}

TEST_F(GDataWorldMessagesTest, DefaultDataSetHoldsXAndYAndIsAutoCreated)
{
    // The data set comes back as an ID and has to be looked up to get the object.
    const uint64_t nID = m_pWorld->NewDefaultDataSet();
    const GDataSet* pSet = m_pWorld->GetDataSet(nID);
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetName(), Text(L"IDSX_DATA_SET"));
    EXPECT_TRUE(pSet->m_bAutoCreated);
    const GColumn* pX = pSet->GetColumnByIndex(0);
    const GColumn* pY = pSet->GetColumnByIndex(1);
    ASSERT_TRUE(pX != nullptr && pY != nullptr);
    EXPECT_EQ(pX->GetName(), Text(L"IDSX_X"));
    EXPECT_EQ(pX->GetShortName(), Text(L"IDSX_SHORT_X"));
    EXPECT_EQ(pY->GetName(), Text(L"IDSX_Y"));
    EXPECT_EQ(pY->GetShortName(), Text(L"IDSX_SHORT_Y"));
    EXPECT_EQ(pX->m_sUnits, Text(L"IDSX_DEFAULT_UNITS"));
    // Fixed styles, unlike those of a run made by the new data set command, which picks the least
    // used ones.
    EXPECT_EQ(pX->m_ePPStyle, 9);
    EXPECT_EQ(pY->m_ePPStyle, 8);
    EXPECT_EQ(pX->m_Color, GXColor::GetDefaultNewColumnColor(0, 0));
    EXPECT_EQ(pY->m_Color, GXColor::GetDefaultNewColumnColor(0, 1));
    // The default name is already taken by the first set, so the second gets " 2" appended.
    EXPECT_EQ(m_pWorld->GetDataSet(m_pWorld->NewDefaultDataSet())->GetName(), Text(L"IDSX_DATA_SET") + L" 2");
    EXPECT_TRUE(UndoLabels().empty());
}

TEST_F(GDataWorldMessagesTest, NewDataSetCommandMakesAPlainRunShownExpandedWithOneUndoStep)
{
    struct SCase
    {
        const char* m_pWhat;
        bool m_bTemplate;
        bool m_bWithFFT;
    };
    for (const SCase& c :
         {SCase{"default data set asked for", true, false}, SCase{"no data set to copy", false, false},
          SCase{"only an FFT data set", false, true}})
    {
        // The three cases take different ways to the same result: the preference asks for the
        // default set, or there is nothing to copy, or the one set present is an FFT set and does
        // not serve as a pattern.
        Prefs()->m_bNewDataSetTemplate = c.m_bTemplate;
        if (c.m_bWithFFT)
            m_pWorld->AddNewDataSet(L"FFT")->m_bFFT = true;
        // Clears steps left by the setup and the previous case, so the labels compared below come
        // from this command alone.
        Brain()->m_UndoStack.clear();
        GDataSet* pSet = nullptr;
        // The address of the pointer is the payload, and the command writes the new data set
        // through it. The answer is 0 even though the command was carried out.
        EXPECT_EQ(m_pWorld->Message(GMsg::kNewDataSet, &pSet), 0) << c.m_pWhat;
        ASSERT_NE(pSet, nullptr) << c.m_pWhat;
        EXPECT_EQ(m_pWorld->GetChildPtrList().back(), pSet);
        EXPECT_FALSE(pSet->m_bAutoCreated) << c.m_pWhat;
        EXPECT_FALSE(pSet->m_bLatest);
        EXPECT_TRUE(pSet->IsVisible());
        EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_NEWDATASET")})) << c.m_pWhat;
        // Coloured and marked as the next run: styles are the least used ones, not 9 and 8.
        const unsigned long nSets = static_cast<unsigned long>(m_pWorld->GetNumChildren());
        const GColumn* pX = pSet->GetColumnByIndex(0);
        const GColumn* pY = pSet->GetColumnByIndex(1);
        EXPECT_EQ(pX->m_Color, GXColor::GetDefaultNewColumnColor(nSets - 1, 0));
        EXPECT_EQ(pY->m_Color, GXColor::GetDefaultNewColumnColor(nSets - 1, 1));
        EXPECT_EQ(pX->m_ePPStyle, 1);
        EXPECT_EQ(pY->m_ePPStyle, 2);
        EXPECT_TRUE(pY->m_bUserEditable && pY->m_bUserCreated && !pY->m_bProtected);
        const MCDataBrowserSource& outline = *Browser()->Controller()->outlineViewSource();
        // The new set must be among the expanded items, so its columns show at once. The rows of
        // the outline must also match the data world's own list.
        const std::vector<uint64_t>& vExpanded = outline.expandedItemIDs();
        EXPECT_NE(std::find(vExpanded.begin(), vExpanded.end(), pSet->GetID()), vExpanded.end());
        EXPECT_EQ(outline.itemIDs(), m_pWorld->GetExposedDeepChildIDVector(true, true));
        // Empties the tree so that the next case starts without data sets. pSet must not be used
        // after this.
        m_pWorld->DestroyDataWorld();
    }

    // A null payload is accepted when the caller does not need the new set. The last pass emptied
    // the tree, so one child remains.
    EXPECT_EQ(m_pWorld->Message(GMsg::kNewDataSetFromBrowser, nullptr), 0);
    EXPECT_EQ(m_pWorld->GetNumChildren(), 1u);
}

TEST_F(GDataWorldMessagesTest, ShowingAndHidingReachTheColumnsWithOneUndoStepAndAnnounceIt)
{
    GDataSet* pRun = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pX = pRun->AddNewColumn(L"X");
    ProbeDataSet* pProbe = AddProbe(L"Probe");
    // Show and hide take the address of a data set name as payload, not an ID.
    cppstring sName = L"Run 1";
    EXPECT_EQ(m_pWorld->Message(GMsg::kHideDataSet, &sName), 0);
    EXPECT_FALSE(pRun->IsVisible());
    EXPECT_FALSE(pX->IsVisible());
    EXPECT_EQ(m_pWorld->GetShowableDataSetNames(), (std::vector<cppstring>{L"Run 1"}));
    EXPECT_EQ(pProbe->m_vVisibilityIDs, (std::vector<uint64_t>{pRun->GetID()}));
    // The undo step, whose snapshot writes the data sets without their cells, comes before the change.
    const std::vector<GMsg::EMessage> vAnnounced{GMsg::kLeaveCellsOutOfDocuments,
                                                 GMsg::kWriteYourself,
                                                 GMsg::kWriteCellsInDocuments,
                                                 GMsg::kUndoHistoryChanged,
                                                 GMsg::kDataSetVisibilityChanged,
                                                 GMsg::kRefreshGraphHelpers,
                                                 GMsg::kRefresh};
    // Compares the whole sequence, so an extra message or a changed order fails. The probe hears
    // it because hiding Run 1 is announced to its sibling as well.
    EXPECT_EQ(pProbe->m_vHeard, vAnnounced);

    // Sent to the application's brain this time, from where it must reach the data world.
    EXPECT_EQ(GetAppBrain()->Message(GMsg::kShowDataSet, &sName), 0);
    EXPECT_TRUE(pRun->IsVisible());
    EXPECT_TRUE(pX->IsVisible());
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_HIDE_DATASET"), Text(L"IDSX_SHOW_DATASET")}));

    // An unknown name and a null payload are ignored: the answer is 0 and no undo step is added.
    cppstring sNobody = L"Nobody";
    EXPECT_EQ(m_pWorld->Message(GMsg::kShowDataSet, &sNobody), 0);
    EXPECT_EQ(m_pWorld->Message(GMsg::kShowDataSet, nullptr), 0);
    // The direct call hides the set but records nothing, so the labels stay at the two from the
    // messages.
    m_pWorld->ShowOrHideDataSet(L"Run 1", false, false);
    EXPECT_FALSE(pRun->IsVisible());
    EXPECT_EQ(UndoLabels().size(), 2u);
}

TEST_F(GDataWorldMessagesTest, EmptyAutoCreatedDataSetsGoOneAtATime)
{
    // Four auto-created sets: one with a value, an empty one, an empty one marked latest, and
    // another empty one. The value and the latest mark each protect their set.
    GDataSet* pData = m_pWorld->GetDataSet(m_pWorld->NewDefaultDataSet());
    pData->GetColumnByIndex(0)->AddValueCell(1.0);
    GDataSet* pFirst = m_pWorld->GetDataSet(m_pWorld->NewDefaultDataSet());
    GDataSet* pLatest = m_pWorld->GetDataSet(m_pWorld->NewDefaultDataSet());
    pLatest->m_bLatest = true;
    m_pWorld->NewDefaultDataSet();
    // Kept because the object is gone after the first call, and the lookup by ID must then give
    // null.
    const uint64_t nFirstID = pFirst->GetID();

    // Each call removes at most one set, the earliest candidate first. The count goes from 4 to 3
    // to 2, and the third call finds nothing and returns false.
    EXPECT_TRUE(m_pWorld->DeleteEmptyAutoCreatedDataSets());
    EXPECT_EQ(m_pWorld->GetDataSet(nFirstID), nullptr);
    EXPECT_EQ(m_pWorld->GetNumChildren(), 3u);
    EXPECT_TRUE(m_pWorld->DeleteEmptyAutoCreatedDataSets());
    EXPECT_FALSE(m_pWorld->DeleteEmptyAutoCreatedDataSets());
    EXPECT_EQ(m_pWorld->GetDataSetIDs(), (std::vector<uint64_t>{pData->GetID(), pLatest->GetID()}));
}

TEST_F(GDataWorldMessagesTest, ColumnsAreAddedToANamedDataSet)
{
    m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pColumn = m_pWorld->AddNewColumn(L"Run 1", L"Force");
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(m_pWorld->GetColumn(L"Run 1|Force"), pColumn);
    // An unknown data set name gives null; no column is put into another set instead.
    EXPECT_EQ(m_pWorld->AddNewColumn(L"Run 2", L"Force"), nullptr);
    EXPECT_EQ(GDataWorld::FactoryCreate(kStdObjectTypeDataWorld, m_pWorld), nullptr);
}
} // namespace
