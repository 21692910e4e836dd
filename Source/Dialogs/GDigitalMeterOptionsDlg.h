#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUIDigitalMeterDlgOptions;

// The options of one or several digital meters: the column and its short name, the font, the
// background, black text and the alarm. A box the meters differ in shows mixed and stays so unless
// clicked; a pop-up they differ in shows nothing, and OK with nothing chosen leaves each meter its own.
class GDigitalMeterOptionsDlg : public GXPlatformDlg
{
public:
    GDigitalMeterOptionsDlg() = default;
    ~GDigitalMeterOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIDigitalMeterDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void OnSelchangeColumnName();
    void OnShortName();
    void OnMeterOptionsBold();
    void OnMeterOptionsItalic();
    void OnMeterOptionsBlackText();
    void OnMeterOptionsAlertSound();
    void OnEnableAlarm();
    void OnMeterOptionsAlarmAbove();
    void OnMeterOptionsAlarmBelow();
    void OnColorPickerBackground();
    void OnSelchangeColorComboBackground();
    void OnSelchangeFontName() {}
    void EnableAlarmControls();

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIDigitalMeterDlgOptions* m_pRecord = nullptr;
    // The alarm's direction: above, then below.
    std::vector<GControlID> m_vDirectionGroup;
};
