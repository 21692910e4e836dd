/*
 * Parses a wide-character stream into GXMLElement trees by recursive descent. ReadDocument copies
 * the stream into memory and reads one top-level item after another. For an element, ReadTag takes
 * the text between the brackets, ExtractElementParts splits it into name and attributes, and
 * ReadElementAtDepth then collects character data and children until PeekForClosingTag has
 * consumed the closing tag. The bad bit of the in-memory stream is the shared damage signal: once
 * set, peeks answer end of file, so the open levels unwind.
 */
#include "Base/GXMLUtils.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <sstream>
#include <string>

// A damaged file (a closing tag that names another element, nesting too deep) marks the stream
// bad, which ends every read in progress and fails the document.
namespace
{
using Traits = std::wistream::traits_type;

bool IsEnd(std::wint_t c)
{
    return Traits::eq_int_type(c, Traits::eof());
}

// The end test comes first because the end-of-file value is not a character and must not reach the
// cast.
bool IsBlank(std::wint_t c)
{
    return !IsEnd(c) && GTextUtils::Gisspace(static_cast<wchar_t>(c));
}

void SkipBlanks(std::wistream& in)
{
    while (IsBlank(in.peek()))
        in.get();
}

// Between items and inside tags every blank and every "?" is skipped.
void SkipBlanksAndQuestionMarks(std::wistream& in)
{
    for (std::wint_t c = in.peek(); IsBlank(c) || c == L'?'; c = in.peek())
        in.get();
}

void SkipBlanksAndQuestionMarks(const cppstring& sText, size_t& nPos)
{
    while (nPos < sText.size() && (GTextUtils::Gisspace(sText[nPos]) || sText[nPos] == L'?'))
        ++nPos;
}

// Sets the bad bit, not the fail bit: running into the end of the text may set the fail bit too,
// and the readers test bad() to tell damage from a plain end.
void MarkDamaged(std::wistream& in, const cppstring& sWhy)
{
    GUtils::Trace(sWhy, __FILE__, __func__, __LINE__);
    in.setstate(std::ios_base::badbit);
}
} // namespace

bool GXMLUtils::ReadDocument(std::wistream* pStream, GXMLElementList* pElements)
{
    const bool bGiven = pStream != nullptr && pElements != nullptr;
    // The second test refuses null arguments whatever AssertPreamble answers.
    if (!GUtils::AssertPreamble(bGiven, __FILE__, __func__, __LINE__, cppstring()) || !bGiven)
        return false;

    for (GXMLElement* pElement : *pElements)
        delete pElement;
    pElements->clear();

    // Parsing works on a copy, so a damage mark never reaches the caller's stream, which is simply
    // read to its end. The string stream also lets the readers unget a character they have just
    // taken.
    std::wstring sText;
    for (std::wint_t c = pStream->get(); !IsEnd(c); c = pStream->get())
        sText += static_cast<wchar_t>(c);
    std::wistringstream in(sText);

    bool bFailed = false;
    while (!bFailed && !IsEnd(in.peek()))
    {
        GXMLElement* pElement = new GXMLElement;
        if (ReadElement(&in, pElement))
        {
            pElements->push_back(pElement);
            SkipBlanksAndQuestionMarks(in);
        }
        else
        {
            delete pElement;
            bFailed = true;
        }
    }
    // A stream without a single element counts as a failure, although nothing in it was damaged.
    return !bFailed && !pElements->empty();
}

bool GXMLUtils::ReadElement(std::wistream* pStream, GXMLElement* pElement)
{
    return ReadElementAtDepth(pStream, pElement, 0);
}

