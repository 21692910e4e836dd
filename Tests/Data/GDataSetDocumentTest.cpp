/*
 * Checks that a data set survives being written to and read from the document's tagged text, and
 * that its options and messages act on the right objects. Reading tests either build a set, write
 * it and read the text back, or feed hand-written text through ReadSet to reach forms the writer
 * does not produce. Parameterised tests run one body over tables of flags, names and awkward
 * texts. The later tests attach message counters to sets, columns or the current page and then
 * count what a change announces.
 */
#include "Data/GDataSet.h"

#include "DataDocumentTestSupport.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Pages/GPage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class GDataSetDocumentTest : public DataDocumentTest
{
protected:
    // The inner text is wrapped in the DataSet element, so callers give only the tags they care
    // about. They check the result for null before using it.
    GDataSet* ReadSet(const std::wstring& sInner)
    {
        ReadDocumentText(L"<DataSet>\n" + sInner + L"\n</DataSet>\n");
        return OnlySet();
    }
};

// The nine flags in writing order, each by the end of its tag's name.
struct SFlag
{
    const char* m_pName;
    // A pointer to member lets one test body set and compare whichever flag the row names.
    bool GDataSet::*m_pFlag;
};

// The names serve twice: as the end of the tag, so FFT is looked up as DataSetFFT, and as the
// test's name, so they must be unique and consist of letters, digits or underscores.
const SFlag kFlags[] = {
    {"ShowInDataBrowser", &GDataSet::m_bShownInDataBrowser},
    {"Histogram", &GDataSet::m_bHistogram},
    {"FFT", &GDataSet::m_bFFT},
    {"Latest", &GDataSet::m_bLatest},
    {"AutoCreated", &GDataSet::m_bAutoCreated},
    {"StoredRun", &GDataSet::m_bStoredRun},
    {"Prediction", &GDataSet::m_bPrediction},
    {"VideoAnalysis", &GDataSet::m_bVideoAnalysis},
    {"GraphMatch", &GDataSet::m_bGraphMatch},
};

class GDataSetFlagTest : public GDataSetDocumentTest, public ::testing::WithParamInterface<SFlag>
{
};

TEST_P(GDataSetFlagTest, EachFlagComesBackAloneUnderItsOwnTag)
{
    const SFlag& flag = GetParam();
    GDataSet* pSet = AddDataSet(L"Run 1");
    // A new set may have flags on by default, as m_bShownInDataBrowser has when its tag is
    // missing. All are cleared first so that exactly one is on in the text.
    for (const SFlag& other : kFlags)
        pSet->*other.m_pFlag = false;
    pSet->*flag.m_pFlag = true;
    const std::wstring sText = Written(*pSet);
    EXPECT_EQ(Content(sText, std::wstring(L"DataSet") +
                                 std::wstring(flag.m_pName, flag.m_pName + strlen(flag.m_pName))),
              L"1");
    ReadDocumentText(sText);
    GDataSet* pRead = OnlySet();
    ASSERT_NE(pRead, nullptr);
    // Every flag is compared, not just the chosen one, so two flags sharing or swapping a tag
    // would fail. Comparing the member pointers tells which one should be true.
    for (const SFlag& other : kFlags)
        EXPECT_EQ(pRead->*other.m_pFlag, other.m_pFlag == flag.m_pFlag) << other.m_pName;
}

INSTANTIATE_TEST_SUITE_P(Flags, GDataSetFlagTest, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<SFlag>& info) { return info.param.m_pName; });

