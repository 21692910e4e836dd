// The decoder thread over a generated movie: the asked frame and the ones after it become ready with their
// pictures, a jump lets the old ones go, and stopping joins the thread.
#include "Platform/Media/GMovieDecoderThread.h"

#include "Platform/Media/GFFmpegMovie.h"
#include "Support/Media/GTestMovieWriter.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>

namespace
{
using namespace std::chrono_literals;

class GMovieDecoderThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("decoder-thread-test-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        m_Spec.m_sPath = (m_Folder / "clip.mp4").string();
        m_Spec.m_nFrames = 40;
        ASSERT_TRUE(WriteTestMovie(m_Spec).m_bWritten);
        m_pMovie = GFFmpegMovie::Open(m_Spec.m_sPath);
        ASSERT_NE(m_pMovie, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    // The frame a picture shows, by its grey.
    static int FrameOf(cairo_surface_t* pPicture)
    {
        cairo_surface_flush(pPicture);
        const unsigned char* pData = cairo_image_surface_get_data(pPicture);
        const int nStride = cairo_image_surface_get_stride(pPicture);
        const int nX = cairo_image_surface_get_width(pPicture) / 2;
        const int nY = cairo_image_surface_get_height(pPicture) / 2;
        const int nFrame = FrameOfLevel(pData[nY * nStride + nX * 4 + 1]);
        cairo_surface_destroy(pPicture);
        return nFrame;
    }

    std::filesystem::path m_Folder;
    STestMovie m_Spec;
    std::shared_ptr<GFFmpegMovie> m_pMovie;
};

TEST_F(GMovieDecoderThreadTest, TheAskedFramesBecomeReadyWithTheirPictures)
{
    const std::vector<int64_t>& vTimes = m_pMovie->GetFrameTimes();
    GMovieDecoderThread thread(m_pMovie->OpenAnother(), vTimes);
    for (const size_t nFirst : {size_t(0), size_t(20), size_t(5), size_t(36)})
    {
        SCOPED_TRACE(nFirst);
        thread.Request(vTimes[nFirst]);
        const size_t nLast = std::min(nFirst + GMovieDecoderThread::kFramesAhead, vTimes.size()) - 1;
        for (size_t i = nFirst; i <= nLast; ++i)
        {
            ASSERT_TRUE(thread.WaitForFrame(vTimes[i], 10s)) << i;
            EXPECT_EQ(FrameOf(thread.CopyFrame(vTimes[i])), int(i));
        }
        // A time within a frame shows that frame; beyond the ready ones, the last ready one.
        EXPECT_EQ(FrameOf(thread.CopyFrame(vTimes[nFirst] + 1)), int(nFirst));
    }
    // Frames before the asked one are let go, but for the one just before it.
    thread.Request(vTimes[30]);
    ASSERT_TRUE(thread.WaitForFrame(vTimes[30], 10s));
    EXPECT_EQ(thread.CopyFrame(vTimes[10]), nullptr);
    thread.Stop();
    EXPECT_EQ(thread.CopyFrame(vTimes[30]), nullptr);
    EXPECT_FALSE(thread.WaitForFrame(vTimes[30], 1ms));
}

TEST_F(GMovieDecoderThreadTest, AThreadWithoutFramesNeverStarts)
{
    GMovieDecoderThread thread(m_pMovie->OpenAnother(), {});
    thread.Request(0);
    EXPECT_FALSE(thread.WaitForFrame(0, 1ms));
}

} // namespace
