#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/GCalcColumnDefPanel.h"
#include "Dialogs/GColumnOptionsPanel.h"

struct SCalcColumnMultiDlgOptions;

// The calculated-column dialog: checks the definition tab, then the options tab, on OK.
class GCalcColumnOptsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kTabDefinition = 0;
    static constexpr int32_t kTabOptions = 1;

    ~GCalcColumnOptsDlg() override = default;
    void Initialize(GControlHost* pDialog, SCalcColumnMultiDlgOptions* pRecord, GCalcColumnDefPanel* pDefinition,
                    GColumnOptionsPanel* pOptions);
    bool OnOK() override;
    void OnHelp() override;

    SCalcColumnMultiDlgOptions* m_pRecord = nullptr;
    GCalcColumnDefPanel* m_pDefinition = nullptr;
    GColumnOptionsPanel* m_pOptions = nullptr;
};

// The window's orders: the title, both tabs on the one record, each control to its tab's reaction, the
// pull-downs' menus built on a click and their entries chosen, and both tabs read before OK.
class GCalcColumnOptsDlgHost : public GModalDialogLogic
{
public:
    GCalcColumnOptsDlgHost(GControlHost* pWindow, SCalcColumnMultiDlgOptions* pRecord);
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GCalcColumnOptsDlg m_Dialog;
    GCalcColumnDefPanel m_Definition;
    GColumnOptionsPanel m_Options;

private:
    GControlHost* m_pWindow;
};

// A floating menu's chosen item as the entry index its owner counts: headers have none (-1).
int32_t FloatingMenuEntryIndex(GControlHost* pWindow, GControlID nPopupID);
