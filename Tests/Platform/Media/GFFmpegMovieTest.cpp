#include "Platform/Media/GFFmpegMovie.h"
#include "Base/GCodecvtUTF8.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Support/Media/GTestMovieWriter.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class GFFmpegMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("ffmpeg-movie-test-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::string PathOf(const std::string& sName) const { return (m_Folder / sName).string(); }

    // The written presentation times from the first, sorted, in time values of the stream's time base.
    static std::vector<int64_t> ExpectedTable(const SWrittenMovie& written)
    {
        std::vector<int64_t> vPts = written.m_vPts;
        std::sort(vPts.begin(), vPts.end());
        std::vector<int64_t> vTable;
        for (const int64_t nPts : vPts)
            vTable.push_back((nPts - vPts.front()) * written.m_nTimeBaseNum);
        return vTable;
    }

    static int GreyOf(cairo_surface_t* pPicture)
    {
        cairo_surface_flush(pPicture);
        const unsigned char* pData = cairo_image_surface_get_data(pPicture);
        const int nStride = cairo_image_surface_get_stride(pPicture);
        const int nX = cairo_image_surface_get_width(pPicture) / 2;
        const int nY = cairo_image_surface_get_height(pPicture) / 2;
        return pData[nY * nStride + nX * 4 + 1]; // green of a BGRA pixel
    }

    std::filesystem::path m_Folder;
};

struct SMovieCase
{
    const char* m_pName;
    int m_nBFrames;
    int m_nAspectNum;
    int m_nAspectDen;
    int m_nDisplayWidth;
};

const SMovieCase kMovies[] = {
    {"bframes.mov", 2, 1, 1, 64},
    {"bframes.mp4", 2, 1, 1, 64},
    {"plain.mov", 0, 1, 1, 64},
    {"anamorphic.mov", 2, 3, 2, 96},
};
} // namespace

// Table, duration, sizes and time scale of generated movies against what the encoder wrote.
TEST_F(GFFmpegMovieTest, OpensGeneratedMoviesWithTheEncodersFrameTimes)
{
    for (const SMovieCase& c : kMovies)
    {
        SCOPED_TRACE(c.m_pName);
        STestMovie spec;
        spec.m_sPath = PathOf(c.m_pName);
        spec.m_nBFrames = c.m_nBFrames;
        spec.m_nAspectNum = c.m_nAspectNum;
        spec.m_nAspectDen = c.m_nAspectDen;
        const SWrittenMovie written = WriteTestMovie(spec);
        ASSERT_TRUE(written.m_bWritten);
        ASSERT_EQ(written.m_vPts.size(), size_t(spec.m_nFrames));
        if (c.m_nBFrames > 0)
        {
            ASSERT_FALSE(std::is_sorted(written.m_vPts.begin(), written.m_vPts.end())) << "no reordering";
        }

        const auto pMovie = GFFmpegMovie::Open(spec.m_sPath);
        ASSERT_NE(pMovie, nullptr);
        EXPECT_EQ(pMovie->GetTimeScale(), written.m_nTimeBaseDen);
        const std::vector<int64_t> vTable = ExpectedTable(written);
        EXPECT_EQ(pMovie->GetFrameTimes(), vTable);
        // The end of the last frame, so that n frames span n intervals.
        const int64_t nFrame = written.m_vDurations.front() * written.m_nTimeBaseNum;
        EXPECT_EQ(pMovie->GetDurationTimeValue(), vTable.back() + nFrame);
        EXPECT_EQ(pMovie->GetDurationTimeValue(), int64_t(spec.m_nFrames) * nFrame);

        int32_t nWidth = 0, nHeight = 0;
        pMovie->GetTrackDimensions(&nWidth, &nHeight);
        EXPECT_EQ(nWidth, 64);
        EXPECT_EQ(nHeight, 48);
        pMovie->GetDisplaySize(&nWidth, &nHeight);
        EXPECT_EQ(nWidth, c.m_nDisplayWidth);
        EXPECT_EQ(nHeight, 48);
        EXPECT_EQ(pMovie->IsAnamorphic(), c.m_nDisplayWidth != 64);
    }
}

