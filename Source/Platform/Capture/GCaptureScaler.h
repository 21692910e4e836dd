#pragma once

struct AVFrame;
struct SwsContext;

// libswscale contexts for the capture layer's conversions. JPEG's full-range pixel formats are handed to
// libswscale as their plain forms with the range set, as it asks, so that colours keep their range.
class GCaptureScaler
{
public:
    // The context (the given one when it still fits) that converts the picture to the size and pixel
    // format, full range or not; null when libswscale cannot.
    static SwsContext* contextFor(SwsContext* pContext, const AVFrame& source, int nWidth, int nHeight,
                                  int nPixelFormat, bool bFullRange);
};
