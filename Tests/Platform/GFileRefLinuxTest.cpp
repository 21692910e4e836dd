#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// A save that copies the file beside the document leaves the relative path empty: the absolute path's
// own name is then looked for beside the document, and the document's folder itself is never the answer.
TEST_F(GFileRefLinuxTest, WithoutARelativePathTheFileIsFoundByTheAbsolutePathsNameBesideTheDocument)
{
    fs::create_directories(TempFile("moved"));
    WriteFileBytes(TempFile("moved/swing.mov"), "x");
    WriteFileBytes(TempFile("moved/other.mov"), "x");
    const GFileRef document(Wide(TempFile("moved/run.vavu")));
    const struct
    {
        const char* m_pCase;
        const wchar_t* m_pRelative;
        const wchar_t* m_pAbsolute;
        const char* m_pExpected; // in the test's folder, or nullptr for the absolute path as saved
        bool m_bLogged;
    } cases[] = {
        {"no relative path", L"", L"/gone/lab/swing.mov", "moved/swing.mov", false},
        {"relative name first", L"lab/other.mov", L"/gone/lab/swing.mov", "moved/other.mov", false},
        {"relative name missing", L"lab/lost.mov", L"/gone/lab/swing.mov", "moved/swing.mov", false},
        {"nothing there", L"", L"/gone/lab/lost.mov", "moved/lost.mov", true},
        {"no paths at all", L"", L"", nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        StSystemLogRecorder log;
        const GFileRef found = GFileRef::OSGetFileRef(document, c.m_pRelative, c.m_pAbsolute);
        EXPECT_EQ(Narrow(found.GetFilePath()),
                  c.m_pExpected != nullptr ? TempFile(c.m_pExpected) : Narrow(c.m_pAbsolute));
        EXPECT_EQ(!log.Lines().empty(), c.m_bLogged);
    }
    // A document not saved yet has no folder to look in: the path stays as it was saved.
    EXPECT_EQ(GFileRef::OSGetFileRef(GFileRef(), L"lab/swing.mov", L"/gone/lab/swing.mov").GetFilePath(),
              cppstring(L"/gone/lab/swing.mov"));
}

TEST_F(GFileRefLinuxTest, FilesReplacedTogetherAllChangeOrNoneDoes)
{
    const auto entries = [this]
    {
        std::vector<std::string> vNames;
        for (const auto& entry : fs::directory_iterator(TempFolder()))
            vNames.push_back(entry.path().filename().string());
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    };
    const auto newFileFor = [this](const char* pTarget, const std::string& sBytes)
    {
        const cppstring sNew = GFileRef::OSMakeTemporaryFileBeside(TempPath(Wide(pTarget)));
        WriteFileBytes(Narrow(sNew), sBytes);
        return sNew;
    };
    WriteFileBytes(TempFile("doc"), "old doc");
    WriteFileBytes(TempFile("cells.real"), "old cells");
    fs::create_symlink(TempFile("cells.real"), TempFile("cells"));
    WriteFileBytes(TempFile("stale"), "old stale");

    // The second new file is gone before its turn: the first target gets its old file back.
    const cppstring sNewDoc = newFileFor("doc", "new doc");
    EXPECT_FALSE(GFileRef::OSReplaceFilesTogether({{sNewDoc, TempPath(L"doc")},
                                                   {TempPath(L"vanished"), TempPath(L"cells")},
                                                   {cppstring(), TempPath(L"stale")}}));
    EXPECT_EQ(ReadFileBytes(TempFile("doc")), "old doc");
    EXPECT_EQ(ReadFileBytes(TempFile("cells.real")), "old cells");
    EXPECT_EQ(ReadFileBytes(TempFile("stale")), "old stale");
    EXPECT_EQ(entries(), (std::vector<std::string>{"cells", "cells.real", "doc", "stale"}));

    // All in place: the link is replaced through to its file, and an empty new path removes its target.
    ASSERT_TRUE(GFileRef::OSReplaceFilesTogether({{newFileFor("doc", "new doc"), TempPath(L"doc")},
                                                  {newFileFor("cells", "new cells"), TempPath(L"cells")},
                                                  {cppstring(), TempPath(L"stale")}}));
    EXPECT_EQ(ReadFileBytes(TempFile("doc")), "new doc");
    EXPECT_TRUE(fs::is_symlink(TempFile("cells")));
    EXPECT_EQ(ReadFileBytes(TempFile("cells.real")), "new cells");
    EXPECT_EQ(entries(), (std::vector<std::string>{"cells", "cells.real", "doc"}));

    // A target that is no regular file is refused before anything changes.
    fs::create_directory(TempFile("folder"));
    EXPECT_FALSE(GFileRef::OSReplaceFilesTogether({{newFileFor("doc", "newer doc"), TempPath(L"doc")},
                                                   {newFileFor("folder", "x"), TempPath(L"folder")}}));
    EXPECT_EQ(ReadFileBytes(TempFile("doc")), "new doc");
    EXPECT_EQ(entries(), (std::vector<std::string>{"cells", "cells.real", "doc", "folder"}));
}
