#pragma once

#include "Base/QBXTypes.h"

class GDynamicMenus;

// The undo manager the window and the text machinery see while no in-place edit runs: it forwards undo
// and redo to the core's own stacks and takes their state and titles from the menu manager. Nothing is
// ever registered with it.
class MCUndoManagerFacade
{
public:
    explicit MCUndoManagerFacade(GDynamicMenus* pMenus) : m_pDynamicMenuHandler(pMenus) {}

    bool canUndo() const;
    bool canRedo() const;
    // Asserted: the menu manager exists.
    cppstring undoMenuItemTitle() const;
    cppstring redoMenuItemTitle() const;
    void undo();
    void redo();

    GDynamicMenus* dynamicMenus() const { return m_pDynamicMenuHandler; }
    // Null when the menu manager goes.
    void setDynamicMenus(GDynamicMenus* pMenus) { m_pDynamicMenuHandler = pMenus; }

private:
    GDynamicMenus* m_pDynamicMenuHandler;
};
