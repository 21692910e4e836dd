/*
 * Tests the animated display from its options down to the shapes it draws. A test usually takes
 * the current options, changes the point, vectors or window, hands them back, and then looks at
 * the display's fields or at a recorded drawing. Data arrive either from columns of the set "Run"
 * or by messages for live values, deleted columns and examined graph rows, which the tests send
 * directly. World coordinates pass through the display's transformation to page units and are
 * multiplied by 72 to compare with recorded points. Other tests cover files in the current and the
 * older format and the link to a movie.
 */
#include "TablesMeters/GUIAnimatedMeter.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SChannelReadout.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Pages/PageTestSupport.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <cmath>
#include <sstream>

namespace
{
// Recorded shapes are in points while the display's layout is in page units; this is the factor
// between them.
constexpr double kPoints = 72.0;
// The drawing layer puts shapes on whole device pixels.
constexpr double kPixel = 1.0;
} // namespace

// An animated display of 3 x 3 page units on the page, a data set "Run" of columns, and a recording image
// of the display's size.
class GUIAnimatedMeterTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in here, such as the display not being created, keeps the test body from
        // running, so the tests use m_pDisplay without checking it again.
        PageObjectTest::SetUp();
        m_pDisplay = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
        ASSERT_NE(m_pDisplay, nullptr);
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        // 216 is 3 page units of 72 points. The target must exist before SetBounds, which lays out
        // with its context.
        m_pTarget = GXDrawingTarget::MakeRecording(216, 216);
        SetBounds(m_pDisplay, GRealRect(0, 0, 3, 3));
    }

    // Lays the display out at the bounds, as its drawing does.
    void SetBounds(GUIAnimatedMeter* pDisplay, const GRealRect& bounds)
    {
        // The order matters: the element areas are laid out from the bounds, and the
        // transformation updated last needs the resulting interior.
        pDisplay->SetXBounds(bounds);
        pDisplay->ResizeElementAreas(m_pTarget->GetContext());
        pDisplay->UpdateMobData();
    }

    // The values become rows in the order given, so the last one is what a display shows while no
    // row is examined.
    GColumn* AddColumn(const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = m_pSet->AddNewColumn(sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    // A new arrow has both components fixed, so these values stay constant. It is also undefined
    // at first, and the display keeps only defined vectors in m_vArrows, hence the flag.
    static GArrow Vector(double x, double y)
    {
        GArrow vector;
        vector.m_fXValue = x;
        vector.m_fYValue = y;
        vector.m_bVectorDefined = true;
        return vector;
    }
    // A null column leaves that component fixed at 0; a column given makes the component follow it
    // by ID.
    static GArrow Following(const GColumn* pX, const GColumn* pY)
    {
        GArrow vector = Vector(0, 0);
        vector.m_bXFixed = pX == nullptr;
        vector.m_bYFixed = pY == nullptr;
        vector.m_nXColumnID = pX != nullptr ? pX->GetID() : 0;
        vector.m_nYColumnID = pY != nullptr ? pY->GetID() : 0;
        return vector;
    }
    SGUIAnimatedMeterDlgOptions Options() { return m_pDisplay->GetSGUIAnimatedMeterDlgOptions(); }
    // The recorder is cleared first, so the result holds this one drawing only. It is returned by
    // value and stays valid when a later call clears the recorder again.
    std::vector<SXRecordedPrimitive> Draw()
    {
        m_pTarget->GetRecorder()->Clear();
        m_pDisplay->XDrawSelf(m_pTarget->GetContext());
        return m_pTarget->GetRecorder()->GetPrimitives();
    }
    // Keeps the drawing order, which lets the tests pick shapes by index, such as the point's oval
    // behind its footprints.
    static std::vector<SXRecordedPrimitive> Of(const std::vector<SXRecordedPrimitive>& vDrawn,
                                               EXRecordedKind eKind)
    {
        std::vector<SXRecordedPrimitive> vOf;
        for (const SXRecordedPrimitive& p : vDrawn)
        {
            if (p.m_eKind == eKind)
                vOf.push_back(p);
        }
        return vOf;
    }
    // World to page units to points, giving the position where a recorded shape is expected.
    SRealPoint Page(double x, double y) const
    {
        const SRealPoint page = m_pDisplay->WorldToPage({x, y});
        return {page.x * kPoints, page.y * kPoints};
    }

    GUIAnimatedMeter* m_pDisplay = nullptr;
    GDataSet* m_pSet = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

TEST_F(GUIAnimatedMeterTest, TheWindowFillsTheInteriorWithOneScaleInSymmetricSpace)
{
    struct Case
    {
        GRealRect bounds;
        bool bSymmetric;
    };
    const Case cases[] = {
        {GRealRect(0, 0, 3, 3), true}, {GRealRect(0, 0, 4, 2), true}, {GRealRect(0, 0, 4, 2), false}};
    // For an interior of 4 by 2 the symmetric case shows 2 * 100 / 4 = 50 vertical units, from -50
    // to 0, and the upper end of 50 in the options is not reached. Without symmetry the whole
    // range is squeezed into the interior. The lower end is at the interior's bottom in each case,
    // page y growing downwards.
    for (const Case& c : cases)
    {
        SetBounds(m_pDisplay, c.bounds);
        SGUIAnimatedMeterDlgOptions options = Options();
        options.m_bSymmetricSpace = c.bSymmetric;
        m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
        const GRealRect interior = m_pDisplay->GetXInteriorBounds();
        // One scale both ways: the vertical window is as many world units as the interior's proportions
        // give (-50 to 50 on a square, -50 to about 0 on twice as wide as high).
        const double fVMaxShown = c.bSymmetric ? -50 + interior.Height() * 100 / interior.Width() : 50;
        const SRealPoint bottomLeft = m_pDisplay->WorldToPage({-50, -50});
        const SRealPoint topRight = m_pDisplay->WorldToPage({50, fVMaxShown});
        EXPECT_NEAR(bottomLeft.x, interior.left, 1e-9);
        EXPECT_NEAR(bottomLeft.y, interior.bottom, 1e-9);
        EXPECT_NEAR(topRight.x, interior.right, 1e-9);
        EXPECT_NEAR(topRight.y, interior.top, 1e-9);
    }
}

TEST_F(GUIAnimatedMeterTest, AWindowWithEqualEndsLeavesTheTransformationAndDrawsNothingAstray)
{
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_bSymmetricSpace = false;
    options.m_Vector1 = Vector(3, 4);
    options.m_bShowComponents = true;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    // Taken while the window is still valid; the later windows must all leave exactly this mapping
    // in place.
    const SRealPoint before = m_pDisplay->WorldToPage({10, 10});
    struct Case
    {
        double hMin, hMax, vMin, vMax;
        bool bSymmetric;
    };
    // Symmetric space derives the visible height from the horizontal range, so equal vertical ends
    // are tried only without it.
    for (const Case& c : {Case{5, 5, -50, 50, false}, Case{5, 5, -50, 50, true}, Case{-50, 50, 2, 2, false}})
    {
        m_pDisplay->m_fHMin = c.hMin;
        m_pDisplay->m_fHMax = c.hMax;
        m_pDisplay->m_fVMin = c.vMin;
        m_pDisplay->m_fVMax = c.vMax;
        m_pDisplay->m_bSymmetricSpace = c.bSymmetric;
        // The fields were set past the options, so the transformation has to be updated by hand.
        m_pDisplay->UpdateMobData();
        const SRealPoint after = m_pDisplay->WorldToPage({10, 10});
        EXPECT_DOUBLE_EQ(after.x, before.x);
        EXPECT_DOUBLE_EQ(after.y, before.y);
        // A division by the window's zero extent would surface here as an infinite or NaN
        // coordinate.
        for (const SXRecordedPrimitive& p : Draw())
        {
            for (const SRealPoint& point : p.m_vPoints)
                EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
}

TEST_F(GUIAnimatedMeterTest, AReadoutMovesOnlyTheComponentsOfItsColumn)
{
    GColumn* pX = AddColumn(L"X", {1});
    GColumn* pY = AddColumn(L"Y", {2});
    GColumn* pVY = AddColumn(L"VY", {3});
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Point.m_nYColumnID = pY->GetID();
    // The first vector shares column X with the point, and the second follows VY in its vertical
    // component only. That makes visible whether a readout reaches just the components of its own
    // column.
    options.m_Vector1 = Following(pX, nullptr);
    options.m_Vector2 = Following(nullptr, pVY);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    ASSERT_EQ(m_pDisplay->m_vArrows.size(), 2u);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[1].m_fYValue, 3);
    // The IDs stand in the order point X, point Y, then the vectors' followed components. A column
    // used twice is listed twice, and fixed components have no entry.
    EXPECT_EQ(m_pDisplay->m_vColumnIDs,
              (std::vector<uint64_t>{pX->GetID(), pY->GetID(), pX->GetID(), pVY->GetID()}));

    SChannelReadout readout;
    readout.m_nColumnID = pVY->GetID();
    readout.m_fValue = 7.5;
    // The readout carries VY, so 7.5 replaces the 3 in the second vector's Y. The column itself
    // still holds 3; the live value goes into the display alone.
    m_pDisplay->Message(GMsg::kLiveValueChanged, &readout);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[1].m_fYValue, 7.5);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[1].m_fXValue, 0);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[0].m_fXValue, 1);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fXValue, 1);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fYValue, 2);
    // A value that is not a number changes nothing.
    readout.m_fValue = NAN;
    m_pDisplay->Message(GMsg::kLiveValueChanged, &readout);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[1].m_fYValue, 7.5);
}

