// What a device source does with its own messages: identifying, a renamed events-with-entry column,
// analog output following the document's constants, and identifying the sensor on one channel.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
// Sends a source the messages it would get from the program and checks the state it leaves behind.
// SetUp gives a new simulated source to the source server; the tests then call Message on it, or
// on the manager, and read the source's fields, the collection record or the document's constants.
// No device or collection run is started, so each step takes effect before the next line.
class ZIDISourceMessagesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The fixture hands the source to the server on the next line and does not delete it
        // itself; m_pSource is just a way to reach it.
        m_pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDBenchlink);
        static_cast<GSourceServer*>(Brain()->m_pSourceServer)->AddNewSource(m_pSource);
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    ZIDISimulatedSource* m_pSource = nullptr;
};

TEST_F(ZIDISourceMessagesTest, OneIdentifyAtATimeUntilItsTimerFires)
{
    uint64_t nID = m_pSource->GetID();
    // The manager takes the source's ID by address and passes the request on, so the identifying
    // state has to show up on the source itself.
    EXPECT_EQ(Manager()->Message(GMsg::kIdentifySource, &nID), 0);
    ASSERT_TRUE(m_pSource->m_bIdentifying);
    const GQBXTimer* pTimer = m_pSource->m_pIdentifyTimer.get();
    ASSERT_NE(pTimer, nullptr);
    m_pSource->StartIdentifyTimer();
    EXPECT_EQ(m_pSource->m_pIdentifyTimer.get(), pTimer) << "the second request starts nothing";
    // The timer's message is sent by hand, so the test need not wait for it. Handling it clears
    // both the flag and the timer; with either left over, the next request could be taken for a
    // repeat.
    EXPECT_EQ(m_pSource->Message(ZIDISource::kIdentifyTimerFired, nullptr), 0);
    EXPECT_FALSE(m_pSource->m_bIdentifying);
    EXPECT_EQ(m_pSource->m_pIdentifyTimer, nullptr);
    m_pSource->StartIdentifyTimer();
    EXPECT_TRUE(m_pSource->m_bIdentifying);
}

TEST_F(ZIDISourceMessagesTest, ARenamedEventsWithEntryColumnNamesItsHeaderInTheSettings)
{
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_nNumEWEColumns = 2;
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pColumn = pLatest->AddNewColumn(L"Volume", L"V", L"mL", false, true);
    // Tags count from one and headers from zero, so EWE2 sets header 1. With two columns in use,
    // EWE3 must leave header 2 without a name. The Time tag belongs to no entry column, so header
    // 0 must keep the name read from it here, before the loop runs.
    for (const auto& [pTag, nHeader, sExpected] :
         {std::tuple{L"EWE2", 1UL, cppstring(L"Volume")}, std::tuple{L"EWE3", 2UL, cppstring()},
          std::tuple{L"Time", 0UL, pRecord->GetEWEColumnHeader(0).m_sLongName}})
    {
        pColumn->m_sMatchTag = pTag;
        EXPECT_EQ(m_pSource->Message(GMsg::kColumnOptionsChanged, pColumn), 0);
        // Looks a header up only if its index is within the record's limit; past the limit, a case
        // checks just that the message is accepted.
        if (nHeader < GCollectionRecord::kMaxEWEColumns)
        {
            EXPECT_EQ(pRecord->GetEWEColumnHeader(nHeader).m_sLongName, sExpected) << pTag;
        }
    }
    EXPECT_EQ(pRecord->GetEWEColumnHeader(1).m_sUnits, L"mL");
    EXPECT_EQ(m_pSource->Message(GMsg::kColumnOptionsChanged, nullptr), 0);
}

TEST_F(ZIDISourceMessagesTest, AnalogOutputFollowsTheDocumentsConstantsWithinItsRange)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    ASSERT_NE(pDocument, nullptr);
    const cppstring sFrequency = QBXResourceStrings::StringValueForKey(L"IDSX_FREQUENCY_CONSTANT");
    const cppstring sAmplitude = QBXResourceStrings::StringValueForKey(L"IDSX_AMPLITUDE_CONSTANT");
    pDocument->AddMathConstant(sFrequency, 200, 1, L"Hz");
    pDocument->AddMathConstant(sAmplitude, 2, 1, L"V");
    // The output starts without its constants made, so a change in the document's constants must
    // not reach it, although both names already exist there.
    m_pSource->m_AnalogOut = SAnalogOut{1, 10, 2, false};
    m_pSource->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_TRUE(m_pSource->m_vAppliedAnalogOut.empty()) << "only with its constants made";

    m_pSource->m_AnalogOut.m_bCreateConstants = true;
    m_pSource->Message(GMsg::kMathConstantsChanged, nullptr);
    ASSERT_EQ(m_pSource->m_vAppliedAnalogOut.size(), 1u);
    // The constant asks for 200 and the setting ends at 166, the top of the range. The amplitude
    // of 2 is within its range and is taken unchanged.
    EXPECT_EQ(m_pSource->m_AnalogOut.m_fFrequency, 166.0);
    EXPECT_EQ(m_pSource->m_AnalogOut.m_fAmplitude, 2.0);
    // Nothing changed: nothing applied.
    pDocument->SetMathConstant(sFrequency, 166, 1, L"Hz");
    m_pSource->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_EQ(m_pSource->m_vAppliedAnalogOut.size(), 1u);
    // No waveform: the settings follow, the output does not.
    m_pSource->m_AnalogOut.m_nWaveform = 0;
    // An amplitude of -3 is raised to 0 in the settings. With waveform 0 nothing is sent to the
    // output, so the count of applied settings stays at 1.
    pDocument->SetMathConstant(sAmplitude, -3, 1, L"V");
    m_pSource->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_EQ(m_pSource->m_AnalogOut.m_fAmplitude, 0.0);
    EXPECT_EQ(m_pSource->m_vAppliedAnalogOut.size(), 1u);
}

TEST_F(ZIDISourceMessagesTest, AChannelIsIdentifiedFromTheCatalogueOrLeftAlone)
{
    ZUZEChannelSensor record{2, L"OLD", 5};
    // The source has no auto-ID for channel 2 yet, so the record must come back with its old name
    // and value.
    m_pSource->AutoIDOneChannel(&record);
    EXPECT_EQ(record.m_sSensorIDName, L"OLD") << "a channel that cannot be read";
    // The channel now answers, but with an ID the catalogue does not have: the name is emptied
    // while the value 5 stays. A caller therefore cannot use the value alone to tell whether a
    // sensor was found.
    m_pSource->m_AutoIDs[2] = -7;
    m_pSource->AutoIDOneChannel(&record);
    EXPECT_TRUE(record.m_sSensorIDName.empty());
    EXPECT_EQ(record.m_nAutoIDValue, 5) << "an unknown auto-ID keeps the old value";
    ZUZESensorRecord known;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"TMP", &known));
    m_pSource->m_AutoIDs[2] = known.BaseID;
    m_pSource->AutoIDOneChannel(&record);
    EXPECT_EQ(record.m_sSensorIDName, L"TMP");
    EXPECT_EQ(record.m_nAutoIDValue, known.BaseID);
    // A null record must be accepted; the test passes here if the call returns.
    m_pSource->AutoIDOneChannel(nullptr);
}
} // namespace
