#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SVideoCaptureDlgOptions;

// The capture options: movie name, duration, time lapse with its interval, whether the capture starts a
// data collection, what a photo becomes, and the camera's settings. Every control writes straight into
// the record, so a caller that must keep its record on Cancel hands the dialog a copy.
class GVideoCaptureOptionsDlg : public GXPlatformDlg
{
public:
    GVideoCaptureOptionsDlg();

    void Initialize(GControlHost* pDialog, SVideoCaptureDlgOptions* pRecord);
    // The window's actions by outlet name.
    void OnControlAction(const std::string& sOutlet);

    void OnCaptureDuration();
    void OnCaptureDurationUnits();
    void OnTimeLapseMode();
    void OnEditCaptureInterval();
    void OnEditCaptureIntervalUnits();
    void OnStartCollectionOnCapture();
    void OnStartCollectionStandAlone();
    void OnPhotoTypePicOnly();
    void OnPhotoTypeStandardAnalysis();
    void OnPhotoTypeGelAnalysis();
    void OnVideoSettings();
    void OnHelp() override;
    bool OnOK() override;

    void LoadCaptureIntervalOptions();
    void EnableIntervalControls();
    void EnableDurationControls();
    void UpdateEstimatedFileSize();

    double Duration() const { return m_fDuration; }
    double FrameInterval() const { return m_fFrameInterval; }
    double Estimate() const { return m_fEstimate; }

private:
    void OnCollectionRadio(GControlID nChosen);
    void OnPhotoRadio(GControlID nChosen, int32_t nType);
    void RefuseAndFocus(const cppstring& sMessage, GControlID nID);

    SVideoCaptureDlgOptions* m_pRecord = nullptr;
    double m_fDuration = 0.0;
    double m_fFrameInterval = 0.0;
    double m_fEstimate = 0.0;
    std::vector<GControlID> m_vCollectionGroup;
    std::vector<GControlID> m_vPhotoGroup;
};
