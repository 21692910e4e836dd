#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/GColumnOptionsPanel.h"
#include "Dialogs/GDataSetsPanel.h"
#include "Dialogs/GManualColumnDefPanel.h"

struct SManualColumnMultiDlgOptions;

// The manual-column dialog: checks the definition, options and (for a new column) data-sets tabs on OK.
class GManualColumnOptsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kTabDefinition = 0;
    static constexpr int32_t kTabOptions = 1;
    static constexpr int32_t kTabDataSets = 2;

    ~GManualColumnOptsDlg() override = default;
    void Initialize(GControlHost* pDialog, SManualColumnMultiDlgOptions* pRecord, GManualColumnDefPanel* pDefinition,
                    GColumnOptionsPanel* pOptions, GDataSetsPanel* pDataSets);
    bool OnOK() override;
    void OnHelp() override;

    SManualColumnMultiDlgOptions* m_pRecord = nullptr;
    GManualColumnDefPanel* m_pDefinition = nullptr;
    GColumnOptionsPanel* m_pOptions = nullptr;
    // None while existing columns are edited.
    GDataSetsPanel* m_pDataSets = nullptr;
};

// The window's orders: the three tabs on the one record (the data-sets tab only for a new column), each
// control to its tab's reaction, and every tab read before OK.
class GManualColumnOptsDlgHost : public GModalDialogLogic
{
public:
    static constexpr const char* kDataSetsTabID = "mDataSetsTab";

    GManualColumnOptsDlgHost(GControlHost* pWindow, SManualColumnMultiDlgOptions* pRecord);
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GManualColumnOptsDlg m_Dialog;
    GManualColumnDefPanel m_Definition;
    GColumnOptionsPanel m_Options;
    GDataSetsPanel m_DataSets;

private:
    GControlHost* m_pWindow;
    SManualColumnMultiDlgOptions* m_pRecord;
};