// Steps visit every frame once in each direction and each shows its own picture; a jump back shows its frame.
TEST_F(GFFmpegMovieTest, SteppingVisitsEachFrameOnceWithItsPicture)
{
    for (const char* pName : {"bframes.mov", "bframes.mp4"})
    {
        SCOPED_TRACE(pName);
        STestMovie spec;
        spec.m_sPath = PathOf(pName);
        spec.m_nFrames = 30;
        ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
        const auto pMovie = GFFmpegMovie::Open(spec.m_sPath);
        ASSERT_NE(pMovie, nullptr);
        const std::vector<int64_t>& vTable = pMovie->GetFrameTimes();
        ASSERT_EQ(vTable.size(), 30u);

        auto FrameShown = [&]
        {
            cairo_surface_t* pPicture = pMovie->CopyCurrentFrame();
            EXPECT_NE(pPicture, nullptr);
            if (pPicture == nullptr)
                return -1;
            EXPECT_EQ(cairo_image_surface_get_format(pPicture), CAIRO_FORMAT_ARGB32);
            EXPECT_EQ(cairo_image_surface_get_width(pPicture), 64);
            const int nFrame = FrameOfLevel(GreyOf(pPicture));
            cairo_surface_destroy(pPicture);
            return nFrame;
        };

        pMovie->SetCurrentTimeValue(0);
        std::vector<int64_t> vVisited{pMovie->GetCurrentTimeValue()};
        std::vector<int> vShown{FrameShown()};
        for (;;)
        {
            pMovie->StepForward();
            if (pMovie->GetCurrentTimeValue() == vVisited.back())
                break;
            vVisited.push_back(pMovie->GetCurrentTimeValue());
            vShown.push_back(FrameShown());
        }
        EXPECT_EQ(vVisited, vTable);
        std::vector<int> vFrames(30);
        for (int k = 0; k < 30; ++k)
            vFrames[size_t(k)] = k;
        EXPECT_EQ(vShown, vFrames);

        std::vector<int> vBack;
        for (size_t k = 0; k + 1 < vTable.size(); ++k)
        {
            pMovie->StepBackward();
            vBack.push_back(FrameShown());
        }
        std::vector<int> vReversed(vFrames.rbegin() + 1, vFrames.rend());
        EXPECT_EQ(vBack, vReversed);
        EXPECT_EQ(pMovie->GetCurrentTimeValue(), 0);

        // Inside a frame the picture is that frame's; past the end the time stops at the end.
        pMovie->SetCurrentTimeValue(vTable[17] + 1);
        EXPECT_EQ(FrameShown(), 17);
        pMovie->SetCurrentTimeValue(vTable[3]);
        EXPECT_EQ(FrameShown(), 3);
        pMovie->SetCurrentTimeValue(pMovie->GetDurationTimeValue() + 1000);
        EXPECT_EQ(pMovie->GetCurrentTimeValue(), pMovie->GetDurationTimeValue());
        EXPECT_EQ(FrameShown(), 29);
    }
}

// Times past 32 bits in the stream's own units go to 90000 units per second.
TEST_F(GFFmpegMovieTest, LongTimesInTheStreamsUnitsAreRescaled)
{
    STestMovie spec;
    spec.m_sPath = PathOf("fine.mov");
    spec.m_nFrames = 3;
    spec.m_nFrameRate = 1;
    spec.m_nBFrames = 0;
    spec.m_nTrackTimeScale = 1000000000;
    const SWrittenMovie written = WriteTestMovie(spec);
    ASSERT_TRUE(written.m_bWritten);
    ASSERT_EQ(written.m_nTimeBaseDen, 1000000000);
    const auto pMovie = GFFmpegMovie::Open(spec.m_sPath);
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->GetTimeScale(), 90000);
    EXPECT_EQ(pMovie->GetFrameTimes(), (std::vector<int64_t>{0, 90000, 180000}));
    EXPECT_EQ(pMovie->GetDurationTimeValue(), 270000);
}

