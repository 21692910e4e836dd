/*
 * Checks a reference object that ties a file path to flags, an encoding and an open stream,
 * together with static helpers that work on paths and folders. The first tests follow references
 * through assigning, opening, closing, clearing and destruction, and look at what becomes of the
 * stream. The later ones build small folder trees under the test's temporary folder and compare
 * names, links and contents on disk, often through std::filesystem so that the class under test
 * isn't the only judge of its own result.
 */
#include "FileFormat/GFileRef.h"
#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileIO.h"
#include "Support/Base/BaseTest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace
{
class GFileRefTest : public BaseTest
{
protected:
    // Gives the file a single x, so a later read of x shows that it was neither emptied nor
    // overwritten.
    static void Touch(const std::string& sPath) { WriteFileBytes(sPath, "x"); }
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

// The folder part keeps its trailing separator, so pFolder followed by pName gives pPath back.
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
    // Assigning a path works out the folder flag anew and drops the stationery mark; assigning
    // another reference copies the mark instead, as the next test shows.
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
    // Both references have a stream open at this point. The target lets go of its own and doesn't
    // take over the source's, which stays open, so no stream is shared between the two.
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
    // Clear both closes and drops the stream, whereas OSCloseFStream leaves a closed stream
    // behind. The text must have reached the disk by then, which the last check confirms.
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
    // The size is asked after closing because text still in the stream's buffer might not be
    // counted. Five plain characters take five bytes.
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
    // Creating over a file empties it: 16 bytes before, 0 after. A path in a missing folder also
    // reports size 0, so the size alone can't tell an empty file from one that isn't there.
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
    // The literal is split after the two bytes of the accented letter because a hex escape takes
    // all the hex digits that follow it, and the next letter, e, is one.
    EXPECT_TRUE(std::filesystem::exists(TempFile("donn\xC3\xA9"
                                                 "es \xE2\x82\xAC.txt")));
    EXPECT_TRUE(ref.OSIsFileExists());
}

TEST_F(GFileRefTest, DestroyingAReferenceFinishesItsFile)
{
    {
        // No close is called. Leaving the scope must write out what the compressor still holds, or
        // the text read back would be short.
        GFileRef ref(TempPath(L"done.gz"));
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out, true, kFileTypeDocument));
        *ref.GetOStream() << std::wstring(10000, L'q');
    }
    GFileRef reader(TempPath(L"done.gz"));
    // Opened with the compress argument false, the compressed file still reads as plain text, so
    // the reading side finds out about compression by itself.
    ASSERT_TRUE(reader.OSOpenFStream(std::ios_base::in, false, kFileTypeDocument));
    std::wstring sText((std::istreambuf_iterator<wchar_t>(*reader.GetIStream())),
                       std::istreambuf_iterator<wchar_t>());
    EXPECT_EQ(sText, std::wstring(10000, L'q'));
}
} // namespace