TEST_F(GDataSetDocumentTest, ElementHoldsItsFieldsMetadataAndChildrenInOrder)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    pSet->m_sComments = L"first line\rsecond";
    pSet->m_sSourceName = L"Interface";
    pSet->SetPosition(7);
    GColumn* pX = ColumnOf({1, 2}, pSet);
    pX->SetName(L"X", false);
    // The model goes in between the two columns, so the text shows whether children are written in
    // their own order or grouped by kind.
    auto* pModel = new GFunctionModel(pSet);
    pModel->SetName(L"Fit", false);
    pSet->AddGData(pModel);
    GColumn* pY = ColumnOf({3}, pSet);
    pY->SetName(L"Y", false);
    // The mark refers to Y by ID, and the Metadata element stands ahead of the columns in the
    // text. Reading must therefore cope with a reference to a column that comes later.
    pSet->AddMetadataElement(GMetadataElement(1, L"kick", {GMetadataColumnInfo(pY->GetID())}, true));

    const std::wstring sText = Written(*pSet);
    std::size_t nLast = 0;
    // Each search starts where the previous tag was found, so a tag that is present but too early
    // counts as missing. This checks the order as well as the content.
    for (const wchar_t* pTag :
         {L"<DataSet>\n", L"<ID>", L"<BroadcastTo>", L"<Visible>", L"<DataSetName>Run 1</DataSetName>",
          L"<DataSetComments>", L"<DataSetPosition>7</DataSetPosition>",
          L"<DataSetSourceName>Interface</DataSetSourceName>", L"<DataSetShowInDataBrowser>",
          L"<DataSetGraphMatch>", L"<Metadata>", L"<DataObjectName>X</DataObjectName>", L"<FunctionModel>",
          L"<DataObjectName>Fit</DataObjectName>", L"</FunctionModel>", L"<DataObjectName>Y</DataObjectName>",
          L"</DataSet>\n"})
    {
        const std::size_t nAt = sText.find(pTag, nLast);
        ASSERT_NE(nAt, std::wstring::npos) << pTag;
        nLast = nAt;
    }
    // The creation time is not written, although text that contains the tag can still be read, as
    // the next test shows.
    EXPECT_EQ(sText.find(L"DataSetCreationTime"), std::wstring::npos);

    ReadDocumentText(sText);
    GDataSet* pRead = OnlySet();
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_sName, L"Run 1");
    // Read with this machine's line ends.
    EXPECT_EQ(pRead->m_sComments, L"first line\nsecond");
    EXPECT_EQ(pRead->m_sSourceName, L"Interface");
    EXPECT_EQ(pRead->GetPosition(), 7);
    ASSERT_EQ(pRead->GetNumChildren(), 3u);
    // Column indexes skip the model: Y is the third child but column 1.
    EXPECT_EQ(pRead->GetColumnByIndex(0)->GetName(), L"X");
    EXPECT_NE(pRead->GetFunctionModel(L"Fit"), nullptr);
    EXPECT_EQ(pRead->GetColumnByIndex(1)->GetName(), L"Y");
    EXPECT_EQ(pRead->GetColumnByIndex(1)->GetNumCells(), 1u);
    GMetadataElement mark;
    // Row 1 lies beyond Y's single cell. The mark is kept there, and the column still has one
    // cell.
    ASSERT_TRUE(pRead->GetMetadata().FindMetadataElementByRowIndex(1, &mark, kMetadataTypeAny));
    EXPECT_EQ(mark.m_sText, L"kick");
    EXPECT_TRUE(pRead->GetMetadata().FindMetadataElementByKey(0, &mark, kMetadataTypeAny));
    EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);
}

TEST_F(GDataSetDocumentTest, MissingTagsLeaveDefaultsAndClashingNamesBecomeUnique)
{
    GDataSet* pRead =
        ReadSet(L"<DataSetName>Run</DataSetName>\n<DataSetCreationTime>12</DataSetCreationTime>\n"
                L"<DataColumn>\n<DataObjectName>T</DataObjectName>\n</DataColumn>\n"
                L"<DataColumn>\n<DataObjectName>T</DataObjectName>\n</DataColumn>");
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(pRead->m_bShownInDataBrowser);
    EXPECT_FALSE(pRead->m_bLatest);
    EXPECT_EQ(pRead->GetColumnByIndex(1)->GetName(), L"T 2");

    // A second set of a name already present.
    std::wistringstream in(L"<DataSet>\n<DataSetName>Run</DataSetName>\n</DataSet>\n");
    GFileIO reader(&in, 0, L"");
    Document()->ReadFromFile(reader);
    ASSERT_EQ(m_pWorld->GetNumChildren(), 2u);
    EXPECT_NE(m_pWorld->GetDataSet(L"Run 2"), nullptr);
}

