/*
 * Records generated pictures and sound with the movie recorder and reads the finished file back.
 * Feed hands over frames stamped with invented clock times, so the expected durations don't depend
 * on how fast a test runs. The recorder reports to a delegate on its own thread; a test waits
 * there for the end before it looks at the results or the file. The cases cover codecs and sizes,
 * the duration limit, failures that must leave no file, and pictures that come after the stop.
 */
#include "Platform/Capture/GFFmpegMovieRecorder.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Support/StFileSizeLimit.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What the recorder told its delegate, on its thread.
class GRecordingDelegate : public GFFmpegMovieRecorder::Delegate
{
public:
    // The answer given at the duration limit: true lets the file end there, false keeps recording
    // into it. Set it before the recorder is made, since the recorder's thread reads it.
    bool m_bAnswerChange = true;

    void recorderDidStartRecording() override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_nStarts;
    }
    bool recorderShouldChangeOutputFile(double fRecordedSeconds) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vSoftLimits.push_back(fRecordedSeconds);
        return m_bAnswerChange;
    }
    void recorderMustChangeOutputFile(const SCaptureError& error) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vMustChange.push_back(error);
    }
    void recorderDidFinishRecording(const GFFmpegMovieRecorder::SEnd& end) override
    {
        {
            // The end is stored before the count goes up, both under the lock, so a waiter that
            // sees the count also sees the complete end. The lock is released before the
            // notification so that the woken thread can take it at once.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_End = end;
            ++m_nFinishes;
        }
        m_Finished.notify_all();
    }
    bool WaitForEnd()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        // The count is tested as well as the signal, so an end that came before the wait is not
        // missed. After 60 seconds the answer is false, and the test fails instead of hanging.
        return m_Finished.wait_for(lock, std::chrono::seconds(60), [this] { return m_nFinishes > 0; });
    }

    // Read after the end only.
    int m_nStarts = 0;
    // A count and not a flag, so that a second report of the end would show.
    int m_nFinishes = 0;
    std::vector<double> m_vSoftLimits;
    std::vector<SCaptureError> m_vMustChange;
    GFFmpegMovieRecorder::SEnd m_End;

private:
    std::mutex m_Lock;
    std::condition_variable m_Finished;
};

// A 4:2:0 picture of one colour; textured pictures compress less, for files of some size.
AVFrame* MakePicture(int nWidth, int nHeight, int nIndex, bool bTextured = false)
{
    // The caller owns the frame and releases it with av_frame_free.
    AVFrame* pFrame = av_frame_alloc();
    pFrame->format = AV_PIX_FMT_YUV420P;
    pFrame->width = nWidth;
    pFrame->height = nHeight;
    // Format and size must be set before this call, which allocates the planes from them. Rows may
    // be padded beyond the width, so the loops below step by linesize.
    av_frame_get_buffer(pFrame, 0);
    // The textured value is the top byte of a 32-bit product that wraps around: in picture 0, x =
    // 0, 1, 2 in the first row give 0, 83, 167. Neighbours differ strongly, which is what keeps
    // the encoder from shrinking the picture. The plain value 81 makes red together with the
    // colour planes below.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pFrame->data[0][y * pFrame->linesize[0] + x] =
                uint8_t(bTextured ? (x * 7 + y * 13 + nIndex * 29) * 2654435761u >> 24 : 81);
    // In 4:2:0 both colour planes have half the width and half the height, so the sizes passed in
    // should be even.
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < nHeight / 2; ++y)
            std::fill_n(pFrame->data[p] + y * pFrame->linesize[p], nWidth / 2, uint8_t(p == 1 ? 90 : 240));
    return pFrame;
}

// Makes 16-bit mono sound at 8000 samples per second, owned by the caller. The wave climbs from
// -10000 to 9000 and repeats every 20 samples, which is 400 Hz; a block of 320 holds 16 whole
// waves, so consecutive blocks join without a jump.
AVFrame* MakeSamples(int nCount)
{
    AVFrame* pFrame = av_frame_alloc();
    pFrame->format = AV_SAMPLE_FMT_S16;
    pFrame->sample_rate = 8000;
    pFrame->nb_samples = nCount;
    av_channel_layout_default(&pFrame->ch_layout, 1);
    av_frame_get_buffer(pFrame, 0);
    auto* pSamples = reinterpret_cast<int16_t*>(pFrame->data[0]);
    for (int i = 0; i < nCount; ++i)
        pSamples[i] = int16_t((i % 20) * 1000 - 10000);
    return pFrame;
}