TEST_F(GUIAnimatedMeterTest, ADeletedColumnFixesItsComponentAndResetsAWholeVector)
{
    GColumn* pX = AddColumn(L"X", {1});
    GColumn* pY = AddColumn(L"Y", {2});
    GColumn* pVX = AddColumn(L"VX", {3});
    GColumn* pVY = AddColumn(L"VY", {4});
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Point.m_nYColumnID = pY->GetID();
    options.m_Vector1 = Following(pVX, pVY);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);

    // The message carries a pointer to the ID, so a local variable is needed. The column itself is
    // not deleted here; the display reacts to the message alone.
    uint64_t nID = pY->GetID();
    m_pDisplay->Message(GMsg::kObjectDestroyed, &nID);
    EXPECT_TRUE(m_pDisplay->m_Point.m_bYFixed);
    EXPECT_EQ(m_pDisplay->m_Point.m_nYColumnID, 0u);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fYValue, 0);
    // The point's components are independent: losing Y fixes it at 0, while X goes on following
    // its column.
    EXPECT_FALSE(m_pDisplay->m_Point.m_bXFixed);
    EXPECT_EQ(m_pDisplay->m_Point.m_nXColumnID, pX->GetID());

    nID = pVX->GetID();
    m_pDisplay->Message(GMsg::kObjectDestroyed, &nID);
    const GArrow& vector = m_pDisplay->m_vArrows[0];
    // A vector is treated as a whole: VY still exists, yet losing VX fixes and clears both
    // components. Of the four followed columns only the point's X remains in the list.
    EXPECT_TRUE(vector.m_bXFixed && vector.m_bYFixed);
    EXPECT_EQ(vector.m_nXColumnID + vector.m_nYColumnID, 0u);
    EXPECT_DOUBLE_EQ(vector.m_fXValue + vector.m_fYValue, 0);
    EXPECT_EQ(m_pDisplay->m_vColumnIDs, std::vector<uint64_t>{pX->GetID()});
}

