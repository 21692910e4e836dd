/*
 * Translates sensor texts between English and the installed language through two static maps, one
 * per direction. ReadStringsFromFile fills them from lines holding two quoted texts, English
 * first. A lookup hands back its input when the installation is English or no translation is
 * known.
 */
#include "Base/QBXLocalizableSensorStrings.h"

#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/GQBXStreambuf.h"

#include <algorithm>
#include <istream>
#include <string>

std::map<cppstring, cppstring> QBXLocalizableSensorStrings::englishToLocalized;
std::map<cppstring, cppstring> QBXLocalizableSensorStrings::localizedToEnglish;

namespace
{
constexpr std::ptrdiff_t kQuotesPerEntry = 4;

bool IsEnglishInstallation()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_LOCALIZED_LANGUAGE") == L"_ENGLISH";
}

void ReadEntry(const cppstring& sLine)
{
    if (sLine.empty() || sLine[0] != L'"' || std::count(sLine.begin(), sLine.end(), L'"') != kQuotesPerEntry)
        return;
    // In "Gas"="Gaz" the quotes stand at 0, 4, 6 and 10, giving Gas and Gaz. The count above
    // guarantees that these searches succeed.
    const std::size_t nSecond = sLine.find(L'"', 1);
    const std::size_t nThird = sLine.find(L'"', nSecond + 1);
    const std::size_t nFourth = sLine.find(L'"', nThird + 1);
    const cppstring sEnglish =
        GTextUtils::ReplaceCharacterEscapesWithCharacters(cppstring(sLine.substr(1, nSecond - 1)));
    const cppstring sLocal = GTextUtils::ReplaceCharacterEscapesWithCharacters(
        cppstring(sLine.substr(nThird + 1, nFourth - nThird - 1)));
    QBXLocalizableSensorStrings::englishToLocalized[sEnglish] = sLocal;
    // A later line replaces an earlier one. If two English texts share a translation, the way back
    // gives the last one read.
    QBXLocalizableSensorStrings::localizedToEnglish[sLocal] = sEnglish;
}
} // namespace

bool QBXLocalizableSensorStrings::ReadStringsFromFile(const cppstring& sPath)
{
    GFileRef file(sPath);
    file.SetEncoding(kEncodingUTF8);
    if (!file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
        file.GetIStream() == nullptr)
        return false;
    // As for the other strings files: a leading byte-order mark is skipped.
    file.GetStream()->rdbuf()->SetMarkState(0);
    std::wistream& in = *file.GetIStream();
    std::wstring sRead;
    while (std::getline(in, sRead, L'\n'))
        ReadEntry(sRead);
    // getline ends the loop by failing, so only reaching the end without a bad bit counts as
    // success. Lines that ReadEntry skips do not change the answer.
    const bool bToEnd = in.eof() && !in.bad();
    file.OSCloseFStream();
    return bToEnd;
}

cppstring QBXLocalizableSensorStrings::GetLocalizedSensorString(const cppstring& sEnglish)
{
    if (sEnglish.empty() || IsEnglishInstallation())
        return sEnglish;
    // operator[] adds an empty entry for an unknown text, so a lookup can change the map; empty
    // means no translation.
    const cppstring& sLocal = englishToLocalized[sEnglish];
    return sLocal.empty() ? sEnglish : sLocal;
}

cppstring QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(const cppstring& sLocalized)
{
    if (IsEnglishInstallation())
        return sLocalized;
    const cppstring& sEnglish = localizedToEnglish[sLocalized];
    if (sEnglish.empty())
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"no English value for " + sLocalized, __FILE__, __func__, __LINE__);
        return sLocalized;
    }
    return sEnglish;
}
