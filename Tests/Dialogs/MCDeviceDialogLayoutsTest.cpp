// The device, remote-data and output dialogs' layouts: each dialog's controller answers every control its
// logic names (the leading underscores and the irregular spellings included), of the kind the logic
// expects.
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCAnalogOutDlg.h"
#include "ShellDialogs/MCBenchlinkRemoteSetupDlg.h"
#include "ShellDialogs/MCBurnSmartSensorDlg.h"
#include "ShellDialogs/MCCalibrateDropCounterDlg.h"
#include "ShellDialogs/MCCollectWarningDlg.h"
#include "ShellDialogs/MCDigitalOutDlg.h"
#include "ShellDialogs/MCGPSGarminRetrieveRemoteDlg.h"
#include "ShellDialogs/MCMonocleRemoteSetupDlg.h"
#include "ShellDialogs/MCRemoteDataDetectedDlg.h"
#include "ShellDialogs/MCRemoteRetrieveDlg.h"
#include "ShellDialogs/MCSensorConflictDlg.h"
#include "ShellDialogs/MCSetDeltaDlg.h"
#include "ShellDialogs/MCSpectrometerCalibrationDlg.h"
#include "ShellDialogs/MCStuntmanLostSignalDlg.h"
#include "ShellDialogs/MCStuntmanRemoteSetupDlg.h"
#include "ShellDialogs/MCStuntmanRetrieveRemoteDataDlg.h"
#include "ShellDialogs/MCWaitForDisconnectDlg.h"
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

// Flattens the lists into one, in the order given and with duplicates kept. It lets runs made by
// Numbered and names written by hand go into a single Add call for one kind of control.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> vLists)
{
    std::vector<std::string> vAll;
    for (auto& vList : vLists)
        vAll.insert(vAll.end(), vList.begin(), vList.end());
    return vAll;
}

// The names follow from ten rows of controls: seven label stems are asked for with a count of 10,
// and the four labels that belong to no row are written out beside them. If the number of rows in
// the layout changes, each of these counts has to change with it, those of the check boxes
// included.
Outlets StuntmanRetrieveOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel,
        Joined({Numbered("mStuntmanRemoteRetrieveRun", 10), Numbered("mStuntmanRemoteRetrieveNumpoints", 10),
                Numbered("mStuntmanRemoteRetrieveForce", 10), Numbered("mStuntmanRemoteRetrieveAccx", 10),
                Numbered("mStuntmanRemoteRetrieveAccy", 10), Numbered("mStuntmanRemoteRetrieveAccz", 10),
                Numbered("mStuntmanRemoteRetrieveAltitude", 10),
                {"mStuntmanRemoteRetrieveDeleteText", "mStuntmanRemoteRetrieveRetrieveText",
                 "mStuntmanRemoteRetrieveSourceName", "mStuntmanRemoteRetrieveMemoryLevel"}}));
    // These stems differ from two of the labels above only in what follows them: a row number
    // makes a check box, while Text makes the label mStuntmanRemoteRetrieveDeleteText or
    // mStuntmanRemoteRetrieveRetrieveText. Mixing the two up would check a control as the wrong
    // kind.
    Add(&v, EKind::kCheckBox,
        Joined({Numbered("mStuntmanRemoteRetrieveDelete", 10), Numbered("mStuntmanRemoteRetrieveRetrieve", 10)}));
    Add(&v, EKind::kScroller, {"mStuntmanRemoteRetrieveScroll"});
    Add(&v, EKind::kButton, {"mRetrieveAll", "mDeleteAll"});
    return v;
}

// The names are written out one by one because no single stem and number produces them. They are
// looked up by spelling, so tidying one up here, such as _menuEq2Line1 beside _menuEQ1Line1 or
// _editValu2Line2 beside _editVal1Line2, would ask for another control.
Outlets DigitalOutOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton, {"_digOut"});
    Add(&v, EKind::kCheckBox,
        {"_checkAct1", "_checkAct2", "_checkAct3", "_testLine1Check", "_testLine2Check", "_testLine3Check"});
    // Three lines with seven pop-ups each: two triggers, two comparisons, one Bool and two values,
    // so 21 names. The third line's triggers carry an extra Col in their names.
    Add(&v, EKind::kPopUp,
        {"_menuTrig1Line1", "_menuTrig2Line1", "_menuTrig1Line2", "_menuTrig2Line2", "_menuColTrig1Line3",
         "_menuColTrig2Line3", "_menuEQ1Line1", "_menuEq2Line1", "_menuEQ1Line2", "_menuEQ2Line2", "_menuEQ1Line3",
         "_menuEQ2Line3", "_menuBoolLine1", "_menuBoolLine2", "_menuBoolLine3", "_menuVal1Line1", "_menuVal2Line1",
         "_menuVal1Line2", "_menuVal2Line2", "_menuVal1Line3", "_menuVal2Line3"});
    // Two fields for each of the three lines, matched by the two unit labels for each line in the
    // next group.
    Add(&v, EKind::kField,
        {"_editVal1Line1", "_editVal2Line1", "_editVal1Line2", "_editValu2Line2", "_editVal1Line3", "_editVal2Line3"});
    Add(&v, EKind::kLabel,
        {"_textUnits1Line1", "_textUnits2Line1", "_textUnits1Line2", "_textUnits2Line2", "_textUnits1Line3",
         "_textUnits2Line3"});
    Add(&v, EKind::kRadio, {"_startWhenClosed", "_startWhenCollect"});
    return v;
}

