/*
 * Queues a list of actions to run inside the next modal loop, which blocks the test that started
 * it. When that run starts, the callback takes the current modal window, looks up each action's
 * control by its buildable name, and plays the action on it in list order. Anything observed goes
 * into the caller's SSeen, including the names that matched no control.
 */
#include "Support/ModalDriver.h"

#include "Platform/Views/GGtkControl.h"
#include "Support/GtkTest.h"

#include <cstdlib>
#include <utility>

namespace ModalDriver
{
namespace
{
// Carries the wanted name and the result through GTK's untyped callback pointer.
struct SSearch
{
    const std::string* m_pOutlet;
    GtkWidget* m_pFound;
};

void Visit(GtkWidget* pWidget, gpointer pData)
{
    auto* pSearch = static_cast<SSearch*>(pData);
    // gtk_container_forall cannot be stopped early, so once a match is found the remaining calls
    // return here. The first match in depth-first order wins.
    if (pSearch->m_pFound != nullptr)
        return;
    const char* pName = GTK_IS_BUILDABLE(pWidget) ? gtk_buildable_get_name(GTK_BUILDABLE(pWidget)) : nullptr;
    if (pName != nullptr && *pSearch->m_pOutlet == pName)
    {
        pSearch->m_pFound = pWidget;
        return;
    }
    // Unlike gtk_container_foreach, this also reaches children a container made for itself.
    if (GTK_IS_CONTAINER(pWidget))
        gtk_container_forall(GTK_CONTAINER(pWidget), &Visit, pData);
}


// The text a control shows: a label's, a button's, or the title of a pop-up's chosen item.
std::string Shown(GtkWidget* pControl)
{
    // Tests the control's own flag only, so a control inside a hidden parent still reports its
    // text.
    if (!gtk_widget_get_visible(pControl))
        return "(hidden)";
    const char* pText = nullptr;
    if (GTK_IS_LABEL(pControl))
        pText = gtk_label_get_text(GTK_LABEL(pControl));
    else if (GTK_IS_BUTTON(pControl))
        pText = gtk_button_get_label(GTK_BUTTON(pControl));
    else if (GTK_IS_COMBO_BOX(pControl))
    {
        GtkTreeIter iter;
        if (!gtk_combo_box_get_active_iter(GTK_COMBO_BOX(pControl), &iter))
            return "";
        gchar* pTitle = nullptr;
        // The model hands out a copy of the string, which is freed here after being copied again.
        gtk_tree_model_get(gtk_combo_box_get_model(GTK_COMBO_BOX(pControl)), &iter, GGtkControl::kPopUpTitle,
                           &pTitle, -1);
        std::string sTitle = pTitle != nullptr ? pTitle : "";
        g_free(pTitle);
        return sTitle;
    }
    return pText != nullptr ? pText : "";
}

// An action that does not suit the control's type does nothing and is not noted as missing.
void Play(GtkWidget* pControl, const SAction& action, SSeen* pSeen)
{
    switch (action.m_eKind)
    {
    case SAction::EKind::kType:
        if (GTK_IS_ENTRY(pControl) || GTK_IS_TEXT_VIEW(pControl))
            GtkTest::SetFieldText(pControl, action.m_sText);
        break;
    case SAction::EKind::kCheck:
        if (GTK_IS_TOGGLE_BUTTON(pControl))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pControl), action.m_bOn);
        break;
    case SAction::EKind::kPress:
        if (GTK_IS_BUTTON(pControl))
            gtk_button_clicked(GTK_BUTTON(pControl));
        break;
    case SAction::EKind::kSelect:
        if (GTK_IS_COMBO_BOX(pControl))
            gtk_combo_box_set_active(GTK_COMBO_BOX(pControl), action.m_nNumber);
        break;
    case SAction::EKind::kScroll:
        if (GTK_IS_RANGE(pControl))
        {
            const GtkScrollType eStep =
                action.m_nNumber > 0 ? GTK_SCROLL_STEP_FORWARD : GTK_SCROLL_STEP_BACKWARD;
            // Emits one signal per line, so -3 gives three backward steps and 0 gives none. The
            // value passed is where the range already stands; the direction travels in the scroll
            // type, and a handler has to act on it.
            for (int n = 0; n < std::abs(action.m_nNumber); ++n)
            {
                gboolean bHandled = FALSE;
                g_signal_emit_by_name(pControl, "change-value", eStep,
                                      gtk_range_get_value(GTK_RANGE(pControl)), &bHandled);
            }
        }
        break;
    case SAction::EKind::kKey:
        // Focus comes first because the key is sent to the window, not to the control.
        gtk_widget_grab_focus(pControl);
        GtkTest::PressKey(GTK_WINDOW(gtk_widget_get_toplevel(pControl)),
                          static_cast<guint>(action.m_nNumber));
        break;
    case SAction::EKind::kRead:
        if (pSeen != nullptr)
            pSeen->m_Shown[action.m_sOutlet] = Shown(pControl);
        break;
    }
}
} // namespace

GtkWidget* ModalWindow()
{
    GtkWidget* pFound = nullptr;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr; p = p->next)
    {
        GtkWindow* pWindow = GTK_WINDOW(p->data);
        // There is no break, so with nested modal windows the last match in GTK's list is
        // returned.
        if (gtk_widget_get_visible(GTK_WIDGET(pWindow)) && gtk_window_get_modal(pWindow))
            pFound = GTK_WIDGET(pWindow);
    }
    // Frees the list alone; the windows in it are not the caller's.
    g_list_free(pWindows);
    return pFound;
}

GtkWidget* FindOutlet(GtkWidget* pRoot, const std::string& sOutlet)
{
    SSearch search{&sOutlet, nullptr};
    Visit(pRoot, &search);
    return search.m_pFound;
}

void WhenNextModalWindowShows(std::vector<SAction> vActions, SSeen* pSeen)
{
    // The callback owns the actions but holds pSeen as a bare pointer.
    GtkTest::WhenModalRunStarts(
        [vActions = std::move(vActions), pSeen]
        {
            GtkWidget* pWindow = ModalWindow();
            if (pSeen != nullptr && pWindow != nullptr)
            {
                pSeen->m_bWindowShown = true;
                const char* pTitle = gtk_window_get_title(GTK_WINDOW(pWindow));
                pSeen->m_sTitle = pTitle != nullptr ? pTitle : "";
            }
            for (const SAction& action : vActions)
            {
                // Controls are looked up one action at a time, so one created by an earlier action
                // can be found. With no modal window, every outlet ends up in m_vMissing.
                GtkWidget* pControl = pWindow != nullptr ? FindOutlet(pWindow, action.m_sOutlet) : nullptr;
                if (pControl == nullptr)
                {
                    if (pSeen != nullptr)
                        pSeen->m_vMissing.push_back(action.m_sOutlet);
                    continue;
                }
                Play(pControl, action, pSeen);
            }
        });
}
} // namespace ModalDriver