TEST_F(GUIAnimatedMeterTest, TheDisplayShowsTheExaminedRow)
{
    GColumn* pTime = AddColumn(L"Time", {0, 1, 2, 3});
    GColumn* pX = AddColumn(L"X", {10, 11, 12, 13});
    GColumn* pY = AddColumn(L"Y", {20, 21, 22, 23});
    GColumn* pV = AddColumn(L"V", {30, 31, 32, 33});
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Point.m_nYColumnID = pY->GetID();
    options.m_Vector1 = Following(pV, nullptr);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);

    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    // The examined position 1.9 lies between the times 1 and 2 and nearer to 2, so row 2 is the
    // one expected below. The display then reads its own columns at that row, even Y and V, which
    // the examine point does not name.
    pGraph->m_vExaminePoints.push_back({SRealPoint{1.9, 12.5}, static_cast<unsigned long>(pTime->GetID()),
                                        static_cast<unsigned long>(pX->GetID()), -1});
    uint64_t nGraphID = pGraph->GetID();
    // Without examine the graph is not followed.
    m_pDisplay->Message(GMsg::kToAllPageObjects2, &nGraphID);
    // 23 is the last row's value, shown as long as no examined row is followed.
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fYValue, 23);
    pGraph->m_bShowExamine = true;
    m_pDisplay->Message(GMsg::kToAllPageObjects2, &nGraphID);
    // 12 is the stored value of row 2; interpolating at 1.9 would give 11.9.
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fXValue, 12);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_Point.m_fYValue, 22);
    EXPECT_DOUBLE_EQ(m_pDisplay->m_vArrows[0].m_fXValue, 32);
}

