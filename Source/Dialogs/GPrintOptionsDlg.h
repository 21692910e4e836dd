#pragma once

#include "Dialogs/GXPlatformDlg.h"

class GControlHost;
struct SPrintOptions;

// The logic of the print options: the footer and its parts, whether the print dialog always shows, black
// grid lines and rainbow printing. It writes the caller's record, and the preferences, only on OK.
class GPrintOptionsDlg : public GXPlatformDlg
{
public:
    GPrintOptionsDlg() = default;
    ~GPrintOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SPrintOptions* pOptions);
    // The footer's texts and parts are enabled exactly while the footer is on.
    void EnableControls();
    bool OnOK() override;
    void OnHelp() override;

private:
    SPrintOptions* m_pOptions = nullptr; // not owned
};
