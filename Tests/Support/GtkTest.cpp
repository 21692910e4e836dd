#include "Support/GtkTest.h"

#include "Base/GTextUtils.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace GtkTest
{
bool HasDisplay()
{
    const char* pDisplay = std::getenv("DISPLAY");
    return pDisplay != nullptr && pDisplay[0] != '\0';
}

bool OpenDisplay()
{
    if (!HasDisplay())
        return false;
    // A busy X server can turn a connection away; it is asked again for a bounded time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!GGtkDisplay::Open())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void WhenModalRunStarts(std::function<void()> script)
{
    GRunLoop::Main().PerformBlock(ERunLoopMode::kModal, std::move(script));
}

bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    GRunLoop& loop = GRunLoop::Main();
    return loop.RunUntil(condition, timeout.count(), loop.CurrentMode());
}

bool Activate(GtkWindow* pWindow)
{
    if (!gtk_window_is_active(pWindow))
    {
        GdkEvent* pEvent = gdk_event_new(GDK_FOCUS_CHANGE);
        pEvent->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(pWindow))));
        pEvent->focus_change.in = TRUE;
        gdk_event_set_device(pEvent,
                             gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_send_focus_change(GTK_WIDGET(pWindow), pEvent);
        gdk_event_free(pEvent);
    }
    return gtk_window_is_active(pWindow);
}

GtkWidget* WaitForWindow(GType type, std::chrono::milliseconds timeout)
{
    GtkWidget* pFound = nullptr;
    RunLoopUntil(
        [type, &pFound]
        {
            GList* pWindows = gtk_window_list_toplevels();
            for (GList* p = pWindows; p != nullptr; p = p->next)
            {
                GtkWidget* pWindow = GTK_WIDGET(p->data);
                if (G_TYPE_CHECK_INSTANCE_TYPE(pWindow, type) && gtk_widget_get_visible(pWindow))
                    pFound = pWindow;
            }
            g_list_free(pWindows);
            return pFound != nullptr;
        },
        timeout);
    return pFound;
}

namespace
{
std::string StringProperty(GtkWidget* pWidget, const char* pName)
{
    gchar* pValue = nullptr;
    g_object_get(pWidget, pName, &pValue, nullptr);
    std::string sValue = pValue != nullptr ? pValue : "";
    g_free(pValue);
    return sValue;
}
} // namespace

std::string PrimaryText(GtkWidget* pDialog)
{
    return StringProperty(pDialog, "text");
}

std::string SecondaryText(GtkWidget* pDialog)
{
    return StringProperty(pDialog, "secondary-text");
}

std::string Title(GtkWidget* pDialog)
{
    const gchar* pTitle = gtk_window_get_title(GTK_WINDOW(pDialog));
    return pTitle != nullptr ? pTitle : "";
}

std::vector<std::string> ButtonTitles(GtkWidget* pDialog)
{
    std::vector<std::string> vTitles;
    for (int nResponse = 0;; ++nResponse)
    {
        GtkWidget* pButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(pDialog), nResponse);
        if (pButton == nullptr)
            break;
        vTitles.push_back(gtk_button_get_label(GTK_BUTTON(pButton)));
    }
    return vTitles;
}

void Click(GtkWidget* pDialog, int nResponse)
{
    GtkWidget* pButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(pDialog), nResponse);
    if (pButton != nullptr)
        gtk_button_clicked(GTK_BUTTON(pButton));
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

std::string BufferText(GtkTextBuffer* pBuffer)
{
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, TRUE);
    std::string sText(pText != nullptr ? pText : "");
    g_free(pText);
    return sText;
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}
uint32_t SWidgetShot::At(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight ? m_vPixels[y * m_nWidth + x] & 0xFFFFFF : 0;
}

SWidgetShot Shoot(GtkWidget* pWidget)
{
    SWidgetShot shot;
    shot.m_nWidth = gtk_widget_get_allocated_width(pWidget);
    shot.m_nHeight = gtk_widget_get_allocated_height(pWidget);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.m_nWidth, shot.m_nHeight);
    cairo_t* pCairo = cairo_create(pSurface);
    gtk_widget_draw(pWidget, pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < shot.m_nHeight; ++y)
    {
        const auto* pRow = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pSurface) + y * nStride);
        shot.m_vPixels.insert(shot.m_vPixels.end(), pRow, pRow + shot.m_nWidth);
    }
    cairo_surface_destroy(pSurface);
    return shot;
}
} // namespace GtkTest