TEST_F(GUIAnimatedMeterTest, AnOlderDocumentIsConvertedAndWrittenBackInBothSets)
{
    GArrow older = Vector(1, 2);
    older.m_fScale = 3;
    std::wostringstream arrow;
    older.WriteToVODEStream(&arrow);
    // The text starts behind the display's opening tag, as ReadFromFile expects. It has one range
    // and an origin code instead of separate horizontal and vertical ranges, and this is what
    // marks the older format.
    std::wistringstream in(
        L"<AnimatedMeterMin>0</AnimatedMeterMin>\n<AnimatedMeterMax>10</AnimatedMeterMax>\n"
        L"<AnimatedMeterOrigin>4</AnimatedMeterOrigin>\n" +
        arrow.str() + L"</PageAnimatedMeter>\n");
    GFileIO reader(&in, 0, L"older");
    auto* pRead = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    pRead->ReadFromFile(reader);
    // The bounds must be set before the document-opened message, because the conversion derives
    // the vertical range from the display's proportions.
    SetBounds(pRead, GRealRect(0, 0, 2, 1));
    ASSERT_TRUE(pRead->m_bOlderFormat);
    pRead->Message(GMsg::kDocumentOpened, nullptr);
    // The range 0 to 10 is 10 units wide. Origin code 4 centres it horizontally, giving -5 to 5,
    // and puts 0 at the bottom. The bounds are half as high as wide, so the vertical range is 5
    // units, from 0 to 5.
    EXPECT_DOUBLE_EQ(pRead->m_fHMin, -5);
    EXPECT_DOUBLE_EQ(pRead->m_fHMax, 5);
    EXPECT_DOUBLE_EQ(pRead->m_fVMin, 0);
    EXPECT_DOUBLE_EQ(pRead->m_fVMax, 5);
    EXPECT_FALSE(pRead->m_bSymmetricSpace);
    ASSERT_EQ(pRead->m_vArrows.size(), 1u);
    EXPECT_DOUBLE_EQ(pRead->m_vArrows[0].m_fScale, 3);
    EXPECT_TRUE(pRead->m_vArrows[0].m_bVectorDefined);

    std::wostringstream out;
    pRead->WriteToVODEStream(&out);
    const cppstring sWritten = out.str();
    // The older elements are written beside the newer ones, with the converted range of -5 to 5
    // rather than the 0 to 10 that was read. The origin code is still 4, matching the window.
    for (const wchar_t* pElement :
         {L"<AnimatedMeterOrigin>4</AnimatedMeterOrigin>", L"<AnimatedMeterMin>-5</AnimatedMeterMin>",
          L"<AnimatedMeterMax>5</AnimatedMeterMax>", L"<AnimatedMeterHMin>-5</AnimatedMeterHMin>",
          L"<AnimatedMeterVMax>5</AnimatedMeterVMax>"})
        EXPECT_NE(sWritten.find(pElement), cppstring::npos) << pElement;
}

