#include "Platform/Window/GGtkLiveReadoutBar.h"

#include "Platform/Graphics/GXCairo.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCWindowController.h"

#include <gtk/gtk.h>

#include <set>
#include <string>

namespace
{
constexpr const char* kSourceKey = "tallyscope-source";
constexpr const char* kTitleKey = "tallyscope-title";

void OnClicked(GtkWidget* pButton, gpointer pController)
{
    const auto nSourceID =
        static_cast<int32_t>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pButton), kSourceKey)));
    for (const auto& pModel : static_cast<MCWindowController*>(pController)->liveReadoutButtons())
        if (pModel->sourceID() == nSourceID)
        {
            pModel->toggleInterfaceWindow();
            return;
        }
}

// The gap between icon and title. With the padding below and the theme's border, the button takes less
// room beside its icon and title than the 16 points the readout button counts for it. Nor may the theme's
// least button height pass the bar's: the bar would grow with its first button, and the page area shrink.
constexpr int kIconGap = 2;

void StyleButton(GtkWidget* pButton)
{
    static GtkCssProvider* pStyle = nullptr;
    if (pStyle == nullptr)
    {
        pStyle = gtk_css_provider_new();
        gtk_css_provider_load_from_data(pStyle, "button { padding: 0 4px; min-height: 0; }", -1, nullptr);
    }
    gtk_style_context_add_provider(gtk_widget_get_style_context(pButton), GTK_STYLE_PROVIDER(pStyle),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

const char* TitleOf(GtkWidget* pTitle)
{
    const auto* pText = static_cast<const char*>(g_object_get_data(G_OBJECT(pTitle), kTitleKey));
    return pText != nullptr ? pText : "";
}

// The title laid out as the readout button measures it: in the readout font, with the drawing layer's
// text context. A label would lay it out at the screen's resolution and hinting, wider than measured, and
// run into the next button.
PangoLayout* TitleLayout(GtkWidget* pTitle)
{
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    pango_layout_set_font_description(pLayout, MCLiveReadoutBarButton::readoutFont());
    pango_layout_set_text(pLayout, TitleOf(pTitle), -1);
    return pLayout;
}

gboolean OnDrawTitle(GtkWidget* pTitle, cairo_t* pCairo, gpointer)
{
    PangoLayout* pLayout = TitleLayout(pTitle);
    int nWidth = 0;
    int nHeight = 0;
    pango_layout_get_pixel_size(pLayout, &nWidth, &nHeight);
    GtkStyleContext* pStyle = gtk_widget_get_style_context(pTitle);
    GdkRGBA color;
    gtk_style_context_get_color(pStyle, gtk_style_context_get_state(pStyle), &color);
    gdk_cairo_set_source_rgba(pCairo, &color);
    cairo_move_to(pCairo, 0.0, (gtk_widget_get_allocated_height(pTitle) - nHeight) / 2.0);
    pango_cairo_show_layout(pCairo, pLayout);
    g_object_unref(pLayout);
    return FALSE;
}

// A new title, or the same one in another font, takes its own width.
void SetTitle(GtkWidget* pButton, GtkWidget* pTitle, const std::string& sTitle)
{
    if (sTitle != TitleOf(pTitle))
    {
        g_object_set_data_full(G_OBJECT(pTitle), kTitleKey, g_strdup(sTitle.c_str()), g_free);
        atk_object_set_name(gtk_widget_get_accessible(pButton), sTitle.c_str());
        gtk_widget_queue_draw(pTitle);
    }
    PangoLayout* pLayout = TitleLayout(pTitle);
    int nWidth = 0;
    int nHeight = 0;
    pango_layout_get_pixel_size(pLayout, &nWidth, &nHeight);
    g_object_unref(pLayout);
    gtk_widget_set_size_request(pTitle, nWidth, nHeight);
}
} // namespace

GGtkLiveReadoutBar::GGtkLiveReadoutBar(GtkWidget* pBar, GtkWidget* pNoDeviceText,
                                       MCWindowController* pController)
    : m_pBar(pBar), m_pNoDeviceText(pNoDeviceText), m_pController(pController)
{
    m_pController->m_OnLiveReadoutsChanged = [this] { Update(); };
}

GGtkLiveReadoutBar::~GGtkLiveReadoutBar()
{
    m_pController->m_OnLiveReadoutsChanged = nullptr;
}

GtkWidget* GGtkLiveReadoutBar::Button(int32_t nSourceID) const
{
    const auto it = m_Buttons.find(nSourceID);
    return it != m_Buttons.end() ? it->second.m_pButton : nullptr;
}

GGtkLiveReadoutBar::SButton GGtkLiveReadoutBar::MakeButton(int32_t nSourceID)
{
    SButton button;
    button.m_pButton = gtk_button_new();
    g_object_set_data(G_OBJECT(button.m_pButton), kSourceKey, GINT_TO_POINTER(nSourceID));
    gtk_button_set_relief(GTK_BUTTON(button.m_pButton), GTK_RELIEF_NONE);
    StyleButton(button.m_pButton);
    g_signal_connect(button.m_pButton, "clicked", G_CALLBACK(OnClicked), m_pController);
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kIconGap);
    button.m_pIcon = gtk_image_new();
    button.m_pTitle = gtk_drawing_area_new();
    g_signal_connect(button.m_pTitle, "draw", G_CALLBACK(OnDrawTitle), nullptr);
    gtk_box_pack_start(GTK_BOX(pBox), button.m_pIcon, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pBox), button.m_pTitle, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(button.m_pButton), pBox);
    gtk_fixed_put(GTK_FIXED(m_pBar), button.m_pButton, 0, 0);
    return button;
}

