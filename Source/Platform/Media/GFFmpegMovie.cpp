#include "Platform/Media/GFFmpegMovie.h"

#include "FileFormat/GFileRef.h"
#include "Platform/Base/GSystemLog.h"

extern "C"
{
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
#include <set>

#include <unistd.h>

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

// A video packet as the demuxer gives it.
struct GFFmpegMovie::SPacket
{
    int64_t m_nPts = AV_NOPTS_VALUE;
    int64_t m_nDts = AV_NOPTS_VALUE;
    int64_t m_nDuration = 0;
    bool m_bKey = false;
};

// A frame as the decoder gives it: the packet its picture came in (SIZE_MAX when not known) and its time.
struct GFFmpegMovie::SFrame
{
    size_t m_nPacket = SIZE_MAX;
    int64_t m_nStamp = AV_NOPTS_VALUE;
};

std::shared_ptr<GFFmpegMovie> GFFmpegMovie::Open(const std::string& sPath, Clock clock)
{
    std::shared_ptr<GFFmpegMovie> pMovie(new GFFmpegMovie(std::move(clock)));
    if (!pMovie->OpenStreams(sPath))
        return nullptr;
    if (pMovie->m_nStream >= 0 && !pMovie->ReadFrameTable(sPath))
        return nullptr;
    pMovie->m_sPath = sPath;
    return pMovie;
}

// The other movie never plays, so it keeps the steady clock rather than share this one's across threads.
std::shared_ptr<GPlatformMovie> GFFmpegMovie::OpenAnother() const
{
    std::shared_ptr<GFFmpegMovie> pMovie(new GFFmpegMovie(Clock{}));
    if (!pMovie->OpenStreams(m_sPath) || pMovie->m_nStream != m_nStream)
        return nullptr;
    pMovie->m_Table = m_Table;
    pMovie->m_sPath = m_sPath;
    return pMovie;
}

bool GFFmpegMovie::OpenStreams(const std::string& sPath)
{
    // FFmpeg would wait on a FIFO for a writer and read a device without end.
    const int fd = GFileRef::OSOpenRegularFileForReading(sPath.c_str());
    if (fd < 0)
        return false;
    ::close(fd);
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
        m_Table.m_nTimeScale = 1000;
        const int64_t nDuration = m_pFormat->duration != AV_NOPTS_VALUE ? m_pFormat->duration : 0;
        m_Table.m_nDuration = std::clamp<int64_t>(av_rescale(nDuration, 1000, AV_TIME_BASE), 0,
                                                  std::numeric_limits<int32_t>::max());
        m_Table.m_vFrameTimes = {0};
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
    return m_nTimeBaseNum > 0 && m_nTimeBaseDen > 0;
}

// One demux pass over the video packets. When each has a presentation time no other shares, and those
// times come out of decoding order exactly when the stream reorders its pictures (B-frames), the decoder
// gives every picture its packet's time, so the frames are the packets in that order; otherwise (no
// times, shared times, or times that were copied from the decoding times) the file is decoded once for
// the frames and their times. A file that breaks midway keeps the frames read before the break.
bool GFFmpegMovie::ReadFrameTable(const std::string& sPath)
{
    std::vector<SPacket> vPackets;
    std::set<int64_t> presentations;
    bool bOwnPresentationTimes = true;
    bool bInDecodingOrder = true;
    for (;;)
    {
        const int nResult = av_read_frame(m_pFormat, m_pPacket);
        if (nResult == AVERROR_EOF)
            break;
        if (nResult < 0 ||
            ((m_pPacket->flags & AV_PKT_FLAG_CORRUPT) != 0 && m_pPacket->stream_index == m_nStream))
        {
            GSystemLog::Write("*** The movie " + sPath + " is damaged after " +
                              std::to_string(vPackets.size()) + " frames (" +
                              (nResult < 0 ? ErrorText(nResult) : std::string("a cut packet")) +
                              "); the frames before stay.");
            av_packet_unref(m_pPacket);
            break;
        }
        if (m_pPacket->stream_index == m_nStream && (m_pPacket->flags & AV_PKT_FLAG_DISCARD) == 0)
        {
            m_Table.m_PacketOrdinals.emplace(std::make_pair(m_pPacket->pos, m_pPacket->dts), vPackets.size());
            vPackets.push_back(SPacket{m_pPacket->pts, m_pPacket->dts, m_pPacket->duration,
                                       (m_pPacket->flags & AV_PKT_FLAG_KEY) != 0});
            if (m_pPacket->pts == AV_NOPTS_VALUE || !presentations.insert(m_pPacket->pts).second)
                bOwnPresentationTimes = false;
            else if (m_pPacket->pts != *presentations.rbegin())
                bInDecodingOrder = false;
        }
        av_packet_unref(m_pPacket);
    }
    std::vector<SFrame> vFrames;
    const bool bReorders = m_pFormat->streams[m_nStream]->codecpar->video_delay > 0;
    if (bOwnPresentationTimes && bInDecodingOrder != bReorders)
    {
        for (size_t i = 0; i < vPackets.size(); ++i)
            vFrames.push_back(SFrame{i, vPackets[i].m_nPts});
        std::sort(vFrames.begin(), vFrames.end(),
                  [](const SFrame& a, const SFrame& b) { return a.m_nStamp < b.m_nStamp; });
    }
    else if (!DecodeFrameStamps(vPackets, &vFrames))
        return false;
    if (vFrames.empty())
        return false;
    SetFrames(vPackets, std::move(vFrames));
    return true;
}

namespace
{
// The time libavcodec gives a decoded picture (its best-effort timestamp): the presentation time of the
// packet it came in, unless those have run backwards more often than the decoding times reported with
// the pictures, or it has none.
class GBestEffortTime
{
public:
    int64_t Next(int64_t nPresentation, int64_t nDecoding)
    {
        if (nDecoding != AV_NOPTS_VALUE)
        {
            m_nFaultyDecoding += nDecoding <= m_nLastDecoding ? 1 : 0;
            m_nLastDecoding = nDecoding;
        }
        else if (nPresentation != AV_NOPTS_VALUE)
            m_nLastDecoding = nPresentation;
        if (nPresentation != AV_NOPTS_VALUE)
        {
            m_nFaultyPresentation += nPresentation <= m_nLastPresentation ? 1 : 0;
            m_nLastPresentation = nPresentation;
        }
        else if (nDecoding != AV_NOPTS_VALUE)
            m_nLastPresentation = nDecoding;
        const bool bPresentation =
            (m_nFaultyPresentation <= m_nFaultyDecoding || nDecoding == AV_NOPTS_VALUE) &&
            nPresentation != AV_NOPTS_VALUE;
        return bPresentation ? nPresentation : nDecoding;
    }

private:
    int64_t m_nFaultyPresentation = 0;
    int64_t m_nFaultyDecoding = 0;
    int64_t m_nLastPresentation = std::numeric_limits<int64_t>::min();
    int64_t m_nLastDecoding = std::numeric_limits<int64_t>::min();
};
} // namespace

// Decodes every picture once, in the decoder's order, with the timestamps it reports. The reconstruction
// is skipped where the decoder allows it: only the order and the times count here.
bool GFFmpegMovie::DecodeFrameStamps(const std::vector<SPacket>& vPackets, std::vector<SFrame>* pFrames)
{
    int64_t nStart = std::numeric_limits<int64_t>::max();
    for (const SPacket& packet : vPackets)
        nStart = std::min(nStart, packet.m_nDts != AV_NOPTS_VALUE ? packet.m_nDts : packet.m_nPts);
    if (nStart == AV_NOPTS_VALUE || nStart == std::numeric_limits<int64_t>::max() ||
        av_seek_frame(m_pFormat, m_nStream, nStart, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(m_pCodec);
    m_pCodec->skip_loop_filter = AVDISCARD_ALL;
    m_pCodec->skip_idct = AVDISCARD_ALL;
    GBestEffortTime bestEffort;
    auto receive = [&]
    {
        while (avcodec_receive_frame(m_pCodec, m_pFrame) == 0)
        {
            SFrame frame;
            if (m_pFrame->pts != AV_NOPTS_VALUE && m_pFrame->pts >= 0 &&
                uint64_t(m_pFrame->pts) < vPackets.size())
                frame.m_nPacket = size_t(m_pFrame->pts);
            const int64_t nPresentation =
                frame.m_nPacket != SIZE_MAX ? vPackets[frame.m_nPacket].m_nPts : AV_NOPTS_VALUE;
            frame.m_nStamp = bestEffort.Next(nPresentation, m_pFrame->pkt_dts);
            pFrames->push_back(frame);
            av_frame_unref(m_pFrame);
        }
    };
    size_t nSent = 0;
    while (nSent < vPackets.size() && ReadPacket() >= 0)
    {
        if (m_pPacket->stream_index == m_nStream)
        {
            const bool bDiscard = (m_pPacket->flags & AV_PKT_FLAG_DISCARD) != 0;
            // Past the packets read before a break in the file.
            if (m_pPacket->pts == AV_NOPTS_VALUE && !bDiscard)
            {
                av_packet_unref(m_pPacket);
                break;
            }
            nSent += bDiscard ? 0 : 1;
            avcodec_send_packet(m_pCodec, m_pPacket);
            receive();
        }
        av_packet_unref(m_pPacket);
    }
    avcodec_send_packet(m_pCodec, nullptr);
    receive();
    m_pCodec->skip_loop_filter = AVDISCARD_DEFAULT;
    m_pCodec->skip_idct = AVDISCARD_DEFAULT;
    avcodec_flush_buffers(m_pCodec);
    return true;
}

// The frames in order with their packets and key frames. A picture the decoder gives no time starts where
// the one before it ends; a time earlier than the one before is taken as that one's, so that the later
// picture is shown there.
void GFFmpegMovie::SetFrames(const std::vector<SPacket>& vPackets, std::vector<SFrame> vFrames)
{
    auto DurationOf = [&](size_t nFrame) -> int64_t
    {
        const size_t nPacket = vFrames[nFrame].m_nPacket;
        if (nPacket != SIZE_MAX && vPackets[nPacket].m_nDuration > 0)
            return vPackets[nPacket].m_nDuration;
        if (nFrame > 0 && vFrames[nFrame].m_nStamp > vFrames[nFrame - 1].m_nStamp)
            return vFrames[nFrame].m_nStamp - vFrames[nFrame - 1].m_nStamp;
        const AVRational rate = m_pFormat->streams[m_nStream]->avg_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            return std::max<int64_t>(
                av_rescale_q(1, av_inv_q(rate), AVRational{m_nTimeBaseNum, m_nTimeBaseDen}), 1);
        return 1;
    };
    for (size_t i = 0; i < vFrames.size(); ++i)
    {
        int64_t& nStamp = vFrames[i].m_nStamp;
        if (i == 0)
        {
            if (nStamp == AV_NOPTS_VALUE)
                nStamp = vFrames[i].m_nPacket != SIZE_MAX &&
                                 vPackets[vFrames[i].m_nPacket].m_nDts != AV_NOPTS_VALUE
                             ? vPackets[vFrames[i].m_nPacket].m_nDts
                             : 0;
            continue;
        }
        if (nStamp == AV_NOPTS_VALUE)
            nStamp = vFrames[i - 1].m_nStamp + DurationOf(i - 1);
        nStamp = std::max(nStamp, vFrames[i - 1].m_nStamp);
    }
    m_Table.m_vFrameOfPacket.assign(vPackets.size(), SIZE_MAX);
    m_Table.m_vFrameStamps.clear();
    for (size_t i = 0; i < vFrames.size(); ++i)
    {
        m_Table.m_vFrameStamps.push_back(vFrames[i].m_nStamp);
        if (vFrames[i].m_nPacket != SIZE_MAX)
            m_Table.m_vFrameOfPacket[vFrames[i].m_nPacket] = i;
    }
    m_Table.m_nFirstSeek = std::numeric_limits<int64_t>::max();
    for (size_t nPacket = 0; nPacket < vPackets.size(); ++nPacket)
    {
        const SPacket& packet = vPackets[nPacket];
        const int64_t nSeek = packet.m_nDts == AV_NOPTS_VALUE   ? packet.m_nPts
                              : packet.m_nPts == AV_NOPTS_VALUE ? packet.m_nDts
                                                                : std::min(packet.m_nPts, packet.m_nDts);
        if (nSeek == AV_NOPTS_VALUE)
            continue;
        m_Table.m_nFirstSeek = std::min(m_Table.m_nFirstSeek, nSeek);
        if (packet.m_bKey && m_Table.m_vFrameOfPacket[nPacket] != SIZE_MAX)
            m_Table.m_vKeyFrames.emplace_back(m_Table.m_vFrameOfPacket[nPacket], nSeek);
    }
    if (m_Table.m_nFirstSeek == std::numeric_limits<int64_t>::max())
        m_Table.m_nFirstSeek = 0;
    std::sort(m_Table.m_vKeyFrames.begin(), m_Table.m_vKeyFrames.end());
    SetTimeScaleAndDuration(DurationOf(vFrames.size() - 1));
}

// The time scale is the stream's time base denominator and a time value its timestamp times the numerator;
// when the end would not fit 32 bits, times go to 90000 units per second.
void GFFmpegMovie::SetTimeScaleAndDuration(int64_t nLastDuration)
{
    const std::vector<int64_t>& vStamps = m_Table.m_vFrameStamps;
    const int64_t nStart = vStamps.front();
    const int64_t nEnd = vStamps.back() - nStart + nLastDuration;
    m_Table.m_bRescaled = nEnd > std::numeric_limits<int32_t>::max() / m_nTimeBaseNum;
    m_Table.m_nTimeScale = m_Table.m_bRescaled ? kRescaledTimeScale : m_nTimeBaseDen;
    const AVRational base{m_nTimeBaseNum, m_nTimeBaseDen};
    auto ToValue = [&](int64_t nTicks)
    {
        return m_Table.m_bRescaled ? av_rescale_q(nTicks, base, AVRational{1, kRescaledTimeScale})
                                   : nTicks * m_nTimeBaseNum;
    };
    m_Table.m_vFrameTimes.clear();
    for (const int64_t nStamp : vStamps)
        m_Table.m_vFrameTimes.push_back(ToValue(nStamp - nStart));
    m_Table.m_nDuration = ToValue(nEnd);
}

double GFFmpegMovie::PlayedTime() const
{
    const double fElapsed = double(m_Clock() - m_nClockAtTime) / 1e6;
    return double(m_nTime) + m_fRate * fElapsed * m_Table.m_nTimeScale;
}

// A movie played to its end (or, backwards, to its start) stops there, as a platform's player does: the
// time rests at that end and the rate is 0, whenever it is next asked.
void GFFmpegMovie::StopAtEitherEnd() const
{
    if (m_fRate == 0.0 || m_Table.m_nTimeScale <= 0)
        return;
    const double fTime = PlayedTime();
    if (m_fRate > 0.0 ? fTime < double(m_Table.m_nDuration) : fTime > 0.0)
        return;
    m_nTime = m_fRate > 0.0 ? m_Table.m_nDuration : 0;
    m_bPlayedOut = m_fRate > 0.0;
    m_fRate = 0.0;
}

int64_t GFFmpegMovie::GetCurrentTimeValue() const
{
    StopAtEitherEnd();
    if (m_fRate == 0.0 || m_Table.m_nTimeScale <= 0)
        return m_nTime;
    return std::clamp<int64_t>(int64_t(std::llround(PlayedTime())), 0, m_Table.m_nDuration);
}

double GFFmpegMovie::GetRate() const
{
    StopAtEitherEnd();
    return m_fRate;
}

void GFFmpegMovie::SetCurrentTimeValue(int64_t nValue)
{
    // A movie that reached its end stays stopped wherever it is moved to.
    StopAtEitherEnd();
    m_nTime = std::clamp<int64_t>(nValue, 0, m_Table.m_nDuration);
    m_nClockAtTime = m_Clock();
    m_bPlayedOut = false;
}

void GFFmpegMovie::SetRate(double fRate)
{
    // The time reached so far becomes the new starting point.
    m_nTime = GetCurrentTimeValue();
    m_nClockAtTime = m_Clock();
    m_fRate = fRate;
    if (fRate != 0.0)
        m_bPlayedOut = false;
}

size_t GFFmpegMovie::FrameIndexAt(int64_t nValue) const
{
    const std::vector<int64_t>& vTimes = m_Table.m_vFrameTimes;
    const auto it = std::upper_bound(vTimes.begin(), vTimes.end(), nValue);
    return it == vTimes.begin() ? 0 : size_t(it - vTimes.begin()) - 1;
}

void GFFmpegMovie::StepForward()
{
    const size_t nIndex = FrameIndexAt(GetCurrentTimeValue());
    if (nIndex + 1 < m_Table.m_vFrameTimes.size())
        SetCurrentTimeValue(m_Table.m_vFrameTimes[nIndex + 1]);
}

// Within a frame a step back goes to its start; at its start to the frame before. At the end, where a
// movie played out rests, the last frame is shown as at its start, so the step goes to the frame before;
// a time set at the end (the slider's end) lies within the last frame, whose start the step goes to.
void GFFmpegMovie::StepBackward()
{
    const int64_t nTime = GetCurrentTimeValue();
    const size_t nIndex = FrameIndexAt(nTime);
    const bool bAtEnd = m_bPlayedOut && nTime >= m_Table.m_nDuration && nIndex > 0;
    if (nTime > m_Table.m_vFrameTimes[nIndex] && !bAtEnd)
        SetCurrentTimeValue(m_Table.m_vFrameTimes[nIndex]);
    else if (nIndex > 0)
        SetCurrentTimeValue(m_Table.m_vFrameTimes[nIndex - 1]);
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
    if (m_pCodec == nullptr || m_Table.m_vFrameStamps.empty())
        return nullptr;
    if (!DecodeFrame(FrameIndexAt(GetCurrentTimeValue())))
        return nullptr;
    return cairo_surface_reference(m_pPicture);
}

size_t GFFmpegMovie::FrameOfPicture(int64_t nPacketNumber) const
{
    if (nPacketNumber == AV_NOPTS_VALUE || nPacketNumber < 0 ||
        uint64_t(nPacketNumber) >= m_Table.m_vFrameOfPacket.size())
        return SIZE_MAX;
    return m_Table.m_vFrameOfPacket[size_t(nPacketNumber)];
}

// The decoder hands each picture the presentation time of the packet it came in, so a packet sent with
// its number in that place tells its picture apart from every other, whatever the file's own times.
int GFFmpegMovie::ReadPacket() const
{
    const int nRead = av_read_frame(m_pFormat, m_pPacket);
    if (nRead >= 0 && m_pPacket->stream_index == m_nStream)
    {
        const auto it = m_Table.m_PacketOrdinals.find(std::make_pair(m_pPacket->pos, m_pPacket->dts));
        const bool bKnown =
            it != m_Table.m_PacketOrdinals.end() && (m_pPacket->flags & AV_PKT_FLAG_DISCARD) == 0;
        m_pPacket->pts = bKnown ? int64_t(it->second) : AV_NOPTS_VALUE;
    }
    return nRead;
}

// Containers seek by decoding time, and a key frame of an open group is followed by frames shown before it,
// so the seek goes to the key frame shown at or before the frame (or further back when asked), by the
// earlier of its two timestamps.
bool GFFmpegMovie::SeekBefore(size_t nIndex, size_t nKeysBack) const
{
    const std::vector<std::pair<size_t, int64_t>>& vKeys = m_Table.m_vKeyFrames;
    const auto it = std::upper_bound(vKeys.begin(), vKeys.end(),
                                     std::make_pair(nIndex, std::numeric_limits<int64_t>::max()));
    const size_t nBefore = size_t(it - vKeys.begin());
    int64_t nSeek = m_Table.m_nFirstSeek;
    if (nBefore > nKeysBack)
        nSeek = vKeys[nBefore - 1 - nKeysBack].second;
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
    bool bSeek = !(m_nDecodedIndex != SIZE_MAX && nIndex > m_nDecodedIndex &&
                   nIndex - m_nDecodedIndex <= kDecodeOnFrames && !m_bDrained);
    m_nDecodedIndex = SIZE_MAX;
    for (size_t nKeysBack = 0; nKeysBack <= m_Table.m_vKeyFrames.size(); ++nKeysBack)
    {
        if (bSeek && !SeekBefore(nIndex, nKeysBack))
            return false;
        const int nDecoded = DecodeUpTo(nIndex);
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

// 1 with the frame converted (or, when the decoder gives no picture for it, the next one), 0 when the
// decoder was already past it, -1 on failure. A picture that cannot be told by its packet follows the one
// before it.
int GFFmpegMovie::DecodeUpTo(size_t nTarget) const
{
    bool bFirst = true;
    size_t nLast = SIZE_MAX;
    for (;;)
    {
        const int nReceived = avcodec_receive_frame(m_pCodec, m_pFrame);
        if (nReceived == 0)
        {
            size_t nIndex = FrameOfPicture(m_pFrame->pts);
            if (nIndex == SIZE_MAX && nLast != SIZE_MAX)
                nIndex = nLast + 1;
            if (nIndex == SIZE_MAX || nIndex < nTarget)
            {
                nLast = nIndex;
                bFirst = bFirst && nIndex == SIZE_MAX;
                av_frame_unref(m_pFrame);
                continue;
            }
            if (bFirst && nIndex > nTarget)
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
        const int nRead = ReadPacket();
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
    m_pScaler =
        sws_getCachedContext(m_pScaler, m_nWidth, m_nHeight, AVPixelFormat(m_pFrame->format), m_nWidth,
                             m_nHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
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
