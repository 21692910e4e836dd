// Calibrating an electrode amplifier in pH: points kept against buffers, the line shown as the device will
// store it, saving and restoring on the simulated amplifier, and the dialog run on the dialog host.
#include "Lumo/GZWEApHCalibrationDlg.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"
#include "Lumo/ZipWireless/ZWEAInterface.h"
#include "LumoDeviceFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;
using Dlg = GZWEApHCalibrationDlg;

// Expected texts are looked up by key, so the tests hold whatever wording the resources carry.
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GZWEApHCalibrationDlgTest : public LumoDeviceFixture
{
protected:
    // The base fixture goes first, since pairing uses its radio and manager. The amplifier's
    // factory has to be registered before Pair, because a manager without a matching factory makes
    // no interface. The controls and the alert handler are then in place before a test builds its
    // dialog.
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        Connections()->m_factories.insert(Lumo::ZWEAInterface::Factory());
        // The cast gives null when pairing made no interface or one of another class, which is why
        // the tests assert m_pAmplifier before they use it.
        m_pAmplifier = std::dynamic_pointer_cast<Lumo::ZWEAInterface>(Pair(m_Device)->m_pInterface);
        for (size_t n = 0; n < Dlg::kOutletCount; ++n)
        {
            const std::string sOutlet = Dlg::OutletName(static_cast<Dlg::EOutlet>(n));
            // The kind follows from the outlet's name, with Button looked for before Field.
            // "_point1KeepButton" becomes a push button, and a name with neither word, such as
            // "_calibrationMessage", becomes a label.
            m_Controls.Add(sOutlet, sOutlet.find("Button") != std::string::npos  ? EControlKind::kPushButton
                                    : sOutlet.find("Field") != std::string::npos ? EControlKind::kTextField
                                                                                 : EControlKind::kLabel);
        }
        // Each alert is recorded and answered with 0, so a test runs on without anyone pressing a
        // button.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& alert)
            {
                // The three parts are joined so that a search finds a text whichever part carries
                // it.
                m_vAlerts.push_back(alert.m_sMessage + alert.m_sTitle + alert.m_sInformation);
                return 0;
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before m_vAlerts is destroyed.
        GAlertResponder::SetAlertHandler(nullptr);
        m_pAmplifier.reset();
        LumoDeviceFixture::TearDown();
    }
    // The pointer is not checked. That holds because SetUp added a control for each outlet below
    // kOutletCount.
    GHeadlessControl& C(Dlg::EOutlet eOutlet) { return *m_Controls.Control(Dlg::OutletName(eOutlet)); }
    // The reading arrives, then the point is kept.
    static void KeepAt(Dlg& dialog, size_t nPoint, double fMillivolts)
    {
        // The dialog takes volts, so 177.3 mV is passed as 0.1773. The reading has to come first,
        // because keeping stores the latest one. nPoint counts from 0, and a second call for the
        // same point clears it instead of replacing its value.
        dialog.DidReadRawVoltage(nullptr, 1, fMillivolts / 1000.0, 0.0);
        if (nPoint == 0)
            dialog.OnKeep1();
        else if (nPoint == 1)
            dialog.OnKeep2();
        else
            dialog.OnKeep3();
    }

    // The radio is a member of the base class, so it exists before the device that is built on it.
    Device m_Device{m_Radio, Device::kElectrodeAmplifier, L"ble-e", L"Electrode 2"};
    std::shared_ptr<Lumo::ZWEAInterface> m_pAmplifier;
    GHeadlessControlStore m_Controls;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(GZWEApHCalibrationDlgTest, OpeningShowsTheFactoryCalibrationAndSamplesTheDeviceUntilClosed)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    RecordingInterfaceClient other(m_pAmplifier);
    {
        Dlg dialog(&m_Controls, m_pAmplifier);
        EXPECT_EQ(C(Dlg::kCalibrateBoxTitle).m_sText, L"Calibrate Electrode 2");
        EXPECT_EQ(C(Dlg::kPoint1RefField).m_sText, L"4.0");
        EXPECT_EQ(C(Dlg::kPoint2RefField).m_sText, L"7.0");
        EXPECT_EQ(C(Dlg::kPoint3RefField).m_sText, L"10.0");
        EXPECT_EQ(C(Dlg::kCalibrationMessage).m_sText, Key(L"IDSX_BLE_PHC_REQUIRES_TWO_PTS"));
        EXPECT_FALSE(m_pAmplifier->IsCollecting()) << "the start waits for the loop";
        m_Clock.AdvanceBy(1);
        EXPECT_TRUE(m_pAmplifier->IsCollecting());
        // The recorder was attached before the dialog opened, so it hears the start too. The
        // figure is the sampling interval, half a second.
        EXPECT_EQ(other.m_vEvents, std::vector<std::wstring>{L"begin:0.500000"});
        EXPECT_EQ(C(Dlg::kLastCalibValueLabel).m_sText, Key(L"IDSX_BLE_PHC_FACTORY"));
        EXPECT_FALSE(C(Dlg::kRestoreFactoryButton).m_bEnabled);
        // The slope is in pH per millivolt and the intercept is the pH at 0 mV, both shown to four
        // decimals.
        EXPECT_EQ(C(Dlg::kLastSlopeValueLabel).m_sText, L"m = -0.0171");
        EXPECT_EQ(C(Dlg::kLastInterceptValueLabel).m_sText, L"b = 7.0000");

        // 2766 steps are 177.264 mV, streamed every 0.5 s.
        m_Device.m_vRawSamples = {2766};
        m_Clock.AdvanceBy(500);
        EXPECT_NEAR(dialog.CurrentMillivolts(), 177.264, 1e-3);
        // While a point is empty its button offers the present reading in whole millivolts, here
        // 177.264 as 177, and its own label stays blank.
        EXPECT_EQ(C(Dlg::kPoint1KeepButton).m_sText, L"177 mV");
        EXPECT_EQ(C(Dlg::kPoint1mVLabel).m_sText, L"");
    }
    // Nothing but the end of the dialog's scope lies between the last sample and this check, so
    // destroying the dialog is what stops the collecting.
    EXPECT_FALSE(m_pAmplifier->IsCollecting());
    EXPECT_EQ(other.m_vEvents.back(), L"end");
}

