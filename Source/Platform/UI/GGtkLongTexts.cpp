/*
 * Shortens labels, combo box entries and list cells that would widen their window, and offers the
 * whole text in a tooltip. Fit walks a widget tree and hands labels, combo boxes and tree views to
 * their own methods, which shorten them at once and connect a handler for later. A label is worked
 * out again when its text changes and a combo box when its choice changes, while a list finds its
 * tooltip only when GTK asks for one. What must be remembered sits as GObject data on the widgets,
 * so it goes when they go.
 */
#include "Platform/UI/GGtkLongTexts.h"

#include "Platform/UI/GGtkWorkArea.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

namespace
{
// What each control keeps: that it is prepared, and the tooltip the long text replaced.
constexpr const char* kPreparedKey = "tallyscope-long-texts";
constexpr const char* kLabelStateKey = "tallyscope-long-texts-label";
// A copy of the whole text ShowWhole last set, which tells that tooltip from one set elsewhere
// since.
constexpr const char* kShownTooltipKey = "tallyscope-long-texts-shown";
// The tooltip found before the whole text took its place; no data here means there was none to
// give back.
constexpr const char* kOwnTooltipKey = "tallyscope-long-texts-own";
// Marks an owner whose "query-tooltip" already reaches OnLongTooltip, so that further long texts
// don't connect it again.
constexpr const char* kWrapsTooltipKey = "tallyscope-long-texts-wraps";
// A cell of a pop-up or a list shows this many characters' width of a name at most.
constexpr int kCellChars = 48;

// How the layout made the label, given back when its text is short again.
struct SLabelState
{
    PangoEllipsizeMode m_eEllipsize = PANGO_ELLIPSIZE_NONE;
    int m_nMaxWidthChars = -1;
    PangoWrapMode m_eWrapMode = PANGO_WRAP_WORD;
    // True while ApplyLabel changes the label, so that a nested call through a signal returns at
    // once.
    bool m_bApplying = false;
};

// True only on the first call for an object. Callers connect their handlers only then: a second
// time would run each handler twice, and for a label it would save the already shortened settings
// as those of the layout. Cell renderers can be marked as well, since any GObject can carry the
// data.
bool MarkPrepared(gpointer pObject)
{
    if (g_object_get_data(G_OBJECT(pObject), kPreparedKey) != nullptr)
        return false;
    g_object_set_data(G_OBJECT(pObject), kPreparedKey, GINT_TO_POINTER(1));
    return true;
}

int WorkAreaWidth(GtkWidget* pWidget)
{
    const int nWidth = GGtkWorkArea::Of(pWidget).width;
    return nWidth > 0 ? nWidth : 1024;
}

// The width a label gives one character of its font, as the toolkit counts its width in characters.
int CharWidth(GtkWidget* pWidget)
{
    PangoContext* pContext = gtk_widget_get_pango_context(pWidget);
    PangoFontMetrics* pMetrics = pango_context_get_metrics(
        pContext, pango_context_get_font_description(pContext), pango_context_get_language(pContext));
    const int nWidth = std::max(pango_font_metrics_get_approximate_char_width(pMetrics),
                                pango_font_metrics_get_approximate_digit_width(pMetrics));
    pango_font_metrics_unref(pMetrics);
    // Pango counts in 1024ths of a pixel, so 7680 is 7.5 and rounds to 8 pixels. The result is at
    // least 1 because callers divide by it.
    return std::max(1, PANGO_PIXELS(nWidth));
}

// The new layout has no width set, so nothing wraps and the result is the width of the longest
// line in the widget's own font.
int TextWidth(GtkWidget* pWidget, const char* pText)
{
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pWidget, pText);
    int nWidth = 0;
    pango_layout_get_pixel_size(pLayout, &nWidth, nullptr);
    g_object_unref(pLayout);
    return nWidth;
}

