/*
 * Checks how a text is recognised and described before its cells are read. The first test sets up
 * an import to see which kind is chosen; the others hand a text to the reader of one kind and
 * compare the descriptions it returns: names, units, separator, decimal point and the stretch of
 * text holding the rows. Start and end are character positions, the end being the first position
 * behind the rows. Damaged or unusable texts must give fewer descriptions or none.
 */
#include "FileFormat/TextImport/TextImportTestSupport.h"

#include "Base/GStWaitCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GTextImportSourceReadersTest : public TextImportTest
{
protected:
    // Fetched by its key, so the tests follow the key line the program uses.
    std::wstring Own() const { return Text(L"IDSX_QUORBEL_FORMAT2"); }
    // The position of the first character of the text's n-th occurrence of the marker.
    static int64_t At(const std::wstring& sText, const std::wstring& sMarker, int nOccurrence = 1)
    {
        // Each further search starts one character behind the last hit. A marker that does not
        // occur leaves npos, which becomes -1 and equals no real position.
        std::size_t nAt = std::wstring::npos;
        for (int i = 0; i < nOccurrence; ++i)
            nAt = sText.find(sMarker, nAt == std::wstring::npos ? 0 : nAt + 1);
        return static_cast<int64_t>(nAt);
    }
};

// The text is put straight into the request, so the path matters for its extension and no such
// file has to exist.
struct SKindCase
{
    EFileType m_eType;
    const wchar_t* m_pPath;
    const wchar_t* m_pText;
    uint32_t m_nKind;
};
} // namespace

TEST_F(GTextImportSourceReadersTest, KindIsFoundByRequestExtensionAndFirstLines)
{
    // Some of these texts describe no data set, and the recorder takes any alert raised on the
    // way. The cases look at the kind alone.
    StScriptedAlertRecorder alerts;
    const std::wstring sOwn = Own() + L"\r\n";
    // With 1,2 as the first line, the second line decides: beginning with 3 it leaves the text
    // raw, while 3.5 or -3 makes it a Mac export. The [Configuration] line counts for a text
    // request but not for a CSV request.
    const std::vector<SKindCase> cases = {
        // Every CSV request has one header line, whatever its text.
        {kFileTypeCSV, L"/d/a.csv", L"[Configuration]\n1\t2\n", kTextImportKindSingleHeader},
        {kFileTypeCSV, L"/d/a.TEXT", L"1,2\n3,4\n", kTextImportKindSingleHeader},
        // "TEXT" in capitals in the extension, whatever the content; small letters count for nothing.
        {kFileTypeText, L"/d/a.TEXT", L"x\ty\n", kTextImportKindSiblingMac},
        {kFileTypeText, L"/d/a.MYTEXTS", L"1,2\n", kTextImportKindSiblingMac},
        {kFileTypeText, L"/d/a.text", L"x\ty\n", kTextImportKindRaw},
        {kFileTypeText, L"/d/a.txt", L"[Configuration]\nmore\n", kTextImportKindSiblingWindows},
        {kFileTypeText, L"/d/a.txt", L"1,2\n3,4\n", kTextImportKindRaw},
        {kFileTypeText, L"/d/a.txt", L"1,2\n3.5,4\n", kTextImportKindSiblingMac},
        {kFileTypeText, L"/d/a.txt", L"1,2\n-3,4\n", kTextImportKindSiblingMac},
        {kFileTypeText, L"/d/a.txt", L"1\t2\t3\n4\n", kTextImportKindRaw},
        {kFileTypeText, L"/d/a.txt", L"\n1,2\n", kTextImportKindRaw},
    };
    for (const SKindCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_pPath << " " << c.m_pText);
        // A new source for each case, so no kind is carried over from the last one.
        GTextImportSource source(nullptr);
        source.m_sFilePath = c.m_pPath;
        SImportText request;
        request.m_eFileType = c.m_eType;
        request.m_Text.str(c.m_pText);
        source.SetUpOutputDataObjects(&request);
        EXPECT_EQ(source.m_nImportKind, c.m_nKind);
        // The wait cursor must be given back on every path, also for a text like "\n1,2\n" that
        // yields no data set.
        EXPECT_EQ(GStWaitCursor::sNestLevel, 0);
    }
    // The own export's key line beats everything a text request could say.
    GTextImportSource source(nullptr);
    source.m_sFilePath = L"/d/a.txt";
    SImportText request;
    request.m_Text.str(sOwn + L"x ,\r\n");
    EXPECT_TRUE(source.SetUpOutputDataObjects(&request));
    EXPECT_EQ(source.m_nImportKind, kTextImportKindOwnExport);
}

