#pragma once

#include <cstdint>

// The kind of in-place editor a page object opens, fixed when it makes its editor.
enum EEditControlType : int32_t
{
    kEditControlSingleLine = 0, // table cells, axis end values, curve-fit parameters
    kEditControlMultiLine = 1,  // the text box, edited where it stands
    kEditControlFloating = 2,   // the text annotation, in a window of its own over the page
};
