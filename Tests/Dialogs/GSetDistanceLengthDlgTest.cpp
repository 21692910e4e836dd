// The photogate distance dialog on the dialog host.
#include "Support/TallyscopeTest.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

// A record with a calibration kind, presets, a distance and its units goes into the distance
// dialog, and scripted steps act on the controls as a user would. Call steps check the controls
// while the dialog is open; the record and the recorded alerts are checked after it returns.
// Expected texts are looked up by resource key, mostly through this helper, so they follow the
// string tables. The motion kind is covered with its preset pop-up in metres, feet and free units,
// and the pulse and gate kinds with their single value.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GSetDistanceLengthDlgTest : public TallyscopeTest
{
protected:
    // The base set-up runs first. The preset control must be a pop-up before the dialog opens,
    // since the tests select its items by index.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Host.SetKind("mSetDistanceDistance", EControlKind::kPopUpButton);
    }
    // The outlet is asked for by key before Control looks it up, and that first result is not
    // used. Callers dereference the returned pointer without a check, so an outlet name must be
    // one the dialog has.
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    // Reads the number back from the edit field's text, which may be rounded for display, so
    // callers compare within 1e-4.
    static double Shown(GHeadlessControlStore& s)
    {
        return GTextUtils::CPPStringToReal(Ctl(s, "mSetDistanceEdit")->m_sText);
    }
    // The motion kind with the strings files' presets, the user-defined one last.
    static SSetDistance Motion(double fDistance, const wchar_t* pUnits)
    {
        SSetDistance record;
        record.m_sSetupName = L"Motion timing";
        record.m_sCalibrationID = Text(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
        // The order of the keys is the order of the pop-up's items: 0 is the picket fence, 1 the
        // cart flag, 2 the pulley spokes and 3 the user's own.
        for (const wchar_t* p : {L"IDSX_QPG_MENU_QUORBEL_PICKET_FENCE", L"IDSX_QPG_MENU_CART_FLAG",
                                 L"IDSX_QPG_MENU_PULLEY_SPOKES", L"IDSX_QPG_MENU_USER_DEFINED"})
            record.m_vPresets.push_back(Text(p));
        record.m_fDistance = fDistance;
        record.m_sUnits = pUnits;
        return record;
    }
    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

// The picket fence is 0.05 m, or about 0.1640 ft. The record arrives with 0.1646 ft, which is
// 0.0006 off and still selects item 0. Choosing the cart flag then shows 0.1 m as about 0.3281 ft.
TEST_F(GSetDistanceLengthDlgTest, FeetShowThePresetsDividedAndAMatchWithinTheToleranceSelectsIt)
{
    SSetDistance record = Motion(0.05 / 0.3048 + 0.0006, L"ft");
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(Ctl(s, "mSetDistanceDistance")->IndexOfSelectedItem(), 0);
                           EXPECT_EQ(Ctl(s, "mSetDistanceDistance")->TitleOfSelectedItem(), L"Picket fence");
                           // A preset fixes the number, so the edit field is locked, and the units
                           // come from the pop-up instead of the typed field.
                           EXPECT_FALSE(Ctl(s, "mSetDistanceEdit")->IsEnabled());
                           EXPECT_FALSE(Ctl(s, "mSetDistanceUnitsPopup")->m_bHidden);
                           EXPECT_TRUE(Ctl(s, "mSetDistanceUnitsEdit")->m_bHidden);
                       }),
                   H::Select("mSetDistanceDistance", 1),
                   H::Call([](GHeadlessControlStore& s) { EXPECT_NEAR(Shown(s), 0.1 / 0.3048, 1e-4); }),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSSetDistanceLengthDialog(&record));
    EXPECT_NEAR(record.m_fDistance, 0.1 / 0.3048, 1e-4);
    EXPECT_EQ(record.m_sUnits, L"ft");
}

