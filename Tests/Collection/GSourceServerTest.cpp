/*
 * Covers how the source server makes sources, adopts them as children and handles import messages,
 * with text import sources as the example. A source from the factory belongs to the caller, while
 * one passed to AddNewSource becomes a child that DeleteAllSources removes. An import message
 * leaves a data set in the world and no source on the server.
 */
#include "Collection/GSourceServer.h"
#include "Data/DataTestSupport.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "FileFormat/TextImport/SImportText.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GSourceServerTest : public DataTest
{
protected:
    GSourceServer& Server() const { return *static_cast<GSourceServer*>(Brain()->m_pSourceServer); }
};
} // namespace

TEST_F(GSourceServerTest, FactoryMakesTextImportSourcesOnNoChildList)
{
    std::unique_ptr<GStdObject> pSource(
        GSourceServer::FactoryCreate(kStdObjectTypeSourceTextImport, &Server()));
    ASSERT_NE(dynamic_cast<GTextImportSource*>(pSource.get()), nullptr);
    EXPECT_EQ(pSource->GetParent(), &Server());
    EXPECT_STREQ(pSource->GetClassnameString(), "GTextImportSource");
    EXPECT_EQ(Server().GetNumChildren(), 0u);
    for (const EStdObjectType eType :
         {kStdObjectTypeSourceServer, static_cast<EStdObjectType>(25), static_cast<EStdObjectType>(54)})
        EXPECT_EQ(GSourceServer::FactoryCreate(eType, &Server()), nullptr) << eType;
}

TEST_F(GSourceServerTest, AddNewSourceAdoptsASourceOnce)
{
    auto* pSource = new GTextImportSource(nullptr);
    // The answer is -1 for a first adoption, a repeated one and null alike, so the child list is
    // what shows the result.
    EXPECT_EQ(Server().AddNewSource(pSource), -1);
    EXPECT_EQ(Server().AddNewSource(pSource), -1);
    EXPECT_EQ(Server().GetChildIDVector(), std::vector<uint64_t>{pSource->GetID()});
    EXPECT_EQ(pSource->GetParent(), &Server());
    // A grandchild is a descendant already.
    auto* pGrandchild = new GTextImportSource(pSource);
    pSource->InsertObject(pGrandchild, 0, false);
    Server().AddNewSource(pGrandchild);
    EXPECT_EQ(Server().GetNumChildren(), 1u);
    EXPECT_EQ(Server().AddNewSource(nullptr), -1);
    Server().DeleteAllSources();
    EXPECT_EQ(Server().GetNumChildren(), 0u);
}

TEST_F(GSourceServerTest, ImportMessagesSetTheFileKindAndLeaveNoSource)
{
    WriteFileBytes(TempFile("data.txt"), "A,B\n1,2\n");
    for (const auto& [eMessage, eType, sFirstName] :
         {std::tuple{GMsg::kImportCSVFile, kFileTypeCSV, cppstring(L"A")},
          std::tuple{GMsg::kImportTextFile, kFileTypeText, Text(L"IDSX_COLUMN")}})
    {
        SImportText request;
        request.m_sFilePath = TempPath(L"data.txt");
        // Starts as the opposite kind, so the check below shows that the message set it.
        request.m_eFileType = eType == kFileTypeCSV ? kFileTypeText : kFileTypeCSV;
        EXPECT_EQ(Server().Message(eMessage, &request), 0);
        EXPECT_EQ(request.m_eFileType, eType);
        GDataSet* pSet = m_pWorld->GetDataSet(m_pWorld->GetDataSetIDs().back());
        // As CSV, the first row "A,B" supplies the column names; as text, the column has the
        // default name.
        EXPECT_EQ(pSet->GetColumnByIndex(0)->GetName(), sFirstName);
        EXPECT_EQ(Server().GetNumChildren(), 0u);
    }
    EXPECT_EQ(Server().Message(GMsg::kImportCSVFile, nullptr), -1);
}
