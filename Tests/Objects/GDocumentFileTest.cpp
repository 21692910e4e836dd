/*
 * Checks the tagged text form of a document both by full round trips and by small hand-built
 * elements. The fixture fills the document that the brain holds, writes it through a GFileRef,
 * puts a fresh document in its place and reads the file into that one. Because the earlier
 * document is deleted on the way, values to compare are copied out first. The replay window, the
 * data world and the monitor rectangle are reached without going through the document, so tests
 * that change them put them back or empty them on their own.
 */
#include "DocumentTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GMathEngine.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIObject.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// One value line of the element, as the writer puts it.
cppstring Line(ETagType eTag, const cppstring& sValue)
{
    // The two leading spaces are the indent by which ChildTagsOfElement knows a child of the
    // element. The value goes in as it stands, with no escaping, so callers must pass text that
    // holds no markup.
    return L"  " + GFileIO::MakeWellFormedStartTag(eTag) + sValue + GFileIO::MakeWellFormedEndTag(eTag) +
           L"\n";
}

// Builds the lines of one math constant with the name last, the order in which the writer puts
// them. A null pUnits leaves the units line out altogether, which is not the same as a line with
// empty units: only the missing line lets earlier units carry on.
cppstring Group(const cppstring& sName, const cppstring& sValue, const cppstring* pUnits)
{
    cppstring s = Line(kTagMathConstantValue, sValue) + Line(kTagMathConstantNumPlaces, L"2");
    if (pUnits != nullptr)
        s += Line(kTagMathConstantUnits, *pUnits);
    return s + Line(kTagMathConstantName, sName);
}

class GDocumentFileTest : public DocumentTest
{
protected:
    void TearDown() override
    {
        // The flag is static and so outlives every document. Without the reset, a test that leaves
        // the angle mode in degrees would pass it on to the tests run after it in the same
        // process.
        GMathEngine::kbRadians = true;
        DocumentTest::TearDown();
    }

    // A fresh document in place of the one there, and no data sets: what opening starts from.
    GDocument* FreshDocument()
    {
        // From here on, pointers to the earlier document dangle. A test that compares against it
        // has to copy the values before calling this.
        delete Brain()->m_pDocument;
        Brain()->m_pDocument = new GDocument(Brain(), false);
        // The data world hangs on the brain and is emptied separately. Sets left from FillDocument
        // would otherwise be counted together with those read from the file.
        Brain()->m_pDataWorld->DestroyDataWorld();
        return Document();
    }

