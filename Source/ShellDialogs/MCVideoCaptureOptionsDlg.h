#pragma once

#include "ShellDialogs/MCDlg.h"

struct SVideoCaptureDlgOptions;

// The capture options dialog ("VideoCaptureOptionsDlg" layout), editing its record in place.
class MCVideoCaptureOptionsDlg : public MCDlg
{
public:
    explicit MCVideoCaptureOptionsDlg(GtkBuilder* pBuilder);
    ~MCVideoCaptureOptionsDlg() override;
    void setupDialog(SVideoCaptureDlgOptions* pRecord);

    static constexpr const char* kNibName = "VideoCaptureOptionsDlg";
};
