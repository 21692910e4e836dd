#include "Platform/Base/GAlertResponder.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GHandlerSlot.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <cstdio>

namespace
{
GHandlerSlot<GAlertResponder::AlertHandler>& AlertSlot()
{
    static GHandlerSlot<GAlertResponder::AlertHandler> slot;
    return slot;
}

GHandlerSlot<GAlertResponder::OpenHandler>& OpenSlot()
{
    static GHandlerSlot<GAlertResponder::OpenHandler> slot;
    return slot;
}

GHandlerSlot<GAlertResponder::BeepHandler>& BeepSlot()
{
    static GHandlerSlot<GAlertResponder::BeepHandler> slot;
    return slot;
}

GHandlerSlot<GAlertResponder::ModalHandler>& ModalSlot()
{
    static GHandlerSlot<GAlertResponder::ModalHandler> slot;
    return slot;
}

// Tells the modal handler that an alert is up while the object lives.
class StModalAlert
{
public:
    StModalAlert() : m_Handler(ModalSlot().Get())
    {
        if (m_Handler)
            m_Handler(true);
    }
    ~StModalAlert()
    {
        if (m_Handler)
            m_Handler(false);
    }
    StModalAlert(const StModalAlert&) = delete;
    StModalAlert& operator=(const StModalAlert&) = delete;

private:
    const GAlertResponder::ModalHandler m_Handler;
};

int PrintAlert(const SAlertRequest& request)
{
    std::string sText;
    if (!request.m_sTitle.empty())
        sText += GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sTitle) + ": ";
    sText += GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sMessage);
    if (!request.m_sInformation.empty())
        sText += "\n" + GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sInformation);
    std::fprintf(stderr, "%s\n", sText.c_str());
    return 0;
}
} // namespace

void GAlertResponder::SetAlertHandler(AlertHandler handler)
{
    AlertSlot().Set(std::move(handler));
}

void GAlertResponder::SetOpenHandler(OpenHandler handler)
{
    OpenSlot().Set(std::move(handler));
}

int GAlertResponder::RunAlert(const SAlertRequest& request)
{
    // Windows and the count of modal dialogs belong to the main thread. A worker cannot wait for the
    // answer either: the main thread may be waiting for that worker. So its alert, shown or printed, is
    // handled from the main loop, and it gets the default button at once.
    if (!GRunLoop::IsMainThread())
    {
        GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [request] { RunAlert(request); });
        return 0;
    }
    const AlertHandler handler = AlertSlot().Get();
    // Every alert counts as a modal dialog while it is up.
    const StModalAlert modal;
    const int nChoice = handler ? handler(request) : PrintAlert(request);
    // An answer outside the buttons counts as the default button.
    if (nChoice < 0 || static_cast<std::size_t>(nChoice) >= request.m_vButtons.size())
        return 0;
    return nChoice;
}

void GAlertResponder::Open(const cppstring& sPath, bool bIsFile)
{
    const OpenHandler handler = OpenSlot().Get();
    if (handler)
        handler(sPath, bIsFile);
}

void GAlertResponder::SetModalHandler(ModalHandler handler)
{
    ModalSlot().Set(std::move(handler));
}

void GAlertResponder::SetBeepHandler(BeepHandler handler)
{
    BeepSlot().Set(std::move(handler));
}

void GAlertResponder::Beep()
{
    // The display belongs to the main thread.
    if (!GRunLoop::IsMainThread())
    {
        GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [] { Beep(); });
        return;
    }
    const BeepHandler handler = BeepSlot().Get();
    if (handler)
        handler();
}
