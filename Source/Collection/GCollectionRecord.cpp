/*
 * Derives the sample count from the collection settings, checks the fields of the mode in use and
 * supplies the texts shown for them. The setters for delta-t, duration and the sample at time zero
 * end in ComputeNumSamples, and the trigger check relies on the count it leaves. ValidateFields
 * picks the checks by mode; they show their own messages and return a field code, so the caller
 * has no message of its own to add. Column names are also held against the latest data set, where
 * a name may already belong to another kind of column.
 */
#include "Collection/GCollectionRecord.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The text of a key with its placeholder key's text replaced.
cppstring TextWith(const wchar_t* pKey, const wchar_t* pPlaceholderKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholderKey), sValue);
}

void Show(const cppstring& sText)
{
    GUtils::MessageBox(sText);
}

// The comparison is false for NaN as well as for zero and negatives, which leaves only infinity
// for isfinite to refuse.
bool IsPositiveFinite(double x)
{
    return x > 0 && std::isfinite(x);
}

// The latest data set, when there is a data world to hold one.
GDataSet* LatestDataSet()
{
    if (GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld) == nullptr)
        return nullptr;
    return ZIDIBrain::GetLatestDataSetPtr();
}

// 0, or the code of the name's first problem: empty, not usable, used by a column of the latest data set
// that the test does not accept.
template <typename Accepts>
int32_t CheckColumnName(const cppstring& sName, int32_t nNameCode, int32_t nUsedCode, Accepts accepts)
{
    if (sName.empty())
    {
        Show(Text(L"IDSX_EMPTY_NAME_ERROR"));
        return nNameCode;
    }
    if (GTextUtils::InvalidDataWorldName(sName))
    {
        Show(Text(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return nNameCode;
    }
    // With no latest data set no column can hold the name yet, so the name passes.
    if (GDataSet* pLatest = LatestDataSet())
    {
        const GColumn* pColumn = pLatest->GetColumn(sName);
        // An existing column is no clash when the caller's test accepts it, so the name of a
        // column of the right kind can be used again.
        if (pColumn != nullptr && !accepts(*pColumn))
        {
            Show(TextWith(L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB", sName));
            return nUsedCode;
        }
    }
    return 0;
}
} // namespace

GCollectionRecord::GCollectionRecord()
{
    // Only the first entry column gets default texts. The other two start empty and need names
    // before ValidateEWEFields accepts a count of 2 or 3.
    m_EWEColumnHeaders[0] =
        SColumnHeader{Text(L"IDSX_EWE1_NAME"), Text(L"IDSX_EWE1_SHORT"), Text(L"IDSX_EWE1_UNITS")};
    m_SelectedEventColumnHeader =
        SColumnHeader{Text(L"IDSX_ROW_INDEX"), Text(L"IDSX_SHORT_ROW"), Text(L"IDSX_ROW_UNITS")};
}

// The count is duration over delta-t, truncated, plus one for the starting sample when there is a
// trigger or a sample at time zero. A duration of 10 with delta-t 1 gives 11, or 10 with neither
// flag set.
void GCollectionRecord::ComputeNumSamples()
{
    // Written as a negation so that a NaN delta-t gives 0 samples too, just as zero and negative
    // ones do.
    if (!(m_fDeltaT > 0))
    {
        m_nNumSamples = 0;
        return;
    }
    // The cast below truncates, so rounding error has to go first: 0.3 / 0.1 is 2.9999999999999996
    // in doubles and would count as 2 instead of 3.
    const double r = std::fabs(GUtils::FixRealRoundingError(m_fMaxDuration / m_fDeltaT, 12));
    // The limit is tested on the double because converting an infinite quotient, or one too large
    // for uint64_t, is undefined. At the limit no starting sample is added.
    if (r >= static_cast<double>(kMaxNumSamples))
    {
        m_nNumSamples = kMaxNumSamples;
        return;
    }
    m_nNumSamples = static_cast<uint64_t>(r) + ((m_bTriggerEnabled || m_bSampleAtTimeZero) ? 1 : 0);
}

void GCollectionRecord::SetDeltaT(double fDeltaT)
{
    m_fDeltaT = fDeltaT;
    ComputeNumSamples();
}

void GCollectionRecord::SetMaxDuration(double fDuration)
{
    m_fMaxDuration = fDuration;
    ComputeNumSamples();
}

void GCollectionRecord::SetSampleAtTimeZero(bool bOn)
{
    m_bSampleAtTimeZero = bOn;
    ComputeNumSamples();
}

bool GCollectionRecord::IsEventMode() const
{
    return m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
           m_eUserCollectMode == kUserCollectModeSelectedEvents;
}

SColumnHeader GCollectionRecord::GetEWEColumnHeader(unsigned long nIndex) const
{
    const bool bValid = nIndex < kMaxEWEColumns;
    // The range test also guards the access after the assertion, so index 3 gives an empty header
    // rather than a read past the array.
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"header index");
    return bValid ? m_EWEColumnHeaders[nIndex] : SColumnHeader{};
}

void GCollectionRecord::SetEWEColumnHeader(unsigned long nIndex, SColumnHeader header)
{
    const bool bValid = nIndex < kMaxEWEColumns;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"header index");
    if (bValid)
        m_EWEColumnHeaders[nIndex] = std::move(header);
}

// Each compared field is listed by hand, so a new setting goes unnoticed until it is added here.
// All three entry headers count, even those beyond m_nNumEWEColumns. A NaN in a compared real
// makes the records differ, since NaN equals nothing.
bool GCollectionRecord::IsUnchangedFrom(const GCollectionRecord* pOther) const
{
    if (pOther == nullptr)
        return false;
    const auto same = [](const SColumnHeader& a, const SColumnHeader& b) {
        return a.m_sLongName == b.m_sLongName && a.m_sShortName == b.m_sShortName && a.m_sUnits == b.m_sUnits;
    };
    const GTriggerRecord& t = m_Trigger;
    const GTriggerRecord& o = pOther->m_Trigger;
    return m_eUserCollectMode == pOther->m_eUserCollectMode && m_eTimeUnit == pOther->m_eTimeUnit &&
           m_nNumSamples == pOther->m_nNumSamples && m_fDeltaT == pOther->m_fDeltaT &&
           m_bSampleAtTimeZero == pOther->m_bSampleAtTimeZero && m_bRepeat == pOther->m_bRepeat &&
           m_fMaxDuration == pOther->m_fMaxDuration && m_bOversampling == pOther->m_bOversampling &&
           m_nNumEWEColumns == pOther->m_nNumEWEColumns &&
           m_bEndDigitalAfterNum == pOther->m_bEndDigitalAfterNum &&
           m_nNumDigitalEvents == pOther->m_nNumDigitalEvents &&
           m_bTriggerEnabled == pOther->m_bTriggerEnabled && m_bFastStart == pOther->m_bFastStart &&
           m_bSelectedEventsUseTime == pOther->m_bSelectedEventsUseTime &&
           same(m_SelectedEventColumnHeader, pOther->m_SelectedEventColumnHeader) &&
           t.m_eTriggerType == o.m_eTriggerType && t.m_fTriggerValue == o.m_fTriggerValue &&
           t.m_nPreTriggerPoints == o.m_nPreTriggerPoints && t.m_nSourceID == o.m_nSourceID &&
           t.m_nChannelIndex == o.m_nChannelIndex &&
           same(m_EWEColumnHeaders[0], pOther->m_EWEColumnHeaders[0]) &&
           same(m_EWEColumnHeaders[1], pOther->m_EWEColumnHeaders[1]) &&
           same(m_EWEColumnHeaders[2], pOther->m_EWEColumnHeaders[2]);
}

// ---- Validation

int32_t GCollectionRecord::ValidateFields()
{
    switch (m_eUserCollectMode)
    {
    case kUserCollectModeTimeBased:
    {
        // The trigger is checked only once the time fields are valid, because its pre-trigger
        // limit is the sample count derived from them. With delta-t 0 the count is 0, and even 0
        // pre-trigger points would be refused.
        const int32_t nCode = ValidateTimeFields();
        return nCode != 0 ? nCode : ValidateTriggerFields();
    }
    case kUserCollectModeEventsWithEntry:
        return ValidateEWEFields();
    case kUserCollectModeSelectedEvents:
        return ValidateSEFields();
    case kUserCollectModeDigitalEvents:
        return ValidateDigitalFields();
    // The full-spectrum and gas-chromatograph modes end here, as does an unknown mode number: no
    // fields are checked for them.
    default:
        return kFieldValid;
    }
}

int32_t GCollectionRecord::ValidateTimeFields()
{
    // The checks do not stop at the first problem, so several messages can appear and the last
    // code set is returned. Duration 0 with delta-t 1 shows the duration message, then the one
    // about delta-t exceeding it, and gives kFieldDuration.
    int32_t nCode = kFieldValid;
    if (!IsPositiveFinite(m_fMaxDuration))
    {
        Show(Text(L"IDSX_NON_POSITIVE_EXP_LENGTH"));
        nCode = kFieldDuration;
    }
    if (!IsPositiveFinite(m_fDeltaT))
    {
        Show(Text(L"IDSX_NON_POSITIVE_SAMPLE_RATE"));
        nCode = kFieldDeltaT;
    }
    if (m_fDeltaT > m_fMaxDuration)
    {
        Show(TextWith(L"IDSX_DELTAT_EXCEEDS_LENGTH", L"IDSX_DELTAT_EXCEEDS_LENGTH_TIME_UNIT_SUB",
                      GTimeUtils::GetStringFromTimeUnit(m_eTimeUnit, false, true)));
        return kFieldDuration;
    }
    return nCode;
}

int32_t GCollectionRecord::ValidateTriggerFields()
{
    // The keyboard trigger waits for a key, so the level, pre-trigger and constant fields do not
    // matter then.
    if (!m_bTriggerEnabled || m_bFastStart)
        return kFieldValid;
    if (!std::isfinite(m_Trigger.m_fTriggerValue))
    {
        Show(Text(L"IDSX_BAD_NUM_TRIGGER_VALUE"));
        return kFieldTriggerValue;
    }
    // All ones has to be caught first: it would also meet the next condition and bring up the
    // message about too many points.
    if (m_Trigger.m_nPreTriggerPoints == ~uint64_t(0))
    {
        Show(Text(L"IDSX_BAD_NUM_PRETRIGGER"));
        return kFieldPreTrigger;
    }
    // At least one sample must remain after the pre-trigger points: with 11 samples, 10 points
    // pass and 11 do not.
    if (m_Trigger.m_nPreTriggerPoints >= m_nNumSamples)
    {
        Show(
            TextWith(L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES", L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES_SUB",
                     GTextUtils::RealToCPPString(static_cast<double>(m_nNumSamples), 3, kFloatStyleGeneral)));
        return kFieldPreTrigger;
    }
    if (m_Trigger.m_bUseConstant && m_Trigger.m_sConstantName.empty())
    {
        Show(Text(L"IDSX_BAD_TRIGGER_CONSTANT_COMBO"));
        return kFieldTriggerConstant;
    }
    return kFieldValid;
}

int32_t GCollectionRecord::ValidateEWEFields()
{
    // The count can come straight from a document, so it is capped at the size of the header
    // array.
    const uint64_t nCount = std::min(m_nNumEWEColumns, kMaxEWEColumns);
    for (uint64_t i = 0; i < nCount; ++i)
    {
        const cppstring& sName = m_EWEColumnHeaders[i].m_sLongName;
        // The index is added to the first code of each group: 4 to 6 for a bad name, 7 to 9 for a
        // used one. More than three columns would run the groups into each other and into
        // kFieldSelectedEventName.
        const int32_t nIndex = static_cast<int32_t>(i);
        const int32_t nCode = CheckColumnName(sName, kFieldEWEName1 + nIndex, kFieldEWEColumnUsed1 + nIndex,
                                              [](const GColumn& column) { return column.IsEWEColumn(); });
        if (nCode != 0)
            return nCode;
        // Comparing with earlier columns only covers each pair once and blames the later one: a
        // second column named like the first gives code 8.
        for (uint64_t j = 0; j < i; ++j)
        {
            if (m_EWEColumnHeaders[j].m_sLongName == sName)
            {
                Show(TextWith(L"IDSX_EWE_COLUMN_NAME_DUPLICATE", L"IDSX_EWE_COLUMN_NAME_DUPLICATE_SUB",
                              sName));
                return kFieldEWEColumnUsed1 + nIndex;
            }
        }
    }
    return kFieldValid;
}

int32_t GCollectionRecord::ValidateSEFields()
{
    // When events are recorded by time, the name of the selected-event column is not needed and
    // may even be empty.
    if (m_bSelectedEventsUseTime)
        return kFieldValid;
    // Both problems give the same code. A name already used passes only if it belongs to the
    // row-index column, recognised by its match tag and not by its name.
    return CheckColumnName(
        m_SelectedEventColumnHeader.m_sLongName, kFieldSelectedEventName, kFieldSelectedEventName,
        [](const GColumn& column) { return column.m_sMatchTag == GColumn::k_sIdentifierRowIndex; });
}

int32_t GCollectionRecord::ValidateDigitalFields()
{
    if (m_bEndDigitalAfterNum && m_nNumDigitalEvents == 0)
    {
        Show(Text(L"IDSX_DIGITAL_EVENTS_NUMPOINTS_ERROR"));
        return kFieldNumDigitalEvents;
    }
    return kFieldValid;
}

// ---- Modes, averaging and the extend command

std::vector<EUserCollectMode> GCollectionRecord::GetValidUserCollectModesForDataCollectionDialog()
{
    // The gas-chromatograph mode is left out of the dialog's list, though it has a name in the
    // table below.
    return {kUserCollectModeTimeBased, kUserCollectModeEventsWithEntry, kUserCollectModeSelectedEvents,
            kUserCollectModeDigitalEvents, kUserCollectModeFullSpectrum};
}

cppstring GCollectionRecord::GetDescriptionForUserCollectMode(EUserCollectMode eMode)
{
    // Indexed by the enumerator's value, so the keys must stay in the order of EUserCollectMode.
    static constexpr const wchar_t* kModeKeys[] = {
        L"IDSX_DATA_COLLECT_MODE_TIME_BASED",     L"IDSX_DATA_COLLECT_MODE_EVENTS_WITH_ENTRY",
        L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT", L"IDSX_DATA_COLLECT_MODE_DIGITAL_EVENT",
        L"IDSX_DATA_COLLECT_MODE_FULL_SPECTRUM",  L"IDSX_DATA_COLLECT_MODE_ELUTOR"};
    // A mode read from a document is cast from its number and can lie outside the table; it then
    // gets an empty name.
    if (eMode < 0 || static_cast<std::size_t>(eMode) >= std::size(kModeKeys))
        return cppstring();
    return Text(kModeKeys[eMode]);
}

std::vector<cppstring> GCollectionRecord::GetValidUserCollectModeNames()
{
    // Built from the mode list in its order, so a position among the names is the same position
    // among the modes.
    std::vector<cppstring> vNames;
    for (EUserCollectMode eMode : GetValidUserCollectModesForDataCollectionDialog())
        vNames.push_back(GetDescriptionForUserCollectMode(eMode));
    return vNames;
}

// Each event mode has its own averaging flag; the other modes do not average, whatever the flags
// hold.
bool GCollectionRecord::IsAverageData() const
{
    if (m_eUserCollectMode == kUserCollectModeEventsWithEntry)
        return m_bEWEAverageData;
    if (m_eUserCollectMode == kUserCollectModeSelectedEvents)
        return m_bSEAverageData;
    return false;
}

double GCollectionRecord::GetAverageDataLength()
{
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS", 10);
}

cppstring GCollectionRecord::GetExtendCollection() const
{
    cppstring sInsertion;
    ZIDIBrain* pManager = DevUZABrain(false);
    // The time is offered for time-based runs only, and is left out while a collection is running
    // with online sensors of the kind asked about here.
    if (m_eUserCollectMode == kUserCollectModeTimeBased && pManager != nullptr &&
        (!pManager->m_bCollecting || !pManager->IsHaveOnlineNRTsensors()))
    {
        // The time stands apart from the command's name.
        sInsertion = Text(L"IDSX_SPACE") + Text(L"IDSX_LPAREN") +
                     GTextUtils::RealToCPPString(pManager->GetExtendCollectionTime(), 3, kFloatStyleGeneral) +
                     Text(L"IDSX_SPACE") + GTimeUtils::GetStringFromTimeUnit(m_eTimeUnit, true, false) +
                     Text(L"IDSX_RPAREN");
    }
    // The replacement is made even with an empty insertion, or the placeholder would stay in the
    // command's text.
    return TextWith(L"IDSX_EXTEND_COLLECTION", L"IDSX_EXTEND_COLLECTION_SUB", sInsertion);
}

bool GCollectionRecord::OldEnhancedTimingFlag()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return false;
    bool bOn = false;
    // One source with the timing on is enough. The loop still goes on, so that every listed source
    // passes the type check.
    for (uint64_t nID : pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink))
    {
        auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(GStdObject::GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__,
                               L"not an older-interface source");
        if (pSource != nullptr && pSource->m_bEnhancedTiming)
            bOn = true;
    }
    return bOn;
}
