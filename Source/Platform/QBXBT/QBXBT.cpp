/*
 * Keeps serial links in a map from handle to SLink and runs one receiver thread for each open
 * link. Open takes a connected socket from the backend and starts the thread, which passes
 * received bytes to the link's data callback and reports a lost peer to the global error callback.
 * Writes go out on the caller's thread. CloseLink is the one place that stops a receiver and
 * closes its socket, reached from Close, Destroy and the shutdown function. gLinksMutex is held
 * only for map access, never while a thread is joined or a callback runs.
 */
#include "Platform/QBXBT/QBXBT.h"

#include "Platform/Base/GSystemLog.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int kReceivePollMs = 20;
constexpr size_t kReceiveChunk = 1024;

// One serial link: its socket once open, and the thread that hands what arrives to the data callback.
struct SLink
{
    std::string sAddress;
    int nSocket = -1;
    std::thread receiver;
    std::atomic<bool> bStop{false};
    // Held while the callback runs, so that removing it waits for a delivery in progress.
    std::mutex callbackMutex;
    QBX_BT_DataCallback pfData = nullptr;
    void* pUserData = nullptr;
};

std::atomic<bool> gInitialized{false};
std::atomic<QBX_BT_ErrorCallback> gErrorCallback{nullptr};
std::atomic<bool> gSynchronous{false};
std::mutex gLinksMutex;
std::map<QBX_BT_Handle, std::shared_ptr<SLink>> gLinks;
// Handles start at 1, which leaves 0 free for callers to mean no link; guarded by gLinksMutex like
// the map.
QBX_BT_Handle gNextHandle = 1;
std::mutex gPickerMutex;
QBX_BT_PickerHandler gPicker;

// The shared pointer keeps the link alive for the caller even if another thread erases it from the
// map meanwhile.
std::shared_ptr<SLink> FindLink(QBX_BT_Handle hLink)
{
    std::lock_guard<std::mutex> lock(gLinksMutex);
    const auto it = gLinks.find(hLink);
    return it == gLinks.end() ? nullptr : it->second;
}

// Runs on the link's own thread. The raw pointer stays valid because CloseLink joins the thread
// while its caller still holds a shared pointer.
void Receive(QBX_BT_Handle hLink, SLink* pLink)
{
    uint8_t buffer[kReceiveChunk];
    while (!pLink->bStop)
    {
        pollfd fd{pLink->nSocket, POLLIN, 0};
        const int nReady = poll(&fd, 1, kReceivePollMs);
        if (nReady == 0 || (nReady < 0 && errno == EINTR))
            continue;
        const ssize_t nRead = nReady < 0 ? -1 : recv(pLink->nSocket, buffer, sizeof buffer, 0);
        if (nRead < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (nRead <= 0)
        {
            // The peer went while the link was open: a lost link, reported once.
            if (!pLink->bStop)
                if (QBX_BT_ErrorCallback pfError = gErrorCallback.load())
                    pfError(hLink, kQBX_BT_LinkLost, "link lost");
            return;
        }
        std::lock_guard<std::mutex> lock(pLink->callbackMutex);
        if (pLink->pfData != nullptr)
            pLink->pfData(buffer, static_cast<uint64_t>(nRead), pLink->pUserData);
    }
}

bool CloseLink(SLink* pLink)
{
    if (pLink->nSocket < 0)
        return false;
    // The order matters: with bStop set first, the end of stream caused by shutdown is not
    // reported as a lost link. The socket is closed only after the join, so the receiver never
    // polls a descriptor number that the system has given to something else.
    pLink->bStop = true;
    shutdown(pLink->nSocket, SHUT_RDWR);
    if (pLink->receiver.joinable())
        pLink->receiver.join();
    close(pLink->nSocket);
    pLink->nSocket = -1;
    return true;
}
} // namespace

bool QBX_BT_InitializeWithExecutableFolderPath(const char* pResourceFolder)
{
    const bool bStarted = pResourceFolder != nullptr && *pResourceFolder != '\0';
    gInitialized = bStarted;
    return bStarted;
}

