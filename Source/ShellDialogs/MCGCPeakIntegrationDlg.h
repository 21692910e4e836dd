#pragma once

#include "ShellDialogs/MCDlg.h"

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;
class GUIGraph2D;
struct SGUIHelperGCPeakIntegralSummaryDlgOptions;

// The peak-integration dialog ("GCPeakIntegrationDlg" layout): a preview of the graph showing only the
// chosen trace, in the page view "mGCPeakPreviewGraphControl", where the user drags a selection to add a
// peak and clicks a peak to select it; the buttons add, split and delete, autoscale and zoom; the fields
// number and name the peak. The preview graph is the dialog function's to destroy after the run.
class MCGCPeakIntegrationDlg : public MCDlg
{
public:
    explicit MCGCPeakIntegrationDlg(GtkBuilder* pBuilder);
    ~MCGCPeakIntegrationDlg() override;
    void setupDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);

    GUIGraph2D* previewGraph() const;
    // The logic names the graph's view "mGCPeakIntegrationGraph".
    GControlPeer* ValueForKey(const std::string& sOutletName) override;

    static constexpr const char* kNibName = "GCPeakIntegrationDlg";
    static constexpr const char* kGraphOutlet = "mGCPeakPreviewGraphControl";

    // Paints the preview graph into the page view's area of that size.
    void drawPreview(cairo_t* pCairo, int nWidth, int nHeight) const;

private:
    uint64_t m_nGraphID = 0;
    GtkWidget* m_pArea = nullptr;
};
