#pragma once

#include <sys/types.h>

#include <string>

struct _XDisplay;
struct _GdkDisplay;

// A virtual X display (Xvfb) of one screen for the length of a scope, set up as GTK's default display in
// the given theme. A stand-in window manager can announce a work area, the part that panels and docks
// leave to windows (x, y, width, height).
class StVirtualDisplay
{
public:
    struct SArea
    {
        int x = 0;
        int y = 0;
        int nWidth = 0;
        int nHeight = 0;
    };

    StVirtualDisplay(int nWidth, int nHeight, const SArea* pWorkArea = nullptr,
                     const char* pTheme = "Adwaita");
    ~StVirtualDisplay();

    StVirtualDisplay(const StVirtualDisplay&) = delete;
    StVirtualDisplay& operator=(const StVirtualDisplay&) = delete;

    // Whether the server runs and GTK opened it; the reason when not.
    bool IsOpen() const { return m_bOpen; }
    const std::string& GetError() const { return m_sError; }

    // A small laptop's screen, 1024 x 600 with a panel of 24 pixels along its top, made at its first use
    // beside the display open and kept open as long as the process runs; a test enters it and leaves it.
    // Its tests keep a process each (Tests/SerialTests.cmake).
    static StVirtualDisplay& SmallLaptop();
    static constexpr SArea kSmallLaptopWorkArea{0, 24, 1024, 576};

    // GTK's default display for a while, and the one the environment names again after, for a display
    // kept open as long as the process runs: closing a display that windows were drawn on leaves memory of
    // the toolkit's drawing library behind, which a leak check then reports. The server ends with the
    // process.
    void Enter();
    void Leave();

private:
    // Beside: opened beside the display open, if any, which stays GTK's default.
    StVirtualDisplay(int nWidth, int nHeight, const SArea* pWorkArea, const char* pTheme, bool bBeside);
    bool Start(int nWidth, int nHeight);
    void AnnounceWorkArea(const SArea& area);

    pid_t m_nServer = -1;
    std::string m_sName;
    _XDisplay* m_pWindowManager = nullptr; // the stand-in's connection, which holds its check window
    bool m_bOpen = false;
    std::string m_sError;
    std::string m_sSavedDisplay;
    bool m_bHadDisplay = false;
    std::string m_sTheme;
    _GdkDisplay* m_pDisplay = nullptr;     // GTK's connection
    _GdkDisplay* m_pLeftDisplay = nullptr; // the default display when the test entered this one
};
