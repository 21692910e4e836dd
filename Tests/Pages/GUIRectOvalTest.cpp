/*
 * Checks rectangles and ovals through one parameterised fixture, so that a rule proved for one
 * kind is proved for the other. A table row holds what differs between the kinds; the fixture's
 * factory method reads the current row, and the tests work through the shared base pointer. Pixel
 * checks render into an off-screen image at 72 pixels per unit, so a 1 by 1 shape has its centre
 * at pixel (36, 36). Storage checks write elements as text and read them back into a second shape
 * whose defaults differ from the written values.
 */
#include "Pages/GUIOval.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/GUIRect.h"

#include "Base/QBXResourceStrings.h"
#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Rectangles and ovals share their behaviour; each case runs for both.
struct SShapeKind
{
    // Becomes the suffix of the generated test name, so it must be unique among the rows and hold
    // just letters, digits and underscores.
    const char* m_pName;
    EStdObjectType m_eType;
    // The tag a reader must have consumed before the shape's ReadFromFile may be called.
    ETagType m_eElement;
    bool m_bIsRectangle;
    // A resource key, not the text itself, so the menu check holds whatever the wording is.
    const wchar_t* m_pMenuKey;
    // How the two numbers of the element are spaced, for thickness 3 and a filled shape.
    const wchar_t* m_pThicknessText;
    // The value is 0 because the writing test turns the fill on first; a shape left at its
    // defaults would not match.
    const wchar_t* m_pTransparentText;
};

// Rows are aggregate-initialised, so the values must stay in the order of the struct's members.
const SShapeKind kShapeKinds[] = {
    {"Rectangle", kStdObjectTypePageRectangle, kTagPageRectangle, true, L"IDSX_RMB_RECTANGLE", L" 3 ",
     L" 0 "},
    {"Oval", kStdObjectTypePageOval, kTagPageOval, false, L"IDSX_RMB_OVAL", L"3 ", L"0 "},
};

class GUIShapeTest : public PageObjectTest, public testing::WithParamInterface<SShapeKind>
{
protected:
    // GetParam() has a value just while a parameterised test runs, so this cannot be called from a
    // plain TEST_F.
    GUIOvalAndRect* Make() { return Create<GUIOvalAndRect>(GetParam().m_eType); }
    // The defaults come from static functions of the two classes, which virtual dispatch cannot
    // choose between; the row's flag does it.
    SGUIOvalAndRectDlgOptions Defaults() const
    {
        return GetParam().m_bIsRectangle ? GUIRect::GetDefaultSGUIOvalAndRectDlgOptions()
                                         : GUIOval::GetDefaultSGUIOvalAndRectDlgOptions();
    }

    // Draws the shape at the origin of an image of its size in points.
    static std::unique_ptr<GXDrawingTarget> Draw(GUIOvalAndRect* pShape)
    {
        // Bounds are in units, the image in points: 2 by 1 units gives 144 by 72 pixels, with
        // fractions cut off by the casts.
        const GRealRect bounds = pShape->GetXBounds();
        auto pTarget = GXDrawingTarget::MakeImage(static_cast<int32_t>(bounds.Width() * 72),
                                                  static_cast<int32_t>(bounds.Height() * 72));
        pShape->XDraw(pTarget->GetContext());
        return pTarget;
    }
};
} // namespace

TEST_P(GUIShapeTest, NewShapeHasABlackEdgeOfThreePointsAndNoFill)
{
    GUIOvalAndRect* pShape = Make();
    ExpectRect(pShape->GetXBounds(), GRealRect(1, 1, 3, 2));
    EXPECT_EQ(pShape->m_nEdgeThickness, 3);
    EXPECT_EQ(pShape->m_EdgeColor, GXColor::GetStandardColor(kColorBlack));
    // The fill colour is kept apart from the transparency flag: a new shape has white stored
    // although nothing is filled.
    EXPECT_EQ(pShape->m_ContentColor, GXColor::GetStandardColor(kColorWhite));
    EXPECT_TRUE(pShape->m_bContentTransparent && pShape->IsBackgroundTransparent());
    EXPECT_EQ(pShape->m_nBroadcastEnabled, 1);
    EXPECT_EQ(pShape->GetContextualMenuString(),
              QBXResourceStrings::StringValueForKey(GetParam().m_pMenuKey));
    ASSERT_NE(pShape->GetView(), nullptr) << "the factory gives it its view";

    const SGUIOvalAndRectDlgOptions defaults = Defaults();
    EXPECT_EQ(defaults.m_bIsRectangle, GetParam().m_bIsRectangle);
    // All three change flags are set in the defaults, so applying them resets thickness, edge and
    // content together.
    EXPECT_TRUE(defaults.m_bThicknessChanged && defaults.m_bEdgeColorChanged && defaults.m_bContentChanged);
    EXPECT_EQ(defaults.m_nThickness, 3);
    EXPECT_TRUE(defaults.m_bContentTransparent);
    EXPECT_EQ(pShape->GetSGUIOvalAndRectDlgOptions().m_bIsRectangle, GetParam().m_bIsRectangle);
}

