#pragma once

#include "ShellDialogs/MCDlg.h"

struct SStuntmanRetrieveRemoteData;

// The runs stored in a wireless dynamics sensor unit ("StuntmanRetrieveRemoteDataDlg" layout), ten rows
// at a time beside a scroll bar, edited in the caller's record.
class MCStuntmanRetrieveRemoteDataDlg : public MCDlg
{
public:
    explicit MCStuntmanRetrieveRemoteDataDlg(GtkBuilder* pBuilder);
    void setupDialog(SStuntmanRetrieveRemoteData* pRecord);

    static constexpr const char* kNibName = "StuntmanRetrieveRemoteDataDlg";
};
