// A movie analysed in the program's window as a user does it: Insert > Movie, video analysis on, the
// scale drawn along a bar of known length, the origin on a dot, and points marked on the dot frame by
// frame. The clip is generated with that bar and a dot moving at a known speed.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Shell/MainWindowTest.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXMovieController.h"
#include "Video/GXSliderControl.h"
#include "Video/GXVAController.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SVAScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The clip: 160 x 120 pixels (or another size with the same marks), 30 frames at 30 a second; a black dot
// 6 pixels square whose centre starts at (30, 60) and moves 3 pixels a frame to the right, and a black bar 2
// pixels high from x = 20 to x = 140 about y = 101. The bar is 1.2 m, 100 pixels a metre: the dot moves
// 0.03 m a frame.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 30;
constexpr double kDotX0 = 30, kDotY = 60, kDotStep = 3;
constexpr double kBarLeft = 20, kBarRight = 140, kBarY = 101;
constexpr double kBarMetres = 1.2;
constexpr double kMetresPerPixel = kBarMetres / (kBarRight - kBarLeft);

class GUIQuickTimeMovieWindowTest : public MainWindowTest
{
protected:
    // The program's own movie framework, which its start-up puts in place.
    GUIQuickTimeMovieWindowTest() : m_pPrevious(GMovieBackend::Get()) { GMovieBackend::Set(&m_Backend); }
    ~GUIQuickTimeMovieWindowTest() override { GMovieBackend::Set(m_pPrevious); }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        MainWindowTest::TearDown();
    }

    GVideoAnalysis* Analysis() const { return m_pMovie->GetVideoAnalysis(); }

    // -- The screen.
    // The widget's point of a point of the movie object (element coordinates).
    SRealPoint OnScreen(const SRealPoint& p) const
    {
        const SRealPoint page = m_pMovie->XConvertObjectToPagePoint(p);
        return WidgetPoint(page.x, page.y);
    }
    void ClickAt(const SRealPoint& at)
    {
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
    }
    void Drag(const SRealPoint& from, const SRealPoint& to)
    {
        Send(GDK_BUTTON_PRESS, from, 1);
        for (int i = 1; i <= 4; ++i)
            Send(GDK_MOTION_NOTIFY,
                 SRealPoint{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, 0,
                 GDK_BUTTON1_MASK);
        Send(GDK_BUTTON_RELEASE, to, 1);
    }
    void ClickButton(const GXController* pBar, int32_t nID)
    {
        ASSERT_NE(pBar, nullptr);
        const GXControl* pButton = pBar->GetControlByID(nID);
        ASSERT_NE(pButton, nullptr) << nID;
        ClickAt(OnScreen(pButton->m_Bounds.Center()));
    }

    // -- The video's pixels: where the frame is drawn inside the object.
    SRealPoint AtPixel(double x, double y) const
    {
        const GRealRect r = m_pMovie->GetImageRect();
        return SRealPoint{r.left + x / m_nClipWidth * r.Width(), r.top + y / m_nClipHeight * r.Height()};
    }
    SRealPoint PixelAt(const SRealPoint& p) const
    {
        const GRealRect r = m_pMovie->GetImageRect();
        return SRealPoint{(p.x - r.left) / r.Width() * m_nClipWidth,
                          (p.y - r.top) / r.Height() * m_nClipHeight};
    }
    SRealPoint DotAt(int nFrame) const { return AtPixel(kDotX0 + kDotStep * nFrame, kDotY); }
    // One pixel of the screen in pixels of the video.
    double ScreenPixel() const
    {
        return m_nClipWidth / (m_pMovie->GetImageRect().Width() * 72 * Widget()->GetScale());
    }

    // -- The analysis's points, in the order of their times.
    struct SPoint
    {
        double t, x, y;
    };
    std::vector<SPoint> Points() const
    {
        std::vector<SPoint> vPoints;
        const VAPointSeries& s = Analysis()->m_vPointSeries.at(0);
        const GDataWorld* pWorld = Brain()->m_pDataWorld;
        const GColumn* pTime = pWorld->GetColumn(s.m_nBaseColumnID);
        const GColumn* pX = pWorld->GetColumn(s.m_nXColumnID);
        const GColumn* pY = pWorld->GetColumn(s.m_nYColumnID);
        for (uint64_t i = 0; i < pX->GetNumCells(); ++i)
        {
            SPoint p{NAN, NAN, NAN};
            if (pTime->GetValidCellValue(i, &p.t, true) && pX->GetValidCellValue(i, &p.x, true) &&
                pY->GetValidCellValue(i, &p.y, true))
                vPoints.push_back(p);
        }
        return vPoints;
    }

    // Where the analysis lies in the video's pixels.
    struct SPlaces
    {
        std::vector<SRealPoint> m_vPoints;
        SRealPoint m_Origin, m_ScaleStart, m_ScaleEnd;
    };
    SPlaces Places() const
    {
        SPlaces places;
        GVideoAnalysis* p = Analysis();
        const SRealPoint corner = m_pMovie->GetContentOffset();
        const auto InVideo = [&](const SRealPoint& q) {
            return PixelAt(SRealPoint{corner.x + q.x, corner.y + q.y});
        };
        for (const SPoint& point : Points())
            places.m_vPoints.push_back(PixelAt(p->ConvertVAPointToPagePoint(SRealPoint{point.x, point.y})));
        places.m_Origin = InVideo(p->m_Origin);
        places.m_ScaleStart = InVideo(p->m_ScaleStart);
        places.m_ScaleEnd = InVideo(p->m_ScaleEnd);
        return places;
    }
    // The grey of the frame the screen shows at a pixel of the video.
    static int FrameShownAt(const GtkTest::SWidgetShot& shot, const SRealPoint& at)
    {
        return FrameOfLevel(int((shot.At(int(at.x), int(at.y)) >> 8) & 0xFF));
    }
    int FrameShownAt(const GtkTest::SWidgetShot& shot, double x, double y) const
    {
        return FrameShownAt(shot, OnScreen(AtPixel(x, y)));
    }
    void RestoreTheOriginalSize()
    {
        Page()->SelectObjectsByID({m_pMovie->GetID()});
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                static_cast<SGUIQTMovieDlgOptions*>(request.m_pRecord)->m_bRestoreSize = true;
                return 1;
            });
        AppController().performMenuCommand(GDynamicMenus::ksOptionsMovie, nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
    }

    // Insert > Movie with the clip; the movie drawn with its bar.
    void InsertClip()
    {
        STestMovie clip;
        clip.m_sPath = TempFile(m_sClipFile);
        clip.m_sEncoder = m_sEncoder;
        clip.m_nBFrames = m_sEncoder.empty() ? clip.m_nBFrames : 0;
        clip.m_nWidth = m_nClipWidth;
        clip.m_nHeight = m_nClipHeight;
        clip.m_nFrames = kFrames;
        clip.m_nFrameRate = 30;
        clip.m_vMarks = {{int(kDotX0) - 3, int(kDotY) - 3, 6, 6, int(kDotStep), 0},
                         {int(kBarLeft), int(kBarY) - 1, int(kBarRight - kBarLeft), 2, 0, 0}};
        ASSERT_TRUE(WriteTestMovie(clip).m_bWritten);
        // The new experiment's table and graph make room.
        Page()->DeleteGUIObjects(Page()->GetChildIDVector());
        Page()->m_bArrangePending = false;
        GPanelResponder::SetPanelHandler(
            [&](const SPanelRequest&)
            { return std::optional<cppstring>(TempPath(GtkTest::Wide(m_sClipFile))); });
        AppController().performMenuCommand(GDynamicMenus::ksInsertMovie, nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        FindMovie();
        ASSERT_NE(m_pMovie, nullptr);
        ASSERT_TRUE(m_pMovie->IsMoviePlayerValid());
    }
    void FindMovie()
    {
        const std::vector<uint64_t> vMovies = Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie);
        ASSERT_EQ(vMovies.size(), 1u);
        m_pMovie = dynamic_cast<GUIQuickTimeMovie*>(Page()->GetChildPtrByID(vMovies.front()));
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return m_pMovie->m_pMovieController != nullptr &&
                       m_pMovie->m_pMovieController->GetControlByID(GXMovieController::kPlayID) != nullptr;
            }));
    }
    // Video analysis on; the scale drawn along the bar and given its length; the origin on the dot; the
    // dot marked on the first frames, each mark stepping the movie on.
    void AnalyseClip(int nMarkedFrames)
    {
        InsertClip();
        ClickButton(m_pMovie->m_pMovieController.get(), GXMovieController::kVideoAnalysisID);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return m_pMovie->m_pVAController != nullptr &&
                       m_pMovie->m_pVAController->GetControlByID(GXVAController::kSetScaleID) != nullptr;
            }));
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                auto* pScale = static_cast<SVAScale*>(request.m_pRecord);
                pScale->m_fDistance = kBarMetres;
                pScale->m_sUnits = L"m";
                return 1;
            });
        ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSetScaleID);
        Drag(OnScreen(AtPixel(kBarLeft, kBarY)), OnScreen(AtPixel(kBarRight, kBarY)));
        GDialogResponder::SetModalDialogHandler(nullptr);
        ASSERT_FALSE(Analysis()->m_bPixelUnits);
        ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSetOriginID);
        ClickAt(OnScreen(DotAt(0)));
        ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kAddPointID);
        ASSERT_EQ(Analysis()->m_eMode, kVAModeAddPoint);
        for (int k = 0; k < nMarkedFrames; ++k)
        {
            Shoot();
            ClickAt(OnScreen(DotAt(k)));
        }
        ASSERT_EQ(Points().size(), size_t(nMarkedFrames));
    }

    int m_nClipWidth = kWidth;
    int m_nClipHeight = kHeight;
    // The clip's file, whose extension picks the container, and its encoder (empty: MPEG-4 part 2).
    std::string m_sClipFile = "dot.mov";
    std::string m_sEncoder;
    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    GUIQuickTimeMovie* m_pMovie = nullptr;
};

