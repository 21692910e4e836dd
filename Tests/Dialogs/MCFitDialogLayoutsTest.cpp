// The fitting, constants and wavelength dialogs' layouts: each controller answers every control its logic
// names, of the kind the logic expects, and the previews have their drawing areas.
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCCurveFitDlg.h"
#include "ShellDialogs/MCCustomCurveFitDlg.h"
#include "ShellDialogs/MCEditMathConstantsDlg.h"
#include "ShellDialogs/MCManualCurvefitOptionsDlg.h"
#include "ShellDialogs/MCSelectWavelengthsDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace DialogLayouts;

// The radios, labels and fields that the curve-fit controller must answer, paired with the kind
// expected of them. Numbered builds a run of names from a stem, a count and a suffix: with 6 and
// "Radio" it stands for the six radios that the shape test below spells out as
// mCurveFitEquations0Radio to mCurveFitEquations5Radio. A control renamed in the layout has to be
// renamed here and there too.
Outlets CurveFitOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mCurveFitManualRadio", "mCurveFitAutomaticRadio"});
    Add(&v, EKind::kRadio, Numbered("mCurveFitEquations", 6, "Radio"));
    Add(&v, EKind::kLabel, Numbered("mCurveFitEquationDescriptions", 6, "Tx"));
    Add(&v, EKind::kLabel, Numbered("mCurveFitParameterName", 6, "Tx"));
    Add(&v, EKind::kField, Numbered("mCurveFitParameter", 6, "Edit"));
    // A parameter row has two controls for changing its value, and they are of different kinds:
    // the delta is a plain button, the spin control a stepper, though both names end in Bt.
    Add(&v, EKind::kButton, Numbered("mCurveFitParameterDelta", 6, "Bt"));
    Add(&v, EKind::kStepper, Numbered("mCurveFitParameterSpinUpDown", 6, "Bt"));
    Add(&v, EKind::kCheckBox,
        {"mCurveFitCreateColumnCheck", "mCurveFitPlotColumnCheck", "mCurveFitShowCurveFitCheck",
         "mCurveFitTimeOffsetCheck"});
    Add(&v, EKind::kScroller, {"mCurveFitParameterScroll", "mCurveFitEquationScroll"});
    Add(&v, EKind::kButton,
        {"mCurveFitTryFitBt", "mCurvefitDefineFunctionBt", "mCurvefitDeleteFunctionBt",
         "mCurveFitAutoscaleBt", "mCurveFitZoomGraphInBt", "mCurveFitZoomGraphOutBt"});
    Add(&v, EKind::kField, {"mCurveFitPowerEt"});
    Add(&v, EKind::kLabel,
        {"mCurveFitEquationTx", "mCurveFitRmseTx", "mCurveFitRmseErrorValueTx", "mCurveFitCorTx",
         "mCurveFitCorErrorValueTx", "mCurveFitPowerTx", "mCurveFitStatusTx", "mCurveFitWeightColumnTx"});
    Add(&v, EKind::kPopUp, {"mCurveFitWeightColumnPopUp"});
    Add(&v, EKind::kFrame, {"mCurveFitFitTypeGroup"});
    return v;
}

Outlets CustomCurveFitOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel, {"mCurvefitCustomFunctionformTx"});
    Add(&v, EKind::kField, {"mCurvefitCustomDefineEdit", "mCurvefitCustomDescriptionEdit"});
    return v;
}

// Six parameters as in the curve-fit dialog, with an edit field for the value and another for the
// increment, while the name is a label and so is not editable here.
Outlets ManualFitOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mManualCurvefitDisplayedPrecision"});
    Add(&v, EKind::kRadio, {"mManualCurvefitDecimalPlaces", "mManualCurvefitSigFigs"});
    Add(&v, EKind::kField, Numbered("mManualCurvefitParameter", 6, "Edit"));
    Add(&v, EKind::kField, Numbered("mManualCurvefitIncrement", 6, "Edit"));
    Add(&v, EKind::kLabel, Numbered("mManualCurvefitParamName", 6, "Static"));
    Add(&v, EKind::kCheckBox,
        {"mManualCurvefitShowObject", "mManualCurvefitShowRmse", "mManualCurvefitUseEntireRange",
         "mMoveableCheck"});
    Add(&v, EKind::kButton, {"mManualCurvefitAppearanceButton"});
    return v;
}

