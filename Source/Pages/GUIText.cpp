/*
 * Shows styled text on a page and edits it in place. m_styledText holds the text while the editor
 * m_edit is closed; ActivateLocalEdit loads it into the editor, and DeactivateLocalEdit brings it
 * back, records undo and settles the document's dirty state. Large-text mode enlarges the run
 * sizes for a while and keeps the earlier text on m_savedTexts, so each SetFontSizeForDrawing
 * needs its matching reset. Drawing can shrink a copy of the text until it fits. Message passes
 * edit commands to the editor and ends the edit on deselection or on request.
 */
#include "Pages/GUIText.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <sstream>

namespace
{
// Callers pass their own __func__ and __LINE__, since those would name this helper if taken here.
// Execution can continue after a failed condition, so callers test it again before using the
// pointer.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

// The editor's control ID for the text of a text object.
constexpr int kTextEditControlID = 105;

// Every run's size through the conversion.
template <class TConvert> void ScaleRunSizes(GStyledText& text, TConvert convert)
{
    for (GStyleRun& run : text.m_StyleRuns)
        run.m_FontSpec.m_nFontSize = convert(run.m_FontSpec.m_nFontSize);
}
} // namespace

GUIText::GUIText(EStdObjectType eType, GStdObject* pParent, EEditControlType eControlType)
    : GUIObject(eType, pParent), m_edit(eControlType)
{
    // The text comes before the options, because SetSGUITextDlgOptions also restyles the runs and
    // needs them to exist.
    SetText(QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_TEXT"));
    SetSGUITextDlgOptions(GetDefaultSGUITextDlgOptions());
    // Again, now with the text's own default size: the object steps the next-object point once more.
    InitLocation();
    // The text area is cut from the interior bounds, so it is built after the location and size
    // have been set.
    InitializeElementAreas();
    m_bUndoPending = false;
    m_bDocumentDirtyBeforeEdit = false;
    m_savedTexts = {};
}

GUIText::~GUIText()
{
    // An edit still open is closed with its text kept. This has to happen here, because m_edit no
    // longer exists once the base destructor runs.
    Deactivate(true);
}

// ---- Fixed answers

bool GUIText::IsEditActive()
{
    return m_bEditActive && m_edit.IsEditing();
}

GXPageElement::Size GUIText::GetDefaultSize()
{
    return {1.5, 2.0};
}

GXPageElement::Size GUIText::GetMinimumSize()
{
    return {0.33, 0.33};
}

bool GUIText::IsCopyText(unsigned long /*nCount*/)
{
    return true;
}

bool GUIText::IsCopyBitmap(unsigned long /*nCount*/)
{
    return false;
}

bool GUIText::IsDeactivateEditDuringUndo()
{
    return false;
}

bool GUIText::IsResizeOnChar()
{
    return false;
}

bool GUIText::EnlargeWhenInLargeTextMode()
{
    // The three font size methods ask this before they touch m_savedTexts. The answer must not
    // change between an enlargement and its reset, or the saved copies no longer pair up.
    return true;
}

bool GUIText::IsEmpty()
{
    return m_styledText.m_sText.empty();
}

cppstring GUIText::GetSelectedTabText()
{
    return m_styledText.m_sText;
}

cppstring GUIText::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_TEXT");
}

void GUIText::PostFileReadFix()
{
    m_styledText.FixupRTFLongWordError();
}

cppstring GUIText::GetJAWSText()
{
    // The base string already ends in a bar, so the text stands between two bars, after the type
    // and the coordinates.
    return GUIObject::GetJAWSText() + m_styledText.m_sText + L"|";
}

// ---- Element areas

void GUIText::InitializeElementAreas()
{
    GXElementArea area;
    area.m_nPriority = 2;
    area.m_eCursorType = kCursorArrow;
    area.m_eAction = kActionHandledByElement;
    m_ElementAreas[kGXE_TextDisplay] = area;
    // The area is stored without a rectangle first; the resize then fills it in from the current
    // bounds.
    ResizeElementAreas(nullptr);
}

