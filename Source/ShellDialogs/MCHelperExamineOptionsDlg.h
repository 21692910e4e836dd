#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperExamineDlgOptions;

// The examine helper's options ("HelperExamineOptionsDlg" layout): its font and size are read at OK only.
class MCHelperExamineOptionsDlg : public MCDlg
{
public:
    explicit MCHelperExamineOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperExamineOptionsDlg() override;
    void setupDialog(SGUIHelperExamineDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperExamineOptionsDlg";
};
