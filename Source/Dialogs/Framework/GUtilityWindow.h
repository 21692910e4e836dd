#pragma once

#include "Objects/GStdObject.h"
#include "Pages/Types/GDeviceRect.h"

#include <memory>
#include <optional>

class GGtkWindow;
class GUIGraph2D;
struct SXMouseState;

// The base of the floating utility windows (sensor set-up, data browser, replay, video windows). It owns
// one platform window, which the subclass's OSInitialize hands over, and gives it one vocabulary: show,
// hide, toggle, minimise, expand, enable and the position, with a fixed size for windows that may not be
// resized. Positions are screen pixels from the main screen's top left. A window-less object (a family
// that makes no window) is never visible, and showing, hiding or enabling it only traces.
class GUtilityWindow : public GStdObject
{
public:
    GUtilityWindow(EStdObjectType eType, GStdObject* pParent);
    ~GUtilityWindow() override;

    // False keeps the window's present size for every later position.
    void SetResize(bool bResizable);
    // 170/592 show, 171/593 hide, 172 toggle, 173 minimise, 174 expand, 177 toggle expanded, 352 update
    // controls answer 0; every other message goes to the base.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    virtual void ShowWindow();
    virtual void ShowWindowMinimized();
    virtual void HideWindow();
    virtual void MinimizeWindow();
    virtual void ExpandWindow();
    virtual void EnableWindow();
    virtual void DisableWindow();
    virtual GDeviceRect GetWindowPosition();
    virtual void SetWindowPosition(const GDeviceRect& rect);
    // A place kept from an earlier showing (a document's, a page's, an undo step's). A window that has a
    // platform window and was never shown takes none: what it reported was where its unshown frame lay,
    // and its first show centres it as in a new document.
    void RestoreWindowPosition(const GDeviceRect& rect);
    virtual void HandleGraphMouseEvent(const SXMouseState& state, GUIGraph2D* pGraph);
    // The fixed size when not resizable; moved up and left only past the screen's bottom and right edges.
    virtual GDeviceRect ConstrainSize(const GDeviceRect& rect);

    // -- Platform half.
    virtual bool OSIsWindowVisible();
    // The first show centres the window and keeps it on the screen; a later one puts it at the place it
    // had or was given while hidden; every show updates the controls.
    virtual void OSShow();
    virtual void OSHide();
    virtual bool OSIsWindowExpanded() { return true; }
    virtual void OSMinimize() {}
    virtual void OSExpand() {}
    virtual void OSEnable();
    // Resigning key status has no counterpart here; nothing changes.
    virtual void OSDisable();
    virtual GDeviceRect OSGetWindowPosition();
    virtual void OSSetWindowPosition(const GDeviceRect& rect);
    virtual void OSUpdateControls() {}
    // Closes the window and gives it up.
    void OSDestroy();
    // --

    // The subclass's OSInitialize hands its window over here.
    void SetWindowController(std::shared_ptr<GGtkWindow> pController)
    {
        m_pWindowController = std::move(pController);
    }
    GGtkWindow* WindowController() const { return m_pWindowController.get(); }

protected:
    std::shared_ptr<GGtkWindow> m_pWindowController;
    // Without a platform window the place is only remembered, for the page that keeps it.
    GDeviceRect m_WindowlessPosition;
    bool m_bResizable = true;
    GDeviceRect m_FixedSize;
    bool m_bFirstShowPending = true;
    // A place given while the window is hidden, or the one it had when hidden, set again once it shows
    // and reported while it is hidden: the toolkit keeps no place for a hidden window.
    std::optional<GDeviceRect> m_PlaceWhenShown;

private:
    // The window, or null after tracing that there is none.
    GGtkWindow* Window(const char* pFunction);
};
