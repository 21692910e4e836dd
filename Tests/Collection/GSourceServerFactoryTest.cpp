// The factory's table of source classes, its device and calculator sources, and the document element
// that brings device sources back offline.
#include "Acquisition/ZIDIBrain.h"
#include "App/GMainWindow.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDIInterface.h"
#include "Data/DataTestSupport.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "GPS/GMBLQGPSSource.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "OlderInterfaces/Calculators/GTIBenchlinkImportSource.h"
#include "OlderInterfaces/Calculators/GTICARSSource.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Transports/Hopper/ZIDIHopperSource.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace
{
// Gives the tests the source server, which holds sources as children, and the manager, through
// which device sources are added, listed and destroyed.
class GSourceServerFactoryTest : public DataTest
{
protected:
    void TearDown() override
    {
        // Device sources go through the manager first; then the server drops what is left, such as
        // the calculator sources. Both are reached through objects of the base fixture, so its
        // tear-down comes last.
        Manager()->DestroyAllRUDSources();
        Server().DeleteAllSources();
        DataTest::TearDown();
    }

    GSourceServer& Server() const { return *static_cast<GSourceServer*>(Brain()->m_pSourceServer); }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
};

// True for T and for classes derived from it, and false for null. As a plain function it fits the
// pfIs pointer of SClassCase, so a table can name a class for each type.
template <typename T> bool Is(const GStdObject* pObject)
{
    return dynamic_cast<const T*>(pObject) != nullptr;
}

// The type is a plain number, so that a case reads as the number itself and is cast where the
// factory is called.
struct SClassCase
{
    int32_t nType;
    bool (*pfIs)(const GStdObject*);
};

TEST_F(GSourceServerFactoryTest, EveryTypeOfTheTableMakesItsClassAndNoOtherTypeMakesAny)
{
    const SClassCase kCases[] = {
        {20, Is<GTICalculatorSourceZ80>},  {21, Is<GTICalculatorSource68k>},
        {22, Is<GTICalculatorSourceCBL2>}, {23, Is<GTICalculatorSourceCBL>},
        {24, Is<GTICARSSource>},           {26, Is<GTIBenchlinkImportSource>},
        {27, Is<GTextImportSource>},       {34, Is<ZIDIBenchlinkSource>},
        {35, Is<ZIDIHopperSource>},        {36, Is<ZIDIElutorSource>},
        {37, Is<GMBLUSBDirectTempSource>}, {38, Is<ZIDIMonocleSource>},
        {39, Is<ZIDIOhausScoutProSource>}, {41, Is<ZIDISpectrometerSource>},
        {42, Is<GMBLGPSGarminSource>},     {43, Is<GMBLSWBSource>},
        {44, Is<ZIDIStuntmanSource>},      {45, Is<ZIDIBluetoothSmartSource>},
        {46, Is<ZIDIProbeboxSource>},      {47, Is<ZIDITrekpadOneSource>},
        {48, Is<ZIDITrekpadMiniSource>},   {49, Is<ZIDITrekpad2Source>},
        {50, Is<ZIDITrekpadStreamSource>}, {52, Is<GMBLQGPSSource>},
        {53, Is<ZIDIWattsUpSource>},
    };
    for (const SClassCase& c : kCases)
    {
        // The caller owns what the factory returns. The object knows the server as its parent but
        // is not entered among its children, which is why the server still counts none at the end
        // of the test.
        std::unique_ptr<GStdObject> pObject(
            GSourceServer::FactoryCreate(static_cast<EStdObjectType>(c.nType), &Server()));
        ASSERT_NE(pObject, nullptr) << c.nType;
        EXPECT_TRUE(c.pfIs(pObject.get())) << c.nType;
        // Checked besides the class, because the class test would also accept a derived class made
        // for another number.
        EXPECT_EQ(pObject->m_eStdType, c.nType);
        EXPECT_EQ(pObject->GetParent(), &Server());
    }
    // Numbers below the table, in its gaps (25, 31 to 33, 40, 51) and above it.
    for (const int32_t nType : {0, 19, 25, 31, 32, 33, 40, 51, 54, 107})
        EXPECT_EQ(GSourceServer::FactoryCreate(static_cast<EStdObjectType>(nType), &Server()), nullptr)
            << nType;
    EXPECT_EQ(Server().GetNumChildren(), 0u);
}

TEST_F(GSourceServerFactoryTest, DeviceSourcesJoinTheFactoryAndOnlyDeviceTypesMakeThem)
{
    // The process has threads of its own: the dying copy starts afresh instead of forking beside them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StSimulatedSourceFactory simulated;
    // Gives the simulated factory a device at the location that the port below names.
    simulated.Plug(L"usb-1");
    GPortRef port(kPortTypeUSB, L"usb-1", L"usb-1", 0, 0, nullptr, 0);
    // Asked for with the Bluetooth type, the source stores the plain TrekpadStream type. While the
    // simulated factory exists, what comes back is a ZIDISimulatedSource.
    const uint64_t nStream = Server().NewRUDSource(kStdObjectTypeSourceRUDTrekpadStreamBluetooth, &port);
    auto* pStream = dynamic_cast<ZIDISimulatedSource*>(GStdObject::GetStdObjectPtr(nStream));
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(pStream->m_eStdType, kStdObjectTypeSourceRUDTrekpadStream);
    EXPECT_NE(pStream->GetDevice(), nullptr) << "the device is made for the port";

    const uint64_t nUnit = Server().NewRUDSource(kStdObjectTypeSourceRUDSWB, &port);
    // The control unit's source is its own class even with the simulated factory in place.
    EXPECT_TRUE(Is<GMBLSWBSource>(GStdObject::GetStdObjectPtr(nUnit)));
    EXPECT_EQ(Server().GetChildIDVector(), (std::vector<uint64_t>{nStream, nUnit}));
    // The control unit's source is a child of the server but is missing from this list, which
    // holds device sources. kStdObjectTypeNone asks for all kinds, while a kind that has no source
    // gives an empty list.
    EXPECT_EQ(Server().DevUZASourceIDs(kStdObjectTypeNone), std::vector<uint64_t>{nStream});
    EXPECT_TRUE(Server().DevUZASourceIDs(kStdObjectTypeSourceRUDHopper).empty());

    // Undo keeps the device sources and the control unit's.
    Server().DeleteAllNonRUDSources();
    EXPECT_EQ(Server().GetNumChildren(), 2u);
    // Type 40 is no device type, and asking for it ends the process with code 1. That happens in a
    // child process, so the sources made above stay as they are here.
    EXPECT_EXIT(Server().NewRUDSource(static_cast<EStdObjectType>(40), &port), ::testing::ExitedWithCode(1),
                "");
}

// A port's type, calculator kind and machine ID, with the type number of the source they must lead
// to.
struct SCalculatorCase
{
    EPortType ePortType;
    int32_t nKind;
    uint8_t nMachineID;
    int32_t nType;
};

TEST_F(GSourceServerFactoryTest, ACalculatorPortNamesItsSourceKind)
{
    // On a serial port the machine ID decides: 137, 136 and 152 all give 21, the 68k class in the
    // table above, while 16 gives 23 and 66 gives 22. On USB with kind 5, ID 0 gives 24. ID 254
    // gives the import source, 26, on both ports.
    const SCalculatorCase kCases[] = {
        {kPortTypeSerial, 0, 137, 21}, {kPortTypeSerial, 0, 136, 21}, {kPortTypeSerial, 0, 152, 21},
        {kPortTypeSerial, 0, 16, 23},  {kPortTypeSerial, 0, 66, 22},  {kPortTypeSerial, 0, 0x55, 20},
        {kPortTypeSerial, 0, 254, 26}, {kPortTypeUSB, 5, 0, 24},      {kPortTypeUSB, 5, 254, 26},
    };
    for (const SCalculatorCase& c : kCases)
    {
        GPortRef port(c.ePortType, L"link", L"link", 0, 0, nullptr, 0);
        port.m_nCalculatorKind = c.nKind;
        // Sources from earlier cases are still children, so the count is compared with the one
        // before the call, and the newest child is the last ID.
        port.m_nCalculatorMachineID = c.nMachineID;
        // The port opens nothing, so the source is made and stays a child while the call answers 0.
        const std::size_t nChildren = Server().GetNumChildren();
        EXPECT_EQ(Server().NewTICalculatorSource(&port), 0u) << c.nType;
        ASSERT_EQ(Server().GetNumChildren(), nChildren + 1);
        EXPECT_EQ(GStdObject::GetStdObjectType(Server().GetChildIDVector().back()), c.nType)
            << int(c.nMachineID);
    }
    EXPECT_EQ(Server().NewTICalculatorSource(nullptr), 0u);
    EXPECT_EQ(Server().NewTIBenchlinkImportSource(nullptr), 0u);
    // No calculator answers on this machine: nothing is made.
    const std::size_t nBefore = Server().GetNumChildren();
    GPortRef port(kPortTypeSerial, L"link", L"link", 0, 0, nullptr, 0);
    EXPECT_EQ(Server().FindAndCreateCalculator(&port), 0u);
    // Unlike NewTICalculatorSource, the search leaves no child behind when nothing answers.
    EXPECT_EQ(Server().GetNumChildren(), nBefore);
}

TEST_F(GSourceServerFactoryTest, ADeviceSourceWithSensorsComesBackOfflineWithItsSettings)
{
    StSimulatedSourceFactory simulated;
    ZIDISource* pKept =
        ZIDIBrain::GetSourceByID(Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper), true);
    // A second source of the same kind but without a sensor, to show that it is left out of the
    // document.
    const uint64_t nBare = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    // The display name and the serial number hold markup characters, so they come back intact only
    // if writing and reading agree on how to escape them.
    pKept->m_PortRef = GPortRef(kPortTypeUSB, L"usb-7", L"Port <7>", 0x08F7, 3, nullptr, 0);
    pKept->m_sSerialNumber = L"S<&>1";
    pKept->m_AnalogOut = SAnalogOut{2, 10.5, 1.25, true};
    // The sensor is what gets this source written. It is given the manager as its parent before it
    // is inserted.
    ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pKept, 1);
    pSensor->m_pParent = Manager();
    Manager()->InsertSensor(pSensor);
    // Kept as a number because the source is destroyed before the document is read.
    const uint64_t nKeptID = pKept->GetID();

    std::wostringstream out;
    Server().WriteToVODEStream(&out);
    std::wostringstream undo;
    // The stream for undo leaves device sources out, so the element's name must not occur in it.
    Server().WriteNonRUDToVODEStream(&undo);
    EXPECT_EQ(undo.str().find(L"RUDHopperSource"), std::wstring::npos);
    Manager()->DestroyAllRUDSources();
    ASSERT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeNone).empty());

    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"sources");
    // ReadFromFile expects the server's opening tag to have been read already.
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    Server().ReadFromFile(reader);

    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
    ASSERT_EQ(vIDs.size(), 1u) << "the source without sensors is not written";
    EXPECT_NE(vIDs[0], nBare);
    ZIDISource* pRead = ZIDIBrain::GetSourceByID(vIDs[0], true);
    // The source takes its old ID again, so references by ID from before the save still find it.
    EXPECT_EQ(pRead->GetID(), nKeptID);
    EXPECT_EQ(pRead->m_eStdType, kStdObjectTypeSourceRUDHopper);
    // Written with a USB port, it comes back with no port type, which makes it offline; location
    // and display name are kept.
    EXPECT_EQ(pRead->GetPortRef().m_ePortType, kPortTypeNone);
    EXPECT_EQ(pRead->GetPortRef().m_sLocation, L"usb-7");
    EXPECT_EQ(pRead->GetPortRef().m_sDisplayName, L"Port <7>");
    EXPECT_EQ(pRead->m_sSerialNumber, L"S<&>1");
    EXPECT_EQ(pRead->m_AnalogOut.m_nWaveform, 2);
    EXPECT_DOUBLE_EQ(pRead->m_AnalogOut.m_fFrequency, 10.5);
    EXPECT_DOUBLE_EQ(pRead->m_AnalogOut.m_fAmplitude, 1.25);
    EXPECT_TRUE(pRead->m_AnalogOut.m_bCreateConstants);
    // The window is looked up by the restored ID, and the source in turn holds the window's ID, so
    // both ends of the link are checked.
    ZIDIInterface* pWindow = GMainWindow::GetMainWindowObject()->DevUZAInterface(pRead->GetID());
    ASSERT_NE(pWindow, nullptr) << "the window follows its renumbered source";
    EXPECT_EQ(pRead->m_nSensorSetupWindowID, pWindow->GetID());
}
} // namespace

