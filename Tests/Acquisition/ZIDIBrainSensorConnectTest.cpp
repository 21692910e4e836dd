// Connecting sensors to channels, replacing and removing them: refusals, the unsupported-kind warning,
// range switches, catalogue columns, columns taken over and kept, and what removal leaves behind.
#include "Acquisition/SensorConnectTestSupport.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GCalcColumnSource.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensorMap.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "TablesMeters/GUIMeter.h"

#include <cmath>

namespace
{
using ZIDIBrainSensorConnectTest = SensorConnectTest;

// Keeps the range changes a column announces.
class SRangeListener : public GStdObject
{
public:
    SRangeListener() : GStdObject(kStdObjectTypeDataColumn, nullptr) { ++m_nBroadcastEnabled; }
    // Every message gets 0 back, and those other than a range change leave no trace, so the size
    // of m_vRanges counts range changes alone.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // The struct is copied out of the message, so a test can still read it after the call that
        // sent it has returned.
        if (eMessage == GMsg::kSensorRangeChanged)
            m_vRanges.push_back(*static_cast<SSensorRangeChange*>(pData));
        return 0;
    }
    std::vector<SSensorRangeChange> m_vRanges;
};

// A refusal has to be silent: Connect returns false, channel 1 stays empty and the user sees no
// alert.
TEST_F(ZIDIBrainSensorConnectTest, RefusedRequestsChangeNothing)
{
    // m_bCollecting is put into the manager before the attempt and m_pIDName is what Connect is
    // asked for. The second case does not collect, so the empty name alone is the reason for its
    // refusal.
    struct SCase
    {
        const char* m_pWhat;
        bool m_bCollecting;
        const wchar_t* m_pIDName;
    };
    for (const SCase& c : {SCase{"collecting", true, L"TMP"}, SCase{"empty name", false, L""}})
    {
        SCOPED_TRACE(c.m_pWhat);
        Manager()->m_bCollecting = c.m_bCollecting;
        EXPECT_FALSE(Connect(1, c.m_pIDName, 10));
        // Reset on each pass, so that no later step runs with the manager still marked as
        // collecting.
        Manager()->m_bCollecting = false;
        EXPECT_EQ(SensorOn(1), nullptr);
        EXPECT_TRUE(m_vAlerts.empty());
    }
}

// Follows one kind through three attempts: two warnings on channel 1, none on a second try there,
// then one on channel 2.
TEST_F(ZIDIBrainSensorConnectTest, TheUnsupportedKindWarningRepeatsUntilUnpluggedAndOnceAChannel)
{
    // The warning comes back only while the channel still reports a sensor, so channel 1 needs one
    // plugged in before Connect is called.
    m_pSource->PlugIn(1, 10);
    // The user unplugs the sensor while the second warning shows.
    m_Answer = [this](const SAlertRequest&)
    {
        // The request being answered is already in m_vAlerts, so a size of 2 means the second
        // warning is showing. The first answer leaves the sensor plugged in and the warning
        // returns; the second unplugs it and the loop ends at two alerts.
        if (m_vAlerts.size() == 2)
            m_pSource->Unplug(1);
        return 0;
    };
    EXPECT_FALSE(Connect(1, L"USB_TMP"));
    ASSERT_EQ(m_vAlerts.size(), 2U);
    EXPECT_NE(m_vAlerts.front().m_sMessage.find(ZIDISensorMap::GetLocalNameForIDName(L"USB_TMP")),
              cppstring::npos);
    EXPECT_EQ(SensorOn(1), nullptr);

    // This empties only the test's own list. The manager still remembers channel 1, and that is
    // what keeps the next attempt quiet.
    m_vAlerts.clear();
    EXPECT_FALSE(Connect(1, L"USB_TMP"));
    EXPECT_TRUE(m_vAlerts.empty()) << "the same channel is not warned of twice";

    // Nothing is plugged in on channel 2, so its warning shows once and does not repeat.
    EXPECT_FALSE(Connect(2, L"USB_TMP"));
    EXPECT_EQ(m_vAlerts.size(), 1U) << "another channel is warned of, and becomes the remembered one";
    // The memory is a single number, so the warning for channel 2 overwrites the 1 that was held
    // before.
    EXPECT_EQ(Manager()->m_nLastUnsupportedChannel, 2U);
}

