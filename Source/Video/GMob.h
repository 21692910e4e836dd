#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "FileFormat/ETagType.h"

#include <cstdint>
#include <functional>
#include <ostream>

class GFileIO;

// A movable object: a named, coloured marker whose two coordinates are fixed numbers or follow the latest
// values of two columns. A plain value: no ID, no parent, no messages; owners copy it and store it inside
// their own elements.
class GMob
{
public:
    GMob() = default;
    GMob(const GMob&) = default;
    GMob& operator=(const GMob&) = default;
    virtual ~GMob() = default;

    // Fixed flags, values, columns, colour and name; a NaN value never compares equal.
    bool operator==(const GMob& other) const;

    // The six base elements.
    void WriteToVODEStream(std::wostream* pOut) const;
    // One base element or the end tag; false for any other tag.
    bool ProcessTag(GFileIO& reader, ETagType eTag);
    // The content of the object's element, after the owner read its start tag.
    void ReadFromFile(GFileIO* pReader);

    uint64_t m_nXColumnID = 0;
    uint64_t m_nYColumnID = 0;
    cppstring m_sName;
    SColor m_Color;
    bool m_bXFixed = true;
    bool m_bYFixed = true;
    double m_fXValue = 0.0;
    double m_fYValue = 0.0;
    bool m_bHidden = false;

protected:
    // Offers every tag up to the element's end to the processor; what it does not take is passed over.
    static void ReadContent(GFileIO* pReader, int32_t nLine,
                            const std::function<bool(GFileIO&, ETagType)>& process);
    // Two values in one element, separated by the space text.
    template <typename T>
    static void WritePair(std::wostream* pOut, ETagType eTag, const T& first, const T& second);
};
