/*
 * Maps a file type to a fixed list of file-name extensions, built anew for each call.
 */
#include "FileFormat/FileExtensions.h"

#include "FileFormat/GFileRef.h"

std::vector<cppstring> FileExtensions::arrayWithFileType(int32_t nFileType)
{
    switch (nFileType)
    {
    case kFileTypeDocument:
        // Each extension stands in upper and in lower case, so a comparison that minds case finds
        // both.
        return {L"VAVU", L"VODE", L"YMBL", L"PMBL", L"ZUZE", L"PM3", L"TMBL",
                L"vavu", L"vode", L"ymbl", L"pmbl", L"zuze", L"pm3", L"tmbl"};
    case kFileTypeText:
        return {L"text", L"txt"};
    case kFileTypeHandheldDocument:
        return {L"tmbl"};
    case kFileTypeCSV:
        return {L"csv"};
    case kFileTypeImportable:
        // The documents' list without the upper-case form of the handheld's.
        return {L"VAVU", L"VODE", L"YMBL", L"PMBL", L"ZUZE", L"PM3", L"vavu",
                L"vode", L"ymbl", L"pmbl", L"zuze", L"pm3",  L"tmbl"};
    default:
        return {};
    }
}
