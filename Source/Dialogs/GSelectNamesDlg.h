#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SSelectNamesOptions;

// Picks one or several names from a list shown eight rows at a time.
class GSelectNamesDlg : public GXPlatformDlg
{
public:
    static constexpr uint64_t kRows = 8;

    ~GSelectNamesDlg() override = default;

    void Initialize(GControlHost* pDialog, SSelectNamesOptions* pRecord);
    void Refresh();
    void OnClickItem(uint64_t nRow);
    void OnScroll();
    void OnHiddenButton();
    bool OnOK() override;
    void OnHelp() override;

    SSelectNamesOptions* m_pRecord = nullptr;
    std::vector<bool> m_vChosen;
    std::vector<GControlID> m_vRowIDs;
    uint64_t m_nScrollOffset = 0;
    // Set when the extra button ended the dialog.
    bool m_bEndedByHiddenButton = false;
};

// The window's orders: each row's click, the scroll bar and the extra button.
class GSelectNamesDlgHost : public GModalDialogLogic
{
public:
    GSelectNamesDlgHost(GControlHost* pWindow, SSelectNamesOptions* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    bool EndedByAction(long* pResult) const override;

    GSelectNamesDlg m_Dialog;
};
