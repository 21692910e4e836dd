/*
 * Gives device tests a paired interface without hardware or real waiting. A simulated device
 * advertises on the simulated radio, the shared connection manager lists it and pairs with it, and
 * the virtual clock decides when the answers arrive. A test first puts its factories into the
 * manager, then calls Pair, or StartPairing when it wants to move the clock itself, and reads the
 * outcome from the record it gets back. A recording client can then be attached to the interface
 * to keep what it reports, in order of arrival.
 */
#pragma once

// A simulated radio on the virtual clock, the connection manager with the families a test registers, and
// a client that writes down what an interface tells it.
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/Simulated/StSimulatedWirelessDevice.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RecordingInterfaceClient : public Lumo::HWInterfaceClientProtocol
{
public:
    struct SValue
    {
        unsigned long m_nChannel;
        double m_fValue;
        double m_fSeconds;
    };

    explicit RecordingInterfaceClient(std::shared_ptr<Lumo::HWInterface> pInterface)
        : m_pInterface(std::move(pInterface))
    {
        // The interface is given this object's bare address, so the destructor must take it out
        // again. The shared pointer held here keeps the interface alive until then.
        m_pInterface->AddClient(this);
    }
    ~RecordingInterfaceClient() override { m_pInterface->RemoveClient(this); }
    // A copy would not be registered with the interface, and its destructor would still ask to
    // remove it.
    RecordingInterfaceClient(const RecordingInterfaceClient&) = delete;
    RecordingInterfaceClient& operator=(const RecordingInterfaceClient&) = delete;

    void DidBeginDataCollection(std::shared_ptr<Lumo::HWInterface>, double fPeriod) override
    {
        m_vEvents.push_back(L"begin:" + std::to_wstring(fPeriod));
    }
    void DidEndDataCollection(std::shared_ptr<Lumo::HWInterface>) override { m_vEvents.push_back(L"end"); }
    void DidReadRawVoltage(const std::shared_ptr<Lumo::HWInterface>&, unsigned long nChannel, double fVolts,
                           double fSeconds) override
    {
        m_vVolts.push_back({nChannel, fVolts, fSeconds});
    }
    void DidReadCalibratedUnitValue(const std::shared_ptr<Lumo::HWInterface>&, unsigned long nChannel,
                                    double fValue, double fSeconds) override
    {
        m_vValues.push_back({nChannel, fValue, fSeconds});
    }
    void InterfaceCommunicationFault(std::shared_ptr<Lumo::HWInterface>, LumoResult result) override
    {
        m_vFaults.push_back(result);
    }
    void InterfaceStatusMessage(std::shared_ptr<Lumo::HWInterface>, InterfaceMsg eMessage) override
    {
        m_vMessages.push_back(eMessage);
    }

    std::shared_ptr<Lumo::HWInterface> m_pInterface;
    std::vector<std::wstring> m_vEvents;
    std::vector<SValue> m_vValues;
    std::vector<SValue> m_vVolts;
    std::vector<LumoResult> m_vFaults;
    std::vector<InterfaceMsg> m_vMessages;
};

class LumoDeviceFixture : public TallyscopeTest
{
protected:
    struct SPairing
    {
        int m_nAnswers = 0;
        // A code of -1 means no answer has come yet, which keeps a silent pairing apart from a
        // successful one, whose code is 0.
        LumoResult m_Result{-1, L""};
        std::shared_ptr<Lumo::HWInterface> m_pInterface;
    };

    static Lumo::HWInterfaceConnectionManager* Connections()
    {
        return Lumo::HWInterfaceConnectionManager::SharedManager();
    }

    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Work already due is run off before the test starts, so it cannot mix with the test's
        // own.
        m_Clock.RunDue();
        m_Radio.m_bAnswerConnects = true;
    }

    // Listed, then paired through the manager; the pairing's answers are counted.
    std::shared_ptr<SPairing> StartPairing(StSimulatedWirelessDevice& device)
    {
        // The scan must be on before the device advertises, and the clock must run before the
        // peripheral can be looked up.
        Connections()->StartScanning(nullptr);
        device.Advertise();
        m_Clock.RunDue();
        const auto pPeripheral = Connections()->PeripheralWithIdentifier(device.m_sIdentifier);
        auto pPairing = std::make_shared<SPairing>();
        // A device that was not listed yields a record with no answers and no interface.
        if (pPeripheral == nullptr)
            return pPairing;
        Connections()->StopScanning();
        Connections()->CreateAndPairInterfaceToPeripheral(
            pPeripheral,
            [pPairing](auto, std::shared_ptr<Lumo::HWInterface> pInterface, LumoResult result)
            {
                ++pPairing->m_nAnswers;
                pPairing->m_Result = result;
                pPairing->m_pInterface = pInterface;
            });
        return pPairing;
    }

    // Paired and the radio's answers delivered.
    std::shared_ptr<SPairing> Pair(StSimulatedWirelessDevice& device)
    {
        std::shared_ptr<SPairing> pPairing = StartPairing(device);
        // Ten virtual milliseconds are enough for the radio's answers but far below the pairing's
        // time limit.
        m_Clock.AdvanceBy(10);
        return pPairing;
    }

    // Every write to that characteristic so far, in order.
    std::vector<std::vector<uint8_t>> WritesTo(const Lumo::BLECharacteristicKey& key) const
    {
        // Filtered from the radio's log of all writes by the full pair of service and
        // characteristic, since the second half alone can be the same for two of them.
        std::vector<std::vector<uint8_t>> v;
        for (const auto& [written, vBytes] : m_Radio.m_vKeyedWrites)
            if (written == key)
                v.push_back(vBytes);
        return v;
    }

    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
};
