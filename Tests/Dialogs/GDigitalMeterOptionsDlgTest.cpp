// The digital meter options dialog on headless controls: what one meter's record shows and gives back,
// meters that differ keeping their own values until touched, the alarm controls' enable rule, the
// alarm value as typed, the units label, and the black-on-black refusal.
#include "Dialogs/GDigitalMeterOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "MeterOptionsTestSupport.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"

#include <limits>

namespace
{
using Record = SGUIDigitalMeterDlgOptions;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Entries of the background pop-up: transparent, custom, then the standard colours.
int32_t BackgroundEntry(EColor eColor)
{
    // Entries 0 and 1 are taken by transparent and custom, so the colour whose enum value is 0
    // sits at entry 2.
    return 2 + static_cast<int32_t>(eColor);
}

// The tests reach the dialog by two paths. Run opens it on a bare record, which is enough to check
// the controls and what is written back. The tests on several meters go through the page, which
// combines the records of the meters and later hands the touched values to each of them.
class GDigitalMeterOptionsDlgTest : public MeterOptionsTest
{
protected:
    // One meter's record over Temperature, every value known.
    Record OneMeter() const
    {
        // Starting from the defaults also fills the members not set below, such as the list of
        // column names that the pop-up tests index into.
        Record r = GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions();
        r.m_sColumnName = L"Temperature";
        std::vector<cppstring> vFonts;
        GDialogs::OSGetAllFontNames(&vFonts);
        // Calling front() on an empty vector is undefined, so a system without fonts gives an
        // empty name. The first test then stops at its assertion instead of comparing two empty
        // names.
        r.m_sFontName = vFonts.empty() ? cppstring() : vFonts.front();
        r.m_bAlarmEnabled = true;
        r.m_bAlarmAbove = false;
        r.m_fAlarmValue = 25.5;
        r.m_bAlarmSound = true;
        r.m_BackgroundColor = GXColor::GetStandardColor(kColorLightGray);
        return r;
    }
    // Returns true when the dialog closes by OK and false when it closes by Cancel. The record is
    // both input and output.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        // The steps must be queued before the dialog opens, since the call below returns only
        // after the dialog has closed.
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSDigitalMeterOptionsDialog(pRecord);
    }
};

