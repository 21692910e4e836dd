/*
 * Checks the lines that a statistics helper computes for the part of a trace inside its range.
 * Each test builds the columns, attaches a helper with a start and an end, and compares the stored
 * display lines with text put together from the same resource strings that the box uses. Resource
 * texts can be replaced for the length of a scope to try out site-wide precision. A second fixture
 * attaches the helper to a histogram, where the figures come from the raw column behind the bins
 * instead of the plotted trace.
 */
#include "GraphHelpers/GUIHelperDataStatistics.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GBulkSource.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Stands for a blank cell in the columns of the cases.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Sets a resource text for the test's duration.
class StResourceText
{
public:
    // Members are initialised in the order of their declaration, so m_nIndex has to stay declared
    // before m_sWas, which reads the old text through it.
    StResourceText(const wchar_t* pKey, const cppstring& sText)
        : m_nIndex(QBXResourceStrings::GetStringIndexByKey(pKey)), m_sWas(QBXResourceStrings::stringData[m_nIndex])
    {
        QBXResourceStrings::stringData[m_nIndex] = sText;
    }
    // Two objects for one key undo each other correctly because locals are destroyed in reverse
    // order: the later one puts back the earlier one's text, and the earlier one then puts back
    // the first.
    ~StResourceText() { QBXResourceStrings::stringData[m_nIndex] = m_sWas; }
    // A copy would write the old text back a second time, possibly over a text set in between.
    StResourceText(const StResourceText&) = delete;
    StResourceText& operator=(const StResourceText&) = delete;

private:
    uint64_t m_nIndex;
    cppstring m_sWas;
};

class GUIHelperDataStatisticsTest : public GraphFixture
{
protected:
    GUIHelperDataStatistics* Statistics(GColumn* pTrace, double fStart, double fEnd)
    {
        return AddHelper<GUIHelperDataStatistics>(kStdObjectTypePageHelperDataStatistics, pTrace, fStart, fEnd);
    }
    // Joins the parts as the box does: the space text once in front and once between two parts,
    // with none at the end. Two parts a and b give space, a, space, b.
    static cppstring Line(const std::vector<cppstring>& vParts)
    {
        cppstring s = Text(L"IDSX_SPACE");
        for (std::size_t i = 0; i < vParts.size(); ++i)
            s += (i > 0 ? Text(L"IDSX_SPACE") : cppstring()) + vParts[i];
        return s;
    }
};

struct SStatisticsCase
{
    const char* m_pName;
    // The x and y values pair up by index, so both vectors need the same length.
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    // min at, max at, mean, median, deviation, count, spread; the spread empty for one point.
    std::vector<cppstring> m_vExpected;
};

class GUIHelperDataStatisticsCaseTest : public GUIHelperDataStatisticsTest,
                                        public testing::WithParamInterface<SStatisticsCase>
{
};

TEST_P(GUIHelperDataStatisticsCaseTest, TheBoxSummarisesTheRangesYValues)
{
    const SStatisticsCase& c = GetParam();
    GColumn* pY = ShowTrace(c.m_vX, c.m_vY);
    // Set before the helper exists, so no line can have been made with another precision. It shows
    // in the spread only: 3 less 1 is written 2.0, while the mean of the same points is 2.000.
    pY->SetPrecision(1);
    // The range takes in every x of the cases, so a row can drop out only because one of its cells
    // is blank.
    GUIHelperDataStatistics* pHelper = Statistics(pY, 0, 10);
    const std::vector<cppstring>& e = c.m_vExpected;
    const cppstring sAt = Text(L"IDSX_AT");
    const std::vector<cppstring> vLines = pHelper->GetDisplayStrings();
    // Fatal, because the lines are indexed below.
    ASSERT_EQ(vLines.size(), 5u);
    EXPECT_EQ(vLines[0], Text(L"IDSX_SPACE") + L"Statistics for " + pY->GetFullNameWithSpaces());
    EXPECT_EQ(vLines[1], Line({Text(L"IDSX_MIN") + e[0], Text(L"IDSX_MAX") + e[1]}));
    // An even count takes the middle of the two central values: 2, 6, 1, 3 sort to 1, 2, 3, 6, so
    // the median is 2.5 while the mean is 12 / 4 = 3.
    EXPECT_EQ(vLines[2], Line({Text(L"IDSX_MEAN") + e[2], Text(L"IDSX_MEDIAN") + e[3]}));
    // The deviation divides by the count less one. For 4, 1, 3, 2 the squares about 2.5 add up to
    // 5, and the root of 5 / 3 is 1.291. A single point would divide by zero, so it is expected to
    // show 0.
    EXPECT_EQ(vLines[3], Line({Text(L"IDSX_SDEV") + e[4], Text(L"IDSX_NUMPOINTS") + e[5]}));
    // With one point there is no spread, yet the line stays as a lone space text, so the box keeps
    // its five lines.
    EXPECT_EQ(vLines[4], e[6].empty() ? Text(L"IDSX_SPACE") : Text(L"IDSX_SPACE") + L"\u0394" + pY->GetShortName() + L": " + e[6]);
}

