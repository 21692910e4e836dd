/*
 * Sends the document to a LabArchives notebook: sign in, package, upload, with both replies read
 * as XML through libxml2. ExecuteExportAction loops over the login prompt until a sign-in is
 * accepted, cancelled or fails for another reason. The user ID from the accepted reply is then all
 * that ContinueToPackageAndSendData needs from the sign-in. m_Settings and m_sDataName are set
 * before that call and used by it. The two reply parsers report in opposite senses: the sign-in
 * parser returns true for success, the upload parser true for failure.
 */
#include "DataServer/GExportDirectToLabArchives.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportLAAddAttachmentRequest.h"
#include "DataServer/GExportLAUserAccessInfoRequest.h"
#include "DataServer/GExportManager.h"
#include "FileFormat/GFileRef.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string.h>

using namespace GExport;

namespace
{
// Lets the smart pointer release the whole tree. Nodes belong to their document, so a node pointer
// found by the helpers below is valid only while the XMLDocument lives.
struct SDocumentFree
{
    void operator()(xmlDoc* pDocument) const { xmlFreeDoc(pDocument); }
};
using XMLDocument = std::unique_ptr<xmlDoc, SDocumentFree>;

// Never reaches the network for a DTD or an entity, and says nothing on the console.
XMLDocument ParseReply(const std::string& sReply)
{
    // Malformed XML yields a null document, which each caller has to test before asking for the
    // root.
    return XMLDocument(xmlReadMemory(sReply.data(), static_cast<int>(sReply.size()), "reply.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Accepts null, so a lookup that found nothing can be passed straight in. The type test skips the
// text nodes that line breaks and indentation leave between elements. Names are compared with
// regard to case.
bool IsNamed(const xmlNode* pNode, const char* pName)
{
    return pNode != nullptr && pNode->type == XML_ELEMENT_NODE &&
           xmlStrcmp(pNode->name, reinterpret_cast<const xmlChar*>(pName)) == 0;
}

// Looks at direct children only and returns the first of several with the same name. A null parent
// gives null, which lets lookups be nested without a test at each level.
xmlNode* FirstChild(const xmlNode* pParent, const char* pName)
{
    if (pParent == nullptr)
        return nullptr;
    for (xmlNode* pChild = pParent->children; pChild != nullptr; pChild = pChild->next)
    {
        if (IsNamed(pChild, pName))
            return pChild;
    }
    return nullptr;
}

// The node must not be null. An element holding nothing but white space counts as having no
// children here.
bool HasElementChildren(const xmlNode* pNode)
{
    for (xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next)
    {
        if (pChild->type == XML_ELEMENT_NODE)
            return true;
    }
    return false;
}

std::string TextOf(const xmlNode* pNode)
{
    // libxml2 hands over an allocated copy that includes the text of nested elements; it is copied
    // into the string before being freed. No content gives an empty string.
    xmlChar* pText = xmlNodeGetContent(pNode);
    std::string sText = pText != nullptr ? reinterpret_cast<const char*>(pText) : "";
    xmlFree(pText);
    return sText;
}

// Compared as text with the whole content of the code element, so surrounding white space would
// prevent a match.
constexpr const char* kSignInRefused[] = {"4514", "4515"};
constexpr const char* kUploadRefused[] = {"4510", "4521"};

// The array size is deduced, so a code can be added to a list without changing a count anywhere.
template <std::size_t N> bool IsOneOf(const std::string& sCode, const char* const (&codes)[N])
{
    for (const char* pCode : codes)
    {
        if (sCode == pCode)
            return true;
    }
    return false;
}
} // namespace

// The three steps correspond to the phases that report progress below: authenticating, packaging
// and sending.
GExportDirectToLabArchives::GExportDirectToLabArchives(GExportManager* pManager) : GExportBehavior(pManager)
{
    m_sServiceName = L"LabArchives";
    m_sServiceAddress = Text(L"IDSX_WWW_LAB_ARCHIVES_COM");
    m_bWantsLogin = true;
    m_bLoginIsEmail = true;
    m_bAskForDataName = true;
    m_bPasswordWanted = true;
    m_bLoginWanted = true;
    m_bUsesProgressMonitor = true;
    m_nStepCount = 3;
}

GExportDirectToLabArchives::~GExportDirectToLabArchives() = default;

// Unlike an export that signs in through the browser, this one sends the login and password
// itself, so both must be present along with the data name.
bool GExportDirectToLabArchives::IsUserParametersValid(const ExportUserParams* pParams)
{
    return pParams != nullptr && !pParams->m_sLogin.empty() && !pParams->m_sPassword.empty() &&
           !pParams->m_sDataName.empty();
}

void GExportDirectToLabArchives::ExecuteExportAction()
{
    if (m_pManager == nullptr)
        return;
    m_Settings = SLabNotebookSettings::Read();
    if (!m_Settings.IsComplete())
    {
        // Nothing to sign in to: said before the user types a password.
        DisplayErrorMessageBox(Text(L"IDSX_EXPORT_URL_EMPTY"), Text(L"IDSX_EXPORT_CHECK_INSTALLATION"),
                               cppstring());
        return;
    }
    // Every rejected sign-in asks again, as often as the user tries.
    for (;;)
    {
        // Each round has to prompt again, because the password typed in the round before has been
        // wiped from the manager's parameters.
        PromptForUserLogin();
        if (m_pManager->IsOperationCancelled())
            return;
        // Not const, since the password inside is wiped in place below.
        ExportUserParams* pParams = m_pManager->GetUserParameters();
        if (!IsUserParametersValid(pParams))
            return;
        ShowProgressMonitor();
        UpdateProgressStatus(kProgressAuthenticating, false);
        // The name becomes a file name in the working folder: nothing in it may lead elsewhere.
        m_sDataName = GTextUtils::CleanUpStringForRemoteSavingFilename(pParams->m_sDataName);
        std::string sLogin = Narrow(pParams->m_sLogin);
        std::string sPassword = Narrow(pParams->m_sPassword);
        // Held on the heap so that it can be destroyed as soon as the sign-in is accepted, rather
        // than at the end of the round.
        auto pRequest = std::make_unique<GExportLAUserAccessInfoRequest>(m_Settings, sLogin, sPassword);
        // The request holds the only copy of the password from here on.
        WipeText(&sPassword);
        WipeText(&pParams->m_sPassword);
        const GExportHttpsRequest::Response response = SendAndWait(pRequest.get());
        if (response.m_bSuccess)
        {
            std::string sUserID;
            // All three must hold: a success status, a reply that repeats the login that was sent,
            // and a user ID that is not empty. A 200 reply with an empty id element therefore
            // counts as a failed sign-in.
            if (response.IsHTTPSuccess() && ParseUserAccessInfoResponse(response.m_sData, sLogin, &sUserID) &&
                !sUserID.empty())
            {
                UpdateProgressStatus(kProgressAuthenticateSucceeded, false);
                // Ends the request, and the password it holds, before the longer packaging and
                // upload begin.
                pRequest.reset();
                ContinueToPackageAndSendData(sUserID);
                return;
            }
            UpdateProgressStatus(kProgressAuthenticateFailed, true);
            DisplayErrorMessageBox(Text(L"IDSX_EXPORT_USER_LOGIN_FAILED"),
                                   Text(L"IDSX_EXPORT_ENSURE_ACCOUNT_AT_THIRD_PARTY"), cppstring());
            // Resets the progress display for the next round, which begins again at
            // authenticating.
            RestartProgressMonitor();
            continue;
        }
        if (response.m_bCancelled)
        {
            // The user stopped it: nothing to tell.
            SetOperationState(kOperationCancelled);
            return;
        }
        UpdateProgressStatus(kProgressAuthenticateFailed, true);
        // Read from the request after it has run, so pRequest must still exist here. The flag
        // decides between a general network message and one that points to the installation.
        if (pRequest->m_bHttpsSupported)
            DisplayNetworkSendError(m_sServiceName, Wide(response.m_sData));
        else
            DisplayErrorMessageBox(Text(L"IDSX_EXPORT_HTTPS_REQUIRED"),
                                   Text(L"IDSX_EXPORT_CHECK_INSTALLATION"), cppstring());
        return;
    }
}

bool GExportDirectToLabArchives::ParseUserAccessInfoResponse(const std::string& sReply,
                                                             const std::string& sLogin, std::string* pUserID)
{
    // Emptied first, so that no failure path leaves an earlier ID behind.
    pUserID->clear();
    const XMLDocument pDocument = ParseReply(sReply);
    if (pDocument == nullptr)
        return false;
    xmlNode* pRoot = xmlDocGetRootElement(pDocument.get());
    // A users root with an id of 42 and a request/login-or-email equal to the login gives 42.
    // Another root name or a failed login check gives false before the id is read.
    if (!IsNamed(pRoot, "users") || !VerifyResponseLogin(pDocument.get(), pRoot, sLogin))
        return false;
    const xmlNode* pID = FirstChild(pRoot, "id");
    if (pID == nullptr)
        return false;
    *pUserID = TextOf(pID);
    return true;
}

bool GExportDirectToLabArchives::VerifyResponseLogin(xmlDoc* pDocument, xmlNode* pRoot,
                                                     const std::string& sLogin)
{
    // A reply that did not parse or has an empty root cannot confirm anything and is refused.
    if (pDocument == nullptr || pRoot == nullptr || pRoot->children == nullptr)
        return false;
    // A listed code refuses at once. With an error element but no listed code, the decision falls
    // to the login comparison below.
    if (const xmlNode* pError = FirstChild(pRoot, "error"))
    {
        const xmlNode* pCode = FirstChild(pError, "error-code");
        if (pCode != nullptr && IsOneOf(TextOf(pCode), kSignInRefused))
            return false;
    }
    // The service repeats the login it was asked about; the reply counts only when that text
    // equals the one sent, character for character. A missing request element makes the inner
    // lookup null, the outer one too, and the result false.
    const xmlNode* pLogin = FirstChild(FirstChild(pRoot, "request"), "login-or-email");
    return pLogin != nullptr && TextOf(pLogin) == sLogin;
}

// Runs once per export, after the sign-in. A failure here returns to ExecuteExportAction, which
// then ends as well, so neither a packaging nor a sending error brings the login prompt back.
void GExportDirectToLabArchives::ContinueToPackageAndSendData(const std::string& sUserID)
{
    UpdateProgressStatus(kProgressPackaging, false);
    cppstring sFolder;
    cppstring sFileName;
    if (!PackageLAContainer(&sFolder, &sFileName, false, false) || sFolder.empty() || sFileName.empty())
    {
        UpdateProgressStatus(kProgressPackagingFailed, true);
        DisplayErrorMessageBox(Text(L"IDSX_EXPORT_PACKAGING_ERROR"),
                               Text(L"IDSX_EXPORT_USER_RETRY_INSTRUCTIONS"), cppstring());
        return;
    }
    UpdateProgressStatus(kProgressPackagingSucceeded, false);
    UpdateProgressStatus(kProgressSending, false);
    GExportLAAddAttachmentRequest request(m_Settings, Narrow(sFileName), Narrow(sFolder), sUserID);
    const GExportHttpsRequest::Response response = SendAndWait(&request);
    if (response.m_bSuccess)
    {
        std::string sDescription;
        std::string sAttached;
        // True is the failure case, so the error message belongs to this branch and the success
        // message to the other.
        if (ParseAddAttachmentResponse(response.m_sData, response.m_nHTTPStatus, &sDescription, &sAttached))
        {
            UpdateProgressStatus(kProgressSendingFailed, true);
            DisplayErrorMessageBox(Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" " + m_sServiceName,
                                   cppstring(), Wide(sDescription));
        }
        else
        {
            UpdateProgressStatus(kProgressSendingSucceeded, false);
            // Shows the file name the service reported, which is empty when the reply had none.
            DisplaySuccessfulOperationMessage(Wide(sAttached));
        }
        return;
    }
    if (response.m_bCancelled)
    {
        SetOperationState(kOperationCancelled);
        return;
    }
    UpdateProgressStatus(kProgressSendingFailed, true);
    DisplayNetworkSendError(m_sServiceName, Wide(response.m_sData));
}

bool GExportDirectToLabArchives::PackageLAContainer(cppstring* pFolder, cppstring* pFileName, bool bFirst,
                                                    bool /*bSecond*/)
{
    return PackageIntoWorkFolder(m_sWorkFolderName, m_sDataName, pFolder, pFileName, bFirst);
}

// Returns true when the upload failed, with a description that is never empty; returns false on
// success, with the attached file's name if the reply gave one.
bool GExportDirectToLabArchives::ParseAddAttachmentResponse(const std::string& sReply, long nHTTPStatus,
                                                            std::string* pDescription, std::string* pFileName)
{
    pDescription->clear();
    pFileName->clear();
    // Stands in when the reply offers no description: a 503 with an unreadable body is reported as
    // "HTTP 503".
    const std::string sStatusDetail = "HTTP " + std::to_string(nHTTPStatus);
    const XMLDocument pDocument = ParseReply(sReply);
    xmlNode* pRoot = pDocument != nullptr ? xmlDocGetRootElement(pDocument.get()) : nullptr;
    // A success needs at least one element inside entries, so status 200 with an empty entries
    // element still fails and is reported as "HTTP 200".
    const bool bWellFormed = IsNamed(pRoot, "entries") && HasElementChildren(pRoot);
    bool bFailed = !bWellFormed || nHTTPStatus < 200 || nHTTPStatus >= 300;
    // Also done when the status has already decided on failure, because the error element may hold
    // a better description than the bare status.
    if (pRoot != nullptr && IsNamed(pRoot, "entries"))
    {
        if (const xmlNode* pError = FirstChild(pRoot, "error"))
        {
            // Code and description are siblings that may come in either order, so the loop visits
            // all children instead of stopping at the first match.
            for (const xmlNode* pChild = pError->children; pChild != nullptr; pChild = pChild->next)
            {
                if (IsNamed(pChild, "error-code") && IsOneOf(TextOf(pChild), kUploadRefused))
                    bFailed = true;
                else if (IsNamed(pChild, "error-description"))
                    *pDescription = TextOf(pChild);
            }
        }
    }
    if (bFailed)
    {
        if (pDescription->empty())
            *pDescription = sStatusDetail;
        return true;
    }
    // A success carries no description, so anything collected above is dropped.
    pDescription->clear();
    // A missing entry or name leaves the file name empty and does not turn the success into a
    // failure.
    if (const xmlNode* pName = FirstChild(FirstChild(pRoot, "entry"), "attach-file-name"))
        *pFileName = TextOf(pName);
    return false;
}
