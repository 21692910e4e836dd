/*
 * Checks what a page object stores in a document and what it reports about itself. The common
 * block of elements is compared as written text, sent through a file into a second object, and
 * read from damaged markup; the screen reader text and the debug trace are compared as strings.
 * Rectangles serve for the document tests, and the fixture can write the common block alone or
 * read an element from a string. State is mostly set and inspected through members, so that a
 * getter or setter cannot change a link list on the way.
 */
#include "Pages/GUIObject.h"

#include "Base/QBXResourceStrings.h"
#include "PageTestSupport.h"
#include "Support/ElementContent.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIRect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace
{
class GUIObjectDocumentTest : public PageObjectTest
{
protected:
    // Reads a rectangle element of the given inner markup into the object.
    static void ReadElement(GUIObject& object, const std::wstring& sInner)
    {
        std::wistringstream in(L"<PageRectangle>\n" + sInner + L"\n</PageRectangle>\n");
        GFileIO reader(&in, 0, L"");
        // The opening tag must be consumed first, because ReadFromFile starts inside the element.
        // A failed assertion leaves only this helper, so the calling test carries on with an
        // object that was not read.
        ASSERT_EQ(reader.GetNextTag(), kTagPageRectangle);
        object.ReadFromFile(reader);
    }

    static std::wstring Content(const std::wstring& sText, const std::wstring& sName)
    {
        return ElementContent(sText, sName);
    }

    static std::wstring Written(GUIObject& object)
    {
        std::wostringstream out;
        // The qualified call bypasses virtual dispatch, so only the common block is written,
        // without whatever the object's own class adds.
        object.GUIObject::WriteToVODEStream(&out);
        return out.str();
    }
};
} // namespace

TEST_F(GUIObjectDocumentTest, CommonBlockIsWrittenInItsOrderAndForm)
{
    auto* pObject = Create<GUIRect>(kStdObjectTypePageRectangle);
    pObject->SetXBounds(GRealRect(1, 0.5, 3, 2));
    TestPageObject* pLinked = AddObject(GRealRect(1, 1, 2, 2));
    // A duplicate and an ID that names no object tell the two lists apart: stored as they are for
    // X, pruned for Y.
    pObject->m_xLinkIDs = {pLinked->GetID(), pLinked->GetID(), 55555};
    pObject->m_yLinkIDs = {pLinked->GetID(), pLinked->GetID()};
    const std::wstring sText = Written(*pObject);
    EXPECT_EQ(Content(sText, L"Bounds"), L"1 0.5 3 2 ");
    EXPECT_EQ(Content(sText, L"SubordinateToID"), L"0");
    EXPECT_EQ(Content(sText, L"SubordinateOffset"), L"0 0");
    EXPECT_EQ(Content(sText, L"BackgroundTransparent"), L"1") << "a rectangle's content is transparent";
    EXPECT_EQ(Content(sText, L"Locked"), L"0");
    // X links as stored, Y links pruned.
    const std::wstring sLinked = std::to_wstring(pLinked->GetID());
    // A list is written as its count followed by the IDs. The three X entries give a count of 3,
    // while the two equal Y entries shrink to one.
    EXPECT_EQ(Content(sText, L"GraphLinkedIDs"), L"3 " + sLinked + L" " + sLinked + L" 55555 ");
    EXPECT_EQ(Content(sText, L"YLinkedIDs"), L"1 " + sLinked + L" ");
    const char* kOrder[] = {"<ID>",
                            "<BroadcastTo>",
                            "<Visible>",
                            "<Bounds>",
                            "<SubordinateToID>",
                            "<SubordinateOffset>",
                            "<BackgroundTransparent>",
                            "<BackgroundColor>",
                            "<AddNewData>",
                            "<Locked>",
                            "<AutoCreated>",
                            "<GraphLinkedIDs>",
                            "<YLinkedIDs>",
                            "<Font>"};
    // Each tag is searched from the start of the text, and its position must not lie before that
    // of the previous tag.
    std::size_t nLast = 0;
    for (const char* pTag : kOrder)
    {
        // Building the string from a character range widens each character, which is enough for
        // these ASCII tags.
        const std::size_t nAt = sText.find(std::wstring(pTag, pTag + std::strlen(pTag)));
        // The assertion has to stop the test here: npos is the largest position, so a tag that was
        // not found would pass the order check below.
        ASSERT_NE(nAt, std::wstring::npos) << pTag;
        EXPECT_GE(nAt, nLast) << pTag;
        nLast = nAt;
    }
}

