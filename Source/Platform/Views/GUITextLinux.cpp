#include "Pages/GUIText.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/Views/GXView.h"

SXContextMenu* GUIText::OS_XGetContextualMenuPtr()
{
    SXContextMenu* pMenu = GXPageElement::OS_XGetContextualMenuPtr();
    if (pMenu != nullptr)
        pMenu->m_vLeftOutTitles = {QBXResourceStrings::StringValueForKey(L"IDSX_MENU_INSERT_CHARACTER_TEXT")};
    return pMenu;
}

void GUIText::OSScaleFontsForPrinting(GStyledText* /*pText*/)
{
    // Fonts print at their own sizes on this platform.
}
