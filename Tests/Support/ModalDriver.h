#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

// Plays the user on the next modal window: once its modal run has started, it sets controls by outlet name
// (the layout's object ids) and presses a button, as the user would.
namespace ModalDriver
{
struct SAction
{
    enum class EKind
    {
        kType,
        kCheck,
        kPress,
    };
    EKind m_eKind;
    std::string m_sOutlet;
    std::string m_sText;
    bool m_bOn = false;
};

inline SAction Type(std::string sOutlet, std::string sText)
{
    return {SAction::EKind::kType, std::move(sOutlet), std::move(sText)};
}
inline SAction Check(std::string sOutlet, bool bOn)
{
    return {SAction::EKind::kCheck, std::move(sOutlet), {}, bOn};
}
inline SAction Press(std::string sOutlet)
{
    return {SAction::EKind::kPress, std::move(sOutlet), {}};
}

// What the driver found: the modal window's title, and the outlets it could not find.
struct SSeen
{
    bool m_bWindowShown = false;
    std::string m_sTitle;
    std::vector<std::string> m_vMissing;
};

// Arms the driver for the next modal run; pSeen, when given, must outlive that run.
void WhenNextModalWindowShows(std::vector<SAction> vActions, SSeen* pSeen = nullptr);

// The widget of the outlet inside the window, internal children included; null when there is none.
GtkWidget* FindOutlet(GtkWidget* pRoot, const std::string& sOutlet);
} // namespace ModalDriver
