// The appearance dialog of the helpers' text boxes, on the dialog host.
#include "Dialogs/GAppearanceDlg.h"

#include "HelperOptionsTestSupport.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/TallyscopeTest.h"

#include <array>

namespace
{
using H = StDialogHost;

// Indexed by the layout number passed to OSAppearanceDlg, so the order matters: layout 2 must open
// Appearance_SimpleOne_Dlg.
const std::array<const char*, 3> kLayouts = {"AppearanceDlg", "Appearance_SimpleAll_Dlg",
                                             "Appearance_SimpleOne_Dlg"};

SColor Standard(EColor eColor)
{
    return GXColor::GetStandardColor(eColor);
}

// The pop-up entry of a standard colour, with or without the transparent entry first.
int32_t Entry(EColor eColor, bool bWithTransparent)
{
    // The text pop-up has one entry ahead of the standard colours, the custom one at 0. The
    // background pop-up has two, with transparent at 0. For kColorDarkGray, which is 44, this
    // gives 45 in the text pop-up and 46 in the background one.
    return static_cast<int32_t>(eColor) + (bWithTransparent ? 2 : 1);
}

// Text and background differ here, so OK is accepted unless a test makes them equal. Members not
// set here keep the defaults of SAppearance, and tests clear the known flags themselves.
SAppearance Record(int32_t nKind)
{
    SAppearance a;
    a.m_nKind = nKind;
    a.m_sFontName = SystemFonts().front();
    a.m_nFontSize = 14;
    a.m_bBold = true;
    a.m_TextColor = Standard(kColorBlack);
    a.m_BackgroundColor = Standard(kColorYellow);
    return a;
}

// Each test queues its steps with m_Host.Script before it calls OSAppearanceDlg, since the steps
// are played while that call runs. The record is checked after it returns.
class GAppearanceDlgTest : public TallyscopeTest
{
protected:
    StDialogHost m_Host;
    // Must stay below m_Host: members are initialized in declaration order, and this one is built
    // from the host.
    StHelperOutletKinds m_Kinds{m_Host};
    StAlertRecorder m_Alerts;
};

// Runs all nine pairs of layout and record kind. The layout decides only which dialog is shown.
// Kind 0 uses styles and background, kind 1 the background without the styles, and kind 2 neither.
TEST_F(GAppearanceDlgTest, TheRecordsOwnKindDecidesWhichControlsAreFilledAndReadInEveryLayout)
{
    for (int32_t nLayout = 0; nLayout < 3; ++nLayout)
        for (int32_t nKind = 0; nKind < 3; ++nKind)
        {
            SCOPED_TRACE(testing::Message() << "layout " << nLayout << ", record kind " << nKind);
            const bool bStyles = nKind == 0;
            const bool bBackground = nKind != 2;
            SAppearance a = Record(nKind);
            // One host serves all nine runs, and the check below compares the whole list, so names
            // from earlier runs have to go.
            m_Host.m_vShown.clear();
            m_Host.Script({H::Call(
                               [&](GHeadlessControlStore& s)
                               {
                                   EXPECT_EQ(Ctl(s, "mAppearanceFont").TitleOfSelectedItem(), a.m_sFontName);
                                   EXPECT_EQ(Ctl(s, "mAppearanceSize").TitleOfSelectedItem(), L"14");
                                   EXPECT_EQ(Ctl(s, "mAppearanceSize").NumberOfItems(), 16);
                                   // Record sets bold for every kind, so an unchecked box for
                                   // kinds 1 and 2 shows that the styles were not loaded.
                                   EXPECT_EQ(Ctl(s, "mAppearanceBold").State(),
                                             bStyles ? GControlPeer::kStateOn : GControlPeer::kStateOff);
                                   EXPECT_EQ(Ctl(s, "mAppearanceColorCombo").IndexOfSelectedItem(),
                                             Entry(kColorBlack, false));
                                   // For kind 2 the pop-up is not even filled, hence no entries
                                   // instead of an empty selection.
                                   EXPECT_EQ(Ctl(s, "mAppearanceColorComboBack").NumberOfItems(),
                                             bBackground ? kNumStandardColors + 2 : 0);
                                   if (bBackground)
                                   {
                                       EXPECT_EQ(Ctl(s, "mAppearanceColorComboBack").IndexOfSelectedItem(),
                                                 Entry(kColorYellow, true));
                                   }
                               }),
                           H::Click("mAppearanceBold"), H::Select("mAppearanceSize", 0),
                           H::Select("mAppearanceColorComboBack", Entry(kColorRed, true)), H::OK()});
            ASSERT_TRUE(GDialogs::OSAppearanceDlg(nLayout, &a));
            EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{kLayouts[static_cast<std::size_t>(nLayout)]});
            // Entry 0 of the size pop-up is 8 points; entry 2 is 10 and entry 5 is 14.
            EXPECT_EQ(a.m_nFontSize, 8);
            // For kind 0 the click turns the loaded check mark off, so bold ends false. For kinds
            // 1 and 2 the box does go on, but it is not read back and the record's true stays.
            EXPECT_EQ(a.m_bBold, !bStyles) << "a record without the styles keeps its own";
            EXPECT_TRUE(a.m_bBoldKnown);
            // The script picks red for every kind, but with kind 2 the choice is ignored and
            // yellow remains.
            EXPECT_EQ(a.m_BackgroundColor, Standard(bBackground ? kColorRed : kColorYellow));
            EXPECT_FALSE(a.m_bBackgroundTransparent);
            EXPECT_EQ(a.m_nKind, nKind);
        }
}

