#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventKey GdkEventKey;

// A block of rows of controls beside a plain scroll bar, the dialogs' way of showing a long list a few rows
// at a time, answers the keys of a list: Up and Down (Ctrl too), Page Up and Page Down, Home and End move
// the focus from row to row through every item, scrolling the rows when the focus would leave them, and
// keep its column. The rows are the focusable controls of the scroll bar's parent that stand beside the bar;
// the bar's value is the item of the first row. A control keeps the keys it answers itself (a field's
// Home and End, a pop-up's or a spin button's arrows).
class MCScrolledRows
{
public:
    MCScrolledRows() = delete;

    // Once per window, from the scroll bar's first scroller on.
    static void attach(GtkWidget* pScrollbar);
    // A key pressed in the window whose focus may be in such rows; true when it moved through them.
    static bool keyPressed(GtkWidget* pWindow, const GdkEventKey* pEvent);
};
