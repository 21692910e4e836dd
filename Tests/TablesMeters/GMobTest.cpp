/*
 * Checks the arrow and point elements of an animated display on their own: their defaults, their
 * text form, the row count a point takes from its columns, and what equality covers. Elements are
 * read from strings through a file reader and written to string streams, so no file is involved.
 * Only the row-count test needs the application's data world, which it fills with two columns of
 * different length.
 */
#include "Video/GArrow.h"
#include "Video/GPoint.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/PageTestSupport.h"

#include <cmath>
#include <sstream>

using GMobTest = PageObjectTest;

namespace
{
// The content starts behind the element's opening tag and has to end with its closing tag, because
// ReadFromFile is called here without a tag having been fetched first.
template <class T> void ReadElement(const cppstring& sContent, T* pMob)
{
    std::wistringstream in(sContent);
    GFileIO reader(&in, 0, L"mob");
    pMob->ReadFromFile(&reader);
}
} // namespace

TEST_F(GMobTest, NewObjectsTakeTheirDefaults)
{
    const GArrow arrow;
    EXPECT_EQ(arrow.m_sName, L"A");
    EXPECT_EQ(arrow.m_Color, GXColor::GetStandardColor(kColorRed));
    EXPECT_DOUBLE_EQ(arrow.m_fScale, 1.0);
    EXPECT_TRUE(arrow.m_bXFixed && arrow.m_bYFixed);
    EXPECT_EQ(arrow.m_fXValue + arrow.m_fYValue, 0.0);
    EXPECT_FALSE(arrow.m_bHidden || arrow.m_bVectorDefined);
    const GPoint point;
    EXPECT_EQ(point.m_sName, L"P0");
    EXPECT_EQ(point.m_Color, GXColor::GetStandardColor(kColorBlack));
}

TEST_F(GMobTest, ADefaultPointWritesItsSixElements)
{
    std::wostringstream out;
    GPoint().WriteToVODEStream(&out);
    const cppstring s = out.str();
    std::size_t nAt = 0;
    const std::vector<cppstring> vParts = {
        cppstring(L"<AnimatedMeterPoint>"),
        cppstring(L"<AnimatedMeterComponents>0 0</AnimatedMeterComponents>"),
        cppstring(L"<AnimatedMeterColor>") +
            GFileIO::ConvertSColorToString(GXColor::GetStandardColor(kColorBlack)),
        cppstring(L"<AnimatedMeterName>P0</AnimatedMeterName>"),
        cppstring(L"<AnimatedMeterFixedXandY>1 1</AnimatedMeterFixedXandY>"),
        cppstring(L"<AnimatedMeterXY>0 0</AnimatedMeterXY>"),
        cppstring(L"<AnimatedMeterHidden>0</AnimatedMeterHidden>"),
        cppstring(L"</AnimatedMeterPoint>")};
    // Each search starts where the previous match ended, so the parts must come in this order, not
    // merely occur.
    for (const cppstring& sPart : vParts)
    {
        const std::size_t nFound = s.find(sPart, nAt);
        ASSERT_NE(nFound, cppstring::npos);
        nAt = nFound + sPart.size();
    }
}

TEST_F(GMobTest, ElementsAreReadWordByWordAndUnknownOnesSkipped)
{
    GArrow arrow;
    // Only the word 1 sets a flag: the 2 leaves X not fixed and "true" leaves the vector
    // undefined. The unknown element has a nested one, and the coordinates behind it must still
    // arrive.
    ReadElement(L"<AnimatedMeterComponents>12 34</AnimatedMeterComponents>"
                L"<AnimatedMeterFixedXandY>2 1</AnimatedMeterFixedXandY>"
                L"<SomethingNew><Inner>5</Inner></SomethingNew>"
                L"<AnimatedMeterXY>1.5 -2.25</AnimatedMeterXY>"
                L"<AnimateMeterScaleFactor>2.5</AnimateMeterScaleFactor>"
                L"<AnimatedMeterVectorDefined>true</AnimatedMeterVectorDefined>"
                L"<AnimatedMeterHidden>1</AnimatedMeterHidden></AnimatedMeterArrow>",
                &arrow);
    EXPECT_EQ(arrow.m_nXColumnID, 12u);
    EXPECT_EQ(arrow.m_nYColumnID, 34u);
    EXPECT_FALSE(arrow.m_bXFixed);
    EXPECT_TRUE(arrow.m_bYFixed);
    EXPECT_DOUBLE_EQ(arrow.m_fXValue, 1.5);
    EXPECT_DOUBLE_EQ(arrow.m_fYValue, -2.25);
    EXPECT_DOUBLE_EQ(arrow.m_fScale, 2.5);
    EXPECT_FALSE(arrow.m_bVectorDefined);
    EXPECT_TRUE(arrow.m_bHidden);

    // A whole arrow back through its own writer.
    arrow.m_sName = L"Force & <drag>";
    std::wostringstream out;
    arrow.WriteToVODEStream(&out);
    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"mob");
    // The writer emits the opening tag too, so it is fetched here before the element reads its
    // content.
    ASSERT_EQ(reader.GetNextTag(), kTagAnimatedMeterArrow);
    GArrow read;
    read.ReadFromFile(&reader);
    EXPECT_TRUE(read == arrow);
    EXPECT_EQ(read.m_sName, arrow.m_sName);
    // Equality passes over the scale, so it is compared separately.
    EXPECT_DOUBLE_EQ(read.m_fScale, 2.5);
}

TEST_F(GMobTest, ThePointCountsTheRowsOfItsDrivingColumn)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pX = pSet->AddNewColumn(L"X");
    GColumn* pY = pSet->AddNewColumn(L"Y");
    for (int i = 0; i < 12; ++i)
        pY->AddValueCell(i);
    pX->AddValueCell(1);
    GPoint point;
    // With both components fixed no column drives the point, and the index has all bits set.
    EXPECT_EQ(point.GetIndex(), ~uint64_t(0));
    point.m_bYFixed = false;
    point.m_nYColumnID = pY->GetID();
    EXPECT_EQ(point.GetIndex(), 12u);
    point.m_bXFixed = false;
    point.m_nXColumnID = pX->GetID();
    EXPECT_EQ(point.GetIndex(), 1u);
    // X decides as soon as it is not fixed. An unknown X column gives no index, although Y still
    // has its 12 rows.
    point.m_nXColumnID = pY->GetID() + 1000;
    EXPECT_EQ(point.GetIndex(), ~uint64_t(0));
}

TEST_F(GMobTest, EqualityIgnoresHiddenAndScaleButNotANaN)
{
    GArrow a;
    GArrow b = a;
    b.m_bHidden = true;
    b.m_fScale = 4;
    EXPECT_TRUE(a == b);
    b.m_sName = L"B";
    EXPECT_FALSE(a == b);
    // NaN differs from itself, so even a plain copy compares unequal.
    a.m_fXValue = NAN;
    const GArrow copy = a;
    EXPECT_FALSE(a == copy);
}
