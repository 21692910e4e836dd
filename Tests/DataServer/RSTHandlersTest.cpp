/*
 * Checks how the property handler reads its request headers, how command modules are registered,
 * and what the data server makes of manifests, network interfaces, TXT entries and the machine's
 * name. Most tests run a table of inputs and expected results through static functions. The module
 * registry, the interface lister and the machine-info path are shared by the whole process, so the
 * tests that change them unregister, reset or restore them before they end.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/QBXDataServer.h"
#include "DataServer/QBXDataServerXPlatform.h"
#include "DataServer/RSTHandlers.h"
#include "DataServer/RSTRequest.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Gzip wins over deflate whatever their order, names match by case, and a quality value is
// ignored, so "gzip;q=0" still gives gzip. An agent containing "Plotmill" gets deflate even for
// "identity", but only when an Accept-Encoding header is there at all; without one the answer
// stays plain JSON.
TEST(RSTPropertyHandler, EncodingByTheRequestHeaders)
{
    struct Case
    {
        const wchar_t* pAccept; // null: no header
        const wchar_t* pAgent;
        int32_t nEncoding;
    };
    const Case cases[] = {
        {nullptr, nullptr, kCachedEncodingJSON},
        {L"deflate, gzip", nullptr, kCachedEncodingGzip},
        {L"deflate", nullptr, kCachedEncodingDeflate},
        {L"GZIP", nullptr, kCachedEncodingJSON},
        {L"gzip;q=0", nullptr, kCachedEncodingGzip},
        {L"identity", nullptr, kCachedEncodingJSON},
        {L"gzip", L"Plotmill/3.1", kCachedEncodingDeflate},
        {L"identity", L"Plotmill", kCachedEncodingDeflate},
        {nullptr, L"Plotmill", kCachedEncodingJSON},
        {L"gzip", L"plotmill", kCachedEncodingGzip},
    };
    for (const Case& c : cases)
    {
        RSTRequest request;
        if (c.pAccept != nullptr)
            request.SetHeader(L"Accept-Encoding", c.pAccept);
        if (c.pAgent != nullptr)
            request.SetHeader(L"User-Agent", c.pAgent);
        // The failure message carries only the length of the Accept-Encoding text: 13 means the
        // "deflate, gzip" row, while 8 is shared by "gzip;q=0" and "identity".
        EXPECT_EQ(RSTPropertyHandler::EncodingForRequest(request), c.nEncoding)
            << (c.pAccept ? std::wstring(c.pAccept).size() : 0);
    }
    // Header names are case-sensitive: a lower-case name is no such header.
    RSTRequest lower;
    lower.SetHeader(L"accept-encoding", L"gzip");
    EXPECT_EQ(RSTPropertyHandler::EncodingForRequest(lower), kCachedEncodingJSON);
}

TEST(RSTPropertyHandler, LongestWaitIsClampedToHalfAMinute)
{
    struct Case
    {
        const wchar_t* pWait;
        int32_t nSeconds;
    };
    // No header means 10 seconds, while a header without a leading number means 0. Negative values
    // rise to 0 and values over 30 fall to 30; 99999999999 does not fit 32 bits and must still end
    // at 30 instead of wrapping. In " 7s" the leading blank and the trailing letter are ignored.
    const Case cases[] = {
        {nullptr, 10}, {L"0", 0}, {L"12", 12}, {L"abc", 0}, {L"-5", 0}, {L"30", 30}, {L"45", 30}, {L"99999999999", 30},
        {L" 7s", 7},
    };
    for (const Case& c : cases)
    {
        RSTRequest request;
        if (c.pWait != nullptr)
            request.SetHeader(L"X-Maximum-Wait", c.pWait);
        EXPECT_EQ(RSTPropertyHandler::LongestWaitForRequest(request), c.nSeconds);
    }
}

TEST(RSTPropertyHandler, PathsBelowItAreDeclined)
{
    auto pHandler = std::make_shared<RSTPropertyHandler>();
    RSTRequest request;
    request.m_sURI = L"/columns/1-ABC";
    EXPECT_EQ(pHandler->HandleRequest(request, L"1-ABC"), nullptr);
    // The URI is remembered even though the request was declined.
    EXPECT_EQ(pHandler->GetLastURI(), L"/columns/1-ABC");
}

TEST(RSTControlHandler, RegistryOfCommandModules)
{
    // The stub does no work; only its address matters, to tell which registration a lookup
    // returns.
    class Module : public RSTCommandRequestHandler
    {
    public:
        int32_t HandleCommandRequest(const cppstring&, const cppstring&, QBXDictionary*) override { return 0; }
    };
    Module first, second;
    RSTControlHandler::RegisterCommandHandler(L"columns", &first);
    // A second registration under the same name replaces the first.
    RSTControlHandler::RegisterCommandHandler(L"columns", &second);
    RSTControlHandler::RegisterCommandHandler(L"control", &first);
    EXPECT_EQ(RSTControlHandler::GetHandlerForModule(L"columns"), &second);
    // The name "control" is not accepted for a module, so the registration above leaves no entry.
    EXPECT_EQ(RSTControlHandler::GetHandlerForModule(L"control"), nullptr);
    // Removal goes by the name alone: passing the first module also removes the entry that holds
    // the second.
    RSTControlHandler::UnregisterCommandHandler(L"columns", &first);
    EXPECT_EQ(RSTControlHandler::GetHandlerForModule(L"columns"), nullptr);
    // Removing a name that was never registered does nothing.
    RSTControlHandler::UnregisterCommandHandler(L"absent", &first);
    RSTControlHandler control;
    RSTRequest request;
    EXPECT_EQ(control.HandleRequest(request, L"start"), nullptr);
}

class QBXDataServerTextsTest : public BaseTest
{
};

TEST_F(QBXDataServerTextsTest, ManifestEntries)
{
    struct Case
    {
        const char* pText;
        std::vector<cppstring> vEntries;
    };
    // Entries count only after the "CACHE MANIFEST" first line and a "CACHE:" line, and they end
    // at a blank line or the next section. Each gets a slash in front. Comment lines and carriage
    // returns are kept as they stand, hence "/# comment" and "/a.html\r".
    const Case cases[] = {
        {"CACHE MANIFEST\nCACHE:\nindex.html\napp.js\n", {L"/index.html", L"/app.js"}},
        {"CACHE MANIFEST\nindex.html\n", {}},
        {"CACHE MANIFEST\nCACHE:\na.html\n\nb.html\n", {L"/a.html"}},
        {"CACHE MANIFEST\nCACHE:\na.html\nNETWORK:\nb.html\n", {L"/a.html"}},
        {"CACHE MANIFEST\nCACHE:\n# comment\na.html\r\nFALLBACK:\n", {L"/# comment", L"/a.html\r"}},
        {"CACHE:\na.html\n", {}},
    };
    for (const Case& c : cases)
    {
        const std::string sPath = TempFolder() + "m.appcache";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is parsed. Binary mode keeps the "\r\n" row as written.
        std::ofstream(sPath, std::ios::binary) << c.pText;
        EXPECT_EQ(QBXDataServerXPlatform::ParseAppCacheFile(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath), true),
                  c.vEntries)
            << c.pText;
    }
    EXPECT_TRUE(QBXDataServerXPlatform::ParseAppCacheFile(L"/no/such.appcache", true).empty());
    EXPECT_TRUE(QBXDataServerXPlatform::ParseAppCacheFile(L"", true).empty());
}

TEST_F(QBXDataServerTextsTest, AddressesAndTxtRecord)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> vInterfaces;
        const wchar_t* pText;
    };
    // A single outside address stands alone; several are joined with their interface names.
    // Loopback is left out, and so is vmnet8, which is why the third row lists two of its three
    // interfaces.
    const Case cases[] = {
        {{{"lo", "127.0.0.1"}, {"eth0", "192.168.1.5"}}, L"192.168.1.5"},
        {{{"lo", "127.0.0.1"}}, L"No network address found for this host!"},
        {{{"eth0", "10.0.0.2"}, {"vmnet8", "172.16.0.1"}, {"wlan0", "10.0.0.3"}},
         L"10.0.0.2 (eth0), 10.0.0.3 (wlan0)"},
    };
    QBXDataServer server;
    // The port is set directly, so the URLs can be checked without starting the server.
    server.m_nActualPort = 8123;
    for (const Case& c : cases)
    {
        // The lister refers to this pass's row. The next pass replaces it, and the null after the
        // loop removes the last one.
        QBXDataServer::SetInterfaceLister([&c] { return c.vInterfaces; });
        EXPECT_EQ(QBXDataServer::OSGetIPAddress(), c.pText);
        EXPECT_EQ(server.GetURL1(), L"http://" + cppstring(c.pText) + L":8123");
    }
    QBXDataServer::SetInterfaceLister(nullptr);
    EXPECT_EQ(server.GetURL2(), L"http://" + QBXDataServer::OSGetHostName() + L".local:8123");
    // The host name must come without its domain, or the ".local" added above would follow a
    // second suffix.
    EXPECT_EQ(QBXDataServer::OSGetHostName().find(L'.'), cppstring::npos);

    EXPECT_EQ(server.BuildTxtRecord(), std::vector<uint8_t>{0});
    server.SetTxtEntry(L"a", L"1");
    server.SetTxtEntry(L"b", L"2");
    server.SetTxtEntry(L"a", L"3");
    // Each entry is a length byte followed by key=value, so 3 counts 'b', '=' and '2'. Setting "a"
    // again moves it behind "b" instead of keeping its place. With no entries the record is a
    // single zero byte.
    const std::vector<uint8_t> vExpected = {3, 'b', '=', '2', 3, 'a', '=', '3'};
    EXPECT_EQ(server.BuildTxtRecord(), vExpected);
    server.RemoveTxtEntry(L"b");
    server.ClearTxtEntries();
    EXPECT_EQ(server.BuildTxtRecord(), std::vector<uint8_t>{0});
}

TEST_F(QBXDataServerTextsTest, ComputerNameFromMachineInfo)
{
    const std::string sSaved = GUtils::s_sMachineInfoPath;
    GUtils::s_sMachineInfoPath = TempFolder() + "machine-info";
    // The file holds the name in quotes with its inner quotes escaped; the reader must strip the
    // outer pair and unescape the rest.
    std::ofstream(GUtils::s_sMachineInfoPath) << "CHASSIS=laptop\nPRETTY_HOSTNAME=\"Lab \\\"B\\\" Desk\"\n";
    EXPECT_EQ(GUtils::OSGetComputerName(), L"Lab \"B\" Desk");
    // Opening the file again empties it, so the pretty name is gone and the local host name takes
    // its place.
    std::ofstream(GUtils::s_sMachineInfoPath) << "CHASSIS=laptop\n";
    EXPECT_EQ(GUtils::OSGetComputerName(), GUtils::OSGetLocalHostName());
    GUtils::s_sMachineInfoPath = sSaved;
}
} // namespace
