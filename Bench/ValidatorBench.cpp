// The numeric validator's check while typing over typical entries of every type, against a bare
// regex_search with the same compiled expressions: what the validator adds to each keystroke.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GNumericFormatValidator.h"

#include <benchmark/benchmark.h>

#include <regex>
#include <vector>

namespace
{
// An upper bound for one repetition, not an exact count. The registrations below divide it by the
// 18 table entries, and the integer division gives 5555 passes, so 5555 x 18 = 99990 checks.
constexpr int kChecks = 100000;

struct SEntry
{
    cppstring m_sText;
    EValidateNumericType m_eType;
    bool m_bExponent;
    bool m_bNegative;
};

// The table is built once and shared by both benchmarks. Its length, 18, is also written out as
// the divisor in the two Iterations calls, so adding or removing a row means changing it there
// too.
const std::vector<SEntry>& AllEntries()
{
    static const std::vector<SEntry> vEntries = {
        {L"123", kValidateRealNumber, false, false},
        {L"-45.678", kValidateRealNumber, true, true},
        {L"6.02e23", kValidateRealNumber, true, false},
        {L"1.5.2", kValidateRealNumber, false, true},
        {L"-1.25e-1x", kValidateRealNumber, true, true},
        {L"42", kValidateWholeNumber, false, false},
        {L"12a34567", kValidateWholeNumber, false, false},
        {L"12/31/99", kValidateDate0, false, false},
        {L"31/12/9", kValidateDate2, false, false},
        {L"99/12/31/", kValidateDate4, false, false},
        {L"Jan-5-99", kValidateDate1, false, false},
        {L"12/31/99 13:45", kValidateDateTime0, false, false},
        {L"31/12/99 1", kValidateDateTime2, false, false},
        {L"12:30:45", kValidateTime0, false, false},
        {L"23:59", kValidateTime1, false, false},
        {L"59:5x", kValidateTime2, false, false},
        {L"some free text", kValidateNone, false, false},
        {L"5-Dec-99 10:30", kValidateDateTime3, false, false},
    };
    return vEntries;
}

GNumericFormatValidator* Validator()
{
    // The resource strings are initialised before the validator is first asked for, and both
    // happen once. Both benchmarks get this same object, so parameters set through one call stay
    // in force until the next one sets them.
    static GNumericFormatValidator* pValidator = []
    {
        QBXResourceStrings::OSInitResourceStrings();
        return GNumericFormatValidator::GetNumericValidator();
    }();
    return pValidator;
}

// Argument 0: every entry; 1: only those that run an expression.
const std::vector<SEntry>& Entries(int64_t nSet)
{
    // Filled on the first call whichever set is asked for, even for 0. Both benchmarks call
    // Entries before their timed loop, so this filtering is not measured.
    static const std::vector<SEntry> vExpressionEntries = []
    {
        // Not the month names while typing, not free text: those are decided without an expression.
        std::vector<SEntry> v;
        GNumericFormatValidator* pValidator = Validator();
        for (const SEntry& entry : AllEntries())
        {
            // Needed only as the place for the check's answer. The filter goes by the returned
            // bool: false means the entry was not settled and still needs its expression.
            EMatchResult eResult = kMatchEmpty;
            pValidator->SetValidationParameters(entry.m_eType, true, entry.m_bExponent, entry.m_bNegative);
            if (!pValidator->DoSpecialNumberCheckPriorToRegularExpressionSearch(entry.m_sText, &eResult))
                v.push_back(entry);
        }
        return v;
    }();
    return nSet == 0 ? AllEntries() : vExpressionEntries;
}

void BM_ValidatorPartialCheck(benchmark::State& state)
{
    GNumericFormatValidator* pValidator = Validator();
    const std::vector<SEntry>& vEntries = Entries(state.range(0));
    cppstring sAccepted;
    for (auto _ : state)
    {
        for (const SEntry& entry : vEntries)
        {
            // Type, exponent and sign flags go in with every call because neighbouring entries
            // differ in them, so the cost of switching parameters is part of the measured check.
            const EMatchResult eResult = pValidator->ValidatePartialOrComplete(
                entry.m_sText, entry.m_eType, &sAccepted, true, entry.m_bExponent, entry.m_bNegative);
            benchmark::DoNotOptimize(eResult);
        }
    }
    // Counting entries instead of passes makes the rates of the two sets comparable, although they
    // differ in length.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vEntries.size()));
}

// The same searches straight on the validator's compiled expressions, chosen beforehand.
void BM_RegexSearchSameExpressions(benchmark::State& state)
{
    GNumericFormatValidator* pValidator = Validator();
    const std::vector<SEntry>& vEntries = Entries(state.range(0));
    // Holds one pointer per entry, at the same index. The addresses are kept while later rounds
    // set other parameters, so this relies on each expression staying in place and unchanged after
    // the validator moves on to another type.
    std::vector<const std::wregex*> vExpressions;
    for (const SEntry& entry : vEntries)
    {
        pValidator->SetValidationParameters(entry.m_eType, true, entry.m_bExponent, entry.m_bNegative);
        vExpressions.push_back(&pValidator->GetExpressionToMatch());
    }
    std::wsmatch match;
    for (auto _ : state)
    {
        // Each entry of the chosen set is searched, so in set 0 this includes the ones the
        // validator settles without an expression. Set 1 is the like-for-like comparison.
        for (std::size_t n = 0; n < vEntries.size(); ++n)
        {
            const bool bFound = std::regex_search(vEntries[n].m_sText, match, *vExpressions[n]);
            benchmark::DoNotOptimize(bFound);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vEntries.size()));
}

// Passes over the table that make 10^5 checks.
void Apply(benchmark::internal::Benchmark* pBenchmark)
{
    for (int64_t nSet : {0, 1})
        pBenchmark->Arg(nSet);
}
} // namespace

BENCHMARK(BM_ValidatorPartialCheck)
    ->Apply(Apply)
    ->Iterations(kChecks / 18)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RegexSearchSameExpressions)
    ->Apply(Apply)
    ->Iterations(kChecks / 18)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