TEST_F(GAppearanceDlgTest, ValuesTheBoxesDifferInShowNothingAndStayUnknownUnlessTouched)
{
    const std::vector<cppstring> vFonts = SystemFonts();
    SAppearance mixed = Record(0);
    // Underline is left known on purpose: it is the control that must show a definite state and
    // stay known in both cases.
    mixed.m_bFontNameKnown = mixed.m_bFontSizeKnown = mixed.m_bBoldKnown = mixed.m_bItalicKnown = false;
    mixed.m_bTextColorKnown = mixed.m_bBackgroundColorKnown = false;
    const auto Unselected = [](GHeadlessControlStore& s)
    {
        // An unknown value has to give -1, no selection at all, because entry 0 is a real choice
        // in these pop-ups.
        for (const char* p :
             {"mAppearanceFont", "mAppearanceSize", "mAppearanceColorCombo", "mAppearanceColorComboBack"})
            EXPECT_EQ(Ctl(s, p).IndexOfSelectedItem(), -1) << p;
        EXPECT_EQ(Ctl(s, "mAppearanceBold").State(), GControlPeer::kStateMixed);
        EXPECT_EQ(Ctl(s, "mAppearanceItalic").State(), GControlPeer::kStateMixed);
        EXPECT_EQ(Ctl(s, "mAppearanceUnderline").State(), GControlPeer::kStateOff);
    };
    const struct
    {
        const char* m_pName;
        std::vector<H::SStep> m_vTouches;
        bool m_bTouched;
    } cases[] = {
        {"left alone", {}, false},
        {"every control touched",
         {H::Select("mAppearanceFont", 0), H::Select("mAppearanceSize", 2), H::Click("mAppearanceBold"),
          H::Click("mAppearanceItalic"), H::Select("mAppearanceColorCombo", Entry(kColorBlue, false)),
          H::Select("mAppearanceColorComboBack", Entry(kColorWhite, true))},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SAppearance a = mixed;
        // The check goes ahead of the touches, as it describes the dialog as first opened.
        std::vector<H::SStep> vSteps = {H::Call(Unselected)};
        vSteps.insert(vSteps.end(), c.m_vTouches.begin(), c.m_vTouches.end());
        vSteps.push_back(H::OK());
        m_Host.Script(vSteps);
        ASSERT_TRUE(GDialogs::OSAppearanceDlg(0, &a));
        EXPECT_EQ(a.m_bFontNameKnown, c.m_bTouched);
        EXPECT_EQ(a.m_bFontSizeKnown, c.m_bTouched);
        EXPECT_EQ(a.m_bBoldKnown, c.m_bTouched);
        EXPECT_EQ(a.m_bItalicKnown, c.m_bTouched);
        // Holds without a touch, because this flag was set when the dialog opened.
        EXPECT_TRUE(a.m_bUnderlineKnown);
        EXPECT_EQ(a.m_bTextColorKnown, c.m_bTouched);
        EXPECT_EQ(a.m_bBackgroundColorKnown, c.m_bTouched);
        EXPECT_TRUE(m_Alerts.m_vAlerts.empty()) << "colours the boxes differ in cannot clash";
        if (!c.m_bTouched)
        {
            // The pop-up's text is still taken; the clear flag keeps it from being applied.
            EXPECT_TRUE(a.m_sFontName.empty());
            continue;
        }
        EXPECT_EQ(a.m_sFontName, vFonts.front());
        EXPECT_EQ(a.m_nFontSize, 10);
        EXPECT_TRUE(a.m_bBold) << "a mixed box turns on when clicked";
        EXPECT_EQ(a.m_TextColor, Standard(kColorBlue));
        EXPECT_EQ(a.m_BackgroundColor, Standard(kColorWhite));
    }
}

TEST_F(GAppearanceDlgTest, TheSameTextAndBackgroundColourKeepTheDialogOpenUntilOneChanges)
{
    // Kinds 0 and 1 compare the two colours on OK. A transparent background counts as dark gray
    // and not as the stored colour: black text over a stored black passes when the box is
    // transparent, while dark gray text is refused.
    const struct
    {
        const char* m_pName;
        int32_t m_nKind;
        EColor m_eText;
        bool m_bTransparent;
        bool m_bRefused;
    } cases[] = {
        {"full, both black", 0, kColorBlack, false, true},
        {"simple for all, both black", 1, kColorBlack, false, true},
        {"dark gray text on a transparent box", 1, kColorDarkGray, true, true},
        {"black text on a transparent box", 1, kColorBlack, true, false},
        {"simple for one never compares", 2, kColorBlack, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_Alerts.m_vAlerts.clear();
        // The host and the alert recorder are shared by the cases, so both are reset to let each
        // case count from zero.
        m_Host.m_nRefusedOKs = 0;
        SAppearance a = Record(c.m_nKind);
        a.m_TextColor = Standard(c.m_eText);
        a.m_BackgroundColor = Standard(kColorBlack);
        a.m_bBackgroundTransparent = c.m_bTransparent;
        std::vector<H::SStep> vSteps = {H::OK()};
        // The first OK is turned away and leaves the dialog open. White differs from both black
        // and dark gray, so the second OK closes it in every refused case.
        if (c.m_bRefused)
            vSteps = {H::OK(), H::Select("mAppearanceColorCombo", Entry(kColorWhite, false)), H::OK()};
        m_Host.Script(vSteps);
        ASSERT_TRUE(GDialogs::OSAppearanceDlg(2, &a));
        EXPECT_EQ(m_Host.m_nRefusedOKs, c.m_bRefused ? 1 : 0);
        // Asserted and not just expected, since front() on an empty list below would be undefined.
        ASSERT_EQ(m_Alerts.m_vAlerts.size(), c.m_bRefused ? 1u : 0u);
        if (c.m_bRefused)
        {
            EXPECT_EQ(m_Alerts.Texts().front(), Key(L"IDSX_SAME_COLOR_ERROR"));
            EXPECT_EQ(a.m_TextColor, Standard(kColorWhite));
        }
        EXPECT_EQ(a.m_bBackgroundTransparent, c.m_bTransparent);
    }
}

TEST_F(GAppearanceDlgTest, TheColourWellsOpenThePickerAndShowTheirEntry)
{
    SColor custom{0x1234, 0x5678, 0x9ABC, 0xFFFF, EColor(0)};
    // Has to be in scope while the dialog runs, so that the click on the well receives this
    // colour.
    StColorPickerAnswer picker(custom);
    SAppearance a = Record(1);
    // Starts unknown so that the check after OK proves that a colour from the picker marks the
    // text colour as known.
    a.m_bTextColorKnown = false;
    // Covers both directions: a colour picked through the well moves the text pop-up to its custom
    // entry, and the transparent entry of the background pop-up turns its well dark gray.
    m_Host.Script(
        {H::Click("mAppearanceColorPicker"),
         H::Call([](GHeadlessControlStore& s)
                 { EXPECT_EQ(Ctl(s, "mAppearanceColorCombo").IndexOfSelectedItem(), 0) << "custom"; }),
         H::Select("mAppearanceColorComboBack", 0),
         H::Call([](GHeadlessControlStore& s)
                 { EXPECT_EQ(Ctl(s, "mAppearanceColorPickerBack").Color(), Standard(kColorDarkGray)); }),
         H::OK()});
    ASSERT_TRUE(GDialogs::OSAppearanceDlg(2, &a));
    EXPECT_TRUE(a.m_bTextColorKnown);
    EXPECT_EQ(a.m_TextColor, custom);
    EXPECT_TRUE(a.m_bBackgroundTransparent);
}

// The helpers open the simplest layout with records of kind 1. Run on exactly the controls each layout
// holds, a transparent box must come back transparent after a change of font.
TEST_F(GAppearanceDlgTest, ATransparentBoxStaysTransparentInTheLayoutTheHelpersOpen)
{
    // Pins the number of the colour that stands for a transparent box in the well and in the
    // comparison with the text colour.
    EXPECT_EQ(static_cast<int>(kColorDarkGray), 44);
    for (int32_t nLayout = 0; nLayout < 3; ++nLayout)
    {
        SCOPED_TRACE(kLayouts[static_cast<std::size_t>(nLayout)]);
        // This test drives GAppearanceDlg directly, without the host. The store holds only the
        // controls the layout lists, so the dialog also has to cope with those that are absent.
        GHeadlessControlStore store;
        for (GControlID nID : GAppearanceDlg::LayoutControls(nLayout))
        {
            const std::string sOutlet = OutletNameForControlID(nID);
            const bool bWell = sOutlet.find("Picker") != std::string::npos;
            const bool bBox =
                nID == IDC_APPEARANCE_BOLD || nID == IDC_APPEARANCE_ITALIC || nID == IDC_APPEARANCE_UNDERLINE;
            // The kind of control follows from the outlet name first, then from the ID. For
            // example, mAppearanceColorPickerBack becomes a colour well, while
            // mAppearanceColorComboBack falls through to a pop-up.
            store.Add(sOutlet, bWell  ? EControlKind::kColorWell
                               : bBox ? EControlKind::kCheckBox
                                      : EControlKind::kPopUpButton);
        }
        SAppearance a = Record(1);
        a.m_bBackgroundTransparent = true;
        GAppearanceDlg dialog;
        dialog.Initialize(&store, &a);
        store.Control("mAppearanceSize")->SelectItemAtIndex(5);
        // No host passes the action on here, so the test reports the selection to the dialog
        // itself before OK.
        dialog.OnControlAction("mAppearanceSize");
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(a.m_nFontSize, 14);
        // Both flags matter: the background must still count as known, and as transparent, though
        // only the size was touched.
        EXPECT_TRUE(a.m_bBackgroundColorKnown);
        EXPECT_TRUE(a.m_bBackgroundTransparent);
    }
}

TEST_F(GAppearanceDlgTest, CancelAndHelpLeaveTheRecordAndOpenNoPage)
{
    StHelpRecorder help;
    SAppearance a = Record(0);
    const SAppearance before = a;
    // Help comes first to show that the dialog carries on after it. The size is then changed to 8,
    // which Cancel must drop, leaving the record at 14.
    m_Host.Script({H::Help(), H::Select("mAppearanceSize", 0), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSAppearanceDlg(0, &a));
    EXPECT_TRUE(help.m_vOpened.empty());
    EXPECT_EQ(a.m_nFontSize, before.m_nFontSize);
}
} // namespace
