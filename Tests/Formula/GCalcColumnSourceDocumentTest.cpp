/*
 * Checks that calculated columns and their sources survive being written and read back, and which
 * elements are written and accepted. A test builds columns, writes a source or the whole data to
 * text or composes the text by hand, and passes it through Read. The outcome is judged by the
 * equations, by the cells, and by whether a broadcast of changed cells recomputes the outputs.
 * Elements name columns by ID, so hand-made ones take the IDs of columns that already exist.
 */
#include "Formula/CalcColumnTestSupport.h"

#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Support/ElementContent.h"
#include "Support/StTraceCapture.h"

#include <locale>
#include <map>
#include <sstream>

namespace
{
class CalcColumnDocumentTest : public CalcColumnTest
{
protected:
    void TearDown() override
    {
        // Tests may change the creator, so it and the version are reset while the document still
        // exists; the base TearDown deletes it.
        Document()->m_nCreatorApp = -1;
        Document()->m_sFileVersion.clear();
        CalcColumnTest::TearDown();
    }

    // The data and the sources, to a file and back in place of what there was.
    void SaveAndReopen()
    {
        const cppstring sPath = TempPath(L"calc.vavu");
        {
            // The block ends the writing reference before the same path is opened for reading. A
            // failed assertion leaves only this helper, and the calling test goes on.
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, true, kFileTypeDocument));
            std::wostream* pOut = ref.GetOStream();
            // The classic locale keeps a point as the decimal mark and leaves out digit grouping,
            // whatever the global locale is.
            pOut->imbue(std::locale::classic());
            // The data goes ahead of the sources, so that on reading, the columns whose IDs the
            // sources name are already there.
            Document()->WriteDataToVODEStream(pOut, true);
            Server()->WriteToVODEStream(pOut);
            ASSERT_TRUE(ref.OSCloseFStream());
        }
        // Everything from before is removed, so that what a test finds afterwards was read from
        // the file. Earlier pointers, m_pRun among them, must not be used from here on; a test
        // gets the data set by name again.
        Server()->DeleteAllSources();
        DataWorld()->DestroyAllChildren();
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        Read(*ref.GetIStream());
        ref.OSCloseFStream();
    }

    void Read(std::wistream& in)
    {
        GFileIO reader(&in, 0, L"");
        // The server reads its own element and the document is offered the others. A tag that the
        // document does not take is flushed, so that the loop can go on to the next one. Negative
        // tags other than the end of the stream are passed over.
        for (ETagType eTag = reader.GetNextTag(); eTag != kTagReadEndOfStream; eTag = reader.GetNextTag())
        {
            if (eTag == kTagDataSourceServer)
                Server()->ReadFromFile(reader);
            else if (eTag >= 0 && !Document()->ProcessTag(reader, eTag))
                reader.FlushTag(eTag);
        }
        // Messages that the reading left pending are delivered here, so that they do not arrive in
        // the middle of a test's later steps.
        GMessenger::DeliverAllPendingMessages();
    }

    // The one source the element makes, feeding the column.
    GCalcColumnSource* ReadSourceOf(GColumn* pCalc, std::wistream& in)
    {
        // The text holds a source but no column, so the column's link is set by hand from the new
        // source's ID. Clearing it first means that no older link remains if the reading fails.
        pCalc->m_nDataSourceID = 0;
        Read(in);
        // The result is null unless the server holds exactly one child and that is a calculated
        // column's source. The server therefore has to be empty before the call.
        auto* pRead = Server()->GetNumChildren() == 1
                          ? dynamic_cast<GCalcColumnSource*>(Server()->m_lChildren.front())
                          : nullptr;
        if (pRead != nullptr)
            pCalc->m_nDataSourceID = pRead->GetID();
        return pRead;
    }

    // What the element holds depends on the document's save context at the time of the call.
    static std::wstring Written(GStdObject* pObject)
    {
        std::wostringstream out;
        out.imbue(std::locale::classic());
        pObject->WriteToVODEStream(&out);
        return out.str();
    }
};

