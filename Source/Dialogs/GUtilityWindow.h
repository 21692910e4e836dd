#pragma once

#include "Objects/GStdObject.h"
#include "Pages/GDeviceRect.h"

// The base of the floating utility windows. Headless so far: a window is its position on the screen and
// whether it is shown.
class GUtilityWindow : public GStdObject
{
public:
    GUtilityWindow(EStdObjectType eType, GStdObject* pParent);
    ~GUtilityWindow() override;

    GDeviceRect GetWindowPosition() const { return m_Position; }
    void SetWindowPosition(const GDeviceRect& position) { m_Position = position; }
    virtual void ShowWindow() { m_bShown = true; }
    void HideWindow() { m_bShown = false; }
    bool IsWindowShown() const { return m_bShown; }

    GDeviceRect m_Position;
    bool m_bShown = false;
};
