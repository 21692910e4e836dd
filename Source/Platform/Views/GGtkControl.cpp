/*
 * Wraps a GTK widget in a peer that offers one set of calls for buttons, fields, lists, sliders,
 * steppers, colour wells and page views. The constructor sorts the widget into a kind and prepares
 * it, and later calls branch on that kind or on the widget's GTK type. What several peers of one
 * widget must share is kept on the widget as object data, while handlers and signal IDs belong to
 * the peer. Calls that change a value or a selection raise a quiet counter first, so the signals
 * they cause don't reach the peer's handlers, while the user's changes do.
 */
#include "Platform/Views/GGtkControl.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Pages/GXPageElement.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/UI/GGtkLongField.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkColorPanel.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCScroller.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/MCViewStandaloneHelper.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace
{
// GTK matches object keys and style classes by their text, so the class names here have to agree
// with those set on the widgets.
const char* const kColorKey = "tallyscope-color";
const char* const kColorWellClass = "colorwell";
const char* const kStepperClass = "stepper";
const char* const kNoChoiceClass = "nochoice";
const char* const kPageViewClass = "pageview";
const char* const kPageViewKey = "tallyscope-page-view";
const char* const kDataBrowserSourceKey = "tallyscope-data-browser-source";

// What a page view holds, kept on its widget: every peer of that widget sees the same.
struct SPageView
{
    // Members are destroyed in reverse order, so the pointer handler declared last goes before
    // this page widget does.
    GGtkPageWidget m_Widget;
    GXPageElement* m_pElement = nullptr; // not owned
    // The element's view follows the pointer while the dialog runs.
    std::unique_ptr<MCViewStandaloneHelper> m_pMouseOverHandler;
};

// The scroller logic of a scroll bar, made with its first peer and owned by the widget.
MCScroller* ScrollerOf(GtkWidget* pWidget)
{
    return MCScroller::forScrollbar(pWidget);
}

// Null until PreparePageView has run for the widget, so callers test the result.
SPageView* PageViewOf(GtkWidget* pWidget)
{
    return static_cast<SPageView*>(g_object_get_data(G_OBJECT(pWidget), kPageViewKey));
}

std::string ToUTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

bool HasStyleClass(GtkWidget* pWidget, const char* pClass)
{
    return gtk_style_context_has_class(gtk_widget_get_style_context(pWidget), pClass) != FALSE;
}

// Borrowed from the tree view, which keeps its own reference; null while the view has no model.
GtkTreeModel* TreeModel(GtkWidget* pWidget)
{
    return gtk_tree_view_get_model(GTK_TREE_VIEW(pWidget));
}

// The stepper's two arrow buttons, the increment first.
std::vector<GtkWidget*> StepperArrows(GtkWidget* pStepper)
{
    std::vector<GtkWidget*> vButtons;
    // The list is the caller's to free, but the children in it still belong to the box, so only
    // the list is freed.
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pStepper));
    for (GList* p = pChildren; p != nullptr; p = p->next)
        if (GTK_IS_BUTTON(p->data))
            vButtons.push_back(GTK_WIDGET(p->data));
    g_list_free(pChildren);
    return vButtons;
}

// SetItemImage releases what it gets from here, so a branch must return a reference the caller
// owns, or null for no image.
GdkPixbuf* ImageFor(const SControlImage& image)
{
    switch (image.m_eType)
    {
    case SControlImage::kSwatch:
        return MCDrawingUtils::SwatchForColor(image.m_Color, image.m_nWidth, image.m_nHeight);
    case SControlImage::kPointProtector:
        return MCDrawingUtils::ImageForPointProtector(image.m_nSymbol, image.m_nWidth, image.m_nHeight,
                                                      image.m_Color);
    case SControlImage::kNamed:
    {
        const std::string sPath =
            GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) + "Images/" +
            image.m_sName + ".png";
        // A file that is missing or can't be read gives null, which leaves the item without an
        // image; no error details are asked for.
        return gdk_pixbuf_new_from_file(sPath.c_str(), nullptr);
    }
    default:
        return nullptr;
    }
}

// The combo box asks this for its rows; a row whose flag is set is drawn as a line and can't be
// chosen.
gboolean IsSeparatorRow(GtkTreeModel* pModel, GtkTreeIter* pIter, gpointer)
{
    gboolean bSeparator = FALSE;
    gtk_tree_model_get(pModel, pIter, GGtkControl::kPopUpSeparator, &bSeparator, -1);
    return bSeparator;
}

// Matches the new SColor of the constructor and of SetColor. GObject calls it when the colour is
// replaced or the widget is finalized.
void FreeColor(gpointer p)
{
    delete static_cast<SColor*>(p);
}

// The colour well opens the shared colour chooser on its colour; a chosen colour comes back to it.
void OnColorWellClicked(GtkButton* pButton, gpointer)
{
    GGtkColorPanel::Show(GTK_WIDGET(pButton));
}
// A number reads left to right in any language: "-1.25" and "1: 0.000, -2.345", never "1.25-". Text with a
// digit and no letter is a number, or numbers with their separators; on a right-to-left desktop its field or
// label lays it out left to right, its text standing where the mirrored dialog puts the widget's text.
const char* const kNumberLayoutKey = "tallyscope-number-left-to-right";

// One letter settles the answer at once, so "12 pt" is no number, while "1: 0.000, -2.345" is.
// Null, empty text and text without a digit, such as a lone "-", give false.
bool IsNumberText(const char* pUTF8)
{
    bool bDigit = false;
    for (const char* p = pUTF8; p != nullptr && *p != '\0'; p = g_utf8_next_char(p))
    {
        const gunichar c = g_utf8_get_char(p);
        if (g_unichar_isalpha(c))
            return false;
        bDigit = bDigit || g_unichar_isdigit(c);
    }
    return bDigit;
}

// Only start and end depend on the direction; fill, centre and baseline come back unchanged.
GtkAlign Mirrored(GtkAlign eAlign)
{
    return eAlign == GTK_ALIGN_START ? GTK_ALIGN_END : eAlign == GTK_ALIGN_END ? GTK_ALIGN_START : eAlign;
}

// Acts only when the widget passes from showing a number to not showing one, or back. Calls in
// between return early, so the alignment isn't flipped again at each key typed.
void LayOutNumbersLeftToRight(GtkWidget* pWidget, const char* pUTF8)
{
    // The direction the widget had before it showed a number, plus one; none while it shows none.
    const auto nKept = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pWidget), kNumberLayoutKey));
    // A turned widget reports left to right, so its direction alone no longer tells that it came
    // from a right-to-left layout. The kept value does, and holds it turned while its text stays a
    // number.
    const bool bTurned = nKept != 0;
    const bool bTurn =
        IsNumberText(pUTF8) && (bTurned || gtk_widget_get_direction(pWidget) == GTK_TEXT_DIR_RTL);
    if (bTurn == bTurned)
        return;
    // GTK places a widget's text and the widget itself by its own direction: mirrored again, they stay where
    // the right-to-left dialog has them.
    if (GTK_IS_ENTRY(pWidget))
        gtk_entry_set_alignment(GTK_ENTRY(pWidget), 1.0F - gtk_entry_get_alignment(GTK_ENTRY(pWidget)));
    else if (GTK_IS_LABEL(pWidget))
        gtk_label_set_xalign(GTK_LABEL(pWidget), 1.0F - gtk_label_get_xalign(GTK_LABEL(pWidget)));
    // Mirroring undoes itself, as 1 - (1 - x) is x for the text alignment above, so the same lines
    // serve for turning the widget and for turning it back.
    gtk_widget_set_halign(pWidget, Mirrored(gtk_widget_get_halign(pWidget)));
    // Read before the direction is set below, which would overwrite it. GTK_TEXT_DIR_RTL is 2 and
    // is kept as 3; when the text stops being a number, 3 - 1 gives right to left again.
    const GtkTextDirection eBefore = bTurn ? gtk_widget_get_direction(pWidget) : GtkTextDirection(nKept - 1);
    gtk_widget_set_direction(pWidget, bTurn ? GTK_TEXT_DIR_LTR : eBefore);
    // The added one keeps a stored direction apart from 0, which is what a missing key reads as.
    // Storing null removes the key, so the widget counts as not turned.
    g_object_set_data(G_OBJECT(pWidget), kNumberLayoutKey, bTurn ? GINT_TO_POINTER(eBefore + 1) : nullptr);
}

