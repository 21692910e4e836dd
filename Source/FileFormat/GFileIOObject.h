#pragma once

#include "FileFormat/ETagType.h"

#include <ostream>

class GFileIO;

// Base of everything stored in a document. An object writes its own element and reads it back one tag at
// a time; tags it does not know go back to the reader to be skipped.
class GFileIOObject
{
public:
    GFileIOObject() = default;
    virtual ~GFileIOObject();

    // Called with the reader just after the object's start tag; reads up to the object's end tag, the end
    // of the stream or a "Stop" element.
    virtual void ReadFromFile(GFileIO& reader);
    // Writes the object's element; the base writes nothing.
    virtual void WriteToVODEStream(std::wostream* pOut);
    // Handles one tag; false hands it back to be skipped. Every implementation must answer true for the
    // end tag -1, directly or through its base.
    virtual bool ProcessTag(GFileIO& reader, ETagType eTag);
    // Called once before the first tag is read.
    virtual void StartRead();

    // Objects whose flag is clear write nothing to documents.
    bool m_bWriteFlag = true;
};
