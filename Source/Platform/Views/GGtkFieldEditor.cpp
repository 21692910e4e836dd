#include "Platform/Views/GGtkFieldEditor.h"

#include "Pages/GXPageElement.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/System/GNotificationCenter.h"
#include "Platform/UI/GGtkTextUndo.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/MCFloatingTextEditorHostView.h"
#include "Platform/Views/MCFloatingTextEditorOverlayWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The font a tag stands for, kept on the tag.
constexpr char kFontKey[] = "tallyscope-font";
// The editor a text widget shows, kept on the widget.
constexpr char kEditorKey[] = "tallyscope-field-editor";
// Pixels past the text's end where the caret stands.
constexpr int kCaretRoom = 2;

GGtkFieldEditor* Self(gpointer pData)
{
    return static_cast<GGtkFieldEditor*>(pData);
}

std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

cppstring Wide(const char* pText, gint nBytes)
{
    const std::string sText =
        nBytes < 0 ? std::string(pText) : std::string(pText, static_cast<std::size_t>(nBytes));
    return QBXStringConversion::cppString(sText.c_str());
}

gboolean OnKey(GtkWidget*, GdkEventKey* pEvent, gpointer pData)
{
    return Self(pData)->Key(pEvent->keyval) ? TRUE : FALSE;
}

void OnEntryInsert(GtkEditable*, gchar* pText, gint nBytes, gint* pPosition, gpointer pData)
{
    Self(pData)->Inserted(*pPosition, Wide(pText, nBytes));
}

void OnEntryDelete(GtkEditable* pEntry, gint nStart, gint nEnd, gpointer pData)
{
    if (nEnd < 0)
        nEnd = gtk_entry_get_text_length(GTK_ENTRY(pEntry));
    Self(pData)->Deleted(nStart, nEnd);
}

void OnBufferInsert(GtkTextBuffer*, GtkTextIter* pAt, gchar* pText, gint nBytes, gpointer pData)
{
    Self(pData)->Inserted(gtk_text_iter_get_offset(pAt), Wide(pText, nBytes));
}

void OnBufferInserted(GtkTextBuffer*, GtkTextIter* pAt, gchar* pText, gint nBytes, gpointer pData)
{
    Self(pData)->InsertedAfter(gtk_text_iter_get_offset(pAt), static_cast<int>(Wide(pText, nBytes).size()));
}

void OnApplyTag(GtkTextBuffer* pBuffer, GtkTextTag*, GtkTextIter*, GtkTextIter*, gpointer pData)
{
    // A paste copies its text's tags after the text: the editor has already given that text its fonts.
    if (!Self(pData)->TakesTags())
        g_signal_stop_emission_by_name(pBuffer, "apply-tag");
}

void OnBufferDelete(GtkTextBuffer*, GtkTextIter* pStart, GtkTextIter* pEnd, gpointer pData)
{
    Self(pData)->Deleted(gtk_text_iter_get_offset(pStart), gtk_text_iter_get_offset(pEnd));
}

void OnSelectionNotify(GObject*, GParamSpec*, gpointer pData)
{
    Self(pData)->SelectionMoved();
}

void OnMarkSet(GtkTextBuffer*, GtkTextIter*, GtkTextMark*, gpointer pData)
{
    Self(pData)->SelectionMoved();
}

// The text as the widget holds it changed: a one-line or a floating editor is sized to it again.
void OnTextChanged(gpointer, gpointer pData)
{
    Self(pData)->TextChanged();
}

gboolean OnChildPosition(GtkOverlay*, GtkWidget* pChild, GdkRectangle* pAllocation, gpointer pData)
{
    return Self(pData)->Position(pChild, pAllocation) ? TRUE : FALSE;
}