TEST_F(GDigitalMeterOptionsDlgTest, OneMetersRecordShowsInTheControlsAndComesBackUntouched)
{
    // The constant copy stays as the reference, because the dialog writes its result into r.
    const Record shown = OneMeter();
    ASSERT_FALSE(shown.m_sFontName.empty()) << "the test needs a font";
    Record r = shown;
    ASSERT_TRUE(Run(
        &r, {H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     // These checks run while the dialog is open, so they see the controls as they
                     // were filled from the record and before OK reads them back.
                     EXPECT_EQ(Control(IDC_METER_OPTIONS_COLUMNNAME).TitleOfSelectedItem(), L"Temperature");
                     EXPECT_EQ(Text(IDC_METER_ALARM_UNITS), L"°C");
                     EXPECT_EQ(Control(IDC_METER_OPTIONS_FONT).TitleOfSelectedItem(), shown.m_sFontName);
                     // The pop-up and the colour well show the same background in two ways, as an
                     // entry and as a colour, and both have to agree with the record.
                     EXPECT_EQ(Control(IDC_METER_OPTIONS_COLOR_COMBO_BACK).m_nSelected,
                               BackgroundEntry(kColorLightGray));
                     EXPECT_EQ(Control(IDC_METER_OPTIONS_COLOR_PICKER_BACK).m_Color,
                               GXColor::GetStandardColor(kColorLightGray));
                     EXPECT_EQ(State(IDC_METER_ENABLE_ALARMS), GControlPeer::kStateOn);
                     EXPECT_EQ(State(IDC_METER_ALARM_ABOVE), GControlPeer::kStateOff);
                     // One flag drives both radio buttons: with m_bAlarmAbove false, Above is off
                     // and Below is on.
                     EXPECT_EQ(State(IDC_METER_ALARM_BELOW), GControlPeer::kStateOn);
                     EXPECT_EQ(Text(IDC_METER_ALARM_VALUE), L"25.5");
                     EXPECT_EQ(State(IDC_METER_ALARM_SOUND), GControlPeer::kStateOn);
                     EXPECT_EQ(State(IDC_METER_OPTIONS_BLACKTEXT), GControlPeer::kStateOff);
                 }),
             H::OK()}))
        << testing::PrintToString(Alerts());
    // A single meter leaves nothing undecided, so the flags checked here come back as known along
    // with the values that were put in.
    EXPECT_TRUE(r.m_bColumnKnown);
    EXPECT_EQ(r.m_sColumnName, L"Temperature");
    EXPECT_TRUE(r.m_bFontNameKnown);
    EXPECT_EQ(r.m_sFontName, shown.m_sFontName);
    EXPECT_EQ(r.m_BackgroundColor, shown.m_BackgroundColor);
    EXPECT_FALSE(r.m_bBackgroundTransparent);
    EXPECT_TRUE(r.m_bAlarmEnabledKnown && r.m_bAlarmEnabled);
    EXPECT_TRUE(r.m_bAlarmAboveKnown);
    EXPECT_FALSE(r.m_bAlarmAbove);
    EXPECT_EQ(r.m_fAlarmValue, 25.5);
    EXPECT_TRUE(r.m_bAlarmSoundKnown && r.m_bAlarmSound);
    EXPECT_TRUE(r.m_bBoldKnown && r.m_bItalicKnown && r.m_bShortNameKnown && r.m_bBlackTextKnown);

    // Cancel gives nothing back, whatever was touched.
    Record cancelled = shown;
    // Both a check box and a text are changed before Cancel, so a dialog that wrote into the
    // record at each touch would be caught by the two comparisons below.
    EXPECT_FALSE(Run(&cancelled, {H::Click(Outlet(IDC_METER_OPTIONS_BOLD)),
                                  H::Type(Outlet(IDC_METER_ALARM_VALUE), L"3"), H::Cancel()}));
    EXPECT_EQ(cancelled.m_bBold, shown.m_bBold);
    EXPECT_EQ(cancelled.m_fAlarmValue, shown.m_fAlarmValue);
}

