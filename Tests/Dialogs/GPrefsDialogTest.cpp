// The preferences dialog on the dialog host, over the live preferences.
#include "Support/TallyscopeTest.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

// The tests open the real dialog over the application's live preferences: they set the stored
// values, queue the steps, and compare the preferences after OK or Cancel.
class GPrefsDialogTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The kinds are set before a test opens the dialog, as the scripts click radios and boxes
        // and read the selected entry of the pop-ups by these outlet names.
        for (const char* p : {"mPrefsDecimalPlaces", "mPrefsSigFigs", "mPrefsEnterDown", "mPrefsEnterRight"})
            m_Host.SetKind(p, EControlKind::kRadioButton);
        for (const char* p :
             {"mPrefsStartupFile", "mPrefsStartupReadonly", "mPrefsStartupFilenew", "mPrefsAllowCurvefit",
              "mPrefsAutomaticNew", "mPrefsAutomaticOpen", "mPrefsLargeText", "mPrefsThickGraphLines",
              "mPrefsGraphRainbowAsStrip", "mPrefsLargeToolbars", "Placeholder-Please-Ignore",
              "mPrefsShowMostRecentFiles", "mPrefsAutorecovery", "mPrefsDatasetTemplate",
              "mPrefsAutomaticallyStoreRuns", "mPrefsEnableMdLiveReadoutsRadio"})
            m_Host.SetKind(p, EControlKind::kCheckBox);
        for (const char* p : {"mPrefsDisplayedPrecision", "mPrefsUndoLevels"})
            m_Host.SetKind(p, EControlKind::kPopUpButton);
        for (const char* p : {"mPrefsStartupFileRefText", "mPrefsDefaultFolderRefText",
                              "mPrefsDefaultPrecisionText", "mPrefsUndoLevelsText"})
            m_Host.SetKind(p, EControlKind::kLabel);
    }
    // Asks the store for the outlet's value before looking up its control; the value is dropped.
    // The checks in this file read controls through here, so they all keep that order.
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    // Gives the live object and not a copy, so what one case stores is still there for the next.
    GPreferences& Prefs() { return *Brain()->GetPreferences(); }
    StDialogHost m_Host;
};

struct SUndoCase
{
    // The stored level is unsigned and 64 bits wide, while the entry shown is a 32-bit index,
    // hence the cast in the last check.
    uint64_t nStored;
    int32_t nShown;
};

// The pop-up has 17 entries: index 0 for none and 1 to 16 for the levels. A stored 17 lies
// outside, shows entry 0 and is written back as 0, while 16 shows entry 16 and stays.
TEST_F(GPrefsDialogTest, UndoLevelsShowNoneOutsideOneToSixteenAndEveryOKClearsTheHistory)
{
    for (const SUndoCase& c : {SUndoCase{0, 0}, SUndoCase{17, 0}, SUndoCase{5, 5}, SUndoCase{16, 16}})
    {
        SCOPED_TRACE(c.nStored);
        Prefs().m_nUndoLevels = c.nStored;
        // One entry is put on the stack, so that finding it empty after OK proves it was cleared.
        Brain()->m_UndoStack.emplace_back();
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore& s)
                           {
                               EXPECT_EQ(Ctl(s, "mPrefsUndoLevels")->IndexOfSelectedItem(), c.nShown);
                               EXPECT_EQ(Ctl(s, "mPrefsUndoLevels")->NumberOfItems(), 17);
                           }),
                       H::OK()});
        ASSERT_TRUE(GDialogs::OSPreferencesDialog(&Prefs()));
        EXPECT_TRUE(Brain()->m_UndoStack.empty()) << "OK without changes still clears the history";
        EXPECT_EQ(Prefs().m_nUndoLevels, static_cast<uint64_t>(c.nShown));
    }
}

struct SPrecisionCase
{
    // The precision put in the preferences before the dialog opens; nSelected is the index of the
    // entry expected for it, and nStoredAfter what OK writes.
    int32_t nStored;
    bool bDecimal;
    bool bSwitch;
    int32_t nSelected;
    int32_t nStoredAfter;
};

// With decimal places the entries start at 0, so precision 3 is index 3. With significant figures
// they start at 1, so 3 is index 2, and a stored 0 selects index 0 and is saved as 1.
TEST_F(GPrefsDialogTest, ThePrecisionEntryFollowsTheStoredPrecisionInEitherMode)
{
    const SPrecisionCase cases[] = {
        {3, true, false, 3, 3}, // the fourth entry, "3"
        {3, true, true, 2, 3},  // significant figures: the third entry, "3" again
        {0, false, false, 0, 1},
    };
    for (const SPrecisionCase& c : cases)
    {
        Prefs().m_nDefaultFitPrecision = c.nStored;
        Prefs().m_bDefaultFitPrecisionDecimal = c.bDecimal;
        std::vector<H::SStep> vSteps;
        // Opens in decimal mode and changes the mode inside the dialog: the index must move from 3
        // to 2 while the precision stays 3.
        if (c.bSwitch)
            vSteps.push_back(H::Click("mPrefsSigFigs"));
        vSteps.push_back(
            H::Call([&](GHeadlessControlStore& s)
                    { EXPECT_EQ(Ctl(s, "mPrefsDisplayedPrecision")->IndexOfSelectedItem(), c.nSelected); }));
        vSteps.push_back(H::OK());
        m_Host.Script(vSteps);
        ASSERT_TRUE(GDialogs::OSPreferencesDialog(&Prefs()));
        EXPECT_EQ(Prefs().m_nDefaultFitPrecision, c.nStoredAfter);
    }
}

TEST_F(GPrefsDialogTest, ARoundTripWritesEveryBoxAndTheStartupOptionsEvenWhenDisabled)
{
    // Each start value is the opposite of what the clicks below should leave, so a box that was
    // not written would show. The startup file starts on, which keeps its dependent controls
    // usable.
    Prefs().m_bStartupFile = true;
    Prefs().m_bStartupFileReadOnly = false;
    Prefs().m_bThickGraphLines = false;
    Prefs().m_bColorFamilySame = true;
    Prefs().m_bMoveTableSelectionDown = true;
    Prefs().m_bAutomaticallyStoreRuns = false;
    // The read-only box is clicked while the startup file is still on. The next click turns the
    // startup file off and disables the five controls checked after it, the read-only box among
    // them.
    m_Host.Script({H::Click("mPrefsStartupReadonly"), H::Click("mPrefsStartupFile"),
                   H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           for (const char* p :
                                {"mPrefsBrowse", "mPrefsStartupReadonly", "mPrefsStartupFilenew",
                                 "mPrefsStartupFileName", "mPrefsStartupFileRefText"})
                               EXPECT_FALSE(Ctl(s, p)->IsEnabled()) << p;
                           EXPECT_TRUE(Ctl(s, "mPrefsOverriddenWarning")->m_bHidden);
                       }),
                   H::Click("mPrefsThickGraphLines"), H::Click("mPrefsOneColorPerDatasetRadio"),
                   H::Click("mPrefsEnterRight"), H::Click("mPrefsAutomaticallyStoreRuns"), H::OK()});
    ASSERT_TRUE(GDialogs::OSPreferencesDialog(&Prefs()));
    EXPECT_FALSE(Prefs().m_bStartupFile);
    // The read-only choice is saved although its box was disabled by the time of OK.
    EXPECT_TRUE(Prefs().m_bStartupFileReadOnly);
    EXPECT_TRUE(Prefs().m_bThickGraphLines);
    EXPECT_FALSE(Prefs().m_bColorFamilySame);
    EXPECT_FALSE(Prefs().m_bMoveTableSelectionDown);
    EXPECT_TRUE(Prefs().m_bAutomaticallyStoreRuns);

    // Cancel leaves the live preferences as they are.
    m_Host.Script({H::Click("mPrefsThickGraphLines"), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSPreferencesDialog(&Prefs()));
    // Still true from the first round; the cancelled click would have turned it off.
    EXPECT_TRUE(Prefs().m_bThickGraphLines);
}

// One preference can mark several controls: the flag for moving the table selection puts the mark
// on both Enter radios.
TEST_F(GPrefsDialogTest, AnOverriddenPreferenceIsMarkedAndTheWarningShown)
{
    Prefs().m_bLargeTextUserChangeable = false;
    Prefs().m_bMoveTableSelectionDownUserChangeable = false;
    m_Host.LayoutTitle("PrefsDlg", L"Preferences");
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           // The headless controls have no caption of their own here, so a marked
                           // one reads just " *" and an unmarked one stays empty.
                           EXPECT_EQ(Ctl(s, "mPrefsLargeText")->m_sText, L" *");
                           EXPECT_EQ(Ctl(s, "mPrefsEnterDown")->m_sText, L" *");
                           EXPECT_EQ(Ctl(s, "mPrefsEnterRight")->m_sText, L" *");
                           EXPECT_EQ(Ctl(s, "mPrefsThickGraphLines")->m_sText, L"");
                           EXPECT_FALSE(Ctl(s, "mPrefsOverriddenWarning")->m_bHidden);
                           EXPECT_TRUE(Ctl(s, "mPrefsLargeText")->IsEnabled()) << "the mark only informs";
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSPreferencesDialog(&Prefs()));
    // Put back by hand on the live preferences. The checks above are EXPECTs, so a failing one
    // still lets the test get here.
    Prefs().m_bLargeTextUserChangeable = true;
    Prefs().m_bMoveTableSelectionDownUserChangeable = true;
}
} // namespace