// What the user types into a field is laid out as what the program sets.
void OnNumberFieldChanged(GtkEditable* pEditable, gpointer)
{
    // Connected without a peer, so it works on the widget alone and takes no notice of the quiet
    // counter; text set by the program is laid out through it as well.
    LayOutNumbersLeftToRight(GTK_WIDGET(pEditable), gtk_entry_get_text(GTK_ENTRY(pEditable)));
}

// Marks a change the program makes itself while it lives.
class StQuiet
{
public:
    // A count and not a flag, because the calls nest: SetIntValue raises it to 1, the SetState it
    // calls to 2, and only the end of the outer call brings it back to 0.
    explicit StQuiet(int& nQuiet) : m_nQuiet(nQuiet) { ++m_nQuiet; }
    ~StQuiet() { --m_nQuiet; }
    // A copy would lower the counter a second time without having raised it.
    StQuiet(const StQuiet&) = delete;
    StQuiet& operator=(const StQuiet&) = delete;

private:
    int& m_nQuiet;
};
} // namespace

// The order of the tests carries the result. A GTK radio button is also a check button, and both
// are buttons, so the narrower type is asked first. Combo boxes, buttons and text views are
// containers too, so the general container tests stand at the end. What fits nothing becomes kBox.
EControlKind GGtkControl::KindOfWidget(GtkWidget* pWidget)
{
    if (GTK_IS_COMBO_BOX(pWidget))
        return EControlKind::kPopUpButton;
    if (GTK_IS_RADIO_BUTTON(pWidget))
        return EControlKind::kRadioButton;
    if (GTK_IS_CHECK_BUTTON(pWidget))
        return EControlKind::kCheckBox;
    if (GTK_IS_BUTTON(pWidget))
        return HasStyleClass(pWidget, kColorWellClass) ? EControlKind::kColorWell : EControlKind::kPushButton;
    if (GTK_IS_ENTRY(pWidget))
        return EControlKind::kTextField;
    if (GTK_IS_LABEL(pWidget))
        return EControlKind::kLabel;
    // A long field is a text view underneath, so it has to be asked for before the plain text
    // view, or it would be classed as kTextView.
    if (GGtkLongField::Is(pWidget))
        return EControlKind::kTextField;
    if (GTK_IS_TEXT_VIEW(pWidget))
        return EControlKind::kTextView;
    if (GTK_IS_TREE_VIEW(pWidget))
    {
        // The model decides between the two list kinds. A view with no model or a tree store is a
        // data browser, which PrepareDataBrowser then fills with a source; a view that is to be a
        // table needs its list store before its peer is made, since the kind is taken in the
        // constructor.
        GtkTreeModel* pModel = TreeModel(pWidget);
        return pModel == nullptr || GTK_IS_TREE_STORE(pModel) ? EControlKind::kDataBrowser
                                                              : EControlKind::kTable;
    }
    if (GTK_IS_SCALE(pWidget))
        return EControlKind::kSlider;
    if (GTK_IS_SCROLLBAR(pWidget))
        return EControlKind::kScroller;
    if (GTK_IS_LEVEL_BAR(pWidget))
        return EControlKind::kLevelIndicator;
    if (GTK_IS_BOX(pWidget) && HasStyleClass(pWidget, kStepperClass))
        return EControlKind::kStepper;
    if (GTK_IS_CONTAINER(pWidget) && HasStyleClass(pWidget, kPageViewClass))
        return EControlKind::kPageView;
    return EControlKind::kBox;
}

// Several peers may be made for one widget, one after another or at the same time. Each
// preparation step therefore checks what an earlier peer has left on the widget, or connects
// handlers that belong to this peer alone.
GGtkControl::GGtkControl(GtkWidget* pWidget) : m_pWidget(pWidget), m_eKind(KindOfWidget(pWidget))
{
    // Keeps the widget's memory valid for the peer's whole life, even when its window is destroyed
    // first; the destructor still asks it about its signals.
    g_object_ref(m_pWidget);
    m_TextColor = SColor(0, 0, 0, 0xFFFF, kColorBlack);
    if (m_eKind == EControlKind::kPopUpButton)
        PreparePopUp();
    else if (m_eKind == EControlKind::kDataBrowser)
        PrepareDataBrowser();
    else if (m_eKind == EControlKind::kStepper)
        PrepareStepper();
    else if (m_eKind == EControlKind::kPageView)
        PreparePageView();
    else if (m_eKind == EControlKind::kScroller)
        ScrollerOf(m_pWidget);
    else if (m_eKind == EControlKind::kColorWell &&
             g_object_get_data(G_OBJECT(m_pWidget), kColorKey) == nullptr)
    {
        // Once per widget, whichever peer sees it first; the handler needs no peer.
        g_object_set_data_full(G_OBJECT(m_pWidget), kColorKey, new SColor(), FreeColor);
        // The colour stored above also marks the widget as connected. A second peer finds it and
        // doesn't connect again, so one click opens the panel once.
        g_signal_connect(m_pWidget, "clicked", G_CALLBACK(OnColorWellClicked), nullptr);
    }
    // Here the handler itself is the mark: it is looked up by its function, and an ID of 0 means
    // that no earlier peer connected it.
    if (GTK_IS_ENTRY(m_pWidget) &&
        g_signal_handler_find(m_pWidget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                              reinterpret_cast<gpointer>(OnNumberFieldChanged), nullptr) == 0)
    {
        // Once per widget as well; the text the layout gave it is laid out at once.
        g_signal_connect(m_pWidget, "changed", G_CALLBACK(OnNumberFieldChanged), nullptr);
        LayOutNumbersLeftToRight(m_pWidget, gtk_entry_get_text(GTK_ENTRY(m_pWidget)));
    }
    else if (GTK_IS_LABEL(m_pWidget))
        LayOutNumbersLeftToRight(m_pWidget, gtk_label_get_text(GTK_LABEL(m_pWidget)));
}

// Cuts every connection that carries this peer as its data, since the widget may live on and would
// call into a deleted object. Handlers connected without a peer, such as the colour well's click
// and the number layout, stay in place.
GGtkControl::~GGtkControl()
{
    // Only a peer that set an action takes it away, so a short-lived second peer of the same
    // scroll bar leaves the first one's action alone.
    if (m_eKind == EControlKind::kScroller && m_bActionConnected)
        ScrollerOf(m_pWidget)->setForwardAction(nullptr);
    for (unsigned long nID : m_vSignalIDs)
    {
        // Destroying a widget drops its handlers while the peer's reference keeps its memory.
        // Disconnecting an ID that is already gone would make GLib warn, so it is checked first.
        if (g_signal_handler_is_connected(m_pWidget, nID))
            g_signal_handler_disconnect(m_pWidget, nID);
    }
    if (m_pSelection != nullptr)
    {
        // The selection emits this signal, not the widget, so its ID is kept apart from the list
        // above. It is disconnected before the reference is given up, as that reference may be the
        // last.
        g_signal_handler_disconnect(m_pSelection, m_nSelectionSignalID);
        g_object_unref(m_pSelection);
    }
    if (m_pBuffer != nullptr)
    {
        g_signal_handler_disconnect(m_pBuffer, m_nBufferSignalID);
        g_object_unref(m_pBuffer);
    }
    if (m_pStepperAdjustment != nullptr)
        g_signal_handlers_disconnect_by_data(m_pStepperAdjustment, this);
    // PrepareStepper keeps no IDs for the arrows, so their handlers are found by the peer pointer
    // they carry. The empty vector makes the loop do nothing for other kinds.
    for (GtkWidget* pArrow :
         m_eKind == EControlKind::kStepper ? StepperArrows(m_pWidget) : std::vector<GtkWidget*>())
        g_signal_handlers_disconnect_by_data(pArrow, this);
    // Gives up the peer's reference only. The widget's style context holds its own, so the text
    // keeps its colour after the peer is gone.
    if (m_pCssProvider != nullptr)
        g_object_unref(m_pCssProvider);
    // Last, because the steps above still use the widget.
    g_object_unref(m_pWidget);
}

