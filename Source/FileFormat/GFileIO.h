#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "FileFormat/ETagType.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>
#include <type_traits>

class GHostServices;
class GProgressMonitor;

// The start and end tag texts of one element, for finding elements in the raw lines of a document.
struct SStartAndEndTag
{
    cppstring m_sStartTag;
    cppstring m_sEndTag;
};

// The reader of one pass over a document text (opening a document, checking its version, restoring an
// undo snapshot, pasting markup), and home of the static tag writers and the tag table.
//
// The text form: "<Name>" opens and "</Name>" closes an element; there are no attributes and no entities.
// A container's children stand on their own lines, indented two spaces per level; a value stands between
// its tags on one line. Text outside tags means nothing, and "<?" opens no tag.
class GFileIO
{
public:
    // The texts that make up written tags.
    static inline const cppstring sStartTagBegin{L"<"};
    static inline const cppstring sEndTagBegin{L"</"};
    static inline const cppstring sTagEnd{L">"};

    // Characters the reader scans for.
    static constexpr wchar_t cStartTagChar = L'<';
    static constexpr wchar_t cEndTagChar = L'>';
    static constexpr wchar_t cEndTagFlagChar = L'/';
    static constexpr wchar_t cBadStartTagChar = L'?';

    // Above this expected size a reader shows its progress.
    static constexpr uint64_t kProgressThreshold = 50000;

    // The tag table: entry k is the name of tag k. Empty until InitTagTypes fills it at start-up.
    static cppstring sTagTypes[kNumTagTypes];
    // The writers' nesting level; one text can be written at a time.
    static int32_t nTab;

    // Fills the tag table; a second call changes nothing.
    static void InitTagTypes();

    // The number of a tag name: -1 for any name beginning with "/", the table's entry that equals the
    // name exactly, else ResolveUnknownTag.
    static ETagType TagTypeFromName(const cppstring& sName);
    // 176 for a name holding "RUD" and later "Source" (data-source elements of other programs are read as
    // the handheld source), -2 for anything else.
    static ETagType ResolveUnknownTag(const cppstring& sName);

    // Writers; the stream must not be null. A container is written with both flags true, a value element
    // with both false.
    static void WriteStartTag(std::wostream* pOut, ETagType eTag, bool bNewLine);
    static void WriteEndTag(std::wostream* pOut, ETagType eTag, bool bIndent);

    // A value element on one line: indentation, start tag, value, end tag, newline. Text values go out
    // through WriteTextValue; other values with the stream's own formatting.
    template <typename T> static void WriteValueElement(std::wostream* pOut, ETagType eTag, const T& value)
    {
        WriteStartTag(pOut, eTag, false);
        if constexpr (std::is_convertible_v<const T&, std::wstring_view>)
        {
            WriteTextValue(pOut, cppstring(std::wstring_view(value)));
        }
        else if constexpr (std::is_same_v<T, wchar_t>)
        {
            WriteTextValue(pOut, cppstring(value));
        }
        else
        {
            *pOut << value;
        }
        WriteEndTag(pOut, eTag, false);
    }
    // The one place a text value is put between its tags: "&", "<", ">" and the other special characters
    // of GTextUtils::GetUnicodeCharactersToEscape go out as character escapes ("&#60;").
    static void WriteTextValue(std::wostream* pOut, const cppstring& sValue);
    // The text WriteTextValue puts out, for values written in parts.
    static cppstring EscapeTextValue(const cppstring& sValue);
    // The reading side: content without markup has its character escapes decoded; content holding a "<"
    // (a container's children, or a value written before values were escaped) is left as it stands.
    static void DecodeTextValue(cppstring& sContent);

    static cppstring MakeWellFormedStartTag(ETagType eTag);
    static cppstring MakeWellFormedEndTag(ETagType eTag);
    static SStartAndEndTag MakeStartAndEndTag(ETagType eTag);

    // Colours in their stored text form (the colour's own stream operators).
    static cppstring ConvertSColorToString(const SColor& color);
    static SColor ConvertStringToSColor(const cppstring& sText);

    // A reader over a stream that stays the caller's. Callers pass the file size for documents and 0 for
    // undo snapshots and markup.
    GFileIO(std::wistream* pInStream, uint64_t nExpectedSize, const cppstring& sFileName);
    GFileIO();
    ~GFileIO();

