#pragma once

#include <memory>

class GControlHost;
class GGtkWindow;

// The replay window's tie to the document window's replay controller, which the document window owns and
// may replace (its floating controllers with it). The shell makes it; letting go of it unbinds the replay
// window from a controller still bound to it.
class GReplayWindowBinding
{
public:
    virtual ~GReplayWindowBinding() = default;

    // The controller while it is still the document window's; null otherwise.
    virtual GControlHost* LiveController() const = 0;
    // The controller's window when it was bound; null for a shell that built none.
    virtual std::shared_ptr<GGtkWindow> Window() const = 0;
};
