#include "Support/TallyscopeTest.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Dialogs/Framework/GModalDialogHost.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GShellServices.h"
#include "Shell/MCShellServices.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCInterfaceWindowFactory.h"
#include "ShellDialogs/MCModalDialogs.h"

#include <sstream>

namespace
{
GApplicationBrain* StartBrain(std::wstring* pStartupTrace)
{
    std::wostringstream startupTrace;
    GUtils::m_pAltTraceDest = &startupTrace;
    auto* pBrain = new GApplicationBrain();
    GUtils::m_pAltTraceDest = nullptr;
    if (pStartupTrace != nullptr)
        *pStartupTrace = startupTrace.str();
    return pBrain;
}
} // namespace

void TallyscopeTest::SetUpHost()
{
    // No test reaches the machine's own Bluetooth: a test that wants a radio plays one.
    Lumo::BLECentralLinux::SetBackendFactory(nullptr);
    // The shell answers the core as in the program, from before the application object is made.
    GShellServices::Set(&MCShellServices::Instance());
    GModalDialogHost::Set(&MCModalDialogs::Instance());
    MCInterfaceWindowController::setMaker(MakeShellInterfaceWindowController);
    m_pBrain = GetAppBrain();
    if (!m_pBrain)
    {
        // A fresh window-less document window for each test's application.
        TallyscopeAppController::appController().setMainWindowController(nullptr);
        // The start-up's step lines are the test's business only when it starts the application again.
        m_pBrain = StartBrain(nullptr);
        m_bOwnsBrain = true;
    }
}

void TallyscopeTest::TearDownHost()
{
    if (GetAppBrain() == m_pBrain && m_pBrain)
        UseClassicDecimalSeparator();
    if (m_bOwnsBrain)
        delete m_pBrain;
    m_pBrain = nullptr;
    m_bOwnsBrain = false;
    // Once no application object is left, the shell's answers go with it.
    if (GetAppBrain() == nullptr)
    {
        MCInterfaceWindowController::setMaker(nullptr);
        GModalDialogHost::Set(nullptr);
        GShellServices::Set(nullptr);
    }
}

GApplicationBrain* TallyscopeTest::TakeBrain()
{
    GApplicationBrain* pBrain = m_pBrain;
    m_pBrain = nullptr;
    m_bOwnsBrain = false;
    return pBrain;
}

GApplicationBrain* TallyscopeTest::RestartBrain(std::wstring* pStartupTrace)
{
    if (m_bOwnsBrain)
        delete m_pBrain;
    m_pBrain = StartBrain(pStartupTrace);
    m_bOwnsBrain = true;
    return m_pBrain;
}

GPreferences* TallyscopeTest::Prefs() const
{
    return m_pBrain ? m_pBrain->m_pPreferences : nullptr;
}

void TallyscopeTest::SetNumberLocale(const std::locale& locale)
{
    Prefs()->m_NumberLocale = locale;
    Prefs()->SetDecimalPointChar();
}
