// The text import: reading the file and recognising its kind.
#include "FileFormat/GTextImportSource.h"

#include "App/GApplicationBrain.h"
#include "Base/GQBXStream.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/SImportText.h"
#include "FileFormat/gzstream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Tell(const wchar_t* pKey)
{
    GUtils::MessageBox(Text(pKey));
}

// Whether the first bytes of the file, unpacked when it is gzip-compressed, hold a NUL byte (a UTF-16
// text or a binary file). False when they cannot be read: the reading proper then says so.
bool StartsWithNulByte(const cppstring& sPath)
{
    gzstream bytes;
    // The flag asks for compression of output only, so false here still lets a gzip file be
    // unpacked as it is read.
    bytes.open(sPath, std::ios_base::in, false);
    if (!bytes.rdbuf()->is_open())
        return false;
    char buffer[GTextImportSource::kBinaryCheckBytes];
    const std::streamsize nRead = bytes.rdbuf()->sgetn(buffer, sizeof(buffer));
    bytes.close();
    // Only the bytes actually read are searched, because the rest of the buffer is uninitialised.
    // An empty file therefore passes as text.
    return nRead > 0 && std::memchr(buffer, 0, static_cast<std::size_t>(nRead)) != nullptr;
}
} // namespace

GTextImportSource::GTextImportSource(GStdObject* pParent)
    : GDataSource(kStdObjectTypeSourceTextImport, pParent)
{
    ++m_nBroadcastEnabled;
}

GTextImportSource::~GTextImportSource() = default;

const char* GTextImportSource::GetClassnameString() const
{
    return "GTextImportSource";
}

bool GTextImportSource::StopGeneratingData()
{
    return false;
}

// Tells the user itself when it answers true, so the caller just gives up without a second
// message.
bool GTextImportSource::IsRUDFile(const cppstring& sPath)
{
    if (GTextUtils::GetFileExtension(sPath) != L".rud")
        return false;
    Tell(L"IDSX_ERROR_IMPORTING_RUD");
    return true;
}

// A path already in the request skips the panel. Cancelling the panel returns false with no
// message.
bool GTextImportSource::UserConfigure(void* pData)
{
    auto* pRequest = static_cast<SImportText*>(pData);
    if (pRequest == nullptr)
        return false;
    cppstring sPath = pRequest->m_sFilePath;
    if (sPath.empty())
    {
        GFileRef chosen;
        if (!GFileRef::OSUserSelectFile(cppstring(), &chosen, Text(L"IDSX_CHOOSE_TEXTFILE_TO_IMPORT"),
                                        pRequest->m_eFileType))
            return false;
        sPath = chosen.GetFilePath();
    }
    if (sPath.empty() || IsRUDFile(sPath))
        return false;
    // Must be set before ReadFile, which takes its path from here; SetUpOutputDataObjects later
    // looks at its extension.
    m_sFilePath = sPath;
    return ReadFile(pRequest);
}