// Fields are set to values unlike the usual zero or false, so a field that is not carried over
// shows up as a difference.
TEST_F(GUIObjectDocumentTest, CommonBlockRoundTripsThroughAFile)
{
    auto* pWritten = Create<GUIRect>(kStdObjectTypePageRectangle);
    TestPageObject* pLinked = AddObject(GRealRect(1, 1, 2, 2));
    pWritten->SetXBounds(GRealRect(1.25, 0.5, 3.75, 2.125));
    pWritten->m_subordinateToID = pLinked->GetID();
    // Both numbers are exact in binary, so the equality test after the trip through decimal text
    // is sound.
    pWritten->m_SubordinateOffset = SRealPoint{0.25, -0.5};
    pWritten->m_backgroundColor = GXColor::GetStandardColor(kColorTeal);
    pWritten->m_bAddNewData = true;
    pWritten->m_bLocked = true;
    pWritten->m_bAutoCreated = true;
    pWritten->m_xLinkIDs = {pLinked->GetID()};
    // The linked object exists and is listed once, so the pruning done when Y links are written
    // leaves this list whole.
    pWritten->m_yLinkIDs = {pLinked->GetID()};
    pWritten->m_fontSpec.m_nFontSize = 18;
    pWritten->m_fontSpec.m_Styles.m_bItalic = true;

    auto* pRead = Create<GUIRect>(kStdObjectTypePageRectangle);
    RoundTripThroughFile(*pWritten, *pRead, kTagPageRectangle);
    ExpectRect(pRead->GetXBounds(), GRealRect(1.25, 0.5, 3.75, 2.125));
    EXPECT_EQ(pRead->m_subordinateToID, pLinked->GetID());
    EXPECT_EQ(pRead->m_SubordinateOffset, (SRealPoint{0.25, -0.5}));
    EXPECT_EQ(pRead->m_backgroundColor, GXColor::GetStandardColor(kColorTeal));
    EXPECT_TRUE(pRead->m_bAddNewData && pRead->m_bLocked && pRead->m_bAutoCreated);
    EXPECT_EQ(pRead->m_xLinkIDs, (std::vector<uint64_t>{pLinked->GetID()}));
    EXPECT_EQ(pRead->m_yLinkIDs, (std::vector<uint64_t>{pLinked->GetID()}));
    EXPECT_TRUE(pRead->m_fontSpec == pWritten->m_fontSpec);
    // Reading does more than fill the lists: the object also broadcasts to the objects they name.
    EXPECT_TRUE(pRead->IsBroadcastingTo(pLinked->GetID()));
    // The written object holds its ID, so the read one keeps an ID of its own; reading left the gate open.
    EXPECT_NE(pRead->GetID(), pWritten->GetID());
    EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);
}

// Inner markup of a damaged element together with the state expected after reading it. An offset
// given as {} is zero.
struct SDamagedCase
{
    const char* m_pName;
    const wchar_t* m_pInner;
    GRealRect m_Bounds;
    SRealPoint m_Offset;
    bool m_bTransparent;
    bool m_bLocked;
    uint64_t m_nSubordinateTo;
};

class GUIObjectDamagedTest : public GUIObjectDocumentTest, public testing::WithParamInterface<SDamagedCase>
{
};

