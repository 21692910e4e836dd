// The data dialogs in their real windows (under Xvfb), each through its dialog function: the rows' indexes
// of the list dialogs, the sort order group, the values typed into the one-value dialogs and the distance
// dialog, the data-set options and the FFT column's precision, each record checked after OK and after
// Cancel; and each window painted, probed at a few known pixels.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Data/SDataSetOptions.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Dialogs/Framework/STemperature.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCDataSetOptionsDlg.h"
#include "ShellDialogs/MCEventsWithEntryDlg.h"
#include "ShellDialogs/MCFFTHistColumnOptsDlg.h"
#include "ShellDialogs/MCSelectNamesDlg.h"
#include "ShellDialogs/MCSetDistanceLengthDlg.h"
#include "ShellDialogs/MCSetOffsetDlg.h"
#include "ShellDialogs/MCSetRadiationIntervalDlg.h"
#include "ShellDialogs/MCSetTemperatureDlg.h"
#include "ShellDialogs/MCSortDataSetDlg.h"
#include "ShellDialogs/MCVAScaleDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"
#include "Video/SVAScale.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// Gives a resource string in narrow form, to compare with what GTK hands back, such as window
// titles, and with the recorded alerts. Expectations go through the key, so rewording a string
// breaks no test.
std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// The wide form is for text that goes into a record or into GTextUtils, which work with cppstring.
cppstring WideText(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The dialog functions return only when their window closes, so a test first queues its steps with
// OnNextWindow and then calls the function. The steps run inside that call and leave what they saw
// in the test's locals, which are checked after it returns.
class MCDataDialogsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts raised during a test are collected in m_vAlerts, so a refusal can be checked by
        // its text. This comes after the display check, so a skipped test records nothing.
        GtkTest::RecordAlerts(&m_vAlerts, 0);
    }
    void TearDown() override
    {
        // The recording was given the address of m_vAlerts, which dies with the fixture. Without
        // this reset, an alert in a later test could write to a destroyed vector.
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    // Plays the steps on the next modal window once its run has started; a window the steps left open
    // (a refused OK, a failed expectation) is cancelled, so the run always ends.
    void OnNextWindow(std::function<void(GtkWidget* pWindow)> steps)
    {
        // Cleared on each call, because several tests open more than one window and an earlier one
        // must not count for the next.
        m_bWindowSeen = false;
        // The steps are moved into the callback, but they mostly capture the test's locals by
        // reference, and the callback holds this. The dialog function therefore has to be called
        // in the same scope, while those locals still live.
        GtkTest::WhenModalRunStarts(
            [this, steps = std::move(steps)]
            {
                GtkWidget* pWindow = ModalWindow();
                m_bWindowSeen = pWindow != nullptr;
                // With no window the steps are left out and m_bWindowSeen stays false, which the
                // tests report, instead of each step working on a null pointer.
                if (pWindow == nullptr)
                    return;
                // The title is copied before the steps, which may close the window. GTK returns
                // null for a window with no title, and a std::string must not be built from null.
                m_sTitle = gtk_window_get_title(GTK_WINDOW(pWindow)) != nullptr
                               ? gtk_window_get_title(GTK_WINDOW(pWindow))
                               : "";
                steps(pWindow);
                // Visible means still open here. Cancel is looked up with FindOutlet instead of W,
                // so this tidying up records no failure of its own.
                if (gtk_widget_get_visible(pWindow))
                    if (GtkWidget* pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton"))
                        gtk_button_clicked(GTK_BUTTON(pCancel));
            });
    }
    // A control that is not found records a failure with its name, but the steps go on, since
    // ASSERT cannot be used in a function that returns a value. Callers must be ready for null.
    static GtkWidget* W(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pOutlet);
        EXPECT_NE(pWidget, nullptr) << pOutlet;
        return pWidget;
    }
    // Emits the button's clicked signal directly, which GTK does even for a greyed-out button, so
    // a successful Press does not show that the button was enabled. On a check box it flips the
    // state instead of setting it.
    static void Press(GtkWidget* pWindow, const char* pOutlet)
    {
        if (GtkWidget* pButton = W(pWindow, pOutlet))
            gtk_button_clicked(GTK_BUTTON(pButton));
    }
    // A control that is not found reads as off, in addition to the failure recorded by W.
    static bool IsOn(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pButton = W(pWindow, pOutlet);
        return pButton != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pButton));
    }
    // Replaces the whole text and leaves the focus where it was. Checks that run only for the
    // focused field are therefore not triggered; TypeInto is the one for those.
    static void Type(GtkWidget* pWindow, const char* pOutlet, const char* pText)
    {
        if (GtkWidget* pField = W(pWindow, pOutlet))
            gtk_entry_set_text(GTK_ENTRY(pField), pText);
    }
    // The user moves into the field and types.
    static void TypeInto(GtkWidget* pWindow, const char* pOutlet, const char* pText)
    {
        GtkWidget* pField = W(pWindow, pOutlet);
        if (pField == nullptr)
            return;
        // grab_focus picks the window's focus widget, but that widget has the keyboard focus only
        // while its window is active, so the window is activated first. The text comes last, so
        // the field already has the focus when its change is reported.
        GtkTest::Activate(GTK_WINDOW(pWindow));
        gtk_widget_grab_focus(pField);
        gtk_entry_set_text(GTK_ENTRY(pField), pText);
    }
    // Items count from 0, so 2 picks the third entry.
    static void Choose(GtkWidget* pWindow, const char* pOutlet, int nItem)
    {
        if (GtkWidget* pPopUp = W(pWindow, pOutlet))
            gtk_combo_box_set_active(GTK_COMBO_BOX(pPopUp), nItem);
    }
    // Sends the change-value signal, as a user's scrolling does; setting the range's value
    // directly would pass by handlers of that signal. Each turn stands for one line down.
    static void ScrollDown(GtkWidget* pWindow, const char* pOutlet, int nLines)
    {
        GtkWidget* pBar = W(pWindow, pOutlet);
        for (int n = 0; pBar != nullptr && n < nLines; ++n)
        {
            gboolean bHandled = FALSE;
            // The bar is read afresh on each turn, as the step before may have moved it. What is
            // passed is the present value, so it is the scroll type that tells of the step.
            g_signal_emit_by_name(pBar, "change-value", GTK_SCROLL_STEP_FORWARD,
                                  gtk_range_get_value(GTK_RANGE(pBar)), &bHandled);
        }
    }
    // Rows of the list dialogs are check or radio buttons, which carry their text as a button
    // label, while captions are GtkLabels, so both kinds are read here. Other widgets do not fit.
    // A null text becomes an empty string.
    static std::string LabelOf(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = W(pWindow, pOutlet);
        if (pWidget == nullptr)
            return "";
        const char* pText = GTK_IS_LABEL(pWidget) ? gtk_label_get_text(GTK_LABEL(pWidget))
                                                  : gtk_button_get_label(GTK_BUTTON(pWidget));
        return pText != nullptr ? pText : "";
    }

    // Adds up over all windows of one test, so compare it before a second window can raise more.
    std::vector<std::string> m_vAlerts;
    // Tells whether the steps ran at all. Where it is false, the locals the steps should have
    // filled still hold their starting values.
    bool m_bWindowSeen = false;
    // The title of the last window seen, as it was before the steps ran.
    std::string m_sTitle;
};

