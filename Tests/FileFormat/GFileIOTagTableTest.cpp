/*
 * Pins down the static table that turns tag numbers into element names and names back into
 * numbers. The fixture builds the table before each test, since lookups and tag text both draw on
 * it. Selected entries are compared with hand-written numbers, loops over the whole table check
 * rules such as unique names, and the last tests cover names outside the table and the text put in
 * angle brackets.
 */
#include "FileFormat/GFileIO.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

namespace
{
// The table is static, so it outlives a test and is built again before the next one. That works
// only while a second build gives the same result, which BuildingTwiceChangesNothing checks.
class TagTableTest : public ::testing::Test
{
protected:
    void SetUp() override { GFileIO::InitTagTypes(); }
};

// Holds the number as a literal beside the enumerator. A tag inserted in the middle of the enum
// shifts the later enumerators but not these literals, so the comparison fails instead of both
// sides moving together.
struct STagCase
{
    ETagType eTag;
    int32_t nNumber;
    const wchar_t* pName;
};

// A spread over the whole table, with the entries that writers count on and the odd spellings files hold.
const STagCase kSpotChecks[] = {
    {kTagStop, 0, L"Stop"},
    {kTagFileCoherence, 1, L"FileCoherence"},
    {kTagDocument, 6, L"Document"},
    {kTagRUDBrain, 7, L"RUDBrain"},
    {kTagMainWindow, 9, L"MainWindow"},
    {kTagRUDChannelTrigger, 25, L"RUDChannelTrigger"},
    {kTagRUDChannelMatch0, 26, L"RUDChannelMatch0"},
    {kTagRUDChannelMatch9, 35, L"RUDChannelMatch9"},
    {kTagRUDChannelZeroDefault, 36, L"RUDChannelZeroDefault"},
    {kTagRUDCalibrationExperimentType, 59, L"RUDCalibrationExperimentType"},
    {kTagRUDCollectionElutorPressure, 97, L"RUDCollectionElutorPressure"},
    {kTagRUDAnalogOutCreateConstant, 110, L"RUDAnalogOutCreateConstant"},
    {kTagGoogleMapsingleColor, 129, L"GoogleMapsingleColor"},
    {kTagMBLSWBValue, 161, L"MBLSWBValue"},
    {kTagRUDHopperSource, 167, L"RUDHopperSource"},
    {kTagRUDTrekpadSource, 176, L"RUDTrekpadSource"},
    {kTagRUDTrekpad2Source, 179, L"RUDTrekpad2Source"},
    {kTagRUDBenchlink_EnhancedTiming, 183, L"RUDBenchlink_EnhancedTiming"},
    {kTagDataSet, 184, L"DataSet"},
    {kTagDataColumn, 185, L"DataColumn"},
    {kTagFunctionModel, 186, L"FunctionModel"},
    {kTagDataSourceServer, 187, L"DataSourceServer"},
    {kTagCalcColumnSource2, 188, L"CalcColumnSource2"},
    {kTagTPCalcEquationDependentStores, 203, L"TPCalcEquationDependentStores"},
    {kTagPage, 204, L"Page"},
    {kTagCreatorApp, 212, L"CreatorApp"},
    {kTagcharset, 236, L"charset"},
    {kTagReplayWindowRepeat, 248, L"ReplayWindowRepeat"},
    {kTagPageReplayWindowPosition, 282, L"PageReplayWindowPosition"},
    {kTagID, 283, L"ID"},
    {kTagBroadcastTo, 284, L"BroadcastTo"},
    {kTagVisible, 285, L"Visible"},
    {kTagQTAbsolutePath, 305, L"QTAbsolutePath"},
    {kTagQTTopMovieControllerVisible_3_5, 317, L"QTTopMovieControllerVisible_3_5"},
    {kTagVAMovieRotationAngleParamterName, 341, L"VAMovieRotationAngleParamterName"},
    {kTagVALinkageInputSeriesCoefficients, 355, L"VALinkageInputSeriesCoefficients"},
    {kTagAnimatedMeterAngle, 399, L"AnimatedMeterAngle"},
    {kTagDataSetName, 408, L"DataSetName"},
    {kTagDataSetSourceName, 412, L"DataSetSourceName"},
    {kTagDataObjectName, 422, L"DataObjectName"},
    {kTagColumnPPStyle, 436, L"ColumnPPStyle"},
    {kTagColumnPPSize, 437, L"ColumnPPSize"},
    {kTagColumnDisplayPPInterval, 438, L"ColumnDisplayPPInterval"},
    {kTagKPWAutomaticPrecision, 445, L"KPWAutomaticPrecision"},
    {kTagColumnCells, 451, L"ColumnCells"},
    {kTagColumnGroupID, 474, L"ColumnGroupID"},
    {kTagFont, 475, L"Font"},
    {kTagStart, 489, L"Start"},
    {kTagEnd, 490, L"End"},
    {kTagGraphPlotBaseColumnID, 495, L"GraphPlotBaseColumnID"},
    {kTagGraphDegrees, 515, L"GraphDegrees"},
    {kTagGraphPlotDefaultXMin, 539, L"GraphPlotDefaultXMin"},
    {kTagFFTShowPeakFrequency, 559, L"FFTShowPeakFrequency"},
    {kTagCurveFitCorrelation, 582, L"CurveFitCorrelation"},
    {kTagMetadata, 590, L"Metadata"},
    {kTagGCPeakIntegralSummaryPeakIDs, 602, L"GCPeakIntegralSummaryPeakIDs"},
    {kTagFunctionModelLinear, 603, L"FunctionModelLinear"},
    {kTagCalcColumnSource, 614, L"CalcColumnSource"},
    {kTagFilterOutputDataSetID, 618, L"FilterOutputDataSetID"},
    {kTagPageGroup, 619, L"PageGroup"},
    {kTagGraphPlotHistogramGraphDataSource, 631, L"GraphPlotHistogramGraphDataSource"},
    {kTagUndoSelectedObjects, 632, L"UndoSelectedObjects"},
    {kTagBLELinkAutoID, 634, L"BLELinkAutoID"},
    {kTagXMLDeclaration, 635, L"?xml version=\"1.0\" encoding=\"UTF-8\"?"},
    {kTagKPWGraphAnnotationPlotX, 636, L"KPWGraphAnnotationPlotX"},
    {kTagKPWGraphPointY, 639, L"KPWGraphPointY"},
    {kTagKPWGraphPoint, 640, L"KPWGraphPoint"},
};

// Folds one wchar_t at a time with towlower, which follows the C locale; that is enough for the
// ASCII names compared here.
cppstring Lower(const cppstring& s)
{
    cppstring sLower;
    for (wchar_t c : s)
        sLower += static_cast<wchar_t>(std::towlower(c));
    return sLower;
}
} // namespace