// Gives the combo box the three-column model and the two cells that the item methods rely on. Both
// parts check what is there, so a further peer neither loses the items nor packs the cells twice.
void GGtkControl::PreparePopUp()
{
    GtkComboBox* pCombo = GTK_COMBO_BOX(m_pWidget);
    GtkTreeModel* pModel = gtk_combo_box_get_model(pCombo);
    // A model passes with three columns and text in the title column. Another one, such as a plain
    // string list from a layout, is replaced, and the items in it go with it.
    const bool bOurs = pModel != nullptr && gtk_tree_model_get_n_columns(pModel) == 3 &&
                       gtk_tree_model_get_column_type(pModel, kPopUpTitle) == G_TYPE_STRING;
    if (!bOurs)
    {
        GtkListStore* pStore = gtk_list_store_new(3, GDK_TYPE_PIXBUF, G_TYPE_STRING, G_TYPE_BOOLEAN);
        gtk_combo_box_set_model(pCombo, GTK_TREE_MODEL(pStore));
        // The combo box has taken its own reference, so the one from creation is given back and
        // the store then lives as long as the combo box uses it.
        g_object_unref(pStore);
    }
    GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pCombo));
    // Cells already in the layout are kept as they are; only a combo box without any gets an image
    // cell at its natural width and a text cell that takes the rest.
    if (pCells == nullptr)
    {
        GtkCellRenderer* pImage = gtk_cell_renderer_pixbuf_new();
        gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(pCombo), pImage, FALSE);
        gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(pCombo), pImage, "pixbuf", kPopUpImage);
        GtkCellRenderer* pText = gtk_cell_renderer_text_new();
        gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(pCombo), pText, TRUE);
        gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(pCombo), pText, "text", kPopUpTitle);
    }
    g_list_free(pCells);
    gtk_combo_box_set_row_separator_func(pCombo, IsSeparatorRow, nullptr, nullptr);
    // Cells made here come after the window's own preparation.
    GGtkLongTexts::FitPopUp(pCombo);
}

// The source is attached to the widget once and shared by its peers, which find it through
// DataBrowserSource; a later peer returns at the first test.
void GGtkControl::PrepareDataBrowser()
{
    if (DataBrowserSource() != nullptr)
        return;
    GtkTreeView* pView = GTK_TREE_VIEW(m_pWidget);
    // A layout without columns gets the check boxes and the names.
    if (gtk_tree_view_get_n_columns(pView) == 0)
        MCDataBrowserSource::addCheckAndNameColumns(pView);
    auto* pSource = new MCDataBrowserSource();
    pSource->setOutlineView(pView);
    g_object_set_data_full(G_OBJECT(m_pWidget), kDataBrowserSourceKey, pSource,
                           [](gpointer p) { delete static_cast<MCDataBrowserSource*>(p); });
    // The source holds the view: it goes when the view is destroyed.
    g_signal_connect(m_pWidget, "destroy", G_CALLBACK(+[](GtkWidget* pWidget, gpointer) {
                         // Setting the key to null runs the delete function given above. The key
                         // is then gone, so the widget's finalization doesn't delete the source
                         // again.
                         g_object_set_data(G_OBJECT(pWidget), kDataBrowserSourceKey, nullptr);
                     }),
                     nullptr);
}

// Null for widgets of other kinds and after the view's destruction, so the methods that forward to
// the source test it first.
MCDataBrowserSource* GGtkControl::DataBrowserSource() const
{
    return static_cast<MCDataBrowserSource*>(g_object_get_data(G_OBJECT(m_pWidget), kDataBrowserSourceKey));
}

// The stepper is a plain box with no value of its own. Its value and limits live in an adjustment
// kept on the widget, at first 0 in a range of 0 to 100, so that its peers see the same number.
void GGtkControl::PrepareStepper()
{
    GtkAdjustment* pAdjustment = GTK_ADJUSTMENT(g_object_get_data(G_OBJECT(m_pWidget), "tallyscope-stepper"));
    if (pAdjustment == nullptr)
    {
        pAdjustment = gtk_adjustment_new(0, 0, 100, 1, 10, 0);
        // A new adjustment has a floating reference. Sinking it makes the widget's data the owner,
        // and g_object_unref releases it with the widget.
        g_object_set_data_full(G_OBJECT(m_pWidget), "tallyscope-stepper", g_object_ref_sink(pAdjustment),
                               g_object_unref);
    }
    // Borrowed: the widget owns the adjustment, and the peer holds the widget.
    m_pStepperAdjustment = pAdjustment;
    const std::vector<GtkWidget*> vArrows = StepperArrows(m_pWidget);
    // Only the first two buttons act as arrows; further ones in the box are left unconnected.
    for (std::size_t n = 0; n < vArrows.size() && n < 2; ++n)
    {
        g_signal_connect(vArrows[n], "clicked",
                         G_CALLBACK(+[](GtkButton* pButton, gpointer pSelf)
                                    {
                                        auto* pControl = static_cast<GGtkControl*>(pSelf);
                                        // The arrows are looked up again at the click. The first
                                        // button steps by +1, the other by -1.
                                        const auto vButtons = StepperArrows(pControl->m_pWidget);
                                        pControl->StepBy(
                                            !vButtons.empty() && GTK_WIDGET(pButton) == vButtons[0] ? 1 : -1);
                                    }),
                         this);
    }
}

// Serves the arrow clicks. Fires the action without asking the quiet counter, because a click is
// the user's own change.
void GGtkControl::StepBy(int32_t nDelta)
{
    if (m_pStepperAdjustment == nullptr)
        return;
    GtkAdjustment* pAdjustment = GTK_ADJUSTMENT(m_pStepperAdjustment);
    // Rounded before the step, so a fractional value moves to a whole one: 2.4 and a step of +1
    // give 2 + 1, so 3. The adjustment keeps the value within its limits; at an upper limit of 100
    // a step up stays at 100, and the action still fires.
    gtk_adjustment_set_value(pAdjustment, std::round(gtk_adjustment_get_value(pAdjustment)) + nDelta);
    Fire(m_Action);
}

// A label named "total" reads "<GtkLabel total>"; one without a name reads "<GtkLabel >".
std::string GGtkControl::Description() const
{
    const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(m_pWidget));
    return std::string("<") + G_OBJECT_TYPE_NAME(m_pWidget) + " " + (pName != nullptr ? pName : "") + ">";
}

// For a pop-up the title is its choice, so this selects the item of that title, or none when no
// item has it. Kinds other than pop-ups, buttons and frames ignore the call.
void GGtkControl::SetTitle(const cppstring& sTitle)
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kPopUpButton)
        SelectItemWithTitle(sTitle);
    else if (GTK_IS_BUTTON(m_pWidget))
    {
        // Reaches check boxes and radio buttons too, as they are GTK buttons.
        gtk_button_set_label(GTK_BUTTON(m_pWidget), ToUTF8(sTitle).c_str());
        // The button stays mirrored; its label reads a number left to right.
        if (GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(m_pWidget));
            pLabel != nullptr && GTK_IS_LABEL(pLabel))
            LayOutNumbersLeftToRight(pLabel, gtk_label_get_text(GTK_LABEL(pLabel)));
    }
    else if (GTK_IS_FRAME(m_pWidget))
        gtk_frame_set_label(GTK_FRAME(m_pWidget), ToUTF8(sTitle).c_str());
}