void SetStyle(GtkWidget* pWidget, const char* pCSS)
{
    GtkCssProvider* pProvider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(pProvider, pCSS, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(pWidget), GTK_STYLE_PROVIDER(pProvider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(pProvider);
}

void SetBackground(GtkWidget* pWidget, const char* pSelector, const SColor* pColor)
{
    char css[160];
    if (pColor == nullptr)
        g_snprintf(css, sizeof css, "%s { background: transparent; }", pSelector);
    else
        g_snprintf(css, sizeof css, "%s { background: rgb(%d,%d,%d); }", pSelector, pColor->red >> 8,
                   pColor->green >> 8, pColor->blue >> 8);
    SetStyle(pWidget, css);
}

bool IsSameRect(const SXSystemRect& a, const SXSystemRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The font as the page draws it at its scale: a point of the page is fScale pixels of the widget, whatever
// the screen's resolution.
PangoFontDescription* ShownFont(const GFontSpec& font, double fScale)
{
    PangoFontDescription* pFont = MCDrawingUtils::FontForGFontSpec(font);
    pango_font_description_set_absolute_size(pFont, pango_font_description_get_size(pFont) * fScale);
    pango_font_description_set_weight(pFont, font.m_Styles.m_bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(pFont,
                                     font.m_Styles.m_bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return pFont;
}

PangoAttrList* EntryAttributes(const GFontSpec& font, double fScale)
{
    PangoAttrList* pList = pango_attr_list_new();
    PangoFontDescription* pFont = ShownFont(font, fScale);
    pango_attr_list_insert(pList, pango_attr_font_desc_new(pFont));
    pango_font_description_free(pFont);
    if (font.m_Styles.m_bUnderline)
        pango_attr_list_insert(pList, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_attr_list_insert(
        pList, pango_attr_foreground_new(font.m_Color.red, font.m_Color.green, font.m_Color.blue));
    return pList;
}
} // namespace

GGtkFieldEditor::GGtkFieldEditor(GGtkPageWidget* pPage, GXFieldEditor* pEditor)
    : m_pPage(pPage), m_pEditor(pEditor)
{
    GtkOverlay* pOverlay = GTK_OVERLAY(m_pPage->GetWidget());
    switch (m_pEditor->m_eControlType)
    {
    case kEditControlSingleLine:
        m_pText = m_pTop = gtk_entry_new();
        gtk_entry_set_has_frame(GTK_ENTRY(m_pText), FALSE);
        // Nothing of the entry's own asks for more than the cell: no least width in characters, no
        // least height or padding of the theme's, one pixel at either end of the text.
        gtk_entry_set_width_chars(GTK_ENTRY(m_pText), 0);
        SetStyle(m_pText, "entry { min-width: 0; min-height: 0; padding: 0 1px; margin: 0; }");
        g_signal_connect(m_pText, "insert-text", G_CALLBACK(OnEntryInsert), this);
        g_signal_connect(m_pText, "delete-text", G_CALLBACK(OnEntryDelete), this);
        g_signal_connect(m_pText, "notify::cursor-position", G_CALLBACK(OnSelectionNotify), this);
        g_signal_connect(m_pText, "notify::selection-bound", G_CALLBACK(OnSelectionNotify), this);
        g_signal_connect(m_pText, "changed", G_CALLBACK(OnTextChanged), this);
        SetBackground(m_pText, "entry", m_pEditor->m_bDrawsBackground ? &m_pEditor->m_Background : nullptr);
        // Justified as its font is (a table's cell to the right, as the cells' values show).
        gtk_entry_set_alignment(
            GTK_ENTRY(m_pText),
            0.5f * static_cast<float>(std::clamp(m_pEditor->GetSelectionFont().m_nJustification, 0, 2)));
        break;
    case kEditControlFloating:
    {
        // A transparent layer over the page's frame holds the text: a press on it outside the text view
        // ends the edit, through the notification its host view posts.
        const GdkRectangle page = PageFrame();
        m_pOverlayWindow = std::make_unique<MCFloatingTextEditorOverlayWindow>(pOverlay, page.x, page.y,
                                                                               page.width, page.height);
        m_pHostView = std::make_unique<MCFloatingTextEditorHostView>(page.width, page.height);
        m_pOverlayWindow->setContentView(m_pHostView.get());
        m_pHost = m_pHostView->widget();
        m_nCancelToken = GNotificationCenter::defaultCenter().addObserver(
            kFloatingEditorCancelEditingNotification,
            [this](const void* pObject, const GNotificationCenter::UserInfo&)
            {
                if (pObject == m_pHostView.get())
                    ClickedOutside();
            });
        [[fallthrough]];
    }
    case kEditControlMultiLine:
    default:
    {
        m_pText = gtk_text_view_new();
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_pText), GTK_WRAP_WORD_CHAR);
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText));
        g_signal_connect(pBuffer, "insert-text", G_CALLBACK(OnBufferInsert), this);
        g_signal_connect_after(pBuffer, "insert-text", G_CALLBACK(OnBufferInserted), this);
        g_signal_connect(pBuffer, "apply-tag", G_CALLBACK(OnApplyTag), this);
        g_signal_connect(pBuffer, "delete-range", G_CALLBACK(OnBufferDelete), this);
        g_signal_connect(pBuffer, "mark-set", G_CALLBACK(OnMarkSet), this);
        if (m_pEditor->m_eControlType == kEditControlFloating)
            g_signal_connect(pBuffer, "changed", G_CALLBACK(OnTextChanged), this);
        const bool bBackground =
            m_pEditor->m_bDrawsBackground && m_pEditor->m_eControlType == kEditControlMultiLine;
        SetBackground(m_pText, "textview text", bBackground ? &m_pEditor->m_Background : nullptr);
        SetBackground(m_pText, "textview", bBackground ? &m_pEditor->m_Background : nullptr);
        if (m_pEditor->m_eControlType == kEditControlMultiLine)
        {
            // Scrolled with the caret, without a bar: a bar's least length may be more than the text
            // object's frame.
            m_pTop = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_pTop), GTK_POLICY_NEVER,
                                           GTK_POLICY_EXTERNAL);
            gtk_container_add(GTK_CONTAINER(m_pTop), m_pText);
        }
        else
        {
            // Grows with its text between the frame and the largest size; scrolls past that.
            m_pTop = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_pTop), GTK_POLICY_EXTERNAL,
                                           GTK_POLICY_EXTERNAL);
            gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(m_pTop), TRUE);
            gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(m_pTop), TRUE);
            gtk_container_add(GTK_CONTAINER(m_pTop), m_pText);
        }
        break;
    }
    }
    g_object_set_data(G_OBJECT(m_pText), kEditorKey, this);
    g_signal_connect(m_pText, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(pOverlay, "get-child-position", G_CALLBACK(OnChildPosition), this);
    gtk_widget_set_halign(m_pTop, GTK_ALIGN_START);
    gtk_widget_set_valign(m_pTop, GTK_ALIGN_START);
    if (m_pHostView != nullptr)
        m_pHostView->installTextView(m_pTop);
    else
        gtk_overlay_add_overlay(pOverlay, m_pTop);
    gtk_widget_show_all(m_pTop);
    // An entry selects all of its text when it takes the focus; the editor's selection comes after.
    gtk_widget_grab_focus(m_pText);
    // The editor's own steps, for Undo and Redo while the edit lasts.
    if (GTK_IS_TEXT_VIEW(m_pText))
    {
        GGtkTextUndo::Attach(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText)));
        GShellServices::Get().UseEditorMenu(GTK_TEXT_VIEW(m_pText),
                                            m_pEditor->m_eControlType == kEditControlFloating);
    }
    else
        GGtkTextUndo::Attach(GTK_ENTRY(m_pText));
    Push();
}

