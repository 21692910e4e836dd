/*
 * Checks how GXDrawing turns columns into label texts that fit a given width, how it totals label
 * sizes, and how it chooses between one and two lines for a pair of texts. The fitting tests hand
 * it a fake measurer of fixed pitch, so every expected break point can be worked out by hand; only
 * the last test measures with a real font. The fixture makes columns in the application's shared
 * data world, one data set for each, and deletes those sets again in its tear-down. Expected texts
 * with units or separators are mostly built through the columns and the string resources, so they
 * follow any change there.
 */
#include "Pages/GXDrawing.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GFontSpec.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include "App/GApplicationBrain.h"

#include <gtest/gtest.h>

namespace
{
// A measurer of fixed pitch: 0.1 wide per character below 128, 0.05 for others (the ellipsis), 0.2 high.
SRealPoint Measure(const cppstring& sText)
{
    // Spaces count like any other character below 128, so the separators at the end of a label use
    // up row width: "Position  " is ten characters and measures 1.0.
    double fWidth = 0;
    for (wchar_t c : sText)
        fWidth += c < 128 ? 0.1 : 0.05;
    // The height does not depend on the text; an empty one measures 0 wide and still 0.2 high.
    return SRealPoint{fWidth, 0.2};
}

class GXDrawingTextFitTest : public DrawingTest
{
protected:
    void TearDown() override
    {
        // The data world outlives a single test body, so sets left in it would still be there for
        // later tests. They are deleted by ID before the base class tears down its own part.
        for (uint64_t nID : m_vSets)
            GStdObject::DeleteObject(GetAppBrain()->m_pDataWorld, nID);
        DrawingTest::TearDown();
    }
    GColumn* AddColumn(const cppstring& sName, const cppstring& sShort, const cppstring& sUnits,
                       EColor eColor)
    {
        // A new data set for every call lets two columns bear the same name without being in the
        // same set, which the first test relies on.
        GDataSet* pSet = GetAppBrain()->m_pDataWorld->AddNewDataSet(L"Set");
        m_vSets.push_back(pSet->GetID());
        GColumn* pColumn = pSet->AddNewColumn(sName);
        pColumn->SetShortName(sShort);
        pColumn->SetUnits(sUnits);
        pColumn->m_Color = GXColor::GetStandardColor(eColor);
        return pColumn;
    }
    static std::vector<cppstring> Texts(const std::vector<SDisplayString>& v)
    {
        std::vector<cppstring> vTexts;
        for (const SDisplayString& s : v)
            vTexts.push_back(s.m_sText);
        return vTexts;
    }
    std::vector<uint64_t> m_vSets;
};
} // namespace

TEST_F(GXDrawingTextFitTest, EqualColumnsOfTwoDataSetsGiveOneBlackLabel)
{
    // The first two columns agree in name, short name and units and differ only in colour and data
    // set; the third differs from them in its units.
    GColumn* pFirst = AddColumn(L"Position", L"x", L"m", kColorRed);
    GColumn* pSecond = AddColumn(L"Position", L"x", L"m", kColorBlue);
    GColumn* pOtherUnits = AddColumn(L"Position", L"x", L"cm", kColorGreen);

    // A width of 100 has room for all the names in full, so the two labels become one because they
    // are equal, not because space is short.
    std::vector<SDisplayString> v = GXDrawing::XGenerateMultiColumnDisplayStrings(
        Measure, {static_cast<unsigned long>(pFirst->GetID()), static_cast<unsigned long>(pSecond->GetID())},
        100);
    ASSERT_EQ(v.size(), 1u);
    // The size is asserted first because indexing an empty vector would be undefined. Either
    // column could give the expected text, as their names and units are the same.
    EXPECT_EQ(v[0].m_sText, pSecond->GetNameWithUnits());
    EXPECT_EQ(v[0].m_Color, GXColor::GetStandardColor(EColor(46)));

    v = GXDrawing::XGenerateMultiColumnDisplayStrings(
        Measure,
        {static_cast<unsigned long>(pFirst->GetID()), static_cast<unsigned long>(pOtherUnits->GetID())}, 100);
    // Different units are enough to keep two labels. They come in the order of the IDs passed,
    // each in its own column's colour.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].m_Color, GXColor::GetStandardColor(kColorRed));
    EXPECT_EQ(v[1].m_Color, GXColor::GetStandardColor(kColorGreen));
}

