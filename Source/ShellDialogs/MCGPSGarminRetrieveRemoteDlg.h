#pragma once

#include "ShellDialogs/MCDlg.h"

#include <cstdint>

struct SGPSGarminRetrieveRemoteData;

// A GPS receiver's stored waypoints, routes or tracks ("GPS-GarminRetrieveRemoteData" layout). Each row's
// radio and check button carries its visible row number as its tag (the widget's name in the layout);
// a click passes that row, never a list position, and the logic adds the scroll offset.
class MCGPSGarminRetrieveRemoteDlg : public MCDlg
{
public:
    explicit MCGPSGarminRetrieveRemoteDlg(GtkBuilder* pBuilder);
    void setupDialog(SGPSGarminRetrieveRemoteData* pRecord);
    // The sender's tag is the row; a sender without one is no row.
    void onClickedTaggedItem(GtkWidget* pSender);
    static int32_t TagOf(GtkWidget* pSender);

    static constexpr const char* kNibName = "GPS-GarminRetrieveRemoteData";
};