void GUIText::ResizeElementAreas(GXDrawingContext* pContext)
{
    // The base class goes first, so that the rectangle set below is the one that remains for the
    // text area.
    GUIObject::ResizeElementAreas(pContext);
    GRealRect text = GetXInteriorBounds();
    text.IndentByMargin(kfTextMargin.OSConvertFrom1_72ToSystemLogical(kfTextMargin.m_fValue));
    m_ElementAreas[kGXE_TextDisplay].m_Rect = text;
}

GRealRect GUIText::GetEditorBounds() const
{
    // Uses find because this method is const and operator[] would insert a missing area. Without
    // the area the caller gets a default rectangle.
    const auto it = m_ElementAreas.find(kGXE_TextDisplay);
    return it != m_ElementAreas.end() ? it->second.m_Rect : GRealRect();
}

// ---- Options

SGUITextDlgOptions GUIText::GetDefaultSGUITextDlgOptions()
{
    SGUITextDlgOptions options;
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, false);
    options.m_nJustification = font.m_nJustification;
    options.m_sFontName = font.m_sFontName;
    options.m_bBackgroundTransparent = false;
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorWhite);
    options.m_bMakeAllTextVisible = true;
    return options;
}

SGUITextDlgOptions GUIText::GetSGUITextDlgOptions()
{
    SGUITextDlgOptions options;
    options.m_sFontName = m_fontSpec.m_sFontName;
    options.m_nJustification = m_fontSpec.m_nJustification;
    options.m_bBackgroundTransparent = IsBackgroundTransparent();
    options.m_BackgroundColor = m_backgroundColor;
    options.m_bMakeAllTextVisible = m_bMakeAllTextVisible;
    return options;
}

void GUIText::SetSGUITextDlgOptions(const SGUITextDlgOptions& options)
{
    BeginSettingOptions();
    // The runs must be handled before m_fontSpec, whose old font name decides which runs follow
    // the change. With an object font A and runs in A, B and A, choosing C gives C, B and C;
    // updating m_fontSpec first would compare the runs with C and leave them behind. Justification
    // has no such test and goes to each run.
    for (GStyleRun& run : m_styledText.m_StyleRuns)
    {
        // Runs the user gave another font keep it.
        if (options.m_bFontNameKnown && run.m_FontSpec.m_sFontName == m_fontSpec.m_sFontName)
            run.SetFontName(options.m_sFontName);
        if (options.m_bJustificationKnown)
            run.m_FontSpec.m_nJustification = options.m_nJustification;
    }
    if (options.m_bFontNameKnown)
        m_fontSpec.SetFontName(options.m_sFontName);
    if (options.m_bJustificationKnown)
        m_fontSpec.m_nJustification = options.m_nJustification;
    if (options.m_bBackgroundKnown)
    {
        SetBackgroundTransparent(options.m_bBackgroundTransparent);
        m_backgroundColor = options.m_BackgroundColor;
    }
    if (options.m_bMakeAllTextVisibleKnown)
        m_bMakeAllTextVisible = options.m_bMakeAllTextVisible;
    EndSettingOptions();
}

void GUIText::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    GUIText* pSource = dynamic_cast<GUIText*>(pObject);
    Assert(pSource != nullptr, __func__, __LINE__, L"CopyFromMostRecentlyCreated");
    // Copying by way of the options carries over the font name, justification, background and fit
    // setting, but not the source's text.
    if (pSource != nullptr)
        SetSGUITextDlgOptions(pSource->GetSGUITextDlgOptions());
}

// ---- The text

void GUIText::SetText(const cppstring& sText)
{
    m_styledText.SetSingleRun(sText, GetFontSpec(nullptr));
}

void GUIText::SetCenteredText(const cppstring& sText)
{
    // Justification is changed in a local copy, so the centring applies to this run and m_fontSpec
    // keeps its own setting.
    GFontSpec font = GetFontSpec(nullptr);
    font.m_nJustification = 1;
    m_styledText.SetSingleRun(sText, font);
}

