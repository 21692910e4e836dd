/*
 * Builds a data server with a temporary web root and a small tree of nodes, and offers a curl
 * client to query it over loopback. SetUp writes the files and sets the data folder variable
 * before it creates the server, then hangs status, columns, info and control nodes under the root.
 * Starting is a separate step, so a test can still change the server or the registration log
 * first. The registrar records services in a mutex-guarded log shared with the fixture. TearDown
 * drops the server first and then empties the shared queue and the messenger.
 */
#include "DataServer/DataServerHTTPFixture.h"

#include "Base/QBXAsyncQueue.h"
#include "DataServer/Property/QBXRealArray.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/RSTNode.h"
#include "Objects/GMessenger.h"

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{
void WriteFile(const std::string& sPath, const std::string& sText)
{
    // The temporary stream is closed at the end of this statement, so the file is complete on
    // return. A failed open goes unreported, so the folder has to exist already.
    std::ofstream(sPath, std::ios::binary) << sText;
}

// A body may arrive in several pieces, so each one is appended. Returning anything but the full
// byte count would make curl abort the transfer. pUser must be the std::string given as
// CURLOPT_WRITEDATA.
size_t Collect(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    static_cast<std::string*>(pUser)->append(pData, nSize * nCount);
    return nSize * nCount;
}

// curl calls this once per header line, the status line included. Line ends are cut off and the
// blank line that closes the headers is not stored, but the returned count is still the uncut one
// that curl expects.
size_t CollectHeader(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    std::string sLine(pData, nSize * nCount);
    while (!sLine.empty() && (sLine.back() == '\n' || sLine.back() == '\r'))
        sLine.pop_back();
    if (!sLine.empty())
        static_cast<std::vector<std::string>*>(pUser)->push_back(sLine);
    return nSize * nCount;
}
} // namespace

// The compared length includes the colon, so Content does not match Content-Type. The match is
// case-sensitive, the first hit wins, and the space after the colon stays in the result. A missing
// header and an empty one both give an empty string.
std::string SCurlReply::Header(const std::string& sName) const
{
    for (const std::string& sLine : m_vHeaderLines)
        if (sLine.compare(0, sName.size() + 1, sName + ":") == 0)
            return sLine.substr(sName.size() + 1);
    return std::string();
}

SCurlReply CurlRequest(uint16_t nPort, const std::string& sPath, const std::string& sMethod,
                       const std::vector<std::string>& vHeaders, const std::string& sBody)
{
    // A function-local static runs the global set-up once, on the first request, and keeps its
    // result. If it failed, each request returns an unfilled reply.
    static const bool bInitialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    SCurlReply reply;
    if (!bInitialised)
        return reply;
    CURL* pCurl = curl_easy_init();
    const std::string sURL = "http://127.0.0.1:" + std::to_string(nPort) + sPath;
    curl_easy_setopt(pCurl, CURLOPT_URL, sURL.c_str());
    // Keeps curl from using signals for its timeouts, which does not go well with a process that
    // runs several threads.
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_TIMEOUT, 40L);
    curl_easy_setopt(pCurl, CURLOPT_PROXY, "");
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &reply.m_sBody);
    curl_easy_setopt(pCurl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(pCurl, CURLOPT_HEADERDATA, &reply.m_vHeaderLines);
    // HEAD needs its own option: set as a mere custom method, curl would go on waiting for a body
    // that does not come.
    if (sMethod == "HEAD")
        curl_easy_setopt(pCurl, CURLOPT_NOBODY, 1L);
    else if (sMethod == "POST")
    {
        // curl does not copy this buffer, so sBody has to live until the transfer is over. The
        // explicit size lets a body with zero bytes in it go out whole.
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDS, sBody.c_str());
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDSIZE, static_cast<long>(sBody.size()));
    }
    else if (sMethod != "GET")
        curl_easy_setopt(pCurl, CURLOPT_CUSTOMREQUEST, sMethod.c_str());
    curl_slist* pHeaders = nullptr;
    for (const std::string& sHeader : vHeaders)
        pHeaders = curl_slist_append(pHeaders, sHeader.c_str());
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
    // The status is filled in only after a completed transfer. After a timeout or a refused
    // connection it keeps its initial value, though pieces already collected remain in the reply.
    if (curl_easy_perform(pCurl) == CURLE_OK)
        curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &reply.m_nStatus);
    // The transfer reads this list, so it can be freed only now.
    curl_slist_free_all(pHeaders);
    curl_easy_cleanup(pCurl);
    return reply;
}

// The handle is the record's index in the log. A preset m_nError is returned at once, with nothing
// recorded and *pHandle left untouched, which lets a test play a failing registration.
int32_t RecordingRegistrar::Register(const std::string& sName, const std::string& sType, uint16_t nPort,
                                     const std::vector<uint8_t>& vTxt, uint64_t* pHandle)
{
    std::lock_guard<std::mutex> lock(m_pLog->m_Mutex);
    if (m_pLog->m_nError != 0)
        return m_pLog->m_nError;
    m_pLog->m_vRecords.push_back({sName, sType, nPort, vTxt, true});
    *pHandle = m_pLog->m_vRecords.size() - 1;
    return 0;
}

// The record is flagged and kept, because erasing it would shift the indexes that later handles
// rely on. A handle beyond the log is ignored.
void RecordingRegistrar::Deregister(uint64_t nHandle)
{
    std::lock_guard<std::mutex> lock(m_pLog->m_Mutex);
    if (nHandle < m_pLog->m_vRecords.size())
        m_pLog->m_vRecords[nHandle].m_bActive = false;
}

