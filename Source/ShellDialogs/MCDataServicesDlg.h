#pragma once

#include "ShellDialogs/MCDlg.h"

class GDataServicesDlg;

// The data-sharing dialog ("DataServicesDlg" layout): each control's action goes to its logic; the
// disclosure button shows the explanation, the window growing by its height.
class MCDataServicesDlg : public MCDlg
{
public:
    explicit MCDataServicesDlg(GtkBuilder* pBuilder);

    // Makes the logic; the dialog edits no record.
    void setupDialog(void* pUnused);
    void setupDlg();
    void onInfoDisclosure();

    static constexpr int kInfoBoxHeight = 166;

    GDataServicesDlg* m_pLogic = nullptr;
};
