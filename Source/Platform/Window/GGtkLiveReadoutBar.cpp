#include "Platform/Window/GGtkLiveReadoutBar.h"

#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCWindowController.h"

#include <gtk/gtk.h>

#include <set>
#include <string>

namespace
{
constexpr const char* kSourceKey = "tallyscope-source";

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

// The readout font on the buttons' labels: the user's fixed-pitch font in the size of the text.
void SetReadoutFont(GtkWidget* pButton)
{
    static GtkCssProvider* pSmall = nullptr;
    static GtkCssProvider* pLarge = nullptr;
    if (pSmall == nullptr)
    {
        pSmall = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            pSmall, "button { font-family: Monospace; font-size: 11pt; padding: 0 4px; }", -1, nullptr);
        pLarge = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            pLarge, "button { font-family: Monospace; font-size: 14pt; padding: 0 4px; }", -1, nullptr);
    }
    GtkStyleContext* pStyle = gtk_widget_get_style_context(pButton);
    gtk_style_context_remove_provider(pStyle, GTK_STYLE_PROVIDER(pSmall));
    gtk_style_context_remove_provider(pStyle, GTK_STYLE_PROVIDER(pLarge));
    gtk_style_context_add_provider(
        pStyle, GTK_STYLE_PROVIDER(MCLiveReadoutBarButton::textIsLarge() ? pLarge : pSmall),
        GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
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
    return it != m_Buttons.end() ? it->second : nullptr;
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
        GtkWidget* pButton = Button(nSourceID);
        if (pButton == nullptr)
        {
            pButton = gtk_button_new();
            g_object_set_data(G_OBJECT(pButton), kSourceKey, GINT_TO_POINTER(nSourceID));
            gtk_button_set_always_show_image(GTK_BUTTON(pButton), TRUE);
            gtk_button_set_image_position(GTK_BUTTON(pButton), GTK_POS_LEFT);
            gtk_button_set_relief(GTK_BUTTON(pButton), GTK_RELIEF_NONE);
            g_signal_connect(pButton, "clicked", G_CALLBACK(OnClicked), m_pController);
            gtk_fixed_put(GTK_FIXED(m_pBar), pButton, 0, 0);
            m_Buttons[nSourceID] = pButton;
        }
        SetReadoutFont(pButton);
        gtk_button_set_label(GTK_BUTTON(pButton),
                             QBXStringConversion::utf8StringWithCppString(pModel->title()).c_str());
        const int nIcon = static_cast<int>(MCLiveReadoutBarButton::imageSize().y);
        GdkPixbuf* pImage = nIcon > 0 ? GGtkToolbar::Image(pModel->imageName(), nIcon) : nullptr;
        gtk_button_set_image(GTK_BUTTON(pButton),
                             pImage != nullptr ? gtk_image_new_from_pixbuf(pImage) : nullptr);
        if (pImage != nullptr)
            g_object_unref(pImage);
        const GRealRect& frame = pModel->frame();
        gtk_widget_set_size_request(pButton, static_cast<int>(frame.Width()), nBarHeight);
        gtk_fixed_move(GTK_FIXED(m_pBar), pButton, static_cast<int>(frame.left), 0);
        gtk_widget_show_all(pButton);
    }
    for (auto it = m_Buttons.begin(); it != m_Buttons.end();)
    {
        if (shown.count(it->first) != 0)
        {
            ++it;
            continue;
        }
        gtk_widget_destroy(it->second);
        it = m_Buttons.erase(it);
    }
    gtk_widget_set_visible(m_pNoDeviceText, m_pController->isNoDeviceTextShown());
}
