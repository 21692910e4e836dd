// The drop-counter calibration dialog on the dialog host, opened by the acquisition manager.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/SDropCalib.h"
#include "Dialogs/GCalibrateDropCounterDlg.h"
#include "Support/WaitUntil.h"

#include <chrono>

using namespace std::chrono_literals;

namespace
{
// Each test queues its user actions with m_Host.Script and then calls Calibrate, which opens the
// dialog through the manager. The queued steps play in order while that call runs, so Look blocks
// see the open dialog and code after Calibrate sees the outcome. The result is judged by the
// sensor's own coefficient, not just by what the dialog displays.
class GCalibrateDropCounterDlgTest : public CalibrateDialogTest
{
protected:
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        m_Host.SetKind("mCalibdropManual", EControlKind::kRadioButton);
        m_Host.SetKind("mCalibdropAutomatic", EControlKind::kRadioButton);
        m_Host.SetKind("mCalibdropStart", EControlKind::kPushButton);
        m_Host.SetKind("mOKButton", EControlKind::kPushButton);
        // The sensor can be looked up only once something is connected on channel 2, the same
        // channel Calibrate passes to the manager.
        EXPECT_TRUE(Connect(2, L"QDC"));
        m_pCounter = SensorOn(2);
    }
    // Reads the coefficient afresh on each call, so values taken before and after a dialog can be
    // compared. With fewer than two coefficients, at() throws.
    double DropsPerML() const { return m_pCounter->GetCalibrationCoefficients().at(1); }
    void Calibrate() { Manager()->DoDropCounterCalibration(m_pSource->GetID(), 2); }
    // Builds the expected label from the same text resource, with the number substituted, so
    // comparisons don't depend on the wording.
    static cppstring Report(const wchar_t* pKey, const cppstring& sValue)
    {
        return GTextUtils::StringReplace(Text(pKey), Text(L"IDSX_DROPS_SUB"), sValue, L"", L"");
    }

    ZIDISensor* m_pCounter = nullptr;
};
} // namespace

TEST_F(GCalibrateDropCounterDlgTest, ATypedValueNeedsToBeAPositiveNumber)
{
    // The rejected cases below must leave this starting value in place.
    ASSERT_EQ(DropsPerML(), 1.0);
    const struct
    {
        const wchar_t* m_pTyped;
        // Decides three things for a case: whether OK is expected to be enabled, which button
        // closes the dialog, and which coefficient should remain.
        bool m_bAccepted;
    } cases[] = {{L"0", false}, {L"-4", false}, {L"abc", false}, {L"", false}, {L"25", true}, {L"31.5", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pTyped));
        // Taken on every pass because accepted values persist: 25 replaces 1.0, then 31.5 replaces
        // 25. The reopening check after the loop relies on 31.5 being last.
        const double fBefore = DropsPerML();
        m_Host.Script({H::Type("mCalibdropEditDpml", c.m_pTyped),
                       Look([&] { EXPECT_EQ(Enabled("mOKButton"), c.m_bAccepted); }),
                       c.m_bAccepted ? H::OK() : H::Cancel()});
        Calibrate();
        EXPECT_EQ(m_Host.m_vShown.back(), "CalibrateDropCounterDlg");
        EXPECT_EQ(DropsPerML(), c.m_bAccepted ? GTextUtils::CPPStringToReal(c.m_pTyped) : fBefore);
    }
    // The field showed the calibration's value when the dialog opened.
    m_Host.Script({Look([&] { EXPECT_EQ(m_Host.Text("mCalibdropEditDpml"), GTextUtils::RealToCPPString(31.5, 2, true)); }),
                   H::Cancel()});
    Calibrate();
}

TEST_F(GCalibrateDropCounterDlgTest, ADisconnectedCounterCanOnlyBeTyped)
{
    // Must be set before the dialog opens, as the script only cancels and the checks look at the
    // state the dialog came up in.
    m_pSource->m_bDeviceOpen = false;
    m_Host.Script({H::Cancel()});
    Calibrate();
    EXPECT_TRUE(On("mCalibdropManual"));
    EXPECT_FALSE(Enabled("mCalibdropAutomatic"));
    EXPECT_FALSE(Enabled("mCalibdropStart"));
    EXPECT_FALSE(Enabled("mCalibdropEditVolume"));
    EXPECT_TRUE(Enabled("mCalibdropEditDpml"));
    EXPECT_EQ(m_Host.Text("mCalibdrop0"), Text(L"IDSX_CALIBDROP_0"));
}

