/*
 * Checks a collection record's defaults, its sample count, its validation messages, its comparison
 * and its way through the document's tags. Three tables of cases drive parameterised suites on one
 * fixture, which adds columns to the latest data set and sends text through the writer and the
 * reader. Expected validation messages are fetched by resource key when a test runs. Much depends
 * on when the sample count is worked out: the setters and the timing tags do it, while a plain
 * write to a field leaves the old count standing.
 */
#include "Collection/GCollectionRecord.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The placeholder's own text is a resource too: it is looked up, found inside the message and
// replaced by the value. An empty value simply takes the placeholder out, which the test of the
// extend command uses.
cppstring With(const wchar_t* pKey, const wchar_t* pPlaceholder, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholder), sValue);
}

// Comparing as UTF-8 lets a failed check print text that can be read.
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

// NaN compares false with everything, itself included, so a check written only as "is it too
// small" would let it through. The cases use it to show that such values are refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Gives the suites below their columns and their way through the file format. WriteAndRead ends in
// Read, so written records and hand-made tags are read by the same steps.
class GCollectionRecordTest : public TallyscopeTest
{
protected:
    static GDataSet* Latest() { return ZIDIBrain::FindOrCreateLatestDataSet(); }

    // The short name and the units are derived from the name: "Trial" gets "Trials" and "uTrial".
    // The header tests look for exactly these. The match tag, set afterwards, decides which header
    // or name check the column counts for.
    static GColumn* AddColumn(const cppstring& sName, const cppstring& sMatchTag)
    {
        GColumn* pColumn = Latest()->AddNewColumn(sName, sName + L"s", L"u" + sName, false, true);
        pColumn->m_sMatchTag = sMatchTag;
        return pColumn;
    }

    // The record written into a manager element and read back by the manager, as a document is.
    static void WriteAndRead(const GCollectionRecord& written, GCollectionRecord* pRead, std::wstring* pText)
    {
        // The record writes only what stands inside the element, so the start and end tags have to
        // be put around it here. Without them Read would find no collection element.
        std::wostringstream out;
        GFileIO::WriteStartTag(&out, kTagRUDCollection, true);
        written.WriteToVODEStream(&out);
        GFileIO::WriteEndTag(&out, kTagRUDCollection, true);
        *pText = out.str();
        Read(*pText, pRead);
    }

    static void Read(const std::wstring& sText, GCollectionRecord* pRead)
    {
        // The reader holds a pointer to this stream, so the stream is declared first and outlives
        // it.
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"settings");
        // Takes the opening tag off the stream; ReadFromFile then begins inside the element. With
        // another tag in front the failure is recorded but the test goes on, with the target
        // record left as it was.
        const ETagType eTag = reader.GetNextTag();
        if (eTag == kTagRUDCollection)
            pRead->ReadFromFile(&reader);
        else
            ADD_FAILURE() << "no collection element";
    }
};

TEST_F(GCollectionRecordTest, ANewRecordHoldsTheDefaults)
{
    const GCollectionRecord record;
    EXPECT_EQ(record.m_eUserCollectMode, kUserCollectModeTimeBased);
    EXPECT_EQ(record.m_eTimeUnit, kTimeUnitSeconds);
    EXPECT_TRUE(record.m_bSampleAtTimeZero);
    // Ten intervals of 1 s in the default run of 10 s, and one more sample at time zero.
    EXPECT_EQ(record.m_nNumSamples, 11u);
    EXPECT_EQ(record.m_nNumDigitalEvents, 10u);
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_sLongName, Text(L"IDSX_EWE1_NAME"));
    // Only the first header has a name to begin with. The validation case with two entry columns
    // relies on the second being empty.
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_sLongName, L"");
    EXPECT_EQ(record.m_SelectedEventColumnHeader.m_sLongName, Text(L"IDSX_ROW_INDEX"));
    EXPECT_EQ(record.m_SelectedEventColumnHeader.m_sShortName, Text(L"IDSX_SHORT_ROW"));
    EXPECT_EQ(record.m_Trigger.m_nChannelIndex, -1);
    // The chromatograph programme adds up: 2 + (65 - 35) / 5 + 12 = 20 minutes.
    EXPECT_EQ(record.m_fElutorHoldTime +
                  (record.m_fElutorFinalTemp - record.m_fElutorStartTemp) / record.m_fElutorRampRate +
                  record.m_fElutorFinalHoldTime,
              record.m_fElutorTotalLength);
    EXPECT_FALSE(record.IsAverageData());
    EXPECT_EQ(GCollectionRecord::GetAverageDataLength(), 10);
}

// Timing and flags of a record, with the count they must lead to. The count is the number of whole
// intervals, plus one if sampling starts at zero or a trigger is on.
struct SSampleCase
{
    double fDeltaT;
    double fDuration;
    bool bSampleAtZero;
    bool bTrigger;
    uint64_t nSamples;
};

