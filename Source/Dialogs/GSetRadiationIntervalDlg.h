#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SRadiationInterval;

inline const GControlID IDC_RADIATION_INTERVAL = ControlIDForOutlet("mRadiationInterval");
inline const GControlID IDC_RADIATION_INTERVAL_UNITS = ControlIDForOutlet("mRadiationIntervalUnits");

// A radiation monitor's counting interval and its time unit.
class GSetRadiationIntervalDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SRadiationInterval* pRecord);
    // The value is stored as it is typed; OK is enabled while it is a positive number.
    void OnInterval();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    SRadiationInterval* m_pRecord = nullptr;
};
