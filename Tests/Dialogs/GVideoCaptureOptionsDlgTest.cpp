// The capture options dialog on the headless dialog host: what it shows, how it enables, the interval
// presets, the estimate and the order of OK's checks; the record is edited in place.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

// Looks the words up in the string table, so the expectations follow the resources instead of
// repeating their text.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Stands in for an alternate settings dialog: it opens no window and only counts the calls, so a
// test can tell that one click reached it exactly once.
class SettingsCounter : public AlternateCameraSettingsDialogInvocation
{
public:
    void OpenCameraSettingsDialog() override { ++m_nOpened; }
    int m_nOpened = 0;
};

// Each test fills m_Record, plays scripted steps against the dialog and then looks at the record,
// the controls and the recorded alerts. The host and the record last for the whole test, so what
// one Run leaves in the record is what the next Run opens with.
class GVideoCaptureOptionsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pHost = std::make_unique<StDialogHost>();
        // The host is told the kind of these outlets before any dialog opens. Outlets that are not
        // listed, such as the name and duration fields, keep the host's default kind.
        for (const char* pOutlet : {"mVideocaptureOptsDurationUnits", "mVideocaptureOptsCaptureInterval",
                                    "mVideocaptureOptsCaptureIntervalUnits"})
            m_pHost->SetKind(pOutlet, EControlKind::kPopUpButton);
        for (const char* pOutlet : {"mVideocaptureOptsStartcollectionOncapture",
                                    "mVideocaptureOptsStartcollectionStandAlone", "mVideocaptureOptsPhototypePiconly",
                                    "mVideocaptureOptsPhototypeStandardanalysis", "mVideocaptureOptsPhototypeGelanalysis"})
            m_pHost->SetKind(pOutlet, EControlKind::kRadioButton);
        m_pHost->SetKind("mVideocaptureOptsTimeLapseMode", EControlKind::kCheckBox);
        m_pHost->SetKind("mVideocaptureOptsCameraSettings", EControlKind::kPushButton);
        m_pHost->SetKind("mVideocaptureOptsDatacollectionTime", EControlKind::kLabel);
        m_pHost->SetKind("mVideocaptureOptsDatacollectionSamples", EControlKind::kLabel);
        m_pHost->SetKind("mVideocaptureOptsEstimatedFileSize", EControlKind::kLabel);
        m_pHost->SetKind("mVideocaptureOptsHints", EControlKind::kLabel);
        // Every alert is answered at once with m_nAnswer and its message kept in order, so a test
        // can check both which alerts came and their sequence. The handler captures this fixture,
        // which is why TearDown has to take it away again.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return m_nAnswer;
            });
        // The record only points at the configuration, which is a member too and so lives as long
        // as the record does.
        m_Record.pVideoConfiguration = &m_Configuration;
        m_Record.sMovieBaseName = L"Cart";
        // The collection record belongs to the application brain and not to the fixture, so its
        // state is copied before a test changes it and put back in TearDown.
        m_Before = Collection();
        // The frame size comes from a global. The expected file sizes below use the same 320 x
        // 240, so the two have to be changed together.
        g_KludgyVideoSizeHackHackHack = VideoSize{320, 240};
    }
    void TearDown() override
    {
        Collection() = m_Before;
        g_KludgyVideoSizeHackHackHack = VideoSize{};
        GAlertResponder::SetAlertHandler(nullptr);
        m_pHost.reset();
        TallyscopeTest::TearDown();
    }
    // Returns the live record by reference: what a test writes through it is what the dialog sees,
    // and assigning to it in TearDown restores it as a whole.
    GCollectionRecord& Collection() { return *DevUZABrain(true)->GetCollectionRecord(true); }
    // The script has to be set before the dialog opens, because the call returns only once the
    // dialog has ended. The result is true when it ended as OK and false after Cancel, so a script
    // whose OK is refused needs a Cancel after it.
    bool Run(std::vector<H::SStep> vSteps)
    {
        m_pHost->Script(std::move(vSteps));
        return GDialogs::OSVideoCaptureOptionsDialog(&m_Record);
    }
    // The controls can still be read after Run has returned and then show their last state. A
    // state that a later step would change has to be read in a Call step instead.
    GHeadlessControl& Control(const char* pOutlet) { return m_pHost->Control(pOutlet); }
    bool On(const char* pOutlet) { return Control(pOutlet).m_nState != 0; }
    bool Enabled(const char* pOutlet) { return Control(pOutlet).m_bEnabled; }
    std::vector<cppstring> Items(const char* pOutlet)
    {
        std::vector<cppstring> v;
        for (const auto& item : Control(pOutlet).m_vItems)
            v.push_back(item.m_sTitle);
        return v;
    }

    std::unique_ptr<StDialogHost> m_pHost;
    VideoConfiguration m_Configuration{true};
    SVideoCaptureDlgOptions m_Record;
    GCollectionRecord m_Before;
    std::vector<cppstring> m_vAlerts;
    // Answer given to every alert: 0 is Yes and 1 is No, so a test that sets nothing agrees to the
    // size question.
    int32_t m_nAnswer = 0;
};