void GUIText::SetStyledText(const GStyledText& text)
{
    m_styledText = text;
}

bool GUIText::IsTextSelected() const
{
    if (!m_edit.IsEditing())
        return false;
    long nStart = 0;
    long nEnd = 0;
    m_edit.OSGetSelection(&nStart, &nEnd);
    // Equal ends mean a bare caret, which does not count as a selection.
    return nStart != nEnd;
}

int GUIText::GetSelectionStyleState(EStyleType eStyle, int nSize) const
{
    bool bApplies = false;
    switch (eStyle)
    {
    case kStyleFontSize:
        bApplies = m_edit.OSGetSelectionFontSize() == nSize;
        break;
    case kStyleBold:
        bApplies = m_edit.OSIsSelectionBold();
        break;
    case kStyleItalic:
        bApplies = m_edit.OSIsSelectionItalic();
        break;
    case kStyleUnderline:
        bApplies = m_edit.OSIsSelectionUnderline();
        break;
    default:
        break;
    }
    // The result is 1 when the style applies to the selection and 2 when it does not. A style not
    // listed above also gives 2.
    return bApplies ? 1 : 2;
}

void GUIText::RecordUndo(const cppstring& sLabelKey)
{
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(sLabelKey.c_str()),
                                                false, true);
    // Setting the flag makes the next typing record a step of its own instead of joining the one
    // just recorded.
    m_bUndoPending = true;
}

void GUIText::RecordUndoBeforeTyping()
{
    // The first typed change records a step and clears the flag, so further typing adds none until
    // RecordUndo or ActivateLocalEdit sets it again.
    if (!m_bUndoPending)
        return;
    GApplicationServices::Get().RecordComboUndo(
        QBXResourceStrings::StringValueForKey(L"IDSX_TEXT_ACTION_TYPING"), false, true);
    m_bUndoPending = false;
}

// ---- Large text

void GUIText::SetFontSizeForDrawing()
{
    if (!EnlargeWhenInLargeTextMode())
        return;
    // The copy must be taken before the sizes change. A stack is needed because an open edit holds
    // one saved copy while XDrawSelf pushes and pops another on top of it.
    m_savedTexts.push(m_styledText);
    ScaleRunSizes(m_styledText, [](int32_t nSize) { return GDrawing::ScaleFontSizeForLargeText(nSize); });
}

void GUIText::ResetFontSizeAfterDrawing()
{
    if (!EnlargeWhenInLargeTextMode() || m_savedTexts.empty())
        return;
    // Restoring the saved copy brings back the exact sizes, with no rounding from converting them
    // back.
    m_styledText = m_savedTexts.top();
    m_savedTexts.pop();
}

void GUIText::ResetFontSizeAfterEditing()
{
    if (!EnlargeWhenInLargeTextMode())
        return;
    // The edited text replaced the one saved when editing began.
    if (!m_savedTexts.empty())
        m_savedTexts.pop();
    // The user may have added runs or changed sizes, so there is no earlier copy to restore, and
    // the enlarged sizes are converted back run by run.
    ScaleRunSizes(m_styledText, [](int32_t nSize) { return GDrawing::ScaleFontSizeForStandardText(nSize); });
}

// ---- Drawing

double GUIText::MeasureTextHeight(GStyledText* pText, GXDrawingContext* pContext, const GRealRect& rect)
{
    GXStTextPen pen(pContext, &m_fontSpec);
    return pen.OSGetStyledTextInRectExtent(pText, rect).y;
}

