// The data dialogs' and the page-object option dialogs' layouts: each controller answers every control its
// logic names, of the kind the logic expects, and carries OK, Cancel and Help.
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCDataSetOptionsDlg.h"
#include "ShellDialogs/MCEventsWithEntryDlg.h"
#include "ShellDialogs/MCFFTHistColumnOptsDlg.h"
#include "ShellDialogs/MCMovieOptionsDlg.h"
#include "ShellDialogs/MCOvalAndRectOptionsDlg.h"
#include "ShellDialogs/MCPictureOptionsDlg.h"
#include "ShellDialogs/MCSelectNamesDlg.h"
#include "ShellDialogs/MCSetDistanceLengthDlg.h"
#include "ShellDialogs/MCSetOffsetDlg.h"
#include "ShellDialogs/MCSetRadiationIntervalDlg.h"
#include "ShellDialogs/MCSetTemperatureDlg.h"
#include "ShellDialogs/MCSortDataSetDlg.h"
#include "ShellDialogs/MCTableOptionsDlg.h"
#include "ShellDialogs/MCTextAnnotationOptionsDlg.h"
#include "ShellDialogs/MCTextOptionsDlg.h"
#include "ShellDialogs/MCVAScaleDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
using namespace DialogLayouts;

// The comments box has no entry here because it is a text view; TheDataSetCommentsAreATextView
// below checks it on its own. A control added to the dialog as an ordinary field, label or check
// box belongs in this list.
Outlets DataSetOptionsOutlets()
{
    Outlets v;
    Add(&v, EKind::kField, {"mDatasetOptionsName"});
    Add(&v, EKind::kCheckBox, {"mDatasetOptionsHide"});
    Add(&v, EKind::kLabel,
        {"mDatasetOptionsSourceName", "mDatasetOptionsSourceNameStatic", "mDatasetOptionsCollectionTime",
         "mDatasetOptionsCollectionTimeStatic"});
    return v;
}

Outlets FFTHistColumnOutlets()
{
    Outlets v;
    // The colour can be picked in two ways, a well and a pop-up, and each is listed under its own
    // kind, so swapping one for the other in the layout fails the row.
    Add(&v, EKind::kColorWell, {"mFftHistColumnOptionsColorPicker"});
    Add(&v, EKind::kPopUp, {"mFftHistColumnOptionsColorCombo", "mFftHistColumnOptionsPrecisionCombo"});
    Add(&v, EKind::kRadio, {"mFftHistColumnOptionsDecimalPlaces", "mFftHistColumnOptionsSigFigs"});
    Add(&v, EKind::kCheckBox, {"mFftHistColumnOptionsForceScientific"});
    return v;
}

// The three rows are numbered from 1, not from 0. For "2" the loop expects the labels
// mEventswithentryColumnName2Static and mEventswithentryColumnUnits2Static and the field
// mEventswithentryColumnValue2Et.
Outlets EventsWithEntryOutlets()
{
    Outlets v;
    for (const char* pRow : {"1", "2", "3"})
    {
        // The std::string at the front makes each + join text; two plain char pointers cannot be
        // added.
        Add(&v, EKind::kLabel,
            {std::string("mEventswithentryColumnName") + pRow + "Static",
             std::string("mEventswithentryColumnUnits") + pRow + "Static"});
        Add(&v, EKind::kField, {std::string("mEventswithentryColumnValue") + pRow + "Et"});
    }
    Add(&v, EKind::kLabel, {"mEventswithentryInfoText"});
    return v;
}

// Two rows of the table share this list, the several-names layout and the one-name layout, since
// one controller runs both. A control put in only one of the two layouts would fail the other's
// row.
Outlets SelectNamesOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel, {"mSelectNamesInstructionsStatic"});
    Add(&v, EKind::kScroller, {"mSelectNamesScroll"});
    Add(&v, EKind::kCheckBox, Numbered("mSelectNames", 8, "Check"));
    Add(&v, EKind::kButton, {"mSelectNamesHiddenButton"});
    return v;
}

Outlets SortDataSetOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mSortDatasetAscending", "mSortDatasetDescending"});
    // The order pair and the column rows are all radio buttons, and only their kind is stated
    // here. That they act as two separate groups is tested in the real window, by
    // TheSortOrderGroupKeepsOneOnAndLeavesTheColumnRows.
    Add(&v, EKind::kRadio, Numbered("mDatasetSort", 8, "Radio"));
    Add(&v, EKind::kScroller, {"mDatasetSortScroll"});
    return v;
}