TEST_F(GVideoCaptureOptionsDlgTest, TheControlsShowTheRecordAndTheCollection)
{
    Collection().m_fMaxDuration = 30.0;
    Collection().m_fDeltaT = 0.5;
    Collection().m_eTimeUnit = kTimeUnitSeconds;
    m_Record.fCaptureDuration = 2.0;
    m_Record.eCaptureDurationUnits = kTimeUnitMinutes;
    // The photo types run from -1 to 1: -1 is the picture only, 0 the standard analysis and 1 the
    // gel analysis.
    m_Record.eTakePhotoType = 1;
    ASSERT_FALSE(Run({H::Cancel()}));
    EXPECT_EQ(Control("mVideocaptureOptsMovieName").m_sText, L"Cart");
    EXPECT_EQ(Control("mVideocaptureOptsCaptureDuration").m_sText, L"2");
    EXPECT_EQ(Items("mVideocaptureOptsDurationUnits"), GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitSeconds));
    // The unit lists start at seconds, so index 0 is seconds, 1 is minutes and 2 is hours.
    EXPECT_EQ(Control("mVideocaptureOptsDurationUnits").m_nSelected, 1);
    EXPECT_EQ(Control("mVideocaptureOptsCaptureIntervalUnits").m_nSelected, 0);
    EXPECT_EQ(Control("mVideocaptureOptsCaptureInterval").TitleOfSelectedItem(), L"5");
    EXPECT_EQ(Control("mVideocaptureOptsHints").m_sText, Text(L"IDSX_VIDEOCAPTURE_HINTS"));
    EXPECT_EQ(Control("mVideocaptureOptsDatacollectionTime").m_sText,
              GTimeUtils::GetStringForTimeInUnitsFromSeconds(30.0, kTimeUnitSeconds, false, true));
    EXPECT_EQ(Control("mVideocaptureOptsDatacollectionSamples").m_sText,
              L"0.5 " + GTextUtils::StringReplace(Text(L"IDSX_UNITS_PER_SAMPLE"), Text(L"IDSX_UNITS_PER_SAMPLE_SUB"),
                                                  GTimeUtils::GetStringFromTimeUnit(kTimeUnitSeconds, false, true)));
    EXPECT_FALSE(On("mVideocaptureOptsStartcollectionOncapture"));
    EXPECT_TRUE(On("mVideocaptureOptsStartcollectionStandAlone"));
    EXPECT_TRUE(On("mVideocaptureOptsPhototypeGelanalysis"));
    EXPECT_FALSE(On("mVideocaptureOptsPhototypePiconly"));
    EXPECT_TRUE(Enabled("mVideocaptureOptsCameraSettings"));
    // 120 s at 30 frames a second of 320 x 240.
    EXPECT_EQ(Control("mVideocaptureOptsEstimatedFileSize").m_sText,
              GTextUtils::RealToFileSizeString(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 120.0, 1.0 / 30.0, false), true));
}

// The collection lasts 1 s, which is below the 2 s minimum for a capture. With the capture tied to
// the collection, the time label gets a note naming the 2 s, and the file size is estimated for 2
// s and not for 1 s.
TEST_F(GVideoCaptureOptionsDlgTest, AShortCollectionShowsTheSyncNoteAndTheEstimateUsesTheMinimum)
{
    Collection().m_fMaxDuration = 1.0;
    Collection().m_eTimeUnit = kTimeUnitSeconds;
    m_Record.bStartCollectionOnCapture = true;
    m_Record.bCameraSettingsEnabled = false;
    ASSERT_FALSE(Run({H::Cancel()}));
    EXPECT_EQ(Control("mVideocaptureOptsDatacollectionTime").m_sText,
              GTimeUtils::GetStringForTimeInUnitsFromSeconds(1.0, kTimeUnitSeconds, true, true) +
                  GTextUtils::StringReplace(Text(L"IDSX_VIDEOCAPTURE_DURATION_FOR_SYNC"),
                                            Text(L"IDSX_VIDEOCAPTURE_DURATION_FOR_SYNC_SUB"),
                                            GTimeUtils::GetStringForTimeInUnitsFromSeconds(2.0, kTimeUnitSeconds, false, true)));
    EXPECT_EQ(Control("mVideocaptureOptsEstimatedFileSize").m_sText,
              GTextUtils::RealToFileSizeString(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 2.0, 1.0 / 30.0, false), true));
    EXPECT_FALSE(Enabled("mVideocaptureOptsCameraSettings"));
}

