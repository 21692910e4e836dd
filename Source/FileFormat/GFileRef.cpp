/*
 * Holds a path together with the stream opened on it, and does the path arithmetic documents need.
 * An object owns its stream alone: assigning, clearing or destroying goes through DeleteStream,
 * and copies take the path and its settings but never the stream. GetRelativePath and
 * GetAbsolutePath are counterparts that work on the text of the paths, while the unique-name
 * search, folder clearing, pattern matching and embedded-path scan reach the disk through the OS
 * methods.
 */
#include "FileFormat/GFileRef.h"

#include "Base/GHostServices.h"
#include "Base/GQBXStream.h"
#include "Base/GStreamTokenizer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GWildcard.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr wchar_t kOSPathSeparatorChar = L'/';
const cppstring kParentFolderStep = L"../";
constexpr const char* kSourceFile = "Source/GFileRef";

bool EndsWithSeparator(const cppstring& sPath)
{
    return !sPath.empty() && sPath.back() == kOSPathSeparatorChar;
}
} // namespace

GFileRef::GFileRef() = default;

GFileRef::GFileRef(const cppstring& sPath, void* pNative)
{
    Assign(sPath, pNative);
}

GFileRef::GFileRef(const GFileRef& other)
{
    Assign(other);
}

GFileRef& GFileRef::operator=(const GFileRef& other)
{
    return Assign(other);
}

GFileRef::~GFileRef()
{
    DeleteStream();
}

void GFileRef::DeleteStream()
{
    // A save that was not committed leaves no file behind.
    if (!m_sReplacingTemporary.empty())
        OSAbandonReplacingFStream();
    delete m_pStream; // closes an open file
    // The null lets DeleteStream run again on the same object, as happens when Clear is followed
    // by the destructor.
    m_pStream = nullptr;
}

// The path is stored before OSIsFileDirectory is asked, since that call gets no argument and has
// to work from this object. The second parameter is ignored, and the encoding keeps its earlier
// value, unlike in the copying overload.
GFileRef& GFileRef::Assign(const cppstring& sPath, void*)
{
    DeleteStream();
    m_bIsStationery = false;
    m_sFilePath = sPath;
    m_bIsFolder = OSIsFileDirectory();
    return *this;
}

GFileRef& GFileRef::Assign(const GFileRef& other)
{
    // Without this test, assigning an object to itself would close its own open stream.
    if (&other == this)
        return *this;
    DeleteStream();
    m_sFilePath = other.m_sFilePath;
    m_bIsStationery = other.m_bIsStationery;
    m_bIsFolder = other.m_bIsFolder;
    m_nEncoding = other.m_nEncoding;
    return *this;
}

void GFileRef::Clear()
{
    OSCloseFStream();
    DeleteStream();
    m_sFilePath.clear();
    m_bIsFolder = false;
    m_bIsStationery = false;
}

// The name and GetFileFolder's result join up to the full path again: "/a/b.txt" gives "b.txt" and
// "/a/". A path ending in a separator has an empty name.
cppstring GFileRef::GetFileName() const
{
    const size_t nSeparator = m_sFilePath.rfind(kOSPathSeparatorChar);
    if (nSeparator == cppstring::npos)
        return m_sFilePath;
    return cppstring(m_sFilePath.substr(nSeparator + 1));
}

cppstring GFileRef::GetFileFolder() const
{
    const size_t nSeparator = m_sFilePath.rfind(kOSPathSeparatorChar);
    if (nSeparator == cppstring::npos)
        return cppstring();
    return cppstring(m_sFilePath.substr(0, nSeparator + 1));
}

bool GFileRef::IsOpen() const
{
    return m_pStream && m_pStream->rdbuf()->is_open();
}

// The pointer is null while no stream exists, and it dangles after the next DeleteStream, so
// callers must not keep it across Assign or Clear. GetOStream hands out the same stream object.
std::wistream* GFileRef::GetIStream() const
{
    return m_pStream;
}

std::wostream* GFileRef::GetOStream() const
{
    return m_pStream;
}

