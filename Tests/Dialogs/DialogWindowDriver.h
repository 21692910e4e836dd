#pragma once

// The parts of a dialog window a test looks at and plays, for tests whose own headers cannot meet GTK's
// (glib names a type as the sensor headers do): pages, controls by outlet name, the next modal window.
#include "Base/QBXTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class MCDlg;
class MCTabbedDlg;

namespace DialogWindowDriver
{
bool OpenDisplay();
std::string Narrow(const cppstring& sText);

// The tab view's pages by their identifiers, in order.
std::vector<std::string> PageNames(const MCTabbedDlg& dialog);
// The user brings the page of that object id to the front.
void ShowPage(const MCTabbedDlg& dialog, const std::string& sPageOutlet);

// The layout's widget of the outlet, and the widget the controller answers for a name; null for none.
const void* Outlet(const MCDlg& dialog, const std::string& sOutlet);
const void* Answer(MCDlg& dialog, const std::string& sName);
std::string LabelText(const MCDlg& dialog, const std::string& sOutlet);
bool IsSensitive(const MCDlg& dialog, const std::string& sOutlet);
void Click(const MCDlg& dialog, const std::string& sOutlet);

// Once the next modal run has started: atStart, then each outlet of vRead noted (its text), then each
// outlet of vPress pressed.
void WhenNextModalWindowShows(std::function<void()> atStart, const std::vector<std::string>& vRead,
                              const std::vector<std::string>& vPress);
// What that run showed, once it is over.
struct SSeenWindow
{
    bool m_bWindowShown = false;
    std::map<std::string, std::string> m_Shown;
    std::vector<std::string> m_vMissing;
};
SSeenWindow LastSeen();

// The window shown and painted offscreen once its field has its place: the brightness of a point inside
// the field and of the window's corner, the pixels of each inked widget that differ from the corner's
// colour (the first from its own corner's colour), and whether the hidden widget is mapped.
struct SPaintedWindow
{
    bool m_bPainted = false;
    int m_nFieldBrightness = 0;
    int m_nBackgroundBrightness = 0;
    std::vector<long> m_vInked;
    bool m_bHiddenMapped = true;
};
SPaintedWindow Paint(const MCDlg& dialog, const std::string& sField, const std::vector<std::string>& vInked,
                     const std::string& sHidden);
} // namespace DialogWindowDriver
