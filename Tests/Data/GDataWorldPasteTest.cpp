/*
 * Exercises copying data sets and columns out of the world as text markup and pasting them back,
 * and creating a new data set from an existing one. Most tests build columns through the base
 * fixture, export chosen IDs with Markup, feed the text to DataObjectsFromTextMarkup and look at
 * the result through Pasted. The later tests drive the same work through world messages and the
 * system clipboard. World, source server and undo history are shared within a test, so the order
 * of pastes decides which object Pasted returns and which number a name gets.
 */
#include "Collection/GSourceServer.h"
#include "Data/DataCommandsTestSupport.h"
#include "Data/GHistogramSource.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Support/StTraceCapture.h"

namespace
{
class GDataWorldPasteTest : public DataCommandsTest
{
protected:
    void TearDown() override
    {
        // Sources are removed while the brain and its server are still up, so this must come
        // before the base TearDown. A server of another type makes the cast null and skips the
        // step.
        if (auto* pServer = dynamic_cast<GSourceServer*>(Brain()->GetSourceServer()))
            pServer->DeleteAllNonRUDSources();
        DataCommandsTest::TearDown();
    }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; after a
    // failed export the caller still gets whatever text was written.
    cppstring Markup(const std::vector<uint64_t>& vIDs)
    {
        cppstring sMarkup;
        EXPECT_EQ(m_pWorld->DataObjectsToTextMarkup(vIDs, &sMarkup), 0);
        return sMarkup;
    }
    static std::size_t Count(const cppstring& sText, const cppstring& sPart)
    {
        std::size_t n = 0;
        // The search resumes one character after each hit, so overlapping matches would count too;
        // the tags counted here cannot overlap.
        for (std::size_t at = sText.find(sPart); at != cppstring::npos; at = sText.find(sPart, at + 1))
            ++n;
        return n;
    }
    // Takes the world's last child, so it relies on a paste appending its data set at the end. The
    // cast is unchecked, and after a paste that added nothing this returns an older data set.
    GDataSet* Pasted() const { return static_cast<GDataSet*>(m_pWorld->GetChildPtrList().back()); }
    // Looks at both levels, data sets and their children. Tests call it after exporting a
    // selection, to show that the export leaves no object with its write flag cleared.
    bool EveryWriteFlagSet() const
    {
        for (GStdObject* pSet : m_pWorld->GetChildPtrList())
        {
            if (!pSet->m_bWriteFlag)
                return false;
            for (GStdObject* pChild : pSet->GetChildPtrList())
            {
                if (!pChild->m_bWriteFlag)
                    return false;
            }
        }
        return true;
    }
};

TEST_F(GDataWorldPasteTest, OneColumnTravelsAloneAndPastesAsANewDataSet)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"Time", L"Position", L"Force"});
    GColumn* pPosition = pRun->GetColumnByIndex(1);
    Fill(pPosition, {3, 4});
    // Both flags are set opposite to what the pasted column must have, so the later check proves
    // the paste sets them rather than copying them.
    pPosition->m_bSensorInputColumn = true;
    pPosition->m_bAllowUserDelete = false;
    const cppstring sMarkup = Markup({pPosition->GetID()});
    EXPECT_EQ(sMarkup.find(L"<FileIDString>"), 0u) << std::wstring(sMarkup);
    EXPECT_EQ(Count(sMarkup, L"<DataSet>"), 1u);
    EXPECT_EQ(Count(sMarkup, L"<DataColumn>"), 1u);
    EXPECT_NE(sMarkup.find(L"End of DataSets and Columns"), cppstring::npos);
    EXPECT_TRUE(EveryWriteFlagSet());

    EXPECT_EQ(m_pWorld->DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_EDITPASTE")), 0);
    GDataSet* pPasted = Pasted();
    // Stops the test if nothing was added: Pasted would then return the original, and the checks
    // below would compare it with itself.
    ASSERT_NE(pPasted, pRun);
    EXPECT_EQ(pPasted->GetName(), L"Run 2");
    ASSERT_EQ(pPasted->GetColumnIDs(true).size(), 1u);
    const GColumn* pCopy = pPasted->GetColumnByIndex(0);
    EXPECT_NE(pCopy->GetID(), pPosition->GetID());
    EXPECT_EQ(pCopy->GetValueCellVectorWithNANs(), (std::vector<double>{3, 4}));
    // A pasted column is the user's.
    EXPECT_TRUE(pCopy->m_bAllowUserDelete && pCopy->m_bUserCreated && !pCopy->m_bSensorInputColumn);
    EXPECT_FALSE(pPasted->m_bLatest || pPasted->m_bAutoCreated);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_EDITPASTE")}));
    // The listener gets the data set's ID before its column's, parent first.
    EXPECT_EQ(m_pListener->m_vLastAdded, (std::vector<uint64_t>{pPasted->GetID(), pCopy->GetID()}));
    // The outline shows the pasted objects open and chosen; the note of the new objects that follows the
    // restored state rebuilds it once more, which keeps them so.
    EXPECT_TRUE(Holds(Outline().itemIDs(), pCopy->GetID()));
    EXPECT_EQ(Outline().selectedItemIDs(), (std::vector<uint64_t>{pPasted->GetID(), pCopy->GetID()}));

    // The same markup again: another data set, another name, other IDs.
    m_pWorld->DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_EDITPASTE"));
    EXPECT_EQ(Pasted()->GetName(), L"Run 3");
    EXPECT_NE(Pasted()->GetColumnByIndex(0)->GetID(), pCopy->GetID());

    // Markup without the file ID loses nothing: its first element is a data set like the others.
    const std::size_t nSets = m_pWorld->GetNumChildren();
    // Cutting after the first newline removes the file ID, provided it fills exactly the first
    // line. Without a newline, npos + 1 wraps to 0 and the whole text would be pasted.
    m_pWorld->DataObjectsFromTextMarkup(sMarkup.substr(sMarkup.find(L'\n') + 1), Text(L"IDSX_EDITPASTE"));
    ASSERT_EQ(m_pWorld->GetNumChildren(), nSets + 1);
    EXPECT_EQ(Pasted()->GetName(), L"Run 4");
    EXPECT_EQ(Pasted()->GetColumnIDs(true).size(), 1u);
}

