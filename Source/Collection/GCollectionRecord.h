#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Base/SColumnHeader.h"
#include "Collection/GTriggerRecord.h"
#include "FileFormat/ETagType.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

class GFileIO;

// How data is collected. 1 and 2 are the event modes.
enum EUserCollectMode : int32_t
{
    kUserCollectModeTimeBased = 0,
    kUserCollectModeEventsWithEntry = 1,
    kUserCollectModeSelectedEvents = 2,
    kUserCollectModeDigitalEvents = 3,
    kUserCollectModeFullSpectrum = 4,
    kUserCollectModeGasChromatograph = 5,
};

// The data-collection settings of the open document, owned by the acquisition manager, which replaces it
// rather than editing it: fetch it each time. The dialog edits a copy and writes it back. The record's tags
// go into its owner's element; it writes no element of its own.
class GCollectionRecord
{
public:
    // Where validation found a problem, so that the dialog can put the focus there.
    enum EField : int32_t
    {
        kFieldValid = 0,
        kFieldPreTrigger = 1,
        kFieldTriggerValue = 2,
        kFieldTriggerConstant = 3,
        kFieldEWEName1 = 4,
        kFieldEWEColumnUsed1 = 7,
        kFieldSelectedEventName = 10,
        kFieldDeltaT = 11,
        kFieldDuration = 12,
        kFieldNumDigitalEvents = 13,
    };
    static constexpr uint64_t kMaxEWEColumns = 3;
    static constexpr uint64_t kMaxNumSamples = 1000000000;

    GCollectionRecord();
    virtual ~GCollectionRecord() = default;

    // The number of samples from the duration and delta-t; the setters recompute it.
    void ComputeNumSamples();
    void SetDeltaT(double fDeltaT);
    void SetMaxDuration(double fDuration);
    void SetSampleAtTimeZero(bool bOn);

    bool IsEventMode() const;
    // The index must be below 3.
    SColumnHeader GetEWEColumnHeader(unsigned long nIndex) const;
    void SetEWEColumnHeader(unsigned long nIndex, SColumnHeader header);
    // The same settings as the other record, reals compared exactly (continuous, radiation interval,
    // stored-run maximum, averaging, trigger constant and the chromatograph programme are not compared).
    bool IsUnchangedFrom(const GCollectionRecord* pOther) const;

    // The current mode's fields; each problem found is shown in a message box. The field code, 0 when valid.
    int32_t ValidateFields();
    int32_t ValidateTimeFields();
    int32_t ValidateTriggerFields();
    int32_t ValidateEWEFields();
    int32_t ValidateSEFields();
    int32_t ValidateDigitalFields();

    // The modes the data-collection dialog lists, in order, and their names.
    static std::vector<EUserCollectMode> GetValidUserCollectModesForDataCollectionDialog();
    static cppstring GetDescriptionForUserCollectMode(EUserCollectMode eMode);
    static std::vector<cppstring> GetValidUserCollectModeNames();

    bool IsAverageData() const;
    // Seconds, from the strings files.
    static double GetAverageDataLength();
    // The text of the command that extends a collection, with the proposed time when it applies.
    cppstring GetExtendCollection() const;

    // -- The document (GCollectionRecordDocument.cpp).
    void WriteToVODEStream(std::wostream* pOut) const;
    // Reads tags until an end tag, the stop tag or the end of the stream.
    void ReadFromFile(GFileIO* pReader);
    // True when the tag was consumed.
    bool ProcessTag(GFileIO* pReader, ETagType eTag);
    // --

    // Whether any of the manager's older-interface sources has its enhanced timing on.
    static bool OldEnhancedTimingFlag();

    EUserCollectMode m_eUserCollectMode = kUserCollectModeTimeBased;
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
    bool m_bContinuous = false;
    bool m_bSampleAtTimeZero = true;
    bool m_bRepeat = false;
    double m_fDeltaT = 1.0;
    uint64_t m_nNumSamples = 11;
    double m_fMaxDuration = 10.0;
    // The keyboard trigger: the run waits for a key press instead of a sensor level.
    bool m_bFastStart = false;
    bool m_bOversampling = false;
    uint64_t m_nNumEWEColumns = 1;
    std::array<SColumnHeader, kMaxEWEColumns> m_EWEColumnHeaders;
    bool m_bSelectedEventsUseTime = false;
    SColumnHeader m_SelectedEventColumnHeader;
    bool m_bEndDigitalAfterNum = false;
    uint64_t m_nNumDigitalEvents = 10;
    bool m_bTriggerEnabled = false;
    GTriggerRecord m_Trigger;
    double m_fRadiationInterval = 5.0;
    ETimeUnit m_eRadiationIntervalTimeUnit = kTimeUnitSeconds;
    uint64_t m_nStoreLatestMax = 0;
    bool m_bEWEAverageData = false;
    bool m_bSEAverageData = false;
    double m_fElutorStartTemp = 35.0;
    double m_fElutorHoldTime = 2.0;
    double m_fElutorRampRate = 5.0;
    double m_fElutorFinalTemp = 65.0;
    double m_fElutorFinalHoldTime = 12.0;
    double m_fElutorTotalLength = 20.0;
    double m_fElutorPressure = 7.0;
    // The chromatograph's detector sensitivity: 100 standard, 200 high.
    uint8_t m_nElutorSensitivity = 100;
    // The gas chromatograph's version byte, asked of the instrument before each run; not stored.
    uint8_t m_nElutorVersion = 0;

private:
    // Which events-with-entry header tags 163 to 165 fill; counted afresh by each outermost read.
    uint64_t m_nHeaderCounter = 0;
    int32_t m_nReadDepth = 0;
};
