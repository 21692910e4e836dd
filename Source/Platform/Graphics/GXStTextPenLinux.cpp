#include "Pages/GXStTextPen.h"

#include "Base/GUtils.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Shell/MCDrawingUtils.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr double kfPointsPerUnit = 72.0;

// Gives the layout the text in the pen's font and underline, in lines of the paragraph style: wrapped to
// the width in points, or unwrapped.
void SetUpPlainLayout(PangoLayout* pLayout, const cppstring& sText, const SXTextAttributes& attributes,
                      const SXParagraphStyle& style, double fWidth)
{
    pango_layout_set_font_description(pLayout, attributes.m_pFont);
    const std::string sUTF8 = GXCairo::ToUTF8(sText);
    pango_layout_set_text(pLayout, sUTF8.c_str(), static_cast<int>(sUTF8.size()));
    PangoAttrList* pList = nullptr;
    if (attributes.m_bUnderline)
    {
        pList = pango_attr_list_new();
        pango_attr_list_insert(pList, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    pango_layout_set_attributes(pLayout, pList);
    if (pList != nullptr)
        pango_attr_list_unref(pList);
    pango_layout_set_alignment(pLayout, style.m_eAlignment);
    pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(pLayout,
                           style.m_bWrap ? static_cast<int>(std::max(fWidth, 0.0) * PANGO_SCALE) : -1);
}

// A new layout set up so; the caller unrefs it.
PangoLayout* CreatePlainLayout(const cppstring& sText, const SXTextAttributes& attributes,
                               const SXParagraphStyle& style, double fWidth)
{
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    SetUpPlainLayout(pLayout, sText, attributes, style, fWidth);
    return pLayout;
}

// The one layout that single lines are measured in: making a layout for each costs nearly as much as
// measuring the text.
PangoLayout* MeasuringLayout()
{
    static PangoLayout* const pLayout = pango_layout_new(GXCairo::GetSharedContext());
    return pLayout;
}

// The one layout that texts in rectangles are drawn from, for the same reason; a drawing holds it for its
// length (taken with a reference that the drawing gives back).
PangoLayout* DrawingLayout()
{
    static PangoLayout* const pLayout = pango_layout_new(GXCairo::GetSharedContext());
    return pLayout;
}

// The logical size, in points, of one unwrapped line of plain text in the font, from itemizing and shaping
// alone: what a layout of it measures, without the line breaking and line building around them (a printed
// table measures every cell). False where only a layout can tell: no font, an underline, or a character
// outside printable ASCII (a control character, a line end, a script of its own).
bool ShapedLineSize(const cppstring& sText, const SXTextAttributes& attributes, SRealPoint* pSize)
{
    if (attributes.m_pFont == nullptr || attributes.m_bUnderline || sText.empty())
        return false;
    std::string sASCII;
    sASCII.reserve(sText.size());
    for (const wchar_t c : sText)
    {
        if (c < 0x20 || c > 0x7E)
            return false;
        sASCII.push_back(static_cast<char>(c));
    }
    const int nLength = static_cast<int>(sASCII.size());
    PangoAttrList* pList = pango_attr_list_new();
    pango_attr_list_insert(pList, pango_attr_font_desc_new(attributes.m_pFont));
    GList* pItems = pango_itemize(GXCairo::GetSharedContext(), sASCII.c_str(), 0, nLength, pList, nullptr);
    pango_attr_list_unref(pList);
    PangoGlyphString* pGlyphs = pango_glyph_string_new();
    int nWidth = 0;
    int nTop = 0;
    int nBottom = 0;
    bool bFirst = true;
    for (GList* p = pItems; p != nullptr; p = p->next)
    {
        auto* pItem = static_cast<PangoItem*>(p->data);
        pango_shape_item(pItem, sASCII.c_str(), nLength, nullptr, pGlyphs, PANGO_SHAPE_NONE);
        PangoRectangle logical;
        pango_glyph_string_extents(pGlyphs, pItem->analysis.font, nullptr, &logical);
        nWidth += logical.width;
        nTop = bFirst ? logical.y : std::min(nTop, logical.y);
        nBottom = bFirst ? logical.y + logical.height : std::max(nBottom, logical.y + logical.height);
        bFirst = false;
        pango_item_free(pItem);
    }
    g_list_free(pItems);
    pango_glyph_string_free(pGlyphs);
    if (bFirst)
        return false;
    *pSize = SRealPoint{static_cast<double>(nWidth) / PANGO_SCALE,
                        static_cast<double>(nBottom - nTop) / PANGO_SCALE};
    return true;
}

// Size of the layout's logical extents, in points.
SRealPoint LayoutSize(PangoLayout* pLayout)
{
    PangoRectangle logical;
    pango_layout_get_extents(pLayout, nullptr, &logical);
    return SRealPoint{static_cast<double>(logical.width) / PANGO_SCALE,
                      static_cast<double>(logical.height) / PANGO_SCALE};
}

// Whether the layout holds this text, in these attributes, font, alignment and width.
bool IsLayoutOf(PangoLayout* pLayout, const SXAttributedString& attributed, const PangoFontDescription* pFont,
                PangoAlignment eAlignment, int nWidth)
{
    const PangoFontDescription* pLayoutFont = pango_layout_get_font_description(pLayout);
    PangoAttrList* pLayoutAttributes = pango_layout_get_attributes(pLayout);
    const bool bSameFont = pLayoutFont == pFont || (pLayoutFont != nullptr && pFont != nullptr &&
                                                    pango_font_description_equal(pLayoutFont, pFont));
    const bool bSameAttributes = pLayoutAttributes == attributed.m_pAttributes ||
                                 (pLayoutAttributes != nullptr && attributed.m_pAttributes != nullptr &&
                                  pango_attr_list_equal(pLayoutAttributes, attributed.m_pAttributes));
    return bSameFont && bSameAttributes && pango_layout_get_width(pLayout) == nWidth &&
           pango_layout_get_alignment(pLayout) == eAlignment &&
           attributed.m_sUTF8 == pango_layout_get_text(pLayout);
}

// The styled text laid out to a width in points; the caller unrefs it. A text box measures its text and
// then draws it: the last layout is kept, and given again for the same text, so the text is shaped once.
PangoLayout* CreateStyledLayout(const GStyledText& text, const SXTextAttributes& attributes, double fWidth)
{
    static PangoLayout* pLast = nullptr;
    SXAttributedString attributed;
    MCDrawingUtils::AttributedStringForGStyledText(text, &attributed);
    // One alignment for the whole layout: the first run's, else the pen's.
    const PangoAlignment eAlignment =
        text.m_StyleRuns.empty()
            ? attributes.m_ParagraphStyle.m_eAlignment
            : MCDrawingUtils::AlignmentFromEJust(text.m_StyleRuns.front().m_FontSpec.m_nJustification);
    const int nWidth = static_cast<int>(std::max(fWidth, 0.0) * PANGO_SCALE);
    if (pLast != nullptr && IsLayoutOf(pLast, attributed, attributes.m_pFont, eAlignment, nWidth))
        return static_cast<PangoLayout*>(g_object_ref(pLast));
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    pango_layout_set_font_description(pLayout, attributes.m_pFont);
    pango_layout_set_text(pLayout, attributed.m_sUTF8.c_str(), static_cast<int>(attributed.m_sUTF8.size()));
    pango_layout_set_attributes(pLayout, attributed.m_pAttributes);
    pango_layout_set_alignment(pLayout, eAlignment);
    pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(pLayout, nWidth);
    if (pLast != nullptr)
        g_object_unref(pLast);
    pLast = static_cast<PangoLayout*>(g_object_ref(pLayout));
    return pLayout;
}

// Whether the clip to the box can be left out because it would cut nothing: on paper (a vector surface,
// where glyphs are their outlines and every clip is written out and undone again) the layout's ink, put
// fX along, lies inside the box. Hinting is off, so the ink is the outlines' bounds. On screen, where a
// glyph's pixels may reach past its ink, the clip always stays.
bool IsInkInsideOnPaper(cairo_t* pCairo, PangoLayout* pLayout, const SXSystemRect& box, double fX)
{
    switch (cairo_surface_get_type(cairo_get_target(pCairo)))
    {
    case CAIRO_SURFACE_TYPE_PDF:
    case CAIRO_SURFACE_TYPE_PS:
    case CAIRO_SURFACE_TYPE_SVG:
        break;
    default:
        return false;
    }
    PangoRectangle ink;
    pango_layout_get_extents(pLayout, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0)
        return true;
    const double fLeft = fX + static_cast<double>(ink.x) / PANGO_SCALE;
    const double fTop = static_cast<double>(ink.y) / PANGO_SCALE;
    return fLeft >= 0.0 && fTop >= 0.0 && fLeft + static_cast<double>(ink.width) / PANGO_SCALE <= box.width &&
           fTop + static_cast<double>(ink.height) / PANGO_SCALE <= box.height;
}

// Draws the layout, and releases it, at the box's origin turned by the angle (degrees), moved fX along its
// line and clipped to the box when asked.
void ShowLayout(cairo_t* pCairo, PangoLayout* pLayout, const SXSystemRect& box, bool bClip, double fX,
                double fRotation, const SXPlatformColor& color)
{
    // A place that is no finite number would put the context into its error state.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.width) ||
        !std::isfinite(box.height) || !std::isfinite(fX))
    {
        g_object_unref(pLayout);
        return;
    }
    cairo_save(pCairo);
    cairo_translate(pCairo, box.x, box.y);
    cairo_rotate(pCairo, -fRotation * M_PI / 180.0);
    if (bClip && !IsInkInsideOnPaper(pCairo, pLayout, box, fX))
    {
        cairo_rectangle(pCairo, 0.0, 0.0, box.width, box.height);
        cairo_clip(pCairo);
    }
    cairo_set_source_rgba(pCairo, color.red, color.green, color.blue, color.alpha);
    cairo_move_to(pCairo, fX, 0.0);
    pango_cairo_show_layout(pCairo, pLayout);
    cairo_restore(pCairo);
    g_object_unref(pLayout);
}

void RecordText(cairo_t* pCairo, const cppstring& sText, const SColor& color, std::vector<SRealPoint> vPoints)
{
    if (GXDrawingRecorder* pRecorder = GXDrawingRecorder::FromContext(pCairo))
    {
        SXRecordedPrimitive primitive;
        primitive.m_eKind = EXRecordedKind::kText;
        primitive.m_vPoints = std::move(vPoints);
        primitive.m_LineColor = color;
        primitive.m_sText = sText;
        pRecorder->Record(std::move(primitive));
    }
}
} // namespace

