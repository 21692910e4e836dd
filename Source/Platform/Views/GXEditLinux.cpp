/*
 * Passes an edit control's operations on to a GXFieldEditor, which holds the text, the selection
 * and the fonts. OSCreate makes that editor, m_pDelegate owns it, and OSDestroy or the destructor
 * deletes it; without one, the methods do nothing or return a fixed answer. The work done here is
 * adjusting the field's frame to the control type and limiting a selection to the text's length.
 */
#include "Base/GUtils.h"
#include "Pages/GFontSpec.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXEdit.h"
#include "Platform/Views/GXFieldEditor.h"
#include "Platform/Views/GXView.h"

#include <algorithm>

GXEdit::GXEdit(EEditControlType eControlType) : m_eControlType(eControlType)
{
}

GXEdit::~GXEdit()
{
    OSDestroy();
}

void GXEdit::OSCreate(GXPageElement* pElement, int nControlID, const GFontSpec* pFontSpec,
                      bool bMonitorArrowKeys, const cppstring& sInitialText, const SColor& background,
                      bool bTransparent)
{
    // The old editor goes before the new one is built: its destructor gives the focus back, and
    // the new editor then saves that responder. In the other order the new one would save the old
    // editor and later return the focus to a deleted object.
    delete m_pDelegate;
    m_pDelegate = new GXFieldEditor(pElement, m_eControlType, nControlID,
                                    pFontSpec != nullptr ? *pFontSpec : GFontSpec(), bMonitorArrowKeys,
                                    sInitialText, background, bTransparent);
}

void GXEdit::OSDestroy()
{
    delete m_pDelegate;
    m_pDelegate = nullptr;
}

void GXEdit::OSSetBounds(GXDrawingContext* pContext, const GRealRect& rect)
{
    GUtils::AssertPreamble(pContext != nullptr, __FILE__, __func__, __LINE__, L"No drawing context");
    if (pContext == nullptr || m_pDelegate == nullptr)
        return;
    SXSystemRect r = pContext->OSConvertRectToSystemRect(rect);
    switch (m_eControlType)
    {
    case kEditControlSingleLine:
        // In by 4 points at the sides and 1 at the top and bottom, then down by 1.
        r = SXSystemRect{r.x + 4, r.y + 2, r.width - 8, r.height - 2};
        break;
    case kEditControlMultiLine:
        // Out by 1 point at the sides and 2 at the top and bottom: a 100 by 20 field at (10, 10)
        // becomes 102 by 24 at (9, 8).
        r = SXSystemRect{r.x - 1, r.y - 2, r.width + 2, r.height + 4};
        break;
    case kEditControlFloating:
        break;
    default:
        // The frame is still set below, without any adjustment.
        GUtils::OSTrace(L"*** Unknown edit control type in GXEdit OSSetBounds");
        break;
    }
    m_pDelegate->SetEditorFrame(r);
}

cppstring GXEdit::OSGetText() const
{
    return m_pDelegate != nullptr ? m_pDelegate->GetText() : cppstring();
}

void GXEdit::OSSetSelection(long nStart, long nEnd)
{
    if (m_pDelegate == nullptr)
        return;
    const long nLength = static_cast<long>(m_pDelegate->GetText().size());
    // An end of -1 means the end of the text. With 5 characters, (2, -1) selects 2 to 5 and (9,
    // 12) puts the caret at 5. An end before the start is raised to the start by SetSelection.
    const long nFrom = std::min(nStart, nLength);
    const long nTo = (nEnd == -1 || nEnd >= nLength) ? nLength : nEnd;
    m_pDelegate->SetSelection(nFrom, nTo);
}

void GXEdit::OSGetSelection(long* pStart, long* pEnd) const
{
    // Both targets are needed; if either is null, neither is written.
    if (pStart == nullptr || pEnd == nullptr)
        return;
    *pStart = m_pDelegate != nullptr ? m_pDelegate->GetSelectionStart() : 0;
    *pEnd = m_pDelegate != nullptr ? m_pDelegate->GetSelectionEnd() : 0;
}

void GXEdit::OSInsertText(const cppstring& sText)
{
    // This replaces any selected text. Unlike typing, it does not mark the document as changed.
    if (m_pDelegate != nullptr)
        m_pDelegate->ReplaceSelection(sText);
}

void GXEdit::OSSetStyledText(const GStyledText& text)
{
    GUtils::AssertPreamble(m_pDelegate != nullptr, __FILE__, __func__, __LINE__, L"No editor");
    if (m_pDelegate != nullptr)
        m_pDelegate->SetStyledText(text);
}

void GXEdit::OSGetStyledText(GStyledText* pText) const
{
    // The record's text and runs are replaced, so a save while editing writes every run once.
    if (pText != nullptr && m_pDelegate != nullptr)
        *pText = m_pDelegate->GetStyledText();
}

int64_t GXEdit::OSHandleEditMenuMessage(GMsg::EMessage eMessage)
{
    // The answer without an editor is the same 1 that the editor gives for every message.
    return m_pDelegate != nullptr ? m_pDelegate->HandleEditCommand(eMessage) : 1;
}

void GXEdit::OSHandleStyleMessages(GMsg::EMessage eMessage, void* pData)
{
    if (m_pDelegate != nullptr)
        m_pDelegate->ApplyStyle(eMessage, pData);
}

SColor GXEdit::OSGetSelectionFontColor() const
{
    if (m_pDelegate == nullptr)
        return SColor(0, 0, 0, 0xFFFF, EColor(0));
    return m_pDelegate->GetSelectionFont().m_Color;
}

// The first selected character decides, as for the other font queries. A bold letter followed by
// plain ones reports bold, although the bold command would then turn all of them bold.
bool GXEdit::OSIsSelectionBold() const
{
    return m_pDelegate != nullptr && m_pDelegate->GetSelectionFont().m_Styles.m_bBold;
}

bool GXEdit::OSIsSelectionItalic() const
{
    return m_pDelegate != nullptr && m_pDelegate->GetSelectionFont().m_Styles.m_bItalic;
}

bool GXEdit::OSIsSelectionUnderline() const
{
    return m_pDelegate != nullptr && m_pDelegate->GetSelectionFont().m_Styles.m_bUnderline;
}

int32_t GXEdit::OSGetSelectionFontSize() const
{
    return m_pDelegate != nullptr ? m_pDelegate->GetSelectionFont().m_nFontSize : 9;
}

bool GXEdit::OSSupportsInlineUndo() const
{
    return true;
}
