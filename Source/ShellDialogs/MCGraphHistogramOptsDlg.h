#pragma once

#include "ShellDialogs/MCTabbedDlg.h"

struct SGUIGraphHistogramMultiDlgOptions;

// The histogram options ("GraphHistogramOptsDlg" layout): the graph page and the counts and bin axes
// page, each filled once; OK reads the axes page, then the graph page, then the histogram checks the record.
class MCGraphHistogramOptsDlg : public MCTabbedDlg
{
public:
    explicit MCGraphHistogramOptsDlg(GtkBuilder* pBuilder);
    ~MCGraphHistogramOptsDlg() override;
    void setupDialog(SGUIGraphHistogramMultiDlgOptions* pRecord);

    static constexpr const char* kNibName = "GraphHistogramOptsDlg";
};