TEST_F(GDataSetDocumentTest, ColumnsOfTheLatestRunDrawThickWhateverTheySay)
{
    GDataSet* pRead = ReadSet(L"<DataSetLatest>1</DataSetLatest>\n<DataColumn>\n"
                              L"<DataObjectThickLines>0</DataObjectThickLines>\n</DataColumn>");
    // The latest flag of the set wins over the 0 in the column's own tag.
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(pRead->GetColumnByIndex(0)->m_bThickLines);
}

TEST_F(GDataSetDocumentTest, SiblingModelsGoToTheCurveFits)
{
    // The creator decides how models are treated, so it must be set before the text is read.
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    ReadDocumentText(
        L"<DataSet>\n<DataSetName>Run</DataSetName>\n<FunctionModel>\n"
        L"<DataObjectName>Model</DataObjectName>\n<FunctionModelA>3</FunctionModelA>\n</FunctionModel>\n"
        L"<DataColumn>\n<DataObjectName>X</DataObjectName>\n</DataColumn>\n</DataSet>\n");
    GDataSet* pRun = m_pWorld->GetDataSet(L"Run");
    // Passing false only looks for the set and does not make it, so a result here shows that
    // reading created it. Two sets now exist, hence the lookup by name above.
    GDataSet* pFits = GDataSet::GetCurveFitDataSet(false);
    ASSERT_NE(pRun, nullptr);
    ASSERT_NE(pFits, nullptr);
    EXPECT_EQ(pRun->GetFunctionModel(L"Model"), nullptr);
    EXPECT_NE(pFits->GetFunctionModel(L"Model"), nullptr);
    EXPECT_EQ(pRun->GetColumnByIndex(0)->GetName(), L"X") << "the model's other settings are passed over";
}

// ---- Names and texts

struct SNameCase
{
    const char* m_pName;
    const wchar_t* m_pContent;
    const wchar_t* m_pRead;
};

class GDataSetNameTest : public GDataSetDocumentTest, public ::testing::WithParamInterface<SNameCase>
{
};

// The content goes into the tag exactly as listed, so the cases can hold text the writer would not
// produce.
TEST_P(GDataSetNameTest, ReadsItsOlderAndNewerForms)
{
    GDataSet* pRead = ReadSet(std::wstring(L"<DataSetName>") + GetParam().m_pContent + L"</DataSetName>");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_sName, GetParam().m_pRead);
}

// Escapes are undone in a single pass with &amp; first. So &amp;#60; turns into &#60; and then
// into <, while &#38;#60; gives &#60; and stops there, because the result of &#38; is not decoded
// again. The separator bar and the quote are dropped from names.
INSTANTIATE_TEST_SUITE_P(Names, GDataSetNameTest,
                         ::testing::Values(SNameCase{"Escapes", L"R&#38;D &#60;1&#62;", L"R&D <1>"},
                                           SNameCase{"OlderAmpersandFirst", L"&amp;#60;", L"<"},
                                           SNameCase{"WrittenEscapeTextSurvives", L"&#38;#60;", L"&#60;"},
                                           SNameCase{"SeparatorCleaned", L"A|B\"", L"AB"}),
                         [](const ::testing::TestParamInfo<SNameCase>& info) { return info.param.m_pName; });

class GDataSetTextTest : public GDataSetDocumentTest, public ::testing::WithParamInterface<const wchar_t*>
{
};

