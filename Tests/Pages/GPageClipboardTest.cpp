/*
 * Exercises copying, cutting, pasting and dropping on a page by reading and editing the markup
 * that passes through the pasteboard. Copy selects objects and sends the page kEditCopy, Markup
 * reads the result back, and a test then pastes it with DoEditPaste or hands an altered string
 * straight to AcceptClipData. The document's file ID string is shared state: SetUp gives it a
 * known value, and changing it between copy and paste makes the same page act as another document.
 * Data sets live in the data world rather than on the page, so their IDs are gathered in
 * m_vDataSets and TearDown deletes them.
 */
#include "Pages/GPage.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphWithBins.h"
#include "PageTestSupport.h"
#include "Pages/GUITextEdit.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Views/GXPageView.h"
#include "Support/ElementContent.h"
#include "Support/StTraceCapture.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The pasteboard type that holds the objects' markup. Asking GPasteboard::Has for it tells whether
// a copy or cut wrote anything, whatever plain text lies beside it.
const cppstring ksMarkupType = L"QBX_pboardType_PageObjectsMarkup";

// Steps on by one character after a hit, so overlapping hits count: "aa" is found twice in "aaa".
// Counting a start tag such as <PageText> counts elements, since the end tag </PageText> does not
// contain it.
std::size_t Count(const cppstring& sText, const cppstring& sPart)
{
    std::size_t n = 0;
    for (std::size_t i = sText.find(sPart); i != cppstring::npos; i = sText.find(sPart, i + 1))
        ++n;
    return n;
}

class GPageClipboardTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        GPasteboard::Clear();
        // Saved before it is overwritten, so that TearDown can put the document's own ID back for
        // the tests that follow.
        m_sFileID = Document()->m_sFileIDString;
        Document()->m_sFileIDString = L"this-document";
    }
    void TearDown() override
    {
        Document()->m_sFileIDString = m_sFileID;
        GPasteboard::Clear();
        // Has to come before the base TearDown, as the deletion still reaches the data world
        // through Brain().
        for (uint64_t nID : m_vDataSets)
            GStdObject::DeleteObject(Brain()->m_pDataWorld, nID);
        PageTest::TearDown();
    }

    GUITextEdit* AddText(const GRealRect& bounds, const cppstring& sText)
    {
        auto* pText = Create<GUITextEdit>(kStdObjectTypePageText);
        pText->SetText(sText);
        pText->SetXBounds(bounds);
        return pText;
    }
    // Columns are named after the set, so AddDataSet(L"Run", 2) gives "Run column 0" and "Run
    // column 1". With nColumns 0 the set starts empty, for a test that adds its own columns. The
    // set's ID is recorded for TearDown.
    GDataSet* AddDataSet(const cppstring& sName, std::size_t nColumns)
    {
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(sName);
        for (std::size_t i = 0; i < nColumns; ++i)
            pSet->AddNewColumn(sName + L" column " + GTextUtils::LongToCPPString(int64_t(i)));
        m_vDataSets.push_back(pSet->GetID());
        return pSet;
    }
    // Does not report whether the type was there, so a test about missing markup asks
    // GPasteboard::Has instead.
    cppstring Markup() const
    {
        cppstring sMarkup;
        GPasteboard::Get(ksMarkupType, &sMarkup);
        return sMarkup;
    }
    std::vector<GUIObject*> Objects() const { return Page()->GetGUIObjectPtrVector(); }
    // Clears the old selection first, then sets the flag on the given objects directly. That way a
    // helper can be selected without its graph, and what an earlier step left selected does not
    // get into the copy.
    void Copy(const std::vector<GUIObject*>& vObjects)
    {
        Page()->SelectAll(false);
        for (GUIObject* pObject : vObjects)
            pObject->m_bSelected = true;
        Page()->Message(GMsg::kEditCopy, nullptr);
    }

    std::vector<uint64_t> m_vDataSets;
    cppstring m_sFileID;
};
} // namespace

