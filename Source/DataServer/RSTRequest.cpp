/*
 * Stores a message's headers and body and builds the stock HTML replies. Body changes here go
 * through SetBodyBytes, which settles who frees the old bytes and keeps "Content-Length" in step;
 * text is first turned into UTF-8 by SetBodyBytesFromString. The stock replies are fresh objects
 * whose one reference belongs to the caller, so a handler can overwrite headers and body without
 * touching another reply. The request's URI passes through RSTEscapeHTML on its way into a page.
 */
#include "DataServer/RSTRequest.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"

#include <cstring>

namespace
{
const wchar_t* const kHTMLType = L"text/html; charset=utf8";
}

RSTRequest::RSTRequest() : m_pHeaders(std::make_unique<QBXDictionary>())
{
}

RSTRequest::~RSTRequest()
{
    // An owned body must come from new[] of bytes, to match this delete; a borrowed one stays with
    // its giver.
    if (m_bOwnsBody)
        delete[] m_pBodyBytes;
}

void RSTRequest::SetBodyBytes(uint8_t* pBytes, uint64_t nLength, bool bOwns)
{
    // Passing the current pointer again only changes length and ownership; freeing it here would
    // leave the request with a dead buffer.
    if (m_bOwnsBody && m_pBodyBytes != pBytes)
        delete[] m_pBodyBytes;
    m_pBodyBytes = pBytes;
    m_nBodyLength = nLength;
    m_bOwnsBody = bOwns;
    m_pHeaders->SetPropForKey(L"Content-Length", new QBXValue(static_cast<uint64_t>(nLength)));
}

void RSTRequest::SetBodyBytesFromString(const cppstring& sText)
{
    // Strict: a lone surrogate or a value past U+10FFFF in a published text would make the whole reply
    // unreadable to a strict client.
    const std::string sUTF8 = GCodecvtUTF8::WideToStrictUTF8(sText);
    // An empty text gets a one-byte buffer while the length stays 0. The length counts bytes, not
    // characters: a single U+00E9 takes two, so "Content-Length" becomes 2.
    auto* pBytes = new uint8_t[sUTF8.size() > 0 ? sUTF8.size() : 1];
    std::memcpy(pBytes, sUTF8.data(), sUTF8.size());
    SetBodyBytes(pBytes, sUTF8.size(), true);
}

bool RSTRequest::GetHeader(const cppstring& sName, cppstring* pValue) const
{
    const QBXProperty* pHeader = m_pHeaders->GetPropForKey(sName);
    // A property that is not a plain value counts as missing. On false *pValue keeps what it held,
    // so go by the result and not by the string.
    if (pHeader == nullptr || pHeader->GetType() != QBXProperty::kTypeValue)
        return false;
    if (pValue != nullptr)
        *pValue = pHeader->GetString();
    return true;
}

std::vector<cppstring> RSTRequest::GetHeadersNamedAnyCase(const cppstring& sName) const
{
    std::vector<cppstring> vValues;
    // Names are stored as written, so "Origin" and "ORIGIN" are separate entries and both values
    // are returned; an exact lookup would find just one.
    for (const cppstring& sKey : m_pHeaders->GetKeys())
        if (RSTEqualsIgnoringASCIICase(sKey, sName))
            if (const QBXProperty* pHeader = m_pHeaders->GetPropForKey(sKey);
                pHeader != nullptr && pHeader->GetType() == QBXProperty::kTypeValue)
                vValues.push_back(pHeader->GetString());
    return vValues;
}

void RSTRequest::SetHeader(const cppstring& sName, const cppstring& sValue)
{
    m_pHeaders->SetPropForKey(sName, new QBXValue(sValue));
}

RSTResponse::~RSTResponse() = default;

RSTResponse* RSTResponse::NewOKResponse()
{
    auto* pResponse = new RSTResponse(200, L"OK");
    pResponse->SetHeader(L"Content-Type", kHTMLType);
    pResponse->SetBodyBytesFromString(L"<html><head><title>Cool! I dig it!</title></head><body><h1>Your "
                                      L"query was received!</h1><p>Presently, "
                                      L"however, the Tallyscope Data Server Sidecar is unable to very much "
                                      L"of anything. Please come back soon.");
    return pResponse;
}

RSTResponse* RSTResponse::NewResourceNotFoundResponse(const RSTRequest& request)
{
    auto* pResponse = new RSTResponse(404, L"Not Found");
    pResponse->SetHeader(L"Content-Type", kHTMLType);
    // The URI comes from the client: echoed raw, a link could run script in the page's origin.
    pResponse->SetBodyBytesFromString(
        L"<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1><p>The request URL " +
        RSTEscapeHTML(request.m_sURI) + L" was not found on this server.</p>");
    return pResponse;
}

RSTResponse* RSTResponse::NewServerBusyResponse()
{
    auto* pResponse = new RSTResponse(503, L"Service Unavailable");
    pResponse->SetHeader(L"Content-Type", kHTMLType);
    pResponse->SetBodyBytesFromString(
        L"<html><head><title>Service Unavailable</title></head><body><h1>Error 503: Service "
        L"Unavailable</h1><p>"
        L"The server is unable to process your request at this time. Please try again.</body></html>");
    return pResponse;
}

// Only sText is escaped. sReason enters the title, the heading and the reason phrase as given, so
// text taken from a request belongs in sText.
RSTResponse* RSTResponse::NewErrorResponse(int64_t nStatus, const cppstring& sReason, const cppstring& sText)
{
    auto* pResponse = new RSTResponse(nStatus, sReason);
    pResponse->SetHeader(L"Content-Type", kHTMLType);
    const cppstring sTitle = GTextUtils::LongToCPPString(nStatus) + L" " + sReason;
    pResponse->SetBodyBytesFromString(L"<html><head><title>" + sTitle + L"</title></head><body><h1>" +
                                      sReason + L"</h1><p>" + RSTEscapeHTML(sText) + L"</p></body></html>");
    return pResponse;
}

cppstring RSTEscapeHTML(const cppstring& sText)
{
    cppstring sOut;
    // A lower bound: each escape is longer than its character, so "a<b" grows from 3 characters to
    // 6.
    sOut.reserve(sText.size());
    for (const wchar_t c : sText)
    {
        switch (c)
        {
        case L'<':
            sOut.append(L"&lt;");
            break;
        case L'>':
            sOut.append(L"&gt;");
            break;
        case L'&':
            sOut.append(L"&amp;");
            break;
        case L'"':
            sOut.append(L"&quot;");
            break;
        case L'\'':
            sOut.append(L"&#39;");
            break;
        default:
            sOut.push_back(c);
        }
    }
    return sOut;
}

bool RSTEqualsIgnoringASCIICase(const cppstring& sFirst, const cppstring& sSecond)
{
    // Folding maps one character to one, so texts of unequal length cannot match, and the loop may
    // index both by one size.
    if (sFirst.size() != sSecond.size())
        return false;
    const auto lower = [](wchar_t c)
    { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    for (std::size_t i = 0; i < sFirst.size(); ++i)
        if (lower(sFirst[i]) != lower(sSecond[i]))
            return false;
    return true;
}
