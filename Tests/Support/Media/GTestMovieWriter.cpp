/*
 * Builds a clip by painting each frame into one reused buffer, encoding it and muxing the packets
 * that come out, then reads clips back to check them. WriteTestMovie drives SWriter: it sets up
 * container and encoder, opens the file, writes the header, feeds frames through Encode, drains
 * the encoder and writes the trailer, in that order. LevelOfFrame and FrameOfLevel tie a frame's
 * number to its grey, so a decoded picture can be traced back to its frame. DecodeTestMovie and
 * StreamCodecs open the file afresh and share no state with the writer.
 */
#include "Support/Media/GTestMovieWriter.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace
{
// Owns the FFmpeg objects of one movie. WriteTestMovie keeps it on the stack, so each early return
// frees whatever had been made by then.
struct SWriter
{
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    AVFrame* m_pFrame = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVStream* m_pStream = nullptr;

    ~SWriter()
    {
        // These free calls accept null, so a half-built writer is fine. The file handle must be
        // closed before the format context that holds it goes; the stream belongs to that context
        // and is not freed separately.
        av_packet_free(&m_pPacket);
        av_frame_free(&m_pFrame);
        avcodec_free_context(&m_pCodec);
        if (m_pFormat != nullptr)
        {
            if (m_pFormat->pb != nullptr)
                avio_closep(&m_pFormat->pb);
            avformat_free_context(m_pFormat);
        }
    }

    // Presentation times (in the encoder's time base) that a packet takes in place of its own.
    std::map<int64_t, int64_t> m_SharedTimes;

    // Sends a frame (null drains) and writes the packets that come out.
    bool Encode(AVFrame* pFrame, SWrittenMovie* pWritten, bool bVideo)
    {
        // One frame may yield no packet or several, since B-frames make the encoder hold pictures
        // back. The loop below therefore reads until the encoder wants more input (EAGAIN) or is
        // drained (EOF), and both count as success.
        if (avcodec_send_frame(m_pCodec, pFrame) < 0)
            return false;
        for (;;)
        {
            const int nResult = avcodec_receive_packet(m_pCodec, m_pPacket);
            if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF)
                return true;
            if (nResult < 0)
                return false;
            // The lookup must come before the rescale, because the map's keys are in the encoder's
            // time base. With frame 3 listed at a constant rate, the packet stamped 3 goes out as
            // 2. The dts test skips the swap where it would put presentation before decoding,
            // which muxers refuse.
            const auto itShared = m_SharedTimes.find(m_pPacket->pts);
            if (itShared != m_SharedTimes.end() && itShared->second >= m_pPacket->dts)
                m_pPacket->pts = itShared->second;
            av_packet_rescale_ts(m_pPacket, m_pCodec->time_base, m_pStream->time_base);
            // A packet without a duration gets one frame's worth: at 25 frames a second and a time
            // base of 1/12800 that is 512.
            if (m_pPacket->duration == 0 && bVideo)
                m_pPacket->duration = av_rescale_q(1, av_inv_q(m_pCodec->framerate), m_pStream->time_base);
            m_pPacket->stream_index = m_pStream->index;
            if (bVideo)
            {
                // Noted before the write, which takes over the packet's contents and leaves it
                // blank. The order is that of the encoder's output, so with B-frames the times do
                // not simply rise.
                pWritten->m_vPts.push_back(m_pPacket->pts);
                pWritten->m_vDurations.push_back(m_pPacket->duration);
            }
            if (av_interleaved_write_frame(m_pFormat, m_pPacket) < 0)
                return false;
        }
    }
};
} // namespace

// Frame 0 gives 30, frame 39 gives 225, and frame 40 starts again at 30.
int LevelOfFrame(int nFrame)
{
    return 30 + (nFrame % 40) * 5;
}

// Rounds to the nearest step, so a grey of 128 gives 19.6 and thus frame 20; greys outside the
// painted range end at 0 or 39. Levels repeat after 40 frames, so frame 45 reads back as 5.
int FrameOfLevel(int nLevel)
{
    return std::clamp(int(std::lround((nLevel - 30) / 5.0)), 0, 39);
}