bool GXMLUtils::ReadElementAtDepth(std::wistream* pStream, GXMLElement* pElement, int nDepth)
{
    if (pStream == nullptr || pElement == nullptr || pStream->bad())
        return false;
    std::wistream& in = *pStream;
    // The top element has depth 0, so depth 1000 is still read and 1001 marks the stream damaged.
    // This bounds the recursion.
    if (nDepth > kMaxNestingDepth)
    {
        MarkDamaged(in, cppstring(L"XML elements nested too deeply"));
        return false;
    }

    cppstring sTag;
    if (!ReadTag(in, sTag))
    {
        // The next word is taken from the stream only to show in the trace where reading stopped.
        std::wstring sNext;
        in >> sNext;
        GUtils::Trace(cppstring(L"ReadTag() failed!  Next string:") + sNext, __FILE__, __func__, __LINE__);
        return false;
    }

    cppstring sName;
    bool bEmpty = false;
    if (!ExtractElementParts(sTag, &sName, &pElement->GetAttributes(), &bEmpty))
        return false;
    pElement->SetName(sName);
    // An empty element has no closing tag; reading on would take its following siblings for
    // children.
    if (bEmpty)
        return true;

    if (PeekForData(in))
        ReadDataToNextTag(in, pElement->GetData());

    // False has two meanings here: another child follows, or the closing tag did not match. The
    // bad bit, tested first in the loop, tells them apart.
    while (!PeekForClosingTag(in, sName))
    {
        if (in.bad())
            break;
        GXMLElement* pChild = new GXMLElement;
        if (!ReadElementAtDepth(&in, pChild, nDepth + 1))
        {
            // The element keeps the children read so far.
            delete pChild;
            break;
        }
        pElement->AddChildElementPtr(pChild);
    }
    // Only damage fails the element. A child that merely found the end of the text leaves the bad
    // bit clear, so an element still open at that point is accepted with what it has.
    return !in.bad();
}

// Leaves the stream just after the closing bracket, with both brackets left out of sTag. Where
// other text stands in place of a tag, it answers false and leaves that text unread.
bool GXMLUtils::ReadTag(std::wistream& in, cppstring& sTag)
{
    for (;;)
    {
        sTag.clear();
        if (IsEnd(in.peek()))
        {
            GUtils::Trace(cppstring(L"end of file detected"), __FILE__, __func__, __LINE__);
            return false;
        }
        SkipBlanks(in);
        if (in.peek() != L'<')
            return false;
        in.get();

        const std::wint_t cFirst = in.peek();
        const bool bPlain = cFirst != L'?' && cFirst != L'!';
        // A tag opened by "?" or "!" ends only where this character is followed by ">". The
        // character is kept in sTag: a declaration gives ?xml version="1.0"? with its last "?", by
        // which ExtractElementParts knows it as empty.
        const wchar_t cEnd = cFirst == L'?' ? L'?' : L'-';
        bool bInQuotes = false;
        bool bEscaped = false;
        bool bDone = false;
        while (!bDone)
        {
            const std::wint_t c = in.get();
            if (IsEnd(c))
                return false;
            const wchar_t ch = static_cast<wchar_t>(c);
            if (!bPlain && ch == cEnd && in.peek() == L'>')
            {
                sTag += ch;
                in.get();
                bDone = true;
            }
            else if (bPlain && ch == L'>' && !bInQuotes)
                bDone = true;
            else
                sTag += ch;

            // Quotes are tracked so that a ">" inside a value does not end the tag: t="a>b" stays
            // whole. A quote right after a backslash does not close the value, the same rule as in
            // ExtractElementParts.
            if (ch == L'\\')
                bEscaped = true;
            else if (ch == L'"')
            {
                if (!(bEscaped && bInQuotes))
                    bInQuotes = !bInQuotes;
                bEscaped = false;
            }
            else
                bEscaped = false;
        }

        // A comment stands for nothing: the next tag is read in its place.
        if (sTag.compare(0, 3, L"!--") != 0)
            return true;
    }
}

