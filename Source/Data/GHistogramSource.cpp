/*
 * Computes a histogram for each input column and keeps it in a bin column and a count column.
 * Inputs arrive through the kAddInputs message; NewInputs makes their output columns, and
 * FilterData reads the values, bins them and stores the result. Input i owns outputs 2i and 2i +
 * 1, a rule that HasValidLayout checks by size before the lists are walked together. Bin size and
 * divide are not stored here but looked up by the graph's ID.
 */
#include "Data/GHistogramSource.h"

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
#include <limits>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

GHistogramSource::GHistogramSource(GStdObject* pParent) : GBulkSource(kStdObjectTypeSourceHistogram, pParent)
{
    // The count is raised rather than set, so it adds to whatever the base class left in it.
    ++m_nBroadcastEnabled;
}

GHistogramSource::~GHistogramSource() = default;

void GHistogramSource::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagHistogramSource, true);
    GBulkSource::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagHistogramSource, true);
}

bool GHistogramSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the return, so the base class's whole handling of the tag runs under it.
    StBroadcastHold hold(this);
    return GBulkSource::ProcessTag(reader, eTag);
}

int64_t GHistogramSource::Message(GMsg::EMessage eMessage, void* pData)
{
    // The data must point to a vector of column IDs, since the cast cannot check it. A null
    // pointer adds nothing, and the message counts as handled either way: it returns 0 and does
    // not reach the base class.
    if (eMessage == GMsg::kAddInputs)
    {
        if (pData != nullptr)
            AddDataObjectInputs(*static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    }
    return GBulkSource::Message(eMessage, pData);
}

void GHistogramSource::DebugTrace()
{
    GBulkSource::DebugTrace();
    GUtils::Trace(cppstring(), nullptr, nullptr, 0);
}

bool GHistogramSource::HasValidLayout() const
{
    // Three inputs need six outputs. The test compares sizes and does not look up whether the
    // columns still exist.
    return m_vOutputIDs.size() == 2 * m_vInputIDs.size();
}

double GHistogramSource::GetBinSize() const
{
    return GPageServices::Get().GetHistogramBinSize(GetGraphID());
}

double GHistogramSource::GetBinDivide() const
{
    return GPageServices::Get().GetHistogramBinDivide(GetGraphID());
}

void GHistogramSource::NewInputs(const std::vector<uint64_t>& vRequested, GDataSet* pOutputSet,
                                 std::vector<uint64_t>* pAccepted, std::vector<uint64_t>* pNewOutputs)
{
    if (pOutputSet == nullptr || pAccepted == nullptr || pNewOutputs == nullptr)
        return;
    for (uint64_t nID : vRequested)
    {
        // Columns that are already inputs are skipped, so asking again does not make a second set
        // of outputs for them.
        if (std::find(m_vInputIDs.begin(), m_vInputIDs.end(), nID) != m_vInputIDs.end())
            continue;
        auto* pInput = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        // Only an input with both outputs keeps the lists two outputs per input.
        if (pInput == nullptr)
            continue;
        const cppstring& sUnits = pInput->GetUnits();
        const auto [pBin, pCount] =
            MakeOutputPair(pOutputSet, pInput->GetName() + L" - " + Text(L"IDSX_BIN"),
                           pInput->GetName() + L" - " + Text(L"IDSX_HIST"), pNewOutputs);
        // A null bin column is taken to mean that the count column is missing too. The input is
        // then neither accepted nor listened to.
        if (pBin == nullptr)
            continue;
        pInput->RegisterListener(GetID());
        // Short names are built from the input's short name, as the long names are from its name:
        // an input "T" gives "T-" followed by the bin or histogram text.
        pBin->SetShortName(pInput->GetShortName() + L"-" + Text(L"IDSX_BIN"));
        pCount->SetShortName(pInput->GetShortName() + L"-" + Text(L"IDSX_HIST"));
        pBin->SetUnits(sUnits);
        pCount->SetUnits(sUnits);
        pAccepted->push_back(nID);
    }
}

bool GHistogramSource::IsOutputDataSetKind(const GDataSet& set) const
{
    return set.m_bHistogram;
}

GDataSet* GHistogramSource::MakeNewDataSet()
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
        return nullptr;
    GDataSet* pSet = pWorld->AddNewDataSet(Text(L"IDSX_HISTOGRAM_TITLE"));
    if (pSet != nullptr)
    {
        // IsOutputDataSetKind recognises the set by this flag, so it has to be set on every set
        // made here.
        pSet->m_bHistogram = true;
        pSet->m_sSourceName = Text(L"IDSX_HISTOGRAM_SOURCE");
    }
    return pSet;
}

// A null column means all inputs; otherwise only the entries for that column are recomputed. The
// graph is refreshed at the end in every case.
void GHistogramSource::FilterData(GColumn* pColumn)
{
    const std::vector<uint64_t> vInputs = m_vInputIDs;
    const std::vector<uint64_t> vOutputs = m_vOutputIDs;
    if (HasValidLayout())
    {
        for (std::size_t i = 0; i < vInputs.size(); ++i)
        {
            // The loop goes on after a match because a column can be listed twice, each entry with
            // its own outputs to fill.
            if (pColumn != nullptr && vInputs[i] != pColumn->GetID())
                continue;
            auto* pInput = dynamic_cast<GColumn*>(GetStdObjectPtr(vInputs[i]));
            // For input 2 the bin column is output 4 and the count column output 5. HasValidLayout
            // has made sure that both indexes exist.
            auto* pBin = dynamic_cast<GColumn*>(GetStdObjectPtr(vOutputs[2 * i]));
            auto* pCount = dynamic_cast<GColumn*>(GetStdObjectPtr(vOutputs[2 * i + 1]));
            if (pInput == nullptr || pBin == nullptr || pCount == nullptr)
                continue;
            // One buffer serves all inputs, so the histogram has to be computed before the next
            // pass fills it again.
            pInput->GetValidCellVector(&m_vValues);
            const auto [vCentres, vCounts] = GMathEngine::histogram(GetBinSize(), GetBinDivide(), m_vValues);
            StoreOutputs(pBin, vCentres, pCount, vCounts);
        }
    }
    RefreshGraph();
}

void GHistogramSource::DependentObjectDeleted(uint64_t nID)
{
    // The group size is 1 here: each input stands alone, and its removal concerns no other input.
    if (HasValidLayout())
        DropGroupsHolding(nID, 1);
}

std::vector<uint64_t> GHistogramSource::GetOutputIDsFromInputIDs(const std::vector<uint64_t>& vInputIDs) const
{
    // With an invalid layout nothing is returned, since outputs could not be assigned to inputs
    // reliably.
    return HasValidLayout() ? OutputsOfGroupsHolding(vInputIDs, 1) : std::vector<uint64_t>();
}