GGtkFieldEditor::~GGtkFieldEditor()
{
    if (m_pText != nullptr)
    {
        g_object_set_data(G_OBJECT(m_pText), kEditorKey, nullptr);
        g_signal_handlers_disconnect_by_data(m_pText, this);
        if (GTK_IS_TEXT_VIEW(m_pText))
            g_signal_handlers_disconnect_by_data(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText)), this);
    }
    g_signal_handlers_disconnect_by_data(m_pPage->GetWidget(), this);
    if (m_pHostView == nullptr)
    {
        gtk_widget_destroy(m_pTop);
        return;
    }
    GNotificationCenter::defaultCenter().removeObserver(m_nCancelToken);
    // Kept through its removal from the host, which held it.
    g_object_ref(m_pTop);
    m_pHostView->removeTextView();
    gtk_widget_destroy(m_pTop);
    g_object_unref(m_pTop);
    m_pOverlayWindow.reset();
    m_pHostView.reset();
}

GGtkFieldEditor* GGtkFieldEditor::Of(GtkWidget* pWidget)
{
    return pWidget != nullptr
               ? static_cast<GGtkFieldEditor*>(g_object_get_data(G_OBJECT(pWidget), kEditorKey))
               : nullptr;
}

GdkRectangle GGtkFieldEditor::PageFrame() const
{
    // The page's view: the root of the element's view tree.
    const GXView* pView = m_pEditor->m_pElement != nullptr ? m_pEditor->m_pElement->GetView() : nullptr;
    while (pView != nullptr && pView->GetSuperview() != nullptr)
        pView = pView->GetSuperview();
    GtkWidget* pHolder = m_pPage->GetWidget();
    GdkRectangle frame{0, 0, std::max(gtk_widget_get_allocated_width(pHolder), 1),
                       std::max(gtk_widget_get_allocated_height(pHolder), 1)};
    if (pView == nullptr)
        return frame;
    const SXSystemRect bounds = pView->GetBounds();
    const SRealPoint from = m_pPage->ViewToWidget(pView, SRealPoint{bounds.x, bounds.y});
    const SRealPoint to =
        m_pPage->ViewToWidget(pView, SRealPoint{bounds.x + bounds.width, bounds.y + bounds.height});
    frame.x = static_cast<int>(std::lround(from.x));
    frame.y = static_cast<int>(std::lround(from.y));
    frame.width = std::max(1, static_cast<int>(std::lround(to.x - from.x)));
    frame.height = std::max(1, static_cast<int>(std::lround(to.y - from.y)));
    return frame;
}

