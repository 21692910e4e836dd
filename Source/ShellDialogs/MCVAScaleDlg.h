#pragma once

#include "ShellDialogs/MCDlg.h"

struct SVAScale;

// The real length of a video analysis's scale line and its units ("VAScaleDlg" layout).
class MCVAScaleDlg : public MCDlg
{
public:
    explicit MCVAScaleDlg(GtkBuilder* pBuilder);
    void setupDialog(SVAScale* pRecord);

    static constexpr const char* kNibName = "VAScaleDlg";
};
