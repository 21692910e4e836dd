#pragma once

#include "ShellDialogs/MCDlg.h"
#include "ShellDialogs/MCPreviewGraphArea.h"

class GCurveFitDlgHost;
class GUIGraph2D;
struct SCurveFitDialogOptions;

// The curve fit and model dialog ("CurveFitDlg" layout): the preview, a copy of the fitted graph showing
// the trace, drawn in the graph area; the general equations six rows at a time, where a double click tries
// the chosen equation at once; the coefficients with their steppers, each click one step up or down.
class MCCurveFitDlg : public MCDlg
{
public:
    explicit MCCurveFitDlg(GtkBuilder* pBuilder);
    ~MCCurveFitDlg() override;

    // A curve fit, or a model when the flag is false.
    void setupDialog(SCurveFitDialogOptions* pRecord, bool bCurveFit);
    GCurveFitDlgHost* dialogHost() const;
    // The preview while its ID still names it; the dialog function may have destroyed it already.
    GUIGraph2D* previewGraph() const { return m_Preview.Graph(); }
    const MCPreviewGraphArea& preview() const { return m_Preview; }
    // A double click on the row of a general equation: it is chosen and fitted.
    void on2ClickGeneralEquations(int nRow);

    static constexpr const char* kNibName = "CurveFitDlg";

private:
    // The window keeps one size whatever its rows, equations and coefficients show.
    void KeepSize();

    MCPreviewGraphArea m_Preview;
};