TEST_F(GZWEApHCalibrationDlgTest, TheStartTimerDoesNotReachADialogClosedBeforeItFired)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    {
        // The clock does not move while the dialog lives, so its start is still pending when it is
        // destroyed. A start left behind would reach a dead object, or begin sampling that no
        // dialog ends.
        Dlg dialog(&m_Controls, m_pAmplifier);
    }
    m_Clock.RunDue();
    EXPECT_FALSE(m_pAmplifier->IsCollecting());
}

// Points count from 0, and their references stay at the opening values of 4.0, 7.0 and 10.0. The
// two texts are N/A wherever the result is not kCalibrationOK, because there is then no line to
// show.
struct SPointsCase
{
    const char* pName;
    // (point, millivolts) kept in turn.
    std::vector<std::pair<size_t, double>> vKeeps;
    Dlg::ECalibrationResult eResult;
    const wchar_t* pMessageKey;
    const wchar_t* pSlopeText;
    const wchar_t* pInterceptText;
};

// GoogleTest finds this operator through the argument's namespace and prints the case's name in a
// failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const SPointsCase& c)
{
    return out << c.pName;
}

class PHCalibrationPointsTest : public GZWEApHCalibrationDlgTest,
                                public testing::WithParamInterface<SPointsCase>
{
};