// The number in a name is its index: Names(L"Run ", 12) gives "Run 0" to "Run 11". A label read
// from a window thus shows directly which entry a row stands for.
std::vector<cppstring> Names(const wchar_t* pStem, int nCount)
{
    std::vector<cppstring> vNames;
    for (int n = 0; n < nCount; ++n)
        vNames.push_back(pStem + std::to_wstring(n));
    return vNames;
}

// Twelve names share eight rows, so the list can move down by up to four lines. The chosen index
// is the row pressed plus the lines scrolled: row 6 after 3 lines is 9, and row 0 after 4 lines is
// 4. A controller that added the scroll position itself would count it twice.
TEST_F(MCDataDialogsTest, ANamesRowPassesItsVisibleRowAndTheLogicAddsTheScrollPosition)
{
    const struct
    {
        bool m_bOne;
        int m_nLines;
        const char* m_pRow;
        uint64_t m_nChosen;
        const wchar_t* m_pTitle;
    } cases[] = {
        {false, 0, "mSelectNames6Check", 6, L"IDSX_DLGW_CHOOSE_NAMES"},
        {false, 3, "mSelectNames6Check", 9, L"IDSX_DLGW_CHOOSE_NAMES"},
        // The one-name layout runs on the same controller.
        {true, 4, "mSelectNames0Check", 4, L"IDSX_DLGW_CHOOSE_NAME"},
        {true, 2, "mSelectNames7Check", 9, L"IDSX_DLGW_CHOOSE_NAME"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_pRow) + " after " + std::to_string(c.m_nLines));
        SSelectNamesOptions options;
        options.m_vNames = Names(L"Run ", 12);
        options.m_bSingleSelection = c.m_bOne;
        options.m_bAllowEmptySelection = true;
        std::string sRowLabel;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                ScrollDown(pWindow, "mSelectNamesScroll", c.m_nLines);
                // Read after the scrolling and before the press, this shows that the rows were
                // relabelled; the index alone would not reveal a row with a stale name.
                sRowLabel = LabelOf(pWindow, c.m_pRow);
                Press(pWindow, c.m_pRow);
                Press(pWindow, "mOKButton");
            });
        EXPECT_TRUE(GDialogs::OSSelectNamesDialog(&options));
        ASSERT_TRUE(m_bWindowSeen);
        // The two layouts have different titles, so this also shows that m_bSingleSelection opened
        // the right one.
        EXPECT_EQ(m_sTitle, Text(c.m_pTitle));
        EXPECT_EQ(sRowLabel, "Run " + std::to_string(c.m_nChosen));
        // Compares the whole list, so a second entry selected by mistake fails as well.
        EXPECT_EQ(options.m_vSelectedIndices, std::vector<uint64_t>{c.m_nChosen});
    }
}

