/*
 * Checks undo and redo on GTK text buffers and entries by editing as a user would and then
 * stepping back through the expected texts. Typist turns strings into user actions on a buffer,
 * while the entry test sends key presses to a window. A table row pairs an edit with the texts
 * that successive undos must give. After those no undo may be left, and redoing everything must
 * restore the edited text. The undo object is attached after the starting text is set, so that
 * text is the floor that undo cannot pass.
 */
#include "Platform/UI/GGtkTextUndo.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Edits as a text view makes them: each keystroke one user action.
class Typist
{
public:
    explicit Typist(GtkTextBuffer* pBuffer) : m_pBuffer(pBuffer) {}
    void Type(const std::string& sText)
    {
        // Steps by UTF-8 character and not by byte: the two bytes of "é" go in as one keystroke,
        // since half a character would not be valid text for GTK.
        for (const char* p = sText.c_str(); *p != '\0'; p = g_utf8_next_char(p))
            Paste(std::string(p, static_cast<const char*>(g_utf8_next_char(p))));
    }
    // A paste, or a key over a selection: the selection goes, the text comes, in one action.
    void Paste(const std::string& sText)
    {
        // The begin and end calls mark the deletion and the insertion as belonging together, which
        // is how a replaced selection can come back in one undo.
        gtk_text_buffer_begin_user_action(m_pBuffer);
        // Does nothing without a selection, so plain typing can use the same path.
        gtk_text_buffer_delete_selection(m_pBuffer, TRUE, TRUE);
        gtk_text_buffer_insert_interactive_at_cursor(m_pBuffer, sText.c_str(), -1, TRUE);
        gtk_text_buffer_end_user_action(m_pBuffer);
    }
    void Backspace(int nTimes)
    {
        for (int i = 0; i < nTimes; ++i)
        {
            // Fetched again for each deletion, because a change to the buffer makes older
            // iterators invalid.
            GtkTextIter cursor;
            gtk_text_buffer_get_iter_at_mark(m_pBuffer, &cursor, gtk_text_buffer_get_insert(m_pBuffer));
            gtk_text_buffer_backspace(m_pBuffer, &cursor, TRUE, TRUE);
        }
    }
    // Offsets count characters. The caret ends up at nTo, and equal offsets just move it without
    // selecting anything.
    void Select(int nFrom, int nTo)
    {
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(m_pBuffer, &from, nFrom);
        gtk_text_buffer_get_iter_at_offset(m_pBuffer, &to, nTo);
        gtk_text_buffer_select_range(m_pBuffer, &to, &from);
    }
    std::string Text() const { return GtkTest::BufferText(m_pBuffer); }

private:
    // Borrowed: the test that created the buffer releases it.
    GtkTextBuffer* m_pBuffer;
};
} // namespace

TEST(GGtkTextUndoTest, EachTypingRunIsOneStepAndUndoStopsAtTheTextTheEditBeganWith)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    const struct
    {
        const char* m_pName;
        std::function<void(Typist&)> m_Edit;
        std::vector<std::string> m_vUndone; // the text after each undo, to the first
    } cases[] = {
        {"one run", [](Typist& t) { t.Type("bcé d"); }, {"a"}},
        {"a run, a move, a run",
         [](Typist& t)
         {
             t.Type("bc");
             // Moving the caret ends the typing run. "xy" then gives "xyabc", and the first undo
             // takes away just those two letters.
             t.Select(0, 0);
             t.Type("xy");
         },
         {"abc", "a"}},
        {"typing, then deleting back",
         [](Typist& t)
         {
             t.Type("bcd");
             // Deleting starts a new step, and both deletions share it: "abcd" becomes "ab", and
             // one undo brings back "abcd".
             t.Backspace(2);
         },
         {"abcd", "a"}},
        {"a paste between typing",
         [](Typist& t)
         {
             t.Type("b");
             // An insertion of several characters is a step of its own, and the "c" typed after it
             // does not join it.
             t.Paste("PASTE");
             t.Type("c");
         },
         {"abPASTE", "ab", "a"}},
        {"a key over a selection",
         [](Typist& t)
         {
             t.Type("bcd");
             // Covers "bc" in "abcd", so typing "X" gives "aXd". One undo has to restore both
             // letters and remove the "X".
             t.Select(1, 3);
             t.Type("X");
         },
         {"abcd", "a"}},
    };
    for (const auto& c : cases)
    {
        GtkTextBuffer* pBuffer = gtk_text_buffer_new(nullptr);
        gtk_text_buffer_set_text(pBuffer, "a", -1);
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(pBuffer, &end);
        // The edits go in at the caret, so it has to stand behind the "a" for the expected texts
        // to hold.
        gtk_text_buffer_place_cursor(pBuffer, &end);
        GGtkTextUndo* pUndo = GGtkTextUndo::Attach(pBuffer);
        ASSERT_EQ(GGtkTextUndo::Attach(pBuffer), pUndo) << "one stack per buffer";
        Typist typist(pBuffer);
        c.m_Edit(typist);
        const std::string sEdited = typist.Text();
        for (const std::string& sExpected : c.m_vUndone)
        {
            EXPECT_TRUE(pUndo->Undo()) << c.m_pName;
            EXPECT_EQ(typist.Text(), sExpected) << c.m_pName;
        }
        // The list must be complete: a step more than expected would still be waiting here.
        EXPECT_FALSE(pUndo->CanUndo()) << c.m_pName;
        EXPECT_FALSE(pUndo->Undo()) << c.m_pName;
        // Redo gives every step back, in order.
        while (pUndo->Redo())
        {
        }
        EXPECT_EQ(typist.Text(), sEdited) << c.m_pName;
        g_object_unref(pBuffer);
    }
}

