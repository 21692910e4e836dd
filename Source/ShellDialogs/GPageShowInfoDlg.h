#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

class GControlHost;

// The logic of the page-information dialog: it shows the page's information text, which it never
// changes.
class GPageShowInfoDlg : public GXPlatformDlg
{
public:
    GPageShowInfoDlg() = default;
    ~GPageShowInfoDlg() override = default;

    void Initialize(GControlHost* pDialog, const cppstring& sText);
    bool OnOK() override { return true; }
    void OnHelp() override;
};
