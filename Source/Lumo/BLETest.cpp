#include "Lumo/BLETest.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/StClassicNumbers.h"
#include "DataServer/Property/QBXProperty.h"
#include "Lumo/LumoIdentifiers.h"

#include <cstdio>

namespace
{
BLETest* gpTest = nullptr;

std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}
} // namespace

void RunBLETest()
{
    if (gpTest == nullptr)
    {
        gpTest = new BLETest;
        Lumo::BLECentral::SharedCentral()->AddClient(gpTest);
    }
    gpTest->BeginScanning();
}

void StopBLETest()
{
    if (gpTest != nullptr)
        gpTest->StopDiscoveryTest();
}

BLETest* SharedBLETest()
{
    return gpTest;
}

void BLETest::RunDiscoveryTest()
{
    BeginScanning();
}

void BLETest::StopDiscoveryTest()
{
    if (m_eState == kStateConnected)
        DisconnectLastConnectedPeripheral();
    else if (m_eState == kStateScanning)
    {
        Lumo::BLECentral::SharedCentral()->StopScanning();
        m_eState = kStateIdle;
    }
}

void BLETest::BeginScanning()
{
    if (m_eState != kStateIdle)
        return;
    Lumo::BLECentral* pCentral = Lumo::BLECentral::SharedCentral();
    if (!pCentral->BLEIsAvailableAndEnabled())
    {
        std::fprintf(stderr, "*** BLE is not supported or not warmed up.\n");
        return;
    }
    std::printf("### BLE is available. Will begin scanning.\n");
    pCentral->StartScanning();
    m_eState = kStateScanning;
}

void BLETest::CentralBecameAvailable(Lumo::BLECentral*)
{
    BeginScanning();
    std::printf("### BLE CentralBecameAvailable.\n");
}

void BLETest::CentralBecameUnavailable(Lumo::BLECentral* pCentral)
{
    pCentral->StopScanning();
    if (m_eState == kStateScanning)
        m_eState = kStateIdle;
    std::fprintf(stderr, "*** BLE CentralBecameUnavailable.\n");
}

void BLETest::CentralDidReceiveAdvertisement(Lumo::BLECentral*, std::shared_ptr<Lumo::BLEPeripheral> pPeripheral,
                                             Lumo::BLEAdvertisementPacketData packet, double)
{
    std::printf("Ad data for \"%s\": %s\n", UTF8(pPeripheral->Name()).c_str(),
                UTF8(QBXProperty::GenerateJSONText(packet.m_pManufacturerData.get())).c_str());
    if (pPeripheral->Name() == kTargetName)
        BeginConnection(pPeripheral);
}

void BLETest::BeginConnection(const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral)
{
    if (m_eState != kStateScanning)
        return;
    std::printf("### Connecting to %s\n", UTF8(pPeripheral->Name()).c_str());
    m_pLastConnected = pPeripheral;
    pPeripheral->Connect(0, [this](LumoResult result) { ConnectionDone(result); });
    Lumo::BLECentral::SharedCentral()->StopScanning();
}

void BLETest::ConnectionDone(LumoResult result)
{
    if (result.code != 0)
    {
        std::fprintf(stderr, "*** Connection failed: %d, %s.\n", static_cast<int>(result.code),
                     UTF8(result.message).c_str());
        m_eState = kStateIdle;
        BeginScanning();
        return;
    }
    const cppstring sName = m_pLastConnected->Name();
    std::printf("### Connection to %s successful!!!\n", UTF8(sName).c_str());
    m_eState = kStateConnected;
    const std::vector<cppstring> vButtons{QBXResourceStrings::StringValueForKey(L"IDSX_OK")};
    GUtils::CustomMessageBox(L"ZereVirorozUVI",
                             L"Connected to " + sName +
                                 L". Click OK to attempt to begin discovery of characteristics.",
                             &vButtons, 0);
    // The box may have let the link go meanwhile.
    if (m_pLastConnected != nullptr)
        BeginDiscovery(m_pLastConnected);
}