TEST_F(GUIAnimatedMeterTest, AnOlderDocumentOfNoWidthGetsAFiniteWindow)
{
    std::wistringstream in(L"<AnimatedMeterMin>0</AnimatedMeterMin><AnimatedMeterMax>10</AnimatedMeterMax>"
                           L"<AnimatedMeterOrigin>1</AnimatedMeterOrigin></PageAnimatedMeter>\n");
    GFileIO reader(&in, 0, L"older");
    auto* pRead = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    pRead->ReadFromFile(reader);
    // Left and right are both 1, so the height-to-width proportion that the conversion needs would
    // divide by zero.
    pRead->m_Bounds = GRealRect(1, 1, 1, 2);
    pRead->Message(GMsg::kDocumentOpened, nullptr);
    for (double f : {pRead->m_fHMin, pRead->m_fHMax, pRead->m_fVMin, pRead->m_fVMax})
        EXPECT_TRUE(std::isfinite(f));
    EXPECT_TRUE(std::isfinite(pRead->m_fScaleX) && std::isfinite(pRead->m_fScaleY));
}

TEST_F(GUIAnimatedMeterTest, TheOriginCodeFollowsTheWindow)
{
    struct Case
    {
        double hMin, hMax, vMin, vMax;
        int nCode;
    };
    // The code tells where the world's origin lies in the window: 0 in the centre, 1 left, 2 top,
    // 3 right, 4 bottom, 7 bottom left, 8 top right. For 0 to 10 by 0 to 20, zero is the lower end
    // both ways, which gives 7; the differing lengths do not matter.
    const Case cases[] = {{-5, 5, -5, 5, 0},  {0, 10, -5, 5, 1}, {-5, 5, -10, 0, 2}, {-5, 5, 0, 5, 4},
                          {-10, 0, -5, 5, 3}, {0, 10, 0, 20, 7}, {-10, 0, -20, 0, 8}};
    for (const Case& c : cases)
    {
        m_pDisplay->m_fHMin = c.hMin;
        m_pDisplay->m_fHMax = c.hMax;
        m_pDisplay->m_fVMin = c.vMin;
        m_pDisplay->m_fVMax = c.vMax;
        m_pDisplay->SetObsoleteOriginPlacement();
        EXPECT_EQ(m_pDisplay->m_nOriginPlacement, c.nCode) << c.hMin << " " << c.vMin;
    }
}

TEST_F(GUIAnimatedMeterTest, TheElementRoundTripsThroughAFile)
{
    GColumn* pX = AddColumn(L"X", {1});
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Vector1 = Vector(2, -1);
    options.m_Vector1.m_sName = L"F <net>";
    // The second vector stays undefined and is dropped, so the third one arrives as m_vArrows[1]
    // after reading.
    options.m_Vector3 = Vector(0.5, 0.25);
    options.m_Vector3.m_bHidden = true;
    options.m_fHMin = -5;
    options.m_fVMax = 12.5;
    options.m_bSymmetricSpace = false;
    options.m_bShowNames = options.m_bTrace = options.m_bShowAxes = true;
    options.m_nFootprintInterval = 4;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);

    auto* pRead = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    // The second display starts with defaults, so the values checked below that differ from them
    // must have come through the file.
    RoundTripThroughFile(*m_pDisplay, *pRead, kTagPageAnimatedMeter);
    EXPECT_FALSE(pRead->m_bOlderFormat);
    EXPECT_TRUE(pRead->m_Point == m_pDisplay->m_Point);
    ASSERT_EQ(pRead->m_vArrows.size(), 2u);
    EXPECT_TRUE(pRead->m_vArrows[0] == m_pDisplay->m_vArrows[0]);
    EXPECT_EQ(pRead->m_vArrows[0].m_sName, L"F <net>");
    // Checked separately because comparing two arrows ignores the hidden flag.
    EXPECT_TRUE(pRead->m_vArrows[1].m_bHidden);
    EXPECT_DOUBLE_EQ(pRead->m_fHMin, -5);
    EXPECT_DOUBLE_EQ(pRead->m_fVMax, 12.5);
    EXPECT_FALSE(pRead->m_bSymmetricSpace);
    EXPECT_TRUE(pRead->m_bShowNames && pRead->m_bTrace && pRead->m_bShowAxes);
    // Left off among flags that are on, so a reader that mixed up the flags would be noticed.
    EXPECT_FALSE(pRead->m_bShowComponents);
    EXPECT_EQ(pRead->m_nFootprintInterval, 4);
    EXPECT_EQ(pRead->m_vColumnIDs, std::vector<uint64_t>{pX->GetID()});
}

