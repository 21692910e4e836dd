#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Video/GPoint.h"

#include <string>

struct SGUIAnimatedMeterDlgOptions;

inline const GControlID IDC_ANIMATEDMETER_POINTXCOMP = ControlIDForOutlet("mAnimatedmeterPointxcomp");
inline const GControlID IDC_ANIMATEDMETER_POINTYCOMP = ControlIDForOutlet("mAnimatedmeterPointycomp");
inline const GControlID IDC_ANIMATEDMETER_FIXEDPOINTX = ControlIDForOutlet("mAnimatedmeterFixedpointx");
inline const GControlID IDC_ANIMATEDMETER_FIXEDPOINTX_ST =
    ControlIDForOutlet("mAnimatedmeterFixedpointx_StaticText");
inline const GControlID IDC_ANIMATEDMETER_FIXEDPOINTY = ControlIDForOutlet("mAnimatedmeterFixedpointy");
inline const GControlID IDC_ANIMATEDMETER_FIXEDPOINTY_ST =
    ControlIDForOutlet("mAnimatedmeterFixedpointy_StaticText");
inline const GControlID IDC_ANIMATEDMETER_DRAWINMOVIE = ControlIDForOutlet("mAnimatedmeterDrawinmovie");

// What moves the animated display's point in each direction (a column or a fixed value) and whether it is
// drawn into a movie. The edits stay in the dialog's own copy until OK, so that Cancel takes them back.
class GAnimatedPointDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 117;

    GAnimatedPointDlg() = default;
    ~GAnimatedPointDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord);
    void SetControls() override;
    void GetControls() override;
    void EnableDrawInMovie();
    void OnSelChangePointXComp();
    void OnSelChangePointYComp();
    void OnFixedXValue();
    void OnFixedYValue();
    void OnDrawInMovie();
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIAnimatedMeterDlgOptions* m_pRecord = nullptr;
    // The working copy of what the dialog edits.
    GPoint m_Point;
    bool m_bXChanged = false;
    bool m_bYChanged = false;
    bool m_bDrawInMovieKnown = false;
    bool m_bDrawInMovie = false;

private:
    void OnComponent(bool bX);
    void OnFixedValue(bool bX);
};