TEST_F(GPageClipboardTest, CopyWritesHeadersObjectsAndSixStopsInOrderBesideTheText)
{
    GUITextEdit* pText = AddText(GRealRect(1, 1, 3, 2), L"Hello");
    Copy({pText});
    const cppstring sMarkup = Markup();
    // The test page is 8 wide and 6 high, written as left, top, right and bottom. Other tests
    // replace this very text to pretend that the markup came from another page size.
    const std::size_t nBounds = sMarkup.find(L"<CurrentPageBounds>0 0 8 6</CurrentPageBounds>");
    const std::size_t nFileID = sMarkup.find(L"<FileIDString>this-document</FileIDString>");
    const std::size_t nObject = sMarkup.find(L"<PageText>");
    const cppstring vStops[] = {L"End of GUIObjects", L"End of CurveFit FunctionModels",
                                L"End of DataWorld Objects", L"End of SourceServer Objects"};
    // Asserting the first position is enough. npos is the largest value, so a missing file ID
    // fails the second comparison below, and a missing object makes the first search in the loop
    // start at npos and find nothing.
    ASSERT_NE(nBounds, cppstring::npos);
    EXPECT_LT(nBounds, nFileID);
    EXPECT_LT(nFileID, nObject);
    std::size_t nLast = nObject;
    // Each search starts where the previous stop was found, so a stop that is present but out of
    // order is not found and ends the test.
    for (const cppstring& sStop : vStops)
    {
        const std::size_t nAt = sMarkup.find(L"<Stop>" + sStop, nLast);
        ASSERT_NE(nAt, cppstring::npos);
        nLast = nAt;
    }
    // Four names are looked up but six stops are written: "End of DataWorld Objects" stands there
    // twice, and a count of the names alone would not show the sixth.
    EXPECT_EQ(Count(sMarkup, L"<Stop>"), 6u);
    EXPECT_EQ(Count(sMarkup, L"End of DataWorld Objects"), 2u);
    cppstring sText;
    ASSERT_TRUE(GPasteboard::Get(GPasteboard::ksPlainTextType, &sText));
    EXPECT_EQ(sText, L"Hello");
}

TEST_F(GPageClipboardTest, AHelperCopiedWithoutItsGraphStaysOutOfTheMarkup)
{
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    auto* pHelper = Create<GUIHelper>(kStdObjectTypePageHelperDataStatistics);
    pGraph->AddSubordinateObject(pHelper);

    // Both are selected here, and one element of each kind must come out: the helper must not be
    // written once for its graph and again for its own selection.
    Copy({pGraph, pHelper});
    EXPECT_EQ(Count(Markup(), L"<PageGraphCartesian>"), 1u);
    EXPECT_EQ(Count(Markup(), L"<PageHelperDataStatistics>"), 1u);

    // The pasteboard still holds the markup of the copy before. The check therefore also shows
    // that a copy with nothing to write takes the old markup away instead of leaving it to be
    // pasted.
    Copy({pHelper});
    EXPECT_FALSE(GPasteboard::Has(ksMarkupType));
}

TEST_F(GPageClipboardTest, CutWithOnlyLockedObjectsSelectedDoesNothing)
{
    GUITextEdit* pText = AddText(GRealRect(1, 1, 3, 2), L"Locked");
    pText->m_bLocked = true;
    pText->m_bSelected = true;
    // SetUp emptied the pasteboard, so missing markup afterwards means that the cut wrote none.
    // The object must stay and the undo stack must not get a step for a cut that changed nothing.
    Page()->DoEditCut();
    EXPECT_FALSE(GPasteboard::Has(ksMarkupType));
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(GPageClipboardTest, PastesIntoTheSamePageStepAwayAndEndSelectedAlone)
{
    GUITextEdit* pText = AddText(GRealRect(1, 1, 3, 2), L"Original");
    Copy({pText});
    // Both pastes read the same markup, whose bounds stay 1 1 3 2, yet they must not land on each
    // other. The step is 0.25 a paste: left goes from 1 to 1.25 and then to 1.5.
    Page()->DoEditPaste();
    Page()->DoEditPaste();
    const std::vector<GUIObject*> vObjects = Objects();
    ASSERT_EQ(vObjects.size(), 3u);
    ExpectRect(vObjects[1]->GetXBounds(), GRealRect(1.25, 1.25, 3.25, 2.25));
    ExpectRect(vObjects[2]->GetXBounds(), GRealRect(1.5, 1.5, 3.5, 2.5));
    EXPECT_NE(vObjects[1]->GetID(), pText->GetID());
    EXPECT_NE(vObjects[2]->GetID(), vObjects[1]->GetID());
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{vObjects[2]->GetID()});
    EXPECT_EQ(dynamic_cast<GUITextEdit*>(vObjects[2])->GetSelectedTabText(), L"Original");
    ASSERT_EQ(Brain()->m_UndoStack.size(), 2u);
    // Taken before the paste: the page as it was.
    EXPECT_EQ(Count(Brain()->m_UndoStack.back().m_sSnapshot, L"<PageText>"), 2u);
}

