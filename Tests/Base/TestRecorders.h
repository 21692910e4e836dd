/*
 * Lets tests watch the system log and the alert handlers within a scope, and wait a limited time
 * for another thread. Each recorder installs lambdas that hold its own address and removes them in
 * its destructor. Log lines are kept under a mutex, so they may arrive from other threads; the
 * alert lists have no lock and are for one thread at a time.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GSystemLog.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Records what reaches the system log while it lives.
class StSystemLogRecorder
{
public:
    StSystemLogRecorder()
    {
        GSystemLog::SetObserver(
            [this](const std::string& sText)
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_vLines.push_back(sText);
            });
    }
    ~StSystemLogRecorder() { GSystemLog::SetObserver(nullptr); }

    // Returns a copy made under the lock, so a caller can walk through it while new lines still
    // arrive.
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_vLines;
    }
    bool Contains(const std::string& sPart) const
    {
        for (const std::string& sLine : Lines())
        {
            if (sLine.find(sPart) != std::string::npos)
                return true;
        }
        return false;
    }
    // Counts lines, not occurrences: a line that holds the part twice adds 1. An empty part
    // matches every line.
    std::size_t Count(const std::string& sPart) const
    {
        std::size_t n = 0;
        for (const std::string& sLine : Lines())
            n += sLine.find(sPart) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_vLines;
};

// Answers the alerts with the queued buttons in turn, then with a fixed one, and records what was shown
// and opened.
class StAlertRecorder
{
public:
    explicit StAlertRecorder(int nAnswer = 0) : m_nAnswer(nAnswer)
    {
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request);
                // With 2 and 1 queued and a fixed answer of 0, the alerts get 2, 1, 0, 0 and so
                // on.
                if (m_Answers.empty())
                    return m_nAnswer;
                const int nQueued = m_Answers.front();
                m_Answers.pop_front();
                return nQueued;
            });
        // The two lists grow together, so an index means the same opening in both.
        GAlertResponder::SetOpenHandler(
            [this](const cppstring& sPath, bool bIsFile)
            {
                m_vOpened.push_back(sPath);
                m_vOpenedAsFile.push_back(bIsFile);
            });
    }
    ~StAlertRecorder()
    {
        GAlertResponder::SetAlertHandler(nullptr);
        GAlertResponder::SetOpenHandler(nullptr);
    }

    // Each alert's message, with its information after a blank when it has one.
    std::vector<cppstring> Texts() const
    {
        std::vector<cppstring> vTexts;
        for (const SAlertRequest& request : m_vAlerts)
        {
            cppstring sText = request.m_sMessage;
            if (!request.m_sInformation.empty())
                sText += L" " + request.m_sInformation;
            vTexts.push_back(sText);
        }
        return vTexts;
    }

    int m_nAnswer;
    std::deque<int> m_Answers;
    std::vector<SAlertRequest> m_vAlerts;
    std::vector<cppstring> m_vOpened;
    std::vector<bool> m_vOpenedAsFile;
};

// Waits for a condition another thread makes true, giving up after the time-out.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        // One last look after the deadline catches a change made since the loop's check. The
        // condition runs on the waiting thread and must do its own locking or read atomics.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::yield();
    }
    return true;
}