// Wherever the movie is drawn, every marked point, the origin and the scale line stay on the pixels of the
// video they were set on, and a point marked on the dot reads the dot's place.
TEST_F(GUIQuickTimeMovieWindowTest, PointsScaleAndOriginStayOnTheirVideoPixelsWhateverResizesTheMovie)
{
    AnalyseClip(4);
    // The axes and the scale line hidden, so that the screen shows the dot itself.
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowAxesID);
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowScaleID);
    const auto ExpectSame = [](const SRealPoint& a, const SRealPoint& b, const char* pWhat)
    {
        EXPECT_NEAR(a.x, b.x, 0.05) << pWhat;
        EXPECT_NEAR(a.y, b.y, 0.05) << pWhat;
    };
    SPlaces marked = Places();
    // The clicks put them on the dot and the bar, to a screen pixel.
    EXPECT_NEAR(marked.m_Origin.x, kDotX0, ScreenPixel());
    EXPECT_NEAR(marked.m_ScaleEnd.x - marked.m_ScaleStart.x, kBarRight - kBarLeft, 2 * ScreenPixel());

    struct SStep
    {
        const char* m_pName;
        std::function<void()> m_Resize;
    };
    const SStep steps[] = {
        {"dragged smaller by its corner handle",
         [&]
         {
             // A click on the image in select mode selects the movie and no point.
             ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSelectID);
             ClickAt(OnScreen(AtPixel(80, 20)));
             const SRealPoint handle =
                 OnScreen(m_pMovie->m_ElementAreas.at(kGXE_ResizeBottomRight).m_Rect.Center());
             Drag(handle, SRealPoint{handle.x - 90, handle.y - 60});
         }},
        {"fitted to a smaller window",
         [&]
         {
             const double fOldWidth = Widget()->GetFrame().width;
             gtk_window_resize(m_pWindow->Window(), 700, 560);
             ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Widget()->GetFrame().width != fOldWidth; }));
         }},
        {"restored to its own size by its options", [&] { RestoreTheOriginalSize(); }},
        {"saved and opened",
         [&]
         {
             GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                              { return std::optional<cppstring>(TempPath(L"dot.vavu")); });
             AppController().performMenuCommand(GDynamicMenus::ksFileSaveAs, nullptr);
             AppController().performMenuCommand(GDynamicMenus::ksFileOpen, nullptr);
             GPanelResponder::SetPanelHandler(nullptr);
             FindMovie();
         }},
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.m_pName);
        const GRealRect before = m_pMovie->GetImageRect();
        step.m_Resize();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        Shoot();
        if (std::string(step.m_pName) != "saved and opened")
        {
            EXPECT_GT(std::fabs(m_pMovie->GetImageRect().Width() - before.Width()), 0.1);
        }
        const SPlaces now = Places();
        ASSERT_EQ(now.m_vPoints.size(), marked.m_vPoints.size());
        for (size_t i = 0; i < now.m_vPoints.size(); ++i)
            ExpectSame(now.m_vPoints[i], marked.m_vPoints[i], "point");
        ExpectSame(now.m_Origin, marked.m_Origin, "origin");
        ExpectSame(now.m_ScaleStart, marked.m_ScaleStart, "scale start");
        ExpectSame(now.m_ScaleEnd, marked.m_ScaleEnd, "scale end");

        // The screen shows the dot of the current frame where the image says, and a click on it marks it
        // at its place in metres.
        if (Analysis()->m_eMode != kVAModeAddPoint)
            ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kAddPointID);
        const int nFrame = m_pMovie->GetFrameCountAtCurrent();
        // (Below and right of its centre, clear of the last frame's marker.)
        const SRealPoint black = OnScreen(AtPixel(kDotX0 + kDotStep * nFrame + 2, kDotY + 2));
        EXPECT_EQ(Shoot().At(int(black.x), int(black.y)) & 0xC0C0C0, 0u) << "the dot of frame " << nFrame;
        ClickAt(OnScreen(DotAt(nFrame)));
        const std::vector<SPoint> vPoints = Points();
        ASSERT_EQ(vPoints.size(), marked.m_vPoints.size() + 1);
        const double fTolerance = (0.5 + ScreenPixel()) * kMetresPerPixel;
        EXPECT_NEAR(vPoints.back().t, nFrame / 30.0, 1e-6);
        EXPECT_NEAR(vPoints.back().x, kDotStep * nFrame * kMetresPerPixel, fTolerance);
        EXPECT_NEAR(vPoints.back().y, 0.0, fTolerance);
        marked = Places();
    }
}

