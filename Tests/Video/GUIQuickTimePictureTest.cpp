// The picture page object: an image file on the page, sized to it, inserted with an analysis kind, drawn
// through the bitmap layer (or the missing-file text), and saved and read back.
#include "Video/GUIQuickTimePicture.h"
#include "App/GApplicationBrain.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GXBitmap.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/Views/GXPageView.h"
#include "Video/GGelAnalysisController.h"
#include "Video/SPictureInsertion.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
// Full red in 16-bit channels. The test images are filled with it, and OpaquePixel turns the same
// value into the pixel expected on the drawn page.
const SColor kRed{0xFFFF, 0, 0, 0xFFFF, EColor(-1)};

class GUIQuickTimePictureTest : public VideoAnalysisTest
{
protected:
    // The panel handler is set through a static call and so outlives a test body. The handlers
    // here capture locals of their test by reference, so one left in place would reach into a dead
    // stack frame when a later test opened a panel.
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        VideoAnalysisTest::TearDown();
    }

    // A PNG of one colour, written with the drawing layer.
    cppstring WritePNG(const wchar_t* pName, int32_t nWidth, int32_t nHeight, const SColor& color) const
    {
        // The target is sized in pixels but drawn on in page units at 72 to the unit, so 144 by 72
        // pixels are covered by a rectangle of 2.0 by 1.0.
        auto pTarget = GXDrawingTarget::MakeImage(nWidth, nHeight);
        {
            // The inner block ends the pen's life before the image is written out.
            GXStPen pen(pTarget->GetContext(), color, 0.0, kTickStyleSolid, color, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, nWidth / 72.0, nHeight / 72.0));
        }
        const cppstring sPath = TempPath(pName);
        // A failed write is reported without stopping the helper: the ASSERT macros need a
        // function returning void, and this one returns the path.
        EXPECT_TRUE(pTarget->WritePNG(GCodecvtUTF8::WideToFileName(sPath)));
        return sPath;
    }
    // Creates a picture and sends it the same set-up message the page's insertion relies on. With
    // the file already in the record no choice has to be made, so the answer must be 0; a
    // cancelled panel answers -1.
    GUIQuickTimePicture* Insert(int32_t nKind, const cppstring& sPath, bool bRearrange = false)
    {
        auto* pPicture = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
        GFileRef file(sPath);
        // The record only points at the local file reference, so neither may be used once this
        // helper returns.
        SPictureInsertion record{static_cast<EVideoAnalysisType>(nKind), bRearrange, &file};
        EXPECT_EQ(pPicture->Message(GMsg::kSetUpNewObject, &record), 0);
        return pPicture;
    }
    // Renders the whole page into a fresh 400 by 300 pixel target, about 5.5 by 4.2 page units.
    // Whatever a test wants to probe has to lie inside that.
    static std::unique_ptr<GXDrawingTarget> Draw(GPage* pPage)
    {
        auto pTarget = GXDrawingTarget::MakeImage(400, 300);
        GXPageView::Draw(pPage, pTarget->GetContext());
        return pTarget;
    }
};

// No file or insert record is involved here: these are the properties a picture has straight from
// the factory, before any set-up message.
TEST_F(GUIQuickTimePictureTest, TheFactoryMakesPicturesOfTheirOwnKind)
{
    auto* pPicture = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
    ASSERT_NE(pPicture, nullptr);
    EXPECT_TRUE(pPicture->IsVAPictureAnalysis());
    EXPECT_FALSE(pPicture->DisplayFrameCount());
    EXPECT_TRUE(pPicture->GetVideoAnalysis()->m_bMultiplePointsPerFrame);
    // The analysis points back at the picture that holds it, so the two must agree from the start.
    EXPECT_EQ(pPicture->GetVideoAnalysis()->GetOwner(), pPicture);
    EXPECT_EQ(pPicture->GetContextualMenuString(), QBXResourceStrings::StringValueForKey(L"IDSX_RMB_PICTURE"));
}

// One image size in pixels and the size in page units expected from it. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct SLoadCase
{
    const char* m_pName;
    int32_t m_nWidth, m_nHeight;
    double m_fUnitWidth, m_fUnitHeight;
};