TEST_P(GUIObjectDamagedTest, DamagedContentsReadWhatTheyCan)
{
    const SDamagedCase& c = GetParam();
    auto* pObject = Create<GUIRect>(kStdObjectTypePageRectangle);
    // Bounds that no case expects show what reading replaces: "1 2" must give {1, 2, 0, 0}, so
    // numbers that are not there become 0 instead of keeping the old 9.
    pObject->SetXBounds(GRealRect(9, 9, 9, 9));
    // A new rectangle is transparent, so the flag is cleared to make a true result come from the
    // markup.
    pObject->m_bContentTransparent = false;
    ReadElement(*pObject, c.m_pInner);
    ExpectRect(pObject->GetXBounds(), c.m_Bounds);
    EXPECT_EQ(pObject->m_SubordinateOffset, c.m_Offset);
    EXPECT_EQ(pObject->m_bContentTransparent, c.m_bTransparent);
    EXPECT_EQ(pObject->m_bLocked, c.m_bLocked);
    EXPECT_EQ(pObject->m_subordinateToID, c.m_nSubordinateTo);
}

// A word takes up one position, so "abc 1 2 3" reads as {0, 1, 2, 3} and the later numbers keep
// their places. 1e999 overflows a double and reads as 0. "12x" gives its leading digits, 12, and
// an unknown element does not disturb the values read before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIObjectDamagedTest,
    testing::Values(
        SDamagedCase{"twoBounds", L"<Bounds>1 2</Bounds>", {1, 2, 0, 0}, {}, false, false, 0},
        // Not-a-number and infinity read as 0, like numbers that cannot be read.
        SDamagedCase{"nonFiniteBounds", L"<Bounds>inf 1 nan 2 </Bounds>", {0, 1, 0, 2}, {}, false, false, 0},
        SDamagedCase{
            "overflowingBounds", L"<Bounds>1e999 1 -1e999 2</Bounds>", {0, 1, 0, 2}, {}, false, false, 0},
        SDamagedCase{"wordInBounds", L"<Bounds>abc 1 2 3</Bounds>", {0, 1, 2, 3}, {}, false, false, 0},
        SDamagedCase{"nonFiniteOffset",
                     L"<Bounds>1 1 2 2</Bounds><SubordinateOffset>nan 0.5</SubordinateOffset>",
                     {1, 1, 2, 2},
                     {0, 0.5},
                     false,
                     false,
                     0},
        SDamagedCase{"transparentTwo",
                     L"<Bounds>1 1 2 2</Bounds><BackgroundTransparent>2</BackgroundTransparent>",
                     {1, 1, 2, 2},
                     {},
                     false,
                     false,
                     0},
        SDamagedCase{"lockedWord",
                     L"<Bounds>1 1 2 2</Bounds><Locked>yes</Locked><ContentTransparent> 1 "
                     L"</ContentTransparent>",
                     {1, 1, 2, 2},
                     {},
                     true,
                     false,
                     0},
        SDamagedCase{"subordinateDigitsFirst",
                     L"<Bounds>1 1 2 2</Bounds><SubordinateToID>12x</SubordinateToID>"
                     L"<Locked>1</Locked><Unknown>7</Unknown>",
                     {1, 1, 2, 2},
                     {},
                     false,
                     true,
                     12}),
    [](const testing::TestParamInfo<SDamagedCase>& info) { return info.param.m_pName; });

