// The unit's file system, clock, command lines and system version, through the file-transfer child device.
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXDate.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/GTrekpadFileProtocol.h"
#include "Handheld/ZIDITrekpadSource.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

namespace P = GTrekpadFileProtocol;

namespace
{
// Counted in bytes: ReadFirstLine cuts the line before it converts it from UTF-8.
constexpr size_t kLineCharacters = 256;
constexpr uint32_t kPollPauseMs = 10;
// However short the caller's time-out, a command line may run this long before polling gives up.
constexpr uint32_t kLongestCommandMs = 60000;
// One poll can bring at most 4096 bytes of output behind its header; longer output arrives over
// several polls.
constexpr size_t kPollReplyBytes = P::kPollHeaderBytes + 4096;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

bool StartsWith(const cppstring& sText, size_t nFrom, const cppstring& sPrefix)
{
    // An empty prefix matches nothing, otherwise a name that was never read would rewrite every
    // path. The size test comes first because compare throws when nFrom lies past the end.
    return !sPrefix.empty() && sText.size() >= nFrom + sPrefix.size() &&
           sText.compare(nFrom, sPrefix.size(), sPrefix) == 0;
}

void TraceRefused(const wchar_t* pOperation, const cppstring& sText)
{
    // A text that does not fit is refused before the unit is asked, so it is traced here and is
    // not treated as trouble with the connection.
    GUtils::Trace(cppstring(L"Refused in ") + pOperation + L", longer than its field: " + sText, __FILE__,
                  __func__, __LINE__);
}
} // namespace

cppstring ZIDITrekpadSource::ReplaceAbstractNames(const cppstring& sPath)
{
    if (sPath.empty())
        return sPath;
    // The names are compared from position 1, after the leading "/". If ksTrekpadData were "Pad",
    // ksRootFolderName "/r/" and ksData "d", then "/Pad/x.txt" would become "/r/d/x.txt".
    if (StartsWith(sPath, 1, ksTrekpadData))
        return ksRootFolderName + ksData + sPath.substr(1 + ksTrekpadData.size());
    if (StartsWith(sPath, 1, ksAbstractExternalDrivesName))
        return ksExternalDrivesFolder + ksExternalDrivesName +
               sPath.substr(1 + ksAbstractExternalDrivesName.size());
    // A path that begins with neither abstract name passes through unchanged, which lets the
    // methods here accept the unit's own paths too.
    return sPath;
}

bool ZIDITrekpadSource::LockFTL()
{
    GTrekpadDevice* pDevice = GetTrekpadDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No handheld device"))
        return false;
    // Each success needs one UnlockFTL. The lock must allow the same thread to take it again:
    // TPCreateFolder, for example, holds it while its attribute lookup locks once more.
    return pDevice->LockFTLDevice(1);
}

void ZIDITrekpadSource::UnlockFTL()
{
    if (GTrekpadDevice* pDevice = GetTrekpadDevice())
        pDevice->UnlockFTLDevice();
}

void ZIDITrekpadSource::Failed(const wchar_t* pOperation)
{
    // For requests that the unit did not carry out. The methods here call it after UnlockFTL, or
    // when they never got the lock.
    GUtils::Trace(cppstring(L"Problem in ") + pOperation + L" " + GetDescription(false), __FILE__, __func__,
                  __LINE__);
    HandleTroubleCommunicating();
}

int32_t ZIDITrekpadSource::FTLCommand(uint8_t nCmd, const uint8_t* pParams, size_t nParamBytes,
                                      uint8_t* pReply, int32_t* pReplyBytes, long nTimeoutMs)
{
    // Callers hold the lock. *pReplyBytes goes in as the size of pReply and comes back as the
    // number of bytes received, so it must be set again before each command.
    return HBIO_Device_SendCmdAndGetResponse(GetHBIOFTLDeviceHandle(), nCmd, pParams,
                                             static_cast<int32_t>(nParamBytes), pReply, pReplyBytes,
                                             static_cast<int32_t>(nTimeoutMs));
}

// -- Listings and attributes.

