#pragma once

#include "Platform/HBIO/HBIOBackend.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The file-transfer child of a simulated full-size handheld: the unit's file system lives in a private
// temporary folder (mode 0700) that goes with the object, and unit paths name places inside it (a path
// that climbs out with ".." names nothing). It lists, opens, reads, writes, closes, deletes and creates
// folders; records the clock layouts it is sent; and runs the programs it has, each taking its arguments
// as a list, never through a shell: chmod (chmod(2) on the path), rm and env, and any a test adds.
class GSimulatedHandheldFiles : public HBIOBackendDevice
{
public:
    enum EFault
    {
        kFaultNone,
        kFaultFailCommand,     // the command given (0: every command) is refused
        kFaultCountBeyondData, // read chunks and command output claim more bytes than they carry
        kFaultEndlessListing,  // every listing block says more follow and carries the first block again
        kFaultEmptyMoreBlocks, // listing blocks past the first say more follow but carry nothing
        kFaultNeverEnds,       // started commands keep running
    };

    // A program of the unit: its arguments in; its exit status and output out.
    using Program = std::function<int32_t(const std::vector<std::string>& vArguments, std::string* pOutput)>;

    GSimulatedHandheldFiles();
    ~GSimulatedHandheldFiles() override;
    GSimulatedHandheldFiles(const GSimulatedHandheldFiles&) = delete;
    GSimulatedHandheldFiles& operator=(const GSimulatedHandheldFiles&) = delete;

    // The folder on this computer that holds the unit's "/".
    const std::string& Root() const { return m_sRoot; }
    // The place on this computer of a unit path; empty when the path is not absolute or climbs out.
    std::string HostPath(const std::string& sUnitPath) const;
    // Makes the unit's folders and writes a file at a unit path.
    bool WriteFile(const std::string& sUnitPath, const std::string& sBytes);
    bool MakeFolder(const std::string& sUnitPath);
    // The file's bytes; false when it cannot be read.
    bool ReadFile(const std::string& sUnitPath, std::string* pBytes) const;
    // The file's permission bits, or -1.
    int32_t Mode(const std::string& sUnitPath) const;
    bool Exists(const std::string& sUnitPath) const;

    void AddProgram(const std::string& sPath, Program program);
    // The attribute byte listings give the entry at the unit path, in place of the one its kind gives.
    void SetAttributes(const std::string& sUnitPath, uint8_t nAttributes);
    void SetFault(EFault eFault, uint8_t nCmd = 0);
    void SetLockHeldElsewhere(bool bHeld) { m_bLockHeldElsewhere = bHeld; }

    // Every command the unit was sent: its code, then its parameter bytes.
    std::vector<std::vector<uint8_t>> Commands() const;
    std::vector<uint8_t> CommandCodes() const;
    void ClearCommands();
    // The 41-byte clock layouts received, in order.
    std::vector<std::vector<uint8_t>> Clocks() const;
    // The programs started, each with its arguments as received.
    std::vector<std::vector<std::string>> Runs() const;

    // -- The layer's side.
    int32_t IsRemoteCollectionActive(bool* pActive) override;
    int32_t AcquireExclusiveOwnership(const void*) override { return 0; }
    void ReleaseOwnership(const void*) override {}
    bool IsLockHeldElsewhere() override { return m_bLockHeldElsewhere.load(); }
    int32_t Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                    std::vector<uint8_t>* pReply) override;
    double Tick(int8_t) override { return 0.0; }
    double MinimumPeriod(int8_t) override { return 0.0; }
    double MaximumPeriod(int8_t) override { return 0.0; }
    int32_t SetPeriod(int8_t, double) override { return -1; }
    int32_t GetPeriod(int8_t, double*) override { return -1; }
    int32_t Available(int8_t) override { return -1; }
    int32_t Read(int8_t, int32_t*, int64_t*, int32_t) override { return -1; }
    int32_t Latest(int8_t) override { return 0; }
    int32_t ClearIO(int8_t) override { return -1; }
    float ConvertToVoltage(int8_t, int32_t, int32_t) override { return 0.0f; }
    // --

private:
    struct SProcess
    {
        int32_t nExitStatus = 0;
        std::string sOutput;
        size_t nDelivered = 0;
    };
    int32_t Answer(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes, std::vector<uint8_t>* pReply);
    int32_t List(const uint8_t* pParams, std::vector<uint8_t>* pReply);
    int32_t Start(const uint8_t* pParams, std::vector<uint8_t>* pReply);
    int32_t Poll(uint8_t nHandle, std::vector<uint8_t>* pReply);
    std::vector<uint8_t> ListingBytes(const std::string& sHostPath) const;

    mutable std::mutex m_Mutex;
    std::string m_sRoot;
    std::map<std::string, Program> m_Programs;
    std::map<std::string, uint8_t> m_AttributeOverrides;
    FILE* m_pOpenFile = nullptr;
    EFault m_eFault = kFaultNone;
    uint8_t m_nFaultCmd = 0;
    std::atomic<bool> m_bLockHeldElsewhere{false};
    std::vector<std::vector<uint8_t>> m_vCommands;
    std::vector<std::vector<uint8_t>> m_vClocks;
    std::vector<std::vector<std::string>> m_vRuns;
    std::map<uint8_t, SProcess> m_Processes;
    uint8_t m_nNextHandle = 1;
};