void PrintTo(const SSampleCase& c, std::ostream* pOut)
{
    *pOut << c.fDeltaT << " s in " << c.fDuration << " s" << (c.bSampleAtZero ? ", at zero" : "")
          << (c.bTrigger ? ", triggered" : "");
}

// The test base comes from the shared fixture, so only the parameter interface is added. The
// validation and tag suites are built the same way.
class SampleCountTest : public GCollectionRecordTest, public testing::WithParamInterface<SSampleCase>
{
};

TEST_P(SampleCountTest, CountFollowsDeltaTAndDuration)
{
    const SSampleCase& c = GetParam();
    GCollectionRecord record;
    // The flags go in first, because these plain writes recompute nothing. The setters that follow
    // then work the count out with both flags in place.
    record.m_bTriggerEnabled = c.bTrigger;
    record.m_bSampleAtTimeZero = c.bSampleAtZero;
    record.SetDeltaT(c.fDeltaT);
    record.SetMaxDuration(c.fDuration);
    EXPECT_EQ(record.m_nNumSamples, c.nSamples);
}

// 10 / 1 gives 10 intervals, and either flag makes that 11. An interval of zero, below zero or NaN
// gives 0 samples instead of a division. 1e12 / 1e-3 would be 1e15 and is held at 1e9. A duration
// of -10 at 2 s leaves 5, the same count as for the default run of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCountTest,
    testing::Values(SSampleCase{1.0, 10.0, true, false, 11}, SSampleCase{1.0, 10.0, false, false, 10},
                    SSampleCase{1.0, 10.0, false, true, 11},
                    // 0.3 / 0.1 lies just below 3.
                    SSampleCase{0.1, 0.3, true, false, 4}, SSampleCase{0.0, 10.0, true, false, 0},
                    SSampleCase{-1.0, 10.0, true, false, 0}, SSampleCase{kNaN, 10.0, true, false, 0},
                    // At the limit there is no extra sample.
                    SSampleCase{1e-3, 1e12, true, false, 1000000000},
                    SSampleCase{2.0, -10.0, false, false, 5}));

TEST_F(GCollectionRecordTest, TurningTheTriggerOnWaitsForASetter)
{
    GCollectionRecord record;
    // Without the sample at zero the default 11 falls to 10.
    record.SetSampleAtTimeZero(false);
    EXPECT_EQ(record.m_nNumSamples, 10u);
    record.m_bTriggerEnabled = true;
    EXPECT_EQ(record.m_nNumSamples, 10u);
    // One second is the interval the record already has. The call matters only because it
    // recomputes the count, and now the trigger adds its sample.
    record.SetDeltaT(1.0);
    EXPECT_EQ(record.m_nNumSamples, 11u);
}

