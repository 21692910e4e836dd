// The application object's platform half. Until the shell exists the main window is headless: its place is
// only kept here, and quitting ends the main run loop.
#include "App/GApplicationBrain.h"

#include "Objects/GMsg.h"
#include "Pages/GDeviceRect.h"
#include "Platform/GSystemLog.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// The place of the headless main window.
GDeviceRect gMainWindowFrame;
bool gbMainWindowZoomed = false;
} // namespace

bool GApplicationBrain::OSInitialize()
{
    return true;
}

void GApplicationBrain::OSUnitialize()
{
}

void GApplicationBrain::OSSetMainWindowPosition(const GDeviceRect* pRect, bool bZoomed)
{
    if (m_pMainWindow == nullptr || pRect == nullptr || pRect->top == pRect->bottom ||
        pRect->left == pRect->right)
        return;
    gMainWindowFrame = *pRect;
    gbMainWindowZoomed = bZoomed;
}

bool GApplicationBrain::OSGetMainWindowPosition(GDeviceRect* pRect, bool* pbZoomed)
{
    if (m_pMainWindow == nullptr)
        return false;
    *pRect = gMainWindowFrame;
    *pbZoomed = gbMainWindowZoomed;
    return true;
}

void GApplicationBrain::OSDoQuit()
{
    GRunLoop::Main().Stop();
}

void GApplicationBrain::OSPerformUserQuit()
{
    if (!OSIsInADialog())
        Message(GMsg::kQuit, nullptr);
}

bool GApplicationBrain::OSIsInADialog()
{
    return GAlertResponder::IsShowingModalDialog();
}

void GApplicationBrain::OSLiveReadoutsChanged()
{
}

void GApplicationBrain::OSEmergencyExit()
{
    GSystemLog::Write(std::string("*** Application has fatal error -- exiting now."));
    std::fflush(nullptr);
    // Other threads may still run: no static destructors, no exit handlers.
    std::_Exit(1);
}