TEST_F(ZIDIBrainSensorConnectTest, CancelEndsTheUnsupportedKindWarningOfAChannelThatKeepsReportingTheSensor)
{
    // The sensor stays plugged in for the whole test, so only the answer can end the repetition.
    m_pSource->PlugIn(3, 10);
    // The answer is the index of a button: 1 is the second of the two and cancels, while the 0
    // given in the test above let the warning come back.
    m_Answer = [](const SAlertRequest& request)
    {
        EXPECT_EQ(request.m_vButtons.size(), 2U);
        return 1;
    };
    EXPECT_FALSE(Connect(3, L"USB_TMP"));
    EXPECT_EQ(m_vAlerts.size(), 1U);
    EXPECT_EQ(SensorOn(3), nullptr);
}

// Follows one connection from the sensor through its columns to the table, graph and meter built
// on them. Later checks rely on the order of the column IDs: the measured column first, the
// calculated one second.
TEST_F(ZIDIBrainSensorConnectTest, ACatalogueKindGetsItsColumnsTableGraphAndMeter)
{
    // Cleared beforehand, since otherwise the last check could not tell whether connecting had set
    // the flag.
    Document()->SetDirty(false);
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ZIDISensor* pSensor = SensorOn(1);
    ASSERT_NE(pSensor, nullptr);
    EXPECT_EQ(pSensor->m_nAutoIDValue, 10);
    EXPECT_EQ(LatestColumnNames(), (std::vector<cppstring>{L"Time", L"Temperature", L"Temperature Change"}));
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    ASSERT_EQ(vColumns.size(), 2U);
    GColumn* pMain = Column(vColumns[0]);
    EXPECT_EQ(pMain->GetUnits(), L"°C");
    EXPECT_EQ(pMain->m_sMatchTag, L"Temperature");
    // The three flags are joined in one check: the column belongs to a sensor, is protected, and
    // does not count as the user's.
    EXPECT_TRUE(pMain->m_bSensorColumn && pMain->m_bProtected && !pMain->m_bUserCreated);
    EXPECT_FALSE(pMain->m_bAllowUserDelete);
    EXPECT_EQ(pMain->m_nDataSourceID, m_pSource->GetID());
    // The change column takes no readings from the interface. It is calculated from its sibling,
    // which is why its data source is a GCalcColumnSource and not m_pSource.
    GColumn* pChange = Column(vColumns[1]);
    EXPECT_EQ(pChange->m_sSiblingCalcEquation, L"delta(x)");
    ASSERT_NE(dynamic_cast<GCalcColumnSource*>(pChange->GetDataSourcePtr()), nullptr);

    EXPECT_EQ(Document()->GetDeepOfType(kStdObjectTypePageTable).size(), 1U);
    const std::vector<GUIGraph2D*> vGraphs = Graphs();
    ASSERT_EQ(vGraphs.size(), 1U);
    GUIGraph2D* pGraph = vGraphs.front();
    // Time is looked up by its match tag and not by its name, so a renamed time column would still
    // be found.
    EXPECT_EQ(pGraph->GetBaseColumnID(), Latest()->GetColumnIDByMatchTag(GColumn::k_sIdentifierTime));
    EXPECT_EQ(pGraph->GetTraceColumnIDs(false), vColumns);
    // The second trace widens the catalogue's range of the first.
    EXPECT_DOUBLE_EQ(pGraph->m_fLeftMin, -20);
    EXPECT_DOUBLE_EQ(pGraph->m_fLeftMax, 120);
    EXPECT_TRUE(pGraph->m_bAutoCreated);
    const std::vector<uint64_t> vThermometers = Document()->GetDeepOfType(kStdObjectTypePageThermometer);
    // Two temperature columns give one thermometer, and it shows the measured column, not the
    // change.
    ASSERT_EQ(vThermometers.size(), 1U);
    EXPECT_EQ(dynamic_cast<GUIMeter*>(GStdObject::GetStdObjectPtr(vThermometers[0]))->m_nColumnID,
              vColumns[0]);
    EXPECT_FALSE(Document()->m_bDirty) << "connecting leaves the dirty flag as it was";
}

