/*
 * Exercises the run list of a styled text: how a run read from markup displaces earlier runs, how
 * runs are written and read back, and how lookup, stretching and single-run setup change the list.
 * The fixture builds a text from plain start and end pairs, feeds it markup through a tag loop,
 * and turns the result back into pairs for comparison. Fonts therefore count only in the tests
 * that look at them. The markup carries runs but not characters, so a text needs its characters
 * before runs are read, because run ends are clamped to its length.
 */
#include "Pages/GStyledText.h"

#include "Base/TestRecorders.h"
#include "FileFormat/GFileIO.h"
#include "Support/DrawingTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace
{
using RunBounds = std::vector<std::pair<uint64_t, uint64_t>>;

RunBounds BoundsOf(const GStyledText& text)
{
    RunBounds vBounds;
    for (const GStyleRun& run : text.m_StyleRuns)
        vBounds.emplace_back(run.m_nStart, run.m_nEnd);
    return vBounds;
}

cppstring RunMarkup(uint64_t nStart, uint64_t nEnd)
{
    return L"<StyleRun>\n<Start> " + std::to_wstring(nStart) + L" </Start>\n<End> " + std::to_wstring(nEnd) +
           L" </End>\n</StyleRun>\n";
}

// Text fills the members directly, so a test can start from run lists that reading would not
// produce, such as unsorted ones.
class GStyledTextTest : public DrawingTest
{
protected:
    // Hands every element of the markup to the styled text, as its owner's reader does.
    static void ReadRuns(GStyledText& text, const cppstring& sMarkup)
    {
        std::wistringstream in(sMarkup);
        GFileIO reader(&in, 0, L"");
        for (ETagType eTag = reader.GetNextTag(); eTag != kTagReadEndOfStream; eTag = reader.GetNextTag())
        {
            // A false result means the element was not taken. Flushing it skips its contents, so
            // the next GetNextTag starts at the following element.
            if (!text.ProcessTag(reader, eTag))
                reader.FlushTag(eTag);
        }
    }

    static GStyledText Text(const cppstring& sText, const RunBounds& vRuns)
    {
        GStyledText text;
        text.m_sText = sText;
        for (const auto& [nStart, nEnd] : vRuns)
            text.m_StyleRuns.emplace_back(nStart, nEnd, GFontSpec());
        return text;
    }
};

struct SReadCase
{
    const char* pName;
    RunBounds vBefore;
    RunBounds vRead;
    RunBounds vAfter;
    size_t nOverrunTraces;
};

class GStyledTextReading : public GStyledTextTest, public ::testing::WithParamInterface<SReadCase>
{
};

// A run that is read first removes the stored runs whose end lies past its start, and is then
// appended if it is not empty. Only the end of a stored run decides, not its start.
TEST_P(GStyledTextReading, ALaterRunReplacesEarlierRunsReachingPastItsStart)
{
    const SReadCase& c = GetParam();
    GStyledText text = Text(L"abcde", c.vBefore);
    cppstring sMarkup;
    for (const auto& [nStart, nEnd] : c.vRead)
        sMarkup += RunMarkup(nStart, nEnd);
    // The recorder has to exist before the reading starts, since the overrun traces are counted
    // from it.
    StSystemLogRecorder log;
    ReadRuns(text, sMarkup);
    EXPECT_EQ(BoundsOf(text), c.vAfter);
    EXPECT_EQ(log.Count("Fixing a style run overrun"), c.nOverrunTraces);
}

// With five characters, {2, 9} is clamped to {2, 5} and removes {0, 5}, because 5 is past 2. {5,
// 9} is clamped to the empty {5, 5} and dropped, while {0, 5} stays because it ends exactly at 5.
// Reading {3, 5} removes {2, 4}, which ends at 4, and keeps {0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Cases, GStyledTextReading,
    ::testing::Values(
        SReadCase{"TwoRunsReplaceTheSingleRun", {{0, 5}}, {{0, 3}, {3, 5}}, {{0, 3}, {3, 5}}, 0},
        SReadCase{"OverrunIsClamped", {{0, 5}}, {{2, 9}}, {{2, 5}}, 1},
        SReadCase{"OverrunAtTheEndIsDropped", {{0, 5}}, {{5, 9}}, {{0, 5}}, 1},
        SReadCase{"RunsEndingAtTheStartStay", {{0, 2}, {2, 4}}, {{3, 5}}, {{0, 2}, {3, 5}}, 0},
        SReadCase{"OnePassOverTheWholeList", {{3, 5}, {0, 2}}, {{2, 4}}, {{0, 2}, {2, 4}}, 0},
        // An empty run is dropped after it has removed the runs reaching past its start.
        SReadCase{"EmptyRunStillRemoves", {{0, 5}}, {{4, 4}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GStyledTextTest, RunReadsItsFontAndSkipsWhatItDoesNotKnow)
{
    GStyledText text = Text(L"abcde", {});
    // Unknown elements stand both beside the run and inside it, so both levels of reading must
    // skip them without losing what follows.
    ReadRuns(text, L"<Other> 1 </Other>\n<StyleRun>\n<Start> 1 </Start>\n<Mystery> 2 </Mystery>\n"
                   L"<End> 4 </End>\n<Font>\n<Size> 30 </Size>\n</Font>\n</StyleRun>\n");
    ASSERT_EQ(BoundsOf(text), (RunBounds{{1, 4}}));
    EXPECT_EQ(text.m_StyleRuns[0].m_FontSpec.m_nFontSize, 30);
    // The markup names no family, so the run keeps the default one.
    EXPECT_EQ(text.m_StyleRuns[0].m_FontSpec.m_sFontName, L"DejaVu Sans");
}

TEST_F(GStyledTextTest, StyleRunsWriteInOrderAndReadBackEqual)
{
    GFontSpec bold;
    bold.m_Styles.m_bBold = true;
    bold.m_nFontSize = 18;
    GStyledText text = Text(L"Hello world", {});
    text.m_StyleRuns.emplace_back(0, 6, GFontSpec());
    text.m_StyleRuns.emplace_back(6, 11, bold);

    // The indentation depth is shared by all writers, and the prefix compared below counts two
    // spaces per level from zero.
    GFileIO::nTab = 0;
    std::wostringstream out;
    text.WriteToVODEStream(&out);
    const cppstring sMarkup = out.str();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(sMarkup.rfind(L"<StyleRun>\n  <Start> 0 </Start>\n  <End> 6 </End>\n  <Font>\n", 0), 0u);
    EXPECT_NE(sMarkup.find(L"  <Start> 6 </Start>\n  <End> 11 </End>\n"), cppstring::npos);
    EXPECT_EQ(sMarkup.find(L"Hello"), cppstring::npos) << "the owner stores the text";

    GStyledText back;
    // The text is needed for clamping. The single run {0, 11} disappears when {0, 6} is read,
    // since 11 is past 0, and {0, 6} then survives the reading of {6, 11}.
    back.SetSingleRun(L"Hello world", GFontSpec());
    ReadRuns(back, sMarkup);
    EXPECT_EQ(back, text);
    // A single style flag must break equality, which shows that the comparison above covers fonts
    // too.
    back.m_StyleRuns[1].m_FontSpec.m_Styles.m_bItalic = true;
    EXPECT_NE(back, text);
}

TEST_F(GStyledTextTest, RunLookupStretchesTheLastRunToAnIndexPastTheRuns)
{
    GStyledText text = Text(L"abcde", {{0, 3}, {3, 5}});
    EXPECT_EQ(text.GetStyleRunIndexForCharacterIndex(0), 0u);
    EXPECT_EQ(text.GetStyleRunIndexForCharacterIndex(3), 1u);
    EXPECT_EQ(text.GetStyleRunIndexForCharacterIndex(4), 1u);
    // Lookup is not read-only: 7 lies past the last run {3, 5}, so that run's end is moved to 7
    // and its index is returned.
    EXPECT_EQ(text.GetStyleRunIndexForCharacterIndex(7), 1u);
    EXPECT_EQ(BoundsOf(text), (RunBounds{{0, 3}, {3, 7}}));

    GStyledText empty;
    // With no run to stretch, the lookup ends the process with code 1. The death test runs the
    // call in a child process, so the other tests go on.
    EXPECT_EXIT(empty.GetStyleRunIndexForCharacterIndex(0), ::testing::ExitedWithCode(1), "");
}

TEST_F(GStyledTextTest, FixupStretchesTheLastRunOverTheRestOfTheText)
{
    GStyledText text = Text(L"abcdef", {{0, 3}});
    text.FixupRTFLongWordError();
    EXPECT_EQ(BoundsOf(text), (RunBounds{{0, 6}}));
    // Without a last run there is nothing to stretch, and no run is made up.
    GStyledText none = Text(L"abcdef", {});
    none.FixupRTFLongWordError();
    EXPECT_TRUE(none.m_StyleRuns.empty());
}

TEST_F(GStyledTextTest, SingleRunCoversTheTextAndNamesANamelessFont)
{
    GFontSpec nameless;
    nameless.m_sFontName = L"";
    nameless.m_nFontSize = 20;
    // These two runs must both vanish, and the new end 4 comes from the length of the new text.
    GStyledText text = Text(L"x", {{0, 1}, {1, 2}});
    text.SetSingleRun(L"four", nameless);
    ASSERT_EQ(BoundsOf(text), (RunBounds{{0, 4}}));
    EXPECT_EQ(text.m_StyleRuns[0].m_FontSpec.m_sFontName, L"DejaVu Sans");
    EXPECT_EQ(text.m_StyleRuns[0].m_FontSpec.m_nFontSize, 20);
    EXPECT_EQ(text.m_sText, L"four");

    GStyleRun run(0, 4, nameless);
    // A family that cannot be found falls back to the same default as an empty name.
    run.SetFontName(L"No Such Family");
    EXPECT_EQ(run.m_FontSpec.m_sFontName, L"DejaVu Sans");
    EXPECT_EQ(Text(L"same", {}), Text(L"same", {}));
    // Equal characters are not enough: a differing run list makes two texts unequal.
    EXPECT_NE(Text(L"same", {{0, 4}}), Text(L"same", {}));
}
} // namespace