void QBX_BT_DeIntialize()
{
    std::map<QBX_BT_Handle, std::shared_ptr<SLink>> links;
    {
        std::lock_guard<std::mutex> lock(gLinksMutex);
        // The links leave the map under the lock but are closed after it: a receiver's callback
        // may call into the layer and need gLinksMutex, so joining it under the lock could
        // deadlock.
        links.swap(gLinks);
    }
    for (auto& [hLink, pLink] : links)
        CloseLink(pLink.get());
    gInitialized = false;
}

bool QBX_BT_IsInitialized()
{
    return gInitialized;
}

void QBX_BT_RegisterErrorCallback(QBX_BT_ErrorCallback pfCallback)
{
    gErrorCallback = pfCallback;
}

std::string QBX_BT_LocationFromAddress(const std::string& sAddress)
{
    std::string sUpper = sAddress;
    // For example "12-34-56-ab-cd-ef" ends up as ";12;000000;12:34:56:AB:CD:EF;(Bluetooth)".
    std::transform(sUpper.begin(), sUpper.end(), sUpper.begin(),
                   [](unsigned char c) { return c == '-' ? ':' : static_cast<char>(std::toupper(c)); });
    return ";12;000000;" + sUpper + ";(Bluetooth)";
}

std::string QBX_BT_AddressFromLocation(const std::string& sLocation)
{
    // Six two-digit hexadecimal fields separated by colons, anywhere in the text.
    constexpr size_t kLength = 17;
    // In ";12;000000;12:34:56:AB:CD:EF;(Bluetooth)" the window starting at index 11 is the first
    // to match. Adding kLength to i, rather than subtracting it from the size, avoids wrap-around
    // for texts under 17 characters.
    for (size_t i = 0; i + kLength <= sLocation.size(); ++i)
    {
        bool bMatch = true;
        for (size_t j = 0; j < kLength && bMatch; ++j)
        {
            const unsigned char c = static_cast<unsigned char>(sLocation[i + j]);
            bMatch = j % 3 == 2 ? c == ':' : std::isxdigit(c) != 0;
        }
        if (bMatch)
            return sLocation.substr(i, kLength);
    }
    return {};
}

bool QBX_BT_Create(const char* pLocation, QBX_BT_Handle* phLink)
{
    if (pLocation == nullptr || phLink == nullptr)
        return false;
    const std::string sAddress = QBX_BT_AddressFromLocation(pLocation);
    if (sAddress.empty())
        return false;
    auto pLink = std::make_shared<SLink>();
    pLink->sAddress = sAddress;
    std::lock_guard<std::mutex> lock(gLinksMutex);
    *phLink = gNextHandle++;
    gLinks[*phLink] = std::move(pLink);
    return true;
}

void QBX_BT_Destroy(QBX_BT_Handle hLink)
{
    std::shared_ptr<SLink> pLink;
    {
        std::lock_guard<std::mutex> lock(gLinksMutex);
        const auto it = gLinks.find(hLink);
        if (it == gLinks.end())
            return;
        pLink = it->second;
        gLinks.erase(it);
    }
    CloseLink(pLink.get());
}

void QBX_BT_RegisterDataCallback(QBX_BT_Handle hLink, QBX_BT_DataCallback pfCallback, void* pUserData)
{
    if (const std::shared_ptr<SLink> pLink = FindLink(hLink))
    {
        // Waits for a delivery in progress; the data callback must therefore not call this for its
        // own link, as its thread already holds the mutex.
        std::lock_guard<std::mutex> lock(pLink->callbackMutex);
        pLink->pfData = pfCallback;
        pLink->pUserData = pUserData;
    }
}

bool QBX_BT_Open(QBX_BT_Handle hLink)
{
    const std::shared_ptr<SLink> pLink = FindLink(hLink);
    if (pLink == nullptr)
        return false;
    // A lost link keeps its socket number until CloseLink runs, so it has to be closed before it
    // can be connected anew.
    if (pLink->nSocket >= 0)
        return true;
    pLink->nSocket = QBX_BT_GetBackend()->Connect(pLink->sAddress);
    if (pLink->nSocket < 0)
    {
        GSystemLog::Writef("*** Bluetooth link to %s could not be opened.", pLink->sAddress.c_str());
        return false;
    }
    // CloseLink leaves bStop set, so a reopened link must clear it before the thread starts or the
    // receiver would end at once.
    pLink->bStop = false;
    pLink->receiver = std::thread(Receive, hLink, pLink.get());
    return true;
}

