/*
 * Routes colour pickers, modal dialogs and dialogs run on a logic host to one replaceable handler
 * each. A run works on its own copy of the handler, and where none is set it gives the cancelled
 * result. The handlers are kept without a lock, so setting and running them must not overlap
 * between threads.
 */
#include "Platform/Responder/GDialogResponder.h"

#include "Platform/Responder/StShowingModalDialog.h"
#include "Platform/UI/GShellServices.h"

#include <utility>

namespace
{
GDialogResponder::ModalDialogHandler& ModalDialogSlot()
{
    static GDialogResponder::ModalDialogHandler handler;
    return handler;
}
} // namespace

GDialogResponder::ColorPickerHandler GDialogResponder::sColorPickerHandler;

void GDialogResponder::SetColorPickerHandler(ColorPickerHandler handler)
{
    sColorPickerHandler = std::move(handler);
}

bool GDialogResponder::RunColorPicker(SColor* pColor)
{
    // Both tests come before the handler is called, so a handler never gets a null colour from
    // here.
    if (!sColorPickerHandler || pColor == nullptr)
        return false;
    // The handler may replace itself while it runs.
    const ColorPickerHandler handler = sColorPickerHandler;
    return handler(pColor);
}

void GDialogResponder::SetModalDialogHandler(ModalDialogHandler handler)
{
    ModalDialogSlot() = std::move(handler);
}

bool GDialogResponder::HasModalDialogHandler()
{
    return static_cast<bool>(ModalDialogSlot());
}

long GDialogResponder::RunModalDialog(const SModalDialogRequest& request)
{
    // The copy keeps the callable alive if the handler installs another one while it answers.
    const ModalDialogHandler handler = ModalDialogSlot();
    if (!handler)
        return GShellServices::kModalResponseCancel;
    // Made only once a handler is known to exist, so a request cancelled for lack of one never
    // counts as a showing dialog. The destructor clears the state, also on an exception.
    const StShowingModalDialog modal;
    return handler(request);
}

namespace
{
GDialogResponder::LogicHostHandler& LogicHostSlot()
{
    static GDialogResponder::LogicHostHandler handler;
    return handler;
}
} // namespace

void GDialogResponder::SetLogicHostHandler(LogicHostHandler handler)
{
    LogicHostSlot() = std::move(handler);
}

bool GDialogResponder::HasLogicHost()
{
    return static_cast<bool>(LogicHostSlot());
}

long GDialogResponder::RunOnLogicHost(const SModalDialogRequest& request, const LogicFactory& factory)
{
    const LogicHostHandler handler = LogicHostSlot();
    if (!handler)
        return GShellServices::kModalResponseCancel;
    // Covers the whole host call, including the making of the logic through the factory.
    const StShowingModalDialog modal;
    return handler(request, factory);
}
