/*
 * Keeps an undo and a redo stack for a GtkTextBuffer or a GtkEntry, stored on the object itself
 * and freed with it. Signal handlers see each insertion and deletion before it happens and pass it
 * to Record, which starts a step, extends the open run of single characters, or adds to the step
 * of the same user action. Undo and Redo move a step from one stack to the other and replay it
 * through Apply, during which m_bApplying keeps the handlers from recording the replay. Offsets
 * and lengths are in characters, not bytes.
 */
#include "Platform/UI/GGtkTextUndo.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

namespace
{
const char* const kUndoKey = "tallyscope-text-undo";

// The stack goes with the object that holds it.
GGtkTextUndo* Keep(gpointer pObject, GGtkTextUndo* pUndo)
{
    // Setting the key again would delete the stack already there, while its handlers stayed
    // connected with a dangling pointer; Attach therefore looks for one first.
    g_object_set_data_full(G_OBJECT(pObject), kUndoKey, pUndo,
                           [](gpointer p) { delete static_cast<GGtkTextUndo*>(p); });
    return pUndo;
}

GGtkTextUndo* Kept(gpointer pObject)
{
    return pObject != nullptr ? static_cast<GGtkTextUndo*>(g_object_get_data(G_OBJECT(pObject), kUndoKey))
                              : nullptr;
}

} // namespace

GGtkTextUndo* GGtkTextUndo::Attach(GtkTextBuffer* pBuffer)
{
    if (pBuffer == nullptr)
        return nullptr;
    GGtkTextUndo* pUndo = Of(pBuffer);
    // Attaching twice gives the same stack, so each change is recorded once.
    return pUndo != nullptr ? pUndo : Keep(pBuffer, new GGtkTextUndo(pBuffer));
}

GGtkTextUndo* GGtkTextUndo::Attach(GtkEntry* pEntry)
{
    if (pEntry == nullptr)
        return nullptr;
    GGtkTextUndo* pUndo = Of(pEntry);
    return pUndo != nullptr ? pUndo : Keep(pEntry, new GGtkTextUndo(pEntry));
}

GGtkTextUndo* GGtkTextUndo::Of(GtkTextBuffer* pBuffer)
{
    return Kept(pBuffer);
}

GGtkTextUndo* GGtkTextUndo::Of(GtkEntry* pEntry)
{
    return Kept(pEntry);
}

GGtkTextUndo* GGtkTextUndo::OfWidget(GtkWidget* pWidget)
{
    // The history of a text view is its buffer's: views that share a buffer share the steps.
    if (pWidget != nullptr && GTK_IS_TEXT_VIEW(pWidget))
        return Of(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pWidget)));
    if (pWidget != nullptr && GTK_IS_ENTRY(pWidget))
        return Of(GTK_ENTRY(pWidget));
    return nullptr;
}

GGtkTextUndo::GGtkTextUndo(GtkTextBuffer* pBuffer) : m_pBuffer(pBuffer)
{
    // Before the buffer's own handlers, so that a deletion's text can still be read.
    g_signal_connect(pBuffer, "insert-text", G_CALLBACK(OnInsert), this);
    g_signal_connect(pBuffer, "delete-range", G_CALLBACK(OnDelete), this);
    g_signal_connect(pBuffer, "begin-user-action",
                     G_CALLBACK(+[](GtkTextBuffer*, gpointer pData)
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    // User actions nest; only the outermost one starts the count
                                    // of edits anew.
                                    if (p->m_nActionDepth++ == 0)
                                        p->m_nActionEdits = 0;
                                }),
                     this);
    g_signal_connect(pBuffer, "end-user-action",
                     G_CALLBACK(+[](GtkTextBuffer*, gpointer pData)
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    // A stack attached in the middle of an action gets an end
                                    // without its beginning. At -1 the next beginning would not
                                    // count as outermost.
                                    p->m_nActionDepth = std::max(0, p->m_nActionDepth - 1);
                                }),
                     this);
    g_signal_connect(pBuffer, "mark-set", G_CALLBACK(OnMarkSet), this);
}

