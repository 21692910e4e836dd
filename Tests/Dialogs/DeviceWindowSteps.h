#pragma once

// Plays the user, step by step, on the next modal dialog window, for tests whose own headers cannot meet
// GTK's (the sensor headers name a type as glib does).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace DeviceWindowSteps
{
struct SStep
{
    enum class EKind
    {
        kClick,
        kType,
        kSelect,
        kCall,
    };
    EKind m_eKind;
    std::string m_sOutlet;
    std::string m_sText;
    int m_nNumber = 0;
    std::function<void()> m_Call;
};

inline SStep Click(std::string sOutlet)
{
    return {SStep::EKind::kClick, std::move(sOutlet), {}, 0, {}};
}
inline SStep Type(std::string sOutlet, std::string sText)
{
    return {SStep::EKind::kType, std::move(sOutlet), std::move(sText), 0, {}};
}
inline SStep Select(std::string sOutlet, int nItem)
{
    return {SStep::EKind::kSelect, std::move(sOutlet), {}, nItem, {}};
}
// Runs inside the modal run, where the window's controls can be looked at.
inline SStep Call(std::function<void()> call)
{
    return {SStep::EKind::kCall, {}, {}, 0, std::move(call)};
}

// What the run showed: whether a window came, the outlets the steps did not find.
struct SSeen
{
    bool m_bWindowShown = false;
    std::vector<std::string> m_vMissing;
};

bool OpenDisplay();
// Arms the steps for the next modal run; pSeen must outlive it.
void WhenNextModalWindowShows(std::vector<SStep> vSteps, SSeen* pSeen);

// The current modal window's control of the outlet: its label's, button's, field's or chosen item's text,
// whether it is enabled, on or shown, and the number of its pop-up's items.
std::string TextOf(const std::string& sOutlet);
bool Enabled(const std::string& sOutlet);
bool On(const std::string& sOutlet);
bool Shown(const std::string& sOutlet);
int Items(const std::string& sOutlet);
// Runs the main loop until the condition holds, at most for the time-out in seconds.
bool RunLoopUntil(const std::function<bool()>& condition, int nSeconds = 30);
} // namespace DeviceWindowSteps
