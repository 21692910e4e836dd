/*
 * Builds a progress panel from a layout and drives its labels and bar. Load finds the widgets and
 * wires the close and cancel signals; after that the setters touch only what differs from the last
 * call. The bar has two modes that exclude each other: a real range stops the pulse timer and sets
 * a fraction, an empty range keeps a repeating timer running. Changes wait as queued redraws until
 * the main loop runs or DisplayIfNeeded asks the window to paint.
 */
#include "Platform/UI/ProgressWindow.h"

#include "Platform/Base/GSystemLog.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>

std::unique_ptr<ProgressWindow> ProgressWindow::Load()
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject("ProgressWindow.nib");
    if (pBuilder == nullptr)
        return nullptr;
    GObject* pWindow = gtk_builder_get_object(pBuilder, "ProgressWindow");
    GObject* pDescription = gtk_builder_get_object(pBuilder, "mDescription");
    GObject* pStatus = gtk_builder_get_object(pBuilder, "mStatus");
    GObject* pBar = gtk_builder_get_object(pBuilder, "mBar");
    GObject* pCancel = gtk_builder_get_object(pBuilder, "mCancel");
    // Stays null when the window, a label or the bar is missing or of another type, so the caller
    // gets a complete panel or none. The cancel button alone is optional.
    std::unique_ptr<ProgressWindow> pPanel;
    if (GTK_IS_WINDOW(pWindow) && GTK_IS_LABEL(pDescription) && GTK_IS_LABEL(pStatus) &&
        GTK_IS_PROGRESS_BAR(pBar))
    {
        pPanel.reset(new ProgressWindow);
        pPanel->m_pWindow = std::make_unique<GGtkWindow>(GTK_WINDOW(pWindow));
        pPanel->m_pDescription = GTK_LABEL(pDescription);
        pPanel->m_pStatus = GTK_LABEL(pStatus);
        pPanel->m_pBar = GTK_PROGRESS_BAR(pBar);
        // Closing the panel only hides it: it is shared for the life of the process.
        g_signal_connect(pWindow, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
        // The signal keeps the panel's raw address, which does not change when the unique_ptr
        // moves to the caller.
        if (GTK_IS_BUTTON(pCancel))
            g_signal_connect(pCancel, "clicked", G_CALLBACK(+[](GtkButton*, gpointer pData) {
                                 static_cast<ProgressWindow*>(pData)->Cancel();
                             }),
                             pPanel.get());
    }
    else
    {
        GSystemLog::Write(std::string("*** The layout ProgressWindow lacks its window or outlets."));
    }
    // GTK keeps its own reference to a top-level window, so the window and the widgets in it
    // outlive the builder.
    g_object_unref(pBuilder);
    return pPanel;
}

ProgressWindow::~ProgressWindow()
{
    // The timer's lambda uses this object and the bar, so it has to end before the window closes.
    Stop();
    m_pWindow->Close();
}

void ProgressWindow::SetText(GtkLabel* pLabel, const cppstring& sText)
{
    const std::string sUTF8 = QBXStringConversion::utf8StringWithCppString(sText);
    if (sUTF8 == gtk_label_get_text(pLabel))
        return;
    // The label marks itself for redraw.
    gtk_label_set_text(pLabel, sUTF8.c_str());
}

void ProgressWindow::SetInfo(const cppstring& sText)
{
    SetText(m_pDescription, sText);
}

void ProgressWindow::SetStatus(const cppstring& sText)
{
    SetText(m_pStatus, sText);
}

void ProgressWindow::SetMinAndMaxAndValue(int64_t nMin, int64_t nMax, int64_t nValue)
{
    if (nMin != m_nMin || nMax != m_nMax || nValue != m_nValue)
    {
        m_nMin = nMin;
        m_nMax = nMax;
        m_nValue = nValue;
        m_bIndeterminate = nMax <= nMin;
        if (!m_bIndeterminate)
        {
            Stop();
            // The range is above zero here, which both the clamp and the division need. With 10 to
            // 50, a value of 20 gives 10 / 40 = 0.25, and 70 is clamped to 50 and gives 1.0.
            const double fFraction =
                static_cast<double>(std::clamp(nValue, nMin, nMax) - nMin) / static_cast<double>(nMax - nMin);
            gtk_progress_bar_set_fraction(m_pBar, fFraction);
        }
        gtk_widget_queue_draw(GTK_WIDGET(m_pBar));
    }
    // Tested outside the change check, so that the same empty range starts the pulse again after
    // Stop. A new panel holds 0, 0, 0 as indeterminate, so a first call with just these values
    // starts it too.
    if (m_bIndeterminate && !IsAnimating())
    {
        m_pPulseTimer = GRunLoop::Main().ScheduleTimer(kfPulseIntervalSeconds, ERunLoopMode::kCommon, true,
                                                       [this](GRunLoopTimer&)
                                                       {
                                                           gtk_progress_bar_pulse(m_pBar);
                                                           ++m_nPulses;
                                                       });
    }
}

bool ProgressWindow::IsAnimating() const
{
    return m_pPulseTimer && m_pPulseTimer->IsValid();
}

void ProgressWindow::Stop()
{
    // Invalidated before the pointer is dropped: the timer is shared, and another holder could
    // otherwise keep it firing.
    if (m_pPulseTimer)
        m_pPulseTimer->Invalidate();
    m_pPulseTimer.reset();
}

void ProgressWindow::Cancel()
{
    if (m_CancelHandler)
    {
        // The handler may end the monitor, and with it this handler.
        const std::function<void()> handler = m_CancelHandler;
        handler();
        return;
    }
    GSystemLog::Write(
        std::string("Somebody pressed the cancel button. Wah! This is not supported. Oh Well."));
}

void ProgressWindow::DisplayIfNeeded()
{
    m_pWindow->Display();
}
