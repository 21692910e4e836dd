#include "Support/StVirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr int kStartTimeoutMs = 20000;

// What the toolkit left to do on a display (a tooltip asked again after its text changed) is done while
// the display is still open.
void FinishPendingWork()
{
    for (int n = 0; n < 1000 && g_main_context_pending(nullptr); ++n)
        g_main_context_iteration(nullptr, FALSE);
}

// The display kept open for the process while no test is in it.
GdkDisplay* gpKeptAside = nullptr;

// Whether the display is the one of that name (":2" and ":2.0" both name the first screen of display 2).
bool IsNamed(GdkDisplay* pDisplay, const std::string& sName)
{
    const std::string sOpen = gdk_display_get_name(pDisplay);
    return sOpen == sName || sOpen == sName + ".0";
}

// A closed default display makes GDK take another open one as the default, or keep the closed one; neither
// the closed one nor the one kept aside stays it, so that the next display GTK opens is the one the
// environment names.
void CloseDisplay(GdkDisplay* pDisplay)
{
    FinishPendingWork();
    gdk_display_close(pDisplay);
    GdkDisplay* pDefault = gdk_display_get_default();
    if (pDefault == pDisplay || (gpKeptAside != nullptr && pDefault == gpKeptAside))
        gdk_display_manager_set_default_display(gdk_display_manager_get(), nullptr);
}
} // namespace

StVirtualDisplay::StVirtualDisplay(int nWidth, int nHeight, const SArea* pWorkArea, const char* pTheme)
    : StVirtualDisplay(nWidth, nHeight, pWorkArea, pTheme, false)
{
}

StVirtualDisplay::StVirtualDisplay(int nWidth, int nHeight, const SArea* pWorkArea, const char* pTheme,
                                   bool bBeside)
{
    if (const char* pDisplay = std::getenv("DISPLAY"))
    {
        m_bHadDisplay = true;
        m_sSavedDisplay = pDisplay;
    }
    if (!Start(nWidth, nHeight))
        return;
    m_pWindowManager = XOpenDisplay(m_sName.c_str());
    if (m_pWindowManager == nullptr)
    {
        m_sError = "cannot connect to " + m_sName;
        return;
    }
    if (pWorkArea != nullptr)
        AnnounceWorkArea(*pWorkArea);
    m_sTheme = pTheme;
    setenv("DISPLAY", m_sName.c_str(), 1);
    setenv("GTK_THEME", pTheme, 1);
    // Nothing beyond the display: no accessibility bus, no settings service, no input methods.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    setenv("GIO_USE_VFS", "local", 1);
    setenv("GDK_GL", "disable", 1);
    if (bBeside && gdk_display_get_default() != nullptr)
    {
        // Beside the display open, which stays the default until a test enters this one.
        m_pDisplay = gdk_display_open(m_sName.c_str());
        m_bOpen = m_pDisplay != nullptr;
        if (!m_bOpen)
            m_sError = "GTK cannot open " + m_sName;
        Leave();
        return;
    }
    // A display another test left open would stay GTK's default.
    if (GdkDisplay* pOther = gdk_display_get_default())
    {
        CloseDisplay(pOther);
    }
    // GTK opens the display the environment names at its first start; after, it may open the one it first
    // opened, and this one is opened by name instead.
    gtk_init_check(nullptr, nullptr);
    GdkDisplay* pOwn = gdk_display_get_default();
    if (pOwn != nullptr && !IsNamed(pOwn, m_sName))
    {
        CloseDisplay(pOwn);
        pOwn = nullptr;
    }
    if (pOwn == nullptr)
    {
        pOwn = gdk_display_open(m_sName.c_str());
        if (pOwn != nullptr)
            gdk_display_manager_set_default_display(gdk_display_manager_get(), pOwn);
    }
    m_bOpen = pOwn != nullptr;
    if (!m_bOpen)
        m_sError = "GTK cannot open " + m_sName;
    m_pDisplay = m_bOpen ? gdk_display_get_default() : nullptr;
    if (bBeside)
        Leave();
}

