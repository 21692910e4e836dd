// The whole program for the collection benchmark's idle cases, in a process of its own (CollectionBench
// starts it on an X server of its own; scripts/bench runs only the *Bench programs). It starts as the
// program's entry starts it, with one new document and nothing collecting, places the document window at
// the screen's top left and the pointer outside it ("outside") or over the middle of the page ("over"),
// and, once the start-up's one-shot timers are past and the moves are done, measures it for 10 s: the
// wakeups (voluntary context switches) of its main thread and of all its threads, GLib's and GTK's and
// those that end on the way included, the CPU of the main thread and of the process, and the requests its
// X connection sent. The counts go to standard output as "name=value" words; the process then ends
// without closing anything.
#include "App/GApplicationBrain.h"
#include "Pages/Types/GDeviceRect.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"

#include "Stopwatch.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Past the start-up's one-shot timers (the launch delay and the auto-ID file timer, 5 s each, the first
// counted from the new document's set-up), with room for a loaded machine.
constexpr double kSettleSeconds = 8.0;
// The window and the pointer placed, their events and redraws done.
constexpr double kStillSeconds = 3.0;
constexpr double kMeasureSeconds = 10.0;
// The document window, on CollectionBench's 1280 x 1024 screen.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kOutsideX = 1200;
constexpr int kOutsideY = 950;

// The calling thread's voluntary context switches: each is one sleep, so one wakeup.
unsigned long long VoluntarySwitches()
{
    std::ifstream status("/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/status");
    std::string sLine;
    while (std::getline(status, sLine))
    {
        if (sLine.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stoull(sLine.substr(sLine.find(':') + 1));
    }
    return 0;
}

// Those of every thread the process has had.
unsigned long long ProcessVoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<unsigned long long>(usage.ru_nvcsw);
}

// What the main thread and the process have done so far; taken on the main thread.
struct SCounts
{
    unsigned long long m_nWakeups = 0;
    unsigned long long m_nProcessWakeups = 0;
    unsigned long long m_nXRequests = 0;
    double m_fMainCpu = 0;
    double m_fProcessCpu = 0;
    double m_fWall = 0;
};

SCounts Counts()
{
    SCounts counts;
    counts.m_nWakeups = VoluntarySwitches();
    counts.m_nProcessWakeups = ProcessVoluntarySwitches();
    counts.m_nXRequests = NextRequest(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()));
    counts.m_fMainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    counts.m_fProcessCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    counts.m_fWall = WallSeconds();
    return counts;
}

void PointerTo(int x, int y)
{
    GdkDisplay* pDisplay = gdk_display_get_default();
    gdk_device_warp(gdk_seat_get_pointer(gdk_display_get_default_seat(pDisplay)),
                    gdk_display_get_default_screen(pDisplay), x, y);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "over") != 0 && std::strcmp(argv[1], "outside") != 0))
    {
        std::fprintf(stderr, "usage: IdleProgram over|outside\n");
        return 2;
    }
    const bool bPointerOver = std::strcmp(argv[1], "over") == 0;
    if (!GGtkDisplay::Open())
    {
        std::printf("error=no_display\n");
        return 1;
    }
    // As the program's entry does.
    GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
    GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
    TallyscopeAppController& controller = TallyscopeAppController::appController();
    controller.init();
    std::unique_ptr<GGtkMainWindow> pWindow = GGtkMainWindow::Load();
    if (pWindow == nullptr)
    {
        std::printf("error=no_window\n");
        return 1;
    }
    controller.awakeFromNib();
    pWindow->ShowMenus();
    pWindow->Show();

    GRunLoop& loop = GRunLoop::Main();
    GGtkPageWidget* pPageWidget = pWindow->PageWidget();
    const auto pPlace = loop.ScheduleTimer(kSettleSeconds, ERunLoopMode::kCommon, false,
                                           [](GRunLoopTimer&)
                                           {
                                               const GDeviceRect frame(0, 0, kWindowWidth, kWindowHeight);
                                               GetAppBrain()->OSSetMainWindowPosition(&frame, false);
                                           });
    const auto pPoint = loop.ScheduleTimer(kSettleSeconds + kStillSeconds / 2, ERunLoopMode::kCommon, false,
                                           [pPageWidget, bPointerOver](GRunLoopTimer&)
                                           {
                                               if (!bPointerOver)
                                               {
                                                   PointerTo(kOutsideX, kOutsideY);
                                                   return;
                                               }
                                               GtkWidget* pArea = pPageWidget->GetArea();
                                               int x = 0;
                                               int y = 0;
                                               gdk_window_get_origin(gtk_widget_get_window(pArea), &x, &y);
                                               PointerTo(x + gtk_widget_get_allocated_width(pArea) / 2,
                                                         y + gtk_widget_get_allocated_height(pArea) / 2);
                                           });
    SCounts start;
    const auto pStart = loop.ScheduleTimer(kSettleSeconds + kStillSeconds, ERunLoopMode::kCommon, false,
                                           [&start](GRunLoopTimer&) { start = Counts(); });
    const auto pEnd = loop.ScheduleTimer(
        kSettleSeconds + kStillSeconds + kMeasureSeconds, ERunLoopMode::kCommon, false,
        [&start, pPageWidget](GRunLoopTimer&)
        {
            const SCounts end = Counts();
            const double fWall = end.m_fWall - start.m_fWall;
            const auto* pPage = dynamic_cast<const MCPage*>(pPageWidget->currentPage());
            std::printf(
                "wakeups_per_s=%.3f process_wakeups_per_s=%.3f main_cpu_pct=%.4f process_cpu_pct=%.4f "
                "x_requests=%llu hover_timer=%d pointer_over=%d\n",
                static_cast<double>(end.m_nWakeups - start.m_nWakeups) / fWall,
                static_cast<double>(end.m_nProcessWakeups - start.m_nProcessWakeups) / fWall,
                100.0 * (end.m_fMainCpu - start.m_fMainCpu) / fWall,
                100.0 * (end.m_fProcessCpu - start.m_fProcessCpu) / fWall,
                end.m_nXRequests - start.m_nXRequests,
                pPage != nullptr && pPage->overTimer() != nullptr ? 1 : 0,
                pPageWidget->IsPointerOver() ? 1 : 0);
            std::fflush(stdout);
            _exit(0);
        });
    loop.Run();
    return 1;
}
