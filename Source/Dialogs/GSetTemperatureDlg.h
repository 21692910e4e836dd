#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct STemperature;

inline const GControlID IDC_SET_TEMP = ControlIDForOutlet("mSetTemp");
inline const GControlID IDC_SET_TEMP_UNITS = ControlIDForOutlet("mSetTempUnits");

// The air temperature a motion detector assumes, in Celsius, Fahrenheit or Kelvin; a change of unit is
// not a conversion.
class GSetTemperatureDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, STemperature* pRecord);
    // The value is stored as it is typed; OK is enabled while it is a finite number.
    void OnTemperature();
    // Refused, without a message, at or below the unit's lowest whole temperature.
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    STemperature* m_pRecord = nullptr;
};
