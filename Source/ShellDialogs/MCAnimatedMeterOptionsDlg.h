#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIAnimatedMeterDlgOptions;

// An animated display's options ("AnimatedMeterOptionsDlg" layout); its point and arrow buttons open their
// dialogs over this one, on the same record.
class MCAnimatedMeterOptionsDlg : public MCDlg
{
public:
    explicit MCAnimatedMeterOptionsDlg(GtkBuilder* pBuilder);
    ~MCAnimatedMeterOptionsDlg() override;
    void setupDialog(SGUIAnimatedMeterDlgOptions* pRecord);

    static constexpr const char* kNibName = "AnimatedMeterOptionsDlg";
};