TEST_P(GUIShapeTest, OptionsApplyOnlyWhereTheirFlagIsSetAndBroadcastOnce)
{
    GUIOvalAndRect* pShape = Make();
    TestPageObject* pListener = AddObject(GRealRect(5, 5, 6, 6));
    pShape->RegisterListener(pListener->GetID());
    // Starting from the shape's own options matters: they come with the thickness and edge flags
    // set, and the test clears just the content flag.
    SGUIOvalAndRectDlgOptions options = pShape->GetSGUIOvalAndRectDlgOptions();
    options.m_nThickness = 8;
    options.m_EdgeColor = GXColor::GetStandardColor(kColorBlue);
    options.m_ContentColor = GXColor::GetStandardColor(kColorRed);
    options.m_bContentTransparent = false;
    // One flag guards both content values. Red and the filled state are ignored together, so white
    // and transparent remain.
    options.m_bContentChanged = false;
    pShape->SetSGUIOvalAndRectDlgOptions(options);
    EXPECT_EQ(pShape->m_nEdgeThickness, 8);
    EXPECT_EQ(pShape->m_EdgeColor, GXColor::GetStandardColor(kColorBlue));
    EXPECT_EQ(pShape->m_ContentColor, GXColor::GetStandardColor(kColorWhite));
    EXPECT_TRUE(pShape->m_bContentTransparent);
    options.m_bContentChanged = true;
    // Now the roles swap: thickness 1 is ignored and 8 stays, while the content that was held back
    // goes through.
    options.m_bThicknessChanged = false;
    options.m_nThickness = 1;
    pShape->SetSGUIOvalAndRectDlgOptions(options);
    EXPECT_EQ(pShape->m_nEdgeThickness, 8);
    EXPECT_FALSE(pShape->m_bContentTransparent);
    // Two calls give two messages, although the first changed both thickness and edge colour: the
    // broadcast is per call, not per option.
    EXPECT_EQ(std::count(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kOptionsChanged),
              2);
}

TEST_P(GUIShapeTest, FilledShapeFillsItsInteriorThenDrawsItsEdge)
{
    GUIOvalAndRect* pShape = Make();
    pShape->SetXBounds(GRealRect(1, 1, 2, 2));
    const SColor fill = GXColor::GetStandardColor(kColorRed);
    SGUIOvalAndRectDlgOptions options = pShape->GetSGUIOvalAndRectDlgOptions();
    options.m_ContentColor = fill;
    options.m_bContentTransparent = false;
    pShape->SetSGUIOvalAndRectDlgOptions(options);
    pShape->Refresh();
    auto pTarget = Draw(pShape);
    // The centre is filled; the interior starts at 4.32 points, drawn from point 4, where the edge lies.
    EXPECT_EQ(pTarget->GetPixel(36, 36), OpaquePixel(fill));
    EXPECT_EQ(pTarget->GetPixel(4, 36), OpaquePixel(GXColor::GetStandardColor(kColorBlack)));
    // Outside the interior nothing is drawn.
    EXPECT_EQ(pTarget->GetPixel(1, 36), 0u);
    // The oval's corners stay clear even when filled; the rectangle covers its interior's corner.
    EXPECT_EQ(pTarget->GetPixel(6, 6) == 0u, !GetParam().m_bIsRectangle);
    // Agrees with the corner pixel: a filled oval still lets the page show at its corners and so
    // counts as transparent.
    EXPECT_EQ(pShape->XIsTransparent(), !GetParam().m_bIsRectangle);
}

TEST_P(GUIShapeTest, ShapeWithoutFillLeavesItsInteriorClear)
{
    GUIOvalAndRect* pShape = Make();
    pShape->SetXBounds(GRealRect(1, 1, 2, 2));
    auto pTarget = Draw(pShape);
    // Zero means never painted. The stored fill colour is white, so a fill drawn by mistake would
    // give an opaque white pixel instead.
    EXPECT_EQ(pTarget->GetPixel(36, 36), 0u);
    EXPECT_EQ(pTarget->GetPixel(4, 36), OpaquePixel(GXColor::GetStandardColor(kColorBlack)));
    EXPECT_TRUE(pShape->XIsTransparent());
}

TEST_P(GUIShapeTest, ResizeStopsAtAThirdOfAUnit)
{
    GUIOvalAndRect* pShape = Make();
    // Both sizes lie under the minimum and are raised to 0.33 while the top left corner stays: 1 +
    // 0.33 = 1.33.
    pShape->Resize(0.1, 0.2);
    ExpectRect(pShape->GetXBounds(), GRealRect(1, 1, 1.33, 1.33));
}

