/*
 * Answers file and program commands with real files in a temporary folder. Command takes the
 * mutex, records the request, applies a refusal fault and passes the rest to Answer, which checks
 * parameter lengths and does the file work or hands over to List, Start or Poll. File paths go
 * through HostPath, which places them under the root. A program runs to its end inside Start, and
 * Poll then gives out its stored output in pieces. The open, read, write and close commands share
 * one open file.
 */
#include "Support/Simulated/GSimulatedHandheldFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int32_t kFailure = -1;
constexpr size_t kPathBytes = 256;
constexpr size_t kBlockBytes = 4096;
// The output a poll hands over at most.
constexpr size_t kOutputBytes = 4096;

// A field without a zero byte is taken whole, so nothing past its width is read.
std::string Field(const uint8_t* p, size_t nWidth)
{
    const void* pZero = std::memchr(p, 0, nWidth);
    const size_t n = pZero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(pZero) - p) : nWidth;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Splits zero-ended strings until an empty one or the field's end. For 644, zero, /media/a, zero,
// zero the index goes 0, 4, 13 and stops there with two arguments, so an empty argument cannot be
// passed.
std::vector<std::string> ArgumentList(const uint8_t* p, size_t nWidth)
{
    std::vector<std::string> vArguments;
    size_t i = 0;
    while (i < nWidth && p[i] != 0)
    {
        const std::string s = Field(p + i, nWidth - i);
        vArguments.push_back(s);
        i += s.size() + 1;
    }
    return vArguments;
}

// Lowest byte first whatever the host's order: 300 becomes 2C 01 00 00.
void PutInt(int32_t nValue, std::vector<uint8_t>* pBytes)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int i = 0; i < 4; ++i)
        pBytes->push_back(static_cast<uint8_t>(nBits >> (8 * i)));
}

int32_t GetInt(const uint8_t* p)
{
    uint32_t nBits = 0;
    for (int i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(nBits);
}

std::string StripTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}
} // namespace

GSimulatedHandheldFiles::GSimulatedHandheldFiles()
{
    // An unset or relative TMPDIR gives way to /tmp. mkdtemp writes the final name into its
    // argument, hence the writable copy. If it fails, m_sRoot stays empty and HostPath refuses
    // each path.
    const char* pTemp = std::getenv("TMPDIR");
    std::string sTemplate =
        std::string(pTemp != nullptr && pTemp[0] == '/' ? pTemp : "/tmp") + "/handheld-unit-XXXXXX";
    std::vector<char> vTemplate(sTemplate.begin(), sTemplate.end());
    vTemplate.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(vTemplate.data()) != nullptr)
        m_sRoot = vTemplate.data();
    // Every unit has the folders of its external drives, its system files and its user's home.
    MakeFolder("/media");
    MakeFolder("/etc");
    MakeFolder("/home/unit");
    const auto chmodProgram = [this](const std::vector<std::string>& vArguments, std::string*)
    {
        // strtol would accept a sign or stop quietly at a bad digit, so only octal digits pass:
        // 644 is taken, 698 and u+x return 1.
        if (vArguments.size() != 2 || vArguments[0].empty() ||
            vArguments[0].find_first_not_of("01234567") != std::string::npos)
            return 1;
        const std::string sPath = HostPath(vArguments[1]);
        if (sPath.empty())
            return 1;
        return ::chmod(sPath.c_str(), static_cast<mode_t>(std::strtol(vArguments[0].c_str(), nullptr, 8))) ==
                       0
                   ? 0
                   : 1;
    };
    m_Programs["/bin/chmod"] = chmodProgram;
    m_Programs["/bin/rm"] = [this](const std::vector<std::string>& vArguments, std::string*)
    {
        if (vArguments.size() != 1)
            return 1;
        const std::string sPath = HostPath(vArguments[0]);
        return !sPath.empty() && ::unlink(sPath.c_str()) == 0 ? 0 : 1;
    };
    m_Programs["/usr/bin/env"] = [](const std::vector<std::string>&, std::string* pOutput)
    {
        *pOutput = "HOME=/home/unit\nPATH=/usr/local/bin:/usr/bin:/bin\nLANG=C\n";
        return 0;
    };
}

GSimulatedHandheldFiles::~GSimulatedHandheldFiles()
{
    // The file is closed before its folder goes, and the error_code form keeps a file-system error
    // from throwing in the destructor.
    if (m_pOpenFile != nullptr)
        std::fclose(m_pOpenFile);
    std::error_code error;
    if (!m_sRoot.empty())
        std::filesystem::remove_all(m_sRoot, error);
}