// Mirrors SetTitle branch by branch; a kind without a title gives an empty string.
cppstring GGtkControl::Title() const
{
    if (m_eKind == EControlKind::kPopUpButton)
        return TitleOfSelectedItem();
    if (GTK_IS_BUTTON(m_pWidget))
        return QBXStringConversion::cppString(gtk_button_get_label(GTK_BUTTON(m_pWidget)));
    if (GTK_IS_FRAME(m_pWidget))
        return QBXStringConversion::cppString(gtk_frame_get_label(GTK_FRAME(m_pWidget)));
    return {};
}

void GGtkControl::SetStringValue(const cppstring& sText)
{
    const StQuiet quiet(m_nQuiet);
    if (GTK_IS_ENTRY(m_pWidget))
        gtk_entry_set_text(GTK_ENTRY(m_pWidget), ToUTF8(sText).c_str());
    else if (GTK_IS_LABEL(m_pWidget))
    {
        gtk_label_set_text(GTK_LABEL(m_pWidget), ToUTF8(sText).c_str());
        // An entry gets its layout from OnNumberFieldChanged when its text changes. A label has no
        // such handler here, so the layout is done by hand after each new text.
        LayOutNumbersLeftToRight(m_pWidget, gtk_label_get_text(GTK_LABEL(m_pWidget)));
    }
    else if (GGtkLongField::Is(m_pWidget))
        GGtkLongField::SetText(m_pWidget, ToUTF8(sText));
}

// A text view that is no long field gives an empty string here; its text is read with String.
cppstring GGtkControl::StringValue() const
{
    if (GTK_IS_ENTRY(m_pWidget))
        return QBXStringConversion::cppString(gtk_entry_get_text(GTK_ENTRY(m_pWidget)));
    if (GTK_IS_LABEL(m_pWidget))
        return QBXStringConversion::cppString(gtk_label_get_text(GTK_LABEL(m_pWidget)));
    if (GGtkLongField::Is(m_pWidget))
        return QBXStringConversion::cppString(GGtkLongField::Text(m_pWidget).c_str());
    return {};
}

// The partner of String for text views; other widgets are left alone.
void GGtkControl::SetString(const cppstring& sText)
{
    const StQuiet quiet(m_nQuiet);
    if (GTK_IS_TEXT_VIEW(m_pWidget))
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget)), ToUTF8(sText).c_str(),
                                 -1);
}

cppstring GGtkControl::String() const
{
    if (!GTK_IS_TEXT_VIEW(m_pWidget))
        return {};
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    // TRUE includes text that is tagged invisible. The result is a new string, freed below once it
    // has been converted.
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, TRUE);
    cppstring sText = QBXStringConversion::cppString(pText);
    g_free(pText);
    return sText;
}

// The meaning of the number depends on the kind: a state, an item's index, or digits to show. The
// remaining kinds go through SetDoubleValue, which ignores those it has no branch for.
void GGtkControl::SetIntValue(int32_t nValue)
{
    const StQuiet quiet(m_nQuiet);
    switch (m_eKind)
    {
    case EControlKind::kCheckBox:
    case EControlKind::kRadioButton:
        // Any number but 0 turns the button on, so the mixed state can't be set this way; SetState
        // takes it.
        SetState(nValue != 0 ? kStateOn : kStateOff);
        break;
    case EControlKind::kPopUpButton:
        SelectItemAtIndex(nValue);
        break;
    case EControlKind::kTextField:
    case EControlKind::kLabel:
        SetStringValue(GTextUtils::LongToCPPString(nValue));
        break;
    default:
        SetDoubleValue(nValue);
        break;
    }
}

// Reads back what SetIntValue sets, with one difference: a button in the mixed state gives
// kStateMixed here.
int32_t GGtkControl::IntValue() const
{
    switch (m_eKind)
    {
    case EControlKind::kCheckBox:
    case EControlKind::kRadioButton:
        return State();
    case EControlKind::kPopUpButton:
        return IndexOfSelectedItem();
    case EControlKind::kTextField:
    case EControlKind::kLabel:
        return static_cast<int32_t>(GTextUtils::CPPStringToLong(StringValue()));
    case EControlKind::kSlider:
        // lround goes to the nearest whole number and takes halves away from zero, so 2.5 gives 3
        // and -2.5 gives -3.
        return static_cast<int32_t>(std::lround(gtk_range_get_value(GTK_RANGE(m_pWidget))));
    case EControlKind::kStepper:
        return static_cast<int32_t>(
            std::lround(gtk_adjustment_get_value(GTK_ADJUSTMENT(m_pStepperAdjustment))));
    case EControlKind::kLevelIndicator:
        return static_cast<int32_t>(std::lround(gtk_level_bar_get_value(GTK_LEVEL_BAR(m_pWidget))));
    // Scroll bars end up here as well; their position is read with ScrollValue.
    default:
        return 0;
    }
}

void GGtkControl::SetDoubleValue(double fValue)
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kSlider)
        gtk_range_set_value(GTK_RANGE(m_pWidget), fValue);
    else if (m_eKind == EControlKind::kStepper)
        gtk_adjustment_set_value(GTK_ADJUSTMENT(m_pStepperAdjustment), fValue);
    else if (m_eKind == EControlKind::kLevelIndicator)
    {
        GtkLevelBar* pBar = GTK_LEVEL_BAR(m_pWidget);
        // std::clamp needs its lower bound not to exceed its upper one. The inner std::max ensures
        // that even when the bar's maximum lies below its minimum; the value then becomes the
        // minimum.
        gtk_level_bar_set_value(
            pBar, std::clamp(fValue, gtk_level_bar_get_min_value(pBar),
                             std::max(gtk_level_bar_get_min_value(pBar), gtk_level_bar_get_max_value(pBar))));
    }
}

void GGtkControl::SetState(int32_t nState)
{
    const StQuiet quiet(m_nQuiet);
    if (!GTK_IS_TOGGLE_BUTTON(m_pWidget))
        return;
    GtkToggleButton* pButton = GTK_TOGGLE_BUTTON(m_pWidget);
    // Mixed is only a look that GTK draws over the button's on or off state. That state is left as
    // it was, and the next on or off call clears the look.
    gtk_toggle_button_set_inconsistent(pButton, nState == kStateMixed);
    if (nState != kStateMixed)
        gtk_toggle_button_set_active(pButton, nState == kStateOn);
    // A chosen radio button turned off leaves its group with none chosen where the group has a hidden
    // button of the class "nochoice" for that; the toolkit keeps one of a group on.
    if (nState == kStateOff && GTK_IS_RADIO_BUTTON(m_pWidget) && gtk_toggle_button_get_active(pButton))
        for (GSList* p = gtk_radio_button_get_group(GTK_RADIO_BUTTON(m_pWidget)); p != nullptr; p = p->next)
            if (HasStyleClass(GTK_WIDGET(p->data), kNoChoiceClass))
            {
                // Turning the hidden button on makes the toolkit turn the chosen one off. In a
                // group without such a button the choice stays.
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(p->data), TRUE);
                break;
            }
}

int32_t GGtkControl::State() const
{
    if (!GTK_IS_TOGGLE_BUTTON(m_pWidget))
        return kStateOff;
    GtkToggleButton* pButton = GTK_TOGGLE_BUTTON(m_pWidget);
    // Asked first, because a mixed button still has an on or off state beneath.
    if (gtk_toggle_button_get_inconsistent(pButton))
        return kStateMixed;
    return gtk_toggle_button_get_active(pButton) ? kStateOn : kStateOff;
}