TEST_P(GDataSetTextTest, NameCommentsSourceAndMarkTextComeBackUnchanged)
{
    const cppstring sText = GetParam();
    GDataSet* pSet = AddDataSet(sText);
    pSet->m_sComments = sText;
    pSet->m_sSourceName = sText;
    GColumn* pColumn = ColumnOf({1}, pSet);
    pSet->AddMetadataElement(GMetadataElement(0, sText, {GMetadataColumnInfo(pColumn->GetID())}, false));

    SaveAndReopen(GDocument::kSaveContextSave, true, true);

    GDataSet* pRead = OnlySet();
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_sName, sText);
    // Only the comments have their line ends converted; the name, source and mark text keep the
    // line break as given.
    EXPECT_EQ(pRead->m_sComments, GTextUtils::OSConvertReturnLineFeed(sText));
    EXPECT_EQ(pRead->m_sSourceName, sText);
    GMetadataElement tag;
    ASSERT_TRUE(pRead->GetMetadata().FindMetadataElementByRowIndex(0, &tag, kMetadataTypeAny));
    EXPECT_EQ(tag.m_sText, sText);
    EXPECT_FALSE(tag.m_bIsMark);
    // The cell is still there, so a text that looks like a closing tag has not cut the document
    // short.
    ASSERT_EQ(pRead->GetColumnByIndex(0)->GetNumCells(), 1u);
}

// Written raw, the closing tags would end their own element early, and &#60; would come back as <.
// These cases fail if any of the four fields skips the escaping.
INSTANTIATE_TEST_SUITE_P(Texts, GDataSetTextTest,
                         ::testing::Values(L"a<b>c", L"R&D", L"two\nlines", L"</DataSetSourceName>",
                                           L"</ElementText>", L"&#60;"));

// ---- Options

TEST_F(GDataSetDocumentTest, OptionsRecordShowsTheSetAndItsCollectionTime)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    pSet->m_sComments = L"notes";
    pSet->SetVisible(false);
    SDataSetOptions options = pSet->GetDataSetOptions();
    EXPECT_EQ(options.m_sName, L"Run 1");
    EXPECT_EQ(options.m_sComments, L"notes");
    // The record stores the opposite of visibility: false for visible becomes true for hide.
    EXPECT_TRUE(options.m_bHide);
    EXPECT_EQ(options.m_pDataSet, pSet);
    EXPECT_EQ(options.m_sCollectionTime, Text(L"IDSX_BLANK")) << "no primary column";

    // The set's first column becomes its primary column, and its start time supplies the
    // collection time.
    GColumn* pTime = ColumnOf({0, 1}, pSet);
    pTime->m_nStartTime = 1000000000;
    EXPECT_NE(pSet->GetDataSetOptions().m_sCollectionTime, Text(L"IDSX_BLANK"));
    // A prediction shows no collection time, even though the column's start time is still set.
    pSet->m_bPrediction = true;
    EXPECT_EQ(pSet->GetDataSetOptions().m_sCollectionTime, Text(L"IDSX_BLANK"));
}

TEST_F(GDataSetDocumentTest, ApplyingOptionsWithoutANewNameAnnouncesOnlyTheOptions)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = ColumnOf({1}, pSet);
    MessageCounter setListener;
    MessageCounter columnListener;
    pSet->RegisterListener(setListener.GetID());
    pColumn->RegisterListener(columnListener.GetID());

    // Starting from the current record keeps the name the same, so only the comments, source and
    // visibility differ when it is applied.
    SDataSetOptions options = pSet->GetDataSetOptions();
    options.m_sComments = L"new notes";
    options.m_sSourceName = L"Probe";
    options.m_bHide = true;
    pSet->SetDataSetOptions(options);
    EXPECT_EQ(pSet->m_sName, L"Run 1");
    EXPECT_EQ(pSet->m_sComments, L"new notes");
    EXPECT_EQ(pSet->m_sSourceName, L"Probe");
    EXPECT_FALSE(pSet->IsVisible());
    // Hiding the set hides its columns too.
    EXPECT_FALSE(pColumn->IsVisible());
    EXPECT_EQ(setListener.Count(GMsg::kOptionsChanged), 1u);
    EXPECT_EQ(setListener.Count(GMsg::kNameChanged), 0u);
    EXPECT_EQ(columnListener.Count(GMsg::kNameChanged), 0u);
}