// The result's m_bWritten stays false on every early return, though times of packets already
// encoded may be in it.
SWrittenMovie WriteTestMovie(const STestMovie& movie)
{
    SWrittenMovie written;
    SWriter writer;
    if (avformat_alloc_output_context2(&writer.m_pFormat, nullptr, nullptr, movie.m_sPath.c_str()) < 0)
        return written;
    // Sound alone takes precedence over a named encoder. An encoder the linked libavcodec lacks
    // ends the call here, before a file is created.
    const AVCodec* pEncoder = movie.m_bSoundOnly ? avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE)
                              : movie.m_sEncoder.empty()
                                  ? avcodec_find_encoder(AV_CODEC_ID_MPEG4)
                                  : avcodec_find_encoder_by_name(movie.m_sEncoder.c_str());
    if (pEncoder == nullptr)
        return written;
    writer.m_pStream = avformat_new_stream(writer.m_pFormat, nullptr);
    writer.m_pCodec = avcodec_alloc_context3(pEncoder);
    writer.m_pFrame = av_frame_alloc();
    writer.m_pPacket = av_packet_alloc();
    AVCodecContext* pCodec = writer.m_pCodec;
    if (movie.m_bSoundOnly)
    {
        pCodec->sample_fmt = AV_SAMPLE_FMT_S16;
        pCodec->sample_rate = 8000;
        av_channel_layout_default(&pCodec->ch_layout, 1);
        pCodec->time_base = AVRational{1, 8000};
    }
    else
    {
        pCodec->width = movie.m_nWidth;
        pCodec->height = movie.m_nHeight;
        pCodec->pix_fmt = AV_PIX_FMT_YUV420P;
        // At a constant rate one tick is one frame, so the frame number serves as its time. With
        // listed times one tick is a millisecond, so the list's values can be used as they are.
        pCodec->time_base =
            movie.m_vFrameTimesMs.empty() ? AVRational{1, movie.m_nFrameRate} : AVRational{1, 1000};
        pCodec->framerate = AVRational{movie.m_nFrameRate, 1};
        pCodec->gop_size = movie.m_nGopSize;
        pCodec->thread_count = 1;
        pCodec->max_b_frames = movie.m_nBFrames;
        pCodec->sample_aspect_ratio = AVRational{movie.m_nAspectNum, movie.m_nAspectDen};
        writer.m_pStream->sample_aspect_ratio = pCodec->sample_aspect_ratio;
        // The flag makes global_quality count: a fixed quantiser of 2, given in lambda units, in
        // place of a target bit rate.
        pCodec->flags |= AV_CODEC_FLAG_QSCALE;
        pCodec->global_quality = FF_QP2LAMBDA * 2;
        // Motion JPEG takes the same limited-range greys as the other clips, which it marks as such.
        if (movie.m_sEncoder == "mjpeg")
            pCodec->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    }
    // Containers such as MP4 keep the codec's headers in the file header instead of in the
    // packets. The flag has to be set before the encoder opens.
    if ((writer.m_pFormat->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Parameters are copied only after opening, since opening fills in the extradata that the
    // container header needs.
    if (avcodec_open2(pCodec, pEncoder, nullptr) < 0 ||
        avcodec_parameters_from_context(writer.m_pStream->codecpar, pCodec) < 0)
        return written;
    // Only a hint to the muxer, which may settle on another time base when it writes the header.
    writer.m_pStream->time_base = pCodec->time_base;
    if (avio_open(&writer.m_pFormat->pb, movie.m_sPath.c_str(), AVIO_FLAG_WRITE) < 0)
        return written;
    AVDictionary* pOptions = nullptr;
    if (movie.m_bIndexFirst)
        av_dict_set(&pOptions, "movflags", "+faststart", 0);
    if (movie.m_nTrackTimeScale > 0)
        av_dict_set_int(&pOptions, "video_track_timescale", movie.m_nTrackTimeScale, 0);
    // Options the chosen muxer does not know are left in the dictionary rather than failing the
    // call, so the MOV and MP4 settings do no harm to an AVI. What is left has to be freed on both
    // outcomes.
    const int nHeader = avformat_write_header(writer.m_pFormat, &pOptions);
    av_dict_free(&pOptions);
    if (nHeader < 0)
        return written;
    // Read after the header, when the time base is final. An MP4 at 25 frames a second asks for
    // 1/25 but typically ends up with 1/12800.
    written.m_nTimeBaseNum = writer.m_pStream->time_base.num;
    written.m_nTimeBaseDen = writer.m_pStream->time_base.den;

    AVFrame* pFrame = writer.m_pFrame;
    if (movie.m_bSoundOnly)
    {
        pFrame->format = pCodec->sample_fmt;
        // 800 samples at 8000 a second make each sound frame a tenth of a second, so the default
        // 12 frames last 1.2 seconds.
        pFrame->nb_samples = 800;
        av_channel_layout_copy(&pFrame->ch_layout, &pCodec->ch_layout);
        pFrame->sample_rate = pCodec->sample_rate;
    }
    else
    {
        pFrame->format = pCodec->pix_fmt;
        pFrame->width = pCodec->width;
        pFrame->height = pCodec->height;
    }
    if (av_frame_get_buffer(pFrame, 0) < 0)
        return written;
    // A list of times also sets the number of frames, and m_nFrames is then ignored.
    const int nFrames = movie.m_vFrameTimesMs.empty() ? movie.m_nFrames : int(movie.m_vFrameTimesMs.size());
    auto PtsOf = [&](int k)
    { return movie.m_vFrameTimesMs.empty() ? int64_t(k) : movie.m_vFrameTimesMs[size_t(k)]; };
    for (const int k : movie.m_vSharedTimeFrames)
    {
        // Frame 0 has no predecessor to share with. Neighbours do not chain: listing 3 and 4 sends
        // 3 to the time of 2, and 4 to the original time of 3.
        if (k > 0 && k < nFrames)
            writer.m_SharedTimes[PtsOf(k)] = PtsOf(k - 1);
    }
    for (int k = 0; k < nFrames; ++k)
    {
        // The encoder may still hold a reference to the last picture. This call then gives the
        // frame a buffer of its own; without it, painting would change pictures still waiting to
        // be encoded.
        if (av_frame_make_writable(pFrame) < 0)
            return written;
        if (movie.m_bSoundOnly)
        {
            std::fill_n(pFrame->data[0], pFrame->nb_samples * 2, uint8_t(0));
            pFrame->pts = int64_t(k) * pFrame->nb_samples;
        }
        else
        {
            // Limited-range luma of the grey level, neutral chroma.
            const int nLuma = 16 + int(std::lround(LevelOfFrame(k) * 219.0 / 255.0));
            for (int y = 0; y < pFrame->height; ++y)
            {
                // Rows are found by linesize, which can be larger than the width because of
                // padding.
                uint8_t* pRow = pFrame->data[0] + y * pFrame->linesize[0];
                std::fill_n(pRow, pFrame->width, uint8_t(nLuma));
                // The pattern shifts luma by -16 to +15. Levels 30 to 225 give luma 42 to 209, so
                // results stay within 26 to 224 and never wrap a byte.
                if (movie.m_bTextured)
                    for (int x = 0; x < pFrame->width; ++x)
                        pRow[x] = uint8_t(nLuma + ((x * 3 + y * 5 + k * 7) % 32) - 16);
            }
            for (const STestMovie::SMark& mark : movie.m_vMarks)
            {
                // Only the drawn edges are clipped, not the mark's position, so a mark slides out
                // of the picture. One at -10 and 30 wide covers columns 0 to 19; one wholly
                // outside leaves the loops empty.
                const int nLeft = std::max(mark.m_nLeft + k * mark.m_nStepX, 0);
                const int nTop = std::max(mark.m_nTop + k * mark.m_nStepY, 0);
                const int nRight = std::min(mark.m_nLeft + k * mark.m_nStepX + mark.m_nWidth, pFrame->width);
                const int nBottom =
                    std::min(mark.m_nTop + k * mark.m_nStepY + mark.m_nHeight, pFrame->height);
                for (int y = nTop; y < nBottom; ++y)
                    for (int x = nLeft; x < nRight; ++x)
                        pFrame->data[0][y * pFrame->linesize[0] + x] = 16;
            }
            // The two chroma planes have half the size in both directions, and 128 in them means
            // no colour.
            for (int p = 1; p < 3; ++p)
                for (int y = 0; y < pFrame->height / 2; ++y)
                    std::fill_n(pFrame->data[p] + y * pFrame->linesize[p], pFrame->width / 2, uint8_t(128));
            pFrame->pts = PtsOf(k);
        }
        if (!writer.Encode(pFrame, &written, !movie.m_bSoundOnly))
            return written;
    }
    // Draining must precede the trailer, or pictures the encoder held back would be lost; the
    // trailer then completes the file's index.
    if (!writer.Encode(nullptr, &written, !movie.m_bSoundOnly) || av_write_trailer(writer.m_pFormat) < 0)
        return written;
    written.m_bWritten = true;
    return written;
}

bool TruncateFile(const std::string& sPath, double fPart)
{
    std::error_code error;
    const auto nSize = std::filesystem::file_size(sPath, error);
    if (error)
        return false;
    // The length is rounded down: half of 1001 bytes leaves 500. A part above 1 would lengthen the
    // file with zeros.
    std::filesystem::resize_file(sPath, uintmax_t(double(nSize) * fPart), error);
    return !error;
}

std::vector<std::string> StreamCodecs(const std::string& sPath)
{
    std::vector<std::string> vCodecs;
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, sPath.c_str(), nullptr, nullptr) < 0)
        return vCodecs;
    // If probing fails the list stays empty, but the input is still closed below.
    if (avformat_find_stream_info(pFormat, nullptr) >= 0)
        for (unsigned i = 0; i < pFormat->nb_streams; ++i)
            vCodecs.push_back(avcodec_get_name(pFormat->streams[i]->codecpar->codec_id));
    avformat_close_input(&pFormat);
    return vCodecs;
}