void GGtkLiveReadoutBar::Update()
{
    const int nBarHeight = static_cast<int>(m_pController->liveReadoutsBarFrame().Height());
    gtk_widget_set_size_request(m_pBar, -1, nBarHeight);
    std::set<int32_t> shown;
    for (const auto& pModel : m_pController->liveReadoutButtons())
    {
        const int32_t nSourceID = pModel->sourceID();
        shown.insert(nSourceID);
        auto it = m_Buttons.find(nSourceID);
        if (it == m_Buttons.end())
            it = m_Buttons.emplace(nSourceID, MakeButton(nSourceID)).first;
        const SButton& button = it->second;
        SetTitle(button.m_pButton, button.m_pTitle,
                 QBXStringConversion::utf8StringWithCppString(pModel->title()));
        const int nIcon = static_cast<int>(MCLiveReadoutBarButton::imageSize().y);
        GdkPixbuf* pImage = nIcon > 0 ? GGtkToolbar::Image(pModel->imageName(), nIcon) : nullptr;
        if (pImage != nullptr)
        {
            gtk_image_set_from_pixbuf(GTK_IMAGE(button.m_pIcon), pImage);
            g_object_unref(pImage);
        }
        else
            gtk_image_clear(GTK_IMAGE(button.m_pIcon));
        const GRealRect& frame = pModel->frame();
        gtk_widget_set_size_request(button.m_pButton, static_cast<int>(frame.Width()), nBarHeight);
        gtk_fixed_move(GTK_FIXED(m_pBar), button.m_pButton, static_cast<int>(frame.left), 0);
        gtk_widget_show_all(button.m_pButton);
        // A source with nothing to show has no button on the bar.
        gtk_widget_set_visible(button.m_pButton, pModel->hasReadouts());
    }
    for (auto it = m_Buttons.begin(); it != m_Buttons.end();)
    {
        if (shown.count(it->first) != 0)
        {
            ++it;
            continue;
        }
        gtk_widget_destroy(it->second.m_pButton);
        it = m_Buttons.erase(it);
    }
    gtk_widget_set_visible(m_pNoDeviceText, m_pController->isNoDeviceTextShown());
}
