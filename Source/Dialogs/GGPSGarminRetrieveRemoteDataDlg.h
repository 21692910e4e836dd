/*
 * Declares the selection dialog for receiver data and the host that feeds it window events. The
 * dialog keeps its own copy of the current names with a flag for each, and shows a part of them
 * through a fixed set of rows. The host initializes the dialog in its constructor, so the record
 * must be filled before the host is made.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <vector>

struct SGPSGarminRetrieveRemoteData;

inline const GControlID IDC_GPS_REMOTE_WAYPOINTS = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_WAYPOINTS");
inline const GControlID IDC_GPS_REMOTE_ROUTES = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_ROUTES");
inline const GControlID IDC_GPS_REMOTE_TRACKS = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_TRACKS");
inline const GControlID IDC_GPS_REMOTE_SELECT_TEXT = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_SELECT_TEXT");
inline const GControlID IDC_GPS_REMOTE_SCROLL = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_SCROLL");
inline const GControlID IDC_GPS_REMOTE_SELECT_ALL = ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON");
inline const GControlID IDC_GPS_REMOTE_CLEAR_SELECTION =
    ControlIDForOutlet("mIDC_GPS_REMOTE_RETRIEVE_CLEAR_SELECTION_BUTTON");

// What to take from a GPS receiver: any of its waypoints, or one route, or one track, shown ten rows at a
// time under a scroll bar.
class GGPSGarminRetrieveRemoteDataDlg : public GXPlatformDlg
{
public:
    // The number of rows in the window. The outlet tables in the source file have ten names each
    // and must grow or shrink with it.
    static constexpr int32_t kRows = 10;
    // The three kinds run from 0 without gaps, because they are range-checked and also used as an
    // index into the group of kind buttons.
    static constexpr int32_t kWaypoints = 0;
    static constexpr int32_t kRoutes = 1;
    static constexpr int32_t kTracks = 2;

    ~GGPSGarminRetrieveRemoteDataDlg() override = default;
    void Initialize(GControlHost* pDialog, SGPSGarminRetrieveRemoteData* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void OnWaypoints() { ChooseKind(kWaypoints); }
    void OnRoutes() { ChooseKind(kRoutes); }
    void OnTracks() { ChooseKind(kTracks); }
    void OnCheckItem(int32_t nRow);
    void OnSelectAll() { DoSelectClearAll(true); }
    void OnClearSelection() { DoSelectClearAll(false); }
    void OnScroll();
    // Starts afresh for the kind stored in the record: new names, no choices, first row on top.
    void ResetSelection();
    void Refresh();
    void DoSelectClearAll(bool bOn);

    // The caller's record, not owned. Its kind follows the buttons at once, but the chosen indexes
    // are written only in OnOK.
    SGPSGarminRetrieveRemoteData* m_pRecord = nullptr;
    std::array<GControlID, kRows> m_vCheckRows{};
    std::array<GControlID, kRows> m_vRadioRows{};
    // A copy of the current kind's names, always replaced together with m_vChosen.
    std::vector<cppstring> m_vNames;
    // One flag for each name, including those scrolled out of sight.
    std::vector<bool> m_vChosen;
    // The index in m_vNames of the item in the top row.
    int32_t m_nFirstRow = 0;

private:
    void ChooseKind(int32_t nKind);
    const std::vector<cppstring>& NamesOfKind(int32_t nKind) const;
    // Enables OK exactly when at least one item is chosen.
    void EnableOK();
};

// The window's orders: a row's click passes the row's number, the other controls their reactions, and
// OK cannot be pressed while it is disabled.
class GGPSGarminRetrieveRemoteDataDlgHost : public GModalDialogLogic
{
public:
    GGPSGarminRetrieveRemoteDataDlgHost(GControlHost* pWindow, SGPSGarminRetrieveRemoteData* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GGPSGarminRetrieveRemoteDataDlg m_Dialog;
};
