#include "App/GAccessibility.h"
#include "App/GAccessibilitySettingsDlg.h"
#include "App/GAccessibilityTimerDlg.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Objects/GQBXTimer.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

const std::vector<GControlID>& TraceRows()
{
    static const std::vector<GControlID> rows{IDC_ACCESSIBILITY_TRACE_ROW_1, IDC_ACCESSIBILITY_TRACE_ROW_2,
                                              IDC_ACCESSIBILITY_TRACE_ROW_3, IDC_ACCESSIBILITY_TRACE_ROW_4};
    return rows;
}

// The settings dialog's layout, headless: the controls answer by outlet name as the window's would.
class GAccessibilitySettingsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Store.Add(OutletNameForControlID(IDC_ACCESSIBILITY_INFO), EControlKind::kLabel);
        m_Store.Add(OutletNameForControlID(IDC_ACCESSIBILITY_PLAYBACK_LENGTH), EControlKind::kPopUpButton);
        for (const GControlID nID :
             {IDC_ACCESSIBILITY_POP_ON_GRID_LINES, IDC_ACCESSIBILITY_AUDIO_FEEDBACK,
              IDC_ACCESSIBILITY_TRACE_ROW_1, IDC_ACCESSIBILITY_TRACE_ROW_2, IDC_ACCESSIBILITY_TRACE_ROW_3,
              IDC_ACCESSIBILITY_TRACE_ROW_4, IDC_ACCESSIBILITY_METER_ROW_1, IDC_ACCESSIBILITY_METER_ROW_2,
              IDC_ACCESSIBILITY_METER_ROW_3, IDC_ACCESSIBILITY_METER_ROW_4})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kCheckBox);
        for (const GControlID nID : {IDC_ACCESSIBILITY_TRACE_SCROLLER, IDC_ACCESSIBILITY_METER_SCROLLER})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kScroller);
    }
    GHeadlessControl& Control(GControlID nID) { return *m_Store.Control(OutletNameForControlID(nID)); }
    // Traces named T0, T1, ... with the flags given; two meters.
    void Open(const std::vector<bool>& vTraceFlags)
    {
        m_Settings.m_nPlaybackLengthIndex = 4;
        m_Settings.m_bAudioFeedback = true;
        m_Settings.m_bPlayNow = true;
        for (std::size_t n = 0; n < vTraceFlags.size(); ++n)
            m_Settings.m_Traces.push_back({7, 100 + n, L"T" + std::to_wstring(n), vTraceFlags[n]});
        m_Settings.m_Tones = {{20, L"Meter A", false}, {21, L"Meter B", true}};
        m_Dlg.Initialize(&m_Store, &m_Settings);
    }
    std::vector<cppstring> ShownTraceRows()
    {
        std::vector<cppstring> vShown;
        for (const GControlID nID : TraceRows())
        {
            if (!Control(nID).m_bHidden)
                vShown.push_back(Control(nID).m_sText + (Control(nID).m_nState != 0 ? L"*" : L""));
        }
        return vShown;
    }

    GHeadlessControlStore m_Store;
    SAccessibilitySettings m_Settings;
    GAccessibilitySettingsDlg m_Dlg;
};

TEST_F(GAccessibilitySettingsDlgTest, FillsTheControlsFromTheRecord)
{
    Open({false, true, false});
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_INFO).m_sText, Text(L"IDSX_ACCESSIBILITY_INFO"));
    ASSERT_EQ(Control(IDC_ACCESSIBILITY_PLAYBACK_LENGTH).m_vItems.size(), 9u);
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_PLAYBACK_LENGTH).m_vItems[3].m_sTitle, L"10");
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_PLAYBACK_LENGTH).m_nSelected, 4);
    EXPECT_NE(Control(IDC_ACCESSIBILITY_AUDIO_FEEDBACK).m_nState, 0);
    // Three traces: no scroll bar, the fourth row hidden.
    EXPECT_TRUE(Control(IDC_ACCESSIBILITY_TRACE_SCROLLER).m_bHidden);
    EXPECT_EQ(ShownTraceRows(), (std::vector<cppstring>{L"T0", L"T1*", L"T2"}));
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_METER_ROW_2).m_sText, L"Meter B");
    EXPECT_TRUE(Control(IDC_ACCESSIBILITY_METER_ROW_3).m_bHidden);
    EXPECT_FALSE(m_Settings.m_bPlayNow);
}