TEST_F(MCDataDialogsTest, TheNamesExtraButtonEndsTheDialogAndCancelChoosesNothing)
{
    SSelectNamesOptions options;
    options.m_vNames = Names(L"Set ", 3);
    options.m_sHiddenButtonText = L"New Set";
    // OK is not pressed: the extra button closes the dialog by itself, and the function returns
    // true as it does for OK. Only m_bHiddenButtonPressed tells the caller which of the two it
    // was.
    OnNextWindow([&](GtkWidget* pWindow) { Press(pWindow, "mSelectNamesHiddenButton"); });
    EXPECT_TRUE(GDialogs::OSSelectNamesDialog(&options));
    EXPECT_TRUE(options.m_bHiddenButtonPressed);

    SSelectNamesOptions cancelled;
    cancelled.m_vNames = Names(L"Set ", 3);
    // One entry is chosen beforehand, so the test can tell an untouched list from an emptied one.
    // Pressing row 2 and then Cancel must leave {1}.
    cancelled.m_vSelectedIndices = {1};
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Press(pWindow, "mSelectNames2Check");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSSelectNamesDialog(&cancelled));
    EXPECT_EQ(cancelled.m_vSelectedIndices, std::vector<uint64_t>{1});
    EXPECT_FALSE(cancelled.m_bHiddenButtonPressed);
}

