/*
 * Computes the spectrum of (x, y) column pairs and keeps each result in a frequency and an
 * amplitude column. NewInputs makes the output columns for requested pairs and reports what it
 * accepted through its two result lists; FilterData later reads the stored lists, runs the FFT and
 * stores the results. The input and output lists run in parallel, two entries per pair, and the
 * methods that depend on this check HasValidLayout first. Region and filter settings come from the
 * graph at each computation.
 */
#include "Data/GFFTSource.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GMathEngine.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The two precisions count differently: with 2 decimal places a frequency of 12.3456 shows as
// 12.35, while with 3 significant figures an amplitude of 0.012345 shows as 0.0123.
constexpr int32_t kFrequencyPlaces = 2;
constexpr int32_t kAmplitudeFigures = 3;

// The valid numbers of rows first to last, as far as the column reaches.
std::vector<double> RowsOf(const GColumn& column, int64_t nFirst, int64_t nLast)
{
    if (column.GetNumCells() == 0 || static_cast<uint64_t>(nFirst) >= column.GetNumCells())
        return {};
    // A last row past the end is pulled back: with 10 cells, rows 4 to 20 become 4 to 9. The test
    // above has ruled out an empty column, so the subtraction cannot wrap. Negative rows would
    // turn huge in the casts; FilterData excludes them before calling.
    const uint64_t nEnd = std::min<uint64_t>(static_cast<uint64_t>(nLast), column.GetNumCells() - 1);
    return column.GetSelectedCellVector(static_cast<uint64_t>(nFirst), nEnd);
}
} // namespace

GFFTSource::GFFTSource(GStdObject* pParent) : GBulkSource(kStdObjectTypeSourceFFT, pParent)
{
    ++m_nBroadcastEnabled;
}

GFFTSource::~GFFTSource() = default;

void GFFTSource::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    // The base class writes its content between these two tags, so the three calls have to stay in
    // this order.
    GFileIO::WriteStartTag(pOut, kTagFFTSource, true);
    GBulkSource::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagFFTSource, true);
}

bool GFFTSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lives until the return and so spans everything the base class does with the tag.
    StBroadcastHold hold(this);
    return GBulkSource::ProcessTag(reader, eTag);
}

void GFFTSource::DebugTrace()
{
    GBulkSource::DebugTrace();
    GUtils::Trace(cppstring(), nullptr, nullptr, 0);
}

bool GFFTSource::HasValidLayout() const
{
    // Two pairs give inputs x0, y0, x1, y1 and outputs f0, a0, f1, a1, so the same even index
    // finds a pair in both lists. Two empty lists are valid too.
    return m_vInputIDs.size() % 2 == 0 && m_vInputIDs.size() == m_vOutputIDs.size();
}

void GFFTSource::NewInputs(const std::vector<uint64_t>& vRequested, GDataSet* pOutputSet,
                           std::vector<uint64_t>* pAccepted, std::vector<uint64_t>* pNewOutputs)
{
    if (pOutputSet == nullptr || pAccepted == nullptr || pNewOutputs == nullptr || !HasValidLayout())
        return;
    // A trailing single ID is no pair.
    for (std::size_t i = 0; i + 1 < vRequested.size(); i += 2)
    {
        const uint64_t nX = vRequested[i];
        const uint64_t nY = vRequested[i + 1];
        bool bPresent = false;
        // The order within a pair counts: with (3, 4) stored, a request for (4, 3) is a new pair.
        // The search covers the stored inputs, not those accepted earlier in this call.
        for (std::size_t k = 0; k + 1 < m_vInputIDs.size(); k += 2)
            bPresent |= m_vInputIDs[k] == nX && m_vInputIDs[k + 1] == nY;
        if (bPresent)
            continue;
        auto* pX = dynamic_cast<GColumn*>(GetStdObjectPtr(nX));
        auto* pY = dynamic_cast<GColumn*>(GetStdObjectPtr(nY));
        // Only a pair with both outputs keeps the lists two outputs per pair.
        if (pX == nullptr || pY == nullptr)
            continue;
        const auto [pFrequency, pAmplitude] =
            MakeOutputPair(pOutputSet, pX->GetName() + L" - " + Text(L"IDSX_FREQUENCY"),
                           pY->GetName() + L" - " + Text(L"IDSX_FFT"), pNewOutputs);
        // Testing one pointer is enough only as long as MakeOutputPair returns both columns or
        // neither.
        if (pFrequency == nullptr)
            continue;
        // Registering comes after the outputs exist, so a pair that was skipped above leaves no
        // listener behind on its columns.
        pX->RegisterListener(GetID());
        pY->RegisterListener(GetID());
        pFrequency->SetShortName(Text(L"IDSX_FREQ"));
        pFrequency->SetUnits(Text(L"IDSX_HZ"));
        pAmplitude->SetShortName(Text(L"IDSX_FFT"));
        pFrequency->m_bAutomaticDecimal = false;
        pAmplitude->m_bAutomaticDecimal = false;
        pFrequency->m_bPrecisionIsDecimal = true;
        pFrequency->SetPrecision(kFrequencyPlaces);
        pAmplitude->m_bPrecisionIsDecimal = false;
        pAmplitude->SetPrecision(kAmplitudeFigures);
        pAccepted->push_back(nX);
        pAccepted->push_back(nY);
    }
}

