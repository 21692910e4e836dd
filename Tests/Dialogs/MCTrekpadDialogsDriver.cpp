// The modal driver for the handheld dialogs' test, whose handheld headers keep it from including GTK.
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TrekpadDialogsDriver
{
// Kind 0 types the text, 1 presses, 2 reads, 3 presses Return in the control.
struct SStep
{
    int m_nKind;
    std::string m_sOutlet;
    std::string m_sText;
};

bool OpenDisplay()
{
    return GtkTest::OpenDisplay();
}

namespace
{
ModalDriver::SSeen& Seen()
{
    static ModalDriver::SSeen seen;
    return seen;
}
} // namespace

void WhenNextModalWindowShows(const std::vector<SStep>& vSteps)
{
    std::vector<ModalDriver::SAction> vActions;
    for (const SStep& step : vSteps)
        vActions.push_back(step.m_nKind == 0   ? ModalDriver::Type(step.m_sOutlet, step.m_sText)
                           : step.m_nKind == 1 ? ModalDriver::Press(step.m_sOutlet)
                           : step.m_nKind == 2 ? ModalDriver::Read(step.m_sOutlet)
                                               : ModalDriver::Key(step.m_sOutlet, GDK_KEY_Return));
    Seen() = {};
    ModalDriver::WhenNextModalWindowShows(std::move(vActions), &Seen());
}

bool WindowShown()
{
    return Seen().m_bWindowShown;
}
std::vector<std::string> Missing()
{
    return Seen().m_vMissing;
}
std::map<std::string, std::string> Shown()
{
    return Seen().m_Shown;
}
} // namespace TrekpadDialogsDriver