// A text wider than half the work area shows in the tooltip in lines of that width, broken anywhere when a
// word is longer (the toolkit's own tooltip breaks only between words, so a long name without blanks would
// run off the screen).
bool SetWrappedTooltip(GtkWidget* pWidget, GtkTooltip* pTooltip, const char* pText)
{
    const int nLimit = WorkAreaWidth(pWidget) / 2;
    // False leaves the tooltip as it was, so the caller can fall back to a plain one.
    if (pText == nullptr || TextWidth(pWidget, pText) <= nLimit)
        return false;
    GtkWidget* pLabel = gtk_label_new(pText);
    gtk_label_set_line_wrap(GTK_LABEL(pLabel), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(pLabel), PANGO_WRAP_WORD_CHAR);
    // On a work area 1920 pixels wide the limit is 960, which at 8 pixels a character allows lines
    // of 120 characters.
    gtk_label_set_max_width_chars(GTK_LABEL(pLabel), std::max(1, nLimit / CharWidth(pWidget)));
    gtk_label_set_xalign(GTK_LABEL(pLabel), 0);
    gtk_widget_show(pLabel);
    gtk_tooltip_set_custom(pTooltip, pLabel);
    return true;
}

gboolean OnLongTooltip(GtkWidget* pWidget, gint, gint, gboolean, GtkTooltip* pTooltip, gpointer)
{
    gchar* pText = gtk_widget_get_tooltip_text(pWidget);
    const bool bWrapped = SetWrappedTooltip(pWidget, pTooltip, pText);
    g_free(pText);
    // FALSE hands the query on to GTK's own handler, which shows the tooltip text in the ordinary
    // way.
    return bWrapped ? TRUE : FALSE;
}

// A button's or a menu item's label shows its tooltip on the button or the item.
GtkWidget* TooltipOwner(GtkWidget* pLabel)
{
    // From a label in a box in a button the walk climbs to the button. From a label in a box in
    // anything else it stops there, and the label keeps the tooltip itself.
    for (GtkWidget* p = gtk_widget_get_parent(pLabel); p != nullptr; p = gtk_widget_get_parent(p))
    {
        if (GTK_IS_BUTTON(p) || GTK_IS_MENU_ITEM(p))
            return p;
        // A button's label may share a box with its image.
        if (!GTK_IS_BOX(p))
            break;
    }
    return pLabel;
}

// The whole text in the owner's tooltip, or (null) the tooltip it had before given back.
void ShowWhole(GtkWidget* pOwner, const char* pWhole)
{
    const auto* pShown = static_cast<const char*>(g_object_get_data(G_OBJECT(pOwner), kShownTooltipKey));
    gchar* pCurrent = gtk_widget_get_tooltip_text(pOwner);
    // If other code has set a different tooltip meanwhile, the texts differ and that tooltip
    // counts as the owner's own.
    const bool bOursShown = pShown != nullptr && pCurrent != nullptr && std::strcmp(pShown, pCurrent) == 0;
    if (pWhole != nullptr)
    {
        // Saved only when the current tooltip isn't the whole text set earlier; otherwise a second
        // long text would store the first one as the owner's tooltip.
        if (!bOursShown)
            g_object_set_data_full(G_OBJECT(pOwner), kOwnTooltipKey, g_strdup(pCurrent), g_free);
        gtk_widget_set_tooltip_text(pOwner, pWhole);
        g_object_set_data_full(G_OBJECT(pOwner), kShownTooltipKey, g_strdup(pWhole), g_free);
        if (g_object_get_data(G_OBJECT(pOwner), kWrapsTooltipKey) == nullptr)
        {
            g_object_set_data(G_OBJECT(pOwner), kWrapsTooltipKey, GINT_TO_POINTER(1));
            g_signal_connect(pOwner, "query-tooltip", G_CALLBACK(OnLongTooltip), nullptr);
        }
    }
    else if (bOursShown)
    {
        // The saved tooltip may be null, which removes the tooltip again.
        gtk_widget_set_tooltip_text(
            pOwner, static_cast<const char*>(g_object_get_data(G_OBJECT(pOwner), kOwnTooltipKey)));
        // Also frees the stored copy, and makes the next long text save the owner's tooltip
        // afresh.
        g_object_set_data(G_OBJECT(pOwner), kShownTooltipKey, nullptr);
    }
    g_free(pCurrent);
}

