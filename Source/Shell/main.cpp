#include "App/GApplicationBrain.h"
#include "Objects/GMsg.h"
#include "Platform/RunLoop/GRunLoop.h"

int main()
{
    // The application shell is not built yet: start up, quit through the quit message once the main run
    // loop runs, and end.
    auto* pBrain = new GApplicationBrain();
    GRunLoop& mainLoop = GRunLoop::Main();
    mainLoop.PerformBlock(ERunLoopMode::kDefault, [pBrain] { pBrain->Message(GMsg::kQuit, nullptr); });
    mainLoop.Run();
    delete pBrain;
    return 0;
}
