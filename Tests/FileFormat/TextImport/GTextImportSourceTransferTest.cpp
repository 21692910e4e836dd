/*
 * Checks how imported text becomes columns at three depths: the repair of quotes in one string,
 * the transfer of data lines into columns that already exist, and a whole run of UserGenerateData,
 * which makes the data set and its columns from the import info before filling them. Most transfer
 * tests go through one helper that builds the columns and reads them back as a table of strings,
 * with columns outside and rows inside. The tests work on the fixture's world, so those that run
 * several cases empty it in between to keep one case's data sets out of the next.
 */
#include "FileFormat/TextImport/TextImportTestSupport.h"

#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/GTextUtils.h"
#include "Pages/Types/GXColor.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

namespace
{
using Table = std::vector<std::vector<std::wstring>>;

// A text, the settings that split it and the cells expected from it. In the expected strings a
// number stands bare, a text stands in quotes and a hyphen marks an empty cell, so {{L"1", L"4"},
// {L"2", L"-"}} is a row 1, 2 followed by a row 4, empty.
struct STransferCase
{
    const wchar_t* m_pLines;
    int32_t m_nDelimiter;
    int32_t m_nColumns;
    // Number of leading fields passed over in a line before the first of the m_nColumns columns is
    // filled.
    int32_t m_nFirstColumn;
    Table m_Expected;
};

class GTextImportSourceTransferTest : public TextImportTest
{
protected:
    // The cells the description's data lines give to that many new columns.
    Table Transfer(const std::wstring& sText, STextImportInfo info, int32_t nColumns,
                   bool bQuotedLineBreaks = false)
    {
        GDataSet* pSet = AddDataSet(L"Run");
        std::vector<GColumn*> vColumns;
        for (int32_t i = 0; i < nColumns; ++i)
            vColumns.push_back(AddColumn(L"C" + std::to_wstring(i), pSet));
        // An end of 0 is replaced by the length of the text, so most cases need not count
        // characters; a real end of 0 therefore can't be tested through this helper. Only the
        // local copy of info changes, which lets a caller reuse one info for several texts.
        info.m_nDataEnd = info.m_nDataEnd == 0 ? static_cast<int64_t>(sText.size()) : info.m_nDataEnd;
        std::wstringstream text(sText);
        // A fatal ASSERT_TRUE would not compile here, since gtest allows it only in functions that
        // return void.
        EXPECT_TRUE(GTextImportSource::TransferDataToColumns(text, info, vColumns, bQuotedLineBreaks));
        return TableOf(*pSet);
    }
};
} // namespace

TEST_F(GTextImportSourceTransferTest, FixQuotesStraightensCurlyQuotesThenFoldsTriples)
{
    // The sixth pair fixes the order of the two steps: the curly quote has to become straight
    // first, because only then do three quotes stand in a row and fold into one. Folding runs from
    // the left without overlap, so four quotes give one for the first three plus the one left
    // over. Single curly quotes stay as they are.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"\u201Cword\u201D", L"\"word\""},
        {L"\u2018single\u2019", L"\u2018single\u2019"},
        {L"\"\"\"", L"\""},
        {L"\"\"\"\"\"\"", L"\"\""},
        {L"\"\"\"\"", L"\"\""},
        {L"\"a \u201D\"\"", L"\"a \""},
        {L"plain", L"plain"},
        {L"", L""},
    };
    for (const auto& [sIn, sOut] : cases)
        EXPECT_EQ(GTextImportSource::FixQuotes(sIn), sOut) << sIn;
}

