#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>

class ZIDIMonocleSource;

// The dialog that arms the motion detector for a stored run: it shows the instructions and the settings
// and arms the detector as it opens; when arming fails it says so and offers no OK.
class GMonocleRemoteSetupDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pWindow, ZIDIMonocleSource* pSource);
    bool OnOK() override { return true; }
    void OnHelp() override;

    static constexpr int32_t kHelpPage = 89;

    ZIDIMonocleSource* GetSource() const { return m_pSource; }

private:
    ZIDIMonocleSource* m_pSource = nullptr;
};
