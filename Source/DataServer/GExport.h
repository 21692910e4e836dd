#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <string>

// The numbers of the export kinds, states and progress statuses are stored and compared as they stand.
namespace GExport
{
enum EExportType : int32_t
{
    kExportTypeNone = 0,
    kExportTypeText = 1,
    kExportTypeCSV = 2,
    kExportTypeGIS = 3,
    kExportTypeMapPage = 4,
    kExportTypeChartPage = 5,
    kExportTypeWebService = 6,
    kExportTypeCloudDrive = 7,
};

// Only chooses the behaviour and its variant together with the export type.
enum EExportWebServiceType : int32_t
{
    kWebServiceNone = 0,
    kWebService1 = 1,
    kWebService2 = 2,
    kWebService3 = 3,
    kWebService4 = 4,
};

enum EExportOperationState : int32_t
{
    kOperationIdle = 0,
    kOperationSelected = 1,
    kOperationRunning = 2,
    kOperationCancelled = 3,
    kOperationFinished = 4,
};

enum EExportProgressStatus : int32_t
{
    kProgressAuthenticating = 0,
    kProgressAuthenticateSucceeded = 1,
    kProgressAuthenticateFailed = 2,
    kProgressAuthorizing = 3,
    kProgressAuthorizationSucceeded = 4,
    kProgressAuthorizationFailed = 5,
    kProgressTokening = 6,
    kProgressTokenizationSucceeded = 7,
    kProgressTokenizationFailed = 8,
    kProgressPackaging = 9,
    kProgressPackagingSucceeded = 10,
    kProgressPackagingFailed = 11,
    kProgressSending = 12,
    kProgressSendingSucceeded = 13,
    kProgressSendingFailed = 14,
    kProgressCompleted = 15,
    kProgressFailed = 16,
    kProgressStatusCount = 17,
};

// What the login and authorisation prompts collected; kept for the whole session.
class ExportUserParams
{
public:
    ExportUserParams() = default;
    virtual ~ExportUserParams();
    virtual std::unique_ptr<ExportUserParams> clone() const;

    cppstring m_sLogin;
    cppstring m_sPassword;
    cppstring m_sDataName;
    cppstring m_sAuthorizationCode;
};

// What the exports share: resource texts, the two encodings, and wiping a text that held a credential
// before it is freed.
cppstring Text(const wchar_t* pKey);
cppstring Wide(const std::string& sText);
std::string Narrow(const cppstring& sText);
void WipeText(std::string* pText);
void WipeText(cppstring* pText);
} // namespace GExport
