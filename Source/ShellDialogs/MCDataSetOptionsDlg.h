#pragma once

#include "ShellDialogs/MCDlg.h"

struct SDataSetOptions;

// The options of a data set ("DataSetOptions" layout): name, comments, hiding, and its source and collection time when known; only OK, Cancel and Help act.
class MCDataSetOptionsDlg : public MCDlg
{
public:
    explicit MCDataSetOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SDataSetOptions* pRecord);

    static constexpr const char* kNibName = "DataSetOptions";
};
