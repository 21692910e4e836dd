#pragma once

#include "DataTestSupport.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Support/ElementContent.h"

#include <locale>
#include <sstream>
#include <string>

// Data written as a document save writes it (twelve digits, classic numbers) and read back by the
// document, through text or through a file on disk.
class DataDocumentTest : public DataTest
{
protected:
    void TearDown() override
    {
        Document()->m_nSaveContext = GDocument::kSaveContextSave;
        Document()->m_nCreatorApp = -1;
        Document()->m_sFileVersion.clear();
        DataTest::TearDown();
    }

    GDocument* Document() const { return Brain()->m_pDocument; }

    static void PrepareStream(std::wostream& out)
    {
        out.imbue(std::locale::classic());
        out.precision(12);
    }

    // The object's element as the document's writer would put it.
    static std::wstring Written(GStdObject& object)
    {
        std::wostringstream out;
        PrepareStream(out);
        object.WriteToVODEStream(&out);
        return out.str();
    }

    // The data world's elements in the save context, with or without cells.
    std::wstring WrittenData(GDocument::EFileSaveContext eContext, bool bWithCells)
    {
        std::wostringstream out;
        PrepareStream(out);
        Document()->m_nSaveContext = eContext;
        Document()->WriteDataToVODEStream(&out, bWithCells);
        Document()->m_nSaveContext = GDocument::kSaveContextSave;
        return out.str();
    }

    // Reads the text as the document's content into the (emptied) data world; the reader's count of
    // contents cut off by the end of the text.
    uint64_t ReadDocumentText(const std::wstring& sText)
    {
        m_pWorld->DestroyAllChildren();
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"");
        Document()->ReadFromFile(reader);
        return reader.GetEndOfStreamCount();
    }

    // Saves the data world into a document file in the temporary folder and opens it again.
    void SaveAndReopen(GDocument::EFileSaveContext eContext, bool bWithCells, bool bCompress)
    {
        const cppstring sPath = TempPath(L"data.vavu");
        {
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument));
            PrepareStream(*ref.GetOStream());
            Document()->m_nSaveContext = eContext;
            Document()->WriteDataToVODEStream(ref.GetOStream(), bWithCells);
            Document()->m_nSaveContext = GDocument::kSaveContextSave;
            ASSERT_TRUE(ref.OSCloseFStream());
        }
        m_pWorld->DestroyAllChildren();
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, L"");
        Document()->ReadFromFile(reader);
        ref.OSCloseFStream();
    }

    // The data world's only data set after a read, and its columns.
    GDataSet* OnlySet() const
    {
        EXPECT_EQ(m_pWorld->GetChildIDVector().size(), 1u);
        return m_pWorld->m_lChildren.empty() ? nullptr
                                             : dynamic_cast<GDataSet*>(m_pWorld->m_lChildren.front());
    }

    static std::wstring Content(const std::wstring& sText, const std::wstring& sName)
    {
        return ElementContent(sText, sName);
    }
};