TEST_P(PHCalibrationPointsTest, TheKeptPointsGiveTheLineAsTheDeviceWillStoreIt)
{
    const SPointsCase& c = GetParam();
    ASSERT_NE(m_pAmplifier, nullptr);
    Dlg dialog(&m_Controls, m_pAmplifier);
    // The order counts, since keeping a point again clears what the earlier keep stored.
    for (const auto& [nPoint, fMillivolts] : c.vKeeps)
        KeepAt(dialog, nPoint, fMillivolts);
    double fSlope = 0.0;
    double fIntercept = 0.0;
    EXPECT_EQ(dialog.AttemptCalibration(&fSlope, &fIntercept), c.eResult);
    EXPECT_EQ(C(Dlg::kCalibrationMessage).m_sText, Key(c.pMessageKey));
    EXPECT_EQ(C(Dlg::kSaveCalibrationButton).m_bEnabled, c.eResult == Dlg::kCalibrationOK);
    EXPECT_EQ(C(Dlg::kSlopeNewValueLabel).m_sText, c.pSlopeText);
    EXPECT_EQ(C(Dlg::kInterceptNewValueLabel).m_sText, c.pInterceptText);
    if (c.eResult == Dlg::kCalibrationOK)
    {
        // The line through 4.0 at 177.3 mV and 7.0 at 0 mV has the slope -3 / 177.3 = -0.0169205
        // pH per mV. One step is 177.264 / 2766 = 0.0640868 mV, so that is -71.07 / 65536 pH per
        // step, rounded to -71. Turned back into millivolts it is -0.0169048. The tolerance is
        // tight enough to fail on the unrounded slope.
        EXPECT_NEAR(fSlope, -0.0169048, 1e-7) << "-71 / 65536 pH per step";
        // The second point lies at 0 mV, so its reference is the intercept itself, and rounding
        // for the device leaves 7.0 unchanged.
        EXPECT_DOUBLE_EQ(fIntercept, 7.0);
    }
}

// The same_millivolts case keeps points 1 and 3, so pH 4.0 and 10.0 share one voltage and the
// slope would need a division by zero. In kept_twice_is_cleared the third keep empties point 2
// whatever its reading, so 30.0 is not stored and one point is left.
INSTANTIATE_TEST_SUITE_P(Points, PHCalibrationPointsTest,
                         testing::Values(SPointsCase{"two_buffers",
                                                     {{0, 177.3}, {1, 0.0}},
                                                     Dlg::kCalibrationOK,
                                                     L"IDSX_BLE_PHC_CALIBRATION_GOOD",
                                                     L"-0.0169",
                                                     L"7.0000"},
                                         SPointsCase{"one_point",
                                                     {{0, 177.3}},
                                                     Dlg::kCalibrationTooFewPoints,
                                                     L"IDSX_BLE_PHC_REQUIRES_TWO_PTS",
                                                     L"N/A",
                                                     L"N/A"},
                                         SPointsCase{"same_millivolts",
                                                     {{0, 50.0}, {2, 50.0}},
                                                     Dlg::kCalibrationBadValues,
                                                     L"IDSX_BLE_PHC_BAD_VALUES",
                                                     L"N/A",
                                                     L"N/A"},
                                         SPointsCase{"kept_twice_is_cleared",
                                                     {{0, 177.3}, {1, 0.0}, {1, 30.0}},
                                                     Dlg::kCalibrationTooFewPoints,
                                                     L"IDSX_BLE_PHC_REQUIRES_TWO_PTS",
                                                     L"N/A",
                                                     L"N/A"}),
                         [](const testing::TestParamInfo<SPointsCase>& info)
                         { return std::string(info.param.pName); });

TEST_F(GZWEApHCalibrationDlgTest, AKeptPointShowsItsMillivoltsAndItsButtonClearsIt)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    Dlg dialog(&m_Controls, m_pAmplifier);
    KeepAt(dialog, 1, 12.4);
    // A later reading of 30.1 mV must not disturb the 12.4 mV already kept. Point 2 goes on
    // showing its own value while the buttons of the empty points follow the reading.
    dialog.DidReadRawVoltage(nullptr, 1, 0.0301, 0.0);
    EXPECT_EQ(C(Dlg::kPoint2KeepButton).m_sText, Key(L"IDSX_CLEAR"));
    EXPECT_EQ(C(Dlg::kPoint2mVLabel).m_sText, L"12 mV");
    EXPECT_EQ(C(Dlg::kPoint1KeepButton).m_sText, L"30 mV") << "the others offer the present reading";
    dialog.OnKeep2();
    // NaN marks an empty point. Zero could not, because 0 mV is a valid reading and is kept as
    // such in other tests.
    EXPECT_TRUE(std::isnan(dialog.KeptMillivolts(1)));
    EXPECT_EQ(C(Dlg::kPoint2KeepButton).m_sText, L"30 mV");
    EXPECT_EQ(C(Dlg::kPoint2mVLabel).m_sText, L"");
}