TEST_P(GUIShapeTest, ElementRoundTripsThroughAFileWithItsOwnSpacing)
{
    GUIOvalAndRect* pWritten = Make();
    pWritten->m_bContentTransparent = false;
    pWritten->m_ContentColor = GXColor::GetStandardColor(kColorPlum);
    pWritten->m_EdgeColor = GXColor::GetStandardColor(kColorDarkGreen);
    std::wostringstream text;
    pWritten->WriteToVODEStream(&text);
    // The search includes both tags, so a missing or extra space next to the number fails it.
    EXPECT_NE(
        text.str().find(L"<EdgeThickness>" + std::wstring(GetParam().m_pThicknessText) + L"</EdgeThickness>"),
        std::wstring::npos)
        << text.str();
    EXPECT_NE(text.str().find(L"<ContentTransparent>" + std::wstring(GetParam().m_pTransparentText) +
                              L"</ContentTransparent>"),
              std::wstring::npos);
    // A double negative: the element must be present. Turning off m_bContentTransparent alone also
    // makes the background be written as 0.
    EXPECT_EQ(text.str().find(L"<BackgroundTransparent>0</BackgroundTransparent>") == std::wstring::npos,
              false);

    // Differs from the 3 of a new shape, so a reader that skipped the element would be noticed.
    pWritten->m_nEdgeThickness = 11;
    GUIOvalAndRect* pRead = Make();
    RoundTripThroughFile(*pWritten, *pRead, GetParam().m_eElement);
    EXPECT_EQ(pRead->m_nEdgeThickness, 11);
    EXPECT_EQ(pRead->m_EdgeColor, GXColor::GetStandardColor(kColorDarkGreen));
    EXPECT_EQ(pRead->m_ContentColor, GXColor::GetStandardColor(kColorPlum));
    EXPECT_FALSE(pRead->m_bContentTransparent);
    EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);

    // The flag has to be off before the write message; the shape then leaves the stream empty,
    // without even its tags.
    bool bOff = false;
    pWritten->Message(GMsg::kSetWriteFlag, &bOff);
    std::wostringstream nothing;
    pWritten->Message(GMsg::kWriteYourself, &nothing);
    EXPECT_TRUE(nothing.str().empty());
}

TEST_P(GUIShapeTest, ContentTransparentIsOnlyTheWholeNumberOne)
{
    // New shapes start transparent, so the rows expecting false prove that the element was read.
    // Padding is accepted, as the rectangle's own writer pads its numbers.
    const std::pair<const wchar_t*, bool> kCases[] = {{L"1", true},  {L" 1 ", true},  {L"0", false},
                                                      {L"2", false}, {L"yes", false}, {L"", false}};
    for (const auto& [pContent, bTransparent] : kCases)
    {
        GUIOvalAndRect* pShape = Make();
        const std::wstring sName = GetParam().m_bIsRectangle ? L"PageRectangle" : L"PageOval";
        std::wistringstream in(L"<" + sName + L"><ContentTransparent>" + pContent +
                               L"</ContentTransparent>"
                               L"<EdgeThickness> 4 pt</EdgeThickness></" +
                               sName + L">");
        GFileIO reader(&in, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), GetParam().m_eElement);
        pShape->ReadFromFile(reader);
        EXPECT_EQ(pShape->m_bContentTransparent, bTransparent) << pContent;
        // The number is taken from " 4 pt" past the leading space, and the text behind it is
        // ignored.
        EXPECT_EQ(pShape->m_nEdgeThickness, 4);
        EXPECT_FALSE(pShape->m_bTransparencyChanged) << "reading the content flag tells no view";
    }
}

TEST_P(GUIShapeTest, NewShapeTakesTheLookOfTheMostRecentOfItsKind)
{
    GUIOvalAndRect* pPrevious = Make();
    pPrevious->m_nEdgeThickness = 6;
    pPrevious->m_ContentColor = GXColor::GetStandardColor(kColorYellow);
    pPrevious->m_bContentTransparent = false;
    GUIOvalAndRect* pShape = Make();
    // The new shape is itself the latest one by now, so the search has to pass over it to reach
    // pPrevious.
    pShape->SetupCopyFromMostRecentlyCreated();
    EXPECT_EQ(pShape->m_nEdgeThickness, 6);
    EXPECT_EQ(pShape->m_ContentColor, GXColor::GetStandardColor(kColorYellow));
    EXPECT_FALSE(pShape->m_bContentTransparent);
}

TEST_P(GUIShapeTest, TraceAddsTheEdgeAndInterior)
{
    GUIOvalAndRect* pShape = Make();
    // Must exist before the message is sent, or the trace lines would not be captured.
    StTraceCapture trace;
    pShape->Message(GMsg::kDebugTrace, nullptr);
    EXPECT_EQ(trace.Count(L"    Edge Thickness: 3 edgeColor: " +
                          GFileIO::ConvertSColorToString(GXColor::GetStandardColor(kColorBlack)) + L"\r"),
              1u);
    EXPECT_EQ(trace.Count(L"is Interior Transparent: 1\r"), 1u);
}

// The lambda names each run after its row, such as
// Kinds/GUIShapeTest.ResizeStopsAtAThirdOfAUnit/Oval.
INSTANTIATE_TEST_SUITE_P(Kinds, GUIShapeTest, testing::ValuesIn(kShapeKinds),
                         [](const testing::TestParamInfo<SShapeKind>& info) { return info.param.m_pName; });