TEST_F(GXDrawingTextFitTest, NarrowerRowsFallBackLevelByLevelToTheEllipsis)
{
    GColumn* pPosition = AddColumn(L"Position", L"Pos", L"metres", kColorRed);
    GColumn* pVelocity = AddColumn(L"Velocity", L"Vel", L"metres per second", kColorBlue);
    const std::vector<unsigned long> vIDs{static_cast<unsigned long>(pPosition->GetID()),
                                          static_cast<unsigned long>(pVelocity->GetID())};
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    const cppstring sEllipsis = QBXResourceStrings::StringValueForKey(L"IDSX_ELLIPSIS");
    // The levels run from widest to narrowest, and the separator belongs to the first label's
    // text. It changes with the level: three spaces after full names with units, two after plain
    // names, the resource's space after short names and initials, and none at the last level.
    const std::vector<cppstring> vLevels[] = {
        {pPosition->GetNameWithUnits() + L"   ", pVelocity->GetNameWithUnits()},
        {pPosition->GetShortNameWithUnits() + sSpace, pVelocity->GetShortNameWithUnits()},
        {L"Position  ", L"Velocity"},
        {L"Pos" + sSpace, L"Vel"},
        {L"P" + sSpace, L"V"},
        {L"P", L"V"},
    };
    for (const std::vector<cppstring>& vExpected : vLevels)
    {
        // Each row gets just the width of its own two texts, so every wider level above it must
        // already have failed. The 1e-9 absorbs the rounding from adding 0.1 repeatedly; without
        // it an exact fit could be turned down.
        const double fWidth = Measure(vExpected[0]).x + Measure(vExpected[1]).x + 1e-9;
        EXPECT_EQ(Texts(GXDrawing::XGenerateMultiColumnDisplayStrings(Measure, vIDs, fWidth)), vExpected);
    }
    // Below the initials: the last label becomes the ellipsis, then blank with the one before it the
    // ellipsis.
    EXPECT_EQ(Texts(GXDrawing::XGenerateMultiColumnDisplayStrings(Measure, vIDs, 0.16)),
              (std::vector<cppstring>{L"P", sEllipsis}));
    // At 0.16 above, P (0.1) and an ellipsis (0.05) fit where P and V would need 0.2. At 0.06 even
    // P is too wide and a single ellipsis remains. The result still has one entry for each ID.
    EXPECT_EQ(Texts(GXDrawing::XGenerateMultiColumnDisplayStrings(Measure, vIDs, 0.06)),
              (std::vector<cppstring>{sEllipsis, QBXResourceStrings::StringValueForKey(L"IDSX_BLANK")}));
    // Not even one ellipsis of 0.05 fits into 0.04, and the answer is then an empty vector, not a
    // vector of blanks.
    EXPECT_TRUE(GXDrawing::XGenerateMultiColumnDisplayStrings(Measure, vIDs, 0.04).empty());
}

// The row of an axis's title tries the names with units, the short names with units and the names; below
// those, the names are cut from the end with an ellipsis, never to initials.
TEST_F(GXDrawingTextFitTest, AxisTitleRowsShortenTheNamesInsteadOfFallingToInitials)
{
    GColumn* pPosition = AddColumn(L"Position", L"Pos", L"metres", kColorRed);
    GColumn* pVelocity = AddColumn(L"Velocity", L"Vel", L"metres per second", kColorBlue);
    GColumn* pAcceleration = AddColumn(L"Acceleration", L"a", L"m/s", kColorGreen);
    const std::vector<unsigned long> vBoth{static_cast<unsigned long>(pPosition->GetID()),
                                           static_cast<unsigned long>(pVelocity->GetID())};
    // A row of one column has no separator to pay for, so its whole width goes to the name.
    const std::vector<unsigned long> vOne{static_cast<unsigned long>(pAcceleration->GetID())};
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    const cppstring sEllipsis = QBXResourceStrings::StringValueForKey(L"IDSX_ELLIPSIS");
    const cppstring sBlank = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    // Two rows worked out: at 0.3, "Po" and the ellipsis take 0.25 while "Pos" with it would take
    // 0.35; at 0.6, "Accel" with it takes 0.55 and one more letter would make 0.65.
    const struct
    {
        // Points at one of the two vectors above, which must stay alive while the table is used.
        const std::vector<unsigned long>* m_pIDs;
        double m_fWidth;
        std::vector<cppstring> m_vExpected;
    } kCases[] = {
        {&vBoth, 5.0, {pPosition->GetNameWithUnits() + L"   ", pVelocity->GetNameWithUnits()}},
        {&vBoth, 3.7, {pPosition->GetShortNameWithUnits() + sSpace, pVelocity->GetShortNameWithUnits()}},
        {&vBoth, 1.8, {L"Position  ", L"Velocity"}},
        // 1.0 for the first, 0.75 for the second's start and its ellipsis.
        {&vBoth, 1.75, {L"Position  ", L"Velocit" + sEllipsis}},
        {&vBoth, 1.0, {L"Position" + sEllipsis, sBlank}},
        {&vBoth, 0.3, {L"Po" + sEllipsis, sBlank}},
        {&vBoth, 0.06, {sEllipsis, sBlank}},
        {&vBoth, 0.04, {}},
        {&vOne, 0.7, {pAcceleration->GetShortNameWithUnits()}},
        {&vOne, 0.6, {L"Accel" + sEllipsis}},
    };
    for (const auto& c : kCases)
    {
        // Each width occurs once in the table, so the width printed on a failure identifies the
        // row.
        SCOPED_TRACE(c.m_fWidth);
        // The last argument selects the shortening; the calls in the previous test leave it out
        // and end at initials.
        EXPECT_EQ(Texts(GXDrawing::XGenerateMultiColumnDisplayStrings(
                      Measure, *c.m_pIDs, c.m_fWidth, GXDrawing::ELabelFallback::kShortenedNames)),
                  c.m_vExpected);
    }
}