// Splits the text ReadTag returned. For item id="5" / the name is item, the one attribute is id
// with 5, the loop stops at the slash, and the last character reports the element as empty.
// pbEmptyElement may be null; the other two pointers may not.
bool GXMLUtils::ExtractElementParts(cppstring sTag, cppstring* pName, std::vector<SKeyValue>* pAttributes,
                                    bool* pbEmptyElement)
{
    if (pName == nullptr || pAttributes == nullptr || sTag.empty())
        return false;

    size_t nPos = 0;
    while (nPos < sTag.size() && GTextUtils::Gisspace(sTag[nPos]))
        ++nPos;
    const size_t nNameStart = nPos;
    while (nPos < sTag.size() && !GTextUtils::Gisspace(sTag[nPos]))
        ++nPos;
    *pName = sTag.substr(nNameStart, nPos - nNameStart);
    if (pName->empty())
        return false;

    SkipBlanksAndQuestionMarks(sTag, nPos);
    while (nPos < sTag.size() && sTag[nPos] != L'/')
    {
        SKeyValue attribute;
        while (nPos < sTag.size() && sTag[nPos] != L'=' && !GTextUtils::Gisspace(sTag[nPos]))
            attribute.key += sTag[nPos++];
        if (nPos < sTag.size() && GTextUtils::Gisspace(sTag[nPos]))
            ++nPos;

        // Blanks may stand on both sides of the equals sign, so id = "5" reads like id="5".
        SkipBlanksAndQuestionMarks(sTag, nPos);
        while (nPos < sTag.size() && sTag[nPos++] != L'=')
        {
        }
        while (nPos < sTag.size() && GTextUtils::Gisspace(sTag[nPos]))
            ++nPos;

        if (nPos < sTag.size() && sTag[nPos] == L'"')
        {
            if (nPos + 1 == sTag.size())
                return false;
            ++nPos;
            while (nPos < sTag.size() && !(sTag[nPos] == L'"' && sTag[nPos - 1] != L'\\'))
                attribute.value += sTag[nPos++];
            if (nPos < sTag.size())
                ++nPos; // the closing quote
        }

        GTextUtils::ReplaceCharacterEscapesWithCharacters(attribute.value);
        pAttributes->push_back(std::move(attribute));
        SkipBlanksAndQuestionMarks(sTag, nPos);
    }

    if (pbEmptyElement != nullptr)
        *pbEmptyElement = sTag.back() == L'/' || sTag.back() == L'?';
    return true;
}

// Skips blanks and unprintable characters, so they are dropped from the start of the data, and
// leaves the first printable character unread. True means that it is not the start of a tag.
bool GXMLUtils::PeekForData(std::wistream& in)
{
    for (std::wint_t c = in.peek(); !IsEnd(c); c = in.peek())
    {
        const wchar_t ch = static_cast<wchar_t>(c);
        if (!GTextUtils::Gisspace(ch) && GTextUtils::Gisprint(ch))
            return ch != L'<';
        in.get();
    }
    return false;
}

void GXMLUtils::ReadDataToNextTag(std::wistream& in, cppstring& sData)
{
    for (std::wint_t c = in.get(); !IsEnd(c); c = in.get())
    {
        // A "<" ends the data only before a letter, "/" or "_"; otherwise it belongs to the text.
        // From a < b</x> the data is "a < b". The bracket is put back because PeekForClosingTag
        // and ReadTag expect to find it.
        if (c == L'<')
        {
            const std::wint_t next = in.peek();
            if (!IsEnd(next) &&
                (GTextUtils::Gisalpha(static_cast<wchar_t>(next)) || next == L'/' || next == L'_'))
            {
                in.unget();
                return;
            }
        }
        sData += static_cast<wchar_t>(c);
    }
}

// Consumes the closing tag when it names sName. If a different tag follows, the "<" is put back
// for ReadTag; if the closing tag has another name, the stream is marked damaged.
bool GXMLUtils::PeekForClosingTag(std::wistream& in, const cppstring& sName)
{
    SkipBlanks(in);
    if (in.peek() != L'<')
        return false;
    in.get();
    if (in.peek() != L'/')
    {
        in.unget();
        return false;
    }
    in.get();

    cppstring sClosing;
    for (std::wint_t c = in.peek(); !IsEnd(c) && c != L'>' && !IsBlank(c); c = in.peek())
        sClosing += static_cast<wchar_t>(in.get());
    if (sClosing != sName)
    {
        MarkDamaged(in, cppstring(L"Closing tag </") + sClosing + cppstring(L"> does not close <") + sName +
                            cppstring(L">"));
        return false;
    }
    for (std::wint_t c = in.get(); !IsEnd(c) && c != L'>'; c = in.get())
    {
    }
    return true;
}

cppstring GXMLUtils::GetEncoding(const GXMLElementList& /*elements*/)
{
    return cppstring();
}

cppstring GXMLUtils::GetEncoding(std::wistream& /*in*/)
{
    return cppstring();
}
