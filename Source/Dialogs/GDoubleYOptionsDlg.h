#pragma once

#include "Dialogs/GYOptionsDlg.h"

// The right y axis of one Cartesian graph in a window of its own: the y dialog's rules, the box that
// shows the axis, and the question when it is shown without a column.
class GDoubleYOptionsDlg : public GYOptionsDlg
{
public:
    GDoubleYOptionsDlg();
    ~GDoubleYOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SYAxis* pRightAxis, const SYAxis* pLeftAxis);
    bool OnOK() override;
    void OnHelp() override;

    void OnDoubleYAxis();
    void OnControlAction(const std::string& sOutlet) override;

    const SYAxis* m_pLeftAxis = nullptr;
};

class GDoubleYOptionsDlgHost : public GModalDialogLogic
{
public:
    GDoubleYOptionsDlgHost(GControlHost* pWindow, SYAxis* pRightAxis, const SYAxis* pLeftAxis)
    {
        m_Dialog.Initialize(pWindow, pRightAxis, pLeftAxis);
    }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GDoubleYOptionsDlg m_Dialog;
};