class GUIQuickTimePictureLoadTest : public GUIQuickTimePictureTest, public testing::WithParamInterface<SLoadCase>
{
};

TEST_P(GUIQuickTimePictureLoadTest, APictureTakesTheImagesSizeCappedInWidth)
{
    const SLoadCase& c = GetParam();
    GUIQuickTimePicture* p = Insert(kVideoAnalysisNone, WritePNG(L"image.png", c.m_nWidth, c.m_nHeight, kRed));
    EXPECT_TRUE(p->m_bFileFound);
    // The pixel size stays that of the file even when the size on the page is scaled down.
    EXPECT_EQ(p->m_nNaturalPixelWidth, c.m_nWidth);
    EXPECT_EQ(p->m_nNaturalPixelHeight, c.m_nHeight);
    EXPECT_NEAR(p->m_fNaturalWidth, c.m_fUnitWidth, 1e-6);
    EXPECT_NEAR(p->m_fNaturalHeight, c.m_fUnitHeight, 1e-6);
    // The object's bounds are larger than the image by one resize handle on every side, hence
    // twice the handle width in each direction.
    const double rhw = p->GetResizeHandleWidth();
    EXPECT_NEAR(p->GetXBounds().Width(), c.m_fUnitWidth + 2 * rhw, 1e-6);
    EXPECT_NEAR(p->GetXBounds().Height(), c.m_fUnitHeight + 2 * rhw, 1e-6);
}

// The cap is 800 pixels of width. At exactly 800 nothing is scaled; at 1600 by 144 both sides are
// halved to 800 by 72, which gives 800 / 72 by 1.0 units and keeps the proportions.
INSTANTIATE_TEST_SUITE_P(Cases, GUIQuickTimePictureLoadTest,
                         testing::Values(SLoadCase{"small", 144, 72, 2.0, 1.0},
                                         SLoadCase{"atTheCap", 800, 36, 800 / 72.0, 0.5},
                                         SLoadCase{"twiceTheCapHalved", 1600, 144, 800 / 72.0, 1.0}),
                         [](const testing::TestParamInfo<SLoadCase>& info) { return info.param.m_pName; });

// One analysis kind and what inserting with it must lead to. In the two status fields 1 means the
// bar is shown and 2 that it is hidden.
struct SInsertCase
{
    const char* m_pName;
    int32_t m_nKind;
    int32_t m_nVAStatus;
    int32_t m_nTopStatus;
    bool m_bGelAnalysis;
};

class GUIQuickTimePictureInsertTest : public GUIQuickTimePictureTest, public testing::WithParamInterface<SInsertCase>
{
};

TEST_P(GUIQuickTimePictureInsertTest, TheInsertRecordsKindSetsTheAnalysisAndItsBars)
{
    const SInsertCase& c = GetParam();
    GUIQuickTimePicture* p = Insert(c.m_nKind, WritePNG(L"image.png", 144, 72, kRed));
    EXPECT_EQ(p->GetVideoAnalysisKind(), c.m_nKind);
    EXPECT_EQ(p->m_nVAStatus, c.m_nVAStatus);
    EXPECT_EQ(p->m_nTopControllerStatus, c.m_nTopStatus);
    // The kind decides the class of the analysis object too, so the cast must succeed for the gel
    // kind and fail for the others.
    EXPECT_EQ(dynamic_cast<GGelAnalysisController*>(p->GetVideoAnalysis()) != nullptr, c.m_bGelAnalysis);
    // The analysis stands on the image, measured from the content's corner.
    const GRealRect content = p->GetMovieRect();
    EXPECT_EQ(p->GetVideoAnalysis()->m_PreviousContentRect, p->GetImageRectInContentPoints(content));
    EXPECT_TRUE(p->GetVideoAnalysis()->m_bMultiplePointsPerFrame);
}

// No analysis hides both bars, the standard kind shows only the analysis bar, and the gel kind
// shows both.
INSTANTIATE_TEST_SUITE_P(Cases, GUIQuickTimePictureInsertTest,
                         testing::Values(SInsertCase{"none", kVideoAnalysisNone, 2, 2, false},
                                         SInsertCase{"standard", kVideoAnalysisStandard, 1, 2, false},
                                         SInsertCase{"gel", kVideoAnalysisGel, 1, 1, true}),
                         [](const testing::TestParamInfo<SInsertCase>& info) { return info.param.m_pName; });