// No preset is 0.5 cm, so item 3 is selected and the fields are open. Going to a preset and back
// replaces the typed cm with metres. Then come three OKs: without units (refused with an alert),
// with distance 0 (refused without one, the button being off), and with 0.1 m, which is accepted.
TEST_F(GSetDistanceLengthDlgTest, ADistanceOfNoPresetIsTheUsersOwnWithItsUnitsTyped)
{
    SSetDistance record = Motion(0.5, L"cm");
    m_Host.Script(
        {H::Call(
             [](GHeadlessControlStore& s)
             {
                 EXPECT_EQ(Ctl(s, "mSetDistanceDistance")->IndexOfSelectedItem(), 3);
                 EXPECT_TRUE(Ctl(s, "mSetDistanceEdit")->IsEnabled());
                 EXPECT_EQ(Ctl(s, "mSetDistanceUnitsEdit")->m_sText, L"cm");
                 EXPECT_FALSE(Ctl(s, "mIDC_GENERIC_INSERT_SYMBOL1")->m_bHidden);
             }),
         H::Select("mSetDistanceDistance", 2), H::Select("mSetDistanceDistance", 3),
         H::Call(
             [](GHeadlessControlStore& s)
             { EXPECT_EQ(Ctl(s, "mSetDistanceUnitsEdit")->m_sText, Text(L"IDSX_SENSORMAP_UNITS_METERS")); }),
         H::Type("mSetDistanceUnitsEdit", L""), H::Type("mSetDistanceEdit", L"0.25"), H::OK(),
         H::Type("mSetDistanceUnitsEdit", L"m"), H::Type("mSetDistanceEdit", L"0"),
         H::Call([](GHeadlessControlStore& s) { EXPECT_FALSE(Ctl(s, "mOKButton")->IsEnabled()); }), H::OK(),
         H::Type("mSetDistanceEdit", L"0.1"), H::OK()});
    // The count is taken before the dialog opens, so the check below measures only the refusals of
    // this run.
    const int nRefused = m_Host.m_nRefusedOKs;
    ASSERT_TRUE(GDialogs::OSSetDistanceLengthDialog(&record));
    EXPECT_EQ(m_Host.m_nRefusedOKs, nRefused + 2);
    // Two refusals and two alerts do not pair up: the second alert belongs to the accepted OK,
    // which tells the user that 0.1 m matches a preset. ASSERT guards the indexing that follows.
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 2u);
    EXPECT_EQ(m_Alerts.m_vAlerts[0].m_sMessage, Text(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
    EXPECT_EQ(m_Alerts.m_vAlerts[1].m_sMessage, Text(L"IDSX_PHOTOGATE_DISTANCE_INFO"))
        << "a typed distance equal to the cart flag's is kept after the note";
    EXPECT_EQ(record.m_fDistance, 0.1);
    EXPECT_EQ(record.m_sUnits, L"m");
}

// Item 0 of the units pop-up is metres and item 1 feet. 0.1 m becomes about 0.3281 ft, the picket
// fence chosen in feet shows about 0.1640, and switching back gives 0.05 m, so presets and current
// value both follow the unit.
TEST_F(GSetDistanceLengthDlgTest, SwitchingTheUnitsConvertsTheDistanceAndThePresets)
{
    SSetDistance record = Motion(0.1, L"m");
    m_Host.Script({H::Select("mSetDistanceUnitsPopup", 1),
                   H::Call([](GHeadlessControlStore& s) { EXPECT_NEAR(Shown(s), 0.1 / 0.3048, 1e-4); }),
                   H::Select("mSetDistanceDistance", 0),
                   H::Call([](GHeadlessControlStore& s) { EXPECT_NEAR(Shown(s), 0.05 / 0.3048, 1e-4); }),
                   H::Select("mSetDistanceUnitsPopup", 0),
                   H::Call([](GHeadlessControlStore& s) { EXPECT_NEAR(Shown(s), 0.05, 1e-4); }), H::OK()});
    ASSERT_TRUE(GDialogs::OSSetDistanceLengthDialog(&record));
    EXPECT_NEAR(record.m_fDistance, 0.05, 1e-4);
    EXPECT_EQ(record.m_sUnits, L"m");
}

// Both kinds behave alike, so one script serves for both. The single preset is no choice but a
// caption: its name, followed by a colon, labels the field, and the pop-up is hidden.
TEST_F(GSetDistanceLengthDlgTest, PulseAndGateAskForOneValueWithFreeUnits)
{
    for (const wchar_t* pKind : {L"IDSX_PHOTOGATE_CALIB_PULSE_ID", L"IDSX_PHOTOGATE_CALIB_GATE_ID"})
    {
        SSetDistance record;
        record.m_sCalibrationID = Text(pKind);
        record.m_vPresets = {Text(L"IDSX_QPG_MENU_DISTANCE_BETWEEN_GATES")};
        record.m_fDistance = 2.0;
        record.m_sUnits = L"in";
        m_Host.Script({H::Call(
                           [](GHeadlessControlStore& s)
                           {
                               EXPECT_EQ(Ctl(s, "mSetDistanceDistanceStatic")->m_sText,
                                         Text(L"IDSX_QPG_MENU_DISTANCE_BETWEEN_GATES") + L":");
                               EXPECT_TRUE(Ctl(s, "mSetDistanceDistance")->m_bHidden);
                               EXPECT_EQ(Ctl(s, "mSetDistanceUnitsEdit")->m_sText, L"in");
                               EXPECT_TRUE(Ctl(s, "mSetDistanceEdit")->IsEnabled());
                           }),
                       H::Type("mSetDistanceEdit", L"3"), H::OK()});
        ASSERT_TRUE(GDialogs::OSSetDistanceLengthDialog(&record));
        EXPECT_EQ(record.m_fDistance, 3.0);
        // Inches are kept as typed text, and only the number changes from 2 to 3.
        EXPECT_EQ(record.m_sUnits, L"in");
    }
}
} // namespace
