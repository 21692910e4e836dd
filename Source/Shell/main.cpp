#include "App/GApplicationBrain.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Objects/GMsg.h"
#include "Platform/GSystemLog.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GWorkspace.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/ZipIO/ZipIO.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace
{
void OpenWithTheDesktop(const cppstring& sTarget, bool bIsFile)
{
    std::string sError;
    const bool bOpened =
        bIsFile ? GWorkspace::OpenPath(GCodecvtUTF8::WideToFileName(sTarget), &sError)
                : GWorkspace::OpenURI(GTextUtils::ConvertUTF16WideStringToUTF8String(sTarget), &sError);
    if (!bOpened)
        GSystemLog::Write("*** Could not open " + GTextUtils::ConvertUTF16WideStringToUTF8String(sTarget) +
                          ": " + sError);
}
} // namespace

int main()
{
    // Alerts and panels are GTK windows when there is a display; without one the program runs headless and
    // its alerts go to standard error.
    if (GGtkDisplay::Open())
    {
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
        GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
        GAlertResponder::SetBeepHandler([] { gdk_display_beep(gdk_display_get_default()); });
        // The document window, handed to the core before it starts.
        auto pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
        TallyscopeAppController::appController().setMainWindowController(
            std::make_shared<MCWindowController>(pWindow));
    }
    GAlertResponder::SetOpenHandler(&OpenWithTheDesktop);

    // The rest of the shell is not built yet: start up, quit through the quit message once the main run
    // loop runs, and end.
    // The USB sensor library starts once, before any device of its family is looked up.
    ZipIO_Init();
    auto* pBrain = new GApplicationBrain(&TallyscopeAppController::appController());
    GRunLoop& mainLoop = GRunLoop::Main();
    mainLoop.PerformBlock(ERunLoopMode::kDefault, [pBrain] { pBrain->Message(GMsg::kQuit, nullptr); });
    mainLoop.Run();
    delete pBrain;
    return 0;
}
