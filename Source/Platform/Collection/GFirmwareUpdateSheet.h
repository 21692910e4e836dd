#pragma once

#include <cstdint>
#include <memory>

typedef struct _GtkWindow GtkWindow;
struct SFirmwareUpdateStatus;

// The sheet that shows the firmware-update window's rows over the document window, as the acquisition
// manager drives it. The shell makes it.
class GFirmwareUpdateSheet
{
public:
    virtual ~GFirmwareUpdateSheet() = default;

    // The shell's sheet for the update window being made: the acquisition manager keeps it while it shows on
    // the document window.
    static void Attach(std::shared_ptr<GFirmwareUpdateSheet> pSheet);

    // Once per sheet: false (and nothing shown) when it was started already or its layout does not load. A
    // parent of none shows the sheet as a window of its own.
    virtual bool startSheetOnWindow(GtkWindow* pParent) = 0;
    virtual void setOkayButtonEnabled(bool bEnabled) = 0;
    virtual void addEntryForID(uint64_t nSourceID) = 0;
    // The first row of the status's source takes its texts and mark; a status of no row is ignored.
    virtual void updateEntry(const SFirmwareUpdateStatus* pStatus) = 0;
};
