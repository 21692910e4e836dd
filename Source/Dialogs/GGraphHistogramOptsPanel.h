#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SGUIGraphHistogramMultiDlgOptions;

// The graph page of the histogram options dialog: title and its colour, legend, add-new-data, tick
// styles and colours. Touched values are marked by the handlers; GetControls reads the values.
class GGraphHistogramOptsPanel : public GXPlatformDlg
{
public:
    GGraphHistogramOptsPanel() = default;
    ~GGraphHistogramOptsPanel() override = default;

    void Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord);
    void SetControls() override;
    void GetControls() override;

    void OnTitle();
    void OnTitleColorCombo();
    void OnTitleColorPicker();
    void OnMajorTickColorCombo();
    void OnMajorTickColorPicker();
    void OnMinorTickColorCombo();
    void OnMinorTickColorPicker();
    void OnShowLegend();
    void OnAddNewData();
    // Runs the handler of the control's outlet; false when the outlet is none of this page's.
    bool OnControlAction(const std::string& sOutlet);

    SGUIGraphHistogramMultiDlgOptions* m_pRecord = nullptr;
};
