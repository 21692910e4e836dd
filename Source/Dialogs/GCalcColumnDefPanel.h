/*
 * Declares the control identifiers and the panel class for defining a calculated column. The
 * identifiers are made from outlet names, which lets the dialog's host match an incoming outlet
 * against them and hand the action to one of the On... methods. Its host calls Initialize first,
 * then SetControls, and calls GetControls when OK is pressed, before the dialog runs Validate.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SCalcColumnMultiDlgOptions;

// Being inline, these constants are one object each across the program, however many sources
// include the header.
inline const GControlID IDC_CALC_COLUMN_NAME = ControlIDForOutlet("mCalculatedColumnName");
inline const GControlID IDC_CALC_COLUMN_SHORT_NAME = ControlIDForOutlet("mCalculatedColumnShortName");
inline const GControlID IDC_CALC_COLUMN_UNITS = ControlIDForOutlet("mCalculatedColumnUnits");
inline const GControlID IDC_CALC_COLUMN_FORMULA = ControlIDForOutlet("mCalculatedColumnFormula");
inline const GControlID IDC_CALC_COLUMN_FUNCTIONS = ControlIDForOutlet("mCalculatedColumnFunctions");
inline const GControlID IDC_CALC_COLUMN_COLUMNS = ControlIDForOutlet("mCalculatedColumnColumns");
inline const GControlID IDC_CALC_COLUMN_CONSTANTS = ControlIDForOutlet("mCalculatedColumnConstants");
inline const GControlID IDC_CALC_COLUMN_LIVE_READOUTS = ControlIDForOutlet("mCalcColumnShowLivereadouts");
inline const GControlID IDC_CALC_COLUMN_DEST_LABEL = ControlIDForOutlet("mCalcColumnDestDatasetLabel");
inline const GControlID IDC_CALC_COLUMN_DEST_NAME = ControlIDForOutlet("mCalcColumnDestDatasetName");
inline const GControlID IDC_CALC_COLUMN_ADD_TO_ALL = ControlIDForOutlet("mAddToAllSimilarDatasets");

// The definition tab of the calculated-column dialog: names, units, the formula with its menus of
// functions, columns and constants, live readouts and, for a new column, the data set that gets it.
class GCalcColumnDefPanel : public GXPlatformDlg
{
public:
    ~GCalcColumnDefPanel() override = default;

    // Must come before the other calls, because m_pRecord is null until a record has been handed
    // over.
    void Initialize(GControlHost* pDialog, SCalcColumnMultiDlgOptions* pRecord);
    void SetControls() override;
    void GetControls() override;
    // The field to fix, or 0.
    GControlID Validate();
    void OnHelp() override;
    std::vector<uint64_t> GetDataSetIDs() const;

    void OnCalculatedColumnName();
    void OnCalculatedColumnShortName();
    void OnCalculatedColumnUnits();
    void OnCalculatedColumnFormula();
    void OnDestinationDataSet();
    void OnClickFunctionsPulldown();
    // nEntry counts from 0 and leaves out the menu's header items, as FloatingMenuEntryIndex
    // returns it; the host does not call this for a header.
    void OnSelectFunctionFromPulldown(int32_t nEntry);
    void OnClickColumnsPulldown();
    void OnSelectColumnFromPulldown(int32_t nEntry);
    void OnClickConstantsPulldown();
    void OnSelectConstantFromPulldown(int32_t nEntry);

    // Not owned: the defaulted destructor leaves the record alone, so it has to outlive the panel.
    SCalcColumnMultiDlgOptions* m_pRecord = nullptr;

private:
    std::vector<cppstring> FunctionEntries(std::vector<uint64_t>* pIndices) const;
    std::vector<cppstring> MenuColumnNames() const;
    void FocusFormula();
};
