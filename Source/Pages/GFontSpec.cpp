/*
 * Stores a font description as one tagged element, reads it back, and offers a table of sizes and
 * a field-by-field comparison. Writing emits the fields in a fixed order. Reading is driven by
 * tags: ReadFromFile passes each tag to ProcessTag, which fills the matching field, so elements
 * may come in another order or be absent. A new object starts from GDrawing's default font, and
 * whatever the file leaves out keeps the value it had. Whole numbers are clamped and font names
 * checked against the system while they are read.
 */
#include "Pages/GFontSpec.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Pages/GDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

// The sizes rise without duplicates, so each size has one index. Keep nNumFontSizes equal to the
// number of entries: a larger count would fill the end with zeros, a smaller one does not compile.
const int32_t GFontSpec::nFontSizes[GFontSpec::nNumFontSizes] = {8,  9,  10, 11, 12, 14, 16, 18,
                                                                 20, 22, 24, 26, 28, 36, 48, 72};

namespace
{
// A number element: the value between two "IDSX_SPACE" texts.
void WriteNumberElement(std::wostream* pOut, ETagType eTag, int64_t nValue, const cppstring& sSpace)
{
    // The opening and closing calls must get the same tag and the same flag.
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << sSpace << GTextUtils::LongToCPPString(nValue) << sSpace;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// The clamp works in 64 bits before the cast narrows the value, so a parsed 3000000000 ends as
// 2147483647 instead of wrapping to a negative number.
int32_t ReadWholeNumber(GFileIO& reader, ETagType eTag, int32_t nLowest = INT32_MIN,
                        int32_t nHighest = INT32_MAX)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)), nLowest, nHighest));
}
} // namespace

GFontSpec::GFontSpec()
{
    // The in-class initial values are already in place here, so a field that this call leaves
    // alone keeps its zero or false.
    GDrawing::SetFontFromDefaultFontSpec(this, false);
}

GFontSpec::~GFontSpec() = default;

