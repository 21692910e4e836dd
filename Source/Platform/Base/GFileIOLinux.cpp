/*
 * Chooses the input stream's encoding by searching the given name for two resource strings.
 */
#include "FileFormat/GFileIO.h"

#include "Base/GQBXStream.h"
#include "Base/QBXResourceStrings.h"

void GFileIO::OSEnableCharacterEncoding(const cppstring& sEncodingName)
{
    auto* pStream = dynamic_cast<GQBXStream*>(m_pInStream);
    // A null input stream ends here too, as the cast yields null.
    if (pStream == nullptr)
    {
        return;
    }
    int32_t nEncoding = kEncodingOneByte;
    // Tested first, so this one wins if both strings occur.
    if (sEncodingName.find(QBXResourceStrings::StringValueForKey(L"IDSX_UNICODE_FILE_ENCODING")) !=
        cppstring::npos)
    {
        nEncoding = kEncodingUTF8;
    }
    else if (sEncodingName.find(QBXResourceStrings::StringValueForKey(L"IDSX_NARROW_FILE_ENCODING")) !=
             cppstring::npos)
    {
        nEncoding = kEncodingWindows1252;
    }
    pStream->rdbuf()->SetEncoding(nEncoding);
}