TEST_F(TagTableTest, SpotChecksMatchNumbersAndNamesBothWays)
{
    for (const STagCase& c : kSpotChecks)
    {
        SCOPED_TRACE(testing::Message() << c.nNumber);
        EXPECT_EQ(static_cast<int32_t>(c.eTag), c.nNumber);
        EXPECT_EQ(GFileIO::sTagTypes[c.nNumber], c.pName);
        EXPECT_EQ(GFileIO::TagTypeFromName(c.pName), c.eTag);
    }
}

TEST_F(TagTableTest, HoldsExactly641NonEmptyNamesUniqueEvenIgnoringCase)
{
    EXPECT_EQ(kNumTagTypes, 641);
    // The array's real length is checked apart from the constant. Numbers start at 0, so the last
    // valid one is 640, the number of kTagKPWGraphPoint.
    EXPECT_EQ(std::size(GFileIO::sTagTypes), 641u);
    std::set<cppstring> lowerNames;
    for (int32_t k = 0; k < kNumTagTypes; ++k)
    {
        ASSERT_FALSE(GFileIO::sTagTypes[k].empty()) << k;
        // insert reports false in second when an equal name is there already. Folding case first
        // makes this stricter than the lookup, which tells DataColumn from datacolumn.
        EXPECT_TRUE(lowerNames.insert(Lower(GFileIO::sTagTypes[k])).second) << k;
    }
}

TEST_F(TagTableTest, NamesAreLettersAndDigitsButForTwoUnderscoresAndTheDeclaration)
{
    for (int32_t k = 0; k < kNumTagTypes; ++k)
    {
        // The declaration entry holds spaces, quotes and punctuation, so the letter rule can't
        // apply and only its leading question mark is checked.
        if (k == kTagXMLDeclaration)
        {
            EXPECT_EQ(GFileIO::sTagTypes[k][0], L'?');
            continue;
        }
        for (wchar_t c : GFileIO::sTagTypes[k])
        {
            bool bUnderscoreAllowed =
                k == kTagRUDBenchlink_EnhancedTiming || k == kTagQTTopMovieControllerVisible_3_5;
            // The range test comes first because iswalnum may accept accented letters in some
            // locales; a letter at 0x80 or above fails whatever the locale says.
            EXPECT_TRUE((c < 0x80 && std::iswalnum(c)) || (c == L'_' && bUnderscoreAllowed)) << k;
        }
    }
}

TEST_F(TagTableTest, EveryNameLooksUpToItsOwnNumber)
{
    // This also shows that the table is asked before the source rule: RUDHopperSource must come
    // back as 167, not as the 176 that the rule gives to unlisted names of that shape.
    for (int32_t k = 0; k < kNumTagTypes; ++k)
    {
        EXPECT_EQ(GFileIO::TagTypeFromName(GFileIO::sTagTypes[k]), k) << k;
    }
}

