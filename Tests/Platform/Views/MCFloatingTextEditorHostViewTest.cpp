// The floating editor's host view in a real window (under Xvfb): a press outside the text view asks once to
// end editing, the focus ring is drawn once around the text view's new frame after it grows, and keys
// that reach the host go no further.
#include "Platform/Views/MCFloatingTextEditorHostView.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/System/GNotificationCenter.h"
#include "Platform/Views/MCFloatingTextEditorOverlayWindow.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTextX = 40;
constexpr int kTextY = 30;

class MCFloatingTextEditorHostViewTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Synthesized presses and keys arrive as core X events, which GDK only reads when opened for them.
        g_setenv("GDK_CORE_DEVICE_EVENTS", "1", FALSE);
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // The page holder: an overlay over a page area that counts the keys reaching it.
        m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(m_pWindow), 300, 200);
        m_pHolder = gtk_overlay_new();
        m_pPage = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(m_pHolder), m_pPage);
        gtk_container_add(GTK_CONTAINER(m_pWindow), m_pHolder);
        g_signal_connect(m_pHolder, "key-press-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer pCount) -> gboolean
                                    {
                                        ++*static_cast<int*>(pCount);
                                        return FALSE;
                                    }),
                         &m_nKeysPastHost);
        m_pOverlay =
            std::make_unique<MCFloatingTextEditorOverlayWindow>(GTK_OVERLAY(m_pHolder), 0, 0, 300, 200);
        m_pHost = std::make_unique<MCFloatingTextEditorHostView>(300, 200);
        m_pOverlay->setContentView(m_pHost.get());
        m_pTextTop = gtk_scrolled_window_new(nullptr, nullptr);
        m_pText = gtk_text_view_new();
        gtk_container_add(GTK_CONTAINER(m_pTextTop), m_pText);
        gtk_widget_set_halign(m_pTextTop, GTK_ALIGN_START);
        gtk_widget_set_valign(m_pTextTop, GTK_ALIGN_START);
        gtk_widget_set_margin_start(m_pTextTop, kTextX);
        gtk_widget_set_margin_top(m_pTextTop, kTextY);
        gtk_widget_set_size_request(m_pTextTop, 80, 60);
        m_pHost->installTextView(m_pTextTop);
        gtk_widget_show_all(m_pWindow);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [this] {
                return TextFrame() == std::vector<int>{kTextX, kTextY, 80, 60};
            }))
            << ::testing::PrintToString(TextFrame());
        m_nToken = GNotificationCenter::defaultCenter().addObserver(
            kFloatingEditorCancelEditingNotification,
            [this](const void* pObject, const GNotificationCenter::UserInfo&)
            { m_vPosted.push_back(pObject); });
    }
    void TearDown() override
    {
        GNotificationCenter::defaultCenter().removeObserver(m_nToken);
        GSystemLog::SetObserver(nullptr);
        m_pOverlay.reset();
        m_pHost.reset();
        if (m_pWindow != nullptr)
            gtk_widget_destroy(m_pWindow);
        TallyscopeTest::TearDown();
    }

    std::vector<int> TextFrame() const
    {
        gint x = -1;
        gint y = -1;
        gtk_widget_translate_coordinates(m_pTextTop, m_pHost->widget(), 0, 0, &x, &y);
        return {x, y, gtk_widget_get_allocated_width(m_pTextTop),
                gtk_widget_get_allocated_height(m_pTextTop)};
    }
    // The host painted on its own into a transparent image: the painted pixels of a band 1 to 4 pixels
    // outside the text view's left edge, and of a corner far from it.
    struct SPainted
    {
        long m_nRing = 0;
        long m_nCorner = 0;
    };
    SPainted Paint(const std::vector<int>& frame) const
    {
        const int nWidth = gtk_widget_get_allocated_width(m_pHost->widget());
        const int nHeight = gtk_widget_get_allocated_height(m_pHost->widget());
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
        cairo_t* pCairo = cairo_create(pSurface);
        gtk_widget_draw(m_pHost->widget(), pCairo);
        cairo_destroy(pCairo);
        cairo_surface_flush(pSurface);
        const auto alpha = [&](int x, int y)
        {
            const unsigned char* pRow =
                cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface);
            return reinterpret_cast<const uint32_t*>(pRow)[x] >> 24;
        };
        SPainted painted;
        for (int y = frame[1]; y < frame[1] + frame[3]; ++y)
            for (int x = frame[0] - 4; x < frame[0]; ++x)
                painted.m_nRing += alpha(x, y) != 0 ? 1 : 0;
        for (int y = 2; y < 12; ++y)
            for (int x = 2; x < 12; ++x)
                painted.m_nCorner += alpha(x, y) != 0 ? 1 : 0;
        cairo_surface_destroy(pSurface);
        return painted;
    }
    GdkWindow* Top() const { return gtk_widget_get_window(m_pWindow); }
    void Press(int x, int y)
    {
        gdk_test_simulate_button(Top(), x, y, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
        gdk_test_simulate_button(Top(), x, y, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_RELEASE);
    }

    GtkWidget* m_pWindow = nullptr;
    GtkWidget* m_pHolder = nullptr;
    GtkWidget* m_pPage = nullptr;
    GtkWidget* m_pTextTop = nullptr;
    GtkWidget* m_pText = nullptr;
    std::unique_ptr<MCFloatingTextEditorOverlayWindow> m_pOverlay;
    std::unique_ptr<MCFloatingTextEditorHostView> m_pHost;
    uint64_t m_nToken = 0;
    std::vector<const void*> m_vPosted;
    int m_nKeysPastHost = 0;
};

