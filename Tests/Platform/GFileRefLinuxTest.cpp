#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using GtkTest::Narrow;
using GtkTest::Wide;

class GFileRefLinuxTest : public TallyscopeTest
{
};

constexpr const char* kRefusal = "zlib can not be used with append or read/write modes";
} // namespace

TEST_F(GFileRefLinuxTest, CompressionRefusalIsTracedOnlyWhenTheStreamWouldBeNew)
{
    std::wostringstream trace;
    GUtils::m_pAltTraceDest = &trace;
    GFileRef file(TempPath(L"data.txt"));
    EXPECT_FALSE(file.OSOpenFStream(std::ios_base::in | std::ios_base::out, true, kFileTypeText));
    EXPECT_EQ(file.GetStream(), nullptr);
    EXPECT_NE(Narrow(trace.str()).find(kRefusal), std::string::npos);

    // Once the reference has its stream, the stream is reused unchecked; its buffer still refuses.
    ASSERT_TRUE(file.OSOpenFStream(std::ios_base::out, true, kFileTypeText));
    *file.GetOStream() << L"12345";
    EXPECT_TRUE(file.OSCloseFStream());
    trace.str(L"");
    EXPECT_FALSE(file.OSOpenFStream(std::ios_base::in | std::ios_base::out, true, kFileTypeText));
    EXPECT_EQ(Narrow(trace.str()).find(kRefusal), std::string::npos);
    GUtils::m_pAltTraceDest = nullptr;

    // Reading always goes through the gzip layer, which takes a compressed file as well as a plain one.
    ASSERT_TRUE(file.OSOpenFStream(std::ios_base::in, false, kFileTypeText));
    std::wstring sText;
    std::getline(*file.GetIStream(), sText);
    EXPECT_EQ(sText, L"12345");
    EXPECT_EQ(ReadFileBytes(TempFile("data.txt")).substr(0, 2), "\x1F\x8B");
}

TEST_F(GFileRefLinuxTest, MovedDocumentFindsItsMovieByTheRelativePathThenBesideItself)
{
    fs::create_directories(TempFile("lab/movies"));
    WriteFileBytes(TempFile("lab/run.vavu"), "x");
    WriteFileBytes(TempFile("lab/movies/swing.mov"), "x");
    WriteFileBytes(TempFile("lab/beside.mov"), "x");
    const std::string sOldAbsolute = TempFile("lab/movies/swing.mov");
    // The whole folder goes to another disk.
    fs::rename(TempFile("lab"), TempFile("moved"));
    const GFileRef document(Wide(TempFile("moved/run.vavu")));

    StSystemLogRecorder log;
    EXPECT_EQ(Narrow(GFileRef::OSGetFileRef(document, L"movies/swing.mov", Wide(sOldAbsolute)).GetFilePath()),
              TempFile("moved/movies/swing.mov"));
    EXPECT_EQ(
        Narrow(GFileRef::OSGetFileRef(document, L"old/place/beside.mov", L"/gone/beside.mov").GetFilePath()),
        TempFile("moved/beside.mov"));
    EXPECT_TRUE(log.Lines().empty());

    const GFileRef lost = GFileRef::OSGetFileRef(document, L"movies/lost.mov", L"/gone/lost.mov");
    EXPECT_EQ(Narrow(lost.GetFilePath()), TempFile("moved/lost.mov"));
    EXPECT_TRUE(
        log.Contains("*** GFileRef::OSGetFileRef failed relative=movies/lost.mov, absolute=/gone/lost.mov, "
                     "experiment=" +
                     TempFile("moved/")));
}