TEST_F(GTextImportSourceReadersTest, OwnExportGivesOneDescriptionPerBlock)
{
    // The first block has an empty line between its rows. That line must not end the data, as the
    // block runs on to the next key line.
    const std::wstring sText = Own() +
                               L"\r\nrun.vavu 12/19/26 10:00 ,\r\nRun 1\r\nTime\tPos,ition\r\nt\tx\r\n"
                               L"s\t\tm\r\n\r\n0\t1,5\r\n\r\n1\t2,5\r\n" +
                               Own() + L"\r\nrun.vavu 12/19/26 10:00 .\r\nRun 2\r\nA\r\na\r\nu\r\n\r\n7\r\n";
    const std::vector<STextImportInfo> vInfo = Describe(sText, kTextImportKindOwnExport);
    ASSERT_EQ(vInfo.size(), 2u);
    const STextImportInfo& first = vInfo[0];
    EXPECT_EQ(first.m_sDataSetName, L"Run 1");
    // The comma in a name counts one field more; the units line's two tabs count as one.
    EXPECT_EQ(first.m_nNumColumns, 3);
    // Names are split at tabs, so "Pos,ition" stays whole. The counted third column has no name of
    // its own, and the lists are filled up with empty texts to the length of the column count.
    EXPECT_EQ(first.m_vColumnNames, (std::vector<cppstring>{L"Time", L"Pos,ition", L""}));
    EXPECT_EQ(first.m_vColumnShortNames, (std::vector<cppstring>{L"t", L"x", L""}));
    EXPECT_EQ(first.m_vColumnUnits, (std::vector<cppstring>{L"s", L"m", L""}));
    EXPECT_EQ(first.m_sFileDecimal, L",");
    EXPECT_EQ(first.m_sUserDecimal, L".");
    // Conversion is needed when the file's decimal point differs from the user's: here a comma
    // against a dot. The second block has a dot and needs none.
    EXPECT_TRUE(first.m_bConvertDecimal);
    EXPECT_EQ(first.m_nDelimiter, kTextImportDelimiterTab);
    // The rows begin behind the empty line that closes the header lines.
    EXPECT_EQ(first.m_nDataStart, At(sText, L"0\t1,5"));
    EXPECT_EQ(first.m_nDataEnd, At(sText, Own(), 2));
    const STextImportInfo& second = vInfo[1];
    EXPECT_EQ(second.m_sDataSetName, L"Run 2");
    EXPECT_FALSE(second.m_bConvertDecimal);
    EXPECT_EQ(second.m_nDataStart, At(sText, L"7\r\n"));
    // No further key line follows, so the last block ends with the text.
    EXPECT_EQ(second.m_nDataEnd, static_cast<int64_t>(sText.size()));

    // A user whose decimal point is a comma reads the same block unconverted.
    UseCommaDecimalSeparator();
    EXPECT_FALSE(Describe(sText, kTextImportKindOwnExport)[0].m_bConvertDecimal);
}

// One header line and what it must yield. The same names are expected as short names, and their
// number as the column count.
struct SHeaderCase
{
    const wchar_t* m_pHeader;
    std::vector<cppstring> m_vNames;
    int32_t m_nDelimiter;
    const wchar_t* m_pFileDecimal;
};

