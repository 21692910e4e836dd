// The camera capture window's rules apart from the window: capture sizes by halving, the controls' rows
// per state and mode, the requested duration, the status lines and the capture files' names.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Platform/Capture/MCCaptureController.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using C = ECaptureControl;
using T = SCaptureWindowRow::ETitle;

struct SSizesCase
{
    SCameraSize display;
    std::vector<SCameraSize> vExpected;
};

TEST(MCCaptureControllerRulesTest, SizesHalveFromTheDisplaySizeWhileWholeAndLargeEnough)
{
    // The halving goes down from the display size, but the list comes back smallest first. 1280 x
    // 720 gives 640 x 360 and 320 x 180, and stops because 160 x 90 is too low. 1920 x 1080 ends
    // at 240 x 135, since the next half would be 120 x 67.5. 159 x 120 and 320 x 119 each miss by
    // one pixel in one direction and give an empty list, while 160 x 120 is still kept. A
    // fractional display size such as 320.5 gives nothing at all.
    const SSizesCase cases[] = {
        {{1280, 720}, {{320, 180}, {640, 360}, {1280, 720}}},
        {{720, 480}, {{180, 120}, {360, 240}, {720, 480}}},
        {{1920, 1080}, {{240, 135}, {480, 270}, {960, 540}, {1920, 1080}}},
        {{0, 0}, {}},
        {{159, 120}, {}},
        {{320, 119}, {}},
        {{320.5, 240}, {}},
        {{640, 480}, {{160, 120}, {320, 240}, {640, 480}}},
    };
    for (const SSizesCase& c : cases)
        EXPECT_EQ(MCCaptureController::generateSizesForCamera(c.display), c.vExpected)
            << c.display.m_fWidth << " x " << c.display.m_fHeight;
}