namespace
{
namespace fs = std::filesystem;

// Converts a narrow path as std::filesystem sees it. The names below that aren't valid UTF-8 are
// appended in wide form and don't pass through here.
cppstring Wide(const std::string& sPath)
{
    return cppstring(fs::path(sPath).wstring());
}

// A folder is listed in no fixed order, so the listing is sorted before it is compared; the
// expected names are sorted too or written in order.
std::vector<cppstring> Sorted(std::vector<cppstring> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST_F(GFileRefTest, DefaultNamesTakeTheExtensionOfTheirKind)
{
    EXPECT_EQ(GFileRef::GetDefaultFileName(kFileTypeDocument), L"Untitled.vavu");
    EXPECT_EQ(GFileRef::GetDefaultFileName(kFileTypeText), L"Untitled.txt");
    EXPECT_EQ(GFileRef::GetDefaultFileName(kFileTypeHandheldDocument), L"Untitled.tmbl");
    EXPECT_EQ(GFileRef::GetDefaultFileName(kFileTypeCSV), L"Untitled.csv");
    EXPECT_EQ(GFileRef::GetDefaultFileName(kFileTypeImportable), L"Untitled.");
}

TEST_F(GFileRefTest, RelativePathsClimbFromTheBasesFolderAndResolveBack)
{
    struct SCase
    {
        const wchar_t* pBase;
        const wchar_t* pTarget;
        const wchar_t* pRelative;
        const wchar_t* pResolved; // what resolving gives back; null when it is the target
    };
    // The base is a file, so climbing starts from its folder: from Docs one step up reaches the
    // shared folder a, and four steps lead out of Deep, Docs, a and Users to the root. Where case
    // differs, the relative path leaves out the shared part, so resolving gives the base's
    // spelling back.
    const SCase kCases[] = {
        {L"/Users/a/Docs/exp.vavu", L"/Users/a/Movies/m.mov", L"../Movies/m.mov", nullptr},
        {L"/Users/a/Docs/exp.vavu", L"/Users/a/Docs/m.mov", L"m.mov", nullptr},
        {L"/Users/a/Docs/exp.vavu", L"/Users/a/Docs/Clips/m.mov", L"Clips/m.mov", nullptr},
        {L"/Users/a/Docs/Deep/exp.vavu", L"/Other/m.mov", L"../../../../Other/m.mov", nullptr},
        // Folder names that differ only in case count as common.
        {L"/users/A/Docs/exp.vavu", L"/Users/a/Movies/m.mov", L"../Movies/m.mov", L"/users/A/Movies/m.mov"},
        // A folder whose name starts like the other's is not common.
        {L"/data/run/exp.vavu", L"/data/runs/m.mov", L"../runs/m.mov", nullptr},
    };
    for (const SCase& c : kCases)
    {
        const cppstring sRelative = GFileRef::GetRelativePath(c.pBase, c.pTarget);
        EXPECT_EQ(sRelative, c.pRelative) << testing::PrintToString(std::wstring(c.pTarget));
        EXPECT_EQ(GFileRef::GetAbsolutePath(c.pBase, sRelative), c.pResolved ? c.pResolved : c.pTarget);
    }
}

TEST_F(GFileRefTest, AbsolutePathsStopAtTheRootAndNeedAFolder)
{
    // One step up from a reaches the root, and the steps left over are ignored. A base without a
    // folder gives an empty result, and a second argument that starts with a separator is simply
    // joined on, hence the doubled one.
    EXPECT_EQ(GFileRef::GetAbsolutePath(L"/a/exp.vavu", L"../../../m.mov"), L"/m.mov");
    EXPECT_EQ(GFileRef::GetAbsolutePath(L"/a/b/exp.vavu", L"../c/m.mov"), L"/a/c/m.mov");
    EXPECT_EQ(GFileRef::GetAbsolutePath(L"exp.vavu", L"m.mov"), L"");
    EXPECT_EQ(GFileRef::GetAbsolutePath(L"/a/b/exp.vavu", L"/abs/m.mov"), L"/a/b//abs/m.mov");
}

TEST_F(GFileRefTest, UniqueNamesCountOnFromTheNumberTheNameEndsIn)
{
    struct SCase
    {
        std::vector<const char*> vExisting;
        const char* pAsked;
        const char* pExpected;
    };
    // A free name is returned as asked. Otherwise the digits at the end are split off: grab5
    // becomes grab if that is free, and only if it is taken too does counting go on from 5 to
    // grab6. Taken numbers are passed over, so grab with 1 and 2 present gives grab3.
    const SCase kCases[] = {
        {{}, "grab.jpg", "grab.jpg"},
        {{"grab.jpg"}, "grab.jpg", "grab1.jpg"},
        {{"grab.jpg", "grab1.jpg", "grab2.jpg"}, "grab.jpg", "grab3.jpg"},
        {{"grab.jpg", "grab5.jpg"}, "grab5.jpg", "grab6.jpg"},
        {{"grab5.jpg"}, "grab5.jpg", "grab.jpg"},
        {{"2024.jpg"}, "2024.jpg", "20241.jpg"}, // digits only: kept whole
        {{"movie"}, "movie", "movie1"},
        {{"grab07.png"}, "grab07.png", "grab.png"},
        // a number too long to count on from is part of the name
        {{"grab9999999999999999999.jpg"}, "grab9999999999999999999.jpg", "grab99999999999999999991.jpg"},
    };
    for (const SCase& c : kCases)
    {
        const std::string sFolder = TempFile("unique/");
        fs::remove_all(sFolder);
        fs::create_directories(sFolder);
        for (const char* pName : c.vExisting)
            Touch(sFolder + pName);
        const GFileRef ref = GFileRef::GetUniqueFileRef(Wide(sFolder + c.pAsked));
        EXPECT_EQ(ref.GetFilePath(), Wide(sFolder + c.pExpected)) << c.pAsked;
        EXPECT_FALSE(ref.OSIsFileExists());
    }
}

TEST_F(GFileRefTest, LinksAtAPathCountAsTakenAndNeverLeadToANewFileElsewhere)
{
    const std::string sFolder = TempFile("grabs/");
    const std::string sElsewhere = TempFile("elsewhere/");
    fs::create_directories(sFolder);
    fs::create_directories(sElsewhere);
    // grab.jpg points to a file that doesn't exist and grab1.jpg to one that does. Both names
    // count as taken, so the first free one is grab2.jpg.
    fs::create_symlink(sElsewhere + "made.jpg", sFolder + "grab.jpg");
    Touch(sElsewhere + "kept.jpg");
    fs::create_symlink(sElsewhere + "kept.jpg", sFolder + "grab1.jpg");

    // A dangling link is a name that is taken, as a link to a file is.
    GFileRef grab(Wide(sFolder + "grab.jpg"));
    EXPECT_TRUE(grab.OSIsFileExists());
    EXPECT_EQ(GFileRef::GetUniqueFileRef(Wide(sFolder + "grab.jpg")).GetFilePath(),
              Wide(sFolder + "grab2.jpg"));

    // Creating a file at a link's name neither follows the link nor empties what it points to.
    EXPECT_FALSE(grab.OSCreateFile(kFileTypeDocument));
    GFileRef linkToFile(Wide(sFolder + "grab1.jpg"));
    // A plain file at the path would be replaced and true returned; a link makes the call fail and
    // leaves its target with the x.
    EXPECT_FALSE(linkToFile.OSCreateFile(kFileTypeDocument));
    EXPECT_EQ(ReadFileBytes(sElsewhere + "kept.jpg"), "x");
    for (const bool bCompress : {false, true})
    {
        GFileRef stream(Wide(sFolder + "grab.jpg"));
        EXPECT_FALSE(
            stream.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument));
    }
    // fs::exists follows links, so it is asked about the target's own path to see whether
    // something was made there, while is_symlink looks at the link itself.
    EXPECT_FALSE(fs::exists(sElsewhere + "made.jpg"));
    EXPECT_TRUE(fs::is_symlink(sFolder + "grab.jpg"));
}

TEST_F(GFileRefTest, NamesThatAreNotUTF8AreListedOpenedAndDeleted)
{
    const std::string sFolder = TempFile("latin/");
    fs::create_directories(sFolder + "d\xE9j\xE0/");
    WriteFileBytes(sFolder + "caf\xE9.txt", "latin one");
    WriteFileBytes(sFolder + "d\xE9j\xE0/r\xE9sum\xE9.txt", "inside");
    WriteFileBytes(sFolder + "caf\xC3\xA9.txt", "utf-8");

    GFileRef folder(Wide(sFolder));
    const std::vector<cppstring> vNames = Sorted(folder.OSGetFilesInFolder());
    // A byte that isn't valid UTF-8 is carried as 0xDC00 plus the byte, so E9 becomes DCE9 and can
    // be turned back into the same byte. The two spellings of the accented name thus stay two
    // names. The listing holds the subfolder too, but not the file inside it.
    const std::vector<cppstring> vExpected = Sorted({L"caf\xDCE9.txt", L"d\xDCE9j\xDCE0", L"caf\u00E9.txt"});
    EXPECT_EQ(vNames, vExpected);
    EXPECT_EQ(Sorted(folder.GetMatchingFiles(L"caf?.txt", false)),
              Sorted({L"caf\xDCE9.txt", L"caf\u00E9.txt"}));

    // Each listed name opens as the file it names.
    const std::pair<cppstring, std::string> kContents[] = {
        {L"caf\xDCE9.txt", "latin one"},
        {L"caf\u00E9.txt", "utf-8"},
        {L"d\xDCE9j\xDCE0/r\xDCE9sum\xDCE9.txt", "inside"}};
    for (const auto& [sName, sContent] : kContents)
    {
        GFileRef file(Wide(sFolder) + sName);
        EXPECT_TRUE(file.OSIsFileExists());
        cppstring sRead;
        EXPECT_TRUE(GUtils::ReadFileIntoString(file.GetFilePath(), &sRead));
        EXPECT_EQ(GTextUtils::ConvertUTF16WideStringToUTF8String(sRead), sContent);
    }
    // Writing through such a name reaches the same file.
    GFileRef rewrite(Wide(sFolder) + L"caf\xDCE9.txt");
    ASSERT_TRUE(rewrite.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeText));
    *rewrite.GetOStream() << L"again";
    EXPECT_TRUE(rewrite.OSCloseFStream());
    EXPECT_EQ(ReadFileBytes(sFolder + "caf\xE9.txt"), "again");