TEST_F(GAccessibilitySettingsDlgTest, OpensWithTheFirstCheckedRowLastAndClicksTheRowShown)
{
    std::vector<bool> vFlags(10, false);
    vFlags[7] = true;
    Open(vFlags);
    EXPECT_FALSE(Control(IDC_ACCESSIBILITY_TRACE_SCROLLER).m_bHidden);
    EXPECT_EQ(m_Dlg.m_nTraceTop, 4);
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_TRACE_SCROLLER).ScrollValue(), 4);
    EXPECT_EQ(ShownTraceRows(), (std::vector<cppstring>{L"T4", L"T5", L"T6", L"T7*"}));

    m_Dlg.OnClickItem(GAccessibilitySettingsDlg::kTraceList, 1);
    EXPECT_TRUE(m_Dlg.m_TraceChecks[5]);
    EXPECT_EQ(ShownTraceRows(), (std::vector<cppstring>{L"T4", L"T5*", L"T6", L"T7*"}));

    Control(IDC_ACCESSIBILITY_TRACE_SCROLLER).SetScrollValue(8);
    m_Dlg.OnScroll(IDC_ACCESSIBILITY_TRACE_SCROLLER);
    EXPECT_EQ(ShownTraceRows(), (std::vector<cppstring>{L"T8", L"T9"}));
    // The meter list scrolls on its own.
    EXPECT_EQ(m_Dlg.m_nMeterTop, 0);
}

TEST_F(GAccessibilitySettingsDlgTest, OKWritesTheControlsBack)
{
    Open({false, false});
    m_Dlg.OnClickItem(GAccessibilitySettingsDlg::kTraceList, 0);
    m_Dlg.OnClickItem(GAccessibilitySettingsDlg::kMeterList, 1);
    Control(IDC_ACCESSIBILITY_PLAYBACK_LENGTH).SelectItemAtIndex(2);
    Control(IDC_ACCESSIBILITY_POP_ON_GRID_LINES).Click();
    Control(IDC_ACCESSIBILITY_AUDIO_FEEDBACK).Click();
    EXPECT_TRUE(m_Dlg.OnOK());
    EXPECT_EQ(m_Settings.m_nPlaybackLengthIndex, 2);
    EXPECT_TRUE(m_Settings.m_bPopOnGridLines);
    EXPECT_FALSE(m_Settings.m_bAudioFeedback);
    EXPECT_TRUE(m_Settings.m_Traces[0].m_bAudio);
    EXPECT_FALSE(m_Settings.m_Traces[1].m_bAudio);
    EXPECT_FALSE(m_Settings.m_Tones[1].m_bAudio);
}

class GAccessibilityTimerDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Store.Add(OutletNameForControlID(IDOK), EControlKind::kPushButton);
        m_Store.Add(OutletNameForControlID(IDC_ACCESSIBILITY_TIME_LEFT), EControlKind::kLabel);
        for (const GControlID nID : {IDC_ACCESSIBILITY_HOURS_LABEL, IDC_ACCESSIBILITY_MINUTES_LABEL,
                                     IDC_ACCESSIBILITY_SECONDS_LABEL, IDC_ACCESSIBILITY_SOUND_LABEL})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kLabel);
        for (const GControlID nID : {IDC_ACCESSIBILITY_HOURS, IDC_ACCESSIBILITY_MINUTES,
                                     IDC_ACCESSIBILITY_SECONDS, IDC_ACCESSIBILITY_SOUND})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kPopUpButton);
    }
    GHeadlessControl& Control(GControlID nID) { return *m_Store.Control(OutletNameForControlID(nID)); }

    GHeadlessControlStore m_Store;
    SAccessibilityTimer m_Timer;
};

