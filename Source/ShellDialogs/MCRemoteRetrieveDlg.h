#pragma once

#include "ShellDialogs/MCDlg.h"

struct SRetrieveRemoteData;

// Where retrieved runs go ("RemoteRetrieveDlg" layout): the destination radios run their group through the logic.
class MCRemoteRetrieveDlg : public MCDlg
{
public:
    explicit MCRemoteRetrieveDlg(GtkBuilder* pBuilder);
    void setupDialog(SRetrieveRemoteData* pRecord);

    static constexpr const char* kNibName = "RemoteRetrieveDlg";
};