TEST_F(MCFloatingTextEditorHostViewTest, APressOutsideTheTextViewAsksOnceToEndEditingAndOneInsideDoesNot)
{
    EXPECT_TRUE(MCFloatingTextEditorOverlayWindow::canBecomeKeyWindow());
    EXPECT_TRUE(gtk_widget_get_can_focus(m_pOverlay->widget()));
    // Inside the text view first, which takes it; the events come in order, so the one notice is the
    // outside press's.
    Press(kTextX + 10, kTextY + 10);
    Press(250, 160);
    ASSERT_TRUE(GtkTest::RunLoopUntil([this] { return !m_vPosted.empty(); }));
    EXPECT_EQ(m_vPosted, std::vector<const void*>{m_pHost.get()});
}

TEST_F(MCFloatingTextEditorHostViewTest, AfterTheTextViewGrowsTheRingIsDrawnOnceAroundItsNewFrame)
{
    // Each drawing of the host: whether it still had the ring to draw before and after.
    std::vector<std::pair<bool, bool>> vDrawn;
    struct SWatch
    {
        MCFloatingTextEditorHostView* m_pHost;
        std::vector<std::pair<bool, bool>>* m_pDrawn;
    } watch{m_pHost.get(), &vDrawn};
    // Connected now: runs before the host's own drawing, and the second after it.
    g_signal_connect(m_pHost->widget(), "draw",
                     G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer p) -> gboolean
                                {
                                    auto* w = static_cast<SWatch*>(p);
                                    w->m_pDrawn->emplace_back(w->m_pHost->needsFocusRingDrawn(), false);
                                    return FALSE;
                                }),
                     &watch);
    g_signal_connect_after(m_pHost->widget(), "draw",
                           G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer p) -> gboolean
                                      {
                                          auto* w = static_cast<SWatch*>(p);
                                          if (!w->m_pDrawn->empty())
                                              w->m_pDrawn->back().second = w->m_pHost->needsFocusRingDrawn();
                                          return FALSE;
                                      }),
                           &watch);
    gtk_widget_set_size_request(m_pTextTop, 140, 90);
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&] {
            return TextFrame() == std::vector<int>{kTextX, kTextY, 140, 90} &&
                   !m_pHost->needsFocusRingDrawn();
        }));
    ASSERT_FALSE(vDrawn.empty());
    // The first drawing after the growth drew the ring and cleared the need.
    const auto first = std::find_if(vDrawn.begin(), vDrawn.end(), [](const auto& d) { return d.first; });
    ASSERT_NE(first, vDrawn.end());
    EXPECT_FALSE(first->second);
    EXPECT_EQ(std::count_if(vDrawn.begin(), vDrawn.end(), [](const auto& d) { return d.first; }), 1);

    // What such a drawing paints: the ring just outside the new frame, nothing far from it.
    const std::vector<int> frame = TextFrame();
    m_pHost->setNeedsFocusRingDrawn(true);
    const SPainted withRing = Paint(frame);
    EXPECT_GT(withRing.m_nRing, 0);
    EXPECT_EQ(withRing.m_nCorner, 0);
    EXPECT_FALSE(m_pHost->needsFocusRingDrawn());
    const SPainted later = Paint(frame);
    EXPECT_EQ(later.m_nRing, 0) << "no frame change, no ring";

    // Without its text view the host paints nothing and keeps the need.
    g_object_ref(m_pTextTop);
    m_pHost->removeTextView();
    EXPECT_EQ(m_pHost->textView(), nullptr);
    m_pHost->setNeedsFocusRingDrawn(true);
    const SPainted empty = Paint(frame);
    EXPECT_EQ(empty.m_nCorner, 0);
    EXPECT_EQ(empty.m_nRing, 0);
    EXPECT_TRUE(m_pHost->needsFocusRingDrawn());
    gtk_widget_destroy(m_pTextTop);
    g_object_unref(m_pTextTop);
}

TEST_F(MCFloatingTextEditorHostViewTest, KeysThatReachTheHostAreDroppedWithTheirLogLine)
{
    std::vector<std::string> vLog;
    GSystemLog::SetObserver([&](const std::string& sLine) { vLog.push_back(sLine); });
    gtk_widget_grab_focus(m_pText);
    ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(m_pWindow)));
    // Typed keys are the text view's; a key it leaves alone bubbles up to the host and ends there.
    for (guint nKey : {GDK_KEY_a, GDK_KEY_F6})
    {
        gdk_test_simulate_key(Top(), -1, -1, nKey, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
        gdk_test_simulate_key(Top(), -1, -1, nKey, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
    }
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&] { return std::count(vLog.begin(), vLog.end(), std::string("Got key down")) == 1; }));
    EXPECT_EQ(GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_pText))), "a");
    EXPECT_EQ(m_nKeysPastHost, 0);
}
} // namespace
