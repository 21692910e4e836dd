#pragma once

#include "Pages/GStyledText.h"
#include "Platform/Views/GXFieldEditor.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTextTag GtkTextTag;
typedef struct _cairo_rectangle_int GdkRectangle;
class GGtkPageWidget;
class MCFloatingTextEditorHostView;
class MCFloatingTextEditorOverlayWindow;

// An editor in place on screen, a child of the page widget's overlay: a GtkEntry for a single line (type
// 0), a GtkTextView in a GtkScrolledWindow for a text object (type 1), or a GtkTextView without background
// in the host view of a layer over the page's frame (type 2): a press on the host outside the text view
// ends the edit and keeps the text. The widget follows the editor; typing, deleting and selecting go into the
// editor, and the keys of the editor's table go to it. Runs are tags of the text buffer, one tag a font, and
// the buffer takes no tag but the editor's: a paste shows the fonts the editor gives it. The text shows in
// the page's fonts at the page's scale; a single line or a floating editor is never narrower than its text.
// Each keeps an undo stack of its own typing, from the text the edit began with.
class GGtkFieldEditor : public GXFieldEditorPeer
{
public:
    GGtkFieldEditor(GGtkPageWidget* pPage, GXFieldEditor* pEditor);
    // The widgets leave the overlay.
    ~GGtkFieldEditor() override;

    void EditorChanged() override;
    void ViewMoved() override { Place(); }

    // The editor whose widget takes the keys and the text; null for any other widget.
    static GGtkFieldEditor* Of(GtkWidget* pWidget);
    GXFieldEditor* GetEditor() const { return m_pEditor; }
    // The widget that takes the keys and the text; the host of a floating editor (null for the others).
    GtkWidget* GetTextWidget() const { return m_pText; }
    GtkWidget* GetHost() const { return m_pHost; }
    // The text and runs as the widget holds them: one run per range of one tag.
    GStyledText ReadStyledText() const;

    // What GTK delivers, public for the signal handlers.
    bool Key(unsigned nKeyval);
    void Inserted(int nPosition, const cppstring& sText);
    void InsertedAfter(int nEnd, int nLength);
    // Whether a tag applied now is the editor's own; any other stays off the text.
    bool TakesTags() const { return m_bSyncing; }
    void Deleted(int nStart, int nEnd);
    void SelectionMoved();
    void TextChanged();
    void ClickedOutside();
    // The overlay's place for one of its children: true, with the place, for this editor's widget.
    bool Position(GtkWidget* pChild, struct _cairo_rectangle_int* pAllocation) const;
    // A widget over the page nX pixels from its parent's left edge and nY from its top, in either text
    // direction: the page is drawn left to right whatever the desktop's language. A child of an overlay
    // (bOverlayChild) is placed as the overlay places its children.
    static void PlaceFromLeft(GtkWidget* pWidget, int nX, int nY, bool bOverlayChild);

private:
    void Place();
    // The page's frame in the page widget's pixels.
    GdkRectangle PageFrame() const;
    // The least size that shows an entry's whole line, in pixels.
    GdkRectangle EntryTextSize() const;
    // The widest line of the text as the widget shows it, in pixels.
    int TextWidth() const;
    void Push();
    // The range shows the font, through the font's one tag alone.
    void ApplyFont(int nStart, int nEnd, const GFontSpec& font);
    GtkTextTag* TagFor(const GFontSpec& font);

    GGtkPageWidget* m_pPage;      // not owned
    GXFieldEditor* m_pEditor;     // not owned
    GtkWidget* m_pTop = nullptr;  // the overlay's child: the entry, the scrolled window or the text view
    GtkWidget* m_pText = nullptr; // the entry or the text view
    GtkWidget* m_pHost = nullptr; // the host view's widget, of a floating editor
    std::unique_ptr<MCFloatingTextEditorOverlayWindow> m_pOverlayWindow;
    std::unique_ptr<MCFloatingTextEditorHostView> m_pHostView;
    // The tags of the buffer's table, each with its font.
    std::vector<std::pair<GFontSpec, GtkTextTag*>> m_vFontTags;
    uint64_t m_nCancelToken = 0;
    bool m_bSyncing = false;
};