bool ZIDITrekpadSource::ListSingleTPFolderContents(const cppstring& sUnitPath,
                                                   std::vector<SFileFolderInfo>* pList)
{
    // Expects a path as the unit knows it; abstract names are replaced by the callers. *pList is
    // left alone unless the listing succeeds.
    if (m_PortRef.m_ePortType == kPortTypeNone || pList == nullptr)
        return false;
    // The path, padded with zeros, is followed by the offset of the wanted block; only the offset
    // changes from one request to the next.
    std::array<uint8_t, P::kPathBytes + P::kCountBytes> params = {};
    if (!P::PutText(sUnitPath, params.data(), P::kPathBytes))
    {
        TraceRefused(L"ListSingleTPFolderContents", sUnitPath);
        return false;
    }
    if (!LockFTL())
    {
        GUtils::Trace(L"Can't lock FTL device " + GetDescription(false), __FILE__, __func__, __LINE__);
        HandleTroubleCommunicating();
        return false;
    }
    // The bytes of all blocks are gathered and parsed once at the end, so an entry that is split
    // between two blocks is still read whole.
    std::vector<uint8_t> vBytes;
    std::vector<uint8_t> vReply(P::kCountBytes + P::kListingBlockBytes);
    bool bResult = true;
    for (uint32_t nBlock = 0;; ++nBlock)
    {
        // Ends a listing that would never finish. What has arrived is still parsed and the call
        // succeeds, as it does after a block without bytes.
        if (nBlock == P::kMaxListingBlocks)
        {
            GUtils::Trace(L"Listing of " + sUnitPath + L" cut after 4096 blocks", __FILE__, __func__,
                          __LINE__);
            break;
        }
        // Offsets count bytes, not blocks: block 0 asks from 0, block 2 from twice the block size.
        P::PutInt(static_cast<int32_t>(nBlock * P::kListingBlockBytes), params.data() + P::kPathBytes);
        auto nReply = static_cast<int32_t>(vReply.size());
        if (FTLCommand(P::kCmdListFolderBlock, params.data(), params.size(), vReply.data(), &nReply,
                       P::kListTimeoutMs) != 0 ||
            nReply < static_cast<int32_t>(P::kCountBytes))
        {
            bResult = false;
            break;
        }
        // nCount only tells whether to go on; how much is copied comes from the length of the
        // reply, so a wrong count cannot make the insert read stale buffer bytes.
        const int32_t nCount = P::GetInt(vReply.data());
        const auto nData = static_cast<size_t>(nReply) - P::kCountBytes;
        // Stored before nCount is tested, so that bytes delivered with the last block are kept.
        vBytes.insert(vBytes.end(), vReply.begin() + P::kCountBytes,
                      vReply.begin() + static_cast<std::ptrdiff_t>(P::kCountBytes + nData));
        if (nCount <= 0)
            break;
        // A unit that promises more and sends nothing would be asked for ever.
        if (nData == 0)
        {
            GUtils::Trace(L"Listing of " + sUnitPath + L" ended on a block without bytes", __FILE__, __func__,
                          __LINE__);
            break;
        }
    }
    if (bResult)
        P::ParseListing(vBytes, pList);
    UnlockFTL();
    return bResult;
}

