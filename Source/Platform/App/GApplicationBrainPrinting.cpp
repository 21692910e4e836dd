#include "App/GApplicationBrain.h"

#include "Shell/TallyscopeAppController.h"

bool GApplicationBrain::OS_XIsPrinting()
{
    return TallyscopeAppController::appController().isPrinting();
}
