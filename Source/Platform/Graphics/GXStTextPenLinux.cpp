#include "Pages/GXStTextPen.h"

#include "Base/GUtils.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/MCDrawingUtils.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr double kfPointsPerUnit = 72.0;
// The font's vertical justification that centres a text down its rectangle.
constexpr int32_t kVerticalJustificationCentre = 1;

// The width in Pango units that a plain layout wraps its lines at, -1 for unwrapped lines.
int LayoutWidth(const SXParagraphStyle& style, double fWidth)
{
    return style.m_bWrap ? static_cast<int>(std::max(fWidth, 0.0) * PANGO_SCALE) : -1;
}

// Paper is a vector surface: a PDF, PostScript or SVG file.
bool IsPaper(cairo_t* pCairo)
{
    switch (cairo_surface_get_type(cairo_get_target(pCairo)))
    {
    case CAIRO_SURFACE_TYPE_PDF:
    case CAIRO_SURFACE_TYPE_PS:
    case CAIRO_SURFACE_TYPE_SVG:
        return true;
    default:
        return false;
    }
}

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
    pango_layout_set_width(pLayout, LayoutWidth(style, fWidth));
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

// One unwrapped line of plain text shaped in its font without a layout around it: what a layout of it
// holds, without the line breaking and line building. Measuring and drawing a table's cells is mostly that.
struct SPlainLine
{
    std::string m_sText;
    PangoItem* m_pItem = nullptr; // not owned
    PangoGlyphString* m_pGlyphs = pango_glyph_string_new();
    PangoRectangle m_Logical{};
};

// A font's items for plain texts, and the lines shaped in it for the screen.
//
// The items are what a layout makes of a plain text, that is of printable ASCII alone. ASCII letters are
// Latin and the other printable characters belong to every script, so such a text is one Latin item when
// it holds a letter and one common item when not, as long as one font of the font's set has every
// character: the item of all of them then serves every such text. Either is null where only itemizing the
// text can tell. Itemizing costs as much as shaping, and a table's cells are nearly all plain texts.
//
// The lines are kept for the screen, where a table redraws the same cells at every refresh and scrolls a
// few rows at a time; a printed text is drawn once.
class PlainFont
{
public:
    // The font's entry, made on first use.
    static PlainFont& Of(const PangoFontDescription* pFont)
    {
        // Few fonts are in use at a time; a list that fills up starts again. Kept for the whole run, as the
        // shared context is.
        static auto* const pFonts = new std::vector<std::unique_ptr<PlainFont>>;
        constexpr std::size_t kMaxFonts = 64;
        for (const std::unique_ptr<PlainFont>& p : *pFonts)
        {
            if (pango_font_description_equal(p->m_pFont, pFont))
                return *p;
        }
        if (pFonts->size() == kMaxFonts)
            pFonts->clear();
        pFonts->push_back(std::unique_ptr<PlainFont>(new PlainFont(pFont)));
        return *pFonts->back();
    }

    ~PlainFont()
    {
        ForgetLines();
        pango_font_description_free(m_pFont);
        for (PangoItem* pItem : {m_pLatin, m_pCommon})
        {
            if (pItem != nullptr)
                pango_item_free(pItem);
        }
    }
    PlainFont(const PlainFont&) = delete;
    PlainFont& operator=(const PlainFont&) = delete;

    PangoItem* Item(bool bLetters) const { return bLetters ? m_pLatin : m_pCommon; }

    // Gives the line the glyphs kept for its text; false where none are.
    bool TakeKeptLine(SPlainLine* pLine) const
    {
        const auto it = m_Lines.find(pLine->m_sText);
        if (it == m_Lines.end())
            return false;
        const PangoGlyphString* pKept = it->second.m_pGlyphs;
        pango_glyph_string_set_size(pLine->m_pGlyphs, pKept->num_glyphs);
        std::copy_n(pKept->glyphs, pKept->num_glyphs, pLine->m_pGlyphs->glyphs);
        std::copy_n(pKept->log_clusters, pKept->num_glyphs, pLine->m_pGlyphs->log_clusters);
        pLine->m_Logical = it->second.m_Logical;
        return true;
    }

