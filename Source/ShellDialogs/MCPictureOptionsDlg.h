#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIQTPictureDlgOptions;

// A picture's options ("PictureOptionsDlg" layout): its file, upright restore and the kind of analysis it carries.
class MCPictureOptionsDlg : public MCDlg
{
public:
    explicit MCPictureOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUIQTPictureDlgOptions* pRecord);

    static constexpr const char* kNibName = "PictureOptionsDlg";
};
