// The capture settings and control without a camera, the services every capture path shares, and the
// capture utility logic's size lists, file names, status texts and private capture files.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "FileFormat/GFileRef.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GUserFolders.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureDlg.h"
#include "Video/StringUtils.h"
#include "Video/VideoCaptureControl.h"
#include "Video/VideoConfiguration.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Exercises video capture without a camera, from string conversion and the fixed answers of the
// control and configuration to the capture dialog's calculations, file names, status texts and
// state changes. Expected wording is mostly looked up by resource key, so those tests follow the
// resource table instead of repeating its text. The shared fixture collects alerts in a list and
// clears the global video size around each test; a derived fixture adds the paths of the capture
// folder. Tests that drive the state machine call Initialize first and then set the state by hand.
// Those that change the shared collection record copy it first and put it back at the end.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A resource text replaced while it lives.
class StResourceText
{
public:
    // The index is declared before the saved text because members are initialised in that order
    // and the second needs the first. at() throws on an index out of range, before the unchecked
    // write in the body.
    StResourceText(const wchar_t* pKey, const cppstring& sText)
        : m_nIndex(QBXResourceStrings::GetStringIndexByKey(pKey)),
          m_sBefore(QBXResourceStrings::stringData.at(m_nIndex))
    {
        QBXResourceStrings::stringData[m_nIndex] = sText;
    }
    // Restores the text seen at construction, so two objects for the same key must be destroyed in
    // reverse order, as nested scopes do.
    ~StResourceText() { QBXResourceStrings::stringData[m_nIndex] = m_sBefore; }
    // A copy would write the old text back a second time, perhaps after someone else had changed
    // it.
    StResourceText(const StResourceText&) = delete;
    StResourceText& operator=(const StResourceText&) = delete;

private:
    uint64_t m_nIndex;
    cppstring m_sBefore;
};

class VideoCaptureServicesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The handler holds this fixture's address, so TearDown has to remove it before the
        // fixture is gone. It answers 0 to every alert and keeps the messages in the order they
        // came.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
        // The size is a global that the configuration and the file size estimate read. A value
        // left by another test would change their results, so it is cleared here and again in
        // TearDown.
        g_KludgyVideoSizeHackHackHack = VideoSize{};
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        g_KludgyVideoSizeHackHackHack = VideoSize{};
        TallyscopeTest::TearDown();
    }
    // This is a reference to the shared record and not a copy: whatever a test changes stays
    // changed until the test restores it.
    GCollectionRecord& Collection() { return *DevUZABrain(true)->GetCollectionRecord(true); }

    std::vector<cppstring> m_vAlerts;
};

TEST(StringUtilsTest, BytesWidenUnsignedAndWideCharactersAboveAByteNarrowToBlanks)
{
    std::wstring sWide;
    // The byte 0xE9 has to be widened as an unsigned value to become U+00E9. Widened as a signed
    // char it would turn negative and give a different character.
    EXPECT_EQ(StringUtils::string2wstring(std::string("\xE9z"), sWide), std::wstring(L"\u00E9z"));
    std::string sNarrow;
    // U+20AC does not fit in a byte and becomes a blank, so the length stays three. U+00FF on the
    // next line is the highest character that survives.
    EXPECT_EQ(StringUtils::wstring2string(std::wstring(L"a\u20ACb"), sNarrow), std::string("a b"));
    // The same conversions can also be called without the class name.
    EXPECT_EQ(wstring2string(std::wstring(L"\u00FF"), sNarrow), std::string("\xFF"));
    EXPECT_EQ(string2wstring(std::string(), sWide), std::wstring());

    const unsigned char empty[] = {0, 'x'};
    // The first byte is the length: 2 takes "ok" and leaves the x behind it unread. In the array
    // above, a length of 0 gives an empty string whatever follows.
    const unsigned char two[] = {2, 'o', 'k', 'x'};
    const unsigned char accented[] = {1, 0xE9};
    EXPECT_EQ(StringUtils::PascalString2string(empty, sNarrow), std::string());
    EXPECT_EQ(StringUtils::PascalString2string(two, sNarrow), std::string("ok"));
    EXPECT_EQ(StringUtils::PascalString2wstring(accented, sWide), std::wstring(L"\u00E9"));
    // The buffer is filled with 9 so that a write to the length byte would show. Both conversions
    // to Pascal strings answer false and leave that byte alone.
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(StringUtils::string2PascalString("ab", out));
    EXPECT_FALSE(StringUtils::wstring2PascalString(L"ab", out));
    EXPECT_EQ(out[0], 9);
}

