#pragma once

#include <cstdint>

class ZIDIBrain;
class ZIDISource;

// The outcome of one device's update.
enum EFirmwareUpdateError : int32_t
{
    kFirmwareUpdateErrorNone = 0,
    kFirmwareUpdateErrorFailed = 1,
    // A failure of this program rather than of the device, reported with a text of its own.
    kFirmwareUpdateErrorProgram = 2,
};

// Replaces one device's firmware on its source's updater thread; each family that can be updated makes
// its own (ZIDISource::InstantiateFirmwareUpdater). It reaches the object tree only through the
// acquisition manager's status setters and posted messages.
class GFirmwareUpdater
{
public:
    explicit GFirmwareUpdater(ZIDISource* pSource);
    virtual ~GFirmwareUpdater();
    GFirmwareUpdater(const GFirmwareUpdater&) = delete;
    GFirmwareUpdater& operator=(const GFirmwareUpdater&) = delete;

    // The family's own work; an EFirmwareUpdateError.
    virtual int32_t DoFirmwareUpdate() = 0;

    // Runs the update with its status texts and result; true on success.
    bool UpdateFirmware(EFirmwareUpdateError* pError);

    // The updater thread's functions; the thread's data is the source.
    static int64_t gThreadMainFunction(void* pSource);
    static int64_t gLockThreadFunction(void* pSource);
    static int64_t gUnlockThreadFunction(void* pSource);

    ZIDISource* GetSource() const { return m_pSource; }
    // Null when the update was not started by the manager.
    ZIDIBrain* GetManager() const { return m_pManager; }

protected:
    ZIDISource* m_pSource;
    ZIDIBrain* m_pManager;

private:
    // The thread's last acts: the source finishes the update, a failed one destroys the source, and the
    // update counts itself out.
    static void EndOfUpdate(ZIDISource* pSource, bool bSucceeded);
};