TEST_F(GCalibrateDropCounterDlgTest, CountedDropsForAVolumeBecomeTheDropsPerML)
{
    m_pSource->m_nUnpacedBudget = 5;
    // The run outlasts its five drops on a loaded machine.
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    // Saved so the end of the test can show that calibrating leaves the user's collection mode as
    // it was.
    const EUserCollectMode eModeBefore = Manager()->GetCollectionRecord(true)->m_eUserCollectMode;
    bool bCounted = false;
    m_Host.Script({H::Click("mCalibdropAutomatic"),
                   Look(
                       [&]
                       {
                           EXPECT_TRUE(Enabled("mCalibdropStart"));
                           EXPECT_FALSE(Enabled("mCalibdropEditDpml"));
                           EXPECT_FALSE(Enabled("mOKButton"));
                       }),
                   H::Click("mCalibdropStart"),
                   // The dialog's 100 ms ticks on the virtual clock take the drops the worker counts.
                   Look(
                       [&]
                       {
                           EXPECT_TRUE(Manager()->m_bDropCalibrationRunning);
                           // Every poll moves the virtual clock one tick and then compares the
                           // whole label. The 30 s limit bounds the wait for the worker to count
                           // all five drops.
                           bCounted = WaitUntil(
                               [&]
                               {
                                   m_Clock->AdvanceBy(GCalibrateDropCounterDlg::kCountTickMs);
                                   return m_Host.Text("mCalibdropReportDrops") == Report(L"IDSX_DROPS", L"5");
                               },
                               30s);
                       }),
                   Look(
                       [&]
                       {
                           // With five drops but no volume, the ratio is shown as 0.0 and OK stays
                           // disabled.
                           EXPECT_EQ(m_Host.Text("mCalibdropReportDpml"),
                                     Report(L"IDSX_DROPSPERML", GTextUtils::RealToCPPString(0.0, 2, true)));
                           EXPECT_FALSE(Enabled("mOKButton")) << "no volume yet";
                       }),
                   H::Type("mCalibdropEditVolume", L"0.25"),
                   Look(
                       [&]
                       {
                           // 5 drops / 0.25 mL = 20 drops per mL.
                           EXPECT_EQ(m_Host.Text("mCalibdropReportDpml"),
                                     Report(L"IDSX_DROPSPERML", GTextUtils::RealToCPPString(20.0, 2, true)));
                           EXPECT_TRUE(Enabled("mOKButton"));
                       }),
                   H::OK()});
    Calibrate();
    // Stops here if the count never reached five, since the coefficient would then mean nothing.
    ASSERT_TRUE(bCounted);
    EXPECT_EQ(DropsPerML(), 20.0);
    EXPECT_FALSE(Manager()->m_bDropCalibrationRunning);
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, eModeBefore);
}

TEST_F(GCalibrateDropCounterDlgTest, SwitchingToTypingAfterCountingStartsAfresh)
{
    // Half the uint64_t range in milliseconds, far longer than any test run.
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    // A volume is entered before switching back so that there is something for the switch to
    // clear.
    m_Host.Script({H::Click("mCalibdropAutomatic"), H::Click("mCalibdropStart"), H::Type("mCalibdropEditVolume", L"2"),
                   H::Click("mCalibdropManual"),
                   Look(
                       [&]
                       {
                           // Choosing manual entry is enough to end the running count; the dialog
                           // is still open here.
                           EXPECT_FALSE(Manager()->m_bDropCalibrationRunning);
                           EXPECT_TRUE(m_Host.Text("mCalibdropEditVolume").empty());
                           EXPECT_TRUE(Enabled("mOKButton"));
                           EXPECT_FALSE(Enabled("mCalibdropStart"));
                       }),
                   H::Type("mCalibdropEditDpml", L"40"), H::OK()});
    Calibrate();
    // The typed 40 is what gets stored, with nothing carried over from the abandoned count or its
    // volume of 2.
    EXPECT_EQ(DropsPerML(), 40.0);
}
