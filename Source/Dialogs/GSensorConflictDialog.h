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

private:
    SSensorSetupConflict* m_pConflict = nullptr;
    bool m_bResolved = false;
};