TEST_F(GCollectionRecordTest, HeaderIndexThreeIsAProgrammingError)
{
    GCollectionRecord record;
    // The call runs in a child process, so its exit with code 1 does not end the test program. The
    // empty pattern accepts whatever is written to the error stream. Valid indexes are 0 to 2.
    EXPECT_EXIT(record.GetEWEColumnHeader(3), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(record.SetEWEColumnHeader(3, SColumnHeader{}), testing::ExitedWithCode(1), "");
}

// One way to spoil a record, with the code ValidateFields must return, 0 meaning no problem. The
// messages come from a function and not from a ready list, so that the resource strings are looked
// up in the running test and not while the table is built at program start.
struct SValidationCase
{
    const char* pName;
    EUserCollectMode eMode;
    std::function<void(GCollectionRecord&)> setUp;
    int32_t nCode;
    // The messages shown, in order.
    std::function<std::vector<cppstring>()> messages;
};

class ValidationTest : public GCollectionRecordTest, public testing::WithParamInterface<SValidationCase>
{
};

TEST_P(ValidationTest, ShowsEachProblemAndNamesTheField)
{
    const SValidationCase& c = GetParam();
    // The name checks depend on a column's match tag, so there is one column with an ordinary tag,
    // one tagged as the first entry column and one tagged as the row index.
    GColumn* pUsed = AddColumn(L"Used", L"Probe");
    AddColumn(L"Old event", GColumn::k_sIdentifierEWE + L"1");
    AddColumn(L"Index", GColumn::k_sIdentifierRowIndex);
    ASSERT_NE(pUsed, nullptr);
    GCollectionRecord record;
    record.m_eUserCollectMode = c.eMode;
    c.setUp(record);
    // Made after the set-up, so it holds only what validation shows. It also answers each alert at
    // once with 0.
    StAlertRecorder alerts;
    EXPECT_EQ(record.ValidateFields(), c.nCode);
    const std::vector<cppstring> vExpected = c.messages();
    // Stops the test on a difference, because the loop below uses the expected size to index the
    // recorded alerts.
    ASSERT_EQ(alerts.m_vAlerts.size(), vExpected.size());
    for (std::size_t i = 0; i < vExpected.size(); ++i)
    {
        cppstring sHeadline;
        cppstring sInfo;
        // An alert carries its headline and its information apart, so the expected text is split
        // before the two halves are compared.
        BreakTextIntoMessageAndInfo(vExpected[i], sHeadline, sInfo);
        EXPECT_EQ(Narrow(alerts.m_vAlerts[i].m_sMessage), Narrow(sHeadline)) << i;
        EXPECT_EQ(Narrow(alerts.m_vAlerts[i].m_sInformation), Narrow(sInfo)) << i;
    }
}

std::vector<cppstring> None()
{
    return {};
}

// The mode decides which fields are looked at: a NaN interval gives code 11 in a time-based run,
// yet the chromatograph mode accepts it with code 0. Where several things are wrong, the cases
// also fix how many messages appear and which single code comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTest,
    testing::Values(
        SValidationCase{"Defaults", kUserCollectModeTimeBased, [](GCollectionRecord&) {}, 0, None},
        SValidationCase{
            "BadDuration", kUserCollectModeTimeBased, [](GCollectionRecord& r) { r.SetMaxDuration(0); }, 12,
            []
            {
                // A length of 0 fails twice: it is not positive, and the default interval of 1 s
                // is longer than it. Both messages are shown, but only the one code 12 is
                // returned.
                return std::vector<cppstring>{Text(L"IDSX_NON_POSITIVE_EXP_LENGTH"),
                                              With(L"IDSX_DELTAT_EXCEEDS_LENGTH",
                                                   L"IDSX_DELTAT_EXCEEDS_LENGTH_TIME_UNIT_SUB", L"seconds")};
            }},
        SValidationCase{"BothBadDeltaTWins", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            // Both fields are written directly, past the setters. An infinite
                            // length draws the message for one that is not positive. The interval
                            // is reported after it and its code 11 replaces the length's 12; the
                            // two are not compared as well, so no third message follows.
                            r.m_fMaxDuration = kInfinity;
                            r.m_fDeltaT = kNaN;
                        },
                        11,
                        []
                        {
                            return std::vector<cppstring>{Text(L"IDSX_NON_POSITIVE_EXP_LENGTH"),
                                                          Text(L"IDSX_NON_POSITIVE_SAMPLE_RATE")};
                        }},
        SValidationCase{"DeltaTLongerThanRun", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            // 20 is longer than the default run of 10. The unit shows in the
                            // message, which says minutes here and seconds in the earlier case.
                            r.m_eTimeUnit = kTimeUnitMinutes;
                            r.m_fDeltaT = 20;
                        },
                        12,
                        []
                        {
                            return std::vector<cppstring>{With(L"IDSX_DELTAT_EXCEEDS_LENGTH",
                                                               L"IDSX_DELTAT_EXCEEDS_LENGTH_TIME_UNIT_SUB",
                                                               L"minutes")};
                        }},
        SValidationCase{"TriggerValueFirst", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            r.m_bTriggerEnabled = true;
                            r.m_Trigger.m_fTriggerValue = kNaN;
                            // 50 points are also too many for 11 samples, but the bad trigger
                            // value is met first and ends the trigger checks: one message, code 2.
                            r.m_Trigger.m_nPreTriggerPoints = 50;
                        },
                        2, [] { return std::vector<cppstring>{Text(L"IDSX_BAD_NUM_TRIGGER_VALUE")}; }},
        SValidationCase{"PreTriggerAllOnes", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            r.m_bTriggerEnabled = true;
                            // All 64 bits set, which is what -1 becomes in this unsigned type. It
                            // gets a message of its own, although it would fail the comparison
                            // with the sample count too.
                            r.m_Trigger.m_nPreTriggerPoints = ~uint64_t(0);
                        },
                        1, [] { return std::vector<cppstring>{Text(L"IDSX_BAD_NUM_PRETRIGGER")}; }},
        SValidationCase{"PreTriggerNotBelowSamples", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            r.m_bTriggerEnabled = true;
                            // Equal to the default count of 11. The points before the trigger must
                            // be fewer than the samples, so 10 would be the largest number to
                            // pass.
                            r.m_Trigger.m_nPreTriggerPoints = 11;
                        },
                        1,
                        []
                        {
                            return std::vector<cppstring>{With(L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES",
                                                               L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES_SUB",
                                                               L"11")};
                        }},
        SValidationCase{"ConstantWithoutName", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            r.m_bTriggerEnabled = true;
                            // The name of the constant is still empty in a new record, so asking
                            // for a constant is enough to fail.
                            r.m_Trigger.m_bUseConstant = true;
                        },
                        3, [] { return std::vector<cppstring>{Text(L"IDSX_BAD_TRIGGER_CONSTANT_COMBO")}; }},
        SValidationCase{"KeyboardTriggerSkipsTheTriggerChecks", kUserCollectModeTimeBased,
                        [](GCollectionRecord& r)
                        {
                            r.m_bTriggerEnabled = true;
                            // With this flag the trigger's own settings are passed over: the NaN
                            // below, which gave code 2 above, now gives 0.
                            r.m_bFastStart = true;
                            r.m_Trigger.m_fTriggerValue = kNaN;
                        },
                        0, None},
        SValidationCase{"EventNameEmpty", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r)
                        {
                            // The count decides how many headers are checked. With 2 the empty
                            // second name is refused; in a later case the count stays at its
                            // default and a clashing second name goes unnoticed.
                            r.m_nNumEWEColumns = 2;
                            r.m_EWEColumnHeaders[0].m_sLongName = L"Volume";
                        },
                        5, [] { return std::vector<cppstring>{Text(L"IDSX_EMPTY_NAME_ERROR")}; }},
        SValidationCase{"EventNameUnusable", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r) { r.m_EWEColumnHeaders[0].m_sLongName = L"a|b"; }, 4,
                        [] { return std::vector<cppstring>{Text(L"IDSX_ILLEGAL_CHARACTER_ERROR")}; }},
        SValidationCase{"EventNameOfAnotherColumn", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r) { r.m_EWEColumnHeaders[0].m_sLongName = L"Used"; }, 7,
                        [] {
                            // "Used" belongs to a column with an ordinary match tag, hence code 7.
                            // The next case takes the name of a column tagged as an entry column,
                            // and that is allowed.
                            return std::vector<cppstring>{
                                With(L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB", L"Used")};
                        }},
        SValidationCase{"EventNameOfAnEventColumnIsFine", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r) { r.m_EWEColumnHeaders[0].m_sLongName = L"Old event"; }, 0,
                        None},
        SValidationCase{"EventNamesRepeated", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r)
                        {
                            // More than the three headers a record has. Validation must stop at
                            // the third, since asking for index 3 ends the program.
                            r.m_nNumEWEColumns = 5;
                            r.m_EWEColumnHeaders[0].m_sLongName = L"Mass";
                            r.m_EWEColumnHeaders[1].m_sLongName = L"Force";
                            // Repeats the first name with another between them, so comparing only
                            // neighbours would miss it.
                            r.m_EWEColumnHeaders[2].m_sLongName = L"Mass";
                        },
                        9,
                        []
                        {
                            return std::vector<cppstring>{With(L"IDSX_EWE_COLUMN_NAME_DUPLICATE",
                                                               L"IDSX_EWE_COLUMN_NAME_DUPLICATE_SUB",
                                                               L"Mass")};
                        }},
        SValidationCase{"HeadersBeyondTheCountAreNotChecked", kUserCollectModeEventsWithEntry,
                        [](GCollectionRecord& r) { r.m_EWEColumnHeaders[1].m_sLongName = L"Used"; }, 0, None},
        SValidationCase{
            "SelectedEventNameOfAnotherColumn", kUserCollectModeSelectedEvents,
            [](GCollectionRecord& r) { r.m_SelectedEventColumnHeader.m_sLongName = L"Old event"; }, 10,
            [] {
                // The same name was accepted for an entry column. Selected events do not share
                // that exception, so here it is taken and code 10 comes back.
                return std::vector<cppstring>{
                    With(L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB", L"Old event")};
            }},
        SValidationCase{"SelectedEventNameOfTheIndexColumnIsFine", kUserCollectModeSelectedEvents,
                        [](GCollectionRecord&) {}, 0, None},
        SValidationCase{"SelectedEventsUsingTimeSkipTheName", kUserCollectModeSelectedEvents,
                        [](GCollectionRecord& r)
                        {
                            // When time is used, the header's name plays no part, so clearing it
                            // must raise no message.
                            r.m_bSelectedEventsUseTime = true;
                            r.m_SelectedEventColumnHeader.m_sLongName.clear();
                        },
                        0, None},
        SValidationCase{"NoDigitalEvents", kUserCollectModeDigitalEvents,
                        [](GCollectionRecord& r)
                        {
                            r.m_bEndDigitalAfterNum = true;
                            r.m_nNumDigitalEvents = 0;
                        },
                        13,
                        [] { return std::vector<cppstring>{Text(L"IDSX_DIGITAL_EVENTS_NUMPOINTS_ERROR")}; }},
        SValidationCase{"ChromatographIsAlwaysValid", kUserCollectModeGasChromatograph,
                        [](GCollectionRecord& r) { r.m_fDeltaT = kNaN; }, 0, None}),
    [](const testing::TestParamInfo<SValidationCase>& info) { return info.param.pName; });