// The movie played to its end rests past its last frame's start; a point marked then is the last frame's,
// at that frame's time. A second click there finds that point, as after stepping to the frame: the point
// stays where it was marked.
TEST_F(GUIQuickTimeMovieWindowTest, APointMarkedAfterPlayingToTheEndIsTheLastFramesPoint)
{
    AnalyseClip(2);
    const double fLast = (kFrames - 1) / 30.0;
    for (const double fOff : {0.0, 4.0})
    {
        SCOPED_TRACE(fOff == 0.0 ? "the last frame unmarked" : "the last frame marked");
        const size_t nBefore = Points().size();
        ClickButton(m_pMovie->m_pMovieController.get(), GXMovieController::kRewindID);
        ClickButton(m_pMovie->m_pMovieController.get(), GXMovieController::kPlayID);
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return m_pMovie->AtEndOfMovie(); }));
        ASSERT_EQ(m_pMovie->GetFrameCountAtCurrent(), kFrames - 1);
        Shoot();
        ClickAt(OnScreen(AtPixel(kDotX0 + kDotStep * (kFrames - 1) + fOff, kDotY)));
        const std::vector<SPoint> vPoints = Points();
        ASSERT_EQ(vPoints.size(), fOff == 0.0 ? nBefore + 1 : nBefore);
        EXPECT_NEAR(vPoints.back().t, fLast, 1e-9);
        EXPECT_NEAR(vPoints.back().x, kDotStep * (kFrames - 1) * kMetresPerPixel,
                    (0.5 + ScreenPixel()) * kMetresPerPixel);
    }
}

// A movie played to its end stops there, showing its last frame; Previous frame and Rewind then show their
// frame at once, and the movie stays on it. Play plays it again from its start.
TEST_F(GUIQuickTimeMovieWindowTest, AMoviePlayedToItsEndStopsThereAndStepsBackOrRewindsAtOnce)
{
    InsertClip();
    GXMovieController* pBar = m_pMovie->m_pMovieController.get();
    const GPlatformMovie* pPlatform = m_pMovie->m_pQTMovie.get();
    // Clear of the dot and the bar.
    const auto Shows = [&](int nFrame)
    {
        EXPECT_EQ(m_pMovie->GetFrameCountAtCurrent(), nFrame);
        EXPECT_EQ(FrameShownAt(Shoot(), 100, 20), nFrame);
    };
    const auto PlayToTheEnd = [&]
    {
        ClickButton(pBar, GXMovieController::kPlayID);
        ASSERT_NE(pPlatform->GetRate(), 0.0);
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return m_pMovie->AtEndOfMovie(); }));
        EXPECT_EQ(pPlatform->GetRate(), 0.0);
        Shows(kFrames - 1);
    };
    struct SStep
    {
        const char* m_pName;
        int32_t m_nButton;
        int m_nFrame;
    };
    for (const SStep& step : {SStep{"previous frame", GXMovieController::kPreviousFrameID, kFrames - 2},
                              SStep{"rewind", GXMovieController::kRewindID, 0}})
    {
        SCOPED_TRACE(step.m_pName);
        PlayToTheEnd();
        ClickButton(pBar, step.m_nButton);
        EXPECT_EQ(pPlatform->GetRate(), 0.0);
        EXPECT_NEAR(m_pMovie->GetCurrentTimeInSeconds(), step.m_nFrame / 30.0, 1e-9);
        Shows(step.m_nFrame);
        // Some ticks of the movie's timer later the movie is still there.
        ASSERT_FALSE(GtkTest::RunLoopUntil([&]
                                           { return m_pMovie->GetFrameCountAtCurrent() != step.m_nFrame; },
                                           std::chrono::milliseconds(200)))
            << "the movie went on";
        Shows(step.m_nFrame);
    }
    PlayToTheEnd();
    ClickButton(pBar, GXMovieController::kPlayID);
    EXPECT_LT(m_pMovie->GetCurrentTimeInSeconds(), 0.5);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return m_pMovie->AtEndOfMovie(); }));
    EXPECT_EQ(pPlatform->GetRate(), 0.0);
}