    cppstring Write(const std::wstring& sName, bool bCompress)
    {
        const cppstring sPath = TempPath(sName);
        GFileRef ref(sPath);
        // EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function that returns a path.
        EXPECT_TRUE(
            ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument));
        std::wostream* pOut = ref.GetOStream();
        // Twelve significant digits take the place of the stream's default of six. Values used
        // here, such as 9.81 or -3.25, need no more than three.
        pOut->precision(12);
        Document()->WriteToVODEStream(pOut);
        // The path is opened again by the caller, so the stream has to be closed first. The result
        // is checked because output still held in a buffer may fail only at this point.
        EXPECT_TRUE(ref.OSCloseFStream());
        return sPath;
    }

    // The element's text as a reader sees it, plain or compressed.
    std::vector<cppstring> Lines(const cppstring& sPath)
    {
        GFileRef ref(sPath);
        // The compression argument is false even for a compressed file. The round trip expects the
        // same lines from both kinds, so opening for reading has to find out the format by itself.
        EXPECT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        std::vector<cppstring> vLines;
        std::wstring sLine;
        // getline drops the line end, so whoever joins these lines into a file again must add it
        // back.
        while (std::getline(*ref.GetIStream(), sLine))
            vLines.emplace_back(sLine);
        return vLines;
    }

    // Writes a "Document" element of the body into a file and reads it into a fresh document.
    GDocument* ReadElement(const cppstring& sBody, bool bFresh = true)
    {
        // The name is fixed, so a second call within one test overwrites the element of the first.
        const cppstring sPath = TempPath(L"element.vavu");
        WriteFileBytes(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath),
                       GTextUtils::ConvertUTF16WideStringToUTF8String(
                           GFileIO::MakeWellFormedStartTag(kTagDocument) + L"\n" + sBody +
                           GFileIO::MakeWellFormedEndTag(kTagDocument) + L"\n"));
        // With bFresh false the element is read on top of the present document. Objects that the
        // test made beforehand then still exist, and the body can name them by their IDs.
        GDocument* pDocument = bFresh ? FreshDocument() : Document();
        ReadDocumentFile(sPath, pDocument);
        return pDocument;
    }

    void FillDocument()
    {
        // Titles, descriptions, units and one constant name carry markup characters or quotes, so
        // a text written without escaping would spoil the element and show up on reading.
        MakePages({L"First <page>", L"Second & more", L"Third"});
        GPage* pSecond = Document()->GetPageByIndex(1);
        auto* pRect =
            dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pSecond));
        // This rectangle is the single child that the round trip expects on the second page after
        // reading.
        pSecond->InsertObject(pRect, 0, false);
        pRect->SetXBounds(GRealRect(1, 1, 3, 2));
        GDocument* pDocument = Document();
        pDocument->AddMathConstant(L"g", 9.81, 0.1, L"m/s²");
        pDocument->AddMathConstant(L"k<&>", 2.5, 0.25, L"N/m \"soft\"");
        // The constant added last stands at the end of the vector, so back() is the one named
        // k<&>. Its fields are set directly, as AddMathConstant is given neither places nor the
        // editable flag.
        pDocument->m_vMathConstants.back().m_nPlaces = 5;
        pDocument->m_vMathConstants.back().m_bEditable = false;
        pDocument->AppendCustomCurveFit(L"A*x^2+B", L"Quadratic <fit> & more");
        // The empty description tests that formulas and descriptions stay in step: the reader must
        // give two entries in both vectors, the second description being empty.
        pDocument->AppendCustomCurveFit(L"A*exp(-C*x)", L"");
        pDocument->m_sFileName = L"Lab <1> & \"A\".vavu";
        pDocument->m_sRequiredVersion = L"3.1";
        pDocument->SetRadians(false);
        pDocument->SetNumDerivativePoints(9);
        pDocument->SetNumSmoothingPoints(21);
        pDocument->m_bShowZeroOnToolbar = true;
        pDocument->m_bShowGraphMatchOnToolbar = true;
        pDocument->m_bGraphMatchUseQuadratic = false;
        pDocument->m_nGraphMatchNumSections = 3;
        pDocument->m_bStationery = true;
        pDocument->m_nMathType = 2;
        pDocument->m_bAllowOptionsDialogs = false;
        pDocument->m_bSensorConflictEnabled = false;
        GDataWorld* pWorld = Brain()->m_pDataWorld;
        for (const wchar_t* pName : {L"Run 1", L"Run 2"})
        {
            GDataSet* pSet = pWorld->AddNewDataSet(cppstring(pName));
            GColumn* pColumn = pSet->AddNewColumn(L"Position");
            // The third value, at index 2, is the one that the round trip reads back from "Run 2".
            for (double f : {1.5, 2.5, -3.25})
                pColumn->AddValueCell(f);
        }
    }

    std::vector<cppstring> ChildTagsOfElement(const std::vector<cppstring>& vLines) const
    {
        std::vector<cppstring> vTags;
        for (const cppstring& sLine : vLines)
        {
            // Deeper lines have a space at index 2 and fail the comparison, and a slash at index 3
            // marks a closing tag. The size check guards that index. For "  <Version>3" the '>' is
            // at 10, so substr(3, 7) gives "Version".
            if (sLine.size() > 3 && sLine.compare(0, 3, L"  <") == 0 && sLine[3] != L'/')
                vTags.emplace_back(sLine.substr(3, sLine.find(L'>') - 3));
        }
        return vTags;
    }
};

