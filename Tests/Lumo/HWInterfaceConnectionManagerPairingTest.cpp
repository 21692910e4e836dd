// What the connection manager does with pairings: unpairing, cancelling a running one, interfaces it
// cannot use, the scan filter and the order of its factories.
#include "Lumo/HWInterfaceConnectionManager.h"

#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "LumoDeviceFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;

// Recognises everything as its own kind and makes interfaces that are not Bluetooth LE ones.
class ForeignFactory : public Lumo::HWInterfaceFactory
{
public:
    // Derives straight from HWInterface, so the manager has something it can create but cannot
    // connect over the radio. The methods do nothing because no test gets as far as using them.
    class Foreign : public Lumo::HWInterface
    {
    public:
        void Invalidate(LumoResult) override {}
        cppstring UserDisplayableName() const override { return L"foreign"; }
        cppstring UserDisplayableModelName() const override { return L"foreign"; }
        void StartCollecting(double) override {}
        void PrepareToStartCollecting(double) override {}
        void StopCollecting() override {}
        bool IsCollecting() override { return false; }
    };
    // The type is the test's choice, which lets this factory compete with a real one and leaves a
    // visible mark on what it claimed.
    explicit ForeignFactory(Lumo::HWInterfaceType eType) : m_eType(eType) {}
    std::set<Lumo::HWInterfaceType> HandledTypes() override { return {m_eType}; }
    // Neither the peripheral nor the packet is looked at, so any advert is claimed, including
    // those the temperature factory knows.
    Lumo::HWInterfaceType TypeFromAdvertisement(std::shared_ptr<Lumo::BLEPeripheral>,
                                                Lumo::BLEAdvertisementPacketData) override
    {
        return m_eType;
    }
    std::shared_ptr<Lumo::HWInterface> CreateHWInterfaceFromType(std::shared_ptr<Lumo::BLEPeripheral>,
                                                                 Lumo::HWInterfaceType) override
    {
        return std::make_shared<Foreign>();
    }
    Lumo::AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<Lumo::BLEPeripheral>,
                                                             Lumo::BLEAdvertisementPacketData) override
    {
        return {L"foreign", {}, Lumo::kAdvertAdditionalFlagsNone};
    }
    Lumo::HWInterfaceType m_eType;
};

class HWInterfaceConnectionManagerPairingTest : public LumoDeviceFixture
{
protected:
    // The identifier "ble-t" is the name under which the radio lists connects and disconnects and
    // the manager finds the peripheral.
    Device m_Sensor{m_Radio, Device::kTemperatureSensor, L"ble-t", L"Temp 7"};
};

TEST_F(HWInterfaceConnectionManagerPairingTest, UnpairingDisconnectsAndTellsTheClientsAFaultWithCodeZero)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    const auto pPairing = Pair(m_Sensor);
    ASSERT_NE(pPairing->m_pInterface, nullptr);
    ASSERT_EQ(Connections()->m_pairedInterfaces.size(), 1u);
    // The client has to be attached before the unpairing, because the fault is told once, during
    // it.
    RecordingInterfaceClient client(pPairing->m_pInterface);
    Connections()->UnpairInterface(pPairing->m_pInterface);
    ASSERT_EQ(client.m_vFaults.size(), 1u);
    // Code 0 is the success code elsewhere. A client therefore has to treat this fault as the end
    // of the pairing although it reports no error.
    EXPECT_EQ(client.m_vFaults[0].code, 0);
    EXPECT_EQ(client.m_vFaults[0].message, L"No error");
    EXPECT_EQ(m_Radio.m_vDisconnects, std::vector<cppstring>{L"ble-t"});
    EXPECT_TRUE(Connections()->m_pairedInterfaces.empty());
}