// Clips of their own size, smaller than a movie is shown at (which a new movie enlarges to that size), and
// of the DV frame, shown at 4:3.
struct SRestoreCase
{
    const char* m_pName;
    int m_nWidth, m_nHeight;
    double m_fShownWidth, m_fShownHeight;
};

void PrintTo(const SRestoreCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeMovieRestoreTest : public GUIQuickTimeMovieWindowTest,
                                     public ::testing::WithParamInterface<SRestoreCase>
{
};

// Movie Options > Restore gives the movie its own size, at the video's aspect, whatever size it had: the
// image fills the movie's content with no band of the background, and the analysis stays on the image.
TEST_P(GUIQuickTimeMovieRestoreTest,
       RestoringTheOriginalSizeGivesTheNaturalSizeAtItsAspectWithTheAnalysisOnTheImage)
{
    const SRestoreCase& c = GetParam();
    m_nClipWidth = c.m_nWidth;
    m_nClipHeight = c.m_nHeight;
    AnalyseClip(2);
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowAxesID);
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowScaleID);
    const SPlaces marked = Places();
    // Another size first, by the corner handle.
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSelectID);
    ClickAt(OnScreen(AtPixel(80, 20)));
    const SRealPoint handle = OnScreen(m_pMovie->m_ElementAreas.at(kGXE_ResizeBottomRight).m_Rect.Center());
    Drag(handle, SRealPoint{handle.x + 70, handle.y + 20});

    RestoreTheOriginalSize();
    const GtkTest::SWidgetShot shot = Shoot();
    const GRealRect content = m_pMovie->GetMovieRect();
    EXPECT_NEAR(content.Width() * 72, c.m_fShownWidth, 1e-3);
    EXPECT_NEAR(content.Height() * 72, c.m_fShownHeight, 1e-3);
    for (const GRealRect& image :
         {m_pMovie->GetImageRect(), m_pMovie->GetImageRectInContent(m_pMovie->m_MovieViewFrame)})
    {
        EXPECT_NEAR(image.left, content.left, 1e-6);
        EXPECT_NEAR(image.top, content.top, 1e-6);
        EXPECT_NEAR(image.right, content.right, 1e-6);
        EXPECT_NEAR(image.bottom, content.bottom, 1e-6);
    }
    // The video's own grey two screen pixels inside the content's top and bottom edges.
    const int nFrame = m_pMovie->GetFrameCountAtCurrent();
    const SRealPoint top = OnScreen(SRealPoint{content.Center().x, content.top});
    const SRealPoint bottom = OnScreen(SRealPoint{content.Center().x, content.bottom});
    EXPECT_EQ(FrameShownAt(shot, SRealPoint{top.x, top.y + 2}), nFrame) << "top";
    EXPECT_EQ(FrameShownAt(shot, SRealPoint{bottom.x, bottom.y - 2}), nFrame) << "bottom";
    const SPlaces now = Places();
    EXPECT_NEAR(now.m_Origin.x, marked.m_Origin.x, 0.05);
    EXPECT_NEAR(now.m_Origin.y, marked.m_Origin.y, 0.05);
    // A point marked on the dot reads its place.
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kAddPointID);
    ClickAt(OnScreen(DotAt(nFrame)));
    const std::vector<SPoint> vPoints = Points();
    ASSERT_EQ(vPoints.size(), 3u);
    EXPECT_NEAR(vPoints.back().x, kDotStep * nFrame * kMetresPerPixel,
                (0.5 + ScreenPixel()) * kMetresPerPixel);
    EXPECT_NEAR(vPoints.back().y, 0.0, (0.5 + ScreenPixel()) * kMetresPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Clips, GUIQuickTimeMovieRestoreTest,
                         ::testing::Values(SRestoreCase{"OwnSize", 640, 480, 640, 480},
                                           SRestoreCase{"DVAtFourToThree", 720, 480, 640, 480},
                                           SRestoreCase{"EnlargedToTheSmallestShown", kWidth, kHeight, 280,
                                                        210}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// Once the origin and the scale are set, the axes and the scale line are drawn over the movie in their
// colours, and their buttons take them away.
TEST_F(GUIQuickTimeMovieWindowTest, TheAxesAndTheScaleLineAreDrawnOverTheMovie)
{
    AnalyseClip(0);
    GVideoAnalysis* pAnalysis = Analysis();
    ASSERT_TRUE(pAnalysis->m_bShowAxes);
    ASSERT_TRUE(pAnalysis->m_bShowScale);
    const auto Hex = [](const SColor& c)
    { return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8); };
    // Whether, within two screen pixels of the video's pixel, the screen shows the colour over what it
    // shows without the line: the edges of a thin line blend it with the frame.
    const auto Drawn = [&](const GtkTest::SWidgetShot& with, const GtkTest::SWidgetShot& without, double x,
                           double y, const SColor& color)
    {
        const uint32_t nColor = Hex(color);
        const SRealPoint at = OnScreen(AtPixel(x, y));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const uint32_t nWith = with.At(int(at.x) + dx, int(at.y) + dy);
                const uint32_t nWithout = without.At(int(at.x) + dx, int(at.y) + dy);
                double fToward = 0, fNorm = 0;
                for (int nShift : {0, 8, 16})
                {
                    const int c = int((nColor >> nShift) & 0xFF) - int((nWithout >> nShift) & 0xFF);
                    fToward += double(int((nWith >> nShift) & 0xFF) - int((nWithout >> nShift) & 0xFF)) * c;
                    fNorm += double(c) * c;
                }
                if (fNorm > 0 && fToward / fNorm > 0.3)
                    return true;
            }
        return false;
    };
    const GtkTest::SWidgetShot both = Shoot();
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowAxesID);
    const GtkTest::SWidgetShot scaleOnly = Shoot();
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kShowScaleID);
    const GtkTest::SWidgetShot neither = Shoot();
    // The x axis right of the dot, the y axis above it, and the scale line along the bar.
    EXPECT_TRUE(Drawn(both, scaleOnly, 100, kDotY, pAnalysis->m_AxisColor));
    EXPECT_TRUE(Drawn(both, scaleOnly, kDotX0, 20, pAnalysis->m_AxisColor));
    EXPECT_FALSE(Drawn(both, scaleOnly, 80, kBarY, pAnalysis->m_ScaleColor));
    EXPECT_TRUE(Drawn(scaleOnly, neither, 80, kBarY, pAnalysis->m_ScaleColor));
    EXPECT_FALSE(Drawn(scaleOnly, neither, 100, kDotY, pAnalysis->m_AxisColor));
}
// Clips whose time scales differ: Motion JPEG in AVI counts in frames, so that a time at the slider's end
// is the movie's duration exactly; MPEG-4 counts in finer units.
struct SSliderEndCase
{
    const char* m_pName;
    const char* m_pFile;
    const char* m_pEncoder;
};