// Each stream's length in seconds.
std::vector<double> StreamSeconds(const std::string& sPath)
{
    // Stays empty when the file can't be opened or its streams can't be read. A duration counts
    // ticks of the stream's time base: 8000 ticks of 1/8000 are 1 second.
    std::vector<double> vSeconds;
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, sPath.c_str(), nullptr, nullptr) < 0)
        return vSeconds;
    if (avformat_find_stream_info(pFormat, nullptr) >= 0)
        for (unsigned i = 0; i < pFormat->nb_streams; ++i)
            vSeconds.push_back(double(pFormat->streams[i]->duration) *
                               av_q2d(pFormat->streams[i]->time_base));
    avformat_close_input(&pFormat);
    return vSeconds;
}

class GFFmpegMovieRecorderTest : public TallyscopeTest
{
protected:
    // A preset left out keeps the recorder's default, which the first movie case expects to be
    // h264 and aac. The sound format must match what MakeSamples produces.
    GFFmpegMovieRecorder::SSettings Settings(const std::string& sName, const char* pVideo = nullptr,
                                             const char* pAudio = nullptr, bool bSound = false)
    {
        GFFmpegMovieRecorder::SSettings settings;
        settings.m_sPath = TempFolder() + sName;
        if (pVideo != nullptr)
            settings.m_pVideoPreset = SCaptureCompressionPreset::compressionOptionsWithIdentifier(pVideo);
        if (pAudio != nullptr)
            settings.m_pAudioPreset = SCaptureCompressionPreset::compressionOptionsWithIdentifier(pAudio);
        settings.m_bSound = bSound;
        settings.m_SoundFormat = GSoundInput::SFormat{8000, 1, AV_SAMPLE_FMT_S16};
        return settings;
    }
    // Pictures every 40 ms from an arbitrary clock reading, and with sound 320 samples after each.
    static void Feed(GFFmpegMovieRecorder& recorder, int nPictures, int nWidth, int nHeight, bool bSound,
                     bool bTextured = false)
    {
        // Picture 0 is stamped 1234.5 and picture 24 is stamped 1235.46. A sound block carries the
        // time 40 ms after its picture, when its 320 samples at 8000 per second are over. Frames
        // are freed right after each call, so the recorder can't rely on the caller's frame
        // afterwards.
        const double fStart = 1234.5;
        for (int k = 0; k < nPictures; ++k)
        {
            AVFrame* pPicture = MakePicture(nWidth, nHeight, k, bTextured);
            recorder.appendVideoFrame(*pPicture, fStart + k * 0.04);
            av_frame_free(&pPicture);
            if (bSound)
            {
                AVFrame* pSamples = MakeSamples(320);
                recorder.appendSamples(*pSamples, fStart + (k + 1) * 0.04);
                av_frame_free(&pSamples);
            }
        }
    }
};

// A null preset stands for the default, and a size of 0 for the size of the pictures fed in.
struct SMovieCase
{
    const char* m_pVideo;
    const char* m_pAudio;
    bool m_bSound;
    int m_nWidth;
    int m_nHeight;
    std::vector<std::string> m_Codecs;
};

