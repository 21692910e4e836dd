#pragma once

#include "DataServer/QBXDataServerXPlatform.h"
#include "DataServer/QBXServiceRegistrar.h"
#include "DataServer/RSTHandlers.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/TallyscopeTest.h"

#include "Base/QBXAsyncQueue.h"
#include "Objects/GMessenger.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

// What libcurl saw of one exchange; the body as sent (no content decoding).
struct SCurlReply
{
    long m_nStatus = 0;
    std::string m_sBody;
    std::vector<std::string> m_vHeaderLines;
    std::string Header(const std::string& sName) const;
};

// A request over libcurl to 127.0.0.1.
SCurlReply CurlRequest(uint16_t nPort, const std::string& sPath, const std::string& sMethod = "GET",
                       const std::vector<std::string>& vHeaders = {}, const std::string& sBody = std::string());

// Records every registration; answers with the error a test sets.
class RecordingRegistrar : public QBXServiceRegistrar
{
public:
    struct SRecord
    {
        std::string m_sName;
        std::string m_sType;
        uint16_t m_nPort;
        std::vector<uint8_t> m_vTxt;
        bool m_bActive;
    };
    struct SLog
    {
        std::mutex m_Mutex;
        std::vector<SRecord> m_vRecords;
        int32_t m_nError = 0;
    };
    explicit RecordingRegistrar(std::shared_ptr<SLog> pLog) : m_pLog(std::move(pLog)) {}
    int32_t Register(const std::string& sName, const std::string& sType, uint16_t nPort,
                     const std::vector<uint8_t>& vTxt, uint64_t* pHandle) override;
    void Deregister(uint64_t nHandle) override;

private:
    std::shared_ptr<SLog> m_pLog;
};

// A data server on a port the system chooses, serving a small web application from a temporary folder,
// with a REST tree like the document model's: status (stamped), columns with one column, info, control
// with start and stop. A canary file lies beside the web root.
class DataServerHTTPTest : public TallyscopeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server; the status of the start.
    int32_t Start();
    uint16_t Port() const { return static_cast<uint16_t>(m_pServer->m_nActualPort); }
    // Replaces the column node under "columns" with a fresh one holding the given value count.
    bool ReplaceColumn(int32_t nValues);
    // Runs the main thread's queued actions until the condition holds or five seconds passed.
    template <typename Condition> bool PumpUntil(Condition condition);

    std::string m_sWebRoot;
    std::unique_ptr<StEnvironmentVariable> m_pDataDirs;
    std::unique_ptr<QBXDataServerXPlatform> m_pServer;
    std::shared_ptr<RecordingRegistrar::SLog> m_pRegistrations = std::make_shared<RecordingRegistrar::SLog>();
    std::shared_ptr<RSTNode> m_pColumns;
    std::shared_ptr<RSTPropertyHandler> m_pStatus;
};

template <typename Condition> bool DataServerHTTPTest::PumpUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        QBXAsyncQueue::SharedQueue().PerformActions();
        GMessenger::DeliverAllPendingMessages();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