TEST_F(CalcColumnDocumentTest, ChainedCalculatedColumnsComputeTheSameCellsAfterReopening)
{
    Values(m_pRun, L"X", {1, 2, 3.25});
    AddConstant(L"k", 0.125);
    Calc(m_pRun, L"Twice", L"2*\"X\"+k");
    // The sum is a running total: Twice is 2.125, 4.125 and 6.625, so Sum takes 2.125, 6.25 and
    // 12.875 and adds a third of X in each row.
    Calc(m_pRun, L"Sum", L"sum(\"Twice\")+\"Run 1|X\"/3");
    // The cells are copied, since reopening destroys the columns they came from.
    const std::vector<double> vTwice = Cells(m_pRun->GetColumn(L"Twice"));
    const std::vector<double> vSum = Cells(m_pRun->GetColumn(L"Sum"));
    SaveAndReopen();
    GDataSet* pRun = DataWorld()->GetDataSet(L"Run 1");
    ASSERT_NE(pRun, nullptr);
    ASSERT_NE(pRun->GetColumn(L"Sum"), nullptr);
    ExpectCells(Cells(pRun->GetColumn(L"Twice")), vTwice);
    ExpectCells(Cells(pRun->GetColumn(L"Sum")), vSum);
    EXPECT_EQ(SourceOf(pRun->GetColumn(L"Sum"))->GetEquation(), L"sum(\"Twice\")+\"Run 1|X\"/3");
    // The chain is live again.
    GColumn* pX = pRun->GetColumn(L"X");
    pX->SetCellValue(0, 4);
    pX->Broadcast(GMsg::kColumnCellsChanged, pX);
    // Only the first row of Twice changes, to 2*4 + 0.125 = 8.125. All rows of Sum change, because
    // the running total carries the first row's difference of 6 onward.
    ExpectCells(Cells(pRun->GetColumn(L"Twice")), {8.125, 4.125, 6.625});
    ExpectCells(Cells(pRun->GetColumn(L"Sum")), {8.125 + 4.0 / 3, 12.25 + 2.0 / 3, 18.875 + 3.25 / 3});
}

TEST_F(CalcColumnDocumentTest, TheElementHoldsTheEnglishEquationAndNoHandheldTagsInAnOrdinarySave)
{
    Values(m_pRun, L"X", {1});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"max2(\"X\", 1.0625)");
    GCalcColumnSource* pSource = SourceOf(pCalc);
    EXPECT_EQ(ElementContent(Written(pSource), L"CalcEquation"), L"max2(\"X\", 1.0625)");
    // An equation that does not parse goes out as it was written.
    pSource->SetEquation(L"2*\"Nothing\" & <");
    // The flag is set to false so that it can be followed into the text as 0 and out of it again.
    pSource->m_bWantNANs = false;
    const std::wstring sText = Written(pSource);
    // The ampersand and the less-than sign go out as the character references 38 and 60, because
    // bare ones would read as markup. Reading turns them back.
    EXPECT_EQ(ElementContent(sText, L"CalcEquation"), L"2*\"Nothing\" &#38; &#60;");
    EXPECT_EQ(ElementContent(sText, L"CalcOutColumnID"), std::to_wstring(pCalc->GetID()));
    EXPECT_EQ(ElementContent(sText, L"CalcWantNANs"), L"0");
    EXPECT_EQ(ElementContent(sText, L"CalcEquationEditable"), L"1");
    // Without its closing bracket the tag also matches the column, coefficient and parameter
    // arrays, so one search rules out the whole definition.
    EXPECT_EQ(sText.find(L"<CalcFunction"), std::wstring::npos);
    EXPECT_LT(sText.find(L"<CalcEquation>"), sText.find(L"<CalcOutColumnID>"));

    // The text is the element of one source, so it is put inside the server's element, which is
    // what Read passes to the server.
    std::wistringstream in(L"<DataSourceServer>\n" + sText + L"</DataSourceServer>\n");
    // With the old source gone, the single child counted below is the one that was read. Deleting
    // it also ends the use of pSource.
    Server()->DeleteAllSources();
    Read(in);
    ASSERT_EQ(Server()->GetNumChildren(), 1u);
    auto* pRead = dynamic_cast<GCalcColumnSource*>(Server()->m_lChildren.front());
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetEquation(), L"2*\"Nothing\" & <");
    EXPECT_FALSE(pRead->m_bWantNANs);
}

TEST_F(CalcColumnDocumentTest, ReadingGivesEveryCommaOneBlankAndTakesHandheldFieldsOfThisProgram)
{
    GColumn* pX = Values(m_pRun, L"X", {1, 5});
    GColumn* pCalc = AddColumn(m_pRun, L"Calc");
    const std::wstring sID = std::to_wstring(pCalc->GetID());
    // One comma comes without a blank and the other with one; both have exactly one after reading.
    std::wistringstream in(
        L"<DataSourceServer>\n<CalcColumnSource2>\n<CalcEquation>max2(\"X\",3)+min2(\"X\", 4)"
        L"</CalcEquation>\n<CalcOutColumnID>" +
        sID +
        L"</CalcOutColumnID>\n<CalcFunction>AdivX()</CalcFunction>\n"
        L"<CalcFunctionColumnArray>7 8 </CalcFunctionColumnArray>\n"
        L"<CalcFunctionCoefficientArray>2.5 NAN </CalcFunctionCoefficientArray>\n"
        L"</CalcColumnSource2>\n</DataSourceServer>\n");
    GCalcColumnSource* pRead = ReadSourceOf(pCalc, in);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetEquation(), L"max2(\"X\", 3)+min2(\"X\", 4)");
    // The template's name is dropped, while the column IDs and coefficients stay. Coefficients are
    // kept as text, so NAN remains the word.
    EXPECT_TRUE(pRead->m_sTPFunctionName.empty());
    EXPECT_EQ(pRead->m_vTPFunctionColumnIDs, (std::vector<uint64_t>{7, 8}));
    EXPECT_EQ(pRead->m_vTPFunctionCoefficients, (std::vector<cppstring>{L"2.5", L"NAN"}));
    pX->Broadcast(GMsg::kColumnCellsChanged, pX);
    // The rows are max2(1, 3) + min2(1, 4) = 3 + 1 and max2(5, 3) + min2(5, 4) = 5 + 4.
    ExpectCells(Cells(pCalc), {4, 9});
}

