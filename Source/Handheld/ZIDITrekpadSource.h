#pragma once

#include "Base/GStateMachine.h"
#include "Handheld/EFGenPlayState.h"
#include "Handheld/SFileFolderInfo.h"
#include "Handheld/ZIDITrekpadBaseSource.h"

#include <map>
#include <memory>
#include <vector>

class GFileRef;
class GFunctionGeneratorWindow;
struct SOneRunOfRemoteData;
class MicrophoneBuiltinSensorSourceImp;

// The full-size handhelds, with their own operating system: the built-in temperature sensor (channel 7)
// and microphone (channel 8), whose enabled states the unit keeps as marker folders; a device ID kept the
// same way; the unit's file system and command lines (ZIDITrekpadSourceFiles.cpp); the version the unit's
// system reports. Only its two models are made (object types 47 and 49).
class ZIDITrekpadSource : public ZIDITrekpadBaseSource
{
public:
    ZIDITrekpadSource(EStdObjectType eType, GStdObject* pParent);
    ~ZIDITrekpadSource() override;

    // -- The unit's folder names, read once from the resource strings by the first source made; every
    // path is a plain concatenation, so the texts carry their own "/".
    static cppstring ksRootFolderName;
    static cppstring ksData;
    static cppstring ksTrekpadData;
    static cppstring ksExternalDrivesName;
    static cppstring ksExternalDrivesFolder;
    static cppstring ksAbstractExternalDrivesName;
    static cppstring ksRemoteFolderName;
    static cppstring ksRemoteRetrievalFileName;
    static cppstring ksRemoteSetupFileName;
    static cppstring ksSystemFolderName;
    static cppstring ksBuiltInSensors;
    static cppstring ksDeviceID;
    static void ReadFolderNames();
    // --