TEST_F(GCollectionRecordTest, TheDialogListsFiveModesAndEveryModeHasAName)
{
    // The order matters as well as the content, because the names fetched below are matched to the
    // modes by position. The chromatograph mode is not offered here, though it has a description.
    EXPECT_EQ(GCollectionRecord::GetValidUserCollectModesForDataCollectionDialog(),
              (std::vector<EUserCollectMode>{kUserCollectModeTimeBased, kUserCollectModeEventsWithEntry,
                                             kUserCollectModeSelectedEvents, kUserCollectModeDigitalEvents,
                                             kUserCollectModeFullSpectrum}));
    const std::vector<cppstring> vNames = GCollectionRecord::GetValidUserCollectModeNames();
    ASSERT_EQ(vNames.size(), 5u);
    // Index 3 is the digital events mode in the list above.
    EXPECT_EQ(vNames[3], Text(L"IDSX_DATA_COLLECT_MODE_DIGITAL_EVENT"));
    EXPECT_EQ(GCollectionRecord::GetDescriptionForUserCollectMode(kUserCollectModeGasChromatograph),
              Text(L"IDSX_DATA_COLLECT_MODE_ELUTOR"));
    // A number with no description gives an empty text; it does not end the program as a bad
    // header index does.
    EXPECT_EQ(GCollectionRecord::GetDescriptionForUserCollectMode(static_cast<EUserCollectMode>(6)), L"");
}

