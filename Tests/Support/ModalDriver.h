#pragma once

#include <gtk/gtk.h>

#include <map>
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
        kSelect,
        kScroll,
        kRead,
        kKey,
    };
    EKind m_eKind;
    std::string m_sOutlet;
    std::string m_sText;
    bool m_bOn = false;
    // The pop-up's item, the scroll bar's lines (down when positive), or the key.
    int m_nNumber = 0;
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
inline SAction Select(std::string sOutlet, int nItem)
{
    return {SAction::EKind::kSelect, std::move(sOutlet), {}, false, nItem};
}
// Line by line, as clicks on the scroll bar's arrows.
inline SAction Scroll(std::string sOutlet, int nLines)
{
    return {SAction::EKind::kScroll, std::move(sOutlet), {}, false, nLines};
}
// Gives the control the focus and presses the key (a GDK key value) on its window, as the keyboard would.
inline SAction Key(std::string sOutlet, int nKey)
{
    return {SAction::EKind::kKey, std::move(sOutlet), {}, false, nKey};
}
// Notes what the control shows, for SSeen::m_Shown.
inline SAction Read(std::string sOutlet)
{
    return {SAction::EKind::kRead, std::move(sOutlet), {}};
}

// What the driver found: the modal window's title, the outlets it could not find, and what each control
// it read showed at that moment: its label's or its selected item's text, "(hidden)" when it was not
// visible.
struct SSeen
{
    bool m_bWindowShown = false;
    std::string m_sTitle;
    std::vector<std::string> m_vMissing;
    std::map<std::string, std::string> m_Shown;
};

// Arms the driver for the next modal run; pSeen, when given, must outlive that run.
void WhenNextModalWindowShows(std::vector<SAction> vActions, SSeen* pSeen = nullptr);

// The newest visible modal window; null when none shows.
GtkWidget* ModalWindow();

// The widget of the outlet inside the window, internal children included; null when there is none.
GtkWidget* FindOutlet(GtkWidget* pRoot, const std::string& sOutlet);
} // namespace ModalDriver
