/*
 * Runs a page control that shows one of the document's constants and lets the user step its value.
 * The control keeps just the constant's name and looks the rest up in the document on each use, so
 * value, step and units are not cached here and a name without a match has to be handled at each
 * lookup. Keys, spin button presses and timer ticks all go through OnXKeyboardEvent, which changes
 * the document and broadcasts the change; the control repaints when it handles that same message.
 */
#include "TablesMeters/GUIConstant.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <sstream>

namespace
{
// Can be null, so each caller tests the result before using it.
GDocument* Document()
{
    return GApplicationServices::Get().GetDocument();
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Callers test the condition again after this call and do not count on it to stop them.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}
} // namespace

GUIConstant::GUIConstant(GStdObject* pParent) : GUIObject(kStdObjectTypePageConstant, pParent)
{
    SetSGUIConstantDlgOptions(GetDefaultSGUIConstantDlgOptions());
    InitializeElementAreas();
    InitLocation();
    // The timers are only prepared here; XMouseDown starts them. Each sends its own tick message
    // to this object, and Message turns that into a step.
    m_UpTimer.Initialize(kSpinIntervalMs, this, GMsg::kConstantSpinUpTick, nullptr);
    m_DownTimer.Initialize(kSpinIntervalMs, this, GMsg::kConstantSpinDownTick, nullptr);
    ++m_nBroadcastEnabled;
}

GUIConstant::~GUIConstant()
{
    // Both timers have this object as their target, so they are stopped before anything else is
    // taken down.
    m_UpTimer.OSStopTimer();
    m_DownTimer.OSStopTimer();
    if (m_bEditActive)
        Deactivate(true);
}

cppstring GUIConstant::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_CONSTANT");
}

// ---- Options

SGUIConstantDlgOptions GUIConstant::GetDefaultSGUIConstantDlgOptions()
{
    SGUIConstantDlgOptions options;
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, true);
    options.m_sFontName = font.m_sFontName;
    options.m_bBold = font.m_Styles.m_bBold;
    options.m_bItalic = font.m_Styles.m_bItalic;
    options.m_TextColor = GXColor::GetStandardColor(kColorBlack);
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorWhite);
    return options;
}

// Fills in the values but leaves the valid flags as the struct initializes them.
// CopyFromMostRecentlyCreated hands the result straight to the setter, which goes by those flags.
SGUIConstantDlgOptions GUIConstant::GetSGUIConstantDlgOptions() const
{
    SGUIConstantDlgOptions options;
    options.m_sConstantName = m_sConstantName;
    options.m_sFontName = m_fontSpec.m_sFontName;
    options.m_bBold = m_fontSpec.m_Styles.m_bBold;
    options.m_bItalic = m_fontSpec.m_Styles.m_bItalic;
    options.m_TextColor = m_fontSpec.m_Color;
    options.m_BackgroundColor = m_backgroundColor;
    options.m_bTransparent = m_bBackgroundTransparent;
    return options;
}

// Applies just the settings whose valid flag is set, so a caller can change one and leave the
// others. Transparency has no flag of its own and follows the background's. The name is not
// checked against the document; a name without a match shows the placeholders.
void GUIConstant::SetSGUIConstantDlgOptions(const SGUIConstantDlgOptions& o)
{
    BeginSettingOptions();
    if (o.m_bNameValid)
        m_sConstantName = o.m_sConstantName;
    if (o.m_bFontValid)
        m_fontSpec.m_sFontName = o.m_sFontName;
    if (o.m_bBoldValid)
        m_fontSpec.m_Styles.m_bBold = o.m_bBold;
    if (o.m_bItalicValid)
        m_fontSpec.m_Styles.m_bItalic = o.m_bItalic;
    if (o.m_bTextColorValid)
        m_fontSpec.m_Color = o.m_TextColor;
    if (o.m_bBackgroundValid)
    {
        m_backgroundColor = o.m_BackgroundColor;
        SetBackgroundTransparent(o.m_bTransparent);
    }
    EndSettingOptions();
}

void GUIConstant::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIConstant*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIConstant", "CopyFromMostRecentlyCreated", __LINE__,
                           cppstring());
    if (pOther != nullptr)
        SetSGUIConstantDlgOptions(pOther->GetSGUIConstantDlgOptions());
}

// ---- The constant

bool GUIConstant::HasEditableConstant() const
{
    const GDocument* pDocument = Document();
    SMathConstant constant;
    return pDocument != nullptr && pDocument->GetMathConstant(m_sConstantName, &constant) &&
           constant.m_bEditable;
}

