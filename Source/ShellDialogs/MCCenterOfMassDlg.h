#pragma once

#include "ShellDialogs/MCDlg.h"

struct SCenterOfMassSettings;

// The centre-of-mass dialog ("CenterOfMassDlg" layout): six rows of series with their masses over a
// scroll bar, the masses' units with their insert-symbol pop-up and places, the name and Delete.
class MCCenterOfMassDlg : public MCDlg
{
public:
    explicit MCCenterOfMassDlg(GtkBuilder* pBuilder);
    void setupDialog(SCenterOfMassSettings* pRecord);

    static constexpr const char* kNibName = "CenterOfMassDlg";
};
