/*
 * Checks how GFileRef turns a panel's answer into a stored path, without showing a window. A
 * StPanelScript stands in as the panel handler, so a GFileRef call reaches it as an SPanelRequest,
 * which is recorded and answered with a fixed path or a cancel. The tests then compare both ends:
 * what the request asked for and what the reference holds afterwards. The handler is a single
 * shared slot, so a script must be alive during the call, and a second one must not overlap with
 * it.
 */
#include "FileFormat/FileExtensions.h"
#include "FileFormat/GFileRef.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using GtkTest::Narrow;

// Answers every panel with the choice (none cancels) and keeps what it was asked.
class StPanelScript
{
public:
    explicit StPanelScript(std::optional<cppstring> sChoice) : m_sChoice(std::move(sChoice))
    {
        // The handler holds a pointer to this object, so the script has to stay where it was built
        // until its destructor clears the slot.
        GPanelResponder::SetPanelHandler(
            [this](const SPanelRequest& request)
            {
                m_vRequests.push_back(request);
                // Counted while the panel is being answered, which shows whether the app has the
                // panel registered as an open dialog at that moment.
                m_nDialogs = TallyscopeAppController::appController().dialogCount();
                return m_sChoice;
            });
    }
    // Leaves the slot empty instead of restoring an earlier handler.
    ~StPanelScript() { GPanelResponder::SetPanelHandler(nullptr); }

    std::optional<cppstring> m_sChoice;
    std::vector<SPanelRequest> m_vRequests;
    uint64_t m_nDialogs = 0;
};

class GFileRefPanelsTest : public TallyscopeTest
{
};
} // namespace

TEST_F(GFileRefPanelsTest, OpenPanelsOfferTheKindsExtensionsAndGiveTheChosenFile)
{
    using OpenPanel = bool (*)(const cppstring&, GFileRef*, const cppstring&, EFileType);
    for (const OpenPanel pOpen : {&GFileRef::OSUserSelectFile, &GFileRef::OSUserSelectTallyscopeFile})
    {
        // The expected list for the cast value comes from the same FileExtensions call as for the
        // named kinds, so the panel has to pass on whatever that call gives.
        for (const EFileType eType : {kFileTypeDocument, kFileTypeCSV, static_cast<EFileType>(9)})
        {
            // A new script per round starts with no requests, so a size of 1 below means that this
            // call asked exactly once.
            StPanelScript panels(cppstring(L"/data/run 1.vavu"));
            // Starts with another path, so the check after the call proves that the choice
            // replaced it.
            GFileRef file(L"/old/before.vavu");
            EXPECT_TRUE(pOpen(L"/data/", &file, L"Open a run", eType));
            EXPECT_EQ(file.GetFilePath(), L"/data/run 1.vavu");
            ASSERT_EQ(panels.m_vRequests.size(), 1u);
            const SPanelRequest& request = panels.m_vRequests[0];
            EXPECT_EQ(request.m_eKind, EPanelKind::kOpenFile);
            EXPECT_EQ(request.m_sTitle, L"Open a run");
            EXPECT_EQ(request.m_sStartFolder, L"/data/");
            EXPECT_EQ(request.m_vExtensions, FileExtensions::arrayWithFileType(eType)) << eType;
            EXPECT_EQ(panels.m_nDialogs, 1u);
        }
        // Built after the inner loop's scripts are gone. If one of them were destroyed later, its
        // destructor would take this handler away.
        StPanelScript cancelled(std::nullopt);
        GFileRef file(L"/old/before.vavu");
        EXPECT_FALSE(pOpen(L"", &file, L"", kFileTypeText));
        EXPECT_EQ(file.GetFilePath(), L"/old/before.vavu");
        EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    }
    // Without a panel to show, nothing is chosen.
    GFileRef file;
    EXPECT_FALSE(GFileRef::OSUserSelectFile(L"", &file, L"", kFileTypeText));
}

TEST_F(GFileRefPanelsTest, SavePanelProposesTheFilesOwnNameOrTheDefaultOneForNewAndStationery)
{
    const cppstring sTitle = L"Save the run";
    // A saved file offers its own name and folder: "/runs/Pendulum.vavu" gives "Pendulum.vavu" in
    // "/runs/", although the call passes "/start/". An empty path and stationery both fall back to
    // "Untitled.vavu" in "/start/".
    const struct
    {
        const wchar_t* m_pPath;
        bool m_bStationery;
        const cppstring* m_pTitle;
        const wchar_t* m_pName;
        const wchar_t* m_pFolder;
    } kCases[] = {
        {L"", false, nullptr, L"Untitled.vavu", L"/start/"},
        {L"/runs/Pendulum.vavu", false, &sTitle, L"Pendulum.vavu", L"/runs/"},
        {L"/lab/Template.vavu", true, &sTitle, L"Untitled.vavu", L"/start/"},
    };
    for (const auto& c : kCases)
    {
        StPanelScript panels(cppstring(L"/chosen/new.vavu"));
        GFileRef file(c.m_pPath);
        file.m_bIsStationery = c.m_bStationery;
        EXPECT_TRUE(GFileRef::OSUserPutNewFile(L"/start/", kFileTypeDocument, &file, c.m_pTitle));
        EXPECT_EQ(file.GetFilePath(), L"/chosen/new.vavu");
        ASSERT_EQ(panels.m_vRequests.size(), 1u);
        const SPanelRequest& request = panels.m_vRequests[0];
        EXPECT_EQ(request.m_eKind, EPanelKind::kSaveFile);
        EXPECT_EQ(request.m_sProposedName, c.m_pName) << c.m_pPath;
        EXPECT_EQ(request.m_sStartFolder, c.m_pFolder) << c.m_pPath;
        // A null title must reach the request as an empty string.
        EXPECT_EQ(request.m_sTitle, c.m_pTitle != nullptr ? *c.m_pTitle : cppstring());
        EXPECT_EQ(request.m_vExtensions, std::vector<cppstring>{L"vavu"});
        EXPECT_EQ(panels.m_nDialogs, 1u);
    }
    StPanelScript cancelled(std::nullopt);
    GFileRef file(L"/runs/Pendulum.vavu");
    EXPECT_FALSE(GFileRef::OSUserPutNewFile(L"/start/", kFileTypeDocument, &file, nullptr));
    EXPECT_EQ(file.GetFilePath(), L"/runs/Pendulum.vavu");
}

