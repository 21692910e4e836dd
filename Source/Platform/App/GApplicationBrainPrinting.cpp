/*
 * Answers whether printing is under way by asking the shell services.
 */
#include "App/GApplicationBrain.h"

#include "Platform/UI/GShellServices.h"

bool GApplicationBrain::OS_XIsPrinting()
{
    return GShellServices::Get().IsPrinting();
}
