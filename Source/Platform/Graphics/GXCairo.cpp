#include "Platform/Graphics/GXCairo.h"

std::string GXCairo::ToUTF8(const cppstring& sText, std::vector<int>* pByteOffsets)
{
    std::string sUTF8;
    sUTF8.reserve(sText.size());
    if (pByteOffsets != nullptr)
        pByteOffsets->clear();
    for (wchar_t c : sText)
    {
        if (pByteOffsets != nullptr)
            pByteOffsets->push_back(static_cast<int>(sUTF8.size()));
        uint32_t n = static_cast<uint32_t>(c);
        // NUL and characters that are no Unicode scalar value would make Pango refuse the whole text.
        if (n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
            n = 0xFFFD;
        char buffer[6];
        const int nBytes = g_unichar_to_utf8(static_cast<gunichar>(n), buffer);
        sUTF8.append(buffer, static_cast<size_t>(nBytes));
    }
    if (pByteOffsets != nullptr)
        pByteOffsets->push_back(static_cast<int>(sUTF8.size()));
    return sUTF8;
}

PangoContext* GXCairo::GetSharedContext()
{
    // Made once and kept for the whole run.
    static PangoContext* const pContext = []
    {
        PangoContext* pNew = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // At 72 dots per inch a point is one system unit; Pango's default of 96 makes sizes 4/3 too large.
        pango_cairo_context_set_resolution(pNew, 72.0);
        cairo_font_options_t* pOptions = cairo_font_options_create();
        cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(pNew, pOptions);
        cairo_font_options_destroy(pOptions);
        // Unrounded glyph positions: a text measures in proportion to its size.
        pango_context_set_round_glyph_positions(pNew, FALSE);
        return pNew;
    }();
    return pContext;
}
