/*
 * Defines the map of help page names and an initialiser that reports success.
 */
#include "App/GHelp.h"

std::map<EHelpPage, cppstring> GHelp::gHTMLPageNames;

bool GHelp::InitHelp()
{
    return true;
}