    void KeepLine(const SPlainLine& line)
    {
        // Enough for a few screens of cells; a full store starts again.
        constexpr std::size_t kMaxLines = 1024;
        if (m_Lines.size() == kMaxLines)
            ForgetLines();
        m_Lines.emplace(line.m_sText, SKeptLine{pango_glyph_string_copy(line.m_pGlyphs), line.m_Logical});
    }

private:
    struct SKeptLine
    {
        PangoGlyphString* m_pGlyphs; // owned
        PangoRectangle m_Logical;
    };

    explicit PlainFont(const PangoFontDescription* pFont) : m_pFont(pango_font_description_copy(pFont))
    {
        std::string sAll;
        std::string sCommon;
        for (char c = 0x20; c <= 0x7E; ++c)
        {
            sAll.push_back(c);
            if (!g_ascii_isalpha(c))
                sCommon.push_back(c);
        }
        m_pLatin = OneItemOf(sAll);
        m_pCommon = OneItemOf(sCommon);
    }

    // The one item of the text, if it is one.
    PangoItem* OneItemOf(const std::string& sText) const
    {
        const int nLength = static_cast<int>(sText.size());
        PangoAttrList* pList = pango_attr_list_new();
        pango_attr_list_insert(pList, pango_attr_font_desc_new(m_pFont));
        GList* pItems = pango_itemize(GXCairo::GetSharedContext(), sText.c_str(), 0, nLength, pList, nullptr);
        pango_attr_list_unref(pList);
        PangoItem* pOne = nullptr;
        if (pItems != nullptr && pItems->next == nullptr &&
            static_cast<PangoItem*>(pItems->data)->length == nLength)
            pOne = static_cast<PangoItem*>(pItems->data);
        else
            g_list_foreach(
                pItems, [](gpointer p, gpointer) { pango_item_free(static_cast<PangoItem*>(p)); }, nullptr);
        g_list_free(pItems);
        return pOne;
    }

    void ForgetLines()
    {
        for (auto& [sText, kept] : m_Lines)
            pango_glyph_string_free(kept.m_pGlyphs);
        m_Lines.clear();
    }

    PangoFontDescription* m_pFont; // owned, as are the items
    PangoItem* m_pLatin = nullptr;
    PangoItem* m_pCommon = nullptr;
    std::unordered_map<std::string, SKeptLine> m_Lines;
};

// The line that plain texts are shaped into, one after the other.
SPlainLine& ScratchLine()
{
    static SPlainLine line;
    return line;
}

// Shapes the text into the line, from the lines kept for the screen when asked; false where only a layout
// can tell: no font, an underline, an empty text, a character outside printable ASCII (a control character,
// a line end, a script of its own), or a font whose set has no one font for all of printable ASCII.
bool ShapePlainLine(const cppstring& sText, const SXTextAttributes& attributes, SPlainLine* pLine,
                    bool bKept = false)
{
    if (attributes.m_pFont == nullptr || attributes.m_bUnderline || sText.empty())
        return false;
    pLine->m_sText.clear();
    bool bLetters = false;
    for (const wchar_t c : sText)
    {
        if (c < 0x20 || c > 0x7E)
            return false;
        pLine->m_sText.push_back(static_cast<char>(c));
        bLetters = bLetters || g_ascii_isalpha(static_cast<char>(c));
    }
    PlainFont& font = PlainFont::Of(attributes.m_pFont);
    PangoItem* pItem = font.Item(bLetters);
    if (pItem == nullptr)
        return false;
    const int nLength = static_cast<int>(pLine->m_sText.size());
    pItem->length = nLength;
    pItem->num_chars = nLength;
    pLine->m_pItem = pItem;
    if (bKept && font.TakeKeptLine(pLine))
        return true;
    pango_shape_item(pItem, pLine->m_sText.c_str(), nLength, nullptr, pLine->m_pGlyphs, PANGO_SHAPE_NONE);
    pango_glyph_string_extents(pLine->m_pGlyphs, pItem->analysis.font, nullptr, &pLine->m_Logical);
    if (bKept)
        font.KeepLine(*pLine);
    return true;
}

// The logical size, in points, of one unwrapped line of plain text in the font, from shaping alone; false
// where only a layout can tell.
bool ShapedLineSize(const cppstring& sText, const SXTextAttributes& attributes, SRealPoint* pSize)
{
    SPlainLine& line = ScratchLine();
    if (!ShapePlainLine(sText, attributes, &line))
        return false;
    *pSize = SRealPoint{static_cast<double>(line.m_Logical.width) / PANGO_SCALE,
                        static_cast<double>(line.m_Logical.height) / PANGO_SCALE};
    return true;
}

