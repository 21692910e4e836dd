/*
 * Connects each graph helper type constant with a MakePageObject instance for its class, so that
 * the object factory can build a helper from its type alone. It must run before helpers are
 * requested from the factory by type.
 */
#include "GraphHelpers/GHelperObjectTypes.h"

#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataEventMarker.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "GraphHelpers/GUIHelperDataInterpCalc.h"
#include "GraphHelpers/GUIHelperDataStatistics.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "GraphHelpers/GUIHelperLegend.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "GraphHelpers/GUIHelperPointsTangent.h"
#include "Objects/GStdObjectFactory.h"
#include "Pages/GPageObjectTypes.h"

// A new helper class needs its header included above and an entry here that pairs its constant
// with its class.
void RegisterHelperObjectTypes()
{
    GStdObjectFactory::Register(kStdObjectTypePageHelperPointsTangent,
                                &MakePageObject<GUIHelperPointsTangent>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperLegend, &MakePageObject<GUIHelperLegend>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperPhotoDistance,
                                &MakePageObject<GUIHelperPhotoDistance>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperGCPeakIntegralSummary,
                                &MakePageObject<GUIHelperGCPeakIntegralSummary>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataEventMarker,
                                &MakePageObject<GUIHelperDataEventMarker>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataCurveFit, &MakePageObject<GUIHelperDataCurveFit>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataIntegral, &MakePageObject<GUIHelperDataIntegral>);
    // GGCPeakIntegrationDlg requests a peak by this constant and casts the result to
    // GUIHelperDataGCPeakIntegral. Pairing the constant with an unrelated class would make that
    // cast give null, and no peak could be added or split.
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataGCPeakIntegral,
                                &MakePageObject<GUIHelperDataGCPeakIntegral>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataStatistics,
                                &MakePageObject<GUIHelperDataStatistics>);
    GStdObjectFactory::Register(kStdObjectTypePageHelperDataInterpCalc,
                                &MakePageObject<GUIHelperDataInterpCalc>);
}