TEST_F(GXDrawingTextFitTest, TotalsLongOrShortFormsAndTwoLineChoices)
{
    SDisplayString a;
    a.m_fWidth = 1.0;
    a.m_fHeight = 0.2;
    SDisplayString b;
    b.m_fWidth = 0.5;
    b.m_fHeight = 0.3;
    // Widths add up, 1.0 + 0.5, while the height is the larger of the two, 0.3.
    EXPECT_EQ(GXDrawing::XTotalDisplayStringsExtents({a, b}), std::make_pair(1.5, 0.3));
    EXPECT_EQ(GXDrawing::XTotalDisplayStringsExtents({}), std::make_pair(0.0, 0.0));

    double fTotal = 0;
    // All long forms need 6 plus two gaps of 0.1, which is 6.2. With one short form it is 5.2,
    // still over 5; with two it is 4.2. The short forms are taken from the front, so "C" stays
    // long.
    EXPECT_EQ(GXDrawing::XFindIdealStringVector({L"A", L"B", L"C"}, {2, 2, 2}, {L"a", L"b", L"c"}, {1, 1, 1},
                                                0.1, 5, &fTotal),
              (std::vector<cppstring>{L"a", L"b", L"C"}));
    EXPECT_DOUBLE_EQ(fTotal, 4.2);
    // With nothing to place, the pointer for the total may be null.
    EXPECT_TRUE(GXDrawing::XFindIdealStringVector({}, {}, {}, {}, 0.1, 5, nullptr).empty());

    // The joined line is the two widths plus a gap of 0.1. In the 8 x 1 rectangle it could grow by
    // 8 / 2.1, about 3.8, against 2.5 when stacked, so one line wins. In the 1 x 1 rectangle it
    // could only reach about 0.48 against 1 when stacked.
    const SRealPoint first{1, 0.2}, second{1, 0.2}, joined{2.1, 0.2};
    EXPECT_EQ(
        GXDrawing::XChooseBestFit2Lines(GRealRect(0, 0, 8, 1), first, second, joined, kStackedBestFit).first,
        kStackedOneLine);
    EXPECT_EQ(
        GXDrawing::XChooseBestFit2Lines(GRealRect(0, 0, 1, 1), first, second, joined, kStackedBestFit).first,
        kStackedTwoLines);
    // Stacked, the smallest of the four quotients: half the height over a line's.
    EXPECT_DOUBLE_EQ(
        GXDrawing::XChooseBestFit2Lines(GRealRect(0, 0, 8, 1), first, second, joined, kStackedTwoLines)
            .second,
        2.5);
}

TEST_F(GXDrawingTextFitTest, TwoTextsDrawnWithDejaVuChooseByTheRectangle)
{
    auto pTarget = GXDrawingTarget::MakeImage(400, 400);
    GFontSpec font;
    font.m_sFontName = L"DejaVu Sans";
    font.m_nFontSize = 12;
    // The return value tells which layout was chosen, since kStackedBestFit leaves the choice to
    // the call. A wide, low rectangle favours one line; the narrow, tall one below favours two.
    EXPECT_EQ(GXDrawing::XDrawBestFit2LinesText(pTarget->GetContext(), GRealRect(0, 0, 5, 0.5),
                                                L"Temperature", L"21.5 °C", font, kStackedBestFit),
              kStackedOneLine);
    EXPECT_EQ(GXDrawing::XDrawBestFit2LinesText(pTarget->GetContext(), GRealRect(0, 0, 1.2, 1.5),
                                                L"Temperature", L"21.5 °C", font, kStackedBestFit),
              kStackedTwoLines);
    // Both calls got the caller's font, and its justification must still be 0 after them.
    EXPECT_EQ(font.m_nJustification, 0);
}
