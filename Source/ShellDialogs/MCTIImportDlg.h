#pragma once

#include "ShellDialogs/MCDlg.h"

struct STIImport;

// Importing from a calculator or the older interface ("TIImportDlg" layout): the port pop-up and the two
// cable buttons, the scan button, the catalogue list whose separator rows select their whole section, the
// status and model lines and the saved-experiments box.
class MCTIImportDlg : public MCDlg
{
public:
    explicit MCTIImportDlg(GtkBuilder* pBuilder);
    void setupDialog(STIImport* pRecord);

    static constexpr const char* kNibName = "TIImportDlg";
};
