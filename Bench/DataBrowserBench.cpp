// The data browser's outline rebuilt from a document of 50, 100 and 200 data sets of 25 columns
// (MCDataBrowserSource::updateContents, whose rows read their texts when they are drawn), beside filling a
// GtkTreeStore with the same rows and their name, units and information texts directly, in the same run. The
// targets: within 2x of the direct fill, and growing no faster than the number of rows (the complexity fit of
// both is O(N)).
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMsg.h"
#include "Platform/Data/MCDataBrowserSource.h"

#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <string>

namespace
{
constexpr int kColumnsPerSet = 25;

GDataWorld* World()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain->GetRequiredAccessToDataWorld();
}

// The world holds exactly that many data sets of 25 columns. Making them is slow, so the world only grows
// and shrinks at its end: the first family runs its sizes up, the second down.
void MakeDocument(int nSets)
{
    static int s_nSets = 0;
    GDataWorld* pWorld = World();
    for (; s_nSets < nSets; ++s_nSets)
    {
        GDataSet* pSet = pWorld->AddNewDataSet(L"Run " + std::to_wstring(s_nSets + 1));
        for (int nColumn = 0; nColumn < kColumnsPerSet; ++nColumn)
        {
            GColumn* pColumn = pSet->AddNewColumn(L"Column " + std::to_wstring(nColumn + 1));
            pColumn->SetUnits(L"m/s");
        }
    }
    for (; s_nSets > nSets; --s_nSets)
        pWorld->DeleteDataSet(L"Run " + std::to_wstring(s_nSets), false);
}

std::string Text(GStdObject* pObject, GMsg::EMessage eMessage)
{
    cppstring sText;
    pObject->Message(eMessage, &sText);
    return std::string(sText.begin(), sText.end());
}

void BM_UpdateContents(benchmark::State& state)
{
    MakeDocument(static_cast<int>(state.range(0)));
    MCDataBrowserSource source;
    for (auto _ : state)
    {
        source.updateContents();
        benchmark::DoNotOptimize(source.dataSetItems().data());
    }
    state.SetComplexityN(state.range(0) * (kColumnsPerSet + 1));
}
BENCHMARK(BM_UpdateContents)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DirectTreeStoreFill(benchmark::State& state)
{
    MakeDocument(static_cast<int>(state.range(0)));
    GtkTreeStore* pStore = gtk_tree_store_new(3, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
    for (auto _ : state)
    {
        gtk_tree_store_clear(pStore);
        for (uint64_t nSetID : World()->GetDataSetIDs())
        {
            GDataSet* pSet = World()->GetDataSet(nSetID);
            GtkTreeIter setRow;
            gtk_tree_store_insert_with_values(pStore, &setRow, nullptr, -1, 0,
                                              Text(pSet, GMsg::kGetName).c_str(), 1, "---", 2,
                                              Text(pSet, GMsg::kGetInfoText).c_str(), -1);
            for (GStdObject* pChild : pSet->GetChildPtrList())
                gtk_tree_store_insert_with_values(
                    pStore, nullptr, &setRow, -1, 0, Text(pChild, GMsg::kGetName).c_str(), 1,
                    Text(pChild, GMsg::kGetUnits).c_str(), 2, Text(pChild, GMsg::kGetInfoText).c_str(), -1);
        }
        benchmark::ClobberMemory();
    }
    g_object_unref(pStore);
    state.SetComplexityN(state.range(0) * (kColumnsPerSet + 1));
}
BENCHMARK(BM_DirectTreeStoreFill)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace
