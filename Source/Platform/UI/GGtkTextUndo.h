#pragma once

#include <string>
#include <vector>

typedef struct _GtkTextBuffer GtkTextBuffer;

// The undo stack of a text editor's buffer (GTK's text view has none): each typing run, each run of
// deletions and each other change (a paste, a cut, a replaced selection) is one step. The stack lives on
// its buffer and goes with it.
class GGtkTextUndo
{
public:
    // The buffer's stack, made on first call; what the buffer holds now is where undo stops.
    static GGtkTextUndo* Attach(GtkTextBuffer* pBuffer);
    // The buffer's stack; null for none.
    static GGtkTextUndo* Of(GtkTextBuffer* pBuffer);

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
    void Record(SEdit edit);
    // Takes the last step of one list, applies it (reversed for an undo) and puts it on the other.
    bool Move(std::vector<Step>* pFrom, std::vector<Step>* pTo, bool bReverse);
    // Applies the step's edits, or their opposites in reverse order.
    void Apply(const Step& step, bool bReverse);
    static void OnInsert(GtkTextBuffer* pBuffer, void* pIter, char* pText, int nBytes, void* pData);
    static void OnDelete(GtkTextBuffer* pBuffer, void* pStart, void* pEnd, void* pData);
    static void OnMarkSet(GtkTextBuffer* pBuffer, void* pIter, void* pMark, void* pData);

    GtkTextBuffer* m_pBuffer; // not owned: the stack is the buffer's
    std::vector<Step> m_vUndo;
    std::vector<Step> m_vRedo;
    bool m_bRunOpen = false;
    bool m_bApplying = false;
    // Changes so far in the user action under way.
    int m_nActionEdits = 0;
    int m_nActionDepth = 0;
};
