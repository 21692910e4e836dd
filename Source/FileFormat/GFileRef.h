#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class GQBXStream;

// File kinds of the file panels and streams.
enum EFileType : int32_t
{
    kFileTypeDocument = 0,
    kFileTypeText = 1,
    kFileTypeHandheldDocument = 2,
    kFileTypeCSV = 3,
    kFileTypeImportable = 4,
};

// A handle on a file or folder: its path, the text encoding to read it with, and once opened the
// document stream that reads or writes it, which the reference owns.
class GFileRef
{
public:
    GFileRef();
    // The native handle has no meaning on this platform.
    explicit GFileRef(const cppstring& sPath, void* pNative = nullptr);
    // Copies take the path, encoding and flags, never the stream.
    GFileRef(const GFileRef& other);
    GFileRef& operator=(const GFileRef& other);
    virtual ~GFileRef();

    GFileRef& Assign(const cppstring& sPath, void* pNative = nullptr);
    GFileRef& Assign(const GFileRef& other);
    void Clear();

    const cppstring& GetFilePath() const { return m_sFilePath; }
    // The last component of the path, with its extension; empty for an empty path.
    cppstring GetFileName() const;
    // The folder with its trailing separator, or an empty text.
    cppstring GetFileFolder() const;
    bool IsOpen() const;

    int32_t GetEncoding() const { return m_nEncoding; }
    void SetEncoding(int32_t nEncoding) { m_nEncoding = nEncoding; }

    // The document stream while one exists (after OSOpenFStream), else null.
    GQBXStream* GetStream() const { return m_pStream; }
    std::wistream* GetIStream() const;
    std::wostream* GetOStream() const;

    // "Untitled.vavu" and the like: the default name, a "." and the extension of the kind (none for a
    // kind outside the table).
    static cppstring GetDefaultFileName(EFileType eFileType);
    // The target relative to the base's folder ("../Movies/m.mov"); folder names compare ignoring case.
    static cppstring GetRelativePath(const cppstring& sBasePath, const cppstring& sTargetPath);
    // The inverse: the relative path resolved against the base's folder; empty when the base has no folder.
    static cppstring GetAbsolutePath(const cppstring& sBasePath, const cppstring& sRelativePath);
    // A reference to a path that names nothing yet: the path itself, else its name numbered on from the
    // digits it ends in ("grab5.jpg" gives "grab6.jpg").
    static GFileRef GetUniqueFileRef(const cppstring& sPath);
    // Deletes everything inside the folder and keeps the folder. Symbolic links are removed as links:
    // what they point to is never touched.
    static void RecursiveDeleteAll(const cppstring& sFolderPath);
    // The names of the entries of this folder that match the wildcard pattern (GWildcard), or with
    // bFullPath the reference's path (which must end in the separator) followed by each name. Empty when
    // the reference names no folder.
    std::vector<cppstring> GetMatchingFiles(const cppstring& sPattern, bool bFullPath) const;
    // The absolute movie paths a document names (its "QTAbsolutePath" elements); compressed and plain
    // documents alike.
    static std::vector<cppstring> GetAllEmbeddedFileRefs(const cppstring& sDocumentPath);

