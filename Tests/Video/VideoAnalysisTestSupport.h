#pragma once

#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Pages/PageTestSupport.h"
#include "Support/ReplayRestart.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <cmath>
#include <memory>
#include <vector>

// A movie or picture whose clock, duration and content rectangle the test sets; its frames are 0.1 s
// long, and stepping a frame moves the clock on by one frame.
class TestQuickTime : public GUIQuickTime
{
public:
    TestQuickTime(EStdObjectType eType, GStdObject* pParent) : GUIQuickTime(eType, pParent) {}

    double GetFrameDeltaStartTimeSeconds() const override { return m_fFrameStart; }
    double GetCurrentTimeInSeconds() const override { return m_fNow; }
    double GetMovieTimeDurationSeconds() const override { return m_fDuration; }
    bool HasMoviePlayer() const override { return m_bPlayer; }
    void NextFrame() override
    {
        ++m_nNextFrames;
        SetClock(m_fNow + kFrame);
    }
    void Refresh() override { ++m_nRefreshes; }

    // The clock at a time: the frame that holds it starts 0.1 s earlier.
    void SetClock(double fNow)
    {
        m_fNow = fNow;
        m_fFrameStart = fNow - kFrame + 1e-6;
    }

    static constexpr double kFrame = 0.1;
    double m_fFrameStart = 0.0;
    double m_fNow = 0.0;
    double m_fDuration = 10.0;
    bool m_bPlayer = true;
    int m_nNextFrames = 0;
    int m_nRefreshes = 0;
};

// A movie (or picture) of 4 x 3 page units with a standard analysis on the fixture's page; the content
// starts at the object's top-left corner (1, 1 on the page is 0, 0 of the object).
class VideoAnalysisTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        Brain()->m_pDataWorld->DestroyDataWorld();
    }
    void TearDown() override
    {
        m_pAnalysis = nullptr;
        if (GReplayWindow* pReplay = Replay())
        {
            pReplay->m_bRepeat = false;
            pReplay->StopReplay(true);
        }
        GMessenger::ClearPendingMessagesByMatchingID(GMsg::kReplayStarted);
        PageObjectTest::TearDown();
    }

    // -- Replays of stored data, which a press on the image stops.
    GReplayWindow* Replay() const { return Brain()->GetReplayWindow(); }
    // A stored run replayed until something stops it.
    void StartReplay()
    {
        GDataSet* pRun = World()->AddNewDataSet(L"Replayed");
        GColumn* pTime = pRun->AddNewColumn(L"Time");
        for (double t : {0.0, 1000.0})
            pTime->AddValueCell(t);
        Replay()->StartReplay(GReplayWindow::CalculateReplayOptions(pRun->GetID(), 1.0, false));
    }
    void QueueReplayRestart() { ::QueueReplayRestart(Replay()); }
    bool ReplayGoesOn() const
    {
        return Replay()->IsReplaying() || GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted);
    }

    GVideoAnalysis* MakeAnalysis(bool bPicture = false, EVideoAnalysisType eType = kVideoAnalysisStandard)
    {
        m_pMovie = new TestQuickTime(bPicture ? kStdObjectTypePageQTPicture : kStdObjectTypePageQTMovie, Page());
        Page()->InsertObject(m_pMovie, 0, false);
        m_pMovie->SetXBounds(GRealRect(0, 0, 4, 3));
        std::unique_ptr<GVideoAnalysis> pAnalysis(GVideoAnalysis::CreateInstanceOfType(eType));
        pAnalysis->DefineStates();
        pAnalysis->Reset();
        m_pAnalysis = pAnalysis.get();
        // The object owns its analysis, as a movie or picture does.
        m_pMovie->AdoptVideoAnalysis(std::move(pAnalysis));
        m_pMovie->SetVideoAnalysisType(eType);
        return m_pAnalysis;
    }

    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    GColumn* Col(uint64_t nID) const { return World()->GetColumn(nID); }
    const VAPointSeries& Series(std::size_t n = 0) const { return m_pAnalysis->m_vPointSeries.at(n); }
    double Cell(uint64_t nColumnID, uint64_t nRow) const
    {
        double f = NAN;
        const GColumn* pColumn = Col(nColumnID);
        if (pColumn == nullptr || !pColumn->GetValidCellValue(nRow, &f, true))
            return NAN;
        return f;
    }
    std::vector<double> Cells(uint64_t nColumnID) const
    {
        const GColumn* pColumn = Col(nColumnID);
        return pColumn != nullptr ? pColumn->GetValueCellVectorWithNANs() : std::vector<double>{};
    }
    // A click at the scaled point, through the current coordinate system.
    void ClickAtScaled(double x, double y)
    {
        m_pAnalysis->TryAddVAPoint(m_pAnalysis->ConvertVAPointToPagePoint(SRealPoint{x, y}));
    }
    void ClickAt(double fTime, double x, double y)
    {
        m_pMovie->SetClock(fTime);
        ClickAtScaled(x, y);
    }

    TestQuickTime* m_pMovie = nullptr;
    // The latest object's analysis, which that object owns.
    GVideoAnalysis* m_pAnalysis = nullptr;
};
