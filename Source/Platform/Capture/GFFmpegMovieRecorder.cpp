/*
 * Records pictures and sound blocks into a movie file on a thread of its own. The append methods
 * put references to the caller's frames into a bounded queue, and record() takes them out in
 * order, scales the pictures, converts the sound through a filter graph, encodes both and writes
 * the packets. The encoders and the file's header wait for the first picture, whose time becomes
 * the movie's zero. A stop lets the queue run empty before the encoders are drained and the
 * trailer is written. The delegate is called from the recording thread.
 */
#include "Platform/Capture/GFFmpegMovieRecorder.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <filesystem>
#include <map>

namespace
{
// Pictures are timed in milliseconds: the capture's pictures come at the camera's pace, not a fixed rate.
constexpr AVRational kVideoTimeBase{1, 1000};

std::string ErrorText(int nError)
{
    char sBuffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, sBuffer, sizeof sBuffer);
    return sBuffer;
}

// Encoders that take planar pictures want even sizes.
int EvenSize(int n)
{
    // Rounds down to an even number but never below 2: 641 becomes 640, and 1 becomes 2.
    return std::max(2, n - n % 2);
}

// The result is null when no preset was chosen and the default identifier is not in the list;
// startMovie turns that into an error.
std::shared_ptr<const SCaptureCompressionPreset>
PresetOrDefault(const std::shared_ptr<const SCaptureCompressionPreset>& pPreset, const char* pDefaultID)
{
    if (pPreset)
        return pPreset;
    for (const auto& pRow : SCaptureCompressionPreset::allPresets())
        if (pRow->m_sIdentifier == pDefaultID)
            return pRow;
    return nullptr;
}
} // namespace

// Owns the FFmpeg objects of one recording. It lives on record()'s stack and is touched only by
// that thread, so it needs no lock, and its destructor cleans up whichever way record() ends.
struct GFFmpegMovieRecorder::SState
{
    AVFormatContext* m_pFormat = nullptr;
    bool m_bFileCreated = false;
    AVCodecContext* m_pVideo = nullptr;
    AVStream* m_pVideoStream = nullptr;
    AVCodecContext* m_pAudio = nullptr;
    AVStream* m_pAudioStream = nullptr;
    SwsContext* m_pScaler = nullptr;
    AVFilterGraph* m_pGraph = nullptr;
    AVFilterContext* m_pSoundSource = nullptr;
    AVFilterContext* m_pSoundSink = nullptr;
    AVPacket* m_pPacket = av_packet_alloc();
    AVFrame* m_pSoundOut = av_frame_alloc();
    bool m_bHeader = false;
    double m_fStart = 0;
    // Starts at -1 so that the first picture, at 0, passes the test for strictly rising
    // timestamps.
    int64_t m_nLastVideoPts = -1;
    double m_fRecorded = 0;
    bool m_bLimitIgnored = false;
    // Below zero until the first sound block has been placed; from then on it is the position, in
    // input samples, where the next block goes.
    int64_t m_nNextSamplePts = -1;
    bool m_bSoundFormatTraced = false;
    // A picture lasts until the next one: each waits, converted, until the next arrives or the end.
    AVFrame* m_pPendingPicture = nullptr;
    // In milliseconds. The starting value, about a thirtieth of a second, is used only when the
    // movie has a single picture and so no gap to measure.
    int64_t m_nLastGap = 33;
    // Durations by timestamp, since an encoder may hand out packets later than their pictures went
    // in, and in another order.
    std::map<int64_t, int64_t> m_VideoDurations;

    ~SState()
    {
        av_frame_free(&m_pPendingPicture);
        av_frame_free(&m_pSoundOut);
        av_packet_free(&m_pPacket);
        // Freeing the graph also frees the source and sink filters, just as the format context
        // further down frees its streams.
        avfilter_graph_free(&m_pGraph);
        sws_freeContext(m_pScaler);
        avcodec_free_context(&m_pAudio);
        avcodec_free_context(&m_pVideo);
        if (m_pFormat != nullptr)
        {
            // Freeing the format context does not close the file, so that comes first. After a
            // normal run record() has already closed it and pb is null.
            if (m_pFormat->pb != nullptr)
                avio_closep(&m_pFormat->pb);
            avformat_free_context(m_pFormat);
        }
    }