// Reading a document holds back the columns and the page objects but not the sensor itself, which
// is still put on its channel.
TEST_F(ZIDIBrainSensorConnectTest, WhileADocumentIsReadASensorGetsNoColumns)
{
    Manager()->Message(GMsg::kDocumentLoadingBegins, nullptr);
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    // Sent before the checks, so they also show that the end of reading does not add the missing
    // columns by itself.
    Manager()->Message(GMsg::kDocumentLoadingEnds, nullptr);
    ASSERT_NE(SensorOn(1), nullptr);
    EXPECT_TRUE(SensorOn(1)->GetSensorColumnIDs().empty());
    EXPECT_TRUE(Graphs().empty());
}

// A repeated report of the same kind must not rebuild anything, or the user would lose the column
// and the calibration in use.
TEST_F(ZIDIBrainSensorConnectTest, TheSameKindAgainKeepsTheSensorItsColumnsAndCalibration)
{
    ASSERT_TRUE(Connect(1, L"CON", 23));
    ZIDISensor* pFirst = SensorOn(1);
    const std::vector<uint64_t> vColumns = pFirst->GetSensorColumnIDs();
    // The first pass repeats 23 and the second reports 12. m_nAutoIDValue follows the report (23,
    // then 12), while the calibration stays at 23 in both passes and no question is asked.
    for (int32_t nAutoID : {23, 12})
    {
        SCOPED_TRACE(nAutoID);
        ASSERT_TRUE(Connect(1, L"CON", nAutoID));
        EXPECT_EQ(SensorOn(1), pFirst);
        EXPECT_EQ(pFirst->GetSensorColumnIDs(), vColumns);
        EXPECT_EQ(pFirst->GetCalibrationIDValue(), 23);
        EXPECT_EQ(pFirst->m_nAutoIDValue, nAutoID);
    }
    EXPECT_TRUE(m_vAlerts.empty());
}