    GFileRef::RecursiveDeleteAll(Wide(sFolder));
    EXPECT_TRUE(fs::is_empty(sFolder));
}

TEST_F(GFileRefTest, WildcardListingMatchesNamesOrFullPaths)
{
    const std::string sFolder = TempFile("fw/");
    fs::create_directories(sFolder + "sub_1.bin");
    for (const char* pName : {"fw_100.bin", "fw_123.bin", "fw_12.txt", "FW_200.bin", ".fw_hidden.bin"})
        Touch(sFolder + pName);

    GFileRef folder(Wide(sFolder));
    // Matching minds case, so FW_200.bin stays out. The folder sub_1.bin and the hidden file are
    // listed like other entries when a pattern fits them, as the third pattern shows.
    EXPECT_EQ(Sorted(folder.GetMatchingFiles(L"fw_*.bin", false)),
              (std::vector<cppstring>{L"fw_100.bin", L"fw_123.bin"}));
    EXPECT_EQ(Sorted(folder.GetMatchingFiles(L"fw_1?.*", false)), (std::vector<cppstring>{L"fw_12.txt"}));
    EXPECT_EQ(Sorted(folder.GetMatchingFiles(L"[!f]*", false)),
              (std::vector<cppstring>{L".fw_hidden.bin", L"FW_200.bin", L"sub_1.bin"}));
    // With true the full path is returned, though the pattern is given without the folder. The set
    // allows 0 or 1 after fw_1, which fits fw_100.bin but not fw_123.bin or fw_12.txt.
    EXPECT_EQ(Sorted(folder.GetMatchingFiles(L"fw_1[0-1]*", true)),
              (std::vector<cppstring>{Wide(sFolder + "fw_100.bin")}));
    EXPECT_TRUE(folder.GetMatchingFiles(L"*.none", false).empty());

    GFileRef file(Wide(sFolder + "fw_100.bin"));
    EXPECT_TRUE(file.GetMatchingFiles(L"*", false).empty());
    GFileRef missing(Wide(sFolder + "missing/"));
    EXPECT_TRUE(missing.GetMatchingFiles(L"*", false).empty());
}

