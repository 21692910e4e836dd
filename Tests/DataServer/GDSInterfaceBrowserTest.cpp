// The sharing page that the data server hands to other devices, loaded in headless Chromium while the
// document collects from a simulated interface, holds several runs, or its server stops answering.
#include "DataServer/GDSInterfaceHTTPFixture.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/RSTNode.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Support/WaitUntil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace
{
// The browser on the PATH, or empty.
std::string FindChromium()
{
    const char* pPath = std::getenv("PATH");
    std::string sPath = pPath != nullptr ? pPath : "";
    for (std::size_t nStart = 0; nStart <= sPath.size();)
    {
        const std::size_t nEnd = std::min(sPath.find(':', nStart), sPath.size());
        const std::string sFolder = sPath.substr(nStart, nEnd - nStart);
        for (const char* pName : {"chromium", "chromium-browser"})
        {
            const std::string sCandidate = (sFolder.empty() ? "." : sFolder) + "/" + pName;
            if (access(sCandidate.c_str(), X_OK) == 0)
                return sCandidate;
        }
        nStart = nEnd + 1;
    }
    return std::string();
}

// Arguments every run of the browser takes; the sandbox needs a user of its own.
std::vector<std::string> BrowserArguments(const std::string& sBrowser, const std::string& sProfile)
{
    std::vector<std::string> vArguments = {sBrowser,
                                           "--headless",
                                           "--disable-gpu",
                                           "--disable-quic",
                                           "--no-first-run",
                                           "--disable-background-networking",
                                           "--disable-component-update",
                                           "--disable-sync",
                                           "--user-data-dir=" + sProfile};
    if (geteuid() == 0)
        vArguments.insert(vArguments.begin() + 1, "--no-sandbox");
    return vArguments;
}

struct SLoad
{
    bool m_bExited = false;
    int m_nStatus = -1;
    std::string m_sDOM;
};

// The page's DOM after its scripts ran for a while of the browser's own time, as headless Chromium
// prints it; a browser that is not done within a minute is ended.
SLoad LoadPage(const std::string& sBrowser, const std::string& sURL, const std::string& sProfile)
{
    std::vector<std::string> vArguments = BrowserArguments(sBrowser, sProfile);
    // The page polls once a second: a few polls before the dump.
    for (const char* pArgument : {"--virtual-time-budget=4000", "--dump-dom"})
        vArguments.push_back(pArgument);
    vArguments.push_back(sURL);
    std::vector<char*> vArgv;
    for (std::string& sArgument : vArguments)
        vArgv.push_back(sArgument.data());
    vArgv.push_back(nullptr);

    SLoad load;
    int vPipe[2];
    if (pipe2(vPipe, O_CLOEXEC) != 0)
        return load;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, vPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t nPid = 0;
    const int nSpawned = posix_spawn(&nPid, vArgv[0], &actions, nullptr, vArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(vPipe[1]);
    if (nSpawned != 0)
    {
        close(vPipe[0]);
        return load;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd descriptor{vPipe[0], POLLIN, 0};
        if (poll(&descriptor, 1, 200) <= 0)
            continue;
        char buffer[65536];
        const ssize_t n = read(vPipe[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        load.m_sDOM.append(buffer, static_cast<std::size_t>(n));
    }
    close(vPipe[0]);
    if (waitpid(nPid, &load.m_nStatus, WNOHANG) == 0)
    {
        kill(nPid, SIGKILL);
        waitpid(nPid, &load.m_nStatus, 0);
        return load;
    }
    load.m_bExited = true;
    return load;
}

// A page in headless Chromium in real time, driven over the browser's debugging pipe: the test reads the
// page while its scripts run and the server changes under it. Every wait is bounded.
class BrowserPage
{
public:
    BrowserPage(const std::string& sBrowser, const std::string& sProfile, const std::string& sURL)
    {
        int vToBrowser[2];
        int vFromBrowser[2];
        if (!Pipe(vToBrowser))
            return;
        if (!Pipe(vFromBrowser))
        {
            close(vToBrowser[0]);
            close(vToBrowser[1]);
            return;
        }
        // The browser reads commands from its descriptor 3 and writes replies to 4.
        std::vector<std::string> vArguments = BrowserArguments(sBrowser, sProfile);
        vArguments.push_back("--remote-debugging-pipe");
        vArguments.push_back("about:blank");
        std::vector<char*> vArgv;
        for (std::string& sArgument : vArguments)
            vArgv.push_back(sArgument.data());
        vArgv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, vToBrowser[0], 3);
        posix_spawn_file_actions_adddup2(&actions, vFromBrowser[1], 4);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int nSpawned = posix_spawn(&m_nPid, vArgv[0], &actions, nullptr, vArgv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(vToBrowser[0]);
        close(vFromBrowser[1]);
        m_nToBrowser = vToBrowser[1];
        m_nFromBrowser = vFromBrowser[0];
        if (nSpawned != 0)
        {
            m_nPid = 0;
            return;
        }
        Json::Value target;
        target["url"] = sURL;
        const std::string sTarget = Call("Target.createTarget", target)["targetId"].asString();
        Json::Value attach;
        attach["targetId"] = sTarget;
        attach["flatten"] = true;
        m_sSession = Call("Target.attachToTarget", attach)["sessionId"].asString();
    }
    ~BrowserPage()
    {
        if (m_nPid > 0)
        {
            Call("Browser.close", Json::Value(Json::objectValue));
            int nStatus = 0;
            if (!WaitUntil([&] { return waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid; },
                           std::chrono::seconds(10)))
            {
                kill(m_nPid, SIGKILL);
                waitpid(m_nPid, &nStatus, 0);
            }
        }
        for (int nDescriptor : {m_nToBrowser, m_nFromBrowser})
            if (nDescriptor >= 0)
                close(nDescriptor);
    }
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    bool IsOpen() const { return !m_sSession.empty(); }

    // The page's state line and the cells of its table, row by row; empty while it cannot be read.
    struct SShown
    {
        std::string m_sState;
        std::vector<std::vector<std::string>> m_vRows;
    };
    SShown Shown()
    {
        Json::Value evaluate;
        evaluate["expression"] =
            "JSON.stringify({state: document.getElementById('state').textContent, rows: "
            "Array.from(document.querySelectorAll('#columns tr')).map(function (row) { return "
            "Array.from(row.cells).map(function (cell) { return cell.textContent; }); })})";
        evaluate["returnByValue"] = true;
        const Json::Value shown =
            ParseStrictJSON(Call("Runtime.evaluate", evaluate)["result"]["value"].asString());
        SShown result;
        result.m_sState = shown["state"].asString();
        for (const Json::Value& row : shown["rows"])
        {
            result.m_vRows.emplace_back();
            for (const Json::Value& cell : row)
                result.m_vRows.back().push_back(cell.asString());
        }
        return result;
    }

    // Waits until what the page shows meets the condition; what it showed last.
    SShown WaitFor(const std::function<bool(const SShown&)>& condition, std::chrono::seconds timeout)
    {
        SShown shown;
        WaitUntil([&] { return condition(shown = Shown()); }, timeout);
        return shown;
    }

private:
    // A pipe whose ends lie above the descriptors the browser is given, so that each end reaches it
    // through a copy of its own.
    static bool Pipe(int vEnds[2])
    {
        int vPipe[2];
        if (pipe2(vPipe, O_CLOEXEC) != 0)
            return false;
        for (int i = 0; i < 2; ++i)
        {
            vEnds[i] = fcntl(vPipe[i], F_DUPFD_CLOEXEC, 10);
            close(vPipe[i]);
        }
        return vEnds[0] >= 0 && vEnds[1] >= 0;
    }

    // One command and its result; null when the browser gave none in time.
    Json::Value Call(const std::string& sMethod, const Json::Value& params)
    {
        if (m_nToBrowser < 0 || m_nFromBrowser < 0)
            return Json::Value();
        Json::Value command;
        const int nID = m_nNextID++;
        command["id"] = nID;
        command["method"] = sMethod;
        command["params"] = params;
        if (!m_sSession.empty() && sMethod.rfind("Runtime.", 0) == 0)
            command["sessionId"] = m_sSession;
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        const std::string sCommand = Json::writeString(writer, command) + std::string(1, '\0');
        if (write(m_nToBrowser, sCommand.data(), sCommand.size()) != static_cast<ssize_t>(sCommand.size()))
            return Json::Value();
        // Events come between the replies; each message ends with a zero byte.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            for (std::size_t nEnd; (nEnd = m_sReceived.find('\0')) != std::string::npos;)
            {
                const Json::Value message = ParseStrictJSON(m_sReceived.substr(0, nEnd));
                m_sReceived.erase(0, nEnd + 1);
                if (message["id"].asInt() == nID)
                    return message["result"];
            }
            pollfd descriptor{m_nFromBrowser, POLLIN, 0};
            if (poll(&descriptor, 1, 200) <= 0)
                continue;
            char buffer[65536];
            const ssize_t n = read(m_nFromBrowser, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_sReceived.append(buffer, static_cast<std::size_t>(n));
        }
        return Json::Value();
    }

    pid_t m_nPid = 0;
    int m_nToBrowser = -1;
    int m_nFromBrowser = -1;
    int m_nNextID = 1;
    std::string m_sSession;
    std::string m_sReceived;
};

// The text of a table cell as the browser writes it back: the characters of markup escaped.
std::string AsCellText(const std::string& sText)
{
    std::string sOut;
    for (const char c : sText)
    {
        if (c == '&')
            sOut += "&amp;";
        else if (c == '<')
            sOut += "&lt;";
        else if (c == '>')
            sOut += "&gt;";
        else
            sOut += c;
    }
    return sOut;
}

struct SRow
{
    std::string m_sSet;
    std::string m_sColumn;
    std::string m_sLiveValue;
    std::string m_sCount;
};

// The rows of the page's table of columns.
std::vector<SRow> RowsOf(const std::string& sDOM)
{
    std::vector<SRow> vRows;
    const std::size_t nBody = sDOM.find("<tbody id=\"columns\">");
    if (nBody == std::string::npos)
        return vRows;
    const std::string sBody = sDOM.substr(nBody, sDOM.find("</tbody>", nBody) - nBody);
    static const std::regex kRow("<tr><td>(.*?)</td><td>(.*?)</td><td>(.*?)</td><td>(.*?)</td></tr>");
    for (auto it = std::sregex_iterator(sBody.begin(), sBody.end(), kRow); it != std::sregex_iterator(); ++it)
        vRows.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4]});
    return vRows;
}

// Every column of the status appears in a row of the page with its data set, name and units, live value
// and count, as the status gave them.
void ExpectEveryColumnShown(const std::vector<SRow>& vRows, const Json::Value& status)
{
    const Json::Value& columns = status["columns"];
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(vRows.size(), columns.size());
    for (const std::string& sID : columns.getMemberNames())
    {
        const Json::Value& column = columns[sID];
        const std::string sUnits = column["units"].asString();
        const std::string sName = column["name"].asString() + (sUnits.empty() ? "" : " (" + sUnits + ")");
        SCOPED_TRACE(sName);
        bool bFound = false;
        for (const SRow& row : vRows)
        {
            if (row.m_sColumn != AsCellText(sName))
                continue;
            bFound = true;
            EXPECT_EQ(row.m_sSet, AsCellText(status["sets"][column["setID"].asString()]["name"].asString()));
            EXPECT_EQ(row.m_sLiveValue, AsCellText(column["liveValue"].asString()));
            EXPECT_EQ(row.m_sCount, std::to_string(column["valueCount"].asUInt()));
        }
        EXPECT_TRUE(bFound);
    }
}

class GDSInterfaceBrowserTest : public GDSInterfaceHTTPTest
{
protected:
    Json::Value Status() { return ParseStrictJSON(CurlRequest(Port(), "/status").m_sBody); }
    uint32_t CountOf(uint64_t nColumnID)
    {
        return Status()["columns"][ClientID(nColumnID)]["valueCount"].asUInt();
    }
    // Adds data sets of three columns each, made in the given order with the given positions; whether
    // the status publishes them all in time.
    struct SSet
    {
        const wchar_t* pName;
        int32_t nPosition;
    };
    bool AddRuns(const std::vector<SSet>& vSets)
    {
        GDataWorld* pWorld = Brain()->m_pDataWorld;
        std::vector<uint64_t> vColumns;
        for (const SSet& set : vSets)
        {
            GDataSet* pSet = pWorld->AddNewDataSet(set.pName);
            pSet->SetPosition(set.nPosition);
            for (const wchar_t* pName : {L"Time", L"Position", L"Velocity"})
            {
                GColumn* pColumn = pWorld->AddNewColumn(pSet->GetName(), pName);
                pColumn->SetCellValues(0, std::vector<double>{1.0, 2.0, 3.0});
                vColumns.push_back(pColumn->GetID());
            }
        }
        return RunUntil(
            [&]
            {
                const Json::Value status = Status();
                return std::all_of(vColumns.begin(), vColumns.end(),
                                   [&](uint64_t nID) { return status["columns"].isMember(ClientID(nID)); });
            });
    }
};

// While a collection runs, the page lists every published column with its data set, live value and
// count; a second load shows the count moved on; a column name holding markup shows as text.
TEST_F(GDSInterfaceBrowserTest, ThePageShowsEveryPublishedColumnAsItCollects)
{
    const std::string sBrowser = FindChromium();
    ASSERT_FALSE(sBrowser.empty()) << "no chromium on the PATH; scripts/install-deps installs it";
    ZIDIBrain* pManager = DevUZABrain(true);
    ZIDISensor* pSensor = AddSimulatedSensor(0.05, 600.0);
    const uint64_t nColumnID = pSensor->GetSensorColumnIDs().at(0);
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    ASSERT_NE(pColumn, nullptr);
    pColumn->SetName(L"Potential <script>document.title = 'ran'</script>", true);
    if (GDSInterface::IsCollectionDisabled())
        GTEST_SKIP() << "the collect command is disabled in this environment";
    ASSERT_EQ(ParseStrictJSON(Request("/control/start", "POST").m_sBody)["result"].asInt(), 0);
    ASSERT_TRUE(RunUntil([&] { return pManager->m_bCollecting && CountOf(nColumnID) > 2; }));

    // The main loop rests while the browser loads: the document, and so the status, stays as it is.
    const std::string sURL = "http://127.0.0.1:" + std::to_string(Port()) + "/";
    const SLoad first = LoadPage(sBrowser, sURL, TempFolder() + "profile-first");
    ASSERT_TRUE(first.m_bExited) << first.m_sDOM;
    const Json::Value firstStatus = Status();
    const std::vector<SRow> vFirst = RowsOf(first.m_sDOM);
    ExpectEveryColumnShown(vFirst, firstStatus);
    EXPECT_NE(first.m_sDOM.find("<p id=\"state\">Collecting</p>"), std::string::npos) << first.m_sDOM;
    // The name is text in its cell: no second script, and the page's title untouched.
    EXPECT_NE(first.m_sDOM.find("<td>Potential &lt;script&gt;document.title = 'ran'&lt;/script&gt;"),
              std::string::npos);
    EXPECT_EQ(first.m_sDOM.find("<script", first.m_sDOM.find("<script") + 1), std::string::npos);
    EXPECT_NE(first.m_sDOM.find("<title>Tallyscope data sharing</title>"), std::string::npos);

    const uint32_t nFirstCount = CountOf(nColumnID);
    ASSERT_TRUE(RunUntil([&] { return CountOf(nColumnID) > nFirstCount + 5; }));
    const SLoad second = LoadPage(sBrowser, sURL, TempFolder() + "profile-second");
    ASSERT_TRUE(second.m_bExited);
    const Json::Value secondStatus = Status();
    const std::vector<SRow> vSecond = RowsOf(second.m_sDOM);
    ExpectEveryColumnShown(vSecond, secondStatus);
    const std::string sCell = AsCellText(GTextUtils::ConvertUTF16WideStringToUTF8String(pColumn->GetName()));
    auto rowShown = [&](const std::vector<SRow>& vRows)
    {
        for (const SRow& row : vRows)
            if (row.m_sColumn.rfind(sCell, 0) == 0)
                return row;
        return SRow{};
    };
    const SRow firstRow = rowShown(vFirst);
    const SRow secondRow = rowShown(vSecond);
    ASSERT_FALSE(firstRow.m_sCount.empty() || secondRow.m_sCount.empty());
    EXPECT_GT(std::stoul(secondRow.m_sCount), std::stoul(firstRow.m_sCount)) << "the value moved on";
    EXPECT_FALSE(secondRow.m_sLiveValue.empty());

    ASSERT_EQ(ParseStrictJSON(Request("/control/stop", "POST").m_sBody)["result"].asInt(), 0);
    EXPECT_TRUE(RunUntil([&] { return !pManager->m_bCollecting; }));
}

// The rows the page should show for a status: the data sets by position, each with its columns in its
// own order.
std::vector<std::pair<std::string, std::string>> RowsInOrder(const Json::Value& status)
{
    std::vector<std::string> vSetIDs = status["sets"].getMemberNames();
    std::stable_sort(vSetIDs.begin(), vSetIDs.end(),
                     [&](const std::string& a, const std::string& b) {
                         return status["sets"][a]["position"].asInt() < status["sets"][b]["position"].asInt();
                     });
    std::vector<std::pair<std::string, std::string>> vRows;
    for (const std::string& sSetID : vSetIDs)
        for (const Json::Value& id : status["sets"][sSetID]["colIDs"])
            if (status["columns"].isMember(id.asString()))
                vRows.emplace_back(status["sets"][sSetID]["name"].asString(),
                                   status["columns"][id.asString()]["name"].asString());
    return vRows;
}

// With several runs and the latest data, each data set's columns stand together on the page, the data
// sets in their order (not the order they were made in).
TEST_F(GDSInterfaceBrowserTest, ThePageGroupsTheRowsOfEachDataSetInTheOrderOfTheDataSets)
{
    const std::string sBrowser = FindChromium();
    ASSERT_FALSE(sBrowser.empty()) << "no chromium on the PATH; scripts/install-deps installs it";
    ASSERT_TRUE(AddRuns({{L"Latest", 1040}, {L"Run 2", 1020}, {L"Run 3", 1030}, {L"Run 1", 1010}}));
    const SLoad load =
        LoadPage(sBrowser, "http://127.0.0.1:" + std::to_string(Port()) + "/", TempFolder() + "profile");
    ASSERT_TRUE(load.m_bExited) << load.m_sDOM;
    const Json::Value status = Status();
    std::vector<std::pair<std::string, std::string>> vShown;
    for (const SRow& row : RowsOf(load.m_sDOM))
        vShown.emplace_back(row.m_sSet, row.m_sColumn);
    EXPECT_EQ(vShown, RowsInOrder(status));
    // Down the table, one block per data set.
    std::vector<std::string> vBlocks;
    for (const auto& row : vShown)
        if (vBlocks.empty() || vBlocks.back() != row.first)
            vBlocks.push_back(row.first);
    EXPECT_EQ(vBlocks, (std::vector<std::string>{"Run 1", "Run 2", "Run 3", "Latest"}));
}

// How the server fails the page's requests, and how it comes back.
struct SFailure
{
    const char* pName;
    // Returns what undoes it.
    std::function<std::function<void()>(QBXDataServer*)> fail;
};

void PrintTo(const SFailure& failure, std::ostream* pOut)
{
    *pOut << failure.pName;
}

class GDSInterfaceBrowserStaleTest : public GDSInterfaceBrowserTest,
                                     public testing::WithParamInterface<SFailure>
{
};

const char* const kStale = "The server is not answering: the values shown are out of date.";

// Once the server stops answering, whether it refuses the page's requests or leaves them unanswered, the
// page keeps the values it showed and says they are out of date; when the server answers again, so does
// the page.
TEST_P(GDSInterfaceBrowserStaleTest, ThePageSaysWhenItsValuesAreOutOfDate)
{
    const std::string sBrowser = FindChromium();
    ASSERT_FALSE(sBrowser.empty()) << "no chromium on the PATH; scripts/install-deps installs it";
    ASSERT_TRUE(AddRuns({{L"Run 1", 1010}}));
    BrowserPage page(sBrowser, TempFolder() + "profile", "http://127.0.0.1:" + std::to_string(Port()) + "/");
    ASSERT_TRUE(page.IsOpen());
    const BrowserPage::SShown before =
        page.WaitFor([](const BrowserPage::SShown& shown)
                     { return shown.m_sState == "Not collecting" && !shown.m_vRows.empty(); },
                     std::chrono::seconds(20));
    ASSERT_EQ(before.m_sState, "Not collecting");

    const std::function<void()> recover = GetParam().fail(Server());
    // The page's request time-out and the wait before its next poll, with room for a loaded machine.
    const BrowserPage::SShown stale = page.WaitFor(
        [](const BrowserPage::SShown& shown) { return shown.m_sState == kStale; }, std::chrono::seconds(20));
    EXPECT_EQ(stale.m_sState, kStale);
    EXPECT_EQ(stale.m_vRows, before.m_vRows) << "the values shown stay";

    recover();
    const BrowserPage::SShown after =
        page.WaitFor([](const BrowserPage::SShown& shown) { return shown.m_sState == "Not collecting"; },
                     std::chrono::seconds(20));
    EXPECT_EQ(after.m_sState, "Not collecting");
    EXPECT_EQ(after.m_vRows, before.m_vRows);
}

// The main thread holds the status's lock after a change: every request for it is answered 503.
std::function<void()> HoldTheStatus(QBXDataServer* pServer)
{
    std::shared_ptr<RSTNode> pNode = pServer->GetRootNode()->GetChildForName(L"status");
    std::shared_ptr<RSTRequestHandler> pHandler = pNode != nullptr ? pNode->GetHandler() : nullptr;
    if (pHandler == nullptr || !pHandler->TryLock(1000))
    {
        ADD_FAILURE() << "the status's lock";
        return [] {};
    }
    pHandler->Unlock();
    EXPECT_TRUE(pHandler->TryLock(1000));
    return [pHandler] { pHandler->UnlockUnchanged(); };
}

// The server stops, and a listener on its port takes every connection and answers none, as a server
// whose workers are all held.
std::function<void()> LeaveUnanswered(QBXDataServer* pServer)
{
    const int nPort = pServer->m_nActualPort;
    pServer->StopServerOperation();
    const int nListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int nReuse = 1;
    setsockopt(nListener, SOL_SOCKET, SO_REUSEADDR, &nReuse, sizeof nReuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(nPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The stopped server frees the port on a thread of its own.
    EXPECT_TRUE(WaitUntil(
        [&] { return bind(nListener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; },
        std::chrono::seconds(10)));
    EXPECT_EQ(listen(nListener, 64), 0);
    return [pServer, nListener, nPort]
    {
        close(nListener);
        const bool bDynamic = std::exchange(pServer->m_bUseDynamicPort, false);
        const int32_t nManual = std::exchange(pServer->m_nManualPort, nPort);
        EXPECT_EQ(pServer->StartServerOperation(), QBXDataServer::kStarted);
        pServer->m_bUseDynamicPort = bDynamic;
        pServer->m_nManualPort = nManual;
    };
}

INSTANTIATE_TEST_SUITE_P(Failures, GDSInterfaceBrowserStaleTest,
                         testing::Values(SFailure{"Busy", &HoldTheStatus},
                                         SFailure{"Unanswered", &LeaveUnanswered}),
                         [](const testing::TestParamInfo<SFailure>& info)
                         { return std::string(info.param.pName); });
} // namespace