TEST_F(GDigitalMeterOptionsDlgTest, MetersThatDifferKeepTheirOwnValuesUntilTouched)
{
    // Two real meters on a page are needed here, since the mixed state comes from combining their
    // records.
    std::vector<GUIDigitalMeter*> vMeters = Make<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter, 2);
    SGUIDigitalMeterDlgOptions first = OneMeter();
    SGUIDigitalMeterDlgOptions second = OneMeter();
    second.m_sColumnName = L"Time";
    second.m_bBold = !first.m_bBold;
    second.m_bAlarmEnabled = false;
    second.m_bAlarmAbove = true;
    second.m_fAlarmValue = 7;
    second.m_BackgroundColor = GXColor::GetStandardColor(kColorBlack);
    // With the black background set above, black text would be the very pair that the dialog
    // refuses on OK.
    second.m_bBlackText = false;
    vMeters[0]->SetSGUIDigitalMeterDlgOptions(first);
    vMeters[1]->SetSGUIDigitalMeterDlgOptions(second);
    // The baseline is read back from the meters and not taken from first and second, so an
    // adjustment made while setting the options would not count as a change made by the dialog.
    const Record before[] = {vMeters[0]->GetSGUIDigitalMeterDlgOptions(),
                             vMeters[1]->GetSGUIDigitalMeterDlgOptions()};
    // If both meters had ended up with the same column, the checks for an empty choice would prove
    // nothing, so the test stops here.
    ASSERT_NE(before[0].m_sColumnName, before[1].m_sColumnName);

    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // An index of -1 means that no entry is chosen. Any real entry would
                           // claim a value that only one of the meters has.
                           EXPECT_EQ(Control(IDC_METER_OPTIONS_COLUMNNAME).m_nSelected, -1);
                           EXPECT_EQ(Control(IDC_METER_OPTIONS_COLOR_COMBO_BACK).m_nSelected, -1);
                           EXPECT_EQ(State(IDC_METER_OPTIONS_BOLD), GControlPeer::kStateMixed);
                           EXPECT_EQ(State(IDC_METER_ENABLE_ALARMS), GControlPeer::kStateMixed);
                           // The meters disagree on the direction, so neither radio button may be
                           // on. This differs from one known value, where exactly one of the two
                           // is on.
                           EXPECT_EQ(State(IDC_METER_ALARM_ABOVE), GControlPeer::kStateOff);
                           EXPECT_EQ(State(IDC_METER_ALARM_BELOW), GControlPeer::kStateOff);
                           // The field stays empty because 25.5 and 7 have no common value to
                           // show.
                           EXPECT_TRUE(Text(IDC_METER_ALARM_VALUE).empty());
                           // A mixed alarm leaves its controls disabled.
                           EXPECT_FALSE(Enabled(IDC_METER_ALARM_VALUE));
                       }),
                   H::OK()});
    ASSERT_TRUE(Page()->EditDigitalMeterOptions(Objects(vMeters))) << testing::PrintToString(Alerts());
    ASSERT_EQ(m_Host.m_vShown, std::vector<std::string>{"DigitalMeterOptionsDlg"});
    // OK without a touch must write nothing that was mixed. Each meter is compared with its own
    // baseline, so copying the first meter's values to the second would fail at n = 1.
    for (std::size_t n = 0; n < 2; ++n)
    {
        SCOPED_TRACE(n);
        const Record now = vMeters[n]->GetSGUIDigitalMeterDlgOptions();
        EXPECT_EQ(now.m_sColumnName, before[n].m_sColumnName);
        EXPECT_EQ(now.m_bBold, before[n].m_bBold);
        EXPECT_EQ(now.m_bAlarmEnabled, before[n].m_bAlarmEnabled);
        EXPECT_EQ(now.m_bAlarmAbove, before[n].m_bAlarmAbove);
        EXPECT_EQ(now.m_fAlarmValue, before[n].m_fAlarmValue);
        EXPECT_EQ(now.m_BackgroundColor, before[n].m_BackgroundColor);
    }

    // Touched, each value goes to both.
    m_Host.Script({H::Select(Outlet(IDC_METER_OPTIONS_COLUMNNAME), 0),
                   H::Click(Outlet(IDC_METER_OPTIONS_BOLD)), H::Click(Outlet(IDC_METER_ENABLE_ALARMS)),
                   H::Click(Outlet(IDC_METER_ALARM_ABOVE)), H::Type(Outlet(IDC_METER_ALARM_VALUE), L"12"),
                   H::Select(Outlet(IDC_METER_OPTIONS_COLOR_COMBO_BACK), BackgroundEntry(kColorWhite)),
                   H::OK()});
    // The alarm box is clicked before the direction and the value, because those controls are
    // disabled while the alarm is mixed. One click on a mixed box turns it on, which is why bold
    // and alarm are expected to be true for both meters, although they started with opposite
    // values.
    ASSERT_TRUE(Page()->EditDigitalMeterOptions(Objects(vMeters))) << testing::PrintToString(Alerts());
    for (GUIDigitalMeter* p : vMeters)
    {
        const Record now = p->GetSGUIDigitalMeterDlgOptions();
        // Entry 0 of the column pop-up is Time, so the first meter moves away from Temperature
        // while the second keeps its column.
        EXPECT_EQ(now.m_sColumnName, L"Time");
        EXPECT_TRUE(now.m_bBold);
        EXPECT_TRUE(now.m_bAlarmEnabled);
        EXPECT_TRUE(now.m_bAlarmAbove);
        EXPECT_EQ(now.m_fAlarmValue, 12);
        EXPECT_EQ(now.m_BackgroundColor, GXColor::GetStandardColor(kColorWhite));
    }
}

TEST_F(GDigitalMeterOptionsDlgTest, AMixedFontComesBackUnknownAndEmpty)
{
    Record r = OneMeter();
    // The record still carries a font name here. The cleared flag has to win over it, so the name
    // comes back empty and cannot be taken for a choice.
    r.m_bFontNameKnown = false;
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_FALSE(r.m_bFontNameKnown);
    EXPECT_TRUE(r.m_sFontName.empty());
    // The column pop-up left without a choice does the same for the column.
    r = OneMeter();
    r.m_bColumnKnown = false;
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_FALSE(r.m_bColumnKnown);
}