TEST(VideoCaptureControlTest, EveryOperationHasItsFixedAnswerAndNothingIsEverInitialised)
{
    VideoCaptureControl control;
    EXPECT_FALSE(control.IsInitialized());
    VideoConfiguration configuration(true);
    // The answer is 1, yet the control still reports itself as not initialised, so callers have to
    // ask IsInitialized.
    EXPECT_EQ(control.Initialize(nullptr, 0, 0, &configuration), 1);
    EXPECT_FALSE(control.IsInitialized());
    EXPECT_EQ(control.Mode(), VideoCaptureControl::kModeNone);
    for (double fLevel : control.Levels())
        EXPECT_EQ(fLevel, -1.0);
    VideoCaptureRequest request;
    EXPECT_EQ(control.StartCapture(&request, false, nullptr), 0);
    EXPECT_EQ(control.StopCapture(), 1);
    EXPECT_EQ(control.StartTimeLapseCapture(&request, 1, 2, nullptr), 1);
    EXPECT_EQ(control.PulseTask(), 1);
    EXPECT_EQ(control.DeInitialize(), 0);
    EXPECT_EQ(control.VideoSettingsDialog(), 1);
    // A value the control would not produce by itself shows that GetBrightness leaves its argument
    // untouched.
    double fValue = 7.0;
    EXPECT_EQ(control.GetBrightness(fValue), 1);
    EXPECT_EQ(fValue, 7.0);
    EXPECT_EQ(control.RestoreLevels(), 0);

    // Unlike GetBrightness, these three queries do write: they answer false and also set the
    // argument to 0, which the starting value of 99 makes visible.
    uint64_t nElapsed = 99;
    EXPECT_FALSE(control.GetCaptureElapsedTime(nElapsed));
    EXPECT_EQ(nElapsed, 0U);
    uint64_t nCount = 99;
    EXPECT_FALSE(control.GetTimeLapseCaptureCount(nCount));
    EXPECT_EQ(nCount, 0U);
    int64_t nCountDown = 99;
    EXPECT_FALSE(control.GetTimeLapseCountDown(nCountDown));
    EXPECT_EQ(nCountDown, 0);

    const VideoRect preview{1, 2, 30, 40};
    control.SetPreviewBounds(preview);
    EXPECT_EQ(control.GetPreviewBounds(), preview);
    // The preview bounds are stored and handed back, but the video bounds are not filled in: the
    // caller's rectangle keeps its old value.
    VideoRect video{5, 5, 5, 5};
    EXPECT_EQ(control.GetVideoBounds(video), 1);
    EXPECT_EQ(video, (VideoRect{5, 5, 5, 5}));

    // Termination is signalled through the request the caller passes in. Expiry is a flag on the
    // control itself, which stays false until CaptureTimeExpired is called.
    control.TerminateCapture(&request);
    EXPECT_TRUE(request.bStopRequested);
    EXPECT_FALSE(control.TimeExpired());
    control.CaptureTimeExpired();
    EXPECT_TRUE(control.TimeExpired());
}

TEST(VideoCaptureControlTest, ErrorCodesHaveTheirTexts)
{
    const VideoCaptureControl control;
    struct SCase
    {
        int32_t nCode;
        const wchar_t* pText;
    };
    // The last two rows check the fallback: -9399 lies right beside a known code and 1 is
    // positive, and both give the same general text.
    for (const SCase& c : {SCase{0, L"No error."}, SCase{-9408, L"Device cannot meet your request."},
                           SCase{-9402, L"Cannnot perform the operation in the current mode."},
                           SCase{-9400, L"No device available for the channel."},
                           SCase{-108, L"Not enough room in the heap zone."},
                           SCase{-9399, L"unknown error, refer to MacErrors.h."},
                           SCase{1, L"unknown error, refer to MacErrors.h."}})
    {
        std::wstring sText;
        control.GetErrorString(c.nCode, sText);
        EXPECT_EQ(sText, c.pText) << c.nCode;
    }
}

