/*
 * Turns one picture into a JPEG and back with libavcodec, using a new codec context for each call
 * and keeping no state between calls. Encoding converts the picture to full-range 4:2:0 and sends
 * it as a stream of one frame. Decoding sends the bytes as one packet and has
 * GCaptureDecompressedVideoOutput make a BGRA copy. Once the codec objects are allocated, success
 * and failure run through the same cleanup.
 */
#include "Platform/Capture/GCaptureJPEGCodec.h"

#include "Platform/Capture/GCaptureDecompressedVideoOutput.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace
{
// The result is always false, so callers can report and return in one expression; a null pError
// drops the reason.
bool Fail(SCaptureError* pError, const std::string& sReason)
{
    if (pError != nullptr)
        *pError = SCaptureError::Platform(sReason);
    return false;
}

// JPEG's own full-range 4:2:0 form of a picture.
AVFrame* ToJPEGForm(const AVFrame* pSource)
{
    // The size stays the same; only the pixel format changes. The caller frees the returned frame.
    SwsContext* pScaler = sws_getContext(
        pSource->width, pSource->height, static_cast<AVPixelFormat>(pSource->format), pSource->width,
        pSource->height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* pDest = av_frame_alloc();
    if (pScaler == nullptr || pDest == nullptr)
    {
        // One of the two may have been allocated; both free functions accept null.
        sws_freeContext(pScaler);
        av_frame_free(&pDest);
        return nullptr;
    }
    pDest->format = AV_PIX_FMT_YUVJ420P;
    pDest->width = pSource->width;
    pDest->height = pSource->height;
    // av_frame_free sets pDest to null, so a failed allocation is returned as null below.
    if (av_frame_get_buffer(pDest, 0) < 0)
        av_frame_free(&pDest);
    else
        sws_scale(pScaler, pSource->data, pSource->linesize, 0, pSource->height, pDest->data,
                  pDest->linesize);
    sws_freeContext(pScaler);
    return pDest;
}
} // namespace

bool GCaptureJPEGCodec::encode(const GCaptureVideoFrame& frame, std::vector<uint8_t>* pJPEG,
                               SCaptureError* pError)
{
    const AVCodec* pCodec = avcodec_find_encoder_by_name("mjpeg");
    if (pCodec == nullptr)
        return Fail(pError, "The JPEG encoder is not available.");
    AVFrame* pPicture = ToJPEGForm(frame.avFrame());
    if (pPicture == nullptr)
        return Fail(pError, "The picture could not be prepared for JPEG.");
    AVCodecContext* pEncoder = avcodec_alloc_context3(pCodec);
    AVPacket* pPacket = av_packet_alloc();
    bool bDone = false;
    if (pEncoder != nullptr && pPacket != nullptr)
    {
        pEncoder->width = pPicture->width;
        pEncoder->height = pPicture->height;
        pEncoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
        // The encoder does not open without a time base; for a single picture at pts 0 its value
        // hardly matters.
        pEncoder->time_base = AVRational{1, 25};
        // A fixed, high quality: the encoder's own rate control is meant for streams.
        pEncoder->flags |= AV_CODEC_FLAG_QSCALE;
        // Quantiser 2 in libavcodec's lambda units: 118 * 2 = 236.
        pEncoder->global_quality = FF_QP2LAMBDA * 2;
        pPicture->quality = pEncoder->global_quality;
        pPicture->pts = 0;
        // The null frame ends the stream, so the encoder hands out the picture instead of waiting
        // for more input.
        if (avcodec_open2(pEncoder, pCodec, nullptr) >= 0 && avcodec_send_frame(pEncoder, pPicture) >= 0 &&
            avcodec_send_frame(pEncoder, nullptr) >= 0 && avcodec_receive_packet(pEncoder, pPacket) >= 0)
        {
            // pJPEG is written only here, so a failure leaves its old contents.
            pJPEG->assign(pPacket->data, pPacket->data + pPacket->size);
            bDone = true;
        }
    }
    av_packet_free(&pPacket);
    avcodec_free_context(&pEncoder);
    av_frame_free(&pPicture);
    return bDone || Fail(pError, "The picture could not be encoded as JPEG.");
}

std::shared_ptr<const GCaptureVideoFrame> GCaptureJPEGCodec::decode(const std::vector<uint8_t>& vJPEG,
                                                                    SCaptureError* pError)
{
    const AVCodec* pCodec = avcodec_find_decoder_by_name("mjpeg");
    if (pCodec == nullptr)
    {
        Fail(pError, "The JPEG decoder is not available.");
        return nullptr;
    }
    AVCodecContext* pDecoder = avcodec_alloc_context3(pCodec);
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    std::shared_ptr<const GCaptureVideoFrame> pResult;
    if (pDecoder != nullptr && pPacket != nullptr && pFrame != nullptr && !vJPEG.empty() &&
        avcodec_open2(pDecoder, pCodec, nullptr) >= 0 &&
        av_new_packet(pPacket, static_cast<int>(vJPEG.size())) >= 0)
    {
        // av_new_packet adds the zeroed padding that the decoder may read past the data and that
        // the vector lacks.
        std::copy(vJPEG.begin(), vJPEG.end(), pPacket->data);
        if (avcodec_send_packet(pDecoder, pPacket) >= 0 && avcodec_send_packet(pDecoder, nullptr) >= 0 &&
            avcodec_receive_frame(pDecoder, pFrame) >= 0)
        {
            std::shared_ptr<const GCaptureVideoFrame> pDecoded =
                GCaptureVideoFrame::frameReferencing(pFrame, 0);
            // The scaler serves one picture and is freed right after. The zero size keeps the
            // picture's own, and the copy has its own buffer, so it outlives pFrame.
            SwsContext* pScaler = nullptr;
            if (pDecoded != nullptr)
                pResult = GCaptureDecompressedVideoOutput::convertFrame(*pDecoded, 0, 0, &pScaler);
            sws_freeContext(pScaler);
        }
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    avcodec_free_context(&pDecoder);
    if (pResult == nullptr)
        Fail(pError, "The JPEG picture could not be decoded.");
    return pResult;
}
