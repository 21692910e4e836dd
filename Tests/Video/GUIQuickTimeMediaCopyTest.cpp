// A movie's or picture's file goes beside the document being saved: copied once per source, re-pointed
// only at a copy that exists, a name taken by another file made unique, nothing copied by automatic saves,
// and the path kept by saves onto the handheld interface. Real files in the test's folder.
#include "Base/GCodecvtUTF8.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Video/GUIQuickTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>

namespace
{
// Checks what happens to picture files when a document is about to be saved, using real files:
// media and other hold sources, docs is the usual destination. A test writes sources, adds
// pictures that point at them and announces a save; the copying runs inside that message. The
// outcome is read from the pictures' paths, the files in docs and the alerts caught by the
// handler. The record smCopiedFiles is static and outlives a test, so it is emptied before and
// after each one.
class MediaCopyTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        GUIQuickTime::smCopiedFiles.clear();
        std::filesystem::create_directories(TempFile("media"));
        std::filesystem::create_directories(TempFile("other"));
        std::filesystem::create_directories(TempFile("docs"));
        // The lambda holds this, so TearDown must remove it before the fixture is destroyed; a
        // later alert would otherwise write to a dead m_vAlerts.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // The box shows the first sentence as its headline and the rest below it.
                cppstring sText = request.m_sMessage;
                // One space rejoins the two parts into the resource's sentence, which the
                // failed-copy test compares whole. An empty second part adds no trailing space.
                if (!request.m_sInformation.empty())
                    sText += L" " + request.m_sInformation;
                m_vAlerts.push_back(sText);
                return 0;
            });
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        Document()->m_nSaveContext = GDocument::kSaveContextSave;
        GUIQuickTime::smCopiedFiles.clear();
        PageObjectTest::TearDown();
    }

    void Write(const char* pName, const std::string& sBytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the caller goes on.
        std::ofstream(TempFile(pName), std::ios::binary) << sBytes;
    }
    std::string Read(const cppstring& sPath) const
    {
        // A file that cannot be opened reads as an empty string, so comparing with non-empty bytes
        // also proves that the file exists.
        std::ifstream in(GCodecvtUTF8::WideToFileName(sPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GUIQuickTime* AddPicture(const char* pMedia)
    {
        auto* pPicture = new GUIQuickTime(kStdObjectTypePageQTPicture, Page());
        Page()->InsertObject(pPicture, 0, false);
        // The path is assigned without loading the file, so a test may name a missing one.
        // Widening char by char suits ASCII names only.
        pPicture->m_sFilePath = TempPath(std::wstring(pMedia, pMedia + std::strlen(pMedia)));
        return pPicture;
    }
    // The document announces its save with the file it writes.
    void Save(const wchar_t* pDocument, GDocument::EFileSaveContext eContext = GDocument::kSaveContextSave)
    {
        // The context has to be in place before the message goes out, and is put back so that the
        // next save is ordinary. Only the announcement is sent: no document file is written, so
        // the counts of docs cover media files alone.
        Document()->m_nSaveContext = eContext;
        GFileRef target(TempPath(pDocument));
        GMessenger::AppMessage(GMsg::kDocumentAboutToBeSaved, &target);
        Document()->m_nSaveContext = GDocument::kSaveContextSave;
    }
    std::size_t FilesIn(const char* pFolder) const
    {
        std::size_t n = 0;
        // Subfolders would count too, and a missing folder throws.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(TempFile(pFolder)))
            ++n;
        return n;
    }

    std::vector<cppstring> m_vAlerts;
};

TEST_F(MediaCopyTest, OneObjectsFileByTheKindOfSave)
{
    const struct
    {
        const char* m_pName;
        GDocument::EFileSaveContext m_eContext;
        const char* m_pExisting; // bytes already at docs/clip.png, or nullptr
        const wchar_t* m_pRepointed; // the object's path after the save (nullptr: kept)
        // Includes a file that was there before: "other file" gives 2, the stranger's clip.png and
        // the new clip1.png, while "earlier copy" stays at 1 because the bytes match.
        std::size_t m_nFilesBeside;
    } cases[] = {
        {"ordinary", GDocument::kSaveContextSave, nullptr, L"docs/clip.png", 1},
        {"automatic", GDocument::kSaveContextAutoSave, nullptr, nullptr, 0},
        {"handheld", GDocument::kSaveContextHandheldTransfer, nullptr, nullptr, 1},
        // An earlier copy of the source is the source's copy; another file of the name stays as it is.
        {"earlier copy", GDocument::kSaveContextSave, "picture", L"docs/clip.png", 1},
        {"other file", GDocument::kSaveContextSave, "someone else's", L"docs/clip1.png", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Each row needs an empty folder and an empty record; the copy left by "ordinary" would
        // otherwise break the count of 0 expected for "automatic".
        std::filesystem::remove_all(TempFile("docs"));
        std::filesystem::create_directories(TempFile("docs"));
        GUIQuickTime::smCopiedFiles.clear();
        Write("media/clip.png", "picture");
        if (c.m_pExisting != nullptr)
            Write("docs/clip.png", c.m_pExisting);
        GUIQuickTime* pPicture = AddPicture("media/clip.png");
        Save(L"docs/lab.vavu", c.m_eContext);
        const cppstring sExpected = c.m_pRepointed != nullptr ? TempPath(c.m_pRepointed) : TempPath(L"media/clip.png");
        EXPECT_EQ(pPicture->m_sFilePath, sExpected);
        EXPECT_EQ(FilesIn("docs"), c.m_nFilesBeside);
        if (c.m_nFilesBeside > 0)
        {
            // The handheld row makes a copy but keeps the object's path on the source, so the copy
            // is looked up by its name in docs instead.
            EXPECT_EQ(Read(c.m_pRepointed != nullptr ? sExpected : TempPath(L"docs/clip.png")), "picture");
        }
        if (c.m_pExisting != nullptr)
        {
            EXPECT_EQ(Read(TempPath(L"docs/clip.png")), c.m_pExisting);
        }
        EXPECT_TRUE(m_vAlerts.empty());
        // Removed so that the next row's save does not handle this picture as well.
        GStdObject::DeleteObject(Page(), pPicture->GetID());
    }
}

TEST_F(MediaCopyTest, EachSourceIsCopiedOnceAndSourcesNamedAlikeKeepTheirOwnCopies)
{
    Write("media/clip.png", "first");
    Write("other/clip.png", "second");
    GUIQuickTime* pA = AddPicture("media/clip.png");
    GUIQuickTime* pB = AddPicture("media/clip.png");
    GUIQuickTime* pC = AddPicture("other/clip.png");
    Save(L"docs/lab.vavu");
    // Both pictures share one source, so they must end on the very same copy, not on two equal
    // ones.
    EXPECT_EQ(pA->m_sFilePath, pB->m_sFilePath);
    EXPECT_NE(pA->m_sFilePath, pC->m_sFilePath);
    EXPECT_EQ(Read(pA->m_sFilePath), "first");
    EXPECT_EQ(Read(pC->m_sFilePath), "second");
    EXPECT_EQ(GFileRef(pA->m_sFilePath).GetFileFolder(), GFileRef(TempPath(L"docs/lab.vavu")).GetFileFolder());
    EXPECT_EQ(GFileRef(pC->m_sFilePath).GetFileFolder(), GFileRef(TempPath(L"docs/lab.vavu")).GetFileFolder());
    // Three pictures but two sources, hence two files.
    EXPECT_EQ(FilesIn("docs"), 2u);
    EXPECT_TRUE(m_vAlerts.empty());

    // Beside the document now, the next save leaves them there.
    pA->WriteToVODEStream(nullptr);
    Save(L"docs/lab.vavu");
    EXPECT_EQ(FilesIn("docs"), 2u);
}

TEST_F(MediaCopyTest, ADocumentWithoutAFolderCopiesNothing)
{
    Write("media/clip.png", "picture");
    GUIQuickTime* pPicture = AddPicture("media/clip.png");
    // A bare name has no folder part. The message is sent directly because Save would put the
    // test's folder in front of the name.
    GFileRef target(cppstring(L"lab.vavu"));
    GMessenger::AppMessage(GMsg::kDocumentAboutToBeSaved, &target);
    EXPECT_EQ(pPicture->m_sFilePath, TempPath(L"media/clip.png"));
    // A relative name resolves against the working directory, which is where a stray copy would
    // land.
    EXPECT_FALSE(GFileRef(cppstring(L"clip.png")).OSIsFileExists());
    EXPECT_TRUE(m_vAlerts.empty());
}

// Either end of the copy can fail: the source is absent, or the document's folder "gone" was never
// created. Both must give one alert and leave the path on the source.
TEST_F(MediaCopyTest, AFailedCopyIsReportedAndLeavesTheObjectAsItWas)
{
    const struct
    {
        const char* m_pName;
        bool m_bSourceExists;
        const wchar_t* m_pDocument;
        const wchar_t* m_pDestination;
    } cases[] = {
        {"missing source", false, L"docs/lab.vavu", L"docs/clip.png"},
        {"missing folder", true, L"gone/lab.vavu", L"gone/clip.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_vAlerts.clear();
        GUIQuickTime::smCopiedFiles.clear();
        // Removing a file that is not there is no error, so this also works on the first row.
        std::filesystem::remove(TempFile("media/clip.png"));
        if (c.m_bSourceExists)
            Write("media/clip.png", "picture");
        GUIQuickTime* pPicture = AddPicture("media/clip.png");
        Save(c.m_pDocument);
        EXPECT_EQ(pPicture->m_sFilePath, TempPath(L"media/clip.png"));
        EXPECT_FALSE(GFileRef(TempPath(c.m_pDestination)).OSIsFileExists());
        cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_CANT_COPY_QT_FILE");
        // The alert names the destination, not the source. The 6 is the length of %FILE%; a text
        // without that mark would make replace throw.
        sText.replace(sText.find(L"%FILE%"), 6, TempPath(c.m_pDestination));
        // Stops the test here if no alert came, since the next line reads the first one.
        ASSERT_EQ(m_vAlerts.size(), 1u);
        EXPECT_EQ(GCodecvtUTF8::WideToFileName(m_vAlerts[0]), GCodecvtUTF8::WideToFileName(sText));
        // A failed copy must leave no entry, or the record would claim a copy that does not exist.
        EXPECT_TRUE(GUIQuickTime::smCopiedFiles.empty());
        GStdObject::DeleteObject(Page(), pPicture->GetID());
    }
}
} // namespace