TEST_F(GAccessibilityTimerDlgTest, SetFormOffersTheTimeAndSoundAndCarriesTheChoice)
{
    m_Timer.m_nHours = 1;
    m_Timer.m_nSeconds = 30;
    {
        GAccessibilityTimerDlg dlg;
        dlg.Initialize(&m_Store, &m_Timer);
        EXPECT_EQ(Control(IDOK).m_sText, Text(L"IDSX_ACCESSIBILITY_TIMER_START"));
        EXPECT_TRUE(Control(IDC_ACCESSIBILITY_TIME_LEFT).m_bHidden);
        EXPECT_FALSE(Control(IDC_ACCESSIBILITY_SOUND_LABEL).m_bHidden);
        EXPECT_EQ(Control(IDC_ACCESSIBILITY_HOURS).m_vItems.size(), 24u);
        EXPECT_EQ(Control(IDC_ACCESSIBILITY_MINUTES).m_vItems.back().m_sTitle, L"59");
        EXPECT_EQ(Control(IDC_ACCESSIBILITY_HOURS).m_nSelected, 1);
        EXPECT_EQ(Control(IDC_ACCESSIBILITY_SECONDS).m_nSelected, 30);
        EXPECT_EQ(Control(IDC_ACCESSIBILITY_SOUND).m_vItems[6].m_sTitle,
                  Text(L"IDSX_ACCESSIBILITY_TIMER_SOUND_CASHTILL"));

        Control(IDC_ACCESSIBILITY_MINUTES).SelectItemAtIndex(15);
        Control(IDC_ACCESSIBILITY_SOUND).SelectItemAtIndex(eSoundBark);
        EXPECT_TRUE(dlg.OnOK());
    }
    EXPECT_FALSE(m_Timer.m_bStop);
    EXPECT_EQ(m_Timer.m_nHours, 1);
    EXPECT_EQ(m_Timer.m_nMinutes, 15);
    EXPECT_EQ(m_Timer.m_nSeconds, 30);
    EXPECT_EQ(m_Timer.m_Sound, eSoundBark);
}

struct STimeLeftRow
{
    int64_t m_nSeconds;
    const wchar_t* m_pShown;
};

class GAccessibilityTimeLeftTest : public GAccessibilityTimerDlgTest,
                                   public ::testing::WithParamInterface<STimeLeftRow>
{
};

TEST_P(GAccessibilityTimeLeftTest, RunningFormShowsTheTimeLeftAndOKMeansStop)
{
    Brain()->m_pAccessibility->m_nSecondsLeft = GetParam().m_nSeconds;
    m_Timer.m_bRunning = true;
    m_Timer.m_nMinutes = 9;
    GAccessibilityTimerDlg dlg;
    dlg.Initialize(&m_Store, &m_Timer);
    EXPECT_EQ(Control(IDOK).m_sText, Text(L"IDSX_ACCESSIBILITY_TIMER_STOP"));
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_TIME_LEFT).m_sText, GetParam().m_pShown);
    EXPECT_FALSE(Control(IDC_ACCESSIBILITY_TIME_LEFT).m_bHidden);
    EXPECT_TRUE(Control(IDC_ACCESSIBILITY_HOURS).m_bHidden);
    ASSERT_NE(dlg.m_pDialogTimer, nullptr);
    EXPECT_TRUE(dlg.m_pDialogTimer->IsRunning());
    // A tick of the dialog's timer shows the new time.
    Brain()->m_pAccessibility->m_nSecondsLeft = 0;
    dlg.m_pMessageTarget->Message(GMsg::kTimerFired, dlg.m_pDialogTimer);
    EXPECT_EQ(Control(IDC_ACCESSIBILITY_TIME_LEFT).m_sText, L"00:00:00");

    Control(IDC_ACCESSIBILITY_MINUTES).SelectItemAtIndex(3);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_TRUE(m_Timer.m_bStop);
    EXPECT_EQ(m_Timer.m_nMinutes, 9);
}

INSTANTIATE_TEST_SUITE_P(Times, GAccessibilityTimeLeftTest,
                         ::testing::Values(STimeLeftRow{59, L"00:00:59"}, STimeLeftRow{3725, L"01:02:05"},
                                           STimeLeftRow{86399, L"23:59:59"}));
} // namespace
