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
    std::call_once(s_Registered, [] { avdevice_register_all(); });
    const AVInputFormat* pInputFormat = av_find_input_format(sInputFormat.c_str());
    if (pInputFormat == nullptr)
    {
        if (pError != nullptr)
            *pError = "The capture input \"" + sInputFormat + "\" is not available.";
        return nullptr;
    }
    std::unique_ptr<GFFmpegCaptureStream> pStream(new GFFmpegCaptureStream());
    pStream->m_Deadline = DeadlineAfter(fTimeoutSeconds);
    pStream->m_pFormat = avformat_alloc_context();
    if (pStream->m_pFormat == nullptr)
    {
        if (pError != nullptr)
            *pError = "Out of memory opening the camera.";
        return nullptr;
    }
    pStream->m_pFormat->interrupt_callback.callback = &GFFmpegCaptureStream::InterruptCallback;
    pStream->m_pFormat->interrupt_callback.opaque = pStream.get();
    AVDictionary* pOptions = nullptr;
    for (const auto& [sKey, sValue] : options)
        av_dict_set(&pOptions, sKey.c_str(), sValue.c_str(), 0);
    // On failure FFmpeg frees the context itself.
    const int nOpened = avformat_open_input(&pStream->m_pFormat, sURL.c_str(), pInputFormat, &pOptions);
    av_dict_free(&pOptions);
    if (nOpened < 0)
    {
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
    const int nVideo = qbxConnectWithMediaType(AVMEDIA_TYPE_VIDEO);
    if (nVideo < 0)
        return fail("The camera delivers no pictures.");
    AVStream* pVideo = m_pFormat->streams[nVideo];
    if (m_pDecoder == nullptr)
    {
        const AVCodec* pCodec = avcodec_find_decoder(pVideo->codecpar->codec_id);
        if (pCodec == nullptr)
            return fail("The camera's picture format cannot be decoded.");
        m_pDecoder = avcodec_alloc_context3(pCodec);
        if (m_pDecoder == nullptr || avcodec_parameters_to_context(m_pDecoder, pVideo->codecpar) < 0 ||
            avcodec_open2(m_pDecoder, pCodec, nullptr) < 0)
            return fail("The camera's picture format cannot be decoded.");
    }
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    std::string sReason;
    bool bGot = false;
    while (!bGot && pPacket != nullptr && pFrame != nullptr)
    {
        if (m_bInterrupted)
        {
            sReason = "The camera was released before its first picture.";
            break;
        }
        if (std::chrono::steady_clock::now() >= m_Deadline)
        {
            sReason = "The camera delivered no picture in time.";
            break;
        }
        const int nRead = av_read_frame(m_pFormat, pPacket);
        if (nRead == AVERROR(EAGAIN))
            continue;
        if (nRead < 0)
        {
            sReason = m_bInterrupted ? "The camera was released before its first picture."
                      : std::chrono::steady_clock::now() >= m_Deadline
                          ? "The camera delivered no picture in time."
                          : "The camera stopped delivering pictures: " + ErrorText(nRead);
            break;
        }
        if (pPacket->stream_index == nVideo && avcodec_send_packet(m_pDecoder, pPacket) >= 0 &&
            avcodec_receive_frame(m_pDecoder, pFrame) >= 0)
        {
            const AVRational aspect = av_guess_sample_aspect_ratio(m_pFormat, pVideo, pFrame);
            pInfo->m_nWidth = pFrame->width;
            pInfo->m_nHeight = pFrame->height;
            pInfo->m_nAspectHorizontal = aspect.num;
            pInfo->m_nAspectVertical = aspect.den;
            bGot = true;
        }
        av_packet_unref(pPacket);
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    if (!bGot)
        return fail(sReason.empty() ? "Out of memory reading the camera." : sReason);
    return true;
}