bool ZIDITrekpadSource::TPListFolderContents(const cppstring& sPath, std::vector<SFileFolderInfo>* pList)
{
    if (!GUtils::AssertPreamble(pList != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return false;
    pList->clear();
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // "/" is no folder of the unit here but a made-up top level that shows the data folder and the
    // external drives.
    const cppstring sUnitPath = sPath == L"/" ? ksExternalDrivesFolder : ReplaceAbstractNames(sPath);
    if (!P::Fits(sUnitPath, P::kPathBytes))
    {
        TraceRefused(L"TPListFolderContents", sUnitPath);
        return false;
    }
    bool bResult = false;
    if (sPath == L"/")
    {
        // Added before the drives are asked for, so on "/" the list holds this entry even when the
        // call then fails.
        pList->push_back({ksTrekpadData, SFileFolderInfo::kAttributeTopLevel});
        std::vector<SFileFolderInfo> vDrives;
        bResult = ListSingleTPFolderContents(ksExternalDrivesFolder, &vDrives);
        // Only folders whose names begin with the drive name are shown, under their abstract name.
        // Were the two names "sd" and "Drive", the folder "sda1" would be listed as "Drivea1", and
        // ReplaceAbstractNames would turn "/Drivea1" back into the path of "sda1".
        for (const SFileFolderInfo& drive : vDrives)
            if ((drive.m_nAttributes & SFileFolderInfo::kAttributeFolder) != 0 &&
                (ksExternalDrivesName.empty() ||
                 drive.m_sName.compare(0, ksExternalDrivesName.size(), ksExternalDrivesName) == 0))
                pList->push_back(
                    {ksAbstractExternalDrivesName + drive.m_sName.substr(ksExternalDrivesName.size()),
                     SFileFolderInfo::kAttributeTopLevel});
    }
    else
        bResult = ListSingleTPFolderContents(sUnitPath, pList);
    if (!bResult)
        Failed(L"TPListFolderContents");
    return bResult;
}

uint8_t ZIDITrekpadSource::TPGetFileOrFolderAttributes(const cppstring& sPath)
{
    cppstring sUnitPath = ReplaceAbstractNames(sPath);
    // With the "/" left on, a folder path would have an empty last name and match nothing; "/" by
    // itself is kept.
    if (sUnitPath.size() > 1 && sUnitPath.back() == L'/')
        sUnitPath.pop_back();
    const cppstring sName = GTextUtils::GetFileNameAndExtension(sUnitPath);
    std::vector<SFileFolderInfo> vEntries;
    // The attributes come from listing the parent folder and searching it for the name, so each
    // lookup costs a full listing. The result 0 stands for an absent entry as well as for a
    // listing that failed.
    if (!ListSingleTPFolderContents(GTextUtils::GetFileFolder(sUnitPath), &vEntries))
        return 0;
    const auto entry = std::find_if(vEntries.begin(), vEntries.end(),
                                    [&](const SFileFolderInfo& info) { return info.m_sName == sName; });
    return entry != vEntries.end() ? entry->m_nAttributes : 0;
}

// -- Folders and deletion.

bool ZIDITrekpadSource::TPCreateFolder(const cppstring& sParentPath, const cppstring& sName)
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // One constant byte, then two fields of equal size: the parent at 1 and the new name at 1 +
    // kPathBytes.
    std::array<uint8_t, 1 + 2 * P::kPathBytes> params = {P::kUnitConstant};
    const cppstring sParent = ReplaceAbstractNames(sParentPath);
    // The joined path must fit as well, although the command sends its halves apart: later calls
    // on the new folder send it as a single field.
    if (!P::PutText(sParent, params.data() + 1, P::kPathBytes) ||
        !P::PutText(sName, params.data() + 1 + P::kPathBytes, P::kPathBytes) ||
        !P::Fits(ReplaceAbstractNames(sParentPath + sName), P::kPathBytes))
    {
        TraceRefused(L"TPCreateFolder", sParentPath + sName);
        return false;
    }
    if (!LockFTL())
    {
        Failed(L"TPCreateFolder");
        return false;
    }
    // An entry that is already there counts as success and no command is sent, so callers may ask
    // for a folder without checking first.
    bool bResult = TPGetFileOrFolderAttributes(sParentPath + sName) != 0;
    // If the lookup ran into trouble with the connection, its 0 says nothing about the folder, and
    // no further command is sent.
    if (!bResult && !m_bTroubleCommunicating.load())
        bResult = FTLCommand(P::kCmdCreateFolder, params.data(), params.size(), nullptr, nullptr,
                             P::kFileTimeoutMs) == 0;
    UnlockFTL();
    if (!bResult)
        Failed(L"TPCreateFolder");
    return bResult;
}

bool ZIDITrekpadSource::TPDeleteFolderOrFile(bool bFolder, const cppstring& sPath)
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // The first byte tells the unit whether the path is a folder (1) or a file (0); the path
    // follows it.
    std::array<uint8_t, 1 + P::kPathBytes> params = {static_cast<uint8_t>(bFolder ? 1 : 0)};
    if (!P::PutText(ReplaceAbstractNames(sPath), params.data() + 1, P::kPathBytes))
    {
        TraceRefused(L"TPDeleteFolderOrFile", sPath);
        return false;
    }
    if (!LockFTL())
    {
        Failed(L"TPDeleteFolderOrFile");
        return false;
    }
    // A path that is already gone counts as deleted. The trouble flag must be clear for that,
    // because a lookup on a lost connection also yields 0.
    bool bResult = TPGetFileOrFolderAttributes(sPath) == 0 && !m_bTroubleCommunicating.load();
    if (!bResult && !m_bTroubleCommunicating.load())
        bResult =
            FTLCommand(P::kCmdDelete, params.data(), params.size(), nullptr, nullptr, P::kFileTimeoutMs) == 0;
    UnlockFTL();
    if (!bResult)
        Failed(L"TPDeleteFolderOrFile");
    return bResult;
}

// -- Copies.

