/*
 * Declares the interpolation helper's options window, whose setupDialog hosts the logic for a
 * record and whose destructor ends that logic first.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataInterpCalcDlgOptions;

// The interpolation helper's options ("HelperInterpCalcOptionsDlg" layout).
class MCHelperInterpCalcOptionsDlg : public MCDlg
{
public:
    explicit MCHelperInterpCalcOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperInterpCalcOptionsDlg() override;
    void setupDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperInterpCalcOptionsDlg";
};
