#pragma once

#include "Platform/Capture/GCaptureVideoFrame.h"
#include "Platform/Capture/SCaptureError.h"

#include <cstdint>
#include <memory>
#include <vector>

// JPEG pictures through libavcodec's "mjpeg" encoder and decoder.
class GCaptureJPEGCodec
{
public:
    // The frame (any pixel format) as one JPEG picture; false with the error.
    static bool encode(const GCaptureVideoFrame& frame, std::vector<uint8_t>* pJPEG, SCaptureError* pError);
    // The JPEG picture as a packed BGRA frame; null with the error.
    static std::shared_ptr<const GCaptureVideoFrame> decode(const std::vector<uint8_t>& vJPEG,
                                                            SCaptureError* pError);
};
