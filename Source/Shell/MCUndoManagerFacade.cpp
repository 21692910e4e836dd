/*
 * Passes undo and redo to the core as application messages and reads their enabled state and
 * titles from the core's menu items. The menu manager pointer is only tested for null here; the
 * answers themselves come from the core.
 */
#include "Shell/MCUndoManagerFacade.h"

#include "App/GDynamicMenus.h"
#include "Base/GUtils.h"
#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
MCCoreLink& Core()
{
    return TallyscopeAppController::appController().core();
}
} // namespace

bool MCUndoManagerFacade::canUndo() const
{
    // The null test comes first, so without a menu manager the core is not asked and undo counts
    // as unavailable.
    return m_pDynamicMenuHandler != nullptr && Core().IsMenuItemEnabled(GDynamicMenus::ksEditUndo);
}

bool MCUndoManagerFacade::canRedo() const
{
    return m_pDynamicMenuHandler != nullptr && Core().IsMenuItemEnabled(GDynamicMenus::ksEditRedo);
}

cppstring MCUndoManagerFacade::undoMenuItemTitle() const
{
    GUtils::AssertPreamble(m_pDynamicMenuHandler != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return Core().TextForMenuItem(GDynamicMenus::ksEditUndo);
}

cppstring MCUndoManagerFacade::redoMenuItemTitle() const
{
    GUtils::AssertPreamble(m_pDynamicMenuHandler != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return Core().TextForMenuItem(GDynamicMenus::ksEditRedo);
}

void MCUndoManagerFacade::undo()
{
    Core().AppMessage(GMsg::kUndo);
}

void MCUndoManagerFacade::redo()
{
    Core().AppMessage(GMsg::kRedo);
}
