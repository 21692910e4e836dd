/*
 * Holds the text being edited in a page element, with one font per character, a selection and the
 * font for what is typed next. The constructor registers the editor with the element's view, takes
 * the focus unless it is floating, and opens a peer through the view's host, which is told of
 * later changes; the destructor undoes this. Typing, cutting, pasting and deleting go through
 * ReplaceSelection, which keeps the text and the font list equally long. Styled text arrives as
 * runs, is spread over the characters and is gathered into runs again on the way out.
 */
#include "Platform/Views/GXFieldEditor.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXPageElement.h"
#include "Platform/Views/GXView.h"

#include <algorithm>

namespace
{
// This must stay a function whose argument is evaluated in every build: the constructor takes the
// focus inside such a call.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}
} // namespace

GXFieldEditor::GXFieldEditor(GXPageElement* pElement, EEditControlType eType, int nControlID,
                             const GFontSpec& font, bool bMonitorArrowKeys, const cppstring& sInitialText,
                             const SColor& background, bool bTransparent)
    : m_pElement(pElement), m_nID(nControlID), m_eControlType(eType), m_bMonitorArrowKeys(bMonitorArrowKeys),
      m_Background(background), m_bDrawsBackground(!bTransparent),
      m_fLineFragmentPadding(eType == kEditControlSingleLine ? 1.0 : 0.0), m_TypingFont(font)
{
    GXView* pView = pElement != nullptr ? pElement->GetView() : nullptr;
    Assert(pView != nullptr, __func__, __LINE__, L"An element without its view");
    m_sText = sInitialText;
    m_vFonts.assign(m_sText.size(), font);
    m_nSelectionStart = m_nSelectionEnd = static_cast<long>(m_sText.size());
    // Without a view the editor still holds its text and fonts, but has no focus and no peer.
    if (pView == nullptr)
        return;
    pView->m_pEditor = this;
    if (eType != kEditControlFloating)
    {
        // The responder is saved before the focus moves; afterwards it would be this editor.
        m_pSavedResponder = pView->GetFirstResponder();
        Assert(pView->MakeFirstResponder(this), __func__, __LINE__, L"The editor cannot take the focus");
    }
    // The peer is opened last, so the text, fonts and selection are already set when the host
    // receives the editor.
    if (GXViewHost* pHost = pView->GetHost())
        m_pPeer.reset(pHost->OpenEditor(this));
}

void GXFieldEditor::TellPeer()
{
    if (m_pPeer != nullptr)
        m_pPeer->EditorChanged();
}

void GXFieldEditor::ViewMoved()
{
    if (m_pPeer != nullptr)
        m_pPeer->ViewMoved();
}

GXFieldEditor::~GXFieldEditor()
{
    // The widget goes first, before the focus returns to the view.
    m_pPeer.reset();
    Assert(dynamic_cast<GUIObject*>(m_pElement) != nullptr, __func__, __LINE__, L"Not a page object");
    GXView* pView = m_pElement != nullptr ? m_pElement->GetView() : nullptr;
    if (pView == nullptr)
        return;
    // Another editor may have registered with the view since, and its registration must stay.
    if (pView->m_pEditor == this)
        pView->m_pEditor = nullptr;
    // The floating editor of an annotation leaves the window without a focus.
    pView->MakeFirstResponder(m_eControlType != kEditControlFloating ? m_pSavedResponder : nullptr);
    // This takes back the frame that SetEditorFrame left in the view.
    pView->m_EditFieldFrame = SXSystemRect{};
}

// ---- Content