TEST_F(GCollectionRecordTest, TheExtendCommandProposesHalfAsLongAgain)
{
    GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    const cppstring sPlain = With(L"IDSX_EXTEND_COLLECTION", L"IDSX_EXTEND_COLLECTION_SUB", L"");
    EXPECT_EQ(sPlain, L"Extend Collection");
    // Half of 10 s added to 10 s makes 15 s.
    EXPECT_EQ(pRecord->GetExtendCollection(), L"Extend Collection (15 s)");
    // The proposal leaves the settings as they were.
    EXPECT_EQ(pRecord->m_fMaxDuration, 10.0);
    // Working out the proposal must not leave a count for 15 s behind.
    EXPECT_EQ(pRecord->m_nNumSamples, 11u);
    pRecord->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    // Collecting by events has no length to extend, so the command appears without a proposal.
    EXPECT_EQ(pRecord->GetExtendCollection(), sPlain);
}

TEST_F(GCollectionRecordTest, ComparisonLeavesOutWhatTheDialogDoesNotChange)
{
    const GCollectionRecord base;
    // Each change alone must make the records differ. The third header counts even though the
    // default number of columns does not reach it, and NaN differs from the stored interval.
    const std::vector<std::function<void(GCollectionRecord&)>> vCompared = {
        [](GCollectionRecord& r) { r.m_eTimeUnit = kTimeUnitMinutes; },
        [](GCollectionRecord& r) { r.m_bRepeat = true; },
        [](GCollectionRecord& r) { r.m_Trigger.m_nChannelIndex = 2; },
        [](GCollectionRecord& r) { r.m_EWEColumnHeaders[2].m_sUnits = L"g"; },
        [](GCollectionRecord& r) { r.m_SelectedEventColumnHeader.m_sShortName = L"n"; },
        [](GCollectionRecord& r) { r.m_fDeltaT = kNaN; }};
    for (const auto& change : vCompared)
    {
        // A fresh copy for each change, so that one difference cannot hide behind another.
        GCollectionRecord other = base;
        change(other);
        EXPECT_FALSE(base.IsUnchangedFrom(&other));
    }
    // Changes to these fields go unnoticed, so IsUnchangedFrom does not mean that two records are
    // equal in full. Code that must know about one of them has to compare it itself.
    const std::vector<std::function<void(GCollectionRecord&)>> vIgnored = {
        [](GCollectionRecord& r) { r.m_bContinuous = true; },
        [](GCollectionRecord& r) { r.m_fRadiationInterval = 1; },
        [](GCollectionRecord& r) { r.m_nStoreLatestMax = 3; },
        [](GCollectionRecord& r) { r.m_bEWEAverageData = true; },
        [](GCollectionRecord& r) { r.m_Trigger.m_sConstantName = L"k"; },
        [](GCollectionRecord& r) { r.m_fElutorPressure = 9; }};
    for (const auto& change : vIgnored)
    {
        GCollectionRecord other = base;
        change(other);
        EXPECT_TRUE(base.IsUnchangedFrom(&other));
    }
}

