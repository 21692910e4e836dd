/*
 * Hands file panel requests to the installed handler and returns its choice.
 */
#include "Platform/Responder/GPanelResponder.h"

#include "Platform/Base/GHandlerSlot.h"
#include "Platform/Responder/StShowingModalDialog.h"

namespace
{
GHandlerSlot<GPanelResponder::PanelHandler>& PanelSlot()
{
    static GHandlerSlot<GPanelResponder::PanelHandler> slot;
    return slot;
}
} // namespace

void GPanelResponder::SetPanelHandler(PanelHandler handler)
{
    PanelSlot().Set(std::move(handler));
}

std::optional<cppstring> GPanelResponder::RunPanel(const SPanelRequest& request)
{
    const PanelHandler handler = PanelSlot().Get();
    // Stands before the handler test, unlike in GDialogResponder, so the shell is told of a modal
    // dialog even when no handler is set.
    const StShowingModalDialog modal;
    if (!handler)
        return std::nullopt;
    return handler(request);
}
