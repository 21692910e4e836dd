/*
 * Ties the controls of the manual-column definition tab to outlet names and declares the panel
 * that works on them through a shared SManualColumnMultiDlgOptions record.
 * GManualColumnOptsDlgHost drives the panel: it calls Initialize, then SetControls, and afterwards
 * sends control actions to the On... reactions. On OK the host calls GetControls first, and
 * Validate follows from GManualColumnOptsDlg::OnOK. The panel holds a plain pointer to the record,
 * so the record has to outlive the window.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SManualColumnMultiDlgOptions;

// The host recognises a control by comparing the outlet it receives with these IDs, so a string
// changed here must change in the window's layout too. Being inline, each constant is one object
// however many source files include the header.
inline const GControlID IDC_MANUAL_COLUMN_LONG_NAME = ControlIDForOutlet("mManualColumnLongName");
inline const GControlID IDC_MANUAL_COLUMN_SHORT_NAME = ControlIDForOutlet("mManualColumnShortName");
inline const GControlID IDC_MANUAL_COLUMN_UNITS = ControlIDForOutlet("mManualColumnUnits");
inline const GControlID IDC_MANUAL_COLUMN_SYMBOL1 = ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL1");
inline const GControlID IDC_MANUAL_COLUMN_SYMBOL2 = ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL2");
inline const GControlID IDC_MANUAL_COLUMN_SYMBOL3 = ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL3");
// Units can come from this pop-up or from the edit field above; the host sets the same m_bUnitsSet
// flag for both.
inline const GControlID IDC_MANUAL_COLUMN_UNITS_COMBO = ControlIDForOutlet("mManualColumnUnitsCombo");
inline const GControlID IDC_MANUAL_COLUMN_UNITS_LABEL = ControlIDForOutlet("mManualColumnUnitsTx");
inline const GControlID IDC_MANUAL_COLUMN_SENSOR_TEXT = ControlIDForOutlet("mManualColumnSensorIdText");
inline const GControlID IDC_MANUAL_COLUMN_IDENTIFY = ControlIDForOutlet("mManualColumnIdentify");
inline const GControlID IDC_MANUAL_COLUMN_LIVE_READOUTS = ControlIDForOutlet("mManualColumnShowLivereadouts");
inline const GControlID IDC_MANUAL_COLUMN_PROTECT = ControlIDForOutlet("mManualColumnProtectData");
inline const GControlID IDC_MANUAL_COLUMN_DATA_TYPE = ControlIDForOutlet("mManualColumnDataType");
inline const GControlID IDC_MANUAL_COLUMN_FORMAT = ControlIDForOutlet("mManualColumnTimeOfDayFormat");
inline const GControlID IDC_MANUAL_COLUMN_FORMAT_LABEL = ControlIDForOutlet("mManualColumnTimeOfDayFormatText");
inline const GControlID IDC_MANUAL_COLUMN_GENERATE = ControlIDForOutlet("mManualColumnGenerateColumn");
inline const GControlID IDC_MANUAL_COLUMN_GENERATE_TYPE = ControlIDForOutlet("mManualColumnGenerateType");
inline const GControlID IDC_MANUAL_COLUMN_LABEL1 = ControlIDForOutlet("mManualColumnControl1Text");
inline const GControlID IDC_MANUAL_COLUMN_LABEL2 = ControlIDForOutlet("mManualColumnControl2Text");
inline const GControlID IDC_MANUAL_COLUMN_LABEL3 = ControlIDForOutlet("mManualColumnControl3Text");
// The three numbered edit fields have fixed roles in the host: the first leads to OnStart, the
// second to OnEnd and the third to OnIncrement.
inline const GControlID IDC_MANUAL_COLUMN_EDIT1 = ControlIDForOutlet("mManualColumnControl1Edit");
inline const GControlID IDC_MANUAL_COLUMN_EDIT2 = ControlIDForOutlet("mManualColumnControl2Edit");
inline const GControlID IDC_MANUAL_COLUMN_EDIT3 = ControlIDForOutlet("mManualColumnControl3Edit");
inline const GControlID IDC_MANUAL_COLUMN_NAME_COMBO = ControlIDForOutlet("mManualColumnControl1Combo");
inline const GControlID IDC_MANUAL_COLUMN_NUMCELLS_TITLE = ControlIDForOutlet("mManualColumnNumcellsTitle");
inline const GControlID IDC_MANUAL_COLUMN_NUMCELLS = ControlIDForOutlet("mManualColumnNumcells");

// The definition tab of the manual-column dialog: names and units, data type and time-of-day format,
// protection, a sensor's live readout and identification, and the values a column is generated with.
class GManualColumnDefPanel : public GXPlatformDlg
{
public:
    ~GManualColumnDefPanel() override = default;

    // Has to run before SetControls; the host's constructor keeps that order.
    void Initialize(GControlHost* pDialog, SManualColumnMultiDlgOptions* pRecord);
    void SetControls() override;
    void GetControls() override;
    // The control to show and focus, or 0.
    GControlID Validate();
    void OnHelp() override;
    void HandleTextEditGetFocus(unsigned long nControlID) override;
    void HandleTextEditLoseFocus(unsigned long nControlID) override;

    // The reactions from here to OnFirstName take no arguments, because the host has already
    // matched the outlet to the control when it calls them.
    void OnGenerateColumn();
    void OnGenerateType();
    void OnStart();
    void OnEnd();
    void OnIncrement();
    void OnProtectData();
    // After this call the host reads and refills the options tab, since that tab's precision
    // controls depend on the data type.
    void OnDataType();
    void OnFormat();
    void OnIdentify();
    void OnFirstName();

    void SetControlTimeOfDayFormat(bool bUseDefault);
    void HideShowGenerateControls(bool bUseRecord);
    void EnableGeneratedParameters();
    void CalculateNumberOfCells();

    // Borrowed from the caller and shared with the dialog and its host, which read
    // m_bEditingExisting from the same record.
    SManualColumnMultiDlgOptions* m_pRecord = nullptr;
    // The data type of each entry of the data-type pop-up.
    std::vector<int32_t> m_vDataTypes;

private:
    bool IsGenerating() const;
    bool IsIdentifyAllowed() const;
    int32_t Selection(GControlID nID) const;
    // A field's number; NaN for text that is not one, so that the check names the field.
    double FieldNumber(GControlID nID) const;
    GControlID SymbolButtonOf(GControlID nField) const;
    bool CountOfCellsIsAccepted() const;
};
