#pragma once

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Pages/PageTestSupport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

// A page with one Cartesian graph of 6 x 4 page units at its top-left corner, data sets of columns, and a
// recording image of the graph's size to lay it out for and draw it on.
class GraphFixture : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        m_pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
        m_pTarget = GXDrawingTarget::MakeRecording(432, 288);
    }

    GDataSet* AddSet(const cppstring& sName) { return Brain()->m_pDataWorld->AddNewDataSet(sName); }
    static GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    // A data set "Run" of x and y, the y column shown against x on ranges 0 to 10 both ways.
    GColumn* ShowTrace(const std::vector<double>& vX, const std::vector<double>& vY)
    {
        if (m_pSet == nullptr)
        {
            m_pSet = AddSet(L"Run");
            m_pX = AddColumn(m_pSet, L"X", vX);
        }
        GColumn* pY = AddColumn(m_pSet, L"Y" + std::to_wstring(m_pSet->GetNumChildren()), vY);
        m_pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
        SetRanges(0, 10, 0, 10);
        return pY;
    }
    void SetRanges(double fX1, double fX2, double fY1, double fY2)
    {
        m_pGraph->SetBaseMin(fX1, false);
        m_pGraph->SetBaseMax(fX2, false);
        m_pGraph->SetTraceMin(fY1, false, false);
        m_pGraph->SetTraceMax(fY2, false, false);
    }
    GXDrawingContext* Context() { return m_pTarget->GetContext(); }
    // Lays the graph out and draws its plot data only; what was drawn, in points.
    std::vector<SXRecordedPrimitive> DrawPlot()
    {
        m_pGraph->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        m_pGraph->XDrawPlotData(Context());
        return m_pTarget->GetRecorder()->GetPrimitives();
    }
    std::vector<SXRecordedPrimitive> DrawAll()
    {
        m_pGraph->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        m_pGraph->XDrawSelf(Context());
        return m_pTarget->GetRecorder()->GetPrimitives();
    }
    // Stroked lines of at least two points in the colour.
    static std::vector<SXRecordedPrimitive> Lines(const std::vector<SXRecordedPrimitive>& vDrawn,
                                                  const SColor& color)
    {
        std::vector<SXRecordedPrimitive> vLines;
        for (const SXRecordedPrimitive& p : vDrawn)
        {
            if (p.m_eKind == EXRecordedKind::kPolyline && p.m_vPoints.size() >= 2 && p.m_LineColor == color)
                vLines.push_back(p);
        }
        return vLines;
    }
    static std::size_t Count(const std::vector<SXRecordedPrimitive>& vDrawn, EXRecordedKind eKind)
    {
        return static_cast<std::size_t>(std::count_if(
            vDrawn.begin(), vDrawn.end(), [&](const SXRecordedPrimitive& p) { return p.m_eKind == eKind; }));
    }
    // Two-point lines one pixel each side of a point: the crosses of unconnected points.
    static std::size_t Crosses(const std::vector<SXRecordedPrimitive>& vDrawn, const SColor& color)
    {
        std::size_t n = 0;
        for (const SXRecordedPrimitive& p : Lines(vDrawn, color))
        {
            if (p.m_vPoints.size() == 2 && p.m_vPoints[0].y == p.m_vPoints[1].y &&
                std::fabs(p.m_vPoints[1].x - p.m_vPoints[0].x - 2) < 1e-9)
                ++n;
        }
        return n;
    }
    // A helper of the type over the range of the trace, made as the document makes it.
    template <class T> T* AddHelper(EStdObjectType eType, GColumn* pTrace, double fStart, double fEnd)
    {
        auto* pHelper = dynamic_cast<T*>(GDocument::FactoryCreate(eType, Page()));
        EXPECT_NE(pHelper, nullptr);
        if (pHelper == nullptr)
            return nullptr;
        Page()->InsertObject(pHelper, 0, false);
        m_pGraph->AddSubordinateObject(pHelper);
        pHelper->SetInitialRange(fStart, fEnd, pTrace->GetID());
        return pHelper;
    }
    // Lays the graph out and draws its integral areas only.
    std::vector<SXRecordedPrimitive> DrawIntegrals()
    {
        m_pGraph->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        m_pGraph->XDrawIntegrals(Context());
        return m_pTarget->GetRecorder()->GetPrimitives();
    }
    static std::vector<SXRecordedPrimitive> Polygons(const std::vector<SXRecordedPrimitive>& vDrawn)
    {
        std::vector<SXRecordedPrimitive> vPolygons;
        std::copy_if(vDrawn.begin(), vDrawn.end(), std::back_inserter(vPolygons),
                     [](const SXRecordedPrimitive& p) { return p.m_eKind == EXRecordedKind::kPolygon; });
        return vPolygons;
    }

    GUIGraphCartesian* m_pGraph = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
};
