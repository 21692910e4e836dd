#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <memory>
#include <string>

class GControlHost;
class GQBXTimer;
class GQBXTimerMessageObj;
class ZIDISource;

inline const GControlID IDC_WAIT_FOR_DISCONNECT_TEXT = ControlIDForOutlet("mIDC_WAIT_FOR_DISCONNECT_TEXT");

// Asks the user to unplug a device and ends itself, as OK, once the device is gone: its source deleted,
// or no longer answering its connection test. Polled every 300 ms, with no time limit.
class GWaitForDisconnectDlg : public GXPlatformDlg
{
public:
    static constexpr uint64_t kPollIntervalMs = 300;

    GWaitForDisconnectDlg();
    ~GWaitForDisconnectDlg() override;

    void Initialize(GControlHost* pDialog, ZIDISource* pSource, const cppstring& sText);
    void OnTimerFired() override;
    bool OnOK() override { return true; }
    void OnControlAction(const std::string& /*sOutlet*/) {}
    // The poll ended the dialog, with OK.
    bool EndedItself(long* pResult) const;
    // The window's Cancel comes first: no poll ends the dialog after it.
    void StopPolling();
    bool IsPolling() const;

private:
    ZIDISource* m_pSource = nullptr;
    uint64_t m_nSourceID = 0;
    std::unique_ptr<GQBXTimerMessageObj> m_pTimerTarget;
    std::unique_ptr<GQBXTimer> m_pTimer;
    bool m_bEnded = false;
};
