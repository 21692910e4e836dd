#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>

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

    // Platform half.
    bool OSOpenFStream(std::ios_base::openmode nMode, bool bCompress, EFileType eFileType);
    void OSCloseFStream();
    bool OSCreateFile(EFileType eFileType);
    uint64_t OSGetFileSize() const;
    bool OSIsFileExists() const;
    bool OSIsFileDirectory() const;

    // Character encoding of the stream (EncodingType), handed to the stream buffer on opening.
    int32_t m_nEncoding = 1;
    GQBXStream* m_pStream = nullptr;
    cppstring m_sFilePath;
    bool m_bIsFolder = false;
    // Set for stationery; the save panel then proposes no name of its own.
    bool m_bIsStationery = false;

private:
    void DeleteStream();
};