// Ten columns share eight rows; after two lines of scrolling the last row, 7, stands for index 9,
// "Column 9".
TEST_F(MCDataDialogsTest, TheSortOrderGroupKeepsOneOnAndLeavesTheColumnRows)
{
    SSortDataSet record;
    record.m_vColumnNames = Names(L"Column ", 10);
    record.m_sDataSetName = L"Run 1";
    // Both flags start as the opposite of what is expected, so steps that never ran cannot pass
    // for a right result.
    bool bAscendingAfter = true;
    bool bDescendingAfter = false;
    std::vector<bool> vRowsBefore;
    std::vector<bool> vRowsAfter;
    std::string sLastRow;
    // Takes the on or off state of all eight column rows, to compare them as a whole.
    const auto rows = [](GtkWidget* pWindow)
    {
        std::vector<bool> v;
        for (int n = 0; n < 8; ++n)
            v.push_back(IsOn(pWindow, ("mDatasetSort" + std::to_string(n) + "Radio").c_str()));
        return v;
    };
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            ScrollDown(pWindow, "mDatasetSortScroll", 2);
            Press(pWindow, "mDatasetSort7Radio");
            sLastRow = LabelOf(pWindow, "mDatasetSort7Radio");
            // Taken after the column is chosen and just before the order changes, so any
            // difference from vRowsAfter comes from the order button. Were all the radio buttons
            // in one group, pressing Descending would switch the chosen column off.
            vRowsBefore = rows(pWindow);
            Press(pWindow, "mSortDatasetDescending");
            bAscendingAfter = IsOn(pWindow, "mSortDatasetAscending");
            bDescendingAfter = IsOn(pWindow, "mSortDatasetDescending");
            vRowsAfter = rows(pWindow);
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSSortDataSetDialog(&record));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_FALSE(bAscendingAfter);
    EXPECT_TRUE(bDescendingAfter);
    EXPECT_EQ(vRowsAfter, vRowsBefore);
    EXPECT_EQ(sLastRow, "Column 9");
    EXPECT_FALSE(record.m_bAscending);
    EXPECT_EQ(GtkTest::Narrow(record.m_sSortColumnName), "Column 9");
    // The title is a pattern with a place for the data set's name, so the expected text is put
    // together the same way.
    EXPECT_EQ(m_sTitle, GtkTest::Narrow(GTextUtils::StringReplace(WideText(L"IDSX_SORT"), WideText(L"IDSX_SORT_SUB"), L"Run 1")));

    // Starts from the accepted record, descending by "Column 9". The steps then change both the
    // order and the column, and Cancel must bring neither into the record.
    SSortDataSet cancelled = record;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Press(pWindow, "mSortDatasetAscending");
            Press(pWindow, "mDatasetSort0Radio");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSSortDataSetDialog(&cancelled));
    EXPECT_FALSE(cancelled.m_bAscending);
    EXPECT_EQ(GtkTest::Narrow(cancelled.m_sSortColumnName), "Column 9");
}

// The row matters because each field's check must work on that field's own text. The test types
// into rows 2, 3 and 1 in turn and notes what each shows and whether OK is enabled.
TEST_F(MCDataDialogsTest, EachEventValueFieldIsCheckedAsItsOwnRowWhileTyped)
{
    SEventEntryOptions options;
    options.m_bGelAnalysis = true;
    options.m_nNumColumns = 3;
    options.m_vNames = {L"Band", L"Lane", L"Mass"};
    options.m_vValues = {L"1", L"1", L"1"};
    std::vector<bool> vOKEnabled;
    std::vector<std::string> vShown;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pOK = W(pWindow, "mOKButton");
            // Reads the button's state, as Press would click a greyed-out OK just the same.
            const auto ok = [pOK] { return pOK != nullptr && gtk_widget_get_sensitive(pOK); };
            const auto shown = [pWindow](const char* pOutlet)
            { return std::string(gtk_entry_get_text(GTK_ENTRY(W(pWindow, pOutlet)))); };
            // Gel bands take whole numbers: the second row's own check keeps only what a whole number
            // may hold, and a row left empty holds OK back until it has one.
            TypeInto(pWindow, "mEventswithentryColumnValue2Et", "2.5");
            // The check cuts "2.5" down to "2" while it is typed. What remains is a valid number,
            // so OK stays enabled.
            vShown.push_back(shown("mEventswithentryColumnValue2Et"));
            vOKEnabled.push_back(ok());
            // Emptying row 3 while the other two are filled turns OK off, and "12" turns it on
            // again. With the reading before, that gives true, false, true.
            TypeInto(pWindow, "mEventswithentryColumnValue3Et", "");
            vOKEnabled.push_back(ok());
            TypeInto(pWindow, "mEventswithentryColumnValue3Et", "12");
            vOKEnabled.push_back(ok());
            // A field without the focus is not checked as it changes.
            Type(pWindow, "mEventswithentryColumnValue1Et", "4.5");
            // Type left the focus on row 3, so "4.5" stays as typed, although the same kind of
            // text was cut in row 2. It is replaced by "4" before OK.
            vShown.push_back(shown("mEventswithentryColumnValue1Et"));
            Type(pWindow, "mEventswithentryColumnValue1Et", "4");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSEventsWithEntryDialog(&options));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_EQ(vShown, (std::vector<std::string>{"2", "4.5"}));
    EXPECT_EQ(vOKEnabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(options.m_vValues[0], L"4");
    EXPECT_EQ(options.m_vValues[1], L"2");
    EXPECT_EQ(options.m_vValues[2], L"12");

    // Begins with the accepted values 4, 2 and 12; the 7 typed into the first row must be gone
    // after Cancel.
    SEventEntryOptions cancelled = options;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Type(pWindow, "mEventswithentryColumnValue1Et", "7");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSEventsWithEntryDialog(&cancelled));
    EXPECT_EQ(cancelled.m_vValues, options.m_vValues);
}

