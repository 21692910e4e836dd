#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SStdIDPair.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>
#include <vector>

// The map export's settings, as the map dialog edits them.
struct SLaunchGoogleMaps
{
    enum EMarkerOptions : int32_t
    {
        kMarkerStandard = 0,
        kMarkerRowNumber = 1,
        kMarkerDataValue = 2,
    };

    uint64_t m_nLatitudeColumnID = 0;
    uint64_t m_nLongitudeColumnID = 0;
    bool m_bShowMarkers = true;
    int32_t m_nMarkerOptions = kMarkerStandard;
    uint64_t m_nValueColumnID = 0; // what markers of kind kMarkerDataValue show
    bool m_bOpenAnnotations = false;
    std::vector<cppstring> m_vAnnotations; // one per valid point; not stored in the document
    bool m_bDrawLine = false;
    bool m_bDrawLineSingleColor = false;
    SColor m_SingleColor;
    uint64_t m_nDrawLineColumnID = 0;
    bool m_bDrawLineAutoScale = false;
    bool m_bDrawLineSmooth = true;
    double m_fDrawLineMin = 0.0;
    double m_fDrawLineMax = 0.0;
};

// The web-map export of the document, which the acquisition manager owns and stores: a page of the
// points of a latitude and a longitude column, with markers, a track line coloured by a third column
// and annotations, written to the temporary folder and opened in the browser.
class GGoogleMaps : public GFileIOObject, public SLaunchGoogleMaps
{
public:
    // The element "GoogleMapsSettings" with every setting but the annotations.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The columns it names follow a renumbering.
    void ChangeOldIDToNewID(const SStdIDPair& pair);

    // The line column's number in each row where latitude and longitude are valid, a row without one
    // repeating the one before (NaN first); with bSmooth their moving average.
    static void GetDrawLineVector(uint64_t nLatitudeID, uint64_t nLongitudeID, uint64_t nLineID, bool bSmooth,
                                  std::vector<double>* pValues);

    // Picks default columns, lets the user confirm them in the map dialog, writes the page and opens it.
    void LaunchGoogleMaps();

    // The page written by the last export, in the temporary folder.
    static cppstring GetPagePath();
};
