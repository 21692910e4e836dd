#include "Pages/GUIOval.h"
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
    const char* m_pName;
    EStdObjectType m_eType;
    ETagType m_eElement;
    bool m_bIsRectangle;
    const wchar_t* m_pMenuKey;
    // How the two numbers of the element are spaced, for thickness 3 and a filled shape.
    const wchar_t* m_pThicknessText;
    const wchar_t* m_pTransparentText;
};

const SShapeKind kShapeKinds[] = {
    {"Rectangle", kStdObjectTypePageRectangle, kTagPageRectangle, true, L"IDSX_RMB_RECTANGLE", L" 3 ", L" 0 "},
    {"Oval", kStdObjectTypePageOval, kTagPageOval, false, L"IDSX_RMB_OVAL", L"3 ", L"0 "},
};

// The options interface both shapes have.
struct SShapeAccess
{
    GUIObject* m_pObject = nullptr;
    GUIRect* m_pRect = nullptr;
    GUIOval* m_pOval = nullptr;

    int32_t& Thickness() { return m_pRect ? m_pRect->m_nEdgeThickness : m_pOval->m_nEdgeThickness; }
    SColor& Edge() { return m_pRect ? m_pRect->m_EdgeColor : m_pOval->m_EdgeColor; }
    SColor& Content() { return m_pRect ? m_pRect->m_ContentColor : m_pOval->m_ContentColor; }
    bool& ContentTransparent() { return m_pRect ? m_pRect->m_bContentTransparent : m_pOval->m_bContentTransparent; }
    SGUIOvalAndRectDlgOptions Options() const
    {
        return m_pRect ? m_pRect->GetSGUIOvalAndRectDlgOptions() : m_pOval->GetSGUIOvalAndRectDlgOptions();
    }
    void SetOptions(const SGUIOvalAndRectDlgOptions& options)
    {
        if (m_pRect)
            m_pRect->SetSGUIOvalAndRectDlgOptions(options);
        else
            m_pOval->SetSGUIOvalAndRectDlgOptions(options);
    }
    SGUIOvalAndRectDlgOptions Defaults() const
    {
        return m_pRect ? GUIRect::GetDefaultSGUIOvalAndRectDlgOptions() : GUIOval::GetDefaultSGUIOvalAndRectDlgOptions();
    }
};

class GUIShapeTest : public PageObjectTest, public testing::WithParamInterface<SShapeKind>
{
protected:
    SShapeAccess Make()
    {
        SShapeAccess shape;
        shape.m_pObject = Create<GUIObject>(GetParam().m_eType);
        shape.m_pRect = dynamic_cast<GUIRect*>(shape.m_pObject);
        shape.m_pOval = dynamic_cast<GUIOval*>(shape.m_pObject);
        return shape;
    }

    // Draws the shape at the origin of an image of its size in points.
    std::unique_ptr<GXDrawingTarget> Draw(SShapeAccess& shape)
    {
        const GRealRect bounds = shape.m_pObject->GetXBounds();
        auto pTarget = GXDrawingTarget::MakeImage(static_cast<int32_t>(bounds.Width() * 72),
                                                  static_cast<int32_t>(bounds.Height() * 72));
        shape.m_pObject->XDraw(pTarget->GetContext());
        return pTarget;
    }
};
} // namespace

TEST_P(GUIShapeTest, NewShapeHasABlackEdgeOfThreePointsAndNoFill)
{
    SShapeAccess shape = Make();
    ExpectRect(shape.m_pObject->GetXBounds(), GRealRect(1, 1, 3, 2));
    EXPECT_EQ(shape.Thickness(), 3);
    EXPECT_EQ(shape.Edge(), GXColor::GetStandardColor(kColorBlack));
    EXPECT_EQ(shape.Content(), GXColor::GetStandardColor(kColorWhite));
    EXPECT_TRUE(shape.ContentTransparent() && shape.m_pObject->IsBackgroundTransparent());
    EXPECT_EQ(shape.m_pObject->m_nBroadcastEnabled, 1);
    EXPECT_EQ(shape.m_pObject->GetContextualMenuString(),
              QBXResourceStrings::StringValueForKey(GetParam().m_pMenuKey));
    ASSERT_NE(shape.m_pObject->GetView(), nullptr) << "the factory gives it its view";

    const SGUIOvalAndRectDlgOptions defaults = shape.Defaults();
    EXPECT_EQ(defaults.m_bIsRectangle, GetParam().m_bIsRectangle);
    EXPECT_TRUE(defaults.m_bThicknessChanged && defaults.m_bEdgeColorChanged && defaults.m_bContentChanged);
    EXPECT_EQ(defaults.m_nThickness, 3);
    EXPECT_TRUE(defaults.m_bContentTransparent);
    EXPECT_EQ(shape.Options().m_bIsRectangle, GetParam().m_bIsRectangle);
}

