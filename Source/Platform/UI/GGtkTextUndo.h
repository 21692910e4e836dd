#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkEntry GtkEntry;
typedef struct _GtkWidget GtkWidget;

// The undo stack of a text editor's buffer or of a one-line entry (GTK's have none): each typing run, each
// run of deletions and each other change (a paste, a cut, a replaced selection) is one step. The stack lives
// on its buffer or entry and goes with it.
class GGtkTextUndo
{
public:
    // The stack, made on first call; what the buffer or the entry holds now is where undo stops.
    static GGtkTextUndo* Attach(GtkTextBuffer* pBuffer);
    static GGtkTextUndo* Attach(GtkEntry* pEntry);
    // The stack; null for none.
    static GGtkTextUndo* Of(GtkTextBuffer* pBuffer);
    static GGtkTextUndo* Of(GtkEntry* pEntry);
    // The stack of a text view's buffer or of an entry; null for any other widget, or none.
    static GGtkTextUndo* OfWidget(GtkWidget* pWidget);

    GGtkTextUndo(const GGtkTextUndo&) = delete;
    GGtkTextUndo& operator=(const GGtkTextUndo&) = delete;
    ~GGtkTextUndo();

    bool CanUndo() const { return !m_vUndo.empty(); }
    bool CanRedo() const { return !m_vRedo.empty(); }
    // Whether there was a step to take back or to do again.
    bool Undo();
    bool Redo();
    // Forgets every step.
    void Reset();
    // The next change starts a step of its own.
    void BreakRun() { m_bRunOpen = false; }

private:
    struct SEdit
    {
        bool m_bInsert = true;
        int m_nOffset = 0;   // characters
        std::string m_sText; // UTF-8
    };
    using Step = std::vector<SEdit>;

    explicit GGtkTextUndo(GtkTextBuffer* pBuffer);
    explicit GGtkTextUndo(GtkEntry* pEntry);
    void Record(SEdit edit);
    // Whether a change belongs to the user action of the change before it.
    bool GoesOnTheAction();
    // The caret put anywhere but the end of the last step ends the run.
    void CaretAt(int nOffset);
    // Takes the last step of one list, applies it (reversed for an undo) and puts it on the other.
    bool Move(std::vector<Step>* pFrom, std::vector<Step>* pTo, bool bReverse);
    // Applies the step's edits, or their opposites in reverse order.
    void Apply(const Step& step, bool bReverse);
    static void OnInsert(GtkTextBuffer* pBuffer, void* pIter, char* pText, int nBytes, void* pData);
    static void OnDelete(GtkTextBuffer* pBuffer, void* pStart, void* pEnd, void* pData);
    static void OnMarkSet(GtkTextBuffer* pBuffer, void* pIter, void* pMark, void* pData);
    static void OnEntryInsert(GtkEntry* pEntry, char* pText, int nBytes, int* pPosition, void* pData);
    static void OnEntryDelete(GtkEntry* pEntry, int nStart, int nEnd, void* pData);

    // Not owned: the stack is the buffer's or the entry's; one of them is null.
    GtkTextBuffer* m_pBuffer = nullptr;
    GtkEntry* m_pEntry = nullptr;
    std::vector<Step> m_vUndo;
    std::vector<Step> m_vRedo;
    bool m_bRunOpen = false;
    bool m_bApplying = false;
    // Changes so far in the buffer's user action under way.
    int m_nActionEdits = 0;
    int m_nActionDepth = 0;
    // An entry's user actions, counted: the one under way (0 for none), and the last change's.
    uint64_t m_nActions = 0;
    uint64_t m_nEntryAction = 0;
    uint64_t m_nLastAction = 0;
    bool m_bInKey = false;
};