TEST_F(CalcColumnDocumentTest, AnOldElementMakesOneSourcePerPipeWithOutputsAndOtherKindsNothing)
{
    GColumn* pX = Values(m_pRun, L"X", {1, 2});
    GColumn* pA = AddColumn(m_pRun, L"A");
    GColumn* pB = AddColumn(m_pRun, L"B");
    const std::wstring sX = std::to_wstring(pX->GetID());
    // A pipe has its inputs on the first line and its outputs on the second; an empty second line
    // makes a pipe without outputs.
    auto pipe = [&](const std::wstring& sOutputs)
    { return L"<DataPipe>\n" + sX + L"\n" + sOutputs + L"\n</DataPipe>\n"; };
    // The first element has three pipes, of which the middle one has no output, so it gives two
    // sources with the same expression. The second element is of kind 7 and gives none, although
    // its pipe has an output.
    std::wistringstream in(
        L"<DataSourceServer>\n<CalcColumnSource>\n<FilterPipeFitterType>1</FilterPipeFitterType>\n" +
        pipe(std::to_wstring(pA->GetID())) + pipe(L"") + pipe(std::to_wstring(pB->GetID())) +
        L"<CalcExpression>\"X\"*10</CalcExpression>\n</CalcColumnSource>\n"
        L"<CalcColumnSource>\n<FilterPipeFitterType>7</FilterPipeFitterType>\n" +
        pipe(std::to_wstring(pA->GetID())) + L"</CalcColumnSource>\n</DataSourceServer>\n");
    // The capture has to begin before the reading, which is when the skipped kind is reported.
    StTraceCapture trace;
    Read(in);
    EXPECT_EQ(Server()->GetNumChildren(), 2u);
    ExpectCells(Cells(pA), {10, 20});
    ExpectCells(Cells(pB), {10, 20});
    EXPECT_NE(trace.Text().find(L"kind 7"), std::wstring::npos) << Narrow(trace.Text());
    pX->SetCellValue(0, 3);
    pX->Broadcast(GMsg::kColumnCellsChanged, pX);
    ExpectCells(Cells(pB), {30, 20});
}

// An equation and the definition expected for it in a save for the handheld: the template, its
// columns in order, and its coefficients as text with a blank after each.
struct SHandheldSaveCase
{
    const char* m_pName;
    const wchar_t* m_pEquation;
    // Empty: no definition is written.
    const wchar_t* m_pTemplate;
    // Columns by letter, X, Y and Z of "Run 1".
    const char* m_pColumns;
    const wchar_t* m_pCoefficients;
};

class CalcColumnHandheldSave : public CalcColumnDocumentTest,
                               public ::testing::WithParamInterface<SHandheldSaveCase>
{
protected:
    void TearDown() override
    {
        // The ordinary save context is put back first, because the base TearDown deletes the
        // document.
        Document()->m_nSaveContext = GDocument::kSaveContextSave;
        CalcColumnDocumentTest::TearDown();
    }
};