struct SRowCase
{
    const char* pName;
    bool bPrepping;
    int32_t nState;
    bool bGel;
    bool bVideoComp;
    bool bAudioComp;
    // capture, camera, video comp, audio input, audio comp, take photo, options, resolution, radios
    std::array<C, 9> controls;
    // Whether the options button is visible, apart from whether it can be clicked. The two differ
    // in gel mode: ReadyGel hides the button here and leaves its sensitivity unchanged in the
    // array above.
    C eOptionsShown;
    T eTitle;
    const wchar_t* pStatusWord; // a key when it begins with IDSX, else the literal word
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SRowCase. With it a failing row is reported by its name instead of as a dump of the struct's
// bytes.
void PrintTo(const SRowCase& c, std::ostream* pOut)
{
    *pOut << c.pName;
}

class MCCaptureControllerRowTest : public TallyscopeTest, public ::testing::WithParamInterface<SRowCase>
{
};

TEST_P(MCCaptureControllerRowTest, TheControlsFollowTheFirstMatchingRow)
{
    const SRowCase& c = GetParam();
    const SCaptureWindowRow row =
        MCCaptureController::rowForState(c.bPrepping, c.nState, c.bGel, c.bVideoComp, c.bAudioComp);
    // The rows are compared by position, so this order must be the one listed above the controls
    // member. A control added to the window row needs a place in both, and a new value in every
    // row below.
    const std::array<C, 9> controls = {row.m_eCaptureButton,     row.m_eCameraMenu,      row.m_eVideoCompression,
                                       row.m_eAudioInput,        row.m_eAudioCompression, row.m_eTakePhotoButton,
                                       row.m_eOptionsButton,     row.m_eResolutionMenu,  row.m_eTypeRadios};
    EXPECT_EQ(controls, c.controls);
    EXPECT_EQ(row.m_eOptionsShown, c.eOptionsShown);
    EXPECT_EQ(row.m_eCaptureTitle, c.eTitle);
    // Calling rfind with position 0 can match only at the very start, so this is a prefix test.
    // The empty word of the idle rows has no such prefix and is compared as it stands.
    const cppstring sWord = cppstring(c.pStatusWord).rfind(L"IDSX", 0) == 0
                                ? QBXResourceStrings::StringValueForKey(c.pStatusWord)
                                : cppstring(c.pStatusWord);
    EXPECT_EQ(row.m_sStatusWord, sWord);
}

constexpr C On = C::kOn;
constexpr C Off = C::kOff;
constexpr C Same = C::kUnchanged;

// Preparation wins over the operation's state: the first row has the capturing state 3, yet
// everything is off and the title stays. The two compression flags count only when ready outside
// gel mode; ReadyGel and Capturing pass them as true and still expect both menus off. States 0, 5
// and -1 touch no control and give an empty word. The lambda at the end makes each pName part of a
// test name, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, MCCaptureControllerRowTest,
    ::testing::Values(
        SRowCase{"PreparingOverridesCapturing", true, 3, false, true, true, {Off, Off, Off, Off, Off, Off, Off, Off, Off},
                 Same, T::kUnchanged, L"Preparing Camera... Please wait."},
        SRowCase{"PreparingWithoutOperation", true, -1, true, false, false,
                 {Off, Off, Off, Off, Off, Off, Off, Off, Off}, Same, T::kUnchanged, L"Preparing Camera... Please wait."},
        SRowCase{"ReadyGel", false, 2, true, true, true, {On, On, Off, Off, Off, On, Same, On, Off}, Off, T::kStart,
                 L"IDSX_VIDEOCAPTURE_STATUS_INIT"},
        SRowCase{"ReadyNormalBothCompressions", false, 2, false, true, true, {On, On, On, On, On, On, On, On, On}, On,
                 T::kStart, L"IDSX_VIDEOCAPTURE_STATUS_INIT"},
        SRowCase{"ReadyNormalNoCompressions", false, 2, false, false, false,
                 {On, On, Off, On, Off, On, On, On, On}, On, T::kStart, L"IDSX_VIDEOCAPTURE_STATUS_INIT"},
        SRowCase{"Capturing", false, 3, false, true, true, {On, Off, Off, Off, Off, Off, Off, Off, Off}, Same, T::kStop,
                 L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE"},
        SRowCase{"CapturingGel", false, 3, true, false, false, {On, Off, Off, Off, Off, Off, Off, Off, Off}, Same,
                 T::kStop, L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE"},
        SRowCase{"PreRolling", false, 1, false, true, true, {Off, Off, Off, Off, Off, Off, Off, Off, Off}, Same,
                 T::kUnchanged, L"Switching in Camera... Please wait."},
        SRowCase{"Idle", false, 0, false, true, true, {Same, Same, Same, Same, Same, Same, Same, Same, Same}, Same,
                 T::kUnchanged, L""},
        SRowCase{"Failed", false, 5, true, true, true, {Same, Same, Same, Same, Same, Same, Same, Same, Same}, Same,
                 T::kUnchanged, L""},
        SRowCase{"NoOperation", false, -1, false, false, false,
                 {Same, Same, Same, Same, Same, Same, Same, Same, Same}, Same, T::kUnchanged, L""}),
    [](const ::testing::TestParamInfo<SRowCase>& info) { return std::string(info.param.pName); });

class MCCaptureControllerDurationTest : public TallyscopeTest
{
};

TEST_F(MCCaptureControllerDurationTest, TheRequestedDurationIsTheCollectionsWhenOneStartsWithTheCapture)
{
    // The collection's length is 99 in the rows that do not start a collection, so reading the
    // wrong source would show at once.
    struct SCase
    {
        double fDuration;
        ETimeUnit eUnit;
        bool bWithCollection;
        double fCollectionSeconds;
        double fExpected;
    };
    // The value is converted to seconds by its unit: 1.5 minutes are 90 and 250 milliseconds are
    // 0.25. With a collection the dialog's 10 is ignored and the collection's 30 is taken. Zero or
    // a negative number, from either source, becomes 2.0 seconds, so a capture never gets an empty
    // duration from these inputs.
    const SCase cases[] = {
        {10, kTimeUnitSeconds, false, 99, 10},    {1.5, kTimeUnitMinutes, false, 99, 90},
        {250, kTimeUnitMilliseconds, false, 99, 0.25}, {0, kTimeUnitSeconds, false, 99, 2.0},
        {-3, kTimeUnitSeconds, false, 99, 2.0},   {10, kTimeUnitSeconds, true, 30, 30},
        {10, kTimeUnitSeconds, true, 0, 2.0},     {10, kTimeUnitSeconds, true, -1, 2.0},
    };
    GCollectionRecord& record = *DevUZABrain(true)->GetCollectionRecord(true);
    // The record is reached through the application's brain and outlives this test, so its maximum
    // is kept here and put back after the loop. The loop uses EXPECT rather than ASSERT, so a
    // failing row does not skip that restoring step.
    const double fBefore = record.m_fMaxDuration;
    for (const SCase& c : cases)
    {
        SVideoCaptureDlgOptions options;
        options.fCaptureDuration = c.fDuration;
        options.eCaptureDurationUnits = c.eUnit;
        options.bStartCollectionOnCapture = c.bWithCollection;
        record.m_fMaxDuration = c.fCollectionSeconds;
        EXPECT_DOUBLE_EQ(MCCaptureController::requestedDurationSeconds(options), c.fExpected)
            << c.fDuration << " " << c.eUnit << " " << c.bWithCollection;
    }
    record.m_fMaxDuration = fBefore;
}

TEST(MCCaptureControllerRulesTest, TheStatusLinesShowOnlyWhatTheOperationAndCameraHave)
{
    struct SCase
    {
        MCCaptureController::SStatusParts parts;
        std::string sExpected;
    };
    // A missing text leaves its line out, while an empty one keeps the line, as in "Audio: " with
    // nothing after it. The flag brings the requested resolution, even when that is 0 x 0. The
    // actual resolution follows only if it is not 0 x 0 and differs from the request: 640 x 360
    // against 640 x 360 adds nothing, against 640 x 480 it adds the long line.
    const SCase cases[] = {
        {{L"Ready", std::nullopt, std::nullopt, false, {}, {}}, "Status: Ready\n"},
        {{L"Ready", std::string("H.264, 640 x 480"), std::string(""), false, {}, {}},
         "Status: Ready\nVideo: H.264, 640 x 480\nAudio: \n"},
        {{L"Ready", std::nullopt, std::nullopt, true, {640, 360}, {640, 360}},
         "Status: Ready\nRequested Resolution: 640 x 360.\n"},
        {{L"Ready", std::nullopt, std::nullopt, true, {640, 360}, {0, 0}},
         "Status: Ready\nRequested Resolution: 640 x 360.\n"},
        {{L"Capturing", std::nullopt, std::nullopt, true, {}, {1280, 720}},
         "Status: Capturing\nRequested Resolution: 0 x 0.\nActual Video Resolution: 1280 x 720 (this may differ "
         "because of video compression settings or limitations of the camera hardware)\n"},
        {{L"Ready", std::nullopt, std::nullopt, true, {640, 360}, {640, 480}},
         "Status: Ready\nRequested Resolution: 640 x 360.\nActual Video Resolution: 640 x 480 (this may differ "
         "because of video compression settings or limitations of the camera hardware)\n"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(MCCaptureController::composeStatusText(c.parts), c.sExpected);
}

class MCCaptureControllerFilesTest : public TallyscopeTest
{
};

// The first name has no counter, the next "_01"; a name already taken (by a file or a link) moves the
// counter on, and no link is ever followed.
TEST_F(MCCaptureControllerFilesTest, NamesAreClaimedWithACounterThatMovesOnPastTakenNames)
{
    const std::string sFolder = TempFolder();
    // The counter is the caller's and carries over from one claim to the next. It holds 1 after
    // the plain name and 2 after "_01"; the third claim then passes over 2 and 3, takes 4 and
    // leaves 5.
    int32_t nCounter = 0;
    EXPECT_EQ(MCCaptureController::claimCaptureFile(sFolder, "Movie", "24.05.17", ".mov", &nCounter),
              sFolder + "Movie_24.05.17.mov");
    EXPECT_EQ(MCCaptureController::claimCaptureFile(sFolder, "Movie", "24.05.17", ".mov", &nCounter),
              sFolder + "Movie_24.05.17_01.mov");
    std::ofstream(sFolder + "Movie_24.05.17_02.mov") << "taken";
    // The link points to nothing, so a check that follows links would call the name free, and
    // opening it for writing would create "elsewhere". The name must count as taken all the same.
    std::filesystem::create_symlink(sFolder + "elsewhere", sFolder + "Movie_24.05.17_03.mov");
    EXPECT_EQ(MCCaptureController::claimCaptureFile(sFolder, "Movie", "24.05.17", ".mov", &nCounter),
              sFolder + "Movie_24.05.17_04.mov");
    EXPECT_FALSE(std::filesystem::exists(sFolder + "elsewhere"));
    EXPECT_EQ(nCounter, 5);
    // Claiming creates the file, empty, so that the name is held before anything is recorded into
    // it.
    EXPECT_EQ(std::filesystem::file_size(sFolder + "Movie_24.05.17_04.mov"), 0U);
}

TEST_F(MCCaptureControllerFilesTest, WithNoFreeNameBelowTheLimitNothingIsClaimed)
{
    // Only the last number is left to try, and the file made next already holds it. The 999 in
    // that name belongs to the limit, so a change of kMaxFileCounter needs a change there too.
    int32_t nCounter = MCCaptureController::kMaxFileCounter - 1;
    std::ofstream(TempFolder() + "Photo_24.05.17_999.png") << "taken";
    EXPECT_EQ(MCCaptureController::claimCaptureFile(TempFolder(), "Photo", "24.05.17", ".png", &nCounter), "");
    // Asking again with the used-up counter must also give the empty path, not start over at the
    // plain name, which is still free in this folder.
    EXPECT_EQ(MCCaptureController::claimCaptureFile(TempFolder(), "Photo", "24.05.17", ".png", &nCounter), "");
    // A folder that cannot be written to ends the search at once.
    nCounter = 0;
    EXPECT_EQ(MCCaptureController::claimCaptureFile(TempFolder() + "missing/", "Photo", "d", ".png", &nCounter), "");
    // One name was tried. A failure other than a taken name would repeat for each further number,
    // so the search does not run on to the limit.
    EXPECT_EQ(nCounter, 1);
}
} // namespace
