#pragma once

#include "ShellDialogs/MCDlg.h"

struct SElutorCollect;

// The chromatograph's wait-until-ready dialog ("ElutorWaitDlg" layout): the state, the oven temperature
// and the pressure, and OK while the instrument is ready.
class MCElutorWaitDlg : public MCDlg
{
public:
    explicit MCElutorWaitDlg(GtkBuilder* pBuilder);

    // Makes the logic on the record, which stays the caller's.
    void setupDialog(SElutorCollect* pRecord);
};