void DataServerHTTPTest::SetUp()
{
    TallyscopeTest::SetUp();
    const std::string sData = TempFolder() + "webdata/";
    m_sWebRoot = sData + "Quorbel/rz101.wpkg";
    // Creates the whole chain of folders, including the one beside the root that the canary file
    // needs.
    std::filesystem::create_directories(m_sWebRoot + "/sub");
    WriteFile(m_sWebRoot + "/index.html", "<html>index page</html>");
    WriteFile(m_sWebRoot + "/app.js", "var app = 1;");
    WriteFile(m_sWebRoot + "/secret.html", "not in the manifest");
    WriteFile(m_sWebRoot + "/sub/inner.html", "inner");
    // The blank line matters: index.html and app.js stand before it, while secret.html stands
    // behind it and says in its own text that it is not in the manifest. The file under sub is not
    // named at all.
    WriteFile(m_sWebRoot + "/tpcw.appcache",
              "CACHE MANIFEST\n# v1\nCACHE:\nindex.html\napp.js\n\nsecret.html\nNETWORK:\n*\n");
    // Beside the root: no request may ever reach it.
    WriteFile(sData + "Quorbel/canary.txt", "CANARY-BESIDE-THE-ROOT");
    // Set before the server exists, and held as a member so that the setting lasts until TearDown.
    m_pDataDirs = std::make_unique<StEnvironmentVariable>("XDG_DATA_DIRS", sData);

    m_pServer = std::make_unique<QBXDataServerXPlatform>();
    m_pServer->m_bUseDynamicPort = true;
    m_pServer->m_sServiceType = L"_quorbel-data._tcp.";
    m_pServer->m_nAdvertiseDelayMs = 0;
    m_pServer->SetRegistrar(std::make_unique<RecordingRegistrar>(m_pRegistrations));

    const std::shared_ptr<RSTNode> pRoot = m_pServer->GetRootNode();
    auto pStatusNode = std::make_shared<RSTNode>();
    // Kept as a member so that a test can reach the status properties after set-up.
    m_pStatus = std::make_shared<RSTPropertyHandler>();
    m_pStatus->m_sTimeStampKey = L"requestTimeStamp";
    m_pStatus->GetDictionary()->SetPropForKey(L"sessionID", new QBXValue(L"session"));
    pStatusNode->SetHandler(m_pStatus);
    pRoot->SetChildForName(pStatusNode, L"status");

    m_pColumns = std::make_shared<RSTNode>();
    auto pColumnsHandler = std::make_shared<RSTPropertyHandler>();
    pColumnsHandler->GetDictionary()->SetPropForKey(L"columnListTimeStamp", new QBXValue(uint32_t{7}));
    m_pColumns->SetHandler(pColumnsHandler);
    pRoot->SetChildForName(m_pColumns, L"columns");
    // Needs the columns node made just above; the first column gets the values 0, 0.5 and 1.
    ReplaceColumn(3);

    auto pInfo = std::make_shared<RSTNode>();
    auto pInfoHandler = std::make_shared<RSTPropertyHandler>();
    // The title mixes a non-ASCII letter, quotes and a line break, so a reply has to get both
    // encoding and escaping right.
    pInfoHandler->GetDictionary()->SetPropForKey(L"title", new QBXValue(L"caf\u00e9 \"quoted\"\n"));
    pInfo->SetHandler(pInfoHandler);
    pRoot->SetChildForName(pInfo, L"info");

    auto pControl = std::make_shared<RSTNode>();
    pControl->SetHandler(std::make_shared<RSTControlHandler>());
    // Start and stop share one handler class and differ only in the action passed to it; each
    // becomes a child of the control node.
    for (const auto& [sName, nAction] : {std::pair{L"start", RSTStartStopHandler::kStart},
                                         std::pair{L"stop", RSTStartStopHandler::kStop}})
    {
        auto pNode = std::make_shared<RSTNode>();
        pNode->SetHandler(std::make_shared<RSTStartStopHandler>(nAction));
        pControl->SetChildForName(pNode, sName);
    }
    pRoot->SetChildForName(pControl, L"control");
}

// The server goes before the nodes and handlers, so that it is not left running on parts already
// released by the fixture.
void DataServerHTTPTest::TearDown()
{
    m_pServer.reset();
    m_pStatus.reset();
    m_pColumns.reset();
    // The queue is shared by the process, so actions still waiting are run here and do not carry
    // over into the next test.
    QBXAsyncQueue::SharedQueue().PerformActions();
    GMessenger::ClearPendingMessages();
    m_pDataDirs.reset();
    TallyscopeTest::TearDown();
}

int32_t DataServerHTTPTest::Start()
{
    return m_pServer->StartServerOperation();
}

// Builds a new node on each call and sets it under the same name, so a later call puts a new
// column in place of the old one. Value i is i * 0.5, and valueCount is stored to match; nValues
// of 0 gives an empty array. m_pColumns must exist, so this works only between SetUp and TearDown.
bool DataServerHTTPTest::ReplaceColumn(int32_t nValues)
{
    auto pNode = std::make_shared<RSTNode>();
    auto pHandler = std::make_shared<RSTPropertyHandler>();
    std::vector<double> vValues;
    for (int32_t i = 0; i < nValues; ++i)
        vValues.push_back(i * 0.5);
    pHandler->GetDictionary()->SetPropForKey(L"values", new QBXRealArray(vValues));
    pHandler->GetDictionary()->SetPropForKey(L"valueCount", new QBXValue(nValues));
    pNode->SetHandler(pHandler);
    return m_pColumns->SetChildForName(pNode, L"1-ABCDEF");
}
