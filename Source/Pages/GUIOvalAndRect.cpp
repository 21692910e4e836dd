/*
 * Keeps a shape's edge thickness, edge colour, content colour and content transparency, and moves
 * these four values between the options struct, another shape, the document stream and the drawing
 * pen. Changes made through options or by copying are bracketed by BeginSettingOptions and
 * EndSettingOptions, while values read from a document are stored under a StBroadcastHold. The
 * flag given at construction selects the element, the menu text and the number spacing. The
 * outline itself is left to DrawShape, which XDrawSelf calls with a pen already set up.
 */
#include "Pages/GUIOvalAndRect.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"

#include <sstream>
#include <typeinfo>

GUIOvalAndRect::GUIOvalAndRect(EStdObjectType eType, GStdObject* pParent, bool bIsRectangle)
    : GUIObject(eType, pParent), m_bIsRectangle(bIsRectangle)
{
    // These values match GetDefaultSGUIOvalAndRectDlgOptions. Change both together, or a new shape
    // will differ from what the defaults report.
    BeginSettingOptions();
    m_nEdgeThickness = 3;
    m_EdgeColor = GXColor::GetStandardColor(kColorBlack);
    m_bContentTransparent = true;
    m_ContentColor = GXColor::GetStandardColor(kColorWhite);
    EndSettingOptions();
}

GUIOvalAndRect::~GUIOvalAndRect() = default;

// ---- Options

SGUIOvalAndRectDlgOptions GUIOvalAndRect::GetDefaultSGUIOvalAndRectDlgOptions(bool bIsRectangle)
{
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = bIsRectangle;
    // With the three changed flags set, passing this struct to SetSGUIOvalAndRectDlgOptions
    // overwrites all four values.
    options.m_bThicknessChanged = true;
    options.m_nThickness = 3;
    options.m_bEdgeColorChanged = true;
    options.m_EdgeColor = GXColor::GetStandardColor(kColorBlack);
    options.m_bContentChanged = true;
    options.m_ContentColor = GXColor::GetStandardColor(kColorWhite);
    options.m_bContentTransparent = true;
    return options;
}

SGUIOvalAndRectDlgOptions GUIOvalAndRect::GetSGUIOvalAndRectDlgOptions() const
{
    // Starting from the defaults supplies the changed flags; the four values are then replaced by
    // the shape's own.
    SGUIOvalAndRectDlgOptions options = GetDefaultSGUIOvalAndRectDlgOptions(m_bIsRectangle);
    options.m_nThickness = m_nEdgeThickness;
    options.m_EdgeColor = m_EdgeColor;
    options.m_ContentColor = m_ContentColor;
    options.m_bContentTransparent = m_bContentTransparent;
    return options;
}

void GUIOvalAndRect::SetSGUIOvalAndRectDlgOptions(const SGUIOvalAndRectDlgOptions& options)
{
    // A value whose flag is clear stays as it was: with just m_bThicknessChanged set and a
    // thickness of 5, the edge becomes 5 points and the colours and fill are untouched.
    BeginSettingOptions();
    if (options.m_bThicknessChanged)
        m_nEdgeThickness = options.m_nThickness;
    if (options.m_bEdgeColorChanged)
        m_EdgeColor = options.m_EdgeColor;
    // One flag covers both content values, so a caller that sets it must fill in both. The colour
    // is stored even for transparent content, and is there again when the fill is turned back on.
    if (options.m_bContentChanged)
    {
        m_bContentTransparent = options.m_bContentTransparent;
        m_ContentColor = options.m_ContentColor;
    }
    EndSettingOptions();
}

