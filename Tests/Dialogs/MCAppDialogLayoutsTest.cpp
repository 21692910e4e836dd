// The application dialogs' layouts: each controller answers every control its logic names, of the kind the
// logic expects, with the buttons its window has.
#include "ShellDialogs/MCAboutDlg.h"
#include "ShellDialogs/MCAboutQuorbelDlg.h"
#include "ShellDialogs/MCAddNewPageDlg.h"
#include "ShellDialogs/MCAppearanceDlg.h"
#include "ShellDialogs/MCFileSettingsDlg.h"
#include "ShellDialogs/MCLaunchGoogleMapsDlg.h"
#include "ShellDialogs/MCPageOptionsDlg.h"
#include "ShellDialogs/MCPageShowInfoDlg.h"
#include "ShellDialogs/MCPrefsDlg.h"
#include "ShellDialogs/MCPrintOptionsDlg.h"
#include "ShellDialogs/MCRemoteThirdPartyAuthorizationDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
using namespace DialogLayouts;

// CheckLayoutRow is given just what a row carries, so a control added to the preferences logic is
// covered once its outlet name is listed here under its kind.
Outlets PrefsOutlets()
{
    Outlets v;
    // The kind decides the group, not the name: mPrefsEnableMdLiveReadoutsRadio is expected to be
    // a check box despite its ending.
    Add(&v, EKind::kCheckBox,
        {"mPrefsStartupFile", "mPrefsStartupReadonly", "mPrefsStartupFilenew", "mPrefsAllowCurvefit",
         "mPrefsAutomaticNew", "mPrefsAutomaticOpen", "mPrefsLargeText", "mPrefsThickGraphLines",
         "mPrefsGraphRainbowAsStrip", "mPrefsLargeToolbars", "mPrefsShowMostRecentFiles",
         "mPrefsDatasetTemplate", "mPrefsAutorecovery", "mPrefsAutomaticallyStoreRuns",
         // A lone radio could not be switched off again.
         "mPrefsEnableMdLiveReadoutsRadio"});
    Add(&v, EKind::kRadio,
        {"mPrefsDecimalPlaces", "mPrefsSigFigs", "mPrefsEnterDown", "mPrefsEnterRight",
         "mPrefsColorFamilySameRadio", "mPrefsOneColorPerDatasetRadio"});
    Add(&v, EKind::kField, {"mPrefsStartupFileName", "mPrefsDefaultFolder"});
    Add(&v, EKind::kButton, {"mPrefsBrowse", "mPrefsBrowseForFolder"});
    Add(&v, EKind::kPopUp, {"mPrefsDisplayedPrecision", "mPrefsUndoLevels"});
    Add(&v, EKind::kLabel,
        {"mPrefsUndoLevelsText", "mPrefsOverriddenWarning", "mPrefsDefaultFolderRefText",
         "mPrefsStartupFileRefText", "mPrefsDefaultPrecisionText"});
    return v;
}

Outlets FileSettingsOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mDegrees", "mRadians"});
    Add(&v, EKind::kPopUp, {"mDerivative", "mSmoothing", "mGraphMatchNumSections"});
    Add(&v, EKind::kCheckBox,
        {"mFileSettingsShowZero", "mFileSettingsShowSensorConflict", "mFileSettingsShowDataMark",
         "mShowGraphMatch", "mGraphMatchConstant", "mGraphMatchLinear", "mGraphMatchQuadratic"});
    Add(&v, EKind::kLabel, {"mFileSettingsNewFileWarning"});
    return v;
}

// The two page dialogs share their title, colour, graph-paper and information rows.
Outlets PageOutlets(const std::string& sStem, std::vector<std::string> vLabels)
{
    // Most names are the stem plus a fixed ending, so "mAddPage" gives "mAddPageTitle" and
    // "mPageOptions" gives "mPageOptionsTitle". The insert-symbol button below has one name in
    // both dialogs and takes no stem.
    Outlets v;
    Add(&v, EKind::kField, {sStem + "Title"});
    Add(&v, EKind::kMenuButton, {"mIDC_GENERIC_INSERT_SYMBOL1"});
    Add(&v, EKind::kPopUp, {sStem + "ColorCombo", sStem + "GraphColorCombo", sStem + "GraphPaperSpacing"});
    Add(&v, EKind::kColorWell, {sStem + "ColorPicker", sStem + "GraphColorPicker"});
    Add(&v, EKind::kCheckBox, {sStem + "GraphPaper", sStem + "DisplayPageInfo"});
    Add(&v, EKind::kTextView, {sStem + "PageInfo"});
    // The page number label is called this in both dialogs, even under the stem "mAddPage".
    // vLabels is taken by value, so adding to it leaves the caller's list alone.
    vLabels.push_back("mPageOptionsPageNumber");
    Add(&v, EKind::kLabel, vLabels);
    return v;
}