TEST_F(GCollectionRecordTest, EveryStoredFieldComesBackAndTheCountIsRecomputed)
{
    GCollectionRecord written;
    written.m_eUserCollectMode = kUserCollectModeSelectedEvents;
    written.m_eTimeUnit = kTimeUnitMinutes;
    written.m_bContinuous = true;
    written.m_bRepeat = true;
    written.m_bFastStart = true;
    written.m_bOversampling = true;
    written.m_fDeltaT = 0.25;
    written.m_fMaxDuration = 3.5;
    // Does not fit the timing on purpose: the text must carry 99, while the record read back must
    // show a computed count. That tells the two apart.
    written.m_nNumSamples = 99;
    written.m_nNumEWEColumns = 3;
    // The angle brackets here and the ampersand in the constant's name have meaning in the tags,
    // so they come back whole only if the writer escapes them and the reader undoes it.
    written.m_EWEColumnHeaders[1] = SColumnHeader{L"Mass <g>", L"m", L"g"};
    written.m_EWEColumnHeaders[2] = SColumnHeader{L"Force", L"F", L"N"};
    written.m_bSelectedEventsUseTime = true;
    written.m_SelectedEventColumnHeader = SColumnHeader{L"Trial", L"T", L"#"};
    written.m_bEndDigitalAfterNum = true;
    written.m_nNumDigitalEvents = 7;
    written.m_bTriggerEnabled = true;
    written.m_Trigger.m_eTriggerType = kTriggerTypeFalling;
    written.m_Trigger.m_fTriggerValue = -1.5;
    written.m_Trigger.m_bUseConstant = true;
    written.m_Trigger.m_sConstantName = L"Level & more";
    written.m_Trigger.m_nPreTriggerPoints = 4;
    written.m_fRadiationInterval = 2.5;
    written.m_eRadiationIntervalTimeUnit = kTimeUnitMinutes;
    written.m_nStoreLatestMax = 12;
    written.m_bEWEAverageData = true;
    written.m_bSEAverageData = true;
    written.m_fElutorStartTemp = 40;
    written.m_fElutorPressure = 8.5;

    GCollectionRecord read;
    std::wstring sText;
    WriteAndRead(written, &read, &sText);
    EXPECT_NE(sText.find(L"<RUDCollectionNumSamples>99</RUDCollectionNumSamples>"), std::wstring::npos);
    // On is stored as 2 for this field, not as 1. The reader agrees: a 1 leaves oversampling off.
    EXPECT_NE(sText.find(L"<RUDCollectionOversampling>2</RUDCollectionOversampling>"), std::wstring::npos);
    EXPECT_NE(sText.find(L"<RUDCollectionDropCounterMode>0</RUDCollectionDropCounterMode>"),
              std::wstring::npos);

    EXPECT_EQ(read.m_eUserCollectMode, written.m_eUserCollectMode);
    EXPECT_EQ(read.m_eTimeUnit, written.m_eTimeUnit);
    EXPECT_TRUE(read.m_bContinuous);
    EXPECT_TRUE(read.m_bRepeat);
    EXPECT_TRUE(read.m_bOversampling);
    EXPECT_EQ(read.m_fDeltaT, 0.25);
    EXPECT_EQ(read.m_fMaxDuration, 3.5);
    // Tag 79's count gives way to the one computed when the duration arrives: 14 plus the trigger's.
    EXPECT_EQ(read.m_nNumSamples, 15u);
    EXPECT_EQ(read.m_nNumEWEColumns, 3u);
    for (unsigned long i = 0; i < 3; ++i)
    {
        EXPECT_EQ(read.GetEWEColumnHeader(i).m_sLongName, written.GetEWEColumnHeader(i).m_sLongName) << i;
        EXPECT_EQ(read.GetEWEColumnHeader(i).m_sUnits, written.GetEWEColumnHeader(i).m_sUnits) << i;
    }
    EXPECT_TRUE(read.m_bSelectedEventsUseTime);
    EXPECT_EQ(read.m_SelectedEventColumnHeader.m_sShortName, L"T");
    EXPECT_EQ(read.m_SelectedEventColumnHeader.m_sUnits, L"#");
    EXPECT_TRUE(read.m_bEndDigitalAfterNum);
    EXPECT_EQ(read.m_nNumDigitalEvents, 7u);
    EXPECT_TRUE(read.m_bTriggerEnabled);
    EXPECT_EQ(read.m_Trigger.m_eTriggerType, kTriggerTypeFalling);
    EXPECT_EQ(read.m_Trigger.m_fTriggerValue, -1.5);
    EXPECT_TRUE(read.m_Trigger.m_bUseConstant);
    EXPECT_EQ(read.m_Trigger.m_sConstantName, L"Level & more");
    EXPECT_EQ(read.m_Trigger.m_nPreTriggerPoints, 4u);
    // The radiation interval is written but not read back.
    EXPECT_EQ(read.m_fRadiationInterval, 5.0);
    // The unit does come back, unlike the interval itself, which keeps its default of 5.0 although
    // 2.5 was written.
    EXPECT_EQ(read.m_eRadiationIntervalTimeUnit, kTimeUnitMinutes);
    EXPECT_EQ(read.m_nStoreLatestMax, 12u);
    EXPECT_TRUE(read.m_bEWEAverageData);
    EXPECT_TRUE(read.m_bSEAverageData);
    EXPECT_EQ(read.m_fElutorStartTemp, 40);
    EXPECT_EQ(read.m_fElutorPressure, 8.5);
    // 99 was never going to return, so the count is brought into line before the two records are
    // compared.
    written.m_nNumSamples = read.m_nNumSamples;
    // Holds even though the radiation intervals are 5.0 and 2.5, because the comparison leaves
    // that field out. This is why the fields are also checked one by one above.
    EXPECT_TRUE(read.IsUnchangedFrom(&written));
}

// A piece of text to stand inside the collection element, and the checks on the record read from
// it. Tags take effect in the order they are written, so their order is part of the case.
struct STagCase
{
    const char* pName;
    const wchar_t* pContent;
    std::function<void(const GCollectionRecord&)> check;
};

