/*
 * Fills a text template with a boundary and a title and streams it, with the document's bytes in
 * the middle, as the body of a Google Drive upload. PrepareThirdParyURLToCall in the base class
 * must run first, since it calls ConstructMethodParams and sets the m_sURL that
 * SetExportCurlOptionsHelper tests. That helper opens the file, picks the boundary and splits the
 * template into m_sBody and m_sTail. libcurl then pulls the body through ReadBody, which keeps its
 * place in m_nSent.
 */
#include "DataServer/GExportGDFileUploadRequest.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportPKCE.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace GExport
{
namespace
{
bool ReadBytes(const std::string& sPath, std::string* pBytes)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
        return false;
    pBytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The text as the inside of a JSON string.
std::string JSONEscaped(const std::string& sText)
{
    const std::string sQuoted = Json::valueToQuotedString(sText.c_str());
    // Drops the quotes that jsoncpp puts round the text: a"b is quoted as "a\"b" and leaves here
    // as a\"b.
    return sQuoted.substr(1, sQuoted.size() - 2);
}

// Builds the result in a second string in one pass, so a replacement that itself holds sFind is
// not replaced again. sFind must not be empty, or the search would find the same place forever.
void Replace(std::string* pText, const std::string& sFind, const std::string& sReplacement)
{
    std::string sResult;
    std::size_t nStart = 0;
    for (std::size_t nFound = pText->find(sFind); nFound != std::string::npos;
         nFound = pText->find(sFind, nStart))
    {
        sResult.append(*pText, nStart, nFound - nStart);
        sResult += sReplacement;
        nStart = nFound + sFind.size();
    }
    sResult.append(*pText, nStart, std::string::npos);
    *pText = std::move(sResult);
}
} // namespace

GExportGDFileUploadRequest::GExportGDFileUploadRequest(
    const SCloudDriveSettings& settings, const std::string& sFileName, const std::string& sFolder,
    const std::string& sAccessToken, const std::string& sRefreshToken, const std::string& sTokenType)
    : GExportGoogleDriveRequestAbstract(settings), m_sFileName(sFileName), m_sFolder(sFolder),
      m_sAccessToken(sAccessToken), m_sRefreshToken(sRefreshToken),
      m_sTokenType(sTokenType.empty() ? "Bearer" : sTokenType)
{
    if (!settings.m_sAPIBaseURL.empty())
        m_sEndpoint = settings.m_sAPIBaseURL + ksEndpointPath_MediaUpload;
}

GExportGDFileUploadRequest::~GExportGDFileUploadRequest()
{
    CleanupDataSource();
    Wipe(&m_sAccessToken);
    Wipe(&m_sRefreshToken);
    Wipe(&m_sAuthorization);
}

void GExportGDFileUploadRequest::ConstructMethodParams(CURL* /*pHandle*/, std::string* pParams)
{
    pParams->clear();
    // Clearing the endpoint is how a missing token stops the request: PrepareThirdParyURLToCall
    // tests it after this call and leaves m_sURL empty, and SetExportCurlOptionsHelper then
    // returns before touching the handle.
    if (m_sAccessToken.empty())
        m_sEndpoint.clear();
    else
        *pParams = ksUploadTypeParamMultiValue;
}

void GExportGDFileUploadRequest::SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse,
                                                            curl_slist** ppHeaders)
{
    if (m_sURL.empty() || m_sFileName.empty() || m_sFolder.empty())
        return;
    std::string sTemplate;
    if (!ReadBytes(Narrow(GUtils::OSGetSupportFolder()) + "GoogleDrive.txt", &sTemplate))
    {
        m_sSetupError = Narrow(GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_CANT_FIND_HTML_EXPORT_FILE"),
            L"HTML_FILE_NAME_DO_NOT_TRANSLATE", L"GoogleDrive.txt"));
        return;
    }
    // Folder and name are joined as they stand, so m_sFolder has to end with its separator. The
    // file must be open before the boundary loop, because FileHolds reads it.
    if (!OpenDataSource(m_sFolder + m_sFileName, &m_nFileSize))
    {
        m_sSetupError =
            Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_CANT_ACCESS_TEMP_FILE_FOR_REMOTE_SAVE"));
        return;
    }
    // A boundary of its own for each upload, never found in the file.
    do
    {
        unsigned char random[18];
        if (!GExportPKCE::OSRandomBytes(random, sizeof random))
        {
            m_sSetupError =
                Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_CANT_ACCESS_TEMP_FILE_FOR_REMOTE_SAVE"));
            return;
        }
        m_sBoundary =
            "==Boundary" + GExportPKCE::Base64URL(std::string(reinterpret_cast<char*>(random), 18)) + "==";
    } while (FileHolds(m_sBoundary));
    // The boundary goes in before the title, so a file name that happens to contain
    // ReplaceBoundary is left as it is.
    Replace(&sTemplate, "ReplaceBoundary", m_sBoundary);
    Replace(&sTemplate, "ReplaceTitle", JSONEscaped(m_sFileName));
    // The file's bytes go in last and unchanged, straight from the file: nothing in them is taken for a
    // placeholder, and no copy of them is made.
    const std::size_t nData = sTemplate.find("ReplaceExportData");
    m_nSent = 0;
    if (nData == std::string::npos)
    {
        // Without the placeholder the whole template is the body. The size becomes 0 so that the
        // announced length leaves the file out and ReadBody does not read it.
        m_sBody = sTemplate;
        m_sTail.clear();
        m_nFileSize = 0;
    }
    else
    {
        m_sBody = sTemplate.substr(0, nData);
        // 17 is the length of ReplaceExportData: with the placeholder at offset 300 the tail
        // starts at 317.
        m_sTail = sTemplate.substr(nData + 17);
    }
    curl_easy_setopt(pHandle, CURLOPT_URL, m_sURL.c_str());
    curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(pHandle, CURLOPT_POST, 1L);
    *ppHeaders = curl_slist_append(
        *ppHeaders, ("Content-Type: multipart/related; boundary=\"" + m_sBoundary + "\"").c_str());
    m_sAuthorization = "Authorization: " + m_sTokenType + " " + m_sAccessToken;
    *ppHeaders = curl_slist_append(*ppHeaders, m_sAuthorization.c_str());
    // No wait for a "100 Continue" that a server may never send.
    *ppHeaders = curl_slist_append(*ppHeaders, "Expect:");
    // libcurl does not copy the header list, so *ppHeaders must stay alive until the transfer has
    // ended.
    curl_easy_setopt(pHandle, CURLOPT_HTTPHEADER, *ppHeaders);
    // libcurl sends the length of the body, counted in bytes.
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDS, nullptr);
    // A null POSTFIELDS makes libcurl ask the read callback for the body. The size has to match
    // what ReadBody hands out: a head of 300, a file of 1000 and a tail of 40 bytes announce 1340.
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(m_sBody.size() + m_nFileSize + m_sTail.size()));
    curl_easy_setopt(pHandle, CURLOPT_READFUNCTION, &GExportGDFileUploadRequest::ReadBody);
    // Large reads: fewer calls for a large document.
    curl_easy_setopt(pHandle, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
    curl_easy_setopt(pHandle, CURLOPT_READDATA, this);
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &GExportHttpsRequest::curl_WriteCallback);
    curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, pResponse);
}

