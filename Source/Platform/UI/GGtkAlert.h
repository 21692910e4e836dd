#pragma once

struct SAlertRequest;

// The alerts of the core as GTK message dialogs: the headline as the primary text, the informative text
// as the secondary one, the buttons in order with the first as default (shown at the right end), run in
// the main loop's modal mode. Escape or the window's close button stand for a button titled Cancel, or for
// the only button; other alerts stay until a button is chosen. A long text is shown by its beginning and
// end, and wraps; the alert opens centred over its parent within the screen's work area. Main thread, with
// the display open.
class GGtkAlert
{
public:
    GGtkAlert() = delete;

    // The index of the chosen button.
    static int Run(const SAlertRequest& request);
};
