#pragma once

#include "ShellDialogs/MCDlg.h"

#include <string>

struct SGUIAnimatedMeterDlgOptions;

// An animated display's options ("AnimatedMeterOptionsDlg" layout); its point and arrow buttons open their
// dialogs over this one, on the same record.
class MCAnimatedMeterOptionsDlg : public MCDlg
{
public:
    explicit MCAnimatedMeterOptionsDlg(GtkBuilder* pBuilder);
    ~MCAnimatedMeterOptionsDlg() override;
    void setupDialog(SGUIAnimatedMeterDlgOptions* pRecord);

    // The logic names the point button "mAnimatedmeterPointButton".
    GControlPeer* ValueForKey(const std::string& sOutletName) override;

    static constexpr const char* kNibName = "AnimatedMeterOptionsDlg";
};
