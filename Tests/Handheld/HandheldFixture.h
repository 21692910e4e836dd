/*
 * Puts a simulated interface library under the handheld code for each test and returns the shared
 * state afterwards. A test plugs a unit with Plug, which also runs the search of its kind, and
 * then builds a source on the port of the same name with AddSource, or lets the acquisition
 * manager make one. The found devices, the library handle, the alert handler and the manager are
 * shared by the whole process, so SetUp and TearDown must bracket what a test does to them.
 */
#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/GSourceServer.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GSimulatedHBIOBackend.h"
#include "Support/TallyscopeTest.h"

#include <memory>
#include <string>

// Handheld units simulated behind the interface I/O layer, and sources of the family on their ports.
class HandheldFixture : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GTrekpadDevice::ForgetFoundDevices();
        m_hOldLibrary = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
        // Initialised only when there is no handle yet. TearDown writes back the value saved
        // above, null included, so a later test that finds null initialises again.
        if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
            ZIDITrekpadBaseSource::m_HBIOLibraryHandle = HBIO_Init();
    }
    void TearDown() override
    {
        // The handler from AnswerAlerts captures this fixture, so it must go before the fixture
        // does.
        GAlertResponder::SetAlertHandler(nullptr);
        if (ZIDIBrain* pManager = DevUZABrain(false))
        {
            pManager->StopCollection();
            pManager->DestroyAllRUDSources();
        }
        // Comes after the sources are destroyed, so that messages posted while they go are dropped
        // too.
        GMessenger::ClearPendingMessages();
        GTrekpadDevice::ForgetFoundDevices();
        ZIDITrekpadBaseSource::m_HBIOLibraryHandle = m_hOldLibrary;
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static cppstring Wide(const std::string& s) { return GTextUtils::ConvertUTF8StringToUTF16WideString(s); }
    static GPortRef PortOf(const std::string& sName)
    {
        return GPortRef(kPortTypeUSB, Wide(sName), Wide(sName), 0, 0, nullptr, 0);
    }

    // A source of the class in the factory's server, on the unit's port, opened when asked.
    template <class TSource> TSource* AddSource(const std::string& sName, bool bOpen = true)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new TSource(pServer);
        pServer->AddNewSource(pSource);
        GPortRef port = PortOf(sName);
        EXPECT_EQ(pSource->InitDevice(&port), 0);
        // With bOpen false the source is initialised on its port but left closed.
        if (bOpen)
        {
            EXPECT_EQ(pSource->OpenDevice(&port), 0);
        }
        return pSource;
    }
    // A unit plugged in and found by a search of its kind.
    std::shared_ptr<GSimulatedHandheld> Plug(int32_t nLibraryType, const std::string& sName, ETrekpadDeviceType eKind)
    {
        auto pUnit = m_Backend.Plug(nLibraryType, sName);
        GTrekpadDevice::GetAllPhysicallyConnectedDevices(eKind);
        return pUnit;
    }
    // Builds the sensor from its map record and default calibration and inserts it in the manager
    // directly, without going through a connection to the channel.
    static ZIDISensor* AddSensor(const ZIDISource* pSource, const wchar_t* pIDName, uint64_t nChannel)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record)) << pIDName;
        auto* pSensor = new ZIDISensor(record, pSource->GetID(), nChannel,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        pSensor->m_pParent = DevUZABrain(true);
        DevUZABrain(true)->InsertObject(pSensor, 0, true);
        return pSensor;
    }
    // Answers the alerts with the button given (0 the first) and keeps their texts.
    void AnswerAlerts(int32_t nButton)
    {
        GAlertResponder::SetAlertHandler(
            [this, nButton](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return nButton;
            });
    }

    // As a member it exists before SetUp runs and until after TearDown, so library calls made in
    // either still find it.
    GSimulatedHBIOBackend m_Backend;
    std::vector<cppstring> m_vAlerts;
    void* m_hOldLibrary = nullptr;
};
