/*
 * Provides the same option, drawing, tracing and document handling as free templates that work on
 * a shape passed in. The shape type must derive from GUIObject and give access to its four option
 * fields, its write flag and the setting brackets. What differs between shapes arrives as
 * arguments: a rectangle flag for the options, a callable for drawing, and an element tag and
 * spacing flag for writing. No state is kept between calls.
 */
#pragma once

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GXColor.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"

#include <sstream>

// What rectangles and ovals share, written once for both: they differ only in the shape drawn, their
// element, their menu key, the oval's transparency and the spacing of two values in their element.
namespace GUIOvalAndRectShared
{
template <class TShape> void SetDefaultOptions(TShape& shape)
{
    // The four values repeat those in GetDefaultOptions and have to be kept equal to them.
    shape.BeginSettingOptions();
    shape.m_nEdgeThickness = 3;
    shape.m_EdgeColor = GXColor::GetStandardColor(kColorBlack);
    shape.m_bContentTransparent = true;
    shape.m_ContentColor = GXColor::GetStandardColor(kColorWhite);
    shape.EndSettingOptions();
}

inline SGUIOvalAndRectDlgOptions GetDefaultOptions(bool bIsRectangle)
{
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = bIsRectangle;
    // The three changed flags are set here once; GetOptions inherits them by starting from this
    // struct, so its result also overwrites all four values in SetOptions.
    options.m_bThicknessChanged = true;
    options.m_nThickness = 3;
    options.m_bEdgeColorChanged = true;
    options.m_EdgeColor = GXColor::GetStandardColor(kColorBlack);
    options.m_bContentChanged = true;
    options.m_ContentColor = GXColor::GetStandardColor(kColorWhite);
    options.m_bContentTransparent = true;
    return options;
}

template <class TShape> SGUIOvalAndRectDlgOptions GetOptions(const TShape& shape, bool bIsRectangle)
{
    SGUIOvalAndRectDlgOptions options = GetDefaultOptions(bIsRectangle);
    options.m_nThickness = shape.m_nEdgeThickness;
    options.m_EdgeColor = shape.m_EdgeColor;
    options.m_ContentColor = shape.m_ContentColor;
    options.m_bContentTransparent = shape.m_bContentTransparent;
    return options;
}

template <class TShape> void SetOptions(TShape& shape, const SGUIOvalAndRectDlgOptions& options)
{
    // Values whose flag is clear are skipped. Options with just m_bEdgeColorChanged set recolour
    // the edge and leave a 3 point thickness and the content alone.
    shape.BeginSettingOptions();
    if (options.m_bThicknessChanged)
        shape.m_nEdgeThickness = options.m_nThickness;
    if (options.m_bEdgeColorChanged)
        shape.m_EdgeColor = options.m_EdgeColor;
    // Transparency and colour share this flag, so both must be valid in the struct when it is set.
    if (options.m_bContentChanged)
    {
        shape.m_bContentTransparent = options.m_bContentTransparent;
        shape.m_ContentColor = options.m_ContentColor;
    }
    shape.EndSettingOptions();
}

template <class TShape> void CopyOptions(TShape& shape, const TShape& source)
{
    // No flags are consulted here: all four values are taken over. Both arguments have the same
    // static type, so the compiler rejects a copy from an unrelated shape type.
    shape.BeginSettingOptions();
    shape.m_nEdgeThickness = source.m_nEdgeThickness;
    shape.m_EdgeColor = source.m_EdgeColor;
    shape.m_bContentTransparent = source.m_bContentTransparent;
    shape.m_ContentColor = source.m_ContentColor;
    shape.EndSettingOptions();
}

// Fills first when the content is not transparent, then draws the edge.
template <class TShape, class TDraw> void Draw(TShape& shape, GXDrawingContext* pContext, TDraw draw)
{
    const GRealRect interior = shape.GetXInteriorBounds();
    // Thickness is in points and the pen takes page units, so 36 points become 0.5. The pen is
    // destroyed when this function returns, so the callable must not keep a reference to it.
    GXStPen pen(pContext, shape.m_EdgeColor, shape.m_nEdgeThickness / 72.0, kTickStyleSolid,
                shape.m_ContentColor, shape.m_bContentTransparent ? kFillStyleOutline : kFillStyleFilled);
    draw(pen, interior);
}

template <class TShape> void TraceOptions(const TShape& shape)
{
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    Edge Thickness: " << shape.m_nEdgeThickness
         << L" edgeColor: " << GFileIO::ConvertSColorToString(shape.m_EdgeColor) << kOSNewlineChar;
    text << L"    Interior Color: " << GFileIO::ConvertSColorToString(shape.m_ContentColor) << L" "
         << L"is Interior Transparent:" << L" " << (shape.m_bContentTransparent ? 1 : 0) << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
}

// A rectangle writes its two numbers between single blanks, an oval follows each with "IDSX_SPACE".
template <class TShape>
void Write(TShape& shape, std::wostream* pOut, ETagType eElement, bool bBlankBeforeAndAfter)
{
    // A cleared write flag suppresses the whole element, including the part GUIObject would write.
    if (pOut == nullptr || !shape.m_bWriteFlag)
        return;
    auto spaced = [&](const auto& value)
    {
        std::wostringstream text;
        // Under the classic locale 1000 stays four plain digits, whatever the global locale is.
        text.imbue(std::locale::classic());
        if (bBlankBeforeAndAfter)
            text << L' ' << value << L' ';
        else
            text << value << QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
        return text.str();
    };
    auto writeInline = [pOut](ETagType eTag, const cppstring& sContent)
    {
        GFileIO::WriteStartTag(pOut, eTag, false);
        *pOut << sContent;
        GFileIO::WriteEndTag(pOut, eTag, false);
    };
    GFileIO::WriteStartTag(pOut, eElement, true);
    // The qualified name bypasses virtual dispatch. A plain call would reach the shape's own
    // override, and if that override calls this template the two would recurse without end.
    shape.GUIObject::WriteToVODEStream(pOut);
    writeInline(kTagEdgeThickness, spaced(shape.m_nEdgeThickness));
    writeInline(kTagEdgeColor, GFileIO::ConvertSColorToString(shape.m_EdgeColor));
    writeInline(kTagContentColor, GFileIO::ConvertSColorToString(shape.m_ContentColor));
    writeInline(kTagContentTransparent, spaced(shape.m_bContentTransparent ? 1 : 0));
    // The closing tag uses the same eElement as the opening one, so the element stays balanced for
    // whichever tag the caller passes.
    GFileIO::WriteEndTag(pOut, eElement, true);
}

template <class TShape> bool ProcessTag(TShape& shape, GFileIO& reader, ETagType eTag)
{
    // The hold is released on return, after the new value is in place or GUIObject has dealt with
    // the tag.
    StBroadcastHold hold(&shape);
    switch (eTag)
    {
    case kTagEdgeThickness:
        shape.m_nEdgeThickness = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagEdgeColor:
        shape.m_EdgeColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagContentColor:
        shape.m_ContentColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagContentTransparent:
        // A value of 1 means transparent; 0 or another number such as 2 gives filled content.
        // Write produces 1 or 0, so both states survive a round trip.
        shape.m_bContentTransparent = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        // Qualified for the same reason as in Write: an unqualified call could come straight back
        // here through the shape's override.
        return shape.GUIObject::ProcessTag(reader, eTag);
    }
}
} // namespace GUIOvalAndRectShared
