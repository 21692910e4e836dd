/*
 * Forwards the balance window's updates to its controller, if one was made. Control updates also
 * need a visible window, while sensor views and live readouts do not.
 */
#include "App/Services/GHelp.h"
#include "Instruments/Balance/ZIDIOhausScoutProInterface.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"

namespace
{
constexpr EHelpPage kHelpPageOhausScoutPro = static_cast<EHelpPage>(95);
} // namespace

bool ZIDIOhausScoutProInterface::OSInitialize()
{
    return OSCreateInterfaceController("MCOhausScoutProInterfaceWindowController", "OhausInterfaceWindow");
}

// Empty, like OSDisable, so the base class's version does not run for this window.
void ZIDIOhausScoutProInterface::OSEnable()
{
}

void ZIDIOhausScoutProInterface::OSDisable()
{
}

void ZIDIOhausScoutProInterface::OSUpdateControls()
{
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}

void ZIDIOhausScoutProInterface::OSUpdateSensorDisplays()
{
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}

void ZIDIOhausScoutProInterface::OSUpdateLiveReadouts()
{
    // Runs while hidden too, and without asking whether the display may be updated.
    if (m_pInterfaceController)
        m_pInterfaceController->updateLiveReadouts();
}

void ZIDIOhausScoutProInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageOhausScoutPro);
}