Outlets DropCounterOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mCalibdropManual", "mCalibdropAutomatic"});
    Add(&v, EKind::kField, {"mCalibdropEditVolume", "mCalibdropEditDpml"});
    // Here the numbered labels share the bare stem mCalibdrop with every other control of the
    // dialog, so only the digit tells them apart from names such as mCalibdropStart.
    Add(&v, EKind::kLabel,
        Joined({Numbered("mCalibdrop", 5),
                {"mCalibdropLabelDpml", "mCalibdropLabelVolume", "mCalibdropReportDrops", "mCalibdropReportDpml"}}));
    Add(&v, EKind::kButton, {"mCalibdropStart"});
    return v;
}

// Lets a row of the table below state its outlets inline as pairs of a kind and its names. The
// groups come in by value, so the loop may bind them without const and move each list of names
// into Add instead of copying it.
Outlets Of(std::vector<std::pair<EKind, std::vector<std::string>>> vGroups)
{
    Outlets v;
    for (auto& [eKind, vNames] : vGroups)
        Add(&v, eKind, std::move(vNames));
    return v;
}

// Builds one table row. A dialog with the usual OK, Cancel and Help leaves the last argument out.
// Passing {} is not the same as leaving it out: it means that none of the three is expected, as
// for the lost-signal dialog, whose three choices are listed as ordinary buttons.
SLayoutRow Row(const char* pNib, std::function<std::unique_ptr<MCDlg>(GtkBuilder*)> make, Outlets vOutlets,
               std::vector<std::string> vButtons = {"mOKButton", "mCancelButton", "mHelpButton"})
{
    SLayoutRow row{pNib, std::move(make), std::move(vOutlets), {}};
    // Set by name after the braces, so the list given by the caller replaces whatever the row held
    // for its buttons.
    row.m_vButtons = std::move(vButtons);
    return row;
}

