#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SFileSettings;

inline const GControlID IDC_FILESETTINGS_DEGREES = ControlIDForOutlet("mDegrees");
inline const GControlID IDC_FILESETTINGS_RADIANS = ControlIDForOutlet("mRadians");
inline const GControlID IDC_FILESETTINGS_DERIVATIVE = ControlIDForOutlet("mDerivative");
inline const GControlID IDC_FILESETTINGS_SMOOTHING = ControlIDForOutlet("mSmoothing");
inline const GControlID IDC_FILESETTINGS_SHOW_ZERO = ControlIDForOutlet("mFileSettingsShowZero");
inline const GControlID IDC_FILESETTINGS_SHOW_DATA_MARK = ControlIDForOutlet("mFileSettingsShowDataMark");
inline const GControlID IDC_FILESETTINGS_SHOW_SENSOR_CONFLICT =
    ControlIDForOutlet("mFileSettingsShowSensorConflict");
inline const GControlID IDC_FILESETTINGS_SHOW_GRAPH_MATCH = ControlIDForOutlet("mShowGraphMatch");
inline const GControlID IDC_FILESETTINGS_GRAPH_MATCH_CONSTANT = ControlIDForOutlet("mGraphMatchConstant");
inline const GControlID IDC_FILESETTINGS_GRAPH_MATCH_LINEAR = ControlIDForOutlet("mGraphMatchLinear");
inline const GControlID IDC_FILESETTINGS_GRAPH_MATCH_QUADRATIC = ControlIDForOutlet("mGraphMatchQuadratic");
inline const GControlID IDC_FILESETTINGS_GRAPH_MATCH_SECTIONS = ControlIDForOutlet("mGraphMatchNumSections");
inline const GControlID IDC_FILESETTINGS_NEW_FILE_WARNING = ControlIDForOutlet("mFileSettingsNewFileWarning");

// The document's file settings: angle unit, point counts, toolbar switches and graph matching, with a
// warning when a later build saved the document. Writes the caller's record only on OK.
class GFileSettingsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 40;

    void Initialize(GControlHost* pDialog, SFileSettings* pRecord);
    // The graph types and sections are enabled exactly while graph matching is shown.
    void OnShowGraphMatch();
    void OnDegreesOrRadians(GControlID nChosen);
    bool OnOK() override;
    void OnHelp() override;

    // Graph matching shown needs at least one kind of section; refused with a message otherwise.
    static bool ValidateFileSettings(const SFileSettings& settings);

    SFileSettings* m_pRecord = nullptr;
    std::vector<GControlID> m_vAngleGroup;
};

class GFileSettingsDlgHost : public GModalDialogLogic
{
public:
    GFileSettingsDlgHost(GControlHost* pWindow, SFileSettings* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GFileSettingsDlg m_Dialog;
};
