#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <vector>

class GDataBrowser;
class GGtkWindow;
class GReplayWindow;
class GVideoSyncWindow;
class MCDataBrowserSource;
class MCUndoManagerFacade;
typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkTreePath GtkTreePath;
typedef struct _GtkTreeView GtkTreeView;
typedef struct _GtkWidget GtkWidget;

// The controller of a floating window of the document window: its platform window (none for a window
// the shell has not built) and the core object it forwards the user's actions to, which registers
// itself when it starts and leaves when it goes.
template <class TCoreWindow> class MCFloatingWindowController
{
public:
    explicit MCFloatingWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr)
        : m_pWindow(std::move(pWindow))
    {
    }
    virtual ~MCFloatingWindowController() = default;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    TCoreWindow* coreWindow() const { return m_pCoreWindow; }
    void setCoreWindow(TCoreWindow* pCoreWindow) { m_pCoreWindow = pCoreWindow; }

private:
    std::shared_ptr<GGtkWindow> m_pWindow;
    TCoreWindow* m_pCoreWindow = nullptr;
};

// The data browser's controller also owns the outline's data source; its toolbar's buttons act on the
// data world, the application and the browser (MCDataBrowserWindowController.cpp).
class MCDataBrowserWindowController : public MCFloatingWindowController<GDataBrowser>
{
public:
    // The toolbar's items: identifier (also the image's name), resource key of the label and tooltip, and
    // action, in order.
    struct SToolbarEntry
    {
        const wchar_t* m_pIdentifier;
        const wchar_t* m_pLabelKey;
        void (MCDataBrowserWindowController::*m_pAction)();
    };
    static const std::vector<SToolbarEntry>& toolbarEntries();
    static constexpr const char* kToolbarIdentifier = "KXDataBrowserWindowTB";

    // With the window's outline, when it has one.
    explicit MCDataBrowserWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr,
                                           GtkTreeView* pOutline = nullptr);
    ~MCDataBrowserWindowController() override;

    void setGDataBrowser(GDataBrowser* pBrowser) { setCoreWindow(pBrowser); }
    GDataBrowser* gDataBrowser() const { return coreWindow(); }
    MCDataBrowserSource* outlineViewSource() const { return m_pSource.get(); }
    // The toolbar: icons only, small, into the container.
    void installToolbar(GtkWidget* pContainer);
    GtkWidget* toolbar() const { return m_pToolbar; }

    // The data world makes a new data set at once.
    void onNewDataSet();
    void onNewManualColumn();
    void onNewCalculatedColumn();
    // Collapses every data set when none is collapsed, else expands them all.
    void onExpandCollapse();
    // Selects every named data object named as a selected one, when there are any.
    void onSelectSameName();
    // Deletes the selection through the browser and restores expansion and selection as they were.
    void onDelete();
    // Edits in the window undo with the document.
    MCUndoManagerFacade& windowWillReturnUndoManager();

    // -- Rows dragged within the outline: the chosen rows go, and a data-set row that takes a dragged
    // column is the drop target.
    void outlineDragBegan();
    void outlineDragEnded();
    // The data set under the point (the outline's coordinates) that would take some of the dragged
    // columns, with its row (to be freed); 0 for none.
    uint64_t dropTargetAt(int x, int y, GtkTreePath** ppRow) const;
    // The dragged columns go into the data set under the point; false when there is none.
    bool dropAt(int x, int y);
    // --

private:
    void installDragAndDrop(GtkTreeView* pOutline);

    std::unique_ptr<MCDataBrowserSource> m_pSource;
    GtkWidget* m_pToolbar = nullptr;
    std::vector<uint64_t> m_vDraggedIDs;
};

// The controls of a floating window from the main layout, by outlet name, for the core object that reads
// and writes them; the controller itself holds no logic.
class MCFloatingWindowOutlets : public GControlHost
{
public:
    explicit MCFloatingWindowOutlets(GtkBuilder* pBuilder, std::string sClassName)
        : m_Outlets(pBuilder), m_sClassName(std::move(sClassName))
    {
    }
    GControlPeer* ValueForKey(const std::string& sOutletName) override
    {
        return m_Outlets.ValueForKey(sOutletName);
    }
    std::string ClassName() const override { return m_sClassName; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

private:
    GGtkOutlets m_Outlets;
    std::string m_sClassName;
};

// The replay window's controller: each control's action goes to the core's replay window, when one is
// connected. Its window and controls come from the main layout.
class MCReplayWindowController : public MCFloatingWindowController<GReplayWindow>,
                                 public MCFloatingWindowOutlets
{
public:
    explicit MCReplayWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr,
                                      GtkBuilder* pBuilder = nullptr);

    void setGReplayWindow(GReplayWindow* pWindow) { setCoreWindow(pWindow); }
    GReplayWindow* gReplayWindow() const { return coreWindow(); }

    void onGoStop();
    void onPauseResume();
    void onHideDataSet();
    void onRepeat();
    void onSpeedSlider();
    void onSpeedEdit();
    void onSelectDataSet();
    void onHelp();
};

// The movie and data synchronisation window's controller; OK and Cancel bring the document window to the
// front whatever the core decided.
class MCVideoSyncWindowController : public MCFloatingWindowController<GVideoSyncWindow>,
                                    public MCFloatingWindowOutlets
{
public:
    explicit MCVideoSyncWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr,
                                         GtkBuilder* pBuilder = nullptr);

    void setGVideoSyncWindow(GVideoSyncWindow* pWindow) { setCoreWindow(pWindow); }
    GVideoSyncWindow* gVideoSyncWindow() const { return coreWindow(); }

    void onOK();
    void onCancel();
    void onHelp();
    void onDataSet();
    void onGraphTime();
    void onMovieTime();
    // However the window was hidden (its close box too), the graphs stop reporting to it.
    void onHidden();
};
