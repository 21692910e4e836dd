// The manual fit options in their real window (under Xvfb): typing marks only the touched row, a mixed
// "show" box turns on at its first click, and the dialog function puts the record back unless OK.
#include "ShellDialogs/MCManualCurvefitOptionsDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include "Dialogs/DialogWindowShot.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A line's two coefficients, neither value nor step touched yet, and the show options mixed.
SGUIHelperDataCurveFitDlgOptions Linear()
{
    // Every call builds a fresh record, so a test that types into one cannot affect the next.
    SGUIHelperDataCurveFitDlgOptions options;
    options.m_nPrecision = 3;
    options.m_bDecimalPlaces = true;
    // The order is value touched, value, step touched, step, then a flag and the name. The first
    // row therefore starts as m = 2.0 with a step of 0.2.
    options.m_vCoefficients = {{false, 2.0, false, 0.2, true, L"m"}, {false, -1.0, false, 0.1, true, L"b"}};
    // A false "Known" flag means the setting has no agreed value yet. The three show flags below
    // open their check boxes in the mixed state.
    options.m_bPrecisionKnown = false;
    options.m_bShowKnown = false;
    options.m_bShowRMSEKnown = false;
    options.m_bEntireRangeKnown = false;
    return options;
}

// Flattens the touched flags into value, step pairs in coefficient order, so two coefficients give
// four entries and one comparison covers the whole record.
std::vector<bool> Marks(const SGUIHelperDataCurveFitDlgOptions& options)
{
    std::vector<bool> vMarks;
    for (const SFitCoefficient& c : options.m_vCoefficients)
    {
        vMarks.push_back(c.m_bValueKnown);
        vMarks.push_back(c.m_bStepKnown);
    }
    return vMarks;
}

class MCManualCurvefitOptionsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so the base
        // SetUp has to come first.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
    void TearDown() override
    {
        // The dialog goes before the base class tears down what its SetUp prepared.
        m_pDialog.reset();
        TallyscopeTest::TearDown();
    }
    // The fixture keeps ownership of the returned dialog. The dialog writes into pRecord as the
    // user types, so the record must stay alive as long as the dialog is used.
    MCManualCurvefitOptionsDlg* Open(SGUIHelperDataCurveFitDlgOptions* pRecord)
    {
        m_pBuilder = MCNibLoader::loadObject(MCManualCurvefitOptionsDlg::kNibName);
        EXPECT_NE(m_pBuilder, nullptr);
        // ASSERT_NE needs a function returning void, so this one records the failure, returns null
        // and leaves it to the caller to stop.
        if (m_pBuilder == nullptr)
            return nullptr;
        m_pDialog = std::make_unique<MCManualCurvefitOptionsDlg>(m_pBuilder);
        m_pDialog->setupDialog(pRecord);
        return m_pDialog.get();
    }
    GtkWidget* Widget(const std::string& sOutlet) const
    {
        return GTK_WIDGET(gtk_builder_get_object(m_pBuilder, sOutlet.c_str()));
    }

    // Open sets this and Widget reads it, so Open must come first. Resetting m_pDialog does not
    // clear it.
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<MCManualCurvefitOptionsDlg> m_pDialog;
};

