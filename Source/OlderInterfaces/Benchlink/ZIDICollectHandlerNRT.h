#pragma once

#include "OlderInterfaces/Benchlink/ZIDICollectHandlerBenchlink.h"

#include <memory>
#include <string>
#include <vector>

class ZIDIBenchlinkNRTMultiQuery;

// Stored collection: the interface collects into its own memory (fast or long runs), then the worker
// fetches the columns one by one and hands every point over at once, each column closed by a NaN.
class ZIDICollectHandlerNRT : public ZIDICollectHandlerBenchlink
{
public:
    explicit ZIDICollectHandlerNRT(ZIDIBenchlinkSource* pSource);
    ~ZIDICollectHandlerNRT() override;

    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    int64_t PrepareForStart() override;
    void StopCollection() override;
    int64_t DoRetrieveData() override;
    void DoThreadRestart() override;
    void RepeatStop() override;
    int64_t RepeatStart1() override;
    void RepeatStart2() override;
    int64_t DoProcessCollectBuffer() override;
    bool FinishRetrieval() override;

    std::vector<std::vector<double>> m_vRetrieved;
    std::unique_ptr<ZIDIBenchlinkNRTMultiQuery> m_pQuery;
    uint64_t m_nColumns = 0;
    uint64_t m_nPoints = 0;
    uint64_t m_nPreTriggerPoints = 0;
    std::string m_sStartCommand;

private:
    void MakeQuery();
    bool WaitForThreadFlag(bool bStop);

    bool m_bTriggeredStart = false;
};
