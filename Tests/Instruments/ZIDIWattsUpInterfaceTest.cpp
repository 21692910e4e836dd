// The power meter's sensor-setup window and its logging set-up dialog, over the simulated meter on a
// pseudo-terminal: the controls kept in memory without a window, and the layouts' outlets under Xvfb.
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/WattsUp/GWURemoteSetupDlg.h"
#include "Instruments/WattsUp/SWURemoteSetupRecord.h"
#include "Instruments/WattsUpFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCWuInterfaceController.h"
#include "ShellDialogs/MCWuRemoteSetupDlg.h"
#include "Support/GtkTest.h"
#include "Support/WaitUntil.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
cppstring Text(const wchar_t* pKey)
{
    // Expected texts are looked up by key, so the tests hold no copy of the wording.
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring TextOf(GControlHost* pHost, const char* pOutlet)
{
    // Reads through GDialogs and the host, so the same helper serves the headless store and a real
    // GTK layout.
    cppstring sText;
    GDialogs::OSGetControlText(pHost, ControlIDForOutlet(pOutlet), &sText);
    return sText;
}

class WattsUpWindowTest : public WattsUpSourceTest
{
protected:
    void SetUp() override
    {
        WattsUpSourceTest::SetUp();
        // Alerts are recorded instead of shown, since a real one would wait for a user. Each is
        // answered with 0.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        // The window goes first because it works on the source that the base class takes down. The
        // alert handler is removed as well, since it captures this fixture and must not outlive
        // it.
        m_pWindow.reset();
        GAlertResponder::SetAlertHandler(nullptr);
        WattsUpSourceTest::TearDown();
    }
    // An identified meter that has told its channel map, as after the first live readouts.
    ZIDIWattsUpSource* Ready()
    {
        Attach();
        // EXPECT rather than ASSERT, because gtest's fatal checks can only be used in functions
        // returning void.
        EXPECT_EQ(m_pSource->RUDTestConnection(), 0);
        double fValue = 0;
        // The value read does not matter here: the call sets the live readouts going, and with
        // them the exchange that tells the channel map.
        m_pSource->QueryForLiveData(1, &fValue);
        // The map arrives asynchronously. Tests that switch channels rely on it, as they start
        // from the meter's own map.
        EXPECT_TRUE(WaitUntil([&] { return m_pSource->m_bChannelMapOnMeter; }, 5s));
        return m_pSource;
    }
    ZIDIWattsUpInterface* Window()
    {
        // Replaces any earlier window; the fixture keeps ownership and the returned pointer is
        // valid until the next call or TearDown. Call Ready first, so that there is a source with
        // settings to show.
        m_pWindow = std::make_unique<ZIDIWattsUpInterface>(nullptr, m_pSource->GetID());
        m_pWindow->UpdateControls();
        return m_pWindow.get();
    }
    GHeadlessControl& Control(const char* pOutlet)
    {
        // Works only while the window's host is the headless store. Once a layout is attached the
        // cast gives null, so the layout test reads its controls through GDialogs.
        return *dynamic_cast<GHeadlessControlStore*>(m_pWindow->ControlHost())->Control(pOutlet);
    }
    bool Checked(const char* pOutlet)
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(m_pWindow->ControlHost(), ControlIDForOutlet(pOutlet), &bOn);
        return bOn;
    }

    std::unique_ptr<ZIDIWattsUpInterface> m_pWindow;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(WattsUpWindowTest, TheWindowShowsAChannelRowPerCatalogueNameAndTheMetersSettings)
{
    Ready();
    Window();
    ASSERT_EQ(m_pWindow->m_vChannelNames.size(), 4u);
    for (const char* pRow : {"mCheck0", "mCheck1", "mCheck2", "mCheck3"})
    {
        // The outlet's name is streamed into the message because a failure in the loop would not
        // tell which row it was.
        EXPECT_FALSE(Control(pRow).m_bHidden) << pRow;
        EXPECT_TRUE(Control(pRow).IsEnabled()) << pRow;
    }
    EXPECT_TRUE(Control("mCheck4").m_bHidden) << "no fifth channel";
    EXPECT_EQ(TextOf(m_pWindow->ControlHost(), "mCheck0"), m_pWindow->m_vChannelNames[0]);
    // The meter's default map: watts, volts and amps on, volt-amps off.
    EXPECT_TRUE(Checked("mCheck0"));
    EXPECT_TRUE(Checked("mCheck2"));
    EXPECT_FALSE(Checked("mCheck3"));
    EXPECT_EQ(TextOf(m_pWindow->ControlHost(), "mInfoStatic"), m_pSource->m_sDescription);
    // The rate is shown in seconds with seven decimals. SetWritesTheSettingsAndReadsThemBack uses
    // this format to tell a value read back from one typed in.
    EXPECT_EQ(TextOf(m_pWindow->ControlHost(), "mRateEdit"), L"0.1000000");
    EXPECT_EQ(TextOf(m_pWindow->ControlHost(), "mThresholdEdit"), L"1000");
    EXPECT_EQ(Control("mDisplayPopup").NumberOfItems(), 2);
    // The boxes still match the meter's settings, so there is nothing to set.
    EXPECT_FALSE(Control("mSetButton").IsEnabled());
}

struct SSettingsCase
{
    // Used as the test's name by the generator below, so only letters, digits and underscores, and
    // no duplicates.
    const char* pName;
    const wchar_t* pRate;
    const wchar_t* pThreshold;
    bool bCollecting;
    bool bValid;
};

class WattsUpSettingsTest : public WattsUpWindowTest, public ::testing::WithParamInterface<SSettingsCase>
{
};

TEST_P(WattsUpSettingsTest, SetIsEnabledOnlyForSettingsTheMeterTakesWhileNothingCollects)
{
    Ready();
    Window();
    // Set before the change handler runs, because it is the handler that decides whether the
    // button is enabled.
    DevUZABrain(true)->m_bCollecting = GetParam().bCollecting;
    Control("mRateEdit").m_sText = GetParam().pRate;
    Control("mThresholdEdit").m_sText = GetParam().pThreshold;
    // One call after both edits is enough, since the handler judges the rate and the threshold
    // together.
    m_pWindow->OnRateTextChange();
    EXPECT_EQ(Control("mSetButton").IsEnabled(), GetParam().bValid);
    // Put back so that teardown does not meet a running collection. The check above is not fatal,
    // so this line is reached even when it fails.
    DevUZABrain(true)->m_bCollecting = false;
}

// Pairs on each side of the limits: 65.5 s and a threshold of 5000 are still taken, 65.6 s and
// 5001 are not. Each case spoils one thing only, so a failure points to the rule that broke; the
// last has valid entries and is refused for collecting alone.
INSTANTIATE_TEST_SUITE_P(Entries, WattsUpSettingsTest,
                         ::testing::Values(SSettingsCase{"HighestRate", L"65.5", L"1000", false, true},
                                           SSettingsCase{"RateTooHigh", L"65.6", L"1000", false, false},
                                           SSettingsCase{"HighestThreshold", L"1", L"5000", false, true},
                                           SSettingsCase{"ThresholdTooHigh", L"1", L"5001", false, false},
                                           SSettingsCase{"NegativeRate", L"-1", L"1000", false, false},
                                           SSettingsCase{"NegativeThreshold", L"1", L"-3", false, false},
                                           SSettingsCase{"WhileCollecting", L"1", L"1000", true, false}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(WattsUpWindowTest, SetWritesTheSettingsAndReadsThemBack)
{
    Ready();
    Window();
    Control("mRateEdit").m_sText = L"0.25";
    Control("mThresholdEdit").m_sText = L"2000";
    GDialogs::OSSetSelection(m_pWindow->ControlHost(), IDC_WU_INTERFACE_DISPLAY_POPUP, 1, false);
    // The selection is made from code, so the test calls the popup's handler itself, as it does
    // for the other controls.
    m_pWindow->OnDisplayPopup();
    ASSERT_TRUE(Control("mSetButton").IsEnabled());
    m_pWindow->OnSetButton();
    // The rate goes out in thousandths of a second, so 0.25 becomes 250; then come the threshold
    // and the index of the chosen display entry.
    EXPECT_EQ(m_pMeter->UserParams(), "250,2000,1");
    // The box held 0.25 before. The seven decimals show that it was filled again after the write.
    EXPECT_EQ(TextOf(m_pWindow->ControlHost(), "mRateEdit"), L"0.2500000") << "read back from the meter";
    // After the read-back the boxes agree with the meter again, so the button goes off until the
    // next change.
    EXPECT_FALSE(Control("mSetButton").IsEnabled());
}

TEST_F(WattsUpWindowTest, TheLastChannelOnCannotBeSwitchedOff)
{
    Ready();
    Window();
    // Volts and amps are on by default, so one call for each row switches it off and leaves only
    // watts.
    for (std::size_t r : {1u, 2u})
        m_pWindow->OnCheck(r);
    // Waits until the meter itself has the reduced map, so that the next step really concerns the
    // last channel. Only the first three flags are compared.
    ASSERT_TRUE(WaitUntil([&] { return m_pMeter->Channels().rfind("1,0,0,", 0) == 0; }, 5s))
        << m_pMeter->Channels();
    m_vAlerts.clear();
    m_pWindow->OnCheck(0);
    // The refusal must show in all three places: the window's map, the box, which is ticked again,
    // and the source.
    EXPECT_TRUE(m_pWindow->m_ChannelMap[0]);
    EXPECT_TRUE(Checked("mCheck0"));
    ASSERT_EQ(m_vAlerts.size(), 1u);
    // The alert's message needs to be only the beginning of the resource string, so text that
    // follows it in the resource does no harm.
    EXPECT_EQ(Text(L"IDSX_WU_ONE_CHANNEL_WARNING").find(m_vAlerts.front()), 0u);
    EXPECT_TRUE(m_pSource->IsChannelEnabled(kWattsUpChannelWatts));
}

TEST_F(WattsUpWindowTest, SwitchingAChannelOnTellsTheMeterAndConnectsItsSensor)
{
    Ready();
    Window();
    // Volt-amps is row 3 in the window but the last flag in the meter's list, so row numbers
    // cannot be used as positions in that list.
    m_pWindow->OnCheck(3);
    EXPECT_TRUE(m_pSource->IsChannelEnabled(kWattsUpChannelVoltAmps));
    ASSERT_TRUE(
        WaitUntil([&] { return m_pMeter->Channels() == "1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1"; }, 5s) ||
        m_pMeter->Channels().back() == '1');
    // Sensor channels count from 1, so row 3 is channel 4.
    EXPECT_NE(DevUZABrain(true)->GetSensorForChannelIndex(m_pSource->GetID(), 4), nullptr);
}

TEST_F(WattsUpWindowTest, UnderXvfbTheLayoutsOutletsFill)
{
    // GTEST_SKIP returns from the test, so no GTK object is made without a display.
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    Ready();
    Window();
    auto pController =
        std::make_shared<MCWuInterfaceController>(m_pWindow.get(), MCWuInterfaceController::kNibName);
    ASSERT_NE(pController->window(), nullptr);
    // From here on the layout's controls take the place of the headless ones that Window filled.
    m_pWindow->OSAttachController(pController);
    // The new controls have not been filled yet, so the channel names and the settings are brought
    // over again before they are checked.
    m_pWindow->SyncChannelList();
    m_pWindow->SyncUserSettingsFromSource();
    // The map filled for the headless controls is dropped, so the tick checked on mCheck0 has to
    // come from UpdateControls working it out anew.
    m_pWindow->m_ChannelMap = WU_ChannelMap();
    m_pWindow->UpdateControls();
    GControlHost* pHost = pController.get();
    EXPECT_EQ(TextOf(pHost, "mInfoStatic"), m_pSource->m_sDescription);
    EXPECT_EQ(TextOf(pHost, "mCheck1"), m_pWindow->m_vChannelNames[1]);
    EXPECT_EQ(TextOf(pHost, "mThresholdEdit"), L"1000");
    bool bOn = false;
    GDialogs::OSGetButtonValue(pHost, ControlIDForOutlet("mCheck0"), &bOn);
    EXPECT_TRUE(bOn);
    // Receives the selected entry, not a number of entries: 0 is the first one.
    int32_t nItems = 0;
    GDialogs::OSGetSelection(pHost, IDC_WU_INTERFACE_DISPLAY_POPUP, &nItems, false);
    EXPECT_EQ(nItems, 0);
    // Starts as the opposite of the expected answer, so a call that leaves it alone fails the
    // test. bOn above does the same.
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(pHost, IDC_WU_INTERFACE_SET_BUTTON, &bEnabled);
    EXPECT_FALSE(bEnabled);
}

// ---- The logging set-up dialog on headless controls

class WattsUpLoggingDialogTest : public WattsUpWindowTest
{
protected:
    void SetUp() override
    {
        // The base class comes first: it makes the source whose ID Open puts in the record.
        WattsUpWindowTest::SetUp();
        // Without a layout the store has only the controls added here, so the names must be the
        // outlets that the dialog looks up.
        for (const char* p : {"mInfoStatic", "mSummaryStatic", "mIntervalPrefix", "mIntervalPostfix",
                              "mDurationStatic", "mMemoryPopuLabel", "mChannelBox", "mSettingsBox"})
            m_Store.Add(p, EControlKind::kLabel);
        m_Store.Add("mIntervalEdit", EControlKind::kTextField);
        m_Store.Add("mMemoryPopup", EControlKind::kPopUpButton);
        m_Store.Add("mScrollbar", EControlKind::kScroller);
        m_Store.Add("mOKButton", EControlKind::kPushButton);
        // Five boxes for four channel names, so that the tests can see the spare one being hidden.
        for (const char* p :
             {"mChannelCheck0", "mChannelCheck1", "mChannelCheck2", "mChannelCheck3", "mChannelCheck4"})
            m_Store.Add(p, EControlKind::kCheckBox);
    }
    void Open(double fInterval, WU_FullHandlingMode eHandling, WU_ChannelMap map)
    {
        m_Record.nSourceID = m_pSource->GetID();
        m_Record.fIntervalSeconds = fInterval;
        m_Record.eFullHandling = eHandling;
        m_Record.channelMap = map;
        m_Record.vChannelNames = {L"Power", L"Potential", L"Current", L"Apparent power"};
        // The record must be complete by now, because Initialize fills the controls from it. The
        // dialog keeps working on this same record, which is why the tests read the user's choices
        // from m_Record.
        m_Dialog.Initialize(&m_Store, &m_Record);
    }
    static WU_ChannelMap Map(bool b0, bool b1, bool b2, bool b3)
    {
        WU_ChannelMap map;
        map[0] = b0;
        map[1] = b1;
        map[2] = b2;
        map[3] = b3;
        return map;
    }

    // The dialog is given pointers to the store and the record. Members are destroyed in reverse
    // order, so it must stay declared after both.
    GHeadlessControlStore m_Store;
    SWURemoteSetupRecord m_Record;
    GWURemoteSetupDlg m_Dialog;
};

TEST_F(WattsUpLoggingDialogTest, TheDialogTellsTheMetersCapacityInRecordsAndHours)
{
    Ready();
    Open(2.9, kWUFullStop, Map(true, true, false, false));
    EXPECT_EQ(m_Dialog.m_nMaxRecords, 3600u);
    // Only the box drops the fraction. The duration below still comes from the 2.9 in the record.
    EXPECT_EQ(TextOf(&m_Store, "mIntervalEdit"), L"2") << "whole seconds";
    const cppstring sDuration = TextOf(&m_Store, "mDurationStatic");
    EXPECT_NE(sDuration.find(L"3600"), cppstring::npos);
    // With 3600 records the hours equal the seconds per record: 3600 * 2.9 s = 10440 s = 2.9 h.
    EXPECT_NE(sDuration.find(L"after 2.9 hours"), cppstring::npos) << "3600 records of 2.9 s, to two places";
    const cppstring sSummary = TextOf(&m_Store, "mSummaryStatic");
    EXPECT_NE(sSummary.find(m_pSource->m_sModel), cppstring::npos);
    EXPECT_NE(sSummary.find(L" 2 "), cppstring::npos) << "two channels: ";
    EXPECT_TRUE(m_Store.Control("mChannelCheck4")->m_bHidden);
    EXPECT_TRUE(WaitUntil([&] { return Count("#L,W,3,I,0,100;") >= 1; }, 5s))
        << "the meter leaves streaming for its own logging";
    // Ten seconds a record fill the memory in ten hours.
    m_Store.Control("mIntervalEdit")->m_sText = L"10";
    m_Dialog.OnIntervalSecondsTextEdit();
    EXPECT_NE(TextOf(&m_Store, "mDurationStatic").find(L"after 10 hours"), cppstring::npos);
    GDialogs::OSSetSelection(&m_Store, IDC_WU_RS_SETTINGS_FULL_MEM_POPUP, 1, false);
    m_Dialog.OnMemoryFullHandlerPopup();
    EXPECT_EQ(m_Record.eFullHandling, kWUFullOverwrite);
    const cppstring sOverwrite =
        WattsUp::Substituted(Text(L"IDSX_WU_RS_DURATION_SUMMARY_OVERWRITE"),
                             {{L"IDSX_WU_SUB_1", L"3600"}, {L"IDSX_WU_SUB_2", L"10"}});
    // Guards the comparison that follows: a placeholder left in the expected text would mean that
    // nothing had been filled in for it.
    ASSERT_EQ(sOverwrite.find(L"IDSX_WU_SUB"), cppstring::npos);
    EXPECT_EQ(TextOf(&m_Store, "mDurationStatic"), sOverwrite);
}

TEST_F(WattsUpLoggingDialogTest, AChannelChangeGoesToTheMeterButTheLastOneOffIsKeptForOKToRefuse)
{
    Ready();
    Open(60, kWUFullStop, Map(true, false, false, false));
    // Each call flips its row, so here the map goes from watts alone to watts and volts, and the
    // meter is told.
    m_Dialog.OnChannelCheckbox(1);
    ASSERT_TRUE(WaitUntil([&] { return m_pMeter->Channels().rfind("1,1,0,", 0) == 0; }, 5s))
        << m_pMeter->Channels();
    // Watts goes off first, which still leaves volts, and then volts too. Unlike the sensor-setup
    // window, the dialog accepts the empty map in the record and leaves the refusal to OnOK.
    m_Dialog.OnChannelCheckbox(0);
    m_Dialog.OnChannelCheckbox(1);
    const size_t nWrites = m_pMeter->Commands().size();
    EXPECT_FALSE(m_Record.channelMap[0] || m_Record.channelMap[1]);
    EXPECT_EQ(m_pMeter->Commands().size(), nWrites) << "nothing sent without channels";
    m_vAlerts.clear();
    // The refused OK returns false, so the dialog stays open for the user to choose a channel.
    EXPECT_FALSE(m_Dialog.OnOK());
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(Text(L"IDSX_WU_REMOTE_SETUP_NO_CHANNELS_SELECTED").find(m_vAlerts.front()), 0u);
}

TEST_F(WattsUpLoggingDialogTest, OKMakesAnIntervalBelowASecondOne)
{
    Ready();
    Open(0.5, kWUFullAutoCondense, Map(false, false, false, true));
    EXPECT_TRUE(m_Dialog.OnOK());
    // 0.5 s is raised to 1 when OK is pressed, while the chosen handling is passed on unchanged.
    // One channel, here the fourth, is enough for OK.
    EXPECT_EQ(m_Record.fIntervalSeconds, 1);
    EXPECT_EQ(m_Record.eFullHandling, kWUFullAutoCondense);
}

TEST_F(WattsUpLoggingDialogTest, AMeterThatDoesNotAnswerEndsTheDialogAsCancelled)
{
    Ready();
    // Only after Ready, which needs the meter's answers, and before Open, whose Initialize talks
    // to the meter.
    m_pMeter->SetSilent(true);
    m_vAlerts.clear();
    Open(60, static_cast<WU_FullHandlingMode>(7), Map(true, false, false, false));
    // The handling is put right even though the meter fails, so the record never keeps the unknown
    // value 7.
    EXPECT_EQ(m_Record.eFullHandling, kWUFullStop) << "an unknown handling is stop";
    // The store's own flag stands for the whole dialog: it is hidden, not merely one of its
    // controls.
    EXPECT_TRUE(m_Store.m_bHidden);
    ASSERT_FALSE(m_vAlerts.empty());
    EXPECT_EQ(Text(L"IDSX_WU_REMOTE_SETUP_FAIL").find(m_vAlerts.front()), 0u);
}

TEST_F(WattsUpLoggingDialogTest, UnderXvfbTheDialogsLayoutFillsAndItsCheckBoxesReachTheMeter)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    Ready();
    m_Record.nSourceID = m_pSource->GetID();
    m_Record.fIntervalSeconds = 36;
    m_Record.channelMap = Map(true, false, false, false);
    m_Record.vChannelNames = {L"Power", L"Potential", L"Current", L"Apparent power"};
    GtkBuilder* pBuilder = MCNibLoader::loadObject("WattsUpRemoteSetup");
    ASSERT_NE(pBuilder, nullptr);
    auto pDialog = std::make_unique<MCWuRemoteSetupDlg>(pBuilder);
    pDialog->setupDialog(&m_Record);
    ASSERT_NE(dynamic_cast<GWURemoteSetupDlg*>(pDialog->xplatDialogPtr()), nullptr);
    auto Label = [&](const char* pOutlet)
    {
        // GTK hands out UTF-8 while the resource strings are wide, so the label is converted
        // before the comparison.
        return GTextUtils::ConvertUTF8StringToUTF16WideString(
            gtk_label_get_text(GTK_LABEL(gtk_builder_get_object(pBuilder, pOutlet))));
    };
    EXPECT_EQ(Label("mInfoStatic"), Text(L"IDSX_WU_RS_INFO"));
    // Again hours equal seconds per record: 3600 * 36 s is 36 hours.
    EXPECT_NE(Label("mDurationStatic").find(L"after 36 hours"), cppstring::npos) << "3600 records of 36 s";
    auto* pCheck1 = GTK_WIDGET(gtk_builder_get_object(pBuilder, "mChannelCheck1"));
    EXPECT_TRUE(gtk_widget_get_visible(pCheck1));
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mChannelCheck4"))));
    EXPECT_EQ(GTextUtils::ConvertUTF8StringToUTF16WideString(gtk_button_get_label(GTK_BUTTON(pCheck1))),
              L"Potential");
    // The user's click reaches the logic and the meter.
    gtk_button_clicked(GTK_BUTTON(pCheck1));
    EXPECT_TRUE(m_Record.channelMap[1]);
    ASSERT_TRUE(WaitUntil([&] { return m_pMeter->Channels().rfind("1,1,0,", 0) == 0; }, 5s))
        << m_pMeter->Channels();
    // OK is accepted because two channels are on.
    EXPECT_TRUE(pDialog->doOkay());
}
} // namespace
