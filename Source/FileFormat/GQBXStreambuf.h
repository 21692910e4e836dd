#pragma once

#include "Base/GCodecvtUTF8.h"
#include "Base/QBXTypes.h"
#include "FileFormat/gzstream.h"

#include <cstdint>
#include <cwchar>
#include <streambuf>

// Text encoding applied when bytes are read; output is always UTF-8.
enum EncodingType : int32_t
{
    kEncodingOneByte = 0,     // each byte is the character of the same value (ISO 8859-1)
    kEncodingUTF8 = 1,        // the default
    kEncodingWindows1252 = 2, // bytes 0x80 to 0x9F map to that code page's characters
};

// The wide buffer of the document and log streams: converts between wide characters and the bytes of
// a (possibly gzip-compressed) file. It cannot seek. Bytes that cannot be decoded are read as U+FFFD and
// reading goes on; HadDecodingProblem tells the reader afterwards.
class GQBXStreambuf : public std::wstreambuf
{
public:
    GQBXStreambuf();
    GQBXStreambuf(const cppstring& sPath, std::ios_base::openmode nMode);
    GQBXStreambuf(const char* pPath, std::ios_base::openmode nMode);
    ~GQBXStreambuf() override;

    GQBXStreambuf(const GQBXStreambuf&) = delete;
    GQBXStreambuf& operator=(const GQBXStreambuf&) = delete;

    // Back to the constructor's flags, lengths and buffers.
    void Init();

    // Opens with the present compression flag (which only affects output).
    bool open(const cppstring& sPath, std::ios_base::openmode nMode);
    // Opens without compression.
    bool open(const char* pPath, std::ios_base::openmode nMode);
    // Writes, with the present compression flag, through a descriptor the caller opened; closing the
    // buffer closes it.
    bool open_descriptor(int nDescriptor);
    // 0, or -1 when a byte could not be written (also at the end, when zlib writes what it holds) or the
    // file could not be read to its end; the owning stream is then bad.
    int close();
    bool is_open() const;

    // The wide stream whose buffer this is: a failed write at closing or damage met while reading marks
    // it bad, as a failed write already does.
    void SetOwnerStream(std::wios* pOwner) { m_pOwner = pOwner; }

    int32_t GetEncoding() const { return m_nEncoding; }
    // Takes effect from the next block of 255 bytes; characters already converted keep their decoding.
    void SetEncoding(int32_t nEncoding) { m_nEncoding = nEncoding; }
    bool GetCompression() const { return m_bCompress; }
    void SetCompression(bool bCompress) { m_bCompress = bCompress; }
    // Whether a flush of the stream puts its bytes into the file at once (the log, whose lines must
    // survive a crash). Off, a flush leaves them to the byte layer's buffers: a document flushes after
    // every line, and a gzip file would get a sync marker each time.
    bool GetFlushToFile() const { return m_bFlushToFile; }
    void SetFlushToFile(bool bFlushToFile) { m_bFlushToFile = bFlushToFile; }

    // The mark state: non-zero means the byte-order mark is dealt with. A reader that wants a leading
    // UTF-8 mark skipped (switching the decoding to UTF-8) clears it right after opening, before any read.
    uint64_t GetMarkState() const { return GCodecvtUTF8::GetStateWord(m_State); }
    void SetMarkState(uint64_t nState) { GCodecvtUTF8::SetStateWord(m_State, nState); }

    // Whether bytes that could not be decoded were read as U+FFFD since the stream was opened.
    bool HadDecodingProblem() const { return m_nReplacedCount > 0; }
    uint64_t GetReplacedCount() const { return m_nReplacedCount; }
    // Whether reading stopped at damage (a gzip file cut short or corrupt, a failed read) rather than at
    // the end of the file; the characters before it were delivered.
    bool HadReadError() const { return m_bReadError; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;
    // Every character goes through overflow, without a virtual call each.
    std::streamsize xsputn(const char_type* pChars, std::streamsize nCount) override;

private:
    // Bytes are decoded in blocks of 255; an encoding change applies from the next block. One read decodes
    // the block that is due and then, ahead of the reader, the following blocks for as long as they are
    // plain ASCII, which every encoding reads alike, so the change still lands on the same block.
    static constexpr int kBlockBytes = 255;
    // Room for one block's characters (the decoder keeps a place free for a replacement character).
    static constexpr int kBlockChars = kBlockBytes + 1;
    static constexpr int kBlocksPerRead = 64;
    static constexpr int kWideBufferLength = kBlockChars * kBlocksPerRead;
    static constexpr int kByteBufferLength = kBlockBytes * kBlocksPerRead + kBlockChars;

    void FreeBuffers();
    void EmptyAreas();
    void MarkBad();
    // Tops up the undecoded bytes from the byte stream; a short count means the byte stream has ended.
    void FillBytes();

    gzstream m_ByteStream;
    int m_nWideBufferLength = kWideBufferLength;
    wchar_t* m_pWideBuffer = nullptr;
    int m_nByteBufferLength = kByteBufferLength;
    char* m_pByteBuffer = nullptr;
    int32_t m_nEncoding = kEncodingUTF8;
    bool m_bCompress = false;
    bool m_bFlushToFile = false;
    std::mbstate_t m_State{};

    // Bytes read from the byte stream but not decoded yet (a sequence cut off at the end of the last block
    // starts them).
    int m_nPendingStart = 0;
    int m_nPendingBytes = 0;
    uint64_t m_nReplacedCount = 0;
    bool m_bReadError = false;
    GCodecvtUTF8 m_Converter;
    std::wios* m_pOwner = nullptr;
};