TEST_F(GZWEApHCalibrationDlgTest, SavingWritesTheRoundedLineAndRestoringWritesTheFactoryOneBack)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    Dlg dialog(&m_Controls, m_pAmplifier);
    m_Clock.RunDue();
    KeepAt(dialog, 0, 177.3);
    KeepAt(dialog, 1, 0.0);
    dialog.OnSaveCalibration();
    // The clock has to run so that the write and what follows from its success are done before the
    // checks.
    m_Clock.RunDue();
    const auto vWrites = WritesTo(Lumo::kZWEApHCalibrationCharacteristic);
    ASSERT_EQ(vWrites.size(), 1u);
    ASSERT_EQ(vWrites[0].size(), 12u);
    // The fields are sent low byte first. An intercept of 7.0 in units of 1 / 4096 is 28672, which
    // is 0x7000.
    EXPECT_EQ(vWrites[0][0] | (vWrites[0][1] << 8), 0x7000) << "the intercept field";
    // The cast restores the sign. The two bytes of -71 join to 0xFFB9, which would otherwise
    // compare as 65465.
    EXPECT_EQ(static_cast<int16_t>(vWrites[0][2] | (vWrites[0][3] << 8)), -71) << "the slope field";
    // A successful save empties all three points, and with fewer than two points there is no line,
    // so the save button goes off as well.
    for (size_t n = 0; n < 3; ++n)
        EXPECT_TRUE(std::isnan(dialog.KeptMillivolts(n))) << n;
    EXPECT_FALSE(C(Dlg::kSaveCalibrationButton).m_bEnabled);
    EXPECT_TRUE(C(Dlg::kRestoreFactoryButton).m_bEnabled);
    EXPECT_NE(C(Dlg::kLastCalibValueLabel).m_sText, Key(L"IDSX_BLE_PHC_FACTORY"));
    EXPECT_EQ(C(Dlg::kLastSlopeValueLabel).m_sText, L"m = -0.0169");
    EXPECT_TRUE(m_vAlerts.empty());

    // One point is kept here so that the last check can tell restoring, which leaves it, from
    // saving, which would clear it.
    KeepAt(dialog, 2, 40.0);
    dialog.OnFactoryRestore();
    m_Clock.RunDue();
    // The count includes the earlier save, so restoring adds exactly one write.
    EXPECT_EQ(WritesTo(Lumo::kZWEApHCalibrationCharacteristic).size(), 2u);
    EXPECT_EQ(C(Dlg::kLastCalibValueLabel).m_sText, Key(L"IDSX_BLE_PHC_FACTORY"));
    EXPECT_FALSE(C(Dlg::kRestoreFactoryButton).m_bEnabled);
    EXPECT_EQ(C(Dlg::kLastSlopeValueLabel).m_sText, L"m = -0.0171");
    EXPECT_DOUBLE_EQ(dialog.KeptMillivolts(2), 40.0) << "restoring keeps the points";
}

TEST_F(GZWEApHCalibrationDlgTest, ASaveTheDeviceRefusesKeepsThePointsAndSaysSo)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    Dlg dialog(&m_Controls, m_pAmplifier);
    m_Clock.RunDue();
    KeepAt(dialog, 0, 177.3);
    KeepAt(dialog, 1, 0.0);
    // The refusal must be in place before the save, and it concerns this characteristic by name,
    // so the sampling started above is not its target.
    m_Radio.m_FailWritesOf.insert(Lumo::kZWEApHCalibrationCharacteristic);
    dialog.OnSaveCalibration();
    m_Clock.RunDue();
    // Points are cleared on success only, so the user can try again without going back to the
    // buffers.
    EXPECT_DOUBLE_EQ(dialog.KeptMillivolts(0), 177.3);
    EXPECT_DOUBLE_EQ(dialog.KeptMillivolts(1), 0.0);
    EXPECT_TRUE(C(Dlg::kSaveCalibrationButton).m_bEnabled) << "it can be saved again";
    ASSERT_EQ(m_vAlerts.size(), 1u);
    // The alert may break the text into its sentences.
    EXPECT_NE(m_vAlerts[0].find(Key(L"IDSX_BLE_PHC_SAVE_FAILED").substr(0, 30)), cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(m_vAlerts[0]);
    EXPECT_EQ(C(Dlg::kLastCalibValueLabel).m_sText, Key(L"IDSX_BLE_PHC_FACTORY")) << "still the stored one";
    EXPECT_EQ(C(Dlg::kLastSlopeValueLabel).m_sText, L"m = -0.0171");
}