GXStTextPen::GXStTextPen(GXDrawingContext* pContext, const GFontSpec* pFontSpec)
    : m_pContext(pContext), m_FontSpec(pFontSpec != nullptr ? *pFontSpec : GFontSpec())
{
    m_pAttributes = new SXTextAttributes(MCDrawingUtils::AttributeDictionaryForFontSpec(m_FontSpec));
}

GXStTextPen::~GXStTextPen()
{
    delete m_pAttributes;
}

void GXStTextPen::OSDrawAtPoint(const cppstring& sText, const SRealPoint& point,
                                const GRealRect& /*clip*/) const
{
    cairo_t* pCairo = m_pContext != nullptr ? m_pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr)
        return;
    const SRealPoint origin = m_pContext->OSConvertPointToSystemPoint(point);
    RecordText(pCairo, sText, m_FontSpec.m_Color, {origin});
    // One left-aligned line.
    PangoLayout* pLayout =
        CreatePlainLayout(sText, *m_pAttributes, MCDrawingUtils::ParagraphStyleNoWrapForAlignment(0), 0.0);
    ShowLayout(pCairo, pLayout, SXSystemRect{origin.x, origin.y, 0.0, 0.0}, false, 0.0,
               m_FontSpec.m_fRotation, m_pAttributes->m_Color);
}

