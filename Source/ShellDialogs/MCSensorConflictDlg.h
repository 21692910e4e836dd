#pragma once

#include "ShellDialogs/MCDlg.h"

class GSensorConflictDialog;

// The sensor-conflict dialog ("SensorConflictDlg" layout). Its logic runs the window itself and is handed
// over from outside: the controller calls it but never destroys it, and remembers whether the user
// cancelled.
class MCSensorConflictDlg : public MCDlg
{
public:
    explicit MCSensorConflictDlg(GtkBuilder* pBuilder);

    void setGSensorConflictDlg(GSensorConflictDialog* pDialog);
    GSensorConflictDialog* getSensorConflictDlg() const { return m_pConflictDialog; }
    bool didCancel() const { return m_bIsCancel; }
    void onCancel() override;

    static constexpr const char* kNibName = "SensorConflictDlg";

private:
    GSensorConflictDialog* m_pConflictDialog = nullptr;
    bool m_bIsCancel = false;
};
