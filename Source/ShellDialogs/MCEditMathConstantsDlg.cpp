/*
 * Runs the math constants dialog over its visible rows. setupDialog puts the logic on the caller's
 * vector and binds the scroll bar, the add button and the row fields straight to it, but a delete
 * takes a longer path: OnDeletePress filters out repeated presses, "clicked" schedules a timer,
 * and the timer calls handleDeleteButton, which tells the logic. The timers carry a raw pointer to
 * the controller, so the destructor invalidates them before it drops the logic.
 */
#include "ShellDialogs/MCEditMathConstantsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GEditMathConstantsDlg.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/RunLoop/GRunLoopTimer.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

namespace
{
std::string RowOutlet(const char* pStem, int nRow, const char* pEnd)
{
    // The row counts from 0: "mEditMathConstantsName", 2 and "Edit" give
    // "mEditMathConstantsName2Edit".
    return pStem + std::to_string(nRow) + pEnd;
}

int DoubleClickMilliseconds()
{
    gint nMilliseconds = 400;
    // Without a display GTK has no default settings, and the 400 above stands.
    if (GtkSettings* pSettings = gtk_settings_get_default())
        g_object_get(pSettings, "gtk-double-click-time", &nMilliseconds, nullptr);
    return nMilliseconds;
}

// The last press a delete button took, kept on the button.
struct SLastPress
{
    guint32 m_nTime = 0;
    bool m_bAny = false;
};

// A press that belongs to a click already taken (the second of a double click, or its double-click
// event) never reaches the button.
gboolean OnDeletePress(GtkWidget* pButton, GdkEventButton* pEvent, gpointer)
{
    if (pEvent->type == GDK_2BUTTON_PRESS || pEvent->type == GDK_3BUTTON_PRESS)
        return TRUE;
    auto* pLast = static_cast<SLastPress*>(g_object_get_data(G_OBJECT(pButton), "tallyscope-last-press"));
    if (pLast == nullptr || pEvent->type != GDK_BUTTON_PRESS)
        return FALSE;
    // Event times are unsigned 32-bit milliseconds, so the difference stays right when the clock
    // wraps. m_bAny keeps the very first press from being measured against time 0.
    const bool bRepeat =
        pLast->m_bAny && pEvent->time - pLast->m_nTime <= static_cast<guint32>(DoubleClickMilliseconds());
    // A swallowed press restarts the interval too: at 400 ms, presses at 1000, 1300 and 1600 let
    // just the first through, though the third comes 600 ms after it.
    pLast->m_nTime = pEvent->time;
    pLast->m_bAny = true;
    return bRepeat ? TRUE : FALSE;
}
} // namespace

MCEditMathConstantsDlg::MCEditMathConstantsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCEditMathConstantsDlg")
{
}

MCEditMathConstantsDlg::~MCEditMathConstantsDlg()
{
    // A delete still waiting dies with the dialog it was for.
    for (const auto& pTimer : m_vPendingDeletes)
        pTimer->Invalidate();
    m_vPendingDeletes.clear();
    SetHostedLogic(nullptr);
}

GEditMathConstantsDlgHost* MCEditMathConstantsDlg::dialogHost() const
{
    // The cast is unchecked: it relies on setupDialog installing a GEditMathConstantsDlgHost.
    // Callers test for null, as there may be no logic.
    return static_cast<GEditMathConstantsDlgHost*>(hostedLogic());
}