TEST_F(GTextImportSourceTransferTest, EachFieldBecomesTheCellItsFormCalls)
{
    // In the case that skips two fields, the line holds 1, nothing, 2, 3 and 4. The two tabs after
    // 1 count as one separator while skipping, so 1 and 2 are passed over and the columns get 3
    // and 4; counting the empty field would give 2 and 3 instead.
    const std::vector<STransferCase> cases = {
        // Short lines end in empty cells, long ones lose their extra fields.
        {L"1\t2\t3\n4\n5\t6\t7\t8\n",
         kTextImportDelimiterTab,
         3,
         0,
         {{L"1", L"4", L"5"}, {L"2", L"-", L"6"}, {L"3", L"-", L"7"}}},
        // Two separators give an empty cell; a closing separator gives an empty text (the appended CR).
        {L"1,,3\n4,5,\n", kTextImportDelimiterComma, 3, 0, {{L"1", L"4"}, {L"-", L"5"}, {L"3", L"\"\""}}},
        // Words are texts, quoted or not, without the white space around them; a quoted separator stays
        // in its field.
        {L"Ann,\"Ann\", Ann B \t,\"a,b\"\n",
         kTextImportDelimiterComma,
         4,
         0,
         {{L"\"Ann\""}, {L"\"Ann\""}, {L"\"Ann B\""}, {L"\"a,b\""}}},
        // Two quotes are no quoted field; doubled quotes inside keep one; a trailing doubled one is lost.
        {L"\"\",\"say \"\"hi\"\" now\",\"end \"\"\"\n",
         kTextImportDelimiterComma,
         3,
         0,
         {{L"\"\""}, {L"\"say \"hi\" now\""}, {L"\"end \""}}},
        {L"\u201Ccurly\u201D;\"x\"y\n", kTextImportDelimiterSemicolon, 2, 0, {{L"\"curly\""}, {L"\"x\""}}},
        // Numbers with blanks around them and one followed by the appended CR; a sign alone and non-finite
        // ones are text.
        {L" 1.5 \t-2e3\t+\tinf\n",
         kTextImportDelimiterTab,
         4,
         0,
         {{L"1.5"}, {L"-2000"}, {L"\"+\""}, {L"\"inf\""}}},
        // Leading fields of other data sets are skipped, their runs collapsed.
        {L"1\t\t2\t3\t4\n", kTextImportDelimiterTab, 2, 2, {{L"3"}, {L"4"}}},
        // Empty lines make no rows.
        {L"1\n\n\r\n2\r\n", kTextImportDelimiterTab, 1, 0, {{L"1", L"2"}}},
    };
    for (const STransferCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_pLines);
        STextImportInfo info;
        info.m_nDelimiter = c.m_nDelimiter;
        info.m_nFirstColumn = c.m_nFirstColumn;
        EXPECT_EQ(Transfer(c.m_pLines, info, c.m_nColumns), c.m_Expected);
        m_pWorld->DestroyAllChildren();
    }
}

TEST_F(GTextImportSourceTransferTest, DataLinesRunFromTheStartToBeforeTheEnd)
{
    const std::wstring sText = L"head\n1\n2\n3\n";
    STextImportInfo info;
    info.m_nDataStart = 5;
    info.m_nDataEnd = 9;
    EXPECT_EQ(Transfer(sText, info, 1), (Table{{L"1", L"2"}}));
    m_pWorld->DestroyAllChildren();
    // With the end equal to the start there are no rows, yet the column still exists, hence one
    // empty inner list rather than an empty table.
    info.m_nDataEnd = 5;
    EXPECT_EQ(Transfer(sText, info, 1), (Table{{}}));
}

TEST_F(GTextImportSourceTransferTest, DecimalSeparatorsConvertBothWays)
{
    // Only the unquoted 1,5 turns into a number by conversion. The quoted field remains a text
    // with its comma, and 3.5, already written with the user's separator, is still read as a
    // number.
    STextImportInfo commas;
    commas.m_nDelimiter = kTextImportDelimiterSemicolon;
    commas.m_sFileDecimal = L",";
    commas.m_sUserDecimal = L".";
    commas.m_bConvertDecimal = true;
    EXPECT_EQ(Transfer(L"1,5;\"2,5\";3.5\n", commas, 3), (Table{{L"1.5"}, {L"\"2,5\""}, {L"3.5"}}));
    m_pWorld->DestroyAllChildren();

    // The reverse direction, with the comma as the user's separator. The expected strings still
    // have points, since they show the numeric value of the cell and not the user's way of writing
    // it.
    UseCommaDecimalSeparator();
    STextImportInfo points;
    points.m_nDelimiter = kTextImportDelimiterTab;
    points.m_sFileDecimal = L".";
    points.m_sUserDecimal = L",";
    points.m_bConvertDecimal = true;
    EXPECT_EQ(Transfer(L"1.5\t2,5\n", points, 2), (Table{{L"1.5"}, {L"2.5"}}));
}