TEST_F(GPageClipboardTest, ColumnsComeOnlyFromAnotherDocument)
{
    GDataSet* pSet = AddDataSet(L"Run", 2);
    auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->AddDataSet(pSet->GetID(), 0);
    Copy({pTable});
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    // Counted with "Run" already in the world, so that a change in this number comes from a paste.
    const std::size_t nSets = pWorld->GetNumChildren();

    // The file ID in the markup is still the document's own, so the pasted table can go on showing
    // the existing columns and no data set is added.
    Page()->DoEditPaste();
    EXPECT_EQ(pWorld->GetNumChildren(), nSets);

    // The markup on the pasteboard keeps "this-document", so from here on the two IDs differ and
    // the paste has to bring the columns along.
    Document()->m_sFileIDString = L"another-document";
    GDataSet* pEmpty = pWorld->AddNewDataSet(L"Empty");
    pEmpty->m_bAutoCreated = true;
    // The ID is taken before the paste because the paste deletes this empty, auto-created set, and
    // pEmpty must not be used after that.
    const uint64_t nEmptyID = pEmpty->GetID();
    Page()->DoEditPaste();
    EXPECT_EQ(pWorld->GetDataSet(nEmptyID), nullptr);
    // "Empty" adds one set, the paste adds one and deletes "Empty", which leaves nSets + 1. The
    // new set is then read as the last child of the world.
    ASSERT_EQ(pWorld->GetNumChildren(), nSets + 1);
    auto* pPasted = dynamic_cast<GDataSet*>(pWorld->GetChildPtrList().back());
    ASSERT_NE(pPasted, nullptr);
    m_vDataSets.push_back(pPasted->GetID());
    EXPECT_NE(pPasted->GetID(), pSet->GetID());
    EXPECT_EQ(pPasted->GetColumnIDs(true).size(), 2u);
    EXPECT_EQ(pSet->GetColumnIDs(true).size(), 2u);
}

// A graph reported its fit's model among its columns, and a data set asked for one of its objects wrote all
// of them: another document received the curve-fit data set, every model in it, a second time, and columns
// no copied object shows.
TEST_F(GPageClipboardTest, AGraphBringsTheColumnsItShowsAndNoModelIntoAnotherDocument)
{
    GDataSet* pSet = AddDataSet(L"Run", 3);
    const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
    GDataSet* pFits = GDataSet::GetOrCreateCurveFitDataSet();
    // The curve-fit set is fetched or created by a static method, not by AddDataSet, so its ID has
    // to be recorded here for TearDown.
    m_vDataSets.push_back(pFits->GetID());
    const GFunctionModel* pShown = pFits->AddNewFunctionModel(L"Shown");
    pFits->AddNewFunctionModel(L"Elsewhere");
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    // The graph shows columns 0 and 1 and the model "Shown". Column 2 and the model "Elsewhere"
    // are in the same two data sets but not on the graph, and they must not travel with it.
    pGraph->SetBaseColumnID(static_cast<unsigned long>(vColumns[0]), true);
    pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
    pGraph->AppendTraceID(static_cast<unsigned long>(pShown->GetID()),
                          static_cast<unsigned long>(vColumns[0]));
    Copy({pGraph});
    const cppstring sMarkup = Markup();
    // Looks only at what follows the curve-fit stop, so that a model written in the sections
    // before it does not count. Were the stop missing, substr would throw, as npos lies past the
    // end.
    const cppstring sSections = sMarkup.substr(sMarkup.find(L"End of CurveFit FunctionModels"));
    EXPECT_EQ(Count(sSections, L"<FunctionModel>"), 0u);
    EXPECT_EQ(Count(sSections, L"<DataColumn>"), 2u);

    Document()->m_sFileIDString = L"another-document";
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    const std::size_t nSets = pWorld->GetNumChildren();
    Page()->DoEditPaste();
    ASSERT_EQ(pWorld->GetNumChildren(), nSets + 1);
    auto* pPasted = dynamic_cast<GDataSet*>(pWorld->GetChildPtrList().back());
    ASSERT_NE(pPasted, nullptr);
    m_vDataSets.push_back(pPasted->GetID());
    // With 0 as its second argument rfind tests the very start of the name, so npos means that the
    // pasted set is not named like a curve-fit set.
    EXPECT_EQ(pPasted->GetName().rfind(GDataSet::k_sCurveFitDataSetName, 0), cppstring::npos);
    EXPECT_EQ(pPasted->GetColumnIDs(true).size(), 2u);
    EXPECT_EQ(pFits->GetNumChildren(), 2u);
}

