#pragma once

#include "ShellDialogs/MCTabbedDlg.h"

#include <cstdint>

class GCollectionRecord;
class GDataCollectionDialogHost;
class GUIGraph2D;
typedef struct _cairo cairo_t;

// The data-collection dialog ("DataCollectionDlg" layout): a nested page per collect mode on the collection
// tab, the triggering tab while collection is time based, and the chromatograph's temperature program
// with a preview of the oven profile drawn in the page's graph area.
class MCDataCollectionDlg : public MCTabbedDlg
{
public:
    explicit MCDataCollectionDlg(GtkBuilder* pBuilder);
    ~MCDataCollectionDlg() override;

    void setupDialog(GCollectionRecord* pRecord);

    GDataCollectionDialogHost* dialogHost() const;
    // The preview while the ID still names it; the dialog function may have destroyed it already.
    GUIGraph2D* previewGraph() const;
    // The graph area: its size, and the preview drawn at it into the cairo context.
    GtkWidget* graphView() const;
    void drawPreview(cairo_t* pCairo, int nWidth, int nHeight) const;

    static constexpr const char* kNibName = "DataCollectionDlg";

private:
    void CreatePreviewGraph();
    uint64_t m_nGraphID = 0;
};
