#include "FileFormat/GFileRef.h"
#include "Base/GQBXStream.h"
#include "Support/TallyscopeTest.h"

#include <filesystem>
#include <vector>

namespace
{
class GFileRefTest : public TallyscopeTest
{
};

TEST_F(GFileRefTest, EmptyReferenceHasNoPathStreamOrFlags)
{
    GFileRef ref;
    EXPECT_TRUE(ref.GetFilePath().empty());
    EXPECT_EQ(ref.GetEncoding(), 1);
    EXPECT_EQ(ref.GetStream(), nullptr);
    EXPECT_FALSE(ref.m_bIsFolder);
    EXPECT_FALSE(ref.m_bIsStationery);
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_TRUE(ref.GetFileName().empty());
    EXPECT_TRUE(ref.GetFileFolder().empty());
    EXPECT_FALSE(ref.OSIsFileExists());
}

struct SPathCase
{
    const wchar_t* pPath;
    const wchar_t* pName;
    const wchar_t* pFolder;
};

TEST_F(GFileRefTest, NameAndFolderSplitAtTheLastSeparator)
{
    const std::vector<SPathCase> cases = {
        {L"/Users/a/Docs/exp.vavu", L"exp.vavu", L"/Users/a/Docs/"},
        {L"/top.txt", L"top.txt", L"/"},
        {L"relative.txt", L"relative.txt", L""},
        {L"/a/folder/", L"", L"/a/folder/"},
        {L"/a/no-extension", L"no-extension", L"/a/"},
    };
    for (const SPathCase& c : cases)
    {
        GFileRef ref(c.pPath);
        EXPECT_EQ(ref.GetFileName(), c.pName) << c.pPath;
        EXPECT_EQ(ref.GetFileFolder(), c.pFolder) << c.pPath;
    }
}

TEST_F(GFileRefTest, AssigningAPathSetsTheFolderFlagAndClearsStationery)
{
    GFileRef ref;
    ref.m_bIsStationery = true;
    ref.Assign(TempPath(L""));
    EXPECT_TRUE(ref.m_bIsFolder);
    EXPECT_FALSE(ref.m_bIsStationery);
    EXPECT_TRUE(ref.OSIsFileDirectory());
    EXPECT_TRUE(ref.OSIsFileExists());

    ref.Assign(TempPath(L"none.txt"));
    EXPECT_FALSE(ref.m_bIsFolder);
    EXPECT_FALSE(ref.OSIsFileExists());
    EXPECT_FALSE(ref.OSIsFileDirectory());
}

TEST_F(GFileRefTest, AssignCopiesPathEncodingAndFlagsButNotTheStream)
{
    WriteFileBytes(TempFile("src.txt"), "hello");
    GFileRef source(TempPath(L"src.txt"));
    source.SetEncoding(2);
    source.m_bIsStationery = true;
    ASSERT_TRUE(source.OSOpenFStream(std::ios_base::in, false, kFileTypeText));

    GFileRef target(TempPath(L"other.txt"));
    ASSERT_TRUE(target.OSOpenFStream(std::ios_base::out, false, kFileTypeText));
    target.Assign(source);
    EXPECT_EQ(target.GetFilePath(), source.GetFilePath());
    EXPECT_EQ(target.GetEncoding(), 2);
    EXPECT_TRUE(target.m_bIsStationery);
    EXPECT_EQ(target.GetStream(), nullptr);
    EXPECT_FALSE(target.IsOpen());
    EXPECT_TRUE(source.IsOpen());

    GFileRef copy(source);
    EXPECT_EQ(copy.GetFilePath(), source.GetFilePath());
    EXPECT_EQ(copy.GetStream(), nullptr);
}

TEST_F(GFileRefTest, ClearClosesTheStreamAndEmptiesThePath)
{
    GFileRef ref(TempPath(L"written.txt"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out, false, kFileTypeText));
    *ref.GetOStream() << L"data";
    ref.m_bIsStationery = true;
    ref.Clear();
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_EQ(ref.GetStream(), nullptr);
    EXPECT_TRUE(ref.GetFilePath().empty());
    EXPECT_FALSE(ref.m_bIsStationery);
    EXPECT_EQ(ReadFileBytes(TempFile("written.txt")), "data");
}

TEST_F(GFileRefTest, OpenForOutputCreatesTheFileAndCloseKeepsTheStream)
{
    GFileRef ref(TempPath(L"new.txt"));
    EXPECT_FALSE(ref.OSIsFileExists());
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
    EXPECT_TRUE(ref.OSIsFileExists());
    EXPECT_TRUE(ref.IsOpen());
    *ref.GetOStream() << L"12345";
    ref.OSCloseFStream();
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_NE(ref.GetStream(), nullptr);
    EXPECT_EQ(ref.OSGetFileSize(), 5u);
    ref.OSCloseFStream(); // closing twice is harmless
}

TEST_F(GFileRefTest, CompressionWithAppendOrReadWriteIsRefused)
{
    GFileRef ref(TempPath(L"z.gz"));
    EXPECT_FALSE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::app, true, kFileTypeDocument));
    EXPECT_FALSE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::out, true, kFileTypeDocument));
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_FALSE(ref.OSIsFileExists());
}

TEST_F(GFileRefTest, OpeningAMissingFileForInputFails)
{
    GFileRef ref(TempPath(L"missing.txt"));
    EXPECT_FALSE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_FALSE(ref.OSIsFileExists());
}

TEST_F(GFileRefTest, CreateFileReplacesAnExistingFile)
{
    WriteFileBytes(TempFile("old.txt"), "previous content");
    GFileRef ref(TempPath(L"old.txt"));
    EXPECT_EQ(ref.OSGetFileSize(), 16u);
    EXPECT_TRUE(ref.OSCreateFile(kFileTypeDocument));
    EXPECT_EQ(ref.OSGetFileSize(), 0u);

    GFileRef nowhere(TempPath(L"no/such/folder/file.txt"));
    EXPECT_FALSE(nowhere.OSCreateFile(kFileTypeDocument));
    EXPECT_EQ(nowhere.OSGetFileSize(), 0u);
}

TEST_F(GFileRefTest, NonAsciiPathsWork)
{
    GFileRef ref(TempPath(L"donn\u00E9es \u20AC.txt"));
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out, true, kFileTypeDocument));
    *ref.GetOStream() << L"x";
    ref.OSCloseFStream();
    EXPECT_TRUE(std::filesystem::exists(TempFile("donn\xC3\xA9"
                                                 "es \xE2\x82\xAC.txt")));
    EXPECT_TRUE(ref.OSIsFileExists());
}

TEST_F(GFileRefTest, DestroyingAReferenceFinishesItsFile)
{
    {
        GFileRef ref(TempPath(L"done.gz"));
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out, true, kFileTypeDocument));
        *ref.GetOStream() << std::wstring(10000, L'q');
    }
    GFileRef reader(TempPath(L"done.gz"));
    ASSERT_TRUE(reader.OSOpenFStream(std::ios_base::in, false, kFileTypeDocument));
    std::wstring sText((std::istreambuf_iterator<wchar_t>(*reader.GetIStream())),
                       std::istreambuf_iterator<wchar_t>());
    EXPECT_EQ(sText, std::wstring(10000, L'q'));
}
} // namespace
