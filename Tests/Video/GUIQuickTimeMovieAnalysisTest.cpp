// Points marked on a real movie object take the times of the frames they were marked on: each mark steps
// the movie on by the frame-advance interval, and a declared frame rate scales the times.
#include "Video/GUIQuickTimeMovie.h"

#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "VideoAnalysisTestSupport.h"

#include <fstream>

namespace
{
// Marks points by clicking on a movie served by a simulated backend, then checks the times stored
// for them and the markers drawn over a frame. MovieWithAnalysis builds the movie, loads it, sets
// up its player and hands it a standard analysis, in that order. The fixture keeps a plain pointer
// to that analysis, which clicks and checks then use.
class GUIQuickTimeMovieAnalysisTest : public VideoAnalysisTest
{
protected:
    GUIQuickTimeMovie* MovieWithAnalysis(int32_t nFrames, int32_t nInterval)
    {
        GSimulatedMovieBackend::SMovieSpec spec;
        spec.m_nFrames = nFrames;
        spec.m_nTimeValuesPerFrame = 20;
        const cppstring sPath = TempPath(L"marked.mov");
        // The file's content is no movie; the backend answers for this path with the spec
        // registered on the next line.
        std::ofstream(TempFile("marked.mov")) << "frames";
        m_Backend.AddMovieFile(sPath, spec);
        auto* pMovie = new GUIQuickTimeMovie(Page());
        Page()->InsertObject(pMovie, 0, false);
        pMovie->m_sFilePath = sPath;
        pMovie->SetXBounds(GRealRect(0, 0, 4, 3));
        EXPECT_TRUE(pMovie->LoadQTObject(nullptr, false));
        pMovie->OSSetupMoviePlayerAndControls();
        pMovie->m_nFrameAdvanceInterval = nInterval;
        m_vMovies.push_back(pMovie);
        // The movie owns its analysis.
        std::unique_ptr<GVideoAnalysis> pAnalysis(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard));
        pAnalysis->DefineStates();
        pAnalysis->Reset();
        // Taken before the move, which leaves pAnalysis null. The pointer is good only while the
        // movie keeps this analysis.
        m_pAnalysis = pAnalysis.get();
        pMovie->AdoptVideoAnalysis(std::move(pAnalysis));
        pMovie->SetVideoAnalysisType(kVideoAnalysisStandard);
        return pMovie;
    }

    GSimulatedMovieBackend m_Backend;
    std::vector<GUIQuickTimeMovie*> m_vMovies;
};

TEST_F(GUIQuickTimeMovieAnalysisTest, MarkedPointsGetTheirFramesTimes)
{
    struct SCase
    {
        int32_t m_nInterval;
        double m_fDeclaredFPS;
        std::vector<double> m_vTimes;
    };
    // NaN stands for no declared rate, so the file's own 30 frames per second count. Declaring 60
    // halves each time: the second mark goes from 1/30 to 1/60 s.
    for (const SCase& c : {SCase{1, std::nan(""), {0.0, 1.0 / 30, 2.0 / 30, 3.0 / 30}},
                           SCase{2, std::nan(""), {0.0, 2.0 / 30, 4.0 / 30, 6.0 / 30}},
                           SCase{1, 60.0, {0.0, 1.0 / 60, 2.0 / 60, 3.0 / 60}}})
    {
        SCOPED_TRACE(c.m_nInterval);
        // Drops the previous row's columns, so the times read below belong to this row's movie.
        World()->DestroyDataWorld();
        GUIQuickTimeMovie* pMovie = MovieWithAnalysis(12, c.m_nInterval);
        pMovie->SetEffectiveMovieFPS(c.m_fDeclaredFPS);
        for (size_t i = 0; i < c.m_vTimes.size(); ++i)
            ClickAtScaled(0.5 + 0.1 * double(i), 0.5);
        ASSERT_FALSE(m_pAnalysis->m_vPointSeries.empty());
        const std::vector<double> vTimes = Cells(Series().m_nBaseColumnID);
        ASSERT_EQ(vTimes.size(), c.m_vTimes.size());
        for (size_t i = 0; i < vTimes.size(); ++i)
            EXPECT_NEAR(vTimes[i], c.m_vTimes[i], 1e-9) << i;
        // The last mark steps the movie too: four marks at interval 2 end on frame 8, still within
        // the 12 frames.
        EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), int32_t(c.m_vTimes.size()) * c.m_nInterval);
    }
}

// Over the current frame the marks of that frame alone are drawn, or with trails every earlier one too,
// each a marker of its y column's colour.
TEST_F(GUIQuickTimeMovieAnalysisTest, TheCurrentFramesMarksAreDrawnOverIt)
{
    GUIQuickTimeMovie* pMovie = MovieWithAnalysis(12, 1);
    for (int i = 0; i < 4; ++i)
        ClickAtScaled(20.0 + 40 * i, -30.0);
    // Frames start every 20 time values, so 40 is the start of frame 2, the one the third click
    // marked.
    pMovie->m_pMoviePlayer->AdvanceMovieToTimeValueTime(2 * 20);
    const SColor color = Col(Series().m_nYColumnID)->m_Color;
    // Colour channels have 16 bits; the upper 8 of each are packed in the red, green, blue order
    // of the pixel's low 24 bits.
    const uint32_t nColor =
        (uint32_t(color.red >> 8) << 16) | (uint32_t(color.green >> 8) << 8) | uint32_t(color.blue >> 8);
    for (const bool bTrails : {false, true})
    {
        SCOPED_TRACE(bTrails);
        m_pAnalysis->m_bShowTrails = bTrails;
        // At 72 pixels per inch this is the movie's 4 by 3 bounds. A new image per pass keeps the
        // first pass's markers out of the second.
        auto pTarget = GXDrawingTarget::MakeImage(288, 216);
        pMovie->XDrawAfterCachedBitmap(pTarget->GetContext());
        for (int i = 0; i < 4; ++i)
        {
            const SRealPoint at = pTarget->GetContext()->OSConvertPointToSystemPoint(
                m_pAnalysis->ConvertVAPointToPagePoint(SRealPoint{20.0 + 40 * i, -30.0}));
            // The margins keep the search square of 4 pixels each way inside the image.
            ASSERT_TRUE(at.x > 4 && at.x < 280 && at.y > 4 && at.y < 210) << at.x << ", " << at.y;
            bool bDrawn = false;
            for (int y = int(at.y) - 4; y <= int(at.y) + 4; ++y)
                for (int x = int(at.x) - 4; x <= int(at.x) + 4; ++x)
                {
                    const uint32_t nPixel = pTarget->GetPixel(x, y);
                    // One fully opaque pixel of the exact colour is enough; blended edge pixels do
                    // not count.
                    bDrawn = bDrawn || ((nPixel >> 24) == 0xFF && (nPixel & 0xFFFFFF) == nColor);
                }
            // Without trails only mark 2 shows; with them marks 0, 1 and 2 do. Mark 3 lies on a
            // later frame and must not appear in either pass.
            EXPECT_EQ(bDrawn, i == 2 || (bTrails && i < 2)) << i;
        }
    }
}
} // namespace
