// A generated 1280 x 720 movie of 300 frames (MPEG-4 part 2 with B-frames): stepping through every frame into
// a Cairo image beside a bare decode plus conversion loop over the same file (target within 1.2x), the
// frame table beside a bare packet-reading loop (target within 1.1x), and the movie page object stepping
// with an analysis of two series of 300 points and a centre-of-mass linkage, each frame drawn with its
// marks queried and drawn, beside the bare decode loop (target within 1.3x), in the same run.
#include "Base/GTextUtils.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoAnalysis.h"
#include "Video/VAPointSeriesLinkage.h"

#include "BenchFolder.h"
#include "BenchPage.h"

#include <benchmark/benchmark.h>

// The FFmpeg headers are plain C, and without C linkage the calls below would not link.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cairo.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Written into the movie and then checked by each benchmark, so a run that skips or repeats a
// frame aborts instead of reporting a time for different work.
constexpr int kFrames = 300;

const std::string& MoviePath()
{
    // The movie is written on the first call, and later calls return the same path, so the
    // benchmarks all read one file.
    static const std::string sPath = []
    {
        STestMovie movie;
        movie.m_sPath = BenchFolder("VideoBench") + "movie.mp4";
        movie.m_nFrames = kFrames;
        movie.m_nWidth = 1280;
        movie.m_nHeight = 720;
        movie.m_nFrameRate = 30;
        movie.m_bTextured = true;
        if (!WriteTestMovie(movie).m_bWritten)
            std::abort();
        return movie.m_sPath;
    }();
    return sPath;
}

// Steps until the movie stops moving instead of counting to a known end. With 300 frames, 299
// steps change the time and the 300th leaves it as it was, which ends the pass after 300 pictures.
void BM_StepThroughEveryFrame(benchmark::State& state)
{
    av_log_set_level(AV_LOG_ERROR);
    const auto pMovie = GFFmpegMovie::Open(MoviePath());
    if (pMovie == nullptr)
        std::abort();
    for (auto _ : state)
    {
        pMovie->SetCurrentTimeValue(0);
        int nFrames = 0;
        for (;;)
        {
            cairo_surface_t* pPicture = pMovie->CopyCurrentFrame();
            benchmark::DoNotOptimize(pPicture);
            // The copied surface belongs to the caller, so it is released for each frame.
            // Otherwise a pass would keep 300 full-size pictures in memory.
            cairo_surface_destroy(pPicture);
            ++nFrames;
            // The time must be read before the step, since an unchanged time is the only sign of
            // the last frame.
            const int64_t nBefore = pMovie->GetCurrentTimeValue();
            pMovie->StepForward();
            if (pMovie->GetCurrentTimeValue() == nBefore)
                break;
        }
        if (nFrames != kFrames)
            std::abort();
    }
}
BENCHMARK(BM_StepThroughEveryFrame)->Unit(benchmark::kMillisecond);

