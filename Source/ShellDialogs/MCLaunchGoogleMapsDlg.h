#pragma once

#include "ShellDialogs/MCDlg.h"

#include <cstddef>

struct SLaunchGoogleMaps;

// The map export ("LaunchGoogleMapsDlg" layout): position columns, markers, seven visible point rows over a
// scroll bar with the chosen point's annotation, and the line. The line's colour source is written into the
// record at the click.
class MCLaunchGoogleMapsDlg : public MCDlg
{
public:
    explicit MCLaunchGoogleMapsDlg(GtkBuilder* pBuilder);
    void setupDialog(SLaunchGoogleMaps* pRecord);
    // A point row's action, with the row among the visible ones (0 to 9): the layout's seven rows send
    // theirs from their radio buttons; the rest reach the logic the same way when called.
    void onPoints(std::size_t nRow);

    static constexpr std::size_t kPointActions = 10;

    static constexpr const char* kNibName = "LaunchGoogleMapsDlg";
};
