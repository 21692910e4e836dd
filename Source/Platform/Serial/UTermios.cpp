/*
 * Drives a serial line through termios and a non-blocking descriptor, with all state kept in the
 * caller's port record. Opening saves the line's settings and applies defaults; closing puts the
 * saved ones back. The setters edit the record's current settings and apply them as a whole, so
 * one setter's change lasts through the next. The port configuration is different: it rereads the
 * line and clears the input flags, so software flow control and parity checking have to be set
 * after it.
 */
#include "Platform/Serial/UTermios.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
bool IsOpen(const UTermios_SerialPort* pPort)
{
    return pPort != nullptr && pPort->nFileDescriptor >= 0;
}

int Apply(UTermios_SerialPort* pPort)
{
    // TCSAFLUSH lets written output go out first and then drops unread input, so a setter that
    // ends here discards bytes received but not yet read.
    return tcsetattr(pPort->nFileDescriptor, TCSAFLUSH, &pPort->currentSettings);
}

// Sleeps until the line takes more bytes; false, with the error in errno, when it hung up or failed.
bool WaitUntilWritable(int nFileDescriptor)
{
    for (;;)
    {
        struct pollfd p = {nFileDescriptor, POLLOUT, 0};
        // The wait has no time limit; a signal merely starts it again.
        const int nReady = poll(&p, 1, -1);
        if (nReady < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Tested before POLLOUT, because a failed line can report both and must not be taken as
        // ready. poll sets no errno for these bits, so one is chosen for the caller's message.
        if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
        {
            errno = (p.revents & POLLNVAL) != 0 ? EBADF : EIO;
            return false;
        }
        if ((p.revents & POLLOUT) != 0)
            return true;
    }
}

// The steady clock keeps a change of the system time from stretching or cutting short a time-out.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

UTermios_SerialPort* UTermios_MakePort(const char* pPath)
{
    auto* pPort = new UTermios_SerialPort;
    // The path is copied, so the caller's string may go away once this returns.
    if (pPath != nullptr)
        pPort->pPath = strdup(pPath);
    return pPort;
}

void UTermios_ReleasePort(UTermios_SerialPort* pPort)
{
    if (pPort == nullptr)
        return;
    // Closing comes first, since it still needs the descriptor and the saved settings in the
    // record.
    UTermios_ClosePort(pPort);
    std::free(pPort->pPath);
    delete pPort;
}

speed_t UTermios_SpeedForBaud(long nBaud)
{
    switch (nBaud)
    {
    case 0:
        return B0;
    case 50:
        return B50;
    case 75:
        return B75;
    case 110:
        return B110;
    case 134:
        return B134;
    case 150:
        return B150;
    case 200:
        return B200;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 1800:
        return B1800;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    // 2400 itself lands here, and so does a rate with no case above, such as 14400.
    default:
        return B2400;
    }
}

int UTermios_OpenPortForIO(UTermios_SerialPort* pPort)
{
    if (pPort == nullptr || pPort->pPath == nullptr || pPort->pPath[0] == '\0')
        return -1;
    // Opening an open port changes nothing; going on would replace the saved settings with the
    // ones applied here.
    if (IsOpen(pPort))
        return pPort->nFileDescriptor;
    // O_NOCTTY keeps the port from becoming the process's controlling terminal. O_NONBLOCK keeps
    // the open from waiting for a carrier signal.
    const int nFD = open(pPort->pPath, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (nFD < 0)
        return -1;
    pPort->nFileDescriptor = nFD;
    // Exclusive use makes further opens of the device fail for ordinary processes. If it can't be
    // had, that is printed and the port is used all the same.
    if (ioctl(nFD, TIOCEXCL) == -1)
        std::printf("Error setting TIOCEXCL on %s - %s(%d).\n", pPort->pPath, std::strerror(errno), errno);
    if (fcntl(nFD, F_SETFL, O_NONBLOCK) == -1)
    {
        std::printf("fcntl() returned an error\n");
        return nFD;
    }
    // Read before the first change, so that closing can put the line back as it was found.
    tcgetattr(nFD, &pPort->savedSettings);
    tcgetattr(nFD, &pPort->currentSettings);
    UTermios_SetBaudRate(pPort, 9600);
    UTermios_ConfigurePort(pPort, 8, 0, 1);
    UTermios_FlushIO(pPort);
    return nFD;
}

int UTermios_SetBaudRate(UTermios_SerialPort* pPort, long nBaud)
{
    if (!IsOpen(pPort))
        return -1;
    const speed_t nSpeed = UTermios_SpeedForBaud(nBaud);
    cfsetispeed(&pPort->currentSettings, nSpeed);
    cfsetospeed(&pPort->currentSettings, nSpeed);
    if (Apply(pPort) != 0)
        std::printf("Error setting baud %d\n", static_cast<int>(nBaud));
    return UTermios_FlushIO(pPort);
}

int UTermios_ConfigurePort(UTermios_SerialPort* pPort, int nDataBits, int nParity, int nStopBits)
{
    if (!IsOpen(pPort))
        return -1;
    struct termios& t = pPort->currentSettings;
    // Starts from what the line really holds, since tcsetattr reports success even when only some
    // of the changes were made.
    tcgetattr(pPort->nFileDescriptor, &t);
    // Raw mode turns off echo, line editing, signal characters and output processing, so binary
    // data passes unchanged. It also sets eight bits without parity, so the size and parity asked
    // for must follow it.
    cfmakeraw(&t);
    t.c_cflag &= ~CSIZE;
    switch (nDataBits)
    {
    case 7:
        t.c_cflag |= CS7;
        break;
    case 6:
        t.c_cflag |= CS6;
        break;
    case 5:
        t.c_cflag |= CS5;
        break;
    default:
        t.c_cflag |= CS8;
        break;
    }
    // PARENB turns parity on and PARODD makes it odd, so 1 means odd, 2 even and any other value
    // none.
    t.c_cflag &= ~(PARENB | PARODD);
    if (nParity == 1)
        t.c_cflag |= PARENB | PARODD;
    else if (nParity == 2)
        t.c_cflag |= PARENB;
    if (nStopBits == 2)
        t.c_cflag |= CSTOPB;
    else
        t.c_cflag &= ~CSTOPB;
    // CREAD turns the receiver on; CLOCAL makes the driver ignore the modem status lines.
    t.c_cflag |= CREAD | CLOCAL;
    t.c_iflag = 0;
    t.c_oflag = 0;
    // With both at 0 a read returns at once with whatever is waiting, even if that is nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return Apply(pPort);
}

int UTermios_FlushIO(UTermios_SerialPort* pPort)
{
    if (!IsOpen(pPort))
        return -1;
    return tcflush(pPort->nFileDescriptor, TCIOFLUSH);
}

int UTermios_ClosePort(UTermios_SerialPort* pPort)
{
    if (!IsOpen(pPort))
        return 1;
    tcsetattr(pPort->nFileDescriptor, TCSANOW, &pPort->savedSettings);
    if (pPort->pStream != nullptr)
        std::fclose(pPort->pStream); // closes the descriptor too
    else
        close(pPort->nFileDescriptor);
    pPort->pStream = nullptr;
    // Freed only after the stream is closed, because fclose may still write out of this buffer.
    std::free(pPort->pStreamBuffer);
    pPort->pStreamBuffer = nullptr;
    pPort->nFileDescriptor = -1;
    return 0;
}

int UTermios_ResizeBuffer(UTermios_SerialPort* pPort, long nSize)
{
    if (!IsOpen(pPort))
        return -1;
    std::printf("Resizing UTermios Buffer to %d\n", static_cast<int>(nSize));
    // The stream is made on the first call and wraps the same descriptor; from then on closing
    // goes through the stream.
    if (pPort->pStream == nullptr)
        pPort->pStream = fdopen(pPort->nFileDescriptor, "r+b");
    if (pPort->pStream == nullptr)
        return -1;
    // A size of 0 or less makes the stream unbuffered. The earlier buffer stays in the record
    // until a later resize or the closing frees it.
    if (nSize <= 0)
        return setvbuf(pPort->pStream, nullptr, _IONBF, 0);
    // The old buffer stays until the stream has taken the new one.
    char* pOld = pPort->pStreamBuffer;
    pPort->pStreamBuffer = static_cast<char*>(std::malloc(static_cast<size_t>(nSize)));
    const int nResult = setvbuf(pPort->pStream, pPort->pStreamBuffer, _IOFBF, static_cast<size_t>(nSize));
    std::free(pOld);
    return nResult;
}

long UTermios_BytesAvailable(UTermios_SerialPort* pPort)
{
    if (!IsOpen(pPort))
        return 0;
    int nCount = 0;
    if (ioctl(pPort->nFileDescriptor, FIONREAD, &nCount) == -1)
        return 0;
    return nCount;
}

long UTermios_ReadBytes(UTermios_SerialPort* pPort, void* pBuffer, long nCount, long nTimeoutMs)
{
    if (!IsOpen(pPort) || pBuffer == nullptr || nCount <= 0)
        return 0;
    auto* pBytes = static_cast<uint8_t*>(pBuffer);
    long nRead = 0;
    const int64_t nStart = NowMs();
    // The body runs once even with a time-out of 0, which is how MSerialX calls it: 10 asked and 4
    // waiting gives 4. With a time-out it repeats until the count is reached or the time is over.
    do
    {
        const ssize_t n = read(pPort->nFileDescriptor, pBytes + nRead, static_cast<size_t>(nCount - nRead));
        if (n > 0)
            nRead += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    } while (nRead < nCount && nTimeoutMs > 0 && NowMs() - nStart <= nTimeoutMs);
    return nRead;
}

long UTermios_WriteBytes(UTermios_SerialPort* pPort, const void* pBuffer, long nCount)
{
    if (!IsOpen(pPort))
        return -1;
    const auto* pBytes = static_cast<const uint8_t*>(pBuffer);
    long nWritten = 0;
    while (nWritten < nCount)
    {
        // A write may take only a part: if 60 of 100 bytes go, the next round starts at byte 60
        // with 40 left.
        const ssize_t n =
            write(pPort->nFileDescriptor, pBytes + nWritten, static_cast<size_t>(nCount - nWritten));
        if (n > 0)
        {
            nWritten += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The descriptor is non-blocking: a full output queue means sleeping until the line takes more
        // (a pseudo-terminal's drain returns at once, so draining would only spin).
        if (n < 0 && errno == EAGAIN && WaitUntilWritable(pPort->nFileDescriptor))
            continue;
        std::perror("UTermios_WriteBytes: write() error");
        return -1;
    }
    // Waits until the queued bytes have been sent, so a caller can count on them having left when
    // this returns.
    tcdrain(pPort->nFileDescriptor);
    return nWritten;
}

int UTermios_SetHWFlowControl(UTermios_SerialPort* pPort, bool bOn)
{
    if (!IsOpen(pPort))
        return -1;
    if (bOn)
        pPort->currentSettings.c_cflag |= CRTSCTS;
    else
        pPort->currentSettings.c_cflag &= ~CRTSCTS;
    return Apply(pPort);
}

int UTermios_SetSWFlowControl(UTermios_SerialPort* pPort, bool bOn)
{
    if (!IsOpen(pPort))
        return -1;
    // Switching off also clears IXANY, which switching on leaves as it was.
    if (bOn)
        pPort->currentSettings.c_iflag |= IXON | IXOFF;
    else
        pPort->currentSettings.c_iflag &= ~(IXON | IXOFF | IXANY);
    return Apply(pPort);
}

int UTermios_EnableParityChecking(UTermios_SerialPort* pPort, bool bOn)
{
    if (!IsOpen(pPort))
        return -1;
    if (bOn)
    {
        // INPCK turns on the check of incoming parity, and ISTRIP cuts each byte to seven bits, so
        // 0xC1 arrives as 0x41.
        pPort->currentSettings.c_iflag |= INPCK | ISTRIP;
        pPort->currentSettings.c_iflag &= ~IGNPAR;
    }
    else
    {
        pPort->currentSettings.c_iflag |= IGNPAR;
    }
    return Apply(pPort);
}

int UTermios_SetXONAndXOFF(UTermios_SerialPort* pPort, char cXON, char cXOFF)
{
    if (!IsOpen(pPort))
        return -1;
    // The driver acts on these two characters only while software flow control is on.
    pPort->currentSettings.c_cc[VSTART] = static_cast<cc_t>(cXON);
    pPort->currentSettings.c_cc[VSTOP] = static_cast<cc_t>(cXOFF);
    return Apply(pPort);
}

int UTermios_ToggleDTR(UTermios_SerialPort* pPort, unsigned int nSeconds)
{
    if (!IsOpen(pPort))
        return -1;
    // Speed B0 drops the modem control lines, DTR among them. It is set on a copy, so the record
    // keeps the real speed and applying it at the end raises the lines again.
    struct termios dropped = pPort->currentSettings;
    cfsetispeed(&dropped, B0);
    cfsetospeed(&dropped, B0);
    tcsetattr(pPort->nFileDescriptor, TCSANOW, &dropped);
    // Blocks the calling thread for the whole time.
    sleep(nSeconds);
    return Apply(pPort);
}

int UTermios_SendBreak(UTermios_SerialPort* pPort)
{
    if (!IsOpen(pPort))
        return -1;
    // With a duration of 0 the break lasts between a quarter and half a second.
    return tcsendbreak(pPort->nFileDescriptor, 0);
}

int UTermios_NoHang(UTermios_SerialPort* pPort)
{
    if (!IsOpen(pPort))
        return -1;
    // With CLOCAL set, losing the carrier signal does not hang up the line.
    pPort->currentSettings.c_cflag |= CLOCAL;
    return Apply(pPort);
}

int UTermios_SetHangOnClose(UTermios_SerialPort* pPort, bool bOn)
{
    if (!IsOpen(pPort))
        return -1;
    if (bOn)
        pPort->currentSettings.c_cflag |= HUPCL;
    else
        pPort->currentSettings.c_cflag &= ~HUPCL;
    return Apply(pPort);
}