// Five constant rows. The count of 5 is repeated in the numbered runs and in the written-out
// symbol buttons, so a change in the number of rows touches them together.
Outlets MathConstantsOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton, {"mEditMathConstantsAddButton"});
    Add(&v, EKind::kField, Numbered("mEditMathConstantsName", 5, "Edit"));
    Add(&v, EKind::kButton, Numbered("mEditMathConstantsDelete", 5, "Button"));
    Add(&v, EKind::kField, Numbered("mEditMathConstantsValue", 5, "Edit"));
    Add(&v, EKind::kField, Numbered("mEditMathConstantsUnits", 5, "Edit"));
    Add(&v, EKind::kPopUp, Numbered("mEditMathConstantsPlaces", 5, "Combo"));
    Add(&v, EKind::kScroller, {"mEditMathConstantsSc"});
    Add(&v, EKind::kField, Numbered("mEditMathConstantsIncrement", 5, "Edit"));
    // The suffix does not tell the kind: these names end in Button but are expected as check
    // boxes, while the Delete names with the same suffix are push buttons.
    Add(&v, EKind::kCheckBox, Numbered("mEditMathConstantsEditable", 5, "Button"));
    // These names count from 1 and end in their number, unlike the stem, number and suffix pattern
    // of the runs above.
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2", "mIDC_GENERIC_INSERT_SYMBOL3",
         "mIDC_GENERIC_INSERT_SYMBOL4", "mIDC_GENERIC_INSERT_SYMBOL5"});
    return v;
}

Outlets WavelengthOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton,
        {"mSelectWavelengthsAutoscaleBt", "mSelectWavelengthsZoomGraphInBt",
         "mSelectWavelengthsZoomGraphOutBt", "mSelectWavelengthsClear"});
    Add(&v, EKind::kScroller, {"mSelectWavelengthsScroll"});
    Add(&v, EKind::kCheckBox, {"mSelectWavelengthsContiguous"});
    Add(&v, EKind::kRadio,
        {"mSelectWavelengthsEwe", "mSelectWavelengthsTimeBased", "mSelectWavelengthsFullSpectrum"});
    // Names with a two-digit number, mSelectWavelengthsWave00 to mSelectWavelengthsWave19. The
    // longest takes 24 characters and the terminator, which fits the 40 bytes; snprintf would cut
    // a longer name rather than overrun the buffer, and the outlet would then not be found.
    for (int n = 0; n < 20; ++n)
    {
        char sOutlet[40];
        std::snprintf(sOutlet, sizeof sOutlet, "mSelectWavelengthsWave%02d", n);
        Add(&v, EKind::kCheckBox, {sOutlet});
    }
    Add(&v, EKind::kLabel,
        {"mSelectWavelengthsCheckboxCaption", "mSelectWavelengthsEventColumnNameStaticText",
         "mSelectWavelengthsEventColumnShortnameStaticText", "mSelectWavelengthsEventColumnUnitsStaticText"});
    Add(&v, EKind::kPopUp, {"mSelectWavelengthsSampleModePopup"});
    Add(&v, EKind::kField,
        {"mSelectWavelengthsEventColumnName", "mSelectWavelengthsEventColumnShortname",
         "mSelectWavelengthsEventColumnUnits"});
    // The same outlet names occur in the math constants dialog; there is no clash because a row of
    // the table is checked against its own layout.
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2", "mIDC_GENERIC_INSERT_SYMBOL3"});
    return v;
}

// One row per dialog: the layout's name, the factory that makes its controller and the outlets
// expected of it. The outlet functions run while the program's globals are initialised, before a
// test's SetUp has opened a display, so they must stay free of GTK calls.
const SLayoutRow kLayoutRows[] = {
    {MCCurveFitDlg::kNibName, Make<MCCurveFitDlg>, CurveFitOutlets(), {}},
    {MCCustomCurveFitDlg::kNibName, Make<MCCustomCurveFitDlg>, CustomCurveFitOutlets(), {}},
    {MCManualCurvefitOptionsDlg::kNibName, Make<MCManualCurvefitOptionsDlg>, ManualFitOutlets(), {}},
    {MCEditMathConstantsDlg::kNibName, Make<MCEditMathConstantsDlg>, MathConstantsOutlets(), {}},
    {MCSelectWavelengthsDlg::kNibName, Make<MCSelectWavelengthsDlg>, WavelengthOutlets(), {}},
};