void MCEditMathConstantsDlg::setupDialog(std::vector<SMathConstant>* pConstants)
{
    SetUpInsertSymbolPopups(kRows);
    SetHostedLogic(std::make_unique<GEditMathConstantsDlgHost>(this, pConstants));
    std::vector<std::string> vOutlets = {OutletNameForControlID(IDC_EDIT_MATH_CONSTANTS_SCROLL),
                                         OutletNameForControlID(IDC_EDIT_MATH_CONSTANTS_ADD)};
    for (int r = 0; r < kRows; ++r)
        for (const char* pStem : {"mEditMathConstantsName", "mEditMathConstantsValue",
                                  "mEditMathConstantsUnits", "mEditMathConstantsIncrement"})
            vOutlets.push_back(RowOutlet(pStem, r, "Edit"));
    for (int r = 0; r < kRows; ++r)
    {
        vOutlets.push_back(RowOutlet("mEditMathConstantsPlaces", r, "Combo"));
        vOutlets.push_back(RowOutlet("mEditMathConstantsEditable", r, "Button"));
    }
    BindActionsToHostedLogic(vOutlets);

    // The delete buttons are left out of the outlets bound above, because their clicks must pass
    // the press filter and the timer first.
    for (int r = 0; r < kRows; ++r)
    {
        GObject* pButton =
            gtk_builder_get_object(Builder(), RowOutlet("mEditMathConstantsDelete", r, "Button").c_str());
        if (pButton == nullptr || !GTK_IS_BUTTON(pButton))
            continue;
        // The button owns this record: GLib runs the deleter when the button is finalised.
        g_object_set_data_full(pButton, "tallyscope-last-press", new SLastPress,
                               [](gpointer p) { delete static_cast<SLastPress*>(p); });
        g_object_set_data(pButton, "tallyscope-row", GINT_TO_POINTER(r));
        g_signal_connect(pButton, "button-press-event", G_CALLBACK(OnDeletePress), nullptr);
        g_signal_connect(
            pButton, "clicked",
            G_CALLBACK(+[](GtkButton* pClicked, gpointer pSelf)
                       {
                           static_cast<MCEditMathConstantsDlg*>(pSelf)->postDeleteActionForButtonIndex(
                               GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pClicked), "tallyscope-row")));
                       }),
            this);
    }
}

double MCEditMathConstantsDlg::DeleteDelaySeconds()
{
    // An interval of 400 ms gives 400 / 1000 / 60 = 0.0067, plus 0.01, so about 0.0167 s.
    return static_cast<float>(DoubleClickMilliseconds() / 1000.0 / 60.0) + 0.01;
}

void MCEditMathConstantsDlg::postDeleteActionForButtonIndex(int nRow)
{
    // Spent timers are dropped as new ones come.
    m_vPendingDeletes.erase(std::remove_if(m_vPendingDeletes.begin(), m_vPendingDeletes.end(),
                                           [](const auto& pTimer) { return !pTimer->IsValid(); }),
                            m_vPendingDeletes.end());
    m_vPendingDeletes.push_back(GRunLoop::Main().ScheduleTimer(DeleteDelaySeconds(), ERunLoopMode::kModal,
                                                               false,
                                                               [this, nRow](GRunLoopTimer& timer)
                                                               {
                                                                   // Spent before the row is deleted, so that
                                                                   // pendingDeletes no longer counts this timer while
                                                                   // the logic runs.
                                                                   timer.Invalidate();
                                                                   handleDeleteButton(nRow);
                                                               }));
}

std::size_t MCEditMathConstantsDlg::pendingDeletes() const
{
    return static_cast<std::size_t>(std::count_if(m_vPendingDeletes.begin(), m_vPendingDeletes.end(),
                                                  [](const auto& pTimer) { return pTimer->IsValid(); }));
}

void MCEditMathConstantsDlg::handleDeleteButton(int nRow)
{
    // The logic is looked up when the timer fires, not when it was scheduled. The range is checked
    // before the cast, which would turn a negative row into a huge index.
    if (GEditMathConstantsDlgHost* pHost = dialogHost(); pHost != nullptr && nRow >= 0 && nRow < kRows)
        pHost->m_Dialog.OnDelete(static_cast<std::size_t>(nRow));
}

void MCEditMathConstantsDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t nTag)
{
    GEditMathConstantsDlgHost* pHost = dialogHost();
    if (pHost == nullptr || nTag < 1 || nTag > kRows)
        return;
    // Tags count from 1 and rows from 0, so tag 3 reads m_vRows[2]; tags 0 and 6 have already
    // returned.
    const auto& ids = pHost->m_Dialog.m_vRows[static_cast<std::size_t>(nTag - 1)];
    bool bName = false;
    bool bUnits = false;
    GDialogs::OSGetFocus(this, ids[GEditMathConstantsDlg::kName], &bName);
    GDialogs::OSGetFocus(this, ids[GEditMathConstantsDlg::kUnits], &bUnits);
    if (!bName && !bUnits)
        GDialogs::OSSetFocus(this, ids[GEditMathConstantsDlg::kName]);
}