class GDocumentRoundTripTest : public GDocumentFileTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(GDocumentRoundTripTest, ElementIsWrittenInTableOrderAndReadsBackEqual)
{
    const bool bCompress = GetParam();
    FillDocument();
    const cppstring sPath = Write(bCompress ? L"doc.gz.vavu" : L"doc.vavu", bCompress);
    const std::string sBytes = ReadFileBytes(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath));
    // Two bytes are indexed next, so a shorter file must end the test here.
    ASSERT_GT(sBytes.size(), 2u);
    // A gzip stream begins with the bytes 1f 8b. Comparing with bCompress checks both ways: the
    // compressed file must have them and the plain one must not.
    EXPECT_EQ(sBytes[0] == '\x1f' && sBytes[1] == '\x8b', bCompress);

    // The coherence mark opens this list and is appended once more at its end. The two enclose
    // everything else, so a file that was cut short holds only the first.
    std::vector<ETagType> vExpected = {kTagFileCoherence,
                                       kTagVersion,
                                       kTagRequiredVersion,
                                       kTagcharset,
                                       kTagApplicationBuildDateTime,
                                       kTagFileName,
                                       kTagFileIDString,
                                       kTagCreatorOS,
                                       kTagCreatorApp,
                                       kTagAbsoluteVersion,
                                       kTagRadians,
                                       kTagNumDerivativePoints,
                                       kTagNumSmoothingPoints,
                                       kTagShowZeroOnToolbar,
                                       kTagShowDataMarkOnToolbar,
                                       kTagShowGraphMatchOnToolbar,
                                       kTagGraphMatchUseConstant,
                                       kTagGraphMatchUseLinear,
                                       kTagGraphMatchUseQuadratic,
                                       kTagGraphMatchNumSections,
                                       kTagStationery,
                                       kTagCreationDateTime,
                                       kTagModifiedDateTime,
                                       kTagPageBounds,
                                       kTagScreenResolution,
                                       kTagMathType,
                                       kTagAllowOptionsDialogs,
                                       kTagAllowAutoCurveFit};
    for (int i = 0; i < 2; ++i)
        vExpected.insert(vExpected.end(), {kTagCustomCurveFit, kTagCustomCurveFitDescription});
    vExpected.insert(vExpected.end(), {kTagReplayWindowPosition, kTagReplayWindowSpeed,
                                       kTagReplayWindowRepeat, kTagSensorConflictEnabled});
    // Three groups are expected though FillDocument adds two constants, because a new document
    // already holds pi as its first.
    for (int i = 0; i < 3; ++i)
        vExpected.insert(vExpected.end(),
                         {kTagMathConstantValue, kTagMathConstantNumPlaces, kTagMathConstantIncrement,
                          kTagMathConstantEditable, kTagMathConstantUnits, kTagMathConstantName});
    // A page or data set counts once however much it holds, since its inner lines are indented
    // further and are passed over.
    vExpected.insert(vExpected.end(), {kTagPage, kTagPage, kTagPage, kTagCurrentPageIndex, kTagDataSet,
                                       kTagDataSet, kTagDataSourceServer, kTagRUDBrain, kTagFileCoherence});
    std::vector<cppstring> vExpectedNames;
    for (ETagType eTag : vExpected)
        vExpectedNames.push_back(GFileIO::sTagTypes[eTag]);
    const std::vector<cppstring> vLines = Lines(sPath);
    EXPECT_EQ(ChildTagsOfElement(vLines), vExpectedNames);
    for (const cppstring& sLine : vLines)
        EXPECT_EQ(sLine.find(L"k<&>"), cppstring::npos) << "user texts go out escaped";

    // These are copies on purpose, as FreshDocument deletes the document they come from.
    const std::vector<SMathConstant> vConstants = Document()->m_vMathConstants;
    const cppstring sFileID = Document()->m_sFileIDString;
    const GRealRect pageBounds = Document()->GetCurrentPage()->GetXBounds();
    GDocument* pRead = FreshDocument();
    ReadDocumentFile(sPath, pRead);

    EXPECT_TRUE(pRead->m_bFileCoherent);
    EXPECT_EQ(pRead->m_sFileVersion, Prefs()->m_sVersion);
    EXPECT_EQ(pRead->m_sRequiredVersion, L"3.1");
    EXPECT_EQ(pRead->m_sFileIDString, sFileID);
    EXPECT_EQ(pRead->m_nCreatorApp, kAppTypeTallyscope);
    EXPECT_EQ(pRead->m_nCreatorOS, 1);
    EXPECT_EQ(pRead->m_sFileName, Text(L"IDSX_BLANK")) << "the file name is not taken in";
    EXPECT_FALSE(pRead->IsRadians());
    EXPECT_EQ(pRead->GetNumDerivativePoints(), 9);
    EXPECT_EQ(pRead->GetNumSmoothingPoints(), 21);
    EXPECT_TRUE(pRead->m_bShowZeroOnToolbar);
    EXPECT_FALSE(pRead->m_bShowDataMarkOnToolbar);
    EXPECT_TRUE(pRead->m_bShowGraphMatchOnToolbar);
    EXPECT_FALSE(pRead->m_bGraphMatchUseQuadratic);
    EXPECT_EQ(pRead->m_nGraphMatchNumSections, 3u);
    EXPECT_TRUE(pRead->m_bStationery);
    EXPECT_EQ(pRead->m_nMathType, 2);
    EXPECT_FALSE(pRead->m_bAllowOptionsDialogs);
    EXPECT_FALSE(pRead->m_bSensorConflictEnabled);
    EXPECT_EQ(pRead->m_PageBounds, pageBounds);
    EXPECT_EQ(pRead->m_ScreenResolution.Width(), GDrawing::gPixelMonitorRect.Width());
    EXPECT_EQ(pRead->m_vCustomCurveFits, (std::vector<cppstring>{L"A*x^2+B", L"A*exp(-C*x)"}));
    EXPECT_EQ(pRead->m_vCustomCurveFitDescriptions, (std::vector<cppstring>{L"Quadratic <fit> & more", L""}));
    // The loop indexes both vectors, so unequal sizes must stop the test first. The doubles inside
    // it are compared within four units in the last place, which allows for their way through
    // decimal text.
    ASSERT_EQ(pRead->m_vMathConstants.size(), vConstants.size()) << "pi is not added twice";
    for (std::size_t i = 0; i < vConstants.size(); ++i)
    {
        EXPECT_EQ(pRead->m_vMathConstants[i].m_sName, vConstants[i].m_sName);
        EXPECT_DOUBLE_EQ(pRead->m_vMathConstants[i].m_fValue, vConstants[i].m_fValue);
        EXPECT_DOUBLE_EQ(pRead->m_vMathConstants[i].m_fIncrement, vConstants[i].m_fIncrement);
        EXPECT_EQ(pRead->m_vMathConstants[i].m_nPlaces, vConstants[i].m_nPlaces);
        EXPECT_EQ(pRead->m_vMathConstants[i].m_bEditable, vConstants[i].m_bEditable);
        EXPECT_EQ(pRead->m_vMathConstants[i].m_sUnits, vConstants[i].m_sUnits);
    }
    EXPECT_EQ(PageTitles(), (std::vector<cppstring>{L"First <page>", L"Second & more", L"Third"}));
    EXPECT_EQ(pRead->GetPageByIndex(1)->GetNumChildren(), 1u);
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    ASSERT_EQ(pWorld->GetDataSetIDs().size(), 2u);
    const GColumn* pColumn = pWorld->GetDataSet(L"Run 2")->GetColumn(L"Position");
    ASSERT_NE(pColumn, nullptr);
    double fLast = 0;
    // The count is asserted because the next call reads index 2. The value -3.25 is exact in
    // binary, so plain equality is enough for it.
    ASSERT_EQ(pColumn->GetNumCells(), 3u);
    ASSERT_TRUE(pColumn->GetCellValueByValidIndex(2, &fLast));
    EXPECT_EQ(fLast, -3.25);
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, GDocumentRoundTripTest, ::testing::Bool());

