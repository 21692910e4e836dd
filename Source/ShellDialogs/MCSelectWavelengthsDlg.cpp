/*
 * Ties the wavelength layout to its dialog logic and to a preview of the graph that the logic
 * holds. setupDialog hosts the logic before it attaches the preview, because the graph is read
 * from the hosted dialog, and then routes the controls' actions to that logic. Opening an
 * insert-symbol pop-up comes back through handlePopupNotification, which puts the focus in the
 * matching event column field.
 */
#include "ShellDialogs/MCSelectWavelengthsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GSelectWavelengthsDlg.h"
#include "ShellDialogs/MCFitDialogRadios.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The insert-symbol pop-ups' fields, by tag.
const GControlID* const kSymbolFields[] = {&IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME,
                                           &IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME,
                                           &IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS};

std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID : {IDC_SELECT_WAVELENGTHS_SCROLL, IDC_SELECT_WAVELENGTHS_CLEAR,
                           IDC_SELECT_WAVELENGTHS_CONTIGUOUS, IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP,
                           IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME, IDC_SELECT_WAVELENGTHS_AUTOSCALE_BT,
                           IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_IN_BT, IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_OUT_BT})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    // Row outlets carry a two-digit number counted from 0, so row 7 is "mSelectWavelengthsWave07".
    // With two digits a name takes 25 bytes including its terminator, well within the buffer.
    for (std::size_t r = 0; r < GSelectWavelengthsDlg::kNumWavelengthBoxes; ++r)
    {
        char sOutlet[40];
        std::snprintf(sOutlet, sizeof sOutlet, "mSelectWavelengthsWave%02zu", r);
        vOutlets.emplace_back(sOutlet);
    }
    return vOutlets;
}
} // namespace

MCSelectWavelengthsDlg::MCSelectWavelengthsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCSelectWavelengthsDlg")
{
}

MCSelectWavelengthsDlg::~MCSelectWavelengthsDlg()
{
    // The preview lets go of the graph first, while both the logic and the graph still exist.
    m_Preview.Detach();
    // The dialog goes before its graph, and the graph only while it is still the one made here.
    SetHostedLogic(nullptr);
    m_Preview.DestroyGraph();
}

GSelectWavelengthsDlgHost* MCSelectWavelengthsDlg::dialogHost() const
{
    return static_cast<GSelectWavelengthsDlgHost*>(hostedLogic());
}

void MCSelectWavelengthsDlg::setupDialog(SSelectWavelengthsDialogOptions* pRecord)
{
    SetUpInsertSymbolPopups(3);
    // The dialog makes the spectrum's preview and fills the controls.
    SetHostedLogic(std::make_unique<GSelectWavelengthsDlgHost>(this, pRecord));
    GObject* pArea = gtk_builder_get_object(Builder(), OutletNameForControlID(IDC_SELECT_WAVELENGTHS_GRAPH));
    // Without a drawing area in the layout the preview stays unattached, and the remaining
    // controls are still bound.
    if (pArea != nullptr && GTK_IS_DRAWING_AREA(pArea))
        m_Preview.Attach(GTK_WIDGET(pArea), dialogHost()->m_Dialog.m_pPreviewGraph);
    BindActionsToHostedLogic(ActionOutlets());
    MCFitDialogRadios::BindWhenChosen(*this, {OutletNameForControlID(IDC_SELECT_WAVELENGTHS_TIME_BASED),
                                              OutletNameForControlID(IDC_SELECT_WAVELENGTHS_EWE),
                                              OutletNameForControlID(IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM)});
}

void MCSelectWavelengthsDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t nTag)
{
    // Tags count from 1 and the array from 0: tag 3 reads kSymbolFields[2], the units field, while
    // 0 or 4 returns here.
    if (nTag < 1 || static_cast<std::size_t>(nTag) > std::size(kSymbolFields))
        return;
    const GControlID nField = *kSymbolFields[nTag - 1];
    bool bFocused = false;
    // A field that already has the focus is left as it is.
    GDialogs::OSGetFocus(this, nField, &bFocused);
    if (!bFocused)
        GDialogs::OSSetFocus(this, nField);
}