TEST_F(HWInterfaceConnectionManagerPairingTest, CancellingWhileConnectingDropsTheInterfaceAndNeverAnswers)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    // The connect request stays open, which holds the pairing in its middle until the test answers
    // by hand.
    m_Radio.m_bAnswerConnects = false;
    const auto pPairing = StartPairing(m_Sensor);
    ASSERT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-t"});
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    Connections()->CancelCreationAndPairing(pPeripheral);
    EXPECT_EQ(m_Radio.m_vDisconnects, std::vector<cppstring>{L"ble-t"});
    // The connection is reported after the cancel, and the clock then passes the 30 seconds of the
    // pairing time-out. Neither may call the answer function or bring the interface back.
    m_Radio.AnswerConnect(L"ble-t", true);
    m_Clock.AdvanceBy(40000);
    EXPECT_EQ(pPairing->m_nAnswers, 0);
    EXPECT_TRUE(Connections()->m_pairedInterfaces.empty());
}

TEST_F(HWInterfaceConnectionManagerPairingTest, AnInterfaceThatIsNotBluetoothLEIsDroppedWithTheSecondText)
{
    ForeignFactory foreign(Lumo::kHWInterfaceTypeZWLink);
    // The manager is given the address of a local object, so foreign has to live as long as the
    // manager may call it.
    Connections()->m_factories.insert(&foreign);
    const auto pPairing = StartPairing(m_Sensor);
    ASSERT_EQ(pPairing->m_nAnswers, 1);
    // The code is the same 8 as when no factory makes an interface, so only the message tells the
    // two cases apart.
    EXPECT_EQ(pPairing->m_Result.code, 8);
    EXPECT_EQ(pPairing->m_Result.message,
              L"Could not create appropriate interface for this non-ble peripheral");
    // The interface is turned down before the radio is asked to connect, so there is nothing to
    // disconnect.
    EXPECT_TRUE(m_Radio.m_vConnects.empty());
}

TEST_F(HWInterfaceConnectionManagerPairingTest, TheFirstRegisteredFactoryThatKnowsTheAdvertDecides)
{
    ForeignFactory foreign(Lumo::kHWInterfaceTypeZWLink);
    // Both factories know this sensor's advert, so the order decides. Registering the temperature
    // factory a second time must not move it behind foreign.
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    Connections()->m_factories.insert(&foreign);
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    m_Clock.AdvanceBy(500);
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    ASSERT_NE(pPeripheral, nullptr);
    EXPECT_EQ(Connections()->TypeOfPeripheral(pPeripheral), Lumo::kHWInterfaceTypeZWTemp);
    Connections()->StopScanning();
    // The same sensor is scanned again with the order reversed. Its type has to change, which
    // shows that it is decided anew and not kept from the first scan.
    Connections()->m_factories.clear();
    Connections()->m_factories.insert(&foreign);
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    m_Clock.AdvanceBy(500);
    EXPECT_EQ(Connections()->TypeOfPeripheral(Connections()->PeripheralWithIdentifier(L"ble-t")),
              Lumo::kHWInterfaceTypeZWLink);
}

TEST_F(HWInterfaceConnectionManagerPairingTest, APeripheralTheFilterRejectsIsNotListedButStillPairs)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    // The filter turns down each peripheral, so only the list is affected: the type is still
    // worked out from the advert.
    Connections()->StartScanning([](std::shared_ptr<Lumo::BLEPeripheral>) { return false; });
    m_Sensor.Advertise();
    m_Clock.AdvanceBy(500);
    EXPECT_TRUE(Connections()->m_discoveredList.empty());
    // The peripheral is fetched from the central, which knows it from the radio whatever the
    // manager's filter says.
    const auto pPeripheral = Lumo::BLECentral::SharedCentral()->PeripheralWithUUID(L"ble-t");
    ASSERT_NE(pPeripheral, nullptr);
    EXPECT_EQ(Connections()->TypeOfPeripheral(pPeripheral), Lumo::kHWInterfaceTypeZWTemp);
    Connections()->StopScanning();
    // The answer starts at -1, so a 0 below can only come from a call with a successful result.
    LumoResult answer{-1, L""};
    Connections()->CreateAndPairInterfaceToPeripheral(pPeripheral, [&answer](auto, auto, LumoResult result)
                                                      { answer = result; });
    m_Clock.AdvanceBy(10);
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(Connections()->m_pairedInterfaces.size(), 1u);
}
} // namespace