// A wrapping label without a limit of lines shows its whole text; an ellipsis may shorten any other.
bool IsShortened(GtkLabel* pLabel, const char* pText, bool bLong)
{
    if (pText == nullptr || gtk_label_get_ellipsize(pLabel) == PANGO_ELLIPSIZE_NONE)
        return false;
    const bool bWraps = gtk_label_get_line_wrap(pLabel) != FALSE;
    const int nLines = gtk_label_get_lines(pLabel);
    if (bWraps && nLines <= 0)
        return false;
    const long nMaxChars = gtk_label_get_max_width_chars(pLabel);
    // A limit of 20 characters on two wrapped lines leaves room for 40, so the 41st makes the text
    // count as shortened. Characters are counted, not bytes.
    return bLong || (nMaxChars >= 0 && g_utf8_strlen(pText, -1) > nMaxChars * (bWraps ? nLines : 1));
}

void ApplyLabel(GtkLabel* pLabel)
{
    auto* pState = static_cast<SLabelState*>(g_object_get_data(G_OBJECT(pLabel), kLabelStateKey));
    // Without a state the label never went through FitLabel, and there would be nothing to
    // restore.
    if (pState == nullptr || pState->m_bApplying)
        return;
    pState->m_bApplying = true;
    GtkWidget* pWidget = GTK_WIDGET(pLabel);
    const char* pText = gtk_label_get_text(pLabel);
    const int nLimit = WorkAreaWidth(pWidget) / 2;
    const bool bLong = pText != nullptr && *pText != '\0' && TextWidth(pWidget, pText) > nLimit;
    const int nChars = std::max(1, nLimit / CharWidth(pWidget));
    const bool bWraps = gtk_label_get_line_wrap(pLabel) != FALSE;
    if (bLong)
    {
        // A narrower limit from the layout stays: where 120 characters fit, 30 is kept, while 200
        // or no limit (-1) becomes 120.
        if (pState->m_nMaxWidthChars < 0 || pState->m_nMaxWidthChars > nChars)
            gtk_label_set_max_width_chars(pLabel, nChars);
        // A wrapping label may now break inside a word; any other gets an ellipsis at its end,
        // unless the layout already chose where to put one.
        if (bWraps)
            gtk_label_set_line_wrap_mode(pLabel, PANGO_WRAP_WORD_CHAR);
        else if (pState->m_eEllipsize == PANGO_ELLIPSIZE_NONE)
            gtk_label_set_ellipsize(pLabel, PANGO_ELLIPSIZE_END);
    }
    else
    {
        gtk_label_set_max_width_chars(pLabel, pState->m_nMaxWidthChars);
        gtk_label_set_line_wrap_mode(pLabel, pState->m_eWrapMode);
        gtk_label_set_ellipsize(pLabel, pState->m_eEllipsize);
    }
    // Comes after the changes above, as IsShortened reads the ellipsis and the limits from the
    // label as they now stand.
    ShowWhole(TooltipOwner(pWidget), IsShortened(pLabel, pText, bLong) ? pText : nullptr);
    pState->m_bApplying = false;
}

// The text the first text cell of the layout shows for the row.
bool CellText(GtkCellLayout* pLayout, std::string* pText)
{
    // Reads what the renderer holds at this moment, so the caller must load the wanted row into
    // the cells first. Text cells without a text are passed over.
    bool bFound = false;
    GList* pCells = gtk_cell_layout_get_cells(pLayout);
    for (GList* p = pCells; p != nullptr && !bFound; p = p->next)
    {
        if (!GTK_IS_CELL_RENDERER_TEXT(p->data))
            continue;
        gchar* pCellText = nullptr;
        g_object_get(p->data, "text", &pCellText, nullptr);
        if (pCellText != nullptr)
        {
            *pText = pCellText;
            bFound = true;
        }
        g_free(pCellText);
    }
    g_list_free(pCells);
    return bFound;
}