void GGtkControl::SetEnabled(bool bEnabled)
{
    gtk_widget_set_sensitive(m_pWidget, bEnabled);
}

bool GGtkControl::IsEnabled() const
{
    // Tells the widget's own setting; it can be true while a disabled parent keeps the widget from
    // being used.
    return gtk_widget_get_sensitive(m_pWidget) != FALSE;
}

bool GGtkControl::IsEditable() const
{
    if (GTK_IS_ENTRY(m_pWidget))
        return gtk_editable_get_editable(GTK_EDITABLE(m_pWidget)) != FALSE;
    if (GTK_IS_TEXT_VIEW(m_pWidget))
        return gtk_text_view_get_editable(GTK_TEXT_VIEW(m_pWidget)) != FALSE;
    return false;
}

void GGtkControl::SetEditable(bool bEditable)
{
    if (GTK_IS_ENTRY(m_pWidget))
        gtk_editable_set_editable(GTK_EDITABLE(m_pWidget), bEditable);
    else if (GTK_IS_TEXT_VIEW(m_pWidget))
        gtk_text_view_set_editable(GTK_TEXT_VIEW(m_pWidget), bEditable);
}

void GGtkControl::SetHidden(bool bHidden)
{
    gtk_widget_set_visible(m_pWidget, !bHidden);
}

void GGtkControl::SetTransparent(bool bTransparent)
{
    // Full transparency keeps the widget's place in the layout, whereas SetHidden lets its
    // neighbours move into it.
    gtk_widget_set_opacity(m_pWidget, bTransparent ? 0.0 : 1.0);
}

// The colour is applied through a style sheet on this widget's own context. The provider of the
// last call is removed first, so the peer has one in place at a time and they don't pile up.
void GGtkControl::SetTextColor(const SColor& color)
{
    m_TextColor = color;
    GtkStyleContext* pContext = gtk_widget_get_style_context(m_pWidget);
    if (m_pCssProvider != nullptr)
    {
        gtk_style_context_remove_provider(pContext, GTK_STYLE_PROVIDER(m_pCssProvider));
        g_object_unref(m_pCssProvider);
    }
    GtkCssProvider* pProvider = gtk_css_provider_new();
    char sCss[96];
    // The upper byte of each 16-bit component makes the two hex digits: red 0xFFFF, green 0x8000
    // and blue 0 give "#ff8000". Alpha isn't used. The text has a fixed length, well within the
    // buffer.
    std::snprintf(sCss, sizeof sCss, "* { color: #%02x%02x%02x; }", color.red >> 8, color.green >> 8,
                  color.blue >> 8);
    gtk_css_provider_load_from_data(pProvider, sCss, -1, nullptr);
    gtk_style_context_add_provider(pContext, GTK_STYLE_PROVIDER(pProvider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The reference from creation passes to the member and is released by the next colour or by
    // the destructor.
    m_pCssProvider = pProvider;
}

void GGtkControl::SetToolTip(const cppstring& sText)
{
    gtk_widget_set_tooltip_text(m_pWidget, ToUTF8(sText).c_str());
}

void GGtkControl::SetMinMaxValue(double fMin, double fMax)
{
    const StQuiet quiet(m_nQuiet);
    // Keeps the limits in order, as std::clamp below requires: a call with 5 and 2 works as 5 and
    // 5.
    fMax = std::max(fMin, fMax);
    // An empty slider range gets a sliver of width, so 3 to 3 becomes 3 to 3.000000001.
    if (m_eKind == EControlKind::kSlider)
        gtk_range_set_range(GTK_RANGE(m_pWidget), fMin, fMax > fMin ? fMax : fMin + 1e-9);
    else if (m_eKind == EControlKind::kStepper)
    {
        GtkAdjustment* pAdjustment = GTK_ADJUSTMENT(m_pStepperAdjustment);
        gtk_adjustment_set_lower(pAdjustment, fMin);
        gtk_adjustment_set_upper(pAdjustment, fMax);
        // New limits alone don't move the value, so it is brought inside them: 80 becomes 50 when
        // the range is now 0 to 50.
        gtk_adjustment_set_value(pAdjustment, std::clamp(gtk_adjustment_get_value(pAdjustment), fMin, fMax));
    }
    else if (m_eKind == EControlKind::kLevelIndicator)
    {
        gtk_level_bar_set_min_value(GTK_LEVEL_BAR(m_pWidget), fMin);
        gtk_level_bar_set_max_value(GTK_LEVEL_BAR(m_pWidget), fMax);
    }
}

// Slider, stepper and level bar have limits to report, and other kinds give 0. The limits of a
// scroll bar come from GetMinMaxPage.
double GGtkControl::MinValue() const
{
    if (m_eKind == EControlKind::kSlider)
        return gtk_adjustment_get_lower(gtk_range_get_adjustment(GTK_RANGE(m_pWidget)));
    if (m_eKind == EControlKind::kStepper)
        return gtk_adjustment_get_lower(GTK_ADJUSTMENT(m_pStepperAdjustment));
    if (m_eKind == EControlKind::kLevelIndicator)
        return gtk_level_bar_get_min_value(GTK_LEVEL_BAR(m_pWidget));
    return 0.0;
}

double GGtkControl::MaxValue() const
{
    if (m_eKind == EControlKind::kSlider)
        return gtk_adjustment_get_upper(gtk_range_get_adjustment(GTK_RANGE(m_pWidget)));
    if (m_eKind == EControlKind::kStepper)
        return gtk_adjustment_get_upper(GTK_ADJUSTMENT(m_pStepperAdjustment));
    if (m_eKind == EControlKind::kLevelIndicator)
        return gtk_level_bar_get_max_value(GTK_LEVEL_BAR(m_pWidget));
    return 0.0;
}

// This and the next three methods hand over to the scroll bar's MCScroller without looking at the
// kind, so they are for widgets of kind kScroller.
void GGtkControl::SetScrollValue(int32_t nValue)
{
    ScrollerOf(m_pWidget)->setScrollValue(nValue);
}

int32_t GGtkControl::ScrollValue() const
{
    return ScrollerOf(m_pWidget)->scrollValue();
}

void GGtkControl::SetMinMaxPage(int32_t nMin, int32_t nMax, int32_t nPage)
{
    ScrollerOf(m_pWidget)->setMinAndMaxAndPage(nMin, nMax, nPage);
}

void GGtkControl::GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const
{
    const MCScroller* pScroller = ScrollerOf(m_pWidget);
    *pMin = pScroller->min();
    *pMax = pScroller->max();
    *pPage = pScroller->page();
}

GtkListStore* GGtkControl::StringListStore() const
{
    // A table is a tree view over a list store (KindOfWidget); its layout gives the store a text column.
    return GTK_LIST_STORE(TreeModel(m_pWidget));
}

// Like most item methods, this takes a widget that is no table for a combo box, so the kind has to
// be one of the two. Clearing also drops the selection, and the quiet counter keeps that from
// firing the action.
void GGtkControl::RemoveAllItems()
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kTable)
    {
        gtk_list_store_clear(StringListStore());
        return;
    }
    gtk_list_store_clear(GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget))));
}

void GGtkControl::AddItem(const cppstring& sTitle)
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kTable)
    {
        // The first -1 puts the row at the end, and the last one closes the list of columns and
        // values. The null iterator says that the new row isn't needed afterwards.
        gtk_list_store_insert_with_values(StringListStore(), nullptr, -1, kStringListTitle, ToUTF8(sTitle).c_str(),
                                          -1);
        return;
    }
    GtkListStore* pStore = GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget)));
    gtk_list_store_insert_with_values(pStore, nullptr, -1, kPopUpImage, nullptr, kPopUpTitle,
                                      ToUTF8(sTitle).c_str(), kPopUpSeparator, FALSE, -1);
}

