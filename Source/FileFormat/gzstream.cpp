/*
 * Moves bytes between a C++ stream and a zlib file through one small array, which serves as the
 * get area when reading and as the put area when writing. The open calls of the stream pass to the
 * buffer, where they meet in OpenWithModeText; it gets a descriptor, wraps it with gzdopen and
 * sets up the areas. Reads then run through underflow or xsgetn, and writes through overflow and
 * sync, which both empty the array with FlushBuffer. A damaged read is remembered in a flag until
 * the next successful open, and close reports it together with write errors. A caller who needs to
 * know whether the file was finished must call close, since the destructors drop its result.
 */
#include "FileFormat/gzstream.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>

namespace
{
constexpr const char* kSourceFile = "Source/gzstream";

// An existing file is emptied, through a link too; a new file is only ever made at the path itself, so a
// link at the end of the path, dangling or not, never makes or empties a file somewhere else.
int OpenForWriting(const char* pPath)
{
    // Without O_CREAT this call can only open what already exists. For a dangling link it fails
    // with ENOENT, and the second call then fails as well, because O_EXCL refuses a path whose
    // last part is a link. Other errors, such as a missing permission, return at once without an
    // attempt to create the file.
    int fd = ::open(pPath, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(pPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd;
}
} // namespace

gzstreambuf::~gzstreambuf()
{
    close();
}

gzstreambuf* gzstreambuf::open(const cppstring& sPath, std::ios_base::openmode nMode, bool bCompress)
{
    // The wide-path and descriptor forms ask for the level digit, so compressed output opens with
    // "wb1"; the narrow-path form passes false and opens with "wb", which leaves zlib at its
    // default level.
    return OpenWithModeText(GCodecvtUTF8::WideToFileName(sPath).c_str(), nMode, bCompress, true);
}

gzstreambuf* gzstreambuf::open(const char* pPath, std::ios_base::openmode nMode, bool bCompress)
{
    return OpenWithModeText(pPath, nMode, bCompress, false);
}

gzstreambuf* gzstreambuf::open_descriptor(int nDescriptor, bool bCompress)
{
    if (nDescriptor < 0)
        return nullptr;
    // The empty path is just a non-null filler that passes the check on pPath; with a descriptor
    // of 0 or more, the output branch does not use the path.
    return OpenWithModeText("", std::ios_base::out | std::ios_base::binary, bCompress, true, nDescriptor);
}

gzstreambuf* gzstreambuf::OpenWithModeText(const char* pPath, std::ios_base::openmode nMode, bool bCompress,
                                           bool bLevelDigit, int nDescriptor)
{
    if (m_bOpened || !pPath)
        return nullptr;
    if (nMode & (std::ios_base::app | std::ios_base::ate))
        return nullptr;
    const bool bIn = (nMode & std::ios_base::in) != 0;
    const bool bOut = (nMode & std::ios_base::out) != 0;
    if (bIn && bOut)
        return nullptr;

    // Plain output gives "wbT", input "rb" or "rb1". A mode with neither in nor out leaves a text
    // without 'r' or 'w', which gzdopen refuses, so the open fails.
    std::string sMode;
    if (bIn)
        sMode += 'r';
    else if (bOut)
        sMode += 'w';
    sMode += 'b';
    // zlib cannot be forced to read transparently: reading always detects gzip by itself, so the
    // plain-output marker only goes on output.
    if (bOut && !bCompress)
        sMode += 'T';
    else if (bCompress && bLevelDigit)
        sMode += '1';

    if (bOut)
    {
        const int fd = nDescriptor >= 0 ? nDescriptor : OpenForWriting(pPath);
        if (fd < 0)
            return nullptr;
        m_File = gzdopen(fd, sMode.c_str());
        // A failed gzdopen does not take over the descriptor, so it must be closed here, including
        // one the caller handed in. After success gzclose closes it.
        if (!m_File)
            ::close(fd);
    }
    else
    {
        const int fd = GFileRef::OSOpenRegularFileForReading(pPath);
        if (fd < 0)
            return nullptr;
        m_File = gzdopen(fd, sMode.c_str());
        if (!m_File)
            ::close(fd);
    }
    if (!m_File)
        return nullptr;
    m_nMode = nMode;
    m_bCompress = bCompress;
    m_bOpened = true;
    m_bReadError = false;
    // The get area starts empty, behind the room for put-back bytes, so the first read goes to
    // underflow.
    setg(m_Buffer + kPutBackSize, m_Buffer + kPutBackSize, m_Buffer + kPutBackSize);
    // Only an output buffer takes bytes: on input the put area would write over the bytes read.
    if (bOut)
        setp(m_Buffer, m_Buffer + (kBufferSize - 1));
    else
        setp(nullptr, nullptr);
    return this;
}

gzstreambuf* gzstreambuf::close()
{
    if (!m_bOpened)
        return nullptr;
    // The pending bytes must reach zlib while m_bOpened is still true, because sync does nothing
    // on a closed buffer. gzclose runs even when this fails, so that the descriptor is released.
    const int nSync = sync();
    m_bOpened = false;
    const int nClose = gzclose(m_File);
    m_File = nullptr;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    return (nClose == Z_OK && nSync == 0 && !m_bReadError) ? this : nullptr;
}

// A short count alone does not tell a normal end from damage; gzerror does, with Z_OK for the
// normal end. The flag makes sure that the damage is traced once per opened file.
void gzstreambuf::CheckReadError()
{
    if (m_bReadError)
        return;
    int nError = Z_OK;
    const char* pMessage = gzerror(m_File, &nError);
    if (nError == Z_OK)
        return;
    m_bReadError = true;
    std::wstring sMessage;
    GCodecvtUTF8().UTF8ToUTF16(sMessage, pMessage != nullptr ? pMessage : "");
    GUtils::Trace(L"*** Reading stopped at damage in the file: " + sMessage, kSourceFile, "gzstreambuf::read",
                  __LINE__);
}

bool gzstreambuf::backup()
{
    // Before an open and after a close both pointers are null, which also gives false here.
    if (gptr() <= eback())
        return false;
    gbump(-1);
    return true;
}

gzstreambuf::int_type gzstreambuf::underflow()
{
    if (gptr() && gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!m_bOpened || !(m_nMode & std::ios_base::in))
        return traits_type::eof();

    // Keep the last bytes read so that a caller can step back over them.
    long nPutBack = gptr() - eback();
    if (nPutBack > kPutBackSize)
        nPutBack = kPutBackSize;
    // Source and target can overlap: after a refill of one byte behind four kept ones, bytes 1 to
    // 4 move to 0 to 3. After a full refill of 299 bytes, bytes 299 to 302 move there.
    std::memmove(m_Buffer + (kPutBackSize - nPutBack), gptr() - nPutBack, static_cast<size_t>(nPutBack));

    const int nRead = gzread(m_File, m_Buffer + kPutBackSize, kBufferSize - kPutBackSize);
    if (nRead < kBufferSize - kPutBackSize)
        CheckReadError();
    if (nRead <= 0)
        return traits_type::eof();
    setg(m_Buffer + (kPutBackSize - nPutBack), m_Buffer + kPutBackSize, m_Buffer + kPutBackSize + nRead);
    return traits_type::to_int_type(*gptr());
}

// Each pass first hands out what the buffer holds, then picks a way for the rest. With 100 bytes
// held, a request for 1000 leaves 900, which zlib writes straight to pTo + 100; a request for 350
// leaves 250, less than one refill of 299, and goes through underflow.
std::streamsize gzstreambuf::xsgetn(char* pTo, std::streamsize nCount)
{
    std::streamsize nDone = 0;
    while (nDone < nCount)
    {
        const std::streamsize nHeld = egptr() - gptr();
        if (nHeld > 0)
        {
            const std::streamsize n = std::min(nHeld, nCount - nDone);
            std::memcpy(pTo + nDone, gptr(), static_cast<size_t>(n));
            gbump(static_cast<int>(n));
            nDone += n;
            continue;
        }
        const std::streamsize nWanted = nCount - nDone;
        if (nWanted < kBufferSize - kPutBackSize)
        {
            if (traits_type::eq_int_type(underflow(), traits_type::eof()))
                break;
            // The refill has moved nothing to the caller yet; the next pass copies from it.
            continue;
        }
        if (!m_bOpened || !(m_nMode & std::ios_base::in))
            break;
        // gzread returns its count as an int, so a larger request is split into pieces that fit.
        const unsigned nAsk =
            static_cast<unsigned>(std::min<std::streamsize>(nWanted, std::numeric_limits<int>::max()));
        const int nRead = gzread(m_File, pTo + nDone, nAsk);
        if (nRead < static_cast<int>(nAsk))
            CheckReadError();
        if (nRead <= 0)
            break;
        nDone += nRead;
        // The last bytes delivered stay available for stepping back, as after a read through the buffer.
        const std::streamsize nKeep = std::min<std::streamsize>(nDone, kPutBackSize);
        std::memcpy(m_Buffer + (kPutBackSize - nKeep), pTo + (nDone - nKeep), static_cast<size_t>(nKeep));
        // Read position and end coincide, so the next read asks zlib again, while backup can still
        // step over the kept bytes.
        setg(m_Buffer + (kPutBackSize - nKeep), m_Buffer + kPutBackSize, m_Buffer + kPutBackSize);
    }
    return nDone;
}

int gzstreambuf::FlushBuffer()
{
    const int n = static_cast<int>(pptr() - pbase());
    // gzwrite returns 0 on an error, which differs from n because n is above 0 here.
    if (n > 0 && gzwrite(m_File, pbase(), static_cast<unsigned>(n)) != n)
        return -1;
    pbump(-n);
    return n;
}

gzstreambuf::int_type gzstreambuf::overflow(int_type c)
{
    if (!m_bOpened || !(m_nMode & std::ios_base::out))
        return traits_type::eof();
    // An end-of-file argument carries no character and just asks for the put area to be emptied.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
    {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    if (FlushBuffer() < 0)
        return traits_type::eof();
    return traits_type::not_eof(c);
}

int gzstreambuf::sync()
{
    if (m_bOpened && pptr() && pptr() > pbase())
    {
        if (FlushBuffer() < 0)
            return -1;
    }
    return 0;
}

bool gzstreambuf::flush_to_file()
{
    if (!m_bOpened || !(m_nMode & std::ios_base::out))
        return true;
    // The order matters: sync moves the array into zlib, and gzflush then pushes zlib's own buffer
    // to the file. The reverse would leave the array's bytes behind in zlib.
    return sync() == 0 && gzflush(m_File, Z_SYNC_FLUSH) == Z_OK;
}

gzstreambase::~gzstreambase()
{
    m_Buf.close();
}

void gzstreambase::open(const cppstring& sPath, std::ios_base::openmode nMode, bool bCompress)
{
    if (m_Buf.open(sPath, nMode, bCompress))
        clear();
    else
        setstate(std::ios_base::badbit);
}

void gzstreambase::open(const char* pPath, std::ios_base::openmode nMode, bool bCompress)
{
    if (m_Buf.open(pPath, nMode, bCompress))
        clear();
    else
        setstate(std::ios_base::badbit);
}

void gzstreambase::open_descriptor(int nDescriptor, bool bCompress)
{
    if (m_Buf.open_descriptor(nDescriptor, bCompress))
        clear();
    else
        setstate(std::ios_base::badbit);
}

void gzstreambase::close()
{
    // The buffer's close also returns null when nothing is open, so is_open is asked first;
    // closing an unopened stream is thereby no error.
    if (m_Buf.is_open() && !m_Buf.close())
        setstate(std::ios_base::badbit);
}