class TagReadingTest : public GCollectionRecordTest, public testing::WithParamInterface<STagCase>
{
};

TEST_P(TagReadingTest, ReadsAsThePartsOfTheElementSay)
{
    GCollectionRecord record;
    // The record starts from its defaults, so whatever the text does not name keeps its default
    // value, such as the run of 10 s.
    Read(std::wstring(L"<RUDCollection>\n") + GetParam().pContent + L"</RUDCollection>\n", &record);
    GetParam().check(record);
}

// A stored count stands as long as no timing tag follows it. The keyboard trigger's tag turns the
// trigger on, and a later 0 in the trigger's own tag does not turn it off again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagReadingTest,
    testing::Values(
        STagCase{"CountReadAloneIsKept", L"<RUDCollectionNumSamples>42</RUDCollectionNumSamples>\n",
                 [](const GCollectionRecord& r) { EXPECT_EQ(r.m_nNumSamples, 42u); }},
        STagCase{"TriggerTagRecomputesNothing",
                 L"<RUDCollectionNumSamples>42</RUDCollectionNumSamples>\n"
                 L"<RUDCollectionTriggerEnabled>1</RUDCollectionTriggerEnabled>\n",
                 [](const GCollectionRecord& r)
                 {
                     EXPECT_TRUE(r.m_bTriggerEnabled);
                     // A trigger adds a sample when a setter computes the count, but reading its
                     // tag only sets the flag, so the stored 42 remains.
                     EXPECT_EQ(r.m_nNumSamples, 42u);
                 }},
        STagCase{
            "KeyboardTriggerTurnsTheTriggerOn",
            L"<RUDFastStart>1</RUDFastStart>\n<RUDCollectionTriggerEnabled>0</RUDCollectionTriggerEnabled>\n",
            [](const GCollectionRecord& r) { EXPECT_TRUE(r.m_bTriggerEnabled); }},
        STagCase{"FlagsAreOnOnlyForOne",
                 L"<RUDCollectionRepeat>2</RUDCollectionRepeat>\n<RUDContinuous>1</RUDContinuous>\n",
                 [](const GCollectionRecord& r)
                 {
                     // A 2 is not taken as on: these flags accept 1 alone.
                     EXPECT_FALSE(r.m_bRepeat);
                     EXPECT_TRUE(r.m_bContinuous);
                 }},
        STagCase{"OversamplingAboveOne", L"<RUDCollectionOversampling>1</RUDCollectionOversampling>\n",
                 [](const GCollectionRecord& r) { EXPECT_FALSE(r.m_bOversampling); }},
        STagCase{"NestedTriggerElement",
                 L"<RUDTrigger>\n<RUDTriggerType>1</RUDTriggerType>\n<RUDTriggerValue>2.5</RUDTriggerValue>\n"
                 L"<RUDTriggerUnits>V</RUDTriggerUnits>\n</RUDTrigger>\n"
                 L"<RUDCollectionDeltaT>0.5</RUDCollectionDeltaT>\n",
                 [](const GCollectionRecord& r)
                 {
                     EXPECT_EQ(r.m_Trigger.m_eTriggerType, kTriggerTypeFalling);
                     EXPECT_EQ(r.m_Trigger.m_fTriggerValue, 2.5);
                     // Reading went on after the nested element.
                     EXPECT_EQ(r.m_fDeltaT, 0.5);
                     // The interval read after the trigger element recomputes the count from the
                     // default run: 10 / 0.5 = 20, and one at time zero.
                     EXPECT_EQ(r.m_nNumSamples, 21u);
                 }},
        STagCase{"UnknownAndForeignTagsAreSkipped",
                 L"<NoSuchTag>x</NoSuchTag>\n<RUDCollectionDropCounterMode>3</RUDCollectionDropCounterMode>\n"
                 L"<RUDCollectionEWEColumnHeaders>q</RUDCollectionEWEColumnHeaders>\n"
                 L"<RUDCollectionTimeUnit>2</RUDCollectionTimeUnit>\n",
                 [](const GCollectionRecord& r) { EXPECT_EQ(r.m_eTimeUnit, kTimeUnitMinutes); }},
        // Damaged values are read as the reader reads them; validation then refuses them.
        STagCase{"DamagedNumbersReadAsZero",
                 L"<RUDCollectionDeltaT>fast</RUDCollectionDeltaT>\n<RUDCollectionNumDigitalEvents>x</"
                 L"RUDCollectionNumDigitalEvents>\n",
                 [](const GCollectionRecord& r)
                 {
                     EXPECT_EQ(r.m_fDeltaT, 0.0);
                     // The interval became 0, and that gives no samples at all.
                     EXPECT_EQ(r.m_nNumSamples, 0u);
                 }},
        STagCase{"StopTagEndsTheRead", L"<Stop></Stop>\n<RUDCollectionTimeUnit>2</RUDCollectionTimeUnit>\n",
                 [](const GCollectionRecord& r) { EXPECT_EQ(r.m_eTimeUnit, kTimeUnitSeconds); }}),
    [](const testing::TestParamInfo<STagCase>& info) { return info.param.pName; });