// Returns exactly two strings, name then value, on both paths; XDrawSelf relies on that count.
std::vector<cppstring> GUIConstant::GetDisplayStrings() const
{
    const GDocument* pDocument = Document();
    SMathConstant constant;
    if (pDocument == nullptr || !pDocument->GetMathConstant(m_sConstantName, &constant))
        return {Text(L"IDSX_CONSTANT_CONSTANT"), Text(L"IDSX_CONSTANT_VALUE")};
    cppstring sValue =
        GTextUtils::RealToCPPString(constant.m_fValue, constant.m_nPlaces, kFloatStyleFixed, false);
    if (!constant.m_sUnits.empty())
    {
        // The value goes into the pattern first and the units into the result. In the other order,
        // units that happened to contain the value's mark would have it replaced as well.
        sValue = GTextUtils::StringReplace(Text(L"IDSX_MATH_CONSTANT_VALUE"),
                                           Text(L"IDSX_MATH_CONSTANT_VALUE_SUB"), sValue);
        sValue = GTextUtils::StringReplace(sValue, Text(L"IDSX_MATH_CONSTANT_UNITS_SUB"), constant.m_sUnits);
    }
    return {constant.m_sName, sValue};
}

// The single path by which this control changes a constant. It returns true only if the event was
// used; an unknown constant, one that is not editable or another key returns false before any undo
// is recorded or any message sent.
bool GUIConstant::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    GDocument* pDocument = Document();
    SMathConstant constant;
    if (pDocument == nullptr || !pDocument->GetMathConstant(m_sConstantName, &constant) ||
        !constant.m_bEditable)
        return false;
    double fValue = constant.m_fValue;
    double fIncrement = constant.m_fIncrement;
    switch (eEvent)
    {
    case kKeyLeft:
        // Left and right change the step and leave the value alone: a step of 0.1 becomes 0.05 or
        // 0.2.
        fIncrement *= 0.5;
        break;
    case kKeyRight:
        fIncrement *= 2.0;
        break;
    case kKeyUp:
        fValue += fIncrement;
        break;
    case kKeyDown:
        fValue -= fIncrement;
        break;
    case kKeyPageUp:
        // Ten steps at once: 5 with a step of 0.1 becomes 6.
        fValue += 10.0 * fIncrement;
        break;
    case kKeyPageDown:
        fValue -= 10.0 * fIncrement;
        break;
    default:
        return false;
    }
    // A held button or a repeated key is one step while the document is already changed.
    if (eEvent != m_eLastStep || !pDocument->m_bDirty)
        GApplicationServices::Get().RecordComboUndo(Text(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
    // A kUndoHistoryChanged message sets this back to kKeyNone, so the next step records again
    // even if it repeats the last one.
    m_eLastStep = eEvent;
    // Copied before the change, because the broadcast carries the old list while the document
    // already holds the new one.
    std::vector<SMathConstant> vOld = pDocument->m_vMathConstants;
    pDocument->SetMathConstant(m_sConstantName, fValue, fIncrement, constant.m_sUnits);
    GMessenger::AppMessage(GMsg::kMathConstantsChanged, &vOld);
    return true;
}

// Picks the last constant in the list that no constant control on the current page shows, or the
// first one when all are shown. With A, B and C where C is on the page, the choice is B.
void GUIConstant::ChooseConstant()
{
    const GDocument* pDocument = Document();
    // Without constants there is nothing to choose: the control shows its placeholders.
    if (pDocument == nullptr || pDocument->m_vMathConstants.empty())
        return;
    const std::vector<SMathConstant>& vConstants = pDocument->m_vMathConstants;
    std::vector<bool> vShown(vConstants.size(), false);
    if (const GPage* pPage = GApplicationServices::Get().GetCurrentPage())
    {
        for (GStdObject* pObject : pPage->GetVectorOfChildPtrsByType(kStdObjectTypePageConstant))
        {
            const auto* pControl = dynamic_cast<const GUIConstant*>(pObject);
            Assert(pControl != nullptr, __func__, __LINE__);
            if (pControl == nullptr)
                continue;
            for (std::size_t i = 0; i < vConstants.size(); ++i)
                vShown[i] = vShown[i] || vConstants[i].m_sName == pControl->m_sConstantName;
        }
    }
    m_sConstantName = vConstants.front().m_sName;
    // The test comes before the decrement, so the unsigned index reaches 0 and stops there without
    // wrapping.
    for (std::size_t i = vConstants.size(); i-- > 0;)
    {
        if (!vShown[i])
        {
            m_sConstantName = vConstants[i].m_sName;
            break;
        }
    }
}

// ---- Messages

int64_t GUIConstant::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kMathConstantRenamed:
    {
        Assert(pData != nullptr, __func__, __LINE__);
        // The data is an array of two names, the old one first and the new one second.
        const auto* pNames = static_cast<const cppstring*>(pData);
        if (pNames != nullptr && m_sConstantName == pNames[0])
        {
            m_sConstantName = pNames[1];
            Refresh();
        }
        return 0;
    }
    case GMsg::kSetUpNewObject:
        ChooseConstant();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
    case GMsg::kEndLocalEditing:
        if (m_bEditActive)
            Deactivate(true);
        return 0;
    case GMsg::kUndoHistoryChanged:
        m_eLastStep = kKeyNone;
        return 0;
    case GMsg::kDeselect:
        SetSelected(false);
        if (m_bEditActive)
            Deactivate(true);
        return 0;
    case GMsg::kKeyboardEvent:
        // The result tells the sender whether the key was used.
        return pData != nullptr && OnXKeyboardEvent(*static_cast<const EKeyboardEvent*>(pData)) ? 1 : 0;
    case GMsg::kMathConstantsChanged:
    {
        // The last constant deleted: the placeholders show until one comes back.
        const GDocument* pDocument = Document();
        // A negative index means the name is gone, and the control moves to the first constant. A
        // rename therefore has to arrive as kMathConstantRenamed before this message, or the
        // control would take its constant for a deleted one.
        if (pDocument != nullptr && !pDocument->m_vMathConstants.empty() &&
            pDocument->GetMathConstantIndex(m_sConstantName) < 0)
            m_sConstantName = pDocument->m_vMathConstants.front().m_sName;
        // Repaints even if the name still stands, since the value, step or units may be what
        // changed.
        Refresh();
        return 0;
    }
    // A tick feeds in the same event as the press that started the timer, so a held button runs as
    // one repeated key.
    case GMsg::kConstantSpinUpTick:
        OnXKeyboardEvent(kKeyUp);
        return 0;
    case GMsg::kConstantSpinDownTick:
        OnXKeyboardEvent(kKeyDown);
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

void GUIConstant::DebugTrace()
{
    GUIObject::DebugTrace();
    std::wostringstream text;
    // Keeps the user's locale from grouping the digits of the numbers written below.
    text.imbue(std::locale::classic());
    text << L"    Constant name: " << m_sConstantName << kOSNewlineChar;
    text << L"    Font name: " << m_fontSpec.m_sFontName << L" size " << m_fontSpec.m_nFontSize
         << L" Text Color " << GFileIO::ConvertSColorToString(m_fontSpec.m_Color) << kOSNewlineChar;
    text << L"    Bold " << (m_fontSpec.m_Styles.m_bBold ? 1 : 0) << L" Italic "
         << (m_fontSpec.m_Styles.m_bItalic ? 1 : 0) << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
}

// ---- Spin buttons and layout

void GUIConstant::InitializeElementAreas()
{
    GXElementArea up;
    up.m_nPriority = 2;
    up.m_eCursorType = static_cast<ECursorType>(50);
    up.m_eAction = kActionHandledByElement;
    up.m_sTooltip = Text(L"IDSX_CONSTANT_TOOLTIP_SPINUP");
    // Copied once the shared settings are in place, so only the cursor and the tooltip need
    // replacing.
    GXElementArea down = up;
    down.m_eCursorType = static_cast<ECursorType>(51);
    down.m_sTooltip = Text(L"IDSX_CONSTANT_TOOLTIP_SPINDOWN");
    m_ElementAreas[kGXE_ConstantSpinUp] = up;
    m_ElementAreas[kGXE_ConstantSpinDown] = down;
    // No drawing context exists yet, so the first layout uses the fixed unit in place of a
    // converted one.
    ResizeElementAreas(nullptr);
}

// Places the two square buttons one above the other near the right edge, centred in the height.
// For a constant that cannot be edited the rectangles stay as constructed, and XDrawSelf reads an
// empty one as a sign to draw no buttons.
void GUIConstant::ResizeElementAreas(GXDrawingContext* pContext)
{
    GUIObject::ResizeElementAreas(pContext);
    GRealRect up;
    GRealRect down;
    if (HasEditableConstant())
    {
        const GRealRect interior = GetXInteriorBounds();
        const double p =
            pContext != nullptr ? pContext->OSConvertSystemDistanceToLogicalDistance(1.0) : 1.0 / 72.0;
        // The side is 0.25, or less in a low control, where half the height minus one unit is the
        // limit. At height 1 the gap above and below is 0.25. At height 0.4 and p = 1/72 the side
        // is about 0.186, and the lower button ends on the bottom edge.
        const double s = std::min(0.25, interior.Height() * 0.5 - p);
        const double fGap = (interior.Height() - 2.0 * s) * 0.5;
        const double g = fGap > 0.0 ? fGap : 0.0;
        up = GRealRect(interior.right - 4.0 * p - s, interior.top + p + g, interior.right - 4.0 * p,
                       interior.top + p + g + s);
        down = GRealRect(up.left, up.bottom, up.right, up.bottom + s);
    }
    m_ElementAreas[kGXE_ConstantSpinUp].m_Rect = up;
    m_ElementAreas[kGXE_ConstantSpinDown].m_Rect = down;
}

// The first step happens at once, and the timer repeats it until XMouseUp.
void GUIConstant::XMouseDown(const SXMouseState& state)
{
    m_nSpinState = kSpinNone;
    if (state.m_sAreaKey == kGXE_ConstantSpinUp)
    {
        // Set before the step, so that the repaint the step causes already shows the button
        // pressed.
        m_nSpinState = kSpinUp;
        OnXKeyboardEvent(kKeyUp);
        m_UpTimer.OSStartTimer();
    }
    else if (state.m_sAreaKey == kGXE_ConstantSpinDown)
    {
        m_nSpinState = kSpinDown;
        OnXKeyboardEvent(kKeyDown);
        m_DownTimer.OSStartTimer();
    }
}

void GUIConstant::XMouseUp(const SXMouseState& /*state*/, const SRealPoint& /*point*/,
                           const SRealPoint& /*lastPoint*/)
{
    // Both are stopped without asking which one was running, so no tick can follow the release.
    m_UpTimer.OSStopTimer();
    m_DownTimer.OSStopTimer();
    m_nSpinState = kSpinNone;
    // Comes after the state is cleared, so the button is drawn raised again.
    Refresh();
}

void GUIConstant::XDrawSelf(GXDrawingContext* pContext)
{
    const GRealRect interior = GetXInteriorBounds();
    if (!m_bBackgroundTransparent)
        GXDrawing::XDraw3DRectangle(pContext, interior, true, m_backgroundColor, false);
    const GRealRect up = m_ElementAreas[kGXE_ConstantSpinUp].m_Rect;
    const GRealRect down = m_ElementAreas[kGXE_ConstantSpinDown].m_Rect;
    GRealRect text = interior;
    if (!up.IsEmpty())
    {
        GXDrawing::XDrawSpin(pContext, up, true, m_nSpinState == kSpinUp);
        GXDrawing::XDrawSpin(pContext, down, false, m_nSpinState == kSpinDown);
        // The text gives up the strip from the buttons to the right edge; without buttons it has
        // the whole interior.
        text.right = up.left;
    }
    const std::vector<cppstring> vStrings = GetDisplayStrings();
    Assert(vStrings.size() == 2, "XDrawSelf", __LINE__);
    // Guards the two index accesses below.
    if (vStrings.size() == 2)
        GXDrawing::XDrawBestFit2LinesText(pContext, text, vStrings[0], vStrings[1], GetFontSpec(pContext),
                                          kStackedBestFit);
}

// ---- Document element

void GUIConstant::WriteToVODEStream(std::wostream* pOut)
{
    // Without a stream, or with the write flag off, nothing is written, not even the start tag.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageConstant, true);
    // The base class writes inside this element, so its settings come back through the default
    // branch of ProcessTag.
    GUIObject::WriteToVODEStream(pOut);
    // A name is the user's text: through the escaping writer, so that no character of it ends the element.
    GFileIO::WriteValueElement(pOut, kTagConstantConstantName, m_sConstantName);
    GFileIO::WriteValueElement(pOut, kTagConstantBackgroundColor,
                               GFileIO::ConvertSColorToString(m_backgroundColor));
    GFileIO::WriteEndTag(pOut, kTagPageConstant, true);
}

bool GUIConstant::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lasts until whichever return is taken, so it covers the tags passed to the base class too.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagConstantConstantName:
        // Kept as read, even if the document has no such constant yet: the lookup happens when the
        // name is used.
        m_sConstantName = reader.GetTagContent(eTag);
        return true;
    case kTagConstantBackgroundColor:
        m_backgroundColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