TEST_F(GTextImportSourceReadersTest, SingleHeaderNamesColumnsAndChoosesTheSeparator)
{
    // The separator also settles the decimal point: a semicolon means a comma, a comma or tab
    // means a dot. In "a;b,c" with a closing tab all three separators split, but the tab comes
    // last, so the earlier semicolon has no say in the decimal point. Separators inside quotes do
    // not split, blanks around a name go, and so does anything before an opening quote.
    const std::vector<SHeaderCase> cases = {
        {L"Time,Position", {L"Time", L"Position"}, kTextImportDelimiterComma, L"."},
        {L"Time;Position", {L"Time", L"Position"}, kTextImportDelimiterSemicolon, L","},
        {L"Time\tPosition", {L"Time", L"Position"}, kTextImportDelimiterTab, L"."},
        {L"\"Run 1: Time, s\",Position", {L"Run 1: Time, s", L"Position"}, kTextImportDelimiterComma, L"."},
        {L"  Time  ,  x ", {L"Time", L"x"}, kTextImportDelimiterComma, L"."},
        // The last separator seen wins; a field ending at the end of the header is empty no more.
        {L"a;b,c\t", {L"a", L"b", L"c"}, kTextImportDelimiterTab, L"."},
        {L"a,,b", {L"a", L"", L"b"}, kTextImportDelimiterComma, L"."},
        {L"\u201Cquoted\u201D,\"say \"\"hi\"\"\"", {L"quoted", L"say \"hi"}, kTextImportDelimiterComma, L"."},
        {L"junk\"Name\",x", {L"Name", L"x"}, kTextImportDelimiterComma, L"."},
        // A quoted name keeps its line break.
        {L"\"two\nlines\",x", {L"two\nlines", L"x"}, kTextImportDelimiterComma, L"."},
        {L"", {}, kTextImportDelimiterTab, L"."},
    };
    for (const SHeaderCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_pHeader);
        // Every header gets the same row behind it, whose position shows where the header was
        // taken to end, even when a quoted name spans two lines.
        const std::wstring sText = std::wstring(c.m_pHeader) + L"\n1,2\n";
        const std::vector<STextImportInfo> vInfo = Describe(sText, kTextImportKindSingleHeader);
        ASSERT_EQ(vInfo.size(), 1u);
        const STextImportInfo& info = vInfo[0];
        EXPECT_EQ(info.m_sDataSetName, L"run 1");
        EXPECT_EQ(info.m_vColumnNames, c.m_vNames);
        EXPECT_EQ(info.m_vColumnShortNames, c.m_vNames);
        // A single header line has no place for units, so each column gets the default one.
        EXPECT_EQ(info.m_vColumnUnits,
                  std::vector<cppstring>(c.m_vNames.size(), Text(L"IDSX_DEFAULT_UNITS")));
        EXPECT_EQ(info.m_nNumColumns, static_cast<int32_t>(c.m_vNames.size()));
        EXPECT_EQ(info.m_nDelimiter, c.m_nDelimiter);
        EXPECT_EQ(info.m_sFileDecimal, c.m_pFileDecimal);
        EXPECT_EQ(info.m_bConvertDecimal, std::wstring(c.m_pFileDecimal) != L".");
        // An empty header still takes up a line: its line feed is position 0, so the rows begin at
        // 1.
        EXPECT_EQ(info.m_nDataStart, c.m_pHeader[0] != 0 ? At(sText, L"1,2") : 1);
        EXPECT_EQ(info.m_nDataEnd, static_cast<int64_t>(sText.size()));
    }
}

TEST_F(GTextImportSourceReadersTest, RawNumbersTakeTheFirstLinesFieldsAndItsSeparator)
{
    const std::vector<STextImportInfo> vCommas = Describe(L"1,2,3\n4,5\n", kTextImportKindRaw);
    ASSERT_EQ(vCommas.size(), 1u);
    // The second line has two fields only; the count comes from the first.
    EXPECT_EQ(vCommas[0].m_nNumColumns, 3);
    EXPECT_EQ(vCommas[0].m_nDelimiter, kTextImportDelimiterComma);
    EXPECT_EQ(vCommas[0].m_nDataStart, 0);
    // The text has ten characters, and 9 is the position of the closing line feed. The reader for
    // a single header gives the full length instead.
    EXPECT_EQ(vCommas[0].m_nDataEnd, 9);
    EXPECT_TRUE(vCommas[0].m_vColumnNames.empty());
    const std::vector<STextImportInfo> vTabs = Describe(L"1\t2,3\n", kTextImportKindRaw);
    ASSERT_EQ(vTabs.size(), 1u);
    // Both separators split the line into three fields, but the tab is the one reported. By the
    // rule for header lines, where the last one wins, it would be the comma.
    EXPECT_EQ(vTabs[0].m_nDelimiter, kTextImportDelimiterTab);
    EXPECT_EQ(vTabs[0].m_nNumColumns, 3);
    // Nothing usable on the first line.
    for (const wchar_t* pText : {L"\n1,2\n", L"\t1,2\n", L",1\n", L"\n"})
        EXPECT_TRUE(Describe(pText, kTextImportKindRaw).empty()) << pText;
}

