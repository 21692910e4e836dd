#pragma once

#include "Base/QBXTypes.h"
#include "Data/GDataSource.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/TextImport/STextImportInfo.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class GColumn;
class GImportText;
struct SImportText;

// What kind of text an import found (m_nImportKind).
enum ETextImportKind : uint32_t
{
    kTextImportKindOwnExport = 1,
    kTextImportKindSiblingMac = 2,
    kTextImportKindSiblingWindows = 3,
    kTextImportKindRaw = 4,
    kTextImportKindSingleHeader = 6,
};

// The short-lived source (type 27) of one text import, made and deleted by the source factory, never
// stored: UserConfigure reads the file into the request, SetUpOutputDataObjects recognises the kind of
// text and describes each data set in it, UserGenerateData makes the data sets and reads their cells.
// An import that fails says why and leaves the document, its undo steps and its changed state as they
// were.
//
// Sources by concern: GTextImportSource.cpp (reading the file, kinds), GTextImportSourceReaders.cpp (one
// reader per kind), GTextImportSourceTransfer.cpp (data sets, columns and cells).
class GTextImportSource : public GDataSource
{
public:
    explicit GTextImportSource(GStdObject* pParent);
    ~GTextImportSource() override;

    const char* GetClassnameString() const override;
    // The import runs to its end in one call.
    bool StopGeneratingData() override;

    // The data is an SImportText. False, with a message unless the user cancelled, when there is no text.
    bool UserConfigure(void* pData) override;
    // False, with a message, when the text gives nothing to import.
    bool SetUpOutputDataObjects(void* pData) override;
    // False, with a message, when the data sets could not all be made; nothing of them is left.
    bool UserGenerateData(void* pData) override;

    // True, after telling the user, for an old ".rud" document (the case counts).
    static bool IsRUDFile(const cppstring& sPath);

    // -- The readers: each appends its descriptions, with positions counted in bytes of a text of bytes,
    // and in characters of a text given as characters.
    static bool GetTallyscope2ImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo);
    static bool GetTallyscope2ImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo);
    bool GetSingleHeaderImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo) const;
    bool GetSingleHeaderImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const;
    bool GetRawImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo) const;
    bool GetRawImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const;
    bool GetStandardImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo) const;
    bool GetStandardImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const;
    // False when no data set is named after the "Data" line.
    static bool GetPM2WindowsImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo);
    static bool GetPM2WindowsImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo);
    static bool GetPM2MacImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo);
    static bool GetPM2MacImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo);
    // --

    // Appends one cell to every non-null column for each data line of the description. With
    // bQuotedLineBreaks a line break inside double quotes belongs to its field. The pages of a text read
    // from a file go back as they are read when nothing reads them again (pReleased).
    static bool TransferDataToColumns(std::string_view text, const STextImportInfo& info,
                                      const std::vector<GColumn*>& vColumns, bool bQuotedLineBreaks = false,
                                      GImportText* pReleased = nullptr);
    static bool TransferDataToColumns(std::wistream& text, const STextImportInfo& info,
                                      const std::vector<GColumn*>& vColumns, bool bQuotedLineBreaks = false);

    // A text given as characters as its bytes; descriptions' positions from bytes to characters, and
    // one description's the other way.
    static std::string BytesOf(std::wistream& text);
    static void CountInCharacters(std::string_view sBytes, std::vector<STextImportInfo>::iterator itFirst,
                                  std::vector<STextImportInfo>::iterator itEnd);
    static STextImportInfo InBytes(std::string_view sBytes, STextImportInfo info);

    // Curly double quotes made straight, then each run of three double quotes made one.
    static cppstring FixQuotes(cppstring sText);
    static cppstring ReplaceCurvyQuotes(const cppstring& sText);
    static cppstring ReplaceTripleQuotes(const cppstring& sText);

    // Beyond this many columns of one data set the rest are named in one pass and keep the colour they
    // were made with, so that a line of very many fields imports in linear time.
    static constexpr int32_t kColumnsMadeOneByOne = 256;
    // The bytes at the start of a file in which a NUL byte marks it as no text.
    static constexpr std::size_t kBinaryCheckBytes = 4096;
    // The bytes of a file's text read between two returns of its pages to the system.
    static constexpr std::size_t kReleaseBytes = 1 << 20;

    cppstring m_sFilePath;
    uint32_t m_nImportKind = 0;
    std::vector<STextImportInfo> m_vImportInfo;

private:
    bool ReadFile(SImportText* pRequest);
    // The file as it is, when it needs no decoding (a plain UTF-8 file, or one of ASCII alone).
    bool ReadPlainBytes(SImportText* pRequest, bool bUTF8) const;
    uint32_t FindImportKind(std::string_view text, EFileType eFileType) const;
    // A description named after the file, its data lines split at tabs when sFirstLine holds one, else
    // at commas.
    STextImportInfo NewFileDescription(const cppstring& sFirstLine) const;
    bool MakeDataSets(SImportText* pRequest);
};