void GUIText::MakeAllTextVisible(GStyledText* pText, GXDrawingContext* pContext, const GRealRect& rect)
{
    Assert(pText != nullptr, __func__, __LINE__, L"MakeAllTextVisible");
    // An empty run list has to stop here, because min_element would return the end iterator, which
    // the code below dereferences.
    if (pText == nullptr || pText->m_StyleRuns.empty())
        return;
    const double fLimit = rect.Height();
    double fHeight = MeasureTextHeight(pText, pContext, rect);
    if (fHeight <= fLimit)
        return;

    // The starting sizes are kept so that each trial is computed from them and not from the
    // previous trial, which would let rounding errors add up.
    std::vector<int32_t> vSizes;
    for (const GStyleRun& run : pText->m_StyleRuns)
        vSizes.push_back(run.m_FontSpec.m_nFontSize);
    const int32_t nSmallest = *std::min_element(vSizes.begin(), vSizes.end());

    // A binary search over the smallest run's size; every run keeps its proportion to it.
    int32_t nLow = 1;
    // The search goes no higher than the present size, so text is shrunk but not enlarged.
    int32_t nHigh = nSmallest;
    for (;;)
    {
        // Sizes 8 and 24 start with the range 1 to 8, so the target 4 tries 4 and 12. If that
        // fits, the range is 4 to 8 and the target 6 tries 6 and 18. If 6 is too tall, 4 to 5
        // remains; plain halving would give 4 again and stop without trying 5, so with two values
        // left the upper one is taken.
        const int32_t nTarget = nLow == nHigh - 1 ? nHigh : (nLow + nHigh) / 2;
        for (std::size_t i = 0; i < vSizes.size(); ++i)
        {
            int32_t& nSize = pText->m_StyleRuns[i].m_FontSpec.m_nFontSize;
            if (nSize > 1)
                nSize =
                    std::max(1, static_cast<int32_t>(vSizes[i] * (static_cast<double>(nTarget) / nSmallest)));
        }
        fHeight = MeasureTextHeight(pText, pContext, rect);
        const bool bFits = fHeight <= fLimit;
        // With more than two values left, a fit merely raises the lower bound. Once one or two are
        // left, a fit ends the search, and the runs keep the sizes that were just measured.
        if (nLow < nHigh - 1)
        {
            if (nTarget == 1)
                break;
        }
        else if (nTarget == 1 || bFits)
        {
            break;
        }
        // After a miss at 5 in the range 4 to 5, the upper bound becomes 4, and the next pass sets
        // and measures 4 again, so the runs do not keep the sizes that failed.
        if (bFits)
            nLow = nTarget;
        else
            nHigh = nTarget - 1;
    }

    // The search can stop at target 1 with the text still too tall, because larger runs keep their
    // proportion: 8 and 24 end as 1 and 3. From there each run above 1 loses a point per pass,
    // until the text fits or no run can shrink further.
    while (fHeight > fLimit)
    {
        bool bLowered = false;
        for (GStyleRun& run : pText->m_StyleRuns)
        {
            if (run.m_FontSpec.m_nFontSize > 1)
            {
                --run.m_FontSpec.m_nFontSize;
                bLowered = true;
            }
        }
        if (!bLowered)
            break;
        fHeight = MeasureTextHeight(pText, pContext, rect);
    }
}

void GUIText::XDrawSelf(GXDrawingContext* pContext)
{
    // This must precede the copy made below, so that fitting works with the enlarged sizes. The
    // reset at the end balances it, and no early return may be added between the two.
    SetFontSizeForDrawing();
    const GRealRect interior = GetXInteriorBounds();
    if (!IsBackgroundTransparent())
    {
        GXStPen pen(pContext, m_backgroundColor, 0.0, kTickStyleSolid, m_backgroundColor, kFillStyleFilled);
        pen.OSRectangle(interior);
        pen.OSMoveTo(SRealPoint{interior.left, interior.bottom});
        pen.OSLineTo(SRealPoint{interior.right, interior.bottom});
        pen.OSLineTo(SRealPoint{interior.right, interior.top});
        pen.OSLineTo(SRealPoint{interior.left, interior.top});
    }
    // During an edit the text is left to the editor, and this method draws at most the background
    // behind it.
    if (!IsEditActive())
    {
        const GRealRect textRect = GetEditorBounds();
        GStyledText drawn = m_styledText;
        // Only the drawn copy shrinks; the stored text keeps its sizes.
        if (m_bMakeAllTextVisible)
            MakeAllTextVisible(&drawn, pContext, textRect);
        GXStTextPen pen(pContext, &m_fontSpec);
        // Print scaling follows the fitting, so the sizes are fitted first and then scaled as a
        // whole.
        if (GApplicationServices::Get().IsPrinting())
            OSScaleFontsForPrinting(&drawn);
        pen.OSDrawStyledTextInRect(&drawn, textRect, interior);
    }
    ResetFontSizeAfterDrawing();
}