void GGtkFieldEditor::EditorChanged()
{
    if (!m_bSyncing)
        Push();
}

void GGtkFieldEditor::Place()
{
    const GXView* pView = m_pEditor->m_pElement != nullptr ? m_pEditor->m_pElement->GetView() : nullptr;
    if (pView == nullptr)
        return;
    const SXSystemRect& f = m_pEditor->m_Frame;
    SRealPoint at = m_pPage->ViewToWidget(pView, SRealPoint{f.x, f.y});
    if (m_pOverlayWindow != nullptr)
    {
        // The floating editor's place is in its layer, which follows the page's frame.
        const GdkRectangle page = PageFrame();
        m_pOverlayWindow->setFrame(page.x, page.y, page.width, page.height);
        at.x -= page.x;
        at.y -= page.y;
    }
    const double fScale = m_pPage->GetScale();
    gint nX = static_cast<gint>(std::lround(at.x));
    gint nY = static_cast<gint>(std::lround(at.y));
    gint nWidth = std::max<gint>(1, static_cast<gint>(std::lround(f.width * fScale)));
    gint nHeight = std::max<gint>(1, static_cast<gint>(std::lround(f.height * fScale)));
    if (GTK_IS_ENTRY(m_pText))
    {
        // A line longer or taller than its frame widens the editor from the side its text is justified to.
        const GdkRectangle need = EntryTextSize();
        const gint nWider = std::max(0, need.width - nWidth);
        const gint nTaller = std::max(0, need.height - nHeight);
        const int nJustification = std::clamp(m_pEditor->GetSelectionFont().m_nJustification, 0, 2);
        const gint nLeft = std::max(0, nX - (nJustification == 2   ? nWider
                                             : nJustification == 1 ? nWider / 2
                                                                   : 0));
        const gint nTop = std::max(0, nY - nTaller / 2);
        // The view's focus ring goes round the editor as it stands.
        const SXSystemRect ring{f.x - (nX - nLeft) / fScale, f.y - (nY - nTop) / fScale,
                                f.width + nWider / fScale, f.height + nTaller / fScale};
        GXView* pElementView = m_pEditor->m_pElement->GetView();
        if (!IsSameRect(pElementView->m_EditFieldFrame, ring))
        {
            pElementView->m_EditFieldFrame = ring;
            pElementView->SetNeedsDisplay();
        }
        nX = nLeft;
        nY = nTop;
        nWidth += nWider;
        nHeight += nTaller;
    }
    PlaceFromLeft(m_pTop, nX, nY, m_pHostView == nullptr);
    gtk_widget_set_size_request(m_pTop, nWidth, nHeight);
    if (m_pHost == nullptr)
        return;
    // The least size first, with no largest one standing in its way: the frame, or the widest line of the
    // text where that is wider, so that no line wraps before the largest width.
    const gint nLargestWidth =
        std::max(nWidth, static_cast<gint>(std::lround(m_pEditor->m_fLargestWidth * fScale)));
    const gint nLeastWidth = std::clamp(TextWidth() + kCaretRoom, nWidth, nLargestWidth);
    GtkScrolledWindow* pScroller = GTK_SCROLLED_WINDOW(m_pTop);
    gtk_scrolled_window_set_max_content_width(pScroller, -1);
    gtk_scrolled_window_set_max_content_height(pScroller, -1);
    gtk_scrolled_window_set_min_content_width(pScroller, nLeastWidth);
    gtk_scrolled_window_set_min_content_height(pScroller, nHeight);
    gtk_scrolled_window_set_max_content_width(pScroller, nLargestWidth);
    gtk_scrolled_window_set_max_content_height(
        pScroller, std::max(nHeight, static_cast<gint>(std::lround(m_pEditor->m_fLargestHeight * fScale))));
}

