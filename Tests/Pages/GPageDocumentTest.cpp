/*
 * Checks that a page survives being written to its tagged text form and read back, and that odd,
 * damaged or truncated text still gives a usable page. Most tests follow one path: build or
 * compose the text, clear the page, read the text into it and inspect the fields. The
 * parameterized suites feed single elements through the same reader to pin down flags, graph paper
 * spacing and the replay window's place. The fixture's helpers share the one page and document
 * that the base test supplies, so a page must be cleared before a written copy is read back into
 * it.
 */
#include "Pages/GPage.h"

#include "Collection/GReplayWindow.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Pages/GDrawing.h"
#include "TablesMeters/GUIConstant.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace
{
class GPageDocumentTest : public PageTest
{
protected:
    static cppstring Written(GPage* pPage)
    {
        std::wostringstream out;
        pPage->WriteToVODEStream(&out);
        return out.str();
    }
    // Reads a "Page" element into the page, as the document reader does after the element's start tag.
    static void Read(GPage* pPage, const cppstring& sText)
    {
        std::wistringstream in(sText);
        // The reader works on the stream by pointer, so the stream is declared first and outlives
        // it. Fetching the start tag here leaves the reader inside the element, where ReadFromFile
        // begins. Text without that tag leaves the page untouched.
        GFileIO reader(&in, 0, L"page");
        if (reader.GetNextTag() == kTagPage)
            pPage->ReadFromFile(reader);
    }
    // The page with nothing on it and its options at their defaults, ready to be read into.
    void Clear()
    {
        // Both steps are needed: destroying the children does not reset title, colours or graph
        // paper, and leftovers from the written page would hide values that failed to read.
        Page()->DestroyAllChildren();
        Page()->SetSPageDlgOptions(GPage::GetDefaultSPageDlgOptions());
    }
    static cppstring Element(const cppstring& sInner) { return L"<Page>\n" + sInner + L"\n</Page>\n"; }
    GReplayWindow* Replay() const { return Brain()->GetReplayWindow(); }
};
} // namespace

TEST_F(GPageDocumentTest, APageOfEveryKindRoundTripsThroughAFileInChildOrder)
{
    // The order matters: objects are created in this sequence and compared by index after reading,
    // so a kind that is lost or moved shows up at its position.
    const EStdObjectType kinds[] = {
        kStdObjectTypePageRectangle,      kStdObjectTypePageOval,           kStdObjectTypePageText,
        kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram, kStdObjectTypePageGraphFFT,
        kStdObjectTypePageTable,          kStdObjectTypePageDigitalMeter,   kStdObjectTypePageThermometer,
        kStdObjectTypePageGauge,          kStdObjectTypePageQTPicture,      kStdObjectTypePageQTMovie,
        kStdObjectTypePageHelperLegend,   kStdObjectTypePageAnimatedMeter,  kStdObjectTypePageConstant};
    std::vector<GRealRect> vBounds;
    for (std::size_t i = 0; i < std::size(kinds); ++i)
    {
        GUIObject* pObject = Create<GUIObject>(kinds[i]);
        ASSERT_NE(pObject, nullptr) << kinds[i];
        // Each object is shifted by a quarter, so no two share bounds; for example, i = 4 spans
        // 1.0 to 2.0 horizontally.
        pObject->SetXBounds(GRealRect(0.25 * i, 0.5, 0.25 * i + 1, 1.5));
        // Taken back from the object instead of reusing the rectangle passed in, so the comparison
        // is with the bounds it really holds.
        vBounds.push_back(pObject->GetXBounds());
    }
    SPageDlgOptions options = GPage::GetDefaultSPageDlgOptions();
    // Angle brackets, an ampersand and quotes would break the tagged text if written raw, and the
    // page info below adds a line break.
    options.m_sTitle = L"Run <1> & \"2\"";
    options.m_PageColor = GXColor::GetStandardColor(kColorYellow);
    options.m_bDisplayPageInfo = true;
    options.m_sPageInfo = L"Two\nlines";
    options.m_bGraphPaper = true;
    options.m_fGraphPaperLineSpacing = 0.125;
    options.m_GraphPaperLineColor = GXColor::GetStandardColor(kColorBlue);
    Page()->SetSPageDlgOptions(options);
    Page()->m_ReplayWindowRect = GDeviceRect(10, 20, 310, 220);
    Page()->m_bReplayWindowShown = true;

    const cppstring sPath = TempPath(L"page.vavu");
    {
        // The inner scope ends this file reference before the same path is opened again for
        // reading.
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
        Page()->WriteToVODEStream(ref.GetOStream());
    }
    // Kept from before the page is cleared; the last check writes the reread page and expects
    // identical text, which also covers properties not compared one by one.
    const cppstring sWritten = Written(Page());
    // Spacing before colour.
    EXPECT_LT(sWritten.find(L"<PageGraphPaperLineSpacing>0.125"),
              sWritten.find(L"<PageGraphPaperLineColor>"));
    Clear();
    {
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        Page()->ReadFromFile(reader);
    }
    std::vector<GUIObject*> vRead = Page()->GetGUIObjectPtrVector();
    // Must stop the test on a mismatch, because the loop indexes kinds and vBounds by the number
    // of objects read.
    ASSERT_EQ(vRead.size(), std::size(kinds));
    for (std::size_t i = 0; i < vRead.size(); ++i)
    {
        EXPECT_EQ(vRead[i]->m_eStdType, kinds[i]);
        ExpectRect(vRead[i]->GetXBounds(), vBounds[i]);
    }
    const SPageDlgOptions read = Page()->GetSPageDlgOptions();
    EXPECT_EQ(read.m_sTitle, options.m_sTitle);
    EXPECT_EQ(read.m_PageColor, options.m_PageColor);
    EXPECT_TRUE(read.m_bDisplayPageInfo);
    EXPECT_EQ(read.m_sPageInfo, options.m_sPageInfo);
    EXPECT_TRUE(read.m_bGraphPaper);
    // 0.125 is a power of two and so exact in binary, which allows a comparison without tolerance.
    EXPECT_EQ(read.m_fGraphPaperLineSpacing, 0.125);
    EXPECT_EQ(read.m_GraphPaperLineColor, options.m_GraphPaperLineColor);
    EXPECT_TRUE(Page()->m_bReplayWindowShown);
    EXPECT_EQ(Page()->m_ReplayWindowRect, GDeviceRect(10, 20, 310, 220));
    EXPECT_EQ(Written(Page()), sWritten);
}

