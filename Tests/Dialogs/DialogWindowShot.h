#pragma once

// A dialog window painted offscreen into an image of its own (windows of other tests on the shared X
// server may cover it on the screen), and its pixels by widget.
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>

class DialogWindowShot
{
public:
    // Shows the window and waits until its layout has settled; check Painted().
    explicit DialogWindowShot(GtkWindow* pWindow) : m_pWindow(GTK_WIDGET(pWindow))
    {
        gtk_widget_show(m_pWindow);
        m_bPainted = GtkTest::RunLoopUntil(
            [this]
            {
                if (gtk_widget_get_allocated_width(m_pWindow) <= 1 || gtk_widget_get_allocated_height(m_pWindow) <= 1)
                    return false;
                Paint();
                return m_pSurface != nullptr;
            });
    }
    ~DialogWindowShot()
    {
        if (m_pSurface != nullptr)
            cairo_surface_destroy(m_pSurface);
    }
    DialogWindowShot(const DialogWindowShot&) = delete;
    DialogWindowShot& operator=(const DialogWindowShot&) = delete;

    bool Painted() const { return m_bPainted; }
    // Paints again, after the window changed.
    void Paint()
    {
        if (m_pSurface != nullptr)
            cairo_surface_destroy(m_pSurface);
        AllocatePendingLayout();
        m_nWidth = gtk_widget_get_allocated_width(m_pWindow);
        m_nHeight = gtk_widget_get_allocated_height(m_pWindow);
        m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_nWidth, m_nHeight);
        cairo_t* pCairo = cairo_create(m_pSurface);
        gtk_widget_draw(m_pWindow, pCairo);
        cairo_destroy(pCairo);
        cairo_surface_flush(m_pSurface);
    }
    // A changed text (a live reading) queues a new layout, and a toplevel whose size changes keeps it
    // pending until the window manager answers, later still on a loaded machine; drawing then is refused.
    // Painting offscreen, the window is laid out at once at its size, grown to its minimum if need be.
    void AllocatePendingLayout()
    {
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(m_pWindow, &minimum, nullptr);
        GtkAllocation allocation;
        gtk_widget_get_allocation(m_pWindow, &allocation);
        allocation.width = std::max(allocation.width, minimum.width);
        allocation.height = std::max(allocation.height, minimum.height);
        gtk_widget_size_allocate(m_pWindow, &allocation);
    }
    // 0xRRGGBB at window coordinates.
    uint32_t Pixel(int x, int y) const
    {
        const unsigned char* pData = cairo_image_surface_get_data(m_pSurface);
        const auto* pPixel =
            reinterpret_cast<const uint32_t*>(pData + y * cairo_image_surface_get_stride(m_pSurface) + x * 4);
        return *pPixel & 0xFFFFFF;
    }
    // At a point inside the widget, from its top left corner.
    uint32_t PixelIn(GtkWidget* pWidget, int dx, int dy) const
    {
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(pWidget, m_pWindow, dx, dy, &x, &y);
        return Pixel(x, y);
    }
    uint32_t CentreOf(GtkWidget* pWidget) const
    {
        return PixelIn(pWidget, gtk_widget_get_allocated_width(pWidget) / 2,
                       gtk_widget_get_allocated_height(pWidget) / 2);
    }
    // Pixels of the widget's area that differ from the colour.
    long InkedIn(GtkWidget* pWidget, uint32_t nBackground) const
    {
        long nInked = 0;
        for (int dy = 0; dy < gtk_widget_get_allocated_height(pWidget); ++dy)
            for (int dx = 0; dx < gtk_widget_get_allocated_width(pWidget); ++dx)
                if (PixelIn(pWidget, dx, dy) != nBackground)
                    ++nInked;
        return nInked;
    }
    static int Brightness(uint32_t nPixel) { return ((nPixel >> 16) & 0xFF) + ((nPixel >> 8) & 0xFF) + (nPixel & 0xFF); }

private:
    GtkWidget* m_pWindow;
    cairo_surface_t* m_pSurface = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bPainted = false;
};

// Shows the dialog's window, paints it once its layout has settled and expects the outlet pInked and the OK
// button drawn over the background, and the field pField, when given, lighter than it.
inline void ExpectPaintedWithInkAndALightField(GtkWindow* pDialogWindow, const char* pInked, const char* pField)
{
    GtkWidget* pWindow = GTK_WIDGET(pDialogWindow);
    gtk_widget_show(pWindow);
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [pWindow]
        {
            gtk_container_check_resize(GTK_CONTAINER(pWindow));
            return gtk_widget_get_mapped(pWindow) && gtk_widget_get_allocated_width(pWindow) > 1;
        }));
    DialogWindowShot shot(pDialogWindow);
    ASSERT_TRUE(shot.Painted());
    GtkWidget* pInkedWidget = ModalDriver::FindOutlet(pWindow, pInked);
    ASSERT_NE(pInkedWidget, nullptr) << pInked;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            if (!gtk_widget_get_mapped(pInkedWidget))
                return false;
            // Labels the logic filled may still wait for their place.
            gtk_container_check_resize(GTK_CONTAINER(pWindow));
            shot.Paint();
            return shot.InkedIn(pInkedWidget, shot.Pixel(1, 1)) > 30;
        }));
    const uint32_t nBackground = shot.Pixel(1, 1);
    GtkWidget* pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
    ASSERT_NE(pOK, nullptr);
    EXPECT_GT(shot.InkedIn(pOK, nBackground), 30);
    if (pField == nullptr)
        return;
    GtkWidget* pFieldWidget = ModalDriver::FindOutlet(pWindow, pField);
    ASSERT_NE(pFieldWidget, nullptr) << pField;
    EXPECT_GT(DialogWindowShot::Brightness(
                  shot.PixelIn(pFieldWidget, 4, gtk_widget_get_allocated_height(pFieldWidget) / 2)),
              DialogWindowShot::Brightness(nBackground));
}
