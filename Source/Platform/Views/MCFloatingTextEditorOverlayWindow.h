#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkOverlay GtkOverlay;
class MCFloatingTextEditorHostView;

// The floating editor's overlay: no window of its own but a transparent layer in the page holder's overlay,
// over the page's frame, whose content is the host view. It can take the keyboard focus.
class MCFloatingTextEditorOverlayWindow
{
public:
    // Over the frame, in the holder's pixels, above the holder's other layers.
    MCFloatingTextEditorOverlayWindow(GtkOverlay* pHolder, int x, int y, int nWidth, int nHeight);
    // The layer leaves the holder; the content view stays its owner's.
    ~MCFloatingTextEditorOverlayWindow();
    MCFloatingTextEditorOverlayWindow(const MCFloatingTextEditorOverlayWindow&) = delete;
    MCFloatingTextEditorOverlayWindow& operator=(const MCFloatingTextEditorOverlayWindow&) = delete;

    GtkWidget* widget() const { return m_pLayer; }
    // The borderless layer still takes the keyboard.
    static bool canBecomeKeyWindow() { return true; }
    // Sized to the frame, at the frame's origin.
    void setContentView(MCFloatingTextEditorHostView* pView);
    void setFrame(int x, int y, int nWidth, int nHeight);

private:
    GtkWidget* m_pLayer = nullptr;                      // one reference held
    MCFloatingTextEditorHostView* m_pContent = nullptr; // not owned
};