// One save: the kind of file, the path the panel answers with and the path the reference must hold
// afterwards.
struct SSaveNameCase
{
    EFileType m_eType;
    const wchar_t* m_pChosen;
    const wchar_t* m_pSaved;
};

class GFileRefSaveNameTest : public GFileRefPanelsTest, public testing::WithParamInterface<SSaveNameCase>
{
};

TEST_P(GFileRefSaveNameTest, ChosenNameGetsTheExtensionItsKindNeeds)
{
    StPanelScript panels(cppstring(GetParam().m_pChosen));
    GFileRef file;
    ASSERT_TRUE(GFileRef::OSUserPutNewFile(L"/start/", GetParam().m_eType, &file, nullptr));
    EXPECT_EQ(Narrow(file.GetFilePath()), Narrow(GetParam().m_pSaved));
    // The panel asks before replacing the path that will be saved.
    ASSERT_EQ(panels.m_vRequests.size(), 1u);
    // The request carries the function that completes a name. Applied to the raw choice, it must
    // give the same path that the reference received, or the panel would ask about a different
    // file from the one saved.
    EXPECT_EQ(Narrow(panels.m_vRequests[0].m_FinalPath(GetParam().m_pChosen)), Narrow(GetParam().m_pSaved));
}

// The less obvious rows: "run.VAVU" matches whatever its case and keeps its spelling. The dot in
// "/d.x/run" belongs to the folder, so the name still gets ".vavu". In "/d/.vavu" the leading dot
// starts a name and not an extension, so the result is "/d/.vavu.vavu".
INSTANTIATE_TEST_SUITE_P(
    Names, GFileRefSaveNameTest,
    testing::Values(
        // Documents take "vavu" only.
        SSaveNameCase{kFileTypeDocument, L"/d/run", L"/d/run.vavu"},
        SSaveNameCase{kFileTypeDocument, L"/d/run.vavu", L"/d/run.vavu"},
        SSaveNameCase{kFileTypeDocument, L"/d/run.VAVU", L"/d/run.VAVU"},
        SSaveNameCase{kFileTypeDocument, L"/d/run.ymbl", L"/d/run.ymbl.vavu"},
        SSaveNameCase{kFileTypeDocument, L"/d/run.txt", L"/d/run.txt.vavu"},
        SSaveNameCase{kFileTypeDocument, L"/d.x/run", L"/d.x/run.vavu"},
        SSaveNameCase{kFileTypeDocument, L"/d/.vavu", L"/d/.vavu.vavu"},
        // The handheld's documents take theirs only.
        SSaveNameCase{kFileTypeHandheldDocument, L"/d/run", L"/d/run.tmbl"},
        SSaveNameCase{kFileTypeHandheldDocument, L"/d/run.vavu", L"/d/run.vavu.tmbl"},
        // Text and comma-separated files take any extension and get their first only without one.
        SSaveNameCase{kFileTypeText, L"/d/data", L"/d/data.text"},
        SSaveNameCase{kFileTypeText, L"/d/data.txt", L"/d/data.txt"},
        SSaveNameCase{kFileTypeText, L"/d/data.dat", L"/d/data.dat"},
        SSaveNameCase{kFileTypeCSV, L"/d/data", L"/d/data.csv"},
        SSaveNameCase{kFileTypeCSV, L"/d/data.tsv", L"/d/data.tsv"},
        // A kind without a list adds nothing.
        SSaveNameCase{static_cast<EFileType>(7), L"/d/data", L"/d/data"}));

TEST_F(GFileRefPanelsTest, FolderPanelGivesTheFolderEndingInASlash)
{
    // A missing slash is added and an existing one is not doubled, so both spellings end as
    // "/data/runs/".
    for (const wchar_t* pChosen : {L"/data/runs", L"/data/runs/"})
    {
        StPanelScript panels(cppstring{pChosen});
        GFileRef folder(L"/old/");
        EXPECT_TRUE(GFileRef::OSUserSelectDirectory(&folder));
        EXPECT_EQ(folder.GetFilePath(), L"/data/runs/");
        ASSERT_EQ(panels.m_vRequests.size(), 1u);
        EXPECT_EQ(panels.m_vRequests[0].m_eKind, EPanelKind::kChooseFolder);
        // The old folder in the reference is not offered as a starting place.
        EXPECT_EQ(panels.m_vRequests[0].m_sStartFolder, L"");
        EXPECT_EQ(panels.m_nDialogs, 1u);
    }
    StPanelScript cancelled(std::nullopt);
    GFileRef folder(L"/old/");
    EXPECT_FALSE(GFileRef::OSUserSelectDirectory(&folder));
    EXPECT_EQ(folder.GetFilePath(), L"/old/");
}
