#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text of an import as UTF-8 bytes, with the line feed the reading appends: a plain file that needs
// no decoding is read as it is, any other text is held decoded. Positions in it count bytes, and lines and
// fields are read where they stand. Characters beyond Unicode's range (none that a file decodes to)
// take the longer forms of the same scheme, so that any wide text comes back as it went in.
class GImportText
{
public:
    GImportText() = default;
    ~GImportText();
    GImportText(const GImportText&) = delete;
    GImportText& operator=(const GImportText&) = delete;

    bool IsEmpty() const { return m_nSize == 0; }
    std::string_view View() const { return std::string_view(m_pData, m_nSize); }

    // The text becomes these bytes.
    void Hold(std::string sBytes);
    // The text becomes the file's bytes, then a line feed, read into pages of its own; false when the
    // file cannot be read, and the text is then empty.
    bool OSReadFile(const cppstring& sPath);
    // The text starts that many bytes later (after a byte-order mark).
    void DropFront(std::size_t nBytes);
    // The pages of a file's text wholly before the position go back to the system, and the text before
    // it is not read again: the last pass over a large text holds little of it at a time.
    void OSRelease(std::size_t nBefore);
    void Clear();

    // -- Reading, over these bytes or any of the same form.
    // The line at the position as a tokenizer gives it with the separators CR and LF and runs
    // collapsed: the bytes up to the next line break, after which the whole run of breaks is passed.
    static std::string_view NextLine(std::string_view text, std::size_t* pPos);
    // The same with line breaks inside double quotes kept in the record; a quote that never closes
    // ends its record at its first line break after all.
    static std::string_view NextCSVRecord(std::string_view text, std::size_t* pPos);
    static bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

    // -- Characters and bytes.
    static cppstring Decode(std::string_view sBytes);
    static void AppendEncoded(const wchar_t* pText, std::size_t nLength, std::string* pBytes);
    static std::string Encode(const cppstring& sText);
    static bool IsASCII(std::string_view sBytes);
    // Whether the bytes are UTF-8 without an overlong form, a surrogate or anything above U+10FFFF.
    static bool IsValidUTF8(std::string_view sBytes);
    // Positions of one text in both forms: the characters before a byte position, and the bytes before
    // the character of that index.
    static std::size_t CharactersBefore(std::string_view sBytes, std::size_t nBytePosition);
    static std::size_t BytesBefore(std::string_view sBytes, std::size_t nCharacterIndex);

private:
    void OSUnmap();

    std::string m_sHeld;
    const char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    // The pages of a file's text, and how many of them from the start went back.
    void* m_pMapping = nullptr;
    std::size_t m_nMappingSize = 0;
    std::size_t m_nReleased = 0;
};
