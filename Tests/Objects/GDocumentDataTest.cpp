/*
 * Checks how a document judges the version of the file it came from, and how it reads the writer,
 * version and file ID that the judgement needs. The comparison takes three thresholds and uses the
 * one belonging to the program that wrote the file. The version tests set the two fields directly,
 * while the last test fills them by reading tags from a string.
 */
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "FileFormat/GFileIO.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class GDocumentDataTest : public TallyscopeTest
{
};

// A writer, the version text it left, and whether that counts as older than the writer's
// threshold. A creator of -1 is what a new document has before anything is read.
struct SVersionCase
{
    int32_t m_nCreator;
    const wchar_t* m_pVersion;
    bool m_bOlder;
};

class GDocumentVersionTest : public GDocumentDataTest, public ::testing::WithParamInterface<SVersionCase>
{
};

TEST_P(GDocumentVersionTest, OlderThanTheWritersOwnThreshold)
{
    GDocument document(Brain());
    document.m_nCreatorApp = GetParam().m_nCreator;
    document.m_sFileVersion = GetParam().m_pVersion;
    // The cases show which threshold belongs to whom: 1.0 to kAppTypeSmallerSibling, 3.1 to
    // kAppTypeTallyscope and 3.2 to kAppTypeSiblingAnalysis. So 3.1.9 is older for the last, while
    // 3.1 is not for the second.
    EXPECT_EQ(document.FileVersionOlderThan(L"1.0", L"3.1", L"3.2"), GetParam().m_bOlder);
    // The exact opposite in every case, so an empty version or a writer without a threshold counts
    // as at least the version asked for.
    EXPECT_EQ(document.FileVersionAtLeast(L"1.0", L"3.1", L"3.2"), !GetParam().m_bOlder);
}

// The writers without a threshold of their own are tried with 0.1, below all three, and are still
// not older.
INSTANTIATE_TEST_SUITE_P(Versions, GDocumentVersionTest,
                         ::testing::Values(SVersionCase{kAppTypeTallyscope, L"", false},
                                           SVersionCase{kAppTypeTallyscope, L"3.0", true},
                                           SVersionCase{kAppTypeTallyscope, L"3.1", false},
                                           // What this program wrote before its version came above
                                           // every threshold, and no other text or writer.
                                           SVersionCase{kAppTypeTallyscope, L"1.0.0", false},
                                           SVersionCase{kAppTypeTallyscope, L"1.0", true},
                                           SVersionCase{kAppTypeSiblingAnalysis, L"1.0.0", true},
                                           SVersionCase{kAppTypeSmallerSibling, L"0.9.5", true},
                                           SVersionCase{kAppTypeSmallerSibling, L"3.0", false},
                                           SVersionCase{kAppTypeSiblingAnalysis, L"3.1.9", true},
                                           SVersionCase{kAppTypeHandheld, L"0.1", false},
                                           SVersionCase{kAppTypeSiblingAnalysis4, L"0.1", false},
                                           SVersionCase{-1, L"0.1", false}));

TEST_F(GDocumentDataTest, ReadsItsWriterVersionAndFileIdentity)
{
    GDocument document(Brain());
    // A new document has a file ID from the start, so the check for "abc" at the end shows that
    // the file's ID replaces it.
    EXPECT_FALSE(document.m_sFileIDString.empty());
    EXPECT_EQ(document.m_nCreatorApp, -1);
    std::wistringstream in(
        L"<CreatorApp>4</CreatorApp>\n<Version>3.2</Version>\n<FileIDString>abc</FileIDString>\n");
    // The reader works on the string's stream, so no file is needed. The stream is declared first
    // and thus outlives it.
    GFileIO reader(&in, 0, L"");
    document.ReadFromFile(reader);
    EXPECT_EQ(document.m_nCreatorApp, kAppTypeSiblingAnalysis4);
    EXPECT_EQ(document.m_sFileVersion, L"3.2");
    EXPECT_EQ(document.m_sFileIDString, L"abc");
}
} // namespace