TEST(VideoConfigurationTest, ItListsNothingAndReportsThirtyFramesAndThePublishedSize)
{
    VideoConfiguration configuration(true);
    // The entry already in the list shows that a failed listing neither clears nor extends what
    // the caller passed.
    std::vector<std::wstring> vNames{L"kept"};
    EXPECT_FALSE(configuration.GetVideoCaptureDevices(vNames));
    EXPECT_FALSE(configuration.GetAudioCaptureDevices(vNames));
    EXPECT_FALSE(configuration.GetVideoCompressors(vNames));
    EXPECT_EQ(vNames, std::vector<std::wstring>{L"kept"});
    std::vector<VideoSize> vSizes;
    EXPECT_FALSE(configuration.GetNativeCameraVideoSizes(L"cam", vSizes));
    EXPECT_TRUE(vSizes.empty());
    EXPECT_TRUE(configuration.SetCurrentVideoCaptureDevice(L"cam", VideoSize{640, 480}));
    EXPECT_FALSE(configuration.SetCurrentAudioCaptureDevice(L"mic"));
    EXPECT_TRUE(configuration.SetCurrentVideoCompressor(L"other"));
    int64_t nRate = 0;
    // Setting a rate of 5 is accepted but has no effect, since 30 is read back. A true answer from
    // a setter therefore does not mean that the value was kept.
    EXPECT_TRUE(configuration.SetCurrentCaptureFrameRate(5));
    EXPECT_TRUE(configuration.GetCurrentCaptureFrameRate(nRate));
    EXPECT_EQ(nRate, 30);
    // Here the name is overwritten with an empty one and the answer is true, unlike the listing
    // calls above, which leave their argument alone.
    std::wstring sName = L"x";
    EXPECT_TRUE(configuration.GetCurrentAudioCaptureDevice(sName));
    EXPECT_EQ(sName, L"");
    EXPECT_TRUE(configuration.GetCurrentVideoCompressor(sName));
    EXPECT_EQ(sName, L"");

    // This test has no fixture to reset the global size, so it saves and restores it itself. Its
    // checks are all EXPECT, which do not leave the function, so the last line is reached even
    // after a failure.
    const VideoSize saved = g_KludgyVideoSizeHackHackHack;
    VideoSize size{1, 1};
    g_KludgyVideoSizeHackHackHack = VideoSize{};
    EXPECT_TRUE(configuration.GetCurrentVideoCaptureDevice(sName, size));
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    // The configuration keeps no size of its own: what it reports follows the global at the moment
    // of the call, not the 640 by 480 passed to the setter above.
    g_KludgyVideoSizeHackHackHack = VideoSize{1280, 720};
    EXPECT_TRUE(configuration.GetCurrentVideoCaptureDevice(sName, size));
    EXPECT_EQ(sName, L"");
    EXPECT_EQ(size.width, 1280);
    EXPECT_EQ(size.height, 720);
    g_KludgyVideoSizeHackHackHack = saved;
}

TEST_F(VideoCaptureServicesTest, TheEstimateCountsFramesOverTheDurationAndCompresses)
{
    struct SCase
    {
        VideoSize size;
        double fDuration;
        double fInterval;
        bool bDV;
        double fBytes;
    };
    // First row: 320 * 240 = 76800 pixels at 2 bytes, and 10 s at 30 frames a second makes 300
    // frames, 46080000 bytes before compression. Dividing by 13 gives about 3.54 million; DV takes
    // 0.3 of the raw size instead, 13824000. An interval as long as the capture, or longer, still
    // counts one frame.
    for (const SCase& c : {SCase{{320, 240}, 10.0, 1.0 / 30.0, false, 2.0 * 76800 * 300 / 13},
                           SCase{{320, 240}, 10.0, 1.0 / 30.0, true, 2.0 * 76800 * 300 * 0.3},
                           SCase{{320, 240}, 10.0, 10.0, false, 2.0 * 76800 / 13},
                           SCase{{320, 240}, 10.0, 60.0, false, 2.0 * 76800 / 13},
                           SCase{{0, 0}, 10.0, 1.0 / 30.0, false, 0.0}})
    {
        SCOPED_TRACE(testing::Message() << c.fDuration << " s every " << c.fInterval << " s dv " << c.bDV);
        // The tolerance is a millionth of the expected size, with a floor so that the row
        // expecting 0 does not demand a tolerance of 0.
        EXPECT_NEAR(GVideoCaptureDlg::EstimatedVideoSize(c.size, c.fDuration, c.fInterval, c.bDV), c.fBytes,
                    1e-6 * std::max(1.0, c.fBytes));
    }
    // A plain number pins the result without repeating the formula used in the rows above.
    EXPECT_NEAR(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 10.0, 1.0 / 30.0, false), 3544615.38, 0.01);
}

TEST_F(VideoCaptureServicesTest, TheMinimumDurationIsAtLeastTwoSeconds)
{
    struct SCase
    {
        const wchar_t* pText;
        double fMinimum;
    };
    // The resource text is user-visible data that may hold anything: a number below 2, no number
    // at all or an infinite one all fall back to 2 seconds, while 5 is taken as it stands.
    for (const SCase& c : {SCase{L"1", 2.0}, SCase{L"many", 2.0}, SCase{L"inf", 2.0}, SCase{L"5", 5.0},
                           SCase{L"2", 2.0}})
    {
        // Lives for one round of the loop, so the next row starts from the original text.
        const StResourceText text(L"IDSX_VIDEOCAPTURE_MIN_DURATION", c.pText);
        EXPECT_EQ(GVideoCaptureDlg::GetMinimumDuration(), c.fMinimum) << c.pText;
    }
}

TEST_F(VideoCaptureServicesTest, FramesPerSecondComeFromTheIntervalInSeconds)
{
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::GetFPSFromCaptureDelta(0.5, kTimeUnitSeconds), 2.0);
    // 100 ms is first turned into 0.1 s, and 1 / 0.1 gives 10 frames a second. One minute is 60 s
    // and so gives 1/60.
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::GetFPSFromCaptureDelta(100.0, kTimeUnitMilliseconds), 10.0);
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::GetFPSFromCaptureDelta(1.0, kTimeUnitMinutes), 1.0 / 60.0);
    // An interval of zero has no reciprocal, so the answer is a fixed 1 frame a second.
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::GetFPSFromCaptureDelta(0.0, kTimeUnitSeconds), 1.0);
}

