#pragma once

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GDrawing.h"
#include "Pages/GXBitmap.h"
#include "Pages/SXMouseState.h"
#include "Video/GXButtonControl.h"
#include "Video/GXController.h"
#include "Video/GXSliderControl.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <vector>

// One screen point in page units on the fixture's page.
inline constexpr double kPt = 1.0 / 72.0;

// Mouse states as the page hands them on: presses and releases name their button, drags do not.
inline SXMouseState Press(double x, double y)
{
    SXMouseState s;
    s.m_Point = SRealPoint{x, y};
    s.m_bButtonDown = true;
    s.m_nButton = 1;
    s.m_nClickCount = 1;
    return s;
}
inline SXMouseState Release(double x, double y)
{
    SXMouseState s = Press(x, y);
    s.m_bButtonDown = false;
    return s;
}
inline SXMouseState Drag(double x, double y, bool bDown = true)
{
    SXMouseState s = Press(x, y);
    s.m_nButton = 0;
    s.m_bButtonDown = bDown;
    return s;
}

// The controls' IDs and the buttons' states, in list order.
inline std::vector<int32_t> BarIDs(const GXController& bar)
{
    std::vector<int32_t> v;
    for (const auto& p : bar.m_vControls)
        v.push_back(p->m_nControlID);
    return v;
}
inline std::vector<int32_t> BarStates(const GXController& bar)
{
    std::vector<int32_t> v;
    for (const auto& p : bar.m_vControls)
        if (auto* pButton = dynamic_cast<GXButtonControl*>(p.get()))
            v.push_back(pButton->m_nState);
    return v;
}
inline SRealPoint Centre(const GXControl* p)
{
    return SRealPoint{(p->m_Bounds.left + p->m_Bounds.right) / 2, (p->m_Bounds.top + p->m_Bounds.bottom) / 2};
}
// The text of the resource entry that many places after the key's.
inline cppstring Entry(const wchar_t* pKey, uint64_t nAfter = 0)
{
    return QBXResourceStrings::GetStringByIndex(QBXResourceStrings::GetStringIndexByKey(pKey) + nAfter);
}

// Keeps the monitor scale types and the large-toolbars preference of the test, and puts them back.
class StBarScale
{
public:
    StBarScale()
        : m_nPhysical(GDrawing::gPhysicalMonitorScaleType), m_nLogical(GDrawing::gLogicalMonitorScaleType),
          m_bLarge(GetAppPrefs()->m_bLargeToolbars)
    {
    }
    ~StBarScale()
    {
        GDrawing::gPhysicalMonitorScaleType = m_nPhysical;
        GDrawing::gLogicalMonitorScaleType = m_nLogical;
        GetAppPrefs()->m_bLargeToolbars = m_bLarge;
    }
    StBarScale(const StBarScale&) = delete;
    StBarScale& operator=(const StBarScale&) = delete;

private:
    int32_t m_nPhysical;
    int32_t m_nLogical;
    bool m_bLarge;
};

// A movie or picture object with its analysis and the bars' element areas laid out as the subclasses
// lay them: content at the top left, the analysis bar to its right, the top bar above, the movie bar below.
class ControllerBarTest : public VideoAnalysisTest
{
protected:
    void TearDown() override
    {
        if (m_pMovie != nullptr)
        {
            m_pMovie->ResetAllControls();
        }
        VideoAnalysisTest::TearDown();
    }

    GVideoAnalysis* MakeOwner(bool bPicture = false, EVideoAnalysisType eType = kVideoAnalysisStandard)
    {
        GVideoAnalysis* p = MakeAnalysis(bPicture, eType);
        SetArea(GUIQuickTime::kGXE_PictureTopControl, GRealRect(0, 0, 4, 0.3));
        SetArea(GUIQuickTime::kGXE_PictureVAControl, GRealRect(4, 0, 4.5, 4));
        SetArea(GUIQuickTime::kGXE_PictureMovieControl, GRealRect(0, 3.3, 4, 4));
        return p;
    }
    void SetArea(const wchar_t* pKey, const GRealRect& rect) { m_pMovie->m_ElementAreas[pKey].m_Rect = rect; }
};