void GXStTextPen::OSDrawInRectNoWrap(const cppstring& sText, const GRealRect& rect,
                                     const GRealRect& /*clip*/) const
{
    cairo_t* pCairo = m_pContext != nullptr ? m_pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr)
        return;
    GRealRect raised(rect);
    raised.Offset(0.0, -2.0 * m_pContext->OSConvertSystemDistanceToLogicalDistance(1.0));
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(raised);
    RecordText(pCairo, sText, m_FontSpec.m_Color, {{r.x, r.y}, {r.x + r.width, r.y + r.height}});
    // Unwrapped lines, right-aligned among themselves, and the block against the right edge.
    auto* pLayout = static_cast<PangoLayout*>(g_object_ref(DrawingLayout()));
    SetUpPlainLayout(pLayout, sText, *m_pAttributes, MCDrawingUtils::ParagraphStyleNoWrapForAlignment(2),
                     0.0);
    ShowLayout(pCairo, pLayout, r, true, r.width - LayoutSize(pLayout).x, m_FontSpec.m_fRotation,
               m_pAttributes->m_Color);
}

void GXStTextPen::OSDrawInRect(const cppstring& sText, const GRealRect& rect, const GRealRect& /*clip*/) const
{
    cairo_t* pCairo = m_pContext != nullptr ? m_pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr)
        return;
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(rect);
    RecordText(pCairo, sText, m_FontSpec.m_Color, {{r.x, r.y}, {r.x + r.width, r.y + r.height}});
    auto* pLayout = static_cast<PangoLayout*>(g_object_ref(DrawingLayout()));
    SetUpPlainLayout(pLayout, sText, *m_pAttributes, m_pAttributes->m_ParagraphStyle, r.width);
    ShowLayout(pCairo, pLayout, r, true, 0.0, m_FontSpec.m_fRotation, m_pAttributes->m_Color);
}