TEST_F(GTextImportSourceTransferTest, DecimalPlacesRiseAsFarAsTheValuesOneByOneRaiseThem)
{
    // No precision is written down here; each list is imported as one column and also added value
    // by value, and the two columns must end with the same precision. The lists mix trailing
    // zeros, exponents, many digits and fields that are no numbers.
    const std::vector<std::vector<std::wstring>> cases = {
        {L"1.5"},
        {L"0.125", L"2"},
        {L"0.1000", L" 3.75 "},
        {L"-0.000"},
        {L"2e-3"},
        {L"1234567.891"},
        {L"12345678.5"},
        {L"2097151.999999999"},
        {L"0.1234567891"},
        {L"0.30000000000000004"},
        {L"1.5", L"word", L"", L"0.25"},
    };
    for (const std::vector<std::wstring>& vFields : cases)
    {
        SCOPED_TRACE(testing::PrintToString(vFields));
        GDataSet* pSet = AddDataSet(L"Run");
        GColumn* pImported = AddColumn(L"Imported", pSet);
        GColumn* pOneByOne = AddColumn(L"One by one", pSet);
        std::wstring sText;
        for (const std::wstring& sField : vFields)
        {
            sText += sField + L"\n";
            double fValue = 0.0;
            // Words and empty fields are not added to the comparison column, so they must not
            // affect the precision of the imported one either.
            if (GTextUtils::IsEnglishStringRealNumber(sField, &fValue))
                pOneByOne->AddValueCell(fValue);
        }
        STextImportInfo info;
        info.m_nDataEnd = static_cast<int64_t>(sText.size());
        std::wstringstream text(sText);
        ASSERT_TRUE(GTextImportSource::TransferDataToColumns(text, info, {pImported}));
        EXPECT_EQ(pImported->GetPrecision(), pOneByOne->GetPrecision());
        m_pWorld->DestroyAllChildren();
    }
}

TEST_F(GTextImportSourceTransferTest, QuotedLineBreaksStayInTheirFieldForCSV)
{
    STextImportInfo info;
    info.m_nDelimiter = kTextImportDelimiterComma;
    // Three records: the first has a line break inside quotes, the second a doubled quote right
    // before the break, which must not be taken for the closing one, and the last has no line
    // break after it.
    const std::wstring sText = L"\"two\r\nlines\",1\n\"a\"\"\nb\",2\n3,4";
    EXPECT_EQ(Transfer(sText, info, 2, true),
              (Table{{L"\"two\r\nlines\"", L"\"a\"\nb\"", L"3"}, {L"1", L"2", L"4"}}));
    m_pWorld->DestroyAllChildren();
    // A quote that never closes ends its record at the first line break after all, and is kept.
    EXPECT_EQ(Transfer(L"1,\"open\n2,3\n4,5\n", info, 2, true),
              (Table{{L"1", L"2", L"4"}, {L"\"\"open\"", L"3", L"5"}}));
    m_pWorld->DestroyAllChildren();
    // Other texts split at every line break.
    EXPECT_EQ(Transfer(sText, info, 2, false).front().size(), 5u);
}