// A formula that reads itself, or a ring of formulas, as a damaged document may hold them: the copy still
// ends, with each column the graph's column reads once, and nothing the graph does not depend on.
TEST_F(GPageClipboardTest, ACopiedFormulaThatReadsItselfOrARingEndsWithWhatItReads)
{
    // The expected numbers follow from what "A" reads. In the first case it reads itself and X:
    // columns A and X, with one calculated source. In the second A reads B and X while B reads A:
    // columns A, B and X, with two sources. X is also the graph's base and still counts once.
    const struct
    {
        const wchar_t* m_pName;
        const wchar_t* m_pShownsEquation;
        std::size_t m_nColumns;
        std::size_t m_nSources;
    } cases[] = {
        {L"ReadsItself", L"\"A\"+\"X\"", 2, 1},
        {L"RingThroughB", L"\"B\"+\"X\"", 3, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        GDataSet* pSet = AddDataSet(c.m_pName, 0);
        GColumn* pX = pSet->AddNewColumn(L"X");
        pSet->AddNewColumn(L"Unused");
        GColumn* pA = pSet->AddNewCalcColumn(L"A", L"A", L"", L"2*\"X\"");
        pSet->AddNewCalcColumn(L"B", L"B", L"", L"\"A\"+1");
        pSet->AddNewCalcColumn(L"FromUnused", L"F", L"", L"\"Unused\"+1");
        auto* pSource = dynamic_cast<GCalcColumnSource*>(pA->GetDataSourcePtr());
        ASSERT_NE(pSource, nullptr);
        // "A" is created with the harmless equation 2*"X" and gets the circular one here, when "B"
        // exists and can be named.
        pSource->SetEquation(c.m_pShownsEquation);
        auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
        pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
        pGraph->AppendTraceID(static_cast<unsigned long>(pA->GetID()), 0);

        Copy({pGraph});
        const cppstring sMarkup = Markup();
        const cppstring sSections = sMarkup.substr(sMarkup.find(L"End of CurveFit FunctionModels"));
        EXPECT_EQ(Count(sSections, L"<DataColumn>"), c.m_nColumns);
        EXPECT_EQ(Count(sSections, L"<CalcColumnSource2>"), c.m_nSources);
        // The text "Unused" is also part of the name "FromUnused", so this one count covers the
        // unread column and the formula that reads it.
        EXPECT_EQ(Count(sSections, L"Unused"), 0u);
        GStdObject::DeleteObject(Page(), pGraph->GetID());
    }
}

TEST_F(GPageClipboardTest, ObjectsFromAPageTwiceAsWideHalveAcross)
{
    GUITextEdit* pText = AddText(GRealRect(4, 1, 8, 3), L"Wide");
    Copy({pText});
    cppstring sMarkup = Markup();
    // Claims a source page 16 wide. Against the real width of 8 the horizontal factor is 8 / 16 =
    // 0.5, so 4 to 8 becomes 2 to 4. Both heights are 6, so 1 to 3 stays.
    GTextUtils::StringReplace(&sMarkup, L"0 0 8 6", L"0 0 16 6");
    // With the original gone, the pasted text is the one object on the page and can be read as
    // Objects()[0].
    GStdObject::DeleteObject(Page(), pText->GetID());
    ASSERT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
    ASSERT_EQ(Objects().size(), 1u);
    ExpectRect(Objects()[0]->GetXBounds(), GRealRect(2, 1, 4, 3));
}

// Bounds that are not four numbers name no page to scale from: a side that is no number never counts as 0.
TEST_F(GPageClipboardTest, MarkupWithoutReadablePageBoundsPastesUnscaled)
{
    // The cases are a missing element, a side that is no number, three numbers, five numbers and
    // an empty element. In each of them the object must keep the bounds it was copied with.
    const struct
    {
        const wchar_t* m_pBounds; // null: the element left out
    } kCases[] = {{nullptr}, {L"1 1 x 6"}, {L"0 0 16"}, {L"0 0 16 6 7"}, {L""}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.m_pBounds != nullptr ? GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pBounds)
                                            : std::string("no element"));
        GUITextEdit* pText = AddText(GRealRect(4, 1, 6, 3), L"No bounds");
        Copy({pText});
        cppstring sMarkup = Markup();
        const cppstring sEnd = L"</CurrentPageBounds>";
        // Without bounds, the text from the start through the end tag is cut away. This leaves the
        // file ID and the objects, which come after the bounds.
        if (c.m_pBounds == nullptr)
            sMarkup.erase(0, sMarkup.find(sEnd) + sEnd.size());
        else
            GTextUtils::StringReplace(&sMarkup, L">0 0 8 6<", cppstring(L">") + c.m_pBounds + L"<");
        GStdObject::DeleteObject(Page(), pText->GetID());
        ASSERT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
        ASSERT_EQ(Objects().size(), 1u);
        ExpectRect(Objects()[0]->GetXBounds(), GRealRect(4, 1, 6, 3));
        GStdObject::DeleteObject(Page(), Objects()[0]->GetID());
    }
}

