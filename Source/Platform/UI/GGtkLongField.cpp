/*
 * Makes a scrolled text view behave like a one-line entry. Prepare measures a text line and a real
 * entry, pads the field to the entry's height and connects the handler that snaps scrolling to
 * whole lines. It relies on the layout's nesting of text view, scrolled window and frame.
 */
#include "Platform/UI/GGtkLongField.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace
{
// The height of a line of the field's text.
int LineHeight(GtkWidget* pField)
{
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pField, "Xg");
    int nWidth = 0;
    int nHeight = 0;
    pango_layout_get_pixel_size(pLayout, &nWidth, &nHeight);
    g_object_unref(pLayout);
    // At least 1, because OnScrolled divides by this height.
    return std::max(nHeight, 1);
}

int EntryHeight()
{
    GtkWidget* pEntry = gtk_entry_new();
    // Sinking the floating reference makes the entry owned here; it is never put in a window, so
    // it is destroyed and released after measuring.
    g_object_ref_sink(pEntry);
    // A hidden widget asks for no room.
    gtk_widget_show(pEntry);
    int nHeight = 0;
    gtk_widget_get_preferred_height(pEntry, nullptr, &nHeight);
    gtk_widget_destroy(pEntry);
    g_object_unref(pEntry);
    return nHeight;
}

// The field scrolls by whole lines, so that no line shows cut.
void OnScrolled(GtkAdjustment* pAdjustment, gpointer pLine)
{
    const double fLine = GPOINTER_TO_INT(pLine);
    const double fValue = gtk_adjustment_get_value(pAdjustment);
    const double fWhole = std::round(fValue / fLine) * fLine;
    // Setting the value emits the signal again; leaving a whole value alone ends the repetition.
    if (fWhole != fValue)
        gtk_adjustment_set_value(pAdjustment, fWhole);
}
} // namespace

bool GGtkLongField::Is(GtkWidget* pWidget)
{
    return pWidget != nullptr && GTK_IS_TEXT_VIEW(pWidget) &&
           gtk_style_context_has_class(gtk_widget_get_style_context(pWidget), kStyleClass);
}

std::string GGtkLongField::Text(GtkWidget* pField)
{
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pField));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    // TRUE includes invisible text; the returned copy has to be freed.
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, TRUE);
    std::string sText = pText != nullptr ? pText : "";
    g_free(pText);
    return sText;
}

void GGtkLongField::SetText(GtkWidget* pField, const std::string& sText)
{
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pField));
    // The length is in bytes, not characters.
    gtk_text_buffer_set_text(pBuffer, sText.c_str(), static_cast<gint>(sText.size()));
    // The caret at the start, as a field shows a text it is given: the beginning in view.
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(pBuffer, &start);
    gtk_text_buffer_place_cursor(pBuffer, &start);
}

void GGtkLongField::Prepare(GtkWidget* pField)
{
    GtkWidget* pScroller = gtk_widget_get_parent(pField);
    GtkWidget* pFrame = pScroller != nullptr ? gtk_widget_get_parent(pScroller) : nullptr;
    // In any other nesting the field is left as it is.
    if (!GTK_IS_SCROLLED_WINDOW(pScroller) || pFrame == nullptr)
        return;
    const int nLine = LineHeight(pField);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(pScroller), nLine);
    int nFrame = 0;
    gtk_widget_get_preferred_height(pFrame, nullptr, &nFrame);
    // For an entry 34 high and a frame of 21 the extra is 13: 6 above and 7 below, so no pixel is
    // lost to halving. A frame already taller gets no margin.
    const int nExtra = std::max(EntryHeight() - nFrame, 0);
    gtk_widget_set_margin_top(pScroller, nExtra / 2);
    gtk_widget_set_margin_bottom(pScroller, nExtra - nExtra / 2);
    if (GtkAdjustment* pAdjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(pField)))
        g_signal_connect(pAdjustment, "value-changed", G_CALLBACK(OnScrolled), GINT_TO_POINTER(nLine));
}
