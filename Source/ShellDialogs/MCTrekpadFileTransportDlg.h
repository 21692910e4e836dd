#pragma once

#include "ShellDialogs/MCDlg.h"

struct STrekpadFileTransport;

// The handheld's file-transfer dialog ("TrekpadFileTransportDlg" layout): the folder pop-up, the up and
// new-folder buttons, the file list (which shows the logic's listing, in its order) and the file name.
// Choosing a file also handles the file name; a double click runs the logic's double-click handler.
class MCTrekpadFileTransportDlg : public MCDlg
{
public:
    static constexpr const char* kNibName = "TrekpadFileTransportDlg";

    explicit MCTrekpadFileTransportDlg(GtkBuilder* pBuilder);
    void setupDialog(STrekpadFileTransport* pRecord);
    // The file list shows the logic's rows again.
    void ShowListing();
    void onFileDoubleClick();
};