TEST_P(GUIShapeTest, OptionsApplyOnlyWhereTheirFlagIsSetAndBroadcastOnce)
{
    SShapeAccess shape = Make();
    TestPageObject* pListener = AddObject(GRealRect(5, 5, 6, 6));
    shape.m_pObject->RegisterListener(pListener->GetID());
    SGUIOvalAndRectDlgOptions options = shape.Options();
    options.m_nThickness = 8;
    options.m_EdgeColor = GXColor::GetStandardColor(kColorBlue);
    options.m_ContentColor = GXColor::GetStandardColor(kColorRed);
    options.m_bContentTransparent = false;
    options.m_bContentChanged = false;
    shape.SetOptions(options);
    EXPECT_EQ(shape.Thickness(), 8);
    EXPECT_EQ(shape.Edge(), GXColor::GetStandardColor(kColorBlue));
    EXPECT_EQ(shape.Content(), GXColor::GetStandardColor(kColorWhite));
    EXPECT_TRUE(shape.ContentTransparent());
    options.m_bContentChanged = true;
    options.m_bThicknessChanged = false;
    options.m_nThickness = 1;
    shape.SetOptions(options);
    EXPECT_EQ(shape.Thickness(), 8);
    EXPECT_FALSE(shape.ContentTransparent());
    EXPECT_EQ(std::count(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kOptionsChanged), 2);
}

TEST_P(GUIShapeTest, FilledShapeFillsItsInteriorThenDrawsItsEdge)
{
    SShapeAccess shape = Make();
    shape.m_pObject->SetXBounds(GRealRect(1, 1, 2, 2));
    const SColor fill = GXColor::GetStandardColor(kColorRed);
    SGUIOvalAndRectDlgOptions options = shape.Options();
    options.m_ContentColor = fill;
    options.m_bContentTransparent = false;
    shape.SetOptions(options);
    shape.m_pObject->Refresh();
    auto pTarget = Draw(shape);
    // The centre is filled; the interior starts at 4.32 points, drawn from point 4, where the edge lies.
    EXPECT_EQ(pTarget->GetPixel(36, 36), OpaquePixel(fill));
    EXPECT_EQ(pTarget->GetPixel(4, 36), OpaquePixel(GXColor::GetStandardColor(kColorBlack)));
    // Outside the interior nothing is drawn.
    EXPECT_EQ(pTarget->GetPixel(1, 36), 0u);
    // The oval's corners stay clear even when filled; the rectangle covers its interior's corner.
    EXPECT_EQ(pTarget->GetPixel(6, 6) == 0u, !GetParam().m_bIsRectangle);
    EXPECT_EQ(shape.m_pObject->XIsTransparent(), !GetParam().m_bIsRectangle);
}

TEST_P(GUIShapeTest, ShapeWithoutFillLeavesItsInteriorClear)
{
    SShapeAccess shape = Make();
    shape.m_pObject->SetXBounds(GRealRect(1, 1, 2, 2));
    auto pTarget = Draw(shape);
    EXPECT_EQ(pTarget->GetPixel(36, 36), 0u);
    EXPECT_EQ(pTarget->GetPixel(4, 36), OpaquePixel(GXColor::GetStandardColor(kColorBlack)));
    EXPECT_TRUE(shape.m_pObject->XIsTransparent());
}

TEST_P(GUIShapeTest, ResizeStopsAtAThirdOfAUnit)
{
    SShapeAccess shape = Make();
    shape.m_pObject->Resize(0.1, 0.2);
    ExpectRect(shape.m_pObject->GetXBounds(), GRealRect(1, 1, 1.33, 1.33));
}

