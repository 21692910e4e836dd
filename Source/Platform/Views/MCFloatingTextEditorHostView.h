#pragma once

#include <cstdint>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

// Posted by the host view, with itself as the object, when the user presses outside the text view.
inline constexpr char kFloatingEditorCancelEditingNotification[] =
    "MCFloatingEditorCancelEditingNotification";

// The content of the floating editor's overlay: a transparent view that holds the floating text view at its
// place, draws the focus ring around it once after each change of its frame, turns a press anywhere
// outside it into a request to end editing, and drops the keys that reach it. Coordinates are flipped
// (origin at the top left), as the toolkit's are. Main thread only.
class MCFloatingTextEditorHostView
{
public:
    // A plain view of that size, with no focus ring to draw.
    MCFloatingTextEditorHostView(int nWidth, int nHeight);
    ~MCFloatingTextEditorHostView();
    MCFloatingTextEditorHostView(const MCFloatingTextEditorHostView&) = delete;
    MCFloatingTextEditorHostView& operator=(const MCFloatingTextEditorHostView&) = delete;

    GtkWidget* widget() const { return m_pView; }
    void setSize(int nWidth, int nHeight);

    // Keeps the text view (its top widget, placed by its margins), adds it and watches its frame.
    void installTextView(GtkWidget* pTextView);
    // Stops watching, takes the text view out of the view and forgets it.
    void removeTextView();
    GtkWidget* textView() const { return m_pTextView; }

    void setNeedsFocusRingDrawn(bool bNeeds) { m_bNeedsFocusRingDrawn = bNeeds; }
    bool needsFocusRingDrawn() const { return m_bNeedsFocusRingDrawn; }
    // The text view's frame changed: the next drawing draws the focus ring around the new frame.
    void handleTextViewChangedFrameNotification();

    // A press on the view itself is a press outside the text view.
    void mouseDown();
    // Keys that reach the view itself are dropped, with their log line; always handled.
    bool keyDown();
    static bool isFlipped() { return true; }
    // Draws the focus ring, only while it is needed, and then clears the need.
    void drawRect(cairo_t* pCairo);

private:
    GtkWidget* m_pView = nullptr;     // one reference held
    GtkWidget* m_pTextView = nullptr; // the installed text view, or none
    bool m_bNeedsFocusRingDrawn = false;
    // The text view's frame when last seen, to tell a change from a layout pass that keeps it.
    int m_nTextX = -1, m_nTextY = -1, m_nTextWidth = -1, m_nTextHeight = -1;
};