// One row per dialog, and one test is generated from each. The table is built during static
// initialisation, before any test has opened a display, so a row holds the function that makes its
// controller and not the controller itself. A new dialog is covered by adding a row. Its last
// argument must name just the standard buttons its window has: the wait-for-disconnect window, for
// instance, lists Cancel alone.
const SLayoutRow kLayoutRows[] = {
    Row(MCStuntmanRemoteSetupDlg::kNibName, Make<MCStuntmanRemoteSetupDlg>,
        Of({{EKind::kLabel,
             {"mStuntmanRemoteSetupInstructions1", "mStuntmanRemoteSetupTrigger", "mStuntmanRemoteSetupSettings",
              "mStuntmanRemoteSetupSensors", "mStuntmanRemoteSetupBattery"}},
            {EKind::kButton, {"mStuntmanRemoteSetupExamine"}},
            {EKind::kCheckBox, {"mStuntmanRemoteSetupDisableStop"}}})),
    Row(MCStuntmanLostSignalDlg::kNibName, Make<MCStuntmanLostSignalDlg>,
        Of({{EKind::kButton, {"mSmnLostConnectionRemove", "mSmnLostConnectionOffline", "mSmnLostConnectionRetry"}}}),
        {}),
    Row(MCStuntmanRetrieveRemoteDataDlg::kNibName, Make<MCStuntmanRetrieveRemoteDataDlg>, StuntmanRetrieveOutlets()),
    Row(MCMonocleRemoteSetupDlg::kNibName, Make<MCMonocleRemoteSetupDlg>,
        Of({{EKind::kLabel, {"mMonocleRemoteSetupInstructions1", "mMonocleRemoteSetupSettings"}}})),
    Row(MCBenchlinkRemoteSetupDlg::kNibName, Make<MCBenchlinkRemoteSetupDlg>,
        Of({{EKind::kLabel,
             {"mBenchlinkRemoteSetupInstructions1", "mBenchlinkRemoteSetupMode", "mBenchlinkRemoteSetupSettings",
              "mBenchlinkRemoteSetupSensors", "mBenchlinkRemoteSetupBattery", "mBenchlinkRemoteSetupCurreq",
              "mBenchlinkRemoteSetupWarmup"}}})),
    Row(MCRemoteDataDetectedDlg::kNibName, Make<MCRemoteDataDetectedDlg>,
        Of({{EKind::kButton, {"mRemoteRetrieveYes", "mRemoteRetrieveNo", "mRemoteRetrieveCancel"}},
            {EKind::kLabel, {"mRemoteDataDetectedWarning"}}}),
        {"mCancelButton", "mHelpButton"}),
    Row(MCRemoteRetrieveDlg::kNibName, Make<MCRemoteRetrieveDlg>,
        Of({{EKind::kRadio,
             {"mRetrieveRemoteCurDocRadio", "mRetrieveRemoteOpenDocRadio", "mRetrieveRemoteOpenAndDiscardRadio"}},
            {EKind::kCheckBox, {"mRetrieveRemoteMakeAvailableCheck", "mRetrieveRemoteDisableSensorsCheck"}}})),
    Row(MCWaitForDisconnectDlg::kNibName, Make<MCWaitForDisconnectDlg>,
        Of({{EKind::kLabel, {"mIDC_WAIT_FOR_DISCONNECT_TEXT"}}}), {"mCancelButton"}),
    Row(MCAnalogOutDlg::kNibName, Make<MCAnalogOutDlg>,
        Of({{EKind::kPopUp, {"mAnalogOutWaveformCombo"}},
            {EKind::kField, {"mAnalogOutFrequencyEt", "mAnalogOutAmplitudeEt"}},
            {EKind::kLabel, {"mAnalogOutFreqRangeStatic", "mAnalogOutAmpRangeStatic"}},
            {EKind::kCheckBox, {"mAnalogOutCreateUserConstantsCheck"}}})),
    Row(MCDigitalOutDlg::kNibName, Make<MCDigitalOutDlg>, DigitalOutOutlets()),
    Row(MCCollectWarningDlg::kNibName, Make<MCCollectWarningDlg>,
        Of({{EKind::kButton, {"mCollectWarningStore", "mCollectWarningContinue", "mCollectWarningAppend"}}}),
        {"mCancelButton"}),
    Row(MCCalibrateDropCounterDlg::kNibName, Make<MCCalibrateDropCounterDlg>, DropCounterOutlets()),
    Row(MCSpectrometerCalibrationDlg::kNibName, Make<MCSpectrometerCalibrationDlg>,
        Of({{EKind::kLabel, {"mSpectrometerCalibrateWaitingText", "mSpectrometerCalibrateBlankText"}},
            {EKind::kButton, {"mSpectrometerCalibrateBlank", "mSpectrometerCalibrateSkipWarmup"}},
            {EKind::kCheckBox, {"mSpectrometerCalibrateDisable"}}})),
    Row(MCBurnSmartSensorDlg::kNibName, Make<MCBurnSmartSensorDlg>,
        Of({{EKind::kLabel, {"mBurnSmartSensorWarning", "mBurnDefaultRecIndexInfo", "mBurnDefaultRecIndexStatic"}},
            {EKind::kRadio, {"mAddPageRadioBn", "mReplaceRadioBn"}},
            {EKind::kPopUp, {"mBurnReplaceCombo", "mBurnDefaultRecIndexCombo"}}})),
    Row(MCSetDeltaDlg::kNibName, Make<MCSetDeltaDlg>,
        Of({{EKind::kLabel, {"mSetDeltaInstructions", "mSetDeltaCoefficient"}}, {EKind::kField, {"mSetDeltaDelta"}}})),
    Row(MCSensorConflictDlg::kNibName, Make<MCSensorConflictDlg>,
        Of({{EKind::kLabel, {"mLocateSensorsInfoText", "mLocateSensorsFoundText", "mCartwheelConnectStaticText"}},
            {EKind::kPopUp,
             {"mLocateSensorsMissingSensorsList", "mLocateSensorsSensorPopup", "mLocateSensorsInterfaceAndChannelPopup"}},
            {EKind::kButton,
             {"mLocateSensorsConnectButton", "mLocateSensorsScanForCartwheel", "mLocateSensorsScanForTrekpadStream",
              "mLocateSensorsScanForZipWireless"}}})),
    Row(MCGPSGarminRetrieveRemoteDlg::kNibName, Make<MCGPSGarminRetrieveRemoteDlg>,
        Of({{EKind::kRadio,
             Joined({{"mIDC_GPS_REMOTE_RETRIEVE_WAYPOINTS", "mIDC_GPS_REMOTE_RETRIEVE_ROUTES",
                      "mIDC_GPS_REMOTE_RETRIEVE_TRACKS"},
                     Numbered("mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB", 10)})},
            {EKind::kCheckBox, Numbered("mIDC_GPS_REMOTE_RETRIEVE_ITEM", 10)},
            {EKind::kButton,
             {"mIDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON", "mIDC_GPS_REMOTE_RETRIEVE_CLEAR_SELECTION_BUTTON"}},
            {EKind::kScroller, {"mIDC_GPS_REMOTE_RETRIEVE_SCROLL"}},
            {EKind::kLabel, {"mIDC_GPS_REMOTE_RETRIEVE_SELECT_TEXT"}}})),
};