// Set-up replaces the analysis before it asks for a file, so a cancel leaves a gel analysis on a
// picture that never tried to load an image.
TEST_F(GUIQuickTimePictureTest, ACancelledPanelAnswersMinusOneWithTheAnalysisAlreadyReplaced)
{
    int nPanels = 0;
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest&)
        {
            ++nPanels;
            return std::optional<cppstring>();
        });
    auto* p = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
    // The null file is what brings up the panel. Rearranging is asked for as well, to show that a
    // cancel posts nothing even then.
    SPictureInsertion record{kVideoAnalysisGel, true, nullptr};
    EXPECT_EQ(p->Message(GMsg::kSetUpNewObject, &record), -1);
    EXPECT_EQ(nPanels, 1);
    EXPECT_NE(dynamic_cast<GGelAnalysisController*>(p->GetVideoAnalysis()), nullptr);
    EXPECT_FALSE(p->m_bImageLoadAttempted);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kAutoArrange));

    // Through the page the cancelled picture is not kept.
    const std::size_t nChildren = Page()->GetChildIDVector().size();
    // An id of 0 stands for no object. The child count was taken after the direct creation above,
    // so only the page's own attempt can change it.
    EXPECT_EQ(Page()->CreateNewUIObject(GMsg::kNewPicture, &record), 0u);
    EXPECT_EQ(Page()->GetChildIDVector().size(), nChildren);
}

// The insertion without a rearrangement comes first: the queue is not emptied in between, so in
// the other order its message would still be found.
TEST_F(GUIQuickTimePictureTest, TheChosenFileIsLoadedAndARearrangementIsPostedWhenAsked)
{
    const cppstring sPath = WritePNG(L"chosen.png", 72, 72, kRed);
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&) { return std::optional<cppstring>(sPath); });
    // A null record is allowed: the file then comes from the panel, and the kind stays at none.
    const uint64_t nID = Page()->CreateNewUIObject(GMsg::kNewPicture, nullptr);
    auto* p = dynamic_cast<GUIQuickTimePicture*>(Page()->GetChildPtrByID(nID));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_sFilePath, sPath);
    EXPECT_TRUE(p->m_bFileFound);
    // Without a record no kind is set and nothing is rearranged.
    EXPECT_EQ(p->GetVideoAnalysisKind(), kVideoAnalysisNone);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kAutoArrange));

    Insert(kVideoAnalysisGel, sPath, true);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kAutoArrange));
}

// 720 by 480 pixels would be 10 units wide when taken as square pixels. The height of 480 / 72 =
// 6.67 is kept and the width becomes 4/3 of it, 8.89. At 720 the width is below the cap, so the
// cap plays no part.
TEST_F(GUIQuickTimePictureTest, ADVWidthIsCorrectedToFourByThree)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisNone, WritePNG(L"dv.png", 720, 480, kRed));
    EXPECT_TRUE(p->m_bCorrectForAspectRatio);
    const double rhw = p->GetResizeHandleWidth();
    EXPECT_NEAR(p->GetXBounds().Width(), 4.0 / 3.0 * (480 / 72.0) + 2 * rhw, 1e-6);
}

// ---- The cursor: the picture's areas let the picture choose it, by the analysis's mode over the image.