namespace
{
// The type to create, the element it must be written under and the type it has after reading,
// which need not be the first.
struct SElementCase
{
    EStdObjectType eType;
    const wchar_t* pElement;
    EStdObjectType eReadAs;
};

class SourceElementTest : public GSourceServerFactoryTest, public testing::WithParamInterface<SElementCase>
{
};

TEST_P(SourceElementTest, ASourceIsKeptUnderItsElementAndComesBackAsItsKind)
{
    const SElementCase& c = GetParam();
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(Manager()->AddOfflineSource(c.eType), true);
    // A source without a sensor would not be written. One is added unless the kind already came
    // with a sensor on channel 1.
    if (Manager()->GetSensorForChannelIndex(pSource->GetID(), 1) == nullptr)
    {
        ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pSource, 1);
        pSensor->m_pParent = Manager();
        Manager()->InsertSensor(pSensor);
    }
    std::wostringstream out;
    Server().WriteToVODEStream(&out);
    EXPECT_NE(out.str().find(cppstring(L"<") + c.pElement + L">"), std::wstring::npos) << out.str();
    // Emptied before reading, so the single source found afterwards can only have come from the
    // text.
    Manager()->DestroyAllRUDSources();

    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"sources");
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    Server().ReadFromFile(reader);
    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
    ASSERT_EQ(vIDs.size(), 1u);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(vIDs[0], true)->m_eStdType, c.eReadAs);
}

// Four kinds come back as they were. The QGPS source is written under the Garmin element, which
// has no place for the difference, and so is read back as a Garmin source.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SourceElementTest,
    testing::Values(
        SElementCase{kStdObjectTypeSourceRUDMonocle, L"RUDMonocleSource", kStdObjectTypeSourceRUDMonocle},
        SElementCase{kStdObjectTypeSourceRUDHopper, L"RUDHopperSource", kStdObjectTypeSourceRUDHopper},
        SElementCase{kStdObjectTypeSourceRUDUSBDirectTemp, L"MBLUSBDirectTempSource",
                     kStdObjectTypeSourceRUDUSBDirectTemp},
        SElementCase{kStdObjectTypeSourceRUDQGPS, L"MBLGPSGarminSource", kStdObjectTypeSourceRUDGPSGarmin},
        SElementCase{kStdObjectTypeSourceRUDWattsUp, L"RUDWattsUpSource", kStdObjectTypeSourceRUDWattsUp}));
} // namespace