TEST_F(GFFmpegMovieTest, SoundAloneHasNoPictureAndOneFrame)
{
    STestMovie spec;
    spec.m_sPath = PathOf("sound.mov");
    spec.m_bSoundOnly = true;
    spec.m_nFrames = 10; // 10 blocks of 0.1 s
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    const auto pMovie = GFFmpegMovie::Open(spec.m_sPath);
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->GetFrameTimes(), std::vector<int64_t>{0});
    EXPECT_EQ(pMovie->GetTimeScale(), 1000);
    EXPECT_NEAR(double(pMovie->GetDurationTimeValue()), 1000.0, 1.0);
    int32_t nWidth = -1, nHeight = -1;
    pMovie->GetDisplaySize(&nWidth, &nHeight);
    EXPECT_EQ(nWidth, 0);
    EXPECT_EQ(nHeight, 0);
    EXPECT_FALSE(pMovie->IsAnamorphic());
    EXPECT_EQ(pMovie->CopyCurrentFrame(), nullptr);
    pMovie->StepForward();
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), 0);
}

// Files that do not open give no movie; one cut after its index keeps the frames before the cut, traced once.
TEST_F(GFFmpegMovieTest, DamagedFilesFailCleanlyOrKeepTheFramesBeforeTheDamage)
{
    GFFmpegMovieBackend backend;
    {
        std::ofstream(PathOf("notes.mov")) << "These are lab notes, not a movie.\n";
    }
    STestMovie indexLast;
    indexLast.m_sPath = PathOf("cut-index-last.mov");
    indexLast.m_bIndexFirst = false;
    ASSERT_TRUE(WriteTestMovie(indexLast).m_bWritten);
    ASSERT_TRUE(TruncateFile(indexLast.m_sPath, 0.6));

    for (const char* pName : {"notes.mov", "cut-index-last.mov", "missing.mov"})
    {
        SCOPED_TRACE(pName);
        const cppstring sPath = GCodecvtUTF8::FileNameToWide(PathOf(pName));
        EXPECT_FALSE(backend.CanOpenFile(sPath));
        EXPECT_EQ(backend.OpenFile(sPath), nullptr);
    }

    STestMovie indexFirst;
    indexFirst.m_sPath = PathOf("cut-index-first.mp4");
    indexFirst.m_nFrames = 30;
    indexFirst.m_nBFrames = 0;
    const SWrittenMovie written = WriteTestMovie(indexFirst);
    ASSERT_TRUE(written.m_bWritten);
    ASSERT_TRUE(TruncateFile(indexFirst.m_sPath, 0.5));
    std::vector<std::string> vTraces;
    GSystemLog::SetObserver([&](const std::string& sText) { vTraces.push_back(sText); });
    const auto pMovie = GFFmpegMovie::Open(indexFirst.m_sPath);
    GSystemLog::SetObserver(nullptr);
    ASSERT_NE(pMovie, nullptr);
    const std::vector<int64_t>& vTable = pMovie->GetFrameTimes();
    const std::vector<int64_t> vFull = ExpectedTable(written);
    ASSERT_GE(vTable.size(), 1u);
    ASSERT_LT(vTable.size(), vFull.size());
    EXPECT_TRUE(std::equal(vTable.begin(), vTable.end(), vFull.begin()));
    EXPECT_EQ(vTraces.size(), 1u);
    // The frames kept decode.
    pMovie->SetCurrentTimeValue(vTable.back());
    cairo_surface_t* pPicture = pMovie->CopyCurrentFrame();
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(FrameOfLevel(GreyOf(pPicture)), int(vTable.size()) - 1);
    cairo_surface_destroy(pPicture);
}