TEST_F(GDigitalMeterOptionsDlgTest, TheAlarmBoxEnablesItsControlsAtOnce)
{
    // Both radio buttons, the value, the sound box and the units label follow the alarm box as one
    // group.
    const GControlID kAlarmControls[] = {IDC_METER_ALARM_ABOVE, IDC_METER_ALARM_BELOW, IDC_METER_ALARM_VALUE,
                                         IDC_METER_ALARM_SOUND, IDC_METER_ALARM_UNITS};
    // Builds a step that checks the whole group when the script reaches it.
    const auto expectEnabled = [&](bool bEnabled)
    {
        return H::Call(
            [&, bEnabled](GHeadlessControlStore&)
            {
                for (GControlID nID : kAlarmControls)
                    EXPECT_EQ(Enabled(nID), bEnabled) << Outlet(nID);
            });
    };
    Record r = OneMeter();
    // The alarm starts on, so three clicks take it off, on and off again. The last state is the
    // one OK stores, hence the false below.
    ASSERT_TRUE(Run(&r, {expectEnabled(true), H::Click(Outlet(IDC_METER_ENABLE_ALARMS)), expectEnabled(false),
                         H::Click(Outlet(IDC_METER_ENABLE_ALARMS)), expectEnabled(true),
                         H::Click(Outlet(IDC_METER_ENABLE_ALARMS)), H::OK()}));
    EXPECT_TRUE(r.m_bAlarmEnabledKnown);
    EXPECT_FALSE(r.m_bAlarmEnabled);
}

TEST_F(GDigitalMeterOptionsDlgTest, TheAlarmValueIsStoredAsTheTextReadsAndTextThatIsNoNumberIsRefused)
{
    // Each row gives the typed text, whether OK accepts it, whether the value then counts as
    // known, and the value the record holds. For example "12,75" is accepted and stored as 12.75,
    // while an empty field is accepted but leaves the value unknown and the old 25.5 in place.
    const struct
    {
        const wchar_t* m_pText;
        bool m_bAccepted;
        bool m_bKnown;
        double m_fValue;
    } cases[] = {
        {L"12.5", true, true, 12.5},
        {L"-3", true, true, -3},
        // The comma is the decimal point, as in every number field.
        {L"12,75", true, true, 12.75},
        // Not a number: refused, never read as the number it begins with or as 0.
        {L"12,7,5", false, false, 25.5},
        {L"abc", false, false, 25.5},
        {L"-", false, false, 25.5},
        // Emptied: the meters keep theirs.
        {L"", true, false, 25.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(cppstring(c.m_pText)));
        // Alerts and refusals of the previous case are dropped, so that each row is judged on its
        // own.
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        Record r = OneMeter();
        // Starting from an unknown value makes the flag telling: it turns true only if the typed
        // text was taken as a number.
        r.m_bAlarmValueKnown = false;
        std::vector<H::SStep> vSteps = {H::Type(Outlet(IDC_METER_ALARM_VALUE), c.m_pText), H::OK()};
        // A refused OK leaves the dialog open, so the script needs a Cancel to close it. In the
        // accepted cases the dialog is gone after OK.
        if (!c.m_bAccepted)
            vSteps.push_back(H::Cancel());
        EXPECT_EQ(Run(&r, vSteps), c.m_bAccepted);
        EXPECT_EQ(Alerts(), c.m_bAccepted ? std::vector<cppstring>{}
                                          : std::vector<cppstring>{Text(L"IDSX_METER_ALARM_VALUE_BAD")});
        // A case that ends in Cancel gives no result, so only accepted ones are compared with the
        // record.
        if (!c.m_bAccepted)
            continue;
        EXPECT_EQ(r.m_bAlarmValueKnown, c.m_bKnown);
        EXPECT_TRUE(SameReal(r.m_fAlarmValue, c.m_fValue)) << r.m_fAlarmValue;
    }
}