TEST_F(GCollectionRecordTest, DamagedTimingIsRefusedAtTheNextCollect)
{
    GCollectionRecord record;
    // A lone minus sign is no number and is read as 0, without an error at this point.
    Read(L"<RUDCollection>\n<RUDCollectionDeltaT>-</RUDCollectionDeltaT>\n</RUDCollection>\n", &record);
    StAlertRecorder alerts;
    EXPECT_EQ(record.ValidateFields(), GCollectionRecord::kFieldDeltaT);
    // Only one message: an interval of 0 is not positive, but it is not longer than the run
    // either.
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
}

TEST_F(GCollectionRecordTest, HeadersTakeTheirColumnsNamesAndEveryReadCountsFromTheFirst)
{
    // Match tags count from 1 and header indexes from 0, so this column belongs to the header at
    // index 1.
    AddColumn(L"Volume", GColumn::k_sIdentifierEWE + L"2");
    // The headers carry no number of their own; their place in the text decides which one each
    // fills.
    const std::wstring sHeaders = L"<RUDCollection>\n"
                                  L"<RUDColumnHeader>\n<RUDColumnHeaderName>A</RUDColumnHeaderName>\n"
                                  L"<RUDColumnHeaderShortName>a</RUDColumnHeaderShortName>\n"
                                  L"<RUDColumnHeaderUnits>ua</RUDColumnHeaderUnits>\n</RUDColumnHeader>\n"
                                  L"<RUDColumnHeader>\n<RUDColumnHeaderName>B</RUDColumnHeaderName>\n"
                                  L"<RUDColumnHeaderShortName>b</RUDColumnHeaderShortName>\n"
                                  L"<RUDColumnHeaderUnits>ub</RUDColumnHeaderUnits>\n</RUDColumnHeader>\n"
                                  L"</RUDCollection>\n";
    // The same text is read twice into new records. If the position among the headers were carried
    // over from the first read, the second would put A and B in the wrong places.
    for (int nDocument = 0; nDocument < 2; ++nDocument)
    {
        GCollectionRecord record;
        Read(sHeaders, &record);
        // No column is tagged as the first entry column, so the name from the text stays.
        EXPECT_EQ(record.GetEWEColumnHeader(0).m_sLongName, L"A") << nDocument;
        EXPECT_EQ(record.GetEWEColumnHeader(0).m_sUnits, L"ua") << nDocument;
        // The second header is the latest data set's EWE2 column.
        EXPECT_EQ(record.GetEWEColumnHeader(1).m_sLongName, L"Volume") << nDocument;
        // The text says "b", but all three parts of the header give way to the column's.
        EXPECT_EQ(record.GetEWEColumnHeader(1).m_sShortName, L"Volumes") << nDocument;
        EXPECT_EQ(record.GetEWEColumnHeader(1).m_sUnits, L"uVolume") << nDocument;
    }
}

TEST_F(GCollectionRecordTest, SelectedEventHeaderIsTheIndexColumnsWhenThereIsOne)
{
    // The row index tag is what makes the reader prefer this column to the name and units in the
    // text.
    AddColumn(L"Trial", GColumn::k_sIdentifierRowIndex);
    GCollectionRecord record;
    Read(L"<RUDCollection>\n<RUDCollectionSelectedEventName>Old</RUDCollectionSelectedEventName>\n"
         L"<RUDCollectionSelectedEventUnits>x</RUDCollectionSelectedEventUnits>\n</RUDCollection>\n",
         &record);
    EXPECT_EQ(record.m_SelectedEventColumnHeader.m_sLongName, L"Trial");
    // The text has no short name at all; it comes from the column with the rest.
    EXPECT_EQ(record.m_SelectedEventColumnHeader.m_sShortName, L"Trials");
    EXPECT_EQ(record.m_SelectedEventColumnHeader.m_sUnits, L"uTrial");
}

TEST_F(GCollectionRecordTest, AnalogOutputTagsGoToTheManager)
{
    GCollectionRecord record;
    Read(L"<RUDCollection>\n<RUDAnalogOutWaveForm>3</RUDAnalogOutWaveForm>\n"
         L"<RUDAnalogOutFrequency>50</RUDAnalogOutFrequency>\n<RUDAnalogOutAmplitude>1.5</"
         L"RUDAnalogOutAmplitude>\n"
         L"</RUDCollection>\n",
         &record);
    // These tags stand in the collection element, but their values belong to the manager. Reading
    // any record that contains them therefore changes state outside that record.
    const SAnalogOut& analogOut = DevUZABrain(true)->m_AnalogOut;
    EXPECT_EQ(analogOut.m_nWaveform, 3);
    EXPECT_EQ(analogOut.m_fFrequency, 50);
    EXPECT_EQ(analogOut.m_fAmplitude, 1.5);
}
} // namespace
