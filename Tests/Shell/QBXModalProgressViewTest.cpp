/*
 * Puts a progress sheet over a plain GTK window and follows it through presenting, cancelling and
 * dismissing, then checks how a text field's trigger reports edits. Sheets are prepared hidden,
 * shown by PresentModally and taken down by Dismiss or the destructor; the tests read the result
 * from the sheet's controller. Pressing the cancel button only runs the callback, so taking the
 * sheet down stays with the caller. The field test shares the fixture's window but no sheet, and
 * drives a GTK entry with made-up focus changes and texts.
 */
#include "Platform/UI/QBXModalProgressView.h"
#include "Platform/UI/ProgressViewController.h"
#include "Shell/MCTextFieldTrigger.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A shown window for the sheet to go on, on the X server.
class QBXModalProgressViewTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        TALLYSCOPE_REQUIRE_DISPLAY();
        m_pParent = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        gtk_window_set_default_size(m_pParent, 400, 300);
        gtk_widget_show(GTK_WIDGET(m_pParent));
        // The sheet is laid over this window, so the window has to be on screen before a test
        // begins.
        GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(m_pParent)); });
    }
    void TearDown() override
    {
        // Still null if SetUp stopped at the display check.
        if (m_pParent != nullptr)
            gtk_widget_destroy(GTK_WIDGET(m_pParent));
        TallyscopeTest::TearDown();
    }
    // Reads GTK's visible flag, which is set by showing and does not prove that the window is
    // mapped; the first test checks mapping separately. A sheet without a window counts as not
    // shown.
    static bool Shows(const QBXModalProgressView& sheet)
    {
        GtkWindow* pWindow = sheet.SheetController()->window();
        return pWindow != nullptr && gtk_widget_get_visible(GTK_WIDGET(pWindow));
    }

    GtkWindow* m_pParent = nullptr;
};

TEST_F(QBXModalProgressViewTest,
       TheSheetIsPaintedOverItsWindowBeforePresentingReturnsWithACancelButtonOnlyWhenTitled)
{
    // The first round has no cancel title and must hide the button; the second has one and must
    // show it with that text.
    for (const cppstring& sCancel : {cppstring(), cppstring(L"Stop looking")})
    {
        QBXModalProgressView sheet(L"Scanning for devices", sCancel, 1.0, nullptr, nullptr);
        ProgressViewController& controller = *sheet.SheetController();
        ASSERT_NE(controller.window(), nullptr);
        EXPECT_FALSE(Shows(sheet)) << "prepared, not shown";
        sheet.PresentModally(m_pParent);
        // Nothing of the main loop runs after this: the caller blocks in device work now.
        EXPECT_TRUE(controller.isDrawn());
        // Checked without turning the main loop, so PresentModally itself must have got the window
        // mapped.
        EXPECT_TRUE(gtk_widget_get_mapped(GTK_WIDGET(controller.window())));
        EXPECT_EQ(gtk_window_get_transient_for(controller.window()), m_pParent);
        EXPECT_EQ(controller.presentingWindow(), m_pParent);
        EXPECT_STREQ(gtk_window_get_title(controller.window()), "Connecting");
        EXPECT_STREQ(gtk_label_get_text(controller.label()), "Scanning for devices");
        // A gboolean, not a bool: g_object_get writes a whole gboolean through the pointer, and a
        // bool is smaller.
        gboolean bSpinning = FALSE;
        g_object_get(controller.spinner(), "active", &bSpinning, nullptr);
        EXPECT_TRUE(bSpinning);
        // The button exists in both rounds and is merely hidden without a title.
        EXPECT_EQ(gtk_widget_get_visible(GTK_WIDGET(controller.cancelButton())), !sCancel.empty());
        if (!sCancel.empty())
        {
            EXPECT_EQ(GtkTest::Wide(gtk_button_get_label(controller.cancelButton())), sCancel);
        }
        sheet.Dismiss();
        EXPECT_FALSE(Shows(sheet));
        // The controller is still read after the dismissal, which hides the sheet but leaves its
        // controller in place. The code shows that the sheet was really ended; one never begun
        // keeps 0, as a later test checks.
        EXPECT_EQ(controller.returnCode(), ProgressViewController::kSheetReturnCode);
    }
}

