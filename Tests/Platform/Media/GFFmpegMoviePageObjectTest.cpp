// The movie page object over the program's FFmpeg backend: a generated movie loads with the backend's frame
// table and time scale; a file that is no movie fails to load.
#include "Video/GUIQuickTimeMovie.h"

#include "Base/GTextUtils.h"
#include "Base/TestRecorders.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Support/Media/GTestMovieWriter.h"

#include <fstream>

namespace
{
class GFFmpegMoviePageObjectTest : public PageFixture<GPage>
{
protected:
    GFFmpegMoviePageObjectTest() : m_pPrevious(GMovieBackend::Get()) { GMovieBackend::Set(&m_Backend); }
    ~GFFmpegMoviePageObjectTest() override { GMovieBackend::Set(m_pPrevious); }

    GUIQuickTimeMovie* AddObjectFor(const cppstring& sPath)
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_sFilePath = sPath;
        pMovie->SetXBounds(GRealRect(1, 1, 3, 2.5));
        return pMovie;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    StAlertRecorder m_Alerts;
};
} // namespace

TEST_F(GFFmpegMoviePageObjectTest, AGeneratedMovieLoadsWithItsFrameTable)
{
    STestMovie spec;
    spec.m_sPath = TempFile("clip.mov");
    spec.m_nAspectNum = 3;
    spec.m_nAspectDen = 2;
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    const cppstring sPath = TempPath(L"clip.mov");
    ASSERT_TRUE(GUIQuickTimeMovie::ValidateMovieFile(sPath));

    GUIQuickTimeMovie* pMovie = AddObjectFor(sPath);
    long nError = -7;
    ASSERT_TRUE(pMovie->LoadQTObject(&nError, true));
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoaded);
    const auto pDirect = GFFmpegMovie::Open(spec.m_sPath);
    ASSERT_NE(pDirect, nullptr);
    const std::vector<int64_t>& vTable = pDirect->GetFrameTimes();
    ASSERT_EQ(pMovie->m_FrameTimes.size(), vTable.size());
    for (size_t i = 0; i < vTable.size(); ++i)
        EXPECT_EQ(pMovie->m_FrameTimes[i], vTable[i]);
    EXPECT_EQ(pMovie->GetTotalFrameCount(), uint32_t(spec.m_nFrames));
    EXPECT_EQ(pMovie->m_nMovieTimeScale, pDirect->GetTimeScale());
    EXPECT_EQ(pMovie->m_nNaturalPixelWidth, 96);
    EXPECT_EQ(pMovie->m_pQTMovie->GetCurrentTimeValue(), 0);
}

TEST_F(GFFmpegMoviePageObjectTest, AFileThatIsNoMovieFailsToLoad)
{
    std::ofstream(TempFile("notes.mov")) << "These are lab notes, not a movie.\n";
    const cppstring sPath = TempPath(L"notes.mov");
    EXPECT_FALSE(GUIQuickTimeMovie::ValidateMovieFile(sPath));
    GUIQuickTimeMovie* pMovie = AddObjectFor(sPath);
    long nError = 0;
    EXPECT_FALSE(pMovie->LoadQTObject(&nError, true));
    EXPECT_EQ(nError, 1);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
}
