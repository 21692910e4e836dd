#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"

#include <cstdint>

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
};

// The capture window's logic. So far only the defaults that the preferences start from.
class GVideoCaptureDlg
{
public:
    GVideoCaptureDlg() = delete;

    // Writes the preference defaults into every field of the record.
    static void GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions);
};