// Playing advances the time by the rate times the clock's elapsed time, up to either end, where the movie
// stops: moved or stepped from there, it stays where it is put, a step back from the end it played to
// showing the frame before the last.
TEST_F(GFFmpegMovieTest, PlayingAdvancesByRateTimesElapsedTime)
{
    STestMovie spec;
    spec.m_sPath = PathOf("play.mov");
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    int64_t nClock = 1000000;
    const auto pMovie = GFFmpegMovie::Open(spec.m_sPath, [&] { return nClock; });
    ASSERT_NE(pMovie, nullptr);
    const int64_t nScale = pMovie->GetTimeScale();
    pMovie->SetRate(2.0);
    nClock += 100000; // 0.1 s at rate 2
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), nScale / 5);
    pMovie->SetRate(0.0);
    nClock += 100000;
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), nScale / 5);
    pMovie->SetRate(-1.0);
    nClock += 1000000;
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), 0);
    EXPECT_EQ(pMovie->GetRate(), 0.0);
    pMovie->SetRate(1.0);
    nClock += 60 * 1000000LL;
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), pMovie->GetDurationTimeValue());
    EXPECT_EQ(pMovie->GetRate(), 0.0);
    const std::vector<int64_t>& vFrames = pMovie->GetFrameTimes();
    pMovie->StepBackward();
    nClock += 1000000;
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), vFrames[vFrames.size() - 2]);
    // A time set at the end, as the slider's end sets it, lies in the last frame: a step back goes to its
    // start.
    pMovie->SetCurrentTimeValue(pMovie->GetDurationTimeValue());
    pMovie->StepBackward();
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), vFrames.back());
    pMovie->SetRate(1.0);
    nClock += 60 * 1000000LL;
    pMovie->SetCurrentTimeValue(0);
    nClock += 1000000;
    EXPECT_EQ(pMovie->GetCurrentTimeValue(), 0);
}

