#pragma once

#include "Base/SStdIDPair.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>

// The web-map export settings of the document, which the acquisition manager owns and stores. So far the
// three values the manager's element carries: the marker kind (0 standard, 1 row number, 2 data value),
// the column whose values the markers show, and whether annotations open.
class GGoogleMaps : public GFileIOObject
{
public:
    enum EMarkerOptions : int32_t
    {
        kMarkerStandard = 0,
        kMarkerRowNumber = 1,
        kMarkerDataValue = 2,
    };

    // The element "GoogleMapsSettings" with the three values.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The column it names follows a renumbering.
    void ChangeOldIDToNewID(const SStdIDPair& pair);

    int32_t m_nMarkerOptions = kMarkerStandard;
    uint64_t m_nValueColumnID = 0;
    bool m_bOpenAnnotations = false;
};
