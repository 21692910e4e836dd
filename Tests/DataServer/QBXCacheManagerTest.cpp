#include "DataServer/QBXCacheManager.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/RSTHandlers.h"
#include "DataServer/RSTRequest.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{
std::string Body(const RSTResponse& response)
{
    return std::string(reinterpret_cast<const char*>(response.m_pBodyBytes), response.m_nBodyLength);
}

// The cache on a clock of the test's own; every test gets fresh handlers.
class QBXCacheManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cache()->SetClock([this] { return m_fNow.load(); });
        Cache()->SetIsThrottling(false);
        m_pHandler = std::make_shared<RSTPropertyHandler>();
        Publish(1);
    }
    void TearDown() override
    {
        Cache()->SetIsThrottling(false);
        m_pHandler.reset();
        Cache()->SetClock(nullptr);
    }
    static QBXCacheManager* Cache() { return QBXCacheManager::SharedManager(); }
    // The main thread's way: change under the lock, then ask for a fresh serialisation.
    void Publish(int32_t nVersion)
    {
        ASSERT_TRUE(m_pHandler->TryLock(50));
        m_pHandler->GetDictionary()->SetPropForKey(L"version", new QBXValue(nVersion));
        m_pHandler->Unlock();
        m_pHandler->UncacheContent();
    }
    RSTResponsePtr Get(CachedResponseEncodingType eEncoding = kCachedEncodingJSON, double fWait = 5.0)
    {
        return RSTResponsePtr(Cache()->ContentForHandler(m_pHandler, eEncoding, fWait));
    }
    uint32_t State() { return Cache()->StateOfHandler(m_pHandler->GetHandlerID()); }
    bool DropPending() { return (State() & QBXCacheManager::kDropContent) != 0; }

    std::atomic<double> m_fNow{1000.0};
    std::shared_ptr<RSTPropertyHandler> m_pHandler;
};

TEST_F(QBXCacheManagerTest, FirstRequestWaitsForTheReplyAndTheNextSharesIt)
{
    const RSTResponsePtr pFirst = Get();
    ASSERT_EQ(pFirst->m_nStatusCode, 200);
    EXPECT_EQ(Body(*pFirst), "\n{\n\t\"version\": 1\n}");
    cppstring sType;
    pFirst->GetHeader(L"Content-Type", &sType);
    EXPECT_EQ(sType, L"application/json; charset=utf8");
    const uint64_t nSerialized = Cache()->SerializationCount();
    const RSTResponsePtr pSecond = Get(kCachedEncodingJSON, 0.0);
    EXPECT_EQ(pSecond.get(), pFirst.get()) << "one reply object for every client";
    EXPECT_EQ(Cache()->SerializationCount(), nSerialized);
}

TEST_F(QBXCacheManagerTest, CompressedFormsComeFromTheStoredJSON)
{
    const RSTResponsePtr pJSON = Get();
    const std::string sJSON = Body(*pJSON);
    const uint64_t nSerialized = Cache()->SerializationCount();

    const RSTResponsePtr pGzip = Get(kCachedEncodingGzip);
    ASSERT_EQ(pGzip->m_nStatusCode, 200);
    EXPECT_EQ(Cache()->SerializationCount(), nSerialized) << "gzip made without serialising again";
    cppstring sValue;
    pGzip->GetHeader(L"Content-Encoding", &sValue);
    EXPECT_EQ(sValue, L"gzip");
    pGzip->GetHeader(L"Cache-Control", &sValue);
    EXPECT_EQ(sValue, L"no-cache");
    // A complete gzip stream: inflating it checks its CRC and length trailer.
    std::string sOut(sJSON.size() + 64, '\0');
    z_stream stream{};
    ASSERT_EQ(inflateInit2(&stream, 31), Z_OK);
    stream.next_in = pGzip->m_pBodyBytes;
    stream.avail_in = static_cast<uInt>(pGzip->m_nBodyLength);
    stream.next_out = reinterpret_cast<Bytef*>(sOut.data());
    stream.avail_out = static_cast<uInt>(sOut.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    sOut.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(sOut, sJSON);

    const RSTResponsePtr pDeflate = Get(kCachedEncodingDeflate);
    pDeflate->GetHeader(L"Content-Encoding", &sValue);
    EXPECT_EQ(sValue, L"deflate");
    EXPECT_FALSE(pDeflate->GetHeader(L"Cache-Control"));
    // zlib format: header, data and Adler-32 trailer.
    uLongf nLength = static_cast<uLongf>(sJSON.size() + 64);
    std::string sPlain(nLength, '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(sPlain.data()), &nLength, pDeflate->m_pBodyBytes,
                         static_cast<uLong>(pDeflate->m_nBodyLength)),
              Z_OK);
    sPlain.resize(nLength);
    EXPECT_EQ(sPlain, sJSON);
    EXPECT_EQ(Cache()->SerializationCount(), nSerialized);
}

