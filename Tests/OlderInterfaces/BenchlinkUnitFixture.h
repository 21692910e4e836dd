/*
 * Lets tests drive a source against a simulated unit that answers over a pty or a fake USB stack.
 * SetUp readies the document, the alert handler and channel 1 of the unit; Connect then goes
 * through MakeSource, the manager's connection and the delivery of pending messages, after which
 * SensorOn can look up sensors. Changes to what the unit reports at connection belong between
 * SetUp and Connect. TearDown stops collection and destroys the sources while the unit and its far
 * ends still exist.
 */
#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDIInterface.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Serial/UTermios.h"
#include "Platform/USB/MUSBX.h"
#include "Sensors/ZIDISensor.h"
#include "Support/GPtyPeer.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/SimulatedBenchlink.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/GSerialDevice.h"

#include <memory>
#include <optional>
#include <string>

enum class EBenchlinkTransport
{
    kSerial,
    kUSB,
};

// Used as the gtest name generator, which needs a different name for each value: a third transport
// would also come out as "USB" here and clash.
inline std::string TransportName(const testing::TestParamInfo<EBenchlinkTransport>& info)
{
    return info.param == EBenchlinkTransport::kSerial ? "Serial" : "USB";
}

// The unit plugged into the fake USB stack at the location, and the port that reaches it there.
inline GPortRef PlugBenchlinkUSB(GFakeUSBBackend* pBackend, SimulatedBenchlink* pUnit, uint32_t nLocation)
{
    // The device is plugged in before the unit is attached, and both use the same location; its
    // text form then names the port.
    pBackend->Plug(GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(), GUSBBenchlinkDevice::kProductID,
                                           nLocation));
    pUnit->AttachUSB(pBackend, nLocation);
    cppstring sName;
    MUSBX::USBRefToString(nLocation, sName);
    return GPortRef(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(),
                    GUSBBenchlinkDevice::kProductID, nullptr, 0);
}

// A run the interface can log on its own: the remote set-up is offered only for one.
inline void PlanRemoteLoggableRun(GCollectionRecord* pRecord)
{
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_eTimeUnit = kTimeUnitSeconds;
    pRecord->m_fDeltaT = 0.5;
    pRecord->m_fMaxDuration = 10;
    // 10 s at 0.5 s makes 20 intervals, and the sample at time zero makes 21 points. The count is
    // written by hand, so it has to follow any change to the interval or duration.
    pRecord->m_nNumSamples = 21;
    pRecord->m_bTriggerEnabled = false;
    pRecord->m_bSampleAtTimeZero = true;
}

// The older interface simulated on a pty or the fake USB stack, its source in the source factory on a
// document with a current page, alerts recorded.
class BenchlinkUnitTest : public TallyscopeTest
{
protected:
    static constexpr uint32_t kLocation = 0x01500000;

    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_bForceAutomatic = true;
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        // The handler captures this fixture, so TearDown must clear it before the object goes. It
        // answers every alert with 0.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
        // Set before any connection, because Connect has the sensors set up from the auto-IDs.
        m_Unit.SetAutoID(1, 2);
        m_Unit.SetField(1, SimulatedBenchlink::EField::kAnalog);
    }
    void TearDown() override
    {
        // The result may be null here and is checked; Manager() passes true and is used unchecked.
        if (ZIDIBrain* pManager = DevUZABrain(false))
        {
            pManager->StopCollection();
            pManager->DestroyAllRUDSources();
        }
        // Cleared after the sources are destroyed, so messages posted by the two calls above go
        // too.
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // The source on the transport, made and initialised but not connected.
    ZIDIBenchlinkSource* MakeSource(EBenchlinkTransport eTransport)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDIBenchlinkSource(nullptr);
        pServer->AddNewSource(pSource);
        if (eTransport == EBenchlinkTransport::kSerial)
        {
            // The peer must exist before the unit is attached to it and before its slave path is
            // opened below.
            m_pPeer = std::make_unique<GPtyPeer>();
            m_Unit.AttachSerial(m_pPeer.get());
            GPortRef port(kPortTypeSerial, L"peer", L"peer", 0, 0, nullptr, 0);
            // The "peer" names open nothing here: the pty's slave end is attached afterwards, to
            // the device that GetDevice() returns once InitDevice has run.
            pSource->InitDevice(&port);
            if (auto* pSerial = dynamic_cast<GSerialDevice*>(pSource->GetDevice()))
                pSerial->AttachPort(UTermios_MakePort(m_pPeer->SlavePath().c_str()));
        }
        else
        {
            GPortRef port = PlugBenchlinkUSB(&m_Backend, &m_Unit, kLocation);
            pSource->InitDevice(&port);
        }
        return pSource;
    }
    // Made and connected as the manager connects a unit, with its sensors set up from their auto-IDs.
    ZIDIBenchlinkSource* Connect(EBenchlinkTransport eTransport)
    {
        ZIDIBenchlinkSource* pSource = MakeSource(eTransport);
        Manager()->m_bAutoSetupAfterConnect = true;
        // A failed connection gives null, so tests assert on the result before using it.
        if (Manager()->ConnectRUDSource(pSource->GetID()) != 0)
            return nullptr;
        // Messages queued by the connection are handled here, so a test can ask for sensors as
        // soon as Connect returns.
        GMessenger::DeliverAllPendingMessages();
        return pSource;
    }
    ZIDISensor* SensorOn(const ZIDISource* pSource, uint64_t nChannel) const
    {
        return Manager()->GetSensorForChannelIndex(pSource->GetID(), nChannel);
    }
    static const GColumn* Column(uint64_t nID)
    {
        // Null for an unknown ID or an object that is not a column; Cells turns that null into an
        // empty list, so the two calls can be nested.
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> v;
        if (pColumn != nullptr)
            for (const GCell& cell : pColumn->GetCellVector())
                v.push_back(cell.m_fValue);
        return v;
    }

    // The unit goes before its far ends.
    std::unique_ptr<GPtyPeer> m_pPeer;
    GFakeUSBBackend m_Backend;
    // Members are destroyed in reverse order of declaration, so this has to stay below m_pPeer and
    // m_Backend.
    SimulatedBenchlink m_Unit;
    std::vector<cppstring> m_vAlerts;
};

class BenchlinkTransportTest : public BenchlinkUnitTest,
                               public testing::WithParamInterface<EBenchlinkTransport>
{
};