void FitCells(GtkCellLayout* pLayout)
{
    GList* pCells = gtk_cell_layout_get_cells(pLayout);
    for (GList* p = pCells; p != nullptr; p = p->next)
    {
        // Each renderer carries its own mark, so cells added later are still fitted by another
        // call.
        if (!GTK_IS_CELL_RENDERER_TEXT(p->data) || !MarkPrepared(p->data))
            continue;
        PangoEllipsizeMode eEllipsize = PANGO_ELLIPSIZE_NONE;
        int nMaxWidthChars = -1;
        g_object_get(p->data, "ellipsize", &eEllipsize, "max-width-chars", &nMaxWidthChars, nullptr);
        if (eEllipsize == PANGO_ELLIPSIZE_NONE)
            g_object_set(p->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
        // A tighter limit set by the layout is kept.
        if (nMaxWidthChars < 0 || nMaxWidthChars > kCellChars)
            g_object_set(p->data, "max-width-chars", kCellChars, nullptr);
    }
    g_list_free(pCells);
}

void ShowChosenWhole(GtkComboBox* pPopUp)
{
    GtkTreeModel* pModel = gtk_combo_box_get_model(pPopUp);
    GtkTreeIter iter;
    std::string sText;
    if (pModel != nullptr && gtk_combo_box_get_active_iter(pPopUp, &iter))
    {
        // Loads the chosen row into the renderers; without it CellText could read the row they
        // last drew.
        gtk_cell_area_apply_attributes(gtk_cell_layout_get_area(GTK_CELL_LAYOUT(pPopUp)), pModel, &iter,
                                       FALSE, FALSE);
        CellText(GTK_CELL_LAYOUT(pPopUp), &sText);
    }
    ShowWhole(GTK_WIDGET(pPopUp), GGtkLongTexts::IsShortenedInCell(sText) ? sText.c_str() : nullptr);
}

gboolean OnListTooltip(GtkWidget* pList, gint x, gint y, gboolean bKeyboard, GtkTooltip* pTooltip, gpointer)
{
    std::string sText;
    // A tooltip asked for by keyboard comes without a pointer position to look up.
    if (bKeyboard || !GGtkLongTexts::WholeTextAt(GTK_TREE_VIEW(pList), x, y, &sText))
        return FALSE;
    // A text can be too long for its cell and still be narrower than half the work area; it then
    // needs no wrapping.
    if (!SetWrappedTooltip(pList, pTooltip, sText.c_str()))
        gtk_tooltip_set_text(pTooltip, sText.c_str());
    return TRUE;
}

void FitOne(GtkWidget* pWidget, gpointer)
{
    if (GTK_IS_LABEL(pWidget))
        GGtkLongTexts::FitLabel(GTK_LABEL(pWidget));
    else if (GTK_IS_COMBO_BOX(pWidget))
        GGtkLongTexts::FitPopUp(GTK_COMBO_BOX(pWidget));
    else if (GTK_IS_TREE_VIEW(pWidget))
        GGtkLongTexts::FitList(GTK_TREE_VIEW(pWidget));
    // A button's new title comes in a new label.
    else if (GTK_IS_BUTTON(pWidget) && MarkPrepared(pWidget))
        g_signal_connect(pWidget, "notify::label", G_CALLBACK(+[](GtkWidget* pButton, GParamSpec*, gpointer) {
                             // The button is already marked, so this only reaches the new label
                             // inside it.
                             GGtkLongTexts::Fit(pButton);
                         }),
                         nullptr);
    // Unlike a plain walk over the children, forall also visits internal ones, such as the header
    // buttons of a list's columns.
    if (GTK_IS_CONTAINER(pWidget))
        gtk_container_forall(GTK_CONTAINER(pWidget), &FitOne, nullptr);
}

} // namespace

