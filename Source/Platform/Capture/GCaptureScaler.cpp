/*
 * Prepares libswscale contexts whose colour range is set explicitly instead of being implied by
 * the pixel format. Both formats pass through PlainFormat, which turns a JPEG variant into its
 * plain twin and raises the matching range flag. contextFor then gets or reuses a context for the
 * plain formats and corrects its ranges where they differ.
 */
#include "Platform/Capture/GCaptureScaler.h"

extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace
{
// The plain form of a full-range JPEG format; others stay.
AVPixelFormat PlainFormat(AVPixelFormat eFormat, bool* pFullRange)
{
    // The flag is only ever raised here; for other formats it keeps the caller's value. YUVJ422P
    // therefore gives YUV422P and full range even if the frame's own range field says nothing.
    switch (eFormat)
    {
    case AV_PIX_FMT_YUVJ420P:
        *pFullRange = true;
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        *pFullRange = true;
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        *pFullRange = true;
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        *pFullRange = true;
        return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
        *pFullRange = true;
        return AV_PIX_FMT_YUV411P;
    default:
        return eFormat;
    }
}
} // namespace

SwsContext* GCaptureScaler::contextFor(SwsContext* pContext, const AVFrame& source, int nWidth, int nHeight,
                                       int nPixelFormat, bool bFullRange)
{
    bool bSourceFullRange = source.color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat eSource = PlainFormat(static_cast<AVPixelFormat>(source.format), &bSourceFullRange);
    bool bDestFullRange = bFullRange;
    const AVPixelFormat eDest = PlainFormat(static_cast<AVPixelFormat>(nPixelFormat), &bDestFullRange);
    // This may free the context passed in, so the caller must replace its pointer with the result,
    // even when that is null.
    pContext = sws_getCachedContext(pContext, source.width, source.height, eSource, nWidth, nHeight, eDest,
                                    SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (pContext == nullptr)
        return nullptr;
    int* pInverse = nullptr;
    int* pTable = nullptr;
    int nSourceRange = 0;
    int nDestRange = 0;
    int nBrightness = 0;
    int nContrast = 0;
    int nSaturation = 0;
    // The tables and picture settings just read are handed back unchanged, so only the ranges
    // alter. A reused context that already has the right ranges is left as it is.
    if (sws_getColorspaceDetails(pContext, &pInverse, &nSourceRange, &pTable, &nDestRange, &nBrightness,
                                 &nContrast, &nSaturation) >= 0 &&
        (nSourceRange != static_cast<int>(bSourceFullRange) ||
         nDestRange != static_cast<int>(bDestFullRange)))
        sws_setColorspaceDetails(pContext, pInverse, bSourceFullRange ? 1 : 0, pTable, bDestFullRange ? 1 : 0,
                                 nBrightness, nContrast, nSaturation);
    return pContext;
}
