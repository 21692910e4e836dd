#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <string>

struct SCenterOfMassSettings;

// The centre-of-mass settings: which series a linkage combines, with their masses, the masses' units
// and places, the linkage's name, and deleting it. Six rows of controls scroll over the series list.
class GCenterOfMassSettingsDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kRows = 6;

    GCenterOfMassSettingsDlg();
    ~GCenterOfMassSettingsDlg() override = default;

    // Runs the dialog modally on the record; true when it ended with OK (also after a confirmed delete).
    static bool OSInvoke(SCenterOfMassSettings* pRecord);

    void Initialize(SCenterOfMassSettings* pRecord, GControlHost* pDialog);
    void OnCheck(std::size_t nRow);
    void OnScroll();
    void OnNumPlaces();
    void OnUnitsText();
    void OnName();
    // True when the user confirmed: the dialog then ends with OK.
    bool OnDelete();
    bool OnOK() override;
    void OnHelp() override;

    void RefreshFakeyTable();
    void GrabValuesFromControls();

    SCenterOfMassSettings* m_pRecord = nullptr;
    uint64_t m_nFirstVisibleRow = 0;
    std::array<GControlID, kRows> m_vCheckIDs;
    std::array<GControlID, kRows> m_vMassIDs;
    std::array<GControlID, kRows> m_vUnitsIDs;
};

// The window's orders: each control's action reaches its handler; a confirmed delete ends with OK.
class GCenterOfMassSettingsDlgHost : public GModalDialogLogic
{
public:
    GCenterOfMassSettingsDlgHost(GControlHost* pWindow, SCenterOfMassSettings* pRecord)
    {
        m_Dialog.Initialize(pRecord, pWindow);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    bool EndedByAction(long* pResult) const override;

    GCenterOfMassSettingsDlg m_Dialog;

private:
    bool m_bEnded = false;
};
