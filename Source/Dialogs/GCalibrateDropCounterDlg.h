/*
 * Ties a dialog that works on the caller's SDropCalib record to a modal host: the host's
 * constructor hands its window and the record to the dialog it contains, and its OK, Cancel and
 * Help buttons are passed on to that dialog.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/GQBXTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDropCalib;
class GQBXTimerMessageObj;

// The drops per mL of a drop counter, typed or counted from real drops while a measured volume runs out.
class GCalibrateDropCounterDlg : public GXPlatformDlg
{
public:
    static constexpr int kCountTickMs = 100;

    GCalibrateDropCounterDlg();
    // Must be defined where GQBXTimerMessageObj is a complete type, because the unique_ptr below
    // deletes one and this header only declares the class.
    ~GCalibrateDropCounterDlg() override;

    void Initialize(GControlHost* pDialog, SDropCalib* pRecord);
    void EnableControls();
    double ComputeDropsPerML();
    void UpdateReportStrings();
    void OnManual();
    void OnAutomatic();
    void OnStart();
    void OnEditDPML();
    void OnTimerFired() override;
    bool OnOK() override;
    void OnHelp() override;
    void OnCancel() override;

    SDropCalib* m_pRecord = nullptr;
    std::vector<GControlID> m_vRadioGroup;
    uint64_t m_nDropCount = 0;
    // Declared before m_Timer, so it is destroyed after it: members go in reverse order of
    // declaration.
    std::unique_ptr<GQBXTimerMessageObj> m_pTimerTarget;
    GQBXTimer m_Timer;

private:
    void StopCounting();
    bool m_bCounting = false;
};

class GCalibrateDropCounterDlgHost : public GModalDialogLogic
{
public:
    GCalibrateDropCounterDlgHost(GControlHost* pWindow, SDropCalib* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GCalibrateDropCounterDlg m_Dialog;
};