// Only a part that is exactly two dots is refused: /media/a..b passes, /media/../etc gives an
// empty string. It takes no lock, as m_sRoot is set only in the constructor, so programs and
// command handlers can call it while m_Mutex is held.
std::string GSimulatedHandheldFiles::HostPath(const std::string& sUnitPath) const
{
    if (m_sRoot.empty() || sUnitPath.empty() || sUnitPath.front() != '/')
        return {};
    std::stringstream parts(sUnitPath);
    std::string sPart;
    while (std::getline(parts, sPart, '/'))
        if (sPart == "..")
            return {};
    return m_sRoot + sUnitPath;
}

bool GSimulatedHandheldFiles::MakeFolder(const std::string& sUnitPath)
{
    const std::string sPath = HostPath(sUnitPath);
    std::error_code error;
    // create_directories returns false without an error when the folder already exists, so the
    // error decides and a repeated call succeeds.
    return !sPath.empty() && (std::filesystem::create_directories(sPath, error) || !error);
}

bool GSimulatedHandheldFiles::WriteFile(const std::string& sUnitPath, const std::string& sBytes)
{
    const std::string sPath = HostPath(sUnitPath);
    if (sPath.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(sPath).parent_path(), error);
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    return static_cast<bool>(out);
}

bool GSimulatedHandheldFiles::ReadFile(const std::string& sUnitPath, std::string* pBytes) const
{
    std::ifstream in(HostPath(sUnitPath), std::ios::binary);
    if (!in)
        return false;
    // Inserting an empty file sets this stream's failbit, which is not consulted, so an empty file
    // still gives true and an empty string.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *pBytes = bytes.str();
    return true;
}

int32_t GSimulatedHandheldFiles::Mode(const std::string& sUnitPath) const
{
    struct stat info = {};
    const std::string sPath = HostPath(sUnitPath);
    // lstat describes a link itself, not its target. The mask drops the file type and keeps the
    // permission, set-ID and sticky bits.
    if (sPath.empty() || ::lstat(sPath.c_str(), &info) != 0)
        return -1;
    return static_cast<int32_t>(info.st_mode & 07777);
}

bool GSimulatedHandheldFiles::Exists(const std::string& sUnitPath) const
{
    struct stat info = {};
    const std::string sPath = HostPath(sUnitPath);
    return !sPath.empty() && ::lstat(sPath.c_str(), &info) == 0;
}

// Replaces a program already at the path. Start calls programs with m_Mutex held, so a program
// must not call a method that takes the lock, such as Runs or SetFault.
void GSimulatedHandheldFiles::AddProgram(const std::string& sPath, Program program)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Programs[sPath] = std::move(program);
}

void GSimulatedHandheldFiles::SetFault(EFault eFault, uint8_t nCmd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_eFault = eFault;
    m_nFaultCmd = nCmd;
}

void GSimulatedHandheldFiles::SetAttributes(const std::string& sUnitPath, uint8_t nAttributes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // ListingBytes looks entries up by host path, so the key is one too. A trailing slash in the
    // unit path would match no entry.
    m_AttributeOverrides[HostPath(sUnitPath)] = nAttributes;
}

std::vector<std::vector<uint8_t>> GSimulatedHandheldFiles::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

std::vector<uint8_t> GSimulatedHandheldFiles::CommandCodes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint8_t> vCodes;
    for (const auto& vCommand : m_vCommands)
        vCodes.push_back(vCommand.front());
    return vCodes;
}

void GSimulatedHandheldFiles::ClearCommands()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCommands.clear();
    m_vRuns.clear();
}

std::vector<std::vector<uint8_t>> GSimulatedHandheldFiles::Clocks() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vClocks;
}

std::vector<std::vector<std::string>> GSimulatedHandheldFiles::Runs() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vRuns;
}

int32_t GSimulatedHandheldFiles::IsRemoteCollectionActive(bool* pActive)
{
    *pActive = false;
    return 0;
}

int32_t GSimulatedHandheldFiles::Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                                         std::vector<uint8_t>* pReply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint8_t> vCommand{nCmd};
    if (nParamBytes > 0)
        vCommand.insert(vCommand.end(), pParams, pParams + nParamBytes);
    // Recording comes before the fault check and the dispatch, so refused and unknown commands
    // show up in Commands as well.
    m_vCommands.push_back(std::move(vCommand));
    pReply->clear();
    if (m_eFault == kFaultFailCommand && (m_nFaultCmd == 0 || m_nFaultCmd == nCmd))
        return kFailure;
    return Answer(nCmd, pParams, nParamBytes, pReply);
}

