#include "Pages/SGUITextDlgOptions.h"

#include "Pages/GDrawing.h"
#include "Pages/GFontSpec.h"

SGUITextDlgOptions::SGUITextDlgOptions()
{
    // The default font carries the justification of "IDSX_TEXT_JUSTIFICATION_DEFAULT", read once.
    m_nJustification = GDrawing::GetDefaultFontSpec(false).m_nJustification;
}