TEST_F(GFFmpegMovieRecorderTest, RecordsPicturesAndSoundWithThePresetsAtTheRequestedSize)
{
    const std::vector<SMovieCase> vCases = {
        {nullptr, nullptr, true, 160, 120, {"h264", "aac"}},
        {"H264Video", nullptr, false, 0, 0, {"h264"}},
        {"MotionJPEGVideo", "LinearPCMAudio", true, 320, 240, {"mjpeg", "pcm_s16le"}},
        {"MotionJPEGVideo", "AACAudio", true, 81, 61, {"mjpeg", "aac"}},
    };
    int nCase = 0;
    for (const SMovieCase& c : vCases)
    {
        SCOPED_TRACE(nCase);
        GRecordingDelegate delegate;
        auto settings =
            Settings("movie" + std::to_string(nCase++) + ".mov", c.m_pVideo, c.m_pAudio, c.m_bSound);
        settings.m_nWidth = c.m_nWidth;
        settings.m_nHeight = c.m_nHeight;
        // Well above the second that is fed, so the limit must not be reported.
        settings.m_fMaximumDurationSeconds = 3.5;
        {
            // The inner block destroys the recorder before the results and the file are examined.
            // The delegate is declared outside it because it has to outlive the recorder.
            GFFmpegMovieRecorder recorder(settings, &delegate);
            Feed(recorder, 25, 320, 240, c.m_bSound);
            recorder.stop();
            ASSERT_TRUE(delegate.WaitForEnd());
            EXPECT_TRUE(recorder.isFinished());
        }
        EXPECT_EQ(delegate.m_nStarts, 1);
        EXPECT_FALSE(delegate.m_End.m_Error.has_value()) << delegate.m_End.m_Error->m_sDescription;
        // Measured from the first picture to the last, 24 steps of 40 ms. The file is 1.0 seconds
        // long because the last picture is shown for its 40 ms too.
        EXPECT_NEAR(delegate.m_End.m_fRecordedSeconds, 0.96, 1e-6);
        EXPECT_TRUE(delegate.m_vSoftLimits.empty());
        EXPECT_TRUE(delegate.m_vMustChange.empty());
        EXPECT_EQ(StreamCodecs(settings.m_sPath), c.m_Codecs);
        // The sound runs with the pictures: 25 blocks of 40 ms from the first picture.
        for (const double fStreamSeconds : StreamSeconds(settings.m_sPath))
            EXPECT_NEAR(fStreamSeconds, 1.0, 0.15);

        const auto pMovie = GFFmpegMovie::Open(settings.m_sPath);
        ASSERT_TRUE(pMovie);
        int32_t nWidth = 0;
        int32_t nHeight = 0;
        pMovie->GetTrackDimensions(&nWidth, &nHeight);
        // Sizes the encoders cannot take are made even.
        EXPECT_EQ(nWidth, c.m_nWidth == 0 ? 320 : c.m_nWidth - c.m_nWidth % 2);
        EXPECT_EQ(nHeight, c.m_nHeight == 0 ? 240 : c.m_nHeight - c.m_nHeight % 2);
        EXPECT_EQ(pMovie->GetFrameTimes().size(), 25u);
        const double fSeconds = double(pMovie->GetDurationTimeValue()) / pMovie->GetTimeScale();
        EXPECT_NEAR(fSeconds, 1.0, 0.05);
    }
}

TEST_F(GFFmpegMovieRecorderTest, MaximumDurationAsksTheDelegateAndFinishesTheFile)
{
    GRecordingDelegate delegate;
    auto settings = Settings("limit.mov");
    // Lies between the pictures at 1.00 and 1.04 seconds, so rounding can't shift the outcome:
    // pictures 0 to 25 are kept, 26 in all, and the delegate is asked at 1.0.
    settings.m_fMaximumDurationSeconds = 1.01;
    GFFmpegMovieRecorder recorder(settings, &delegate);
    Feed(recorder, 50, 64, 48, false);
    // Nothing calls stop here; the limit alone has to bring the end.
    ASSERT_TRUE(delegate.WaitForEnd());
    EXPECT_TRUE(recorder.isFinished());
    ASSERT_EQ(delegate.m_vSoftLimits.size(), 1u);
    EXPECT_NEAR(delegate.m_vSoftLimits[0], 1.0, 1e-6);
    // Reaching the limit is reported as an error, yet the file counts as finished successfully.
    // The two fields must be read together.
    ASSERT_TRUE(delegate.m_End.m_Error.has_value());
    EXPECT_TRUE(delegate.m_End.m_bFinishedSuccessfully);
    EXPECT_TRUE(delegate.m_vMustChange.empty());
    const auto pMovie = GFFmpegMovie::Open(settings.m_sPath);
    ASSERT_TRUE(pMovie);
    EXPECT_EQ(pMovie->GetFrameTimes().size(), 26u);
}

