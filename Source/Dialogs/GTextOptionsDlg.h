#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUITextDlgOptions;

inline const GControlID IDC_TEXT_OPTIONS_LEFT = ControlIDForOutlet("mTextOptionsLeft");
inline const GControlID IDC_TEXT_OPTIONS_CENTER = ControlIDForOutlet("mTextOptionsCenter");
inline const GControlID IDC_TEXT_OPTIONS_RIGHT = ControlIDForOutlet("mTextOptionsRight");
inline const GControlID IDC_TEXT_OPTIONS_FONT = ControlIDForOutlet("mTextOptionsFont");
inline const GControlID IDC_TEXT_OPTIONS_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");
inline const GControlID IDC_TEXT_OPTIONS_COLOR_COMBO_BACK = ControlIDForOutlet("mTextOptionsColorComboBack");
inline const GControlID IDC_TEXT_OPTIONS_COLOR_PICKER_BACK =
    ControlIDForOutlet("mTextOptionsColorPickerBack");
inline const GControlID IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE = ControlIDForOutlet("mTextOptionsMakeAllVisible");

// The justification, font, background and make-all-text-visible option of one or several text objects.
// A value the objects differ in shows no value and stays each object's own unless the user touches it.
class GTextOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUITextDlgOptions* pRecord);
    void OnLeft();
    void OnCenter();
    void OnRight();
    void OnFontNames();
    void OnColorPickerBackground();
    void OnColorComboBackground();
    void OnMakeAllVisible();
    bool OnOK() override;
    void OnHelp() override;

    void OnControlAction(const std::string& sOutlet);

    // -- Shared with the text annotation dialog.
    // Radios of the group turned on and off by the justification (0 left, 1 centre, 2 right).
    static void SetJustification(GControlHost* pDialog, const std::vector<GControlID>& vGroup,
                                 int32_t nJustification);
    // The justification of the radio that is on; false when none is.
    static bool GetJustification(GControlHost* pDialog, const std::vector<GControlID>& vGroup,
                                 int32_t* pJustification);
    // Every font of the system, the name selected when known; the font button handed the same.
    static void SetFont(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID, bool bKnown,
                        const cppstring& sName);
    // The pop-up's text; the font button read back as well.
    static cppstring GetFont(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID);
    // A known colour in the well with its entry selected, a transparent one as the transparent entry over
    // standard colour 44; an unknown one selects nothing.
    static void SetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID,
                         bool bWithTransparent, bool bKnown, const SColor& color, bool bTransparent);

    SGUITextDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vJustificationGroup;
};

class GTextOptionsDlgHost : public GModalDialogLogic
{
public:
    GTextOptionsDlgHost(GControlHost* pWindow, SGUITextDlgOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GTextOptionsDlg m_Dialog;
};