TEST_F(GFileRefTest, RecursiveDeleteEmptiesTheFolderButKeepsIt)
{
    const std::string sFolder = TempFile("clear");
    fs::create_directories(sFolder + "/a/b/c");
    Touch(sFolder + "/top.txt");
    Touch(sFolder + "/.hidden");
    Touch(sFolder + "/a/b/c/deep.txt");
    fs::create_directories(sFolder + "/empty");

    GFileRef::RecursiveDeleteAll(Wide(sFolder)); // without the trailing separator
    EXPECT_TRUE(fs::is_directory(sFolder));
    EXPECT_TRUE(fs::is_empty(sFolder));

    GFileRef::RecursiveDeleteAll(L"");                 // nothing happens
    GFileRef::RecursiveDeleteAll(Wide(sFolder + "/")); // an empty folder stays
    EXPECT_TRUE(fs::is_directory(sFolder));
}

TEST_F(GFileRefTest, RecursiveDeleteRemovesLinksNeverWhatTheyPointTo)
{
    const std::string sCleared = TempFile("cleared/");
    const std::string sOutside = TempFile("outside/");
    fs::create_directories(sCleared + "inner");
    fs::create_directories(sOutside + "keep");
    Touch(sOutside + "precious.txt");
    Touch(sOutside + "keep/also.txt");
    Touch(sCleared + "inner/file.txt");
    // Four links are placed: to a folder, to a file, to a folder from one level down, and to
    // nothing. If the deletion followed a folder link, precious.txt and also.txt would be gone
    // from outside.
    fs::create_directory_symlink(sOutside, sCleared + "link-to-folder");
    fs::create_symlink(sOutside + "precious.txt", sCleared + "link-to-file");
    fs::create_directory_symlink(sOutside, sCleared + "inner/nested-link");
    fs::create_symlink(sOutside + "gone", sCleared + "dangling");

    GFileRef::RecursiveDeleteAll(Wide(sCleared));

    EXPECT_TRUE(fs::is_empty(sCleared));
    EXPECT_EQ(ReadFileBytes(sOutside + "precious.txt"), "x");
    EXPECT_EQ(ReadFileBytes(sOutside + "keep/also.txt"), "x");
}

