#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "GGtkMainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/Simulated/GFakeUSBBackend.h"

#include <optional>

// The program's window on a fake USB bus, with the simulated units that TALLYSCOPE_SIMULATED_UNITS names
// plugged in before the program starts, and the application object knowing its controller, as the program
// has it. The units' collection stops and their sources go before the program ends.
class GGtkMainWindowUnitsTest : public GGtkMainWindowTest
{
protected:
    // The units as the variable lists them ("temperature,interface"); none when empty.
    void SetUpWithUnits(const char* pUnits)
    {
        if (*pUnits != '\0')
            m_Units.emplace("TALLYSCOPE_SIMULATED_UNITS", pUnits);
        GGtkMainWindowTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            GiveBrainItsController();
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        if (ZIDIBrain* pManager = DevUZABrain(false))
        {
            pManager->StopCollection();
            pManager->DestroyAllRUDSources();
        }
        GMessenger::ClearPendingMessages();
        GGtkMainWindowTest::TearDown();
        m_Units.reset();
    }
    // The document of the program's application object, which a start again makes anew.
    static GDocument* Document() { return GetAppBrain()->m_pDocument; }

    GFakeUSBBackend m_USB;
    std::optional<StEnvironmentVariable> m_Units;
};
