// Captured movies and pictures onto the current page: the movie's data set and start offset with and
// without a collection, the picture's analysis kind, and nothing made without a current page.
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

namespace
{
// Checks that captured movies and pictures end up as children of the current page with the right
// data set, start offset and analysis kind. The helpers write real media files, which are then
// placed either directly through PlaceCapturedMovie or through a dialog's CaptureDone and
// CreateNewPictureObject. The tests find the result by its returned id or as the page's last
// child. The fixture shares global state with the application: it installs its own movie backend
// and lets tests overwrite the sync preferences, so both are saved in SetUp and put back in
// TearDown.
class GVideoCapturePlacementTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        // The earlier backend must be read before the next line replaces it. TearDown restores it,
        // or the global would keep pointing at a member that dies with the fixture.
        m_pPrevious = GMovieBackend::Get();
        GMovieBackend::Set(&m_Backend);
        m_SavedSync = {Prefs()->m_bVideoCaptureUseSync, Prefs()->m_fVideoCaptureSync};
    }
    void TearDown() override
    {
        // Preferences and backend go back while the base fixture is still up; its own teardown
        // comes last, the reverse of SetUp.
        Prefs()->m_bVideoCaptureUseSync = m_SavedSync.first;
        Prefs()->m_fVideoCaptureSync = m_SavedSync.second;
        GMovieBackend::Set(m_pPrevious);
        PageFixture<GPage>::TearDown();
    }

    cppstring WriteMovie()
    {
        STestMovie spec;
        spec.m_sPath = TempFile("capture.mov");
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a path.
        EXPECT_TRUE(WriteTestMovie(spec).m_bWritten);
        return GCodecvtUTF8::FileNameToWide(spec.m_sPath);
    }
    cppstring WritePicture()
    {
        const SColor red{0xFFFF, 0, 0, 0xFFFF, EColor(-1)};
        auto pTarget = GXDrawingTarget::MakeImage(64, 48);
        {
            // The inner scope destroys the pen before the image is written out below.
            GXStPen pen(pTarget->GetContext(), red, 0.0, kTickStyleSolid, red, kFillStyleFilled);
            // The sides are the image's 64 and 48 divided by 72, so at 72 pixels to the unit the
            // rectangle fills the whole picture.
            pen.OSRectangle(GRealRect(0, 0, 64 / 72.0, 48 / 72.0));
        }
        const cppstring sPath = TempPath(L"grab.png");
        EXPECT_TRUE(pTarget->WritePNG(GCodecvtUTF8::WideToFileName(sPath)));
        return sPath;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    std::pair<bool, double> m_SavedSync;
    StAlertRecorder m_Alerts;
};

TEST_F(GVideoCapturePlacementTest, AMovieFollowsItsCollectionsDataSetWithTheOffsetItIsGiven)
{
    // The preference's offset wins only when there is a collection and sync is switched on, as in
    // the first row. Without a collection the data set is 0 although the record names one.
    struct SCase
    {
        bool bWithCollection;
        bool bUseSync;
        uint64_t nExpectedDataSet;
        double fExpectedOffset;
    };
    // The given offset is 0.25, the preferences' capture sync -1.5; the record names data set 77.
    const SCase cases[] = {
        {true, true, 77, -1.5},
        {true, false, 77, 0.25},
        {false, true, 0, 0.25},
        {false, false, 0, 0.25},
    };
    const cppstring sPath = WriteMovie();
    for (const SCase& c : cases)
    {
        Prefs()->m_bVideoCaptureUseSync = c.bUseSync;
        Prefs()->m_fVideoCaptureSync = -1.5;
        // Cleared in each round, so the check at the end proves that this placement marked the
        // document and not an earlier one.
        Document()->m_bDirty = false;
        VideoCaptureMovieCreation record;
        record.sMoviePath = sPath;
        record.nDataSetID = 77;
        const uint64_t nID = GVideoCaptureDlg::PlaceCapturedMovie(record, c.bWithCollection, 0.25);
        // The cast gives null for an object of another type as well as for a null pointer, and the
        // assertion stops before it is used.
        auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(GStdObject::GetStdObjectPtr(nID));
        ASSERT_NE(pMovie, nullptr) << c.bWithCollection << c.bUseSync;
        EXPECT_EQ(pMovie->GetParent(), Page());
        EXPECT_EQ(pMovie->m_sFilePath, sPath);
        EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), c.nExpectedDataSet);
        EXPECT_DOUBLE_EQ(pMovie->GetMovieStartOffset(), c.fExpectedOffset);
        EXPECT_TRUE(Document()->m_bDirty);
    }
    EXPECT_TRUE(m_Alerts.Texts().empty());
}

