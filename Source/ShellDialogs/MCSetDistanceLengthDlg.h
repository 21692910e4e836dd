#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSetDistance;

// A photogate distance or length ("SetDistanceLengthDlg" layout): a preset or the user's own value, with its
// units typed or chosen. The insert-symbol pop-up puts its character into whichever field has the focus.
class MCSetDistanceLengthDlg : public MCDlg
{
public:
    explicit MCSetDistanceLengthDlg(GtkBuilder* pBuilder);
    void setupDialog(SSetDistance* pRecord);
    // Opening the pop-up moves the focus to no field.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;

    static constexpr const char* kNibName = "SetDistanceLengthDlg";
};