TEST_F(GFFmpegMovieRecorderTest, DelegateThatKeepsTheFileRecordsPastTheLimit)
{
    GRecordingDelegate delegate;
    delegate.m_bAnswerChange = false;
    auto settings = Settings("nolimit.mov");
    settings.m_fMaximumDurationSeconds = 0.5;
    GFFmpegMovieRecorder recorder(settings, &delegate);
    Feed(recorder, 30, 64, 48, false);
    recorder.stop();
    ASSERT_TRUE(delegate.WaitForEnd());
    // The pictures run on to 1.16 seconds, far past the limit of 0.5, but after the refusal the
    // delegate is not asked again.
    EXPECT_EQ(delegate.m_vSoftLimits.size(), 1u);
    EXPECT_FALSE(delegate.m_End.m_Error.has_value());
    const auto pMovie = GFFmpegMovie::Open(settings.m_sPath);
    ASSERT_TRUE(pMovie);
    EXPECT_EQ(pMovie->GetFrameTimes().size(), 30u);
}

TEST_F(GFFmpegMovieRecorderTest, FailedRecordingReportsItsErrorAndLeavesNoFile)
{
    struct SFailure
    {
        const char* m_pWhat;
        std::string m_sPath;
        int m_nPictures;
        bool m_bSourceFails;
        bool m_bDiskFull;
    };
    const std::vector<SFailure> vCases = {
        {"folder missing", TempFolder() + "missing/movie.mov", 5, false, false},
        {"no picture", TempFolder() + "empty.mov", 0, false, false},
        {"camera failed", TempFolder() + "unplugged.mov", 5, true, false},
        {"disk full", TempFolder() + "full.mov", 40, false, true},
    };
    for (const SFailure& c : vCases)
    {
        SCOPED_TRACE(c.m_pWhat);
        GRecordingDelegate delegate;
        auto settings = Settings("unused.mov", "MotionJPEGVideo");
        settings.m_sPath = c.m_sPath;
        {
            // Declared before the recorder and so destroyed after it: the limit still holds while
            // the recorder closes its file, and is gone before the next case. The textured
            // pictures make the file outgrow 16384 bytes.
            std::optional<StFileSizeLimit> limit;
            if (c.m_bDiskFull)
                limit.emplace(16384);
            GFFmpegMovieRecorder recorder(settings, &delegate);
            Feed(recorder, c.m_nPictures, 320, 240, false, true);
            // Five good pictures were fed before the camera fails, and even so no partial movie
            // may remain.
            if (c.m_bSourceFails)
                recorder.stopWithError("The camera went away.");
            else
                recorder.stop();
            ASSERT_TRUE(delegate.WaitForEnd());
        }
        ASSERT_TRUE(delegate.m_End.m_Error.has_value());
        EXPECT_FALSE(delegate.m_End.m_bFinishedSuccessfully);
        EXPECT_EQ(delegate.m_End.m_Error->m_sDomain, kCaptureErrorDomain);
        EXPECT_FALSE(delegate.m_End.m_Error->m_sDescription.empty());
        EXPECT_FALSE(std::filesystem::exists(c.m_sPath));
        // Checked after the recorder is destroyed, so a second report from its teardown would be
        // counted too.
        EXPECT_EQ(delegate.m_nFinishes, 1);
    }
}

TEST_F(GFFmpegMovieRecorderTest, PicturesAfterTheStopAreDropped)
{
    GRecordingDelegate delegate;
    auto settings = Settings("stopped.mov", "MotionJPEGVideo");
    GFFmpegMovieRecorder recorder(settings, &delegate);
    Feed(recorder, 10, 64, 48, false);
    recorder.stop();
    // Carries the same clock times as the first batch. None of these pictures may reach the file,
    // which keeps its 10, and sending them must not turn the end into an error.
    Feed(recorder, 10, 64, 48, false);
    ASSERT_TRUE(delegate.WaitForEnd());
    EXPECT_FALSE(delegate.m_End.m_Error.has_value());
    const auto pMovie = GFFmpegMovie::Open(settings.m_sPath);
    ASSERT_TRUE(pMovie);
    EXPECT_EQ(pMovie->GetFrameTimes().size(), 10u);
}
} // namespace