    // Sends a frame (null drains) and writes the packets that come out.
    bool Encode(AVCodecContext* pCodec, AVStream* pStream, AVFrame* pFrame, std::string* pError)
    {
        // A refused drain is no error: the encoder may have been drained already, and the loop
        // below then ends at once.
        if (avcodec_send_frame(pCodec, pFrame) < 0 && pFrame != nullptr)
        {
            *pError = "The movie's encoder refused a picture or sound.";
            return false;
        }
        for (;;)
        {
            const int nResult = avcodec_receive_packet(pCodec, m_pPacket);
            // EAGAIN means the encoder wants more input before it gives another packet; EOF means
            // it is fully drained.
            if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF)
                return true;
            if (nResult < 0)
            {
                *pError = "The movie could not be encoded: " + ErrorText(nResult);
                return false;
            }
            if (pCodec == m_pVideo)
            {
                // The lookup must come before the rescaling below, while the packet's timestamp is
                // still in the encoder's time base that the keys use.
                const auto it = m_VideoDurations.find(m_pPacket->pts);
                if (it != m_VideoDurations.end())
                {
                    m_pPacket->duration = it->second;
                    m_VideoDurations.erase(it);
                }
            }
            // The muxer may pick another time base for the stream when it writes the header, so
            // the two cannot be taken as equal.
            av_packet_rescale_ts(m_pPacket, pCodec->time_base, pStream->time_base);
            m_pPacket->stream_index = pStream->index;
            // This call takes over the packet's reference and leaves the packet blank, so it can
            // be used again without an unref.
            const int nWritten = av_interleaved_write_frame(m_pFormat, m_pPacket);
            // Output is buffered, so a failed write may show up only in pb->error and not in this
            // call's result.
            if (nWritten < 0 || m_pFormat->pb->error < 0)
            {
                *pError = "The movie file could not be written: " +
                          ErrorText(nWritten < 0 ? nWritten : m_pFormat->pb->error);
                return false;
            }
        }
    }

    // Sends the waiting picture, lasting until nNextPts (or as long as the one before at the end).
    bool SendPendingPicture(std::optional<int64_t> nNextPts, std::string* pError)
    {
        if (m_pPendingPicture == nullptr)
            return true;
        // With pictures at 100 and 140 the first lasts 40 ms. If the one at 140 is the last, no
        // next timestamp comes and it is given the same 40 ms.
        if (nNextPts)
            m_nLastGap = *nNextPts - m_pPendingPicture->pts;
        m_VideoDurations[m_pPendingPicture->pts] = m_nLastGap;
        const bool bSent = Encode(m_pVideo, m_pVideoStream, m_pPendingPicture, pError);
        // Freed whether or not encoding worked; the encoder holds its own reference to what it
        // still needs.
        av_frame_free(&m_pPendingPicture);
        return bSent;
    }
};

GFFmpegMovieRecorder::GFFmpegMovieRecorder(SSettings settings, Delegate* pDelegate)
    : m_Settings(std::move(settings)), m_pDelegate(pDelegate)
{
    // Started in the body, when the members that record() uses have been constructed.
    m_Thread = std::thread([this] { record(); });
}

// Blocks until the queued items are written and the file is finished. It must not run inside a
// delegate call, because the recording thread would then try to join itself. The delegate must
// stay alive until this returns.
GFFmpegMovieRecorder::~GFFmpegMovieRecorder()
{
    stop();
    if (m_Thread.joinable())
        m_Thread.join();
}

void GFFmpegMovieRecorder::appendVideoFrame(const AVFrame& frame, double fTimeSeconds)
{
    append(frame, fTimeSeconds, true);
}

void GFFmpegMovieRecorder::appendSamples(const AVFrame& samples, double fTimeSeconds)
{
    if (m_Settings.m_bSound)
        append(samples, fTimeSeconds, false);
}

