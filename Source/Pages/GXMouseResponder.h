#pragma once

class GUIObject;
struct SXMouseState;

// Something that takes mouse events: the page and every page element.
class GXMouseResponder
{
public:
    GXMouseResponder() = default;
    virtual ~GXMouseResponder();

    virtual void XMouseEvent(const SXMouseState& state) = 0;
    // Gives the mouse to the responder exclusively, or takes it back; nothing by default.
    virtual void OS_XCaptureMouse(bool bCapture);
    // The page object that is this responder; null for any other. The page asks on every mouse event.
    virtual GUIObject* AsPageObject() { return nullptr; }
};