TEST_F(GPageDocumentTest, AParameterControlKeepsTheNameItShowsAndItsBackground)
{
    auto* pControl = Create<GUIConstant>(kStdObjectTypePageConstant);
    ASSERT_NE(pControl, nullptr);
    // The size a new control has before anything sets its bounds.
    EXPECT_DOUBLE_EQ(pControl->GetXBounds().Width(), 2.5);
    EXPECT_DOUBLE_EQ(pControl->GetXBounds().Height(), 1.0);
    pControl->m_sConstantName = L"k <1> & \"x\"";
    pControl->m_backgroundColor = GXColor::GetStandardColor(kColorYellow);
    const cppstring sWritten = Written(Page());
    EXPECT_EQ(sWritten.find(L"<1>"), cppstring::npos) << "the name is escaped";
    Clear();
    Read(Page(), sWritten);
    const std::vector<GUIObject*> vRead = Page()->GetGUIObjectPtrVector();
    ASSERT_EQ(vRead.size(), 1u);
    const auto* pRead = dynamic_cast<const GUIConstant*>(vRead[0]);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_sConstantName, L"k <1> & \"x\"");
    EXPECT_EQ(pRead->m_backgroundColor, GXColor::GetStandardColor(kColorYellow));
}

// One text placed in both the graph paper and the page info element, with the state both flags
// must then have.
struct SPageFlagCase
{
    const wchar_t* m_pContent;
    bool m_bOn;
};

class GPageFlagTest : public GPageDocumentTest, public testing::WithParamInterface<SPageFlagCase>
{
};