    // -- Overrides of the source.
    // 640 opens the handheld terminal and answers 1.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    int64_t OpenDevice(GPortRef* pPortRef) override;
    void RUDCreateCollectHandler() override;
    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    void AddOfflineSensors() override;
    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool IsConflictingSensors(unsigned long nChannelIndex, const cppstring& sIDName) override;
    void DeleteSensorInChannel(unsigned long nChannelIndex) override;
    bool IsRemoteRetrievalCapable() override { return true; }
    bool IsRemoteSetupCapable() override { return true; }
    bool IsRemoteSetupOK() override { return true; }
    // -- Remote runs (ZIDITrekpadSourceRemote.cpp): the setup document and the stored run travel as whole
    // files in the unit's remote folder.
    bool DoRemoteSetupDlg() override { return true; }
    bool DoRemoteSetup() override;
    void CancelRemoteSetupWaitForDisconnect() override;
    void CheckRemoteDataAvailable() override;
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText) override;
    void ClearRemoteData() override;
    // --
    bool IsMakeAvailableUIOverloaded() override { return true; }
    bool IsShowRemoteDocChoice() override { return true; }
    bool IsDisableSensorOnRemote() override { return true; }
    void MatchEnabledFlagWithSensors() override;
    bool IsIdentifyPossible() override { return false; }
    bool IsSetDeviceIDPossible() override { return true; }
    cppstring GetDeviceID() override;
    // Only a plain name: one that would reach outside the device-ID folder is refused before anything
    // is deleted.
    void SetDeviceID(const cppstring& sDeviceID) override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    // --

    // -- Slots of the handheld base.
    bool TPSupportsFTL() override { return true; }
    bool IsBuiltInChannelEnabled(unsigned long nChannelIndex) override;
    bool IsBuiltInChannelSupported(unsigned long nChannelIndex) override;
    void SetChannelCollecting(unsigned long nChannelIndex, bool bOn) override;
    bool IsAudioCapable() override;
    // Reads and records the unit's system version; false only when it cannot be read and the setting
    // that forces updates is on.
    bool CheckVersionInNeedOfUpdate() override;
    // --

    // -- Battery and version checks (ZIDITrekpadSourceChecks.cpp). The level is read by command lines on
    // the unit at most every 15 minutes; a level that could not be read is unknown, which is neither OK
    // nor a reason to warn.
    void DoBatteryCheck() override;
    bool IsBatteryStatusOK() override;
    cppstring GetBatteryStatusString() override;
    bool IsBatteryLevelKnown() const { return m_bBatteryLevelKnown; }
    static constexpr uint32_t kBatteryCheckIntervalMs = 900001;
    static constexpr unsigned long kBatteryCommandTimeoutMs = 10000;
    // Whether the outdated-version warning was shown in this run, for every source.
    static bool s_bWarnedOutdatedVersion;
    // --

    // -- The unit's files (ZIDITrekpadSourceFiles.cpp). Paths are abstract unless named unit paths.
    bool TPListFolderContents(const cppstring& sPath, std::vector<SFileFolderInfo>* pList) override;
    bool ListSingleTPFolderContents(const cppstring& sUnitPath, std::vector<SFileFolderInfo>* pList);
    bool TPCopyFileToTrekpad(GFileRef* pLocalFile, const cppstring& sPath) override;
    bool TPCopyFileFromTrekpad(const cppstring& sPath, GFileRef* pLocalFile, bool bQuiet) override;
    bool TPCreateFolder(const cppstring& sParentPath, const cppstring& sName) override;
    bool TPDeleteFolderOrFile(bool bFolder, const cppstring& sPath) override;
    uint8_t TPGetFileOrFolderAttributes(const cppstring& sPath) override;
    bool TPSetTrekpadTime() override;
    bool TPExecute(const cppstring& sCommand, const std::vector<cppstring>& vArguments, int* pExitStatus,
                   cppstring* pOutput, bool bHandleTrouble, bool bSearchPath,
                   unsigned long nTimeoutMs) override;
    std::vector<cppstring> TPGetPath() override;
    bool TPGetUmbrellaVersion(GVersion* pVersion) override;
    static cppstring ReplaceAbstractNames(const cppstring& sPath);
    // The mode the copy to the unit gives the file: readable by all, written by its owner, run by none.
    static constexpr int kCopiedFileMode = 0644;
    // --

    // -- The signal generator (ZIDITrekpadSourceFunctionGen.cpp), on its own handle of the unit. The play
    // state moves before each play command is sent, whatever its outcome.
    bool TPSupportsFunctionGenerator() override;
    bool TPFGenStart() override;
    bool TPFGenPause() override;
    bool TPFGenResume() override;
    bool TPFGenStop() override;
    // A record the unit refuses answers false without trouble: the unit did answer.
    bool TPFGenSetParams(const SFuncGenParams& params, unsigned long nChannel, bool bSendPhase) override;
    bool TPFGenGetParams(SFuncGenParams* pParams, unsigned long nChannel) override;
    // The source's window; made when asked and there is none, else null without one.
    GFunctionGeneratorWindow* TPGetFGenWindow(bool bCreate);
    void TPDestroyFGenWindow();
    static constexpr long kFGenTimeoutMs = 2000;
    // --

    // -- Built-in channels and markers.
    void InitDefaultBuiltInChannels();
    void SetUserSensorMask();
    void GetUserSensorMask();
    // The marker folder's sensor name of a built-in channel.
    cppstring BuiltInSensorIDName(unsigned long nChannelIndex);
    static int ConvertTallyscopeChannelToAudioChannel(unsigned long nChannelIndex);
    // --

    // -- Collection.
    bool TrekpadCollectHandlerAudioPresent() const;
    static double GetActualDeltaTAudio(double fDeltaT);
    // --

    // -- Library handles; null without a device.
    HBIO_DEVICE_HANDLE GetHBIOAudioDeviceHandle(bool bOpen);
    HBIO_DEVICE_HANDLE GetHBIOFuncGenDeviceHandle(bool bOpen);
    HBIO_DEVICE_HANDLE GetHBIOFTLDeviceHandle() const;
    // --

    MicrophoneBuiltinSensorSourceImp* GetMicrophone() const { return m_pMicrophone.get(); }

    // The fields this class adds, in order.
    std::map<unsigned long, bool> m_BuiltInChannels;
    GFunctionGeneratorWindow* m_pFGenWindow = nullptr;
    GStateMachine<EFGenPlayState> m_FGenPlayState;
    cppstring m_sBrowseFolder;
    uint32_t m_nLastBatteryCheck = 0;
    bool m_bBatteryLevelKnown = false;

private:
    // The common frame of a unit operation: a port, the file-transfer lock within 1 ms.
    bool LockFTL();
    void UnlockFTL();
    // The trace and trouble handling of a failed operation.
    void Failed(const wchar_t* pOperation);
    // One command on the file-transfer handle; 0 on success. The reply length comes back as the unit gave it.
    int32_t FTLCommand(uint8_t nCmd, const uint8_t* pParams, size_t nParamBytes, uint8_t* pReply,
                       int32_t* pReplyBytes, long nTimeoutMs);
    bool StartCommand(const cppstring& sProgram, const std::vector<cppstring>& vArguments,
                      unsigned long nTimeoutMs, uint8_t* pHandle);
    bool CopyFromUnit(const cppstring& sUnitPath, const cppstring& sLocalPath);
    // One generator command under the generator handle's lock; 0 on success, the failure otherwise.
    int32_t FGenCommand(const wchar_t* pName, uint8_t nCmd, const uint8_t* pParams, int32_t nParamBytes,
                        uint8_t* pReply, int32_t* pReplyBytes);
    bool FGenPlay(EFGenPlayState eTarget, uint8_t nCmd, const wchar_t* pName);
    void FGenFailed(const wchar_t* pName);
    // Reads the first non-empty line of a copied file; false when there is none or it cannot be read.
    static bool ReadFirstLine(const cppstring& sLocalPath, bool bSkipEmpty, cppstring* pLine);

    std::unique_ptr<MicrophoneBuiltinSensorSourceImp> m_pMicrophone;
};