bool ZIDITrekpadSource::TPCopyFileToTrekpad(GFileRef* pLocalFile, const cppstring& sPath)
{
    if (m_PortRef.m_ePortType == kPortTypeNone || pLocalFile == nullptr)
        return false;
    const cppstring sUnitPath = ReplaceAbstractNames(sPath);
    // The path field is followed by two single bytes, the open mode and a constant.
    std::array<uint8_t, P::kPathBytes + 2> open = {};
    if (!P::PutText(sUnitPath, open.data(), P::kPathBytes))
    {
        TraceRefused(L"TPCopyFileToTrekpad", sUnitPath);
        return false;
    }
    open[P::kPathBytes] = P::kOpenForWriting;
    open[P::kPathBytes + 1] = P::kUnitConstant;
    if (!LockFTL())
    {
        Failed(L"TPCopyFileToTrekpad");
        return false;
    }
    // The local file is tested before the unit opens its own, so a missing file or a folder leaves
    // the unit's file as it was. The write and close commands carry no file name: they rely on
    // this open, which is why one lock covers the whole sequence.
    bool bResult =
        pLocalFile->OSIsFileExists() && !pLocalFile->OSIsFileDirectory() &&
        FTLCommand(P::kCmdOpenFile, open.data(), open.size(), nullptr, nullptr, P::kFileTimeoutMs) == 0;
    FILE* pFile = bResult ? GFileRef::OSfopenBinary(pLocalFile->GetFilePath(), false) : nullptr;
    if (pFile == nullptr)
        bResult = false;
    else
    {
        std::vector<uint8_t> vChunk(P::kCountBytes + P::kChunkBytes);
        for (;;)
        {
            // Each command sends the full buffer, whatever was read, so without the zeros a short
            // last chunk would carry leftovers of the chunk before it.
            std::fill(vChunk.begin(), vChunk.end(), 0);
            const size_t nRead = std::fread(vChunk.data() + P::kCountBytes, 1, P::kChunkBytes, pFile);
            // fread also returns a short count on an error, which the test below would otherwise
            // take for the end of the file.
            if (std::ferror(pFile) != 0)
            {
                bResult = false;
                break;
            }
            // Tells the unit how many of the chunk's bytes are data. A file 10 bytes longer than
            // one chunk goes as a full chunk and then one with the count 10.
            P::PutInt(static_cast<int32_t>(nRead), vChunk.data());
            if (FTLCommand(P::kCmdWriteChunk, vChunk.data(), vChunk.size(), nullptr, nullptr,
                           P::kFileTimeoutMs) != 0)
            {
                bResult = false;
                break;
            }
            // A file whose size is a multiple of the chunk ends with a chunk of 0 bytes.
            if (nRead < P::kChunkBytes)
                break;
        }
        std::fclose(pFile);
        // Sent after a failed chunk too, so the unit's file does not stay open; a close that fails
        // also fails the copy.
        if (FTLCommand(P::kCmdCloseFile, nullptr, 0, nullptr, nullptr, P::kFileTimeoutMs) != 0)
            bResult = false;
    }
    // Readable by all and never executable: the mode goes to the path itself, not through a command line.
    if (bResult)
    {
        wchar_t mode[8] = {};
        // The octal format turns 0644 into the text "644", the form chmod reads.
        std::swprintf(mode, 8, L"%o", static_cast<unsigned>(kCopiedFileMode));
        // The command runs on the unit, so it gets the unit path rather than the abstract one. Its
        // result does not change that of the copy, and its own locking nests inside the lock held
        // here.
        TPExecute(L"chmod", {mode, sUnitPath}, nullptr, nullptr, true, true, 1000);
    }
    UnlockFTL();
    if (!bResult)
        Failed(L"TPCopyFileToTrekpad");
    return bResult;
}

