#include "Platform/Media/GFFmpegMovie.h"

#include "Platform/Base/GSystemLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace
{
// Stepping a little ahead decodes on from where the decoder is; further jumps seek to a key frame.
constexpr size_t kDecodeOnFrames = 48;
constexpr int32_t kRescaledTimeScale = 90000;

std::string ErrorText(int nError)
{
    char aText[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, aText, sizeof aText);
    return aText;
}
} // namespace

GFFmpegMovie::GFFmpegMovie(Clock clock) : m_Clock(std::move(clock))
{
    if (!m_Clock)
        m_Clock = [] { return int64_t(g_get_monotonic_time()); };
}

GFFmpegMovie::~GFFmpegMovie()
{
    CloseDecoder();
    if (m_pFormat != nullptr)
        avformat_close_input(&m_pFormat);
}

void GFFmpegMovie::CloseDecoder()
{
    if (m_pPicture != nullptr)
        cairo_surface_destroy(m_pPicture);
    m_pPicture = nullptr;
    sws_freeContext(m_pScaler);
    m_pScaler = nullptr;
    av_frame_free(&m_pFrame);
    av_packet_free(&m_pPacket);
    avcodec_free_context(&m_pCodec);
}

std::shared_ptr<GFFmpegMovie> GFFmpegMovie::Open(const std::string& sPath, Clock clock)
{
    std::shared_ptr<GFFmpegMovie> pMovie(new GFFmpegMovie(std::move(clock)));
    if (!pMovie->Probe(sPath))
        return nullptr;
    pMovie->m_sPath = sPath;
    return pMovie;
}

// The other movie never plays, so it keeps the steady clock rather than share this one's across threads.
std::shared_ptr<GPlatformMovie> GFFmpegMovie::OpenAnother() const
{
    return Open(m_sPath);
}

