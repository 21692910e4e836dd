// UTM display of 1,000,000 latitudes (zone mode 2, as a column shows them), beside the exact projection
// of the same points with snprintf of the same numbers; and the map page of 100,000 points with a
// coloured line and annotations, beside fprintf of the same numbers. Targets: display within 3x, map
// page within 10x of their baselines.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GPS/GGoogleMaps.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"

#include "BenchFolder.h"

#include <GeographicLib/UTMUPS.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kLatitudes = 1000000;
constexpr std::size_t kPoints = 100000;

// Runs from -80 to just under 84 degrees, the span UTM covers; the poles beyond it belong to the
// UPS projection. The middle entry, 500,000, is 2.0.
std::vector<double> Latitudes()
{
    std::vector<double> v(kLatitudes);
    for (std::size_t i = 0; i < kLatitudes; ++i)
        v[i] = -80.0 + 164.0 * static_cast<double>(i) / static_cast<double>(kLatitudes);
    return v;
}

void BM_UTMDisplay(benchmark::State& state)
{
    const std::vector<double> vLatitudes = Latitudes();
    for (auto _ : state)
    {
        for (double fLatitude : vLatitudes)
        {
            // Only the latitude changes from call to call, so this measures single-value
            // formatting, with a new string made each time.
            cppstring sText = GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(
                fLatitude, kGeoRoleLatitude, kGeoDisplayUTM, kFloatStyleFixed, 1, kUTMZoneBandOrNumber, 10.0);
            benchmark::DoNotOptimize(sText);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLatitudes));
}
BENCHMARK(BM_UTMDisplay)->Unit(benchmark::kMillisecond);

void BM_UTMDisplayBaseline(benchmark::State& state)
{
    const std::vector<double> vLatitudes = Latitudes();
    for (auto _ : state)
    {
        for (double fLatitude : vLatitudes)
        {
            int nZone = 0;
            bool bNorth = false;
            double x = 0.0;
            double y = 0.0;
            double fGamma = 0.0;
            double fScale = 0.0;
            // The final 32 fixes the zone. Longitude 10 lies in zone 32, but the standard choice
            // switches to zone 33 there from 72 degrees north because of the Svalbard exception,
            // and the northings would then refer to another central meridian.
            GeographicLib::UTMUPS::Forward(fLatitude, 10.0, nZone, bNorth, x, y, fGamma, fScale, 32);
            char buffer[32];
            // Pads the northing to seven digits without decimals, so 221000 in the north reads
            // "0221000 [N]".
            std::snprintf(buffer, sizeof buffer, "%07.0f [%c]", y, bNorth ? 'N' : 'S');
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLatitudes));
}
BENCHMARK(BM_UTMDisplayBaseline)->Unit(benchmark::kMillisecond);

struct SMapData
{
    // The data set creates these columns and the struct only points to them. The benchmark uses
    // them for their IDs, after MapData() has filled them.
    GColumn* m_pLatitude = nullptr;
    GColumn* m_pLongitude = nullptr;
    GColumn* m_pLine = nullptr;
    std::vector<cppstring> m_vAnnotations;
};

const SMapData& MapData()
{
    static const SMapData data = []
    {
        // The page goes to the temporary folder under the cache folder; keep it in the benchmark's own.
        setenv("XDG_CACHE_HOME", BenchFolder("GeoDataBench").c_str(), 1);
        static GApplicationBrain* pBrain = new GApplicationBrain();
        GDataSet* pSet = pBrain->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run 1");
        SMapData d;
        d.m_pLatitude = pSet->AddNewColumn(L"Latitude");
        d.m_pLongitude = pSet->AddNewColumn(L"Longitude");
        d.m_pLine = pSet->AddNewColumn(L"Speed");
        // Every pass adds one row to all three columns and one annotation, so point i has the same
        // index everywhere.
        for (std::size_t i = 0; i < kPoints; ++i)
        {
            d.m_pLatitude->AddValueCell(45.0 + 1e-5 * static_cast<double>(i));
            d.m_pLongitude->AddValueCell(-93.0 - 1e-5 * static_cast<double>(i));
            // Values repeat from 0 to 99, which matches the colour range of 0.0 to 99.0 that the
            // dialog handler sets.
            d.m_pLine->AddValueCell(static_cast<double>(i % 100));
            // Each note has a line break, a character outside ASCII and an apostrophe, so the page
            // writer meets text that is not plain in every point.
            d.m_vAnnotations.push_back(L"Point " + std::to_wstring(i) + L"\nat 45\u00B0 it's here");
        }
        d.m_pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
        d.m_pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayDecimalDegrees);
        return d;
    }();
    return data;
}