TEST_F(GZWEApHCalibrationDlgTest, TheDialogRunsOnTheHostThroughItsButtons)
{
    ASSERT_NE(m_pAmplifier, nullptr);
    StDialogHost host;
    // One sample is delivered every 500 ms. The first gives 177 mV for point 1, and the next two
    // take the reading through 177 mV to 0 mV for point 2.
    m_Device.m_vRawSamples = {2766, 2766, 0};
    // This only builds a step for the script. The clock moves when the host runs the step, not
    // when the list is made.
    const auto Advance = [this](int nMs)
    { return StDialogHost::Call([this, nMs](auto&) { m_Clock.AdvanceBy(nMs); }); };
    // The first millisecond lets the sampling start, and the next 500 bring a reading before the
    // first click. The last Advance lets the write finish while the dialog is still open, ahead of
    // OK.
    host.Script({Advance(1), Advance(500), StDialogHost::Click("_point1KeepButton"), Advance(1000),
                 StDialogHost::Click("_point2KeepButton"),
                 StDialogHost::Call(
                     [](GHeadlessControlStore& controls)
                     {
                         EXPECT_EQ(controls.Control("_point1mVLabel")->m_sText, L"177 mV");
                         EXPECT_EQ(controls.Control("_point2mVLabel")->m_sText, L"0 mV");
                         EXPECT_TRUE(controls.Control("_saveCalibrationButton")->m_bEnabled);
                     }),
                 StDialogHost::Click("_saveCalibrationButton"), Advance(1), StDialogHost::OK()});
    // The call comes back after the scripted OK has closed the dialog, so the script has to be set
    // before it.
    Dlg::InvokeDialogForInterface(m_pAmplifier);
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"ZWEApHCalibration"});
    EXPECT_EQ(WritesTo(Lumo::kZWEApHCalibrationCharacteristic).size(), 1u);
    EXPECT_NE(m_pAmplifier->CalibrationDate().GetSeconds(), 0.0);
    EXPECT_FALSE(m_pAmplifier->IsCollecting()) << "closing stops the sampling";
}
} // namespace

namespace
{
// The dialog in its own window on the X server: its layout has every outlet, and its buttons reach the logic.
TEST_F(GZWEApHCalibrationDlgTest, TheWindowShowsEveryOutletAndItsKeepButtonKeepsTheReading)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    ASSERT_NE(m_pAmplifier, nullptr);
    std::vector<ModalDriver::SAction> vActions;
    // Reading each outlet by name shows whether the layout has it, and names that are not found
    // are expected in m_vMissing.
    for (size_t n = 0; n < Dlg::kOutletCount; ++n)
        vActions.push_back(ModalDriver::Read(Dlg::OutletName(static_cast<Dlg::EOutlet>(n))));
    vActions.push_back(ModalDriver::Press("_point1KeepButton"));
    // The loop has read this label already, while the point was empty. The text checked at the end
    // is the one after the press.
    vActions.push_back(ModalDriver::Read("_point1mVLabel"));
    vActions.push_back(ModalDriver::Press("mOKButton"));
    ModalDriver::SSeen seen;
    // The actions must be handed over first, since the call that opens the dialog does not return
    // until mOKButton has closed it.
    ModalDriver::WhenNextModalWindowShows(vActions, &seen);
    Dlg::InvokeDialogForInterface(m_pAmplifier);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty()) << (seen.m_vMissing.empty() ? "" : seen.m_vMissing.front());
    EXPECT_EQ(seen.m_Shown["_lastEquationValueLabel"], GtkTest::Narrow(Key(L"IDSX_BLE_PHC_EQUATION")));
    EXPECT_EQ(seen.m_Shown["_calibrationMessage"],
              GtkTest::Narrow(Key(L"IDSX_BLE_PHC_REQUIRES_TWO_PTS")));
    EXPECT_EQ(seen.m_Shown["_point1mVLabel"], "0 mV") << "the present reading, kept";
    EXPECT_FALSE(m_pAmplifier->IsCollecting()) << "closing stops the sampling";
}
} // namespace