void GXStTextPen::OSDrawStyledTextInRect(const GStyledText* pText, const GRealRect& rect,
                                         const GRealRect& /*clip*/) const
{
    cairo_t* pCairo = m_pContext != nullptr ? m_pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr || pText == nullptr)
        return;
    const SXSystemRect r = m_pContext->OSConvertRectToSystemRect(rect);
    RecordText(pCairo, pText->m_sText, m_FontSpec.m_Color, {{r.x, r.y}, {r.x + r.width, r.y + r.height}});
    ShowLayout(pCairo, CreateStyledLayout(*pText, *m_pAttributes, r.width), r, true, 0.0,
               m_FontSpec.m_fRotation, m_pAttributes->m_Color);
}

void GXStTextPen::OSDrawSingleFontRunAtPoint(const cppstring& sText, const SRealPoint& point,
                                             const GRealRect& clip) const
{
    GUtils::Trace(L" ** WARNING ** Should not be called on this platform", __FILE__, __func__, __LINE__);
    OSDrawAtPoint(sText, point, clip);
}

SRealPoint GXStTextPen::OSGetDrawAtPointExtent(const cppstring& sText) const
{
    SRealPoint size;
    if (!ShapedLineSize(sText, *m_pAttributes, &size))
    {
        PangoLayout* pLayout = MeasuringLayout();
        SetUpPlainLayout(pLayout, sText, *m_pAttributes, MCDrawingUtils::ParagraphStyleNoWrapForAlignment(0),
                         0.0);
        size = LayoutSize(pLayout);
    }
    const SRealPoint extent{(size.x + 4.0) / kfPointsPerUnit, (size.y + 4.0) / kfPointsPerUnit};
    if (m_FontSpec.m_fRotation == 0.0)
        return extent;
    return GUtils::RotatePoint(extent, m_FontSpec.m_fRotation, true);
}

SRealPoint GXStTextPen::OSGetDrawSingleFontRunAtPointExtent(const cppstring& sText) const
{
    GUtils::Trace(L" ** WARNING ** Should not be called on this platform", __FILE__, __func__, __LINE__);
    return OSGetDrawAtPointExtent(sText);
}

SXFontMetrics GXStTextPen::OSGetFontMetrics() const
{
    SXFontMetrics metrics;
    PangoFontMetrics* pMetrics =
        pango_context_get_metrics(GXCairo::GetSharedContext(), m_pAttributes->m_pFont, nullptr);
    if (pMetrics == nullptr)
        return metrics;
    metrics.m_nAscent = pango_font_metrics_get_ascent(pMetrics) / PANGO_SCALE;
    metrics.m_nDescent = std::abs(pango_font_metrics_get_descent(pMetrics)) / PANGO_SCALE;
    metrics.m_nHeight = metrics.m_nAscent + metrics.m_nDescent;
    metrics.m_nLineSpacing = metrics.m_nHeight + 4;
    metrics.m_fPointSize =
        static_cast<double>(pango_font_description_get_size(m_pAttributes->m_pFont)) / PANGO_SCALE;
    pango_font_metrics_unref(pMetrics);
    return metrics;
}

SRealPoint GXStTextPen::OSGetStyledTextInRectExtent(const GStyledText* pText, const GRealRect& rect) const
{
    if (pText == nullptr)
        return SRealPoint{};
    const double fWidth = m_pContext != nullptr ? m_pContext->OSConvertDistanceToSystemDistance(rect.Width())
                                                : rect.Width() * kfPointsPerUnit;
    PangoLayout* pLayout = CreateStyledLayout(*pText, *m_pAttributes, fWidth);
    SRealPoint size = LayoutSize(pLayout);
    g_object_unref(pLayout);
    // Any fraction of a point counts as a whole point.
    auto roundUp = [](double v)
    {
        const double fWhole = std::floor(v);
        return v - fWhole > GUtils::kRealMin ? fWhole + 1.0 : fWhole;
    };
    return SRealPoint{roundUp(size.x) / kfPointsPerUnit, roundUp(size.y) / kfPointsPerUnit};
}