TEST(GGtkTextUndoTest, ANewChangeDropsWhatCouldBeRedoneAndResetForgetsEverything)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    GtkTextBuffer* pBuffer = gtk_text_buffer_new(nullptr);
    // Of just looks the undo object up, so it finds nothing before Attach.
    EXPECT_EQ(GGtkTextUndo::Of(pBuffer), nullptr);
    GGtkTextUndo* pUndo = GGtkTextUndo::Attach(pBuffer);
    Typist typist(pBuffer);
    typist.Type("ab");
    // Both letters form one run, so this empties the buffer and the "c" typed next stands alone.
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_TRUE(pUndo->CanRedo());
    typist.Type("c");
    EXPECT_FALSE(pUndo->CanRedo());
    EXPECT_EQ(typist.Text(), "c");
    // What undo puts back is no new step.
    ASSERT_TRUE(pUndo->Undo());
    EXPECT_FALSE(pUndo->CanUndo());
    typist.Type("d");
    // Clears both directions of the history but leaves the text as it is.
    pUndo->Reset();
    EXPECT_FALSE(pUndo->CanUndo() || pUndo->CanRedo());
    EXPECT_EQ(typist.Text(), "d");
    g_object_unref(pBuffer);
}

// An entry's typing, as keys typed into it in a window: each run one step, a key over a selection one step.
TEST(GGtkTextUndoTest, EachTypingRunOfAnEntryIsOneStepAndUndoStopsAtTheTextItHeld)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    const struct
    {
        const char* m_pName;
        std::vector<guint> m_vKeys; // typed after the caret is put at the end; 0 selects "bc"
        std::vector<std::string> m_vUndone;
    } cases[] = {
        {"one run", {GDK_KEY_b, GDK_KEY_c, GDK_KEY_space, GDK_KEY_d}, {"a"}},
        {"a run, a move, a run", {GDK_KEY_b, GDK_KEY_c, GDK_KEY_Home, GDK_KEY_x, GDK_KEY_y}, {"abc", "a"}},
        {"typing, then deleting back",
         {GDK_KEY_b, GDK_KEY_c, GDK_KEY_d, GDK_KEY_BackSpace, GDK_KEY_BackSpace},
         {"abcd", "a"}},
        {"a key over a selection", {GDK_KEY_b, GDK_KEY_c, GDK_KEY_d, 0, GDK_KEY_X}, {"abcd", "a"}},
    };
    for (const auto& c : cases)
    {
        // The keys are sent to the window, so the entry needs to be shown in it and hold the focus
        // to receive them.
        GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWidget* pEntry = gtk_entry_new();
        gtk_container_add(GTK_CONTAINER(pWindow), pEntry);
        gtk_widget_show_all(pWindow);
        gtk_widget_grab_focus(pEntry);
        gtk_entry_set_text(GTK_ENTRY(pEntry), "a");
        GGtkTextUndo* pUndo = GGtkTextUndo::Attach(GTK_ENTRY(pEntry));
        ASSERT_EQ(GGtkTextUndo::OfWidget(pEntry), pUndo) << "one stack per entry";
        // -1 means the end. Setting the position also drops any selection left by taking the
        // focus, which the first key would otherwise replace.
        gtk_editable_set_position(GTK_EDITABLE(pEntry), -1);
        for (const guint nKey : c.m_vKeys)
        {
            if (nKey == 0)
            {
                gtk_editable_select_region(GTK_EDITABLE(pEntry), 1, 3);
                continue;
            }
            GtkTest::PressKey(GTK_WINDOW(pWindow), nKey);
        }
        // Copied into a string, because GTK returns the entry's own storage, which the undo steps
        // below change.
        const std::string sEdited = gtk_entry_get_text(GTK_ENTRY(pEntry));
        for (const std::string& sExpected : c.m_vUndone)
        {
            EXPECT_TRUE(pUndo->Undo()) << c.m_pName;
            EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), sExpected) << c.m_pName;
        }
        EXPECT_FALSE(pUndo->CanUndo()) << c.m_pName;
        // Redo returns false when nothing is left to give back, which ends the loop.
        while (pUndo->Redo())
        {
        }
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(pEntry)), sEdited) << c.m_pName;
        // Destroys the entry along with the window that contains it.
        gtk_widget_destroy(pWindow);
    }
}
