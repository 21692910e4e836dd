#include "Base/GCodecvtUTF8.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GWorkspace.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    TallyscopeAppController& controller = TallyscopeAppController::appController();
    controller.watchTerminateSignals();

    // Alerts and panels are GTK windows when there is a display; without one the program runs headless and
    // its alerts go to standard error.
    const bool bDisplay = GGtkDisplay::Open();
    if (bDisplay)
    {
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
        GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
        GAlertResponder::SetBeepHandler([] { gdk_display_beep(gdk_display_get_default()); });
    }
    GAlertResponder::SetOpenHandler(&GWorkspace::OpenForUser);
    // Movies on pages are read with FFmpeg.
    static GFFmpegMovieBackend movieBackend;
    GMovieBackend::Set(&movieBackend);

    // The files the desktop hands over (%F), after any options GTK took.
    std::vector<cppstring> vFiles;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            vFiles.push_back(GCodecvtUTF8::FileNameToWide(argv[i]));

    controller.init();
    std::unique_ptr<GGtkMainWindow> pWindow = bDisplay ? GGtkMainWindow::Load() : nullptr;
    controller.awakeFromNib();
    if (pWindow)
    {
        pWindow->ShowMenus();
        pWindow->Show();
    }

    GRunLoop& mainLoop = GRunLoop::Main();
    if (!vFiles.empty())
        mainLoop.PerformBlock(ERunLoopMode::kDefault,
                              [&controller, vFiles] { controller.openFiles(vFiles); });
    mainLoop.Run();
    controller.applicationWillTerminate();
    pWindow.reset();
    return 0;
}
