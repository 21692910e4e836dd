// The capture options dialog's layout: its controller answers every control the logic names, of the kind
// the logic expects, and carries OK, Cancel and Help.
#include "ShellDialogs/MCVideoCaptureOptionsDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace DialogLayouts;

// Checks the dialog's layout from a table. A row joins the layout's name, a function that makes
// the controller and the outlets expected of it, grouped by kind; the parameterised test hands
// each row to CheckLayoutRow. Another dialog is covered by adding a row with its own outlet list.
Outlets VideoCaptureOptionsOutlets()
{
    Outlets v;
    // Outlets are named by strings, which the compiler cannot check, so a renamed control has to
    // be changed here as well.
    Add(&v, EKind::kField, {"mVideocaptureOptsMovieName", "mVideocaptureOptsCaptureDuration"});
    Add(&v, EKind::kPopUp,
        {"mVideocaptureOptsDurationUnits", "mVideocaptureOptsCaptureInterval", "mVideocaptureOptsCaptureIntervalUnits"});
    Add(&v, EKind::kCheckBox, {"mVideocaptureOptsTimeLapseMode"});
    Add(&v, EKind::kRadio,
        {"mVideocaptureOptsStartcollectionOncapture", "mVideocaptureOptsStartcollectionStandAlone",
         "mVideocaptureOptsPhototypePiconly", "mVideocaptureOptsPhototypeStandardanalysis",
         "mVideocaptureOptsPhototypeGelanalysis"});
    Add(&v, EKind::kLabel,
        {"mVideocaptureOptsDurationLabel", "mVideocaptureOptsCaptureIntervalLabel",
         "mVideocaptureOptsIntervalPerUntisLabel", "mVideocaptureOptsDatacollectionTime",
         "mVideocaptureOptsDatacollectionTimeLabel", "mVideocaptureOptsDatacollectionSamples",
         "mVideocaptureOptsDatacollectionSamplesLabel", "mVideocaptureOptsEstimatedFileSize",
         "mVideocaptureOptsHints"});
    Add(&v, EKind::kButton, {"mVideocaptureOptsCameraSettings", "mVideocaptureOptsAdvancedSettings"});
    return v;
}

// Must stay above the instantiation, which copies the rows during static initialisation; within
// one file, objects are initialised in the order they are defined.
const std::vector<SLayoutRow> kLayoutRows = {
    {MCVideoCaptureOptionsDlg::kNibName, Make<MCVideoCaptureOptionsDlg>, VideoCaptureOptionsOutlets(), {}},
};

// TallyscopeTest is not parameterised itself, so GetParam comes from the second base.
class MCVideoCaptureLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCVideoCaptureLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    CheckLayoutRow(GetParam());
}

// RowName makes the test's suffix from the row; GoogleTest needs these suffixes to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(VideoCaptureDialogs, MCVideoCaptureLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });
} // namespace