TEST_F(GUIAnimatedMeterTest, VectorsAreDrawnWithHeadsNamesValuesAndComponents)
{
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Vector1 = Vector(20, 0);  // long and horizontal: a head
    options.m_Vector2 = Vector(0, 0.5); // shorter than two thicknesses: a shaft alone
    options.m_Vector3 = Vector(0, 0);   // no arrow, but its name and values
    options.m_Vector1.m_Color = GXColor::GetStandardColor(kColorBlue);
    options.m_Vector3.m_Color = GXColor::GetStandardColor(kColorGreen);
    options.m_Vector1.m_sName = L"A";
    options.m_Vector2.m_sName = L"B";
    options.m_Vector3.m_sName = L"C";
    options.m_bShowNames = true;
    options.m_bShowXYValues = true;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    std::vector<SXRecordedPrimitive> vDrawn = Draw();
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    const SColor red = GXColor::GetStandardColor(kColorRed);
    // Captures vDrawn by reference, so after the second Draw below it counts the shapes of that
    // newer drawing.
    auto polygons = [&](const SColor& color)
    {
        std::size_t n = 0;
        for (const SXRecordedPrimitive& p : Of(vDrawn, EXRecordedKind::kPolygon))
            n += p.m_FillColor == color ? 1 : 0;
        return n;
    };
    // Shaft and head are a polygon each: two for the long vector, one for the short vector without
    // a head, none for the empty one. The second vector was given no colour and is red by default.
    EXPECT_EQ(polygons(blue), 2u);
    EXPECT_EQ(polygons(red), 1u);
    EXPECT_EQ(polygons(GXColor::GetStandardColor(kColorGreen)), 0u);

    std::vector<SXRecordedPrimitive> vTexts = Of(vDrawn, EXRecordedKind::kText);
    // Three names and three pairs of values; the empty vector has both texts as well.
    ASSERT_EQ(vTexts.size(), 6u);
    const SRealPoint origin = Page(0, 0);
    const SRealPoint tip = Page(20, 0);
    // The horizontal vector's name 0.2 above its midpoint; the vertical one's 0.1 to the right; the
    // empty vector's 0.1 right of the point.
    auto textAt = [&](const cppstring& sText) -> SRealPoint
    {
        for (const SXRecordedPrimitive& p : vTexts)
        {
            if (p.m_sText == sText)
                return p.m_vPoints.at(0);
        }
        // A missing text is reported without ending the test, and the zero point returned lets the
        // remaining comparisons run.
        ADD_FAILURE() << "a text is missing";
        return {};
    };
    const SRealPoint a = textAt(L"A");
    EXPECT_NEAR(a.x, (origin.x + tip.x) / 2, kPixel);
    // Page y grows downwards, so above means a smaller y.
    EXPECT_NEAR(a.y, origin.y - 0.2 * kPoints, kPixel);
    EXPECT_NEAR(textAt(L"B").x, origin.x + 0.1 * kPoints, kPixel);
    EXPECT_NEAR(textAt(L"C").x, origin.x + 0.1 * kPoints, kPixel);
    // The trailing blank belongs to the text; the search compares whole strings.
    const SRealPoint values = textAt(L"(20 , 0) ");
    EXPECT_NEAR(values.x, tip.x + 0.06 * kPoints, kPixel);
    EXPECT_NEAR(values.y, tip.y + 0.05 * kPoints, kPixel);
    // The result is not needed: the call fails the test if the empty vector's values are missing.
    textAt(L"(0 , 0) ");

    options = Options();
    options.m_bShowNames = options.m_bShowXYValues = false;
    options.m_bShowComponents = true;
    options.m_Vector2.m_bVectorDefined = options.m_Vector3.m_bVectorDefined = false;
    options.m_Vector1 = Vector(20, 20);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    vDrawn = Draw();
    const SColor gray = GXColor::GetStandardColor(kColorLightGray);
    // Only the first vector is left, and its two components each have a shaft and a head, so four
    // gray polygons.
    EXPECT_EQ(polygons(gray), 4u);
    for (const SXRecordedPrimitive& p : Of(vDrawn, EXRecordedKind::kPolygon))
    {
        // Three corners identify a head, and its second corner is the tip. The horizontal
        // component's tip keeps the origin's y and the vertical one's keeps its x, so either match
        // will do.
        if (p.m_FillColor == gray && p.m_vPoints.size() == 3)
        {
            // A component's head points along the page's horizontal or vertical.
            const SRealPoint head = p.m_vPoints[1];
            EXPECT_TRUE(std::fabs(head.y - origin.y) <= kPixel || std::fabs(head.x - origin.x) <= kPixel);
        }
    }
}