bool ZIDITrekpadSource::CopyFromUnit(const cppstring& sUnitPath, const cppstring& sLocalPath)
{
    std::array<uint8_t, P::kPathBytes + 2> open = {};
    // The result needs no test because TPCopyFileFromTrekpad has already checked that the path
    // fits; it also holds the lock for the whole copy.
    P::PutText(sUnitPath, open.data(), P::kPathBytes);
    open[P::kPathBytes] = P::kOpenForReading;
    open[P::kPathBytes + 1] = P::kUnitConstant;
    if (FTLCommand(P::kCmdOpenFile, open.data(), open.size(), nullptr, nullptr, P::kFileTimeoutMs) != 0)
        return false;
    // The local file changes only when the whole copy came: a new file beside it takes its place at the end.
    const cppstring sTemporary = GFileRef::OSMakeTemporaryFileBeside(sLocalPath);
    FILE* pFile = sTemporary.empty() ? nullptr : GFileRef::OSfopenBinary(sTemporary, true);
    if (pFile == nullptr)
    {
        if (!sTemporary.empty())
            GFileRef(sTemporary).OSDeleteFile();
        return false;
    }
    bool bResult = true;
    std::vector<uint8_t> vReply(P::kCountBytes + P::kChunkBytes);
    // Each request carries the same four zero bytes and no offset, so the chunks depend on the
    // unit going on from where the last read ended.
    const std::array<uint8_t, 4> params = {};
    for (;;)
    {
        auto nReply = static_cast<int32_t>(vReply.size());
        if (FTLCommand(P::kCmdReadChunk, params.data(), params.size(), vReply.data(), &nReply,
                       P::kFileTimeoutMs) != 0 ||
            nReply < static_cast<int32_t>(P::kCountBytes))
        {
            bResult = false;
            break;
        }
        const int32_t nCount = P::GetInt(vReply.data());
        // A count of 0 marks the end of the file and is the only way out of the loop that leaves
        // bResult true.
        if (nCount == 0)
            break;
        // Tested before the write, which would otherwise take bytes the unit never sent: a reply
        // with 100 data bytes and a count of 101 is refused.
        if (nCount < 0 || nCount > nReply - static_cast<int32_t>(P::kCountBytes))
        {
            GUtils::Trace(L"Read chunk of " + sUnitPath + L" counts more bytes than arrived", __FILE__,
                          __func__, __LINE__);
            bResult = false;
            break;
        }
        if (std::fwrite(vReply.data() + P::kCountBytes, 1, static_cast<size_t>(nCount), pFile) !=
            static_cast<size_t>(nCount))
        {
            bResult = false;
            break;
        }
    }
    // Buffered bytes may reach the disk only now, so a full disk can show up here after all writes
    // seemed to succeed.
    if (std::fclose(pFile) != 0)
        bResult = false;
    if (FTLCommand(P::kCmdCloseFile, nullptr, 0, nullptr, nullptr, P::kFileTimeoutMs) != 0)
        bResult = false;
    // With this argument, permissions reports a failure here instead of throwing past the deletion
    // of the temporary file below.
    std::error_code error;
    if (bResult)
    {
        // The new file was made for its owner alone; a copied document is readable by all.
        std::filesystem::permissions(GTextUtils::ConvertUTF16WideStringToUTF8String(sTemporary),
                                     static_cast<std::filesystem::perms>(kCopiedFileMode),
                                     std::filesystem::perm_options::replace, error);
        // The exchange is the last step and happens only when the mode was set as well; before it,
        // a failure leaves the old local file as it was.
        bResult = !error && GFileRef::OSReplaceFilesTogether({{sTemporary, sLocalPath}});
    }
    if (!bResult)
        GFileRef(sTemporary).OSDeleteFile();
    return bResult;
}

bool ZIDITrekpadSource::TPCopyFileFromTrekpad(const cppstring& sPath, GFileRef* pLocalFile, bool bQuiet)
{
    if (m_PortRef.m_ePortType == kPortTypeNone || pLocalFile == nullptr)
        return false;
    const cppstring sUnitPath = ReplaceAbstractNames(sPath);
    if (!P::Fits(sUnitPath, P::kPathBytes))
    {
        TraceRefused(L"TPCopyFileFromTrekpad", sUnitPath);
        return false;
    }
    if (!LockFTL())
    {
        // A quiet caller expects that the file may be missing, as TPGetUmbrellaVersion does with
        // its first path, so a failure must not count as trouble with the connection.
        if (!bQuiet)
            Failed(L"TPCopyFileFromTrekpad");
        return false;
    }
    const bool bResult = CopyFromUnit(sUnitPath, pLocalFile->GetFilePath());
    UnlockFTL();
    if (!bResult && !bQuiet)
        Failed(L"TPCopyFileFromTrekpad");
    return bResult;
}

// -- The clock.