TEST_F(GTextImportSourceTransferTest, NewDataSetsTakeNamesUnitsShortNamesAndOneUndoStep)
{
    // Undo levels are set explicitly so that the undo list checked at the end does not depend on a
    // default.
    Prefs()->m_nUndoLevels = 5;
    // The empty data set made automatically goes; the new one opens in the data browser.
    const uint64_t nAutoID = m_pWorld->NewDefaultDataSet();
    GTextImportSource source(nullptr);
    source.m_sFilePath = L"/data/run.txt";
    source.m_nImportKind = kTextImportKindOwnExport;
    STextImportInfo info;
    info.m_sDataSetName = L"Run 1";
    // Three columns but two names, two short names and one unit: the lists may be shorter than the
    // number of columns. The repeated name gets a number, and the column without a name gets the
    // default one.
    info.m_nNumColumns = 3;
    info.m_vColumnNames = {L"Time", L"Time"};
    info.m_vColumnShortNames = {L"t|\"", L""};
    info.m_vColumnUnits = {L"s"};
    info.m_nDataEnd = 6;
    info.m_nDelimiter = kTextImportDelimiterTab;
    source.m_vImportInfo = {info};
    SImportText request;
    request.m_Text.str(L"1\t2\t3\n");
    request.m_bRecordUndo = true;
    ASSERT_TRUE(source.UserGenerateData(&request));

    EXPECT_EQ(m_pWorld->GetDataSet(nAutoID), nullptr);
    const std::vector<GDataSet*> vSets = DataSets();
    ASSERT_EQ(vSets.size(), 1u);
    EXPECT_EQ(vSets[0]->GetName(), L"Run 1");
    EXPECT_EQ(vSets[0]->m_sSourceName, L"/data/run.txt");
    const std::vector<GColumn*> vColumns = ColumnsOf(*vSets[0]);
    ASSERT_EQ(vColumns.size(), 3u);
    EXPECT_EQ(vColumns[0]->GetName(), L"Time");
    EXPECT_EQ(vColumns[1]->GetName(), L"Time 2");
    EXPECT_EQ(vColumns[2]->GetName(), Text(L"IDSX_COLUMN"));
    EXPECT_EQ(vColumns[0]->GetShortName(), L"t");
    EXPECT_EQ(vColumns[1]->GetShortName(), Text(L"IDSX_BLANK_NAME"));
    EXPECT_EQ(vColumns[0]->GetUnits(), L"s");
    EXPECT_EQ(vColumns[0]->GetPrecision(), 0);
    EXPECT_EQ(TableOf(*vSets[0]), (Table{{L"1"}, {L"2"}, {L"3"}}));
    EXPECT_EQ(UndoLabels(), std::vector<cppstring>{Text(L"IDSX_FILEIMPORTTEXT")});
    EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
}

TEST_F(GTextImportSourceTransferTest, RawColumnsTakeDefaultNamesAndNoUndoWithoutTheFlag)
{
    // Undo is available here too, so the empty undo list at the end comes from leaving
    // m_bRecordUndo unset.
    Prefs()->m_nUndoLevels = 5;
    GTextImportSource source(nullptr);
    source.m_sFilePath = L"/data/numbers.txt";
    source.m_nImportKind = kTextImportKindRaw;
    STextImportInfo info;
    info.m_sDataSetName = L"numbers";
    info.m_nNumColumns = 2;
    info.m_vColumnNames = {L"ignored", L"ignored"};
    info.m_nDataEnd = 4;
    info.m_nDelimiter = kTextImportDelimiterComma;
    source.m_vImportInfo = {info};
    SImportText request;
    request.m_Text.str(L"1,2\n");
    ASSERT_TRUE(source.UserGenerateData(&request));
    const std::vector<GColumn*> vColumns = ColumnsOf(*DataSets().at(0));
    ASSERT_EQ(vColumns.size(), 2u);
    EXPECT_EQ(vColumns[0]->GetName(), Text(L"IDSX_COLUMN"));
    EXPECT_EQ(vColumns[1]->GetName(), Text(L"IDSX_COLUMN") + L" 2");
    EXPECT_TRUE(UndoLabels().empty());
}

