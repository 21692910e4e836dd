/*
 * Walks through the steps set on the simulated source, storing each one there and passing it to
 * the manager if there is one.
 */
#include "Support/Simulated/GSimulatedFirmwareUpdater.h"

#include "Acquisition/ZIDIBrain.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

#include <chrono>
#include <thread>

GSimulatedFirmwareUpdater::GSimulatedFirmwareUpdater(ZIDISimulatedSource* pSource)
    : GFirmwareUpdater(pSource), m_pSimulatedSource(pSource)
{
}

int32_t GSimulatedFirmwareUpdater::DoFirmwareUpdate()
{
    const uint64_t nSourceID = m_pSimulatedSource->GetID();
    // The maximum is set before the hold, so it is known while the update waits.
    if (m_pManager != nullptr)
        m_pManager->SetFUStatusMaxValue(nSourceID, m_pSimulatedSource->m_nFirmwareUpdateSteps);
    // A test that forgets to let go does not hang the run for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // After the deadline the update goes on as if released.
    while (m_pSimulatedSource->m_bHoldFirmwareUpdate.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Steps run from 1 to the maximum inclusive; with 0 steps only the outcome is returned.
    for (uint64_t nStep = 1; nStep <= m_pSimulatedSource->m_nFirmwareUpdateSteps; ++nStep)
    {
        m_pSimulatedSource->m_nFirmwareUpdateStep.store(nStep);
        if (m_pManager != nullptr)
            m_pManager->SetFUStatusProgressValue(nSourceID, nStep);
    }
    return m_pSimulatedSource->m_nFirmwareUpdateOutcome;
}