// Going from 23 to 24 for the same kind asks the user, unlike the change from 23 to 12 above.
// Answer 0 keeps the sensor at 23; answer 1 replaces it with one at 24.
TEST_F(ZIDIBrainSensorConnectTest, ARangeSwitchIsSettledByTheUser)
{
    // m_nAnswer is what the alert returns; the other two fields are what must follow from it, the
    // calibration being the one in force afterwards.
    struct SCase
    {
        const char* m_pWhat;
        int m_nAnswer;
        bool m_bReplaced;
        int32_t m_nCalibration;
    };
    for (const SCase& c :
         {SCase{"the switch set back", 0, false, 23}, SCase{"the sensor's setting", 1, true, 24}})
    {
        SCOPED_TRACE(c.m_pWhat);
        m_pSource->PlugIn(1, 23);
        ASSERT_TRUE(Connect(1, L"CON", 23));
        ZIDISensor* pOld = SensorOn(1);
        // A replacement may be allocated where the old sensor stood: the ID tells them apart.
        const uint64_t nOldID = pOld->GetID();
        // The column is fetched once and used to the end of the pass, because it stays in place
        // even when its sensor is replaced.
        GColumn* pColumn = MainColumn(pOld);
        SRangeListener listener;
        pColumn->RegisterListener(listener.GetID());
        // The switch now reads 24; setting it back makes the channel read 23 again.
        m_pSource->PlugIn(1, 24);
        m_Answer = [&](const SAlertRequest& request)
        {
            EXPECT_EQ(request.m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_CHANGE_SENSOR_SETTING"));
            // Only answer 0 puts 23 back. With answer 1 the channel goes on reading 24, which is
            // the calibration the new sensor then gets.
            if (c.m_nAnswer == 0)
                m_pSource->PlugIn(1, 23);
            return c.m_nAnswer;
        };
        ASSERT_TRUE(Connect(1, L"CON", 24));
        // The handler holds references to locals of this pass, so it is dropped before they go out
        // of scope.
        m_Answer = nullptr;
        EXPECT_EQ(m_vAlerts.size(), 1U);
        EXPECT_EQ(SensorOn(1)->GetID() != nOldID, c.m_bReplaced);
        EXPECT_EQ(SensorOn(1)->GetCalibrationIDValue(), c.m_nCalibration);
        // A sensor that is kept announces nothing. A replacement announces exactly one change,
        // from a maximum of 200 to one of 2000.
        ASSERT_EQ(listener.m_vRanges.size(), c.m_bReplaced ? 1U : 0U);
        if (c.m_bReplaced)
        {
            EXPECT_DOUBLE_EQ(listener.m_vRanges[0].m_fOldMax, 200);
            EXPECT_DOUBLE_EQ(listener.m_vRanges[0].m_fNewMax, 2000);
            EXPECT_EQ(listener.m_vRanges[0].m_nColumnID, pColumn->GetID());
        }
        // The listener is a local object and ends with the pass, so the column has to forget its
        // ID first.
        pColumn->RemoveListener(listener.GetID());
        m_vAlerts.clear();
        // Empties channel 1, so that the next case connects a new sensor at 23 and does not meet
        // the one left by this case.
        Manager()->RemoveSensorFromChannel(m_pSource->GetID(), 1, true, false);
    }
}

// The column's name and short name serve as markers: they turn up on the new sensor's column only
// if the old one was carried over. Same units are enough for that, and so is data in the column;
// an empty column in other units is not carried.
TEST_F(ZIDIBrainSensorConnectTest, KeepColumnsCarriesTheReplacedColumnOver)
{
    struct SCase
    {
        const char* m_pWhat;
        const wchar_t* m_pNewKind;
        bool m_bData;
        bool m_bCarried;
    };
    for (const SCase& c :
         {SCase{"same units, empty", L"STMP", false, true}, SCase{"other units, empty", L"VP", false, false},
          SCase{"other units, with data", L"VP", true, true}})
    {
        SCOPED_TRACE(c.m_pWhat);
        ASSERT_TRUE(Connect(1, L"TMP", 10));
        GColumn* pOld = MainColumn(SensorOn(1));
        // A single cell is enough to make the column count as holding data.
        if (c.m_bData)
            pOld->AddValueCell(21.5);
        pOld->SetName(L"Bath", true);
        pOld->SetShortName(L"B");
        const SColor color = pOld->m_Color;
        // The last argument asks for the columns to be kept. Without it this would be a plain
        // replacement.
        ASSERT_TRUE(Connect(1, c.m_pNewKind, 0, true));
        GColumn* pNew = MainColumn(SensorOn(1));
        ASSERT_NE(pNew, nullptr);
        // Comparing the equality with m_bCarried lets one line serve both outcomes: the name must
        // match when carried and must differ when not.
        EXPECT_EQ(pNew->GetName() == L"Bath", c.m_bCarried);
        EXPECT_EQ(pNew->GetShortName() == L"B", c.m_bCarried);
        // Data in other units goes to a stored run before the new sensor starts.
        EXPECT_EQ(pNew->GetNumberOfCellsExcludingTrailingEmptiesOrNANs(), 0U);
        // Two children are the stored run and the latest one; one child means that no run had to
        // be stored.
        EXPECT_EQ(World()->GetChildPtrList().size(), c.m_bData ? 2U : 1U);
        // The colour is compared only for the carried empty column, which is the TMP to STMP case.
        if (c.m_bCarried && !c.m_bData)
        {
            EXPECT_TRUE(pNew->m_Color == color);
        }
        // The cases share one document, so sensors and leftover columns go. Otherwise the next TMP
        // could take over a column already named Bath.
        Manager()->RemoveAllSensors(0);
        // There may be no latest data set after the removal, hence the empty list. The loop runs
        // over its own list of IDs, so deleting columns does not disturb it.
        for (uint64_t nID : Latest() != nullptr ? Latest()->GetColumnIDs(true) : std::vector<uint64_t>())
            GStdObject::DeleteObject(Latest(), nID);
    }
}

// Follows one column through three states: owned by a sensor, waiting without one, and owned by a
// new sensor of the same kind.
TEST_F(ZIDIBrainSensorConnectTest, AnUnpluggedSensorsColumnWaitsAndIsTakenOverWithItsUnits)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ZIDISensor* pSensor = SensorOn(1);
    GColumn* pMain = MainColumn(pSensor);
    // The value is what makes the column outlive its sensor; an empty one would be deleted.
    pMain->AddValueCell(20);
    // The column shows Fahrenheit when the sensor goes.
    pSensor->SwitchDisplayedUnits(QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"));
    // The ID is noted before the removal, so the column can be looked up afterwards without
    // relying on the old pointer.
    const uint64_t nMainID = pMain->GetID();
    Manager()->RemoveSensorFromChannel(m_pSource->GetID(), 1, false, false);
    EXPECT_EQ(SensorOn(1), nullptr);
    ASSERT_EQ(Column(nMainID), pMain) << "a column with data stays";
    // While it waits, the column is marked with the kind it came from, and the user may delete it,
    // which is not allowed while a sensor feeds it.
    EXPECT_TRUE(pMain->m_bHasFormerSensor);
    EXPECT_FALSE(pMain->m_bSensorColumn);
    EXPECT_TRUE(pMain->m_bAllowUserDelete);
    EXPECT_EQ(pMain->m_sFormerSensorIDName, L"TMP");

    // The new sensor is on channel 2 and the old one was on channel 1, so the takeover does not
    // depend on the channel.
    ASSERT_TRUE(Connect(2, L"TMP", 10));
    ZIDISensor* pNew = SensorOn(2);
    EXPECT_EQ(MainColumn(pNew), pMain);
    EXPECT_FALSE(pMain->m_bHasFormerSensor);
    EXPECT_TRUE(pMain->m_bSensorColumn);
    // TMP starts out in °C, so Fahrenheit here can only have come from the column taken over.
    EXPECT_EQ(pNew->GetDisplayedUnits(),
              QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"));
}

// The pulser's column decides for the whole data set where point protectors show, so it is named
// in each column and not only in its own.
TEST_F(ZIDIBrainSensorConnectTest, AHeatPulserGivesEveryColumnItsPointProtectors)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    // Connected second on purpose: the temperature columns exist already and have to be updated,
    // not just created with the right settings.
    ASSERT_TRUE(Connect(2, L"HP", 46));
    const uint64_t nPulser = MainColumn(SensorOn(2))->GetID();
    for (uint64_t nID : Latest()->GetColumnIDs(true))
    {
        EXPECT_TRUE(Column(nID)->m_bDisplayPPFromColumn);
        EXPECT_EQ(Column(nID)->m_nDisplayPPColumnID, nPulser);
    }
    for (GUIGraph2D* pGraph : Graphs())
        EXPECT_TRUE(pGraph->m_bShowPointProtectors);
}

// One sensor has data and the other none, so the two removals take different paths: the force
// reading is moved to a stored run, while the empty voltage column is simply deleted.
TEST_F(ZIDIBrainSensorConnectTest, RemovalKeepsDataColumnsAndUndoesWhatTheSensorBrought)
{
    ASSERT_TRUE(Connect(1, L"VP", 2));
    ASSERT_TRUE(Connect(2, L"DFS", 26));
    EXPECT_TRUE(Document()->m_bShowZeroOnToolbar);
    EXPECT_TRUE(Document()->m_bShowDataMarkOnToolbar);
    ZIDISensor* pForce = SensorOn(2);
    // The trigger is set by hand on both the sensor and the collection record, so that removal has
    // something to undo.
    pForce->m_bIsTrigger = true;
    Manager()->GetCollectionRecord(true)->m_bTriggerEnabled = true;
    MainColumn(pForce)->AddValueCell(1.5);
    // Both IDs are taken now, because the columns are gone by the time they are checked.
    const uint64_t nForceColumn = MainColumn(pForce)->GetID();
    const uint64_t nVoltColumn = MainColumn(SensorOn(1))->GetID();

    EXPECT_TRUE(Manager()->UserRemoveSensor(m_pSource->GetID(), 2));
    EXPECT_FALSE(Manager()->GetCollectionRecord(true)->m_bTriggerEnabled);
    // NaN stands for no trigger value. It is unequal even to itself, so it has to be tested with
    // isnan.
    EXPECT_TRUE(std::isnan(Manager()->GetTriggerPtr()->m_fTriggerValue));
    EXPECT_FALSE(Document()->m_bShowDataMarkOnToolbar);
    EXPECT_TRUE(Document()->m_bShowZeroOnToolbar) << "the voltage probe still asks for it";
    // The data went into a stored run first, so the emptied column goes.
    EXPECT_EQ(Column(nForceColumn), nullptr);
    // Counts the cells in every data set but the latest. The one cell expected is the 1.5 added
    // above, which shows that the reading was moved and not lost.
    std::size_t nStoredCells = 0;
    for (GStdObject* pChild : World()->GetChildPtrList())
        if (auto* pSet = dynamic_cast<GDataSet*>(pChild); pSet != nullptr && pSet != Latest())
            for (uint64_t nID : pSet->GetColumnIDs(true))
                nStoredCells += Column(nID)->GetNumberOfCellsExcludingTrailingEmptiesOrNANs();
    EXPECT_EQ(nStoredCells, 1U);
    EXPECT_EQ(Manager()->m_vRemovedChannels.size(), 1U) << "an identified sensor's channel is remembered";

    EXPECT_TRUE(Manager()->UserRemoveSensor(m_pSource->GetID(), 1));
    EXPECT_EQ(Column(nVoltColumn), nullptr) << "an empty column is deleted";
    // With both sensors gone nothing asks for the zero button any more, so the flag falls only
    // now.
    EXPECT_FALSE(Document()->m_bShowZeroOnToolbar);
    EXPECT_FALSE(Manager()->UserRemoveSensor(m_pSource->GetID(), 1)) << "an empty channel";
}

// The calibration holds its own copy of the column name. It is checked for a new sensor, after a
// rename, and for a sensor that has no column yet.
TEST_F(ZIDIBrainSensorConnectTest, ACalibrationGoesByTheNameItsColumnCarries)
{
    // Reads the name afresh on each call, so it also sees changes made in between. The channel
    // must hold a sensor, since the pointer is not checked.
    auto CalibrationColumnName = [this](uint64_t nChannel)
    { return SensorOn(nChannel)->GetCalibration()->GetCalibrationRecord().ColumnName; };
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    EXPECT_EQ(CalibrationColumnName(1), MainColumn(SensorOn(1))->GetName());
    // Renamed by the user, then reported again: the sensor stays and takes the new name.
    MainColumn(SensorOn(1))->SetName(L"Bath", true);
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    EXPECT_EQ(CalibrationColumnName(1), L"Bath");
    ASSERT_TRUE(Connect(2, L"STMP", 11));
    EXPECT_EQ(CalibrationColumnName(2), MainColumn(SensorOn(2))->GetName());
    // While a document is read there is no column yet: the catalogue's name stays.
    Manager()->m_bQuietSensorChange = true;
    ASSERT_TRUE(Connect(3, L"VP", 2));
    Manager()->m_bQuietSensorChange = false;
    ZUZESensorRecord record;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"VP", &record));
    // The expected name is built from the catalogue record with calibration 2, the same value that
    // Connect was given.
    EXPECT_EQ(CalibrationColumnName(3), ZIDICommon::GetDefaultCalibrationRecord(record, 2).ColumnName);
}

