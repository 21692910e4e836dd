#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"

#include <string>

class GControlHost;

// The window's orders for a dialog whose logic needs no more of its window than the plain buttons and the
// actions of its own controls: the logic is made on the window's controls, and each control's action goes
// to the logic's OnControlAction by outlet name. A logic that can end the dialog itself says so through
// EndedItself.
template <class TDlg> class GDialogLogicHost final : public GModalDialogLogic
{
public:
    template <class... TArgs> explicit GDialogLogicHost(GControlHost* pWindow, TArgs... args)
    {
        m_Dialog.Initialize(pWindow, args...);
    }

    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    bool EndedByAction(long* pResult) const override
    {
        if constexpr (requires(const TDlg& dialog) { dialog.EndedItself(pResult); })
            return m_Dialog.EndedItself(pResult);
        else
            return false;
    }

    TDlg m_Dialog;
};
