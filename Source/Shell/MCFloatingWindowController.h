#pragma once

#include <memory>

class GDataBrowser;
class GGtkWindow;
class GReplayWindow;
class MCDataBrowserSource;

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

// The data browser's controller also owns the outline's data source.
class MCDataBrowserWindowController : public MCFloatingWindowController<GDataBrowser>
{
public:
    explicit MCDataBrowserWindowController(std::shared_ptr<GGtkWindow> pWindow = nullptr);
    ~MCDataBrowserWindowController() override;

    void setGDataBrowser(GDataBrowser* pBrowser) { setCoreWindow(pBrowser); }
    MCDataBrowserSource* outlineViewSource() const { return m_pSource.get(); }
    // The browser's New Data Set button: the data world makes one at once.
    void onNewDataSet();

private:
    std::unique_ptr<MCDataBrowserSource> m_pSource;
};

class MCReplayWindowController : public MCFloatingWindowController<GReplayWindow>
{
public:
    using MCFloatingWindowController::MCFloatingWindowController;

    void setGReplayWindow(GReplayWindow* pWindow) { setCoreWindow(pWindow); }
};