    GFileIO(const GFileIO&) = delete;
    GFileIO& operator=(const GFileIO&) = delete;

    // The next tag, with its name (without "<" and ">") kept as the current tag name.
    ETagType GetNextTag();
    // The content of the element whose start tag was read last, up to its end tag, which is consumed.
    // Nesting is not counted: an inner element of the same name ends the content early. A text value comes
    // back with its character escapes decoded (DecodeTextValue).
    cppstring GetTagContent(ETagType eTag);
    // The same content with its character escapes left as written, for a value made of parts that are
    // each decoded on their own (the lines of a cell list).
    cppstring GetRawTagContent(ETagType eTag);
    // Skips and traces the content of an element nobody handled.
    void FlushTag(ETagType eTag);

    // The document's "charset" element: switches the decoding of a document stream for the rest of the text.
    void OSEnableCharacterEncoding(const cppstring& sEncodingName);

    const cppstring& GetCurrentTagName() const { return m_sCurrentTagName; }
    std::wistream* GetInStream() const { return m_pInStream; }
    uint64_t GetCharactersRead() const { return m_nCharsRead; }
    // How many content reads ran into the end of the stream; more than one means the text was cut off.
    uint64_t GetEndOfStreamCount() const { return m_nEndOfStreamCount; }
    GProgressMonitor* GetProgressMonitor() const { return m_pProgressMonitor; }
    // Whether the document stream under the reader met bytes it could not decode (read as U+FFFD), so
    // that whoever opened the file can tell the user it was damaged. False for other streams.
    bool HadDecodingProblem() const;
    // Whether the document stream under the reader stopped at damage (a gzip file cut short or corrupt)
    // rather than at the end of the file: the document is incomplete. False for other streams.
    bool HadReadError() const;
    // How many tags named no entry of the tag table: a newer writer's elements, passed over.
    uint64_t GetUnknownTagCount() const { return m_nUnknownTagCount; }

private:
    void UpdateProgress()
    {
        if (m_pProgressMonitor)
            UpdateProgressNow();
    }
    void UpdateProgressNow();
    // How many more characters may be taken as one run before the progress display is due.
    size_t CharsUntilProgressUpdate() const;
    // Fast paths over the characters the stream buffer holds: false, with nothing taken, when the tag or
    // the value does not lie whole within them (or needs a progress update), for the general way to do.
    bool TakeTagFromBuffer();
    bool TakeValueFromBuffer(const wchar_t*& pValue, size_t& nValue, bool& bHasEscapes);
    // The general way, character run by character run across buffer refills.
    ETagType TakeTag();
    cppstring TakeTagContent(ETagType eTag, bool bDecode);
    cppstring TakeContent();
    ETagType LookUpCurrentTag();
    void TakeFromBuffer(std::wstreambuf* pBuf, size_t nChars);
    bool TakeChar(wchar_t& c);
    // Takes (and counts) the characters before the next cStop, appending them when asked; false, with
    // the stream failed, when the stream ends first.
    bool TakeRunUntil(wchar_t cStop, cppstring* pAppendTo);
    std::char_traits<wchar_t>::int_type PeekChar();

    std::wistream* m_pInStream = nullptr;
    cppstring m_sCurrentTagName;
    bool m_bOwnsStream = false;
    bool m_bSpare = false;
    // Made by the host, which takes it back when the reader goes; null: none shown.
    GProgressMonitor* m_pProgressMonitor = nullptr;
    GHostServices* m_pProgressHost = nullptr;
    uint64_t m_nCharsRead = 0;
    uint64_t m_nExpectedSize = 0;
    uint64_t m_nCharsReadAtLastUpdate = 0;
    uint64_t m_nEndOfStreamCount = 0;
    // Scratch texts kept between calls: the last name looked up with its number, and an end tag's name.
    cppstring m_sLastTagName;
    ETagType m_eLastTag = kTagReadUnknown;
    // Whether the current tag name is known to equal the last one looked up, which saves comparing them.
    bool m_bCurrentIsLastName = false;
    // The input stream's state and buffer, reached without going through its virtual base each time.
    std::wios* m_pInIos = nullptr;
    cppstring m_sEndTagName;
    uint64_t m_nUnknownTagCount = 0;
};
