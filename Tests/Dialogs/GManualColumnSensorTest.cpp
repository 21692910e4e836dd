// The manual-column dialog over a sensor's column: the sensor's text, identification, live readouts and
// the units chosen from the sensor's conversions, each allowed only while no collection runs.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GManualColumnOptsDlg.h"
#include "Support/StDialogHost.h"

#include <algorithm>

namespace
{
using H = StDialogHost;

// Opens the manual-column dialog on the column of a connected sensor, once with no collection
// running and once with the collecting flag set. The flag lives in the manager, so it is set
// before the dialog opens and cleared in TearDown. The scripted steps check which sensor controls
// are shown and enabled, then choose another unit and toggle the live readout. The record is read
// after OK to see that both changes arrived.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

class GManualColumnSensorTest : public SensorConnectTest
{
protected:
    void TearDown() override
    {
        // The last pass of the loop leaves the flag set, and a failed ASSERT leaves the test
        // early, so it is cleared here, before the base class tears down.
        Manager()->m_bCollecting = false;
        SensorConnectTest::TearDown();
    }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    StDialogHost m_Host;
};

TEST_F(GManualColumnSensorTest, ASensorsColumnShowsItsSensorAndOffersItsUnitsWhileNothingCollects)
{
    ASSERT_TRUE(Connect(0, L"TMP"));
    ZIDISensor* pSensor = SensorOn(0);
    ASSERT_NE(pSensor, nullptr);
    GColumn* pColumn = MainColumn(pSensor);
    ASSERT_NE(pColumn, nullptr);
    const std::vector<cppstring> vUnits = pSensor->GetSupportedUnitConversions();
    // Choosing a different unit takes at least two to choose from.
    ASSERT_GE(vUnits.size(), 2u);

    for (const bool bCollecting : {false, true})
    {
        Manager()->m_bCollecting = bCollecting;
        SManualColumnMultiDlgOptions r = pColumn->GetManualColumnMultiDlgOptions();
        r.m_bEditingExisting = true;
        r.m_Definition.m_vEditedColumnIDs = {pColumn->GetID()};
        ASSERT_TRUE(r.m_Definition.m_bHasSensor);
        // Picks a unit other than the one displayed: entry 1 when the sensor shows the first unit,
        // otherwise entry 0. The check on m_sUnits after the dialog would prove nothing if the
        // same unit were chosen again.
        const auto nOther = static_cast<int32_t>(
            std::find(vUnits.begin(), vUnits.end(), pSensor->GetDisplayedUnits()) == vUnits.begin() ? 1 : 0);
        // After the click on Identify the button must be as it was: still enabled when nothing
        // collects, and not enabled by the click during a collection. The scripted unit choice
        // takes effect even while the list is greyed, so the record is expected to hold the new
        // unit in both passes.
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_SENSOR_TEXT).m_sText, r.m_Definition.m_sSensorDescription);
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_SENSOR_TEXT).m_bHidden);
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_IDENTIFY).m_bHidden);
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_IDENTIFY).m_bEnabled, !bCollecting);
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_LIVE_READOUTS).m_bHidden);
                               // The free text field for units gives way to a list, because a
                               // sensor's units have to come from its supported conversions.
                               EXPECT_TRUE(C(IDC_MANUAL_COLUMN_UNITS).m_bHidden);
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_UNITS_COMBO).m_bHidden);
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_UNITS_COMBO).m_bEnabled, !bCollecting);
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_UNITS_COMBO).NumberOfItems(),
                                         static_cast<int32_t>(vUnits.size()));
                               EXPECT_EQ(C(IDC_MANUAL_COLUMN_UNITS_COMBO).TitleOfSelectedItem(),
                                         pSensor->GetDisplayedUnits());
                               // A sensor's column keeps its data type.
                               EXPECT_FALSE(C(IDC_MANUAL_COLUMN_DATA_TYPE).m_bEnabled);
                           }),
                       H::Click(Name(IDC_MANUAL_COLUMN_IDENTIFY)),
                       H::Call([&](GHeadlessControlStore&)
                               { EXPECT_EQ(C(IDC_MANUAL_COLUMN_IDENTIFY).m_bEnabled, !bCollecting); }),
                       H::Select(Name(IDC_MANUAL_COLUMN_UNITS_COMBO), nOther), H::Click(Name(IDC_MANUAL_COLUMN_LIVE_READOUTS)),
                       H::OK()});
        // Read before the dialog runs, as OK overwrites the value in r. One click must leave the
        // opposite.
        const bool bLiveBefore = r.m_Definition.m_bShowLiveReadout;
        ASSERT_TRUE(GDialogs::OSManualColumnDialog(&r)) << bCollecting;
        EXPECT_EQ(r.m_Definition.m_sUnits, vUnits[static_cast<std::size_t>(nOther)]) << bCollecting;
        EXPECT_TRUE(r.m_Definition.m_bUnitsSet) << bCollecting;
        EXPECT_NE(r.m_Definition.m_bShowLiveReadout, bLiveBefore) << bCollecting;
    }
}
} // namespace