void GXFieldEditor::SetStyledText(const GStyledText& text)
{
    m_sText = text.m_sText;
    if (!text.m_StyleRuns.empty())
        m_TypingFont = text.m_StyleRuns.front().m_FontSpec;
    // Characters no run covers keep the font typing would take.
    m_vFonts.assign(m_sText.size(), m_TypingFont);
    for (const GStyleRun& run : text.m_StyleRuns)
    {
        // Run ends are exclusive and are cut to the text: in 5 characters, a run from 3 to 9
        // covers 3 and 4. Where runs overlap, the later one wins.
        const std::size_t nEnd = std::min<std::size_t>(run.m_nEnd, m_sText.size());
        for (std::size_t i = run.m_nStart; i < nEnd; ++i)
            m_vFonts[i] = run.m_FontSpec;
    }
    // The selection is pulled back inside the new text before UpdateTypingFont uses it as an
    // index. In an empty text that call changes nothing, so the first run's font remains for
    // typing.
    m_nSelectionStart = std::min<long>(m_nSelectionStart, static_cast<long>(m_sText.size()));
    m_nSelectionEnd = std::min<long>(m_nSelectionEnd, static_cast<long>(m_sText.size()));
    UpdateTypingFont();
    TellPeer();
}

GStyledText GXFieldEditor::GetStyledText() const
{
    GStyledText text;
    text.m_sText = m_sText;
    if (m_sText.empty())
    {
        // An empty text still gives one run, from 0 to 0, so its font is kept: SetStyledText takes
        // the typing font from the first run.
        text.m_StyleRuns.emplace_back(0, 0, GetSelectionFont());
        return text;
    }
    std::size_t nStart = 0;
    // The loop goes one step past the last character to close the final run, and the size test
    // comes first so that no font is read there. Fonts A, A, B give the runs 0 to 2 and 2 to 3.
    for (std::size_t i = 1; i <= m_sText.size(); ++i)
    {
        if (i == m_sText.size() || !(m_vFonts[i] == m_vFonts[nStart]))
        {
            text.m_StyleRuns.emplace_back(nStart, i, m_vFonts[nStart]);
            nStart = i;
        }
    }
    return text;
}

void GXFieldEditor::SetSelection(long nStart, long nEnd)
{
    // An end before the start collapses to the start, so (5, 3) becomes a caret at 5. Positions
    // are not limited to the text here; callers pass ones that lie within it.
    nEnd = std::max(nStart, nEnd);
    // A style chosen with nothing selected stays for what is typed next until the selection moves: text
    // typed at the caret sets the caret where it already is.
    if (nStart != m_nSelectionStart || nEnd != m_nSelectionEnd)
    {
        m_nSelectionStart = nStart;
        m_nSelectionEnd = nEnd;
        UpdateTypingFont();
    }
    TellPeer();
}

void GXFieldEditor::ReplaceSelection(const cppstring& sText)
{
    // The font is taken first, because with a selection it belongs to a character that is about to
    // be erased.
    const GFontSpec font = GetSelectionFont();
    const auto nStart = static_cast<std::size_t>(m_nSelectionStart);
    const auto nCount = static_cast<std::size_t>(m_nSelectionEnd - m_nSelectionStart);
    // Text and fonts change by the same range and count. Replacing 1 to 3 of "hello" with "abc"
    // gives "habclo" and a caret at 4.
    m_sText.replace(nStart, nCount, sText);
    m_vFonts.erase(m_vFonts.begin() + nStart, m_vFonts.begin() + nStart + nCount);
    m_vFonts.insert(m_vFonts.begin() + nStart, sText.size(), font);
    m_nSelectionStart = m_nSelectionEnd = static_cast<long>(nStart + sText.size());
    // The typed text keeps the font it was typed in.
    m_TypingFont = font;
    TellPeer();
}

GFontSpec GXFieldEditor::GetSelectionFont() const
{
    if (m_nSelectionStart < m_nSelectionEnd)
        return m_vFonts[static_cast<std::size_t>(m_nSelectionStart)];
    return m_TypingFont;
}

void GXFieldEditor::UpdateTypingFont()
{
    // As text editors do: what is typed next looks like the character before the caret.
    if (m_nSelectionStart < m_nSelectionEnd)
        m_TypingFont = m_vFonts[static_cast<std::size_t>(m_nSelectionStart)];
    else if (m_nSelectionStart > 0)
        m_TypingFont = m_vFonts[static_cast<std::size_t>(m_nSelectionStart - 1)];
    else if (!m_vFonts.empty())
        m_TypingFont = m_vFonts.front();
}

// ---- What the user does

void GXFieldEditor::TextDidChange()
{
    // Typing into a table cell changes no document by itself.
    if (m_eControlType == kEditControlSingleLine)
        return;
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);
}

