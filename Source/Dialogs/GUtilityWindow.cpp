#include "Dialogs/GUtilityWindow.h"

GUtilityWindow::GUtilityWindow(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GUtilityWindow::~GUtilityWindow() = default;