GdkRectangle GGtkFieldEditor::EntryTextSize() const
{
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(gtk_entry_get_layout(GTK_ENTRY(m_pText)), nullptr, &logical);
    GtkStyleContext* pStyle = gtk_widget_get_style_context(m_pText);
    GtkBorder padding{};
    GtkBorder border{};
    gtk_style_context_get_padding(pStyle, gtk_style_context_get_state(pStyle), &padding);
    gtk_style_context_get_border(pStyle, gtk_style_context_get_state(pStyle), &border);
    return GdkRectangle{
        0, 0, logical.width + padding.left + padding.right + border.left + border.right + kCaretRoom,
        logical.height + padding.top + padding.bottom + border.top + border.bottom};
}

int GGtkFieldEditor::TextWidth() const
{
    // The text laid out as the widget shows it, each run in its font, without wrapping.
    const GStyledText text = m_pEditor->GetStyledText();
    const std::string sText = UTF8(text.m_sText);
    const double fScale = m_pPage->GetScale();
    PangoLayout* pLayout = gtk_widget_create_pango_layout(m_pText, sText.c_str());
    PangoAttrList* pList = pango_attr_list_new();
    const glong nLength = g_utf8_strlen(sText.c_str(), -1);
    for (const GStyleRun& run : text.m_StyleRuns)
    {
        const glong nStart = std::min<glong>(static_cast<glong>(run.m_nStart), nLength);
        const glong nEnd = std::min<glong>(static_cast<glong>(run.m_nEnd), nLength);
        if (nEnd <= nStart)
            continue;
        PangoFontDescription* pFont = ShownFont(run.m_FontSpec, fScale);
        PangoAttribute* pAttribute = pango_attr_font_desc_new(pFont);
        pango_font_description_free(pFont);
        pAttribute->start_index =
            static_cast<guint>(g_utf8_offset_to_pointer(sText.c_str(), nStart) - sText.c_str());
        pAttribute->end_index =
            static_cast<guint>(g_utf8_offset_to_pointer(sText.c_str(), nEnd) - sText.c_str());
        pango_attr_list_insert(pList, pAttribute);
    }
    pango_layout_set_attributes(pLayout, pList);
    pango_attr_list_unref(pList);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(pLayout, nullptr, &logical);
    g_object_unref(pLayout);
    return logical.width;
}

void GGtkFieldEditor::TextChanged()
{
    if (!m_bSyncing)
        Place();
}