TEST_F(QBXModalProgressViewTest,
       CancelRunsTheCallbackAndLeavesTheSheetUpUntilDismissWhichASecondTimeDoesNothing)
{
    int nCancels = 0;
    std::vector<bool> vTold;
    // The presenter is static, so it hears of every sheet, with true when one goes up and false
    // when it comes down. It holds a reference to the local vTold and must be removed before that
    // goes.
    QBXModalProgressView::SetPresenter([&vTold](const QBXModalProgressView&, bool bShown)
                                       { vTold.push_back(bShown); });
    {
        QBXModalProgressView sheet(L"Connecting to the sensor", L"Cancel", 1.0, nullptr, [&] { ++nCancels; });
        sheet.PresentModally(m_pParent);
        // GTK runs the click handlers before this returns, so the count can be checked at once.
        gtk_button_clicked(sheet.SheetController()->cancelButton());
        EXPECT_EQ(nCancels, 1);
        EXPECT_TRUE(Shows(sheet));
        sheet.Dismiss();
        // Must pass without a report: a second false here would show up in vTold below.
        sheet.Dismiss();
        EXPECT_FALSE(Shows(sheet));
        EXPECT_EQ(sheet.SheetController()->presentingWindow(), nullptr);
        // Usable again after a dismissal; the destructor takes it down.
        sheet.PresentModally(m_pParent);
        EXPECT_TRUE(Shows(sheet));
    }
    // Removed before the silent sheet is presented, so that sheet adds nothing to vTold.
    QBXModalProgressView::SetPresenter(nullptr);
    // The first pair is the first presenting and the first Dismiss. The second pair is the
    // presenting after it and the destructor at the end of the block.
    EXPECT_EQ(vTold, (std::vector<bool>{true, false, true, false}));

    // Without a callback the button does nothing.
    QBXModalProgressView silent(L"Scanning", L"Cancel", 1.0, nullptr, nullptr);
    silent.PresentModally(m_pParent);
    gtk_button_clicked(silent.SheetController()->cancelButton());
    EXPECT_TRUE(Shows(silent));
}

TEST_F(QBXModalProgressViewTest, WithoutAWindowAndWithoutADocumentWindowTheSheetIsNotShown)
{
    QBXModalProgressView sheet(L"Scanning", cppstring(), 1.0, nullptr, nullptr);
    sheet.PresentModally(nullptr);
    EXPECT_FALSE(Shows(sheet));
    EXPECT_EQ(sheet.SheetController()->presentingWindow(), nullptr);
    // Dismissing a sheet that never went up has to be harmless and must not set the return code.
    sheet.Dismiss();
    EXPECT_EQ(sheet.SheetController()->returnCode(), 0) << "nothing was begun, nothing ended";
}

// The field's focus as the toolkit hands it over when the user clicks into it or leaves it.
void SendFocus(GtkWidget* pField, bool bIn)
{
    GdkEvent* pEvent = gdk_event_new(GDK_FOCUS_CHANGE);
    // gdk_event_free drops a reference to the event's window, so the event needs one of its own.
    // The field must be realized, or it has no GDK window to refer to.
    pEvent->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(pField)));
    pEvent->focus_change.in = bIn ? TRUE : FALSE;
    // Sets the field's focus state and sends it the event, whether or not the X server gave the
    // window the focus.
    gtk_widget_send_focus_change(pField, pEvent);
    gdk_event_free(pEvent);
}

TEST_F(QBXModalProgressViewTest, ATriggeredFieldReportsEveryKeystrokeAndTheEndOfEditingOnlyWhenAskedTo)
{
    GtkWidget* pField = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(m_pParent), pField);
    gtk_widget_show(pField);
    // SendFocus needs the field's GDK window, which exists only once the field is realized.
    GtkTest::RunLoopUntil([&] { return gtk_widget_get_realized(pField); });
    // Both rounds use the same field, each with a new trigger that is destroyed at the end of its
    // round.
    for (bool bReport : {false, true})
    {
        std::vector<bool> vFinished;
        MCTextFieldTrigger* pTrigger = nullptr;
        // The callback asks the trigger for its state, but the trigger is not yet built here, so
        // it goes through pTrigger. That is set on the next line, before any text changes.
        // vFinished and pTrigger are declared first so that they outlive the trigger.
        MCTextFieldTrigger trigger(GTK_ENTRY(pField),
                                   [&] { vFinished.push_back(pTrigger->textFinishedEditing()); });
        pTrigger = &trigger;
        trigger.setReportOnTextDidFinishEditing(bReport);
        // The program's own text is no typing.
        gtk_entry_set_text(GTK_ENTRY(pField), "start");
        EXPECT_TRUE(vFinished.empty()) << bReport;
        SendFocus(pField, true);
        // With the focus in the field, a set text counts as typing. "1" begins the edit and gives
        // two reports, "12" gives one more: three in all, each with editing unfinished.
        gtk_entry_set_text(GTK_ENTRY(pField), "1");
        gtk_entry_set_text(GTK_ENTRY(pField), "12");
        // The first keystroke begins the edit and changes the text: two sendings.
        EXPECT_EQ(vFinished, (std::vector<bool>{false, false, false})) << bReport;
        // The signal an entry emits on Return. The focus loss that follows must not end the same
        // edit again.
        g_signal_emit_by_name(pField, "activate");
        SendFocus(pField, false);
        std::vector<bool> vExpected{false, false, false};
        // With reporting on, the list is false, false, false, true; with it off, it stays at the
        // three keystroke reports.
        if (bReport)
            vExpected.push_back(true);
        EXPECT_EQ(vFinished, vExpected) << "Return ends the edit once; leaving the field adds nothing";
        // The state outlasts the callback: it stays true after a reported end until the next edit
        // begins.
        EXPECT_EQ(trigger.textFinishedEditing(), bReport);
        SendFocus(pField, true);
        gtk_entry_set_text(GTK_ENTRY(pField), "123");
        EXPECT_FALSE(trigger.textFinishedEditing()) << "a new edit clears it";
        SendFocus(pField, false);
    }
}
} // namespace
