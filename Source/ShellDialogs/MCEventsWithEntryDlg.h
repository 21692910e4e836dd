#pragma once

#include "ShellDialogs/MCDlg.h"

struct SEventEntryOptions;

// The values kept with an events-with-entry point ("EventsWithEntryDlg" layout): three fixed rows, each value field
// checked by its row's index as it changes.
class MCEventsWithEntryDlg : public MCDlg
{
public:
    explicit MCEventsWithEntryDlg(GtkBuilder* pBuilder);
    void setupDialog(SEventEntryOptions* pRecord);

    static constexpr const char* kNibName = "EventsWithEntryDlg";
};
