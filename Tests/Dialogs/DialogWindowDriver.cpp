/*
 * Lets tests drive a dialog's real GTK window while GTK types stay out of the signatures.
 * Functions that read or act on a widget find it by outlet name through one shared lookup, and a
 * missing window or widget gives a neutral result (null, "(none)", false or no action). Steps for
 * a modal window are queued before it opens, and what it showed lands in one file-wide record that
 * is copied out after the run. Painted checks go through an offscreen image of the window, whose
 * pixels are compared by widget.
 */
#include "Dialogs/DialogWindowDriver.h"

#include "Dialogs/DialogWindowShot.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCTabbedDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtk/gtk.h>

namespace DialogWindowDriver
{
namespace
{
GtkWidget* Find(const MCDlg& dialog, const std::string& sOutlet)
{
    GtkWindow* pWindow = dialog.dialogWindow();
    return pWindow != nullptr ? ModalDriver::FindOutlet(GTK_WIDGET(pWindow), sOutlet) : nullptr;
}
} // namespace

bool OpenDisplay()
{
    return GtkTest::OpenDisplay();
}

std::string Narrow(const cppstring& sText)
{
    return GtkTest::Narrow(sText);
}

std::vector<std::string> PageNames(const MCTabbedDlg& dialog)
{
    std::vector<std::string> vPages;
    GtkNotebook* pTabs = dialog.tabView();
    // A null tab view ends the loop before the first GTK call, so a dialog without tabs gives an
    // empty list.
    for (int n = 0; pTabs != nullptr && n < gtk_notebook_get_n_pages(pTabs); ++n)
        vPages.emplace_back(gtk_widget_get_name(gtk_notebook_get_nth_page(pTabs, n)));
    return vPages;
}

void ShowPage(const MCTabbedDlg& dialog, const std::string& sPageOutlet)
{
    GtkNotebook* pTabs = dialog.tabView();
    GtkWidget* pPage = Find(dialog, sPageOutlet);
    if (pTabs != nullptr && pPage != nullptr)
        gtk_notebook_set_current_page(pTabs, gtk_notebook_page_num(pTabs, pPage));
}

const void* Outlet(const MCDlg& dialog, const std::string& sOutlet)
{
    return Find(dialog, sOutlet);
}

const void* Answer(MCDlg& dialog, const std::string& sName)
{
    GControlPeer* pControl = dialog.ValueForKey(sName);
    // The cast is unchecked and relies on the dialog's peers being GGtkControl objects. The bare
    // pointer can be compared with Outlet() to see whether the controller and the layout mean the
    // same widget.
    return pControl != nullptr ? static_cast<GGtkControl*>(pControl)->Widget() : nullptr;
}

std::string LabelText(const MCDlg& dialog, const std::string& sOutlet)
{
    GtkWidget* pLabel = Find(dialog, sOutlet);
    // "(none)" covers both a missing widget and one that is no label, which keeps them apart from
    // a label whose text is empty.
    return pLabel != nullptr && GTK_IS_LABEL(pLabel) ? gtk_label_get_text(GTK_LABEL(pLabel)) : "(none)";
}

bool IsSensitive(const MCDlg& dialog, const std::string& sOutlet)
{
    GtkWidget* pWidget = Find(dialog, sOutlet);
    // This is the widget's own flag: a sensitive widget inside an insensitive container still
    // answers true.
    return pWidget != nullptr && gtk_widget_get_sensitive(pWidget);
}

void Click(const MCDlg& dialog, const std::string& sOutlet)
{
    if (GtkWidget* pButton = Find(dialog, sOutlet); pButton != nullptr && GTK_IS_BUTTON(pButton))
        gtk_button_clicked(GTK_BUTTON(pButton));
}

namespace
{
// Lives for the whole file because the modal driver is handed its address and the run takes place
// after the arming function has returned.
ModalDriver::SSeen gLastSeen;
} // namespace

void WhenNextModalWindowShows(std::function<void()> atStart, const std::vector<std::string>& vRead,
                              const std::vector<std::string>& vPress)
{
    if (atStart)
        GtkTest::WhenModalRunStarts(std::move(atStart));
    std::vector<ModalDriver::SAction> vActions;
    for (const std::string& sOutlet : vRead)
        vActions.push_back(ModalDriver::Read(sOutlet));
    for (const std::string& sOutlet : vPress)
        vActions.push_back(ModalDriver::Press(sOutlet));
    // Cleared before it is handed over, so that LastSeen() cannot report the previous run's
    // window.
    gLastSeen = ModalDriver::SSeen();
    ModalDriver::WhenNextModalWindowShows(std::move(vActions), &gLastSeen);
}

SSeenWindow LastSeen()
{
    return {gLastSeen.m_bWindowShown, gLastSeen.m_Shown, gLastSeen.m_vMissing};
}

SPaintedWindow Paint(const MCDlg& dialog, const std::string& sField, const std::vector<std::string>& vInked,
                     const std::string& sHidden)
{
    SPaintedWindow painted;
    GtkWidget* pField = Find(dialog, sField);
    if (pField == nullptr)
        return painted;
    DialogWindowShot shot(dialog.dialogWindow());
    if (!shot.Painted())
        return painted;
    // Painted once the page's widgets have their places: the field's inside differs from the corner.
    painted.m_bPainted = GtkTest::RunLoopUntil(
        [&]
        {
            shot.Paint();
            return gtk_widget_get_mapped(pField) && shot.CentreOf(pField) != shot.Pixel(1, 1);
        });
    if (!painted.m_bPainted)
        return painted;
    const uint32_t nBackground = shot.Pixel(1, 1);
    // Brightness adds the three colour channels, so it runs from 0 for black to 765 for white;
    // 0xF0F0F0 gives 720.
    painted.m_nBackgroundBrightness = DialogWindowShot::Brightness(nBackground);
    painted.m_nFieldBrightness =
        DialogWindowShot::Brightness(shot.PixelIn(pField, 4, gtk_widget_get_allocated_height(pField) / 2));
    for (std::size_t n = 0; n < vInked.size(); ++n)
    {
        GtkWidget* pWidget = Find(dialog, vInked[n]);
        // -1 marks a missing widget, which differs from 0 for a widget with nothing drawn on it.
        painted.m_vInked.push_back(pWidget == nullptr ? -1
                                   : n == 0          ? shot.InkedIn(pWidget, shot.PixelIn(pWidget, 0, 0))
                                                     : shot.InkedIn(pWidget, nBackground));
    }
    GtkWidget* pHidden = Find(dialog, sHidden);
    // A hidden widget that is not found counts as mapped, so a wrong outlet name fails a test that
    // expects it to be out of sight.
    painted.m_bHiddenMapped = pHidden == nullptr || gtk_widget_get_mapped(pHidden);
    return painted;
}
} // namespace DialogWindowDriver