// This is the user's way of changing text: unlike a bare ReplaceSelection, it may mark the
// document as changed. An empty string deletes the selection.
void GXFieldEditor::Type(const cppstring& sText)
{
    ReplaceSelection(sText);
    TextDidChange();
}

// Returns true when the element was told of the key, and false when the command stays with the
// caller. Without m_bMonitorArrowKeys nothing is reported, not even Return, Tab or Cancel. Up and
// Down are reported wherever the caret is, Left and Right only when it cannot move further that
// way.
bool GXFieldEditor::ReportCommand(EEditorCommand eCommand)
{
    const long nLength = static_cast<long>(m_sText.size());
    const bool bEmptySelection = m_nSelectionStart == m_nSelectionEnd;
    EKeyboardEvent eReport = kKeyNone;
    if (m_bMonitorArrowKeys)
    {
        switch (eCommand)
        {
        case EEditorCommand::kMoveUp:
            eReport = kKeyUp;
            break;
        case EEditorCommand::kMoveDown:
            eReport = kKeyDown;
            break;
        case EEditorCommand::kMoveLeft:
            // With 0 to 3 selected, Left is not reported; only a bare caret at 0 leaves the field.
            if (bEmptySelection && m_nSelectionStart == 0)
                eReport = kKeyLeft;
            break;
        case EEditorCommand::kMoveRight:
            // A start at the end of the text already implies that nothing is selected.
            if (m_nSelectionStart >= nLength)
                eReport = kKeyRight;
            break;
        case EEditorCommand::kCancel:
            eReport = kKeyCancel;
            break;
        case EEditorCommand::kInsertNewline:
            eReport = kKeyReturn;
            break;
        case EEditorCommand::kInsertTab:
            eReport = kKeyTab;
            break;
        case EEditorCommand::kOther:
            break;
        }
    }
    if (eReport == kKeyNone)
        return false;
    // The element may end the edit and destroy this editor.
    m_pElement->OnXSpecialEdit(eReport);
    // No member may be touched after the report, so the result is a constant.
    return true;
}

// Reports the movement that ended the edit regardless of m_bMonitorArrowKeys, and ignores other
// events. The element may destroy the editor during the call, so nothing follows it.
void GXFieldEditor::EndEditing(EKeyboardEvent eMovement)
{
    switch (eMovement)
    {
    case kKeyReturn:
    case kKeyTab:
    case kKeyBackTab:
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
    case kKeyCancel:
        m_pElement->OnXSpecialEdit(eMovement);
        break;
    default:
        break;
    }
}

int64_t GXFieldEditor::HandleEditCommand(GMsg::EMessage eMessage)
{
    const cppstring sSelected = m_sText.substr(static_cast<std::size_t>(m_nSelectionStart),
                                               static_cast<std::size_t>(m_nSelectionEnd - m_nSelectionStart));
    switch (eMessage)
    {
    case GMsg::kEditCut:
        if (!sSelected.empty())
        {
            GTextUtils::OSTextDataToClipboard(sSelected, true);
            Type(cppstring());
        }
        break;
    case GMsg::kEditCopy:
        if (!sSelected.empty())
            GTextUtils::OSTextDataToClipboard(sSelected, true);
        break;
    case GMsg::kEditPaste:
    {
        cppstring sClip;
        // If the clipboard gives no text, the selection stays instead of being replaced by
        // nothing.
        if (GTextUtils::OSGetTextClipData(&sClip))
            Type(sClip);
        break;
    }
    case GMsg::kEditDelete:
        // Without a selection the character after the caret goes, as the forward delete key does.
        if (sSelected.empty() && m_nSelectionEnd < static_cast<long>(m_sText.size()))
            SetSelection(m_nSelectionStart, m_nSelectionEnd + 1);
        // The positions are compared afresh, because sSelected was copied before the selection
        // grew. In "abc" with the caret at 1, "b" is selected and removed; at the end of the text
        // nothing is selected, so nothing changes.
        if (m_nSelectionStart != m_nSelectionEnd)
            Type(cppstring());
        break;
    case GMsg::kEditSelectAll:
        SetSelection(0, static_cast<long>(m_sText.size()));
        break;
    default:
        break;
    }
    return 1;
}