bool GFFTSource::IsOutputDataSetKind(const GDataSet& set) const
{
    return set.m_bFFT;
}

GDataSet* GFFTSource::MakeNewDataSet()
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
        return nullptr;
    GDataSet* pSet = pWorld->AddNewDataSet(Text(L"IDSX_FFT"));
    if (pSet != nullptr)
    {
        // This flag is what IsOutputDataSetKind looks at; without it the new set would not be
        // recognised as FFT output.
        pSet->m_bFFT = true;
        pSet->m_sSourceName = Text(L"IDSX_FFT_SOURCE");
    }
    return pSet;
}

// With a null column every pair is recomputed, otherwise just the pairs that use the column as x
// or y. Pairs with a column that cannot be found are passed over and keep their outputs.
void GFFTSource::FilterData(GColumn* pColumn)
{
    // The loop works on copies, so its indexes stay good even if the member lists change while
    // outputs are being stored.
    const std::vector<uint64_t> vInputs = m_vInputIDs;
    const std::vector<uint64_t> vOutputs = m_vOutputIDs;
    if (HasValidLayout())
    {
        for (std::size_t i = 0; i + 1 < vInputs.size(); i += 2)
        {
            if (pColumn != nullptr && vInputs[i] != pColumn->GetID() && vInputs[i + 1] != pColumn->GetID())
                continue;
            auto* pX = dynamic_cast<GColumn*>(GetStdObjectPtr(vInputs[i]));
            auto* pY = dynamic_cast<GColumn*>(GetStdObjectPtr(vInputs[i + 1]));
            auto* pFrequency = dynamic_cast<GColumn*>(GetStdObjectPtr(vOutputs[i]));
            auto* pAmplitude = dynamic_cast<GColumn*>(GetStdObjectPtr(vOutputs[i + 1]));
            if (pX == nullptr || pY == nullptr || pFrequency == nullptr || pAmplitude == nullptr)
                continue;
            GPageServices::SFFTGraphOptions graph;
            // Without graph options the whole columns are used and no filter is applied.
            const bool bGraph = GPageServices::Get().GetFFTGraphOptions(GetGraphID(), &graph);

            std::vector<double> vX;
            std::vector<double> vY;
            if (bGraph && graph.m_bSelectedRegion)
            {
                const int64_t nFirst = pX->GetFirstIndexByValue(graph.m_fFrom, false);
                const int64_t nLast = pX->GetFirstIndexByValue(graph.m_fTo, true);
                // When the region matches no rows, both vectors stay empty and the FFT is still
                // run and stored, so the outputs do not keep the result of an earlier region.
                if (nFirst >= 0 && nLast >= 0 && nFirst <= nLast)
                {
                    vX = RowsOf(*pX, nFirst, nLast);
                    vY = RowsOf(*pY, nFirst, nLast);
                }
            }
            else
            {
                vX = pX->GetValidCellVector();
                vY = pY->GetValidCellVector();
            }
            // The conversion follows the row selection because the region's limits are compared
            // with the column's own values, in its own units. It changes the copied values, not
            // the column: 2 minutes become 120 seconds here and stay 2 in the data set.
            const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(pX->GetUnits(), false);
            if (eUnit != kTimeUnitSeconds)
            {
                for (double& fX : vX)
                    fX = GTimeUtils::ConvertTimeToSeconds(fX, eUnit);
            }
            int32_t nFilter = kFFTFilterNone;
            if (bGraph)
                nFilter = (graph.m_bHighPassFilter ? kFFTFilterHighPass : 0) |
                          (graph.m_bWindow ? kFFTFilterWindow : 0);
            // Both vectors are moved from and must not be read after this call; each pass of the
            // loop declares new ones.
            const auto [vFrequencies, vAmplitudes] = GMathEngine::FFT(std::move(vX), std::move(vY), nFilter);
            StoreOutputs(pFrequency, vFrequencies, pAmplitude, vAmplitudes);
        }
    }
    // The graph is refreshed even when the layout is invalid or no pair matched.
    RefreshGraph();
}

void GFFTSource::DependentObjectDeleted(uint64_t nID)
{
    // The 2 is the number of inputs in a group, so losing either x or y drops the whole pair. With
    // an invalid layout the lists stay untouched, as inputs could not be matched to their outputs.
    if (HasValidLayout())
        DropGroupsHolding(nID, 2);
}

std::vector<uint64_t> GFFTSource::GetOutputIDsFromInputIDs(const std::vector<uint64_t>& vInputIDs) const
{
    return HasValidLayout() ? OutputsOfGroupsHolding(vInputIDs, 2) : std::vector<uint64_t>();
}