TEST_F(GTextImportSourceReadersTest, ThreeHeaderLinesNameShortNameAndUnitTheColumns)
{
    GTextImportSource source(nullptr);
    source.m_sFilePath = L"/d/table.txt";
    std::wstringstream text(L"Time\tPosition\nt\tx\ns\tm\n1\t2\n");
    std::vector<STextImportInfo> vInfo;
    // Called directly, so the path is set by hand first: the data set takes its name, "table",
    // from it.
    ASSERT_TRUE(source.GetStandardImportInfo(text, &vInfo));
    ASSERT_EQ(vInfo.size(), 1u);
    EXPECT_EQ(vInfo[0].m_sDataSetName, L"table");
    EXPECT_EQ(vInfo[0].m_vColumnNames, (std::vector<cppstring>{L"Time", L"Position"}));
    EXPECT_EQ(vInfo[0].m_vColumnShortNames, (std::vector<cppstring>{L"t", L"x"}));
    EXPECT_EQ(vInfo[0].m_vColumnUnits, (std::vector<cppstring>{L"s", L"m"}));
    // The header lines have 14, 4 and 4 characters with their line feeds, which makes 22.
    EXPECT_EQ(vInfo[0].m_nDataStart, 22);
    EXPECT_EQ(vInfo[0].m_nDelimiter, kTextImportDelimiterTab);
}

TEST_F(GTextImportSourceReadersTest, WindowsExportSharesOneTableAmongItsDataSets)
{
    // Two "Data" lines announce two data sets, and the blank behind the first does no harm. The
    // names of both stand on one line, and the six columns below are shared out evenly.
    const std::wstring sHead = L"[Configuration]\nx\nDisplay: TABLE\nData \nData\n";
    const std::wstring sText = sHead + L"Run 1\tRun 2\nTime\tX\tY\tTime\tX\tY\ns\tm\tm\ts\tm\tm\n"
                                       L"0\t1\t2\t0\t3\t4\nEndTable\n9\t9\t9\t9\t9\t9\n";
    const std::vector<STextImportInfo> vInfo = Describe(sText, kTextImportKindSiblingWindows);
    ASSERT_EQ(vInfo.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(vInfo[i].m_nNumColumns, 3);
        // Both descriptions cover the same rows, and the first column tells them apart: 0 for the
        // first data set, 3 for the second.
        EXPECT_EQ(vInfo[i].m_nFirstColumn, 3 * i);
        EXPECT_EQ(vInfo[i].m_vColumnNames, (std::vector<cppstring>{L"Time", L"X", L"Y"}));
        // This format has no line for short names, so the first letter serves: T for Time.
        EXPECT_EQ(vInfo[i].m_vColumnShortNames, (std::vector<cppstring>{L"T", L"X", L"Y"}));
        EXPECT_EQ(vInfo[i].m_vColumnUnits, (std::vector<cppstring>{L"s", L"m", L"m"}));
        EXPECT_EQ(vInfo[i].m_nDataStart, At(sText, L"0\t1"));
        // The line of nines behind "EndTable" is no data.
        EXPECT_EQ(vInfo[i].m_nDataEnd, At(sText, L"EndTable"));
        EXPECT_FALSE(vInfo[i].m_bConvertDecimal);
    }
    EXPECT_EQ(vInfo[1].m_sDataSetName, L"Run 2");
    // Five names among two data sets: two columns each; without "EndTable" the rows run to the end.
    const std::wstring sFive = sHead + L"A\tB\nT\tX\tY\tT\tX\ns\n1\t2\t3\t4\t5\n";
    const std::vector<STextImportInfo> vFive = Describe(sFive, kTextImportKindSiblingWindows);
    ASSERT_EQ(vFive.size(), 2u);
    // Five divided by two gives 2, so the second data set begins at column 2 and the fifth column
    // is left over.
    EXPECT_EQ(vFive[1].m_nNumColumns, 2);
    EXPECT_EQ(vFive[1].m_nFirstColumn, 2);
    EXPECT_EQ(vFive[1].m_nDataEnd, static_cast<int64_t>(sFive.size()));
}

TEST_F(GTextImportSourceReadersTest, WindowsExportWithoutADataSetNameDescribesNothing)
{
    // In turn: a line of names that begins with a tab, no "Data" line, and no "Display: TABLE"
    // line. Each must return false and add nothing to the list.
    for (const wchar_t* pText :
         {L"[Configuration]\nDisplay: TABLE\nData\n\tRun\nT\tX\n",
          L"[Configuration]\nDisplay: TABLE\nno data line\n", L"[Configuration]\nData\nRun\nT\n"})
    {
        GTextImportSource source(nullptr);
        std::wstringstream text(pText);
        std::vector<STextImportInfo> vInfo;
        EXPECT_FALSE(GTextImportSource::GetPM2WindowsImportInfo(text, &vInfo)) << pText;
        EXPECT_TRUE(vInfo.empty());
    }
}

TEST_F(GTextImportSourceReadersTest, MacExportReadsItsCountLinesAsOneStream)
{
    const std::wstring sText = L"1\t2\nTime\tX\tY\ns\tm\tm\nRun 1:\n3\t2\t0\t2\n0\t1\t2\n1\t2\t3\n"
                               L"Run 2:\n1\t0\n5\t6\n";
    const std::vector<STextImportInfo> vInfo = Describe(sText, kTextImportKindSiblingMac);
    ASSERT_EQ(vInfo.size(), 2u);
    EXPECT_EQ(vInfo[0].m_sDataSetName, L"Run 1");
    EXPECT_EQ(vInfo[0].m_nNumColumns, 3);
    EXPECT_EQ(vInfo[0].m_vColumnNames, (std::vector<cppstring>{L"Time", L"X", L"Y"}));
    // Unlike the Windows export, the short names here are the full names.
    EXPECT_EQ(vInfo[0].m_vColumnShortNames, vInfo[0].m_vColumnNames);
    EXPECT_EQ(vInfo[0].m_vColumnUnits, (std::vector<cppstring>{L"s", L"m", L"m"}));
    EXPECT_EQ(vInfo[0].m_nDataStart, At(sText, L"0\t1\t2"));
    // Two rows were announced, so the data ends behind the second, right where the next name
    // begins.
    EXPECT_EQ(vInfo[0].m_nDataEnd, At(sText, L"Run 2:"));
    // The fourth field of the first count line is read as the second data set's number of columns.
    EXPECT_EQ(vInfo[1].m_sDataSetName, L"Run 2");
    EXPECT_EQ(vInfo[1].m_nNumColumns, 2);
    // One row, "5", tab, "6" and the line feed, makes four characters. Run 2 took its column count
    // from the line above, so its own line starts with the number of rows.
    EXPECT_EQ(vInfo[1].m_nDataEnd - vInfo[1].m_nDataStart, 4);
    // A first line whose count is no integer gives no data set.
    EXPECT_TRUE(Describe(L"1\tmany\nA\n", kTextImportKindSiblingMac).empty());
}

TEST_F(GTextImportSourceReadersTest, DamagedMacCountsStopAtTheEndOfTheText)
{
    // Billions announced, one data set there; negative counts are none.
    const std::wstring sText = L"1\t2000000000\nA\tB\ns\tm\nRun:\n2000000000\t2000000000\t0\n1\t2\n";
    // Loops or buffers sized by the announced numbers would run into the billions. The description
    // has to settle for the two columns and the one row that are there.
    const std::vector<STextImportInfo> vInfo = Describe(sText, kTextImportKindSiblingMac);
    ASSERT_EQ(vInfo.size(), 1u);
    EXPECT_EQ(vInfo[0].m_nNumColumns, 2);
    EXPECT_EQ(vInfo[0].m_nDataEnd, static_cast<int64_t>(sText.size()));
    const std::vector<STextImportInfo> vNegative =
        Describe(L"1\t1\nA\ns\nRun:\n-5\t-3\t0\n1\n", kTextImportKindSiblingMac);
    ASSERT_EQ(vNegative.size(), 1u);
    // The data set itself is still described, with no columns and an empty stretch of rows.
    EXPECT_EQ(vNegative[0].m_nNumColumns, 0);
    EXPECT_EQ(vNegative[0].m_nDataStart, vNegative[0].m_nDataEnd);
    EXPECT_TRUE(Describe(L"1\t-4\nA\n", kTextImportKindSiblingMac).empty());
}
