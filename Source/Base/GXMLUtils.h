#pragma once

#include "Base/GXMLElement.h"
#include "Base/QBXTypes.h"

#include <istream>
#include <vector>

// Reads the small XML dialect of the configuration files into element trees. Not a conforming
// parser: no named entities, CDATA sections or document types, and the encoding is not read.
class GXMLUtils
{
public:
    // Replaces the list's contents (deleting them) with the top-level items of the stream. The
    // caller owns and deletes the elements; those read before a failure stay in the list.
    static bool ReadDocument(std::wistream* pStream, GXMLElementList* pElements);
    static bool ReadElement(std::wistream* pStream, GXMLElement* pElement);
    // The text between the angle brackets of the next tag; comments are skipped.
    static bool ReadTag(std::wistream& in, cppstring& sTag);
    static bool ExtractElementParts(cppstring sTag, cppstring* pName, std::vector<SKeyValue>* pAttributes,
                                    bool* pbEmptyElement);
    static bool PeekForData(std::wistream& in);
    static void ReadDataToNextTag(std::wistream& in, cppstring& sData);
    static bool PeekForClosingTag(std::wistream& in, const cppstring& sName);
    static cppstring GetEncoding(const GXMLElementList& elements);
    static cppstring GetEncoding(std::wistream& in);

    // Deeper nesting than this is taken as a damaged file.
    static constexpr int kMaxNestingDepth = 1000;

private:
    static bool ReadElementAtDepth(std::wistream* pStream, GXMLElement* pElement, int nDepth);
};