TEST_P(CalcColumnHandheldSave, WritesADefinitionOnlyForAnAcceptedTemplate)
{
    const SHandheldSaveCase& c = GetParam();
    // All three columns exist in every case, even where the equation uses fewer, so the column
    // array has to show which were chosen.
    const std::map<char, GColumn*> columns = {{'X', Values(m_pRun, L"X", {1, 2})},
                                              {'Y', Values(m_pRun, L"Y", {3, 4})},
                                              {'Z', Values(m_pRun, L"Z", {5, 6})}};
    GCalcColumnSource* pSource = SourceOf(Calc(m_pRun, L"Calc", c.m_pEquation));
    Document()->m_nSaveContext = GDocument::kSaveContextHandheldTransfer;
    const std::wstring sText = Written(pSource);
    const cppstring sTemplate = c.m_pTemplate;
    if (sTemplate.empty())
    {
        EXPECT_EQ(sText.find(L"<CalcFunction"), std::wstring::npos);
        return;
    }
    // IDs are known only at run time, so the expected list is built from the letters, with a blank
    // after the last ID too. "ZX" gives the ID of Z and then that of X.
    std::wstring sColumns;
    for (const char* p = c.m_pColumns; *p; ++p)
        sColumns += std::to_wstring(columns.at(*p)->GetID()) + L" ";
    EXPECT_EQ(ElementContent(sText, L"CalcFunction"), sTemplate);
    EXPECT_EQ(ElementContent(sText, L"CalcFunctionColumnArray"), sColumns);
    EXPECT_EQ(ElementContent(sText, L"CalcFunctionCoefficientArray"), c.m_pCoefficients);
    // The element is written even when it has no parameters, so its tag is looked for as well as
    // its empty content.
    EXPECT_NE(sText.find(L"<CalcFunctionUserParameterArray"), std::wstring::npos);
    EXPECT_EQ(ElementContent(sText, L"CalcFunctionUserParameterArray"), L"");
    // Between the output column and the flags.
    EXPECT_LT(sText.find(L"<CalcOutColumnID>"), sText.find(L"<CalcFunction>"));
    EXPECT_LT(sText.find(L"<CalcFunctionUserParameterArray"), sText.find(L"<CalcWantNANs>"));
}

// Columns and coefficients follow the template's order, not the alphabet: "Z"-"X" fits XsubY()
// with Z in the first place, and 2*"Y"+0.5 gives the factor 2 before the addend 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcColumnHandheldSave,
    ::testing::Values(SHandheldSaveCase{"NumberOverColumn", LR"(5/"X")", L"AdivX()", "X", L"5 "},
                      SHandheldSaveCase{"Linear", LR"(2*"Y"+0.5)", L"AdotXaddB()", "Y", L"2 0.5 "},
                      SHandheldSaveCase{"TwoColumns", LR"("Z"-"X")", L"XsubY()", "ZX", L""},
                      SHandheldSaveCase{"ScalarAcceleration", LR"(sqrt("X"*"X"+"Y"*"Y"+"Z"*"Z"))",
                                        L"sqrtXXaddYYaddZZ()", "XYZ", L""},
                      // Products not in pairs: refused, the equation goes alone.
                      SHandheldSaveCase{"RefusedScalarAcceleration", LR"(sqrt("X"*"Y"+"Y"*"Y"+"Z"*"Z"))", L"",
                                        "", L""},
                      SHandheldSaveCase{"NoTemplate", LR"(mean("X")+"Y")", L"", "", L""}),
    [](const ::testing::TestParamInfo<SHandheldSaveCase>& info) { return info.param.m_pName; });

TEST_F(CalcColumnDocumentTest, AHandheldDocumentsEquationsNameTheColumnsItStored)
{
    // The columns differ in magnitude, so a sum tells which were added: 101 is X and Z, where X
    // and Y would give 11.
    Values(m_pRun, L"X", {1, 2});
    Values(m_pRun, L"Y", {10, 20});
    GColumn* pZ = Values(m_pRun, L"Z", {100, 200});
    GColumn* pCalc = AddColumn(m_pRun, L"Calc");
    const std::wstring sX = std::to_wstring(m_pRun->GetColumn(L"X")->GetID());
    // The equation names Y, but the stored column array names X and Z; after the cleanup the array
    // decides.
    std::wistringstream in(
        L"<DataSourceServer>\n<CalcColumnSource2>\n<CalcEquation>\"X\"+\"Y\"</CalcEquation>\n"
        L"<CalcOutColumnID>" +
        std::to_wstring(pCalc->GetID()) +
        L"</CalcOutColumnID>\n<CalcFunction>XaddY()</CalcFunction>\n"
        L"<CalcFunctionColumnArray>" +
        sX + L" " + std::to_wstring(pZ->GetID()) +
        L" </CalcFunctionColumnArray>\n</CalcColumnSource2>\n</DataSourceServer>\n");
    GCalcColumnSource* pRead = ReadSourceOf(pCalc, in);
    ASSERT_NE(pRead, nullptr);
    // The creator is set before the cleanup, so that the cleanup finds a handheld document.
    Document()->m_nCreatorApp = kAppTypeHandheld;
    Document()->CleanupTrekpadDifferences(L"lab.tp");
    EXPECT_EQ(pRead->GetEquation(), L"\"X\"+\"Z\"");
    // The stored IDs are gone once the equation has been rewritten from them.
    EXPECT_TRUE(pRead->m_vTPFunctionColumnIDs.empty());
    // The document's next recompute reads the stored column, which from then on is an input.
    pRead->FilterData(nullptr);
    ExpectCells(Cells(pCalc), {101, 202});
    pZ->SetCellValue(1, 300);
    pZ->Broadcast(GMsg::kColumnCellsChanged, pZ);
    // The second row is now 2 + 300, and the first stays at 1 + 100.
    ExpectCells(Cells(pCalc), {101, 302});
}
} // namespace