// ---- Editing in place

bool GUIText::ActivateLocalEdit(cppstring sInitialText)
{
    // A locked text refuses to open. One that is already being edited reports success, but ignores
    // sInitialText and keeps the editor's contents.
    if (m_bLocked)
        return false;
    if (m_edit.IsEditing())
        return true;
    // The enlarged sizes stay in m_styledText for the whole edit, until DeactivateLocalEdit calls
    // ResetFontSizeAfterEditing.
    SetFontSizeForDrawing();
    m_edit.OSCreate(this, kTextEditControlID, &m_fontSpec, false, cppstring(), m_backgroundColor,
                    IsBackgroundTransparent());
    GDocument* pDocument = GDocument::GetCurrentDocument();
    // Remembered before the edit can change it, so that an edit without effect can put the state
    // back. Without a document it counts as clean.
    m_bDocumentDirtyBeforeEdit = pDocument != nullptr && pDocument->m_bDirty;
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    GXDrawingContext* pContext = pPage != nullptr ? &pPage->m_DrawingContext : nullptr;
    if (pContext != nullptr)
        m_edit.OSSetBounds(pContext, GetEditorBounds());
    // Initial text, such as pasted text, is inserted instead of loading the stored styled text.
    if (!sInitialText.empty())
        m_edit.OSInsertText(sInitialText);
    else
        m_edit.OSSetStyledText(m_styledText);
    if (pContext != nullptr)
        m_edit.OSSetBounds(pContext, GetEditorBounds());
    // Restores the selection left by the previous edit. It comes after the text is loaded, because
    // the positions refer to that text.
    m_edit.OSSetSelection(static_cast<long>(m_selectionStart), static_cast<long>(m_selectionEnd));
    m_bUndoPending = true;
    m_bStateChanged = true;
    OS_XInvalidate();
    return true;
}

void GUIText::DeactivateLocalEdit(bool bKeep)
{
    if (!m_edit.IsEditing())
        return;
    GStyledText edited;
    // Text, selection and undo support are read before OSDestroy, since they come from the editor
    // that it takes down.
    m_edit.OSGetStyledText(&edited);
    long nStart = 0;
    long nEnd = 0;
    m_edit.OSGetSelection(&nStart, &nEnd);
    m_selectionStart = nStart;
    m_selectionEnd = nEnd;
    const bool bInlineUndo = m_edit.OSSupportsInlineUndo();
    m_edit.OSDestroy();

    // In large-text mode both sides carry enlarged sizes, so the enlargement itself does not count
    // as a change. With bKeep false the edited text is dropped.
    if (bKeep && edited != m_styledText)
    {
        // A text the program made takes the typing too, but records no undo step of its own.
        if (!m_bAutoCreated && bInlineUndo)
        {
            GApplicationServices::Get().RecordComboUndo(
                QBXResourceStrings::StringValueForKey(L"IDSX_TEXT_ACTION_TYPING"), true, false);
        }
        SetStyledText(edited);
    }
    else if (bInlineUndo)
    {
        // An edit that changed nothing leaves the document as clean as it was.
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetDirty(m_bDocumentDirtyBeforeEdit);
    }
    // Needed for kept and dropped edits alike, because m_styledText has carried the drawing sizes
    // since the edit began.
    ResetFontSizeAfterEditing();
    Refresh();
}

void GUIText::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    // The drag is finished with a last move before activation is requested, with no initial text
    // to insert.
    XMouseMoveWhileDown(state, point, lastPoint, false);
    Activate(cppstring());
}

void GUIText::OnXSpecialEdit(EKeyboardEvent eEvent)
{
    if (eEvent != kKeyCancel)
        return;
    // Passing false discards what was typed, where other ways of ending the edit here pass true
    // and keep it.
    Deactivate(false);
    Refresh();
}

