#pragma once

#include <string>

// A dialog's logic together with the orders its window gives it (which panels to make, which reaction
// each control's action calls, what OK asks first), so that any host that plays the window, a real one or
// a test's, runs the same dialog. The host owns it for one showing and gives it the controls at creation.
class GModalDialogLogic
{
public:
    virtual ~GModalDialogLogic() = default;

    // The user changed or clicked the control of the outlet.
    virtual void OnControlAction(const std::string& sOutlet) = 0;
    // True ends the dialog with OK; false keeps it open.
    virtual bool OnOKButton() = 0;
    // After the window is hidden.
    virtual void OnCancelButton() = 0;
    virtual void OnHelpButton() = 0;
    // True when the last action ended the dialog itself, with its modal result (1 OK, 0 Cancel).
    virtual bool EndedByAction(long* /*pResult*/) const { return false; }
};
