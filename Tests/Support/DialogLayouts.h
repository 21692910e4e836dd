#pragma once
// Checks a dialog's layout against its controller: every control the dialog's logic names is answered by the
// controller and is the kind of widget the logic expects, and the tab pages come in their order.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MCDlg;

namespace DialogLayouts
{
enum class EKind
{
    kField,
    kLabel,
    kCheckBox,
    kRadio,
    kPopUp,
    kStepper,
    kMenuButton,
    kTabView,
    kPage,
    kButton,
    kScroller,
    kFrame,
    kBrowser,
    kColorWell,
    kTextView,
};

using Outlets = std::vector<std::pair<std::string, EKind>>;

bool IsKind(GObject* pObject, EKind eKind);

// The outlet's kind by the naming the logic uses.
EKind KindOf(const std::string& sOutlet);

void Add(Outlets* pOutlets, EKind eKind, std::vector<std::string> vNames);

// "mX0" to "mXn" around a stem: Numbered("mLiveKeep", 3) is mLiveKeep0, mLiveKeep1, mLiveKeep2.
std::vector<std::string> Numbered(const std::string& sStem, int nCount, const std::string& sSuffix = "");

// One dialog's controller and the controls its logic names on it, each with the kind it must be.
struct SLayoutRow
{
    const char* m_pNibName;
    std::function<std::unique_ptr<MCDlg>(GtkBuilder*)> m_Make;
    Outlets m_vOutlets;
    // Page object ids and the tab identifiers they carry as names, in the "tabView" notebook; none for a
    // dialog without tabs.
    std::vector<std::pair<std::string, std::string>> m_vPages;
    // The buttons every such dialog has.
    std::vector<std::string> m_vButtons = {"mOKButton", "mCancelButton", "mHelpButton"};
};

template <class TController> std::unique_ptr<MCDlg> Make(GtkBuilder* pBuilder)
{
    return std::make_unique<TController>(pBuilder);
}

// Loads the row's layout, makes its controller and checks every outlet, page and button (gtest assertions).
void CheckLayoutRow(const SLayoutRow& row);

// A name for the row's parameterised test.
std::string RowName(const SLayoutRow& row);
} // namespace DialogLayouts
