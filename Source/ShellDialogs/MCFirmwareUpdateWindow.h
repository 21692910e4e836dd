#pragma once

#include "Platform/Collection/GFirmwareUpdateSheet.h"
#include "ShellDialogs/MCFirmwareUpdateItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWindow GtkWindow;
struct SFirmwareUpdateStatus;

// The sheet over the document window that lists the devices whose firmware is being updated
// ("FirmwareUpdateWindow" layout): each device's picture, progress message and result mark, and an OK that is
// enabled only once every update has ended. While it is up the application counts a modal dialog as showing,
// so it neither quits nor opens files. The object keeps itself alive until its sheet has ended, whoever lets
// go of it.
class MCFirmwareUpdateWindow : public std::enable_shared_from_this<MCFirmwareUpdateWindow>,
                               public GFirmwareUpdateSheet
{
public:
    static constexpr const char* kNibName = "FirmwareUpdateWindow";

    MCFirmwareUpdateWindow();
    ~MCFirmwareUpdateWindow() override;
    MCFirmwareUpdateWindow(const MCFirmwareUpdateWindow&) = delete;
    MCFirmwareUpdateWindow& operator=(const MCFirmwareUpdateWindow&) = delete;

    // Once per object: false (and nothing shown) when a sheet was started already or the layout does not
    // load. A parent of none shows the sheet as a window of its own.
    bool startSheetOnWindow(GtkWindow* pParent) override;
    void setOkayButtonEnabled(bool bEnabled) override;
    void onOkay();
    void stopSheet();
    void didEndSheet();

    void addEntryForID(uint64_t nSourceID) override;
    // The first row of the status's source takes its texts and mark; a status of no row is ignored.
    void updateEntry(const SFirmwareUpdateStatus* pStatus) override;

    // The table's data source, by column identifier ("pict", "text", "stat").
    int numberOfRows() const { return static_cast<int>(m_vEntries.size()); }
    GdkPixbuf* pictureOfRow(int nRow) const;
    std::string messageOfRow(int nRow) const;
    GdkPixbuf* markOfRow(int nRow) const;

    // The object whose sheet is up; none between update runs.
    static std::shared_ptr<MCFirmwareUpdateWindow> showing();

    GtkWindow* sheetWindow() const;
    GtkBuilder* builder() const { return m_pBuilder; }
    bool isShowing() const { return m_bShowing; }
    bool isOkayEnabled() const;
    bool isSpinning() const;

private:
    void reloadData();

    GtkBuilder* m_pBuilder = nullptr;
    bool m_bStarted = false;
    bool m_bShowing = false;
    std::vector<std::unique_ptr<MCFirmwareUpdateItem>> m_vEntries;
    // Held from the start of the sheet until its end.
    std::shared_ptr<MCFirmwareUpdateWindow> m_pSelf;
};