TEST_F(QBXCacheManagerTest, AChangeIsServedFreshWhileNotThrottling)
{
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 1\n}");
    Publish(2);
    ASSERT_TRUE(WaitUntil([this] { return !DropPending(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 2\n}");
}

TEST_F(QBXCacheManagerTest, WaitZeroAnswersBusyAtOnceAndLeavesTheWorkAsked)
{
    const RSTResponsePtr pBusy = Get(kCachedEncodingJSON, 0.0);
    if (pBusy->m_nStatusCode == 503)
    {
        EXPECT_NE(Body(*pBusy).find("Error 503"), std::string::npos);
        // The serialisation goes on: a later request finds it.
        ASSERT_TRUE(WaitUntil([this] { return (State() & QBXCacheManager::kJSONValid) != 0; }));
    }
    EXPECT_EQ(Get(kCachedEncodingJSON, 0.0)->m_nStatusCode, 200);
}

TEST_F(QBXCacheManagerTest, ThrottlingDropsAtMostOncePerInterval)
{
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 1\n}");
    Cache()->SetIsThrottling(true);
    // The first drop after throttling begins is allowed at once.
    Publish(2);
    ASSERT_TRUE(WaitUntil([this] { return !DropPending(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 2\n}");
    EXPECT_EQ(Cache()->ThrottleInterval(), 1.0) << "serialisations take no time on the test's clock";

    // Within the interval the change waits and the old content is served.
    m_fNow = m_fNow + 0.5;
    Publish(3);
    ASSERT_TRUE(WaitUntil([] { return Cache()->IsIdle(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 2\n}");
    EXPECT_TRUE(DropPending());

    // Past the interval the next pass drops it.
    m_fNow = m_fNow + 0.6;
    Publish(4);
    ASSERT_TRUE(WaitUntil([this] { return !DropPending(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 4\n}");

    // A change held back is dropped at once when throttling ends.
    Publish(5);
    ASSERT_TRUE(WaitUntil([] { return Cache()->IsIdle(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 4\n}");
    Cache()->SetIsThrottling(false);
    ASSERT_TRUE(WaitUntil([this] { return !DropPending(); }));
    EXPECT_EQ(Body(*Get()), "\n{\n\t\"version\": 5\n}");
}

TEST_F(QBXCacheManagerTest, AHandlerThatGoesTakesItsNodeAlong)
{
    Get();
    const uint64_t nID = m_pHandler->GetHandlerID();
    ASSERT_NE(Cache()->StateOfHandler(nID), 0u);
    m_pHandler.reset();
    ASSERT_TRUE(WaitUntil([nID] { return Cache()->StateOfHandler(nID) == 0; }));
}

// The status handler's direct path: each request is stamped; while throttling the rest of the content is
// that of the snapshot until the interval has passed.
TEST_F(QBXCacheManagerTest, StatusRepliesAreStampedAndSnapshottedWhileThrottling)
{
    m_pHandler->m_sTimeStampKey = L"requestTimeStamp";
    RSTRequest request;
    auto ask = [&]
    {
        RSTResponsePtr pResponse(m_pHandler->HandleRequest(request, L""));
        return std::unique_ptr<QBXProperty>(
            QBXProperty::ParseJSONText(GTextUtils::ConvertUTF8StringToUTF16WideString(Body(*pResponse))));
    };
    auto stamp = [](const std::unique_ptr<QBXProperty>& p)
    { return static_cast<QBXDictionary*>(p.get())->GetPropForKey(L"requestTimeStamp")->GetUInt(); };
    auto version = [](const std::unique_ptr<QBXProperty>& p)
    { return static_cast<QBXDictionary*>(p.get())->GetPropForKey(L"version")->GetInt(); };

    const auto pFirst = ask();
    const uint32_t nFirst = stamp(pFirst);
    ASSERT_TRUE(WaitUntil([nFirst] { return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) != nFirst; }));
    const auto pSecond = ask();
    EXPECT_NE(stamp(pSecond), nFirst);
    EXPECT_EQ(version(pSecond), 1);

    // A first drop while throttling sets the interval.
    auto pCached = std::make_shared<RSTPropertyHandler>();
    RSTResponsePtr(Cache()->ContentForHandler(pCached, kCachedEncodingJSON, 5.0));
    Cache()->SetIsThrottling(true);
    pCached->UncacheContent();
    ASSERT_TRUE(WaitUntil([] { return Cache()->ThrottleInterval() == 1.0; }));
    EXPECT_EQ(version(ask()), 1);
    ASSERT_TRUE(m_pHandler->TryLock(50));
    m_pHandler->GetDictionary()->SetPropForKey(L"version", new QBXValue(int32_t{2}));
    m_pHandler->Unlock();
    EXPECT_EQ(version(ask()), 1) << "the snapshot holds until the interval passed";
    m_fNow = m_fNow + 1.0;
    EXPECT_EQ(version(ask()), 2);
    Cache()->SetIsThrottling(false);
    EXPECT_EQ(version(ask()), 2);
}
} // namespace
