/*
 * Maps layout names to the set-ups that make their controllers, and runs a dialog from such a
 * name. RunModal checks the display, loads the layout, finds the set-up, makes the controller and
 * runs its window, in that order. A step that fails is traced, shown to the user and answered with
 * nullopt, so a caller can tell "not shown" from a cancelled dialog.
 */
#include "ShellDialogs/MCDialogRegistry.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"
#include "ShellDialogs/MCDlg.h"

#include <gtk/gtk.h>

#include <map>

namespace
{
// The map is made at the first call, so a registration during static initialization finds it ready
// whatever the order of the source files.
std::map<std::string, MCDialogRegistry::Setup>& Setups()
{
    static std::map<std::string, MCDialogRegistry::Setup> setups;
    return setups;
}

// Traced for the developer, and told to the user, whose command would otherwise seem to do nothing.
void TraceNotShown(const std::string& sText, const std::string& sNibName)
{
    GUtils::Trace(QBXStringConversion::cppString(sText.c_str()), __FILE__, "MCDialogRegistry::RunModal",
                  __LINE__);
    GUtils::MessageBox(GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_DIALOG_NOT_SHOWN"),
                                                 L"%NAME%", QBXStringConversion::cppString(sNibName.c_str())));
}
} // namespace

void MCDialogRegistry::Register(const std::string& sNibName, Setup setup)
{
    Setups()[sNibName] = std::move(setup);
}

void MCDialogRegistry::Unregister(const std::string& sNibName)
{
    Setups().erase(sNibName);
}

bool MCDialogRegistry::IsRegistered(const std::string& sNibName)
{
    return Setups().count(sNibName) != 0;
}

std::optional<long> MCDialogRegistry::RunModal(const SModalDialogRequest& request,
                                               const std::function<void(MCDlg& controller)>& afterRun)
{
    // Without a display no window can be made (the toolkit would end the program).
    if (!GGtkDisplay::IsOpen())
    {
        TraceNotShown("*** No display: the dialog layout " + request.m_sNibName + " is not shown.", request.m_sNibName);
        return std::nullopt;
    }
    GtkBuilder* pBuilder = MCNibLoader::loadObject(request.m_sNibName);
    if (pBuilder == nullptr)
    {
        TraceNotShown("*** The dialog layout " + request.m_sNibName + " could not be loaded.", request.m_sNibName);
        return std::nullopt;
    }
    const auto it = Setups().find(request.m_sNibName);
    if (it == Setups().end())
    {
        TraceNotShown("*** The dialog layout " + request.m_sNibName + " has no controller " +
                      request.m_sControllerName + " yet.",
                      request.m_sNibName);
        // No controller has taken the layout yet, so it is released here. Once a controller
        // exists, its MCDlg destructor does that.
        g_object_unref(pBuilder);
        return std::nullopt;
    }
    // A copy: the set-up may register again while it runs.
    const Setup setup = it->second;
    // The set-up also runs setupDialog when it came from RegisterController, so the logic exists
    // before the window runs.
    std::unique_ptr<MCDlg> pController = setup(pBuilder, request);
    if (!pController || pController->dialogWindow() == nullptr)
    {
        TraceNotShown("*** The controller " + request.m_sControllerName + " of " + request.m_sNibName +
                      " has no dialog window.",
                      request.m_sNibName);
        return std::nullopt;
    }
    const long nResult = pController->RunModal();
    // The window may be hidden by now, but its controls and logic live until pController leaves
    // scope, so afterRun can still read them. An empty function is skipped, as calling one would
    // throw.
    if (afterRun)
        afterRun(*pController);
    return nResult;
}
