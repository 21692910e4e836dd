/*
 * Resets a capture options record to its starting values, taking the movie's base name from the
 * resource strings.
 */
#include "Video/Types/SVideoCaptureDlgOptions.h"

#include "Base/QBXResourceStrings.h"

void SVideoCaptureDlgOptions::SetDefaults()
{
    sMovieBaseName = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
    fCaptureDuration = 10.0;
    bAddMovieObject = false;
    bTimeLapseMode = false;
    fCaptureInterval = 5.0;
    eCaptureIntervalUnits = kTimeUnitSeconds;
    eCaptureDurationUnits = kTimeUnitSeconds;
    fCameraLatency = 0.0;
    fDataSourceLatency = 0.0;
    bStartCollectionOnCapture = false;
    nResWidth = 320;
    nResHeight = 240;
    sSoundSource.clear();
    eTakePhotoType = -1;
    // These two differ from a newly constructed record, which holds false for both.
    bCloseWindowAfterPhoto = true;
    bAutoArrangeAfterPhoto = true;
}