TEST_F(GDataWorldPasteTest, ACalculatedColumnTakesItsInputsAndItsSourceAlong)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"Time", L"X", L"Unused"});
    Fill(pRun->GetColumnByIndex(1), {1, 2, 3});
    GColumn* pDouble = pRun->AddNewCalcColumn(L"Double", L"D", L"", L"2*\"X\"");
    ASSERT_NE(pDouble, nullptr);
    const cppstring sMarkup = Markup({pDouble->GetID()});
    // Two columns for one requested ID: Double itself and X, which its formula reads. Time and
    // Unused stay behind.
    EXPECT_EQ(Count(sMarkup, L"<DataColumn>"), 2u) << std::wstring(sMarkup);
    const std::size_t nStop = sMarkup.find(L"End of DataSets and Columns");
    // The source must follow the end marker. Searching from nStop also fails when the marker is
    // missing, since a search from npos finds nothing.
    EXPECT_NE(sMarkup.find(L"<CalcColumnSource2>", nStop), cppstring::npos) << std::wstring(sMarkup);
    EXPECT_TRUE(EveryWriteFlagSet());

    m_pWorld->DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_EDITPASTE"));
    GDataSet* pPasted = Pasted();
    GColumn* pX = pPasted->GetColumn(L"X");
    GColumn* pCopy = pPasted->GetColumn(L"Double");
    ASSERT_TRUE(pX != nullptr && pCopy != nullptr);
    EXPECT_EQ(pPasted->GetColumn(L"Unused"), nullptr);
    auto* pSource = dynamic_cast<GCalcColumnSource*>(pCopy->GetDataSourcePtr());
    ASSERT_NE(pSource, nullptr);
    EXPECT_NE(pSource, pDouble->GetDataSourcePtr());
    EXPECT_EQ(pSource->GetOutputIDs(), (std::vector<uint64_t>{pCopy->GetID()}));
    // The input must be the pasted X. An ID left as it was in the markup would make the copy
    // calculate from the original data set.
    EXPECT_EQ(pSource->GetInputIDs(), (std::vector<uint64_t>{pX->GetID()}));
}

// The markup was written with the stream's six significant digits.
TEST_F(GDataWorldPasteTest, PastedCellsKeepTheTwelveDigitsASaveKeeps)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"Time"});
    // The first two values have exactly twelve significant digits and return unchanged; a third is
    // cut to 0.333333333333. With six digits the first would return as 3.14159.
    Fill(pRun->GetColumnByIndex(0), {3.14159265358, 2.71828182846, 1.0 / 3.0});
    m_pWorld->DataObjectsFromTextMarkup(Markup({pRun->GetColumnByIndex(0)->GetID()}),
                                        Text(L"IDSX_EDITPASTE"));
    EXPECT_EQ(Pasted()->GetColumnByIndex(0)->GetValueCellVectorWithNANs(),
              (std::vector<double>{3.14159265358, 2.71828182846, 0.333333333333}));
}

TEST_F(GDataWorldPasteTest, AWholeDataSetTravelsWithEveryColumn)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"Time", L"X"});
    pRun->AddNewCalcColumn(L"Double", L"D", L"", L"2*\"X\"");
    // A second data set that was not asked for, so a count of one shows that the export keeps to
    // the selection.
    DataSetWith(L"Other", {L"Y"});
    const cppstring sMarkup = Markup({pRun->GetID()});
    EXPECT_EQ(Count(sMarkup, L"<DataSet>"), 1u);
    EXPECT_EQ(Count(sMarkup, L"<DataColumn>"), 3u);
    EXPECT_TRUE(EveryWriteFlagSet());
}