TEST_F(GUIAnimatedMeterTest, WithoutSymmetricSpaceAVerticalUnitFollowsTheWindow)
{
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_fHMin = 0;
    options.m_fHMax = 10;
    options.m_fVMin = 0;
    options.m_fVMax = 100;
    options.m_bSymmetricSpace = false;
    options.m_Vector1 = Vector(1, 1);
    options.m_Vector1.m_Color = GXColor::GetStandardColor(kColorRed);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    std::vector<SXRecordedPrimitive> vDrawn = Draw();
    // The window is 10 wide and 100 high on a square display, so a horizontal unit is as long on
    // the page as 10 vertical ones. The vector (1, 1) is drawn with equal lengths both ways and
    // ends at world (1, 10), not (1, 1).
    const SRealPoint tip = Page(1, 10);
    bool bFound = false;
    for (const SXRecordedPrimitive& p : Of(vDrawn, EXRecordedKind::kPolygon))
    {
        if (p.m_vPoints.size() == 3)
        {
            EXPECT_NEAR(p.m_vPoints[1].x, tip.x, kPixel);
            EXPECT_NEAR(p.m_vPoints[1].y, tip.y, kPixel);
            bFound = true;
        }
    }
    // Without this the test would pass when no head was drawn at all.
    EXPECT_TRUE(bFound);
}

TEST_F(GUIAnimatedMeterTest, FootprintsTraceAndThePointFollowTheirOptions)
{
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 25; ++i)
    {
        vX.push_back(i);
        vY.push_back(-i);
    }
    GColumn* pX = AddColumn(L"X", vX);
    GColumn* pY = AddColumn(L"Y", vY);
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Point.m_nYColumnID = pY->GetID();
    options.m_bShowFootprints = true;
    options.m_nFootprintInterval = 10;
    options.m_bTrace = true;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    std::vector<SXRecordedPrimitive> vDrawn = Draw();
    // Rows 0, 10 and 20 as footprints of a third of the size, then the point.
    const std::vector<SXRecordedPrimitive> vOvals = Of(vDrawn, EXRecordedKind::kOval);
    // 25 rows at an interval of 10 give three footprints, and the point itself is the fourth oval.
    // Being drawn last, it has index 3.
    ASSERT_EQ(vOvals.size(), 4u);
    const SRealPoint footprint = Page(10, -10);
    // An oval is recorded by two opposite corners, so their mean is its centre and their
    // difference its size. Index 1 is row 10, at (10, -10).
    EXPECT_NEAR((vOvals[1].m_vPoints[0].x + vOvals[1].m_vPoints[1].x) / 2, footprint.x, kPixel);
    EXPECT_NEAR(vOvals[1].m_vPoints[1].x - vOvals[1].m_vPoints[0].x, 4.0, kPixel);
    EXPECT_NEAR(vOvals[3].m_vPoints[1].x - vOvals[3].m_vPoints[0].x, 12.0, kPixel);
    // The trace: one black line through every row.
    std::size_t nTracePoints = 0;
    for (const SXRecordedPrimitive& p : Of(vDrawn, EXRecordedKind::kPolyline))
    {
        if (p.m_LineColor == GXColor::GetStandardColor(kColorBlack))
            nTracePoints = std::max(nTracePoints, p.m_vPoints.size());
    }
    EXPECT_EQ(nTracePoints, 25u);

    // An interval of 0 is drawn and stored as 1.
    m_pDisplay->m_nFootprintInterval = 0;
    vDrawn = Draw();
    EXPECT_EQ(Of(vDrawn, EXRecordedKind::kOval).size(), 26u);
    EXPECT_EQ(m_pDisplay->m_nFootprintInterval, 1);

    // A point fixed both ways has no history; in the background's colour it is drawn white.
    options = Options();
    // Footprints and trace are still switched on in these options, yet a single oval is expected.
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = true;
    options.m_Point.m_Color = GXColor::GetStandardColor(kColorWhite);
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorWhite);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    vDrawn = Draw();
    ASSERT_EQ(Of(vDrawn, EXRecordedKind::kOval).size(), 1u);
    EXPECT_EQ(Of(vDrawn, EXRecordedKind::kOval)[0].m_FillColor, GXColor::GetStandardColor(kColorWhite));
    // White on white cannot show whether the colour was replaced; blue on blue can.
    options.m_Point.m_Color = GXColor::GetStandardColor(kColorBlue);
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorBlue);
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    EXPECT_EQ(Of(Draw(), EXRecordedKind::kOval)[0].m_FillColor, GXColor::GetStandardColor(kColorWhite));
}

