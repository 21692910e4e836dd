#include "Collection/GReplayWindow.h"

GReplayWindow::GReplayWindow(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeReplayWindow, pParent)
{
}

GReplayWindow::~GReplayWindow() = default;
