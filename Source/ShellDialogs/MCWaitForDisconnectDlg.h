#pragma once

#include "Base/QBXTypes.h"
#include "ShellDialogs/MCDlg.h"

class GWaitForDisconnectDlg;
class ZIDISource;

// Waits until a device is unplugged ("WaitForDisconnectDlg" layout): the logic polls the source and ends
// the dialog itself; Cancel stops that polling before the dialog ends.
class MCWaitForDisconnectDlg : public MCDlg
{
public:
    explicit MCWaitForDisconnectDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDISource* pSource, const cppstring& sText);
    void onCancel() override;

    static constexpr const char* kNibName = "WaitForDisconnectDlg";

private:
    GWaitForDisconnectDlg* m_pWait = nullptr;
};