// Outside input cut off anywhere reads what is there; only a file holding both coherence marks, or none,
// reads as coherent.
TEST_F(GDocumentFileTest, ElementCutAfterAnyLineReadsWithoutACrash)
{
    FillDocument();
    const std::vector<cppstring> vLines = Lines(Write(L"whole.vavu", false));
    ASSERT_GT(vLines.size(), 20u);
    const cppstring sCoherence = GFileIO::MakeWellFormedStartTag(kTagFileCoherence);
    for (std::size_t nKept = 1; nKept <= vLines.size(); ++nKept)
    {
        cppstring sText;
        std::size_t nMarks = 0;
        for (std::size_t i = 0; i < nKept; ++i)
        {
            // The line end that getline dropped is put back, so each cut falls just after a
            // complete line.
            sText += vLines[i] + L"\n";
            nMarks += vLines[i].find(sCoherence) != cppstring::npos ? 1 : 0;
        }
        const cppstring sPath = TempPath(L"cut.vavu");
        WriteFileBytes(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath),
                       GTextUtils::ConvertUTF16WideStringToUTF8String(sText));
        // Every length gets its own fresh document, so nothing read from a shorter cut can make up
        // for what is missing in the next.
        GDocument* pRead = FreshDocument();
        ReadDocumentFile(sPath, pRead);
        // Before the first mark is kept the count is 0 and true is expected. From the first mark
        // up to the last it is 1 and false is expected, and with the closing mark it is 2 and true
        // again.
        EXPECT_EQ(pRead->m_bFileCoherent, nMarks != 1) << "kept " << nKept << " lines";
    }
}

