#include "App/GApplicationBrain.h"

bool GApplicationBrain::OS_XIsPrinting()
{
    // Printing comes with the shell's print views, which mark their drawing contexts as printing; until
    // then no drawing goes to a printer.
    return false;
}