TEST_F(TagTableTest, CountedRunsStayConsecutive)
{
    // Adding i to the first enumerator must land on the matching name, from 26 for
    // RUDChannelMatch0 to 35 for RUDChannelMatch9. A tag placed inside the run would break such
    // arithmetic.
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(GFileIO::sTagTypes[kTagRUDChannelMatch0 + i], L"RUDChannelMatch" + std::to_wstring(i));
    }
    EXPECT_EQ(kTagColumnPPSize, kTagColumnPPStyle + 1);
    EXPECT_EQ(kTagColumnDisplayPPInterval, kTagColumnPPStyle + 2);
}

TEST_F(TagTableTest, BuildingTwiceChangesNothing)
{
    cppstring sBefore[kNumTagTypes];
    for (int32_t k = 0; k < kNumTagTypes; ++k)
        sBefore[k] = GFileIO::sTagTypes[k];
    // The names are copied out first because the second build writes to the same static array. The
    // lookup at the end checks the direction from name to number as well.
    GFileIO::InitTagTypes();
    for (int32_t k = 0; k < kNumTagTypes; ++k)
        EXPECT_EQ(GFileIO::sTagTypes[k], sBefore[k]) << k;
    EXPECT_EQ(GFileIO::TagTypeFromName(L"DataColumn"), kTagDataColumn);
}

struct SLookupCase
{
    const wchar_t* pName;
    ETagType eExpected;
};

TEST_F(TagTableTest, NameLookupSpecialCasesAndSourceRule)
{
    // Three rules meet here. A listed name must match exactly, including case and spaces. A
    // leading slash makes any name an end tag, even /RUDFooSource, so it wins over the source
    // rule. An unlisted name with RUD somewhere before Source falls back to kTagRUDTrekpadSource;
    // other letters may stand around or between the two words, but a line break between them or
    // the reverse order spoils the match.
    const SLookupCase kCases[] = {
        {L"DataColumn", kTagDataColumn},
        {L"datacolumn", kTagReadUnknown},
        {L"DATACOLUMN", kTagReadUnknown},
        {L"Datacolumn", kTagReadUnknown},
        {L"DataSet ", kTagReadUnknown},
        {L" DataSet", kTagReadUnknown},
        {L"", kTagReadUnknown},
        {L"/", kTagReadEndTag},
        {L"/DataSet", kTagReadEndTag},
        {L"/NoSuchThing", kTagReadEndTag},
        {L"/RUDFooSource", kTagReadEndTag},
        {L"RUDHopperSource", kTagRUDHopperSource},
        {L"RUDSource", kTagRUDTrekpadSource},
        {L"RUDFancyNewSource", kTagRUDTrekpadSource},
        {L"xxRUDNewSourceyy", kTagRUDTrekpadSource},
        {L"MBLRUDSource2", kTagRUDTrekpadSource},
        {L"rudFancyNewSource", kTagReadUnknown},
        {L"RUDFancyNewsource", kTagReadUnknown},
        {L"SourceRUD", kTagReadUnknown},
        {L"RUD\nSource", kTagReadUnknown},
        {L"NoSuchThing", kTagReadUnknown},
    };
    for (const SLookupCase& c : kCases)
    {
        EXPECT_EQ(GFileIO::TagTypeFromName(c.pName), c.eExpected)
            << "name \"" << testing::PrintToString(std::wstring(c.pName)) << "\"";
    }
}

TEST_F(TagTableTest, ResolveUnknownTagAppliesOnlyTheSourceRule)
{
    EXPECT_EQ(GFileIO::ResolveUnknownTag(L"RUDXSource"), kTagRUDTrekpadSource);
    // Called for names outside the table; it does not look in the table.
    EXPECT_EQ(GFileIO::ResolveUnknownTag(L"DataSet"), kTagReadUnknown);
    EXPECT_EQ(GFileIO::ResolveUnknownTag(L""), kTagReadUnknown);
}

TEST_F(TagTableTest, WellFormedTagsAreNamesInAngleBrackets)
{
    EXPECT_EQ(GFileIO::MakeWellFormedStartTag(kTagDataColumn), L"<DataColumn>");
    EXPECT_EQ(GFileIO::MakeWellFormedEndTag(kTagDataColumn), L"</DataColumn>");
    SStartAndEndTag tags = GFileIO::MakeStartAndEndTag(kTagQTAbsolutePath);
    EXPECT_EQ(tags.m_sStartTag, L"<QTAbsolutePath>");
    EXPECT_EQ(tags.m_sEndTag, L"</QTAbsolutePath>");
    EXPECT_EQ(GFileIO::MakeWellFormedStartTag(kTagStop), L"<Stop>");
    EXPECT_EQ(GFileIO::MakeWellFormedEndTag(kTagKPWGraphPoint), L"</KPWGraphPoint>");
}
