// The calibration dialog on the dialog host: its tabs, the sensor information, the live calibration and
// the equation.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <cmath>

namespace
{
using GCalibrateDlgTest = CalibrateDialogTest;
} // namespace

// The page a caller asks for is more detailed than the tabs: the three calibrate pages lead to the
// same tab. The controls of the last dialog can still be read after it has closed, so most checks
// stand after the call.
TEST_F(GCalibrateDlgTest, TheDialogOpensOnTheTabTheRecordAsksFor)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const struct
    {
        ECalibrationSubPage m_ePage;
        int32_t m_nTab;
    } cases[] = {
        {kCalibrationSubPageInformation, kCalibrateTabInformation},
        {kCalibrationSubPageCalibrate, kCalibrateTabCalibrate},
        {kCalibrationSubPageCalibrateOffline, kCalibrateTabCalibrate},
        {kCalibrationSubPageCalibrateChosen, kCalibrateTabCalibrate},
    };
    for (const auto& c : cases)
    {
        // A new record for each row, because the dialog can write to the one it is given.
        SCalibrateOptions options = Options(pSensor, c.m_ePage);
        m_Host.Script({H::Cancel()});
        EXPECT_FALSE(GDialogs::OSCalibrateDialog(&options));
        EXPECT_EQ(m_Host.m_vShown.back(), "CalibrateDlg");
        EXPECT_EQ(m_Host.Controls().m_nActivePage, c.m_nTab) << c.m_ePage;
        EXPECT_TRUE(m_Host.Controls().m_HiddenTabs.empty()) << c.m_ePage;
        // Both tabs were filled, whichever is in front.
        EXPECT_EQ(m_Host.Text("mInfo_NameStatic"), pSensor->GetSensorDescription(true, false));
        EXPECT_EQ(m_Host.Text("mLive_NameStatic"), pSensor->GetSensorDescription(true, false));
    }
}