// Four significant figures (a zero is plain 0); the position likewise, the spread in the trace's own format
// (1 place); the y name is the trace's one-letter short name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIHelperDataStatisticsCaseTest,
    testing::Values(SStatisticsCase{"threePoints",
                                    {1, 2, 3},
                                    {1, 3, 2},
                                    {L"1.000 at 1.000", L"3.000 at 2.000", L"2.000", L"2.000", L"1.000", L"3", L"2.0"}},
                    SStatisticsCase{"evenCountMedian",
                                    {1, 2, 3, 4},
                                    {4, 1, 3, 2},
                                    {L"1.000 at 2.000", L"4.000 at 1.000", L"2.500", L"2.500", L"1.291", L"4", L"3.0"}},
                    SStatisticsCase{"onePoint",
                                    {1},
                                    {7},
                                    {L"7.000 at 1.000", L"7.000 at 1.000", L"7.000", L"7.000", L"0", L"1", L""}},
                    // Of two equal maxima the first names the place.
                    SStatisticsCase{"equalMaxima",
                                    {1, 2, 3},
                                    {5, 2, 5},
                                    {L"2.000 at 2.000", L"5.000 at 1.000", L"4.000", L"5.000", L"1.732", L"3", L"3.0"}},
                    // Blank cells in either column leave their rows out, the first row among them: the
                    // places are those of the rows that plot, and the 9 without an x counts nowhere.
                    SStatisticsCase{"rowsThatDoNotPlot",
                                    {1, kNaN, 3, 4, 5, 6},
                                    {kNaN, 9, 2, 6, 1, 3},
                                    {L"1.000 at 5.000", L"6.000 at 4.000", L"3.000", L"2.500", L"2.160", L"4", L"5.0"}}),
    [](const testing::TestParamInfo<SStatisticsCase>& info) { return info.param.m_pName; });

TEST_F(GUIHelperDataStatisticsTest, NoPointsInRangeGiveTheTitleAndTheNeedMorePointsText)
{
    // The range 5 to 6 lies past both x values. The columns still exist, so the title can be
    // written.
    GUIHelperDataStatistics* pHelper = Statistics(ShowTrace({1, 2}, {1, 2}), 5, 6);
    const std::vector<cppstring> vLines = pHelper->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 2u);
    EXPECT_EQ(vLines[1], Text(L"IDSX_SPACE") + Text(L"IDSX_NEED_MORE_POINTS_FOR_STATS"));
    // Without its columns, the box is empty.
    pHelper->m_nTraceColumnID = 12345678;
    // Assigning the field directly starts no recalculation, so it is asked for here.
    pHelper->UpdateCalculation();
    EXPECT_TRUE(pHelper->m_vDisplayStrings.empty());
}

TEST_F(GUIHelperDataStatisticsTest, ATextBaseNamesTheRowOfTheExtreme)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {1, 3, 2});
    // Text columns are plotted at positions counted from 1.
    GColumn* pNames = m_pSet->AddNewColumn(L"Names");
    for (const wchar_t* p : {L"alpha", L"beta", L"gamma"})
        pNames->AddTextCell(p);
    // If the cells had not made this a text column, its rows would have no names to show and the
    // checks below would fail for a misleading reason.
    ASSERT_TRUE(pNames->IsTextColumn());
    // The base is changed before the helper is made. The rows then plot at 1, 2 and 3, all inside
    // 0 to 10; the minimum 1 is in the first row, alpha, and the maximum 3 in the second, beta.
    m_pGraph->SetBaseColumnID(static_cast<unsigned long>(pNames->GetID()), true);
    GUIHelperDataStatistics* pHelper = Statistics(pY, 0, 10);
    const cppstring sLine = pHelper->GetDisplayStrings()[1];
    EXPECT_NE(sLine.find(Text(L"IDSX_AT") + L"alpha"), cppstring::npos);
    EXPECT_NE(sLine.find(Text(L"IDSX_AT") + L"beta"), cppstring::npos);
}

