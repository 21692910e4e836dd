/*
 * Runs the application's shared server on a dynamic port and sends it real HTTP requests. A
 * request goes out on a second thread while the calling thread turns the main loop, because the
 * server may need an answer from that loop before it can reply. A test may also add a simulated
 * sensor; its source is kept in two members, through which TearDown takes it away before the
 * server stops.
 */
#include "DataServer/GDSInterfaceHTTPFixture.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "DataServer/GDSInterface.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

#include <chrono>
#include <future>
#include <memory>

void GDSInterfaceHTTPTest::SetUp()
{
    TallyscopeTest::SetUp();
    ASSERT_TRUE(GDSInterface::s_nodesWereDefined);
    Server()->m_bUseDynamicPort = true;
    Server()->m_bAllowRemoteControl = true;
    ASSERT_EQ(Server()->StartServerOperation(), QBXDataServer::kStarted);
}

void GDSInterfaceHTTPTest::TearDown()
{
    if (m_pSource != nullptr)
    {
        // The live readouts stop and the sensors go before the source they were made from is
        // deleted. A null m_pSource means that the test added no sensor.
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->StopLiveReadouts();
        pManager->ClearSensors();
        GStdObject::DeleteObject(m_pSources, m_pSource->GetID());
    }
    Server()->StopServerOperation();
    QBXAsyncQueue::SharedQueue().PerformActions();
    GMessenger::ClearPendingMessages();
    TallyscopeTest::TearDown();
}

bool GDSInterfaceHTTPTest::RunUntil(const std::function<bool()>& condition, int64_t nMs)
{
    return GRunLoop::Main().RunUntil(condition, nMs);
}

SCurlReply GDSInterfaceHTTPTest::Request(const std::string& sPath, const std::string& sMethod)
{
    auto reply = std::async(std::launch::async, [=] { return CurlRequest(Port(), sPath, sMethod); });
    // The zero wait only polls the future, so the loop keeps turning. After 30 s without a reply,
    // get() goes on waiting with the loop at rest.
    RunUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000);
    return reply.get();
}

std::string GDSInterfaceHTTPTest::ClientID(uint64_t nObjectID)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(
        GDSInterface::SharedInterface()->ObjectIDToClientID(nObjectID));
}

ZIDISensor* GDSInterfaceHTTPTest::AddSimulatedSensor(double fDeltaT, double fSeconds)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    // Sensors left from before go first, and a default record is made because the interval and
    // duration are set on the record below.
    pManager->ClearSensors();
    pManager->CreateDefaultCollectionRecord();
    ZIDIBrain::FindOrCreateLatestDataSet();
    m_pSources = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    m_pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDProbebox);
    m_pSources->AddNewSource(m_pSource);
    m_pSource->m_fDeltaT = fDeltaT;
    m_pSource->m_PortRef.m_ePortType = kPortTypeSerial;
    GPortRef port = m_pSource->m_PortRef;
    m_pSource->OpenDevice(&port);
    m_pSource->RUDCreateCollectHandler();
    ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(m_pSource, 1);
    pSensor->m_pParent = pManager;
    pManager->InsertSensor(pSensor);
    pManager->AddColumnsForSensor(pSensor, true, false, true);
    pManager->HandlePrimaryColumns(false, false);
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    pRecord->SetDeltaT(fDeltaT);
    pRecord->SetMaxDuration(fSeconds);
    return pSensor;
}
