#pragma once

#include "Pages/GXDrawingContext.h"

#include <optional>
#include <string>
#include <vector>

class GUIObject;

// The picture of copied page objects that goes to the clipboard: the visible objects and their visible
// subordinates drawn as for the clipboard (printing state 2: unrounded, without cached pictures or scroll
// bars) on white, scaled by the tunable "IDSX_MAC_COPY_PAGE_ITEMS_TO_CLIPBOARD_SCALE_FACTOR" (4 when
// missing), and written as a TIFF of 8-bit RGBA strips with LZW compression.
class GXClipboardPicture
{
public:
    GXClipboardPicture() = delete;

    // The union of the frames, in page-view points, of the objects' views and their visible subordinates'
    // views; empty when no listed object is visible.
    static SXSystemRect Bounds(const std::vector<GUIObject*>& vObjects);
    static double Scale();
    // The TIFF file's bytes; none (traced) when no object is visible or it cannot be written.
    static std::optional<std::string> MakeTIFF(const std::vector<GUIObject*>& vObjects);
    // The pixels (Cairo's premultiplied ARGB32, rows top down) as a TIFF of unpremultiplied RGBA.
    static std::optional<std::string> EncodeTIFF(const unsigned char* pPixels, int nWidth, int nHeight,
                                                 int nStride);
};
