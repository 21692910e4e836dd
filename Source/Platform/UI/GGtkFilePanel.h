#pragma once

#include "Base/QBXTypes.h"

#include <optional>

struct SPanelRequest;

// The core's open, save and folder panels as GTK file choosers, run in the main loop's modal mode. The
// offered extensions become the chooser's one filter. The save panel asks before it replaces the file at
// the final path (the chosen one with the extension its kind needs), and stays up for another name when
// the user declines. Main thread, with the display open.
class GGtkFilePanel
{
public:
    GGtkFilePanel() = delete;

    // The chosen path, or none when cancelled.
    static std::optional<cppstring> Run(const SPanelRequest& request);
};
