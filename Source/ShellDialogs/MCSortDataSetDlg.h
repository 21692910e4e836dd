#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSortDataSet;

// Sorting a data set by one column ("SortDataSetDlg" layout): eight column rows over a scroll bar, each passing its
// visible row, and the order group, of which exactly the clicked button turns on.
class MCSortDataSetDlg : public MCDlg
{
public:
    explicit MCSortDataSetDlg(GtkBuilder* pBuilder);
    void setupDialog(SSortDataSet* pRecord);

    static constexpr const char* kNibName = "SortDataSetDlg";
};
