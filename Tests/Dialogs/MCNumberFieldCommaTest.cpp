// Number fields in their real windows (under Xvfb) on a German desktop: a number typed key by key with a
// comma for its decimal point is saved as the number the field shows, never as the digits joined.
#include "Acquisition/ZIDIBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/DialogWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// One row of the parameter table: which field to type into, the keys to type, how to run its
// dialog and the number expected afterwards.
struct SCommaCase
{
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* m_pName;
    const char* m_pOutlet;
    const char* m_pTyped;
    // Runs the dialog on a record of its own: whether OK took it, and the number the record saved.
    std::function<bool(double* pSaved)> m_Run;
    double m_fSaved;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages. Without it
// the struct would appear as raw bytes.
void PrintTo(const SCommaCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

bool RunDataCollection(double* pSaved)
{
    GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_eTimeUnit = kTimeUnitSeconds;
    // The starting length differs from the 7.5 expected later, so a dialog that saves nothing
    // fails the test.
    pRecord->SetMaxDuration(10);
    pRecord->SetDeltaT(0.5);
    const bool bOK = GDialogs::OSDataCollectDialog(pRecord);
    *pSaved = pRecord->m_fMaxDuration;
    return bOK;
}

bool RunDigitalMeterOptions(double* pSaved)
{
    SGUIDigitalMeterDlgOptions r = GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions();
    // The alarm is switched on and marked as known before the dialog opens, so the test need not
    // click its check box first.
    r.m_bAlarmEnabledKnown = r.m_bAlarmEnabled = true;
    // Differs from both expected results, 12.75 and -0.5, so an unsaved field shows up.
    r.m_fAlarmValue = 2;
    const bool bOK = GDialogs::OSDigitalMeterOptionsDialog(&r);
    *pSaved = r.m_fAlarmValue;
    return bOK;
}

class MCNumberFieldCommaTest : public DialogWindowTest, public testing::WithParamInterface<SCommaCase>
{
};

TEST_P(MCNumberFieldCommaTest, ANumberTypedWithACommaIsSavedAsTheFieldShowsIt)
{
    const SCommaCase& c = GetParam();
    // Declared before the dialog runs and kept to the end of the test, so filling, typing and
    // saving all happen under the same locale.
    const StProcessLocale german("de_DE.UTF-8");
    std::string sShown = "(no window)";
    bool bStillUp = false;
    // The callback is registered first because m_Run blocks in the modal loop. Capturing by
    // reference works since these locals outlive that run.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            GtkWidget* pField = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, c.m_pOutlet) : nullptr;
            GtkWidget* pOK = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, "mOKButton") : nullptr;
            // With no field or no OK button nothing would end the modal loop, so cancelling here
            // turns a hang into a failed check.
            if (pField == nullptr || pOK == nullptr)
            {
                TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
                return;
            }
            GtkTest::TypeInto(GTK_WINDOW(pWindow), pField, c.m_pTyped, 200000);
            // Read before OK is clicked, while the field is still sure to exist.
            sShown = gtk_entry_get_text(GTK_ENTRY(pField));
            gtk_button_clicked(GTK_BUTTON(pOK));
            // A window still visible after OK means the dialog refused the number. That is noted,
            // then the run is cancelled so that m_Run can return.
            bStillUp = gtk_widget_get_visible(pWindow) != FALSE;
            if (bStillUp)
                TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
        });
    double fSaved = 0;
    EXPECT_TRUE(c.m_Run(&fSaved));
    EXPECT_FALSE(bStillUp) << "OK was refused";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_vAlerts.empty()) << m_vAlerts.front();
    EXPECT_EQ(sShown, c.m_pTyped) << "the field shows what was typed";
    // For "7,5" the saved number must be 7.5; dropping the comma would give 75. The expected
    // values are exact in binary.
    EXPECT_DOUBLE_EQ(fSaved, c.m_fSaved);
}

// The period case shows that "7.5" is still read as 7.5 on the German desktop, and the last case
// combines a minus sign with a comma.
INSTANTIATE_TEST_SUITE_P(
    Fields, MCNumberFieldCommaTest,
    testing::Values(SCommaCase{"DataCollectionLength", "mIDC_DATACOLLECT_TIME_LENGTH_ET", "7,5",
                               &RunDataCollection, 7.5},
                    SCommaCase{"DataCollectionLengthWithAPeriod", "mIDC_DATACOLLECT_TIME_LENGTH_ET", "7.5",
                               &RunDataCollection, 7.5},
                    SCommaCase{"DigitalMeterAlarm", "mMeterAlarmValue", "12,75", &RunDigitalMeterOptions,
                               12.75},
                    SCommaCase{"DigitalMeterAlarmNegative", "mMeterAlarmValue", "-0,5",
                               &RunDigitalMeterOptions, -0.5}),
    [](const testing::TestParamInfo<SCommaCase>& info) { return std::string(info.param.m_pName); });
} // namespace