bool QBX_BT_Close(QBX_BT_Handle hLink)
{
    const std::shared_ptr<SLink> pLink = FindLink(hLink);
    return pLink != nullptr && CloseLink(pLink.get());
}

int32_t QBX_BT_WriteBytes(QBX_BT_Handle hLink, const void* pBytes, uint32_t nLength, uint32_t nTimeoutMs)
{
    const std::shared_ptr<SLink> pLink = FindLink(hLink);
    if (pLink == nullptr || pLink->nSocket < 0 || (pBytes == nullptr && nLength > 0))
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    const auto* pNext = static_cast<const uint8_t*>(pBytes);
    uint32_t nLeft = nLength;
    while (nLeft > 0)
    {
        // One deadline covers all chunks: with 2000 ms allowed and 1500 used, the next poll waits
        // at most 500. Less than a whole millisecond left truncates to 0 and fails.
        const auto nWaitMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        pollfd fd{pLink->nSocket, POLLOUT, 0};
        if (nWaitMs <= 0 || poll(&fd, 1, static_cast<int>(nWaitMs)) <= 0)
            return -1;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE,
        // which by default ends the process. send may take only part of the bytes, so the loop
        // goes on with the rest.
        const ssize_t nSent = send(pLink->nSocket, pNext, nLeft, MSG_NOSIGNAL);
        if (nSent < 0 && errno == EINTR)
            continue;
        if (nSent <= 0)
            return -1;
        pNext += nSent;
        nLeft -= static_cast<uint32_t>(nSent);
    }
    return 0;
}

std::vector<QBX_BT_Device> QBX_BT_GetDevices(const char* pNamePrefix)
{
    const std::string sPrefix = pNamePrefix != nullptr ? pNamePrefix : "";
    std::vector<QBX_BT_Device> vDevices = QBX_BT_GetBackend()->Devices();
    // rfind with position 0 can match only at the start, so this is a prefix test; an empty prefix
    // keeps every device.
    vDevices.erase(std::remove_if(vDevices.begin(), vDevices.end(),
                                  [&sPrefix](const QBX_BT_Device& d)
                                  { return d.sName.rfind(sPrefix, 0) != 0; }),
                   vDevices.end());
    return vDevices;
}

void QBX_BT_CopyDeviceStrings(const QBX_BT_Device& device, std::string* pLocation, std::string* pDisplayName,
                              std::string* pRestartLocation)
{
    const std::string sLocation = QBX_BT_LocationFromAddress(device.sAddress);
    if (pLocation != nullptr)
        *pLocation = sLocation;
    if (pDisplayName != nullptr)
        *pDisplayName = device.sName;
    // The restart location carries the user's name of a device that has one.
    if (pRestartLocation != nullptr)
        *pRestartLocation = device.sUserName.empty() ? sLocation : device.sUserName;
}

void QBX_BT_SetPickerHandler(QBX_BT_PickerHandler handler)
{
    std::lock_guard<std::mutex> lock(gPickerMutex);
    gPicker = std::move(handler);
}

std::optional<QBX_BT_Device> QBX_BT_PerformManualSearch(const char* pNamePrefix)
{
    QBX_BT_PickerHandler picker;
    {
        std::lock_guard<std::mutex> lock(gPickerMutex);
        // Copied so that the handler runs unlocked; it may take as long as the user does, and may
        // call QBX_BT_SetPickerHandler itself.
        picker = gPicker;
    }
    if (!picker)
        return std::nullopt;
    const std::string sPrefix = pNamePrefix != nullptr ? pNamePrefix : "";
    return picker(sPrefix, QBX_BT_GetDevices(sPrefix.c_str()));
}

bool QBX_BT_DeviceInquiryEnabled()
{
    return QBX_BT_GetBackend()->InquiryEnabled();
}

bool QBX_BT_BluetoothAvailable(bool /*bAsk*/)
{
    return QBX_BT_GetBackend()->Available();
}

int32_t QBX_BT_Ctl(int32_t nCode, int32_t /*nValue*/)
{
    switch (nCode)
    {
    case kQBX_BT_CtlSynchronousOn:
        gSynchronous = true;
        return 0;
    case kQBX_BT_CtlSynchronousOff:
        gSynchronous = false;
        return 0;
    default:
        return -1;
    }
}