SDecodedMovie DecodeTestMovie(const std::string& sPath)
{
    SDecodedMovie decoded;
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, sPath.c_str(), nullptr, nullptr) < 0)
        return decoded;
    const AVCodec* pDecoder = nullptr;
    const int nStream = avformat_find_stream_info(pFormat, nullptr) >= 0
                            ? av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &pDecoder, 0)
                            : -1;
    // Without a usable video stream the codec context stays null, decoding is skipped, and the
    // frees at the end accept the null.
    AVCodecContext* pCodec = nStream >= 0 ? avcodec_alloc_context3(pDecoder) : nullptr;
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (pCodec != nullptr &&
        avcodec_parameters_to_context(pCodec, pFormat->streams[nStream]->codecpar) >= 0 &&
        avcodec_open2(pCodec, pDecoder, nullptr) >= 0)
    {
        const AVStream* pStream = pFormat->streams[nStream];
        decoded.m_nTimeBaseNum = pStream->time_base.num;
        decoded.m_nTimeBaseDen = pStream->time_base.den;
        const int64_t nFrameStep = av_rescale_q(1, av_inv_q(pStream->avg_frame_rate), pStream->time_base);
        auto receive = [&]
        {
            // A packet may complete no picture or several, so this empties the decoder after each
            // one.
            while (avcodec_receive_frame(pCodec, pFrame) == 0)
            {
                int64_t nStamp = pFrame->best_effort_timestamp;
                if (nStamp == AV_NOPTS_VALUE)
                    nStamp = decoded.m_vStamps.empty() ? 0 : decoded.m_vStamps.back() + nFrameStep;
                decoded.m_vStamps.push_back(nStamp);
                // Undoes the writer's scaling at the centre pixel: luma 42 gives 30.27, hence
                // level 30, that of frame 0. It reads the first plane as 8-bit limited-range luma.
                const int nLuma =
                    pFrame->data[0][(pFrame->height / 2) * pFrame->linesize[0] + pFrame->width / 2];
                decoded.m_vGreys.push_back(
                    std::clamp(int(std::lround((nLuma - 16) * 255.0 / 219.0)), 0, 255));
                av_frame_unref(pFrame);
            }
        };
        while (av_read_frame(pFormat, pPacket) >= 0)
        {
            if (pPacket->stream_index == nStream && avcodec_send_packet(pCodec, pPacket) >= 0)
                receive();
            av_packet_unref(pPacket);
        }
        // A null packet makes the decoder hand out the pictures it delayed for reordering; without
        // it the last ones would be missing.
        avcodec_send_packet(pCodec, nullptr);
        receive();
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    avcodec_free_context(&pCodec);
    avformat_close_input(&pFormat);
    return decoded;
}