GGtkTextUndo::GGtkTextUndo(GtkEntry* pEntry) : m_pEntry(pEntry)
{
    // Before the entry's own handlers, so that a deletion's text can still be read.
    g_signal_connect(pEntry, "insert-text", G_CALLBACK(OnEntryInsert), this);
    g_signal_connect(pEntry, "delete-text", G_CALLBACK(OnEntryDelete), this);
    // A key's changes are one user action (a key over a selection deletes it, then inserts); a change
    // without a key (a paste, a cut) is one until the entry tells of it.
    g_signal_connect(pEntry, "key-press-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer pData) -> gboolean
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    p->m_bInKey = true;
                                    // A new number for each key press; edits recorded under the
                                    // same number form one step.
                                    p->m_nEntryAction = ++p->m_nActions;
                                    // FALSE lets the key go on to the entry, which then makes the
                                    // change.
                                    return FALSE;
                                }),
                     this);
    // Emitted once the event has been dealt with, so the key's changes have been recorded by now.
    g_signal_connect(pEntry, "event-after",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent* pEvent, gpointer pData)
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    if (pEvent->type != GDK_KEY_PRESS)
                                        return;
                                    p->m_bInKey = false;
                                    p->m_nEntryAction = 0;
                                }),
                     this);
    g_signal_connect(pEntry, "changed",
                     G_CALLBACK(+[](GtkEditable*, gpointer pData)
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    // During a key the number has to last until "event-after",
                                    // whatever "changed" reports on the way.
                                    if (!p->m_bInKey)
                                        p->m_nEntryAction = 0;
                                }),
                     this);
    g_signal_connect(pEntry, "notify::cursor-position",
                     G_CALLBACK(+[](GObject* pObject, GParamSpec*, gpointer pData)
                                {
                                    auto* p = static_cast<GGtkTextUndo*>(pData);
                                    if (!p->m_bApplying)
                                        p->CaretAt(gtk_editable_get_position(GTK_EDITABLE(pObject)));
                                }),
                     this);
}

void GGtkTextUndo::OnMarkSet(GtkTextBuffer* pBuffer, void* pIter, void* pMark, void* pData)
{
    auto* p = static_cast<GGtkTextUndo*>(pData);
    // The signal comes for every mark of the buffer, the selection's other end included; only the
    // insertion mark is the cursor.
    if (p->m_bApplying || pMark != gtk_text_buffer_get_insert(pBuffer))
        return;
    p->CaretAt(gtk_text_iter_get_offset(static_cast<GtkTextIter*>(pIter)));
}

void GGtkTextUndo::CaretAt(int nOffset)
{
    if (m_vUndo.empty())
        return;
    // The cursor put anywhere but the end of the run (a click, an arrow key) ends the run.
    const SEdit& last = m_vUndo.back().back();
    // After "abc" inserted at 5 the run ends at 8; after a deletion at 5 it ends at 5. Typing on
    // leaves the cursor there, so the run stays open. A step is never empty, so back() is valid.
    const int nEnd =
        last.m_nOffset + (last.m_bInsert ? static_cast<int>(g_utf8_strlen(last.m_sText.c_str(), -1)) : 0);
    if (nOffset != nEnd)
        m_bRunOpen = false;
}

// Tells whether the edit being recorded belongs to the same user action as the one before it. It
// also counts that edit, so it has to be called exactly once for each.
bool GGtkTextUndo::GoesOnTheAction()
{
    // The first edit of an action finds 0 and answers false, later ones true. Outside an action
    // nothing is counted.
    if (m_pEntry == nullptr)
        return m_nActionDepth > 0 && m_nActionEdits++ > 0;
    // Zero means no action is open: a change without a key takes a fresh number, which the next
    // "changed" clears.
    if (m_nEntryAction == 0)
        m_nEntryAction = ++m_nActions;
    // If a key with number 7 replaces a selection, the deletion finds an older number and starts a
    // step; the insertion finds 7 and joins it.
    const bool bGoesOn = m_nEntryAction == m_nLastAction;
    m_nLastAction = m_nEntryAction;
    return bGoesOn;
}

void GGtkTextUndo::OnEntryInsert(GtkEntry*, char* pText, int nBytes, int* pPosition, void* pData)
{
    auto* p = static_cast<GGtkTextUndo*>(pData);
    if (p->m_bApplying || pPosition == nullptr)
        return;
    // A negative length means the text ends at its null character.
    const std::string sText =
        nBytes < 0 ? std::string(pText) : std::string(pText, static_cast<size_t>(nBytes));
    p->Record(SEdit{true, *pPosition, sText});
}

