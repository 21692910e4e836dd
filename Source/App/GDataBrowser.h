#pragma once

#include "App/Services/SDataBrowserState.h"
#include "Dialogs/Framework/GUtilityWindow.h"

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

    // The edit commands on the selection, 117 reads and 118 restores the state; 85, 120 and 180 rebuild
    // the outline from the data world.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // Cut and copy with a selection, paste with data objects on the clipboard, clear with a deletable data
    // set or one of its objects selected, select all always; nothing else.
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    // Rebuilt from the data world, then shown.
    void ShowWindow() override;

    std::vector<uint64_t> GetSelectedItemIDs();
    // Each selected column once, a selected data set standing for its columns, in the order met.
    std::vector<uint64_t> GetSelectedColumnIDs();
    // True when the selection's markup reached the clipboard.
    bool DoEditCopy();
    void DoEditDelete();
    // 0 when data objects were pasted, -1 when the clipboard held none.
    int64_t DoEditPaste();
    // The dropped columns go to the target data set; false when it is none or takes none of them.
    bool AcceptObjects(const std::vector<uint64_t>& vObjectIDs, uint64_t nTargetID);
    // No text is taken.
    bool AcceptText(const cppstring& sText, uint64_t nTargetID);

    // -- Platform half (Source/Platform/App/GDataBrowserLinux.cpp).
    // Takes the document window's data-browser controller and registers with it.
    bool OSInitialize() override;
    void OSSyncToDataWorld();
    void OSEraseDataBrowserContents();
    void OSRefresh();
    // Puts the objects' markup on the clipboard; true when it is there.
    bool OSCopyObjects(const std::vector<uint64_t>& vObjectIDs);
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