TEST_F(GDocumentFileTest, WithoutAReplayWindowNoReplayTagsAreWrittenOrTaken)
{
    GMainWindow* pWindow = Brain()->m_pMainWindow;
    GReplayWindow* pReplay = pWindow->m_pReplayWindow;
    // The pointer is only set aside, and the window itself lives on. A failed EXPECT does not
    // leave the test, so the line that puts it back is still reached.
    pWindow->m_pReplayWindow = nullptr;
    const std::vector<cppstring> vTags = ChildTagsOfElement(Lines(Write(L"noreplay.vavu", false)));
    EXPECT_EQ(std::count(vTags.begin(), vTags.end(), GFileIO::sTagTypes[kTagReplayWindowSpeed]), 0);
    EXPECT_EQ(std::count(vTags.begin(), vTags.end(), GFileIO::sTagTypes[kTagCustomCurveFit]), 0);
    // The smoothing count follows the replay tag, so the 9 arrives only if the reader passes over
    // a tag it has no window for and goes on.
    ReadElement(Line(kTagReplayWindowSpeed, L"2") + Line(kTagNumSmoothingPoints, L"9"));
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 9);
    pWindow->m_pReplayWindow = pReplay;
    // The same tag with the window back in place must now reach it, which shows that the missing
    // window was the cause before.
    ReadElement(Line(kTagReplayWindowSpeed, L"2") + Line(kTagReplayWindowRepeat, L"1"));
    EXPECT_EQ(pReplay->m_fSpeed, 2.0);
    EXPECT_TRUE(pReplay->m_bRepeat);
}

TEST_F(GDocumentFileTest, PointCountsAreClampedToTheSmoothingTable)
{
    // The limits are 3 and 97: "1" is raised to 3, "200" is lowered to 97, and 8 stays although it
    // is even. The last text lies below the 32-bit range and must end at the lower limit instead
    // of wrapping round to some other number.
    const std::pair<const wchar_t*, int32_t> kCounts[] = {
        {L"1", 3}, {L"200", 97}, {L"8", 8}, {L"-99999999999", 3}};
    for (const auto& [pText, nKept] : kCounts)
    {
        GDocument* pRead =
            ReadElement(Line(kTagNumSmoothingPoints, pText) + Line(kTagNumDerivativePoints, pText));
        EXPECT_EQ(pRead->GetNumSmoothingPoints(), nKept) << pText;
        EXPECT_EQ(pRead->GetNumDerivativePoints(), nKept) << pText;
    }
}

TEST_F(GDocumentFileTest, DescriptionsFillOnlyTheEmptyDescriptionOfTheLastFit)
{
    // In the first case "two" finds the description already filled with "one" and is dropped. In
    // the second, "early" comes before any fit and has nothing to belong to, so the fit that
    // follows keeps an empty description.
    const struct
    {
        cppstring sBody;
        std::vector<cppstring> vDescriptions;
    } cases[] = {
        {Line(kTagCustomCurveFit, L"A*x") + Line(kTagCustomCurveFitDescription, L"one") +
             Line(kTagCustomCurveFitDescription, L"two"),
         {L"one"}},
        {Line(kTagCustomCurveFitDescription, L"early") + Line(kTagCustomCurveFit, L"A*x"), {L""}},
    };
    for (const auto& c : cases)
    {
        GDocument* pRead = ReadElement(c.sBody + Line(kTagNumSmoothingPoints, L"11"));
        EXPECT_EQ(pRead->m_vCustomCurveFitDescriptions, c.vDescriptions);
        EXPECT_EQ(pRead->m_vCustomCurveFits.size(), 1u);
        EXPECT_EQ(pRead->GetNumSmoothingPoints(), 11) << "the tags after are read";
    }
}

