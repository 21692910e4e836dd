#pragma once

#include "Base/QBXTypes.h"

// What the login prompt shows and collects for an upload export.
struct SGUIExportUserOptions
{
    cppstring m_sLogin;
    cppstring m_sPassword;
    cppstring m_sDataName;
    bool m_bAskForDataName = false;
    cppstring m_sServiceName;
    cppstring m_sServiceAddress;
    bool m_bLoginIsEmail = false;
    bool m_bPasswordWanted = false;
    bool m_bLoginWanted = false;
};

// What the authorisation prompt shows and collects: the code the user copies from the service's page.
struct SGUIRemoteThirdPartyAuthorizationOpts
{
    cppstring m_sLogin;
    cppstring m_sServiceName;
    cppstring m_sAuthorizationCode;
};
