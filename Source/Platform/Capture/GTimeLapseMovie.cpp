/*
 * Builds a movie out of single pictures: each is scaled, coded as JPEG and muxed into a hidden
 * working file, which is renamed at the end. movieForOutputPath makes the file and the muxer, the
 * first addFrame fixes the size and writes the header, and writeToFile completes the file.
 * m_bFinished bars further use once the movie is delivered or discarded; until then the destructor
 * removes the working file.
 */
#include "Platform/Capture/GTimeLapseMovie.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// Times of the movie count in milliseconds.
constexpr AVRational kTimeBase{1, 1000};

bool Fail(SCaptureError* pError, const std::string& sReason)
{
    if (pError != nullptr)
        *pError = SCaptureError::Platform(sReason);
    return false;
}

std::string ErrorText(int nError)
{
    char sBuffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, sBuffer, sizeof sBuffer);
    return sBuffer;
}

int64_t Milliseconds(double fSeconds)
{
    return static_cast<int64_t>(std::llround(fSeconds * 1000.0));
}
} // namespace

std::shared_ptr<GTimeLapseMovie> GTimeLapseMovie::movieForOutputPath(const std::string& sOutputPath,
                                                                     double fSecondsBetweenFrames,
                                                                     SCaptureError* pError)
{
    if (sOutputPath.empty())
    {
        Fail(pError, "No file was given for the time lapse.");
        return nullptr;
    }
    // The negated comparison also refuses NaN. The second test refuses intervals that would give a
    // frame no length: 0.0004 s is 0.4 ms and rounds to 0.
    if (!(fSecondsBetweenFrames > 0) || Milliseconds(fSecondsBetweenFrames) < 1)
    {
        Fail(pError, "The time between frames of a time lapse must be at least a millisecond.");
        return nullptr;
    }
    const std::filesystem::path output(sOutputPath);
    // "/a/b.mov" gives "/a/.b.mov.XXXXXX", where mkstemp replaces the X's in place. Sharing the
    // output's folder keeps the later rename within one file system, provided writeToFile gets a
    // path there too.
    std::string sTemplate = (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
    const int nFile = ::mkstemp(sTemplate.data());
    if (nFile < 0)
    {
        Fail(pError,
             "The time lapse's working file could not be made in the folder of \"" + sOutputPath + "\".");
        return nullptr;
    }
    ::close(nFile);
    std::shared_ptr<GTimeLapseMovie> pMovie(new GTimeLapseMovie());
    // The path is stored before anything else can fail: an early return below drops the only
    // reference, and the destructor then unlinks the file by this path.
    pMovie->m_sWorkingPath = sTemplate;
    pMovie->m_fInterval = fSecondsBetweenFrames;
    // The muxer is chosen by name, as the random ending of the working path does not tell the
    // format.
    if (avformat_alloc_output_context2(&pMovie->m_pFormat, nullptr, "mov", sTemplate.c_str()) < 0 ||
        pMovie->m_pFormat == nullptr)
    {
        Fail(pError, "The movie format \"mov\" is not available.");
        return nullptr;
    }
    const int nOpened = avio_open(&pMovie->m_pFormat->pb, sTemplate.c_str(), AVIO_FLAG_WRITE);
    if (nOpened < 0)
    {
        Fail(pError, "The time lapse's working file could not be opened: " + ErrorText(nOpened));
        return nullptr;
    }
    return pMovie;
}

GTimeLapseMovie::~GTimeLapseMovie()
{
    if (!m_bFinished)
        discard();
    avcodec_free_context(&m_pEncoder);
    sws_freeContext(m_pScaler);
}

void GTimeLapseMovie::discard()
{
    // The context is already gone when writeToFile fails at the rename; then only the file is left
    // to remove.
    if (m_pFormat != nullptr)
    {
        avio_closep(&m_pFormat->pb);
        avformat_free_context(m_pFormat);
        m_pFormat = nullptr;
    }
    if (!m_sWorkingPath.empty())
        ::unlink(m_sWorkingPath.c_str());
    m_bFinished = true;
}

bool GTimeLapseMovie::startStream(const GCaptureVideoFrame& frame, SCaptureError* pError)
{
    const AVCodec* pCodec = avcodec_find_encoder_by_name("mjpeg");
    if (pCodec == nullptr)
        return Fail(pError, "The JPEG encoder is not available.");
    m_pEncoder = avcodec_alloc_context3(pCodec);
    m_pStream = avformat_new_stream(m_pFormat, nullptr);
    if (m_pEncoder == nullptr || m_pStream == nullptr)
        return Fail(pError, "Out of memory making the time lapse.");
    m_pEncoder->width = frame.width();
    m_pEncoder->height = frame.height();
    m_pEncoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
    m_pEncoder->time_base = kTimeBase;
    m_pEncoder->sample_aspect_ratio = frame.avFrame()->sample_aspect_ratio;
    // This flag selects a fixed quantiser instead of a bit rate. The quality counts in lambda
    // units, so a quantiser of 2 is 2 × 118 = 236.
    m_pEncoder->flags |= AV_CODEC_FLAG_QSCALE;
    m_pEncoder->global_quality = FF_QP2LAMBDA * 2;
    if (m_pFormat->oformat->flags & AVFMT_GLOBALHEADER)
        m_pEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int nResult = avcodec_open2(m_pEncoder, pCodec, nullptr);
    if (nResult < 0)
        return Fail(pError, "The JPEG encoder could not be started: " + ErrorText(nResult));
    avcodec_parameters_from_context(m_pStream->codecpar, m_pEncoder);
    // Only a request: the muxer may settle on another time base while writing the header, which is
    // why addFrame rescales each packet's times.
    m_pStream->time_base = kTimeBase;
    m_pStream->sample_aspect_ratio = m_pEncoder->sample_aspect_ratio;
    nResult = avformat_write_header(m_pFormat, nullptr);
    if (nResult < 0)
        return Fail(pError, "The time lapse could not be written: " + ErrorText(nResult));
    m_bHeaderWritten = true;
    return true;
}

bool GTimeLapseMovie::addFrame(const GCaptureVideoFrame& frame, SCaptureError* pError)
{
    if (m_bFinished || m_pFormat == nullptr)
        return Fail(pError, "The time lapse is already finished.");
    if (!m_bHeaderWritten && !startStream(frame, pError))
        return false;
    // The scaler is reused while the frame's size and format stay the same and rebuilt when they
    // change. A 640 × 480 frame in a movie begun at 1280 × 720 is stretched to 1280 × 720.
    m_pScaler = sws_getCachedContext(
        m_pScaler, frame.width(), frame.height(), static_cast<AVPixelFormat>(frame.pixelFormat()),
        m_pEncoder->width, m_pEncoder->height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* pPicture = av_frame_alloc();
    AVPacket* pPacket = av_packet_alloc();
    bool bAdded = false;
    std::string sReason = "Out of memory adding a frame to the time lapse.";
    if (m_pScaler != nullptr && pPicture != nullptr && pPacket != nullptr)
    {
        pPicture->format = AV_PIX_FMT_YUVJ420P;
        pPicture->width = m_pEncoder->width;
        pPicture->height = m_pEncoder->height;
        if (av_frame_get_buffer(pPicture, 0) >= 0)
        {
            const AVFrame* pSource = frame.avFrame();
            sws_scale(m_pScaler, pSource->data, pSource->linesize, 0, pSource->height, pPicture->data,
                      pPicture->linesize);
            // Frame k starts at k intervals and lasts one.
            pPicture->pts = Milliseconds(m_nFrames * m_fInterval);
            pPicture->quality = m_pEncoder->global_quality;
            // JPEG codes each picture on its own, so the packet can be fetched right after its
            // frame is sent, and writeToFile has no delayed packets to drain.
            int nResult = avcodec_send_frame(m_pEncoder, pPicture);
            if (nResult >= 0)
                nResult = avcodec_receive_packet(m_pEncoder, pPacket);
            if (nResult >= 0)
            {
                pPacket->stream_index = m_pStream->index;
                pPacket->pts = pPacket->dts = Milliseconds(m_nFrames * m_fInterval);
                // The length is the distance between two rounded starts, so rounding errors do not
                // add up and no gaps appear. At an interval of 1/3 s the frames start at 0, 333
                // and 667 ms and last 333, 334 and 333 ms.
                pPacket->duration = Milliseconds((m_nFrames + 1) * m_fInterval) - pPacket->pts;
                av_packet_rescale_ts(pPacket, kTimeBase, m_pStream->time_base);
                nResult = av_interleaved_write_frame(m_pFormat, pPacket);
            }
            if (nResult >= 0)
            {
                // Counted only once written: after a failure the next frame takes the same place
                // in time.
                ++m_nFrames;
                bAdded = true;
            }
            else
                sReason = "A frame could not be added to the time lapse: " + ErrorText(nResult);
        }
    }
    av_packet_free(&pPacket);
    av_frame_free(&pPicture);
    return bAdded || Fail(pError, sReason);
}

bool GTimeLapseMovie::writeToFile(const std::string& sPath, SCaptureError* pError)
{
    if (m_bFinished || m_pFormat == nullptr)
        return Fail(pError, "The time lapse is already finished.");
    if (m_nFrames == 0)
    {
        discard();
        return Fail(pError, "The camera gave no picture for the time lapse.");
    }
    // The trailer needs the output still open. Closing flushes what is buffered, so its result
    // counts as well; the trailer's error takes precedence if both fail.
    int nResult = av_write_trailer(m_pFormat);
    const int nClosed = avio_closep(&m_pFormat->pb);
    if (nResult >= 0)
        nResult = nClosed;
    if (nResult < 0)
    {
        discard();
        return Fail(pError, "The time lapse could not be written: " + ErrorText(nResult));
    }
    avformat_free_context(m_pFormat);
    m_pFormat = nullptr;
    std::error_code moved;
    // A file already at the path is replaced. On failure the movie is discarded, so the call
    // cannot be repeated with another path.
    std::filesystem::rename(m_sWorkingPath, sPath, moved);
    if (moved)
    {
        discard();
        return Fail(pError, "The time lapse could not be written to \"" + sPath + "\": " + moved.message());
    }
    m_bFinished = true;
    return true;
}
