#pragma once

#include "Platform/Responder/GDialogResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

typedef struct _GtkBuilder GtkBuilder;
class MCDlg;

// Which controller a dialog layout has: each dialog window registers the set-up that makes its controller
// on the loaded layout and sets it up on the record, creating the dialog's logic. Main thread only.
class MCDialogRegistry
{
public:
    MCDialogRegistry() = delete;

    // Takes the layout; answers the controller, set up on the request's record.
    using Setup =
        std::function<std::unique_ptr<MCDlg>(GtkBuilder* pBuilder, const SModalDialogRequest& request)>;

    // A later registration of the same layout replaces the earlier one.
    static void Register(const std::string& sNibName, Setup setup);
    static void Unregister(const std::string& sNibName);
    static bool IsRegistered(const std::string& sNibName);
    // Registers, unless the layout has a controller already, the controller class that takes the loaded
    // layout and is set up on the request's record by its setupDialog.
    template <class TController, class TRecord> static void RegisterController(const std::string& sNibName)
    {
        if (IsRegistered(sNibName))
            return;
        Register(sNibName,
                 [](GtkBuilder* pBuilder, const SModalDialogRequest& request) -> std::unique_ptr<MCDlg>
                 {
                     auto pController = std::make_unique<TController>(pBuilder);
                     pController->setupDialog(static_cast<TRecord*>(request.m_pRecord));
                     return pController;
                 });
    }

    // Loads the layout, has its controller set up, runs its window modally, calls afterRun while the
    // controller still lives and releases it. Nothing (traced by name) when the layout does not load or
    // has no controller yet.
    static std::optional<long> RunModal(const SModalDialogRequest& request,
                                        const std::function<void(MCDlg& controller)>& afterRun = {});
};