Outlets AddNewPageOutlets()
{
    // The two line labels do not follow the stem rule, since the other dialog calls them
    // mPageLineColor and mPageLineSpacing, so each caller passes its own.
    Outlets v = PageOutlets("mAddPage", {"mAddPageLineColorLabel", "mAddPageLineSpacingLabel"});
    // These radios exist in this dialog alone, so they are added here and not in the shared
    // PageOutlets.
    Add(&v, EKind::kRadio,
        {"mAddPageBlank", "mAddPageStandardDefault", "mAddPageCopyCurrent", "mAddPageBefore",
         "mAddPageAfter"});
    return v;
}

Outlets AboutOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel,
        {"mAboutTagLine", "mAboutDescription", "mAboutApplicationName", "mAboutBuildDateTime",
         "mAboutApplicationIsbn", "mAboutCopyright", "mAboutTiCopyright", "mAboutWwwQuorbelCom",
         "mAboutJungoDrvrVersion", "mAboutHBIOLibVersion", "mAboutQBXAnalysisLibVersion",
         "mAboutSupportFolder"});
    Add(&v, EKind::kButton, {"mAboutWebSiteButton"});
    return v;
}

Outlets AboutQuorbelOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel,
        {"mAboutQuorbel", "mAboutQuorbelMarketing", "mAboutQuorbelMoreInfo", "mAboutQuorbelWwwQuorbelCom"});
    // The same outlet name as in AboutOutlets. The two windows have separate controllers and rows,
    // so the names do not clash.
    Add(&v, EKind::kButton, {"mAboutWebSiteButton"});
    return v;
}

// One controller class serves three layouts. Only the first, kNibNames[0], is expected to have the
// bold, italic and underline boxes; its row passes true and the other two pass false.
Outlets AppearanceOutlets(bool bStyles)
{
    Outlets v;
    Add(&v, EKind::kPopUp,
        {"mAppearanceFont", "mAppearanceSize", "mAppearanceColorCombo", "mAppearanceColorComboBack"});
    Add(&v, EKind::kColorWell, {"mAppearanceColorPicker", "mAppearanceColorPickerBack"});
    if (bStyles)
        Add(&v, EKind::kCheckBox, {"mAppearanceBold", "mAppearanceItalic", "mAppearanceUnderline"});
    return v;
}

Outlets MapExportOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp,
        {"mGoogleMapsLatitude", "mGoogleMapsLongitude", "mGoogleMapsMarkerDisplayOptions",
         "mGoogleMapsMarkerValueColumn", "mLineColumnPopup", "mLineColorPopup"});
    // Numbered builds the seven point radios from their common stem. The four line radios have
    // names of their own and are added by a second call for the same kind, so Add can be called
    // repeatedly for one list.
    Add(&v, EKind::kRadio, Numbered("mGoogleMapsPoint", 7));
    Add(&v, EKind::kRadio,
        {"mLineAutoscaleRB", "mLineManualScaleRB", "mLineSingleColorRB", "mLineDataColumnRB"});
    Add(&v, EKind::kCheckBox,
        {"mGoogleMapsOpenAnnotations", "mLineSmooth", "mMarkersCheck", "mLineDrawLineCheck"});
    Add(&v, EKind::kScroller, {"mGoogleMapsScroll"});
    Add(&v, EKind::kField, {"mGoogleMapsAnnotation", "mDrawLineMin", "mDrawLineMax"});
    Add(&v, EKind::kColorWell, {"mLineColorPicker"});
    // The frame is listed like any other control because the logic addresses it by name too.
    Add(&v, EKind::kFrame, {"mAnnotationGroup"});
    Add(&v, EKind::kLabel,
        {"mGoogleMapsInfoText", "mDisplayText", "mMarkerColumnText", "mAnnotationRadioDecoration",
         "mDrawColumnText", "mDrawLineMinText", "mDrawLineMaxText"});
    return v;
}