// The order matters: the sensor is connected without columns, then gets its wavelength and name
// patterns, and only then its columns, because the name is made when the column is.
TEST_F(ZIDIBrainSensorConnectTest, ASpectrometerWavelengthSensorsNewColumnIsNamedAfterItsWavelength)
{
    auto* pSpectrometer = new ZIDISpectrometerSource();
    dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer))
        ->AddNewSource(pSpectrometer);
    // Connected while a document is read, the sensor gets its wavelength before its columns.
    Manager()->m_bQuietSensorChange = true;
    ASSERT_TRUE(Connect(1, L"SPEC_ABS_WAVE", 0, false, pSpectrometer));
    Manager()->m_bQuietSensorChange = false;
    ZIDISensor* pSensor = SensorOn(1, pSpectrometer);
    pSensor->m_fWavelength = 450;
    // Every calibration gets the pattern, so the result does not depend on which of them the
    // sensor uses.
    for (ZUZECalibrationRecord& cal : pSensor->m_SensorRecord.Calibrations)
    {
        cal.ColumnName = L"Absorbance @ %WAVELENGTH% nm";
        cal.ShortColumnName = L"A%WAVELENGTH%";
    }
    // At a wavelength of 450 the pattern gives a name with \"Absorbance @ 450\" in it and a short
    // name with \"A450\".
    Manager()->AddColumnsForSensor(pSensor, true, false, true);
    ASSERT_NE(MainColumn(pSensor), nullptr);
    EXPECT_NE(MainColumn(pSensor)->GetName().find(L"Absorbance @ 450"), cppstring::npos)
        << "not the catalogue calibration's name";
    EXPECT_NE(MainColumn(pSensor)->GetShortName().find(L"A450"), cppstring::npos);
    // A column taken over is not named after the wavelength again.
    MainColumn(pSensor)->SetName(L"Sample", true);
    // The second argument is false this time and the column made above is taken over. Had the
    // pattern been applied again, 450 would be back in the name.
    Manager()->AddColumnsForSensor(pSensor, false, false, true);
    EXPECT_EQ(MainColumn(pSensor)->GetName().find(L"450"), cppstring::npos);
}

