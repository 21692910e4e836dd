#pragma once

// Chromatographs simulated behind the USB sensor library layer, made and connected by the acquisition
// manager as the USB scan would. Their clocks are the unit's own (GSimulatedHopper) unless a test gives
// the system's; alerts are collected instead of shown.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/TallyscopeTest.h"

#include <memory>
#include <vector>

class ElutorFixture : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A document started as by File New: the manager sets up the sensors it finds, with their columns.
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        pDocument->m_bForceAutomatic = true;
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        m_vUnits.clear();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    GSimulatedHopper& Plug(uint32_t nLocation = 0x02600000)
    {
        m_vUnits.push_back(std::make_unique<GSimulatedHopper>(m_Bus, kElutorProductID, nLocation));
        return *m_vUnits.back();
    }
    // A chromatograph plugged in and handed to the manager as the hot-plug handling does.
    ZIDIElutorSource* Connect(GSimulatedHopper& unit)
    {
        GPortRef port = unit.PortRef();
        Manager()->m_bReadyForDeviceEvents = true;
        Manager()->Message(GMsg::kUSBPlugMessage, &port);
        GMessenger::DeliverAllPendingMessages();
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDElutor))
            if (auto* pSource = dynamic_cast<ZIDIElutorSource*>(ZIDIBrain::GetSourceByID(nID, false));
                pSource != nullptr && pSource->GetPortRef().m_sLocation == port.m_sLocation)
                return pSource;
        return nullptr;
    }
    ZIDIElutorSource* PlugAndConnect(uint32_t nLocation = 0x02600000) { return Connect(Plug(nLocation)); }

    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    std::vector<std::unique_ptr<GSimulatedHopper>> m_vUnits;
    std::vector<cppstring> m_vAlerts;
};