TEST_F(GDataWorldPasteTest, PastedMarkupMakesOnlySourcesThatDeriveColumns)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"X"});
    cppstring sMarkup = Markup({pRun->GetID()});
    // Both elements follow otherwise valid markup. The paste must add no source for them, name the
    // RUD one in the trace and still deliver the data set.
    sMarkup += L"<RUDTrekpadSource>\n<ID>4242</ID>\n</RUDTrekpadSource>\n"
               L"<SomeDeviceSource>\n<PortName>/dev/ttyS0</PortName>\n</SomeDeviceSource>\n";
    GStdObject* pServer = Brain()->GetSourceServer();
    const std::size_t nSources = pServer->GetNumChildren();
    StTraceCapture traces;
    m_pWorld->DataObjectsFromTextMarkup(sMarkup, Text(L"IDSX_EDITPASTE"));
    EXPECT_EQ(pServer->GetNumChildren(), nSources);
    EXPECT_NE(traces.Text().find(L"RUDTrekpadSource"), std::wstring::npos) << std::wstring(traces.Text());
    EXPECT_EQ(Pasted()->GetName(), L"Run 2");
}

TEST_F(GDataWorldPasteTest, AfterAPasteHistogramDataSetsNoGraphShowsAreGone)
{
    GDataSet* pHistogram = DataSetWith(L"Histogram", {L"Bins"});
    pHistogram->m_bHistogram = true;
    // The ID is kept because the paste deletes this data set, after which pHistogram may no longer
    // be used.
    const uint64_t nHistogramID = pHistogram->GetID();
    GDataSet* pRun = DataSetWith(L"Run", {L"X"});
    m_pWorld->DataObjectsFromTextMarkup(Markup({pRun->GetID()}), Text(L"IDSX_EDITPASTE"));
    EXPECT_EQ(m_pWorld->GetDataSet(nHistogramID), nullptr);
    EXPECT_EQ(Pasted()->GetName(), L"Run 2");
}

TEST_F(GDataWorldPasteTest, CopyAndPasteMessagesGoThroughTheClipboard)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"X"});
    // Starts from an empty clipboard, as text left there by something else could let the first
    // paste succeed.
    GPasteboard::Clear();
    EXPECT_EQ(m_pWorld->Message(GMsg::kPasteDataObjects, nullptr), -1);
    EXPECT_EQ(m_pWorld->Message(GMsg::kCopyDataObjects, nullptr), -1);
    // A null list is an error (-1), while an empty list succeeds (0) but puts no data objects on
    // the clipboard.
    std::vector<uint64_t> vNone;
    EXPECT_EQ(m_pWorld->Message(GMsg::kCopyDataObjects, &vNone), 0);
    EXPECT_FALSE(GDataWorld::OSDataObjectsAvailableInClipboard());

    std::vector<uint64_t> vIDs{pRun->GetID()};
    EXPECT_EQ(m_pWorld->Message(GMsg::kCopyDataObjects, &vIDs), 0);
    EXPECT_TRUE(GDataWorld::OSDataObjectsAvailableInClipboard());
    EXPECT_TRUE(GPasteboard::Has(GPasteboard::ksPlainTextType));
    EXPECT_EQ(m_pWorld->Message(GMsg::kPasteDataObjects, nullptr), 0);
    EXPECT_EQ(Pasted()->GetName(), L"Run 2");
    // One label after a copy and a paste: copying adds no undo step.
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_EDITPASTE")}));
    GPasteboard::Clear();
}

TEST_F(GDataWorldPasteTest, NewDataSetCopiesTheFirstNormalDataSetsStructure)
{
    Prefs()->m_bNewDataSetTemplate = false;
    GDataSet* pRun = DataSetWith(L"Run 1", {L"Time", L"Position"});
    Fill(pRun->GetColumnByIndex(0), {0, 1, 2});
    Fill(pRun->GetColumnByIndex(1), {5, 6, 7});
    pRun->AddNewCalcColumn(L"Velocity", L"v", L"m/s", L"2*\"Position\"");
    // Set on the model so that the check below shows the new data set does not inherit it.
    pRun->m_bLatest = true;
    GDataSet* pNew = nullptr;
    EXPECT_EQ(m_pWorld->Message(GMsg::kNewDataSet, &pNew), 0);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pRun);
    // The suffix goes after the whole name; the 1 already at its end is not counted up.
    EXPECT_EQ(pNew->GetName(), L"Run 1 2");
    EXPECT_EQ(pNew->GetColumnNames(false, false),
              (std::vector<cppstring>{L"Time", L"Position", L"Velocity"}));
    // Structure is copied without cells, and this holds for the calculated column as well.
    for (uint64_t nID : pNew->GetColumnIDs(true))
        EXPECT_EQ(pNew->GetColumn(nID)->GetNumCells(), 0u);
    EXPECT_TRUE(pNew->GetColumn(L"Velocity")->IsUserCalculatedColumn());
    EXPECT_FALSE(pNew->m_bLatest);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_NEWDATASET")}));
    EXPECT_TRUE(Holds(Outline().expandedItemIDs(), pNew->GetID()));
    EXPECT_EQ(pRun->GetColumnByIndex(1)->GetNumCells(), 3u);
}
} // namespace
