/*
 * Declares the photo-distance helper's options window, which needs setupDialog to give it a record
 * and logic before its controls can act.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperPhotoDistanceDlgOptions;

// The photo-distance helper's options ("HelperPhotoDistanceOptionsDlg" layout).
class MCHelperPhotoDistanceOptionsDlg : public MCDlg
{
public:
    explicit MCHelperPhotoDistanceOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperPhotoDistanceOptionsDlg() override;
    void setupDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperPhotoDistanceOptionsDlg";
};