// Builds the whole listing as records of an attribute byte, the name and a zero. A folder with one
// file named a gives 10 bytes: 3 for the dot entry, 4 for the double dot, 3 for the file.
std::vector<uint8_t> GSimulatedHandheldFiles::ListingBytes(const std::string& sHostPath) const
{
    std::vector<std::pair<std::string, uint8_t>> vEntries{{".", 0x74}, {"..", 0x74}};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sHostPath, error))
    {
        const auto status = entry.symlink_status(error);
        const uint8_t nAttributes = std::filesystem::is_directory(status)      ? 0x74
                                    : std::filesystem::is_regular_file(status) ? 0x32
                                                                               : 0x10;
        const auto overridden = m_AttributeOverrides.find(entry.path().string());
        vEntries.emplace_back(entry.path().filename().string(),
                              overridden != m_AttributeOverrides.end() ? overridden->second : nAttributes);
    }
    // The iterator's order is unspecified and List rebuilds these bytes for each block, so sorting
    // keeps an offset at the same record between calls. The two dot entries stay in front.
    std::sort(vEntries.begin() + 2, vEntries.end());
    std::vector<uint8_t> vBytes;
    for (const auto& [sName, nAttributes] : vEntries)
    {
        vBytes.push_back(nAttributes);
        vBytes.insert(vBytes.end(), sName.begin(), sName.end());
        vBytes.push_back(0);
    }
    return vBytes;
}

int32_t GSimulatedHandheldFiles::List(const uint8_t* pParams, std::vector<uint8_t>* pReply)
{
    const std::string sPath = HostPath(StripTrailingSlash(Field(pParams, kPathBytes)));
    if (sPath.empty() || !std::filesystem::is_directory(sPath))
        return kFailure;
    const std::vector<uint8_t> vBytes = ListingBytes(sPath);
    auto nOffset = static_cast<size_t>(static_cast<uint32_t>(GetInt(pParams + kPathBytes)));
    if (m_eFault == kFaultEndlessListing)
        nOffset = 0;
    const size_t nEnd = nOffset < vBytes.size() ? std::min(vBytes.size(), nOffset + kBlockBytes) : nOffset;
    // Counts the bytes left from the offset, this block included. With 5000 bytes, offset 0 gives
    // count 5000 and 4096 bytes of data, offset 4096 gives 904 and 904, and offset 5000 gives 0
    // and none.
    int32_t nCount = nOffset < vBytes.size() ? static_cast<int32_t>(vBytes.size() - nOffset) : 0;
    if (m_eFault == kFaultEmptyMoreBlocks && nOffset > 0)
    {
        PutInt(1, pReply);
        return 0;
    }
    PutInt(m_eFault == kFaultEndlessListing ? 1 : nCount, pReply);
    if (nOffset < vBytes.size())
        pReply->insert(pReply->end(), vBytes.begin() + static_cast<std::ptrdiff_t>(nOffset),
                       vBytes.begin() + static_cast<std::ptrdiff_t>(nEnd));
    return 0;
}

int32_t GSimulatedHandheldFiles::Start(const uint8_t* pParams, std::vector<uint8_t>* pReply)
{
    const std::string sProgram = Field(pParams, kPathBytes);
    const std::vector<std::string> vArguments = ArgumentList(pParams + kPathBytes, kPathBytes);
    const auto program = m_Programs.find(sProgram);
    if (program == m_Programs.end())
        return kFailure;
    std::vector<std::string> vRun{sProgram};
    vRun.insert(vRun.end(), vArguments.begin(), vArguments.end());
    m_vRuns.push_back(vRun);
    SProcess process;
    process.nExitStatus = program->second(vArguments, &process.sOutput);
    const uint8_t nHandle = m_nNextHandle++;
    m_Processes[nHandle] = process;
    pReply->push_back(nHandle);
    return 0;
}

// Replies with the exit status, a running flag, a count and the next output. For 5000 bytes of
// output the first poll gives 4096 and running 1, the second 904 and running 0, and a third fails
// because the entry is gone.
int32_t GSimulatedHandheldFiles::Poll(uint8_t nHandle, std::vector<uint8_t>* pReply)
{
    const auto found = m_Processes.find(nHandle);
    if (found == m_Processes.end())
        return kFailure;
    SProcess& process = found->second;
    const size_t n = std::min(kOutputBytes, process.sOutput.size() - process.nDelivered);
    const bool bRunning = m_eFault == kFaultNeverEnds || process.nDelivered + n < process.sOutput.size();
    pReply->push_back(static_cast<uint8_t>(process.nExitStatus));
    pReply->push_back(bRunning ? 1 : 0);
    PutInt(static_cast<int32_t>(m_eFault == kFaultCountBeyondData ? n + 10 : n), pReply);
    pReply->insert(pReply->end(), process.sOutput.begin() + static_cast<std::ptrdiff_t>(process.nDelivered),
                   process.sOutput.begin() + static_cast<std::ptrdiff_t>(process.nDelivered + n));
    process.nDelivered += n;
    // Under kFaultNeverEnds the entry stays, and polls give a count of 0 once the output is used
    // up. process refers into the entry, so it must not be used after the erase.
    if (!bRunning)
        m_Processes.erase(found);
    return 0;
}

