#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataEventMarkerDlgOptions;

// An event marker's options ("DataMarkerOptionsDlg" layout): shown or not, its text, whether it shows the
// x and y values, and its appearance.
class MCHelperDataMarkerOptionsDlg : public MCDlg
{
public:
    explicit MCHelperDataMarkerOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperDataMarkerOptionsDlg() override;
    void setupDialog(SGUIHelperDataEventMarkerDlgOptions* pRecord);

    static constexpr const char* kNibName = "DataMarkerOptionsDlg";
};
