// Keeps in the event modes, event markers on a running collection, and the temperature and unit switches.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Acquisition/SSensorUnitsChange.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StTraceCapture.h"

#include <cmath>

namespace
{
class ZIDIBrainKeepTest : public SensorConnectTest
{
protected:
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        Manager()->StopAverageDataTimer();
        Manager()->m_bCollecting = false;
        SensorConnectTest::TearDown();
    }
    static GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }

    // A voltage probe whose live value is 2.5, in a collection of the mode with its primary columns.
    GColumn* CollectWithProbe(EUserCollectMode eMode)
    {
        // The mode, and the entry columns of the record if a test uses them, have to be set before
        // the probe connects, because the columns they call for are expected to exist when this
        // returns. The collecting flag is set by hand at the end; no collection is started through
        // the manager.
        Record()->m_eUserCollectMode = eMode;
        EXPECT_TRUE(Connect(1, L"VP", 2));
        GColumn* pProbe = MainColumn(SensorOn(1));
        pProbe->SetLiveDataValue(2.5);
        Manager()->m_bCollecting = true;
        return pProbe;
    }
    // Answers the events-with-entry dialog with the values (Cancel without any), keeping its record.
    void AnswerEntries(std::vector<cppstring> vValues)
    {
        // The values are captured by copy because the handler outlives this call. It takes
        // whatever modal dialog opens for the entry dialog, so a test that uses it must not open
        // another kind.
        GDialogResponder::SetModalDialogHandler(
            [this, vValues](const SModalDialogRequest& request) -> long
            {
                auto* pRecord = static_cast<SEventEntryOptions*>(request.m_pRecord);
                // Copied before the values go in, so m_vShown holds the dialog as the manager
                // filled it.
                m_vShown.push_back(*pRecord);
                if (vValues.empty())
                    return 0;
                for (std::size_t i = 0; i < vValues.size(); ++i)
                    pRecord->m_vValues[i] = vValues[i];
                return 1;
            });
    }
    std::vector<SEventEntryOptions> m_vShown;
};

// A name of 19 characters gives way to the short name, one of 18 is shown in full, and a long name
// without a short one is shown as it is. The dialog is cancelled, as only its labels matter here.
TEST_F(ZIDIBrainKeepTest, EntryLabelsTakeTheShortNameOnlyForLongNames)
{
    struct SCase
    {
        const wchar_t* m_pName;
        const wchar_t* m_pShort;
        const wchar_t* m_pShown;
    };
    // The table holds pointers into these strings, so they have to outlive it.
    const cppstring s18(18, L'n');
    const cppstring s19(19, L'n');
    Record()->m_nNumEWEColumns = 3;
    const SCase cases[] = {{s19.c_str(), L"Short", L"Short"},
                           {s18.c_str(), L"Short", s18.c_str()},
                           {s19.c_str(), L"", s19.c_str()}};
    for (unsigned long i = 0; i < 3; ++i)
    {
        cppstring sName = cases[i].m_pName;
        // The first letter becomes A, B or C, which makes the three column names different without
        // changing their length.
        sName[0] = static_cast<wchar_t>(L'A' + i);
        Record()->SetEWEColumnHeader(i, SColumnHeader{sName, cases[i].m_pShort, L"mL"});
    }
    CollectWithProbe(kUserCollectModeEventsWithEntry);
    AnswerEntries({});
    Manager()->KeepValue();
    ASSERT_EQ(m_vShown.size(), 1U);
    EXPECT_EQ(m_vShown[0].m_nNumColumns, 3U);
    for (unsigned long i = 0; i < 3; ++i)
    {
        cppstring sShown = cases[i].m_pShown;
        if (sShown != L"Short")
            sShown[0] = static_cast<wchar_t>(L'A' + i);
        EXPECT_EQ(m_vShown[0].m_vNames[i], sShown) << i;
        EXPECT_EQ(m_vShown[0].m_vUnits[i], L"mL");
    }
}