GtkTextTag* GGtkFieldEditor::TagFor(const GFontSpec& font)
{
    for (const auto& [tagFont, pTag] : m_vFontTags)
    {
        if (tagFont == font)
            return pTag;
    }
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText));
    PangoFontDescription* pFont = ShownFont(font, m_pPage->GetScale());
    GdkRGBA color{font.m_Color.red / 65535.0, font.m_Color.green / 65535.0, font.m_Color.blue / 65535.0, 1.0};
    GtkTextTag* pTag = gtk_text_buffer_create_tag(
        pBuffer, nullptr, "font-desc", pFont, "weight",
        font.m_Styles.m_bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL, "style",
        font.m_Styles.m_bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL, "underline",
        font.m_Styles.m_bUnderline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE, "foreground-rgba", &color,
        nullptr);
    pango_font_description_free(pFont);
    g_object_set_data_full(G_OBJECT(pTag), kFontKey, new GFontSpec(font),
                           [](gpointer p) { delete static_cast<GFontSpec*>(p); });
    m_vFontTags.emplace_back(font, pTag);
    return pTag;
}

void GGtkFieldEditor::ApplyFont(int nStart, int nEnd, const GFontSpec& font)
{
    if (nEnd <= nStart)
        return;
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText));
    GtkTextTag* pTag = TagFor(font);
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(pBuffer, &start, nStart);
    gtk_text_buffer_get_iter_at_offset(pBuffer, &end, nEnd);
    // Text typed inside another font's range lies inside that font's tag too.
    for (const auto& [tagFont, pOther] : m_vFontTags)
    {
        if (pOther != pTag)
            gtk_text_buffer_remove_tag(pBuffer, pOther, &start, &end);
    }
    gtk_text_buffer_apply_tag(pBuffer, pTag, &start, &end);
}

void GGtkFieldEditor::Push()
{
    m_bSyncing = true;
    const GStyledText text = m_pEditor->GetStyledText();
    const std::string sText = UTF8(text.m_sText);
    // The text the program gives the editor before anything is typed, as the edit begins, is where undo
    // stops; a later one is a step of its own.
    GGtkTextUndo* pUndo = GGtkTextUndo::OfWidget(m_pText);
    const bool bBeginning = pUndo != nullptr && !pUndo->CanUndo() && !pUndo->CanRedo();
    if (GTK_IS_ENTRY(m_pText))
    {
        if (sText != gtk_entry_get_text(GTK_ENTRY(m_pText)))
            gtk_entry_set_text(GTK_ENTRY(m_pText), sText.c_str());
        PangoAttrList* pAttributes = EntryAttributes(m_pEditor->GetSelectionFont(), m_pPage->GetScale());
        gtk_entry_set_attributes(GTK_ENTRY(m_pText), pAttributes);
        pango_attr_list_unref(pAttributes);
        gtk_editable_select_region(GTK_EDITABLE(m_pText), static_cast<gint>(m_pEditor->GetSelectionStart()),
                                   static_cast<gint>(m_pEditor->GetSelectionEnd()));
    }
    else
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText));
        // A change of style or selection leaves the text, and so the typing the undo stack holds, alone.
        GtkTextIter first;
        GtkTextIter last;
        gtk_text_buffer_get_bounds(pBuffer, &first, &last);
        gchar* pShown = gtk_text_buffer_get_text(pBuffer, &first, &last, TRUE);
        if (sText != pShown)
        {
            gtk_text_buffer_begin_user_action(pBuffer);
            gtk_text_buffer_set_text(pBuffer, sText.c_str(), -1);
            gtk_text_buffer_end_user_action(pBuffer);
        }
        g_free(pShown);
        GtkTextTagTable* pTable = gtk_text_buffer_get_tag_table(pBuffer);
        // Tags of earlier runs go with the text they styled.
        std::vector<GtkTextTag*> vOld;
        gtk_text_tag_table_foreach(
            pTable,
            [](GtkTextTag* pTag, gpointer pList)
            { static_cast<std::vector<GtkTextTag*>*>(pList)->push_back(pTag); },
            &vOld);
        for (GtkTextTag* pTag : vOld)
            gtk_text_tag_table_remove(pTable, pTag);
        m_vFontTags.clear();
        for (const GStyleRun& run : text.m_StyleRuns)
            ApplyFont(static_cast<int>(run.m_nStart),
                      static_cast<int>(std::min<std::size_t>(run.m_nEnd, text.m_sText.size())),
                      run.m_FontSpec);
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_iter_at_offset(pBuffer, &start,
                                           static_cast<gint>(m_pEditor->GetSelectionStart()));
        gtk_text_buffer_get_iter_at_offset(pBuffer, &end, static_cast<gint>(m_pEditor->GetSelectionEnd()));
        gtk_text_buffer_select_range(pBuffer, &end, &start);
    }
    if (bBeginning)
        pUndo->Reset();
    Place();
    m_bSyncing = false;
}

