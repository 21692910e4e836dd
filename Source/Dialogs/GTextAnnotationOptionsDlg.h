#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUITextAnnotationDlgOptions;

inline const GControlID IDC_TEXTANNOTATION_LEFT = ControlIDForOutlet("mTextannotationLeft");
inline const GControlID IDC_TEXTANNOTATION_CENTER = ControlIDForOutlet("mTextannotationCenter");
inline const GControlID IDC_TEXTANNOTATION_RIGHT = ControlIDForOutlet("mTextannotationRight");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_FONT = ControlIDForOutlet("mTextannotationOptionsFont");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK =
    ControlIDForOutlet("mTextannotationOptionsColorComboBack");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK =
    ControlIDForOutlet("mTextannotationOptionsColorPickerBack");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO =
    ControlIDForOutlet("mTextannotationOptionsEdgeColorCombo");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER =
    ControlIDForOutlet("mTextannotationOptionsEdgeColorPicker");
inline const GControlID IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS =
    ControlIDForOutlet("mTextannotationOptionsEdgeThickness");
inline const GControlID IDC_TEXTANNOTATION_SHOW_EDGE = ControlIDForOutlet("mTextannotationShowEdge");
inline const GControlID IDC_TEXTANNOTATION_ARROWHEADS = ControlIDForOutlet("mTextannotationArrowheads");
inline const GControlID IDC_TEXTANNOTATION_RIGHT_YAXIS = ControlIDForOutlet("mTextannotationRightYaxis");
inline const GControlID IDC_TEXTANNOTATION_POINTER_TYPE = ControlIDForOutlet("mTextannotationPointerType");

// The text attributes of one or several text annotations, with their edge, the number and kind of their
// arrowheads and the axis the arrowheads are measured on. A value the annotations differ in shows no
// value and stays each one's own unless the user sets it.
class GTextAnnotationOptionsDlg : public GXPlatformDlg
{
public:
    // The edge thickness pop-up's entries: entry n is n points, the first a hairline.
    static constexpr int32_t kNumEdgeThicknesses = 7;
    // The arrowhead pop-up lists 0 to this count.
    static constexpr uint64_t kMaxArrowheads = 9;

    void Initialize(GControlHost* pDialog, SGUITextAnnotationDlgOptions* pRecord);
    void OnJustificationLeft();
    void OnJustificationCenter();
    void OnJustificationRight();
    void OnColorPickerBackground();
    void OnColorComboBackground();
    void OnBorderColorPicker();
    void OnBorderColorCombo();
    void OnShowBorder();
    void OnRightYAxis();
    bool OnOK() override;
    void OnHelp() override;

    // The thickness, arrowhead and pointer pop-ups have no action: they are read on OK.
    void OnControlAction(const std::string& sOutlet);

    SGUITextAnnotationDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vJustificationGroup;
};

class GTextAnnotationOptionsDlgHost : public GModalDialogLogic
{
public:
    GTextAnnotationOptionsDlgHost(GControlHost* pWindow, SGUITextAnnotationDlgOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GTextAnnotationOptionsDlg m_Dialog;
};
