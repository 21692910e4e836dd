#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/GQBXTimer.h"
#include "Sensors/SConflictMatch.h"
#include "Sensors/ZUZEChannelSource.h"

#include <cstdint>
#include <vector>

class GStdObject;
struct SSensorSetupConflict;

// No source and no channel.
inline constexpr ZUZEChannelSource kNoChannelSource{0, ~uint64_t(0)};
inline bool SameChannelSource(const ZUZEChannelSource& a, const ZUZEChannelSource& b)
{
    return a.m_nSourceID == b.m_nSourceID && a.m_nChannel == b.m_nChannel;
}

// The dialog's entry for one conflict match: its pop-ups' lists and where the user placed it.
struct SConflictMenus
{
    SConflictMatch m_Match;
    std::vector<cppstring> m_vSensorNames;
    std::vector<cppstring> m_vSensorIDs;
    cppstring m_sSelectedSensor;
    std::vector<cppstring> m_vChannelNames;
    std::vector<ZUZEChannelSource> m_vChannelSources;
    int64_t m_nChannelIndex = -1;
    bool m_bConnectable = false;
    bool m_bStale = false;
    bool m_bConnected = false;
    cppstring m_sConnectedID;
    ZUZEChannelSource m_ConnectedChannel = kNoChannelSource;
};

// The sensor-conflict dialog: runs while it is constructed. It places the document's missing sensors on
// free compatible channels by itself when it may; otherwise it lets the user place and connect them while
// it re-checks the hardware every second, and closes by itself once nothing is missing. The resolved
// matches go back into the record.
class GSensorConflictDialog : public GXPlatformDlg
{
public:
    static constexpr int kRecheckMs = 1000;
    static constexpr long kModalResponseOK = 1;
    static constexpr long kModalResponseAborted = -1001;

    GSensorConflictDialog(GStdObject* pOwner, SSensorSetupConflict* pConflict);
    // The sensor set-up is announced as changed, whatever the user decided.
    ~GSensorConflictDialog() override;

    bool IsResolved() const { return m_bResolved; }

    // The window is there: its controls are filled.
    void Initialize(GControlHost* pDialog);
    void OnHelp() override;
    void OnTimerFired() override;

    void Refresh();
    void OnMissingSensors();
    void OnInterfaceAndChannel();
    void OnSensorType();
    void OnConnect();
    void OnScanForCartwheel();
    void OnScanForTrekpadStream();
    // The wireless sensor chooser over the dialog's window.
    void OnScanForZipWireless();

    void AddConflict(const SConflictMatch& match);
    cppstring GetSensorPopup(const SConflictMatch& match, std::vector<cppstring>* pNames,
                             std::vector<cppstring>* pIDs);
    int64_t GetChannelPopup(const SConflictMatch& match, const cppstring& sIDName, std::vector<cppstring>* pNames,
                            std::vector<ZUZEChannelSource>* pSources);
    static cppstring GetSensorIDNameFromMenu(const SConflictMenus& entry);
    static cppstring GetSensorIDToUse(const SConflictMatch& match);
    bool TryToConnectSensors();
    void AcceptUserChanges();
    int64_t GetIndexOfNthMissingUnconnected(int64_t nRow) const;
    bool ValidateConflicts() const;
    void CopyAndClose();

    // -- Platform half. Runs the window modally: true when it ended with OK or was closed by the logic.
    bool OSRunDialog();
    // Orders the window out and aborts its modal run, which then answers true.
    void OSCloseDialog();
    void OSDestroy() {}
    // --

    std::vector<uint64_t> m_vOnlineSourceIDs;
    SSensorSetupConflict* m_pRecord = nullptr;
    bool m_bResolved = false;
    bool m_bInitialized = false;
    std::vector<SConflictMenus> m_vEntries;
    GQBXTimerMessageObj m_TimerTarget;
    GQBXTimer m_Timer;
    // The dialog closed itself.
    bool m_bClosed = false;
    // How the last modal run ended: 1 OK, 0 Cancel, -1001 aborted.
    long m_nModalResult = 0;
    // The dialog's platform window while it shows; none before.
    void* m_pDialogWindow = nullptr;

private:
    // The entry of the missing list's selected row; -1 for none.
    int64_t SelectedEntry() const;
};

// The window's orders for the dialog that runs it: each control's action, and the close it asked for.
class GSensorConflictDialogHost : public GModalDialogLogic
{
public:
    explicit GSensorConflictDialogHost(GSensorConflictDialog* pDialog) : m_pDialog(pDialog) {}
    void OnControlAction(const std::string& sOutlet) override;
    // OK never closes this dialog.
    bool OnOKButton() override { return false; }
    void OnCancelButton() override { m_pDialog->OnCancel(); }
    void OnHelpButton() override { m_pDialog->OnHelp(); }
    // A close by the logic aborts the modal run.
    bool EndedByAction(long* pResult) const override;

private:
    GSensorConflictDialog* m_pDialog;
};
