#pragma once

#include "App/SDataBrowserState.h"
#include "Objects/GStdObject.h"

#include <cstdint>
#include <vector>

// The core side of the data browser (object 8), the outline of the data world's data sets and their
// data objects, owned by the main window object. It keeps no data of its own: the outline and its state
// belong to the platform half, which on this machine holds them in memory without a window.
class GDataBrowser : public GStdObject
{
public:
    explicit GDataBrowser(GStdObject* pParent);
    ~GDataBrowser() override;

    // 117 reads and 118 restores the state; 85, 120 and 180 rebuild the outline from the data world.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Platform half (Source/Platform/GDataBrowserLinux.cpp).
    void OSSyncToDataWorld();
    void OSGetDataBrowserState(SDataBrowserState* pState);
    // Expands, then selects the record's items; nothing without a record.
    void OSSetDataBrowserState(const SDataBrowserState* pState);
    // --

    // -- The headless outline: its item IDs in order, and its state.
    std::vector<uint64_t> m_vOutlineIDs;
    SDataBrowserState m_State;
    // --
};