GStyledText GGtkFieldEditor::ReadStyledText() const
{
    GStyledText text;
    if (GTK_IS_ENTRY(m_pText))
    {
        text.m_sText = QBXStringConversion::cppString(gtk_entry_get_text(GTK_ENTRY(m_pText)));
        return text;
    }
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, FALSE);
    text.m_sText = QBXStringConversion::cppString(pText);
    g_free(pText);
    const auto fontAt = [&](int nOffset) -> const GFontSpec*
    {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_offset(pBuffer, &at, nOffset);
        GSList* pTags = gtk_text_iter_get_tags(&at);
        const GFontSpec* pFont = nullptr;
        for (GSList* p = pTags; p != nullptr; p = p->next)
        {
            if (auto* pSpec = static_cast<const GFontSpec*>(g_object_get_data(G_OBJECT(p->data), kFontKey)))
                pFont = pSpec; // the last, highest tag wins
        }
        g_slist_free(pTags);
        return pFont;
    };
    const int nLength = static_cast<int>(text.m_sText.size());
    int nRunStart = 0;
    for (int i = 1; i <= nLength; ++i)
    {
        const GFontSpec* pRunFont = fontAt(nRunStart);
        const GFontSpec* pFont = i < nLength ? fontAt(i) : nullptr;
        if (i == nLength || pFont == nullptr || pRunFont == nullptr || !(*pFont == *pRunFont))
        {
            text.m_StyleRuns.emplace_back(nRunStart, i, pRunFont != nullptr ? *pRunFont : GFontSpec());
            nRunStart = i;
        }
    }
    return text;
}

bool GGtkFieldEditor::Key(unsigned nKeyval)
{
    EEditorCommand eCommand = EEditorCommand::kOther;
    switch (nKeyval)
    {
    case GDK_KEY_Up:
        eCommand = EEditorCommand::kMoveUp;
        break;
    case GDK_KEY_Down:
        eCommand = EEditorCommand::kMoveDown;
        break;
    case GDK_KEY_Left:
        eCommand = EEditorCommand::kMoveLeft;
        break;
    case GDK_KEY_Right:
        eCommand = EEditorCommand::kMoveRight;
        break;
    case GDK_KEY_Escape:
        eCommand = EEditorCommand::kCancel;
        break;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        eCommand = EEditorCommand::kInsertNewline;
        break;
    case GDK_KEY_Tab:
        eCommand = EEditorCommand::kInsertTab;
        break;
    default:
        break;
    }
    const bool bSingleLine = m_pEditor->m_eControlType == kEditControlSingleLine;
    GXFieldEditor* pEditor = m_pEditor;
    // A reported key may end the edit, and this widget with it: nothing of it is touched afterwards. Any
    // other key is the widget's alone, once: what it does to the text and the caret reaches the editor
    // through the buffer's and the entry's signals.
    if (eCommand != EEditorCommand::kOther && pEditor->ReportCommand(eCommand))
        return true;
    if (!bSingleLine)
        return false;
    // A single line ends on its own with these movements.
    switch (nKeyval)
    {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        pEditor->EndEditing(kKeyReturn);
        return true;
    case GDK_KEY_Tab:
        pEditor->EndEditing(kKeyTab);
        return true;
    case GDK_KEY_ISO_Left_Tab:
        pEditor->EndEditing(kKeyBackTab);
        return true;
    default:
        return false;
    }
}

void GGtkFieldEditor::Inserted(int nPosition, const cppstring& sText)
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    m_pEditor->SetSelection(nPosition, nPosition);
    m_pEditor->Type(sText);
    m_bSyncing = false;
}

