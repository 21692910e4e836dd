#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"

#include <cstdint>

class AlternateCameraSettingsDialogInvocation;
class VideoCaptureControl;
class VideoConfiguration;

// The options of a camera capture. The preferences keep one record of them as the capture defaults.
struct SVideoCaptureDlgOptions
{
    cppstring sMovieBaseName;
    double fCaptureDuration = 10.0;
    bool bAddMovieObject = false;
    bool bTimeLapseMode = false;
    double fCaptureInterval = 5.0;
    ETimeUnit eCaptureIntervalUnits = kTimeUnitSeconds;
    ETimeUnit eCaptureDurationUnits = kTimeUnitSeconds;
    double fCameraLatency = 0.0;
    double fDataSourceLatency = 0.0;
    bool bStartCollectionOnCapture = false;
    int64_t nResWidth = 320;
    int64_t nResHeight = 240;
    cppstring sSoundSource;
    // -1 a picture only, 0 a picture with video analysis, 1 a picture with gel analysis.
    int32_t eTakePhotoType = -1;
    bool bCloseWindowAfterPhoto = false;
    bool bAutoArrangeAfterPhoto = false;
    // The devices in use, none of them owned; the preferences never keep the first two.
    VideoConfiguration* pVideoConfiguration = nullptr;
    VideoCaptureControl* pVideoCaptureControl = nullptr;
    bool bCameraSettingsEnabled = true;
    AlternateCameraSettingsDialogInvocation* pAlternateCameraSettings = nullptr;

    // Every field, the pointers as they are.
    void Copy(const SVideoCaptureDlgOptions& source) { *this = source; }
    // Writes the preference defaults into the record; the device fields stay as they are.
    void SetDefaults();
};