namespace
{
// Movies as cameras and editing tools leave them, each of 30 frames.
struct SDecoderTimesCase
{
    const char* m_pName;
    const char* m_pEncoder;
    int m_nFrameRate;
    int m_nGopSize;
    std::vector<int64_t> m_vFrameTimesMs;
    std::vector<int> m_vSharedTimeFrames;
};

std::vector<int64_t> VariableTimesMs()
{
    std::vector<int64_t> vTimes;
    for (int k = 0; k < 30; ++k)
        vTimes.push_back(60 * k + (k % 3) * 10);
    return vTimes;
}

const SDecoderTimesCase kDecoderTimesCases[] = {
    // MPEG-4 part 2 with B-frames in AVI, which stores no presentation times for its key and P frames.
    {"bframes.avi", "", 10, 12, {}, {}},
    // H.264 with B-frames, as phones write it.
    {"h264.mp4", "libx264", 10, 12, {}, {}},
    // A variable rate whose P frames 9 and 21 were written with the presentation time of the frame before.
    {"shared.mp4", "", 16, 12, VariableTimesMs(), {9, 21}},
};

void PrintTo(const SDecoderTimesCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GFFmpegMovieDecoderTimesTest : public GFFmpegMovieTest,
                                     public ::testing::WithParamInterface<SDecoderTimesCase>
{
};
} // namespace

// Every frame the decoder gives is listed at the time it gives it; a step, a jump and playing show at each
// time the picture that FFmpeg's own decode shows there, the first frame included.
TEST_P(GFFmpegMovieDecoderTimesTest, EachTimeShowsThePictureFFmpegShowsThere)
{
    const SDecoderTimesCase& c = GetParam();
    STestMovie spec;
    spec.m_sPath = PathOf(c.m_pName);
    spec.m_sEncoder = c.m_pEncoder;
    spec.m_nFrames = 30;
    spec.m_nFrameRate = c.m_nFrameRate;
    spec.m_nGopSize = c.m_nGopSize;
    spec.m_vFrameTimesMs = c.m_vFrameTimesMs;
    spec.m_vSharedTimeFrames = c.m_vSharedTimeFrames;
    const SWrittenMovie written = WriteTestMovie(spec);
    ASSERT_TRUE(written.m_bWritten);
    ASSERT_FALSE(std::is_sorted(written.m_vPts.begin(), written.m_vPts.end())) << "no B-frames";
    std::vector<int64_t> vWritten = written.m_vPts;
    std::sort(vWritten.begin(), vWritten.end());
    ASSERT_EQ(std::adjacent_find(vWritten.begin(), vWritten.end()) != vWritten.end(),
              !c.m_vSharedTimeFrames.empty());

    const SDecodedMovie reference = DecodeTestMovie(spec.m_sPath);
    ASSERT_EQ(reference.m_vStamps.size(), 30u);
    int64_t nClock = 0;
    const auto pMovie = GFFmpegMovie::Open(spec.m_sPath, [&] { return nClock; });
    ASSERT_NE(pMovie, nullptr);
    const std::vector<int64_t>& vTable = pMovie->GetFrameTimes();
    const double fScale = pMovie->GetTimeScale();
    const double fTick = double(reference.m_nTimeBaseNum) / reference.m_nTimeBaseDen;
    ASSERT_EQ(vTable.size(), reference.m_vStamps.size());
    for (size_t i = 0; i < vTable.size(); ++i)
        EXPECT_NEAR(vTable[i] / fScale, double(reference.m_vStamps[i] - reference.m_vStamps[0]) * fTick, 1e-9)
            << i;

    // FFmpeg shows the last picture whose time has come.
    auto Expected = [&](int64_t nTime)
    {
        size_t nFrame = 0;
        for (size_t i = 0; i < vTable.size(); ++i)
            if (double(reference.m_vStamps[i] - reference.m_vStamps[0]) * fTick <= nTime / fScale + 1e-9)
                nFrame = i;
        return reference.m_vGreys[nFrame];
    };
    auto ExpectShown = [&](const char* pHow)
    {
        const int64_t nTime = pMovie->GetCurrentTimeValue();
        cairo_surface_t* pPicture = pMovie->CopyCurrentFrame();
        ASSERT_NE(pPicture, nullptr) << pHow << " at " << nTime;
        EXPECT_NEAR(GreyOf(pPicture), Expected(nTime), 3) << pHow << " at " << nTime;
        cairo_surface_destroy(pPicture);
    };

    pMovie->SetCurrentTimeValue(0);
    ExpectShown("open");
    for (size_t i = 1; i < vTable.size(); ++i)
    {
        pMovie->StepForward();
        EXPECT_EQ(pMovie->GetCurrentTimeValue(), vTable[i]);
        ExpectShown("step");
    }
    for (size_t i = 0; i < vTable.size(); ++i)
    {
        // Back and forth across key frames, and into the middle of frames.
        const size_t nFrame = (i * 7) % vTable.size();
        pMovie->SetCurrentTimeValue(vTable[nFrame]);
        ExpectShown("jump");
        pMovie->SetCurrentTimeValue(vTable[nFrame] + 1);
        ExpectShown("jump inside");
    }
    pMovie->SetCurrentTimeValue(0);
    pMovie->SetRate(1.0);
    int64_t nStarted = nClock;
    for (size_t i = 0; i < vTable.size(); ++i)
    {
        nClock = nStarted + int64_t(std::llround(vTable[i] / fScale * 1e6)) + 1000;
        ExpectShown("play");
    }
    pMovie->SetRate(0.0);
}

INSTANTIATE_TEST_SUITE_P(Movies, GFFmpegMovieDecoderTimesTest, ::testing::ValuesIn(kDecoderTimesCases),
                         [](const ::testing::TestParamInfo<SDecoderTimesCase>& info)
                         {
                             std::string sName = info.param.m_pName;
                             std::replace(sName.begin(), sName.end(), '.', '_');
                             return sName;
                         });

TEST(GFFmpegMovieBackendTest, OffersTheMovieExtensions)
{
    const std::vector<cppstring> vExtensions = GFFmpegMovieBackend().GetMovieExtensions();
    for (const cppstring& sExtension : {cppstring(L"mov"), cppstring(L"mp4")})
        EXPECT_NE(std::find(vExtensions.begin(), vExtensions.end(), sExtension), vExtensions.end());
}
