#pragma once

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;

// A field of a dialog (a text field, a pop-up, a spin button, a colour well, a list row) takes the text of
// the label that names it as its accessible name, as a screen reader asks for it, and keeps it as the label's
// text changes. The label is the one the layout relates to the field: the label whose mnemonic widget the
// field is, or a label, check box, radio button or frame the field is labelled by.
class GGtkAccessibleNames
{
public:
    GGtkAccessibleNames() = delete;

    // Every field of a loaded layout.
    static void NameFieldsOf(GtkBuilder* pBuilder);
    // The field is labelled by the label (made in code) from now on.
    static void NameAfter(GtkWidget* pField, GtkWidget* pLabel);
};