TEST_F(GFileRefTest, DeleteCopyAndCreateFolderWorkOnTheFileSystem)
{
    const std::string sFolder = TempFile("made/deeper/");
    GFileRef folder(Wide(sFolder));
    EXPECT_TRUE(folder.OSCreateFolder());
    EXPECT_TRUE(folder.OSCreateFolder()); // existing is fine
    EXPECT_TRUE(folder.OSIsFileDirectory());
    Touch(sFolder + "f.txt");

    GFileRef source(Wide(TempFile("made")));
    GFileRef copy(Wide(TempFile("copy")));
    // A folder is copied with what is in it. The second call finds the target in place and must
    // refuse rather than merge or overwrite.
    EXPECT_TRUE(source.OSCopyFile(&copy));
    EXPECT_EQ(ReadFileBytes(TempFile("copy/deeper/f.txt")), "x");
    EXPECT_FALSE(source.OSCopyFile(&copy)); // something is there already

    GFileRef blocker(Wide(TempFile("copy/deeper/f.txt")));
    GFileRef under(Wide(TempFile("copy/deeper/f.txt/x/")));
    EXPECT_FALSE(under.OSCreateFolder());

    // The whole tree goes in one call; a second call returns false because nothing is left to
    // delete. By then blocker names a path that is gone, which doesn't count as a link.
    EXPECT_TRUE(copy.OSDeleteFile());
    EXPECT_FALSE(fs::exists(TempFile("copy")));
    EXPECT_FALSE(copy.OSDeleteFile());
    EXPECT_FALSE(blocker.OSIsSymbolicLink());
}

TEST_F(GFileRefTest, FileNamedByADocumentIsFoundAbsoluteRelativeOrBesideIt)
{
    fs::create_directories(TempFile("exp/movies"));
    fs::create_directories(TempFile("elsewhere"));
    Touch(TempFile("elsewhere/abs.mov"));
    Touch(TempFile("exp/movies/rel.mov"));
    Touch(TempFile("exp/beside.mov"));
    const GFileRef document(Wide(TempFile("exp/run.vavu")));

    // The arguments are the document, the relative path and the absolute path. Each of the first
    // three cases has the file in just one place: at the absolute path, at the relative one once
    // its dots and doubled separator are resolved, or under its bare name in the document's
    // folder.
    EXPECT_EQ(
        GFileRef::OSGetFileRef(document, L"x/abs.mov", Wide(TempFile("elsewhere/abs.mov"))).GetFilePath(),
        Wide(TempFile("elsewhere/abs.mov")));
    EXPECT_EQ(
        GFileRef::OSGetFileRef(document, L"./movies/../movies//rel.mov", L"/gone/rel.mov").GetFilePath(),
        Wide(TempFile("exp/movies/rel.mov")));
    EXPECT_EQ(GFileRef::OSGetFileRef(document, L"../old/beside.mov", L"/gone/beside.mov").GetFilePath(),
              Wide(TempFile("exp/beside.mov")));
    const GFileRef missing = GFileRef::OSGetFileRef(document, L"../old/none.mov", L"/gone/none.mov");
    // When nothing is found the reference still names the place beside the document, so a caller
    // has to check that the file exists.
    EXPECT_EQ(missing.GetFilePath(), Wide(TempFile("exp/none.mov")));
    EXPECT_FALSE(missing.OSIsFileExists());
}