void GUIOvalAndRect::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    // The null test must come first, because typeid on a dereferenced null pointer throws.
    // Comparing exact dynamic types keeps an oval from copying a rectangle and makes the
    // static_cast below valid.
    const bool bSameKind = pObject != nullptr && typeid(*pObject) == typeid(*this);
    GUtils::AssertPreamble(bSameKind, m_bIsRectangle ? "GUIRect" : "GUIOval", __func__, __LINE__,
                           L"CopyFromMostRecentlyCreated");
    if (!bSameKind)
        return;
    const auto* pSource = static_cast<const GUIOvalAndRect*>(pObject);
    BeginSettingOptions();
    m_nEdgeThickness = pSource->m_nEdgeThickness;
    m_EdgeColor = pSource->m_EdgeColor;
    m_bContentTransparent = pSource->m_bContentTransparent;
    m_ContentColor = pSource->m_ContentColor;
    EndSettingOptions();
}

// ---- Object

int64_t GUIOvalAndRect::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        // A cast from void* adjusts no pointer, so the sender must pass a std::wostream* and not
        // the address of a derived stream type. Null is accepted here, since WriteToVODEStream
        // returns on it.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

void GUIOvalAndRect::DebugTrace()
{
    GUIObject::DebugTrace();
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    Edge Thickness: " << m_nEdgeThickness << L" edgeColor: " << GFileIO::ConvertSColorToString(m_EdgeColor)
         << kOSNewlineChar;
    text << L"    Interior Color: " << GFileIO::ConvertSColorToString(m_ContentColor) << L" "
         << L"is Interior Transparent:" << L" " << (m_bContentTransparent ? 1 : 0) << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
}

bool GUIOvalAndRect::IsBackgroundTransparent()
{
    return m_bContentTransparent;
}

void GUIOvalAndRect::XDrawSelf(GXDrawingContext* pContext)
{
    // Dividing by 72.0 keeps the fraction: 3 points give about 0.0417 page units, where integer
    // division would give 0. The content colour is passed in both cases, and the fill style
    // decides between outline and filled.
    GXStPen pen(pContext, m_EdgeColor, m_nEdgeThickness / 72.0, kTickStyleSolid, m_ContentColor,
                m_bContentTransparent ? kFillStyleOutline : kFillStyleFilled);
    DrawShape(pen, GetXInteriorBounds());
}

GXPageElement::Size GUIOvalAndRect::GetMinimumSize()
{
    return {0.33, 0.33};
}

cppstring GUIOvalAndRect::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(m_bIsRectangle ? L"IDSX_RMB_RECTANGLE" : L"IDSX_RMB_OVAL");
}

// ---- Document element

void GUIOvalAndRect::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // A rectangle writes its two numbers between single blanks, an oval follows each with "IDSX_SPACE".
    auto spaced = [this](int32_t nValue)
    {
        // The classic locale prevents digit grouping, so a thickness of 1000 is written without a
        // separator.
        std::wostringstream text;
        text.imbue(std::locale::classic());
        if (m_bIsRectangle)
            text << L' ' << nValue << L' ';
        else
            text << nValue << QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
        return text.str();
    };
    auto writeInline = [pOut](ETagType eTag, const cppstring& sContent)
    {
        GFileIO::WriteStartTag(pOut, eTag, false);
        *pOut << sContent;
        GFileIO::WriteEndTag(pOut, eTag, false);
    };
    const ETagType eElement = m_bIsRectangle ? kTagPageRectangle : kTagPageOval;
    GFileIO::WriteStartTag(pOut, eElement, true);
    // The base class's output goes inside this shape's element, ahead of the four shape values.
    GUIObject::WriteToVODEStream(pOut);
    writeInline(kTagEdgeThickness, spaced(m_nEdgeThickness));
    writeInline(kTagEdgeColor, GFileIO::ConvertSColorToString(m_EdgeColor));
    writeInline(kTagContentColor, GFileIO::ConvertSColorToString(m_ContentColor));
    writeInline(kTagContentTransparent, spaced(m_bContentTransparent ? 1 : 0));
    GFileIO::WriteEndTag(pOut, eElement, true);
}

bool GUIOvalAndRect::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lasts until the function returns, so it also covers tags passed on to GUIObject.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagEdgeThickness:
        m_nEdgeThickness = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagEdgeColor:
        m_EdgeColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagContentColor:
        m_ContentColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagContentTransparent:
        // The view is not told: the content's fill is not the element's transparency.
        m_bContentTransparent = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