// When the sensor doesn't support user calibration, the three other tabs are hidden and the
// information tab stays in front, although the record asks for no particular page here.
TEST_F(GCalibrateDlgTest, ASensorThatCannotBeCalibratedShowsOnlyItsInformation)
{
    ZIDISensor* pSensor = On(1, L"PH");
    pSensor->m_SensorRecord.UserCalibrationSupported = false;
    SCalibrateOptions options = Options(pSensor);
    // The steps aim at a button and a tab that the dialog has taken away. No live start and an
    // unchanged record show that the clicks had no effect, while OK still closes with true.
    m_Host.Script({H::Click(kCalibNow), H::Click("mCalibrateTab"), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    const auto& hidden = m_Host.Controls().m_HiddenTabs;
    EXPECT_EQ(hidden, (std::set<std::string>{"mEquationTab", "mCalibrateTab", "mStorageTab"}));
    EXPECT_EQ(m_Host.Controls().m_nActivePage, kCalibrateTabInformation);
    EXPECT_EQ(m_pLive->m_nLiveStarts, 0);
    EXPECT_FALSE(options.m_bChanged);
}

// Each tab has its own help page. Tab numbers outside the four, such as 4 and -1, fall back to
// page 0, so the help step still opens a page.
TEST_F(GCalibrateDlgTest, HelpFollowsTheTabInFront)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const struct
    {
        int32_t m_nTab;
        int32_t m_nPage;
    } cases[] = {{0, 81}, {1, 82}, {2, 84}, {3, 85}, {4, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        SCalibrateOptions options = Options(pSensor);
        m_vOpened.clear();
        m_vAlerts.clear();
        // The page number is written straight into the controls, not reached by clicking a tab.
        // That makes it possible to try 4 and -1, which no tab click could produce.
        m_Host.Script({H::Call([&c](GHeadlessControlStore& controls) { controls.m_nActivePage = c.m_nTab; }),
                       H::Help(), H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        const cppstring sPage = GHelp::gHTMLPageNames[static_cast<EHelpPage>(c.m_nPage)];
        ASSERT_FALSE(sPage.empty()) << c.m_nPage;
        ASSERT_EQ(m_vOpened.size(), 1U) << c.m_nTab;
        // Only the end of the opened address is compared, since the folder before it depends on
        // where the help is installed. The slash in front makes the whole file name match and not
        // just its tail.
        const std::string sEnd = GTextUtils::ConvertUTF16WideStringToUTF8String(L"/" + sPage);
        EXPECT_EQ(m_vOpened[0].substr(m_vOpened[0].size() - sEnd.size()), sEnd) << c.m_nTab;
    }
}

// The tab is played twice with one sensor: first with a web address and no smart-sensor memory,
// then the other way round. The button for advanced details follows the DDS field, and the pop-up
// mirrors the record's list and its selected index.
TEST_F(GCalibrateDlgTest, TheInformationTabDescribesTheSensorAndOpensItsPage)
{
    ZIDISensor* pSensor = On(1, L"PH");
    pSensor->m_SensorRecord.URL = L"https://example.org/sensors/ph";
    pSensor->m_SensorRecord.DDS = false;
    SCalibrateOptions options = Options(pSensor, kCalibrationSubPageInformation);
    m_Host.Script({H::Click("mInfoURL"), H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    EXPECT_EQ(m_Host.Text("mInfoURL"), L"https://example.org/sensors/ph");
    EXPECT_EQ(m_vAddresses, (std::vector<std::pair<cppstring, bool>>{{L"https://example.org/sensors/ph", false}}));
    EXPECT_EQ(m_Host.Text("mInfoPanelSensorInfoStatic"), pSensor->GetSensorInfoText());
    const GHeadlessControl& popup = m_Host.Control("mInfo_CalibPopup");
    EXPECT_EQ(popup.NumberOfItems(), static_cast<int32_t>(options.m_vCalibrations.size()));
    EXPECT_EQ(popup.IndexOfSelectedItem(), options.m_nSelected);
    EXPECT_FALSE(Enabled("mInfoAdvanced")) << "no smart-sensor memory";

    // No address: a click opens nothing. A smart sensor tells more; an empty list hides the pop-up (only
    // the information tab copes with one).
    pSensor->m_SensorRecord.URL.clear();
    pSensor->m_SensorRecord.DDS = true;
    pSensor->m_SensorRecord.UserCalibrationSupported = false;
    options = Options(pSensor, kCalibrationSubPageInformation);
    options.m_vCalibrations.clear();
    // An empty list has no valid index, so the selection is set to -1 together with it. Leaving an
    // old index would point past the end of the list.
    options.m_nSelected = -1;
    m_vAddresses.clear();
    m_Host.Script({H::Click("mInfoURL"), H::Click("mInfoAdvanced"), H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    EXPECT_TRUE(m_vAddresses.empty());
    EXPECT_TRUE(Enabled("mInfoAdvanced"));
    // One alert for both runs together: the click on the advanced button shows its details that
    // way, and the click on the missing address adds none.
    EXPECT_EQ(m_vAlerts.size(), 1U);
    EXPECT_FALSE(Shown("mInfo_CalibPopup"));
    EXPECT_FALSE(Shown("__CALIB_TEXT"));
}

TEST_F(GCalibrateDlgTest, ChoosingACalibrationOnTheInformationTabMarksTheRecordChanged)
{
    ZIDISensor* pSensor = On(1, L"TMP");
    SCalibrateOptions options = Options(pSensor, kCalibrationSubPageInformation);
    // The script picks row 1, so the list needs at least two entries, and the selection has to
    // start at 0. Otherwise choosing the row would fail or change nothing, and the changed flag
    // would prove nothing.
    ASSERT_GE(options.m_vCalibrations.size(), 2U);
    ASSERT_EQ(options.m_nSelected, 0);
    m_Host.Script({H::Select("mInfo_CalibPopup", 1), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_EQ(options.m_nSelected, 1);
    EXPECT_TRUE(options.m_bChanged);
}

// Five sensors, two of which qualify. Channel 3 measures temperature in other units, channel 4 is
// of another kind, and the last belongs to a closed source. The two that remain fit in the rows,
// so the other rows and the scroll bar stay hidden.
TEST_F(GCalibrateDlgTest, OnlyConnectedSensorsOfTheSameKindAndUnitsAreOffered)
{
    ZIDISensor* pFirst = On(1, L"TMP");
    ZIDISensor* pSame = On(2, L"TMP");
    ZIDISensor* pFahrenheit = On(3, L"TMP");
    pFahrenheit->SetCurrentConversionIndex(0);
    // Guards the premise: if the two sensors showed the same units after the change, channel 3
    // would rightly be offered and the test would fail for the wrong reason.
    ASSERT_NE(pFahrenheit->GetDisplayedUnits(), pFirst->GetDisplayedUnits());
    On(4, L"PH");
    auto* pClosed = AddSource<ZIDISimulatedLiveSource>();
    On(1, L"TMP", pClosed);
    pClosed->m_bDeviceOpen = false;

    SCalibrateOptions options = Options(pFirst);
    m_Host.Script({H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    EXPECT_EQ(m_Host.Text(kLiveSensorCheckOutlets[0]), pFirst->GetSensorDescription(true, false));
    EXPECT_EQ(m_Host.Text(kLiveSensorCheckOutlets[1]), pSame->GetSensorDescription(true, false));
    // The sensor the dialog was opened for starts out checked. Another matching one is offered
    // unchecked, and takes part when the user adds it.
    EXPECT_TRUE(On(kLiveSensorCheckOutlets[0]));
    EXPECT_FALSE(On(kLiveSensorCheckOutlets[1]));
    EXPECT_FALSE(Shown(kLiveSensorCheckOutlets[2]));
    EXPECT_FALSE(Shown(kLiveSensorCheckOutlets[3]));
    EXPECT_FALSE(Shown("mLiveScroll"));
}

// Five sensors from two sources share four rows, so a row stands for a different sensor once the
// list is scrolled. The start button looks at the rows now shown: a selected sensor that has been
// scrolled away doesn't count towards enabling it.
TEST_F(GCalibrateDlgTest, MoreSensorsThanRowsScrollAndOnlyShownSelectionsEnableCalibrateNow)
{
    ZIDISensor* pFirst = On(1, L"PH");
    for (uint64_t n = 2; n <= 4; ++n)
        On(n, L"PH");
    auto* pSecond = AddSource<ZIDISimulatedLiveSource>();
    ZIDISensor* pFifth = On(1, L"PH", pSecond);
    SCalibrateOptions options = Options(pFirst);
    int32_t nMin = -1;
    int32_t nMax = -1;
    int32_t nPage = -1;
    m_Host.Script({Look(
                       [&]
                       {
                           EXPECT_TRUE(Shown("mLiveScroll"));
                           m_Host.Control("mLiveScroll").GetMinMaxPage(&nMin, &nMax, &nPage);
                           EXPECT_TRUE(Enabled(kCalibNow));
                       }),
                   // Scrolled by one: the rows show the second to the fifth sensor; the fifth takes part.
                   H::Call([](GHeadlessControlStore& controls) { controls.Control("mLiveScroll")->SetScrollValue(1); }),
                   H::Click("mLiveScroll"),
                   Look(
                       [&]
                       {
                           // Scrolled by one, row 3 shows the sensor at index 1 + 3 = 4, the
                           // fifth, which comes from the second source. Reading the row number as
                           // the sensor's index would give the fourth.
                           EXPECT_EQ(m_Host.Text(kLiveSensorCheckOutlets[3]), pFifth->GetSensorDescription(true, false));
                           EXPECT_FALSE(Enabled(kCalibNow)) << "the dialog's sensor is scrolled away";
                       }),
                   H::Click(kLiveSensorCheckOutlets[3]),
                   Look([&] { EXPECT_TRUE(Enabled(kCalibNow)); }),
                   // Back to the top, the dialog's sensor left out: the fifth is selected but not shown.
                   H::Call([](GHeadlessControlStore& controls) { controls.Control("mLiveScroll")->SetScrollValue(0); }),
                   H::Click("mLiveScroll"), H::Click(kLiveSensorCheckOutlets[0]),
                   Look(
                       [&]
                       {
                           EXPECT_FALSE(On(kLiveSensorCheckOutlets[0]));
                           EXPECT_FALSE(Enabled(kCalibNow));
                       }),
                   H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    // The range runs from 0 to 4 for five sensors, with four to a page. The last position is 4 - 4
    // + 1 = 1, which is the step used above. The variables start at -1, so a scroll bar that was
    // never set up would show.
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 4);
    EXPECT_EQ(nPage, 4);
}

// A fit needs as many points as the equation has unknowns: two for this PH sensor, three for the
// temperature sensor, one when single-point calibration is on. The boxes beyond that number are
// hidden, and those shown stay disabled until a run starts.
TEST_F(GCalibrateDlgTest, EachEquationShowsAsManyPointsAsItHasCoefficients)
{
    const struct
    {
        const wchar_t* m_pIDName;
        bool m_bSinglePoint;
        uint64_t m_nPoints;
    } cases[] = {{L"PH", false, 2}, {L"TMP", false, 3}, {L"PH", true, 1}};
    // Each row attaches its sensor to a new channel, so the flags changed for one row don't carry
    // over to the next.
    uint64_t nChannel = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pIDName) + (c.m_bSinglePoint ? L" one point" : L""));
        ZIDISensor* pSensor = On(nChannel++, c.m_pIDName);
        // With both fields on, the single-point box is shown and the dialog opens asking for one
        // point. With both off, the box is hidden and the equation's own number of points applies.
        pSensor->m_SensorRecord.SinglePointCalibrationSupported = c.m_bSinglePoint;
        pSensor->m_SensorRecord.SinglePointCalibrationDefault = c.m_bSinglePoint;
        SCalibrateOptions options = Options(pSensor);
        m_Host.Script({H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        EXPECT_EQ(Shown("mLiveSinglePoint"), c.m_bSinglePoint);
        for (uint64_t n = 0; n < 3; ++n)
        {
            EXPECT_EQ(Shown(kLiveBoxOutlets[n]), n < c.m_nPoints) << n;
            EXPECT_EQ(Shown(kLiveKeepOutlets[n]), n < c.m_nPoints) << n;
            EXPECT_FALSE(Enabled(kLiveUserValueOutlets[n])) << "idle";
            EXPECT_FALSE(Enabled(kLiveKeepOutlets[n])) << "idle";
        }
        EXPECT_FALSE(Enabled(kUnits));
    }
}

// The keep button follows the text while it is being typed. An empty text and a lone minus sign
// are not numbers yet, and 1e999 is too large for a double. When the value becomes readable, the
// button is enabled and also becomes the default one, so Enter keeps the point.
TEST_F(GCalibrateDlgTest, OnlyAReadableValueLetsThePointBeKept)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const struct
    {
        const wchar_t* m_pTyped;
        bool m_bKeepable;
    } cases[] = {{L"", false}, {L"-", false}, {L"1e999", false}, {L"4", true}, {L"-2.5", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pTyped));
        SCalibrateOptions options = Options(pSensor);
        m_Host.Script({H::Click(kCalibNow), H::Type(kLiveUserValueOutlets[0], c.m_pTyped),
                       Look(
                           [&]
                           {
                               EXPECT_EQ(Enabled(kLiveKeepOutlets[0]), c.m_bKeepable);
                               EXPECT_EQ(m_Host.Controls().m_pDefaultButton == &m_Host.Control(kLiveKeepOutlets[0]),
                                         c.m_bKeepable);
                           }),
                       H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
    }
}

// Runs two sensors through one calibration: the values typed are shared, while each sensor
// contributes its own voltages. The result goes into the record, the dialog's sensor into its list
// and the neighbour into the two vectors for other sensors. The sensors themselves must still have
// their old coefficients.
TEST_F(GCalibrateDlgTest, TwoKeptPointsBecomeTheSessionCalibrationAndASecondRunReplacesIt)
{
    ZIDISensor* pSensor = On(1, L"PH");
    ZIDISensor* pNeighbour = On(2, L"PH");
    const std::vector<double> vBefore = pSensor->GetCalibrationCoefficients();
    SCalibrateOptions options = Options(pSensor);
    const uint64_t nListBefore = options.m_vCalibrations.size();
    const int32_t nPlaces = static_cast<int32_t>(pSensor->m_SensorRecord.VoltageDecimalPlaces);
    std::vector<H::SStep> vSteps = {
        H::Click(kLiveSensorCheckOutlets[1]),
        H::Call([this](GHeadlessControlStore&) { m_pLive->SetLiveVolts(2, 3.0); }),
        H::Click(kCalibNow),
        Look(
            [&]
            {
                // While a run is on, the start button turns into the cancel button, and the pop-up
                // and sensor boxes are locked. The choice of sensors and calibration therefore
                // can't change between two kept points.
                EXPECT_EQ(m_Host.Text(kCalibNow), Text(L"IDSX_CANCEL_CALIBRATION"));
                EXPECT_TRUE(m_pLive->IsCalibrationLive());
                EXPECT_FALSE(Enabled(kPopup));
                EXPECT_FALSE(Enabled(kLiveSensorCheckOutlets[0]));
                EXPECT_TRUE(Enabled(kLiveUserValueOutlets[0]));
                // The points are taken in order: the second value can't be typed until the first
                // has been kept.
                EXPECT_FALSE(Enabled(kLiveUserValueOutlets[1]));
                EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(kLiveUserValueOutlets[0]));
            }),
        Volts(1.0), Tick(),
        Look(
            [&]
            {
                // The new voltages appear after the tick, which is why the script sets the volts
                // first and lets the timer step follow. Each row shows its own sensor's reading,
                // with as many decimals as the sensor's record asks for.
                EXPECT_EQ(m_Host.Text(kLiveReadoutOutlets[0]), Volts(1.0, nPlaces));
                EXPECT_EQ(m_Host.Text(kLiveReadoutOutlets[1]), Volts(3.0, nPlaces));
                EXPECT_TRUE(Shown(kLiveReadoutOutlets[0]));
            }),
        H::Type(kLiveUserValueOutlets[0], L"7"), H::Click(kLiveKeepOutlets[0]),
        Look(
            [&]
            {
                // Keeping a point locks its value and opens the next one. The next keep button
                // stays disabled because no value has been typed for it yet.
                EXPECT_FALSE(Enabled(kLiveUserValueOutlets[0]));
                EXPECT_TRUE(Enabled(kLiveUserValueOutlets[1]));
                EXPECT_FALSE(Enabled(kLiveKeepOutlets[1]));
            }),
        H::Call([this](GHeadlessControlStore&) { m_pLive->SetLiveVolts(2, 4.0); })};
    vSteps = Then(vSteps, {Volts(2.0), Tick(), H::Type(kLiveUserValueOutlets[1], L"4"),
                           H::Click(kLiveKeepOutlets[1]),
                           Look(
                               [&]
                               {
                                   // Keeping the last point ends the run without another click:
                                   // the readings stop, the button gets its first text back, and
                                   // the pop-up has one more entry, which is selected.
                                   EXPECT_EQ(m_Host.Text(kCalibNow), Text(L"IDSX_CALIBRATE_NOW"));
                                   EXPECT_FALSE(m_pLive->IsCalibrationLive());
                                   EXPECT_TRUE(Enabled(kPopup));
                                   EXPECT_EQ(m_Host.Control(kPopup).IndexOfSelectedItem(),
                                             static_cast<int32_t>(options.m_nSelected));
                                   EXPECT_EQ(m_Host.Control(kPopup).NumberOfItems(),
                                             static_cast<int32_t>(nListBefore + 1));
                               }),
                           H::OK()});
    m_Host.Script(vSteps);
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));

    ASSERT_EQ(options.m_vCalibrations.size(), nListBefore + 1);
    // SessionIndex gives the place of the session calibration in the list, or -1 if there is none,
    // so the check below has to come before the index is used.
    const int64_t nSession = SessionIndex(options.m_vCalibrations);
    ASSERT_GE(nSession, 0);
    EXPECT_EQ(options.m_nSelected, nSession);
    EXPECT_TRUE(options.m_bChanged);
    const ZUZECalibrationRecord& session = options.m_vCalibrations[static_cast<std::size_t>(nSession)];
    EXPECT_EQ(session.StorageType, kCalibrationStorageUnsaved);
    ASSERT_GE(session.Coefficients.size(), 2U);
    // 7 at 1 V and 4 at 2 V.
    EXPECT_NEAR(session.Coefficients[0], 10.0, 1e-9);
    EXPECT_NEAR(session.Coefficients[1], -3.0, 1e-9);
    ASSERT_EQ(options.m_vOtherSensors, (std::vector<ZIDISensor*>{pNeighbour}));
    ASSERT_EQ(options.m_vOtherCalibrations.size(), 1U);
    // The neighbour read 3 V and 4 V for the same two values, so its slope is also -3, but its
    // constant is 7 + 3 * 3 = 16. Sharing the first sensor's voltages would give 10 here.
    EXPECT_NEAR(options.m_vOtherCalibrations[0].Coefficients[0], 16.0, 1e-9);
    EXPECT_NEAR(options.m_vOtherCalibrations[0].Coefficients[1], -3.0, 1e-9);
    EXPECT_EQ(options.m_vOtherCalibrations[0].IDName, ZIDISensor::kSessionCalibIDName);
    // The sensors themselves are as they were; the owner applies the record.
    EXPECT_EQ(pSensor->GetCalibrationCoefficients(), vBefore);
    EXPECT_EQ(m_pLive->m_nLiveStarts, 1);

    // A second run on the same record overwrites the session calibration in place.
    options.m_vOtherSensors.clear();
    options.m_vOtherCalibrations.clear();
    m_Host.Script(Then(Then({H::Click(kCalibNow)}, Point(0, 1.0, L"5")), Then(Point(1, 3.0, L"1"), {H::OK()})));
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    ASSERT_EQ(options.m_vCalibrations.size(), nListBefore + 1);
    EXPECT_EQ(options.m_nSelected, nSession);
    // The second run has 5 at 1 V and 1 at 3 V, so the slope is (1 - 5) / (3 - 1) = -2. The list
    // has not grown, which shows that the earlier session entry was replaced and not joined by
    // another.
    EXPECT_NEAR(options.m_vCalibrations[static_cast<std::size_t>(nSession)].Coefficients[1], -2.0, 1e-9);
}

// Each row breaks one of the two conditions: the source is open but collecting, or idle but
// closed. Either one gives the same alert, and the run must not start, so the button keeps its
// text and no live reading is requested.
TEST_F(GCalibrateDlgTest, LiveCalibrationNeedsAnOpenSourceThatIsNotCollecting)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const struct
    {
        const char* m_pCase;
        bool m_bCollecting;
        bool m_bOpen;
    } cases[] = {{"collecting", true, true}, {"closed", false, false}};
    for (const auto& c : cases)
    {
        m_pLive->m_bCollecting = c.m_bCollecting;
        m_pLive->m_bDeviceOpen = c.m_bOpen;
        m_vAlerts.clear();
        SCalibrateOptions options = Options(pSensor);
        m_Host.Script({H::Click(kCalibNow), Look([&] { EXPECT_EQ(m_Host.Text(kCalibNow), Text(L"IDSX_CALIBRATE_NOW")); }),
                       H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        EXPECT_EQ(AlertTexts(), (std::vector<cppstring>{Text(L"IDSX_CALIBRATION_NEEDS_OPEN_NON_COLLECTING_SOURCE")}))
            << c.m_pCase;
        EXPECT_EQ(m_pLive->m_nLiveStarts, 0) << c.m_pCase;
    }
}

// Both points were taken at 1 V, so the slope would need a division by 1 - 1 = 0. The second keep
// ends the run with an alert, clears the values and makes the start button the default again. OK
// afterwards closes the dialog with the record as it was.
TEST_F(GCalibrateDlgTest, PointsThatCannotBeFittedCancelTheRunAndSayWhy)
{
    ZIDISensor* pSensor = On(1, L"PH");
    SCalibrateOptions options = Options(pSensor);
    const std::vector<ZUZECalibrationRecord> vBefore = options.m_vCalibrations;
    const int64_t nSelected = options.m_nSelected;
    // Two points at the same reading.
    std::vector<SCalibPoint> vSame = {{1.0, 7.0}, {1.0, 4.0}};
    // The expected text comes from the sensor's own check of the same two points, so the test
    // follows the message if it is reworded. The assertion makes sure that these points really are
    // refused.
    const cppstring sProblem = pSensor->ValidateCalibrationPoints(vSame);
    ASSERT_FALSE(sProblem.empty());
    m_Host.Script(Then(Then({H::Click(kCalibNow)}, Point(0, 1.0, L"7")),
                       Then(Point(1, 1.0, L"4"),
                            {Look(
                                 [&]
                                 {
                                     EXPECT_FALSE(m_pLive->IsCalibrationLive());
                                     EXPECT_EQ(m_Host.Text(kCalibNow), Text(L"IDSX_CALIBRATE_NOW"));
                                     EXPECT_EQ(m_Host.Controls().m_pDefaultButton, &m_Host.Control(kCalibNow));
                                     EXPECT_TRUE(m_Host.Text(kLiveUserValueOutlets[0]).empty());
                                 }),
                             H::OK()})));
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_EQ(AlertTexts(), (std::vector<cppstring>{sProblem}));
    EXPECT_EQ(options.m_vCalibrations.size(), vBefore.size());
    EXPECT_EQ(options.m_nSelected, nSelected);
    EXPECT_FALSE(options.m_bChanged);
}

// The equation works on absolute temperature, so the dialog has to know the scale of the typed
// values. It takes the units °C, °F and K exactly as written; "C" and "°c" are refused even though
// the numbers typed with them are good Celsius values.
TEST_F(GCalibrateDlgTest, ASteinhartHartSensorTakesOnlyTheShortTemperatureUnits)
{
    ZIDISensor* pSensor = On(1, L"TMP");
    ASSERT_EQ(pSensor->GetEquationType(), kEquationSteinhartHart);
    // Single-point calibration is switched off, because finding all three coefficients takes three
    // points.
    pSensor->m_SensorRecord.SinglePointCalibrationDefault = false;
    // Three readings, and the temperatures the probe's own calibration makes of them in each scale.
    const std::vector<double> vVolts = {1.0, 2.0, 3.0};
    std::vector<double> vCelsius;
    // The temperatures are computed from the probe's present calibration, so the right answer is
    // known beforehand: a fit through them has to return the same coefficients.
    for (double fVolts : vVolts)
        vCelsius.push_back(pSensor->CalibrateData(fVolts));
    // Turns the Celsius values into the text a user would type in another scale. For example, 25
    // °C becomes 25 * 1.8 + 32 = 77 for °F and 298.15 for K. Fifteen significant digits keep
    // rounding in the text from disturbing the fit.
    const auto Known = [&](double fScale, double fOffset)
    {
        std::vector<cppstring> vTexts;
        for (double fCelsius : vCelsius)
            vTexts.push_back(GTextUtils::RealToCPPStringRoundedToSigDigits(fCelsius * fScale + fOffset, 15));
        return vTexts;
    };
    const struct
    {
        const wchar_t* m_pUnits;
        bool m_bTaken;
        std::vector<cppstring> m_vKnown;
    } cases[] = {
        {L"°C", true, Known(1.0, 0.0)},
        {L"°F", true, Known(1.8, 32.0)},
        {L"K", true, Known(1.0, 273.15)},
        {L"C", false, Known(1.0, 0.0)},
        {L"°c", false, Known(1.0, 0.0)},
    };
    ASSERT_EQ(Text(L"IDSX_CELSIUS_SHORT"), L"°C");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pUnits));
        m_vAlerts.clear();
        SCalibrateOptions options = Options(pSensor);
        // The units are typed after the run has started, since their field is disabled while the
        // dialog is idle.
        std::vector<H::SStep> vSteps = {H::Click(kCalibNow), H::Type(kUnits, c.m_pUnits)};
        for (uint64_t n = 0; n < 3; ++n)
            vSteps = Then(vSteps, Point(n, vVolts[n], c.m_vKnown[n].c_str()));
        vSteps.push_back(H::OK());
        m_Host.Script(vSteps);
        EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
        const int64_t nSession = SessionIndex(options.m_vCalibrations);
        // A refused unit gives one alert, puts the focus back in the units field and leaves no
        // session calibration. The remaining checks need a session entry, hence the continue.
        if (!c.m_bTaken)
        {
            const std::vector<cppstring> vAlerts = AlertTexts();
            ASSERT_EQ(vAlerts.size(), 1U);
            EXPECT_EQ(vAlerts[0], Text(L"IDSX_SMART_SENSOR_CALIB_TEMP_UNITS_BAD"));
            EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(kUnits));
            EXPECT_EQ(nSession, -1);
            EXPECT_FALSE(options.m_bChanged);
            continue;
        }
        EXPECT_EQ(AlertTexts(), std::vector<cppstring>{});
        ASSERT_GE(nSession, 0);
        const ZUZECalibrationRecord& session = options.m_vCalibrations[static_cast<std::size_t>(nSession)];
        // The session keeps the units as typed, while the coefficients below are the same for all
        // three scales. The values must therefore have been converted before the fit; fitting 77
        // as if it were Celsius would give other coefficients.
        EXPECT_EQ(session.PrettyUnits, c.m_pUnits);
        // The fit gives the probe's own coefficients back.
        ASSERT_EQ(session.Coefficients.size(), 3U);
        const std::vector<double> vOwn = pSensor->GetCalibrationCoefficients();
        // The tolerance is relative to each coefficient, because those of this equation differ by
        // orders of magnitude. One fixed tolerance would be too loose for the smallest or too
        // strict for the largest.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(session.Coefficients[k], vOwn[k], std::fabs(vOwn[k]) * 1e-4) << k;
    }
}

// There are two ways out of a running calibration, and both have to stop the live readings.
// Switching to the information tab ends the first run, and coming back doesn't resume it, so the
// script starts a second one, which Cancel ends.
TEST_F(GCalibrateDlgTest, LeavingTheTabOrTheDialogStopsTheReadings)
{
    ZIDISensor* pSensor = On(1, L"PH");
    SCalibrateOptions options = Options(pSensor);
    // The count is taken before the dialog opens, so stops from the set-up are left out and the
    // checks below count just the two exits.
    const int nStops = m_pLive->m_nLiveStops;
    m_Host.Script({H::Click(kCalibNow), Look([&] { EXPECT_TRUE(m_pLive->IsCalibrationLive()); }),
                   H::Click("mInfoTab"),
                   Look(
                       [&]
                       {
                           EXPECT_FALSE(m_pLive->IsCalibrationLive());
                           EXPECT_EQ(m_pLive->m_nLiveStops, nStops + 1);
                       }),
                   H::Click("mCalibrateTab"), H::Click(kCalibNow), H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    EXPECT_EQ(m_pLive->m_nLiveStarts, 2);
    EXPECT_EQ(m_pLive->m_nLiveStops, nStops + 2);
    EXPECT_FALSE(m_pLive->IsCalibrationLive());
    EXPECT_EQ(Brain()->m_nPreventSleepCount, 0) << "every keep-awake request ended";
}

// Units typed during a run show up in parentheses beside the points at once. A second click on the
// same button cancels the run, and then the sensor's own units return, the typed value is cleared
// and the units field is disabled again. OK after that must not report a change.
TEST_F(GCalibrateDlgTest, CancellingARunPutsTheUnitsBackAndClearsTheValues)
{
    ZIDISensor* pSensor = On(1, L"PH");
    SCalibrateOptions options = Options(pSensor);
    const cppstring sUnits = pSensor->GetDisplayedUnits();
    m_Host.Script({H::Click(kCalibNow), H::Type(kUnits, L"mol/L"),
                   Look([&] { EXPECT_EQ(m_Host.Text(kLiveUnitsOutlets[1]), GTextUtils::ParenthesizeString(L"mol/L")); }),
                   H::Type(kLiveUserValueOutlets[0], L"3"), H::Click(kCalibNow),
                   Look(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Text(kUnits), sUnits);
                           EXPECT_EQ(m_Host.Text(kLiveUnitsOutlets[0]), GTextUtils::ParenthesizeString(sUnits));
                           EXPECT_TRUE(m_Host.Text(kLiveUserValueOutlets[0]).empty());
                           EXPECT_FALSE(Enabled(kUnits));
                           EXPECT_TRUE(Enabled(kPopup));
                           EXPECT_FALSE(m_pLive->IsCalibrationLive());
                       }),
                   H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_FALSE(options.m_bChanged);
}

// Goes through the manager, which makes the record, shows the dialog and applies the result to the
// sensor on OK. The same two points are used both times, so the last step alone decides whether
// the sensor changes.
TEST_F(GCalibrateDlgTest, ThroughTheManagerOKAppliesTheKeptPointsAndCancelChangesNothing)
{
    ZIDISensor* pSensor = On(1, L"PH");
    const cppstring sIDName = pSensor->GetCalibrationIDName();
    const std::vector<double> vBefore = pSensor->GetCalibrationCoefficients();
    const uint64_t nListBefore = pSensor->GetCalibrationsVector().size();

    // Queues a complete run of 7 at 1 V and 4 at 2 V that ends with the given step, then has the
    // manager open the dialog for channel 1 of the live source.
    const auto Run = [&](H::SStep last)
    {
        m_Host.Script(Then(Then({H::Click(kCalibNow)}, Point(0, 1.0, L"7")), Then(Point(1, 2.0, L"4"), {last})));
        Manager()->UserCalibrateSensor(m_pLive->GetID(), 1, false, kCalibrationSubPageCalibrate);
    };
    // Cancel comes first, because the OK run changes the sensor and the comparisons with its
    // earlier state would no longer hold.
    Run(H::Cancel());
    EXPECT_EQ(pSensor->GetCalibrationIDName(), sIDName);
    EXPECT_EQ(pSensor->GetCalibrationCoefficients(), vBefore);
    EXPECT_EQ(pSensor->GetCalibrationsVector().size(), nListBefore);

    Run(H::OK());
    EXPECT_EQ(pSensor->GetCalibrationIDName(), ZIDISensor::kSessionCalibIDName);
    const std::vector<double> vAfter = pSensor->GetCalibrationCoefficients();
    ASSERT_GE(vAfter.size(), 2U);
    EXPECT_NEAR(vAfter[0], 10.0, 1e-9);
    EXPECT_NEAR(vAfter[1], -3.0, 1e-9);
    EXPECT_EQ(pSensor->GetCalibrationsVector().size(), nListBefore + 1);
    // Proves that the new equation is the one in use, at a voltage between the two points: 10 - 3
    // * 1.5 = 5.5.
    EXPECT_NEAR(pSensor->CalibrateData(1.5), 5.5, 1e-9);
}

// The tab has five coefficient fields and shows as many as the chosen calibration uses, each with
// its label. Apply and its explanation start disabled, since nothing has been typed.
TEST_F(GCalibrateDlgTest, TheEquationTabShowsTheChosenCalibrationsCoefficients)
{
    const struct
    {
        const wchar_t* m_pIDName;
        uint64_t m_nShown;
    } cases[] = {{L"PH", 2}, {L"TMP", 3}};
    uint64_t nChannel = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pIDName));
        ZIDISensor* pSensor = On(nChannel++, c.m_pIDName);
        SCalibrateOptions options = Options(pSensor);
        m_Host.Script({H::Click("mEquationTab"), H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        const ZUZECalibrationRecord& chosen = options.m_vCalibrations[static_cast<std::size_t>(options.m_nSelected)];
        EXPECT_EQ(m_Host.Text("mEQUnitsEdit"), chosen.PrettyUnits);
        EXPECT_EQ(m_Host.Text("mEQTypeStatic"), ZIDIDataCalibration::GetStaticCalibrationCoefficientNotes(chosen));
        for (uint64_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(Shown(kEquationFieldOutlets[i]), i < c.m_nShown) << i;
            EXPECT_EQ(Shown(kEquationLabelOutlets[i]), i < c.m_nShown) << i;
            // The coefficients are read for the shown fields alone, because the calibration may
            // have no more of them than that.
            if (i < c.m_nShown)
            {
                EXPECT_EQ(m_Host.Text(kEquationFieldOutlets[i]),
                          GTextUtils::RealToCPPString(chosen.Coefficients[i], 7, kFloatStyleGeneral, false));
                EXPECT_EQ(m_Host.Text(kEquationLabelOutlets[i]),
                          ZIDIDataCalibration::GetStaticCalibrationCoefficientNName(chosen, i));
            }
        }
        EXPECT_FALSE(Enabled("mEQApply"));
        EXPECT_FALSE(Enabled("mEQExplanationStatic"));
    }
}

// Apply is enabled by an edit that gives a usable equation. A constant of 0 is fine, but a slope
// of 0 would turn every reading into the same value and is refused, as is text that isn't a
// number. The linear sensor takes any units such as mV, while the thermistor is held to the short
// temperature units.
TEST_F(GCalibrateDlgTest, ApplyWaitsForUnitsAndCoefficientsItCanUse)
{
    ZIDISensor* pLinear = On(1, L"PH");
    ZIDISensor* pThermistor = On(2, L"TMP");
    const struct
    {
        ZIDISensor* m_pSensor;
        const char* m_pOutlet;
        const wchar_t* m_pTyped;
        bool m_bApplicable;
    } cases[] = {
        {pLinear, "mEQK0Edit", L"0", true},     {pLinear, "mEQK1Edit", L"0", false},
        {pLinear, "mEQK1Edit", L"abc", false},  {pLinear, "mEQK1Edit", L"-2.5", true},
        {pLinear, "mEQUnitsEdit", L"mV", true}, {pThermistor, "mEQUnitsEdit", L"°F", true},
        {pThermistor, "mEQUnitsEdit", L"K", true}, {pThermistor, "mEQUnitsEdit", L"degC", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_pOutlet) + " " + GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pTyped));
        SCalibrateOptions options = Options(c.m_pSensor);
        m_Host.Script({H::Click("mEquationTab"), H::Type(c.m_pOutlet, c.m_pTyped),
                       Look(
                           [&]
                           {
                               EXPECT_EQ(Enabled("mEQApply"), c.m_bApplicable);
                               EXPECT_EQ(Enabled("mEQExplanationStatic"), c.m_bApplicable);
                           }),
                       H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        // Unusable units also pull the focus back to their field. A bad coefficient just leaves
        // Apply disabled, so the focus is not checked for it.
        if (!c.m_bApplicable && std::string(c.m_pOutlet) == "mEQUnitsEdit")
        {
            EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control("mEQUnitsEdit"));
        }
    }
}

// Apply can be pressed more than once in one dialog. The first press adds a session calibration
// with 1 and 2, and the second overwrites it with 1 and 3, so the list grows by one entry and not
// by two. After a press the button stays disabled until something is typed again.
TEST_F(GCalibrateDlgTest, ApplyingATypedEquationMakesOneSessionCalibration)
{
    ZIDISensor* pSensor = On(1, L"PH");
    SCalibrateOptions options = Options(pSensor);
    const uint64_t nListBefore = options.m_vCalibrations.size();
    m_Host.Script({H::Click("mEquationTab"), H::Type("mEQK0Edit", L"1"), H::Type("mEQK1Edit", L"2"),
                   H::Click("mEQApply"), Look([&] { EXPECT_FALSE(Enabled("mEQApply")); }),
                   H::Type("mEQK1Edit", L"3"), H::Click("mEQApply"),
                   // The calibrate tab shows the same record's choice.
                   H::Click("mCalibrateTab"),
                   Look(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Control(kPopup).IndexOfSelectedItem(),
                                     static_cast<int32_t>(nListBefore));
                       }),
                   H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    ASSERT_EQ(options.m_vCalibrations.size(), nListBefore + 1);
    // The session entry was appended, so its index equals the list's old size: with 4 entries
    // before, it is number 4, counted from zero.
    EXPECT_EQ(options.m_nSelected, static_cast<int64_t>(nListBefore));
    const ZUZECalibrationRecord& session = options.m_vCalibrations.back();
    EXPECT_EQ(session.IDName, ZIDISensor::kSessionCalibIDName);
    EXPECT_EQ(session.StorageType, kCalibrationStorageUnsaved);
    EXPECT_EQ(session.Coefficients, (std::vector<double>{1.0, 3.0}));
    EXPECT_TRUE(options.m_bChanged);

    // Units of another catalogue calibration take its attributes; units the catalogue lacks are the
    // chosen calibration's, adapted.
    ZIDISensor* pThermistor = On(2, L"TMP");
    ZUZECalibrationRecord fahrenheit;
    // The catalogue's own Fahrenheit entry serves as the reference. Typing °F has to bring over
    // that entry's name and units, while the IDName remains the session's.
    ASSERT_TRUE(ZIDICommon::GetCalibrationRecordByPrettyUnits(pThermistor->m_SensorRecord, &fahrenheit, L"°F", 0,
                                                              kCalibrationStorageSensorMap));
    options = Options(pThermistor);
    m_Host.Script({H::Click("mEquationTab"), H::Type("mEQUnitsEdit", L"°F"), H::Click("mEQApply"), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_EQ(options.m_vCalibrations.back().UserName, fahrenheit.UserName);
    EXPECT_EQ(options.m_vCalibrations.back().PrettyUnits, fahrenheit.PrettyUnits);
    EXPECT_EQ(options.m_vCalibrations.back().IDName, ZIDISensor::kSessionCalibIDName);

    // The record is made anew from the PH sensor, so the equation applied earlier in this test is
    // not in it. The typed mV ends up in the session entry's units.
    options = Options(pSensor);
    m_Host.Script({H::Click("mEquationTab"), H::Type("mEQUnitsEdit", L"mV"), H::Click("mEQApply"), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_EQ(options.m_vCalibrations.back().Units, L"mV");
    EXPECT_EQ(options.m_vCalibrations.back().IDName, ZIDISensor::kSessionCalibIDName);
}

// Not every equation can be fitted from live points. The assertion confirms that this sensor's
// can't, and then the click on the start button has to end in an alert before any live reading is
// requested.
TEST_F(GCalibrateDlgTest, AnEquationThatCannotBeFittedLiveIsRefusedAtTheStart)
{
    ZIDISensor* pCounter = On(3, L"QDC");
    ASSERT_FALSE(pCounter->GetCalibration()->IsLiveCalibrationAllowed());
    SCalibrateOptions options = Options(pCounter);
    m_Host.Script({H::Click(kCalibNow), Look([&] { EXPECT_EQ(m_Host.Text(kCalibNow), Text(L"IDSX_CALIBRATE_NOW")); }),
                   H::Cancel()});
    GDialogs::OSCalibrateDialog(&options);
    EXPECT_EQ(AlertTexts(), (std::vector<cppstring>{Text(L"IDSX_LIVE_CALIBRATION_NOT_SUPPORTED")}));
    EXPECT_EQ(m_pLive->m_nLiveStarts, 0);
}