TEST_F(GDocumentFileTest, ConstantGroupsAddEachNewNameOnceAndCarryTheirFieldsOn)
{
    const cppstring sMetres = L"m";
    GDocument* pRead = ReadElement(
        Group(L"d", L"2", &sMetres) + Group(L"d", L"3", nullptr) + Group(L"e", L"4", nullptr) +
        Group(Text(L"IDSX_PI_ENGLISH"), L"5", nullptr) + Line(kTagMathConstant, L"2.5 2 0.5 1 spring"));
    // Five constants are read but only d, e and spring are added: the second d and the pi group
    // bring names already present. With the pi of the fresh document at index 0 that makes 4.
    ASSERT_EQ(pRead->m_vMathConstants.size(), 4u);
    // The file gave pi the value 5, so the exact value here shows that a known name is not
    // overwritten.
    EXPECT_EQ(pRead->m_vMathConstants[0].m_fValue, 3.141592653589793);
    EXPECT_EQ(pRead->m_vMathConstants[1].m_sName, L"d");
    EXPECT_EQ(pRead->m_vMathConstants[1].m_fValue, 2.0);
    EXPECT_EQ(pRead->m_vMathConstants[2].m_sName, L"e");
    EXPECT_EQ(pRead->m_vMathConstants[2].m_sUnits, L"m") << "a group without units takes the previous units";
    EXPECT_EQ(pRead->m_vMathConstants[3].m_sName, L"spring");
    // In the one-line form the second number is the places and the third the increment, so "2.5 2
    // 0.5 1 spring" gives 2 places and an increment of 0.5.
    EXPECT_EQ(pRead->m_vMathConstants[3].m_fIncrement, 0.5);
    EXPECT_EQ(pRead->m_vMathConstants[3].m_nPlaces, 2);
}

// Fields carry on within one file only: a later file's constant does not take the units of an earlier one.
TEST_F(GDocumentFileTest, AConstantTakesNoUnitsFromAFileReadBefore)
{
    const cppstring sMetres = L"m";
    ReadElement(Group(L"a", L"1", &sMetres));
    GDocument* pRead = ReadElement(Group(L"b", L"2", nullptr));
    // Constant a went with the first document, which leaves pi at index 0 and b at index 1.
    ASSERT_EQ(pRead->m_vMathConstants.size(), 2u);
    EXPECT_EQ(pRead->m_vMathConstants[1].m_sUnits, L"");
    EXPECT_EQ(pRead->m_vMathConstants[1].m_nPlaces, 2);
}

TEST_F(GDocumentFileTest, SparklinesAreDroppedOnlyFromTheHandheldAndVersion4Applications)
{
    // The same set is read for each creator. As every read starts with an empty data world, the
    // count is 1 when the set is kept and 0 when it is dropped.
    for (const auto& [nCreator, bKept] : {std::pair{1, true}, std::pair{3, false}, std::pair{4, false}})
    {
        const cppstring sSet = GFileIO::MakeWellFormedStartTag(kTagDataSet) + L"\n" + L"    " +
                               GFileIO::MakeWellFormedStartTag(kTagDataSetName) +
                               Text(L"IDSX_DONT_LOAD_DATA_SET_SPARKLINES") +
                               GFileIO::MakeWellFormedEndTag(kTagDataSetName) + L"\n  " +
                               GFileIO::MakeWellFormedEndTag(kTagDataSet) + L"\n";
        // The creator stands before the set, as in a written element, so it is known by the time
        // the set is met.
        ReadElement(Line(kTagCreatorApp, std::to_wstring(nCreator)) + L"  " + sSet);
        EXPECT_EQ(Brain()->m_pDataWorld->GetDataSetIDs().size(), bKept ? 1u : 0u) << nCreator;
    }
}

namespace
{
// One saved place and where it must end up. In pPosition the second and third numbers are the left
// and top; the monitor is as wide as nMonitorWidth and always 600 high.
struct SReplayCase
{
    const wchar_t* pSaved;
    const wchar_t* pPosition;
    int32_t nMonitorWidth;
    int32_t nLeft;
    int32_t nTop;
};
class GDocumentReplayPlaceTest : public GDocumentFileTest, public ::testing::WithParamInterface<SReplayCase>
{
};
} // namespace

