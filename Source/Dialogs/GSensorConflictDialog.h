#pragma once

#include "Objects/GStdObject.h"

struct SSensorSetupConflict;

// The sensor-conflict dialog: runs modally while it is constructed, letting the user decide each conflict
// in the record's decisions; the resolved flag tells whether the user confirmed them.
class GSensorConflictDialog
{
public:
    GSensorConflictDialog(GStdObject* pOwner, SSensorSetupConflict* pConflict);
    // The sensor set-up is announced as changed, whatever the user decided.
    ~GSensorConflictDialog();
    GSensorConflictDialog(const GSensorConflictDialog&) = delete;
    GSensorConflictDialog& operator=(const GSensorConflictDialog&) = delete;

    bool IsResolved() const { return m_bResolved; }
    // The scan button: the wireless sensor chooser over the dialog's window.
    void OnScanForZipWireless();
    // The dialog's platform window while it shows; none before.
    void* m_pDialogWindow = nullptr;

private:
    SSensorSetupConflict* m_pConflict = nullptr;
    bool m_bResolved = false;
};