// One loop drives four dialogs. A case's steps fill in the window, and its run function opens the
// dialog and compares the record: with the typed values after OK, and with the copy taken at the
// start after Cancel.
TEST_F(MCDataDialogsTest, TheOneValueDialogsWriteWhatIsTypedOnOKOnly)
{
    struct SCase
    {
        const char* m_pName;
        std::function<bool(GtkWidget*)> m_Steps;
        // Opens the dialog, checks the record for the way it was closed, and passes on the dialog
        // function's own result.
        std::function<bool(bool bOK)> m_Run;
    };
    SOffset offset;
    STemperature temperature;
    SRadiationInterval interval;
    // The copies are taken before any dialog opens, so they hold the default values, whatever
    // those are.
    const SOffset offsetBefore = offset;
    const STemperature temperatureBefore = temperature;
    const SRadiationInterval intervalBefore = interval;
    SVAScale scale;
    const SVAScale scaleBefore = scale;
    const SCase cases[] = {
        {"offset",
         [](GtkWidget* p)
         {
             Type(p, "mSetOffset", "2.5");
             return true;
         },
         [&](bool bOK)
         {
             const bool bShown = GDialogs::OSSetOffsetDialog(&offset);
             EXPECT_EQ(offset.m_fValue, bOK ? 2.5 : offsetBefore.m_fValue);
             return bShown;
         }},
        {"temperature",
         [](GtkWidget* p)
         {
             Type(p, "mSetTemp", "300");
             // The unit is chosen after the number is typed, and the record must still hold 300:
             // picking a unit does not convert the number. The item's position is what the record
             // keeps, so item 2 gives m_nUnit 2.
             Choose(p, "mSetTempUnits", 2);
             return true;
         },
         [&](bool bOK)
         {
             const bool bShown = GDialogs::OSSetTemperatureDialog(&temperature);
             EXPECT_EQ(temperature.m_fValue, bOK ? 300.0 : temperatureBefore.m_fValue);
             EXPECT_EQ(temperature.m_nUnit, bOK ? 2U : temperatureBefore.m_nUnit);
             return bShown;
         }},
        {"interval",
         [](GtkWidget* p)
         {
             Type(p, "mRadiationInterval", "30");
             return true;
         },
         [&](bool bOK)
         {
             const bool bShown = GDialogs::OSSetRadiationIntervalDialog(&interval);
             EXPECT_EQ(interval.m_fValue, bOK ? 30.0 : intervalBefore.m_fValue);
             return bShown;
         }},
        {"scale",
         [](GtkWidget* p)
         {
             // The sign is dropped on OK: -3 is typed and 3.0 is expected in the record.
             Type(p, "mVaScaleDistance", "-3");
             // The unit of the scale is free text, so it is typed here, not chosen from a pop-up.
             Type(p, "mVaScaleUnits", "cm");
             return true;
         },
         [&](bool bOK)
         {
             const bool bShown = GDialogs::OSVAScaleDialog(&scale);
             EXPECT_EQ(scale.m_fDistance, bOK ? 3.0 : scaleBefore.m_fDistance);
             EXPECT_EQ(scale.m_sUnits, bOK ? L"cm" : scaleBefore.m_sUnits);
             return bShown;
         }},
    };
    // Cancel has to come before OK. Both rounds use the same four records, and once OK has written
    // 2.5 into the offset, a later Cancel could no longer be compared with the default.
    for (const bool bOK : {false, true})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_pName) + (bOK ? " OK" : " Cancel"));
            OnNextWindow(
                [&](GtkWidget* pWindow)
                {
                    c.m_Steps(pWindow);
                    Press(pWindow, bOK ? "mOKButton" : "mCancelButton");
                });
            // m_Run opens the window, so the steps must already be queued. The result has to match
            // the button: true for OK, false for Cancel.
            EXPECT_EQ(c.m_Run(bOK), bOK);
            EXPECT_TRUE(m_bWindowSeen);
        }
}