std::vector<std::pair<cppstring, cppstring>> GFontSpec::GetHTMLTagPairs() const
{
    // A plain font gives an empty list; bold with underline gives two pairs, bold first. A caller
    // that opens the pairs front to back has to close them back to front for the tags to nest.
    std::vector<std::pair<cppstring, cppstring>> vPairs;
    if (m_Styles.m_bBold)
        vPairs.emplace_back(QBXResourceStrings::StringValueForKey(L"IDSX_HTML_BOLD_BEGIN"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_HTML_BOLD_END"));
    if (m_Styles.m_bItalic)
        vPairs.emplace_back(QBXResourceStrings::StringValueForKey(L"IDSX_HTML_ITALIC_BEGIN"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_HTML_ITALIC_END"));
    if (m_Styles.m_bUnderline)
        vPairs.emplace_back(QBXResourceStrings::StringValueForKey(L"IDSX_HTML_UNDERLINE_BEGIN"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_HTML_UNDERLINE_END"));
    return vPairs;
}

void GFontSpec::WriteToVODEStream(std::wostream* pOut)
{
    GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"WriteToVODEStream");
    // The assertion only reports; this test is what keeps a null stream from being used.
    if (pOut == nullptr)
        return;
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, kTagFont, true);
    WriteNumberElement(pOut, kTagSize, m_nFontSize, sSpace);
    WriteNumberElement(pOut, kTagJustification, m_nJustification, sSpace);
    WriteNumberElement(pOut, kTagVerticalJustification, m_nVerticalJustification, sSpace);

    GFileIO::WriteStartTag(pOut, kTagStyles, false);
    *pOut << sSpace;
    // ProcessTag reads these flags by position, so the order here and its pFlags array must change
    // together. Bold with underline is written as the digits 1, 0, 1, 0, 0, 0.
    for (bool bFlag : {m_Styles.m_bBold, m_Styles.m_bItalic, m_Styles.m_bUnderline, m_Styles.m_bStyle4,
                       m_Styles.m_bStyle5, m_Styles.m_bStyle6})
        *pOut << (bFlag ? L"1" : L"0") << sSpace;
    GFileIO::WriteEndTag(pOut, kTagStyles, false);

    WriteNumberElement(pOut, kTagFamily, m_nFontFamily, sSpace);
    GFileIO::WriteStartTag(pOut, kTagColor, false);
    *pOut << GFileIO::ConvertSColorToString(m_Color);
    GFileIO::WriteEndTag(pOut, kTagColor, false);
    GFileIO::WriteValueElement(pOut, kTagName, m_sFontName);

    // The stream's default number form, whatever the stream's locale.
    std::wostringstream rotation;
    rotation.imbue(std::locale::classic());
    // The default precision keeps six significant digits: 12.3456789 is stored as 12.3457, so such
    // an angle no longer compares equal after it is read back.
    rotation << m_fRotation;
    GFileIO::WriteStartTag(pOut, kTagRotation, false);
    *pOut << rotation.str();
    GFileIO::WriteEndTag(pOut, kTagRotation, false);
    GFileIO::WriteEndTag(pOut, kTagFont, true);
}

void GFontSpec::ReadFromFile(GFileIO& reader)
{
    for (;;)
    {
        const ETagType eTag = reader.GetNextTag();
        // The end tag goes through ProcessTag too, which accepts it without touching a field. The
        // end of the stream also leaves the loop, so a truncated file cannot keep it running.
        if (!ProcessTag(reader, eTag))
            reader.FlushTag(eTag);
        if (eTag == kTagReadEndTag || eTag == kTagReadEndOfStream)
            break;
    }
}

bool GFontSpec::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagReadEndTag:
        return true;
    case kTagSize:
        // Negative sizes pass down to the same limit: 5000 becomes 1000 and -5000 becomes -1000.
        m_nFontSize = ReadWholeNumber(reader, eTag, -kMaxFontSize, kMaxFontSize);
        return true;
    case kTagJustification:
        m_nJustification = ReadWholeNumber(reader, eTag);
        return true;
    case kTagVerticalJustification:
        m_nVerticalJustification = ReadWholeNumber(reader, eTag);
        return true;
    case kTagStyles:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        in.imbue(std::locale::classic());
        bool* const pFlags[] = {&m_Styles.m_bBold,   &m_Styles.m_bItalic, &m_Styles.m_bUnderline,
                                &m_Styles.m_bStyle4, &m_Styles.m_bStyle5, &m_Styles.m_bStyle6};
        // Clearing all six first means a short list leaves the rest off: "1 0 1" sets bold and
        // underline only. Reading stops at the first text that is no number, and a number other
        // than 1 counts as off.
        for (bool* pFlag : pFlags)
            *pFlag = false;
        for (bool* pFlag : pFlags)
        {
            long nValue = 0;
            if (!(in >> nValue))
                break;
            *pFlag = nValue == 1;
        }
        return true;
    }
    case kTagFamily:
        m_nFontFamily = ReadWholeNumber(reader, eTag);
        return true;
    case kTagColor:
    {
        const SColor color = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        // Copied one by one so that the colour's other members keep their present values.
        m_Color.red = color.red;
        m_Color.green = color.green;
        m_Color.blue = color.blue;
        return true;
    }
    case kTagName:
        // A family missing on this system is replaced during reading, so saving the font again
        // writes the replacement name.
        SetFontName(reader.GetTagContent(eTag));
        return true;
    case kTagRotation:
    {
        // A non-finite angle would put the graphics context into its error state and stop all drawing
        // of the page.
        const double fRotation = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        m_fRotation = std::isfinite(fRotation) ? fRotation : 0.0;
        return true;
    }
    default:
        return false;
    }
}

void GFontSpec::SetFontName(const cppstring& sName)
{
    if (sName.empty() || OSIsValidFontName(sName))
        m_sFontName = sName;
    else
        m_sFontName = GDrawing::OSDefaultFontName(false);
}

int32_t GFontSpec::GetFontSizeIndex(int32_t nSize)
{
    // Only an exact match counts: 12 gives index 4, 13 gives -1.
    for (int32_t i = 0; i < nNumFontSizes; ++i)
    {
        if (nFontSizes[i] == nSize)
            return i;
    }
    return -1;
}

int32_t GFontSpec::GetFontSizeByIndex(int32_t nIndex)
{
    const bool bValid = nIndex >= 0 && nIndex < nNumFontSizes;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"No such font size");
    // A bad index still yields a usable size, the first entry, 8; index 15 gives 72.
    return bValid ? nFontSizes[nIndex] : nFontSizes[0];
}

bool operator==(const GFontSpec& a, const GFontSpec& b)
{
    // The two reserved fields take part although they are not stored, so fonts that write
    // identical elements can still differ here.
    return a.m_nFontSize == b.m_nFontSize && a.m_nJustification == b.m_nJustification &&
           a.m_nVerticalJustification == b.m_nVerticalJustification && a.m_nFontFamily == b.m_nFontFamily &&
           a.m_sFontName == b.m_sFontName && a.m_Color == b.m_Color &&
           a.m_Styles.m_bBold == b.m_Styles.m_bBold && a.m_Styles.m_bItalic == b.m_Styles.m_bItalic &&
           a.m_Styles.m_bUnderline == b.m_Styles.m_bUnderline &&
           a.m_Styles.m_bStyle4 == b.m_Styles.m_bStyle4 && a.m_Styles.m_bStyle5 == b.m_Styles.m_bStyle5 &&
           a.m_nReservedSize == b.m_nReservedSize && a.m_fRotation == b.m_fRotation &&
           a.m_bReserved == b.m_bReserved;
}

bool operator!=(const GFontSpec& a, const GFontSpec& b)
{
    return !(a == b);
}