// Serves the dialogs that hold one number and its unit. The number is a field each time, while the
// unit differs: a label for the offset, a pop-up for the temperature and the radiation interval,
// and a field to type in for the scale, so the caller passes that kind.
Outlets OneValueOutlets(const char* pField, const char* pUnits, EKind eUnits)
{
    Outlets v;
    Add(&v, EKind::kField, {pField});
    Add(&v, eUnits, {pUnits});
    return v;
}

Outlets DistanceOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel, {"mSetDistanceCalibration", "mSetDistanceDistanceStatic"});
    // Presets and typing live side by side: a pop-up and an edit field for the distance, and the
    // same pair for the units. The near-equal names are different controls of different kinds.
    Add(&v, EKind::kPopUp, {"mSetDistanceDistance", "mSetDistanceUnitsPopup"});
    Add(&v, EKind::kField, {"mSetDistanceEdit", "mSetDistanceUnitsEdit"});
    Add(&v, EKind::kMenuButton, {"mIDC_GENERIC_INSERT_SYMBOL1"});
    return v;
}

Outlets TableOutlets()
{
    Outlets v;
    Add(&v, EKind::kCheckBox,
        {"mTableOptionsBoldCheck", "mTableOptionsItalicCheck", "mTableOptionsColumnsBlackAndWhiteCheck",
         "mTableOptionsAddNewDataCheck"});
    Add(&v, EKind::kPopUp, {"mTableOptionsFontCombo", "mTableOptionsFontsizeCombo"});
    // The outlet's name ends in OutlineView, but the kind asked for is the browser, so go by the
    // kind when changing the layout.
    Add(&v, EKind::kBrowser, {"mTableOptionsDataBrowserOutlineView"});
    return v;
}

Outlets TextOutlets()
{
    Outlets v;
    // The background colour has a pop-up here and a colour well further down; both must be
    // present.
    Add(&v, EKind::kPopUp, {"mTextOptionsFont", "mTextOptionsColorComboBack"});
    Add(&v, EKind::kRadio, {"mTextOptionsLeft", "mTextOptionsCenter", "mTextOptionsRight"});
    Add(&v, EKind::kCheckBox, {"mTextOptionsMakeAllVisible"});
    Add(&v, EKind::kColorWell, {"mTextOptionsColorPickerBack"});
    return v;
}

Outlets TextAnnotationOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mTextannotationLeft", "mTextannotationCenter", "mTextannotationRight"});
    // Names are matched as written, so the mix of mTextannotationOptions and plain mTextannotation
    // stems must stay exactly as the layout spells them.
    Add(&v, EKind::kPopUp,
        {"mTextannotationOptionsFont", "mTextannotationOptionsEdgeColorCombo", "mTextannotationOptionsEdgeThickness",
         "mTextannotationOptionsColorComboBack", "mTextannotationArrowheads", "mTextannotationPointerType"});
    Add(&v, EKind::kCheckBox, {"mTextannotationMakeAllVisible", "mTextannotationShowEdge", "mTextannotationRightYaxis"});
    Add(&v, EKind::kColorWell, {"mTextannotationOptionsEdgeColorPicker", "mTextannotationOptionsColorPickerBack"});
    return v;
}

Outlets OvalAndRectOutlets()
{
    Outlets v;
    Add(&v, EKind::kColorWell, {"mOvalRectOptionsEdgeColorPicker", "mOvalRectOptionsContentColorPicker"});
    // The edge thickness alone has the stem mOvalAndRect, where its neighbours have mOvalRect.
    // Evening out the spelling here would look for a control of another name.
    Add(&v, EKind::kPopUp,
        {"mOvalRectOptionsEdgeColorCombo", "mOvalAndRectOptionsEdgeThickness", "mOvalRectOptionsContentColorCombo"});
    return v;
}

Outlets PictureOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton, {"mBrowseForFileButton"});
    Add(&v, EKind::kLabel, {"mFilenameStatic"});
    Add(&v, EKind::kCheckBox, {"mRestoreVerticalCheckbox"});
    // The three analysis choices exclude one another, so they are radio buttons, unlike the
    // restore box above, which stands alone.
    Add(&v, EKind::kRadio, {"mNoAnalysisRadio", "mGelAnalysisRadio", "mStdAnalysisRadio"});
    return v;
}

Outlets MovieOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton, {"mQtmovieBrowseButton"});
    Add(&v, EKind::kLabel, {"mQtmovieFilename"});
    Add(&v, EKind::kField, {"mEditQtmovieRate", "mEditNewFPS", "mAdvanceFrameInterval"});
    Add(&v, EKind::kCheckBox,
        {"mQtmovieCheckSize", "mCheckTopmovieControl", "mCheckVaMultplepoints", "mQtmovieCheckRestoreVertical",
         "mCheckCorrectAspect", "mCheckDeinterlace", "mCheckNewFPS", "mCheckFirstPtTimeZero"});
    return v;
}