void GGtkFieldEditor::InsertedAfter(int nEnd, int nLength)
{
    // Typed text shows in the font the editor gave it; only the inserted characters are looked at.
    const int nStart = nEnd - nLength;
    if (m_bSyncing || nLength <= 0 || nStart < 0 ||
        static_cast<std::size_t>(nEnd) > m_pEditor->GetText().size())
        return;
    m_bSyncing = true;
    int nRunStart = nStart;
    for (int i = nStart + 1; i <= nEnd; ++i)
    {
        const GFontSpec& runFont = m_pEditor->GetFontAt(static_cast<std::size_t>(nRunStart));
        if (i == nEnd || !(m_pEditor->GetFontAt(static_cast<std::size_t>(i)) == runFont))
        {
            ApplyFont(nRunStart, i, runFont);
            nRunStart = i;
        }
    }
    m_bSyncing = false;
}

void GGtkFieldEditor::Deleted(int nStart, int nEnd)
{
    if (m_bSyncing || nEnd <= nStart)
        return;
    m_bSyncing = true;
    m_pEditor->SetSelection(nStart, nEnd);
    m_pEditor->Type(cppstring());
    m_bSyncing = false;
}

void GGtkFieldEditor::SelectionMoved()
{
    if (m_bSyncing)
        return;
    gint nStart = 0;
    gint nEnd = 0;
    if (GTK_IS_ENTRY(m_pText))
    {
        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(m_pText), &nStart, &nEnd))
            nStart = nEnd = gtk_editable_get_position(GTK_EDITABLE(m_pText));
    }
    else
    {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_selection_bounds(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText)), &start, &end);
        nStart = gtk_text_iter_get_offset(&start);
        nEnd = gtk_text_iter_get_offset(&end);
    }
    m_bSyncing = true;
    m_pEditor->SetSelection(std::min(nStart, nEnd), std::max(nStart, nEnd));
    m_bSyncing = false;
}

void GGtkFieldEditor::ClickedOutside()
{
    // The edit ends and keeps the text; this widget goes with it.
    if (m_pEditor->m_pElement != nullptr)
        m_pEditor->m_pElement->DeactivateLocalEdit(true);
}

bool GGtkFieldEditor::Position(GtkWidget* pChild, GdkRectangle* pAllocation) const
{
    // The floating editor grows with its text from its frame; the others are given their frame whatever
    // their own least size, so that they never cover the cells or text around them. The margins place
    // it within what the overlay gives.
    if (pChild != m_pTop || m_pHost != nullptr)
        return false;
    gint nWidth = 0;
    gint nHeight = 0;
    gtk_widget_get_size_request(m_pTop, &nWidth, &nHeight);
    pAllocation->x = 0;
    pAllocation->y = 0;
    pAllocation->width =
        gtk_widget_get_margin_start(m_pTop) + gtk_widget_get_margin_end(m_pTop) + std::max(nWidth, 1);
    pAllocation->height = gtk_widget_get_margin_top(m_pTop) + std::max(nHeight, 1);
    return true;
}

void GGtkFieldEditor::PlaceFromLeft(GtkWidget* pWidget, int nX, int nY, bool bOverlayChild)
{
    // GTK mirrors a right-to-left widget's margins and alignment: its end margin is the left one there.
    // An overlay, though, opens the window that shows its child at the child's start margin from the left
    // in either direction, so a right-to-left child whose start margin were 0 would lie outside that
    // window, its drawing clipped away: such a child keeps the margin on both sides.
    const bool bRightToLeft = gtk_widget_get_direction(pWidget) == GTK_TEXT_DIR_RTL;
    gtk_widget_set_margin_start(pWidget, bRightToLeft && !bOverlayChild ? 0 : nX);
    gtk_widget_set_margin_end(pWidget, bRightToLeft ? nX : 0);
    gtk_widget_set_halign(pWidget, bRightToLeft ? GTK_ALIGN_END : GTK_ALIGN_START);
    gtk_widget_set_margin_top(pWidget, nY);
}