// The count 3 covers the own ID as well, which is dropped after reading and leaves {5, 6}. The own
// ID is the only Y entry, so that list ends up empty.
TEST_F(GUIObjectDocumentTest, ReadLinkListsDropTheOwnIDAndThePlacementPointIsRead)
{
    auto* pObject = Create<GUIRect>(kStdObjectTypePageRectangle);
    const std::wstring sOwn = std::to_wstring(pObject->GetID());
    ReadElement(
        *pObject,
        L"<GraphLinkedIDs>3 " + sOwn + L" 5 6 </GraphLinkedIDs><YLinkedIDs>1 " + sOwn +
            L" </YLinkedIDs><KPWGraphPoint>1.5 2.5</KPWGraphPoint><KPWGraphPointY>3</KPWGraphPointY>");
    EXPECT_EQ(pObject->m_xLinkIDs, (std::vector<uint64_t>{5, 6}));
    EXPECT_TRUE(pObject->m_yLinkIDs.empty());
    // The separate Y element comes second and replaces 2.5 from the point, giving {1.5, 3}.
    EXPECT_EQ(pObject->m_pagePositionInfo.m_Point, (SRealPoint{1.5, 3}));
    EXPECT_TRUE(pObject->m_pagePositionInfo.m_bPlaced);
}

TEST_F(GUIObjectDocumentTest, ScreenReaderTextGivesTheTypeAndTheBoundsInClientPixels)
{
    // These values are shared by all drawing code, so the test sets them itself. With 72 pixels to
    // a page unit and no offset, 10.0 / 72 becomes pixel 10.
    GDrawing::gClientConverter = 72;
    GDrawing::gClientPageXOffset = 0;
    GDrawing::gClientPageYOffset = 0;
    auto* pObject = Create<GUIRect>(kStdObjectTypePageRectangle);
    const cppstring sType = GStdObject::GetStdTypeName(kStdObjectTypePageRectangle);
    pObject->SetXBounds(GRealRect(10.0 / 72, 20.0 / 72, 310.0 / 72, 220.0 / 72));
    EXPECT_EQ(pObject->GetJAWSText(), sType + L":10,20,310,220|");
    pObject->SetXBounds(GRealRect(-10.0 / 72, 20.0 / 72, 310.0 / 72, 220.0 / 72));
    // Client edges add one half and truncate toward zero: -10 points is pixel -9.
    EXPECT_EQ(pObject->GetJAWSText().substr(sType.size()), L":-9,20,310,220|");
}

// The child has a parent and duplicate Y links, while the parent has neither links nor a parent,
// so each trace shows one side of the optional lines.
TEST_F(GUIObjectDocumentTest, TraceListsStateLinksSubordinationAndEveryArea)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 3, 2));
    auto* pChild = new TestPageObject(Page());
    pParent->AddSubordinateObject(pChild);
    pChild->SetXBounds(GRealRect(1, 1, 3, 2));
    pChild->m_SubordinateOffset = SRealPoint{0.5, 0.25};
    pChild->m_yLinkIDs = {7, 7};
    {
        // The block ends this capture before the child is traced, so the counts below belong to
        // the parent's message alone.
        StTraceCapture trace;
        pParent->Message(GMsg::kDebugTrace, nullptr);
        EXPECT_EQ(trace.Count(L"    Position(m_bounds-RealRect): (1, 1) (3, 2)\r"), 1u);
        // The size is derived from the bounds: 3 - 1 wide and 2 - 1 high.
        EXPECT_EQ(trace.Count(L"\t   Size: {W:2 H:1\r"), 1u);
        EXPECT_EQ(trace.Count(L"    Focused: 0 EditActive 0\r"), 1u);
        EXPECT_EQ(trace.Count(L"    Link IDs 0 \r"), 1u);
        // An object that is subordinate to nothing leaves this line out altogether.
        EXPECT_EQ(trace.Count(L"Subordinate to"), 0u);
        EXPECT_EQ(trace.Count(L"    Element Area: "), pParent->m_ElementAreas.size());
    }
    StTraceCapture trace;
    pChild->DebugTrace();
    // The trace shows the stored list with its count and does not prune it, unlike writing: both
    // sevens appear.
    EXPECT_EQ(trace.Count(L"    YLink IDs 2 7 7 \r"), 1u);
    EXPECT_EQ(
        trace.Count(L"    Subordinate to: " + std::to_wstring(pParent->GetID()) + L" Offset: 0.5 0.25\r"),
        1u);
}