// For pop-ups only. A separator is a row like the others and takes up an index: with "A", a
// separator and "B", the item "B" has index 2 and NumberOfItems gives 3.
void GGtkControl::AddSeparator()
{
    const StQuiet quiet(m_nQuiet);
    GtkListStore* pStore = GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget)));
    gtk_list_store_insert_with_values(pStore, nullptr, -1, kPopUpImage, nullptr, kPopUpTitle, "",
                                      kPopUpSeparator, TRUE, -1);
}

int32_t GGtkControl::NumberOfItems() const
{
    if (m_eKind == EControlKind::kTable)
        return gtk_tree_model_iter_n_children(TreeModel(m_pWidget), nullptr);
    return gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget)), nullptr);
}

void GGtkControl::SetItemImage(int32_t nIndex, const SControlImage& image)
{
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget));
    GtkTreeIter iter;
    // An index past the end fails here and changes nothing.
    if (!gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, nIndex))
        return;
    GdkPixbuf* pImage = ImageFor(image);
    // The store takes its own reference to the image, so the one from ImageFor is released below.
    // A null image clears the one the item had.
    gtk_list_store_set(GTK_LIST_STORE(pModel), &iter, kPopUpImage, pImage, -1);
    if (pImage != nullptr)
        g_object_unref(pImage);
}

void GGtkControl::SetItemTitle(int32_t nIndex, const cppstring& sTitle)
{
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget));
    GtkTreeIter iter;
    // As with the image, an index past the end is ignored.
    if (gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, nIndex))
        gtk_list_store_set(GTK_LIST_STORE(pModel), &iter, kPopUpTitle, ToUTF8(sTitle).c_str(), -1);
}

// The two kinds treat a miss differently: a table keeps its selection, while a pop-up is left with
// no choice. Among equal titles the first wins in both.
void GGtkControl::SelectItemWithTitle(const cppstring& sTitle)
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kTable)
    {
        // The first row of exactly that string; no such row leaves the selection as it is.
        GtkTreeModel* pModel = TreeModel(m_pWidget);
        const std::string sWanted = ToUTF8(sTitle);
        GtkTreeIter iter;
        int32_t nRow = 0;
        for (gboolean bMore = gtk_tree_model_get_iter_first(pModel, &iter); bMore;
             bMore = gtk_tree_model_iter_next(pModel, &iter), ++nRow)
        {
            gchar* pTitle = nullptr;
            gtk_tree_model_get(pModel, &iter, kStringListTitle, &pTitle, -1);
            const bool bMatch = pTitle != nullptr && sWanted == pTitle;
            // gtk_tree_model_get hands out a copy of the string, so it is freed on each pass,
            // before the return for a match.
            g_free(pTitle);
            if (bMatch)
            {
                SelectItemAtIndex(nRow);
                return;
            }
        }
        return;
    }
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget));
    const std::string sWanted = ToUTF8(sTitle);
    GtkTreeIter iter;
    // Counts separators too, since the combo box's own index does.
    int32_t nIndex = 0;
    for (gboolean bMore = gtk_tree_model_get_iter_first(pModel, &iter); bMore;
         bMore = gtk_tree_model_iter_next(pModel, &iter), ++nIndex)
    {
        gchar* pTitle = nullptr;
        gboolean bSeparator = FALSE;
        gtk_tree_model_get(pModel, &iter, kPopUpTitle, &pTitle, kPopUpSeparator, &bSeparator, -1);
        // A separator's title is the empty string, so without this test a search for an empty
        // title would choose the line.
        const bool bMatch = !bSeparator && pTitle != nullptr && sWanted == pTitle;
        g_free(pTitle);
        if (bMatch)
        {
            gtk_combo_box_set_active(GTK_COMBO_BOX(m_pWidget), nIndex);
            return;
        }
    }
    // No item has the title; -1 leaves the pop-up without a choice.
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_pWidget), -1);
}

void GGtkControl::SelectItemAtIndex(int32_t nIndex)
{
    const StQuiet quiet(m_nQuiet);
    if (m_eKind == EControlKind::kTable)
    {
        // Exactly that row; a row the list does not have leaves the selection as it is.
        if (nIndex < 0 || nIndex >= NumberOfItems())
            return;
        GtkTreeSelection* pSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget));
        // In a list that allows several rows, selecting a path adds to the selection, so the
        // others have to be cleared first. The quiet counter covers both changes.
        gtk_tree_selection_unselect_all(pSelection);
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(nIndex, -1);
        gtk_tree_selection_select_path(pSelection, pPath);
        gtk_tree_path_free(pPath);
        return;
    }
    // An index outside the items, such as -1, clears the pop-up's choice.
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_pWidget), nIndex >= 0 && nIndex < NumberOfItems() ? nIndex : -1);
}

int32_t GGtkControl::IndexOfSelectedItem() const
{
    if (m_eKind == EControlKind::kTable)
    {
        // The row the user last clicked, as a list reports it; else the lowest selected one.
        GtkTreePath* pCursor = nullptr;
        gtk_tree_view_get_cursor(GTK_TREE_VIEW(m_pWidget), &pCursor, nullptr);
        if (pCursor != nullptr)
        {
            // The first number of the path is the row in the top level. The path is a copy and is
            // freed before the return.
            const int32_t nRow = gtk_tree_path_get_depth(pCursor) >= 1 ? gtk_tree_path_get_indices(pCursor)[0] : -1;
            gtk_tree_path_free(pCursor);
            if (nRow >= 0)
                return nRow;
        }
        // SelectedRows sorts its result, so the front is the lowest row; -1 stands for none.
        const std::vector<int32_t> vRows = SelectedRows();
        return vRows.empty() ? -1 : vRows.front();
    }
    return gtk_combo_box_get_active(GTK_COMBO_BOX(m_pWidget));
}

cppstring GGtkControl::TitleOfSelectedItem() const
{
    if (m_eKind == EControlKind::kTable)
    {
        GtkTreeIter iter;
        const int32_t nRow = IndexOfSelectedItem();
        GtkTreeModel* pModel = TreeModel(m_pWidget);
        // Without a row, or with a row the model no longer has, the title is empty.
        if (nRow < 0 || !gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, nRow))
            return {};
        gchar* pTitle = nullptr;
        gtk_tree_model_get(pModel, &iter, kStringListTitle, &pTitle, -1);
        cppstring sTitle = QBXStringConversion::cppString(pTitle);
        g_free(pTitle);
        return sTitle;
    }
    GtkTreeIter iter;
    // Fails when the pop-up has no choice, and the title is then empty.
    if (!gtk_combo_box_get_active_iter(GTK_COMBO_BOX(m_pWidget), &iter))
        return {};
    gchar* pTitle = nullptr;
    gtk_tree_model_get(gtk_combo_box_get_model(GTK_COMBO_BOX(m_pWidget)), &iter, kPopUpTitle, &pTitle, -1);
    cppstring sTitle = QBXStringConversion::cppString(pTitle);
    g_free(pTitle);
    return sTitle;
}

// For widgets that are tree views; the casts take that for granted, as in the row methods below.
void GGtkControl::SetAllowsMultipleSelection(bool bAllows)
{
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget)),
                                bAllows ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
}

std::vector<int32_t> GGtkControl::SelectedRows() const
{
    std::vector<int32_t> vRows;
    GList* pPaths =
        gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget)), nullptr);
    for (GList* p = pPaths; p != nullptr; p = p->next)
    {
        GtkTreePath* pPath = static_cast<GtkTreePath*>(p->data);
        // Only the top-level index is kept, so in a tree a selected child 2:1 is reported as row
        // 2, and with row 2 selected as well the result holds 2 twice.
        if (gtk_tree_path_get_depth(pPath) >= 1)
            vRows.push_back(gtk_tree_path_get_indices(pPath)[0]);
    }
    // Both the list and the paths in it belong to the caller, so both are freed.
    g_list_free_full(pPaths, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    std::sort(vRows.begin(), vRows.end());
    return vRows;
}

