// Publishing a fast collection on the data server: a 10 kHz simulated collection (one source, two
// sensors, 10 s) with the server on and a client polling /status and /columns/<id> (gzip) every 30 ms,
// against the same collection with the server off. Reports the main thread's ns per drained point in the
// first and the last second and over the run, the cache's serialisations, the age of the newest row each
// poll saw, and the rows the client lost or saw twice. Targets: within 2x of the server-off run; the last
// second at most 1.5x the first; age at most the throttle interval plus 0.5 s; no row lost or repeated.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXProperty.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/QBXDataServer.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

#include "BenchFolder.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <zlib.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double kDeltaT = 1e-4;
constexpr double kSeconds = 10.0;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("DataServerPublishBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

size_t Collect(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    static_cast<std::string*>(pUser)->append(pData, nSize * nCount);
    return nSize * nCount;
}

// The body of a GET on 127.0.0.1, inflated when it came gzipped; empty on failure.
std::string Get(CURL* pCurl, uint16_t nPort, const std::string& sPath)
{
    std::string sBody;
    const std::string sURL = "http://127.0.0.1:" + std::to_string(nPort) + sPath;
    curl_easy_setopt(pCurl, CURLOPT_URL, sURL.c_str());
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &sBody);
    long nStatus = 0;
    if (curl_easy_perform(pCurl) != CURLE_OK)
        return std::string();
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
    return nStatus == 200 ? sBody : std::string();
}

std::string Gunzip(const std::string& sBytes)
{
    z_stream stream{};
    if (sBytes.empty() || inflateInit2(&stream, 31) != Z_OK)
        return std::string();
    std::string sOut;
    char buffer[1 << 16];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sBytes.data()));
    stream.avail_in = static_cast<uInt>(sBytes.size());
    int nResult = Z_OK;
    while (nResult == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        nResult = inflate(&stream, Z_NO_FLUSH);
        sOut.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return nResult == Z_STREAM_END ? sOut : std::string();
}

struct SPollResults
{
    std::mutex m_Mutex;
    std::size_t m_nPolls = 0;
    std::size_t m_nLost = 0;
    std::size_t m_nRepeated = 0;
    std::size_t m_nLastCount = 0;
    double m_fMaxAge = 0.0;
};