// The baseline: decode every packet and convert each picture into one reused buffer.
void BM_BareDecodeAndScale(benchmark::State& state)
{
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, MoviePath().c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(pFormat, nullptr) < 0)
        std::abort();
    const AVCodec* pDecoder = nullptr;
    // Also fills pDecoder with the decoder that suits the chosen stream, which the codec context
    // is then built on.
    const int nStream = av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &pDecoder, 0);
    AVCodecContext* pCodec = avcodec_alloc_context3(pDecoder);
    avcodec_parameters_to_context(pCodec, pFormat->streams[nStream]->codecpar);
    if (avcodec_open2(pCodec, pDecoder, nullptr) < 0)
        std::abort();
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    SwsContext* pScaler = nullptr;
    // Four bytes per BGRA pixel, 1280 x 720 x 4 = 3,686,400 bytes. The size comes from the codec
    // context, while the conversion writes by the size of each frame, so the two have to agree.
    std::vector<uint8_t> vPixels(size_t(pCodec->width) * pCodec->height * 4);
    for (auto _ : state)
    {
        // Each pass starts from the beginning of the file. The flush is needed as well: the
        // previous pass ended by draining the decoder, which then takes no more packets until it
        // is flushed.
        av_seek_frame(pFormat, nStream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(pCodec);
        int nFrames = 0;
        auto Receive = [&]
        {
            // One packet may yield no picture or several, because B-frames make the decoder hold
            // pictures back for reordering. The loop therefore takes whatever is ready, which also
            // makes room for the next packet.
            while (avcodec_receive_frame(pCodec, pFrame) == 0)
            {
                // Returns the same context while size and format stay the same and replaces it
                // otherwise, so the result has to be stored back. The first call starts from null
                // and creates it.
                pScaler = sws_getCachedContext(pScaler, pFrame->width, pFrame->height,
                                               AVPixelFormat(pFrame->format), pFrame->width, pFrame->height,
                                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                // BGRA is a packed format: only the first plane is used, with a stride of 1280 x 4
                // = 5120 bytes.
                uint8_t* aPlanes[4] = {vPixels.data(), nullptr, nullptr, nullptr};
                int aStrides[4] = {pFrame->width * 4, 0, 0, 0};
                sws_scale(pScaler, pFrame->data, pFrame->linesize, 0, pFrame->height, aPlanes, aStrides);
                benchmark::DoNotOptimize(vPixels.data());
                av_frame_unref(pFrame);
                ++nFrames;
            }
        };
        while (av_read_frame(pFormat, pPacket) >= 0)
        {
            // Packets of other streams are not decoded, but they are still released below, as each
            // packet read holds a reference.
            if (pPacket->stream_index == nStream)
                avcodec_send_packet(pCodec, pPacket);
            av_packet_unref(pPacket);
            Receive();
        }
        // A null packet tells the decoder that the input has ended, so it hands out the pictures
        // it still holds. Without it those last pictures would be missing and the count would fall
        // short of 300.
        avcodec_send_packet(pCodec, nullptr);
        Receive();
        if (nFrames != kFrames)
            std::abort();
    }
    sws_freeContext(pScaler);
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    avcodec_free_context(&pCodec);
    avformat_close_input(&pFormat);
}
BENCHMARK(BM_BareDecodeAndScale)->Unit(benchmark::kMillisecond);

// The movie object on the shared page, its analysis marked on every frame in two series and linked.
GUIQuickTimeMovie* AnalysedMovie()
{
    static GUIQuickTimeMovie* pMovie = []
    {
        // Static because the backend is registered by address and has to outlive this initialiser.
        // It is registered before the movie is loaded.
        static GFFmpegMovieBackend backend;
        GMovieBackend::Set(&backend);
        GPage* pPage = SharedBenchPage();
        // Called only for its effect, so that the shared world is there before the analysis is
        // made.
        SharedBenchWorld();
        auto* pObject = new GUIQuickTimeMovie(pPage);
        pPage->InsertObject(pObject, 0, false);
        pObject->m_sFilePath = GTextUtils::ConvertUTF8StringToUTF16WideString(MoviePath());
        // One page unit for each 72 pixels: 1280 / 72.0 is about 17.78 and 720 / 72.0 is 10, which
        // keeps the movie's proportions.
        pObject->SetXBounds(GRealRect(0, 0, 1280 / 72.0, 720 / 72.0));
        if (!pObject->LoadQTObject(nullptr, false))
            std::abort();
        pObject->OSSetupMoviePlayerAndControls();
        auto* pAnalysis = GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard);
        pAnalysis->DefineStates();
        pAnalysis->Reset();
        pAnalysis->SetOwner(pObject);
        pAnalysis->SetVideoAnalysisType(kVideoAnalysisStandard);
        pAnalysis->m_bShowTrails = false;
        // The analysis is fully set up before the movie's smart pointer takes it over. pAnalysis
        // stays usable below as a plain pointer.
        pObject->m_pVideoAnalysis.reset(pAnalysis);
        for (uint64_t nSeries = 0; nSeries < 2; ++nSeries)
        {
            // Only the second round adds a series, so the first one relies on the analysis already
            // having one.
            if (nSeries > 0)
                pAnalysis->AddVAPointSeries();
            pAnalysis->m_nActiveSeries = nSeries;
            // Each series starts again at the first frame. The loop below never steps the movie
            // itself and leaves moving on to TryAddVAPoint. The points run from x = 1.0 to 1.0 +
            // 299 x 0.05 = 15.95, at y = 2 for the first series and y = 5 for the second.
            pObject->m_pMoviePlayer->AdvanceMovieToTimeValueTime(0);
            for (int nFrame = 0; nFrame < kFrames; ++nFrame)
                pAnalysis->TryAddVAPoint(SRealPoint{1.0 + nFrame * 0.05, 2.0 + 3.0 * nSeries});
        }
        auto* pLinkage = new VAPointSeriesLinkage(pAnalysis);
        // The linkage names its inputs by their column ID pairs, so both series must exist by now.
        // Each gets the same factor, and the result series is made only after the inputs are in.
        for (const VAPointSeries& series : pAnalysis->m_vPointSeries)
            pLinkage->AddInputSeries(StdIDXYPair{series.m_nXColumnID, series.m_nYColumnID}, 1.0);
        pLinkage->m_sName = pLinkage->m_sShortName = L"CM";
        pAnalysis->m_vLinkages.push_back(pLinkage);
        pLinkage->UpdateOrCreateResultSeries();
        return pObject;
    }();
    return pMovie;
}