// The units are first made on another interface, so that a change of link is visible when a sensor
// is connected to m_pSource.
TEST_F(ZIDIBrainSensorConnectTest, AControlUnitIsHookedUpToItsSensorsInterfaceAndGoesWithTheSensor)
{
    // Answers every modal dialog with 0, so none can hold up the test. The handler is shared
    // beyond this test and is taken out again at the end.
    GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) -> long { return 0; });
    // Collects the units anew on each call, because they disappear during the test and an older
    // list would hold dead pointers.
    auto Units = []
    {
        std::vector<GMBLSWBSource*> vUnits;
        for (GStdObject* pChild : GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer)
                                      ->GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB))
            vUnits.push_back(dynamic_cast<GMBLSWBSource*>(pChild));
        return vUnits;
    };
    ZIDISimulatedSource* pOther = AddSource();
    // Makes one unit for channel 2 and one for channel 3, in that order, which is the order
    // Units() returns them in.
    Manager()->UserDigitalOut(pOther->GetID(), 2);
    Manager()->UserDigitalOut(pOther->GetID(), 3);
    ASSERT_EQ(Units().size(), 2U);
    ASSERT_EQ(Units()[0]->m_nLinkedSourceID, pOther->GetID());

    ASSERT_TRUE(Connect(2, L"SWB"));
    // Only the unit whose channel matches the sensor's moves to m_pSource; the one for channel 3
    // stays with the other interface.
    EXPECT_EQ(Units()[0]->m_nLinkedSourceID, m_pSource->GetID());
    EXPECT_EQ(Units()[1]->m_nLinkedSourceID, pOther->GetID());

    // Only the unit of the channel goes, and with a sensor of any kind.
    ASSERT_TRUE(Manager()->UserRemoveSensor(m_pSource->GetID(), 2));
    ASSERT_EQ(Units().size(), 1U);
    EXPECT_EQ(Units()[0]->m_Trigger.m_nChannelIndex, 3U);
    ASSERT_TRUE(Connect(3, L"VP", 2));
    // A voltage probe has nothing to do with the unit, yet its removal from channel 3 takes the
    // remaining one away.
    Manager()->RemoveSensorFromChannel(m_pSource->GetID(), 3, false, false);
    EXPECT_TRUE(Units().empty());
    GDialogResponder::SetModalDialogHandler(nullptr);
}

