#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SColumnOptions;
struct SDataSets;

inline const GControlID IDC_DATASETS_BROWSER = ControlIDForOutlet("mDataSetsDataBrowser");
inline const GControlID IDC_DATASETS_ADD_TO_NEW = ControlIDForOutlet("mDatasetsAddToNew");
inline const GControlID IDC_DATASETS_NEW_NAME = ControlIDForOutlet("mDatasetsNewDatasetName");
inline const GControlID IDC_DATASETS_INSTRUCTIONS = ControlIDForOutlet("mDataSetsInstructions");

// The data-sets tab of the manual-column dialog: the data sets that get a new column, or a new one.
class GDataSetsPanel : public GXPlatformDlg
{
public:
    ~GDataSetsPanel() override = default;

    void Initialize(GControlHost* pDialog, SDataSets* pRecord, SColumnOptions* pColumnOptions);
    void SetControls() override;
    void GetControls() override;
    // The control to show and focus, or 0.
    GControlID Validate();
    void OnHelp() override;
    void EnableNewDataSetName();

    SDataSets* m_pRecord = nullptr;
    SColumnOptions* m_pColumnOptions = nullptr;
    std::vector<uint64_t> m_vOfferedIDs;
};
