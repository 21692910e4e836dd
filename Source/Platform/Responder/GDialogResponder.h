#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <functional>
#include <memory>
#include <string>

class GControlHost;
class GModalDialogLogic;

// How a dialog's controller is set up on its record: setupDialog:, setupDialogWithStrings:,
// setupDialog:editingExisting:atIndex:, setupDialog:isCurveFit:, setupDialog:andString:, setupDialog
// without a record, setupDlg.
enum class EDialogSetup
{
    kRecord,
    kWithStrings,
    kEditingExistingAtIndex,
    kIsCurveFit,
    kAndString,
    kNoRecord,
    kSetupDlg,
};

// One modal dialog as a dialog function asks for it: the layout, its controller and what its set-up takes.
struct SModalDialogRequest
{
    std::string m_sNibName;
    std::string m_sControllerName;
    EDialogSetup m_eSetup = EDialogSetup::kRecord;
    void* m_pRecord = nullptr;
    bool m_bFlag = false;
    unsigned long m_nIndex = 0;
    cppstring m_sText;
};

// Where the core's modal pickers go. The application shell installs handlers that show real windows; tests
// install handlers that answer and record. Without a handler, a picker is cancelled and changes nothing.
class GDialogResponder
{
public:
    GDialogResponder() = delete;

    // Answers true on OK, with the chosen colour in the record.
    using ColorPickerHandler = std::function<bool(SColor* pColor)>;

    static void SetColorPickerHandler(ColorPickerHandler handler);
    static bool RunColorPicker(SColor* pColor);

    // Answers a dialog in place of its window with the modal result (1 OK, 0 Cancel, -1001 aborted). With
    // such a handler set, every dialog function asks it; without one, the dialog's layout is shown.
    using ModalDialogHandler = std::function<long(const SModalDialogRequest& request)>;
    static void SetModalDialogHandler(ModalDialogHandler handler);
    static bool HasModalDialogHandler();
    // Counted as a modal dialog while the handler answers.
    static long RunModalDialog(const SModalDialogRequest& request);

    // A host that runs a dialog's own logic in place of its window: it makes the logic on its controls
    // through the factory, plays the user and answers the modal result. Dialogs whose logic is built ask
    // this host first when one is set.
    using LogicFactory = std::function<std::unique_ptr<GModalDialogLogic>(GControlHost* pControls)>;
    using LogicHostHandler = std::function<long(const SModalDialogRequest& request, const LogicFactory& factory)>;
    static void SetLogicHostHandler(LogicHostHandler handler);
    static bool HasLogicHost();
    // Counted as a modal dialog while the host runs it.
    static long RunOnLogicHost(const SModalDialogRequest& request, const LogicFactory& factory);

private:
    static ColorPickerHandler sColorPickerHandler;
};