TEST_F(GPageClipboardTest, OtherKindsAndEmptyMarkupAreRefusedWithoutAnUndoStep)
{
    // An empty string is refused though its kind is right, and a string with a page element is
    // refused because its kind is wrong. Neither may leave an undo step behind.
    cppstring sEmpty;
    cppstring sText = L"<PageText></PageText>";
    EXPECT_FALSE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sEmpty));
    EXPECT_FALSE(Page()->AcceptClipData(kDataTypeText, &sText));
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

// Markup cut off anywhere still pastes the objects that were whole, takes one undo step and leaves the
// page's own objects alone.
TEST_F(GPageClipboardTest, DamagedMarkupPastesWhatItCanAndLosesNothing)
{
    GUITextEdit* pFirst = AddText(GRealRect(1, 1, 3, 2), L"First");
    GUITextEdit* pSecond = AddText(GRealRect(4, 3, 6, 4), L"Second");
    Copy({pFirst, pSecond});
    const cppstring sWhole = Markup();
    // Starts one character past the first end tag, which gives the end of the second text.
    const std::size_t nSecondEnd = sWhole.find(L"</PageText>", sWhole.find(L"</PageText>") + 1);
    ASSERT_NE(nSecondEnd, cppstring::npos);
    // Lengths at which the markup is cut. 20 ends before an object begins, so nothing is pasted.
    // 30 past the first <PageText> ends inside that element, which still gives one object, and 5
    // before the second end tag gives two. The last cut lies behind both objects.
    const struct
    {
        std::size_t m_nLength;
        std::size_t m_nPasted;
    } cases[] = {
        {20, 0},
        {sWhole.find(L"<PageText>") + 30, 1},
        {nSecondEnd - 5, 2},
        {sWhole.size() - 10, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_nLength);
        Brain()->m_UndoStack.clear();
        cppstring sCut = sWhole.substr(0, c.m_nLength);
        // The paste reports success and records its undo step even for the first cut, where no
        // object comes out.
        EXPECT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sCut));
        EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
        EXPECT_EQ(Objects().size(), 2 + c.m_nPasted);
        EXPECT_EQ(pFirst->GetSelectedTabText(), L"First");
        EXPECT_EQ(pSecond->GetSelectedTabText(), L"Second");
        // The selection is what the paste made, and removing it brings the page back to two
        // objects for the next case. Copy had selected both originals, so this relies on the paste
        // deselecting them even when it adds nothing.
        for (uint64_t nID : Page()->GetSelectedObjectIDs())
            GStdObject::DeleteObject(Page(), nID);
    }
}