TEST_F(MCDataDialogsTest, ARefusedTemperatureStaysOpenAndCancelPutsTheRecordBack)
{
    STemperature temperature;
    bool bStillOpen = false;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            // -500 is below absolute zero in kelvin, Celsius and Fahrenheit alike.
            Type(pWindow, "mSetTemp", "-500");
            Press(pWindow, "mOKButton");
            // Read between the two presses, the only moment that can tell a refused OK from an
            // accepted one; after Cancel the window is closed either way.
            bStillOpen = gtk_widget_get_visible(pWindow);
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSSetTemperatureDialog(&temperature));
    EXPECT_TRUE(bStillOpen);
    // The record is compared with a freshly made one, so the test does not depend on what the
    // default temperature is.
    EXPECT_EQ(temperature.m_fValue, STemperature().m_fValue);
}

// Gives each case a fresh record of 0.05 m, so nothing chosen in one window carries over to the
// next.
SSetDistance MotionDistance()
{
    SSetDistance record;
    record.m_sSetupName = L"Motion timing";
    record.m_sCalibrationID = WideText(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
    // The order counts, since the tests choose by position: 1 is the cart flag, 2 the pulley
    // spokes, and 3 the user-defined entry.
    for (const wchar_t* p : {L"IDSX_QPG_MENU_QUORBEL_PICKET_FENCE", L"IDSX_QPG_MENU_CART_FLAG",
                             L"IDSX_QPG_MENU_PULLEY_SPOKES", L"IDSX_QPG_MENU_USER_DEFINED"})
        record.m_vPresets.push_back(WideText(p));
    record.m_fDistance = 0.05;
    record.m_sUnits = L"m";
    return record;
}

// The first case picks entry 1 and types nothing, so the distance goes from 0.05 to the preset's
// 0.1. The second picks entry 3 and types 0.25. It also opens the symbol pop-up while the edit
// field has the focus, and the field must keep it.
TEST_F(MCDataDialogsTest, TheDistanceTakesAPresetOrATypedValueAndItsPopUpLeavesTheFocus)
{
    const struct
    {
        int m_nPreset;
        // Null means that the preset's own distance is taken and nothing is typed.
        const char* m_pTyped;
        double m_fDistance;
    } cases[] = {
        {1, nullptr, 0.1},
        // The user-defined entry, last, takes the typed value.
        {3, "0.25", 0.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_nPreset);
        SSetDistance record = MotionDistance();
        std::string sCalibration;
        bool bFocusKept = false;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                sCalibration = LabelOf(pWindow, "mSetDistanceCalibration");
                Choose(pWindow, "mSetDistanceDistance", c.m_nPreset);
                if (c.m_pTyped == nullptr)
                {
                    Press(pWindow, "mOKButton");
                    // A preset needs neither typing nor the pop-up, so bFocusKept stays false; the
                    // check after the dialog lets that pass when m_pTyped is null.
                    return;
                }
                TypeInto(pWindow, "mSetDistanceEdit", c.m_pTyped);
                GtkWidget* pPopUp = W(pWindow, "mIDC_GENERIC_INSERT_SYMBOL1");
                // Switching the toggle on opens the pop-up, and the focus is read while it is
                // open. It is switched off again before OK, so the window is not closed with its
                // pop-up still showing.
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopUp), TRUE);
                bFocusKept = gtk_window_get_focus(GTK_WINDOW(pWindow)) == W(pWindow, "mSetDistanceEdit");
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopUp), FALSE);
                Press(pWindow, "mOKButton");
            });
        EXPECT_TRUE(GDialogs::OSSetDistanceLengthDialog(&record));
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(sCalibration, "Motion timing");
        EXPECT_TRUE(bFocusKept || c.m_pTyped == nullptr);
        // Decimal fractions such as 0.1 are not exact in binary, so the distance is compared
        // within a small margin.
        EXPECT_NEAR(record.m_fDistance, c.m_fDistance, 1e-9);
    }

    // Choosing another preset must not reach the record by itself: after Cancel it still holds
    // 0.05.
    SSetDistance cancelled = MotionDistance();
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Choose(pWindow, "mSetDistanceDistance", 2);
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSSetDistanceLengthDialog(&cancelled));
    EXPECT_NEAR(cancelled.m_fDistance, 0.05, 1e-12);
}