TEST_F(GUIQuickTimePictureTest, ThePageShowsThePicturesCursorForItsAreaAndMode)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisStandard, WritePNG(L"cursor.png", 144, 108, kRed));
    // A standard insertion leaves the top bar hidden. It has to be shown before the areas are laid
    // out, or there would be no top control area to look up below.
    p->m_nTopControllerStatus = 1;
    auto pTarget = GXDrawingTarget::MakeImage(400, 300);
    p->ResizeElementAreas(pTarget->GetContext());
    ASSERT_TRUE(p->IsVAControlVisible() && p->IsTopMovieControlVisible());
    const auto centre = [&](const wchar_t* pKey) { return p->m_ElementAreas.at(pKey).m_Rect.Center(); };
    // Each row gives an analysis mode, the area under the mouse and the cursor expected there. The
    // last two rows use mode 1, which gives 48 over the image, to show that the bars do not follow
    // the mode.
    const struct
    {
        int32_t m_nMode;
        const wchar_t* m_pArea;
        int32_t m_nCursor;
    } cases[] = {
        {0, GUIQuickTime::kGXE_PictureContent, 16},  {1, GUIQuickTime::kGXE_PictureContent, 48},
        {2, GUIQuickTime::kGXE_PictureContent, 0},   {3, GUIQuickTime::kGXE_PictureContent, 48},
        {4, GUIQuickTime::kGXE_PictureContent, 48},  {5, GUIQuickTime::kGXE_PictureContent, 0},
        {6, GUIQuickTime::kGXE_PictureContent, 48},  {7, GUIQuickTime::kGXE_PictureContent, 16},
        {9, GUIQuickTime::kGXE_PictureContent, 48},  {1, GUIQuickTime::kGXE_PictureTopControl, 16},
        {1, GUIQuickTime::kGXE_PictureVAControl, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.m_nMode << " over " << std::wstring(c.m_pArea));
        // The area holds this same type in every mode; the actual cursor is worked out only when
        // the page handles the event.
        EXPECT_EQ(p->m_ElementAreas.at(c.m_pArea).m_eCursorType, ECursorType(53));
        p->GetVideoAnalysis()->m_eMode = EVAMode(c.m_nMode);
        SXMouseState state;
        state.m_Point = centre(c.m_pArea);
        // Emptied for each row, so that exactly one event, the one the picture passes on now, is
        // found.
        Page()->m_vMouseEvents.clear();
        p->XMouseEvent(state);
        ASSERT_EQ(Page()->m_vMouseEvents.size(), 1u);
        EXPECT_EQ(Page()->m_vMouseEvents.back().m_sAreaKey, c.m_pArea);
        // A value no row expects, so a cursor left over from the row before cannot pass for a
        // right answer.
        GApplicationBrain::s_eCursorType = ECursorType(99);
        // The qualified call bypasses virtual dispatch and runs the base page's own handling on
        // the event the picture handed up.
        Page()->GPage::XMouseEvent(Page()->m_vMouseEvents.back());
        EXPECT_EQ(GApplicationBrain::s_eCursorType, ECursorType(c.m_nCursor));
    }
}

TEST_F(GUIQuickTimePictureTest, TheBarsButtonsFollowTheirAreaWhenDrawnAndTakeThePresses)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisStandard, WritePNG(L"bar.png", 144, 108, kRed));
    const GRealRect bounds = p->GetXBounds();
    // Moved and enlarged by half, so buttons still at their old places would miss the area.
    p->SetXBounds(GRealRect(2, 1, 2 + 1.5 * bounds.Width(), 1 + 1.5 * bounds.Height()));
    // Drawing lays out the areas and the buttons for the new bounds, so both are read only
    // afterwards.
    Draw(Page());
    const GRealRect area = p->m_ElementAreas.at(GUIQuickTime::kGXE_PictureVAControl).m_Rect;
    const GXControl* pAdd = p->m_pVAController->GetControlByID(5762);
    ASSERT_NE(pAdd, nullptr);
    EXPECT_TRUE(area.IsInside(pAdd->m_Bounds.Center()));
    SXMouseState press;
    press.m_Point = pAdd->m_Bounds.Center();
    press.m_bButtonDown = true;
    press.m_nButton = 1;
    press.m_nClickCount = 1;
    // The press goes to the picture, not to the button, so the picture must pass it on for the
    // mode to change.
    p->XMouseDown(press);
    EXPECT_EQ(p->GetVideoAnalysis()->m_eMode, kVAModeAddPoint);
}

// ---- Drawing: the image and the missing-file text, rendered headless and probed at known pixels.