// ---- Messages

int64_t GUIText::HandleEditMenuMessage(GMsg::EMessage eMessage)
{
    if (IsEditActive())
        return m_edit.OSHandleEditMenuMessage(eMessage);
    // Pasting with no edit open takes the clipboard text and asks for activation with it. Other
    // commands have no editor to act on and return 0.
    if (eMessage == GMsg::kEditPaste)
    {
        cppstring sClip;
        GTextUtils::OSGetTextClipData(&sClip);
        Activate(sClip);
        return 1;
    }
    return 0;
}

int64_t GUIText::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kEditCut:
        // Undo is recorded before the editor carries out the command, while the text is still
        // unchanged.
        RecordUndo(L"IDSX_TEXT_ACTION_CUT");
        return HandleEditMenuMessage(eMessage);
    case GMsg::kEditCopy:
    case GMsg::kEditSelectAll:
        return HandleEditMenuMessage(eMessage);
    case GMsg::kEditPaste:
        RecordUndo(L"IDSX_TEXT_ACTION_PASTE");
        return HandleEditMenuMessage(eMessage);
    case GMsg::kEditDelete:
        RecordUndo(L"IDSX_TEXT_ACTION_DELETE");
        return HandleEditMenuMessage(eMessage);
    case GMsg::kEditBold:
    case GMsg::kEditItalic:
    case GMsg::kEditUnderline:
    case GMsg::kEditFontSize:
        if (m_bLocked)
            return 0;
        // Without a selection no existing text changes, so no step is recorded, but the editor
        // still receives the style.
        if (IsTextSelected())
            RecordUndo(L"IDSX_TEXT_ACTION_FONT_FEATURE");
        m_edit.OSHandleStyleMessages(eMessage, pData);
        return 0;
    case GMsg::kEditFontColor:
    {
        // The picker opens with the selection's colour. A cancelled dialog returns before anything
        // is recorded, and the chosen colour is a local, so the pointer passed on is good just for
        // that call.
        SColor color = m_edit.OSGetSelectionFontColor();
        if (m_bLocked || !GDialogs::OSColorPicker(&color))
            return 0;
        if (IsTextSelected())
            RecordUndo(L"IDSX_TEXT_ACTION_CHANGE_COLOR");
        m_edit.OSHandleStyleMessages(eMessage, &color);
        return 0;
    }
    case GMsg::kEditInsertCharacter:
        if (m_bLocked)
            return 0;
        RecordUndo(L"IDSX_TEXT_ACTION_TYPING");
        Assert(pData != nullptr, __func__, __LINE__, L"Message");
        if (pData == nullptr)
            return 0;
        m_edit.OSInsertText(*static_cast<const cppstring*>(pData));
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetDirty(true);
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kAutoCreatedDefaultText:
        Assert(pData != nullptr, __func__, __LINE__, L"Message");
        // Text that was not created automatically is left alone, so a late default cannot
        // overwrite it.
        if (pData != nullptr && m_bAutoCreated)
        {
            SetCenteredText(*static_cast<const cppstring*>(pData));
            Refresh();
        }
        return 0;
    case GMsg::kWriteYourself:
        // The sender must pass exactly a std::wostream*, because a cast from void* does not adjust
        // a pointer to a derived stream.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
    case GMsg::kEndLocalEditing:
        // An ID in pData exempts its object. An edit in object 7 goes on when pData points to 7,
        // and ends with its text kept when it points to 8 or is null.
        if (pData != nullptr && *static_cast<const uint64_t*>(pData) == GetID())
            return 0;
        if (IsEditActive())
            Deactivate(true);
        return 0;
    case GMsg::kDeselect:
        SetSelected(false);
        if (IsEditActive())
            Deactivate(true);
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