    // Platform half.
    bool OSOpenFStream(std::ios_base::openmode nMode, bool bCompress, EFileType eFileType);
    // False when the stream could not write every byte (zlib writes what it holds at closing) or did not
    // read its file to the end; the stream then stays bad. True when there was nothing to close.
    bool OSCloseFStream();
    // Saving a document whole or not at all: the stream writes a new file made exclusively in the
    // target's folder, with the target's permissions, and the target changes only when the stream is
    // committed. A symbolic link is saved through to its file. False, with nothing made, when the folder
    // or an existing target may not be written, when the target is no regular file (a folder, a device,
    // a FIFO, a socket) or a link leads nowhere.
    bool OSOpenReplacingFStream(bool bCompress);
    // Closes the stream checking every byte, puts the new file on the disk, renames it over the target
    // and syncs the folder. On any failure the new file goes and the target stays byte for byte.
    bool OSCommitReplacingFStream();
    // Closes the stream and removes the new file.
    void OSAbandonReplacingFStream();
    // Makes the file, or empties it; a symbolic link at the path is refused, never followed.
    bool OSCreateFile(EFileType eFileType);
    uint64_t OSGetFileSize() const;
    // Whether any folder entry has the path's name: a link counts, whether it leads anywhere or not.
    bool OSIsFileExists() const;
    bool OSIsFileDirectory() const;
    // Whether the path itself is a symbolic link (whatever it points to, or nothing).
    bool OSIsSymbolicLink() const;
    // Removes the file or folder with its contents; a symbolic link is removed itself, never its target.
    bool OSDeleteFile();
    // Copies the file or folder to the destination's path; fails when something is there already.
    bool OSCopyFile(const GFileRef* pDestination) const;
    // Creates the folder with every missing folder above it; true also when it exists.
    bool OSCreateFolder();
    // The names of all entries of the folder, hidden ones included; empty when it cannot be read.
    std::vector<cppstring> OSGetFilesInFolder() const;
    // A file a document refers to: the absolute path when something is there, else the relative path
    // from the document's folder, else the file's own name (the relative path's last part, then the
    // absolute path's) in the document's folder.
    static GFileRef OSGetFileRef(const GFileRef& documentRef, const cppstring& sRelativePath,
                                 const cppstring& sAbsolutePath);
    // A C file opened "wb" or "rb"; null when it cannot be opened. The caller closes it. Read, it is
    // opened as OSOpenRegularFileForReading opens it.
    static FILE* OSfopenBinary(const cppstring& sPath, bool bWrite);
    // A descriptor open for reading on the regular file the native path leads to (through links), or -1:
    // a FIFO, a device, a socket or a folder is refused at once, never waited on for a writer nor read.
    static int OSOpenRegularFileForReading(const char* pNativePath);
    // Writes a binary file whole or not at all: the writer fills a temporary file in the same folder,
    // which replaces the file only when the writer answered true and every byte reached the disk; the
    // folder is synced after. Targets are taken as a save takes them: a link is written through to its
    // file, and anything but a regular file is refused. On failure the temporary file goes and the file
    // as it was stays.
    static bool OSWriteBinaryFileAtomically(const cppstring& sPath, const std::function<bool(FILE*)>& writer);
    // A new empty file named after the path, ".new-" and six characters, for a file that is written
    // whole before it takes the path's place; empty when none could be made.
    static cppstring OSMakeTemporaryFileBeside(const cppstring& sPath);
    // Files that belong together change together: each new file takes its target's place (an empty new
    // path removes the target), a link being replaced through to its file. Should a step fail, the
    // targets changed so far get their old files back; on failure the new files go. The folders are
    // synced. Targets are checked as a save checks them.
    static bool OSReplaceFilesTogether(const std::vector<std::pair<cppstring, cppstring>>& vNewAndTarget);
    // A stored preference value: its text becomes the path. Always true.
    bool OSAssignCFTypeRef(const cppstring& sValue);

    // The panels, modal and counted as dialogs; true and the chosen path when the user confirms. The
    // extensions offered are those of the kind (FileExtensions::arrayWithFileType); a title or start folder
    // is used when not empty.
    static bool OSUserSelectFile(const cppstring& sStartFolder, GFileRef* pFileRef, const cppstring& sTitle,
                                 EFileType eFileType);
    static bool OSUserSelectTallyscopeFile(const cppstring& sStartFolder, GFileRef* pFileRef,
                                           const cppstring& sTitle, EFileType eFileType);
    // Proposes the reference's own name and folder, or for a new or stationery document the default name
    // in the start folder. The chosen name gets the extension its kind needs: documents take only "vavu"
    // and the handheld's documents only theirs, added when the name has another; text and comma-separated
    // files take any, and get their first only when the name has none. The panel asks before replacing.
    static bool OSUserPutNewFile(const cppstring& sStartFolder, EFileType eFileType, GFileRef* pFileRef,
                                 const cppstring* pTitle);
    // The chosen folder's path, ending in "/".
    static bool OSUserSelectDirectory(GFileRef* pFileRef);

    // Character encoding of the stream (EncodingType), handed to the stream buffer on opening.
    int32_t m_nEncoding = 1;
    GQBXStream* m_pStream = nullptr;
    cppstring m_sFilePath;
    bool m_bIsFolder = false;
    // Set for stationery; the save panel then proposes no name of its own.
    bool m_bIsStationery = false;

private:
    void DeleteStream();

    // While a replacing stream is open: the new file, the file it will replace, and a second descriptor
    // on the new file kept for syncing it after the stream closed.
    std::string m_sReplacingTemporary;
    std::string m_sReplacingTarget;
    int m_nReplacingDescriptor = -1;
};
