#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SAppError;

inline const GControlID IDC_ASSERT_INFO_TEXT = ControlIDForOutlet("mAssertInfoText");

// A non-fatal application error with the offer to open its report. The program shows the same record as
// an alert; this logic serves a window of its own.
class GAppErrorDlg : public GXPlatformDlg
{
public:
    static constexpr const char* kReportOutlet = "mAppErrorReportButton";

    void Initialize(GControlHost* pDialog, SAppError* pRecord);
    // Opens the report file, as the alert does.
    void OnBugsAtQuorbel();
    bool OnOK() override { return true; }
    void OnControlAction(const std::string& sOutlet);

private:
    SAppError* m_pRecord = nullptr;
};
