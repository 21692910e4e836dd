#pragma once

#include "ShellDialogs/MCDlg.h"

struct SAppearance;

// A helper's appearance: font, size, colours and, in the full layout, the styles. One controller serves
// the three layouts; the opener chooses the layout by the appearance type.
class MCAppearanceDlg : public MCDlg
{
public:
    explicit MCAppearanceDlg(GtkBuilder* pBuilder);
    void setupDialog(SAppearance* pRecord);

    // The layouts by appearance type 0, 1 and 2.
    static constexpr const char* kNibNames[] = {"AppearanceDlg", "Appearance_SimpleAll_Dlg",
                                                "Appearance_SimpleOne_Dlg"};
};