void PrintTo(const SSliderEndCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeMovieSliderEndTest : public GUIQuickTimeMovieWindowTest,
                                       public ::testing::WithParamInterface<SSliderEndCase>
{
};

// The slider's thumb dragged past the bar's right end and let go there shows the movie's last frame.
TEST_P(GUIQuickTimeMovieSliderEndTest, TheSlidersEndShowsTheLastFrame)
{
    m_sClipFile = GetParam().m_pFile;
    m_sEncoder = GetParam().m_pEncoder;
    ASSERT_NO_FATAL_FAILURE(InsertClip());
    ASSERT_EQ(m_pMovie->GetTotalFrameCount(), uint32_t(kFrames));
    const GXSliderControl* pSlider = m_pMovie->m_pMovieController->GetSliderControl();
    ASSERT_NE(pSlider, nullptr);
    const GRealRect bar = pSlider->GetSliderBarRect();
    const SRealPoint thumb = OnScreen(pSlider->GetSliderThumbRect().Center());
    const SRealPoint pastTheEnd =
        OnScreen(SRealPoint{(bar.right + pSlider->m_Bounds.right) / 2, bar.Center().y});
    Drag(thumb, pastTheEnd);
    EXPECT_EQ(m_pMovie->GetFrameCountAtCurrent(), kFrames - 1);
    // Clear of the dot and the bar.
    EXPECT_EQ(FrameShownAt(Shoot(), 100, 20), kFrames - 1);
}

INSTANTIATE_TEST_SUITE_P(Clips, GUIQuickTimeMovieSliderEndTest,
                         ::testing::Values(SSliderEndCase{"MotionJPEGInAVI", "clip.avi", "mjpeg"},
                                           SSliderEndCase{"MPEG4InMP4", "clip.mp4", ""}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
// The slider's thumb dragged along the bar and let go off it: the release went to no control, so the movie
// stayed where the last move left it, between frame starts (11/29 at 0.369 s where frame 11 starts at
// 0.3667 s), or at the movie's end (1.000 s where the last frame starts at 0.9667 s).
struct SSliderReleaseCase
{
    const char* m_pName;
    double m_fAlongTheBar; // the last place on the bar, as a part of its length; past 1 beyond its end
    double m_fBelow;       // then this many screen pixels below the movie's bottom, 0 to stay level
};

void PrintTo(const SSliderReleaseCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeMovieSliderReleaseTest : public GUIQuickTimeMovieWindowTest,
                                           public ::testing::WithParamInterface<SSliderReleaseCase>
{
};

TEST_P(GUIQuickTimeMovieSliderReleaseTest, TheSliderLetGoOffTheBarRestsOnAFramesStart)
{
    const SSliderReleaseCase& c = GetParam();
    m_sClipFile = "clip.mp4";
    ASSERT_NO_FATAL_FAILURE(InsertClip());
    const GXSliderControl* pSlider = m_pMovie->m_pMovieController->GetSliderControl();
    ASSERT_NE(pSlider, nullptr);
    const GRealRect bar = pSlider->GetSliderBarRect();
    const SRealPoint thumb = OnScreen(pSlider->GetSliderThumbRect().Center());
    const SRealPoint along = OnScreen(SRealPoint{bar.left + c.m_fAlongTheBar * bar.Width(), bar.Center().y});
    const double fBottom = OnScreen(SRealPoint{0, m_pMovie->GetXBounds().Height()}).y;
    const SRealPoint off{along.x, c.m_fBelow > 0 ? fBottom + c.m_fBelow : along.y};
    Send(GDK_BUTTON_PRESS, thumb, 1);
    for (int i = 1; i <= 4; ++i)
        Send(GDK_MOTION_NOTIFY, SRealPoint{thumb.x + (along.x - thumb.x) * i / 4, thumb.y}, 0,
             GDK_BUTTON1_MASK);
    Send(GDK_MOTION_NOTIFY, off, 0, GDK_BUTTON1_MASK);
    Send(GDK_BUTTON_RELEASE, off, 1, GDK_BUTTON1_MASK);

    const int nFrame = std::min(int(std::clamp(c.m_fAlongTheBar, 0.0, 1.0) * kFrames), kFrames - 1);
    EXPECT_EQ(m_pMovie->GetFrameCountAtCurrent(), nFrame);
    EXPECT_NEAR(m_pMovie->GetCurrentTimeInSeconds(), nFrame / 30.0, 1e-6);
    // Clear of the dot and the bar.
    EXPECT_EQ(FrameShownAt(Shoot(), 100, 20), nFrame);
}

INSTANTIATE_TEST_SUITE_P(Releases, GUIQuickTimeMovieSliderReleaseTest,
                         ::testing::Values(SSliderReleaseCase{"BelowTheMovieFromTheBarsMiddle", 0.38, 30},
                                           SSliderReleaseCase{"PastTheBarsEndAndOffTheMovie", 1.3, 0},
                                           SSliderReleaseCase{"BelowTheMovieFromPastTheBarsEnd", 1.3, 30}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// -- A point series added to a scaled analysis.
class GUIQuickTimeMovieSeriesTest : public GUIQuickTimeMovieWindowTest,
                                    public ::testing::WithParamInterface<bool>
{
};

// The pixel-units flag was not kept in the document, so after a reopen it said no scale was set: a series
// added then made its columns with no decimal places, 0.5506 m showing as 1, where the first series shows 4
// significant figures.
TEST_P(GUIQuickTimeMovieSeriesTest, ASeriesAddedToAScaledAnalysisShowsItsValuesAsTheFirstDoes)
{
    ASSERT_NO_FATAL_FAILURE(AnalyseClip(2));
    if (GetParam())
    {
        GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                         { return std::optional<cppstring>(TempPath(L"dot.vavu")); });
        AppController().performMenuCommand(GDynamicMenus::ksFileSaveAs, nullptr);
        AppController().performMenuCommand(GDynamicMenus::ksFileOpen, nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        ASSERT_NO_FATAL_FAILURE(FindMovie());
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return m_pMovie->m_pVAController != nullptr &&
                       m_pMovie->m_pVAController->GetControlByID(GXVAController::kPointSeriesMenuID) !=
                           nullptr;
            }));
    }
    // The bar's point-series menu, which a press pops up, Add Point Series; a click on the dot.
    const SRealPoint menu = OnScreen(
        m_pMovie->m_pVAController->GetControlByID(GXVAController::kPointSeriesMenuID)->m_Bounds.Center());
    Send(GDK_BUTTON_PRESS, menu, 1);
    GtkMenu* pMenu = GGtkPopupMenu::Current();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pMenu)); }));
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
    GtkWidget* pAdd = GTK_WIDGET(pItems->data);
    g_list_free(pItems);
    EXPECT_EQ(GtkTest::Wide(gtk_menu_item_get_label(GTK_MENU_ITEM(pAdd))),
              QBXResourceStrings::StringValueForKey(L"IDSX_MENU_ADD_POINT_SERIES"));
    gtk_menu_item_activate(GTK_MENU_ITEM(pAdd));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(pMenu));
    ASSERT_TRUE(GtkTest::RunLoopUntil([] { return GGtkPopupMenu::Current() == nullptr; }));
    Send(GDK_BUTTON_RELEASE, menu, 1, GDK_BUTTON1_MASK);
    ASSERT_EQ(Analysis()->m_vPointSeries.size(), 2u);
    ASSERT_EQ(Analysis()->m_eMode, kVAModeAddPoint);
    const int nFrame = m_pMovie->GetFrameCountAtCurrent();
    Shoot();
    ClickAt(OnScreen(DotAt(nFrame)));

    GDataWorld* pWorld = Brain()->m_pDataWorld;
    GColumn* pFirst = pWorld->GetColumn(Analysis()->m_vPointSeries[0].m_nXColumnID);
    GColumn* pAdded = pWorld->GetColumn(Analysis()->m_vPointSeries[1].m_nXColumnID);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pAdded, nullptr);
    EXPECT_EQ(pAdded->m_nPrecision, pFirst->m_nPrecision);
    EXPECT_EQ(pAdded->m_bPrecisionIsDecimal, pFirst->m_bPrecisionIsDecimal);
    // The series share the time column: the new point is on the row of its frame.
    ASSERT_EQ(pAdded->GetNumCells(), uint64_t(nFrame + 1));
    double fX = 0;
    ASSERT_TRUE(pAdded->GetValidCellValue(nFrame, &fX, true));
    EXPECT_NEAR(fX, kDotStep * nFrame * kMetresPerPixel, (0.5 + ScreenPixel()) * kMetresPerPixel);
    cppstring sAsTheFirst;
    pFirst->GenerateFormattedTextForValue(fX, &sAsTheFirst);
    EXPECT_EQ(GtkTest::Narrow(pAdded->GetCellDisplayText(nFrame, false)), GtkTest::Narrow(sAsTheFirst));
}