TEST_F(VideoCaptureServicesTest, ThePreferenceDefaultsLeaveTheDeviceFieldsAndCopiesTakeEveryField)
{
    VideoConfiguration configuration(true);
    VideoCaptureControl control;
    SVideoCaptureDlgOptions options;
    EXPECT_FALSE(options.bCloseWindowAfterPhoto);
    EXPECT_TRUE(options.bCameraSettingsEnabled);
    // The fields are given values other than the defaults beforehand, which separates the ones the
    // call overwrites from the ones it leaves alone.
    options.pVideoConfiguration = &configuration;
    options.pVideoCaptureControl = &control;
    options.bCameraSettingsEnabled = false;
    options.fCaptureDuration = 3.0;
    GVideoCaptureDlg::GetDefaultSVideoCaptureDlgOptions(&options);
    EXPECT_EQ(options.sMovieBaseName, Text(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME"));
    // The duration of 3 set above is replaced, whereas the two device pointers and the camera
    // settings flag below keep what the caller gave them.
    EXPECT_EQ(options.fCaptureDuration, 10.0);
    EXPECT_TRUE(options.bCloseWindowAfterPhoto);
    EXPECT_TRUE(options.bAutoArrangeAfterPhoto);
    EXPECT_EQ(options.eTakePhotoType, -1);
    EXPECT_EQ(options.pVideoConfiguration, &configuration);
    EXPECT_EQ(options.pVideoCaptureControl, &control);
    EXPECT_FALSE(options.bCameraSettingsEnabled);

    SVideoCaptureDlgOptions copy;
    // Copy takes the device pointers too, so afterwards both option sets refer to the same
    // configuration and control. Those objects must outlive both.
    copy.Copy(options);
    EXPECT_EQ(copy.sMovieBaseName, options.sMovieBaseName);
    EXPECT_EQ(copy.pVideoConfiguration, &configuration);
    EXPECT_FALSE(copy.bCameraSettingsEnabled);
}

TEST_F(VideoCaptureServicesTest, ACollectionThatIsNotPlainTimeBasedIsRefusedBeforeAnythingStarts)
{
    struct SCase
    {
        const char* pName;
        EUserCollectMode eMode;
        bool bTrigger;
        bool bRepeat;
    };
    // Each row breaks just one condition: repeat, trigger, or a mode other than time based. A
    // refusal can thus be traced to that setting.
    for (const SCase& c : {SCase{"repeat", kUserCollectModeTimeBased, false, true},
                           SCase{"trigger", kUserCollectModeTimeBased, true, false},
                           SCase{"events", kUserCollectModeEventsWithEntry, false, false}})
    {
        SCOPED_TRACE(c.pName);
        GCollectionRecord& record = Collection();
        // The whole record is saved, since it is shared and the three settings would otherwise
        // leak into the next round and into later tests.
        const GCollectionRecord before = record;
        record.m_eUserCollectMode = c.eMode;
        record.m_bTriggerEnabled = c.bTrigger;
        record.m_bRepeat = c.bRepeat;
        m_vAlerts.clear();
        // The caller's data set number must survive a refusal, so it starts at a value that would
        // show any write.
        unsigned long nDataSet = 77;
        EXPECT_FALSE(GVideoCaptureDlg::StartRUDDataCollection(&nDataSet));
        // Comparing the whole list also proves that one alert was raised and not several.
        EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEOCAPTURE_DATACOLLECTION_ERROR")});
        EXPECT_EQ(nDataSet, 77U);
        EXPECT_FALSE(DevUZABrain(true)->m_bCollecting);
        record = before;
    }
}

TEST_F(VideoCaptureServicesTest, WithoutSensorsACaptureGoesAheadWithoutData)
{
    // No sensor is connected, so the collection cannot be prepared; the capture goes on without one.
    m_vAlerts.clear();
    unsigned long nDataSet = 77;
    // True means that the capture may go on, not that data is being collected. The data set number
    // is left untouched, so a caller cannot take it as valid on the strength of this answer.
    EXPECT_TRUE(GVideoCaptureDlg::StartRUDDataCollection(&nDataSet));
    EXPECT_EQ(nDataSet, 77U);
    EXPECT_FALSE(DevUZABrain(true)->m_bCollecting);
}

TEST(VideoCaptureSizesTest, TheFirstSizeDecidesWhatIsAdded)
{
    struct SCase
    {
        std::vector<VideoSize> vNative;
        int32_t nCount;
        std::vector<std::pair<int, int>> vExpected;
    };
    // Pairs come with comparison and with printing in gtest, so a mismatch shows the actual sizes.
    const auto pairs = [](const std::vector<VideoSize>& v)
    {
        std::vector<std::pair<int, int>> vOut;
        for (VideoSize s : v)
            vOut.emplace_back(s.width, s.height);
        return vOut;
    };
    // A list led by 1280 by 720 has that entry replaced by 1024 by 768 and gains 800 by 600 and
    // 400 by 300; one led by 720 by 480 is left alone. Otherwise the count says how many halvings
    // of the first size are added, with fractions dropped: 321 by 241 gives 160 by 120, then 80 by
    // 60. A count of 0 adds nothing and an empty list stays empty.
    for (const SCase& c :
         {SCase{{{1280, 720}, {640, 480}}, 2, {{1024, 768}, {640, 480}, {800, 600}, {400, 300}}},
          SCase{{{720, 480}, {360, 240}}, 2, {{720, 480}, {360, 240}}},
          SCase{{{640, 480}}, 2, {{640, 480}, {320, 240}, {160, 120}}},
          SCase{{{321, 241}}, 2, {{321, 241}, {160, 120}, {80, 60}}},
          SCase{{{640, 480}}, 0, {{640, 480}}},
          SCase{{}, 2, {}}})
    {
        std::vector<VideoSize> vSizes = c.vNative;
        GVideoCaptureDlg::AddScaledSizes(vSizes, c.nCount);
        // front() on an empty vector is undefined, so the last row is labelled 0.
        EXPECT_EQ(pairs(vSizes), c.vExpected) << (c.vNative.empty() ? 0 : c.vNative.front().width);
    }
}

TEST_F(VideoCaptureServicesTest, ACameraIsDVWhenOneOfItsSizesHasTheDVWidth)
{
    // A single matching size is enough wherever it stands in the list; here it comes second. An
    // empty list means no DV camera.
    EXPECT_TRUE(GVideoCaptureDlg::TestForDVCamera({{640, 480}, {720, 480}}));
    EXPECT_FALSE(GVideoCaptureDlg::TestForDVCamera({{640, 480}, {320, 240}}));
    EXPECT_FALSE(GVideoCaptureDlg::TestForDVCamera({}));
}

TEST(VideoCaptureFileNamesTest, LongNamesLoseTheirBlanksAndThenTheBaseIsCut)
{
    struct SCase
    {
        const wchar_t* pBase;
        const wchar_t* pStamp;
        const wchar_t* pExtension;
        const wchar_t* pExpected;
    };
    // A total of exactly 30 characters still fits: "Ball drop" has 9, its stamp 17 and the
    // extension 4, so that name keeps its blanks. "Ball drop on" comes to 33 and drops to 30 once
    // the blanks are removed from base and stamp alike.
    for (const SCase& c : {
             SCase{L"Movie", L"12-30-26 05.00", L".mov", L"Movie12-30-26 05.00.mov"},
             // 25 + 17 + 4 is over 30: the blanks go, then the base is cut to 30 - 17 - 4 = 9.
             SCase{L"Pendulum swing number one", L"12-30-26_05.00.00", L".mov", L"Pendulums12-30-26_05.00.00.mov"},
             // Without its blanks the name fits.
             SCase{L"Ball drop on", L"12-30-26 05.00.00", L".mov", L"Balldropon12-30-2605.00.00.mov"},
             SCase{L"Ball drop", L"12-30-26 05.00.00", L".mov", L"Ball drop12-30-26 05.00.00.mov"},
             // Stamp and extension alone exceed 30: the base stays whole.
             SCase{L"Cart", L"Wednesday 30 December 2026 05.00", L".mov", L"CartWednesday30December202605.00.mov"},
         })
    {
        EXPECT_EQ(GVideoCaptureDlg::MakeMovieFileName(c.pBase, c.pStamp, c.pExtension), c.pExpected) << c.pBase;
    }
}

// The capture files' folder is private to the user and their names are claimed, never followed.
class VideoCaptureFilesTest : public VideoCaptureServicesTest
{
protected:
    // The fixture points the cache folder into its own home folder.
    static std::string Cache() { return GUserFolders::CacheHome(); }
    // The cache path is joined directly, so it has to end in a slash. This path has none at its
    // end, while OSCaptureFolder returns the same folder with one.
    static std::string Folder() { return Cache() + "Tallyscope/VideoCapture"; }
};

TEST_F(VideoCaptureFilesTest, TheFolderIsMadePrivateAndNamesAreClaimedWithACounter)
{
    cppstring sError;
    const cppstring sFolder = GVideoCaptureDlg::OSCaptureFolder(&sError);
    ASSERT_EQ(sFolder, GTextUtils::ConvertUTF8StringToUTF16WideString(Folder() + "/")) << GTextUtils::ConvertUTF16WideStringToUTF8String(sError);
    // The struct keyword is needed because stat is also the name of a function. The empty braces
    // set every field to zero.
    struct stat info
    {
    };
    // lstat describes the entry itself, where stat would follow a link and report on its target.
    ASSERT_EQ(lstat(Folder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type and leaves the permission bits: 0700 lets the owner list, enter
    // and write, and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0700U);

    GVideoCaptureDlg dlg;
    const GFileRef first = dlg.MakeGrabImageFilePath();
    // The first call has already created the plain name on disk, so this one moves on to the
    // counter 1. Asking for a path is therefore not free of effects: each call leaves a file
    // behind.
    const GFileRef second = dlg.MakeGrabImageFilePath();
    const cppstring sGrab = Text(L"IDSX_VIDEO_CAPTURE_GRAB_IMAGE");
    const cppstring sExtension = Text(L"IDSX_VIDEOCAPTURE_GRAB_IMAGE_EXTENSION");
    EXPECT_EQ(first.GetFilePath(), sFolder + sGrab + sExtension);
    EXPECT_EQ(second.GetFilePath(), sFolder + sGrab + L"1" + sExtension);
    // Each name exists once claimed, as an empty file only the user can read.
    ASSERT_EQ(lstat(GTextUtils::ConvertUTF16WideStringToUTF8String(second.GetFilePath()).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    const GFileRef movie = dlg.GetNewFileRef();
    EXPECT_EQ(movie.GetFileFolder(), sFolder);
    // Compares the last four characters with the extension. On a path shorter than that the
    // subtraction would wrap around and substr would throw.
    EXPECT_EQ(movie.GetFilePath().substr(movie.GetFilePath().size() - 4),
              Text(L"IDSX_VIDEOCAPTURE_MOVIE_EXTENSION_MAC"));
}

TEST_F(VideoCaptureFilesTest, ALinkInANamesPlaceIsNeverFollowedAndAFullFolderClaimsNothing)
{
    cppstring sError;
    const cppstring sFolder = GVideoCaptureDlg::OSCaptureFolder(&sError);
    ASSERT_FALSE(sFolder.empty()) << GTextUtils::ConvertUTF16WideStringToUTF8String(sError);
    const std::string sTarget = Cache() + "elsewhere.txt";
    {
        // The stream is a temporary, so it is closed and its text is on file at the end of this
        // statement, before the link is made.
        std::ofstream(sTarget) << "keep";
    }
    // The link takes the first name that will be tried and points to a file outside the capture
    // folder.
    ASSERT_EQ(symlink(sTarget.c_str(), (Folder() + "/grab.png").c_str()), 0);
    // A link counts as a taken name, so the claim goes on to the counter 1 instead of opening what
    // the link points to.
    EXPECT_EQ(GVideoCaptureDlg::OSClaimCaptureFile(sFolder, L"grab", L".png"), sFolder + L"grab1.png");
    std::ifstream target(sTarget);
    std::string sContent;
    target >> sContent;
    // The text would be gone had the claim opened the link and truncated its target.
    EXPECT_EQ(sContent, "keep");

    // The plain name and the counter 1 are taken by now, so the loop uses up the counters from 2
    // to one below the limit. The next claim then has none left and answers with an empty path.
    for (int32_t n = 2; n < GVideoCaptureDlg::kMaxCaptureFileCounter; ++n)
        ASSERT_FALSE(GVideoCaptureDlg::OSClaimCaptureFile(sFolder, L"grab", L".png").empty()) << n;
    EXPECT_TRUE(GVideoCaptureDlg::OSClaimCaptureFile(sFolder, L"grab", L".png").empty());
}

TEST_F(VideoCaptureFilesTest, AFolderThatIsALinkIsRefused)
{
    const std::string sElsewhere = Cache() + "elsewhere";
    // The target is a real folder that could be used, so the link itself is the only reason for a
    // refusal.
    ASSERT_EQ(mkdir(sElsewhere.c_str(), 0755), 0);
    std::string sError8;
    // The parent has to exist before a link can be made inside it; only the last part of the path
    // is the link.
    ASSERT_TRUE(GUserFolders::MakeFolders(Cache() + "Tallyscope", &sError8)) << sError8;
    ASSERT_EQ(symlink(sElsewhere.c_str(), Folder().c_str()), 0);
    cppstring sError;
    EXPECT_TRUE(GVideoCaptureDlg::OSCaptureFolder(&sError).empty());
    EXPECT_FALSE(sError.empty());
    GVideoCaptureDlg dlg;
    // The refusal reaches callers as an empty path and not as an error, so they must test the path
    // before writing to it.
    EXPECT_TRUE(dlg.MakeGrabImageFilePath().GetFilePath().empty());
    EXPECT_TRUE(dlg.GetNewFileRef().GetFilePath().empty());
}

TEST_F(VideoCaptureServicesTest, ThePreferencesNeverKeepTheDevicePointers)
{
    GVideoCaptureDlg dlg;
    SVideoCaptureDlgOptions options;
    options.sMovieBaseName = L"Cart";
    dlg.Initialize(nullptr, &options);
    // Fills the options from the dialog, including pointers to the configuration and control it is
    // using.
    dlg.SVideoCaptureDlgSetOptionValues(&options);
    ASSERT_EQ(options.pVideoConfiguration, dlg.Configuration());
    ASSERT_NE(options.pVideoCaptureControl, nullptr);
    // The preferences outlive the dialog, so a pointer stored there would dangle once the dialog
    // is gone. The stored options keep the base name and get null for both pointers.
    dlg.UpdateVideoCapturePreferences();
    EXPECT_EQ(Prefs()->m_VideoCaptureOptions.sMovieBaseName, L"Cart");
    EXPECT_EQ(Prefs()->m_VideoCaptureOptions.pVideoConfiguration, nullptr);
    EXPECT_EQ(Prefs()->m_VideoCaptureOptions.pVideoCaptureControl, nullptr);
    // Only the stored options lose the pointers; the caller's own set still refers to the live
    // configuration.
    EXPECT_EQ(options.pVideoConfiguration, dlg.Configuration());
}

TEST_F(VideoCaptureServicesTest, WithNoDevicesListedEveryChooserAnswersNone)
{
    GVideoCaptureDlg dlg;
    SVideoCaptureDlgOptions options;
    dlg.Initialize(nullptr, &options);
    // The name is cleared when there is nothing to choose, whereas the size below keeps the
    // caller's value. Callers should go by the returned choice and not by the arguments.
    cppstring sName = L"x";
    EXPECT_EQ(dlg.GetCameraName(&sName), GVideoCaptureDlg::kChoiceNone);
    EXPECT_EQ(sName, L"");
    VideoSize chosen{1, 1};
    EXPECT_EQ(dlg.GetCameraSize(L"", true, VideoSize{320, 240}, &chosen), GVideoCaptureDlg::kChoiceNone);
    EXPECT_EQ(chosen.width, 1);
    EXPECT_EQ(dlg.GetSoundString(true, &sName), GVideoCaptureDlg::kChoiceNone);
}

TEST_F(VideoCaptureServicesTest, TheStatusTextFollowsTheStateTheDurationAndTheMode)
{
    GVideoCaptureDlg dlg;
    SVideoCaptureDlgOptions options;
    options.fCaptureDuration = 1.0; // below the minimum, which is shown instead
    dlg.Initialize(nullptr, &options);
    // The estimate is based on this global size, so it has to be set before the texts are
    // compared.
    g_KludgyVideoSizeHackHackHack = VideoSize{320, 240};
    const cppstring sDuration = GTextUtils::StringReplace(
        Text(L"IDSX_VIDEOCAPTURE_DURATION"), Text(L"IDSX_VIDEOCAPTURE_DURATION_SUB"),
        GTimeUtils::GetStringForTimeInUnitsFromSeconds(2.0, kTimeUnitSeconds, false, true));
    // The expected estimate uses the raised duration of 2 s, not the 1 s asked for, at 30 frames a
    // second and without DV.
    const cppstring sEstimate = GTextUtils::StringReplace(
        Text(L"IDSX_VIDEOCAPTURE_ESTIMATED_FILE_SIZE"), Text(L"IDSX_VIDEOCAPTURE_ESTIMATED_FILE_SIZE_SUB"),
        GTextUtils::RealToFileSizeString(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 2.0, 1.0 / 30.0, false), true));
    // Builds the text as nested templates: the state goes into its own phrase, that phrase into
    // the whole line, and then the duration and the estimate replace their marks. An empty string
    // still removes the mark.
    const auto expected = [&](const wchar_t* pState, const cppstring& sDur, const cppstring& sEst)
    {
        cppstring s = GTextUtils::StringReplace(Text(L"IDSX_VIDEO_STATUS"), Text(L"IDSX_VIDEO_STATUS_STATUS_SUB"),
                                                GTextUtils::StringReplace(Text(L"IDSX_VIDOECAPTURE_STATUS"),
                                                                          Text(L"IDSX_VIDOECAPTURE_STATUS_SUB"),
                                                                          Text(pState)));
        s = GTextUtils::StringReplace(s, Text(L"IDSX_VIDEO_STATUS_DURATION_SUB"), sDur);
        return GTextUtils::StringReplace(s, Text(L"IDSX_VIDEO_STATUS_ESTIMATED_FILE_SIZE_SUB"), sEst);
    };
    struct SCase
    {
        EVideoCaptureState eState;
        const wchar_t* pState;
        bool bEstimate;
    };
    // States 0 and 1 share one text, as do 2, 3 and 6, and again 7 and 8. The estimate is missing
    // up to state 2 and appears from state 3 on, although the duration is told in every row.
    for (const SCase& c : {SCase{kVideoCaptureState0, L"IDSX_VIDEOCAPTURE_STATUS_PLEASE_INIT", false},
                           SCase{kVideoCaptureState1, L"IDSX_VIDEOCAPTURE_STATUS_PLEASE_INIT", false},
                           SCase{kVideoCaptureState2, L"IDSX_VIDEOCAPTURE_STATUS_INIT", false},
                           SCase{kVideoCaptureState3, L"IDSX_VIDEOCAPTURE_STATUS_INIT", true},
                           SCase{kVideoCaptureState6, L"IDSX_VIDEOCAPTURE_STATUS_INIT", true},
                           SCase{kVideoCaptureState7, L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE", true},
                           SCase{kVideoCaptureState8, L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE", true}})
    {
        dlg.m_StateMachine.m_eCurrentState = c.eState;
        EXPECT_EQ(dlg.GetCurrentInfoString(), expected(c.pState, sDuration, c.bEstimate ? sEstimate : cppstring()))
            << "state " << c.eState;
    }
    // In gel-photo mode only the state is told.
    dlg.m_eWindowMode = kVidCapWindowModeGelPhoto;
    // The loop left the state at 8, hence the capture text, here with both the duration and the
    // estimate empty.
    EXPECT_EQ(dlg.GetCurrentInfoString(), expected(L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE", cppstring(), cppstring()));
}

TEST_F(VideoCaptureServicesTest, ACaptureWithACollectionTellsTheCollectionsLength)
{
    GCollectionRecord& record = Collection();
    const GCollectionRecord before = record;
    // The duration is held in seconds and the unit only decides how it is shown: 120 with minutes
    // is told as two minutes, not as 120.
    record.m_fMaxDuration = 120.0;
    record.m_eTimeUnit = kTimeUnitMinutes;
    GVideoCaptureDlg dlg;
    SVideoCaptureDlgOptions options;
    options.bStartCollectionOnCapture = true;
    dlg.Initialize(nullptr, &options);
    const cppstring sText = dlg.GetCurrentInfoString();
    // Looks for the length followed directly by the collection text anywhere in the line, so the
    // rest of the status may vary.
    EXPECT_NE(sText.find(GTimeUtils::GetStringForTimeInUnitsFromSeconds(120.0, kTimeUnitMinutes, false, true) +
                         Text(L"IDSX_VIDEOCAPTURE_COLLECTION")),
              cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    record = before;
}

TEST_F(VideoCaptureServicesTest, TheCaptureButtonReportsThatNoMovieCanStart)
{
    GVideoCaptureDlg dlg;
    SVideoCaptureDlgOptions options;
    dlg.Initialize(nullptr, &options);
    dlg.m_StateMachine.m_eCurrentState = kVideoCaptureState6;
    dlg.OnStartStopCaptureButton();
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEO_CAPTURE_TROUBLE_STARTINGMOVIE")});
    // A failed start leaves the dialog ready, so the button can be pressed again.
    EXPECT_EQ(dlg.m_StateMachine.m_eCurrentState, kVideoCaptureState6);
    // Emptied so that the last comparison sees only the alert raised by the second attempt.
    m_vAlerts.clear();
    // The answer is true and the capture counts as pending even though the movie could not start
    // and the alert was raised. The return value alone does not tell that a movie is running.
    EXPECT_TRUE(dlg.StartVideoCaptureWithDataCollection(12, 345, 0.25));
    EXPECT_TRUE(dlg.IsCapturePending());
    EXPECT_EQ(dlg.CollectionTimeStamp(), 345U);
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEO_CAPTURE_TROUBLE_STARTINGMOVIE")});
}

TEST_F(VideoCaptureServicesTest, CompletionMovesTheStateBackToReadyAndTakesTheLatencies)
{
    struct SCase
    {
        EVideoCaptureState eFrom;
        EVideoCaptureState eTo;
    };
    // Each capturing state has its own way back: 8 returns to 6 and 7 returns to 5. The test
    // covers both so that the two paths are not merged by mistake.
    for (const SCase& c : {SCase{kVideoCaptureState8, kVideoCaptureState6}, SCase{kVideoCaptureState7, kVideoCaptureState5}})
    {
        GVideoCaptureDlg dlg;
        SVideoCaptureDlgOptions options;
        options.fCameraLatency = 0.1;
        options.fDataSourceLatency = 0.3;
        dlg.Initialize(nullptr, &options);
        dlg.m_StateMachine.m_eCurrentState = c.eFrom;
        VideoCaptureResult result;
        result.nStartMilliseconds = 1000;
        result.nEndMilliseconds = 4500;
        dlg.CaptureDone(result);
        EXPECT_EQ(dlg.m_StateMachine.m_eCurrentState, c.eTo) << "from " << c.eFrom;
        // The latencies come from the options given to Initialize and not from the result, which
        // carries only the times. They are copied without arithmetic, so exact comparison is right
        // here.
        EXPECT_EQ(dlg.MovieCreation().fCameraLatency, 0.1);
        EXPECT_EQ(dlg.MovieCreation().fDataSourceLatency, 0.3);
        EXPECT_FALSE(dlg.IsCapturePending());
    }
}
} // namespace