// Runs the check once per row of kLayoutRows. The base SetUp comes first; without a display the
// skip then keeps the test body from running, while TearDown still does.
class MCFitDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCFitDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    CheckLayoutRow(GetParam());
}

// The name given by the lambda becomes part of the test's name, so googletest needs it unique
// among the rows and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FitDialogs, MCFitDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });

// The previews' places, and the states of no choice that a radio group can only show with a hidden
// member: the equation rows scrolled away from the chosen one, no collection mode or precision kind chosen
// yet.
TEST(MCFitDialogLayoutsShapeTest, ThePreviewsHaveDrawingAreasAndTheRadioGroupsAStateOfNoChoice)
{
    // A plain TEST has no fixture to open the display, so the body does it before the first layout
    // is loaded.
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    // A null pGraph means that the dialog has no preview, and the drawing-area check is left out
    // for it. The radios listed are the visible choices; the hidden member is left out of the
    // list.
    const struct
    {
        const char* pNib;
        const char* pGraph;
        std::vector<std::string> vRadios;
    } cases[] = {
        {MCCurveFitDlg::kNibName,
         "mCurveFitGraph",
         {"mCurveFitEquations0Radio", "mCurveFitEquations1Radio", "mCurveFitEquations2Radio",
          "mCurveFitEquations3Radio", "mCurveFitEquations4Radio", "mCurveFitEquations5Radio"}},
        {MCSelectWavelengthsDlg::kNibName,
         "mSelectWavelengthsGraph",
         {"mSelectWavelengthsEwe", "mSelectWavelengthsTimeBased", "mSelectWavelengthsFullSpectrum"}},
        {MCManualCurvefitOptionsDlg::kNibName,
         nullptr,
         {"mManualCurvefitDecimalPlaces", "mManualCurvefitSigFigs"}},
    };
    for (const auto& c : cases)
    {
        GtkBuilder* pBuilder = MCNibLoader::loadObject(c.pNib);
        ASSERT_NE(pBuilder, nullptr) << c.pNib;
        if (c.pGraph != nullptr)
        {
            // A name that the layout lacks gives null, and the type check is false for null, so a
            // missing preview and one of the wrong kind both fail here.
            EXPECT_TRUE(GTK_IS_DRAWING_AREA(gtk_builder_get_object(pBuilder, c.pGraph))) << c.pGraph;
        }
        // The list belongs to the buttons and must not be freed. Counting the hidden member, the
        // three cases expect 7, 4 and 3 buttons.
        GSList* pGroup = gtk_radio_button_get_group(
            GTK_RADIO_BUTTON(gtk_builder_get_object(pBuilder, c.vRadios[0].c_str())));
        EXPECT_EQ(g_slist_length(pGroup), c.vRadios.size() + 1) << c.pNib << ": the rows and the hidden one";
        // Exactly one member may carry the "nochoice" class, and it must be invisible. With two,
        // or with a visible one, the user could see a choice that means nothing.
        int nNoChoice = 0;
        for (GSList* p = pGroup; p != nullptr; p = p->next)
            if (gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(p->data)), "nochoice"))
            {
                ++nNoChoice;
                EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(p->data)));
            }
        EXPECT_EQ(nNoChoice, 1) << c.pNib;
        // Buttons of one group share a single list in GTK, so comparing the list pointers proves
        // that the radios belong together. The length alone would not show that the named ones are
        // the members.
        for (const std::string& sRadio : c.vRadios)
            EXPECT_EQ(gtk_radio_button_get_group(
                          GTK_RADIO_BUTTON(gtk_builder_get_object(pBuilder, sRadio.c_str()))),
                      pGroup)
                << sRadio;
        // GTK keeps its own reference to a top-level window, so releasing the builder alone would
        // leave the window alive for later tests. The window is looked up through the builder and
        // therefore has to be destroyed before the builder is released.
        gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
        g_object_unref(pBuilder);
    }
}
} // namespace
