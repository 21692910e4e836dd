#pragma once

#include "Base/QBXTypes.h"

#include <functional>
#include <vector>

enum class EAlertStyle
{
    kInformational,
    kWarning,
    kCritical,
};

// One modal alert as the core asks for it.
struct SAlertRequest
{
    EAlertStyle m_eStyle = EAlertStyle::kWarning;
    cppstring m_sTitle;
    cppstring m_sMessage;
    cppstring m_sInformation;
    // Finished button titles in order; the first is the default button.
    std::vector<cppstring> m_vButtons;
};

// Where the core's alerts and open-with-default-application requests go. The application shell
// installs handlers that show real windows; tests install handlers that answer and record. Without
// a handler, an alert is printed to standard error and answered with its default button, and an
// open request or a beep does nothing. The shell's modal handler hears each alert come and go, so that
// an alert counts as a modal dialog while it is up.
class GAlertResponder
{
public:
    GAlertResponder() = delete;

    // Answers the index of the chosen button.
    using AlertHandler = std::function<int(const SAlertRequest& request)>;
    using OpenHandler = std::function<void(const cppstring& sPath, bool bIsFile)>;
    using BeepHandler = std::function<void()>;
    using ModalHandler = std::function<void(bool bShowing)>;

    static void SetAlertHandler(AlertHandler handler);
    static void SetOpenHandler(OpenHandler handler);
    static void SetBeepHandler(BeepHandler handler);
    static void SetModalHandler(ModalHandler handler);

    // Shows the alert modally, told to the modal handler, and answers the chosen button's index (the
    // default button for an answer outside the buttons). Asked on another thread, the alert is shown
    // later from the main loop and the default button is answered at once.
    static int RunAlert(const SAlertRequest& request);
    // Opens the file or address with the desktop's default application.
    static void Open(const cppstring& sPath, bool bIsFile);
    // The system beep, from the main loop when asked on another thread; nothing without a handler.
    static void Beep();
};