TEST_F(GUIAnimatedMeterTest, ATransparentBackgroundDrawsNoRectangle)
{
    // Both kinds are added up, so the comparison does not depend on whether the background is
    // recorded as a rectangle or as a polygon.
    const std::size_t nOpaque =
        Of(Draw(), EXRecordedKind::kRectangle).size() + Of(Draw(), EXRecordedKind::kPolygon).size();
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_bBackgroundTransparent = true;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    const std::vector<SXRecordedPrimitive> vDrawn = Draw();
    EXPECT_LT(Of(vDrawn, EXRecordedKind::kRectangle).size() + Of(vDrawn, EXRecordedKind::kPolygon).size(),
              nOpaque);
}

TEST_F(GUIAnimatedMeterTest, APointOfAVideoSeriesLinksToItsMovie)
{
    // The movie's analysis, switched on, tracks its first series in columns of its own.
    auto* pMovie = Create<GUIQuickTime>(kStdObjectTypePageQTMovie);
    pMovie->VAEnable();
    ASSERT_EQ(pMovie->GetVideoAnalysis()->m_vPointSeries.size(), 1u);
    // A copy, so the column IDs stay usable while the movie's analysis is changed further down.
    const VAPointSeries series = pMovie->GetVideoAnalysis()->m_vPointSeries.front();
    GColumn* pOther = AddColumn(L"Other", {3});
    SGUIAnimatedMeterDlgOptions options = Options();
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = series.m_nXColumnID;
    options.m_Point.m_nYColumnID = series.m_nYColumnID;
    options.m_bLinkedMovie = true;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    // The link is kept at both ends: the display holds the movie's ID and the movie lists the
    // display. Switching the option off must clear both.
    EXPECT_EQ(m_pDisplay->m_nLinkedMovieID, pMovie->GetID());
    EXPECT_EQ(pMovie->m_vLinkedAnimatedMeterIDs, std::vector<uint64_t>{m_pDisplay->GetID()});
    EXPECT_TRUE(Options().m_bLinkedMovie);
    options.m_bLinkedMovie = false;
    m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    EXPECT_EQ(m_pDisplay->m_nLinkedMovieID, 0u);
    EXPECT_TRUE(pMovie->m_vLinkedAnimatedMeterIDs.empty());

    // A point of columns no series tracks, or a movie whose analysis has no kind, links to nothing.
    const struct
    {
        const char* m_pName;
        uint64_t m_nYColumnID;
        bool m_bAnalysed;
    } cases[] = {
        {"another column", pOther->GetID(), true},
        {"no analysis", series.m_nYColumnID, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The kind is set before the options are applied, because applying them is what looks for
        // a movie to link.
        pMovie->SetVideoAnalysisType(c.m_bAnalysed ? kVideoAnalysisStandard : kVideoAnalysisNone);
        options.m_Point.m_nYColumnID = c.m_nYColumnID;
        options.m_bLinkedMovie = true;
        m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
        EXPECT_EQ(m_pDisplay->m_nLinkedMovieID, 0u);
        EXPECT_TRUE(pMovie->m_vLinkedAnimatedMeterIDs.empty());
    }
}