TEST_F(MCDataDialogsTest, TheDataSetOptionsRefuseAnEmptyNameAndWriteOnlyOnOK)
{
    SDataSetOptions options;
    options.m_sName = L"Run 1";
    options.m_sComments = L"first";
    options.m_sSourceName = L"Pendulum";
    // Both flags start opposite to the expected result, so steps that did not run would show up as
    // failures.
    bool bRefusedOpen = false;
    bool bTimeShown = true;
    std::string sSource;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            bTimeShown = gtk_widget_get_visible(W(pWindow, "mDatasetOptionsCollectionTime"));
            sSource = LabelOf(pWindow, "mDatasetOptionsSourceName");
            // The first OK meets an empty name and must leave the window open with an alert. The
            // second, with "Swing" typed in, is accepted in the same window, so a refusal must not
            // spoil what follows.
            Type(pWindow, "mDatasetOptionsName", "");
            Press(pWindow, "mOKButton");
            bRefusedOpen = gtk_widget_get_visible(pWindow);
            Type(pWindow, "mDatasetOptionsName", "Swing");
            GtkTextView* pComments = GTK_TEXT_VIEW(W(pWindow, "mDatasetOptionsComments"));
            // A length of -1 tells GTK that the text ends at its null character.
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(pComments), "second try", -1);
            Press(pWindow, "mDatasetOptionsHide");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSDataSetOptionsDialog(&options));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(bRefusedOpen);
    // Exactly one alert is expected, for the single refused OK. This has to be compared before the
    // second window, whose empty name is refused too and adds to the same list.
    EXPECT_EQ(m_vAlerts, std::vector<std::string>{Text(L"IDSX_EMPTY_NAME_ERROR")});
    EXPECT_FALSE(bTimeShown) << "no collection time is known";
    EXPECT_EQ(sSource, "Pendulum");
    EXPECT_EQ(options.m_sName, L"Swing");
    EXPECT_EQ(options.m_sComments, L"second try");
    EXPECT_TRUE(options.m_bHide);

    SDataSetOptions cancelled = options;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Type(pWindow, "mDatasetOptionsName", "");
            // The refused OK comes first on purpose: by then the dialog may have read the empty
            // name, and Cancel still has to leave "Swing" in the record. A plain Cancel would not
            // cover this.
            Press(pWindow, "mOKButton");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSDataSetOptionsDialog(&cancelled));
    EXPECT_EQ(cancelled.m_sName, L"Swing") << "a refused OK's reading goes with Cancel";
    EXPECT_EQ(cancelled.m_sComments, L"second try");
}

// The record pairs a value with a flag that tells whether it was set, such as m_bForceScientific
// with m_bForceScientificSet, and both halves are checked. Choosing significant figures shows as
// decimal places set, with the value false.
TEST_F(MCDataDialogsTest, TheFFTColumnTakesItsPrecisionAndScientificNotationOnOKOnly)
{
    SColumnOptions options;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Press(pWindow, "mFftHistColumnOptionsSigFigs");
            Choose(pWindow, "mFftHistColumnOptionsPrecisionCombo", 2);
            Press(pWindow, "mFftHistColumnOptionsForceScientific");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSFFTHistColumnDialog(&options));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(options.m_bDecimalPlacesSet);
    EXPECT_FALSE(options.m_bDecimalPlaces);
    EXPECT_TRUE(options.m_bPrecisionSet);
    EXPECT_TRUE(options.m_bForceScientificSet);
    EXPECT_TRUE(options.m_bForceScientific);

    SColumnOptions cancelled;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Press(pWindow, "mFftHistColumnOptionsDecimalPlaces");
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSFFTHistColumnDialog(&cancelled));
    // Only the flag is compared, against a new record's, so the default can change without
    // touching this test.
    EXPECT_EQ(cancelled.m_bDecimalPlacesSet, SColumnOptions().m_bDecimalPlacesSet);
}
// Each window painted offscreen: its first field lighter than the window, its pull-down or button inked.
template <class TController, class TRecord> std::unique_ptr<TController> Opened(const char* pNib, TRecord* pRecord)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(pNib);
    // EXPECT and an early return take the place of ASSERT, which needs a void function. The
    // caller's own ASSERT_NE then ends the test.
    EXPECT_NE(pBuilder, nullptr) << pNib;
    if (pBuilder == nullptr)
        return nullptr;
    auto pController = std::make_unique<TController>(pBuilder);
    // Fills the window from the record without starting a modal run, so the window can be painted
    // and probed directly, with no queued steps.
    pController->setupDialog(pRecord);
    return pController;
}