TEST_F(GTextImportSourceTransferTest, SecondOfTwoColumnsTakesTheFirstFreeSingleColumnColour)
{
    // The counts cover no colour taken, some taken, and all 15 that the loop below hands out,
    // where the import falls back on the data set's own choice.
    for (const int nTaken : {0, 3, 15})
    {
        SCOPED_TRACE(nTaken);
        GDataSet* pOther = AddDataSet(L"Other");
        for (int n = 0; n < nTaken; ++n)
            AddColumn(L"O" + std::to_wstring(n), pOther)->m_Color =
                GXColor::GetDefaultNewSingleColumnColor(n);
        // What the data set itself chooses for a second column in this state.
        GDataSet* pTwin = m_pWorld->AddNewDataSet(L"twin");
        pTwin->AddNewColumn();
        const SColor chosen = pTwin->AddNewColumn()->m_Color;
        // The twin has to go before the import, or the colours of its columns would count as taken
        // and shift the result.
        m_pWorld->RemoveChild(pTwin->GetID());
        delete pTwin;

        GTextImportSource source(nullptr);
        source.m_nImportKind = kTextImportKindRaw;
        STextImportInfo info;
        info.m_nNumColumns = 2;
        source.m_vImportInfo = {info};
        SImportText request;
        ASSERT_TRUE(source.UserGenerateData(&request));
        const std::vector<GColumn*> vColumns = ColumnsOf(*DataSets().back());
        ASSERT_EQ(vColumns.size(), 2u);
        EXPECT_EQ(vColumns[1]->m_Color,
                  nTaken < 15 ? GXColor::GetDefaultNewSingleColumnColor(nTaken) : chosen);
        m_pWorld->DestroyAllChildren();
    }
}

TEST_F(GTextImportSourceTransferTest, ALineOfVeryManyFieldsMakesUniquelyNamedColumnsInOnePass)
{
    constexpr int kFields = 1000;
    GTextImportSource source(nullptr);
    source.m_nImportKind = kTextImportKindSingleHeader;
    STextImportInfo info;
    info.m_nNumColumns = kFields;
    info.m_vColumnNames.assign(kFields, L"x");
    // The last column asks for a name that the numbering of the others has already used: column 1
    // becomes "x 2", so this one must become "x 2 2". In between, the column at index i is named
    // "x" and i + 1, as in "x 301" at index 300.
    info.m_vColumnNames[kFields - 1] = L"x 2";
    info.m_nDelimiter = kTextImportDelimiterComma;
    source.m_vImportInfo = {info};
    SImportText request;
    std::wstring sLine;
    for (int i = 0; i < kFields; ++i)
        sLine += L"1,";
    request.m_Text.str(sLine + L"\n");
    // The import info was copied into the source above, so the end is set in that copy; changing
    // info now would have no effect. It is 2 * 1000 + 1 = 2001 characters with the line break.
    source.m_vImportInfo[0].m_nDataEnd = static_cast<int64_t>(sLine.size()) + 1;
    ASSERT_TRUE(source.UserGenerateData(&request));
    const std::vector<GColumn*> vColumns = ColumnsOf(*DataSets().at(0));
    ASSERT_EQ(vColumns.size(), static_cast<std::size_t>(kFields));
    std::set<cppstring> names;
    for (const GColumn* pColumn : vColumns)
    {
        names.insert(pColumn->GetName());
        ASSERT_EQ(pColumn->GetNumCells(), 1u);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kFields));
    EXPECT_EQ(vColumns[1]->GetName(), L"x 2");
    EXPECT_EQ(vColumns[300]->GetName(), L"x 301");
    EXPECT_EQ(vColumns[kFields - 1]->GetName(), L"x 2 2");
    // The short name follows the name as requested, not the one made unique.
    EXPECT_EQ(vColumns[kFields - 1]->GetShortName(), L"x 2");
}
