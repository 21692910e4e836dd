#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Objects/GMessenger.h"
#include "Support/Simulated/GSimulatedStuntman.h"
#include "Support/TallyscopeTest.h"

#include <memory>

// A simulated unit behind the Bluetooth layer and, once asked for, a source on it.
class StuntmanFixture : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pUnit = std::make_unique<GSimulatedStuntman>();
        ZIDIStuntmanSource::kvBluetoothPortRefs.clear();
    }
    void TearDown() override
    {
        GMessenger::ClearPendingMessages();
        Manager()->DestroyAllRUDSources();
        m_pUnit.reset();
        ZIDIStuntmanSource::kvBluetoothPortRefs.clear();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // A source in the acquisition manager; opened on the unit unless asked otherwise.
    ZIDIStuntmanSource* NewSource(bool bOpen = true)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDIStuntmanSource(pServer);
        pServer->AddNewSource(pSource);
        if (bOpen)
        {
            GPortRef port = GSimulatedStuntman::PortRef();
            EXPECT_EQ(pSource->OpenDevice(&port), 0);
        }
        return pSource;
    }
    // Sensors on the source's channels, as the manager connects them.
    void Connect(ZIDIStuntmanSource* pSource, const std::vector<uint64_t>& vChannels)
    {
        for (const uint64_t nChannel : vChannels)
            EXPECT_TRUE(Manager()->ConnectSensorToChannel(
                pSource->GetID(), nChannel, ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(nChannel), 0, false));
        Manager()->HandlePrimaryColumns(false, false);
    }

    std::unique_ptr<GSimulatedStuntman> m_pUnit;
};
