#pragma once

#include "Base/QBXReferenceCounted.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class QBXDictionary;

// A data-server request as received, or (as the base of a response) what goes back: method, decoded URI
// without its query, the headers under their names exactly as written, and the body.
class RSTRequest
{
public:
    RSTRequest();
    virtual ~RSTRequest();
    RSTRequest(const RSTRequest&) = delete;
    RSTRequest& operator=(const RSTRequest&) = delete;

    // Frees an owned body, keeps the new one and sets "Content-Length" to its length.
    void SetBodyBytes(uint8_t* pBytes, uint64_t nLength, bool bOwns);
    // The text's UTF-8 bytes, owned, without a terminating zero.
    void SetBodyBytesFromString(const cppstring& sText);

    // A header's text; empty and false when the request has no header of that name (case-sensitive).
    bool GetHeader(const cppstring& sName, cppstring* pValue = nullptr) const;
    void SetHeader(const cppstring& sName, const cppstring& sValue);
    // The values of every header whose name matches without regard to case, as the checks of a
    // request's origin must see them whatever a client wrote.
    std::vector<cppstring> GetHeadersNamedAnyCase(const cppstring& sName) const;

    cppstring m_sMethod;
    cppstring m_sURI;
    std::unique_ptr<QBXDictionary> m_pHeaders;
    uint64_t m_nBodyLength = 0;
    uint8_t* m_pBodyBytes = nullptr;
    bool m_bOwnsBody = false;
};

// A reply: a request record with a status line, shared by reference counting between the response cache
// and the requests that send it. Born with one reference.
class RSTResponse : public RSTRequest, public QBXReferenceCounted
{
public:
    RSTResponse(int64_t nStatus, const cppstring& sReason) : m_nStatusCode(nStatus), m_sReasonPhrase(sReason)
    {
    }
    ~RSTResponse() override;

    // 200 with the placeholder page; handlers that answer with data replace body and "Content-Type".
    static RSTResponse* NewOKResponse();
    // 404 with a page that names the URI, HTML-escaped.
    static RSTResponse* NewResourceNotFoundResponse(const RSTRequest& request);
    static RSTResponse* NewServerBusyResponse();
    // An HTML page with the given status; used for refusals of method and origin.
    static RSTResponse* NewErrorResponse(int64_t nStatus, const cppstring& sReason, const cppstring& sText);

    int64_t m_nStatusCode;
    cppstring m_sReasonPhrase;
};

// Releases a response at the end of a scope.
struct RSTResponseReleaser
{
    void operator()(RSTResponse* pResponse) const
    {
        if (pResponse != nullptr)
            pResponse->Release();
    }
};
using RSTResponsePtr = std::unique_ptr<RSTResponse, RSTResponseReleaser>;

// The text with the characters that HTML gives a meaning escaped.
cppstring RSTEscapeHTML(const cppstring& sText);

// Whether the texts are equal when ASCII letters are taken without case, as HTTP compares header names
// and host names (no other letter folds: a non-ASCII letter never stands in for an ASCII one).
bool RSTEqualsIgnoringASCIICase(const cppstring& sFirst, const cppstring& sSecond);