StVirtualDisplay::~StVirtualDisplay()
{
    // Every connection GTK has to the server goes before the server does.
    GSList* pOpen = gdk_display_manager_list_displays(gdk_display_manager_get());
    for (GSList* p = pOpen; p != nullptr; p = p->next)
        if (IsNamed(static_cast<GdkDisplay*>(p->data), m_sName))
            CloseDisplay(static_cast<GdkDisplay*>(p->data));
    g_slist_free(pOpen);
    if (m_pWindowManager != nullptr)
        XCloseDisplay(m_pWindowManager);
    if (m_nServer > 0)
    {
        kill(m_nServer, SIGTERM);
        waitpid(m_nServer, nullptr, 0);
    }
    unsetenv("GTK_THEME");
    if (m_bHadDisplay)
        setenv("DISPLAY", m_sSavedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

StVirtualDisplay& StVirtualDisplay::SmallLaptop()
{
    static StVirtualDisplay* pScreen = []
    {
        // GTK first opens the display the environment names, the one it opens again whenever none is open.
        if (gdk_display_get_default() == nullptr)
            gtk_init_check(nullptr, nullptr);
        return new StVirtualDisplay(1024, 600, &kSmallLaptopWorkArea, "Adwaita", true);
    }();
    return *pScreen;
}

void StVirtualDisplay::Enter()
{
    if (m_pDisplay == nullptr)
        return;
    GdkDisplay* pDefault = gdk_display_get_default();
    m_pLeftDisplay = pDefault != m_pDisplay ? pDefault : nullptr;
    setenv("DISPLAY", m_sName.c_str(), 1);
    setenv("GTK_THEME", m_sTheme.c_str(), 1);
    if (gpKeptAside == m_pDisplay)
        gpKeptAside = nullptr;
    gdk_display_manager_set_default_display(gdk_display_manager_get(), m_pDisplay);
}

void StVirtualDisplay::Leave()
{
    if (m_pDisplay == nullptr)
        return;
    FinishPendingWork();
    gpKeptAside = m_pDisplay;
    unsetenv("GTK_THEME");
    if (m_bHadDisplay)
        setenv("DISPLAY", m_sSavedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (gdk_display_get_default() != m_pDisplay)
        return;
    // The display left at Enter when it is still open; else none, and the next display GTK opens is the
    // one the environment names (GGtkDisplay::Open).
    GSList* pOpen = gdk_display_manager_list_displays(gdk_display_manager_get());
    GdkDisplay* pBack = g_slist_find(pOpen, m_pLeftDisplay) != nullptr ? m_pLeftDisplay : nullptr;
    g_slist_free(pOpen);
    gdk_display_manager_set_default_display(gdk_display_manager_get(), pBack);
}

bool StVirtualDisplay::Start(int nWidth, int nHeight)
{
    // The server writes the number of the display it took, once it accepts connections.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        m_sError = "no pipe";
        return false;
    }
    const std::string sScreen = std::to_string(nWidth) + "x" + std::to_string(nHeight) + "x24";
    m_nServer = fork();
    if (m_nServer == 0)
    {
        dup2(fds[1], 3);
        const int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 1);
        dup2(nNull, 2);
        // The server ends when its last client goes, so with the process at the latest.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", sScreen.c_str(), "-nolisten", "tcp",
               "-terminate", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (m_nServer < 0)
    {
        close(fds[0]);
        m_sError = "cannot start Xvfb";
        return false;
    }
    std::string sNumber;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, kStartTimeoutMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        sNumber += c;
    close(fds[0]);
    if (sNumber.empty())
    {
        m_sError = "Xvfb did not start";
        return false;
    }
    m_sName = ":" + sNumber;
    return true;
}

void StVirtualDisplay::AnnounceWorkArea(const SArea& area)
{
    // What a window manager that supports work areas puts on the root window.
    Display* pX = m_pWindowManager;
    const Window root = DefaultRootWindow(pX);
    Window check = XCreateSimpleWindow(pX, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(pX, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(pX, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    XChangeProperty(pX, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    const Atom nameAtom = XInternAtom(pX, "_NET_WM_NAME", False);
    XChangeProperty(pX, check, nameAtom, XInternAtom(pX, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("stand-in"), 8);
    Atom workAreaAtom = XInternAtom(pX, "_NET_WORKAREA", False);
    XChangeProperty(pX, root, XInternAtom(pX, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&workAreaAtom), 1);
    long vArea[4] = {area.x, area.y, area.nWidth, area.nHeight};
    XChangeProperty(pX, root, workAreaAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(vArea), 4);
    XSync(pX, False);
}
