#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SGUIOvalAndRectDlgOptions;

inline const GControlID IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO =
    ControlIDForOutlet("mOvalRectOptionsContentColorCombo");
inline const GControlID IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER =
    ControlIDForOutlet("mOvalRectOptionsContentColorPicker");
inline const GControlID IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO =
    ControlIDForOutlet("mOvalRectOptionsEdgeColorCombo");
inline const GControlID IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER =
    ControlIDForOutlet("mOvalRectOptionsEdgeColorPicker");
inline const GControlID IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS =
    ControlIDForOutlet("mOvalAndRectOptionsEdgeThickness");

// The options of one or several ovals or rectangles: fill colour or transparent, edge colour and edge
// thickness. A value the shapes differ in shows nothing and stays each shape's own unless touched.
class GOvalAndRectOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUIOvalAndRectDlgOptions* pRecord);
    void OnContentColorPicker();
    void OnContentColorCombo();
    void OnEdgeColorPicker();
    void OnEdgeColorCombo();
    void OnThickness();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

    // The thickness entries: "IDSX_HAIRLINE_THICKNESS" and the six keys after it; entry n is n points.
    static constexpr int32_t kThicknessEntries = 7;

private:
    SGUIOvalAndRectDlgOptions* m_pRecord = nullptr;
};