TEST_F(GPageClipboardTest, UnknownElementsAreSkippedAndCollidingIDsRenewed)
{
    GUITextEdit* pText = AddText(GRealRect(1, 1, 3, 2), L"Known");
    Copy({pText});
    cppstring sMarkup = Markup();
    const std::size_t nObject = sMarkup.find(L"<PageText>");
    // Put directly before the known object, so a reader that stopped at an unknown element or lost
    // its place in the nested one would miss the text behind it.
    sMarkup.insert(nObject, L"<NoSuchElement><Inner>7</Inner></NoSuchElement>\n");
    ASSERT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
    const std::vector<GUIObject*> vObjects = Objects();
    ASSERT_EQ(vObjects.size(), 2u);
    // The original is still on the page under the ID in the markup. The pasted text must get
    // another, and the old ID must go on leading to the original.
    EXPECT_NE(vObjects[1]->GetID(), pText->GetID());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(pText->GetID()), pText);
    EXPECT_EQ(dynamic_cast<GUITextEdit*>(vObjects[1])->GetSelectedTabText(), L"Known");
    EXPECT_FALSE(vObjects[0]->IsTagged());
    EXPECT_FALSE(vObjects[1]->IsTagged());
}

namespace
{
// The content of the first element of the name inside the first element of the kind in the markup.
cppstring FieldIn(const cppstring& sMarkup, const cppstring& sElement, const cppstring& sField)
{
    // Searching from the element's start tag passes over fields of the same name in earlier
    // elements. A field that is not found gives an empty string.
    const auto [nStart, nEnd] = ElementContentSpan(sMarkup, sField, sMarkup.find(L"<" + sElement + L">"));
    return nStart == cppstring::npos ? cppstring() : sMarkup.substr(nStart, nEnd - nStart);
}

// Replaces only the content between the field's tags, so the new value may be longer or shorter.
// It returns nothing because ASSERT_NE needs a void function; a failure there leaves this
// function, not the calling test.
void SetFieldIn(cppstring& sMarkup, const cppstring& sElement, const cppstring& sField,
                const cppstring& sValue)
{
    const auto [nStart, nEnd] = ElementContentSpan(sMarkup, sField, sMarkup.find(L"<" + sElement + L">"));
    ASSERT_NE(nStart, cppstring::npos);
    sMarkup.replace(nStart, nEnd - nStart, sValue);
}
} // namespace

