#include "Platform/Responder/GPanelResponder.h"

#include "Platform/Base/GHandlerSlot.h"
#include "Shell/TallyscopeAppController.h"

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
    const StModalDialog modal;
    if (!handler)
        return std::nullopt;
    return handler(request);
}
