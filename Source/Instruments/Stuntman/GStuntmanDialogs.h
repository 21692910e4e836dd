#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class ZIDISource;
class ZIDIStuntmanSource;
struct SStuntmanRetrieveRemoteData;

// A unit that stopped answering: try again, keep it offline, or remove it.
class GStuntmanLostSignalDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pWindow, ZIDISource* pSource);
    // Each ends the dialog with OK, but a retry that the user gives up leaves it open.
    void OnRetry();
    void OnOffline();
    void OnRemove();
    bool OnOK() override { return true; }

    ZIDISource* GetSource() const { return m_pSource; }

private:
    ZIDISource* m_pSource = nullptr;
};

// The summary of the coming stored run, the unit's stop button and a way into its memory.
class GStuntmanRemoteSetupDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pWindow, ZIDIStuntmanSource* pSource);
    void OnExamineMemory();
    bool OnOK() override;
    void OnHelp() override;

private:
    // Units up to this firmware cannot disable their stop button.
    static constexpr double kDisableStopFirmware = 1.07;
    ZIDIStuntmanSource* m_pSource = nullptr;
};

// The unit's stored runs ten rows at a time, each to retrieve or delete, with the memory they leave.
class GStuntmanRetrieveRemoteDataDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kRows = 10;

    void Initialize(GControlHost* pWindow, SStuntmanRetrieveRemoteData* pRecord);
    void SetupIDs();
    void Refresh();
    void OnDelete(int32_t nRow);
    void OnRetrieve(int32_t nRow);
    void OnScroll();
    void OnRetrieveAll();
    void OnDeleteAll();
    bool OnOK() override { return true; }
    void OnHelp() override;

    // The memory status text of a record.
    static cppstring MemoryStatusText(const SStuntmanRetrieveRemoteData& record);

private:
    size_t RunCount() const;

    SStuntmanRetrieveRemoteData* m_pRecord = nullptr;
    int64_t m_nFirstVisibleRun = 0;
    std::vector<GControlID> m_vRunIDs, m_vDeleteIDs, m_vRetrieveIDs, m_vPointsIDs, m_vForceIDs, m_vAccXIDs,
        m_vAccYIDs, m_vAccZIDs, m_vAltitudeIDs;
    bool m_bRetrieveAll = false;
    bool m_bDeleteAll = false;
};
