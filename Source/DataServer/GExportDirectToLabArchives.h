#pragma once

#include "DataServer/GExportBehavior.h"
#include "DataServer/GExportLabArchivesRequestAbstract.h"

#include <string>

struct _xmlDoc;
struct _xmlNode;

// Sends the open document to the user's electronic lab notebook: signs in with the notebook's e-mail login
// and password (asked again after every rejected sign-in), saves the document into a working folder and
// uploads the saved file, which the service files in the user's notebook.
class GExportDirectToLabArchives : public GExportBehavior
{
public:
    explicit GExportDirectToLabArchives(GExportManager* pManager);
    ~GExportDirectToLabArchives() override;

    void ExecuteExportAction() override;

    static bool IsUserParametersValid(const GExport::ExportUserParams* pParams);
    // True when a 2xx reply confirms the sign-in of the login and names an id.
    static bool ParseUserAccessInfoResponse(const std::string& sReply, const std::string& sLogin,
                                            std::string* pUserID);
    static bool VerifyResponseLogin(_xmlDoc* pDocument, _xmlNode* pRoot, const std::string& sLogin);
    void ContinueToPackageAndSendData(const std::string& sUserID);
    bool PackageLAContainer(cppstring* pFolder, cppstring* pFileName, bool bFirst, bool bSecond);
    // True when the reply reports a failed upload, with the service's description (or the status) as the
    // detail. Only a well-formed "entries" reply with content and a 2xx status counts as filed.
    static bool ParseAddAttachmentResponse(const std::string& sReply, long nHTTPStatus,
                                           std::string* pDescription, std::string* pFileName);

    cppstring m_sDataName;
    cppstring m_sWorkFolderName = L"exportLA";
    // Read from the services file at the start of each export.
    GExport::SLabNotebookSettings m_Settings;
};