cppstring GFileRef::GetDefaultFileName(EFileType eFileType)
{
    cppstring sName = QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME") + L".";
    switch (eFileType)
    {
    case kFileTypeDocument:
        sName += GUtils::GetNativeFileExtension();
        break;
    case kFileTypeText:
        sName += QBXResourceStrings::StringValueForKey(L"IDSX_EXPORT_TEXT_FILE_EXTENSION");
        break;
    case kFileTypeHandheldDocument:
        sName += QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_FILE_FILTER");
        break;
    case kFileTypeCSV:
        sName += QBXResourceStrings::StringValueForKey(L"IDSX_EXPORT_CSV_FILE_EXTENSION");
        break;
    default:
        break;
    }
    return sName;
}

// Finds the shared leading folders, ignoring case, then steps up once for each folder left in the
// base. From "/a/b/doc.x" to "/a/c/pic.png" the shared part is "/a/", the base rest "b/doc.x"
// holds one separator, and the result is "../c/pic.png".
cppstring GFileRef::GetRelativePath(const cppstring& sBasePath, const cppstring& sTargetPath)
{
    GUtils::AssertPreamble(GHostServices::Get().IsApplicationRunning(), kSourceFile,
                           "GFileRef::GetRelativePath", __LINE__,
                           L"Relative paths need the application object");
    // Upper casing keeps the length, so positions in the upper-case texts are positions in the paths.
    const cppstring sBaseUpper = GTextUtils::ConvertToUppercase(sBasePath);
    const cppstring sTargetUpper = GTextUtils::ConvertToUppercase(sTargetPath);
    size_t nCommon = 0;
    for (size_t i = 0; i < sBaseUpper.size() && i < sTargetUpper.size() && sBaseUpper[i] == sTargetUpper[i];
         ++i)
    {
        // Only a separator moves the shared part forward, so "/a/bc" and "/a/bd" share "/a/" and
        // not "/a/b".
        if (sBasePath[i] == kOSPathSeparatorChar)
            nCommon = i + 1;
    }
    const cppstring sBaseRest = sBasePath.substr(nCommon);
    cppstring sRelative;
    for (size_t n = std::count(sBaseRest.begin(), sBaseRest.end(), kOSPathSeparatorChar); n > 0; --n)
        sRelative += kParentFolderStep;
    return sRelative + cppstring(sTargetPath.substr(nCommon));
}

// Drops the base's file name, then removes one folder for each leading "../": "/a/b/doc.x" with
// "../c/pic.png" goes from "/a/b/" to "/a/" and gives "/a/c/pic.png". A base without a separator
// gives an empty text.
cppstring GFileRef::GetAbsolutePath(const cppstring& sBasePath, const cppstring& sRelativePath)
{
    const size_t nLast = sBasePath.rfind(kOSPathSeparatorChar);
    if (nLast == cppstring::npos)
        return cppstring();
    cppstring sFolder = sBasePath.substr(0, nLast + 1);
    cppstring sRest = sRelativePath;
    while (sRest.compare(0, kParentFolderStep.size(), kParentFolderStep) == 0)
    {
        sRest.erase(0, kParentFolderStep.size());
        if (sFolder.size() <= 1)
            continue; // the root stays the root
        // Starting two from the end passes over the folder's own closing separator. A relative
        // base such as "a/" has no other, so it becomes empty and further steps change nothing.
        const size_t nParent = sFolder.rfind(kOSPathSeparatorChar, sFolder.size() - 2);
        if (nParent == cppstring::npos)
            sFolder.clear();
        else
            sFolder.erase(nParent + 1);
    }
    return sFolder + sRest;
}

