#pragma once

#include "ShellDialogs/MCDlg.h"

struct SLaunchGoogleMaps;

// The map export ("LaunchGoogleMapsDlg" layout): position columns, markers, seven visible point rows over a
// scroll bar with the chosen point's annotation, and the line. The line's colour source is written into the
// record at the click.
class MCLaunchGoogleMapsDlg : public MCDlg
{
public:
    explicit MCLaunchGoogleMapsDlg(GtkBuilder* pBuilder);
    void setupDialog(SLaunchGoogleMaps* pRecord);

    static constexpr const char* kNibName = "LaunchGoogleMapsDlg";
};