bool ZIDITrekpadSource::TPSetTrekpadTime()
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // Both layouts below begin alike: the seconds at 0, one flag byte at 4, the zone offset at 5
    // and text from 9 on.
    std::array<uint8_t, P::kClockBytes> clock = {};
    const auto nSeconds = static_cast<uint32_t>(static_cast<int64_t>(QBXDate::OSGetCurrentEpochSeconds()));
    P::PutInt(static_cast<int32_t>(nSeconds), clock.data());
    bool bFits = true;
    if (m_SystemVersion > GVersion(L"1.3.0.0"))
    {
        clock[4] = 0;
        // The sign is turned round for this layout: an offset of 3600 seconds is sent as -3600.
        // The zone's ID takes the place of the two names, and the daylight byte stays 0.
        P::PutInt(-static_cast<int32_t>(QBXDate::OSGetCurrentTimezoneOffsetFromGMTSeconds(false)),
                  clock.data() + 5);
        bFits = P::PutText(QBXDate::OSGetCurrentTimezoneID(), clock.data() + 9, P::kClockZoneIDBytes);
    }
    else
    {
        bool bDaylight = false;
        int64_t nOffset = 0;
        cppstring sStandard;
        cppstring sDaylight;
        GTimeUtils::OSTimeInfo(&bDaylight, &nOffset, &sStandard, &sDaylight);
        // The older layout sends the daylight flag, the offset just as OSTimeInfo gives it and
        // both zone names, the second one 16 bytes after the first.
        clock[4] = bDaylight ? 1 : 0;
        P::PutInt(static_cast<int32_t>(nOffset), clock.data() + 5);
        bFits = P::PutText(sStandard, clock.data() + 9, P::kClockZoneNameBytes) &&
                P::PutText(sDaylight, clock.data() + 25, P::kClockZoneNameBytes);
    }
    // A zone text that is too long stops the whole command; the clock is not set with a part of
    // it.
    if (!bFits)
    {
        TraceRefused(L"TPSetTrekpadTime", QBXDate::OSGetCurrentTimezoneID());
        return false;
    }
    if (!LockFTL())
    {
        Failed(L"TPSetTrekpadTime");
        return false;
    }
    const bool bResult =
        FTLCommand(P::kCmdSetClock, clock.data(), clock.size(), nullptr, nullptr, P::kClockTimeoutMs) == 0;
    UnlockFTL();
    if (!bResult)
        Failed(L"TPSetTrekpadTime");
    return bResult;
}

// -- Command lines.

bool ZIDITrekpadSource::StartCommand(const cppstring& sProgram, const std::vector<cppstring>& vArguments,
                                     unsigned long nTimeoutMs, uint8_t* pHandle)
{
    // The program and its arguments travel in two fields of equal size. A false answer leaves
    // *pHandle unset and can also mean that the text did not fit, for example after TPExecute put
    // a folder in front of the name. The caller holds the lock.
    std::array<uint8_t, 2 * P::kPathBytes> params = {};
    if (!P::PutText(sProgram, params.data(), P::kPathBytes) ||
        !P::PutArguments(vArguments, params.data() + P::kPathBytes, P::kPathBytes))
        return false;
    uint8_t nHandle = 0;
    // The reply is the handle alone, in one byte; a reply without it counts as not started.
    int32_t nReply = 1;
    if (FTLCommand(P::kCmdStartCommand, params.data(), params.size(), &nHandle, &nReply,
                   static_cast<long>(nTimeoutMs)) != 0 ||
        nReply < 1)
        return false;
    *pHandle = nHandle;
    return true;
}

