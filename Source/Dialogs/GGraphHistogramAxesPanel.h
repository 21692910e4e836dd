#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

struct SGUIGraphHistogramMultiDlgOptions;

// The axes page of the histogram options dialog: the bin axis (size, start, autoscale, limits, label)
// and the counts axis (columns counted, autoscale, whole-number limits, label, stacking). Limits show
// and read plainly.
class GGraphHistogramAxesPanel : public GXPlatformDlg
{
public:
    GGraphHistogramAxesPanel() = default;
    ~GGraphHistogramAxesPanel() override = default;

    void Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord);
    void SetControls() override;
    void GetControls() override;

    void OnBinAxisAutoscale();
    void OnCountsAxisAutoscale();
    void OnStackColumns();
    void EnableBinAxisMinMax();
    void EnableCountsAxisMinMax();
    // Runs the handler of the control's outlet; false when the outlet is none of this page's.
    bool OnControlAction(const std::string& sOutlet);

    SGUIGraphHistogramMultiDlgOptions* m_pRecord = nullptr;
};