TEST_F(GVideoCaptureOptionsDlgTest, TimeLapseAndCollectionEnableTheirControls)
{
    struct SCase
    {
        const char* pName;
        std::vector<H::SStep> vSteps;
        // Both flags serve twice: as the expected enabling of a group of controls and as the
        // expected record. bInterval equals time lapse mode, while bDuration is the opposite of
        // starting with the collection, since the collection then sets the length.
        bool bInterval;
        bool bDuration;
    };
    const std::vector<SCase> cases = {
        {"as opened", {}, false, true},
        {"time lapse", {H::Click("mVideocaptureOptsTimeLapseMode")}, true, true},
        {"collection", {H::Click("mVideocaptureOptsStartcollectionOncapture")}, false, false},
        {"collection and back",
         {H::Click("mVideocaptureOptsStartcollectionOncapture"), H::Click("mVideocaptureOptsStartcollectionStandAlone")},
         false,
         true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // The clicks of the case before were written to the record and its Cancel did not undo
        // them, so both modes are cleared for each case.
        m_Record.bTimeLapseMode = false;
        m_Record.bStartCollectionOnCapture = false;
        std::vector<H::SStep> vSteps = c.vSteps;
        vSteps.push_back(H::Cancel());
        ASSERT_FALSE(Run(vSteps));
        EXPECT_EQ(m_Record.bTimeLapseMode, c.bInterval);
        EXPECT_EQ(m_Record.bStartCollectionOnCapture, !c.bDuration);
        for (const char* pOutlet : {"mVideocaptureOptsCaptureInterval", "mVideocaptureOptsCaptureIntervalUnits",
                                    "mVideocaptureOptsCaptureIntervalLabel", "mVideocaptureOptsIntervalPerUntisLabel"})
            EXPECT_EQ(Enabled(pOutlet), c.bInterval) << pOutlet;
        for (const char* pOutlet : {"mVideocaptureOptsCaptureDuration", "mVideocaptureOptsDurationUnits",
                                    "mVideocaptureOptsDurationLabel"})
            EXPECT_EQ(Enabled(pOutlet), c.bDuration) << pOutlet;
        for (const char* pOutlet : {"mVideocaptureOptsDatacollectionTime", "mVideocaptureOptsDatacollectionTimeLabel",
                                    "mVideocaptureOptsDatacollectionSamples",
                                    "mVideocaptureOptsDatacollectionSamplesLabel"})
            EXPECT_EQ(Enabled(pOutlet), !c.bDuration) << pOutlet;
        // The two radio buttons exclude each other: pressing one has to release the other, also on
        // the way back in the last case.
        EXPECT_EQ(On("mVideocaptureOptsStartcollectionOncapture"), !c.bDuration);
        EXPECT_EQ(On("mVideocaptureOptsStartcollectionStandAlone"), c.bDuration);
    }
}

// Changing the unit swaps the list of presets but never converts the number. 15 is missing from
// the minutes list of 1, 2, 5, 10 and 30, so the first entry, 1, is selected and also written to
// the record.
TEST_F(GVideoCaptureOptionsDlgTest, AnIntervalNotAmongTheUnitsPresetsTakesTheFirstPreset)
{
    m_Record.fCaptureInterval = 15.0;
    ASSERT_FALSE(Run({H::Select("mVideocaptureOptsCaptureIntervalUnits", 1), H::Cancel()}));
    EXPECT_EQ(m_Record.eCaptureIntervalUnits, kTimeUnitMinutes);
    EXPECT_EQ(Items("mVideocaptureOptsCaptureInterval"),
              (std::vector<cppstring>{L"1", L"2", L"5", L"10", L"30"}));
    EXPECT_EQ(m_Record.fCaptureInterval, 1.0);
    // A value among the presets stays and is selected.
    m_Record.eCaptureIntervalUnits = kTimeUnitSeconds;
    m_Record.fCaptureInterval = 2.0;
    // The hours list has a 2 as well, so the number stays and 2 seconds turn into 2 hours.
    ASSERT_FALSE(Run({H::Select("mVideocaptureOptsCaptureIntervalUnits", 2), H::Cancel()}));
    EXPECT_EQ(m_Record.eCaptureIntervalUnits, kTimeUnitHours);
    EXPECT_EQ(m_Record.fCaptureInterval, 2.0);
    EXPECT_EQ(Control("mVideocaptureOptsCaptureInterval").TitleOfSelectedItem(), L"2");
    // Choosing a preset writes it.
    ASSERT_FALSE(Run({H::Select("mVideocaptureOptsCaptureInterval", 3), H::Cancel()}));
    // The record still holds hours from the run before, so index 3 is taken from the hours list,
    // where it stands for 12.
    EXPECT_EQ(m_Record.fCaptureInterval, 12.0);
}

TEST_F(GVideoCaptureOptionsDlgTest, APhotoTypeOutsideTheButtonsSelectsNoneUntilOneIsPressed)
{
    m_Record.eTakePhotoType = 5;
    // The buttons are checked in a step of their own, before the click, because after the run they
    // would show the pressed button and no longer the state at opening.
    ASSERT_FALSE(Run({H::Call(
                          [this](GHeadlessControlStore&)
                          {
                              EXPECT_FALSE(On("mVideocaptureOptsPhototypePiconly"));
                              EXPECT_FALSE(On("mVideocaptureOptsPhototypeStandardanalysis"));
                              EXPECT_FALSE(On("mVideocaptureOptsPhototypeGelanalysis"));
                          }),
                      H::Click("mVideocaptureOptsPhototypeStandardanalysis"), H::Cancel()}));
    EXPECT_EQ(m_Record.eTakePhotoType, 0);
    // The record now holds 0, so this run opens with the standard analysis selected. Pressing
    // another button has to write -1 and release it.
    ASSERT_FALSE(Run({H::Click("mVideocaptureOptsPhototypePiconly"), H::Cancel()}));
    EXPECT_EQ(m_Record.eTakePhotoType, -1);
    EXPECT_FALSE(On("mVideocaptureOptsPhototypeStandardanalysis"));
}

TEST_F(GVideoCaptureOptionsDlgTest, CancelKeepsTheEditsAndOKTakesTheName)
{
    ASSERT_FALSE(Run({H::Type("mVideocaptureOptsCaptureDuration", L"20"), H::Type("mVideocaptureOptsMovieName", L"Ramp"),
                      H::Cancel()}));
    // The duration goes into the record as it is typed, so Cancel does not take it back. The movie
    // name is copied on OK only and is still the old one here.
    EXPECT_EQ(m_Record.fCaptureDuration, 20.0);
    EXPECT_EQ(m_Record.sMovieBaseName, L"Cart");
    ASSERT_TRUE(Run({H::Type("mVideocaptureOptsMovieName", L"Ramp"), H::OK()}));
    EXPECT_EQ(m_Record.sMovieBaseName, L"Ramp");
    EXPECT_TRUE(m_vAlerts.empty());
}

// Each row sets the record, presses OK and expects the alerts in order, the result and the field
// that gets the focus after a refusal. A bad duration ends the checks at once, with neither the
// size question nor the interval alert following.
TEST_F(GVideoCaptureOptionsDlgTest, OKChecksTheDurationThenTheSizeThenTheInterval)
{
    // The placeholder is filled with the minimum of 2, so a duration of 1.5 is refused unless the
    // collection sets the length, as the third row shows.
    const cppstring sBadDuration = GTextUtils::StringReplace(Text(L"IDSX_VIDEO_CAPTURE_BAD_DURATION"),
                                                             Text(L"IDSX_VIDEO_CAPTURE_BAD_DURATION_SUB"), L"2");
    const cppstring sBadInterval = Text(L"IDSX_VIDEO_CAPTURE_BAD_CAPTURE_INTERVAL");
    struct SCase
    {
        const char* pName;
        double fDuration;
        bool bCollection;
        bool bTimeLapse;
        double fInterval;
        int32_t nAnswer; // 0 Yes, 1 No to the size question
        bool bOK;
        std::vector<cppstring> vAlerts; // the size question is matched by its start
        const char* pFocused;
    };
    // Only a marker in the table and not the text of an alert: the comparison below replaces it
    // with the opening characters of the real size question.
    const cppstring sLong = L"size";
    const std::vector<SCase> cases = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false, false, 5.0, 0, false, {sBadDuration},
         "mVideocaptureOptsCaptureDuration"},
        {"too short", 1.5, false, false, 5.0, 0, false, {sBadDuration}, "mVideocaptureOptsCaptureDuration"},
        {"short with a collection", 1.5, true, false, 5.0, 0, true, {}, nullptr},
        {"long, answered no", 3600.0 * 10, false, false, 5.0, 1, false, {sLong}, "mVideocaptureOptsCaptureDuration"},
        {"long, answered yes", 3600.0 * 10, false, false, 5.0, 0, true, {sLong}, nullptr},
        // A zero interval makes the estimate infinite: the size question comes first.
        {"zero interval", 10.0, false, false, 0.0, 0, false, {sLong, sBadInterval}, "mVideocaptureOptsCaptureInterval"},
        {"fine", 10.0, false, true, 5.0, 0, true, {}, nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Every field that a row depends on is written again, since the dialog edits the record in
        // place and the last row's values would carry over.
        m_Record.fCaptureDuration = c.fDuration;
        m_Record.bStartCollectionOnCapture = c.bCollection;
        m_Record.bTimeLapseMode = c.bTimeLapse;
        m_Record.eCaptureIntervalUnits = kTimeUnitSeconds;
        m_Record.fCaptureInterval = c.fInterval;
        m_nAnswer = c.nAnswer;
        m_vAlerts.clear();
        std::string sFocused;
        // An accepted OK ends the dialog, so the steps that read the focus and cancel are added
        // only for rows where OK is refused and the dialog stays open.
        std::vector<H::SStep> vSteps = {H::OK()};
        if (!c.bOK)
            vSteps.push_back(H::Call([&](GHeadlessControlStore& controls)
                                     { sFocused = controls.FirstResponderDescription(); }));
        if (!c.bOK)
            vSteps.push_back(H::Cancel());
        // A zero interval is no preset, so opening would replace it: it is written after the opening, and
        // turning time lapse on then estimates with it.
        if (c.fInterval == 0.0)
            vSteps.insert(vSteps.begin(), {H::Call([this](GHeadlessControlStore&) { m_Record.fCaptureInterval = 0.0; }),
                                           H::Click("mVideocaptureOptsTimeLapseMode")});
        // For the zero interval the script is now: write 0, click time lapse, OK, read the focus,
        // Cancel. The click toggles the mode, so that row has to start with time lapse off.
        const bool bOK = Run(vSteps);
        EXPECT_EQ(bOK, c.bOK);
        // The counts must agree before the loop, which indexes both lists with the same i; a
        // mismatch ends the test here.
        ASSERT_EQ(m_vAlerts.size(), c.vAlerts.size());
        for (std::size_t i = 0; i < c.vAlerts.size(); ++i)
        {
            // Only the first 12 characters are compared, and they must stand at position 0, so the
            // rest of the message may vary.
            if (c.vAlerts[i] == sLong)
                EXPECT_EQ(m_vAlerts[i].find(Text(L"IDSX_VIDEOCAPTURE_MOVIE_IS_LONG_WARNING").substr(0, 12)), 0U);
            else
                EXPECT_EQ(m_vAlerts[i], c.vAlerts[i]);
        }
        if (c.pFocused != nullptr)
        {
            // The description of the focused control is searched for the outlet's name, so it may
            // hold other text around it.
            EXPECT_NE(sFocused.find(c.pFocused), std::string::npos) << sFocused;
        }
    }
}

TEST_F(GVideoCaptureOptionsDlgTest, TheCameraSettingsButtonOpensTheAlternateSettings)
{
    // The record only points at this object, so it is declared before the run and outlives it.
    SettingsCounter settings;
    m_Record.pAlternateCameraSettings = &settings;
    ASSERT_FALSE(Run({H::Click("mVideocaptureOptsCameraSettings"), H::Cancel()}));
    EXPECT_EQ(settings.m_nOpened, 1);
    // Without one, the control is never initialised and the compressor never changes: nothing happens.
    m_Record.pAlternateCameraSettings = nullptr;
    VideoCaptureControl control;
    m_Record.pVideoCaptureControl = &control;
    ASSERT_FALSE(Run({H::Click("mVideocaptureOptsCameraSettings"), H::Cancel()}));
    EXPECT_TRUE(m_vAlerts.empty());
}
} // namespace