void GFFmpegMovieRecorder::append(const AVFrame& frame, double fTimeSeconds, bool bVideo)
{
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        if (m_bStopRequested)
            return;
        // When the queue is full the new item is dropped, so the capture side is never held up by
        // a slow encoder. The count is guarded by the queue's lock and reported at the end.
        if (m_Queue.size() >= kQueueLimit)
        {
            ++m_nDropped;
            return;
        }
        // For reference-counted frames the clone shares the buffers instead of copying the pixels,
        // so the caller must not write into them afterwards.
        AVFrame* pCopy = av_frame_clone(&frame);
        if (pCopy == nullptr)
            return;
        m_Queue.push_back(SItem{pCopy, fTimeSeconds, bVideo});
    }
    m_QueueChanged.notify_one();
}

// Returns without waiting: items already queued are still recorded, later ones are refused.
void GFFmpegMovieRecorder::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        m_bStopRequested = true;
    }
    m_QueueChanged.notify_one();
}

void GFFmpegMovieRecorder::stopWithError(const std::string& sError)
{
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        // The first stop decides how the recording ends: an error that arrives after stop() or
        // after an earlier error is ignored. An empty message gets a text, because record()
        // recognises an error stop by a non-empty string.
        if (!m_bStopRequested && m_sStopError.empty())
            m_sStopError = sError.empty() ? "The camera stopped delivering pictures." : sError;
        m_bStopRequested = true;
    }
    m_QueueChanged.notify_one();
}

