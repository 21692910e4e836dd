#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

// A lock held by a thread of its own from construction until Release (or the end of the scope), as a
// worker or a drain would hold it.
class StHeldOnOtherThread
{
public:
    StHeldOnOtherThread(std::function<bool()> lock, std::function<bool()> unlock)
        : m_Thread(
              [this, lock, unlock]
              {
                  m_bHeld = lock();
                  m_bStarted = true;
                  while (!m_bRelease)
                      std::this_thread::yield();
                  if (m_bHeld)
                      unlock();
              })
    {
        EXPECT_TRUE(WaitUntil([this] { return m_bStarted.load(); }));
        EXPECT_TRUE(m_bHeld.load());
    }
    ~StHeldOnOtherThread() { Release(); }
    StHeldOnOtherThread(const StHeldOnOtherThread&) = delete;
    StHeldOnOtherThread& operator=(const StHeldOnOtherThread&) = delete;

    void Release()
    {
        m_bRelease = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }

    static std::unique_ptr<StHeldOnOtherThread> SharedData(ZIDICollectHandler* pHandler)
    {
        return std::make_unique<StHeldOnOtherThread>([pHandler] { return pHandler->LockSharedData(1000); },
                                                     [pHandler] { return pHandler->UnlockSharedData(); });
    }
    static std::unique_ptr<StHeldOnOtherThread> DeferredCommands(ZIDICollectHandler* pHandler)
    {
        return std::make_unique<StHeldOnOtherThread>(
            [pHandler] { return pHandler->LockDeferredCommands(1000); },
            [pHandler] { return pHandler->UnlockDeferredCommands(); });
    }

private:
    std::atomic<bool> m_bHeld{false};
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bRelease{false};
    std::thread m_Thread;
};

// Simulated interfaces in the source factory, open, each with its collect handler, and sensors on their
// channels whose columns sit in the latest data set beside its "Time" column.
class CollectionTest : public TallyscopeTest
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }

    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
        m_pTime = pLatest->AddNewColumn(L"Time");
        m_pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
        m_pTime->m_bUserCreated = false;
    }

    void TearDown() override
    {
        // Workers first, while the sources and the manager they read still stand.
        for (ZIDISimulatedSource* pSource : m_vSources)
        {
            pSource->RUDStopCollection();
            pSource->RUDStopLiveReadouts();
        }
        m_vSources.clear();
        TallyscopeTest::TearDown();
    }

    // With bPlainHandler the source gets the base handler, whose pipeline the test itself feeds.
    // The type names the family the simulated interface stands in for.
    ZIDISimulatedSource* AddSource(double fDeltaT = 0.01, uint64_t nSynchDelayMs = 0,
                                   bool bPlainHandler = false,
                                   EStdObjectType eType = kStdObjectTypeSourceRUDBenchlink)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISimulatedSource(eType);
        pServer->AddNewSource(pSource);
        pSource->m_fDeltaT = fDeltaT;
        pSource->m_nSynchDelayMs = nSynchDelayMs;
        // A port of its own, so that live readouts may start on it.
        pSource->m_PortRef.m_ePortType = kPortTypeSerial;
        GPortRef port = pSource->m_PortRef;
        EXPECT_EQ(pSource->OpenDevice(&port), 0);
        if (bPlainHandler)
            pSource->RUDAddCollectHandler(new ZIDICollectHandler(pSource));
        else
            pSource->RUDCreateCollectHandler();
        m_vSources.push_back(pSource);
        return pSource;
    }

    static ZIDISimulatedCollectHandler* Handler(ZIDISource* pSource)
    {
        return dynamic_cast<ZIDISimulatedCollectHandler*>(pSource->RUDGetFirstCollectHandlerPtr());
    }

    // A voltage probe, whose calibration passes readings through, connected to the channel by the manager
    // with its column.
    // with its column. A source that a test feeds through the base handler keeps one.
    ZIDISensor* AddSensor(ZIDISource* pSource, uint64_t nChannel)
    {
        // Connecting makes every source build its handlers anew.
        std::vector<ZIDISimulatedSource*> vPlain;
        for (ZIDISimulatedSource* pKnown : m_vSources)
        {
            const ZIDICollectHandler* pFirst = pKnown->RUDGetFirstCollectHandlerPtr();
            if (pFirst != nullptr && typeid(*pFirst) == typeid(ZIDICollectHandler))
                vPlain.push_back(pKnown);
        }
        const bool bCollecting = Manager()->m_bCollecting;
        Manager()->m_bCollecting = false;
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), nChannel, L"VP", 0, false));
        Manager()->m_bCollecting = bCollecting;
        for (ZIDISimulatedSource* pKnown : vPlain)
        {
            pKnown->RUDDestroyCollectHandler();
            pKnown->RUDAddCollectHandler(new ZIDICollectHandler(pKnown));
        }
        return Manager()->GetSensorForChannelIndex(pSource->GetID(), nChannel);
    }

    static GColumn* ColumnOf(const ZIDISensor* pSensor)
    {
        return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().at(0)));
    }

    // The points of every block, drained as the main thread's tick does.
    static std::vector<std::vector<double>> Drain(ZIDICollectHandler* pHandler, long nTimeoutMs = 1000)
    {
        std::vector<std::vector<double>> vBlocks;
        StLockSharedData lock(pHandler, nTimeoutMs);
        if (!lock.IsLocked())
            return vBlocks;
        for (SSharedData& block : pHandler->SharedData())
        {
            vBlocks.push_back(block.m_vValues);
            block.m_vValues.clear();
        }
        return vBlocks;
    }

    // Prepares and starts the sources as the acquisition manager does.
    static void StartCollecting(const std::vector<ZIDISource*>& vSources)
    {
        Manager()->m_bCollecting = true;
        for (ZIDISource* pSource : vSources)
            EXPECT_EQ(pSource->RUDPrepareToStart(), 0);
        for (ZIDISource* pSource : vSources)
            pSource->RUDSynchronizedStart();
        for (ZIDISource* pSource : vSources)
            pSource->RUDSynchronizedStartCleanup();
        for (ZIDISource* pSource : vSources)
            pSource->RUDStartCollection();
    }

    GColumn* m_pTime = nullptr;
    std::vector<ZIDISimulatedSource*> m_vSources;
};
