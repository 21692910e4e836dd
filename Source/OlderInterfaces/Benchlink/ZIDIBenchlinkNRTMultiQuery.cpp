/*
 * Polls a source for the columns of a stored collection and gathers them in the caller's matrix.
 * The multi-query owns the stream and the single-column query that works on it, and each finished
 * column triggers the request for the next. Nothing runs by itself: DataReady must be called
 * repeatedly, since it reads bytes, stores columns, notices stalls and sends retries. The matrix
 * is kept by pointer and has to outlive the fetch.
 */
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkNRTMultiQuery.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"

void ZIDIBenchlinkNRTQuery::RequestData(uint64_t nColumn, uint64_t nPoints)
{
    m_bRequested = true;
    m_nColumn = nColumn;
    m_nPoints = nPoints;
    if (auto* pStored = dynamic_cast<ZIDIBenchlinkNRTBinaryInputStream*>(m_pStream))
    {
        // The column comes first, because the sizes of chunk and block both derive from its field.
        // A text stream has no such sizes, so for it only the command goes out.
        pStored->SetColumnIndex(nColumn);
        pStored->ResetFilter();
        pStored->SetBlockSize(nPoints);
    }
    m_pStream->SendCommand(Benchlink::k_sGetDataCmd);
}

bool ZIDIBenchlinkNRTQuery::DataReady()
{
    m_pStream->AppendAvailableBytes();
    return m_pStream->AvailableBlocks() != 0;
}

bool ZIDIBenchlinkNRTQuery::GetData(std::vector<double>* pvValues)
{
    m_pStream->AppendAvailableBytes();
    if (m_pStream->AvailableBlocks() == 0)
        return false;
    m_pStream->ProcessNextRecord(pvValues);
    // A block of another size has been consumed by now, so the column can only be had by a new
    // request.
    return pvValues->size() == m_nPoints;
}

ZIDIBenchlinkNRTMultiQuery::ZIDIBenchlinkNRTMultiQuery(ZIDISource* pSource, bool bBinary,
                                                       const std::vector<ZIDISensor*>& vInputSensors)
    : m_pSource(pSource), m_bBinary(bBinary)
{
    if (bBinary)
    {
        auto pStream = std::make_unique<ZIDIBenchlinkNRTBinaryInputStream>(pSource);
        // Only this source's input sensors: the columns asked for are this source's.
        for (ZIDISensor* pSensor : vInputSensors)
            pStream->AddProbeConverterForSensor(pSensor);
        m_pStream = std::move(pStream);
    }
    else
        m_pStream = std::make_unique<ZIDIBenchlinkTextInputStream>(pSource);
    m_pQuery = std::make_unique<ZIDIBenchlinkNRTQuery>(m_pStream.get());
}

ZIDIBenchlinkNRTMultiQuery::~ZIDIBenchlinkNRTMultiQuery() = default;

void ZIDIBenchlinkNRTMultiQuery::RequestData(bool bRotate, uint64_t nColumns, uint64_t nPoints,
                                             std::vector<std::vector<double>>* pvMatrix)
{
    m_bRotate = bRotate;
    m_nColumns = nColumns;
    m_nPoints = nPoints;
    m_pvMatrix = pvMatrix;
    m_pvMatrix->assign(nColumns, std::vector<double>());
    m_nReceived = 0;
    m_nRetries = 0;
    m_bFailed = false;
    m_pStream->StartCollection();
    if (nColumns != 0)
        RequestNextColumn();
}

void ZIDIBenchlinkNRTMultiQuery::RequestNextColumn()
{
    if (!GUtils::AssertPreamble(m_nReceived < m_nColumns, __FILE__, __func__, __LINE__,
                                L"Every column is in"))
        return;
    m_pQuery->RequestData(m_nReceived, m_nPoints);
}

bool ZIDIBenchlinkNRTMultiQuery::RetryColumn()
{
    // Counted before the test, so with a limit of 3 a column is requested at most four times:
    // once, then three retries.
    if (++m_nRetries > kMaxColumnRetries)
    {
        GUtils::Trace(L"A stored column kept coming wrong", __FILE__, __func__, __LINE__);
        m_bFailed = true;
        if (m_pSource != nullptr)
            m_pSource->HandleTroubleCommunicating();
        return false;
    }
    m_pStream->Reset();
    m_nLastLength = 0;
    m_nLastProgressMs = GTimeUtils::OSGetTimeStamp();
    RequestNextColumn();
    return true;
}

bool ZIDIBenchlinkNRTMultiQuery::DataReady()
{
    while (!m_bFailed && m_pvMatrix != nullptr && m_nReceived < m_nColumns)
    {
        if (!m_pQuery->DataReady())
        {
            // Bytes of the column that stopped short of its block: it is asked for again.
            const int64_t nNow = GTimeUtils::OSGetTimeStamp();
            // Any change of length restarts the stall clock, and 0 marks a new column. While no
            // byte has come there is no retry, so a silent source is left to the caller's own time
            // limit.
            if (m_pStream->GetLength() != m_nLastLength || m_nLastProgressMs == 0)
            {
                m_nLastLength = m_pStream->GetLength();
                m_nLastProgressMs = nNow;
            }
            else if (m_nLastLength != 0 && nNow - m_nLastProgressMs > kStalledColumnMs && RetryColumn())
                continue;
            break;
        }
        uint64_t nTarget = m_nReceived;
        // Rotation moves each column one place up and the last to the front: of three, the
        // received 0, 1 and 2 land in 1, 2 and 0.
        if (m_bRotate)
            nTarget = m_nReceived + 1 < m_nColumns ? m_nReceived + 1 : 0;
        std::vector<double>& vColumn = (*m_pvMatrix)[nTarget];
        if (m_pQuery->GetData(&vColumn))
        {
            ++m_nReceived;
            m_nRetries = 0;
            m_nLastLength = 0;
            m_nLastProgressMs = 0;
            if (m_nReceived < m_nColumns)
                RequestNextColumn();
            continue;
        }
        // The block came with another count.
        vColumn.clear();
        if (!RetryColumn())
            break;
    }
    // A request for no columns does not report ready.
    return m_nColumns != 0 && m_nReceived >= m_nColumns;
}

bool ZIDIBenchlinkNRTMultiQuery::SomeDataReady()
{
    DataReady();
    return m_nReceived >= 1;
}

bool ZIDIBenchlinkNRTMultiQuery::WaitForDataReady(double fSeconds)
{
    const int64_t nEnd = GTimeUtils::OSGetTimeStamp() + static_cast<int64_t>(fSeconds * 1000);
    while (!DataReady() && !m_bFailed && GTimeUtils::OSGetTimeStamp() < nEnd)
        GUtils::OSSleep(1);
    // One more poll picks up what arrived during the last sleep.
    return DataReady();
}

ZIDIBenchlinkNRTBinaryInputStream* ZIDIBenchlinkNRTMultiQuery::GetBinaryInputStream() const
{
    GUtils::AssertPreamble(m_bBinary, __FILE__, __func__, __LINE__, L"Not a binary query");
    return m_bBinary ? static_cast<ZIDIBenchlinkNRTBinaryInputStream*>(m_pStream.get()) : nullptr;
}
