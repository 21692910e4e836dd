/*
 * Opens a capture device through FFmpeg and decodes its video stream picture by picture. Open sets
 * a deadline and an interrupt callback before FFmpeg can first block; the two read methods then
 * set a new deadline, open the decoder if there is none yet, and feed it packets until a picture
 * comes out, time runs out or Interrupt is called. One flag ends FFmpeg's blocking calls, the
 * decode loop and the pacing wait, and it stays set until ResumeAfterInterrupt clears it. The
 * deadline, decoder and pacing state have no lock, so reads belong on one thread, while Interrupt
 * may come from another.
 */
#include "Platform/Capture/GFFmpegCaptureStream.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <mutex>
#include <string>

namespace
{
std::string ErrorText(int nError)
{
    char sBuffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, sBuffer, sizeof sBuffer);
    return sBuffer;
}

std::chrono::steady_clock::time_point DeadlineAfter(double fSeconds)
{
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(fSeconds));
}
} // namespace

GFFmpegCaptureStream::GFFmpegCaptureStream() = default;

GFFmpegCaptureStream::~GFFmpegCaptureStream()
{
    avcodec_free_context(&m_pDecoder);
    avformat_close_input(&m_pFormat);
}

// FFmpeg polls this while it blocks, and a result of 1 makes the blocked call give up with an
// error. It runs inside Open and av_read_frame, so it must stay quick and must not take a lock.
int GFFmpegCaptureStream::InterruptCallback(void* pOpaque)
{
    const auto* pStream = static_cast<const GFFmpegCaptureStream*>(pOpaque);
    return pStream->m_bInterrupted || std::chrono::steady_clock::now() >= pStream->m_Deadline ? 1 : 0;
}

std::unique_ptr<GFFmpegCaptureStream> GFFmpegCaptureStream::Open(const std::string& sInputFormat,
                                                                 const std::string& sURL,
                                                                 const Options& options,
                                                                 double fTimeoutSeconds, std::string* pError)
{
    static std::once_flag s_Registered;
    // Device formats can be looked up by name only after this registration, which is needed once
    // per process.
    std::call_once(s_Registered, [] { avdevice_register_all(); });
    const AVInputFormat* pInputFormat = av_find_input_format(sInputFormat.c_str());
    if (pInputFormat == nullptr)
    {
        if (pError != nullptr)
            *pError = "The capture input \"" + sInputFormat + "\" is not available.";
        return nullptr;
    }
    std::unique_ptr<GFFmpegCaptureStream> pStream(new GFFmpegCaptureStream());
    pStream->m_bPaced = sInputFormat == "lavfi";
    pStream->m_Deadline = DeadlineAfter(fTimeoutSeconds);
    // The context is allocated here rather than by avformat_open_input, so that the callback is
    // already in place while the device is being opened.
    pStream->m_pFormat = avformat_alloc_context();
    if (pStream->m_pFormat == nullptr)
    {
        if (pError != nullptr)
            *pError = "Out of memory opening the camera.";
        return nullptr;
    }
    pStream->m_pFormat->interrupt_callback.callback = &GFFmpegCaptureStream::InterruptCallback;
    // The raw pointer stays valid when the unique_ptr is handed to the caller, because the stream
    // object itself does not move.
    pStream->m_pFormat->interrupt_callback.opaque = pStream.get();
    AVDictionary* pOptions = nullptr;
    for (const auto& [sKey, sValue] : options)
        av_dict_set(&pOptions, sKey.c_str(), sValue.c_str(), 0);
    // On failure FFmpeg frees the context itself.
    const int nOpened = avformat_open_input(&pStream->m_pFormat, sURL.c_str(), pInputFormat, &pOptions);
    // FFmpeg leaves the options it did not recognise in the dictionary; they are dropped here
    // without an error.
    av_dict_free(&pOptions);
    if (nOpened < 0)
    {
        // Keeps the destructor from closing a context that is already gone.
        pStream->m_pFormat = nullptr;
        if (pError != nullptr)
            *pError = "The camera \"" + sURL + "\" could not be opened: " + ErrorText(nOpened);
        return nullptr;
    }
    return pStream;
}

int GFFmpegCaptureStream::qbxConnectWithMediaType(int nMediaType) const
{
    if (m_pFormat == nullptr)
        return -1;
    for (unsigned i = 0; i < m_pFormat->nb_streams; ++i)
        if (m_pFormat->streams[i]->codecpar->codec_type == nMediaType)
            return static_cast<int>(i);
    return -1;
}

void GFFmpegCaptureStream::Interrupt()
{
    {
        // The flag is atomic, yet it is set under the lock: otherwise WaitForTimestamp could test
        // it, miss this notification and then sleep until the picture is due.
        std::lock_guard<std::mutex> lock(m_WaitLock);
        m_bInterrupted = true;
    }
    m_WaitChanged.notify_all();
}

bool GFFmpegCaptureStream::OpenDecoder(std::string* pReason)
{
    // A failed attempt leaves the decoder null, so the next read tries again from the start.
    if (m_pDecoder != nullptr)
        return true;
    m_nVideoStream = qbxConnectWithMediaType(AVMEDIA_TYPE_VIDEO);
    if (m_nVideoStream < 0)
    {
        *pReason = "The camera delivers no pictures.";
        return false;
    }
    const AVStream* pVideo = m_pFormat->streams[m_nVideoStream];
    const AVCodec* pCodec = avcodec_find_decoder(pVideo->codecpar->codec_id);
    if (pCodec != nullptr)
        m_pDecoder = avcodec_alloc_context3(pCodec);
    if (m_pDecoder == nullptr || avcodec_parameters_to_context(m_pDecoder, pVideo->codecpar) < 0 ||
        avcodec_open2(m_pDecoder, pCodec, nullptr) < 0)
    {
        avcodec_free_context(&m_pDecoder);
        *pReason = "The camera's picture format cannot be decoded.";
        return false;
    }
    return true;
}

