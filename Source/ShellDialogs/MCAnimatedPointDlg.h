#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIAnimatedMeterDlgOptions;

// The point of an animated display ("AnimatedPointDlg" layout), opened over the display's dialog.
class MCAnimatedPointDlg : public MCDlg
{
public:
    explicit MCAnimatedPointDlg(GtkBuilder* pBuilder);
    ~MCAnimatedPointDlg() override;
    void setupDialog(SGUIAnimatedMeterDlgOptions* pRecord);

    static constexpr const char* kNibName = "AnimatedPointDlg";
};