TEST_F(GDigitalMeterOptionsDlgTest, TheUnitsLabelFollowsTheColumnAndEmptiesForAMissingOne)
{
    Record r = OneMeter();
    // The record offers this name, but no column carries it. As the last entry added, it is chosen
    // below by size() - 1, so it must be pushed before the script is built.
    r.m_vColumnNames.push_back(L"Gone");
    ASSERT_TRUE(Run(
        &r,
        {H::Select(Outlet(IDC_METER_OPTIONS_COLUMNNAME), 0),
         H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Text(IDC_METER_ALARM_UNITS), L"s"); }),
         H::Select(Outlet(IDC_METER_OPTIONS_COLUMNNAME), static_cast<int32_t>(r.m_vColumnNames.size() - 1)),
         H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Text(IDC_METER_ALARM_UNITS).empty()); }),
         H::OK()}));
    // A column that cannot be found is still a valid choice; only its units stay blank.
    EXPECT_EQ(r.m_sColumnName, L"Gone");
}

TEST_F(GDigitalMeterOptionsDlgTest, BlackTextIsRefusedOnlyOnANonTransparentBlackBackground)
{
    // Both halves of the rule are varied: the text colour with the background kept black, and the
    // background with the text kept black. Entry 0 is transparent.
    const struct
    {
        const char* m_pName;
        int32_t m_nEntry;
        bool m_bBlackText;
        bool m_bAccepted;
    } cases[] = {
        {"black on black", BackgroundEntry(kColorBlack), true, false},
        {"black on transparent", 0, true, true},
        {"black on white", BackgroundEntry(kColorWhite), true, true},
        {"white text on black", BackgroundEntry(kColorBlack), false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_Alerts.m_vAlerts.clear();
        m_Host.m_nRefusedOKs = 0;
        Record r = OneMeter();
        r.m_bBlackText = c.m_bBlackText;
        std::vector<H::SStep> vSteps = {H::Select(Outlet(IDC_METER_OPTIONS_COLOR_COMBO_BACK), c.m_nEntry),
                                        H::OK()};
        if (!c.m_bAccepted)
            vSteps.push_back(H::Cancel());
        EXPECT_EQ(Run(&r, vSteps), c.m_bAccepted);
        // A refused OK is counted by the host, so the bad pair gives exactly one refusal next to
        // its one alert.
        EXPECT_EQ(m_Host.m_nRefusedOKs, c.m_bAccepted ? 0 : 1);
        EXPECT_EQ(Alerts(), c.m_bAccepted ? std::vector<cppstring>{}
                                          : std::vector<cppstring>{Text(L"IDSX_SAME_COLOR_ERROR")});
        if (c.m_bAccepted)
        {
            // The transparent flag follows the chosen entry: it is set for entry 0 and clear for
            // the white and black entries.
            EXPECT_EQ(r.m_bBackgroundTransparent, c.m_nEntry == 0);
        }
    }
    // Transparent shows dark gray in the well.
    Record r = OneMeter();
    // The background colour in the record remains light gray, so the dark gray expected below must
    // come from the transparent flag and not from the stored colour.
    r.m_bBackgroundTransparent = true;
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Control(IDC_METER_OPTIONS_COLOR_COMBO_BACK).m_nSelected, 0);
                                 EXPECT_EQ(Control(IDC_METER_OPTIONS_COLOR_PICKER_BACK).m_Color,
                                           GXColor::GetStandardColor(kColorDarkGray));
                             }),
                         H::OK()}));
    EXPECT_TRUE(r.m_bBackgroundTransparent);
}

TEST_F(GDigitalMeterOptionsDlgTest, HelpShowsTheMeterPage)
{
    // The recorder has to exist before the dialog runs, so that it can note the page the Help step
    // opens.
    StHelpRecorder help;
    Record r = OneMeter();
    // Help does not close the dialog, so Cancel follows and Run returns false.
    EXPECT_FALSE(Run(&r, {H::Help(), H::Cancel()}));
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"MeterOptions.html"});
}
} // namespace
