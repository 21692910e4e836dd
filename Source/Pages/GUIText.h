#pragma once

#include "Pages/EEditControlType.h"
#include "Pages/EStyleType.h"
#include "Pages/GStyledText.h"
#include "Pages/GUIObject.h"
#include "Pages/GXEdit.h"
#include "Pages/SGUITextDlgOptions.h"

#include <cstdint>
#include <stack>

// The key of the text's area, inside the interior by the text margin.
inline constexpr wchar_t kGXE_TextDisplay[] = L"GXE_TextDisplay";

// A box of styled text that the user types into in place: the base of the text box and the text
// annotation. It draws its text in its interior, shrinking the drawn copy's fonts until all of it fits when
// asked, runs a platform editor while it is edited and records one undo step per changed edit.
class GUIText : public GUIObject
{
public:
    GUIText(EStdObjectType eType, GStdObject* pParent, EEditControlType eControlType);
    ~GUIText() override;

    // -- Object tree and page object.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    // Editing, and the editor exists.
    bool IsEditActive() override;
    Size GetDefaultSize() override;
    bool IsCopyText(unsigned long nCount) override;
    bool IsCopyBitmap(unsigned long nCount) override;
    cppstring GetSelectedTabText() override;
    // An undo snapshot does not end the text's editing.
    bool IsDeactivateEditDuringUndo() override;
    bool IsEmpty() override;
    cppstring GetJAWSText() override;
    void PostFileReadFix() override;
    // Enlarges the fonts in large-text mode; each call pairs with one of the two resets.
    void SetFontSizeForDrawing() override;
    void ResetFontSizeAfterDrawing() override;

    // -- Page element.
    Size GetMinimumSize() override;
    void InitializeElementAreas();
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    virtual bool IsResizeOnChar();
    // Cancel ends the edit without keeping it.
    void OnXSpecialEdit(EKeyboardEvent eEvent) override;
    virtual void ResetFontSizeAfterEditing();
    virtual bool EnlargeWhenInLargeTextMode();
    cppstring GetContextualMenuString() override;
    // The text's menu without the insert-character item, which only the text being edited offers.
    SXContextMenu* OS_XGetContextualMenuPtr() override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bKeep) override;

    // -- Options.
    static SGUITextDlgOptions GetDefaultSGUITextDlgOptions();
    SGUITextDlgOptions GetSGUITextDlgOptions();
    void SetSGUITextDlgOptions(const SGUITextDlgOptions& options);

    // -- The text.
    void SetText(const cppstring& sText);
    void SetCenteredText(const cppstring& sText);
    GStyledText GetStyledText() const { return m_styledText; }
    void SetStyledText(const GStyledText& text);
    bool IsTextSelected() const;
    GRealRect GetEditorBounds() const;
    // 1 when the style applies to the editor's selection, 2 when not.
    int GetSelectionStyleState(EStyleType eStyle, int nSize) const;
    void RecordUndo(const cppstring& sLabelKey);
    void RecordUndoBeforeTyping();
    // Shrinks the runs, keeping their proportions, until the text fits the rectangle's height.
    void MakeAllTextVisible(GStyledText* pText, GXDrawingContext* pContext, const GRealRect& rect);

    // Platform half: fonts for printing, unchanged on this platform.
    static void OSScaleFontsForPrinting(GStyledText* pText);

    GStyledText m_styledText;
    bool m_bMakeAllTextVisible = true;
    bool m_bUndoPending = false;
    int64_t m_selectionStart = 0;
    int64_t m_selectionEnd = 0;
    GXEdit m_edit;
    bool m_bDocumentDirtyBeforeEdit = false;
    std::stack<GStyledText> m_savedTexts;

protected:
    // The height of the text laid out in the rectangle's width, measured with the object's font.
    virtual double MeasureTextHeight(GStyledText* pText, GXDrawingContext* pContext, const GRealRect& rect);

private:
    // Cut, copy, paste, delete and select all; the editor's answer while editing.
    int64_t HandleEditMenuMessage(GMsg::EMessage eMessage);
};