// The content is read as a number and not as mere non-zero: "1" and "1 " with a trailing blank
// turn a flag on, while "2" and "yes" leave it off.
TEST_P(GPageFlagTest, OnlyOneIsOn)
{
    const cppstring sContent = GetParam().m_pContent;
    Read(Page(), Element(L"<PageGraphPaper>" + sContent + L"</PageGraphPaper>\n<PageDisplayPageInfo>" +
                         sContent + L"</PageDisplayPageInfo>"));
    EXPECT_EQ(Page()->m_bGraphPaper, GetParam().m_bOn);
    EXPECT_EQ(Page()->m_bDisplayPageInfo, GetParam().m_bOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, GPageFlagTest,
                         testing::Values(SPageFlagCase{L"1", true}, SPageFlagCase{L"1 ", true},
                                         SPageFlagCase{L"2", false}, SPageFlagCase{L"0", false},
                                         SPageFlagCase{L"yes", false}, SPageFlagCase{L"", false}));

struct SSpacingCase
{
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* m_pName;
    bool m_bGraphPaper;
    const wchar_t* m_pContent;
    double m_fSpacing;
};

class GPageSpacingTest : public GPageDocumentTest, public testing::WithParamInterface<SSpacingCase>
{
};

TEST_P(GPageSpacingTest, ASpacingBelowAPointReadsAsZeroAndGraphPaperRepairsZero)
{
    const SSpacingCase& c = GetParam();
    Read(Page(), Element(cppstring(L"<PageGraphPaper>") + (c.m_bGraphPaper ? L"1" : L"0") +
                         L"</PageGraphPaper>\n<PageGraphPaperLineSpacing>" + c.m_pContent +
                         L"</PageGraphPaperLineSpacing>"));
    EXPECT_EQ(Page()->m_fGraphPaperLineSpacing, c.m_fSpacing);
}

INSTANTIATE_TEST_SUITE_P(Cases, GPageSpacingTest,
                         testing::Values(SSpacingCase{"zeroWithGraphPaper", true, L"0", 0.25},
                                         SSpacingCase{"zeroWithoutGraphPaper", false, L"0", 0.0},
                                         SSpacingCase{"tinyWithGraphPaper", true, L"1e-9", 0.25},
                                         SSpacingCase{"tinyWithoutGraphPaper", false, L"1e-9", 0.0},
                                         SSpacingCase{"belowAPoint", true, L"0.01", 0.25},
                                         SSpacingCase{"aboveAPoint", true, L"0.0139", 0.0139},
                                         SSpacingCase{"negative", true, L"-0.5", 0.25},
                                         SSpacingCase{"notANumber", true, L"nan", 0.25},
                                         SSpacingCase{"infinite", false, L"inf", 0.0},
                                         SSpacingCase{"half", true, L"0.5", 0.5}),
                         [](const testing::TestParamInfo<SSpacingCase>& info) { return info.param.m_pName; });

TEST_F(GPageDocumentTest, ATinySpacingFromAFileDrawsWithoutHanging)
{
    Read(Page(), Element(L"<PageGraphPaper>1</PageGraphPaper>\n<PageGraphPaperLineSpacing>1e-9"
                         L"</PageGraphPaperLineSpacing>"));
    auto pTarget = GXDrawingTarget::MakeImage(100, 100);
    Page()->XDraw(pTarget->GetContext());
    EXPECT_TRUE(pTarget->IsValid());
}

// m_Saved is the screen the document was saved on, and an empty one means no scaling. m_pContent
// holds the shown flag followed by left, top, right and bottom.
struct SReplayCase
{
    const char* m_pName;
    GDeviceRect m_Saved;
    const wchar_t* m_pContent;
    GDeviceRect m_Expected;
    bool m_bShown;
};

class GPageReplayTest : public GPageDocumentTest, public testing::WithParamInterface<SReplayCase>
{
};

// The corner is scaled by current over saved screen size and the width and height are added back
// unscaled. For "scaled" the factor is 1.28: 500 and 400 become 640 and 512, and the 300 by 200
// size gives 940 and 712.
TEST_P(GPageReplayTest, ThePositionScalesToTheCurrentScreenKeepingItsSize)
{
    const SReplayCase& c = GetParam();
    // Fixes the current screen, so the expected numbers do not depend on the machine running the
    // test.
    GDrawing::gPixelMonitorRect = GDeviceRect(0, 0, 1280, 1024);
    // Must be set before reading, because the position is scaled while its element is read.
    Document()->m_ScreenResolution = c.m_Saved;
    Read(Page(),
         Element(cppstring(L"<PageReplayWindowPosition>") + c.m_pContent + L"</PageReplayWindowPosition>"));
    EXPECT_EQ(Page()->m_ReplayWindowRect, c.m_Expected);
    EXPECT_EQ(Page()->m_bReplayWindowShown, c.m_bShown);
    // The first page of the document moves the replay window at once, kept on the screen.
    EXPECT_EQ(Replay()->GetWindowPosition(), Replay()->ConstrainSize(c.m_Expected));
    // Back to an empty saved screen, the state in which positions are taken as read.
    Document()->m_ScreenResolution = GDeviceRect(0, 0, 0, 0);
}

// In "cutShort" the missing numbers read as 0, so the width is 0 - 500 and the right edge 640 -
// 500 = 140. In "twentyDigits" the top is first held to -2147483648, making the height 2147483653.
// Scaling gives -2748779069, and the bottom is that plus the height, -601295416. The top is
// clamped only for the result, so clamping it before adding the height would change the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPageReplayTest,
    testing::Values(
        SReplayCase{"scaled", {0, 0, 1000, 800}, L"1 500 400 800 600", {640, 512, 940, 712}, true},
        SReplayCase{
            "noSavedScreenUsesItAsRead", {0, 0, 0, 0}, L"0 500 400 800 600", {500, 400, 800, 600}, false},
        // A damaged file's numbers overflow no product; the place stays within the integers.
        SReplayCase{"hugeNumbersClamp",
                    {0, 0, 1, 1},
                    L"1 2000000000 0 2000000001 1",
                    {INT32_MAX, 0, INT32_MAX, 1},
                    true},
        SReplayCase{"cutShort", {0, 0, 1000, 800}, L"1 500", {640, 0, 140, 0}, true},
        // 19 and 20 digits are kept to the integers of a screen place before any span or product.
        SReplayCase{"twentyDigits",
                    {0, 0, 1000, 800},
                    L"1 99999999999999999999 -9223372036854775808 99999999999999999999 5",
                    {INT32_MAX, INT32_MIN, INT32_MAX, -601295416},
                    true}),
    [](const testing::TestParamInfo<SReplayCase>& info) { return info.param.m_pName; });