// One poller: the status, then the column, every 30 ms; each reply of the column is checked against the
// ramp (row i holds i) and against the previous reply.
void Poll(uint16_t nPort, const std::string& sColumnPath, double fStart, std::atomic<bool>* pStop,
          SPollResults* pResults)
{
    CURL* pCurl = curl_easy_init();
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_PROXY, "");
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_slist* pHeaders = curl_slist_append(nullptr, "Accept-Encoding: gzip");
    pHeaders = curl_slist_append(pHeaders, "X-Maximum-Wait: 1");
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
    while (!*pStop)
    {
        Get(pCurl, nPort, "/status");
        const std::string sJSON = Gunzip(Get(pCurl, nPort, sColumnPath));
        const double fNow = WallSeconds();
        if (!sJSON.empty())
        {
            std::unique_ptr<QBXProperty> pRoot(QBXProperty::ParseJSONText(GTextUtils::ConvertUTF8StringToUTF16WideString(sJSON)));
            const auto* pDictionary = dynamic_cast<const QBXDictionary*>(pRoot.get());
            const auto* pValues = pDictionary != nullptr ? dynamic_cast<const QBXArray*>(pDictionary->GetPropForKey(L"values")) : nullptr;
            if (pValues != nullptr)
            {
                std::lock_guard<std::mutex> lock(pResults->m_Mutex);
                ++pResults->m_nPolls;
                const std::size_t nCount = pValues->GetCount();
                for (std::size_t i = 0; i < nCount; ++i)
                {
                    const double fValue = pValues->GetPropAtIndex(i)->GetDouble();
                    if (std::fabs(fValue - static_cast<double>(i)) > 0.5)
                        ++pResults->m_nLost;
                    if (i > 0 && fValue == pValues->GetPropAtIndex(i - 1)->GetDouble())
                        ++pResults->m_nRepeated;
                }
                if (nCount < pResults->m_nLastCount)
                    pResults->m_nLost += pResults->m_nLastCount - nCount;
                pResults->m_nLastCount = nCount;
                const double fElapsed = fNow - fStart;
                if (fElapsed <= kSeconds)
                    pResults->m_fMaxAge = std::max(pResults->m_fMaxAge, fElapsed - static_cast<double>(nCount) * kDeltaT);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    curl_slist_free_all(pHeaders);
    curl_easy_cleanup(pCurl);
}

void BM_Publish(benchmark::State& state)
{
    const bool bServer = state.range(0) != 0;
    ZIDIBrain* pManager = (Brain(), DevUZABrain(true));
    QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    for (auto _ : state)
    {
        pManager->StopCollection();
        pManager->ClearSensors();
        pManager->CreateDefaultCollectionRecord();
        GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
        auto* pSources = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDProbebox);
        pSources->AddNewSource(pSource);
        pSource->m_fDeltaT = kDeltaT;
        pSource->m_PortRef.m_ePortType = kPortTypeSerial;
        GPortRef port = pSource->m_PortRef;
        pSource->OpenDevice(&port);
        pSource->RUDCreateCollectHandler();
        std::vector<ZIDISensor*> vSensors;
        for (uint64_t nChannel : {1, 2})
        {
            ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pSource, nChannel);
            pSensor->m_pParent = pManager;
            pManager->InsertSensor(pSensor);
            pManager->AddColumnsForSensor(pSensor, true, false, true);
            vSensors.push_back(pSensor);
        }
        pManager->HandlePrimaryColumns(false, false);
        GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
        pRecord->SetDeltaT(kDeltaT);
        pRecord->SetMaxDuration(kSeconds);

        if (bServer)
        {
            pServer->m_bUseDynamicPort = true;
            pServer->StartServerOperation();
        }
        const uint64_t nTimeID = pLatest->GetTimeColumnID();
        auto countPoints = [&]
        {
            std::size_t n = 0;
            for (uint64_t nID : pLatest->GetColumnIDs(false))
                if (const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)))
                    n += pColumn->GetNumCells();
            return n;
        };
        (void)nTimeID;
        if (pManager->StartCollection(true, false) != 0)
        {
            state.SkipWithError("the collection did not start");
            return;
        }
        const double fStart = WallSeconds();
        SPollResults results;
        std::atomic<bool> bStop{false};
        std::thread poller;
        if (bServer)
        {
            // The column's node comes with the first tick.
            GRunLoop::Main().RunUntil([] { return !GDSInterface::SharedInterface()->IsRebuildColumnsPending(); }, 2000);
            const std::string sPath = "/columns/" + GTextUtils::ConvertUTF16WideStringToUTF8String(
                                                        GDSInterface::SharedInterface()->ObjectIDToClientID(
                                                            vSensors[0]->GetSensorColumnIDs().at(0)));
            poller = std::thread(&Poll, static_cast<uint16_t>(pServer->m_nActualPort), sPath, fStart, &bStop, &results);
        }
        std::vector<double> vSecondNs;
        double fMainTotal = 0.0;
        std::size_t nPointsBefore = countPoints();
        const std::size_t nPointsAtStart = 0;
        while (pManager->m_bCollecting)
        {
            const double fCpu0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            GRunLoop::Main().RunUntil([&] { return !pManager->m_bCollecting; }, 1000);
            const double fCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - fCpu0;
            const std::size_t nPoints = countPoints();
            fMainTotal += fCpu;
            if (nPoints > nPointsBefore)
                vSecondNs.push_back(1e9 * fCpu / static_cast<double>(nPoints - nPointsBefore));
            nPointsBefore = nPoints;
        }
        // The client reads the last rows once the cache stops throttling.
        const std::size_t nRows = vSensors[0]->GetSensorColumnIDs().empty() ? 0 : countPoints() / 3;
        if (bServer)
        {
            GRunLoop::Main().RunUntil(
                [&]
                {
                    std::lock_guard<std::mutex> lock(results.m_Mutex);
                    return results.m_nLastCount >= nRows;
                },
                5000);
            bStop = true;
            poller.join();
            pServer->StopServerOperation();
        }
        const double fPoints = static_cast<double>(countPoints() - nPointsAtStart);
        state.counters["main_ns_per_point"] = 1e9 * fMainTotal / std::max(fPoints, 1.0);
        state.counters["first_second_ns_per_point"] = vSecondNs.empty() ? 0.0 : vSecondNs.front();
        state.counters["last_second_ns_per_point"] = vSecondNs.size() < 2 ? 0.0 : vSecondNs[vSecondNs.size() - 2];
        state.counters["points"] = fPoints;
        state.counters["polls"] = static_cast<double>(results.m_nPolls);
        state.counters["rows_lost"] = static_cast<double>(results.m_nLost + (bServer && results.m_nLastCount < nRows ? nRows - results.m_nLastCount : 0));
        state.counters["rows_repeated"] = static_cast<double>(results.m_nRepeated);
        state.counters["max_row_age_s"] = results.m_fMaxAge;
        state.counters["serialisations"] = static_cast<double>(QBXCacheManager::SharedManager()->SerializationCount());
        state.counters["throttle_interval_s"] = QBXCacheManager::SharedManager()->ThrottleInterval();

        pManager->StopLiveReadouts();
        pManager->ClearSensors();
        GStdObject::DeleteObject(pSources, pSource->GetID());
        pManager->ClearLatestDataSet(false);
        Brain()->m_UndoStack.clear();
        GMessenger::ClearPendingMessages();
    }
}
BENCHMARK(BM_Publish)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace
