#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SVAScale;

inline const GControlID IDC_VA_SCALE_DISTANCE = ControlIDForOutlet("mVaScaleDistance");
inline const GControlID IDC_VA_SCALE_UNITS = ControlIDForOutlet("mVaScaleUnits");

// The real length of a video analysis's scale line and its units. Units left empty open as metres.
class GVAScaleDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 60;

    void Initialize(GControlHost* pDialog, SVAScale* pRecord);
    // The distance is stored as it is typed; OK is enabled while it is a finite number other than 0.
    void OnDistance();
    // A finite distance other than 0 is kept as its size; the units as typed, also when OK is refused.
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    SVAScale* m_pRecord = nullptr;
};