TEST_F(GPageDocumentTest, OnlyTheFirstPageMovesTheReplayWindow)
{
    // A place that does not occur in the text read below, so a move of the window would be
    // noticed.
    Replay()->SetWindowPosition(GDeviceRect(1, 2, 3, 4));
    auto* pSecond = new EditingPage(Document());
    // From here the document holds the page, which is why the test ends by removing it through
    // DeleteObject and not with a plain delete.
    Document()->InsertObject(pSecond, 0, false);
    Read(pSecond, Element(L"<PageReplayWindowPosition>1 500 400 800 600</PageReplayWindowPosition>"));
    EXPECT_EQ(pSecond->m_ReplayWindowRect, GDeviceRect(500, 400, 800, 600));
    EXPECT_EQ(Replay()->GetWindowPosition(), GDeviceRect(1, 2, 3, 4));
    GStdObject::DeleteObject(Document(), pSecond->GetID());
}

TEST_F(GPageDocumentTest, AnObjectWithoutBoundsGetsItsDefaultSizeAndAnArrangement)
{
    // The rectangle has no bounds element and the oval has one of zero size; both count as having
    // no bounds. They get the same default rectangle and would lie on top of each other, hence the
    // pending arrangement.
    Read(Page(),
         Element(L"<PageRectangle>\n</PageRectangle>\n<PageOval>\n<Bounds>0 0 0 0</Bounds>\n</PageOval>"));
    ASSERT_EQ(Page()->GetNumChildren(), 2u);
    for (GUIObject* pObject : Page()->GetGUIObjectPtrVector())
        ExpectRect(pObject->GetXBounds(), GRealRect(0, 0, 2, 1));
    EXPECT_TRUE(Page()->m_bArrangePending);
}

TEST_F(GPageDocumentTest, CartesianGraphsOfAGroupShareTheirHorizontalAxis)
{
    GUIGraph2D* pFirst = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    GUIGraph2D* pSecond = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    // Saved before the page is cleared. The links are expected to hold these same IDs, so the
    // graphs must keep their identity through the text.
    const uint64_t vIDs[] = {pFirst->GetID(), pSecond->GetID()};
    cppstring sText = Written(Page());
    // Wraps both graphs in one group by editing the text: the opening tag goes before the first
    // graph and the closing tag after the end of the last. The second position is searched for
    // after the first insertion, which has shifted the text.
    sText.insert(sText.find(L"<PageGraphCartesian>"), L"<PageGroup>\n");
    sText.insert(sText.rfind(L"</PageGraphCartesian>") + std::wstring_view(L"</PageGraphCartesian>").size(),
                 L"\n</PageGroup>");
    Clear();
    Read(Page(), sText);
    std::vector<GUIObject*> vRead = Page()->GetGUIObjectPtrVector();
    ASSERT_EQ(vRead.size(), 2u);
    EXPECT_EQ(vRead[0]->GetXLinkIDs(), std::vector<uint64_t>{vIDs[1]});
    EXPECT_EQ(vRead[1]->GetXLinkIDs(), std::vector<uint64_t>{vIDs[0]});
}

TEST_F(GPageDocumentTest, ADamagedPageReadsWhatItCan)
{
    for (int i = 0; i < 3; ++i)
        Create<GUIObject>(kStdObjectTypePageRectangle)->SetXBounds(GRealRect(i, 1, i + 1, 2));
    Page()->m_sTitle = L"Title";
    const cppstring sText = Written(Page());

    // Unknown elements and bad numbers are passed over.
    cppstring sUnknown = sText;
    // Placed ahead of the title, so reading the title correctly proves that the reader got past
    // the unknown elements and the bad colour.
    sUnknown.insert(sUnknown.find(L"<PageTitle>"),
                    L"<NoSuchElement>7</NoSuchElement>\n<NoSuchKind>\n</NoSuchKind>\n"
                    L"<PageColor>garbage</PageColor>\n");
    Clear();
    Read(Page(), sUnknown);
    EXPECT_EQ(Page()->m_sTitle, L"Title");
    EXPECT_EQ(Page()->GetNumChildren(), 3u);

    // Cut anywhere: whatever came before the cut is kept, and nothing fails.
    for (std::size_t nCut = 0; nCut < sText.size(); nCut += 7)
    {
        Clear();
        Read(Page(), sText.substr(0, nCut));
        EXPECT_LE(Page()->GetNumChildren(), 3u);
    }
}