// Pasted objects whose subordinate links name themselves, each other or nothing stand on their own: the paste
// gives them new IDs and their links follow, so the check comes after.
TEST_F(GPageClipboardTest, PastedObjectsWithBadSubordinateLinksStandOnTheirOwn)
{
    GDataSet* pSet = AddDataSet(L"Run", 2);
    const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pGraph->SetXBounds(GRealRect(0.5, 0.5, 4, 3));
    pGraph->SetBaseColumnID(static_cast<unsigned long>(vColumns[0]), true);
    pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
    auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->SetColumnIDList(vColumns, true);
    pTable->SetXBounds(GRealRect(4.5, 0.5, 7, 3));
    Copy({pGraph, pTable});
    const cppstring sWhole = Markup();
    const cppstring sGraphID = FieldIn(sWhole, L"PageGraphCartesian", L"ID");
    const cppstring sTableID = FieldIn(sWhole, L"PageTable", L"ID");
    // The links use the IDs in the markup, and "0" stands for no link. A graph naming itself gives
    // one detached object, graph and table naming each other give two, and a table naming an ID
    // nobody has gives one.
    const struct
    {
        const char* m_pName;
        cppstring m_sGraphLink;
        cppstring m_sTableLink;
        std::size_t m_nDetached;
    } cases[] = {
        {"graphOnItself", sGraphID, L"0", 1},
        {"onEachOther", sTableID, sGraphID, 2},
        {"tableOnNoObject", L"0", L"987654321", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        cppstring sMarkup = sWhole;
        // The originals stay on the page under the IDs used here, so a link that did not follow
        // the renewed IDs would lead to an original instead of a pasted object.
        SetFieldIn(sMarkup, L"PageGraphCartesian", L"SubordinateToID", c.m_sGraphLink);
        SetFieldIn(sMarkup, L"PageTable", L"SubordinateToID", c.m_sTableLink);
        // Created anew for each case, so the count below covers this paste alone.
        StTraceCapture trace;
        ASSERT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
        // Pending messages and a drawing come before the checks, so the pasted objects are also
        // used once with whatever links the paste left them.
        GMessenger::DeliverAllPendingMessages();
        auto pTarget = GXDrawingTarget::MakeImage(400, 300);
        GXPageView::Draw(Page(), pTarget->GetContext());
        const std::vector<uint64_t> vPasted = Page()->GetSelectedObjectIDs();
        ASSERT_EQ(vPasted.size(), 2u);
        for (uint64_t nID : vPasted)
        {
            auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
            ASSERT_NE(pObject, nullptr);
            EXPECT_FALSE(pObject->IsSubordinate());
            EXPECT_TRUE(pObject->GetSubordinateObjects(kStdObjectTypeNone).empty());
        }
        EXPECT_EQ(trace.Count(L"stands on its own"), c.m_nDetached)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(trace.Text());
        // Selecting walks every subordinate of the selection.
        Page()->SelectAll(true);
        Page()->SelectAll(false);
        for (uint64_t nID : vPasted)
            GStdObject::DeleteObject(Page(), nID);
    }
    // The two originals are left, so neither the pastes nor the clean-up by selection took them.
    EXPECT_EQ(Objects().size(), 2u);
}

// A pasted histogram whose source element is damaged shows no data set: the paste deletes that set, and
// announces only what is left of the pasted data.
TEST_F(GPageClipboardTest, APastedHistogramWithADamagedSourceLeavesNoDataSetBehind)
{
    GDataSet* pRun = AddDataSet(L"Run", 2);
    const std::vector<uint64_t> vColumns = pRun->GetColumnIDs(true);
    for (uint64_t nID : vColumns)
        dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID))->SetCellRangeValues(0, {1, 2, 2, 3});
    auto* pGraph = Create<GUIGraphWithBins>(kStdObjectTypePageGraphHistogram);
    pGraph->SetXBounds(GRealRect(0.5, 0.5, 4, 3));
    pGraph->InitGraphDataSource();
    pGraph->AddDataObjects(&vColumns);
    // The data set ID is checked after the pending messages have been delivered, so the histogram
    // has had its chance to set itself up before it is copied.
    GMessenger::DeliverAllPendingMessages();
    ASSERT_NE(pGraph->GetDataSetID(), 0u);
    Copy({pGraph});
    const cppstring sWhole = Markup();
    const cppstring sRunColumn = GTextUtils::LongToCPPString(static_cast<int64_t>(vColumns[0]));
    // The first case gives the source an ID that does not match the rest of the markup. The second
    // makes its outputs name a column of "Run" twice, written as the count 2 and then the IDs,
    // which puts the user's own data in reach of the paste's deletion.
    const struct
    {
        const char* m_pName;
        const wchar_t* m_pField;
        cppstring m_sValue;
    } cases[] = {
        {"sourceOfAnotherID", L"ID", L"987654"},
        {"outputsNamingTheRun", L"BulkSourceOutIDs", L"2 " + sRunColumn + L" " + sRunColumn + L" "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Remembered so that the end of the loop can delete exactly the sets this case added.
        const std::vector<uint64_t> vSetsBefore = Brain()->m_pDataWorld->GetDataSetIDs();
        cppstring sMarkup = sWhole;
        SetFieldIn(sMarkup, L"HistogramSource", c.m_pField, c.m_sValue);
        ASSERT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
        GMessenger::DeliverAllPendingMessages();
        auto pTarget = GXDrawingTarget::MakeImage(400, 300);
        GXPageView::Draw(Page(), pTarget->GetContext());
        EXPECT_TRUE(pTarget->IsValid());
        // "Run" must keep its columns in their order even where the damaged outputs name one of
        // them.
        EXPECT_EQ(pRun->GetColumnIDs(true), vColumns);
        // Every histogram data set there is is shown by a graph.
        for (uint64_t nSetID : Brain()->m_pDataWorld->GetDataSetIDs())
        {
            const GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(nSetID);
            if (!pSet->m_bHistogram)
                continue;
            // A histogram set counts as shown when some graph with bins on the page has its ID.
            // The original graph is still there, so its own set passes as well.
            bool bShown = false;
            for (GUIObject* pObject : Objects())
                if (auto* pBins = dynamic_cast<GUIGraphWithBins*>(pObject))
                    bShown = bShown || pBins->GetDataSetID() == nSetID;
            EXPECT_TRUE(bShown) << "data set " << nSetID;
        }
        for (uint64_t nID : Page()->GetSelectedObjectIDs())
            GStdObject::DeleteObject(Page(), nID);
        GMessenger::DeliverAllPendingMessages();
        for (uint64_t nSetID : Brain()->m_pDataWorld->GetDataSetIDs())
            if (std::find(vSetsBefore.begin(), vSetsBefore.end(), nSetID) == vSetsBefore.end())
                GStdObject::DeleteObject(Brain()->m_pDataWorld, nSetID);
    }
}

