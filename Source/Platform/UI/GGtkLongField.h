#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

// A one-line field for texts of any length, such as formulas: a GtkEntry holds at most 65,535 bytes and
// silently cuts what goes beyond, so such a field is a text view of the style class "longfield" that wraps
// its text, in a scrolled window in a frame of the style class "view" that looks like an entry and shows
// one whole line at a time. It takes the keys of a field: Return presses the dialog's default, Tab goes on
// to the next control.
class GGtkLongField
{
public:
    GGtkLongField() = delete;

    static constexpr const char* kStyleClass = "longfield";

    static bool Is(GtkWidget* pWidget);
    // Gives the field, as its layout has placed it, the height of an entry showing one line of its text.
    static void Prepare(GtkWidget* pField);
    static std::string Text(GtkWidget* pField);
    static void SetText(GtkWidget* pField, const std::string& sText);
};
