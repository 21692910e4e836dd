#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SOffset;

inline const GControlID IDC_SET_OFFSET = ControlIDForOutlet("mSetOffset");
inline const GControlID IDC_SET_OFFSET_UNITS = ControlIDForOutlet("mSetOffsetUnits");

// A motion detector's distance offset, in the unit the record gives (metres or feet, not changed here).
class GSetOffsetDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SOffset* pRecord);
    // The value is stored as it is typed; OK is enabled while it is a finite number.
    void OnOffset();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    SOffset* m_pRecord = nullptr;
};