TEST_F(GPageClipboardTest, DroppedColumnsMakeOneTableAtTheDropPointInsideThePage)
{
    GDataSet* pSet = AddDataSet(L"Drop", 3);
    std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
    ASSERT_EQ(vColumns.size(), 3u);
    EXPECT_TRUE(Page()->CanAcceptDataType(kDataTypeDataObjects, SRealPoint{1, 1}));
    // Same columns, wrong kind: refused. The single object and single undo step checked further
    // down also show that this call left nothing behind.
    EXPECT_FALSE(Page()->AcceptDragData(kDataTypeText, &vColumns, SRealPoint{1, 1}));

    // Dropped at 7.5 on a page 8 wide, the table would run past the right edge. It has to move
    // left until its right side lies at 8.
    EXPECT_TRUE(Page()->AcceptDragData(kDataTypeDataObjects, &vColumns, SRealPoint{7.5, 1}));
    const std::vector<GUIObject*> vObjects = Objects();
    ASSERT_EQ(vObjects.size(), 1u);
    auto* pTable = dynamic_cast<GUITable*>(vObjects[0]);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetColumnIDVector(), vColumns);
    EXPECT_TRUE(pTable->m_bSelected);
    // A new table is 7 high, taller than the page: it keeps to the page as far as it can.
    const GRealRect b = pTable->GetXBounds();
    EXPECT_LE(b.top, 1);
    EXPECT_DOUBLE_EQ(b.right, 8);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

TEST_F(GPageClipboardTest, APageTakesTextDataObjectsAndMarkupButNotKinds1And3OrAbove7)
{
    // Kinds are given by number, so values on both sides of each accepted range are tried,
    // including 8 just above the last accepted one.
    const std::pair<int32_t, bool> cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true},
                                              {5, true}, {6, true},  {7, true}, {8, false}};
    for (const auto& [nKind, bAccepted] : cases)
        EXPECT_EQ(Page()->CanAcceptDataType(EDataType(nKind), SRealPoint{0, 0}), bAccepted) << nKind;
    // The same kind gets both answers: an ID of 0 does not name the page and is refused, while the
    // page's own ID is accepted.
    EXPECT_FALSE(Page()->ObjectCanAcceptDataType(0, kDataTypeText, SRealPoint{0, 0}));
    EXPECT_TRUE(Page()->ObjectCanAcceptDataType(Page()->GetID(), kDataTypeText, SRealPoint{0, 0}));
}
