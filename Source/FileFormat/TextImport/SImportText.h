#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/TextImport/GImportText.h"

#include <sstream>

// One text-import request, made and owned by whoever asks for the import (messages 513 and 514).
struct SImportText
{
    // The text of the file as UTF-8 bytes, filled when the file is read; positions in it count bytes.
    GImportText m_Bytes;
    // A text given as characters instead, read when there are no bytes; positions in it count
    // characters.
    std::wstringstream m_Text;
    // Empty: the user is asked for the file.
    cppstring m_sFilePath;
    // Text or CSV; the source factory sets it from the message.
    EFileType m_eFileType = kFileTypeText;
    // An undo step is recorded before the new data sets are made.
    bool m_bRecordUndo = false;
};