TEST_F(GUIQuickTimePictureTest, TheImageDrawsIntoItsImageArea)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisNone, WritePNG(L"red.png", 144, 72, kRed));
    // Moved to (1, 1) with its size unchanged, which leaves bare page around it.
    p->SetXBounds(GRealRect(1, 1, 1 + p->GetXBounds().Width(), 1 + p->GetXBounds().Height()));
    auto pTarget = Draw(Page());
    const GRealRect content = p->XConvertObjectToPageRect(p->GetImageRect());
    // Page units to pixels, cut down to a whole number. The corner probe therefore goes two pixels
    // inward, to stay off the edge.
    const auto px = [](double f) { return static_cast<int32_t>(f * 72.0); };
    EXPECT_EQ(pTarget->GetPixel(px(content.Center().x), px(content.Center().y)), OpaquePixel(kRed));
    EXPECT_EQ(pTarget->GetPixel(px(content.left) + 2, px(content.top) + 2), OpaquePixel(kRed));
    // Outside the object the page shows through.
    EXPECT_NE(pTarget->GetPixel(px(content.right) + 20, px(content.Center().y)), OpaquePixel(kRed));
}

TEST_F(GUIQuickTimePictureTest, AMissingOrDamagedImageDrawsTheTextAndTheDocumentStillSavesAndReopens)
{
    const cppstring sDamaged = TempPath(L"damaged.png");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything tries to read the file.
    std::ofstream(GCodecvtUTF8::WideToFileName(sDamaged), std::ios::binary) << "not a picture";
    for (const cppstring& sPath : {TempPath(L"gone.png"), sDamaged})
    {
        auto* p = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
        // At 72 pixels to the unit this box covers x from 72 to 216 and y from 72 to 144. Its
        // centre is (144, 108), and (80, 80) lies eight pixels in from the corner.
        p->SetXBounds(GRealRect(1, 1, 3, 2));
        p->m_sFilePath = sPath;
        // Before a load is tried nothing is drawn at all.
        auto pBefore = Draw(Page());
        const uint32_t background = pBefore->GetPixel(144, 108);
        // The path was set directly, so this message is what starts the load. It fails for both
        // files, and the attempted flag is what lets the drawing tell a failed load from one not
        // yet tried.
        p->Message(GMsg::kDocumentOpened, nullptr);
        EXPECT_FALSE(p->m_bFileFound);
        EXPECT_TRUE(p->m_bImageLoadAttempted);
        auto pAfter = Draw(Page());
        // The white box with its black frame over the interior.
        EXPECT_EQ(pAfter->GetPixel(80, 80), OpaquePixel(GXColor::GetStandardColor(static_cast<EColor>(41))));
        EXPECT_EQ(pBefore->GetPixel(80, 80), background);
        // The text lies across the middle of the box.
        bool bText = false;
        // Searches the rows around the middle, 100 to 115, for any pixel that differs from the
        // box's own colour at (80, 80). No exact glyph position is assumed, so the font does not
        // matter.
        for (int32_t x = 80; x < 208 && !bText; ++x)
            for (int32_t y = 100; y < 116 && !bText; ++y)
                bText = pAfter->GetPixel(x, y) != pAfter->GetPixel(80, 80);
        EXPECT_TRUE(bText);

        GUIQuickTimePicture* pRead = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
        // The path must survive saving although no image was loaded from it.
        RoundTripThroughFile(*p, *pRead, kTagPagePicture);
        EXPECT_EQ(pRead->m_sFilePath, sPath);
        pRead->Message(GMsg::kDocumentOpened, nullptr);
        EXPECT_FALSE(pRead->m_bFileFound);
        // Both objects go before the next path is tried; otherwise the text box of this round
        // would show up in the next round's first drawing.
        Page()->DeleteGUIObjects({p->GetID(), pRead->GetID()});
    }
    const cppstring sText = GUIQuickTimePicture(nullptr).GetCantFindFileErrorString();
    EXPECT_EQ(sText, QBXResourceStrings::StringValueForKey(L"IDSX_PICTURE_CANTFINDIMAGE"));
}