void BLETest::BeginDiscovery(const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral)
{
    std::printf("### Discovering service/characterisics on %s...\n", UTF8(pPeripheral->Name()).c_str());
    const std::weak_ptr<Lumo::BLEPeripheral> weakPeripheral = pPeripheral;
    pPeripheral->AddCharacteristicDiscoveryRequest(
        Lumo::kBatteryCharacteristic,
        [weakPeripheral](std::shared_ptr<Lumo::BLECharacteristic> pBattery, const LumoResult& result)
        {
            if (result.code != 0 || pBattery == nullptr)
            {
                std::fprintf(stderr, "*** Error trying to discover characteristic.");
                return;
            }
            // Weakly: the peripheral holds its characteristics.
            Lumo::BLECharacteristic* pRaw = pBattery.get();
            pBattery->Read(
                [weakPeripheral, pRaw](LumoResult readResult)
                {
                    const std::shared_ptr<Lumo::BLEPeripheral> pOwner = weakPeripheral.lock();
                    const std::string sName = pOwner != nullptr ? UTF8(pOwner->Name()) : std::string();
                    if (readResult.code != 0)
                        std::fprintf(stderr, "*** Crap. Got error %d for %s", static_cast<int>(readResult.code),
                                     UTF8(readResult.message).c_str());
                    else if (pRaw->ValueLength() == 1)
                        std::printf("### Battery level on %s is %d%%!!!\n", sName.c_str(), pRaw->ValuePtr()[0]);
                });
        });
    const auto Keep = [this](std::shared_ptr<Lumo::BLECharacteristic> BLETest::*pMember)
    {
        return [this, pMember](std::shared_ptr<Lumo::BLECharacteristic> pFound, const LumoResult& result)
        {
            if (result.code != 0)
                std::fprintf(stderr, "*** Error trying to discover characteristic.");
            this->*pMember = std::move(pFound);
            BeginFetchingData();
        };
    };
    pPeripheral->AddCharacteristicDiscoveryRequest(Lumo::kZWTempMeasurementReadingCharacteristic,
                                                   Keep(&BLETest::m_pReading));
    pPeripheral->AddCharacteristicDiscoveryRequest(Lumo::kZWTempMeasurementEnableCharacteristic,
                                                   Keep(&BLETest::m_pEnable));
    pPeripheral->AddCharacteristicDiscoveryRequest(Lumo::kZWTempMeasurementPeriodCharacteristic,
                                                   Keep(&BLETest::m_pPeriod));
    pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
}

void BLETest::BeginFetchingData()
{
    if (m_pReading == nullptr || m_pEnable == nullptr || m_pPeriod == nullptr)
        return;
    if (m_pEnable->AllowsWriting())
    {
        const uint8_t nOn = 1;
        m_pEnable->Write(&nOn, 1, nullptr);
    }
    if (!m_pReading->AllowsNotifications())
        return;
    Lumo::BLECharacteristic* pReading = m_pReading.get();
    m_pReading->m_notificationHandler = [pReading]
    {
        if (pReading->ValueLength() < 2)
            return;
        const unsigned nRaw = pReading->ValuePtr()[0] | (pReading->ValuePtr()[1] << 8);
        const StClassicNumbers classic;
        std::printf("### Temp %f°C\n", nRaw / 128.0);
    };
    m_pReading->PlatformSetNotify(true);
}

void BLETest::DisconnectLastConnectedPeripheral()
{
    if (m_pLastConnected == nullptr)
        return;
    m_pEnable = nullptr;
    m_pPeriod = nullptr;
    if (m_pReading != nullptr)
        m_pReading->StopReceivingNotifications();
    m_pReading = nullptr;
    m_pLastConnected->Disconnect();
}

void BLETest::ReconnectLastConnectedPeripheral()
{
    if (m_pLastConnected == nullptr)
        return;
    DisconnectLastConnectedPeripheral();
    m_pLastConnected->Connect(0, [](LumoResult) {});
}
