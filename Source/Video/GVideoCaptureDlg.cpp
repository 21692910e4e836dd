#include "Video/GVideoCaptureDlg.h"

#include "Base/QBXResourceStrings.h"

void GVideoCaptureDlg::GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions)
{
    pOptions->sMovieBaseName = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
    pOptions->fCaptureDuration = 10.0;
    pOptions->bAddMovieObject = false;
    pOptions->bTimeLapseMode = false;
    pOptions->fCaptureInterval = 5.0;
    pOptions->eCaptureIntervalUnits = kTimeUnitSeconds;
    pOptions->eCaptureDurationUnits = kTimeUnitSeconds;
    pOptions->fCameraLatency = 0.0;
    pOptions->fDataSourceLatency = 0.0;
    pOptions->bStartCollectionOnCapture = false;
    pOptions->nResWidth = 320;
    pOptions->nResHeight = 240;
    pOptions->sSoundSource.clear();
    pOptions->eTakePhotoType = -1;
    pOptions->bCloseWindowAfterPhoto = true;
    pOptions->bAutoArrangeAfterPhoto = true;
}