// The bar's state is written under two tags. For a standard picture the plain tag says 2, hidden,
// whatever the state, while the tag ending in _3_5 carries the real value, and reading back must
// prefer that one.
TEST_F(GUIQuickTimePictureTest, AStandardPictureWritesItsTopBarHiddenForOlderReaders)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisStandard, WritePNG(L"image.png", 72, 72, kRed));
    p->m_nTopControllerStatus = 1;
    GUIQuickTimePicture* pRead = Create<GUIQuickTimePicture>(kStdObjectTypePageQTPicture);
    std::wostringstream out;
    p->WriteToVODEStream(&out);
    const cppstring sText = out.str();
    EXPECT_NE(sText.find(L"<QTTopMovieControllerVisible>2</QTTopMovieControllerVisible>"), cppstring::npos);
    EXPECT_NE(sText.find(L"<QTTopMovieControllerVisible_3_5>1</QTTopMovieControllerVisible_3_5>"), cppstring::npos);
    RoundTripThroughFile(*p, *pRead, kTagPagePicture);
    EXPECT_EQ(pRead->m_nTopControllerStatus, 1);

    // With a gel analysis the plain tag carries the real state. A new stream is used so that the
    // earlier text cannot match.
    p->ReplaceVAWithType(kVideoAnalysisGel);
    std::wostringstream gel;
    p->WriteToVODEStream(&gel);
    EXPECT_NE(gel.str().find(L"<QTTopMovieControllerVisible>1</QTTopMovieControllerVisible>"), cppstring::npos);
}

// ---- Options

TEST_F(GUIQuickTimePictureTest, OptionsLoadANewPathChangeTheKindAndRestoreVertical)
{
    const cppstring sFirst = WritePNG(L"first.png", 72, 72, kRed);
    const cppstring sSecond = WritePNG(L"second.png", 144, 144, kRed);
    GUIQuickTimePicture* p = Insert(kVideoAnalysisStandard, sFirst);
    SGUIQTPictureDlgOptions options = p->GetSGUIQTPictureDlgOptions();
    EXPECT_EQ(options.m_sFileName, sFirst);
    EXPECT_EQ(options.m_nVideoAnalysisKind, kVideoAnalysisStandard);
    EXPECT_TRUE(options.m_bHasVideoAnalysis);
    EXPECT_FALSE(options.m_bRestoreVertical);

    // The same path loads nothing again.
    const GXBitmap* pImage = p->m_pImage.get();
    p->SetSGUIQTPictureDlgOptions(options);
    EXPECT_EQ(p->m_pImage.get(), pImage);

    // Path and kind change in one record. The second image is 144 pixels wide instead of 72, so
    // the natural width proves that it was really loaded.
    options.m_sFileName = sSecond;
    options.m_nVideoAnalysisKind = kVideoAnalysisGel;
    p->GetVideoAnalysis()->m_fRotationAngle = 0.5;
    p->SetSGUIQTPictureDlgOptions(options);
    EXPECT_EQ(p->m_sFilePath, sSecond);
    EXPECT_EQ(p->m_nNaturalPixelWidth, 144);
    EXPECT_NE(dynamic_cast<GGelAnalysisController*>(p->GetVideoAnalysis()), nullptr);
    EXPECT_EQ(p->m_nVAStatus, 1);
    EXPECT_EQ(p->m_nTopControllerStatus, 1);

    // Set again because the kind change put a new analysis object in place. The path and kind in
    // the record now match the picture, so restoring the vertical is the only change asked for.
    p->GetVideoAnalysis()->m_fRotationAngle = 0.5;
    options.m_bRestoreVertical = true;
    p->SetSGUIQTPictureDlgOptions(options);
    EXPECT_EQ(p->GetVideoAnalysis()->m_fRotationAngle, 0.0);

    // A record that does not name the file leaves it.
    options.m_bFileNameKnown = false;
    options.m_sFileName = L"/elsewhere.png";
    p->SetSGUIQTPictureDlgOptions(options);
    EXPECT_EQ(p->m_sFilePath, sSecond);
}

// Insertion has already loaded the image when the two messages arrive, as happens on opening a
// document and on undo. Handling them again must leave a single image of unchanged width and the
// file still marked as found.
TEST_F(GUIQuickTimePictureTest, ReloadingTheSameImageKeepsOneImage)
{
    GUIQuickTimePicture* p = Insert(kVideoAnalysisNone, WritePNG(L"image.png", 72, 72, kRed));
    p->Message(GMsg::kDocumentOpened, nullptr);
    p->Message(GMsg::kDocumentRestoredFromUndo, nullptr);
    ASSERT_NE(p->m_pImage, nullptr);
    EXPECT_EQ(p->m_pImage->m_nWidth, 72);
    EXPECT_TRUE(p->m_bFileFound);
}
} // namespace