namespace
{
// The preset's encoder, with a context for it in *ppCodec; null, with the reason, when either cannot be had.
const AVCodec* NewEncoderContext(const SCaptureCompressionPreset& preset, AVCodecContext** ppCodec,
                                 std::string* pError)
{
    const AVCodec* pEncoder = avcodec_find_encoder_by_name(preset.m_sEncoder.c_str());
    if (pEncoder == nullptr)
    {
        *pError = "The installed FFmpeg has no encoder \"" + preset.m_sEncoder + "\" for " +
                  preset.m_sDisplayName + ".";
        return nullptr;
    }
    *ppCodec = avcodec_alloc_context3(pEncoder);
    // The context is stored straight in the caller's pointer, which belongs to SState, so the
    // error returns in the functions that follow need not free it.
    if (*ppCodec == nullptr)
    {
        *pError = "Out of memory preparing the movie's encoder.";
        return nullptr;
    }
    return pEncoder;
}

// Opens the set-up context and gives it a stream of the movie, in the encoder's time base.
bool OpenEncoderStream(AVFormatContext* pFormat, const SCaptureCompressionPreset& preset,
                       const AVCodec* pEncoder, AVCodecContext* pCodec, AVDictionary** ppOptions,
                       AVStream** ppStream, std::string* pError)
{
    // Some containers keep the codec's setup data in the file header instead of in the packets.
    // The encoder has to know this before it is opened.
    if ((pFormat->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int nOpened = avcodec_open2(pCodec, pEncoder, ppOptions);
    // The stream is added only once the encoder has opened, so a failed start leaves *ppStream
    // null.
    AVStream* pStream = *ppStream = nOpened < 0 ? nullptr : avformat_new_stream(pFormat, nullptr);
    if (pStream == nullptr || avcodec_parameters_from_context(pStream->codecpar, pCodec) < 0)
    {
        *pError = "The encoder for " + preset.m_sDisplayName + " did not start" +
                  (nOpened < 0 ? ": " + ErrorText(nOpened) : std::string("."));
        return false;
    }
    // Only a proposal to the muxer, which may replace it when the header is written.
    pStream->time_base = pCodec->time_base;
    return true;
}

bool OpenVideoEncoder(AVFormatContext* pFormat, const SCaptureCompressionPreset& preset, const AVFrame& first,
                      int nWidth, int nHeight, AVCodecContext** ppCodec, AVStream** ppStream,
                      std::string* pError)
{
    const AVCodec* pEncoder = NewEncoderContext(preset, ppCodec, pError);
    if (pEncoder == nullptr)
        return false;
    AVCodecContext* pCodec = *ppCodec;
    // Both sides must be positive for scaling; if either is 0, the movie takes the first picture's
    // size.
    const bool bScaled = nWidth > 0 && nHeight > 0;
    pCodec->width = EvenSize(bScaled ? nWidth : first.width);
    pCodec->height = EvenSize(bScaled ? nHeight : first.height);
    // The encoder's first listed format is used whatever the camera delivers, as the scaler
    // converts to it anyway.
    pCodec->pix_fmt = pEncoder->pix_fmts != nullptr ? pEncoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    pCodec->time_base = kVideoTimeBase;
    // A hint for the encoder only; the actual timing comes from the millisecond timestamps.
    pCodec->framerate = AVRational{30, 1};
    // Scaled pictures fill the size asked for, so their pixels are square.
    pCodec->sample_aspect_ratio =
        bScaled || first.sample_aspect_ratio.num <= 0 ? AVRational{1, 1} : first.sample_aspect_ratio;
    AVDictionary* pOptions = nullptr;
    if (preset.m_sEncoder == "libx264")
    {
        av_dict_set(&pOptions, "preset", "veryfast", 0);
        av_dict_set(&pOptions, "crf", "23", 0);
    }
    else if (preset.m_sEncoder == "mjpeg")
    {
        // Asks for a fixed quantizer of 3 instead of a bit rate; global_quality takes it in lambda
        // units, hence the factor.
        pCodec->flags |= AV_CODEC_FLAG_QSCALE;
        pCodec->global_quality = FF_QP2LAMBDA * 3;
        pCodec->color_range = AVCOL_RANGE_JPEG;
    }
    const bool bOpened = OpenEncoderStream(pFormat, preset, pEncoder, pCodec, &pOptions, ppStream, pError);
    av_dict_free(&pOptions);
    // The stream has an aspect field separate from the one in its codec parameters, so it is set
    // as well.
    if (bOpened)
        (*ppStream)->sample_aspect_ratio = pCodec->sample_aspect_ratio;
    return bOpened;
}

// Turns a channel count into the name of FFmpeg's default layout, as the filter arguments need it:
// 1 gives "mono" and 2 gives "stereo".
std::string LayoutText(int nChannels)
{
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, nChannels);
    char sText[64] = {};
    av_channel_layout_describe(&layout, sText, sizeof sText);
    av_channel_layout_uninit(&layout);
    return sText;
}

bool OpenAudioEncoder(AVFormatContext* pFormat, const SCaptureCompressionPreset& preset,
                      const GSoundInput::SFormat& input, AVCodecContext** ppCodec, AVStream** ppStream,
                      std::string* pError)
{
    const AVCodec* pEncoder = NewEncoderContext(preset, ppCodec, pError);
    if (pEncoder == nullptr)
        return false;
    AVCodecContext* pCodec = *ppCodec;
    if (input.m_nSampleRate <= 0 || input.m_nChannels <= 0)
    {
        *pError = "The sound input's form cannot be recorded.";
        return false;
    }
    pCodec->sample_fmt = pEncoder->sample_fmts != nullptr ? pEncoder->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    int nRate = input.m_nSampleRate;
    if (pEncoder->supported_samplerates != nullptr)
    {
        bool bSupported = false;
        int nBest = 0;
        // The list ends with 0. A rate the encoder supports is kept; otherwise the highest one up
        // to 48000 is taken, or the first listed if they are all higher. With 44100, 48000 and
        // 96000 on offer, an input of 50000 is recorded at 48000.
        for (const int* pRate = pEncoder->supported_samplerates; *pRate != 0; ++pRate)
        {
            bSupported = bSupported || *pRate == nRate;
            if (*pRate <= 48000 && *pRate > nBest)
                nBest = *pRate;
        }
        if (!bSupported)
            nRate = nBest > 0 ? nBest : pEncoder->supported_samplerates[0];
    }
    pCodec->sample_rate = nRate;
    // At most stereo is recorded; an input with six channels is mixed down to two by the sound
    // graph.
    av_channel_layout_default(&pCodec->ch_layout, std::min(input.m_nChannels, 2));
    // One tick is one sample, so sound timestamps are plain sample counts.
    pCodec->time_base = AVRational{1, nRate};
    if (preset.m_sEncoder == "aac")
        pCodec->bit_rate = 128000;
    return OpenEncoderStream(pFormat, preset, pEncoder, pCodec, nullptr, ppStream, pError);
}

// abuffer → aformat → abuffersink: the input's samples in the encoder's form, in blocks of its frame size.
bool OpenSoundGraph(const GSoundInput::SFormat& input, const AVCodecContext* pCodec, AVFilterGraph** ppGraph,
                    AVFilterContext** ppSource, AVFilterContext** ppSink, std::string* pError)
{
    *pError = "The sound cannot be converted for the movie's encoder.";
    AVFilterGraph* pGraph = *ppGraph = avfilter_graph_alloc();
    const char* pInFormat = av_get_sample_fmt_name(AVSampleFormat(input.m_nSampleFormat));
    const char* pOutFormat = av_get_sample_fmt_name(pCodec->sample_fmt);
    if (pGraph == nullptr || pInFormat == nullptr || pOutFormat == nullptr)
        return false;
    // The source must be told exactly what it will be fed, which is why writeSound leaves out
    // blocks of another form.
    const std::string sSource = "time_base=1/" + std::to_string(input.m_nSampleRate) +
                                ":sample_rate=" + std::to_string(input.m_nSampleRate) +
                                ":sample_fmt=" + pInFormat +
                                ":channel_layout=" + LayoutText(input.m_nChannels);
    const std::string sFormat = std::string("sample_fmts=") + pOutFormat +
                                ":sample_rates=" + std::to_string(pCodec->sample_rate) +
                                ":channel_layouts=" + LayoutText(pCodec->ch_layout.nb_channels);
    AVFilterContext* pConvert = nullptr;
    if (avfilter_graph_create_filter(ppSource, avfilter_get_by_name("abuffer"), "in", sSource.c_str(),
                                     nullptr, pGraph) < 0 ||
        avfilter_graph_create_filter(&pConvert, avfilter_get_by_name("aformat"), "convert", sFormat.c_str(),
                                     nullptr, pGraph) < 0 ||
        avfilter_graph_create_filter(ppSink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                     pGraph) < 0 ||
        avfilter_link(*ppSource, 0, pConvert, 0) < 0 || avfilter_link(pConvert, 0, *ppSink, 0) < 0 ||
        avfilter_graph_config(pGraph, nullptr) < 0)
        return false;
    // An encoder with a fixed frame size takes blocks of just that many samples. The sink regroups
    // the input's blocks to fit, and may give a shorter one at the very end.
    if (pCodec->frame_size > 0 && (pCodec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) == 0)
        av_buffersink_set_frame_size(*ppSink, unsigned(pCodec->frame_size));
    // The message was set ahead for the early returns. It has to go on success, because record()
    // treats any text left at the end as a failure.
    pError->clear();
    return true;
}
} // namespace

// The thread's whole life: create the file, handle queued items until a stop, a failure or the
// duration limit, then drain, close and report. The lambdas return false for a failure and leave
// its reason in sError, which the end of the method hands to the delegate.
void GFFmpegMovieRecorder::record()
{
    SState state;
    SEnd end;
    std::string sError;
    enum class EStop
    {
        // Also the value while recording runs: the main loop goes on as long as it is set, and a
        // plain stop leaves through a break.
        kRequested,
        kFailed,
        kLimit
    } eStop = EStop::kRequested;
    const auto pVideoPreset = PresetOrDefault(m_Settings.m_pVideoPreset, kCaptureDefaultVideoPresetID);
    const auto pAudioPreset = PresetOrDefault(m_Settings.m_pAudioPreset, kCaptureDefaultAudioPresetID);

    // Moves the converted sound that is ready from the graph to the encoder. It must follow each
    // feeding of the source, including the final null one.
    auto pullSound = [&state, &sError]() -> bool
    {
        for (;;)
        {
            const int nGot = av_buffersink_get_frame(state.m_pSoundSink, state.m_pSoundOut);
            if (nGot == AVERROR(EAGAIN) || nGot == AVERROR_EOF)
                return true;
            if (nGot < 0)
            {
                sError = "The sound could not be converted: " + ErrorText(nGot);
                return false;
            }
            // The sink counts in its own time base, which need not be the encoder's.
            state.m_pSoundOut->pts =
                av_rescale_q(state.m_pSoundOut->pts, av_buffersink_get_time_base(state.m_pSoundSink),
                             state.m_pAudio->time_base);
            const bool bEncoded =
                state.Encode(state.m_pAudio, state.m_pAudioStream, state.m_pSoundOut, &sError);
            // The same frame is filled again on the next round, so its buffers have to be released
            // first.
            av_frame_unref(state.m_pSoundOut);
            if (!bEncoded)
                return false;
        }
    };

    // The header goes out with the first picture, whose size the video stream takes.
    auto startMovie = [&](const AVFrame& first, double fTime) -> bool
    {
        if (pVideoPreset == nullptr)
        {
            sError = "No video compression preset is available.";
            return false;
        }
        if (!OpenVideoEncoder(state.m_pFormat, *pVideoPreset, first, m_Settings.m_nWidth,
                              m_Settings.m_nHeight, &state.m_pVideo, &state.m_pVideoStream, &sError))
            return false;
        // Sound gets its stream now, even if no block has arrived yet, because streams cannot be
        // added once the header is written.
        if (m_Settings.m_bSound)
        {
            if (pAudioPreset == nullptr)
            {
                sError = "No audio compression preset is available.";
                return false;
            }
            if (!OpenAudioEncoder(state.m_pFormat, *pAudioPreset, m_Settings.m_SoundFormat, &state.m_pAudio,
                                  &state.m_pAudioStream, &sError) ||
                !OpenSoundGraph(m_Settings.m_SoundFormat, state.m_pAudio, &state.m_pGraph,
                                &state.m_pSoundSource, &state.m_pSoundSink, &sError))
                return false;
        }
        const int nHeader = avformat_write_header(state.m_pFormat, nullptr);
        if (nHeader < 0)
        {
            sError = "The movie file's header could not be written: " + ErrorText(nHeader);
            return false;
        }
        state.m_bHeader = true;
        // Later picture and sound times are taken relative to this, so the first picture lands at
        // 0.
        state.m_fStart = fTime;
        m_pDelegate->recorderDidStartRecording();
        return true;
    };

    auto writePicture = [&](AVFrame* pFrame, double fTime) -> bool
    {
        if (!state.m_bHeader && !startMovie(*pFrame, fTime))
            return false;
        const double fSeconds = fTime - state.m_fStart;
        if (m_Settings.m_fMaximumDurationSeconds > 0 && !state.m_bLimitIgnored &&
            fSeconds > m_Settings.m_fMaximumDurationSeconds)
        {
            // The delegate is asked once, at the first picture beyond the limit. If it agrees,
            // this picture is left out and the movie ends; if it declines, the limit is ignored
            // for the rest of the recording.
            if (m_pDelegate->recorderShouldChangeOutputFile(state.m_fRecorded))
            {
                eStop = EStop::kLimit;
                // True, because reaching the limit is no failure; the loop ends through eStop and
                // the movie is finished as usual.
                return true;
            }
            state.m_bLimitIgnored = true;
        }
        const int64_t nPts = std::llround(fSeconds * kVideoTimeBase.den);
        // Pictures that fall on the same millisecond as the last one, or before it, are skipped
        // without an error: 0.0401 s and 0.0404 s both give 40, and timestamps must rise strictly.
        if (nPts <= state.m_nLastVideoPts)
            return true;
        AVCodecContext* pCodec = state.m_pVideo;
        AVFrame* pOut = av_frame_alloc();
        if (pOut == nullptr)
        {
            sError = "Out of memory recording the movie.";
            return false;
        }
        pOut->format = pCodec->pix_fmt;
        pOut->width = pCodec->width;
        pOut->height = pCodec->height;
        // The scaler is reused while the picture's size and format stay the same and rebuilt when
        // they change, so a camera that switches size in mid-recording still fits the movie.
        state.m_pScaler = sws_getCachedContext(state.m_pScaler, pFrame->width, pFrame->height,
                                               AVPixelFormat(pFrame->format), pCodec->width, pCodec->height,
                                               pCodec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
        bool bWritten = false;
        if (state.m_pScaler == nullptr || av_frame_get_buffer(pOut, 0) < 0)
            sError = "The camera's pictures cannot be converted for the movie.";
        else
        {
            sws_scale(state.m_pScaler, pFrame->data, pFrame->linesize, 0, pFrame->height, pOut->data,
                      pOut->linesize);
            pOut->pts = nPts;
            pOut->sample_aspect_ratio = pCodec->sample_aspect_ratio;
            // The new picture's timestamp settles how long the waiting one lasts, so that one is
            // encoded now and the new one takes its place.
            bWritten = state.SendPendingPicture(nPts, &sError);
            state.m_pPendingPicture = pOut;
            // Ownership has gone to the state; with the pointer null, the free below does nothing.
            pOut = nullptr;
        }
        av_frame_free(&pOut);
        if (bWritten)
        {
            state.m_nLastVideoPts = nPts;
            // The start time of the latest picture, without the time it stays on screen. It is
            // what the delegate is told at the limit and at the end.
            state.m_fRecorded = fSeconds;
        }
        return bWritten;
    };

    auto writeSound = [&](AVFrame* pFrame, double fTime) -> bool
    {
        // Sound before the first picture has no place in the movie.
        if (!state.m_bHeader || state.m_pSoundSource == nullptr)
            return true;
        const GSoundInput::SFormat& format = m_Settings.m_SoundFormat;
        if (pFrame->sample_rate != format.m_nSampleRate || pFrame->format != format.m_nSampleFormat ||
            pFrame->ch_layout.nb_channels != format.m_nChannels)
        {
            if (!state.m_bSoundFormatTraced)
                GUtils::Trace(L"Sound of another form than the input's was left out of the movie.");
            state.m_bSoundFormatTraced = true;
            return true;
        }
        // Only the first block is placed by its time. At 48000 samples a second, a block of 1024
        // that ends at 0.5 s ends at sample 24000 and so starts at 22976. A start before the
        // movie's zero is moved to 0.
        if (state.m_nNextSamplePts < 0)
        {
            // The block was decoded at its end: it began its length earlier.
            const int64_t nEnd = std::llround((fTime - state.m_fStart) * format.m_nSampleRate);
            state.m_nNextSamplePts = std::max<int64_t>(0, nEnd - pFrame->nb_samples);
        }
        // Later blocks follow on by sample count, so jitter in their arrival times makes no gaps
        // or overlaps.
        pFrame->pts = state.m_nNextSamplePts;
        state.m_nNextSamplePts += pFrame->nb_samples;
        // The source takes over the frame's reference and leaves the frame blank; the main loop
        // still frees the frame itself.
        if (av_buffersrc_add_frame(state.m_pSoundSource, pFrame) < 0)
        {
            sError = "The sound could not be converted for the movie.";
            return false;
        }
        return pullSound();
    };

    // The file is created at once, so that a path that cannot be written fails before any picture.
    const std::string& sPath = m_Settings.m_sPath;
    // The container is fixed here and does not depend on the path's extension.
    int nCreated = avformat_alloc_output_context2(&state.m_pFormat, nullptr, "mov", sPath.c_str());
    if (nCreated >= 0)
        nCreated = avio_open(&state.m_pFormat->pb, sPath.c_str(), AVIO_FLAG_WRITE);
    bool bFailed = nCreated < 0;
    if (bFailed)
        sError = "The movie file \"" + sPath + "\" could not be created: " + ErrorText(nCreated);
    // Remembered so that a failed recording deletes only a file it opened itself.
    state.m_bFileCreated = !bFailed;

    while (!bFailed && eStop == EStop::kRequested)
    {
        SItem item;
        {
            std::unique_lock<std::mutex> lock(m_QueueLock);
            m_QueueChanged.wait(lock, [this] { return !m_Queue.empty() || m_bStopRequested; });
            // An empty queue here means that a stop was requested. Items still queued are handled
            // first, so a stop, even one with an error, does not cut them off.
            if (m_Queue.empty())
            {
                if (!m_sStopError.empty())
                {
                    sError = m_sStopError;
                    eStop = EStop::kFailed;
                }
                break;
            }
            // The frame now belongs to this thread and is freed below, after it has been written
            // or skipped.
            item = m_Queue.front();
            m_Queue.pop_front();
        }
        const bool bWritten = item.m_bVideo ? writePicture(item.m_pFrame, item.m_fTime)
                                            : writeSound(item.m_pFrame, item.m_fTime);
        av_frame_free(&item.m_pFrame);
        bFailed = !bWritten;
    }
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        // After a failure or the limit nobody has called stop(), so appends have to be refused
        // here, or they would fill a queue that is no longer read.
        m_bStopRequested = true;
        for (SItem& item : m_Queue)
            av_frame_free(&item.m_pFrame);
        m_Queue.clear();
        // The encoder fell behind the camera: the movie lacks these pictures or sounds.
        if (m_nDropped > 0)
            GUtils::Trace(L"Movie recording dropped " + std::to_wstring(m_nDropped) +
                          L" pictures or sound blocks that found its queue full.");
    }
    // The delegate hears of the failure before the file is closed and removed; the final report
    // follows at the end.
    if (bFailed || eStop == EStop::kFailed)
        m_pDelegate->recorderMustChangeOutputFile(SCaptureError::Platform(sError));

    // Finishing: drain the encoders, write the trailer, close the file.
    if (!bFailed && eStop != EStop::kFailed)
    {
        // The header is written with the first picture, so without it there is no movie to finish,
        // and the recording counts as failed.
        if (!state.m_bHeader)
        {
            sError = "No picture reached the movie.";
            bFailed = true;
        }
        else
        {
            bool bDrained = true;
            // The order matters: a null frame flushes the graph, pullSound passes its last samples
            // to the encoder, and only then is the encoder drained, since it accepts nothing
            // afterwards.
            if (state.m_pSoundSource != nullptr)
                bDrained = av_buffersrc_add_frame(state.m_pSoundSource, nullptr) >= 0 && pullSound() &&
                           state.Encode(state.m_pAudio, state.m_pAudioStream, nullptr, &sError);
            // The last picture is still waiting for a successor; it has to be sent before the
            // video encoder is drained.
            bDrained = bDrained && state.SendPendingPicture(std::nullopt, &sError) &&
                       state.Encode(state.m_pVideo, state.m_pVideoStream, nullptr, &sError);
            // The trailer is written only after both encoders have given up their packets; if
            // draining failed, sError already holds the reason.
            const int nTrailer = bDrained ? av_write_trailer(state.m_pFormat) : 0;
            if (bDrained && (nTrailer < 0 || state.m_pFormat->pb->error < 0))
                sError = "The movie file could not be finished: " +
                         ErrorText(nTrailer < 0 ? nTrailer : state.m_pFormat->pb->error);
            bFailed = !bDrained || !sError.empty();
        }
    }
    // Closed here rather than left to SState, because closing flushes the buffer and can still
    // fail, and because the file should be closed before it is removed.
    if (state.m_pFormat != nullptr && state.m_pFormat->pb != nullptr)
    {
        const int nClosed = avio_closep(&state.m_pFormat->pb);
        // An error while closing does not replace the reason of an earlier failure.
        if (nClosed < 0 && !bFailed && eStop != EStop::kFailed)
        {
            sError = "The movie file could not be closed: " + ErrorText(nClosed);
            bFailed = true;
        }
    }
    end.m_fRecordedSeconds = state.m_fRecorded;
    if (bFailed || eStop == EStop::kFailed)
    {
        end.m_Error = SCaptureError::Platform(sError);
        end.m_bFinishedSuccessfully = false;
        if (state.m_bFileCreated)
        {
            std::error_code removed;
            // The overload with an error code does not throw, so a file that cannot be removed
            // does not disturb the report.
            std::filesystem::remove(sPath, removed);
        }
        GUtils::Trace(L"Movie recording failed: " + GTextUtils::ConvertUTF8StringToUTF16WideString(sError));
    }
    else if (eStop == EStop::kLimit)
        end.m_Error = SCaptureError::Platform("The movie reached its maximum duration.");
    // Set before the last delegate call, so the flag is already true when the delegate hears of
    // the end.
    m_bFinished = true;
    m_pDelegate->recorderDidFinishRecording(end);
}