GFileRef GFileRef::GetUniqueFileRef(const cppstring& sPath)
{
    const cppstring sFolder = GTextUtils::GetFileFolder(sPath);
    const cppstring sFileName = GTextUtils::GetFileNameAndExtension(sPath);
    const cppstring sExtension = GTextUtils::GetFileExtension(sFileName);
    cppstring sName = GTextUtils::GetFileNameWithoutExtension(sFileName);
    if (!GUtils::AssertPreamble(!sFolder.empty() && !sName.empty(), kSourceFile, "GFileRef::GetUniqueFileRef",
                                __LINE__, L"A unique name needs a folder and a name"))
        return GFileRef(sPath);

    // A name that ends in a number counts on from it.
    uint64_t nCounter = 1;
    // For a name made of digits alone the search returns npos, and adding 1 wraps it to 0. The
    // test below then keeps the whole name as text, so "2024" is followed by "20241".
    const size_t nDigitsStart = sName.find_last_not_of(L"0123456789") + 1;
    const size_t nDigits = sName.size() - nDigitsStart;
    // This is 18 digits, so the parsed number always fits the signed type it is cast to later.
    constexpr size_t kMaxCounterDigits = std::numeric_limits<int64_t>::digits10; // written as a signed number
    if (nDigits > 0 && nDigitsStart > 0 && nDigits <= kMaxCounterDigits)
    {
        nCounter = 0;
        for (size_t i = nDigitsStart; i < sName.size(); ++i)
            nCounter = nCounter * 10 + static_cast<uint64_t>(sName[i] - L'0');
        sName.erase(nDigitsStart);
    }

    GFileRef candidate(sFolder + sName + sExtension);
    while (candidate.OSIsFileExists())
    {
        candidate.Assign(sFolder + sName + GTextUtils::LongToCPPString(static_cast<int64_t>(nCounter)) +
                         sExtension);
        ++nCounter;
    }
    return candidate;
}

// Empties the folder but leaves the folder itself in place. Subfolders are emptied first and then
// deleted like files by the parent's loop.
void GFileRef::RecursiveDeleteAll(const cppstring& sFolderPath)
{
    // An empty path must stop here, because the separator added below would turn it into the root
    // folder.
    if (sFolderPath.empty())
        return;
    cppstring sFolder = sFolderPath;
    if (!EndsWithSeparator(sFolder))
        sFolder += kOSPathSeparatorChar;
    const GFileRef folder(sFolder);
    for (const cppstring& sEntry : folder.OSGetFilesInFolder())
    {
        GFileRef entry(sFolder + sEntry);
        // A link to a folder is not a folder of ours: clearing through it would empty its target.
        if (!entry.OSIsSymbolicLink() && entry.OSIsFileDirectory())
            RecursiveDeleteAll(entry.m_sFilePath);
        entry.OSDeleteFile();
    }
}

// Anything but a folder gives an empty list. Full paths are joined without adding a separator, so
// the stored path has to end in one.
std::vector<cppstring> GFileRef::GetMatchingFiles(const cppstring& sPattern, bool bFullPath) const
{
    std::vector<cppstring> vMatches;
    if (!OSIsFileDirectory())
        return vMatches;
    for (const cppstring& sEntry : OSGetFilesInFolder())
    {
        if (!GWildcard::wildcardfit(sPattern.c_str(), sEntry.c_str()))
            continue;
        vMatches.push_back(bFullPath ? cppstring(m_sFilePath + sEntry) : sEntry);
    }
    return vMatches;
}

// Scans the raw lines instead of parsing the document, which works because a value stands on one
// line with its tags. At most one path is taken per line, and repeated paths stay in the list in
// document order. A document that cannot be opened gives the same empty list as one without such
// elements.
std::vector<cppstring> GFileRef::GetAllEmbeddedFileRefs(const cppstring& sDocumentPath)
{
    std::vector<cppstring> vPaths;
    GFileRef document(sDocumentPath);
    document.SetEncoding(kEncodingUTF8);
    const SStartAndEndTag tags = GFileIO::MakeStartAndEndTag(kTagQTAbsolutePath);
    if (!document.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
        return vPaths;
    GStreamTokenizer tokenizer(*document.GetIStream(), L"\n\r");
    while (!tokenizer.IsFinished())
    {
        const cppstring sLine = tokenizer.NextToken(true);
        const size_t nStart = sLine.find(tags.m_sStartTag);
        if (nStart == cppstring::npos)
            continue;
        const size_t nEnd = sLine.find(tags.m_sEndTag);
        const size_t nValue = nStart + tags.m_sStartTag.size();
        // A line without the end tag after the start tag gives the rest of the line.
        const size_t nLength = nEnd == cppstring::npos || nEnd < nValue ? cppstring::npos : nEnd - nValue;
        // With tags "<X>" and "</X>", the line "  <X>/a.png</X>" has its start tag at 2, its value
        // at 5 and its end tag at 11, so 6 characters are taken.
        cppstring sValue = sLine.substr(nValue, nLength);
        GFileIO::DecodeTextValue(sValue);
        vPaths.push_back(sValue);
    }
    return vPaths;
}