// The utility logic's offset with a collection is the data-source latency less the camera latency;
// without one the movie starts at 0.
TEST_F(GVideoCapturePlacementTest, TheUtilityLogicPutsItsMovieOnThePageWhenACaptureCompletes)
{
    const cppstring sPath = WriteMovie();
    for (const bool bWithCollection : {true, false})
    {
        // With the preference off, only the latencies can decide the offset: 0.5 - 0.125 = 0.375,
        // which a double holds exactly.
        Prefs()->m_bVideoCaptureUseSync = false;
        GVideoCaptureDlg dlg;
        SVideoCaptureDlgOptions options;
        options.bStartCollectionOnCapture = bWithCollection;
        options.fDataSourceLatency = 0.5;
        options.fCameraLatency = 0.125;
        dlg.Initialize(nullptr, &options);
        const size_t nBefore = Page()->GetNumChildren();
        dlg.MovieCreation().sMoviePath = sPath;
        dlg.MovieCreation().nDataSetID = 9;
        // No capture has run, so the path, the data set and the state are set by hand before
        // completion is reported.
        dlg.m_StateMachine.m_eCurrentState = kVideoCaptureState8;
        VideoCaptureResult result;
        dlg.CaptureDone(result);
        ASSERT_EQ(Page()->GetNumChildren(), nBefore + 1);
        auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(Page()->GetChildPtrByIndex(Page()->GetNumChildren() - 1));
        ASSERT_NE(pMovie, nullptr);
        EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), bWithCollection ? 9U : 0U);
        EXPECT_DOUBLE_EQ(pMovie->GetMovieStartOffset(), bWithCollection ? 0.375 : 0.0);
    }
}

TEST_F(GVideoCapturePlacementTest, APictureTakesTheGelKindInGelModeAndTheRecordsKindOtherwise)
{
    struct SCase
    {
        EVidCapWindowMode eMode;
        int32_t nRecordKind;
        int32_t nExpectedKind;
    };
    const SCase cases[] = {
        {kVidCapWindowModeGelPhoto, -1, kVideoAnalysisGel},
        {kVidCapWindowModeNormal, -1, kVideoAnalysisNone},
        {kVidCapWindowModeNormal, 0, kVideoAnalysisStandard},
        {kVidCapWindowModeNormal, 1, kVideoAnalysisGel},
    };
    const cppstring sPath = WritePicture();
    for (const SCase& c : cases)
    {
        GVideoCaptureDlg dlg;
        SVideoCaptureDlgOptions options;
        // The record's kind travels in the photo type: -1 gives no analysis, 0 the standard one
        // and 1 gel. Gel mode yields gel even with -1.
        options.eTakePhotoType = c.nRecordKind;
        dlg.Initialize(nullptr, &options);
        dlg.m_eWindowMode = c.eMode;
        const size_t nBefore = Page()->GetNumChildren();
        GFileRef file(sPath);
        dlg.CreateNewPictureObject(&file);
        ASSERT_EQ(Page()->GetNumChildren(), nBefore + 1);
        auto* pPicture = dynamic_cast<GUIQuickTimePicture*>(Page()->GetChildPtrByIndex(Page()->GetNumChildren() - 1));
        ASSERT_NE(pPicture, nullptr);
        EXPECT_EQ(pPicture->m_sFilePath, sPath);
        EXPECT_EQ(pPicture->GetVideoAnalysisKind(), c.nExpectedKind) << c.eMode << " " << c.nRecordKind;
    }
}

TEST_F(GVideoCapturePlacementTest, WithoutACurrentPageNoMovieIsMadeAndTheDocumentStaysUnchanged)
{
    VideoCaptureMovieCreation record;
    // The movie file really exists, so the 0 returned below comes from the absent page and not
    // from a bad path.
    record.sMoviePath = WriteMovie();
    Document()->DestroyAllChildren();
    ASSERT_EQ(Document()->GetCurrentPage(), nullptr);
    EXPECT_EQ(GVideoCaptureDlg::PlaceCapturedMovie(record, false, 0.0), 0U);
    EXPECT_FALSE(Document()->m_bDirty);
}
} // namespace
