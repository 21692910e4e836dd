// The member of GTextUtils that shapes a text into a rectangle of the drawing layer.
#include "Base/GTextUtils.h"

#include "Pages/Types/GDeviceRect.h"

#include <algorithm>

// Starts from the widest line that suits the text, then narrows it character by character until
// the shape is no wider than about three times its height. Widths come from measuring the first
// characters of the text, not each line.
GDeviceRect GTextUtils::GetBestRectForText(const cppstring& sText, const GDeviceRect& bounds,
                                           int32_t nLineHeight, int32_t nMinWidth)
{
    if (sText.empty())
        return GDeviceRect();

    const int32_t nLength = int32_t(sText.size());
    auto measure = [&](int32_t nChars)
    {
        const int32_t nWidth = OSGetTextLength(sText.substr(0, std::size_t(nChars)));
        // A failed measurement counts as just too wide for the bounds, so the fitting loop below
        // goes on to a shorter piece.
        return nWidth < 0 ? bounds.Width() + 1 : nWidth;
    };

    int32_t nReturns = 0;
    int32_t nLongestRun = 0;
    int32_t nRunStart = 0;
    for (int32_t i = 0; i < nLength; ++i)
    {
        if (sText[std::size_t(i)] == L'\r' || sText[std::size_t(i)] == L'\n')
        {
            ++nReturns;
            nLongestRun = std::max(nLongestRun, i - nRunStart);
            nRunStart = i + 1;
        }
    }

    int32_t nCharsPerLine = 0;
    int32_t nWidth = 0;
    int32_t nFirstWidth = 0;
    if (nLongestRun > 0)
    {
        nCharsPerLine = nLongestRun;
        nWidth = measure(nCharsPerLine);
        nFirstWidth = nWidth;
    }
    else
    {
        nCharsPerLine = nLength;
        nWidth = measure(nCharsPerLine);
        while (nCharsPerLine >= 2 && nWidth > bounds.Width())
            nWidth = measure(--nCharsPerLine);
    }

    // A text without returns gets one extra line, one return adds none, and three returns add two.
    const int32_t nExtraLines = nReturns >= 1 ? nReturns - 1 : 1;
    // The divisor is at least 1 here. With 40 characters, 10 to a line and no returns, the height
    // is 4 + 1 = 5 lines.
    GDeviceRect rect(0, 0, nWidth + 25, (nLength / nCharsPerLine + nExtraLines) * nLineHeight);

    while (nWidth > 3 * rect.Height())
    {
        if (--nCharsPerLine <= 0)
            break;
        nWidth = measure(nCharsPerLine);
        // A text too narrow to measure cannot be shaped further.
        if (nWidth <= 0)
            break;
        rect.right = nWidth + 25;
        // nFirstWidth stays 0 for a text without a measured run, so the first term then adds
        // nothing.
        rect.bottom = (nFirstWidth / nWidth + nExtraLines + nLength / nCharsPerLine) * nLineHeight;
        if (rect.Width() < nMinWidth)
            break;
    }

    if (nWidth <= 0)
        return GDeviceRect();
    rect.bottom += nLineHeight;
    rect.top = std::max(rect.top, bounds.top);
    rect.left = std::max(rect.left, bounds.left);
    rect.bottom = std::min(rect.bottom, bounds.bottom);
    rect.right = std::min(rect.right, bounds.right);
    return rect;
}