INSTANTIATE_TEST_SUITE_P(Series, GUIQuickTimeMovieSeriesTest, ::testing::Bool(),
                         [](const auto& info)
                         { return std::string(info.param ? "AfterAReopen" : "BeforeAReopen"); });

// -- A movie copied and pasted, with its analysis or none.
struct SMoviePasteCase
{
    const char* m_pName;
    int m_nMarkedFrames; // 0: no analysis
    bool m_bIntoANewDocument;
};

void PrintTo(const SMoviePasteCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeMoviePasteTest : public GUIQuickTimeMovieWindowTest,
                                   public ::testing::WithParamInterface<SMoviePasteCase>
{
protected:
    // File > New with the changes not saved.
    void NewDocument()
    {
        GtkTest::WhenModalRunStarts(
            []
            {
                GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pAlert, nullptr);
                GtkTest::Click(pAlert, 2);
            });
        AppController().performMenuCommand(GDynamicMenus::ksFileNew, nullptr);
        GMessenger::DeliverAllPendingMessages();
        ASSERT_TRUE(Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie).empty());
        Page()->DeleteGUIObjects(Page()->GetChildIDVector());
        Page()->m_bArrangePending = false;
    }
};

// The paste reset the copy's analysis with no object to own it, and the first look at its columns was the
// program's end, with or without points: a pasted movie goes on, and brings its analysis along, its points,
// scale and origin on the same pixels of its video, into a new document too, where its points keep every
// digit a save keeps. Points marked on the copy are its own.
TEST_P(GUIQuickTimeMoviePasteTest, APastedMovieGoesOnWithItsAnalysisAndItsPoints)
{
    const SMoviePasteCase& c = GetParam();
    if (c.m_nMarkedFrames > 0)
    {
        ASSERT_NO_FATAL_FAILURE(AnalyseClip(c.m_nMarkedFrames));
        // A click on the image in select mode selects the movie.
        ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSelectID);
    }
    else
        ASSERT_NO_FATAL_FAILURE(InsertClip());
    const std::vector<SPoint> vMarked = c.m_nMarkedFrames > 0 ? Points() : std::vector<SPoint>();
    const SPlaces marked = c.m_nMarkedFrames > 0 ? Places() : SPlaces();
    GUIQuickTimeMovie* pSource = m_pMovie;
    ClickAt(OnScreen(AtPixel(80, 20)));
    ASSERT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{m_pMovie->GetID()});
    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_c, GDK_CONTROL_MASK);
    if (c.m_bIntoANewDocument)
    {
        ASSERT_NO_FATAL_FAILURE(NewDocument());
    }

    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_v, GDK_CONTROL_MASK);
    GMessenger::DeliverAllPendingMessages();

    const std::vector<uint64_t> vSelected = Page()->GetSelectedObjectIDs();
    ASSERT_EQ(vSelected.size(), 1u);
    m_pMovie = dynamic_cast<GUIQuickTimeMovie*>(Page()->GetChildPtrByID(vSelected[0]));
    ASSERT_NE(m_pMovie, nullptr);
    ASSERT_NE(m_pMovie, pSource);
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            Shoot();
            return m_pMovie->IsMoviePlayerValid() && m_pMovie->m_pMovieController != nullptr &&
                   m_pMovie->m_pMovieController->GetControlByID(GXMovieController::kPlayID) != nullptr;
        }));
    ASSERT_EQ(Analysis()->GetOwner(), m_pMovie);
    if (c.m_nMarkedFrames == 0)
    {
        EXPECT_TRUE(Analysis()->m_vPointSeries.empty());
        return;
    }
    ASSERT_EQ(Analysis()->m_vPointSeries.size(), 1u);
    const std::vector<SPoint> vPasted = Points();
    ASSERT_EQ(vPasted.size(), vMarked.size());
    for (size_t i = 0; i < vPasted.size(); ++i)
    {
        EXPECT_NEAR(vPasted[i].t, vMarked[i].t, 1e-11) << "point " << i;
        EXPECT_NEAR(vPasted[i].x, vMarked[i].x, 1e-11) << "point " << i;
        EXPECT_NEAR(vPasted[i].y, vMarked[i].y, 1e-11) << "point " << i;
    }
    const SPlaces now = Places();
    EXPECT_NEAR(now.m_Origin.x, marked.m_Origin.x, 0.05);
    EXPECT_NEAR(now.m_Origin.y, marked.m_Origin.y, 0.05);
    EXPECT_NEAR(now.m_ScaleEnd.x - now.m_ScaleStart.x, marked.m_ScaleEnd.x - marked.m_ScaleStart.x, 0.05);

    // A point marked on the copy's dot is the copy's alone.
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            Shoot();
            return m_pMovie->m_pVAController != nullptr &&
                   m_pMovie->m_pVAController->GetControlByID(GXVAController::kAddPointID) != nullptr;
        }));
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kAddPointID);
    const int nFrame = m_pMovie->GetFrameCountAtCurrent();
    Shoot();
    ClickAt(OnScreen(DotAt(nFrame)));
    const std::vector<SPoint> vAfter = Points();
    ASSERT_EQ(vAfter.size(), vMarked.size() + 1);
    EXPECT_NEAR(vAfter.back().x, kDotStep * nFrame * kMetresPerPixel,
                (0.5 + ScreenPixel()) * kMetresPerPixel);
    if (!c.m_bIntoANewDocument)
    {
        m_pMovie = pSource;
        EXPECT_EQ(Points().size(), vMarked.size()) << "the source's points";
    }
}