bool GFFmpegMovie::Probe(const std::string& sPath)
{
    if (avformat_open_input(&m_pFormat, sPath.c_str(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(m_pFormat, nullptr) < 0)
        return false;
    const AVCodec* pDecoder = nullptr;
    m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &pDecoder, 0);
    if (m_nStream < 0)
    {
        // Sound alone: no picture and one frame over the whole length, in milliseconds.
        m_nStream = -1;
        if (av_find_best_stream(m_pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) < 0)
            return false;
        m_nTimeScale = 1000;
        const int64_t nDuration = m_pFormat->duration != AV_NOPTS_VALUE ? m_pFormat->duration : 0;
        m_nDuration = std::clamp<int64_t>(av_rescale(nDuration, 1000, AV_TIME_BASE), 0,
                                          std::numeric_limits<int32_t>::max());
        m_vFrameTimes = {0};
        return true;
    }
    AVStream* pStream = m_pFormat->streams[m_nStream];
    m_pCodec = avcodec_alloc_context3(pDecoder);
    if (m_pCodec == nullptr || avcodec_parameters_to_context(m_pCodec, pStream->codecpar) < 0 ||
        avcodec_open2(m_pCodec, pDecoder, nullptr) < 0)
        return false;
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    if (m_pFrame == nullptr || m_pPacket == nullptr)
        return false;
    m_nWidth = pStream->codecpar->width;
    m_nHeight = pStream->codecpar->height;
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    // The shown size applies the pixels' aspect ratio to the width.
    const AVRational aspect = av_guess_sample_aspect_ratio(m_pFormat, pStream, nullptr);
    m_nDisplayWidth = m_nWidth;
    m_nDisplayHeight = m_nHeight;
    if (aspect.num > 0 && aspect.den > 0)
        m_nDisplayWidth = int32_t(std::lround(double(m_nWidth) * aspect.num / aspect.den));
    m_nTimeBaseNum = pStream->time_base.num;
    m_nTimeBaseDen = pStream->time_base.den;
    if (m_nTimeBaseNum <= 0 || m_nTimeBaseDen <= 0)
        return false;
    ReadFrameTable(sPath);
    return !m_vFramePts.empty();
}

// One demux pass: every video packet's presentation time (B-frames come out of order, so they are sorted).
// A file that breaks midway keeps the frames read before the break.
void GFFmpegMovie::ReadFrameTable(const std::string& sPath)
{
    std::map<int64_t, int64_t> durations;
    for (;;)
    {
        const int nResult = av_read_frame(m_pFormat, m_pPacket);
        if (nResult == AVERROR_EOF)
            break;
        if (nResult < 0 || ((m_pPacket->flags & AV_PKT_FLAG_CORRUPT) != 0 &&
                            m_pPacket->stream_index == m_nStream))
        {
            GSystemLog::Write("*** The movie " + sPath + " is damaged after " +
                              std::to_string(durations.size()) + " frames (" +
                              (nResult < 0 ? ErrorText(nResult) : std::string("a cut packet")) +
                              "); the frames before stay.");
            av_packet_unref(m_pPacket);
            break;
        }
        if (m_pPacket->stream_index == m_nStream && (m_pPacket->flags & AV_PKT_FLAG_DISCARD) == 0)
        {
            const int64_t nPts = m_pPacket->pts != AV_NOPTS_VALUE ? m_pPacket->pts : m_pPacket->dts;
            if (nPts != AV_NOPTS_VALUE)
            {
                durations[nPts] = m_pPacket->duration;
                if ((m_pPacket->flags & AV_PKT_FLAG_KEY) != 0)
                    m_vKeyFrames.emplace_back(
                        nPts, m_pPacket->dts != AV_NOPTS_VALUE ? std::min(nPts, m_pPacket->dts) : nPts);
            }
        }
        av_packet_unref(m_pPacket);
    }
    std::sort(m_vKeyFrames.begin(), m_vKeyFrames.end());
    m_vFramePts.clear();
    for (const auto& [nPts, nDuration] : durations)
        m_vFramePts.push_back(nPts);
    if (m_vFramePts.empty())
        return;
    int64_t nLastDuration = durations.rbegin()->second;
    if (nLastDuration <= 0)
    {
        // Without a stored duration the last frame lasts as long as the one before, or one frame of the
        // stream's rate.
        const AVRational rate = m_pFormat->streams[m_nStream]->avg_frame_rate;
        if (m_vFramePts.size() > 1)
            nLastDuration = m_vFramePts.back() - m_vFramePts[m_vFramePts.size() - 2];
        else if (rate.num > 0 && rate.den > 0)
            nLastDuration = av_rescale_q(1, av_inv_q(rate), AVRational{m_nTimeBaseNum, m_nTimeBaseDen});
        nLastDuration = std::max<int64_t>(nLastDuration, 1);
    }
    SetTimeScaleAndDuration(m_vFramePts, nLastDuration);
}

// The time scale is the stream's time base denominator and a time value its timestamp times the numerator;
// when the end would not fit 32 bits, times go to 90000 units per second.
void GFFmpegMovie::SetTimeScaleAndDuration(const std::vector<int64_t>& vPts, int64_t nLastDuration)
{
    const int64_t nStart = vPts.front();
    const int64_t nEnd = vPts.back() - nStart + nLastDuration;
    m_bRescaled = nEnd > std::numeric_limits<int32_t>::max() / m_nTimeBaseNum;
    m_nTimeScale = m_bRescaled ? kRescaledTimeScale : m_nTimeBaseDen;
    const AVRational base{m_nTimeBaseNum, m_nTimeBaseDen};
    auto ToValue = [&](int64_t nTicks) {
        return m_bRescaled ? av_rescale_q(nTicks, base, AVRational{1, kRescaledTimeScale})
                           : nTicks * m_nTimeBaseNum;
    };
    m_vFrameTimes.clear();
    for (const int64_t nPts : vPts)
        m_vFrameTimes.push_back(ToValue(nPts - nStart));
    m_nDuration = ToValue(nEnd);
}

int64_t GFFmpegMovie::GetCurrentTimeValue() const
{
    if (m_fRate == 0.0 || m_nTimeScale <= 0)
        return m_nTime;
    const double fElapsed = double(m_Clock() - m_nClockAtTime) / 1e6;
    const double fTime = double(m_nTime) + m_fRate * fElapsed * m_nTimeScale;
    return std::clamp<int64_t>(int64_t(std::llround(fTime)), 0, m_nDuration);
}

void GFFmpegMovie::SetCurrentTimeValue(int64_t nValue)
{
    m_nTime = std::clamp<int64_t>(nValue, 0, m_nDuration);
    m_nClockAtTime = m_Clock();
}

void GFFmpegMovie::SetRate(double fRate)
{
    // The time reached so far becomes the new starting point.
    m_nTime = GetCurrentTimeValue();
    m_nClockAtTime = m_Clock();
    m_fRate = fRate;
}

size_t GFFmpegMovie::FrameIndexAt(int64_t nValue) const
{
    const auto it = std::upper_bound(m_vFrameTimes.begin(), m_vFrameTimes.end(), nValue);
    return it == m_vFrameTimes.begin() ? 0 : size_t(it - m_vFrameTimes.begin()) - 1;
}

void GFFmpegMovie::StepForward()
{
    const size_t nIndex = FrameIndexAt(GetCurrentTimeValue());
    if (nIndex + 1 < m_vFrameTimes.size())
        SetCurrentTimeValue(m_vFrameTimes[nIndex + 1]);
}

// Within a frame a step back goes to its start; at its start to the frame before.
void GFFmpegMovie::StepBackward()
{
    const int64_t nTime = GetCurrentTimeValue();
    const size_t nIndex = FrameIndexAt(nTime);
    if (nTime > m_vFrameTimes[nIndex])
        SetCurrentTimeValue(m_vFrameTimes[nIndex]);
    else if (nIndex > 0)
        SetCurrentTimeValue(m_vFrameTimes[nIndex - 1]);
}

void GFFmpegMovie::GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const
{
    *pWidth = m_nWidth;
    *pHeight = m_nHeight;
}

void GFFmpegMovie::GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const
{
    *pWidth = m_nDisplayWidth;
    *pHeight = m_nDisplayHeight;
}

cairo_surface_t* GFFmpegMovie::CopyCurrentFrame() const
{
    if (m_pCodec == nullptr || m_vFramePts.empty())
        return nullptr;
    if (!DecodeFrame(FrameIndexAt(GetCurrentTimeValue())))
        return nullptr;
    return cairo_surface_reference(m_pPicture);
}

// Containers seek by decoding time, and a key frame of an open group is followed by frames shown before it,
// so the seek goes to the key frame shown at or before the frame (or further back when asked), by the
// earlier of its two timestamps.
bool GFFmpegMovie::SeekBefore(int64_t nPts, size_t nKeysBack) const
{
    const auto it = std::upper_bound(m_vKeyFrames.begin(), m_vKeyFrames.end(),
                                     std::make_pair(nPts, std::numeric_limits<int64_t>::max()));
    const size_t nBefore = size_t(it - m_vKeyFrames.begin());
    int64_t nSeek = m_vFramePts.front();
    if (nBefore > nKeysBack)
        nSeek = m_vKeyFrames[nBefore - 1 - nKeysBack].second;
    else if (!m_vKeyFrames.empty())
        nSeek = std::min(nSeek, m_vKeyFrames.front().second);
    if (av_seek_frame(m_pFormat, m_nStream, nSeek, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(m_pCodec);
    m_bDrained = false;
    return true;
}

// Decodes on to the frame when it is a little ahead, otherwise seeks to a key frame before it first; when
// the seek still lands past the frame, it goes one key frame further back.
bool GFFmpegMovie::DecodeFrame(size_t nIndex) const
{
    if (nIndex == m_nDecodedIndex && m_pPicture != nullptr)
        return true;
    const int64_t nTarget = m_vFramePts[nIndex];
    bool bSeek = !(m_nDecodedIndex != SIZE_MAX && nIndex > m_nDecodedIndex &&
                   nIndex - m_nDecodedIndex <= kDecodeOnFrames && !m_bDrained);
    m_nDecodedIndex = SIZE_MAX;
    for (size_t nKeysBack = 0; nKeysBack <= m_vKeyFrames.size(); ++nKeysBack)
    {
        if (bSeek && !SeekBefore(nTarget, nKeysBack))
            return false;
        const int nDecoded = DecodeUpTo(nTarget);
        if (nDecoded < 0)
            return false;
        if (nDecoded > 0)
        {
            m_nDecodedIndex = nIndex;
            return true;
        }
        bSeek = true;
    }
    return false;
}

// 1 with the frame shown at the time converted, 0 when the decoder was already past it, -1 on failure.
int GFFmpegMovie::DecodeUpTo(int64_t nTarget) const
{
    bool bFirst = true;
    for (;;)
    {
        const int nReceived = avcodec_receive_frame(m_pCodec, m_pFrame);
        if (nReceived == 0)
        {
            const int64_t nPts = m_pFrame->best_effort_timestamp;
            if (nPts != AV_NOPTS_VALUE && nPts < nTarget)
            {
                bFirst = false;
                av_frame_unref(m_pFrame);
                continue;
            }
            if (bFirst && nPts != AV_NOPTS_VALUE && nPts > nTarget)
            {
                av_frame_unref(m_pFrame);
                return 0;
            }
            const bool bConverted = ConvertFrame();
            av_frame_unref(m_pFrame);
            return bConverted ? 1 : -1;
        }
        if (nReceived != AVERROR(EAGAIN))
            return -1;
        const int nRead = av_read_frame(m_pFormat, m_pPacket);
        if (nRead == AVERROR_EOF)
        {
            m_bDrained = true;
            if (avcodec_send_packet(m_pCodec, nullptr) < 0)
                return -1;
            continue;
        }
        if (nRead < 0)
            return -1;
        if (m_pPacket->stream_index == m_nStream)
        {
            const int nSent = avcodec_send_packet(m_pCodec, m_pPacket);
            if (nSent < 0 && nSent != AVERROR_INVALIDDATA)
            {
                av_packet_unref(m_pPacket);
                return -1;
            }
        }
        av_packet_unref(m_pPacket);
    }
}

// A decoded picture of another size than the stream's is refused rather than scaled into a wrong buffer.
bool GFFmpegMovie::ConvertFrame() const
{
    if (m_pFrame->width != m_nWidth || m_pFrame->height != m_nHeight || m_pFrame->format < 0)
        return false;
    m_pScaler = sws_getCachedContext(m_pScaler, m_nWidth, m_nHeight, AVPixelFormat(m_pFrame->format),
                                     m_nWidth, m_nHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                     nullptr);
    if (m_pScaler == nullptr)
        return false;
    cairo_surface_t* pPicture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_nWidth, m_nHeight);
    if (cairo_surface_status(pPicture) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pPicture);
        return false;
    }
    cairo_surface_flush(pPicture);
    uint8_t* aPlanes[4] = {cairo_image_surface_get_data(pPicture), nullptr, nullptr, nullptr};
    int aStrides[4] = {cairo_image_surface_get_stride(pPicture), 0, 0, 0};
    sws_scale(m_pScaler, m_pFrame->data, m_pFrame->linesize, 0, m_nHeight, aPlanes, aStrides);
    cairo_surface_mark_dirty(pPicture);
    if (m_pPicture != nullptr)
        cairo_surface_destroy(m_pPicture);
    m_pPicture = pPicture;
    return true;
}
