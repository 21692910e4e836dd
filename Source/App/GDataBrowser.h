#pragma once

#include "App/SDataBrowserState.h"
#include "Dialogs/GUtilityWindow.h"

#include <cstdint>
#include <vector>

class MCDataBrowserWindowController;

// The core side of the data browser (object 8), the outline of the data world's data sets and their
// data objects, owned by the main window object. It keeps no data of its own: the outline and its state
// belong to the document window's data-browser controller, which this object registers with.
class GDataBrowser : public GUtilityWindow
{
public:
    explicit GDataBrowser(GStdObject* pParent);
    ~GDataBrowser() override;

    // 117 reads and 118 restores the state; 85, 120 and 180 rebuild the outline from the data world.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Platform half (Source/Platform/GDataBrowserLinux.cpp).
    // Takes the document window's data-browser controller and registers with it.
    bool OSInitialize() override;
    void OSSyncToDataWorld();
    void OSEraseDataBrowserContents();
    void OSRefresh();
    bool OSCopyObjects();
    void OSSelectAll();
    // Empty without an outline.
    void OSGetDataBrowserState(SDataBrowserState* pState);
    // Expands, then selects the record's items (the collapsed items and the scroll position stay);
    // nothing without a record.
    void OSSetDataBrowserState(const SDataBrowserState* pState);
    void OSDeactivateEdit(bool bFlag);
    // --

    MCDataBrowserWindowController* Controller() const { return m_pController; }

private:
    MCDataBrowserWindowController* m_pController = nullptr;
};