// Adds the row where several may be selected and replaces the selection where only one may. Unlike
// SelectItemAtIndex it doesn't clear the other rows first.
void GGtkControl::SelectRow(int32_t nRow)
{
    const StQuiet quiet(m_nQuiet);
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
    gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget)), pPath);
    gtk_tree_path_free(pPath);
}

void GGtkControl::DeselectRow(int32_t nRow)
{
    const StQuiet quiet(m_nQuiet);
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
    gtk_tree_selection_unselect_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget)), pPath);
    gtk_tree_path_free(pPath);
}

// Greys the headers and cells of the columns the view has at the time of the call; columns added
// later aren't covered. The view's own sensitivity isn't touched.
void GGtkControl::SetColumnsEnabled(bool bEnabled)
{
    m_bColumnsEnabled = bEnabled;
    GtkTreeView* pView = GTK_TREE_VIEW(m_pWidget);
    const int nColumns = static_cast<int>(gtk_tree_view_get_n_columns(pView));
    for (int n = 0; n < nColumns; ++n)
    {
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(pView, n);
        if (GtkWidget* pHeader = gtk_tree_view_column_get_button(pColumn))
            gtk_widget_set_sensitive(pHeader, bEnabled);
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        // Cell renderers aren't widgets, so gtk_widget_set_sensitive can't be used on them; they
        // have a property for it.
        for (GList* p = pCells; p != nullptr; p = p->next)
            g_object_set(p->data, "sensitive", bEnabled ? TRUE : FALSE, nullptr);
        g_list_free(pCells);
    }
}

// This and the next three methods pass on to the widget's source. Without one, changes are ignored
// and the checked items read as empty.
void GGtkControl::UpdateContents(const std::vector<uint64_t>& vShown, const std::vector<uint64_t>& vChecked,
                                 const std::vector<uint64_t>& vExpanded)
{
    if (MCDataBrowserSource* pSource = DataBrowserSource())
        pSource->updateContentsWithIDs(vShown, vChecked, vExpanded);
}

std::vector<uint64_t> GGtkControl::CheckedItemIDs() const
{
    const MCDataBrowserSource* pSource = DataBrowserSource();
    return pSource != nullptr ? pSource->checkedItemIDs() : std::vector<uint64_t>();
}

void GGtkControl::SetCheckedItemIDs(const std::vector<uint64_t>& vChecked)
{
    if (MCDataBrowserSource* pSource = DataBrowserSource())
        pSource->setCheckedItemIDs(vChecked);
}

void GGtkControl::SetDataBrowserType(int32_t nType)
{
    if (MCDataBrowserSource* pSource = DataBrowserSource())
        pSource->setDataBrowserType(nType);
}

// Stores the colour on the widget, where its other peers and the colour panel read it, and shows
// it as the button's image.
void GGtkControl::SetColor(const SColor& color)
{
    const StQuiet quiet(m_nQuiet);
    // Replacing the data frees the former colour through FreeColor.
    g_object_set_data_full(G_OBJECT(m_pWidget), kColorKey, new SColor(color), FreeColor);
    GdkPixbuf* pSwatch = MCDrawingUtils::SwatchForColor(color, 24, 14);
    gtk_button_set_image(GTK_BUTTON(m_pWidget), gtk_image_new_from_pixbuf(pSwatch));
    // Button images can be turned off by the desktop's settings; this shows the swatch regardless.
    gtk_button_set_always_show_image(GTK_BUTTON(m_pWidget), TRUE);
    // The image widget holds its own reference to the swatch, so the local one is given up.
    g_object_unref(pSwatch);
}

// Gives a copy, so the caller isn't affected when the stored colour is replaced; a widget without
// a stored colour gives a default SColor.
SColor GGtkControl::Color() const
{
    const auto* pColor = static_cast<const SColor*>(g_object_get_data(G_OBJECT(m_pWidget), kColorKey));
    return pColor != nullptr ? *pColor : SColor();
}

void GGtkControl::PreparePageView()
{
    // Once per widget, whichever peer sees it first; the widget owns it.
    if (PageViewOf(m_pWidget) != nullptr)
        return;
    auto* pView = new SPageView;
    GtkWidget* pPage = pView->m_Widget.GetWidget();
    gtk_widget_set_hexpand(pPage, TRUE);
    gtk_widget_set_vexpand(pPage, TRUE);
    // The container holds the page widget from here on, while the SPageView that made it hangs on
    // the container's data. It therefore outlives the peer, and a later peer finds the same page.
    gtk_container_add(GTK_CONTAINER(m_pWidget), pPage);
    gtk_widget_show(pPage);
    g_object_set_data_full(G_OBJECT(m_pWidget), kPageViewKey, pView,
                           [](gpointer p) { delete static_cast<SPageView*>(p); });
}

// The pointer is borrowed from the widget's data and mustn't be kept beyond the widget's life;
// null for kinds other than a page view.
GGtkPageWidget* GGtkControl::PageWidget() const
{
    SPageView* pView = PageViewOf(m_pWidget);
    return pView != nullptr ? &pView->m_Widget : nullptr;
}

GXPageElement* GGtkControl::PageElement() const
{
    SPageView* pView = PageViewOf(m_pWidget);
    return pView != nullptr ? pView->m_pElement : nullptr;
}

void GGtkControl::SetPageElement(GXPageElement* pElement)
{
    SPageView* pView = PageViewOf(m_pWidget);
    if (pView == nullptr)
        return;
    // The handler was made for the former element's view, so it goes before the element changes.
    pView->m_pMouseOverHandler.reset();
    pView->m_pElement = pElement;
    // Only an element whose view is an MCView gets a handler. A null element, or one with a null
    // view, gives null here and goes without.
    if (auto* pElementView = pElement != nullptr ? dynamic_cast<MCView*>(pElement->GetView()) : nullptr)
        pView->m_pMouseOverHandler = std::make_unique<MCViewStandaloneHelper>(pElementView);
    // The widget shows the whole tree the element's view is in: its page.
    GXView* pRoot = pElement != nullptr ? pElement->GetView() : nullptr;
    // Climbs from the element's view to the one that has no superview; a view that stands alone is
    // its own root.
    while (pRoot != nullptr && pRoot->GetSuperview() != nullptr)
        pRoot = pRoot->GetSuperview();
    // Without an element or a view there is nothing to show, so the page shown so far is taken
    // out.
    if (pRoot != nullptr)
        pView->m_Widget.swapInPage(pRoot);
    else
        pView->m_Widget.RemovePage(pView->m_Widget.currentPage());
}

void GGtkControl::Display()
{
    // Only asks for a redraw; the drawing itself follows from the main loop.
    gtk_widget_queue_draw(m_pWidget);
}

// Positions count characters, not bytes. With nothing selected both are the same. Widgets without
// editable text leave the two results untouched, so the caller should set them beforehand.
void GGtkControl::GetSelectedRange(int32_t* pStart, int32_t* pEnd) const
{
    if (GTK_IS_EDITABLE(m_pWidget))
    {
        gint nStart = 0, nEnd = 0;
        // The two ends are put in order below, so that start never lies after end.
        gtk_editable_get_selection_bounds(GTK_EDITABLE(m_pWidget), &nStart, &nEnd);
        *pStart = std::min(nStart, nEnd);
        *pEnd = std::max(nStart, nEnd);
    }
    else if (GTK_IS_TEXT_VIEW(m_pWidget))
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget));
        GtkTextIter start, end;
        gtk_text_buffer_get_selection_bounds(pBuffer, &start, &end);
        *pStart = gtk_text_iter_get_offset(&start);
        *pEnd = gtk_text_iter_get_offset(&end);
    }
}

