#pragma once

#include <cstdint>

// A style of the editor's selection that the style menu asks about.
enum EStyleType : int32_t
{
    kStyleFontSize = 1,
    kStyleBold = 3,
    kStyleItalic = 4,
    kStyleUnderline = 5,
};
