#pragma once

#include "Dialogs/Framework/QBXSimpleControlOwner.h"

#include <cstdint>

class GControlHost;
class GXPageElement;
struct SXMouseState;

// The base of every dialog's logic and of every panel of a tabbed dialog. The logic names its dialog by
// the controller it keeps and its controls by control IDs, and works them only through GDialogs. The
// controller (the platform's dialog) owns the logic and outlives it.
class GXPlatformDlg : public QBXSimpleControlOwner
{
public:
    GXPlatformDlg() = default;
    GXPlatformDlg(const GXPlatformDlg&) = delete;
    GXPlatformDlg& operator=(const GXPlatformDlg&) = delete;

    GControlHost* GetPlatformWindowImplementation() const override { return m_pDialogController; }
    ~GXPlatformDlg() override;

    // True lets the dialog close; a dialog that does not answer it can never be closed with OK.
    virtual bool OnOK() { return false; }
    virtual void OnHelp() {}
    // Called after the window is hidden: it cannot keep the dialog open.
    virtual void OnCancel() {}
    virtual void OnTimerFired() {}
    virtual void BuildInsertSymbolPopUp(unsigned long nPopupID, unsigned long nA, unsigned long nB,
                                        unsigned long nC);
    virtual void HandleInsertSymbolPopUp(unsigned long nTextID, unsigned long nSymbolIndex);
    virtual void HandleTextEditGetFocus(unsigned long /*nControlID*/) {}
    virtual void HandleTextEditLoseFocus(unsigned long /*nControlID*/) {}
    // A mouse event over a page element the dialog shows: true consumes it, and the page neither
    // handles it nor calls After.
    virtual bool HandleHostedPageElementMouseEventBefore(const SXMouseState& /*state*/,
                                                         GXPageElement* /*pElement*/)
    {
        return false;
    }
    virtual void HandleHostedPageElementMouseEventAfter(const SXMouseState& /*state*/,
                                                        GXPageElement* /*pElement*/)
    {
    }
    virtual void GetControls() {}
    virtual void SetControls() {}
    // A tab switch: leaving a panel writes its controls into the shared record, entering one refills them.
    virtual void SwapPanelIn() { SetControls(); }
    virtual void SwapPanelOut() { GetControls(); }

    // The dialog controller; set by the derived class's Initialize.
    GControlHost* m_pDialogController = nullptr;
};