// Each row control of the GPS dialog carries its visible row as its tag.
TEST(MCGPSGarminRetrieveRemoteDlgTagsTest, EachRowControlCarriesItsRowAsItsTag)
{
    // GTEST_SKIP returns from the test body, so none of the GTK calls below runs without a
    // display.
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCGPSGarminRetrieveRemoteDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    MCGPSGarminRetrieveRemoteDlg dialog(pBuilder);
    // Checks twenty controls, two for each row: for row 3 both the radio button ending in ITEM_RB3
    // and the check box ending in ITEM3 must give 3. The stems are taken as std::string so that
    // the row number can be appended with +.
    for (int nRow = 0; nRow < 10; ++nRow)
        for (const std::string sStem : {"mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB", "mIDC_GPS_REMOTE_RETRIEVE_ITEM"})
        {
            GObject* pControl = gtk_builder_get_object(pBuilder, (sStem + std::to_string(nRow)).c_str());
            // Fatal on purpose: the next line casts the object and reads its tag, which makes no
            // sense for a name the layout lacks.
            ASSERT_NE(pControl, nullptr);
            EXPECT_EQ(MCGPSGarminRetrieveRemoteDlg::TagOf(GTK_WIDGET(pControl)), nRow) << sStem << nRow;
        }
    // A control outside the rows must give -1 and not 0, because 0 is the tag of the first row.
    EXPECT_EQ(MCGPSGarminRetrieveRemoteDlg::TagOf(
                  GTK_WIDGET(gtk_builder_get_object(pBuilder, "mIDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON"))),
              -1);
}

// The firmware sheet's layout: its window, OK, spinner and the table with its three columns in order.
TEST(MCFirmwareUpdateWindowLayoutTest, TheSheetHasItsOutletsAndTheTablesThreeColumns)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    // This sheet is not in the table above: it is loaded by its literal name and its objects are
    // checked directly on the builder, with no controller involved.
    GtkBuilder* pBuilder = MCNibLoader::loadObject("FirmwareUpdateWindow");
    ASSERT_NE(pBuilder, nullptr);
    // The GTK_IS_ macros give false for null, so an object missing from the layout fails the
    // expectation instead of crashing.
    EXPECT_TRUE(GTK_IS_WINDOW(gtk_builder_get_object(pBuilder, "mSheetWindow")));
    EXPECT_TRUE(IsKind(gtk_builder_get_object(pBuilder, "mOkayButton"), EKind::kButton));
    EXPECT_TRUE(GTK_IS_SPINNER(gtk_builder_get_object(pBuilder, "mSpinner")));
    GObject* pTable = gtk_builder_get_object(pBuilder, "mTableView");
    // Fatal because the loop asks this table for its columns.
    ASSERT_TRUE(GTK_IS_TREE_VIEW(pTable));
    int nColumn = 0;
    // The position counts along with the names, so pict must be column 0, text column 1 and stat
    // column 2. The pointers are compared, which proves that the named column is the very one at
    // that place. With too few columns gtk_tree_view_get_column returns null and the comparison
    // fails.
    for (const char* pColumn : {"pict", "text", "stat"})
    {
        GObject* pObject = gtk_builder_get_object(pBuilder, pColumn);
        ASSERT_TRUE(GTK_IS_TREE_VIEW_COLUMN(pObject)) << pColumn;
        EXPECT_EQ(gtk_tree_view_get_column(GTK_TREE_VIEW(pTable), nColumn++), GTK_TREE_VIEW_COLUMN(pObject)) << pColumn;
    }
    // GTK itself keeps a reference to a toplevel window, so releasing the builder would not remove
    // it. The window is destroyed first, while the builder can still look it up.
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mSheetWindow")));
    g_object_unref(pBuilder);
}

// Joins the application's test environment with a table row as the parameter, so each dialog
// passes or fails as a test of its own.
class MCDeviceDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    // The base set-up runs first, even when the test is then skipped. A skip inside SetUp keeps
    // the test body from running, while TearDown still runs and finds what the base had set up.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCDeviceDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    CheckLayoutRow(GetParam());
}

// The last argument turns a row into the end of its test's name. GoogleTest demands names that are
// unique within the suite and made of letters, digits and underscores, so two rows for which
// RowName gives the same name cannot stand together.
INSTANTIATE_TEST_SUITE_P(DeviceDialogs, MCDeviceDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });
} // namespace