TEST_F(GDataSetDocumentTest, ApplyingANewNameCleansItKeepsItUniqueAndTellsTheColumns)
{
    AddDataSet(L"Taken");
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = ColumnOf({1}, pSet);
    MessageCounter columnListener;
    pColumn->RegisterListener(columnListener.GetID());

    struct SCase
    {
        const wchar_t* m_pAsked;
        const wchar_t* m_pStored;
    };
    // The cases run one after another on the same set, so their order matters: the third asks for
    // LeftRight, which the second has just stored. Four requests therefore give three renames.
    for (const SCase& c : {SCase{L"Taken", L"Taken 2"}, SCase{L"Left|Right", L"LeftRight"},
                           SCase{L"LeftRight", L"LeftRight"}, SCase{L"Quoted\"", L"Quoted"}})
    {
        SDataSetOptions options = pSet->GetDataSetOptions();
        options.m_sName = c.m_pAsked;
        pSet->SetDataSetOptions(options);
        EXPECT_EQ(pSet->m_sName, c.m_pStored) << c.m_pAsked;
    }
    // Keeping its own name is no rename.
    EXPECT_EQ(columnListener.Count(GMsg::kNameChanged), 3u);
}

// ---- Messages

TEST_F(GDataSetDocumentTest, DeletingAMarkByMessageTouchesOnlyItsOwnSet)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = ColumnOf({1, 2}, pSet);
    const uint64_t nKey =
        pSet->AddMetadataElement(GMetadataElement(1, L"", {GMetadataColumnInfo(pColumn->GetID())}, true));
    // The key is right but the set ID is not. Both calls return 0, so only the number of elements
    // left tells whether the message was acted on.
    GEventMarkerMessageData other{pSet->GetID() + 1000, nKey};
    EXPECT_EQ(pSet->Message(GMsg::kDeleteMetadataElement, &other), 0);
    EXPECT_EQ(pSet->GetMetadata().GetNumberOfMetadataElements(), 1u);
    GEventMarkerMessageData own{pSet->GetID(), nKey};
    EXPECT_EQ(pSet->Message(GMsg::kDeleteMetadataElement, &own), 0);
    EXPECT_EQ(pSet->GetMetadata().GetNumberOfMetadataElements(), 0u);
    // A key that is already gone gives false.
    EXPECT_FALSE(pSet->DeleteMetadataElement(nKey));
}
TEST_F(GDataSetDocumentTest, AMarkAddedForARowIsAnnouncedToTheCurrentPage)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = ColumnOf({1, 2, 3}, pSet);
    if (Brain()->GetCurrentPage() == nullptr)
        Document()->CreateDummyFirstPage();
    GPage* pPage = Brain()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    // The results live outside the listener, because they are checked after it has been deleted.
    struct SHeard
    {
        uint64_t m_nSetID = 0;
        uint64_t m_nKey = 0;
        int m_nCount = 0;
    } heard;
    class Listener : public MessageCounter
    {
    public:
        explicit Listener(SHeard& heard) : m_Heard(heard) {}
        int64_t Message(GMsg::EMessage eMessage, void* pData) override
        {
            // The data pointer may be read as a marker record only for this message, so the type
            // is checked before the cast.
            if (eMessage == GMsg::kEventMarkerAdded)
            {
                const auto* pRecord = static_cast<const GEventMarkerMessageData*>(pData);
                m_Heard.m_nSetID = pRecord->m_nDataSetID;
                m_Heard.m_nKey = pRecord->m_nElementKey;
                ++m_Heard.m_nCount;
            }
            return 0;
        }
        SHeard& m_Heard;
    };
    auto* pListener = new Listener(heard);
    // The listener is put straight into the page's child list to hear what the page is told. It
    // must be removed again before it is deleted, or the page would keep a dangling pointer.
    pPage->m_lChildren.push_back(pListener);

    // Both forms add an element, but only the second, which takes a row and column IDs, is
    // announced. The count of 1 and the matching key show which of the two was heard.
    pSet->AddMetadataElement(GMetadataElement(0, L"", {GMetadataColumnInfo(pColumn->GetID())}, true));
    const uint64_t nKey = pSet->AddMetadataElement(2, {pColumn->GetID()}, false);

    pPage->m_lChildren.remove(pListener);
    delete pListener;
    EXPECT_EQ(heard.m_nCount, 1) << "the element form tells nobody";
    EXPECT_EQ(heard.m_nSetID, pSet->GetID());
    EXPECT_EQ(heard.m_nKey, nKey);
}
} // namespace
