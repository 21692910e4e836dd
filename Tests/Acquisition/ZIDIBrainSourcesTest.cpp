/*
 * Runs the manager against simulated device sources and checks how it lists sources, finds
 * sensors, passes on a document save and reads an old configuration. Sources go into the source
 * server found through GStdObject, while sensors go into the manager and refer to their source by
 * ID, so a source has to be added before its sensors. The lookups then join the two by that ID.
 * The last case needs neither and asks a free-standing source for its description.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <memory>
#include <sstream>
#include <vector>

namespace
{
// Device sources of the source factory and sensors on them.
class ZIDIBrainSourcesTest : public TallyscopeTest
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // Hands the new source to the server and returns the same pointer, so that a test can change
    // its state afterwards; the tests never delete it.
    static ZIDISimulatedSource* AddSource(EStdObjectType eType)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISimulatedSource(eType);
        pServer->AddNewSource(pSource);
        return pSource;
    }

    // The name picks the sensor record, and the record's BaseID picks the default calibration. The
    // lookup is checked with EXPECT because ASSERT macros need a function that returns void.
    static ZIDISensor* AddSensor(const ZIDISource* pSource, const wchar_t* pIDName, uint64_t nChannel)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record));
        auto* pSensor = new ZIDISensor(record, pSource->GetID(), nChannel,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        // The manager is the parent even though the sensor belongs to a source; the source ID
        // given to the constructor is the only tie between them.
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        return pSensor;
    }
};

TEST_F(ZIDIBrainSourcesTest, ListsDeviceSourcesOnlineAndOfflineByType)
{
    ZIDISimulatedSource* pOlder = AddSource(kStdObjectTypeSourceRUDBenchlink);
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink);
    pOffline->SetOffline();
    ZIDISimulatedSource* pClosed = AddSource(kStdObjectTypeSourceRUDTrekpad);
    pClosed->m_bDeviceOpen = false;
    ZIDISimulatedSource* pHandheld = AddSource(kStdObjectTypeSourceRUDTrekpad);
    using IDs = std::vector<uint64_t>;

    // The vectors compare element by element, so this also fixes the order: sources come back in
    // the order they were added.
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone),
              (IDs{pOlder->GetID(), pOffline->GetID(), pClosed->GetID(), pHandheld->GetID()}));
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpad),
              (IDs{pClosed->GetID(), pHandheld->GetID()}));
    // A source with a port but a closed device is neither online nor offline.
    EXPECT_EQ(Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeNone),
              (IDs{pOlder->GetID(), pHandheld->GetID()}));
    EXPECT_EQ(Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDBenchlink), (IDs{pOlder->GetID()}));
    EXPECT_EQ(Manager()->GetOfflineRUDSourceIDs(kStdObjectTypeNone), (IDs{pOffline->GetID()}));
    // The closed Trekpad source must not turn up here, which an offline list built from "not
    // online" would get wrong.
    EXPECT_TRUE(Manager()->GetOfflineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad).empty());
}

TEST_F(ZIDIBrainSourcesTest, FindsSensorsByIDNameAndSource)
{
    ZIDISimulatedSource* pFirst = AddSource(kStdObjectTypeSourceRUDBenchlink);
    ZIDISimulatedSource* pSecond = AddSource(kStdObjectTypeSourceRUDBenchlink);
    ZIDISensor* pA = AddSensor(pFirst, L"TMP", 1);
    ZIDISensor* pB = AddSensor(pFirst, L"DVP", 2);
    ZIDISensor* pC = AddSensor(pSecond, L"TMP", 1);
    using Sensors = std::vector<ZIDISensor*>;

    // A source ID of 0 matches sensors on both sources, and an empty name, as below, matches both
    // kinds of sensor.
    EXPECT_EQ(Manager()->GetSensorPtrVector(L"TMP", 0), (Sensors{pA, pC}));
    EXPECT_EQ(Manager()->GetSensorPtrVector(L"TMP", pSecond->GetID()), (Sensors{pC}));
    EXPECT_EQ(Manager()->GetSensorPtrVector(cppstring(), pFirst->GetID()), (Sensors{pA, pB}));
    EXPECT_TRUE(Manager()->GetSensorPtrVector(L"PH", 0).empty());
}

TEST_F(ZIDIBrainSourcesTest, ADocumentSaveReachesEverySensorThroughTheManagerOrItsSource)
{
    ZIDISimulatedSource* pFirst = AddSource(kStdObjectTypeSourceRUDBenchlink);
    ZIDISimulatedSource* pSecond = AddSource(kStdObjectTypeSourceRUDBenchlink);
    std::vector<ZIDISensor*> vSensors = {AddSensor(pFirst, L"DVP", 1), AddSensor(pSecond, L"DVP", 1)};
    // Only the return value matters, that is, whether the sensor has a calibration under this ID
    // name; the record is just a place for the output.
    const auto Kept = [](const ZIDISensor* pSensor)
    {
        ZUZECalibrationRecord record;
        return pSensor->GetCalibrationByIDName(ZIDISensor::kExpFileCalibIDName, &record);
    };

    // Saving through one source leaves the other source's sensor without the calibration, so its
    // later appearance there must come from the manager's call.
    pFirst->UpdateAfterDocumentSave();
    EXPECT_TRUE(Kept(vSensors[0]));
    EXPECT_FALSE(Kept(vSensors[1]));

    Manager()->UpdateAfterDocumentSave();
    EXPECT_TRUE(Kept(vSensors[1]));
}

TEST_F(ZIDIBrainSourcesTest, AnOldCollectionConfigurationMarksTheDocumentAsThisProgramsOwn)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    ASSERT_NE(pDocument, nullptr);
    // Starts from a different creator, so that the change made by reading is visible.
    pDocument->m_nCreatorApp = kAppTypeHandheld;
    std::wistringstream in(
        L"<RUDBrain>\n<RUDCollectConfig>\n<RUDChannel>\n<RUDChannelIndex>2</RUDChannelIndex>\n"
        L"</RUDChannel>\n</RUDCollectConfig>\n</RUDBrain>\n");
    GFileIO reader(&in, 0, L"old");
    // Takes the opening RUDBrain tag off the stream first; ReadFromFile is called with the reader
    // already past it.
    ASSERT_EQ(reader.GetNextTag(), kTagRUDBrain);

    Manager()->ReadFromFile(reader);

    EXPECT_EQ(pDocument->m_nCreatorApp, kAppTypeTallyscope);
    // Empty name and 0 put no limit on the search, so the one RUDChannel must yield exactly one
    // sensor, with channel index 2 from the text.
    const std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(), 0);
    ASSERT_EQ(vSensors.size(), 1u) << "the configuration's sensors are the manager's own";
    EXPECT_EQ(vSensors[0]->m_nChannelIndex, 2u);
}

TEST_F(ZIDIBrainSourcesTest, ASourceDescribesItselfByTypeAndPortAlsoForFileNames)
{
    // These templates make the expected strings predictable: {N} gives way to the type name and
    // {P} to the port. The objects are named so that they last until the end of the test.
    StResourceText description(L"IDSX_SOURCE_DESCRIPTION", cppstring(L"{N}: {P}"));
    StResourceText name(L"IDSX_SOURCE_DESCRIPTION_NAME_SUB", cppstring(L"{N}"));
    StResourceText port(L"IDSX_SOURCE_DESCRIPTION_PORT_SUB", cppstring(L"{P}"));
    auto pSource = std::make_unique<ZIDISimulatedSource>(kStdObjectTypeSourceRUDBenchlink);
    pSource->SetPortDescription(L"/dev/tty\\S0");
    const cppstring sType = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDBenchlink);

    EXPECT_EQ(pSource->GetDescription(false), sType + L": /dev/tty\\S0");
    // For file names the colon, backslash and slash are dropped from both parts, so "/dev/tty\S0"
    // becomes "devttyS0", and a space joins type and port in place of ": ".
    EXPECT_EQ(pSource->GetDescription(true), GTextUtils::FilterOutChars(sType, L":\\/") + L" devttyS0");
}
} // namespace