TEST_F(GUIHelperDataStatisticsTest, TheSitePrecisionOverridesEveryHelpersOwn)
{
    GUIHelperDataStatistics* pHelper = Statistics(ShowTrace({1, 2, 3}, {1, 3, 2}), 0, 10);
    {
        // The first text switches the site setting on, the other two supply its values. All three
        // are put back at the end of the block.
        const StResourceText ignore(L"IDSX_IGNORE_STATISTICS_OPTIONS", L"1");
        const StResourceText precision(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", L"3");
        const StResourceText decimal(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL", L"1");
        // The helper's own values are set while the site setting is in force. They are kept but
        // not used, which is why 6 comes back once the site precision is out of range.
        pHelper->SetPrecision(6);
        pHelper->SetPrecisionDecimal(false);
        pHelper->UpdateCalculation();
        // Three decimal places give 2.000, where the helper's own six significant figures would
        // give 2.00000. Four significant figures would look the same as the site setting, so the
        // options are checked as well.
        EXPECT_EQ(pHelper->GetDisplayStrings()[2], Line({Text(L"IDSX_MEAN") + L"2.000", Text(L"IDSX_MEDIAN") + L"2.000"}));
        const SGUIHelperDataStatisticsDlgOptions options = pHelper->GetSGUIHelperDataStatisticsDlgOptions();
        EXPECT_EQ(options.m_nPrecision, 3);
        EXPECT_TRUE(options.m_bDecimalPlaces);
        EXPECT_EQ(GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions().m_nPrecision, 3);
        // A precision outside 0 to 9 is no site precision.
        const StResourceText wide(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", L"12");
        EXPECT_EQ(pHelper->GetPrecision(), 6);
    }
    // The block has ended and the texts are restored, so the defaults are back to four significant
    // figures.
    EXPECT_EQ(GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions().m_nPrecision, 4);
    EXPECT_FALSE(GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions().m_bDecimalPlaces);
}

TEST_F(GUIHelperDataStatisticsTest, AWavelengthBaseNamesTheColourOfTheMaximum)
{
    GColumn* pY = ShowTrace({400, 530, 650}, {1, 3, 2});
    // This tag is what makes the base column count as a wavelength, so it is set before the helper
    // computes its text.
    m_pX->m_sMatchTag = GColumn::k_sIdentifierWavelength;
    GUIHelperDataStatistics* pHelper = Statistics(pY, 0, 1000);
    // The maximum 3 stands at 530. Its colour comes last on the line, so the final six characters,
    // the space included, are compared.
    const cppstring sLine = pHelper->GetDisplayStrings()[1];
    EXPECT_EQ(sLine.substr(sLine.size() - 6), L" green");
}

TEST_F(GUIHelperDataStatisticsTest, ScreenReadersPauseBeforeEveryValue)
{
    GUIHelperDataStatistics* pHelper = Statistics(ShowTrace({1, 2, 3}, {1, 3, 2}), 0, 10);
    const cppstring sText = pHelper->GetJAWSText();
    // The qualified call gets the base class's text, which the helper's own text must begin with
    // before its values follow.
    const cppstring sObject = pHelper->GUIObject::GetJAWSText();
    EXPECT_EQ(sText.substr(0, sObject.size()), sObject);
    // A bar directly before a label is the pause. It is looked for before each of the six labels,
    // not just somewhere in the text.
    for (const wchar_t* pKey : {L"IDSX_MIN", L"IDSX_MAX", L"IDSX_MEAN", L"IDSX_MEDIAN", L"IDSX_SDEV", L"IDSX_NUMPOINTS"})
        EXPECT_NE(sText.find(L"|" + Text(pKey)), cppstring::npos);
}

class GUIHelperDataStatisticsHistogramTest : public GUIHelperDataStatisticsTest
{
protected:
    void SetUp() override
    {
        GUIHelperDataStatisticsTest::SetUp();
        m_pRawSet = AddSet(L"Raw");
        // The values 1.5 and 5.5 lie exactly on the ends of the widened range, so they show that
        // both ends count; 1, 6 and 9 lie outside it.
        m_pRaw = AddColumn(m_pRawSet, L"Drops", {1, 1.5, 2, 3, 4, 5, 5.5, 6, 9});
        m_pHistogram = Create<GUIGraphHistogram>(kStdObjectTypePageGraphHistogram);
        ASSERT_NE(m_pHistogram, nullptr);
        m_pHistogram->SetXBounds(GRealRect(0, 0, 6, 4));
        // With bins of width 1, half a bin is 0.5, which turns the range 2 to 5 into 1.5 to 5.5.
        m_pHistogram->m_fBinSize = 1;
        m_pHistogram->InitGraphDataSource();
        const std::vector<uint64_t> vInputs{m_pRaw->GetID()};
        m_pHistogram->AddDataObjects(&vInputs);
    }
    // Places the helper on the page, then under the histogram, and last gives it a range on the
    // histogram's first trace column.
    GUIHelperDataStatistics* OnHistogram(double fStart, double fEnd)
    {
        auto* pHelper = dynamic_cast<GUIHelperDataStatistics*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataStatistics, Page()));
        Page()->InsertObject(pHelper, 0, false);
        m_pHistogram->AddSubordinateObject(pHelper);
        const std::vector<uint64_t> vTraces = m_pHistogram->GetTraceColumnIDs(false);
        // A fatal assertion needs a function returning void, so this one only records the failure.
        // The check for an empty vector below then keeps front() from being called on it.
        EXPECT_FALSE(vTraces.empty());
        pHelper->SetInitialRange(fStart, fEnd, vTraces.empty() ? 0 : vTraces.front());
        return pHelper;
    }
    GDataSet* m_pRawSet = nullptr;
    GColumn* m_pRaw = nullptr;
    GUIGraphHistogram* m_pHistogram = nullptr;
};

TEST_F(GUIHelperDataStatisticsHistogramTest, AHistogramsStatisticsAreOfItsRawDataWidenedByHalfABin)
{
    // The same range given both ways round has to lead to the same lines.
    for (const auto& [fStart, fEnd] : {std::pair{2.0, 5.0}, std::pair{5.0, 2.0}})
    {
        GUIHelperDataStatistics* pHelper = OnHistogram(fStart, fEnd);
        // Nothing here names the raw column to the helper; it has to be found through the
        // histogram when the helper is attached.
        EXPECT_EQ(pHelper->m_nUnderlyingColumnID, m_pRaw->GetID());
        const std::vector<cppstring> vLines = pHelper->GetDisplayStrings();
        ASSERT_EQ(vLines.size(), 5u) << fStart;
        // From 1.5 to 5.5: 1.5, 2, 3, 4, 5, 5.5; no positions on a histogram.
        EXPECT_EQ(vLines[1], Line({Text(L"IDSX_MIN") + L"1.500", Text(L"IDSX_MAX") + L"5.500"})) << fStart;
        EXPECT_EQ(vLines[3].substr(vLines[3].size() - 1), L"6");
    }
    // The whole raw column with the entire range.
    GUIHelperDataStatistics* pAll = OnHistogram(2, 5);
    // The options are read, changed in one place and set again, so the others keep their values.
    SGUIHelperDataStatisticsDlgOptions options = pAll->GetSGUIHelperDataStatisticsDlgOptions();
    options.m_bEntireRange = true;
    pAll->SetSGUIHelperDataStatisticsDlgOptions(options);
    // With the entire range all nine raw values count, 6 and 9 among them.
    EXPECT_EQ(pAll->GetDisplayStrings()[3].substr(pAll->GetDisplayStrings()[3].size() - 1), L"9");
}

TEST_F(GUIHelperDataStatisticsHistogramTest, AHistogramWhoseSourceHasNoInputsIsAsAMissingColumn)
{
    GUIHelperDataStatistics* pHelper = OnHistogram(2, 5);
    // A damaged document: the source lost its inputs.
    pHelper->m_nUnderlyingColumnID = 0;
    // The stored ID was zeroed first. Otherwise the helper would still know its raw column and
    // would not have to ask the source.
    m_pHistogram->GetSource()->ClearInputsAndOutputs();
    pHelper->GuessUnderlyingColumnID();
    EXPECT_EQ(pHelper->m_nUnderlyingColumnID, 0u);
    pHelper->UpdateCalculation();
    EXPECT_TRUE(pHelper->m_vDisplayStrings.empty());
}
} // namespace