// Where a plain layout puts a line of the width (Pango units) across the text's width in points, in Pango
// units from its left; false where the layout would break the line.
bool LineOffsetInWidth(int nLineWidth, const SXParagraphStyle& style, double fWidth, int* pOffset)
{
    *pOffset = 0;
    const int nWidth = LayoutWidth(style, fWidth);
    // Unwrapped, the layout is as wide as its one line. A line as wide as the width is left to the layout,
    // which decides whether it fits.
    if (nWidth < 0)
        return true;
    if (nLineWidth >= nWidth)
        return false;
    if (style.m_eAlignment == PANGO_ALIGN_RIGHT)
        *pOffset = nWidth - nLineWidth;
    else if (style.m_eAlignment == PANGO_ALIGN_CENTER)
    {
        *pOffset = (nWidth - nLineWidth) / 2;
        // Centred between whole points, the line starts at a whole point, as Pango places it.
        if (((nWidth | nLineWidth) & (PANGO_SCALE - 1)) == 0)
            *pOffset = PANGO_UNITS_ROUND(*pOffset);
    }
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
// where glyphs are their outlines and every clip is written out and undone again) the ink, put fX along and
// fY down, lies inside the box. Hinting is off, so the ink is the outlines' bounds. On screen, where a
// glyph's pixels may reach past its ink, the clip always stays. The ink (Pango units) is asked for only on
// paper.
template <typename Ink>
bool IsInkInsideOnPaper(cairo_t* pCairo, const Ink& inkOf, const SXSystemRect& box, double fX, double fY)
{
    if (!IsPaper(pCairo))
        return false;
    const PangoRectangle ink = inkOf();
    if (ink.width <= 0 || ink.height <= 0)
        return true;
    const double fLeft = fX + static_cast<double>(ink.x) / PANGO_SCALE;
    const double fTop = fY + static_cast<double>(ink.y) / PANGO_SCALE;
    return fLeft >= 0.0 && fTop >= 0.0 && fLeft + static_cast<double>(ink.width) / PANGO_SCALE <= box.width &&
           fTop + static_cast<double>(ink.height) / PANGO_SCALE <= box.height;
}

// Draws at the box's origin turned by the angle (degrees), from fX along its line and fY down, clipped to
// the box when asked.
template <typename Ink, typename Draw>
void ShowInBox(cairo_t* pCairo, const SXSystemRect& box, bool bClip, double fX, double fY, double fRotation,
               const SXPlatformColor& color, const Ink& inkOf, const Draw& draw)
{
    // A place or an angle that is no finite number would put the context into its error state, and
    // nothing drawn after it on the surface would show.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.width) ||
        !std::isfinite(box.height) || !std::isfinite(fX) || !std::isfinite(fY) || !std::isfinite(fRotation))
        return;
    cairo_save(pCairo);
    cairo_translate(pCairo, box.x, box.y);
    cairo_rotate(pCairo, -fRotation * M_PI / 180.0);
    if (bClip && !IsInkInsideOnPaper(pCairo, inkOf, box, fX, fY))
    {
        cairo_rectangle(pCairo, 0.0, 0.0, box.width, box.height);
        cairo_clip(pCairo);
    }
    cairo_set_source_rgba(pCairo, color.red, color.green, color.blue, color.alpha);
    cairo_move_to(pCairo, fX, fY);
    draw();
    cairo_restore(pCairo);
}

// Draws the layout, and releases it, in the box as ShowInBox does.
void ShowLayout(cairo_t* pCairo, PangoLayout* pLayout, const SXSystemRect& box, bool bClip, double fX,
                double fRotation, const SXPlatformColor& color, double fY = 0.0)
{
    auto inkOf = [pLayout]
    {
        PangoRectangle ink;
        pango_layout_get_extents(pLayout, &ink, nullptr);
        return ink;
    };
    ShowInBox(pCairo, box, bClip, fX, fY, fRotation, color, inkOf,
              [pCairo, pLayout] { pango_cairo_show_layout(pCairo, pLayout); });
    g_object_unref(pLayout);
}

