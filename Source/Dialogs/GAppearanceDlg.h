#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SAppearance;

inline const GControlID IDC_APPEARANCE_FONT = ControlIDForOutlet("mAppearanceFont");
inline const GControlID IDC_APPEARANCE_SIZE = ControlIDForOutlet("mAppearanceSize");
inline const GControlID IDC_APPEARANCE_BOLD = ControlIDForOutlet("mAppearanceBold");
inline const GControlID IDC_APPEARANCE_ITALIC = ControlIDForOutlet("mAppearanceItalic");
inline const GControlID IDC_APPEARANCE_UNDERLINE = ControlIDForOutlet("mAppearanceUnderline");
inline const GControlID IDC_APPEARANCE_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");
inline const GControlID IDC_APPEARANCE_COLOR_COMBO = ControlIDForOutlet("mAppearanceColorCombo");
inline const GControlID IDC_APPEARANCE_COLOR_PICKER = ControlIDForOutlet("mAppearanceColorPicker");
inline const GControlID IDC_APPEARANCE_COLOR_COMBO_BACK = ControlIDForOutlet("mAppearanceColorComboBack");
inline const GControlID IDC_APPEARANCE_COLOR_PICKER_BACK = ControlIDForOutlet("mAppearanceColorPickerBack");

// The font, size, styles and colours of a helper's text box. The record's own kind, not the layout the
// dialog was opened in, decides which controls are filled and read: 0 all, 1 all but the styles, 2 the
// font, size and text colour only.
class GAppearanceDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SAppearance* pRecord);
    void OnFontNames();
    void OnFontSize();
    void OnColorPicker();
    void OnColorCombo();
    void OnColorPickerBackground();
    void OnColorComboBackground();
    void OnBold();
    void OnItalic();
    void OnUnderline();
    bool OnOK() override;
    // This dialog has no help page.
    void OnHelp() override {}

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    // The controls each of the three layouts holds. Every layout holds all the controls of the record
    // kinds it serves: the helpers open the simplest layout with records of kind 1, so that one carries
    // the background pop-up and well too (without them a transparent box would read back opaque).
    static std::vector<GControlID> LayoutControls(int32_t nLayoutType);

    SAppearance* m_pRecord = nullptr;
};