bool ZIDITrekpadSource::TPExecute(const cppstring& sCommand, const std::vector<cppstring>& vArguments,
                                  int* pExitStatus, cppstring* pOutput, bool bHandleTrouble, bool bSearchPath,
                                  unsigned long nTimeoutMs)
{
    // True means that the command started and was followed to its end, even with a non-zero exit
    // status, so callers test that as well. Output is appended to *pOutput, which DoBatteryCheck
    // uses to join two answers.
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // Filled only to learn whether the arguments fit, before the lock is taken; StartCommand
    // builds its own copy for sending.
    std::array<uint8_t, P::kPathBytes> argumentField = {};
    if (sCommand.empty() || !P::Fits(sCommand, P::kPathBytes) ||
        !P::PutArguments(vArguments, argumentField.data(), argumentField.size()))
    {
        TraceRefused(L"TPExecute", sCommand);
        return false;
    }
    if (!LockFTL())
    {
        GUtils::Trace(L"Problem in TPExecute " + GetDescription(false), __FILE__, __func__, __LINE__);
        if (bHandleTrouble)
            HandleTroubleCommunicating();
        return false;
    }
    uint8_t nHandle = 0;
    bool bStarted = StartCommand(sCommand, vArguments, nTimeoutMs, &nHandle);
    // The name is tried as given, then in two fixed folders: "chmod", "/bin/chmod",
    // "/usr/bin/chmod". The first start that works ends the search.
    if (!bStarted && bSearchPath)
        bStarted = StartCommand(L"/bin/" + sCommand, vArguments, nTimeoutMs, &nHandle) ||
                   StartCommand(L"/usr/bin/" + sCommand, vArguments, nTimeoutMs, &nHandle);
    // Asking the unit for its search path runs a command of its own, so it comes last. TPGetPath
    // passes false for bSearchPath, without which the two methods could call each other endlessly.
    if (!bStarted && bSearchPath)
        for (const cppstring& sFolder : TPGetPath())
            if ((bStarted = StartCommand(sFolder + sCommand, vArguments, nTimeoutMs, &nHandle)))
                break;
    bool bResult = bStarted;
    if (bStarted)
    {
        std::vector<uint8_t> vReply(kPollReplyBytes, 0);
        int nExitStatus = 0;
        // nTimeoutMs limits each single command and only raises the total: 1000 still allows 60000
        // ms of polling, 120000 allows 120000.
        const uint32_t nLongestMs = std::max(static_cast<uint32_t>(nTimeoutMs), kLongestCommandMs);
        const auto nStart = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
        for (;;)
        {
            auto nReply = static_cast<int32_t>(vReply.size());
            if (FTLCommand(P::kCmdPollCommand, &nHandle, 1, vReply.data(), &nReply,
                           static_cast<long>(nTimeoutMs)) != 0 ||
                nReply < static_cast<int32_t>(P::kPollHeaderBytes))
            {
                bResult = false;
                break;
            }
            // In the reply, byte 0 is the exit status, byte 1 is non-zero while the command runs,
            // and the count of output bytes starts at 2; the output follows the header.
            const int32_t nCount = P::GetInt(vReply.data() + 2);
            // Keeps the copy below within the bytes this reply really brought, as the buffer still
            // holds those of the poll before.
            if (nCount < 0 || nCount > nReply - static_cast<int32_t>(P::kPollHeaderBytes))
            {
                GUtils::Trace(L"Output of " + sCommand + L" counts more bytes than arrived", __FILE__,
                              __func__, __LINE__);
                bResult = false;
                break;
            }
            nExitStatus = vReply[0];
            // Each byte becomes one character without decoding, so only ASCII output reads as its
            // text.
            if (pOutput != nullptr)
                for (int32_t i = 0; i < nCount; ++i)
                    pOutput->push_back(
                        static_cast<wchar_t>(vReply[P::kPollHeaderBytes + static_cast<size_t>(i)]));
            GUtils::OSSleep(kPollPauseMs);
            // Tested after the output was stored, since the reply that reports the end can still
            // carry the last bytes.
            if (vReply[1] == 0)
                break;
            // The unsigned difference stays right when the 32-bit time stamp wraps: from
            // 4294967290 to 10 it gives 16.
            if (static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - nStart >= nLongestMs)
            {
                GUtils::Trace(L"Gave up polling " + sCommand + L", still running", __FILE__, __func__,
                              __LINE__);
                bResult = false;
                break;
            }
        }
        // Written whenever the command started, even if polling failed later; it is then the last
        // status seen, or 0. When nothing started, the caller's value stays as it was.
        if (pExitStatus != nullptr)
            *pExitStatus = nExitStatus;
        if (nExitStatus != 0)
            GUtils::Trace(L"Error from TPExecute: " + sCommand + L" = " +
                              GTextUtils::LongToCPPString(nExitStatus),
                          __FILE__, __func__, __LINE__);
    }
    UnlockFTL();
    if (!bResult)
    {
        GUtils::Trace(L"Problem in TPExecute " + GetDescription(false), __FILE__, __func__, __LINE__);
        if (bHandleTrouble)
            HandleTroubleCommunicating();
    }
    return bResult;
}

std::vector<cppstring> ZIDITrekpadSource::TPGetPath()
{
    cppstring sOutput;
    std::vector<cppstring> vFolders;
    // The full path and no search: this call serves the search itself, so it must not start
    // another. A failure gives an empty list, which simply ends the search in TPExecute.
    if (!TPExecute(L"/usr/bin/env", {}, nullptr, &sOutput, false, false, 1000))
        return vFolders;
    const size_t nAt = sOutput.find(L"PATH=");
    if (nAt == cppstring::npos)
        return vFolders;
    // Skips the five characters of "PATH=".
    const size_t nFrom = nAt + 5;
    const size_t nEnd = sOutput.find(L'\n', nFrom);
    const cppstring sPath = sOutput.substr(nFrom, nEnd == cppstring::npos ? cppstring::npos : nEnd - nFrom);
    size_t nStart = 0;
    // Cuts the text at the colons and gives each piece a closing "/", so that TPExecute can put
    // the command's name straight behind it: "/bin:/usr/sbin/" gives "/bin/" and "/usr/sbin/".
    for (;;)
    {
        const size_t nColon = sPath.find(L':', nStart);
        cppstring sPiece =
            sPath.substr(nStart, nColon == cppstring::npos ? cppstring::npos : nColon - nStart);
        // Nothing after the last colon ends the list, while an empty piece between two colons is
        // kept and becomes "/".
        if (nColon == cppstring::npos && sPiece.empty())
            break;
        if (sPiece.empty() || sPiece.back() != L'/')
            sPiece += L'/';
        vFolders.push_back(sPiece);
        if (nColon == cppstring::npos)
            break;
        nStart = nColon + 1;
    }
    return vFolders;
}

