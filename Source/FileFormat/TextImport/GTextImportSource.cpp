// The text import: reading the file and recognising its kind.
#include "FileFormat/TextImport/GTextImportSource.h"

#include "Base/GQBXStream.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/TextImport/GImportText.h"
#include "FileFormat/TextImport/SImportText.h"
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
    bytes.open(sPath, std::ios_base::in, false);
    if (!bytes.rdbuf()->is_open())
        return false;
    char buffer[GTextImportSource::kBinaryCheckBytes];
    // A short file fills only part of the buffer, so the search covers just the bytes read; the
    // rest is uninitialised.
    const std::streamsize nRead = bytes.rdbuf()->sgetn(buffer, sizeof(buffer));
    bytes.close();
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

bool GTextImportSource::IsRUDFile(const cppstring& sPath)
{
    if (GTextUtils::GetFileExtension(sPath) != L".rud")
        return false;
    Tell(L"IDSX_ERROR_IMPORTING_RUD");
    return true;
}

bool GTextImportSource::UserConfigure(void* pData)
{
    auto* pRequest = static_cast<SImportText*>(pData);
    if (pRequest == nullptr)
        return false;
    cppstring sPath = pRequest->m_sFilePath;
    // An empty path in the request means the user is asked. The chosen path goes into m_sFilePath
    // and the request's own path stays as it was.
    if (sPath.empty())
    {
        GFileRef chosen;
        if (!GFileRef::OSUserSelectFile(cppstring(), &chosen, Text(L"IDSX_CHOOSE_TEXTFILE_TO_IMPORT"),
                                        pRequest->m_eFileType))
            return false;
        sPath = chosen.GetFilePath();
    }
    // IsRUDFile returns true to refuse the file, having told the user itself. m_sFilePath changes
    // only once the path has passed both tests.
    if (sPath.empty() || IsRUDFile(sPath))
        return false;
    m_sFilePath = sPath;
    return ReadFile(pRequest);
}

// A false result shows no message, because ReadFile then goes on to the decoding stream. The
// request's bytes are left empty in that case.
bool GTextImportSource::ReadPlainBytes(SImportText* pRequest, bool bUTF8) const
{
    GImportText& bytes = pRequest->m_Bytes;
    if (!bytes.OSReadFile(m_sFilePath))
        return false;
    // The view is shorter than three bytes for a tiny file, hence the size test before indexing.
    // It points into the request's bytes and must not be used after Clear.
    const std::string_view start = bytes.View().substr(0, 3);
    // A gzip-compressed file is unpacked by the document stream.
    if (start.size() >= 2 && start[0] == '\x1F' && start[1] == '\x8B')
    {
        bytes.Clear();
        return false;
    }
    // A leading UTF-8 byte-order mark is skipped and selects UTF-8.
    if (start == "\xEF\xBB\xBF")
    {
        // Positions found later therefore count from the first byte after the mark.
        bytes.DropFront(3);
        bUTF8 = true;
    }
    // ASCII bytes mean the same in Windows-1252 and UTF-8, so a file of these alone can skip
    // decoding. One byte from 0x80 up in a file not marked as UTF-8 sends it to the decoder.
    if (bUTF8 ? GImportText::IsValidUTF8(bytes.View()) : GImportText::IsASCII(bytes.View()))
        return true;
    bytes.Clear();
    return false;
}

bool GTextImportSource::ReadFile(SImportText* pRequest)
{
    GFileRef file(m_sFilePath);
    if (!file.OSIsFileExists() || file.OSIsFileDirectory())
    {
        Tell(L"IDSX_TEXT_IMPORT_CANNOT_READ");
        return false;
    }
    // This test comes before the whole file is read into memory.
    if (StartsWithNulByte(m_sFilePath))
    {
        Tell(L"IDSX_TEXT_IMPORT_NOT_TEXT");
        return false;
    }
    const bool bUTF8 = pRequest->m_eFileType == kFileTypeCSV;
    // A plain file that needs no decoding is taken as its bytes.
    if (ReadPlainBytes(pRequest, bUTF8))
        return true;

    file.SetEncoding(bUTF8 ? kEncodingUTF8 : kEncodingWindows1252);
    if (!file.OSOpenFStream(std::ios_base::in, false, pRequest->m_eFileType))
    {
        Tell(L"IDSX_TEXT_IMPORT_CANNOT_READ");
        return false;
    }
    GQBXStreambuf* pBuffer = file.GetStream()->rdbuf();
    // A leading UTF-8 byte-order mark is skipped and selects UTF-8.
    pBuffer->SetMarkState(0);

    // Any other text is decoded a block at a time into its UTF-8 bytes.
    bool bRead = false;
    try
    {
        std::string sBytes;
        // The extra byte is for the line feed. The size is only a first guess: a Windows-1252 euro
        // sign is one byte in the file and three in UTF-8, and the string then grows.
        sBytes.reserve(static_cast<std::size_t>(file.OSGetFileSize()) + 1);
        constexpr std::streamsize kChunk = 1 << 16;
        std::vector<wchar_t> vChunk(kChunk);
        std::streamsize nRead = 0;
        while ((nRead = pBuffer->sgetn(vChunk.data(), kChunk)) > 0)
            GImportText::AppendEncoded(vChunk.data(), static_cast<std::size_t>(nRead), &sBytes);
        // A failed read ends the loop just as the end of the file does, so the buffer is asked
        // which it was while the stream is still open.
        bRead = !pBuffer->HadReadError();
        if (bRead)
        {
            // Besides ending the last line, this keeps the bytes of an empty file non-empty.
            // SetUpOutputDataObjects takes empty bytes to mean that the text was given as
            // characters.
            sBytes.push_back('\n');
            pRequest->m_Bytes.Hold(std::move(sBytes));
        }
    }
    catch (const std::bad_alloc&)
    {
        file.OSCloseFStream();
        pRequest->m_Bytes.Clear();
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
    // A text given as characters is read as its bytes, and the positions found counted in characters.
    const bool bCharacters = pRequest->m_Bytes.IsEmpty();
    // The string must live as long as the view below, which points into it.
    const std::string sFromCharacters = bCharacters ? BytesOf(pRequest->m_Text) : std::string();
    const std::string_view text = bCharacters ? std::string_view(sFromCharacters) : pRequest->m_Bytes.View();
    m_nImportKind = FindImportKind(text, pRequest->m_eFileType);

    // The readers append, so only descriptions from this index on are new. An index is kept
    // because growth of the vector would invalidate an iterator.
    const std::size_t nBefore = m_vImportInfo.size();
    bool bResult = true;
    // The results dropped below come from readers that return true on every path. The default case
    // takes the raw kind and any other value.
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
    // After a failed reader the range is empty, since those that return false do so before
    // appending.
    if (bCharacters)
        CountInCharacters(text, m_vImportInfo.begin() + static_cast<std::ptrdiff_t>(nBefore),
                          m_vImportInfo.end());
    return bResult;
}