TEST_P(GUIShapeTest, ElementRoundTripsThroughAFileWithItsOwnSpacing)
{
    SShapeAccess written = Make();
    written.ContentTransparent() = false;
    written.Content() = GXColor::GetStandardColor(kColorPlum);
    written.Edge() = GXColor::GetStandardColor(kColorDarkGreen);
    std::wostringstream text;
    written.m_pObject->WriteToVODEStream(&text);
    EXPECT_NE(text.str().find(L"<EdgeThickness>" + std::wstring(GetParam().m_pThicknessText) + L"</EdgeThickness>"),
              std::wstring::npos)
        << text.str();
    EXPECT_NE(text.str().find(L"<ContentTransparent>" + std::wstring(GetParam().m_pTransparentText) +
                              L"</ContentTransparent>"),
              std::wstring::npos);
    EXPECT_EQ(text.str().find(L"<BackgroundTransparent>0</BackgroundTransparent>") == std::wstring::npos, false);

    written.Thickness() = 11;
    SShapeAccess read = Make();
    RoundTripThroughFile(*written.m_pObject, *read.m_pObject, GetParam().m_eElement);
    EXPECT_EQ(read.Thickness(), 11);
    EXPECT_EQ(read.Edge(), GXColor::GetStandardColor(kColorDarkGreen));
    EXPECT_EQ(read.Content(), GXColor::GetStandardColor(kColorPlum));
    EXPECT_FALSE(read.ContentTransparent());
    EXPECT_EQ(read.m_pObject->m_nBroadcastEnabled, 1);

    bool bOff = false;
    written.m_pObject->Message(GMsg::kSetWriteFlag, &bOff);
    std::wostringstream nothing;
    written.m_pObject->Message(GMsg::kWriteYourself, &nothing);
    EXPECT_TRUE(nothing.str().empty());
}

TEST_P(GUIShapeTest, ContentTransparentIsOnlyTheWholeNumberOne)
{
    const std::pair<const wchar_t*, bool> kCases[] = {{L"1", true}, {L" 1 ", true}, {L"0", false},
                                                      {L"2", false}, {L"yes", false}, {L"", false}};
    for (const auto& [pContent, bTransparent] : kCases)
    {
        SShapeAccess shape = Make();
        const std::wstring sName = GetParam().m_bIsRectangle ? L"PageRectangle" : L"PageOval";
        std::wistringstream in(L"<" + sName + L"><ContentTransparent>" + pContent + L"</ContentTransparent>"
                               L"<EdgeThickness> 4 pt</EdgeThickness></" + sName + L">");
        GFileIO reader(&in, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), GetParam().m_eElement);
        shape.m_pObject->ReadFromFile(reader);
        EXPECT_EQ(shape.ContentTransparent(), bTransparent) << pContent;
        EXPECT_EQ(shape.Thickness(), 4);
        EXPECT_FALSE(shape.m_pObject->m_bTransparencyChanged) << "reading the content flag tells no view";
    }
}

TEST_P(GUIShapeTest, NewShapeTakesTheLookOfTheMostRecentOfItsKind)
{
    SShapeAccess previous = Make();
    previous.Thickness() = 6;
    previous.Content() = GXColor::GetStandardColor(kColorYellow);
    previous.ContentTransparent() = false;
    SShapeAccess shape = Make();
    shape.m_pObject->SetupCopyFromMostRecentlyCreated();
    EXPECT_EQ(shape.Thickness(), 6);
    EXPECT_EQ(shape.Content(), GXColor::GetStandardColor(kColorYellow));
    EXPECT_FALSE(shape.ContentTransparent());
}

TEST_P(GUIShapeTest, TraceAddsTheEdgeAndInterior)
{
    SShapeAccess shape = Make();
    StTraceCapture trace;
    shape.m_pObject->Message(GMsg::kDebugTrace, nullptr);
    EXPECT_EQ(trace.Count(L"    Edge Thickness: 3 edgeColor: " +
                          GFileIO::ConvertSColorToString(GXColor::GetStandardColor(kColorBlack)) + L"\r"),
              1u);
    EXPECT_EQ(trace.Count(L"is Interior Transparent: 1\r"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GUIShapeTest, testing::ValuesIn(kShapeKinds),
                         [](const testing::TestParamInfo<SShapeKind>& info) { return info.param.m_pName; });