// With its last sensor gone the document must not be left bare: the old data set is deleted and a
// new one with a graph takes its place.
TEST_F(ZIDIBrainSensorConnectTest, RemovingTheLastEmptySensorLeavesADefaultDataSetWithItsGraph)
{
    ASSERT_TRUE(Connect(1, L"VP", 2));
    // Only the ID is kept, since the data set itself is deleted by the next call.
    const uint64_t nLatest = Latest()->GetID();
    Manager()->RemoveSensorFromChannel(m_pSource->GetID(), 1, false, false);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nLatest), nullptr);
    ASSERT_EQ(World()->GetDeletableDataSetNames(true).size(), 1U);
    const std::vector<GUIGraph2D*> vGraphs = Graphs();
    ASSERT_FALSE(vGraphs.empty());
    GUIGraph2D* pGraph = vGraphs.back();
    // The default graph is ready for use: it has one trace and a base column that exists.
    ASSERT_EQ(pGraph->GetTraceColumnIDs(false).size(), 1U);
    EXPECT_NE(Column(pGraph->GetBaseColumnID()), nullptr);
}

// Removing a sensor normally deletes its empty column. A replacement of the same family spares it,
// so the new sensor can continue in it, even though Connect was not asked to keep columns.
TEST_F(ZIDIBrainSensorConnectTest, ASameFamilyReplacementKeepsEvenEmptyColumns)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    const uint64_t nColumn = MainColumn(SensorOn(1))->GetID();
    ASSERT_TRUE(Connect(1, L"STMP", 11));
    EXPECT_EQ(MainColumn(SensorOn(1))->GetID(), nColumn) << "the orphaned column is taken over";
    EXPECT_EQ(SensorOn(1)->m_SensorRecord.IDName, L"STMP");
}

// The counterpart of the removal test above: the same empty voltage column is now kept and marked
// as waiting, because nothing may be deleted automatically.
TEST_F(ZIDIBrainSensorConnectTest, WithAutomaticBehaviourOffEmptyColumnsWait)
{
    ASSERT_TRUE(Connect(1, L"VP", 2));
    const uint64_t nColumn = MainColumn(SensorOn(1))->GetID();
    Prefs()->m_bAutomaticOpenedFileEnabled = false;
    Document()->m_bStartupReadOnly = false;
    Document()->m_bForceAutomatic = false;
    // Checks the premise. If automatic behaviour were still on, the column would be deleted and
    // the checks below would fail for a misleading reason.
    ASSERT_FALSE(Document()->IsAutomaticEnabled());
    Manager()->RemoveSensorFromChannel(m_pSource->GetID(), 1, false, false);
    ASSERT_NE(Column(nColumn), nullptr);
    EXPECT_TRUE(Column(nColumn)->m_bHasFormerSensor);
}
} // namespace
