// A movie or a picture that Save As put beside its document is found when the folder holding both has
// been copied elsewhere and the original removed: the document's own open finds the file by its name
// beside the document, and the movie's frames are read. Real files: a generated clip and a PNG.
#include "Base/GCodecvtUTF8.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Pages/GPage.h"
#include "Pages/GXBitmap.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/SPictureInsertion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace
{
namespace fs = std::filesystem;

constexpr int kFrames = 6;

struct SMediaCase
{
    const char* m_pName;
    EStdObjectType m_eType;
    const char* m_pFile;
};

void PrintTo(const SMediaCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MediaBesideMovedDocumentTest : public DocumentFileTest, public ::testing::WithParamInterface<SMediaCase>
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        m_pPrevious = GMovieBackend::Get();
        GMovieBackend::Set(&m_Backend);
        MakePages({L"Page 1"});
        fs::create_directories(TempFile("media"));
        fs::create_directories(TempFile("lab"));
        fs::create_directories(TempFile("elsewhere"));
    }
    void TearDown() override
    {
        Document()->DestroyAllChildren();
        GMovieBackend::Set(m_pPrevious);
        DocumentFileTest::TearDown();
    }

    // The media file, written where the user keeps it.
    void WriteMedia(const SMediaCase& c) const
    {
        const std::string sPath = TempFile(std::string("media/") + c.m_pFile);
        if (c.m_eType == kStdObjectTypePageQTMovie)
        {
            STestMovie movie;
            movie.m_sPath = sPath;
            movie.m_nFrames = kFrames;
            ASSERT_TRUE(WriteTestMovie(movie).m_bWritten);
            return;
        }
        const SColor red{0xFFFF, 0, 0, 0xFFFF, EColor(-1)};
        auto pTarget = GXDrawingTarget::MakeImage(64, 48);
        {
            GXStPen pen(pTarget->GetContext(), red, 0.0, kTickStyleSolid, red, kFillStyleFilled);
            pen.OSRectangle(GRealRect(0, 0, 64 / 72.0, 48 / 72.0));
        }
        ASSERT_TRUE(pTarget->WritePNG(sPath));
    }
    GUIQuickTime* MediaOnThePage() const
    {
        GPage* pPage = Document()->GetCurrentPage();
        if (pPage == nullptr)
            return nullptr;
        const auto vObjects = pPage->GetListOfChildPtrsByType(GetParam().m_eType);
        return vObjects.size() == 1 ? dynamic_cast<GUIQuickTime*>(vObjects.front()) : nullptr;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
};

TEST_P(MediaBesideMovedDocumentTest, TheCopiedFolderOpensWithTheFileBesideTheDocument)
{
    const SMediaCase& c = GetParam();
    const std::string sFile = c.m_pFile;
    WriteMedia(c);
    // Inserted as the user does it, the file chosen in the open panel.
    m_dPanelAnswers.push_back(TempPath(GCodecvtUTF8::FileNameToWide("media/" + sFile)));
    SPictureInsertion insertion{kVideoAnalysisTypeStandard, false, nullptr};
    const bool bMovie = c.m_eType == kStdObjectTypePageQTMovie;
    ASSERT_NE(Document()->GetCurrentPage()->CreateNewUIObject(bMovie ? GMsg::kNewMovie : GMsg::kNewPicture,
                                                              bMovie ? nullptr : &insertion),
              0u);
    ASSERT_NE(MediaOnThePage(), nullptr);
    ASSERT_TRUE(MediaOnThePage()->m_bFileFound);

    m_dPanelAnswers.push_back(TempPath(L"lab/run.vavu"));
    ASSERT_EQ(Document()->Message(GMsg::kSaveFileAs, nullptr), 0);
    ASSERT_TRUE(fs::exists(TempFile("lab/" + sFile))) << "the save put the file beside the document";

    // The folder holding both goes to another place; nothing is left where they were.
    fs::copy(TempFile("lab"), TempFile("elsewhere/lab"), fs::copy_options::recursive);
    fs::remove_all(TempFile("lab"));
    fs::remove_all(TempFile("media"));
    Document()->DestroyAllChildren();

    GFileRef moved(TempPath(L"elsewhere/lab/run.vavu"));
    ASSERT_TRUE(Document()->OpenFile(&moved, false, cppstring(), false));
    GMessenger::DeliverAllPendingMessages();
    GUIQuickTime* pMedia = MediaOnThePage();
    ASSERT_NE(pMedia, nullptr);
    EXPECT_TRUE(pMedia->m_bFileFound);
    EXPECT_EQ(Narrow(pMedia->m_sFilePath), TempFile("elsewhere/lab/" + sFile));
    for (const cppstring& sAlert : m_vAlerts)
        ADD_FAILURE() << "alert: " << Narrow(sAlert);

    if (auto* pPicture = dynamic_cast<GUIQuickTimePicture*>(pMedia))
    {
        ASSERT_NE(pPicture->m_pImage, nullptr);
        EXPECT_EQ(pPicture->m_pImage->m_nWidth, 64);
        EXPECT_EQ(pPicture->m_pImage->m_nHeight, 48);
        return;
    }
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(pMedia);
    ASSERT_NE(pMovie, nullptr);
    ASSERT_TRUE(pMovie->IsMoviePlayerValid());
    EXPECT_EQ(pMovie->GetTotalFrameCount(), uint32_t(kFrames));
    // Each frame in turn, as the movie draws it in its content.
    const GRealRect bounds = pMovie->GetXBounds();
    pMovie->SetXBounds(GRealRect(0, 0, bounds.Width(), bounds.Height()));
    auto pTarget = GXDrawingTarget::MakeImage(int32_t(bounds.Width() / kfPoint) + 1,
                                              int32_t(bounds.Height() / kfPoint) + 1);
    for (int nFrame = 0; nFrame < kFrames; ++nFrame)
    {
        SCOPED_TRACE(nFrame);
        pMovie->XDrawSelf(pTarget->GetContext());
        const SRealPoint centre = pMovie->GetMovieRect().Center();
        const uint32_t nPixel = pTarget->GetPixel(int32_t(centre.x / kfPoint), int32_t(centre.y / kfPoint));
        EXPECT_EQ(FrameOfLevel(int((nPixel >> 8) & 0xff)), nFrame);
        pMovie->NextFrame();
    }
}

// Every save writes the media's relative path from the folder of the file it writes, the document's own place
// until then: the first save of the untitled document, and Save As into a folder within the document's. The
// media, copied beside each, is named by its file name alone, and the path leads to it.
TEST_P(MediaBesideMovedDocumentTest, EachSaveWritesTheMediaPathFromTheFileItWrites)
{
    const SMediaCase& c = GetParam();
    WriteMedia(c);
    m_dPanelAnswers.push_back(TempPath(GCodecvtUTF8::FileNameToWide(std::string("media/") + c.m_pFile)));
    SPictureInsertion insertion{kVideoAnalysisTypeStandard, false, nullptr};
    const bool bMovie = c.m_eType == kStdObjectTypePageQTMovie;
    ASSERT_NE(Document()->GetCurrentPage()->CreateNewUIObject(bMovie ? GMsg::kNewMovie : GMsg::kNewPicture,
                                                              bMovie ? nullptr : &insertion),
              0u);
    fs::create_directories(TempFile("lab/projA"));
    StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
    for (const char* pDocument : {"lab/run.vavu", "lab/projA/run.vavu"})
    {
        SCOPED_TRACE(pDocument);
        m_dPanelAnswers.push_back(TempPath(GCodecvtUTF8::FileNameToWide(pDocument)));
        ASSERT_EQ(Document()->Message(GMsg::kSaveFileAs, nullptr), 0);
        const std::string sFile = ReadFileBytes(TempFile(pDocument));
        std::smatch absolute, relative;
        ASSERT_TRUE(std::regex_search(sFile, absolute, std::regex("<QTAbsolutePath>.([^<]*)</")));
        ASSERT_TRUE(std::regex_search(sFile, relative, std::regex("<QTRelativePath>.([^<]*)</")));
        EXPECT_EQ(relative[1].str(), c.m_pFile);
        EXPECT_EQ(absolute[1].str(), fs::path(TempFile(pDocument)).parent_path() / c.m_pFile);
        EXPECT_EQ(Narrow(GFileRef::GetAbsolutePath(TempPath(GCodecvtUTF8::FileNameToWide(pDocument)),
                                                   GCodecvtUTF8::FileNameToWide(relative[1].str()))),
                  absolute[1].str());
    }
}

INSTANTIATE_TEST_SUITE_P(MovieAndPicture, MediaBesideMovedDocumentTest,
                         ::testing::Values(SMediaCase{"Movie", kStdObjectTypePageQTMovie, "swing.mov"},
                                           SMediaCase{"Picture", kStdObjectTypePageQTPicture, "gel.png"}),
                         [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