void GGtkLongTexts::Fit(GtkWidget* pRoot)
{
    if (pRoot != nullptr)
        FitOne(pRoot, nullptr);
}

void GGtkLongTexts::FitLabel(GtkLabel* pLabel)
{
    // The settings are read before the first ApplyLabel changes them. They belong to the label and
    // are deleted with it.
    if (MarkPrepared(pLabel))
    {
        auto* pState = new SLabelState;
        pState->m_eEllipsize = gtk_label_get_ellipsize(pLabel);
        pState->m_nMaxWidthChars = gtk_label_get_max_width_chars(pLabel);
        pState->m_eWrapMode = gtk_label_get_line_wrap_mode(pLabel);
        g_object_set_data_full(G_OBJECT(pLabel), kLabelStateKey, pState,
                               [](gpointer p) { delete static_cast<SLabelState*>(p); });
        g_signal_connect(pLabel, "notify::label",
                         G_CALLBACK(+[](GtkLabel* pChanged, GParamSpec*, gpointer) { ApplyLabel(pChanged); }),
                         nullptr);
    }
    ApplyLabel(pLabel);
}

void GGtkLongTexts::FitPopUp(GtkComboBox* pPopUp)
{
    FitCells(GTK_CELL_LAYOUT(pPopUp));
    if (MarkPrepared(pPopUp))
        g_signal_connect(pPopUp, "changed", G_CALLBACK(ShowChosenWhole), nullptr);
    // Runs on every call, as "changed" isn't emitted for a choice made before the handler was
    // connected.
    ShowChosenWhole(pPopUp);
}

void GGtkLongTexts::FitList(GtkTreeView* pList)
{
    GList* pColumns = gtk_tree_view_get_columns(pList);
    for (GList* p = pColumns; p != nullptr; p = p->next)
        FitCells(GTK_CELL_LAYOUT(p->data));
    g_list_free(pColumns);
    // The columns are fitted before this test, so a repeated call still reaches new columns.
    if (!MarkPrepared(pList))
        return;
    // GTK sends "query-tooltip" only to widgets with this flag.
    gtk_widget_set_has_tooltip(GTK_WIDGET(pList), TRUE);
    g_signal_connect(pList, "query-tooltip", G_CALLBACK(OnListTooltip), nullptr);
}

bool GGtkLongTexts::WholeTextAt(GtkTreeView* pList, int x, int y, std::string* pText)
{
    GtkTreeModel* pModel = gtk_tree_view_get_model(pList);
    if (pModel == nullptr)
        return false;
    gint nBinX = 0;
    gint nBinY = 0;
    // The lookup below expects coordinates of the area holding the rows, which begins beneath the
    // column headers.
    gtk_tree_view_convert_widget_to_bin_window_coords(pList, x, y, &nBinX, &nBinY);
    GtkTreePath* pPath = nullptr;
    GtkTreeViewColumn* pColumn = nullptr;
    if (!gtk_tree_view_get_path_at_pos(pList, nBinX, nBinY, &pPath, &pColumn, nullptr, nullptr))
        return false;
    GtkTreeIter iter;
    std::string sText;
    bool bShortened = false;
    if (pColumn != nullptr && gtk_tree_model_get_iter(pModel, &iter, pPath))
    {
        gtk_tree_view_column_cell_set_cell_data(pColumn, pModel, &iter, FALSE, FALSE);
        bShortened = CellText(GTK_CELL_LAYOUT(pColumn), &sText) && IsShortenedInCell(sText);
    }
    gtk_tree_path_free(pPath);
    // The caller's string is written only when the result is true.
    if (bShortened)
        *pText = sText;
    return bShortened;
}

bool GGtkLongTexts::IsShortenedInCell(const std::string& sText)
{
    // Exactly 48 characters still fit and 49 do not. Accented letters count once, whatever their
    // bytes.
    return g_utf8_strlen(sText.c_str(), -1) > kCellChars;
}