bool GFFmpegCaptureStream::DecodeNext(AVFrame* pFrame, bool* pTimedOut, std::string* pReason)
{
    *pTimedOut = false;
    AVPacket* pPacket = av_packet_alloc();
    if (pPacket == nullptr)
    {
        *pReason = "Out of memory reading the camera.";
        return false;
    }
    bool bGot = false;
    while (!bGot)
    {
        if (m_bInterrupted)
        {
            *pReason = "The camera was released.";
            break;
        }
        // Checked on every round because a device that keeps answering EAGAIN never blocks, and so
        // would never reach the callback.
        if (std::chrono::steady_clock::now() >= m_Deadline)
        {
            *pTimedOut = true;
            *pReason = "The camera delivered no picture in time.";
            break;
        }
        // A decoder may hold pictures back from earlier packets.
        if (avcodec_receive_frame(m_pDecoder, pFrame) >= 0)
        {
            bGot = true;
            break;
        }
        const int nRead = av_read_frame(m_pFormat, pPacket);
        if (nRead == AVERROR(EAGAIN))
            continue;
        if (nRead < 0)
        {
            *pTimedOut = !m_bInterrupted && std::chrono::steady_clock::now() >= m_Deadline;
            *pReason = m_bInterrupted ? "The camera was released."
                       : *pTimedOut   ? "The camera delivered no picture in time."
                                      : "The camera stopped delivering pictures: " + ErrorText(nRead);
            break;
        }
        // Packets of other streams, and packets the decoder refuses, are passed over: a damaged
        // packet costs a picture but does not end the read.
        if (pPacket->stream_index == m_nVideoStream && avcodec_send_packet(m_pDecoder, pPacket) >= 0 &&
            avcodec_receive_frame(m_pDecoder, pFrame) >= 0)
            bGot = true;
        av_packet_unref(pPacket);
    }
    av_packet_free(&pPacket);
    return bGot;
}

bool GFFmpegCaptureStream::ReadFirstFrame(double fTimeoutSeconds, SCaptureFrameInfo* pInfo,
                                          std::string* pError)
{
    auto fail = [pError](const std::string& sReason)
    {
        if (pError != nullptr)
            *pError = sReason;
        return false;
    };
    m_Deadline = DeadlineAfter(fTimeoutSeconds);
    std::string sReason;
    if (!OpenDecoder(&sReason))
        return fail(sReason);
    AVFrame* pFrame = av_frame_alloc();
    if (pFrame == nullptr)
        return fail("Out of memory reading the camera.");
    bool bTimedOut = false;
    const bool bGot = DecodeNext(pFrame, &bTimedOut, &sReason);
    if (bGot)
    {
        // The guess weighs the container's ratio against the picture's own; a numerator of 0 means
        // that neither is known.
        const AVRational aspect =
            av_guess_sample_aspect_ratio(m_pFormat, m_pFormat->streams[m_nVideoStream], pFrame);
        pInfo->m_nWidth = pFrame->width;
        pInfo->m_nHeight = pFrame->height;
        pInfo->m_nAspectHorizontal = aspect.num;
        pInfo->m_nAspectVertical = aspect.den;
    }
    av_frame_free(&pFrame);
    if (!bGot)
        return fail(m_bInterrupted ? "The camera was released before its first picture." : sReason);
    return true;
}

bool GFFmpegCaptureStream::WaitForTimestamp(const AVFrame* pFrame)
{
    if (!m_bPaced || pFrame->best_effort_timestamp == AV_NOPTS_VALUE)
        return !m_bInterrupted;
    const AVRational timeBase = m_pFormat->streams[m_nVideoStream]->time_base;
    // With a time base of 1/25, a timestamp of 50 becomes 2.0 seconds.
    const double fPts = static_cast<double>(pFrame->best_effort_timestamp) * av_q2d(timeBase);
    if (!m_bPaceStarted)
    {
        m_bPaceStarted = true;
        m_PaceStart = std::chrono::steady_clock::now();
        m_fFirstPts = fPts;
        return !m_bInterrupted;
    }
    // Due times count from the first picture, so small delays do not add up: with a first
    // timestamp of 2.0 s, a picture at 2.04 s is due 40 ms after m_PaceStart.
    const auto due = m_PaceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(fPts - m_fFirstPts));
    std::unique_lock<std::mutex> lock(m_WaitLock);
    // A due time already past returns at once, so a slow reader catches up without waiting.
    m_WaitChanged.wait_until(lock, due, [this] { return m_bInterrupted.load(); });
    return !m_bInterrupted;
}

bool GFFmpegCaptureStream::ReadVideoFrame(double fTimeoutSeconds, AVFrame* pFrame, bool* pTimedOut,
                                          std::string* pError)
{
    bool bTimedOut = false;
    std::string sReason;
    m_Deadline = DeadlineAfter(fTimeoutSeconds);
    bool bGot = OpenDecoder(&sReason) && DecodeNext(pFrame, &bTimedOut, &sReason);
    if (bGot && !WaitForTimestamp(pFrame))
    {
        // The picture was decoded, but the caller gets false and must not be left holding its
        // buffers.
        av_frame_unref(pFrame);
        sReason = "The camera was released.";
        bGot = false;
    }
    if (pTimedOut != nullptr)
        *pTimedOut = bTimedOut;
    if (!bGot && pError != nullptr)
        *pError = sReason;
    return bGot;
}
