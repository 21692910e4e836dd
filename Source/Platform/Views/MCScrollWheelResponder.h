#pragma once

typedef struct _GtkWidget GtkWidget;

// Turns the wheel over a block of scrolled rows of a dialog into moves of the block's two scroll bars, as
// the user's moves: each notch (or its smooth equivalent) moves the rows by one. A scroll
// bar that is hidden is left alone.
class MCScrollWheelResponder
{
public:
    // Follows the view's wheel events while the view lives; either scroll bar may be null.
    static MCScrollWheelResponder* attach(GtkWidget* pView, GtkWidget* pVerticalScroller,
                                          GtkWidget* pHorizontalScroller);

    MCScrollWheelResponder(GtkWidget* pVerticalScroller, GtkWidget* pHorizontalScroller);

    // Deltas in lines, positive up and left.
    void scrollWheel(double fDeltaX, double fDeltaY);

private:
    GtkWidget* mVerticalScroller;
    GtkWidget* mHorizontalScroller;
    // Smooth deltas short of a line, kept for the next.
    double m_fPendingX = 0.0;
    double m_fPendingY = 0.0;
};