int32_t GSimulatedHandheldFiles::Answer(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                                        std::vector<uint8_t>* pReply)
{
    switch (nCmd)
    {
    case 164:
        return nParamBytes == kPathBytes + 4 ? List(pParams, pReply) : kFailure;
    case 165:
    {
        if (nParamBytes != kPathBytes + 2 || pParams[kPathBytes + 1] != 0x70)
            return kFailure;
        const std::string sPath = HostPath(Field(pParams, kPathBytes));
        const uint8_t nMode = pParams[kPathBytes];
        if (sPath.empty() || (nMode != 1 && nMode != 2))
            return kFailure;
        // The earlier file is closed only once the parameters have passed, so a malformed request
        // leaves it open. The pointer is then reassigned even when opening fails, so it does not
        // keep a closed file.
        if (m_pOpenFile != nullptr)
            std::fclose(m_pOpenFile);
        // A new file is its owner's alone until something changes its mode.
        const int fd = nMode == 1 ? ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC)
                                  : ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        m_pOpenFile = fd >= 0 ? ::fdopen(fd, nMode == 1 ? "rb" : "wb") : nullptr;
        // fdopen takes over the descriptor only when it succeeds, so a failure leaves it to be
        // closed here.
        if (m_pOpenFile == nullptr && fd >= 0)
            ::close(fd);
        return m_pOpenFile != nullptr ? 0 : kFailure;
    }
    case 166:
    {
        if (nParamBytes != 4 || m_pOpenFile == nullptr)
            return kFailure;
        uint8_t buffer[kBlockBytes];
        const size_t n = std::fread(buffer, 1, sizeof buffer, m_pOpenFile);
        PutInt(static_cast<int32_t>(m_eFault == kFaultCountBeyondData && n > 0 ? n + 10 : n), pReply);
        pReply->insert(pReply->end(), buffer, buffer + n);
        return 0;
    }
    case 167:
    {
        if (nParamBytes != kBlockBytes + 4 || m_pOpenFile == nullptr)
            return kFailure;
        // The block has a fixed size and this count says how much is used: 100 writes the first
        // 100 bytes and ignores the other 3996. The check keeps fwrite inside the block.
        const int32_t n = GetInt(pParams);
        if (n < 0 || n > static_cast<int32_t>(kBlockBytes))
            return kFailure;
        return std::fwrite(pParams + 4, 1, static_cast<size_t>(n), m_pOpenFile) == static_cast<size_t>(n)
                   ? 0
                   : kFailure;
    }
    case 168:
    {
        if (m_pOpenFile == nullptr)
            return kFailure;
        // Closing flushes buffered writes, so a late write error appears here. The stream is gone
        // even on failure, so the pointer is cleared either way and a second close fails.
        const int nClosed = std::fclose(m_pOpenFile);
        m_pOpenFile = nullptr;
        return nClosed == 0 ? 0 : kFailure;
    }
    case 169:
    {
        if (nParamBytes != kPathBytes + 1)
            return kFailure;
        const std::string sPath = HostPath(StripTrailingSlash(Field(pParams + 1, kPathBytes)));
        // A path of slashes alone strips down to one, which HostPath turns into the root plus a
        // slash; deleting that is refused.
        if (sPath.empty() || sPath == m_sRoot + "/")
            return kFailure;
        std::error_code error;
        // remove_all returns 0 when nothing was there, and its value on error is above 0, so
        // success needs both halves of the test.
        if (pParams[0] == 1)
            return std::filesystem::remove_all(sPath, error) > 0 && !error ? 0 : kFailure;
        return ::unlink(sPath.c_str()) == 0 ? 0 : kFailure;
    }
    case 170:
    {
        if (nParamBytes != 2 * kPathBytes + 1 || pParams[0] != 0x70)
            return kFailure;
        // The name is joined on after HostPath has checked the parent, so it must be a single
        // plain part.
        const std::string sName = StripTrailingSlash(Field(pParams + 1 + kPathBytes, kPathBytes));
        if (sName.empty() || sName.find('/') != std::string::npos || sName == "." || sName == "..")
            return kFailure;
        const std::string sParent = HostPath(Field(pParams + 1, kPathBytes));
        if (sParent.empty())
            return kFailure;
        // mkdir makes one level only: the parent must exist, and a folder already there is a
        // failure.
        return ::mkdir((StripTrailingSlash(sParent) + "/" + sName).c_str(), 0755) == 0 ? 0 : kFailure;
    }
    case 176:
        if (nParamBytes != 41)
            return kFailure;
        m_vClocks.emplace_back(pParams, pParams + nParamBytes);
        return 0;
    case 177:
        return nParamBytes == 2 * kPathBytes ? Start(pParams, pReply) : kFailure;
    case 178:
        return nParamBytes == 1 ? Poll(pParams[0], pReply) : kFailure;
    default:
        return kFailure;
    }
}
