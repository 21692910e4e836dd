#pragma once

#include <cstdint>
#include <cwchar>
#include <locale>
#include <string>
#include <string_view>

// Conversion between wide characters and bytes for every file and byte string of the program.
// Output is always UTF-8; input is UTF-8, one byte per character, or Windows-1252, by mode.
// Only the first 64-bit word of the conversion state is used.
class GCodecvtUTF8 : public std::codecvt<wchar_t, char, std::mbstate_t>
{
public:
    enum EMode : int32_t
    {
        kModeOneByte = 0,
        kModeUTF8 = 1,
        kModeWindows1252 = 2,
    };

    // The character that stands in for bytes that cannot be decoded.
    static constexpr wchar_t kReplacementChar = 0xFFFD;

    GCodecvtUTF8() : std::codecvt<wchar_t, char, std::mbstate_t>(std::size_t(0)) {}
    ~GCodecvtUTF8() override = default;

    int32_t GetMode() const { return m_nMode; }
    void SetMode(int32_t nMode) { m_nMode = nMode; }

    // Encodes the text as UTF-8 up to its first U+0000; sets the mode to UTF-8.
    void UTF16ToUTF8(std::string& sOut, const std::wstring& sIn);
    // Decodes with the current mode up to the first U+0000 produced. Bytes that cannot be decoded
    // become U+FFFD and decoding goes on; the result is false when that happened.
    bool UTF8ToUTF16(std::wstring& sOut, const std::string& sIn);

    // File names, losslessly both ways: a byte that is not part of valid UTF-8 (strictly: no overlong
    // form, no surrogate, nothing above U+10FFFF) stands as the lone surrogate U+DC80 to U+DCFF and goes
    // back to that byte, so every name a folder lists can be opened and deleted again. Valid names
    // convert as plain UTF-8. A name ends at U+0000.
    static std::wstring FileNameToWide(std::string_view sBytes);
    static std::string WideToFileName(std::wstring_view sName);

    // Strict UTF-8 both ways, for network peers that reject anything else: every ill-formed byte
    // (overlong form, surrogate, beyond U+10FFFF, cut short) and every character that UTF-8 may not
    // carry (a surrogate, a value beyond U+10FFFF) becomes U+FFFD. U+0000 is kept.
    static std::wstring StrictUTF8ToWide(std::string_view sBytes);
    static std::string WideToStrictUTF8(std::wstring_view sText);

    // The state word: non-zero once a character was decoded, or once the byte-order mark is dealt with.
    static uint64_t GetStateWord(const std::mbstate_t& state);
    static void SetStateWord(std::mbstate_t& state, uint64_t nWord);

    // Windows-1252 code points of the bytes 0x80 to 0xFF; 0 where the code page defines none.
    static const char32_t HighAsciiToUTF16[128];

    // Decodes one block for a reader that must not lose text: like do_in, but every undecodable byte
    // sequence becomes U+FFFD. An incomplete sequence at the end stays unconsumed unless bAtEnd, when it
    // too becomes U+FFFD. Returns the number of U+FFFD substitutions.
    size_t DecodeReplacing(std::mbstate_t& state, const char* pFrom, const char* pFromEnd,
                           const char*& pFromNext, wchar_t* pTo, wchar_t* pToEnd, wchar_t*& pToNext,
                           bool bAtEnd) const;

protected:
    result do_out(std::mbstate_t& state, const wchar_t* pFrom, const wchar_t* pFromEnd,
                  const wchar_t*& pFromNext, char* pTo, char* pToEnd, char*& pToNext) const override;
    result do_in(std::mbstate_t& state, const char* pFrom, const char* pFromEnd, const char*& pFromNext,
                 wchar_t* pTo, wchar_t* pToEnd, wchar_t*& pToNext) const override;
    result do_unshift(std::mbstate_t& state, char* pTo, char* pToEnd, char*& pToNext) const override;
    int do_encoding() const noexcept override;
    bool do_always_noconv() const noexcept override;
    int do_length(std::mbstate_t& state, const char* pFrom, const char* pEnd, size_t nMax) const override;
    int do_max_length() const noexcept override;

private:
    int32_t m_nMode = kModeUTF8;
};
