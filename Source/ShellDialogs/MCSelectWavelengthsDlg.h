#pragma once

#include "ShellDialogs/MCDlg.h"
#include "ShellDialogs/MCPreviewGraphArea.h"

class GSelectWavelengthsDlgHost;
class GUIGraph2D;
struct SSelectWavelengthsDialogOptions;

// The spectrometer's wavelength dialog ("SelectWavelengthsDlg" layout): the spectrum's preview, where a
// click chooses the nearest wavelength; the collection mode; twenty wavelength rows, each reaching the
// dialog as its row whatever the scroll position; the event column's fields with their insert-symbol
// pop-ups (tags 1 to 3: name, short name, units).
class MCSelectWavelengthsDlg : public MCDlg
{
public:
    explicit MCSelectWavelengthsDlg(GtkBuilder* pBuilder);
    ~MCSelectWavelengthsDlg() override;

    void setupDialog(SSelectWavelengthsDialogOptions* pRecord);
    GSelectWavelengthsDlgHost* dialogHost() const;
    GUIGraph2D* previewGraph() const { return m_Preview.Graph(); }
    const MCPreviewGraphArea& preview() const { return m_Preview; }
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;

    static constexpr const char* kNibName = "SelectWavelengthsDlg";

private:
    MCPreviewGraphArea m_Preview;
};