TEST_F(GFileRefTest, BinaryCFilesOpenForReadingAndWriting)
{
    const cppstring sPath = TempPath(L"c-file.bin");
    // The second argument picks writing over reading. The result is a plain C file that the caller
    // must close with fclose, or null when the file can't be opened.
    FILE* pOut = GFileRef::OSfopenBinary(sPath, true);
    ASSERT_NE(pOut, nullptr);
    std::fputs("\x01\x02", pOut);
    std::fclose(pOut);
    FILE* pIn = GFileRef::OSfopenBinary(sPath, false);
    ASSERT_NE(pIn, nullptr);
    EXPECT_EQ(std::fgetc(pIn), 1);
    std::fclose(pIn);
    EXPECT_EQ(GFileRef::OSfopenBinary(TempPath(L"missing/x.bin"), false), nullptr);
}

TEST_F(GFileRefTest, EmbeddedMoviePathsAreFoundInPlainAndCompressedDocuments)
{
    // The fixture here doesn't build the tag table, and the writer needs it for the element names.
    GFileIO::InitTagTypes();
    for (bool bCompress : {false, true})
    {
        const cppstring sPath = TempPath(bCompress ? L"movies.vavu" : L"movies-plain.vavu");
        {
            GFileRef document(sPath);
            ASSERT_TRUE(document.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress,
                                               kFileTypeDocument));
            std::wostream* pOut = document.GetOStream();
            GFileIO::WriteStartTag(pOut, kTagDocument, true);
            GFileIO::WriteStartTag(pOut, kTagPage, true);
            GFileIO::WriteValueElement(pOut, kTagQTAbsolutePath, L"/home/u/Movies/cart run.mov");
            GFileIO::WriteValueElement(pOut, kTagQTRelativePath, L"../Movies/cart run.mov");
            GFileIO::WriteEndTag(pOut, kTagPage, true);
            *pOut << L"\r\n\r\n";
            GFileIO::WriteValueElement(pOut, kTagQTAbsolutePath, L"/media/A&B <1>.mp4");
            GFileIO::WriteEndTag(pOut, kTagDocument, true);
        }
        // The paths come back decoded, in the order they stand in the file. The relative path is
        // left out, and the blank lines in the middle don't stop the search.
        EXPECT_EQ(GFileRef::GetAllEmbeddedFileRefs(sPath),
                  (std::vector<cppstring>{L"/home/u/Movies/cart run.mov", L"/media/A&B <1>.mp4"}))
            << (bCompress ? "compressed" : "plain");
    }
    EXPECT_TRUE(GFileRef::GetAllEmbeddedFileRefs(TempPath(L"none.vavu")).empty());
}

TEST_F(GFileRefTest, EmbeddedMoviePathWithoutItsEndTagIsTheRestOfTheLine)
{
    GFileIO::InitTagTypes();
    // The first path has no end tag on its line and so runs to the line's end. The second line
    // starts with an end tag, which must not be paired with the start tag after it. The last line
    // is the usual complete form.
    WriteFileBytes(TempFile("cut.vavu"), "<Page>\n"
                                         "  <QTAbsolutePath>/m/cut off.mov\n"
                                         "</QTAbsolutePath><QTAbsolutePath>/m/after end.mov\n"
                                         "  <QTAbsolutePath>/m/whole.mov</QTAbsolutePath>\n");
    EXPECT_EQ(GFileRef::GetAllEmbeddedFileRefs(TempPath(L"cut.vavu")),
              (std::vector<cppstring>{L"/m/cut off.mov", L"/m/after end.mov", L"/m/whole.mov"}));
}