bool GExportGDFileUploadRequest::FileHolds(const std::string& sText)
{
    // In large pieces read after the end of the one before, so that a boundary across two is found too.
    constexpr std::size_t kPiece = 1 << 20;
    // A match that straddles two pieces has at most all but one of its characters in the first, so
    // that many are carried over: 35 for a text of 36. sText must not be empty, or the subtraction
    // would wrap.
    const std::size_t nCarry = sText.size() - 1;
    std::vector<char> buffer(nCarry + kPiece);
    const std::boyer_moore_horspool_searcher searcher(sText.begin(), sText.end());
    std::rewind(m_pDataSource);
    std::size_t nKept = 0;
    bool bFound = false;
    for (std::size_t nRead = 0;
         !bFound && (nRead = std::fread(buffer.data() + nKept, 1, kPiece, m_pDataSource)) > 0;)
    {
        const auto itEnd = buffer.begin() + static_cast<std::ptrdiff_t>(nKept + nRead);
        bFound = std::search(buffer.begin(), itEnd, searcher) != itEnd;
        const std::size_t nHave = nKept + nRead;
        nKept = std::min(nCarry, nHave);
        // The next piece is read in behind these kept bytes. After a first read of just 10 bytes,
        // all 10 are kept.
        std::memmove(buffer.data(), buffer.data() + nHave - nKept, nKept);
    }
    // ReadBody reads on from the current position, so the file must be back at its start.
    std::rewind(m_pDataSource);
    return bFound;
}