// A negative end stands for the end of the text in both branches, so 0 and -1 select everything.
void GGtkControl::SetSelectedRange(int32_t nStart, int32_t nEnd)
{
    const StQuiet quiet(m_nQuiet);
    if (GTK_IS_EDITABLE(m_pWidget))
        gtk_editable_select_region(GTK_EDITABLE(m_pWidget), nStart, nEnd);
    else if (GTK_IS_TEXT_VIEW(m_pWidget))
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget));
        GtkTextIter start, end;
        gtk_text_buffer_get_iter_at_offset(pBuffer, &start, nStart);
        gtk_text_buffer_get_iter_at_offset(pBuffer, &end, nEnd);
        gtk_text_buffer_select_range(pBuffer, &start, &end);
    }
}

// With nothing selected, the text is inserted at the cursor.
void GGtkControl::ReplaceSelection(const cppstring& sText)
{
    const StQuiet quiet(m_nQuiet);
    const std::string sUTF8 = ToUTF8(sText);
    if (GTK_IS_EDITABLE(m_pWidget))
    {
        GtkEditable* pEditable = GTK_EDITABLE(m_pWidget);
        gint nStart = 0, nEnd = 0;
        gtk_editable_get_selection_bounds(pEditable, &nStart, &nEnd);
        gint nPosition = std::min(nStart, nEnd);
        // Deleting comes first, so that the insert position, the lower end of the selection, still
        // fits the text that remains.
        gtk_editable_delete_text(pEditable, nPosition, std::max(nStart, nEnd));
        // Moves nPosition past the new text: in "abcdef" with 2 to 4 selected, inserting "X" gives
        // "abXef" and nPosition 3, where the cursor is then put.
        gtk_editable_insert_text(pEditable, sUTF8.c_str(), -1, &nPosition);
        gtk_editable_set_position(pEditable, nPosition);
    }
    else if (GTK_IS_TEXT_VIEW(m_pWidget))
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget));
        // Not marked as interactive, so the deletion also works in a text the user can't edit.
        gtk_text_buffer_delete_selection(pBuffer, FALSE, TRUE);
        gtk_text_buffer_insert_at_cursor(pBuffer, sUTF8.c_str(), -1);
    }
}

void GGtkControl::Fire(const Handler& handler)
{
    // A copy: the handler may replace itself.
    const Handler copy = handler;
    // An empty handler is allowed and does nothing.
    if (copy)
        copy();
}

// The gate for signals that the program's own changes may set off too: while a StQuiet lives, they
// end here.
void GGtkControl::FireUnlessQuiet(const Handler& handler) const
{
    if (m_nQuiet == 0)
        Fire(handler);
}

// Shared by the button, pop-up and slider signals. The peer pointer is valid because the
// destructor disconnects them.
void GGtkControl::OnActionSignal(GtkWidget* pWidget, void* pSelf)
{
    // Choosing a radio clicks the one that was on to turn it off; only the chosen one acts.
    if (pWidget != nullptr && GTK_IS_RADIO_BUTTON(pWidget) &&
        !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pWidget)))
        return;
    auto* pControl = static_cast<GGtkControl*>(pSelf);
    pControl->FireUnlessQuiet(pControl->m_Action);
}

void GGtkControl::ConnectAction(Handler handler)
{
    m_Action = std::move(handler);
    // The signals read m_Action when they fire, so a later handler takes over without a new
    // connection, and one click doesn't act twice. A stepper needs no signal here, because StepBy
    // fires the action from its arrows.
    if (std::exchange(m_bActionConnected, true))
        return;
    if (m_eKind == EControlKind::kScroller)
        ScrollerOf(m_pWidget)->setForwardAction([this] { FireUnlessQuiet(m_Action); });
    else if (m_eKind == EControlKind::kSlider)
        // After the default handler has moved the value; the user's moves only.
        m_vSignalIDs.push_back(g_signal_connect_after(
            m_pWidget, "change-value",
            G_CALLBACK(+[](GtkRange* pRange, GtkScrollType, gdouble, gpointer pSelf) -> gboolean
                       {
                           OnActionSignal(GTK_WIDGET(pRange), pSelf);
                           return FALSE;
                       }),
            this));
    else if (m_eKind == EControlKind::kPopUpButton)
        m_vSignalIDs.push_back(g_signal_connect(m_pWidget, "changed", G_CALLBACK(OnActionSignal), this));
    else if (m_eKind == EControlKind::kTable)
    {
        // The user's changes of the selection. The tree view lets its selection object go when it is
        // destroyed, so the peer keeps its own reference until it disconnects.
        m_pSelection = g_object_ref(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pWidget)));
        // The ID belongs to the selection object, so it is kept apart from the widget's IDs, which
        // the destructor disconnects from the widget.
        m_nSelectionSignalID = g_signal_connect(
            m_pSelection, "changed",
            G_CALLBACK(+[](GtkTreeSelection*, gpointer pSelf)
                       {
                           auto* pControl = static_cast<GGtkControl*>(pSelf);
                           pControl->FireUnlessQuiet(pControl->m_Action);
                       }),
            this);
    }
    else if (GTK_IS_BUTTON(m_pWidget))
        m_vSignalIDs.push_back(g_signal_connect(m_pWidget, "clicked", G_CALLBACK(OnActionSignal), this));
}

void GGtkControl::ConnectTextChanged(Handler handler)
{
    // Stored on each call, while the signal is connected only once; an empty handler silences it.
    m_TextChanged = std::move(handler);
    if (GGtkLongField::Is(m_pWidget) && !std::exchange(m_bTextChangedConnected, true))
    {
        // The buffer's changes; the peer keeps the buffer while it listens.
        m_pBuffer = g_object_ref(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pWidget)));
        // Belongs to the buffer and not to the widget, so the destructor disconnects it there.
        m_nBufferSignalID =
            g_signal_connect(m_pBuffer, "changed",
                             G_CALLBACK(+[](GtkTextBuffer*, gpointer pSelf)
                                        {
                                            auto* pControl = static_cast<GGtkControl*>(pSelf);
                                            pControl->FireUnlessQuiet(pControl->m_TextChanged);
                                        }),
                             this);
        return;
    }
    // A second call for a long field comes here as well. The flag is already set by then, so
    // nothing is connected again.
    if (!std::exchange(m_bTextChangedConnected, true) && GTK_IS_ENTRY(m_pWidget))
        m_vSignalIDs.push_back(
            g_signal_connect(m_pWidget, "changed",
                             G_CALLBACK(+[](GtkEditable*, gpointer pSelf)
                                        {
                                            auto* pControl = static_cast<GGtkControl*>(pSelf);
                                            pControl->FireUnlessQuiet(pControl->m_TextChanged);
                                        }),
                             this));
}

// Both the Enter key and the loss of focus end editing. Pressing Enter and then leaving the field
// calls the handler twice, so it has to cope with text that hasn't changed since.
void GGtkControl::ConnectEditingEnded(Handler handler)
{
    m_EditingEnded = std::move(handler);
    // For widgets other than entries the handler is stored, but nothing ever calls it.
    if (std::exchange(m_bEditingEndedConnected, true) || !GTK_IS_ENTRY(m_pWidget))
        return;
    m_vSignalIDs.push_back(g_signal_connect(m_pWidget, "activate",
                                            G_CALLBACK(+[](GtkEntry*, gpointer pSelf)
                                                       {
                                                           auto* pControl = static_cast<GGtkControl*>(pSelf);
                                                           pControl->FireUnlessQuiet(
                                                               pControl->m_EditingEnded);
                                                       }),
                                            this));
    m_vSignalIDs.push_back(g_signal_connect(m_pWidget, "focus-out-event",
                                            G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer pSelf) -> gboolean
                                                       {
                                                           auto* pControl = static_cast<GGtkControl*>(pSelf);
                                                           pControl->FireUnlessQuiet(
                                                               pControl->m_EditingEnded);
                                                           // FALSE lets the entry's own focus handling run
                                                           // after this; TRUE would stop it.
                                                           return FALSE;
                                                       }),
                                            this));
}
