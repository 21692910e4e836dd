#include "Pages/GUIText.h"

void GUIText::OSScaleFontsForPrinting(GStyledText* /*pText*/)
{
    // Fonts print at their own sizes on this platform.
}
