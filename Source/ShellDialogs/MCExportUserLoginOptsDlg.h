#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIExportUserOptions;

// The sign-in of an upload export ("ExportUserLoginOptsDlg" layout); its link button opens the service's
// page.
class MCExportUserLoginOptsDlg : public MCDlg
{
public:
    explicit MCExportUserLoginOptsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUIExportUserOptions* pRecord);

    static constexpr const char* kNibName = "ExportUserLoginOptsDlg";
};