// -- The system version.

bool ZIDITrekpadSource::ReadFirstLine(const cppstring& sLocalPath, bool bSkipEmpty, cppstring* pLine)
{
    std::ifstream in(GTextUtils::ConvertUTF16WideStringToUTF8String(sLocalPath));
    // The only case that answers false. A file without a suitable line gives true and an empty
    // text, so the caller must test for that too.
    if (!in)
        return false;
    pLine->clear();
    std::string sLine;
    while (std::getline(in, sLine))
    {
        if (sLine.size() > kLineCharacters)
            sLine.resize(kLineCharacters);
        // With bSkipEmpty the search goes on to the first line that has text; without it the very
        // first line counts, empty or not.
        if (!bSkipEmpty || !sLine.empty())
        {
            *pLine = GTextUtils::ConvertUTF8StringToUTF16WideString(sLine);
            return true;
        }
    }
    return true;
}

bool ZIDITrekpadSource::TPGetUmbrellaVersion(GVersion* pVersion)
{
    if (!GUtils::AssertPreamble(pVersion != nullptr, __FILE__, __func__, __LINE__, L"No version"))
        return false;
    // The default is stored first and also serves as a mark: as long as *pVersion equals it, no
    // better version was found.
    const GVersion defaultVersion(Text(L"IDSX_HBI_UMBRELLA_VERSION_DEFAULT"));
    *pVersion = defaultVersion;
    const cppstring sFolder = GUtils::OSGetApplicationTemporaryFolder();
    const cppstring sLocal = sFolder + L"tmp_vers_file.txt";
    GUtils::Trace(L"TP version file: " + sLocal, __FILE__, __func__, __LINE__);
    GFileRef local(sLocal);
    bool bResult = false;
    if (!TPCopyFileFromTrekpad(Text(L"IDSX_HBI_UMBRELLA_VERSION_PATH"), &local, true))
        GUtils::Trace(L"*** Couldn't open /etc/update-log file. Will try /etc/version instead.", __FILE__,
                      __func__, __LINE__);
    else
    {
        cppstring sLine;
        if (!ReadFirstLine(sLocal, true, &sLine))
            GUtils::Trace(L"*** Couldn't open TP version file: " + sLocal, __FILE__, __func__, __LINE__);
        else if (sLine.empty())
            GUtils::Trace(L"*** got empty TP version file: " + sLocal, __FILE__, __func__, __LINE__);
        else if (sLine.find(L' ') == cppstring::npos)
            GUtils::Trace(L"*** got bad format TP version file: " + sLocal, __FILE__, __func__, __LINE__);
        else
        {
            // Keeps what stands before the first space: "1.2.3 abc" gives "1.2.3".
            pVersion->SetString(sLine.substr(0, sLine.find(L' ')));
            bResult = true;
        }
    }
    // The second file is asked only while the version is still the default, which is also the case
    // when the first file named just that version.
    if (!(*pVersion == defaultVersion))
        return bResult;
    const cppstring sLocal2 = sFolder + L"tmp_vers_file2.txt";
    GUtils::Trace(L"TP version file: " + sLocal2, __FILE__, __func__, __LINE__);
    GFileRef local2(sLocal2);
    if (!TPCopyFileFromTrekpad(Text(L"IDSX_HBI_UMBRELLA_VERSION_PATH2"), &local2, true))
    {
        GUtils::Trace(L"*** Couldn't open /etc/version file.", __FILE__, __func__, __LINE__);
        return false;
    }
    cppstring sLine;
    if (!ReadFirstLine(sLocal2, false, &sLine))
        return bResult;
    int64_t nBuild = 0;
    const size_t nHash = sLine.find(L'#');
    // Reads the digits right after the first "#": "abc #123 x" gives 123, and a line without "#"
    // leaves 0. The limit stops the loop after at most ten significant digits, far inside 64 bits.
    if (nHash != cppstring::npos)
        for (size_t i = nHash + 1;
             i < sLine.size() && sLine[i] >= L'0' && sLine[i] <= L'9' && nBuild < 1000000000; ++i)
            nBuild = nBuild * 10 + (sLine[i] - L'0');
    // This file tells only on which side of a limit the build lies: above it the version from the
    // setting is used, otherwise the default stays. Either way the version counts as read.
    if (nBuild > GTextUtils::CPPStringToLong(Text(L"IDSX_HBI_UMBRELLA_VERSION_1_0_BUILD_NUMBER_MAX")))
        pVersion->SetString(Text(L"IDSX_HBI_UMBRELLA_VERSION_1_0_NEXT_VERSION_HIGHER"));
    return true;
}
