#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIAnimatedMeterDlgOptions;

// An arrow of an animated display ("AnimatedVectorDlg" layout), numbered 1 to 3, opened over the display's
// dialog.
class MCAnimatedVectorDlg : public MCDlg
{
public:
    explicit MCAnimatedVectorDlg(GtkBuilder* pBuilder);
    ~MCAnimatedVectorDlg() override;
    void setupDialog(SGUIAnimatedMeterDlgOptions* pRecord, bool bEditingExisting, unsigned long nIndex);
    // Has the layout set up on the request's record, flag and arrow number, unless it has a controller.
    static void Register();

    static constexpr const char* kNibName = "AnimatedVectorDlg";
};