// Draws the shaped line in the box as ShowLayout draws a layout of it: nOffset (Pango units) along from fX,
// where the layout's alignment puts it, on the baseline at its ascent. The glyphs carry both offsets, so
// that every glyph lands where the layout's renderer puts it.
void ShowPlainLine(cairo_t* pCairo, SPlainLine& line, const SXSystemRect& box, bool bClip, double fX,
                   int nOffset, double fRotation, const SXPlatformColor& color, double fY = 0.0)
{
    const int nBaseline = -line.m_Logical.y;
    auto inkOf = [&line, nOffset, nBaseline]
    {
        PangoRectangle ink;
        pango_glyph_string_extents(line.m_pGlyphs, line.m_pItem->analysis.font, &ink, nullptr);
        ink.x += nOffset;
        ink.y += nBaseline;
        return ink;
    };
    auto draw = [pCairo, &line, nOffset, nBaseline]
    {
        for (int i = 0; i < line.m_pGlyphs->num_glyphs; ++i)
        {
            line.m_pGlyphs->glyphs[i].geometry.x_offset += nOffset;
            line.m_pGlyphs->glyphs[i].geometry.y_offset += nBaseline;
        }
        PangoGlyphItem run{line.m_pItem, line.m_pGlyphs, 0, 0, 0};
        pango_cairo_show_glyph_item(pCairo, line.m_sText.c_str(), &run);
    };
    ShowInBox(pCairo, box, bClip, fX, fY, fRotation, color, inkOf, draw);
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
    // A font that came without the document's checks turns no text by an angle that is no number.
    if (!std::isfinite(m_FontSpec.m_fRotation))
        m_FontSpec.m_fRotation = 0.0;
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
    const SXSystemRect box{origin.x, origin.y, 0.0, 0.0};
    if (SPlainLine& line = ScratchLine(); ShapePlainLine(sText, *m_pAttributes, &line, !IsPaper(pCairo)))
    {
        ShowPlainLine(pCairo, line, box, false, 0.0, 0, m_FontSpec.m_fRotation, m_pAttributes->m_Color);
        return;
    }
    // One left-aligned line.
    PangoLayout* pLayout =
        CreatePlainLayout(sText, *m_pAttributes, MCDrawingUtils::ParagraphStyleNoWrapForAlignment(0), 0.0);
    ShowLayout(pCairo, pLayout, box, false, 0.0, m_FontSpec.m_fRotation, m_pAttributes->m_Color);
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
    if (SPlainLine& line = ScratchLine(); ShapePlainLine(sText, *m_pAttributes, &line, !IsPaper(pCairo)))
    {
        ShowPlainLine(pCairo, line, r, true,
                      r.width - static_cast<double>(line.m_Logical.width) / PANGO_SCALE, 0,
                      m_FontSpec.m_fRotation, m_pAttributes->m_Color);
        return;
    }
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
    const SXParagraphStyle& style = m_pAttributes->m_ParagraphStyle;
    // Centred down the box when the font asks; a text higher than the box starts at its top, so that its
    // first line shows.
    const bool bCentred = m_FontSpec.m_nVerticalJustification == kVerticalJustificationCentre;
    const auto down = [&](double fTextHeight)
    { return bCentred ? std::max(0.0, (r.height - fTextHeight) / 2) : 0.0; };
    int nOffset = 0;
    if (SPlainLine& line = ScratchLine(); ShapePlainLine(sText, *m_pAttributes, &line, !IsPaper(pCairo)) &&
                                          LineOffsetInWidth(line.m_Logical.width, style, r.width, &nOffset))
    {
        ShowPlainLine(pCairo, line, r, true, 0.0, nOffset, m_FontSpec.m_fRotation, m_pAttributes->m_Color,
                      down(static_cast<double>(line.m_Logical.height) / PANGO_SCALE));
        return;
    }
    auto* pLayout = static_cast<PangoLayout*>(g_object_ref(DrawingLayout()));
    SetUpPlainLayout(pLayout, sText, *m_pAttributes, style, r.width);
    ShowLayout(pCairo, pLayout, r, true, 0.0, m_FontSpec.m_fRotation, m_pAttributes->m_Color,
               down(LayoutSize(pLayout).y));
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
