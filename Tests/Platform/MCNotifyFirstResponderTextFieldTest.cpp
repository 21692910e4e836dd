/*
 * Wraps GTK entries in a first-responder object and counts the notices that focus changes post.
 * The fixture lays three entries in one window and registers an observer before the test body
 * runs, so each notice lands in one list together with the object and editor it named. The test
 * then moves the focus about, once through the wrapper and otherwise through GTK, and reads the
 * length of that list after each step.
 */
#include "Platform/UI/MCNotifyFirstResponderTextField.h"

#include "Platform/System/GNotificationCenter.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

namespace
{
struct SNotice
{
    // The address of the wrapper object, not of the GtkEntry it wraps.
    const void* m_pObject;
    const void* m_pEditor;
};

class MCNotifyFirstResponderTextFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TALLYSCOPE_REQUIRE_DISPLAY();
        m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(m_pWindow), pBox);
        for (GtkWidget** ppEntry : {&m_pNotifying, &m_pPlain, &m_pUnfocusable})
        {
            *ppEntry = gtk_entry_new();
            gtk_box_pack_start(GTK_BOX(pBox), *ppEntry, FALSE, FALSE, 0);
        }
        // Focus is refused at the widget, which is what makes becomeFirstResponder() answer false
        // for this entry.
        gtk_widget_set_can_focus(m_pUnfocusable, FALSE);
        gtk_widget_show_all(m_pWindow);
        m_nToken = GNotificationCenter::defaultCenter().addObserver(
            "QBX_TextFieldDidBecomeFirstResponder",
            [this](const void* pObject, const GNotificationCenter::UserInfo& info)
            {
                const auto it = info.find("NSFieldEditor");
                // A notice without the editor key is recorded with a null editor, so it shows up
                // as a failed comparison.
                m_vNotices.push_back(SNotice{pObject, it != info.end() ? it->second : nullptr});
            });
    }
    void TearDown() override
    {
        GNotificationCenter::defaultCenter().removeObserver(m_nToken);
        // The window is null when the set-up stopped before creating it. Destroying the window
        // destroys the packed entries too.
        if (m_pWindow != nullptr)
            gtk_widget_destroy(m_pWindow);
    }
    GtkWidget* m_pWindow = nullptr;
    GtkWidget* m_pNotifying = nullptr;
    GtkWidget* m_pPlain = nullptr;
    GtkWidget* m_pUnfocusable = nullptr;
    uint64_t m_nToken = 0;
    std::vector<SNotice> m_vNotices;
};
} // namespace

TEST_F(MCNotifyFirstResponderTextFieldTest, TakingTheFocusPostsTheFieldAndItsEditorOnceEachTime)
{
    MCNotifyFirstResponderTextField field(GTK_ENTRY(m_pNotifying));
    MCNotifyFirstResponderTextField unfocusable(GTK_ENTRY(m_pUnfocusable));

    ASSERT_TRUE(field.becomeFirstResponder());
    ASSERT_EQ(m_vNotices.size(), 1u);
    EXPECT_EQ(m_vNotices[0].m_pObject, &field);
    // A GtkEntry implements GtkEditable itself, so the editor has the entry's own address.
    EXPECT_EQ(m_vNotices[0].m_pEditor, static_cast<const void*>(GTK_EDITABLE(m_pNotifying)));

    // Another field taking the focus posts nothing; the toolkit's own focus change (the Tab key) does.
    gtk_widget_grab_focus(m_pPlain);
    EXPECT_EQ(m_vNotices.size(), 1u);
    gtk_widget_grab_focus(m_pNotifying);
    EXPECT_EQ(m_vNotices.size(), 2u);

    // A field that cannot take the focus refuses and posts nothing.
    EXPECT_FALSE(unfocusable.becomeFirstResponder());
    EXPECT_EQ(m_vNotices.size(), 2u);

    // A removed observer hears no more.
    GNotificationCenter::defaultCenter().removeObserver(m_nToken);
    // The focus has to leave first: grabbing it for an entry that already holds it would be no
    // change and prove nothing.
    gtk_widget_grab_focus(m_pPlain);
    EXPECT_TRUE(field.becomeFirstResponder());
    EXPECT_EQ(m_vNotices.size(), 2u);
}