void BM_StepWithAnalysisMarks(benchmark::State& state)
{
    av_log_set_level(AV_LOG_ERROR);
    GUIQuickTimeMovie* pMovie = AnalysedMovie();
    auto pTarget = GXDrawingTarget::MakeImage(1280, 720);
    // Grows by 3 for each frame, so by 900 for each pass. The check after the loop would catch a
    // frame whose marks were not there.
    size_t nMarks = 0;
    for (auto _ : state)
    {
        pMovie->m_pMoviePlayer->AdvanceMovieToTimeValueTime(0);
        for (int nFrame = 0; nFrame < kFrames; ++nFrame)
        {
            pMovie->XDrawSelf(pTarget->GetContext());
            pMovie->XDrawAfterCachedBitmap(pTarget->GetContext());
            nMarks += pMovie->m_pVideoAnalysis->GetNumPointLists();
            pMovie->NextFrame();
        }
        // The loop asks for 300 steps but only 299 can move, so the last one must leave the movie
        // on frame index 299.
        if (pMovie->GetFrameCountAtCurrent() != kFrames - 1)
            std::abort();
    }
    // Each frame shows the marks of its two series and of the linkage.
    if (nMarks != size_t(state.iterations()) * kFrames * 3)
        std::abort();
}
BENCHMARK(BM_StepWithAnalysisMarks)->Unit(benchmark::kMillisecond);

void BM_FrameTable(benchmark::State& state)
{
    av_log_set_level(AV_LOG_ERROR);
    for (auto _ : state)
    {
        // Opened anew in each iteration, so no frame table is carried over from an earlier one.
        // Opening and closing the file are timed here as they are in the packet loop.
        const auto pMovie = GFFmpegMovie::Open(MoviePath());
        if (pMovie == nullptr || pMovie->GetFrameTimes().size() != size_t(kFrames))
            std::abort();
    }
}
BENCHMARK(BM_FrameTable)->Unit(benchmark::kMicrosecond);

// The baseline: open the file and read every packet's time.
void BM_BarePacketReading(benchmark::State& state)
{
    av_log_set_level(AV_LOG_ERROR);
    for (auto _ : state)
    {
        AVFormatContext* pFormat = nullptr;
        if (avformat_open_input(&pFormat, MoviePath().c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(pFormat, nullptr) < 0)
            std::abort();
        AVPacket* pPacket = av_packet_alloc();
        std::vector<int64_t> vPts;
        while (av_read_frame(pFormat, pPacket) >= 0)
        {
            // Packets are taken from every stream and in stored order, which with B-frames is not
            // display order. The count matches 300 only because the file holds one packet per
            // frame and nothing else.
            vPts.push_back(pPacket->pts);
            av_packet_unref(pPacket);
        }
        benchmark::DoNotOptimize(vPts.data());
        av_packet_free(&pPacket);
        avformat_close_input(&pFormat);
        if (vPts.size() != size_t(kFrames))
            std::abort();
    }
}
BENCHMARK(BM_BarePacketReading)->Unit(benchmark::kMicrosecond);
} // namespace