INSTANTIATE_TEST_SUITE_P(Pastes, GUIQuickTimeMoviePasteTest,
                         ::testing::Values(SMoviePasteCase{"WithPointsOnTheSamePage", 3, false},
                                           SMoviePasteCase{"WithPointsIntoANewDocument", 3, true},
                                           SMoviePasteCase{"WithoutAnalysisOnTheSamePage", 0, false},
                                           SMoviePasteCase{"WithoutAnalysisIntoANewDocument", 0, true}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace

namespace
{
// -- A movie with points deleted or cut: the analysis's data stays in the document.
struct SMovieRemoveCase
{
    const char* m_pName;
    guint m_nKey;
    GdkModifierType m_eModifiers;
};

void PrintTo(const SMovieRemoveCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIQuickTimeMovieRemoveTest : public GUIQuickTimeMovieWindowTest,
                                    public ::testing::WithParamInterface<SMovieRemoveCase>
{
protected:
    // The x values of a data set's column, as a save keeps them.
    static std::vector<double> Values(const GColumn* pColumn)
    {
        std::vector<double> v;
        for (uint64_t i = 0; pColumn != nullptr && i < pColumn->GetNumCells(); ++i)
        {
            double f = NAN;
            if (pColumn->GetValidCellValue(i, &f, true))
                v.push_back(f);
        }
        return v;
    }
};

// The movie reported its analysis's data set as its own, and Delete and Cut take what a page object owns:
// the table lost the points' columns and the saved file held no data set. The data set, its values and its
// graph stay when the movie goes; Undo brings the movie back over them, and the cut movie pasted brings its
// points along.
TEST_P(GUIQuickTimeMovieRemoveTest, DeletingOrCuttingAMovieKeepsItsPointsDataSetAndGraph)
{
    const SMovieRemoveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(AnalyseClip(3));
    ClickButton(m_pMovie->m_pVAController.get(), GXVAController::kSelectID);
    const std::vector<SPoint> vMarked = Points();
    const VAPointSeries series = Analysis()->m_vPointSeries.at(0);
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    const GDataSet* pSet = pWorld->GetDataSet(series.m_nDataSetID);
    ASSERT_NE(pSet, nullptr);
    const cppstring sSetName = pSet->GetName();
    const std::vector<double> vX = Values(pWorld->GetColumn(series.m_nXColumnID));
    ASSERT_EQ(vX.size(), vMarked.size());
    const cppstring sXName = pWorld->GetColumn(series.m_nXColumnID)->GetName();
    const uint64_t nGraphID = Analysis()->m_nGraphID;
    ASSERT_NE(Page()->GetChildPtrByID(nGraphID), nullptr) << "the analysis's graph";
    ClickAt(OnScreen(AtPixel(80, 20)));
    ASSERT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{m_pMovie->GetID()});

    GtkTest::PressKey(m_pWindow->Window(), c.m_nKey, c.m_eModifiers);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie).empty()) << "the movie stayed";
    m_pMovie = nullptr;
    ASSERT_EQ(pWorld->GetDataSet(series.m_nDataSetID), pSet) << "the points' data set went";
    for (const uint64_t nID : {series.m_nBaseColumnID, series.m_nXColumnID, series.m_nYColumnID})
        EXPECT_NE(pWorld->GetColumn(nID), nullptr) << "column " << nID;
    EXPECT_EQ(Values(pWorld->GetColumn(series.m_nXColumnID)), vX);
    const auto* pGraph = dynamic_cast<const GUIGraph2D*>(Page()->GetChildPtrByID(nGraphID));
    ASSERT_NE(pGraph, nullptr) << "the points' graph went";
    const std::vector<uint64_t> vShown = pGraph->GetBaseAndTraceIDs();
    EXPECT_NE(std::find(vShown.begin(), vShown.end(), series.m_nXColumnID), vShown.end());

    GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                     { return std::optional<cppstring>(TempPath(L"removed.vavu")); });
    AppController().performMenuCommand(GDynamicMenus::ksFileSaveAs, nullptr);
    GPanelResponder::SetPanelHandler(nullptr);

    if (c.m_nKey == GDK_KEY_x)
    {
        // The cut movie pasted on its page comes with a copy of its points.
        GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_v, GDK_CONTROL_MASK);
        GMessenger::DeliverAllPendingMessages();
        ASSERT_NO_FATAL_FAILURE(FindMovie());
        ASSERT_EQ(Analysis()->m_vPointSeries.size(), 1u);
        EXPECT_NE(Analysis()->m_vPointSeries[0].m_nDataSetID, series.m_nDataSetID);
        EXPECT_EQ(Points().size(), vMarked.size());
        EXPECT_EQ(Values(pWorld->GetColumn(series.m_nXColumnID)), vX) << "the source's points";
        GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_z, GDK_CONTROL_MASK);
        GMessenger::DeliverAllPendingMessages();
    }
    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_z, GDK_CONTROL_MASK);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_NO_FATAL_FAILURE(FindMovie());
    ASSERT_EQ(Analysis()->m_vPointSeries.size(), 1u);
    EXPECT_EQ(Analysis()->m_vPointSeries[0].m_nXColumnID, series.m_nXColumnID);
    const std::vector<SPoint> vBack = Points();
    ASSERT_EQ(vBack.size(), vMarked.size());
    for (size_t i = 0; i < vBack.size(); ++i)
        EXPECT_EQ(vBack[i].x, vMarked[i].x) << "point " << i << " keeps every digit";

    // The file saved without the movie holds the points; the undone change is not saved.
    GtkTest::WhenModalRunStarts(
        []
        {
            GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
            ASSERT_NE(pAlert, nullptr);
            GtkTest::Click(pAlert, 2);
        });
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                     { return std::optional<cppstring>(TempPath(L"removed.vavu")); });
    AppController().performMenuCommand(GDynamicMenus::ksFileOpen, nullptr);
    GPanelResponder::SetPanelHandler(nullptr);
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(Page()->GetChildIDVectorByType(kStdObjectTypePageQTMovie).empty());
    pWorld = Brain()->m_pDataWorld;
    const GDataSet* pRead = pWorld->GetDataSet(sSetName);
    ASSERT_NE(pRead, nullptr) << "the saved file holds no data set of the points";
    const std::vector<double> vRead = Values(pRead->GetColumn(sXName));
    ASSERT_EQ(vRead.size(), vX.size()) << "the saved x column";
    for (size_t i = 0; i < vRead.size(); ++i)
        EXPECT_NEAR(vRead[i], vX[i], 1e-12) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(Removals, GUIQuickTimeMovieRemoveTest,
                         ::testing::Values(SMovieRemoveCase{"Delete", GDK_KEY_Delete, GdkModifierType(0)},
                                           SMovieRemoveCase{"Cut", GDK_KEY_x, GDK_CONTROL_MASK}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

// -- A right press on a movie.
class GUIQuickTimeMovieMenuTest : public GUIQuickTimeMovieWindowTest,
                                  public ::testing::WithParamInterface<bool>
{
};

// The movie named no menu of its own, so a right press on it showed the page's: it shows the movie's,
// whether the movie was selected first or not.
TEST_P(GUIQuickTimeMovieMenuTest, ARightPressOnAMovieShowsTheMoviesMenu)
{
    ASSERT_NO_FATAL_FAILURE(InsertClip());
    const SRealPoint at = OnScreen(AtPixel(80, 60));
    if (GetParam())
    {
        ClickAt(at);
        ASSERT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{m_pMovie->GetID()});
    }
    else
    {
        Page()->SelectAll(false);
        ASSERT_TRUE(Page()->GetSelectedObjectIDs().empty());
    }
    Shoot();
    Send(GDK_BUTTON_PRESS, at, 3);
    GtkWidget* pMenu = Widget()->ContextMenu();
    ASSERT_NE(pMenu, nullptr) << "no context menu";
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); }));
    std::vector<std::string> vLabels;
    for (GtkWidget* pItem : GtkTest::Children(pMenu))
        if (GTK_IS_MENU_ITEM(pItem) && !GTK_IS_SEPARATOR_MENU_ITEM(pItem))
        {
            const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
            vLabels.emplace_back(pLabel != nullptr ? pLabel : "");
        }
    gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
    Send(GDK_BUTTON_RELEASE, at, 3);
    GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(pMenu); });
    const auto Label = [](const wchar_t* pKey)
    { return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey)); };
    EXPECT_EQ(vLabels, (std::vector<std::string>{
                           Label(L"IDSX_MENU_OPTIONS_MOVIE"), Label(L"IDSX_MENU_EDIT_CUT"),
                           Label(L"IDSX_MENU_EDIT_COPY"), Label(L"IDSX_MENU_EDIT_PASTE"),
                           Label(L"IDSX_MENU_EDIT_DELETE_OBJECT"), Label(L"IDSX_MENU_HELP_MOVIE")}));
}

INSTANTIATE_TEST_SUITE_P(Selection, GUIQuickTimeMovieMenuTest, ::testing::Bool(),
                         [](const auto& info)
                         { return std::string(info.param ? "Selected" : "NotSelected"); });
} // namespace