TEST_F(MCDataDialogsTest, EachWindowShowsItsFieldsAndControls)
{
    // These records are declared outside the loop because the opening functions capture them by
    // reference and pass their addresses to the controllers; each must outlive its dialog.
    SSelectNamesOptions names;
    names.m_vNames = Names(L"Run ", 12);
    SSortDataSet sort;
    sort.m_vColumnNames = Names(L"Column ", 3);
    SEventEntryOptions events;
    events.m_nNumColumns = 1;
    events.m_vNames[0] = L"Band";
    SOffset offset;
    STemperature temperature;
    SRadiationInterval interval;
    SSetDistance distance = MotionDistance();
    SVAScale scale;
    SDataSetOptions dataSet;
    dataSet.m_sName = L"Run 1";
    SColumnOptions column;
    const struct
    {
        // Each function makes its own controller type, and the pointer converts to MCDlg, so one
        // loop can handle all ten windows.
        std::function<std::unique_ptr<MCDlg>()> m_Open;
        // Null for the windows where no light field is looked for; those are judged by their inked
        // control alone.
        const char* m_pField;
        // Must name a control that shows something with the record given, such as the first names
        // row, which reads "Run 0". It also labels the case in a failure message.
        const char* m_pInked;
    } cases[] = {
        {[&] { return Opened<MCSelectNamesDlg>(MCSelectNamesDlg::kNibName, &names); }, nullptr, "mSelectNames0Check"},
        {[&] { return Opened<MCSortDataSetDlg>(MCSortDataSetDlg::kNibName, &sort); }, nullptr, "mSortDatasetAscending"},
        {[&] { return Opened<MCEventsWithEntryDlg>(MCEventsWithEntryDlg::kNibName, &events); },
         "mEventswithentryColumnValue1Et", "mEventswithentryInfoText"},
        {[&] { return Opened<MCSetOffsetDlg>(MCSetOffsetDlg::kNibName, &offset); }, "mSetOffset", "mOKButton"},
        {[&] { return Opened<MCSetTemperatureDlg>(MCSetTemperatureDlg::kNibName, &temperature); }, "mSetTemp",
         "mSetTempUnits"},
        {[&] { return Opened<MCSetRadiationIntervalDlg>(MCSetRadiationIntervalDlg::kNibName, &interval); },
         "mRadiationInterval", "mRadiationIntervalUnits"},
        {[&] { return Opened<MCSetDistanceLengthDlg>(MCSetDistanceLengthDlg::kNibName, &distance); }, nullptr,
         "mSetDistanceDistance"},
        {[&] { return Opened<MCVAScaleDlg>(MCVAScaleDlg::kNibName, &scale); }, "mVaScaleDistance", "mVaScaleUnits"},
        {[&] { return Opened<MCDataSetOptionsDlg>(MCDataSetOptionsDlg::kNibName, &dataSet); }, "mDatasetOptionsName",
         "mDatasetOptionsHide"},
        {[&] { return Opened<MCFFTHistColumnOptsDlg>(MCFFTHistColumnOptsDlg::kNibName, &column); }, nullptr,
         "mFftHistColumnOptionsForceScientific"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pInked);
        // Owned by this turn of the loop, so one controller is gone before the next window is
        // opened.
        std::unique_ptr<MCDlg> pDialog = c.m_Open();
        // Opened gives null when the layout cannot be loaded; stopping here keeps dialogWindow()
        // from being called on null.
        ASSERT_NE(pDialog, nullptr);
        ExpectPaintedWithInkAndALightField(pDialog->dialogWindow(), c.m_pInked, c.m_pField);
    }
}
} // namespace
