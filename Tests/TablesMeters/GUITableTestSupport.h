#pragma once

#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "TablesMeters/GUITable.h"
#include "TablesMetersTestSupport.h"

#include <initializer_list>
#include <string>
#include <vector>

// Whatever a column broadcasts as a table selection (message 122) to the objects that listen to it.
class SelectionRecorder : public GStdObject
{
public:
    // A kind beyond the singletons, so that it has an ID of its own to be found by.
    SelectionRecorder() : GStdObject(kStdObjectTypeSourceTextImport, nullptr) {}
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kTableSelectionChanged && pData != nullptr)
            m_vReceived.push_back(*static_cast<const SSetGraphSelectionFromTable*>(pData));
        return 0;
    }
    std::vector<SSetGraphSelectionFromTable> m_vReceived;
};

// A table on the page and the data set "Run" of columns A (1, 2, 3), B (4, 5) and C (empty); alerts are
// answered with the first button and kept.
class TableDataFixture : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pRun = AddSet(L"Run");
        m_pA = AddColumn(m_pRun, L"A", {1, 2, 3});
        m_pB = AddColumn(m_pRun, L"B", {4, 5});
        m_pC = AddColumn(m_pRun, L"C");
        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
        AnswerAlerts(1);
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        TablesMetersFixture::TearDown();
    }
    static std::vector<uint64_t> IDs(std::initializer_list<const GColumn*> l)
    {
        std::vector<uint64_t> v;
        for (const GColumn* p : l)
            v.push_back(p->GetID());
        return v;
    }
    void AnswerAlerts(int nAnswer)
    {
        GAlertResponder::SetAlertHandler(
            [this, nAnswer](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return nAnswer;
            });
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pC = nullptr;
    GUITable* m_pTable = nullptr;
    std::vector<cppstring> m_vAlerts;
};

// The table showing A, B and C, laid out.
class TableFixture : public TableDataFixture
{
protected:
    void SetUp() override
    {
        TableDataFixture::SetUp();
        m_pTable->SetColumnIDList({m_pA->GetID(), m_pB->GetID(), m_pC->GetID()}, true);
        LayOut(GRealRect(1, 1, 5, 5));
    }
    void LayOut(const GRealRect& bounds)
    {
        m_pTable->SetXBounds(bounds);
        m_pTable->ResizeElementAreas(&Page()->m_DrawingContext);
    }
    GRealRect Area(const wchar_t* pKey) const { return m_pTable->GetElementAreaMap().at(pKey).m_Rect; }
    // A point on the middle of a shown row of the cells, at the x given.
    SRealPoint OnRow(uint64_t nShownRow, double x) const
    {
        return {x, Area(L"GXE_TableCells").top +
                       (static_cast<double>(nShownRow) + 0.5) * m_pTable->m_fRowHeight};
    }
    void Select(std::vector<SColumnSelection> vSelection)
    {
        m_pTable->SetSelectionRange(SSelectionRange{true, std::move(vSelection)}, 0);
    }
    // Each cell as the copy text shows it, "" for an empty one.
    static std::vector<cppstring> Texts(GColumn* pColumn)
    {
        std::vector<cppstring> v;
        for (uint64_t i = 0; i < pColumn->GetNumCells(); ++i)
        {
            cppstring s;
            pColumn->GetValidCellAsText(i, &s, true);
            v.push_back(s);
        }
        return v;
    }
};
