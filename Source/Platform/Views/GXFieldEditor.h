#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Objects/GMsg.h"
#include "Pages/EEditControlType.h"
#include "Pages/EKeyboardEvent.h"
#include "Pages/GFontSpec.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawingContext.h"

#include <cstdint>
#include <memory>
#include <vector>

class GXPageElement;

// The on-screen form of an editor (a toolkit widget over the page): it follows the editor, and feeds what
// the user does back into it.
class GXFieldEditorPeer
{
public:
    virtual ~GXFieldEditorPeer() = default;
    // The text, the runs, the selection or the frame changed from the program's side.
    virtual void EditorChanged() = 0;
    // The element's view moved or changed its size: the widget goes where its field is now.
    virtual void ViewMoved() {}
};

// The key commands an editor is given, as the platform names them.
enum class EEditorCommand
{
    kMoveUp,
    kMoveDown,
    kMoveLeft,
    kMoveRight,
    kCancel,
    kInsertNewline,
    kInsertTab,
    kOther,
};

// The text editor over a page element while it is edited in place, without a toolkit: the text with one
// font per character, the selection, the frame, and the keys it reports to the element. What the user does
// arrives as Type and DoCommand; the shell's editor widget will feed the same calls.
class GXFieldEditor
{
public:
    // The element must have its view.
    GXFieldEditor(GXPageElement* pElement, EEditControlType eType, int nControlID, const GFontSpec& font,
                  bool bMonitorArrowKeys, const cppstring& sInitialText, const SColor& background,
                  bool bTransparent);
    // Ends editing: the editor leaves the element's view and gives the keyboard focus back.
    ~GXFieldEditor();

    GXFieldEditor(const GXFieldEditor&) = delete;
    GXFieldEditor& operator=(const GXFieldEditor&) = delete;

    // -- Content.
    const cppstring& GetText() const { return m_sText; }
    void SetStyledText(const GStyledText& text);
    // One run per range of equal fonts; an empty text has one empty run in the font typing would take.
    GStyledText GetStyledText() const;
    // The font of a character of the text.
    const GFontSpec& GetFontAt(std::size_t nIndex) const { return m_vFonts[nIndex]; }
    // Already within the text. A new selection gives typing the font of its first character, or of the
    // character before the caret.
    void SetSelection(long nStart, long nEnd);
    long GetSelectionStart() const { return m_nSelectionStart; }
    long GetSelectionEnd() const { return m_nSelectionEnd; }
    // The text takes the font of the selection's first character, or the font typing would take.
    void ReplaceSelection(const cppstring& sText);

    // -- What the user does.
    // Replaces the selection, as typing does, and tells the element's document it changed.
    void Type(const cppstring& sText);
    // A key command: a monitored key is reported to the element and consumed (true); false leaves the key
    // to the widget that shows the editor, whose own handling of it comes back as Type and SetSelection.
    // After a reported key the editor may be gone.
    bool ReportCommand(EEditorCommand eCommand);
    // The editor ends on its own with a text movement, reported to the element.
    void EndEditing(EKeyboardEvent eMovement);
    // Cut, copy, paste, delete and select all through the pasteboard; 1.
    int64_t HandleEditCommand(GMsg::EMessage eMessage);
    // Bold, italic and underline toggle on the selection; colour (data: SColor) and size (data: int32_t)
    // are set. Without a selection they apply to what is typed next.
    void ApplyStyle(GMsg::EMessage eMessage, void* pData);
    // The font of the selection's first character, or of what is typed next.
    GFontSpec GetSelectionFont() const;

    // -- Placement, in the element view's points.
    void SetEditorFrame(const SXSystemRect& frame);
    // The element's view has a new frame: the frame, in its points, stands where it stood in them.
    void ViewMoved();

    // -- The record.
    GXPageElement* m_pElement; // not owned
    int m_nID;
    EEditControlType m_eControlType;
    bool m_bMonitorArrowKeys;
    SColor m_Background;
    bool m_bDrawsBackground;
    // Points between the frame and the text.
    double m_fLineFragmentPadding;
    SXSystemRect m_Frame;
    // The floating editor grows with its text up to the page's right and bottom edges less the text
    // margin: its largest size in points, never below the frame's (0 for the other kinds, which do not grow).
    double m_fLargestWidth = 0.0;
    double m_fLargestHeight = 0.0;
    const void* m_pSavedResponder = nullptr;
    // Made by the host of the element's view tree while it is on screen; null without one.
    std::unique_ptr<GXFieldEditorPeer> m_pPeer;

private:
    void TextDidChange();
    void TellPeer();
    void UpdateTypingFont();

    cppstring m_sText;
    std::vector<GFontSpec> m_vFonts; // one per character
    GFontSpec m_TypingFont;
    long m_nSelectionStart = 0;
    long m_nSelectionEnd = 0;
};
