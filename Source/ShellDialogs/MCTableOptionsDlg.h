#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUITableDlgOptions;

// The options of the selected data tables ("TableOptionsDlg" layout): the columns shown, checked in a list of
// the data sets whose data-set rows stand for all of their columns, the font and its size, bold, italic,
// black-and-white columns and adding new data.
class MCTableOptionsDlg : public MCDlg
{
public:
    explicit MCTableOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUITableDlgOptions* pRecord);

    static constexpr const char* kNibName = "TableOptionsDlg";
    // A data set's check box shows and sets all of its columns.
    static constexpr int kColumnListType = 3;
};
