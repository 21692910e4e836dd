#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUITextDlgOptions;

// The options of the selected text boxes ("TextOptionsDlg" layout): font, justification, background and showing all text.
class MCTextOptionsDlg : public MCDlg
{
public:
    explicit MCTextOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUITextDlgOptions* pRecord);

    static constexpr const char* kNibName = "TextOptionsDlg";
};