Outlets PrintOptionsOutlets()
{
    Outlets v;
    Add(&v, EKind::kCheckBox,
        {"mFilePrintOptionsFooter", "mFilePrintOptionsDate", "mFilePrintOptionsPageTitle",
         "mFilePrintOptionsPageNumber", "mFilePrintOptionsFileName", "mPrintoptionsAlwaysShow",
         "mPrintoptionsGridlinesBlackCheck", "mPrintoptionsPrintRainbowCheck"});
    Add(&v, EKind::kField, {"mFilePrintOptionsName", "mFilePrintOptionsComment"});
    return v;
}

// Wraps Add for a single kind so that a table row can build its outlets in place, as the page
// information row does. AuthorizationOutlets starts from it and adds a second kind.
Outlets Fields(EKind eKind, std::vector<std::string> vNames)
{
    Outlets v;
    Add(&v, eKind, std::move(vNames));
    return v;
}

Outlets AuthorizationOutlets()
{
    // These two names begin with an underscore and not with the "m" used by the other dialogs;
    // they are matched as spelled.
    Outlets v = Fields(EKind::kField, {"_authorizationCode"});
    Add(&v, EKind::kLabel, {"_authorizationCodeInstructions"});
    return v;
}

// For windows that have no Cancel button. It has to stand above kLayoutRows: both are built at run
// time in the order they appear, and the rows copy this vector, which would not yet be constructed
// if it came later.
const std::vector<std::string> kOKAndHelp = {"mOKButton", "mHelpButton"};

// One row per layout: its name, a function that makes the controller, the outlets expected in it
// and, where given, its buttons. Rows that leave the buttons out take the default of SLayoutRow. A
// controller with several layouts needs one row for each, as MCAppearanceDlg has.
const SLayoutRow kLayoutRows[] = {
    {MCPrefsDlg::kNibName, Make<MCPrefsDlg>, PrefsOutlets(), {}},
    {MCFileSettingsDlg::kNibName, Make<MCFileSettingsDlg>, FileSettingsOutlets(), {}},
    {"PrintOptionsDlg", Make<MCPrintOptionsDlg>, PrintOptionsOutlets(), {}},
    {MCAddNewPageDlg::kNibName, Make<MCAddNewPageDlg>, AddNewPageOutlets(), {}},
    {MCPageOptionsDlg::kNibName,
     Make<MCPageOptionsDlg>,
     PageOutlets("mPageOptions", {"mPageLineColor", "mPageLineSpacing"}),
     {}},
    {"PageShowInfoDlg", Make<MCPageShowInfoDlg>, Fields(EKind::kTextView, {"mPageInfo"}), {}, kOKAndHelp},
    {MCAboutDlg::kNibName, Make<MCAboutDlg>, AboutOutlets(), {}, kOKAndHelp},
    {MCAboutQuorbelDlg::kNibName, Make<MCAboutQuorbelDlg>, AboutQuorbelOutlets(), {}, kOKAndHelp},
    {MCAppearanceDlg::kNibNames[0], Make<MCAppearanceDlg>, AppearanceOutlets(true), {}},
    {MCAppearanceDlg::kNibNames[1], Make<MCAppearanceDlg>, AppearanceOutlets(false), {}},
    {MCAppearanceDlg::kNibNames[2], Make<MCAppearanceDlg>, AppearanceOutlets(false), {}},
    {MCLaunchGoogleMapsDlg::kNibName, Make<MCLaunchGoogleMapsDlg>, MapExportOutlets(), {}},
    {MCRemoteThirdPartyAuthorizationDlg::kNibName,
     Make<MCRemoteThirdPartyAuthorizationDlg>,
     AuthorizationOutlets(),
     {},
     {"mOKButton", "mCancelButton"}},
};

// Combines the ordinary test fixture with the parameter interface, since TallyscopeTest is used by
// plain tests as well and carries no parameter itself.
class MCAppDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        // The base is set up before the display is tried, so its part is complete even when the
        // test is then skipped.
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCAppDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    // Each row runs as a test of its own, so a failing layout does not hide the results of the
    // others.
    CheckLayoutRow(GetParam());
}

// ValuesIn copies the rows, so the table has to be defined above this line. GoogleTest requires
// the generated names to be unique and made of letters, digits and underscores, so RowName must
// tell apart even the three rows that share MCAppearanceDlg.
INSTANTIATE_TEST_SUITE_P(AppDialogs, MCAppDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });
} // namespace