void GGtkTextUndo::OnEntryDelete(GtkEntry* pEntry, int nStart, int nEnd, void* pData)
{
    auto* p = static_cast<GGtkTextUndo*>(pData);
    if (p->m_bApplying)
        return;
    // A negative end stands for the end of the text; the real one is needed to read the
    // characters.
    if (nEnd < 0)
        nEnd = gtk_entry_get_text_length(pEntry);
    gchar* pText = gtk_editable_get_chars(GTK_EDITABLE(pEntry), nStart, nEnd);
    p->Record(SEdit{false, nStart, pText != nullptr ? pText : ""});
    g_free(pText);
}

GGtkTextUndo::~GGtkTextUndo()
{
    // Called as the buffer or the entry finalises: its handlers go with it.
}

void GGtkTextUndo::OnInsert(GtkTextBuffer*, void* pIter, char* pText, int nBytes, void* pData)
{
    auto* p = static_cast<GGtkTextUndo*>(pData);
    if (p->m_bApplying)
        return;
    const std::string sText =
        nBytes < 0 ? std::string(pText) : std::string(pText, static_cast<size_t>(nBytes));
    // The text is not in the buffer yet, so the iterator still marks where it will start.
    p->Record(SEdit{true, gtk_text_iter_get_offset(static_cast<GtkTextIter*>(pIter)), sText});
}

void GGtkTextUndo::OnDelete(GtkTextBuffer* pBuffer, void* pStart, void* pEnd, void* pData)
{
    auto* p = static_cast<GGtkTextUndo*>(pData);
    if (p->m_bApplying)
        return;
    auto* pFrom = static_cast<GtkTextIter*>(pStart);
    auto* pTo = static_cast<GtkTextIter*>(pEnd);
    // A slice, unlike plain text, keeps a placeholder character for each embedded image or widget,
    // and TRUE adds hidden text. Its length thus matches the distance between the offsets, on
    // which Apply relies.
    gchar* pText = gtk_text_buffer_get_slice(pBuffer, pFrom, pTo, TRUE);
    const int nFrom = std::min(gtk_text_iter_get_offset(pFrom), gtk_text_iter_get_offset(pTo));
    p->Record(SEdit{false, nFrom, pText != nullptr ? pText : ""});
    g_free(pText);
}

// Takes an edit that is about to happen and decides which step it goes into.
void GGtkTextUndo::Record(SEdit edit)
{
    // An empty edit changes nothing and must not cost the redo steps.
    if (edit.m_sText.empty())
        return;
    // The redo steps hold offsets into a text that this edit makes obsolete.
    m_vRedo.clear();
    // The second change of one user action (the typing over a selection) belongs to the first's step.
    if (GoesOnTheAction() && !m_vUndo.empty())
    {
        // Edits stay in the order they were made, which Apply needs. The run is closed, so the
        // next typed character starts a step of its own.
        m_vUndo.back().push_back(std::move(edit));
        m_bRunOpen = false;
        return;
    }
    // Counted in characters: an "é" of two bytes is still one.
    const bool bOneCharacter = g_utf8_strlen(edit.m_sText.c_str(), -1) == 1;
    bool bJoins = false;
    // Only a step with a single edit can grow. Spaces and line breaks join like other characters.
    if (m_bRunOpen && bOneCharacter && !m_vUndo.empty() && m_vUndo.back().size() == 1)
    {
        const SEdit& last = m_vUndo.back().back();
        const int nLastLength = static_cast<int>(g_utf8_strlen(last.m_sText.c_str(), -1));
        // With "ab" inserted at 3, the next character joins at 5 and nowhere else.
        if (edit.m_bInsert && last.m_bInsert)
            bJoins = edit.m_nOffset == last.m_nOffset + nLastLength;
        else if (!edit.m_bInsert && !last.m_bInsert)
            // Backspace (just before the run) or forward delete (at it).
            bJoins = edit.m_nOffset + 1 == last.m_nOffset || edit.m_nOffset == last.m_nOffset;
    }
    // Backspacing over "abc" brings c at 2, b at 1, a at 0: each goes in front and moves the
    // offset back, leaving "abc" at 0. The Delete key at 0 brings a, b, c all at 0, and each is
    // appended.
    if (!bJoins)
        m_vUndo.push_back(Step{std::move(edit)});
    else if (SEdit& last = m_vUndo.back().back(); edit.m_bInsert || edit.m_nOffset == last.m_nOffset)
        last.m_sText += edit.m_sText;
    else
    {
        last.m_sText = edit.m_sText + last.m_sText;
        last.m_nOffset = edit.m_nOffset;
    }
    // A typed character may go on; a paste or a cut is a step by itself.
    m_bRunOpen = bOneCharacter;
}

