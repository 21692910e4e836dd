#pragma once

#include "Base/QBXTypes.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

// What the drawing layer's platform halves share on Cairo and Pango: text conversion and the context of the
// text layouts. Every layout is made from one Pango context set to 72 dots per inch (one point is one system
// unit) with fixed font options, so a text measures the same whatever it is drawn on.
class GXCairo
{
public:
    GXCairo() = delete;

    // UTF-8 of the text; with pByteOffsets, also the byte offset of every character and of the end.
    static std::string ToUTF8(const cppstring& sText, std::vector<int>* pByteOffsets = nullptr);

    static PangoContext* GetSharedContext();
};
