/*
 * Converts between wide strings and UTF-8 in a strict form, which rejects bad input, and a lenient
 * form for display. In each direction the text ends at its first NUL.
 */
#include "Platform/UI/QBXStringConversion.h"

#include "Base/GCodecvtUTF8.h"

#include <glib.h>

static_assert(sizeof(wchar_t) == sizeof(gunichar), "a cppstring character is one UTF-32 code unit");

std::optional<std::string> QBXStringConversion::stringWithCppString(const cppstring& sText)
{
    // GLib's converter would encode surrogates and values above U+10FFFF; they are no text.
    for (const wchar_t c : sText)
    {
        if (c == 0)
            break;
        if (!g_unichar_validate(static_cast<gunichar>(c)))
            return std::nullopt;
    }
    // The size is only an upper limit: GLib stops at a NUL as well, which is why the check above
    // ends there and ignores what follows.
    gchar* pUTF8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(sText.data()),
                                  static_cast<glong>(sText.size()), nullptr, nullptr, nullptr);
    if (pUTF8 == nullptr)
        return std::nullopt;
    std::string sUTF8(pUTF8);
    g_free(pUTF8);
    return sUTF8;
}

std::string QBXStringConversion::utf8StringWithCppString(const cppstring& sText)
{
    // Without a NUL, find returns npos and substr takes the whole text.
    const std::size_t nEnd = sText.find(L'\0');
    return GCodecvtUTF8::WideToStrictUTF8(std::wstring_view(sText).substr(0, nEnd));
}

cppstring QBXStringConversion::cppString(const char* pUTF8)
{
    // Strict: no encoded surrogates, nothing above U+10FFFF.
    if (pUTF8 == nullptr || !g_utf8_validate(pUTF8, -1, nullptr))
        return cppstring();
    glong nCount = 0;
    // GLib allocates the characters and reports their count; they are copied before being freed.
    gunichar* pCharacters = g_utf8_to_ucs4(pUTF8, -1, nullptr, &nCount, nullptr);
    if (pCharacters == nullptr)
        return cppstring();
    cppstring sText(reinterpret_cast<const wchar_t*>(pCharacters), static_cast<std::size_t>(nCount));
    g_free(pCharacters);
    return sText;
}
