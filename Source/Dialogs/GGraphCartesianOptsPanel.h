#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SGraphCartesianOptions;

// The graph page of the Cartesian graph options dialog: the drawing options as mixed-capable boxes, the
// title, its colour and the tick styles and colours. A handler marks what the user touched; GetControls
// reads the values.
class GGraphCartesianOptsPanel : public GXPlatformDlg
{
public:
    GGraphCartesianOptsPanel() = default;
    ~GGraphCartesianOptsPanel() override = default;

    void Initialize(GControlHost* pDialog, SGraphCartesianOptions* pRecord);
    void SetControls() override;
    void GetControls() override;
    void OnHelp() override;

    void OnInterpolate();
    void OnShowCursorStatus();
    void OnShowLegend();
    void OnShowTraceErrorBars();
    void OnShowBaseErrorBars();
    void OnShowPointProtectors();
    void OnConnectingLines();
    void OnAddNewData();
    void OnDrawRainbow();
    void OnShowUncertaintyBoxes();
    void OnBarGraph();
    void OnTitle();
    void OnTitleColorCombo();
    void OnMajorTickColorCombo();
    void OnMinorTickColorCombo();
    void OnTitleColorPicker();
    void OnMajorTickColorPicker();
    void OnMinorTickColorPicker();

    // Runs the handler of the control's outlet; false when the outlet is none of this page's.
    bool OnControlAction(const std::string& sOutlet);

    SGraphCartesianOptions* m_pRecord = nullptr;

private:
    void Click(GControlID nID, bool* pKnown);
};