TEST_F(ZIDIBrainKeepTest, TypedEntriesGoIntoTheirColumnsAsNumbersOrTexts)
{
    Record()->m_nNumEWEColumns = 2;
    Record()->SetEWEColumnHeader(0, SColumnHeader{L"Volume", L"V", L"mL"});
    Record()->SetEWEColumnHeader(1, SColumnHeader{L"Label", L"L", L""});
    GColumn* pProbe = CollectWithProbe(kUserCollectModeEventsWithEntry);
    GColumn* pVolume = Latest()->GetColumn(cppstring(L"Volume"));
    GColumn* pLabel = Latest()->GetColumn(cppstring(L"Label"));
    ASSERT_NE(pVolume, nullptr);
    ASSERT_NE(pLabel, nullptr);
    // The same typed 12.5 goes into both columns, so this data type alone decides that one cell
    // holds a number and the other a text.
    pLabel->SetDataType(kColumnDataTypeText);
    Document()->SetDirty(false);

    AnswerEntries({L"12.5", L"12.5"});
    Manager()->KeepValue();
    EXPECT_DOUBLE_EQ(pVolume->GetCell(0).m_fValue, 12.5);
    EXPECT_DOUBLE_EQ(pVolume->m_fLiveValue, 12.5);
    EXPECT_EQ(pLabel->GetCell(0).GetText(), L"12.5") << "a text column keeps even a number as text";
    EXPECT_DOUBLE_EQ(pProbe->GetCell(0).m_fValue, 2.5) << "the sensor's live value in the same row";
    EXPECT_TRUE(Document()->m_bDirty);

    // A number column takes letters too: the row is kept with a text cell, which does not count as
    // a valid value.
    AnswerEntries({L"much", L"x"});
    Manager()->KeepValue();
    EXPECT_EQ(pVolume->GetCell(1).GetText(), L"much");
    EXPECT_FALSE(pVolume->IsCellValidValue(1)) << "letters make a text cell";
    EXPECT_EQ(pProbe->GetNumCells(), 2U);

    Document()->SetDirty(false);
    AnswerEntries({});
    Manager()->KeepValue();
    EXPECT_EQ(pVolume->GetNumCells(), 2U) << "Cancel writes nothing";
    EXPECT_EQ(pProbe->GetNumCells(), 2U);
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_FALSE(m_pSource->m_bDiscardCollectedData) << "the sources resume after a cancelled keep";
}

