#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SDataSetOptions;

inline const GControlID IDC_DATASET_OPTIONS_NAME = ControlIDForOutlet("mDatasetOptionsName");
inline const GControlID IDC_DATASET_OPTIONS_COMMENTS = ControlIDForOutlet("mDatasetOptionsComments");
inline const GControlID IDC_DATASET_OPTIONS_COLLECTION_TIME = ControlIDForOutlet("mDatasetOptionsCollectionTime");
inline const GControlID IDC_DATASET_OPTIONS_COLLECTION_TIME_STATIC =
    ControlIDForOutlet("mDatasetOptionsCollectionTimeStatic");
inline const GControlID IDC_DATASET_OPTIONS_SOURCE_NAME = ControlIDForOutlet("mDatasetOptionsSourceName");
inline const GControlID IDC_DATASET_OPTIONS_SOURCE_NAME_STATIC = ControlIDForOutlet("mDatasetOptionsSourceNameStatic");
inline const GControlID IDC_DATASET_OPTIONS_HIDE = ControlIDForOutlet("mDatasetOptionsHide");

// A data set's name, comments and hidden state, with when and from which source it was collected.
class GDataSetOptionsDlg : public GXPlatformDlg
{
public:
    ~GDataSetOptionsDlg() override = default;
    void Initialize(GControlHost* pDialog, SDataSetOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    SDataSetOptions* m_pRecord = nullptr;
};

// The window's orders: nothing but OK, Cancel and Help; the fields are read on OK.
class GDataSetOptionsDlgHost : public GModalDialogLogic
{
public:
    GDataSetOptionsDlgHost(GControlHost* pWindow, SDataSetOptions* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& /*sOutlet*/) override {}
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GDataSetOptionsDlg m_Dialog;
};