TEST_F(MCManualCurvefitOptionsDlgTest, TypingMarksOnlyTheTouchedRowsAndRowsPastTheCoefficientsMarkNothing)
{
    // Row numbers in the outlet names count from 0. Parameter1 is b's value, the third mark, and
    // Increment0 is m's step, the second. Rows 3 and 5 lie past the two coefficients.
    const struct
    {
        const char* pOutlet;
        std::vector<bool> vMarks; // value and step of m, then of b
    } cases[] = {
        {"mManualCurvefitParameter1Edit", {false, false, true, false}},
        {"mManualCurvefitIncrement0Edit", {false, true, false, false}},
        {"mManualCurvefitParameter3Edit", {false, false, false, false}},
        {"mManualCurvefitIncrement5Edit", {false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        SGUIHelperDataCurveFitDlgOptions record = Linear();
        ASSERT_NE(Open(&record), nullptr);
        // Filling the fields changes their text too, and that must not count as the user's typing.
        EXPECT_EQ(Marks(record), (std::vector<bool>{false, false, false, false})) << "filling marks nothing";
        // Setting the text emits the entry's "changed" signal, which typing would emit as well.
        gtk_entry_set_text(GTK_ENTRY(Widget(c.pOutlet)), "4");
        EXPECT_EQ(Marks(record), c.vMarks) << c.pOutlet;
        EXPECT_FALSE(record.m_bPrecisionKnown);
        // The record ends with this pass of the loop, so the dialog that points to it must go
        // first.
        m_pDialog.reset();
    }
}

TEST_F(MCManualCurvefitOptionsDlgTest, AMixedShowBoxTurnsOnAtItsFirstClick)
{
    for (const char* pOutlet :
         {"mManualCurvefitShowObject", "mManualCurvefitShowRmse", "mManualCurvefitUseEntireRange"})
    {
        SGUIHelperDataCurveFitDlgOptions record = Linear();
        ASSERT_NE(Open(&record), nullptr);
        GtkToggleButton* pBox = GTK_TOGGLE_BUTTON(Widget(pOutlet));
        EXPECT_TRUE(gtk_toggle_button_get_inconsistent(pBox)) << pOutlet;
        // GTK flips the active state on a click but leaves the inconsistent mark alone. Clearing
        // that mark is the dialog's own work, and the next check covers it.
        gtk_button_clicked(GTK_BUTTON(pBox));
        EXPECT_FALSE(gtk_toggle_button_get_inconsistent(pBox)) << pOutlet;
        EXPECT_TRUE(gtk_toggle_button_get_active(pBox)) << pOutlet;
        gtk_button_clicked(GTK_BUTTON(pBox));
        EXPECT_FALSE(gtk_toggle_button_get_active(pBox)) << pOutlet << ": then an ordinary box";
        m_pDialog.reset();
    }
}

TEST_F(MCManualCurvefitOptionsDlgTest, TheDialogFunctionKeepsWhatOKTakesAndPutsTheRecordBackOnCancel)
{
    SGUIHelperDataCurveFitDlgOptions record = Linear();
    ModalDriver::SSeen seen;
    // The steps are set up before the call below because the dialog function does not return until
    // its window is closed. The OK press comes last since it ends the run.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Type("mManualCurvefitParameter0Edit", "3.5"),
                                           ModalDriver::Press("mManualCurvefitShowObject"),
                                           ModalDriver::Select("mManualCurvefitDisplayedPrecision", 1),
                                           ModalDriver::Press("mOKButton")},
                                          &seen);
    EXPECT_TRUE(GDialogs::OSHelperDataManualFitOptionsDialog(&record));
    // Without a window none of the steps ran, and the checks that follow would only repeat that
    // failure.
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_DOUBLE_EQ(record.m_vCoefficients[0].m_fValue, 3.5);
    EXPECT_TRUE(record.m_vCoefficients[0].m_bValueKnown);
    EXPECT_TRUE(record.m_bShowKnown);
    EXPECT_TRUE(record.m_bShow);
    EXPECT_FALSE(record.m_bShowRMSEKnown) << "never clicked";
    EXPECT_TRUE(record.m_bPrecisionKnown) << "a precision chosen";

    SGUIHelperDataCurveFitDlgOptions cancelled = Linear();
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mManualCurvefitParameter1Edit", "9"), ModalDriver::Press("mCancelButton")});
    EXPECT_FALSE(GDialogs::OSHelperDataManualFitOptionsDialog(&cancelled));
    // Typing in row 1 marks b's value at once, as the first test shows, so four false marks mean
    // the record was put back and not merely left alone.
    EXPECT_EQ(Marks(cancelled), (std::vector<bool>{false, false, false, false}));
    EXPECT_DOUBLE_EQ(cancelled.m_vCoefficients[1].m_fValue, -1.0);
}

TEST_F(MCManualCurvefitOptionsDlgTest, TheWindowShowsTheCoefficientRowsOnly)
{
    SGUIHelperDataCurveFitDlgOptions record = Linear();
    ASSERT_NE(Open(&record), nullptr);
    DialogWindowShot shot(m_pDialog->dialogWindow());
    ASSERT_TRUE(shot.Painted());
    // A point near the window's corner, clear of the controls, stands for the background colour.
    const uint32_t nBackground = shot.Pixel(2, 2);
    GtkWidget* pField = Widget("mManualCurvefitParameter1Edit");
    // The sample lies 6 pixels in from the right edge at half height, where the short text
    // "-1.000" does not reach, so it reads the field's own fill.
    EXPECT_GT(DialogWindowShot::Brightness(shot.PixelIn(pField, gtk_widget_get_allocated_width(pField) - 6,
                                                        gtk_widget_get_allocated_height(pField) / 2)),
              DialogWindowShot::Brightness(nBackground))
        << "a field is lighter than the window, past its text";
    EXPECT_GT(shot.InkedIn(Widget("mManualCurvefitParamName0Static"), nBackground), 5)
        << "the coefficient's name";
    // Row 2 is the first one past the two coefficients. Mapped is also false when a parent is
    // hidden, so the check holds whichever of them the dialog hides.
    EXPECT_FALSE(gtk_widget_get_mapped(Widget("mManualCurvefitParameter2Edit")));
    // The step 0.2 at a precision of 3 decimal places reads "0.200".
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(Widget("mManualCurvefitIncrement0Edit"))), "0.200");
}
} // namespace