bool GTextImportSource::ReadFile(SImportText* pRequest)
{
    GFileRef file(m_sFilePath);
    if (!file.OSIsFileExists() || file.OSIsFileDirectory())
    {
        Tell(L"IDSX_TEXT_IMPORT_CANNOT_READ");
        return false;
    }
    // A link that leads nowhere counts as existing and gets this far; the probe answers false for
    // it, and the failed open below reports it.
    if (StartsWithNulByte(m_sFilePath))
    {
        Tell(L"IDSX_TEXT_IMPORT_NOT_TEXT");
        return false;
    }
    // This is only the starting assumption: a leading UTF-8 mark overrides it at the first read.
    file.SetEncoding(pRequest->m_eFileType == kFileTypeCSV ? kEncodingUTF8 : kEncodingWindows1252);
    if (!file.OSOpenFStream(std::ios_base::in, false, pRequest->m_eFileType))
    {
        Tell(L"IDSX_TEXT_IMPORT_CANNOT_READ");
        return false;
    }
    // The mark state has to be cleared before the first read, since the buffer looks for a mark
    // only in its first block and then sets the state back to 1.
    GQBXStreambuf* pBuffer = file.GetStream()->rdbuf();
    // A leading UTF-8 byte-order mark is skipped and selects UTF-8.
    pBuffer->SetMarkState(0);

    // The text is held once: read into one string (sized for a plain file, whose characters are at most
    // its bytes) that then becomes the request's stream buffer.
    bool bRead = false;
    try
    {
        cppstring sText;
        // The extra place is for the newline added below: a plain file of 1000 bytes reserves 1001
        // characters. A gzip file can unpack to more, and the string then grows.
        sText.reserve(static_cast<std::size_t>(file.OSGetFileSize()) + 1);
        constexpr std::streamsize kChunk = 1 << 16;
        std::vector<wchar_t> vChunk(kChunk);
        std::streamsize nRead = 0;
        while ((nRead = pBuffer->sgetn(vChunk.data(), kChunk)) > 0)
            sText.append(vChunk.data(), static_cast<std::size_t>(nRead));
        // Damage ends the loop with a zero count just as the end of the file does, so only this
        // flag tells them apart. It is asked before closing because the buffer belongs to the
        // file's stream.
        bRead = !pBuffer->HadReadError();
        if (bRead)
        {
            // Ends the last line even when the file does not; an empty file becomes a single
            // newline.
            sText.push_back(L'\n');
            pRequest->m_Text.str(std::move(sText));
            // Replacing the text leaves the stream's old end and failure flags standing.
            pRequest->m_Text.clear();
        }
    }
    catch (const std::bad_alloc&)
    {
        // The partly read string is already destroyed here, so its memory is free again before the
        // message is shown.
        file.OSCloseFStream();
        pRequest->m_Text.str(cppstring());
        Tell(L"IDSX_TEXT_IMPORT_NO_MEMORY");
        return false;
    }
    file.OSCloseFStream();
    if (!bRead)
    {
        Tell(L"IDSX_TEXT_IMPORT_CANNOT_READ");
        return false;
    }
    return true;
}

bool GTextImportSource::SetUpOutputDataObjects(void* pData)
{
    auto* pRequest = static_cast<SImportText*>(pData);
    if (pRequest == nullptr)
        return false;
    GStWaitCursor wait;
    std::wistream& text = pRequest->m_Text;
    // The flags are cleared first because seeking does nothing on a failed stream.
    text.clear();
    text.seekg(0);
    // The requested CSV kind wins without a look at the text, then an extension containing TEXT;
    // only otherwise does the content decide.
    if (pRequest->m_eFileType == kFileTypeCSV)
        m_nImportKind = kTextImportKindSingleHeader;
    else if (GTextUtils::GetFileExtension(m_sFilePath).find(L"TEXT") != cppstring::npos)
        m_nImportKind = kTextImportKindSiblingMac;
    else
        m_nImportKind = GTextUtils::ParseImportFormat(&text);

    // Stays true for the kinds whose readers report no failure here.
    bool bResult = true;
    switch (m_nImportKind)
    {
    case kTextImportKindOwnExport:
        GetTallyscope2ImportInfo(text, &m_vImportInfo);
        break;
    case kTextImportKindSiblingMac:
        GetPM2MacImportInfo(text, &m_vImportInfo);
        break;
    case kTextImportKindSiblingWindows:
        bResult = GetPM2WindowsImportInfo(text, &m_vImportInfo);
        if (!bResult)
            Tell(L"IDSX_TEXT_IMPORT_NO_DATA_SETS");
        break;
    case kTextImportKindSingleHeader:
        GetSingleHeaderImportInfo(text, &m_vImportInfo);
        break;
    default:
        bResult = GetRawImportInfo(text, &m_vImportInfo);
        if (!bResult)
            Tell(L"IDSX_TEXT_IMPORT_NOTHING");
        break;
    }
    // Drops the end or failure flags left by parsing; the read position is not rewound.
    text.clear();
    return bResult;
}