// Each keep adds a row to both columns: the row number counts from 1 and the probe repeats its
// live 2.5, as no new value comes in between. Once the collecting flag is off, KeepValue leaves
// the rows alone.
TEST_F(ZIDIBrainKeepTest, SelectedEventsAreNumberedAndGetTheSensorsLiveValues)
{
    GColumn* pProbe = CollectWithProbe(kUserCollectModeSelectedEvents);
    GColumn* pRow = Latest()->GetColumn(Latest()->GetRowIndexColumnID());
    ASSERT_NE(pRow, nullptr);
    for (int i = 0; i < 3; ++i)
        Manager()->KeepValue();
    EXPECT_EQ(pRow->GetValidCellVector(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(pProbe->GetValidCellVector(), (std::vector<double>{2.5, 2.5, 2.5}));
    EXPECT_TRUE(m_pSource->m_bEWELiveValuesEnabled);

    Manager()->m_bCollecting = false;
    Manager()->KeepValue();
    EXPECT_EQ(pRow->GetNumCells(), 3U) << "no keep without a collection";
}

TEST_F(ZIDIBrainKeepTest, AnAveragedKeepWaitsForItsTicks)
{
    // Makes the averaging last 3 seconds, thus 3 ticks, whatever the strings file says. It has to
    // be in place before the keep starts the averaging.
    StResourceText length(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS", cppstring(L"3"));
    Record()->m_bSEAverageData = true;
    CollectWithProbe(kUserCollectModeSelectedEvents);
    GColumn* pRow = Latest()->GetColumn(Latest()->GetRowIndexColumnID());
    Manager()->UserKeepLastValue();
    ASSERT_NE(Manager()->m_pAveragingProgress, nullptr);
    EXPECT_EQ(Manager()->m_pAveragingProgress->m_nMaxValue, 3U);
    EXPECT_TRUE(Manager()->m_bAveraging);
    // The ticks come from the test, not from the timer.
    Manager()->m_AveragingTimer.OSStopTimer();
    for (int nTick = 1; nTick <= 3; ++nTick)
    {
        // Checked before each tick: the row is still missing after two of them and is written by
        // the third, which also ends the averaging and removes the progress.
        EXPECT_EQ(pRow->GetNumCells(), 0U) << nTick;
        Manager()->DoAverageDataTimer();
    }
    EXPECT_EQ(pRow->GetNumCells(), 1U);
    EXPECT_FALSE(Manager()->m_bAveraging);
    EXPECT_EQ(Manager()->m_pAveragingProgress, nullptr);
}

TEST_F(ZIDIBrainKeepTest, AnEventMarkerLandsAtTheClosestTimeOfTheRunningCollection)
{
    CollectWithProbe(kUserCollectModeTimeBased);
    GColumn* pTime = Latest()->GetColumn(Latest()->GetColumnIDByMatchTag(GColumn::k_sIdentifierTime));
    ASSERT_NE(pTime, nullptr);
    for (double fTime : {0.0, 0.5, 1.0, 1.5})
        pTime->AddValueCell(fTime);
    // With the start at 10000 ms, stamp 11020 is 1.02 s into the run; the closest of 0, 0.5, 1 and
    // 1.5 is 1.0, row 2. Stamp 9000 lies before the start and takes row 0, and 99000 gives 89 s,
    // past the last time, so row 3.
    Manager()->m_nCollectionStartStamp = 10000;
    const GMetadataObject& metadata = Latest()->GetMetadata();
    struct SCase
    {
        uint64_t m_nStamp;
        uint64_t m_nRow;
    };
    // A time before the first is the collection's start; one past the last goes to the last row.
    for (const SCase& c : {SCase{11020, 2}, SCase{9000, 0}, SCase{99000, 3}})
    {
        SCOPED_TRACE(c.m_nStamp);
        const uint64_t nBefore = metadata.GetNumberOfMetadataElements();
        Manager()->m_bCollecting = true;
        Manager()->AddEventMarkerToCurrentTime(c.m_nStamp);
        EXPECT_EQ(metadata.GetNumberOfMetadataElements(), nBefore + 1);
        EXPECT_TRUE(metadata.DoesElementMarkerExist(c.m_nRow));
    }
    Manager()->m_bCollecting = false;
    const uint64_t nAll = metadata.GetNumberOfMetadataElements();
    Manager()->AddEventMarkerToCurrentTime(10500);
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), nAll) << "no marker without a collection";
}

TEST_F(ZIDIBrainKeepTest, TheTemperatureSwitch)
{
    const cppstring sC = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    const cppstring sF = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    const cppstring sK = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    struct SCase
    {
        const char* m_pWhat;
        std::vector<cppstring> m_vUnits;
        int32_t m_nCurrent;
        int32_t m_nNext;
        std::vector<cppstring> m_vAfter;
    };
    // The setting reads 1 for mixed units, 2 for Celsius, 3 for Fahrenheit and 4 for Kelvin.
    // Celsius switches to Fahrenheit; mixed units and Kelvin both go to Celsius, so the columns
    // agree afterwards.
    const SCase cases[] = {{"Celsius", {sC, sC}, 2, 3, {sF, sF}},
                           {"mixed", {sC, sF}, 1, 2, {sC, sC}},
                           {"Kelvin", {sK}, 4, 2, {sC}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        GDataSet* pSet = World()->AddNewDataSet();
        std::vector<GColumn*> vColumns;
        for (const cppstring& sUnits : c.m_vUnits)
        {
            GColumn* pColumn = pSet->AddNewColumn(L"T");
            pColumn->SetUnits(sUnits);
            pColumn->AddValueCell(sUnits == sK ? 300 : 100);
            vColumns.push_back(pColumn);
        }
        EXPECT_EQ(Manager()->GetCurrentTemperatureSetting(), c.m_nCurrent);
        EXPECT_EQ(Manager()->GetExpectedTemperatureSetting(), c.m_nNext);
        EXPECT_EQ(Manager()->Message(GMsg::kSwitchTemperatureUnits, nullptr), 0);
        for (std::size_t i = 0; i < vColumns.size(); ++i)
            EXPECT_EQ(vColumns[i]->GetUnits(), c.m_vAfter[i]) << i;
        // The cells are converted along with the unit: 100 * 9 / 5 + 32 = 212.
        if (c.m_vUnits.front() == sC && c.m_vAfter.front() == sF)
        {
            EXPECT_NEAR(vColumns[0]->GetCell(0).m_fValue, 212, 1e-9);
        }
        // Of the mixed pair only the second column is in Fahrenheit; its 100 becomes 68 * 5 / 9,
        // about 37.78.
        if (c.m_vUnits.size() > 1 && c.m_vUnits[1] == sF)
        {
            EXPECT_NEAR(vColumns[1]->GetCell(0).m_fValue, 100.0 * 0 + (100 - 32) * 5.0 / 9, 1e-9);
        }
        // The setting is worked out from the temperature columns that exist, so a set left behind
        // would change the next case and the check for 0 at the end.
        GStdObject::DeleteObject(World(), pSet->GetID());
    }
    StTraceCapture traces;
    EXPECT_EQ(Manager()->GetCurrentTemperatureSetting(), 0);
    // With no temperature column left the setting is 0, from which there is nothing to switch to,
    // and the call says so in the trace.
    Manager()->ChangeThermometerUnits();
    EXPECT_NE(traces.Text().find(L"Unexpected temperature setting"), cppstring::npos);
}

TEST_F(ZIDIBrainKeepTest, UnitsDoNotChangeDuringACollection)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ZIDISensor* pSensor = SensorOn(1);
    const cppstring sBefore = pSensor->GetDisplayedUnits();
    const cppstring sF = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    SSensorUnitsChange change{pSensor, sBefore, sF};
    Manager()->m_bCollecting = true;
    // Both requests are refused with -1 while collecting and leave the sensor and its column as
    // they were. The same change succeeds below once the flag is off, so the collection was the
    // reason for the refusal.
    EXPECT_EQ(Manager()->Message(GMsg::kChangeSensorUnits, &change), -1);
    EXPECT_EQ(Manager()->Message(GMsg::kSwitchTemperatureUnits, nullptr), -1);
    EXPECT_EQ(pSensor->GetDisplayedUnits(), sBefore);
    EXPECT_EQ(MainColumn(pSensor)->GetUnits(), sBefore);
    Manager()->m_bCollecting = false;
    EXPECT_EQ(Manager()->Message(GMsg::kChangeSensorUnits, &change), 0);
    EXPECT_EQ(pSensor->GetDisplayedUnits(), sF);
}
} // namespace
