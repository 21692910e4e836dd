#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIOvalAndRectDlgOptions;

// The options of the selected ovals or rectangles, one window for both ("OvalAndRectOptionsDlg" layout): edge colour
// and thickness, fill colour.
class MCOvalAndRectOptionsDlg : public MCDlg
{
public:
    explicit MCOvalAndRectOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUIOvalAndRectDlgOptions* pRecord);

    static constexpr const char* kNibName = "OvalAndRectOptionsDlg";
};