bool GUIText::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    const bool bEditing = IsEditActive();
    long nStart = 0;
    long nEnd = 0;
    if (bEditing)
        m_edit.OSGetSelection(&nStart, &nEnd);
    // With no edit open both ends stay 0, so this is false.
    const bool bSelection = nStart != nEnd;
    switch (eMessage)
    {
    case GMsg::kEditCut:
        return bEditing ? bSelection : GUIObject::IsEnabledForMessage(eMessage);
    case GMsg::kEditCopy:
        return bEditing ? bSelection : true;
    case GMsg::kEditPaste:
        // Text on the clipboard can be pasted with or without an open edit. Page objects count
        // just while no edit is open, since the editor takes text.
        if (GTextUtils::OSIsTextClipDataAvailable(nullptr))
            return true;
        return !bEditing && GPage::OSPageObjectsAvailableInClipboard();
    case GMsg::kEditDelete:
    {
        if (!bEditing)
            return GUIObject::IsEnabledForMessage(eMessage);
        const long nLength = static_cast<long>(m_edit.OSGetText().size());
        // In a text of length 3, a caret at 1 enables the command and a caret at 3 disables it
        // unless something is selected. An empty text has its caret at 0 and stays enabled.
        return bSelection || nStart != nLength || nStart == 0;
    }
    case GMsg::kEditSelectAll:
        return true;
    case GMsg::kEditBold:
    case GMsg::kEditItalic:
    case GMsg::kEditUnderline:
    case GMsg::kEditFontColor:
    case GMsg::kEditFontSize:
    case GMsg::kEditInsertCharacter:
    case GMsg::kKeyboardEvent:
        return bEditing;
    default:
        return false;
    }
}

void GUIText::DebugTrace()
{
    GUIObject::DebugTrace();
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    Text: " << m_styledText.m_sText << kOSNewlineChar;
    text << L"    Font name: " << m_fontSpec.m_sFontName << L" size " << m_fontSpec.m_nFontSize
         << L" Text Color " << GFileIO::ConvertSColorToString(m_fontSpec.m_Color) << kOSNewlineChar;
    text << L"    Bold " << (m_fontSpec.m_Styles.m_bBold ? 1 : 0) << L" Italic "
         << (m_fontSpec.m_Styles.m_bItalic ? 1 : 0) << L" Under "
         << (m_fontSpec.m_Styles.m_bUnderline ? 1 : 0) << kOSNewlineChar;
    text << L"    VisibleFlag: " << (m_bMakeAllTextVisible ? 1 : 0) << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
}

// ---- Document element

void GUIText::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GUIObject::WriteToVODEStream(pOut);
    GStyledText text = m_styledText;
    // While an edit is open the editor holds the newest text, so a save in the middle of typing
    // writes that and not the stored version.
    if (m_edit.IsEditing())
        m_edit.OSGetStyledText(&text);
    if (text.m_StyleRuns.size() == 1)
    {
        // A single run can stand for the whole object's font, but justification is taken from
        // m_fontSpec. With several runs this font element is left out.
        GFontSpec runFont = text.m_StyleRuns.front().m_FontSpec;
        runFont.m_nJustification = m_fontSpec.m_nJustification;
        runFont.WriteToVODEStream(pOut);
    }
    // The text precedes the styled runs, because reading it back goes through SetText, which sets
    // up a single run.
    GFileIO::WriteValueElement(pOut, kTagTextText, text.m_sText);
    text.WriteToVODEStream(pOut);
    GFileIO::WriteStartTag(pOut, kTagTextMakeAllTextVisible, false);
    *pOut << L' ' << (m_bMakeAllTextVisible ? L"1" : L"0") << L' ';
    GFileIO::WriteEndTag(pOut, kTagTextMakeAllTextVisible, false);
}

bool GUIText::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Stays in force for the whole call, including tags handled by the styled text or by
    // GUIObject.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagStyleRun:
        return m_styledText.ProcessTag(reader, eTag);
    case kTagTextMakeAllTextVisible:
        // Just the value 1 turns fitting on; another number turns it off.
        m_bMakeAllTextVisible = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagTextText:
        // The reader has already turned the character escapes back into characters.
        SetText(GTextUtils::OSConvertReturnLineFeed(reader.GetTagContent(eTag)));
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
