#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "OlderInterfaces/GTIImport.h"

#include <vector>

class GQBXTimer;

class GQBXTimerMessageObj;

inline const GControlID IDC_TI_IMPORT_REFRESH = ControlIDForOutlet("mTiImportRefresh");
inline const GControlID IDC_TI_CATALOG_LISTS = ControlIDForOutlet("mTiCatalogLists");
inline const GControlID IDC_TI_IMPORT_PORT = ControlIDForOutlet("mTiImportPort");
inline const GControlID IDC_TI_IMPORT_BLACK_LINK = ControlIDForOutlet("mTiImportBlackLink");
inline const GControlID IDC_TI_IMPORT_GREY = ControlIDForOutlet("mTiImportGrey");
inline const GControlID IDC_TI_IMPORT_SAVED_EXPERIMENTS = ControlIDForOutlet("mTiImportScanForSavedExperiments");
inline const GControlID IDC_TI_IMPORT_STATUS = ControlIDForOutlet("mTiImportStatus");
inline const GControlID IDC_TI_IMPORT_MODEL = ControlIDForOutlet("mTiImportModel");

// The import's dialog: the port and cable, the scan, the calculator's catalogue with a separator row per
// kind that selects or clears its whole section, and the items chosen into the record on OK.
class GTIImportDlg : public GXPlatformDlg
{
public:
    ~GTIImportDlg() override;

    void Initialize(GControlHost* pDialog, STIImport* pRecord);
    void SetPortAndCable();
    void SetDialogStrings();
    void GetPortAndCable();
    void OnTIImportRefresh();
    void OnSelchangeTIImportPort();
    void OnTIImportBlackLink() { OnCableChange(); }
    void OnTIImportGrey() { OnCableChange(); }
    // The row the list reports as clicked is read from the list; a platform half that knows it passes it.
    void OnSelchangeTICatalogLists();
    void OnSelchangeTICatalogLists(int32_t nReportedRow);
    void OnTimerFired() override;
    bool OnOK() override;
    void OnHelp() override;

    static constexpr int kPollIntervalMs = 1280;

    const STIDisplayList& DisplayList() const { return m_Display; }
    bool IsPolling() const { return m_bPolling; }

private:
    bool IsOlderInterface() const;
    void OnCableChange();
    void ForgetSource();
    void FillCatalog();
    void StopTimer();
    void SetStatus(const wchar_t* pKey);
    // The first row of each section (its separator) and the section's row count with it.
    size_t ListSectionRows() const;
    size_t DataTableSectionRows() const;
    size_t SavedExperimentSectionRows() const;
    void ToggleSection(size_t nFirst, size_t nRows);

    STIImport* m_pRecord = nullptr;
    STIDisplayList m_Display;
    std::vector<cppstring> m_vPortNames;
    std::vector<int32_t> m_vPortClasses;
    GQBXTimerMessageObj* m_pMessageTarget = nullptr;
    GQBXTimer* m_pTimer = nullptr;
    bool m_bPolling = false;
};

// The window's orders: the scan button, the port pop-up, the two cable buttons and a click in the catalogue
// reach their reactions; the saved-experiments box is read when it is used. A list tells only its
// selection, so the row a click reports is the one that joined it.
class GTIImportDlgHost : public GModalDialogLogic
{
public:
    GTIImportDlgHost(GControlHost* pWindow, STIImport* pRecord);
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GTIImportDlg m_Dialog;

private:
    std::vector<int32_t> CatalogSelection() const;
    std::vector<int32_t> m_vSelection;
};
