// Captured movies and pictures onto the current page.
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoCaptureDlg.h"
#include "Video/SPictureInsertion.h"

uint64_t GVideoCaptureDlg::PlaceCapturedMovie(const VideoCaptureMovieCreation& record, bool bWithCollection,
                                              double fOffset)
{
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    GUtils::AssertPreamble(pDocument != nullptr, __FILE__, __func__, __LINE__, L"");
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return 0;
    pDocument->SetDirty(true);
    // The movie's set-up takes the path, the record's first field.
    cppstring sPath = record.sMoviePath;
    const uint64_t nID = pPage->CreateNewUIObject(GMsg::kNewMovieFromFile, &sPath);
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(GStdObject::GetStdObjectPtr(nID));
    if (pMovie == nullptr)
        return 0;
    if (bWithCollection)
    {
        pMovie->SetSynchronizedDataSetID(record.nDataSetID);
        const GPreferences* pPrefs = GetAppPrefs();
        if (pPrefs != nullptr && pPrefs->m_bVideoCaptureUseSync)
            fOffset = pPrefs->m_fVideoCaptureSync;
    }
    else
        pMovie->SetSynchronizedDataSetID(0);
    pMovie->SetMovieStartOffset(fOffset);
    return nID;
}

uint64_t GVideoCaptureDlg::PlaceCapturedPicture(const VideoCapturePictureCreation& record)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    GUtils::AssertPreamble(pPage != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pPage == nullptr)
        return 0;
    SPictureInsertion insertion;
    insertion.m_eAnalysisType = static_cast<EVideoAnalysisType>(record.nPhotoType);
    insertion.m_bGel = record.bAutoArrange;
    insertion.m_pFileRef = record.pPictureFile;
    return pPage->CreateNewUIObject(GMsg::kNewPicture, &insertion);
}

void GVideoCaptureDlg::OnAddMovie()
{
    const bool bWithCollection = m_pOptions != nullptr && m_pOptions->bStartCollectionOnCapture;
    PlaceCapturedMovie(m_MovieCreation, bWithCollection,
                       bWithCollection ? m_MovieCreation.fDataSourceLatency - m_MovieCreation.fCameraLatency : 0.0);
}

void GVideoCaptureDlg::CreateNewPictureObject(GFileRef* pFile)
{
    VideoCapturePictureCreation record;
    const bool bGel = m_eWindowMode == kVidCapWindowModeGelPhoto;
    record.nPhotoType = bGel ? 1 : (m_pOptions != nullptr ? m_pOptions->eTakePhotoType : -1);
    record.bAutoArrange = bGel && m_bAutoArrangeAfterPhoto;
    record.pPictureFile = pFile;
    PlaceCapturedPicture(record);
    if (bGel && m_bCloseWindowAfterPhoto)
        OSCloseAfterPhoto();
}