void BM_MapPage(benchmark::State& state)
{
    const SMapData& data = MapData();
    // An empty handler takes the open request, so no browser starts while the benchmark runs.
    GAlertResponder::SetOpenHandler([](const cppstring&, bool) {});
    // Stands in for the user: it fills in the dialog's record and returns at once, which lets the
    // launch run without a window.
    GDialogResponder::SetModalDialogHandler(
        [&data](const SModalDialogRequest& request)
        {
            // The cast is unchecked and holds only while the map dialog is the one that reaches
            // this handler. Another dialog's record would be overwritten as if it had this layout.
            auto* p = static_cast<SLaunchGoogleMaps*>(request.m_pRecord);
            p->m_nLatitudeColumnID = data.m_pLatitude->GetID();
            p->m_nLongitudeColumnID = data.m_pLongitude->GetID();
            p->m_nDrawLineColumnID = data.m_pLine->GetID();
            p->m_bDrawLine = true;
            p->m_bShowMarkers = true;
            p->m_fDrawLineMin = 0.0;
            p->m_fDrawLineMax = 99.0;
            // The source is const, so all 100,000 strings are copied for each dialog request, and
            // that copying falls within the timed launch.
            p->m_vAnnotations = data.m_vAnnotations;
            return 1L;
        });
    GGoogleMaps& maps = DevUZABrain(true)->m_GoogleMaps;
    for (auto _ : state)
        maps.LaunchGoogleMaps();
    // The handlers are set globally, so both are cleared here to keep them from answering dialogs
    // and open requests of benchmarks that run later.
    GDialogResponder::SetModalDialogHandler(nullptr);
    GAlertResponder::SetOpenHandler(nullptr);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_MapPage)->Unit(benchmark::kMillisecond);

void BM_MapPageBaseline(benchmark::State& state)
{
    // The name is appended without a slash, so the file lands inside the folder only if the
    // returned path ends with a separator.
    const std::string sPath = BenchFolder("GeoDataBench") + "baseline.html";
    for (auto _ : state)
    {
        // Mode "w" empties the file, so every iteration writes the same page from the start and
        // the file does not grow.
        FILE* pFile = std::fopen(sPath.c_str(), "w");
        for (std::size_t i = 0; i < kPoints; ++i)
        {
            // Longitude comes before latitude, in the order of the arguments below. The colour is
            // a grey made by repeating one byte: 99 is 0x63 and becomes #636363, while 0 becomes
            // #000000.
            std::fprintf(
                pFile,
                "points[%zu - 1] = {lon: parseFloat(\"%.9f\"), lat: parseFloat(\"%.9f\"), line: \"1\" == "
                "\"1\", marker: \"1\" == \"1\", color: \"#%06x\", note: \"Point %zu<br>at 45  its here\"};",
                i + 1, -93.0 - 1e-5 * static_cast<double>(i), 45.0 + 1e-5 * static_cast<double>(i),
                static_cast<unsigned>(i % 100) * 0x10101u, i);
        }
        // Closing within the loop flushes the buffered text, so the time covers handing the whole
        // page to the system.
        std::fclose(pFile);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_MapPageBaseline)->Unit(benchmark::kMillisecond);
} // namespace