void GXFieldEditor::ApplyStyle(GMsg::EMessage eMessage, void* pData)
{
    // Without a selection only the typing font changes, and SetSelection keeps it while the caret
    // stays in place. With one, each selected character is changed on its own, so its other
    // attributes survive.
    auto applies = [&](auto change)
    {
        if (m_nSelectionStart == m_nSelectionEnd)
        {
            change(m_TypingFont);
            return;
        }
        for (long i = m_nSelectionStart; i < m_nSelectionEnd; ++i)
            change(m_vFonts[static_cast<std::size_t>(i)]);
    };
    // A style toggles: off when every selected character has it, on otherwise.
    auto toggle = [&](bool SFontStyles::*pFlag)
    {
        // The state is settled before any character changes, so all end up alike: bold, plain,
        // bold becomes all bold, and a second toggle makes all plain.
        bool bAll = true;
        if (m_nSelectionStart == m_nSelectionEnd)
            bAll = m_TypingFont.m_Styles.*pFlag;
        for (long i = m_nSelectionStart; i < m_nSelectionEnd; ++i)
            bAll = bAll && m_vFonts[static_cast<std::size_t>(i)].m_Styles.*pFlag;
        applies([&](GFontSpec& font) { font.m_Styles.*pFlag = !bAll; });
    };
    switch (eMessage)
    {
    case GMsg::kEditBold:
        toggle(&SFontStyles::m_bBold);
        break;
    case GMsg::kEditItalic:
        toggle(&SFontStyles::m_bItalic);
        break;
    case GMsg::kEditUnderline:
        toggle(&SFontStyles::m_bUnderline);
        break;
    case GMsg::kEditFontColor:
        // The data must point to an SColor here and to an int32_t for the font size. Null ends the
        // call without telling the peer.
        if (pData == nullptr)
            return;
        applies([&](GFontSpec& font) { font.m_Color = *static_cast<const SColor*>(pData); });
        break;
    case GMsg::kEditFontSize:
        if (pData == nullptr)
            return;
        applies([&](GFontSpec& font) { font.m_nFontSize = *static_cast<const int32_t*>(pData); });
        break;
    default:
        return;
    }
    // A font chosen only for later typing does not change the document.
    if (m_nSelectionStart != m_nSelectionEnd)
        TextDidChange();
    TellPeer();
}

// ---- Placement

void GXFieldEditor::SetEditorFrame(const SXSystemRect& frame)
{
    // The frame is relative to the element's view, so the limits below add the element's own
    // position to find its place on the page.
    m_Frame = frame;
    const GXView* pElementView = m_pElement->GetView();
    const GXView* pPageView = pElementView != nullptr ? pElementView->GetSuperview() : nullptr;
    if (m_eControlType == kEditControlFloating && pPageView != nullptr)
    {
        const double fMargin = kfTextMargin.OSConvertFrom1_72ToSystemLogical(kfTextMargin.m_fValue) * 72.0;
        // The page view's own points: its page's bounds (its frame is where the holder shows it).
        const SXSystemRect page = pPageView->m_pPage != nullptr
                                      ? pPageView->m_pPage->m_DrawingContext.OSConvertRectToSystemRect(
                                            pPageView->m_pPage->GetXBounds())
                                      : pPageView->GetFrame();
        const SXSystemRect& element = pElementView->GetFrame();
        // The editor may grow to the page's edge less the margin, but the limit never falls below
        // its present size. With a page 600 wide, an element at 100, a frame at 10 and a margin of
        // 5, the limit is 485; a frame already 500 wide keeps 500.
        m_fLargestWidth = std::max(frame.width, page.width - (element.x + frame.x) - fMargin);
        m_fLargestHeight = std::max(frame.height, page.height - (element.y + frame.y) - fMargin);
    }
    if (GXView* pView = m_pElement->GetView())
    {
        pView->m_EditFieldFrame = frame;
        // The view draws the field's focus ring.
        pView->SetNeedsDisplay();
    }
    // The peer is told last, when the frame and the growth limits are both up to date.
    TellPeer();
}
