/*
 * Checks that desktop signals for sleep, locale and time zone become calls to the watchers'
 * handlers, once each and in order. A private message bus stands in for the system bus, so the
 * machine's real services are not involved. One connection carries the watchers and another sends
 * the signals, which therefore travel through the bus as they would from another process. The
 * handlers are called while the main run loop runs, and their results are compared afterwards.
 */
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GLocaleWatcher.h"
#include "Platform/System/GSleepWatcher.h"
#include "Support/FakeDesktopBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void EmitPropertiesChanged(GDBusConnection* pBus, const char* pPath, const char* pInterface)
{
    // The two null arguments become an empty map of changed values and an empty list of
    // invalidated names, so path and interface alone tell the services apart.
    g_dbus_connection_emit_signal(pBus, nullptr, pPath, "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged",
                                  g_variant_new("(sa{sv}as)", pInterface, nullptr, nullptr), nullptr);
}
} // namespace

TEST(GSystemNoticeWatchers, SleepWakeLocaleAndTimeZoneSignalsOnAPrivateBusReachTheHandlersOnceEach)
{
    GTestDBus* pBus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(pBus);
    GDBusConnection* pWatching = FakeDesktopBus::Connect(pBus);
    GDBusConnection* pSystem = FakeDesktopBus::Connect(pBus);
    ASSERT_NE(pWatching, nullptr);
    ASSERT_NE(pSystem, nullptr);

    std::vector<bool> vSleeps;
    std::vector<std::string> vNotices;
    // Both handlers capture local vectors by reference, so the watchers must be stopped before
    // this function returns.
    ASSERT_TRUE(GSleepWatcher::Start(pWatching, [&](bool bSleeping) { vSleeps.push_back(bSleeping); }));
    ASSERT_TRUE(
        GLocaleWatcher::Start(pWatching, [&](const std::string& sNotice) { vNotices.push_back(sNotice); }));
    // The watchers' match rules go to the bus without waiting; a round trip on the same connection
    // makes sure the bus has them before anything is sent.
    GVariant* pReply = g_dbus_connection_call_sync(pWatching, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "GetId", nullptr, nullptr,
                                                   G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    ASSERT_NE(pReply, nullptr);
    g_variant_unref(pReply);

    // TRUE announces that the machine is about to sleep, FALSE below that it has woken.
    g_dbus_connection_emit_signal(pSystem, nullptr, "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "PrepareForSleep",
                                  g_variant_new("(b)", TRUE), nullptr);
    g_dbus_connection_emit_signal(pSystem, nullptr, "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "PrepareForSleep",
                                  g_variant_new("(b)", FALSE), nullptr);
    EmitPropertiesChanged(pSystem, "/org/freedesktop/locale1", "org.freedesktop.locale1");
    // Same signal name as its neighbours but from an unrelated service: if it got through, an
    // extra notice would stand between the two expected ones.
    EmitPropertiesChanged(pSystem, "/org/other/Service", "org.other.Service");
    EmitPropertiesChanged(pSystem, "/org/freedesktop/timedate1", "org.freedesktop.timedate1");
    // Emitting only queues the signals; the flush sends them out before the wait begins.
    g_dbus_connection_flush_sync(pSystem, nullptr, nullptr);

    EXPECT_TRUE(
        GRunLoop::Main().RunUntil([&] { return vSleeps.size() >= 2 && vNotices.size() >= 2; }, 10000));
    // Whatever else arrives in the meantime.
    GRunLoop::Main().RunOnce(50);
    // Comparing whole lists catches a repeated or swapped notice, which the size checks in the
    // wait would let pass.
    EXPECT_EQ(vSleeps, (std::vector<bool>{true, false}));
    EXPECT_EQ(vNotices,
              (std::vector<std::string>{GLocaleWatcher::kLanguageNotice, GLocaleWatcher::kTimeZoneNotice}));

    // Watchers stop first, while their connection still exists; the bus goes down after both
    // connections are released.
    GSleepWatcher::Stop();
    GLocaleWatcher::Stop();
    g_object_unref(pWatching);
    g_object_unref(pSystem);
    g_test_dbus_down(pBus);
    g_object_unref(pBus);
}
