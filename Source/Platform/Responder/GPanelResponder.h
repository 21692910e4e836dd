#pragma once

#include "Base/QBXTypes.h"

#include <functional>
#include <optional>
#include <vector>

enum class EPanelKind
{
    kOpenFile,
    kSaveFile,
    kChooseFolder,
};

// One open, save or folder panel as the core asks for it.
struct SPanelRequest
{
    EPanelKind m_eKind = EPanelKind::kOpenFile;
    // None when empty.
    cppstring m_sTitle;
    cppstring m_sStartFolder;
    // The save panel's proposed file name.
    cppstring m_sProposedName;
    // The extensions the panel offers; empty offers every file.
    std::vector<cppstring> m_vExtensions;
    // The save panel's final path for a chosen one (with the extension its kind needs); the panel asks
    // before replacing what is there.
    std::function<cppstring(const cppstring& sChosenPath)> m_FinalPath;
};

// Where the core's file panels go. The application shell installs a handler that shows the real panels;
// tests install handlers that choose or cancel. Without a handler every panel is cancelled.
class GPanelResponder
{
public:
    GPanelResponder() = delete;

    // The chosen path, or none when the user cancelled.
    using PanelHandler = std::function<std::optional<cppstring>(const SPanelRequest& request)>;

    static void SetPanelHandler(PanelHandler handler);

    // Runs the panel modally, counted as a modal dialog whatever the user chooses. Main thread only.
    static std::optional<cppstring> RunPanel(const SPanelRequest& request);
};