bool GGtkTextUndo::Undo()
{
    return Move(&m_vUndo, &m_vRedo, true);
}

bool GGtkTextUndo::Redo()
{
    return Move(&m_vRedo, &m_vUndo, false);
}

// Takes the newest step off one stack, replays it and puts it on the other. False, with the text
// untouched, if there is none.
bool GGtkTextUndo::Move(std::vector<Step>* pFrom, std::vector<Step>* pTo, bool bReverse)
{
    if (pFrom->empty())
        return false;
    Step step = std::move(pFrom->back());
    pFrom->pop_back();
    Apply(step, bReverse);
    pTo->push_back(std::move(step));
    return true;
}

// Forgets both directions and leaves the text as it is.
void GGtkTextUndo::Reset()
{
    m_vUndo.clear();
    m_vRedo.clear();
    m_bRunOpen = false;
}

// Replays a step on the text, backwards and inverted for an undo, and places the cursor.
void GGtkTextUndo::Apply(const Step& step, bool bReverse)
{
    // Without this the handlers would record the replay as new edits, and Record would clear the
    // redo steps.
    m_bApplying = true;
    const auto Do = [this](const SEdit& edit, bool bInsert)
    {
        const int nLength = static_cast<int>(g_utf8_strlen(edit.m_sText.c_str(), -1));
        if (m_pEntry != nullptr)
        {
            // GTK moves this position past the inserted text, so it gets a copy of the offset.
            gint nAt = edit.m_nOffset;
            if (bInsert)
                gtk_editable_insert_text(GTK_EDITABLE(m_pEntry), edit.m_sText.c_str(), -1, &nAt);
            else
                gtk_editable_delete_text(GTK_EDITABLE(m_pEntry), edit.m_nOffset, edit.m_nOffset + nLength);
            return;
        }
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_offset(m_pBuffer, &start, edit.m_nOffset);
        if (bInsert)
        {
            gtk_text_buffer_insert(m_pBuffer, &start, edit.m_sText.c_str(), -1);
            return;
        }
        GtkTextIter end;
        // Iterators are fetched anew for each edit, since a change to the buffer invalidates
        // earlier ones.
        gtk_text_buffer_get_iter_at_offset(m_pBuffer, &end, edit.m_nOffset + nLength);
        gtk_text_buffer_delete(m_pBuffer, &start, &end);
    };
    // Each offset fits the text as it was at that edit, so an undo must go from last to first. For
    // "x" typed over "abc" at 0, it deletes "x" and then inserts "abc"; a redo deletes "abc" and
    // then inserts "x".
    if (bReverse)
        for (auto it = step.rbegin(); it != step.rend(); ++it)
            Do(*it, !it->m_bInsert);
    else
        for (const SEdit& edit : step)
            Do(edit, edit.m_bInsert);
    // The cursor stands where the step's last change ended.
    const SEdit& last = bReverse ? step.front() : step.back();
    // In that example the undo ends with "abc" inserted and the cursor at 3, the redo with "x" and
    // the cursor at 1.
    const bool bInserted = bReverse ? !last.m_bInsert : last.m_bInsert;
    const int nCursor =
        last.m_nOffset + (bInserted ? static_cast<int>(g_utf8_strlen(last.m_sText.c_str(), -1)) : 0);
    if (m_pEntry != nullptr)
        gtk_editable_set_position(GTK_EDITABLE(m_pEntry), nCursor);
    else
    {
        GtkTextIter cursor;
        gtk_text_buffer_get_iter_at_offset(m_pBuffer, &cursor, nCursor);
        gtk_text_buffer_place_cursor(m_pBuffer, &cursor);
    }
    // Cleared only after the cursor is placed, as that emits signals of its own.
    m_bApplying = false;
    // The next typed character must not grow a step that was just replayed.
    m_bRunOpen = false;
}
