#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/SMathConstant.h"

#include <string>

struct SGUIConstantDlgOptions;

inline const GControlID IDC_PARAMETER_CONTROL_COMBO = ControlIDForOutlet("mParameterControlCombo");
inline const GControlID IDC_PARAMETER_CONTROL_VALUE_ED = ControlIDForOutlet("mParameterControlValueEdit");
inline const GControlID IDC_PARAMETER_CONTROL_PLACES_COMBO =
    ControlIDForOutlet("mParameterControlPlacesCombo");
inline const GControlID IDC_PARAMETER_CONTROL_INCREMENT_ED =
    ControlIDForOutlet("mParameterControlIncrementEdit");
inline const GControlID IDC_PARAMETER_CONTROL_EDIT_CONSTANTS =
    ControlIDForOutlet("mParameterControlEditConstantsButton");
inline const GControlID IDC_PARAMETER_CONTROL_FONT = ControlIDForOutlet("mParameterControlFont");
inline const GControlID IDC_PARAMETER_CONTROL_BOLD = ControlIDForOutlet("mParameterControlBold");
inline const GControlID IDC_PARAMETER_CONTROL_ITALIC = ControlIDForOutlet("mParameterControlItalic");
inline const GControlID IDC_PARAMETER_CONTROL_COLOR_COMBO = ControlIDForOutlet("mParameterControlColorCombo");
inline const GControlID IDC_PARAMETER_CONTROL_COLOR_PICKER =
    ControlIDForOutlet("mParameterControlColorPicker");
inline const GControlID IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO =
    ControlIDForOutlet("mParameterControlBackcolorCombo");
inline const GControlID IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER =
    ControlIDForOutlet("mParameterControlBackcolorPicker");
inline const GControlID IDC_PARAMETER_CONTROL_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");

// The options of one or several parameter controls: the constant shown, with its value, places and
// increment edited on a working copy that reaches the document only on OK (or through the constants
// editor, each as an undo step of its own), and the font and colours of the controls.
class GConstantOptsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 119;
    static constexpr int32_t kPlacesChoices = 10;

    GConstantOptsDlg() = default;
    ~GConstantOptsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIConstantDlgOptions* pRecord);
    void BuildConstantCombo();
    void EnableValuePlacesInc();
    void OnConstantCombo();
    void OnValue();
    void OnPlaces();
    void OnIncrement();
    void OnEditConstants();
    void OnFont();
    void OnBold();
    void OnItalic();
    void OnColorPicker();
    void OnColorCombo();
    void OnBackColorPicker();
    void OnBackColorCombo();
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIConstantDlgOptions* m_pRecord = nullptr;
    SMathConstant m_Constant;
};