// Each row holds the layout's name, the function that makes its controller, the controls expected,
// and a last list that is empty in all of these rows. MCSelectNamesDlg has two rows because it
// runs two layouts. A further dialog needs its include, an outlet list and a row here; the suite
// below picks the row up by itself.
const SLayoutRow kLayoutRows[] = {
    {MCDataSetOptionsDlg::kNibName, Make<MCDataSetOptionsDlg>, DataSetOptionsOutlets(), {}},
    {MCFFTHistColumnOptsDlg::kNibName, Make<MCFFTHistColumnOptsDlg>, FFTHistColumnOutlets(), {}},
    {MCEventsWithEntryDlg::kNibName, Make<MCEventsWithEntryDlg>, EventsWithEntryOutlets(), {}},
    {MCSelectNamesDlg::kNibName, Make<MCSelectNamesDlg>, SelectNamesOutlets(), {}},
    {MCSelectNamesDlg::kOneNameNibName, Make<MCSelectNamesDlg>, SelectNamesOutlets(), {}},
    {MCSortDataSetDlg::kNibName, Make<MCSortDataSetDlg>, SortDataSetOutlets(), {}},
    {MCSetOffsetDlg::kNibName, Make<MCSetOffsetDlg>, OneValueOutlets("mSetOffset", "mSetOffsetUnits", EKind::kLabel),
     {}},
    {MCSetTemperatureDlg::kNibName, Make<MCSetTemperatureDlg>,
     OneValueOutlets("mSetTemp", "mSetTempUnits", EKind::kPopUp), {}},
    {MCSetRadiationIntervalDlg::kNibName, Make<MCSetRadiationIntervalDlg>,
     OneValueOutlets("mRadiationInterval", "mRadiationIntervalUnits", EKind::kPopUp), {}},
    {MCSetDistanceLengthDlg::kNibName, Make<MCSetDistanceLengthDlg>, DistanceOutlets(), {}},
    {MCVAScaleDlg::kNibName, Make<MCVAScaleDlg>, OneValueOutlets("mVaScaleDistance", "mVaScaleUnits", EKind::kField), {}},
    {MCTableOptionsDlg::kNibName, Make<MCTableOptionsDlg>, TableOutlets(), {}},
    {MCTextOptionsDlg::kNibName, Make<MCTextOptionsDlg>, TextOutlets(), {}},
    {MCTextAnnotationOptionsDlg::kNibName, Make<MCTextAnnotationOptionsDlg>, TextAnnotationOutlets(), {}},
    {MCOvalAndRectOptionsDlg::kNibName, Make<MCOvalAndRectOptionsDlg>, OvalAndRectOutlets(), {}},
    {MCPictureOptionsDlg::kNibName, Make<MCPictureOptionsDlg>, PictureOutlets(), {}},
    {MCMovieOptionsDlg::kNibName, Make<MCMovieOptionsDlg>, MovieOutlets(), {}},
};

// WithParamInterface adds GetParam and nothing of the test class itself. TallyscopeTest already
// brings the testing::Test base, and TestWithParam would bring a second one.
class MCDataDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so no GTK widget
        // is made without a display. The base SetUp comes first, because TearDown runs even for a
        // skipped test.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

// One body serves every row; what differs between dialogs belongs in the table, not here.
TEST_P(MCDataDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    CheckLayoutRow(GetParam());
}

// ValuesIn makes one test from each row, and the lambda names it. gtest demands names that are
// unique and made of letters, digits and underscores, so two rows must not come out alike; the two
// MCSelectNamesDlg rows differ only in their layout's name.
INSTANTIATE_TEST_SUITE_P(DataDialogs, MCDataDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });

// The comments are several lines of text, which no one-line field holds.
TEST(MCDataDialogLayoutsTextTest, TheDataSetCommentsAreATextView)
{
    // This is a plain TEST with no fixture, so it has to open the display and skip by itself.
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    // The layout is loaded without its controller, so only the widget in the file is judged.
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCDataSetOptionsDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    // The GTK type check is false for a null pointer too, so an absent control fails here just as
    // a one-line field does.
    EXPECT_TRUE(GTK_IS_TEXT_VIEW(gtk_builder_get_object(pBuilder, "mDatasetOptionsComments")));
    // GTK holds its own reference to a top-level window, so releasing the builder alone would
    // leave the window alive. The window goes first, while the builder can still look it up by
    // name.
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
    g_object_unref(pBuilder);
}
} // namespace
