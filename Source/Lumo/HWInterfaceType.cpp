/*
 * Converts device kinds to the texts kept in documents and back; a kind's number is its index in
 * the table, so table and enumeration must keep the same order.
 */
#include "Lumo/HWInterfaceType.h"

#include <array>

namespace Lumo
{
namespace
{
// Part of the document format: never to be changed.
constexpr std::array<const wchar_t*, 6> kTypeTexts{L"Unknown", L"ZWTemp", L"ZWEA_pH", L"ZWEA_EA", L"ZWLink",
                                                   L"PolarHeartRate"};
} // namespace

cppstring HWInterfaceTypeToString(HWInterfaceType eType)
{
    const int n = static_cast<int>(eType);
    // Kind 2 gives ZWEA_pH; -1 and 6 give an empty text.
    return n >= 0 && n < static_cast<int>(kTypeTexts.size()) ? cppstring(kTypeTexts[n]) : cppstring();
}

HWInterfaceType StringToHWInterfaceType(const cppstring& sText)
{
    for (size_t n = 0; n < kTypeTexts.size(); ++n)
        if (sText == kTypeTexts[n])
            return static_cast<HWInterfaceType>(n);
    return kHWInterfaceTypeUnknown;
}
} // namespace Lumo