// Each call serves one part only and may fill less than the room given. With a head of 300, a file
// of 1000, a tail of 40 and room for 512 bytes, successive calls give 300, 512, 488 and 40; one
// more would give 0.
size_t GExportGDFileUploadRequest::ReadBody(char* pBuffer, size_t nSize, size_t nCount, void* pUserData)
{
    auto* pRequest = static_cast<GExportGDFileUploadRequest*>(pUserData);
    const std::size_t nRoom = nSize * nCount;
    const std::size_t nHead = pRequest->m_sBody.size();
    const std::size_t nFileEnd = nHead + static_cast<std::size_t>(pRequest->m_nFileSize);
    std::size_t nGiven = 0;
    // The head, the file and the tail, one after the other, by the running offset.
    if (pRequest->m_nSent < nHead)
    {
        nGiven = std::min(nHead - pRequest->m_nSent, nRoom);
        std::memcpy(pBuffer, pRequest->m_sBody.data() + pRequest->m_nSent, nGiven);
    }
    else if (pRequest->m_nSent < nFileEnd)
    {
        // A file that shrank meanwhile ends the body early, and libcurl reports the transfer as failed.
        nGiven = std::fread(pBuffer, 1, std::min(nFileEnd - pRequest->m_nSent, nRoom), pRequest->m_pDataSource);
        // A return of 0 would mean that the body is complete, so a file that yields nothing before
        // nFileEnd aborts the transfer instead.
        if (nGiven == 0)
            return CURL_READFUNC_ABORT;
    }
    else
    {
        const std::size_t nOffset = pRequest->m_nSent - nFileEnd;
        nGiven = std::min(pRequest->m_sTail.size() - std::min(nOffset, pRequest->m_sTail.size()), nRoom);
        std::memcpy(pBuffer, pRequest->m_sTail.data() + nOffset, nGiven);
    }
    pRequest->m_nSent += nGiven;
    return nGiven;
}

bool GExportGDFileUploadRequest::ParseFileUploadResponse(const std::string& sReply, long nHTTPStatus,
                                                         std::string* pMessage, std::string* pTitle,
                                                         int* pCode)
{
    pMessage->clear();
    pTitle->clear();
    *pCode = static_cast<int>(nHTTPStatus);
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::string sParseError;
    const std::unique_ptr<Json::CharReader> pReader(builder.newCharReader());
    // A reply that cannot be parsed fails with an empty message and leaves the HTTP status in
    // *pCode.
    if (!pReader->parse(sReply.data(), sReply.data() + sReply.size(), &reply, &sParseError) ||
        !reply.isObject())
        return true;
    // Tested before the status, so an error member fails the upload even under status 200. A
    // status of 400 with an error code of 403 reports 403.
    if (reply.isMember("error"))
    {
        const Json::Value& error = reply["error"];
        if (error.isObject() && error.isMember("code") && error["code"].isIntegral())
            *pCode = error["code"].asInt();
        if (error.isObject() && error.isMember("message") && error["message"].isString())
            *pMessage = error["message"].asString();
        else if (error.isString())
            *pMessage = error.asString();
        return true;
    }
    if (nHTTPStatus < 200 || nHTTPStatus >= 300)
        return true;
    // The title is optional: a success reply without one still returns false and leaves *pTitle
    // empty.
    if (reply.isMember("title") && reply["title"].isString())
        *pTitle = reply["title"].asString();
    return false;
}
} // namespace GExport
