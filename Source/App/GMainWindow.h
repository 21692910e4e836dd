#pragma once

#include "Base/GRealRect.h"
#include "Objects/GStdObject.h"
#include "Pages/GDeviceRect.h"

class GDataBrowser;
class GReplayWindow;

// The core side of the one document window (object 7). On this machine the window is headless: its screen,
// page-holder and scale values are plain fields that the shell, or a test, sets.
class GMainWindow : public GStdObject
{
public:
    // Made with the application object as parent; makes the data browser.
    GMainWindow();
    ~GMainWindow() override;

    // The data browser's messages go to it; any other message goes to the children, then to the data
    // browser, then to the base, until one answers non-zero.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Object 7, or null while there is none.
    static GMainWindow* GetMainWindowObject();

    // Sets the drawing layer's client page offsets; the page starts at the page holder's corner.
    void CalculatePageOffsets();
    double GetScaleFactor() const { return m_fScaleFactor; }
    // The page holder's bounds less 8 points on every side, from (0, 0); empty without a page holder.
    GRealRect GetPageHolderClientRect() const;

    // -- Platform half of what the document asks of the window. Headless: the page view is the page
    // holder (empty without one), a new size is counted, and minimising and showing are flags.
    GRealRect OSGetPageViewRect() const;
    void OSHandleNewSize() { ++m_nNewSizeCount; }
    bool OSIsMinimized() const { return m_bMinimized; }
    void OSShow() { m_bMinimized = false; }
    void OSStopMouseMessages() {}
    void OSStartMouseMessages() {}

    // Owned; not a child.
    GDataBrowser* m_pDataBrowser = nullptr;
    // Owned; not a child. Headless: it is never on the screen.
    GReplayWindow* m_pReplayWindow = nullptr;

    // -- The headless window, in points with a top-left origin.
    double m_fScaleFactor = 1.0;
    // The main screen's full frame, and its visible part (without menu bar and dock). They stand in for the
    // screen only while no display is open: with one, the screen is the display's (GXScreen).
    GDeviceRect m_MonitorFrame{0, 0, 1280, 800};
    GDeviceRect m_VisibleScreenFrame{0, 0, 1280, 800};
    // The bounds of the view that holds the pages; false when the window has none.
    bool m_bHasPageHolder = true;
    GRealRect m_PageHolderBounds{0, 0, 1024, 700};
    bool m_bMinimized = false;
    int32_t m_nNewSizeCount = 0;
    // What the title bar shows: the title, the represented file (empty for none) and the edited mark.
    cppstring m_sTitle;
    cppstring m_sRepresentedFile;
    bool m_bDocumentEdited = false;
    // --
};