TEST_P(GDocumentReplayPlaceTest, ReplayWindowIsScaledToThePresentScreenAndKeptOnIt)
{
    const SReplayCase& c = GetParam();
    const GDeviceRect oldMonitor = GDrawing::gPixelMonitorRect;
    // The monitor rectangle is global, so it is put back before the checks, once the place has
    // been copied.
    GDrawing::gPixelMonitorRect = GDeviceRect(0, 0, c.nMonitorWidth, 600);
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    // The window is given a size of 200 by 100, which must survive whatever right and bottom the
    // saved position holds.
    pReplay->SetWindowPosition(GDeviceRect(0, 0, 200, 100));
    // The saved resolution goes first, as in a written element, because the position is scaled by
    // it.
    ReadElement(Line(kTagScreenResolution, c.pSaved) + Line(kTagReplayWindowPosition, c.pPosition));
    const GDeviceRect place = pReplay->GetWindowPosition();
    GDrawing::gPixelMonitorRect = oldMonitor;
    EXPECT_EQ(place.left, c.nLeft);
    EXPECT_EQ(place.top, c.nTop);
    EXPECT_EQ(place.Width(), 200);
    EXPECT_EQ(place.Height(), 100);
}

// The first case doubles both numbers, as 1000/500 and 600/300 are 2: 200 and 150 become 400 and
// 300. A saved width of 0 turns scaling off on both axes, since a doubled top of 300 would end at
// 500. The far places stop at 1000-200=800 and 600-100=500, where the window still fits, and
// negative ones at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDocumentReplayPlaceTest,
    ::testing::Values(SReplayCase{L"0 0 500 300", L"0 200 150 900 500 1", 1000, 400, 300},
                      SReplayCase{L"0 0 0 300", L"0 500 300 900 500 1", 1000, 500, 300},
                      // Products past 32 bits and places off the screen stay on the monitor.
                      SReplayCase{L"0 0 1 1", L"0 2147483647 2147483647 0 0 1", 1000, 800, 500},
                      SReplayCase{L"0 0 1000 600", L"0 -4000 -50 0 0 1", 1000, 0, 0},
                      SReplayCase{L"0 0 1000 600", L"not numbers", 1000, 0, 0}));

TEST_F(GDocumentFileTest, SnapshotEntriesSelectObjectsAndPassOverWhatNamesNoSensor)
{
    GPage* pPage = Document()->GetCurrentPage();
    auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
    pPage->InsertObject(pRect, 0, false);
    auto* pSensor = new ZIDISensor();
    DevUZABrain(true)->InsertObject(pSensor, 0, false);
    // The list starts with its count, 2, followed by the rectangle's ID and one that is meant to
    // belong to no object.
    const cppstring sIDs = L"2 " + std::to_wstring(pRect->GetID()) + L" 999999 ";
    StTraceCapture trace;
    // The present document is kept, as the IDs in the body must still lead to live objects. The
    // unit entries name the document, which is not a sensor, then an unknown ID, and then the real
    // sensor; the closing smoothing count shows that reading got past all of them.
    ReadElement(Line(kTagUndoSelectedObjects, sIDs) +
                    Line(kTagUndoUnitConversion, std::to_wstring(Document()->GetID()) + L" 2") +
                    Line(kTagUndoUnitConversion, L"999999 1") +
                    Line(kTagUndoUnitConversion, std::to_wstring(pSensor->GetID()) + L" 0") +
                    Line(kTagUndoCollectionAndSWBTrigger, L"anything") + Line(kTagNumSmoothingPoints, L"5"),
                false);
    EXPECT_TRUE(pRect->m_bSelected);
    EXPECT_EQ(pSensor->GetCurrentConversionIndex(), 0u);
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 5);
}

TEST_F(GDocumentFileTest, OnlyVersion4DocumentsTakeThePresentScreenAsTheirLayout)
{
    for (const auto& [pCreator, bPresent] : {std::pair{L"1", false}, std::pair{L"4", true}})
    {
        // The resolution is read before the creator is known, so for creator 4 the present screen
        // has to win over the 10 by 10 already taken from the file.
        GDocument* pRead =
            ReadElement(Line(kTagScreenResolution, L"0 0 10 10") + Line(kTagCreatorApp, pCreator));
        EXPECT_EQ(pRead->m_ScreenResolution.Width(), bPresent ? GDrawing::gPixelMonitorRect.Width() : 10)
            << pCreator;
    }
}
