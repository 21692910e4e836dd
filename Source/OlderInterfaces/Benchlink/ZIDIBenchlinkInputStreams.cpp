/*
 * Turns the bytes an older interface sends into rows of numbers, with three kinds of stream over
 * one base buffer. The base binary class holds a list of field converters and derives the row size
 * from it, which decides how many complete rows the buffered bytes make. The real-time stream
 * decodes whole rows, with inline paths for the common fields; the stored-data stream decodes
 * blocks of one column and strips chunk padding; the text stream leaves parsing to the Benchlink
 * helpers. The row size is cached, so a change of fields, oversampling or block size reaches it
 * through Reset.
 */
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"

#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace
{
// Outputs take no field in a row, so SetProbeConverters and SetProbeConvertersLiveOnly both skip
// them.
bool IsDigitalOutput(EProbeType eProbe)
{
    return eProbe == kProbeTypeHeatPulser || eProbe == kProbeTypeDigitalOut;
}
} // namespace

ZIDIBenchlinkBinaryInputStream::ZIDIBenchlinkBinaryInputStream(ZIDISource* pSource) : ZIDIInputStream(pSource)
{
    // A constructor does not dispatch to a derived class, so a derived Reset has to run later,
    // before that class's own tables or sizes are used.
    ZIDIBenchlinkBinaryInputStream::Reset();
}

ZIDIBenchlinkBinaryInputStream::~ZIDIBenchlinkBinaryInputStream() = default;

// Builds one field per usable sensor in list order, then the time. Null entries and outputs are
// skipped, so a field's index can be lower than the sensor's position: with an output in second
// place, the third sensor gets index 1.
void ZIDIBenchlinkBinaryInputStream::SetProbeConverters(const std::vector<ZIDISensor*>& vSensors)
{
    m_vConverters.clear();
    for (const ZIDISensor* pSensor : vSensors)
        if (pSensor != nullptr && !IsDigitalOutput(pSensor->m_SensorRecord.ProbeType))
            AppendConverter(MakeInputStreamBinaryConverter(pSensor->m_SensorRecord.ProbeType));
    AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
    Reset();
}

void ZIDIBenchlinkBinaryInputStream::SetProbeConvertersLiveOnly(const std::vector<ZIDISensor*>& vSensors,
                                                                bool bLeadingVoltage)
{
    m_vConverters.clear();
    // This voltage takes index 0 and moves every sensor's field one place up.
    if (bLeadingVoltage)
        AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
    for (const ZIDISensor* pSensor : vSensors)
    {
        if (pSensor == nullptr)
            continue;
        const EProbeType eProbe = pSensor->m_SensorRecord.ProbeType;
        if (Benchlink::ProbeTypeReturnsLiveData(eProbe) && !IsDigitalOutput(eProbe))
            AppendConverter(MakeInputStreamBinaryConverter(eProbe));
    }
    AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
    Reset();
}

// Unlike the two list builders, this adds no time field and does not filter outputs.
void ZIDIBenchlinkBinaryInputStream::AddProbeConverterForSensor(const ZIDISensor* pSensor)
{
    if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor"))
        return;
    AppendConverter(MakeInputStreamBinaryConverter(pSensor->m_SensorRecord.ProbeType));
    Reset();
}

// Takes ownership of the raw pointer. A null one is dropped, though the hook still runs. The row
// size is not touched here, so the caller finishes with Reset.
void ZIDIBenchlinkBinaryInputStream::AppendConverter(ZIDIInputStreamBinaryConverter* pConverter)
{
    if (pConverter != nullptr)
        m_vConverters.emplace_back(pConverter);
    ConvertersChanged();
}

void ZIDIBenchlinkBinaryInputStream::ClearConverters()
{
    // Leaves a row size of 1 on a serial line, the flag byte alone, and 0 over USB. CountBlocks
    // can then still find blocks on a serial line, which is why the real-time readers test for an
    // empty list themselves.
    m_vConverters.clear();
    Reset();
}

void ZIDIBenchlinkBinaryInputStream::ConvertersChanged()
{
}

void ZIDIBenchlinkBinaryInputStream::SetConvertersSecondaryFunction(uint64_t nIndex, bool bOn)
{
    if (nIndex < m_vConverters.size())
        m_vConverters[nIndex]->SetSecondaryConversion(bOn);
    ResetFilter();
}

void ZIDIBenchlinkBinaryInputStream::SetUndersampleProbeType(EProbeType eProbeType, uint64_t nN)
{
    // Each match is wrapped in place: the old converter is released to the wrapper, which takes
    // over its slot, so the field's index stays the same.
    for (auto& pConverter : m_vConverters)
        if (pConverter->ProbeType() == eProbeType)
            pConverter =
                std::make_unique<ZIDIInputStreamBinaryConverterUndersample>(pConverter.release(), nN);
    ConvertersChanged();
}

void ZIDIBenchlinkBinaryInputStream::SetOversampleRate(uint64_t nN, bool bSingleFirstRow)
{
    // A rate of 0 counts as 1. A single first row has a meaning only above 1 and is switched off
    // otherwise.
    m_nOversample = std::max<uint64_t>(nN, 1);
    m_bSingleFirstRow = nN > 1 && bSingleFirstRow;
    Reset();
}

void ZIDIBenchlinkBinaryInputStream::StartCollection()
{
    for (auto& pConverter : m_vConverters)
        pConverter->StartCollection();
    // Arms the short first row. Reset does not touch this flag, so a Reset within a collection
    // does not bring the short row back.
    m_bFirstRowDone = !m_bSingleFirstRow;
    Reset();
    ResetFilter();
}

void ZIDIBenchlinkBinaryInputStream::Reset()
{
    ZIDIInputStream::Reset();
    // Must precede CalcRowSize, which counts the flag byte from this member.
    m_bFlagBytePresent = !IsUSBInput();
    m_nRowSize = CalcRowSize();
}

bool ZIDIBenchlinkBinaryInputStream::IsUSBInput() const
{
    return m_pSource != nullptr &&
           dynamic_cast<const GUSBBenchlinkDevice*>(m_pSource->GetDevice()) != nullptr;
}

uint64_t ZIDIBenchlinkBinaryInputStream::CalcRowSize() const
{
    // Two 2-byte fields, a 4-byte time and the flag byte make 9.
    uint64_t n = m_bFlagBytePresent ? 1 : 0;
    for (const auto& pConverter : m_vConverters)
        n += pConverter->SizeInBytes();
    return n;
}

uint64_t ZIDIBenchlinkBinaryInputStream::DataSize(uint64_t nIndex) const
{
    if (!GUtils::AssertPreamble(nIndex < m_vConverters.size(), __FILE__, __func__, __LINE__,
                                L"No converter at the index"))
        return 0;
    return m_vConverters[nIndex]->SizeInBytes();
}

uint64_t ZIDIBenchlinkBinaryInputStream::OversamplingForNextRow() const
{
    // The short row lasts until a reader sets m_bFirstRowDone, so a row's size has to be asked for
    // before the row is decoded.
    return m_bSingleFirstRow && !m_bFirstRowDone ? 1 : m_nOversample;
}

uint64_t ZIDIBenchlinkBinaryInputStream::SizeOfNextRow() const
{
    return m_nRowSize * OversamplingForNextRow();
}

uint64_t ZIDIBenchlinkBinaryInputStream::CountBlocks()
{
    const uint64_t nFull = m_nRowSize * m_nOversample;
    if (m_nRowSize == 0 || nFull == 0)
        return 0;
    // The first row is one sub-row, the rest are full bursts. With a row size of 9, a rate of 4
    // and 50 bytes there are 1 + (50 - 9) / 36 = 2 rows, where plain division by 36 would find 1.
    if (m_bSingleFirstRow && !m_bFirstRowDone)
        return m_nLength >= m_nRowSize ? 1 + (m_nLength - m_nRowSize) / nFull : 0;
    return m_nLength / nFull;
}

// -- Real time.

void ZIDIBenchlinkRTBinaryInputStream::Reset()
{
    ZIDIBenchlinkBinaryInputStream::Reset();
    ConvertersChanged();
}

void ZIDIBenchlinkRTBinaryInputStream::ConvertersChanged()
{
    // These tables run parallel to m_vConverters, so they are rebuilt as a whole when the list
    // changes.
    m_vFields.clear();
    m_vFieldSizes.clear();
    m_vScales.clear();
    m_vOffsets.clear();
    for (const auto& pConverter : m_vConverters)
    {
        const ZIDIInputStreamBinaryConverter& converter = *pConverter;
        // typeid compares the exact class. A converter wrapped for undersampling no longer matches
        // and is asked through GetValueFromPtr, so the wrapper is not bypassed.
        const std::type_info& type = typeid(converter);
        EField eField = EField::kConverter;
        if (type == typeid(ZIDIInputStreamBinaryConverterTwoBytesToVoltage))
            eField = EField::kVolts5;
        else if (type == typeid(ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage))
            eField = EField::kVolts10;
        else if (type == typeid(ZIDIInputStreamBinaryConverterFourBytesToTime))
            eField = EField::kTime;
        m_vFields.push_back(eField);
        m_vFieldSizes.push_back(static_cast<uint8_t>(pConverter->SizeInBytes()));
        // Entries of fields that are not analog go unread: DecodeRow uses these two tables only
        // when m_bAnalogRow holds, and not for the time.
        m_vScales.push_back(eField == EField::kVolts10 ? 0.004884004884004884 : 0.001221001221001221);
        m_vOffsets.push_back(eField == EField::kVolts10 ? -10.0 : 0.0);
    }
    m_bAnalogRow = !m_vFields.empty() && m_vFields.back() == EField::kTime &&
                   std::all_of(m_vFields.begin(), m_vFields.end() - 1,
                               [](EField e) { return e == EField::kVolts5 || e == EField::kVolts10; });
}

inline double ZIDIBenchlinkRTBinaryInputStream::FieldValue(std::size_t nIndex, const unsigned char* p) const
{
    switch (m_vFields[nIndex])
    {
    case EField::kVolts5:
        // The count is the upper twelve bits of a big-endian pair: bytes 0x80 0x00 give 0x8000 >>
        // 4 = 2048, about 2.5 volts, and the largest count, 4095, gives 5.
        return static_cast<double>(((p[0] << 8) | p[1]) >> 4) * 0.001221001221001221;
    case EField::kVolts10:
        // The same count on a scale from -10 to 10: 0 gives -10 and 4095 gives 10.
        return static_cast<double>(((p[0] << 8) | p[1]) >> 4) * 0.004884004884004884 - 10.0;
    case EField::kTime:
        // The shifted bytes are widened to unsigned first, as a top byte of 0x80 or more would run
        // into the sign bit of an int. The result is signed ten-thousandths: 00 00 27 10 is 10000,
        // so 1.0.
        return static_cast<double>(static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) |
                                                        (static_cast<uint32_t>(p[1]) << 16) |
                                                        (static_cast<uint32_t>(p[2]) << 8) | p[3])) /
               10000.0;
    case EField::kConverter:
        break;
    }
    return m_vConverters[nIndex]->GetValueFromPtr(p);
}

uint64_t ZIDIBenchlinkRTBinaryInputStream::DecodeRow(double* pSlots, const unsigned char* pFrom)
{
    // At least one converter is needed, since the last index is nConverters - 1; the callers test
    // for that. The bytes at pFrom must cover SizeOfNextRow, which is not tested here.
    const std::size_t nConverters = m_vConverters.size();
    const uint64_t nSubRows = OversamplingForNextRow();
    const unsigned char* p = pFrom;
    // With the time moved to the front every other value moves one place up.
    const std::size_t nShift = m_bTimeFirst ? 1 : 0;
    // Only the last converter's value moves. Fields A, B and time fill the slots as A, B, time, or
    // with the time first as time, A, B.
    const std::size_t nTimeSlot = m_bTimeFirst ? 0 : nConverters - 1;
    if (nSubRows == 1 && m_bAnalogRow)
    {
        // Analog fields and the time: the common row, decoded without asking each field its kind.
        for (std::size_t i = 0; i + 1 < nConverters; ++i, p += 2)
            pSlots[i + nShift] =
                static_cast<double>(((p[0] << 8) | p[1]) >> 4) * m_vScales[i] + m_vOffsets[i];
        pSlots[nTimeSlot] = static_cast<double>(static_cast<int32_t>(
                                (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                                (static_cast<uint32_t>(p[2]) << 8) | p[3])) /
                            10000.0;
        p += 4;
        if (m_bFlagBytePresent)
            ++p;
    }
    else if (nSubRows == 1)
    {
        // One sub-row: each value goes straight to its place.
        for (std::size_t i = 0; i + 1 < nConverters; ++i)
        {
            pSlots[i + nShift] = FieldValue(i, p);
            p += m_vFieldSizes[i];
        }
        pSlots[nTimeSlot] = FieldValue(nConverters - 1, p);
        p += m_vFieldSizes[nConverters - 1];
        if (m_bFlagBytePresent)
            ++p;
    }
    else
    {
        std::fill(pSlots, pSlots + nConverters, 0.0);
        for (uint64_t n = 0; n < nSubRows; ++n)
        {
            if (m_bAnalogRow)
                for (std::size_t i = 0; i + 1 < nConverters; ++i, p += 2)
                    pSlots[i + nShift] +=
                        static_cast<double>(((p[0] << 8) | p[1]) >> 4) * m_vScales[i] + m_vOffsets[i];
            else
                for (std::size_t i = 0; i + 1 < nConverters; ++i)
                {
                    pSlots[i + nShift] += FieldValue(i, p);
                    p += m_vFieldSizes[i];
                }
            pSlots[nTimeSlot] += FieldValue(nConverters - 1, p);
            p += m_vFieldSizes[nConverters - 1];
            // Every sub-row carries its own flag byte; without this step the next sub-row would
            // start on it.
            if (m_bFlagBytePresent)
                ++p;
        }
        // The burst's means; its time is the sum of the sub-rows' times.
        for (std::size_t i = 0; i + 1 < nConverters; ++i)
            pSlots[i + nShift] /= static_cast<double>(nSubRows);
    }
    m_bFirstRowDone = true;
    return static_cast<uint64_t>(p - pFrom);
}

uint64_t ZIDIBenchlinkRTBinaryInputStream::ReadOneBinaryRow(std::vector<double>* pvRow,
                                                            const unsigned char* pFrom)
{
    pvRow->assign(m_vConverters.size(), 0.0);
    return m_vConverters.empty() ? 0 : DecodeRow(pvRow->data(), pFrom);
}

uint64_t ZIDIBenchlinkRTBinaryInputStream::ProcessAllCompleteBlocksAsFlatRows(std::vector<double>* pvFlat)
{
    const std::size_t nWidth = m_vConverters.size();
    // Counted before any decoding, because the first DecodeRow sets m_bFirstRowDone, on which
    // CountBlocks depends.
    const uint64_t nBlocks = nWidth == 0 ? 0 : AvailableBlocks();
    if (nBlocks == 0)
        return 0;
    const std::size_t nOld = pvFlat->size();
    pvFlat->resize(nOld + nBlocks * nWidth);
    // Taken after the resize, which may move the list's storage. Rows already in the list stay in
    // front.
    double* pOut = pvFlat->data() + nOld;
    const unsigned char* p = StartOfDataPointer();
    for (uint64_t i = 0; i < nBlocks; ++i, pOut += nWidth)
        p += DecodeRow(pOut, p);
    SetStartOfDataPointer(p, nBlocks);
    return nBlocks;
}

void ZIDIBenchlinkRTBinaryInputStream::ProcessNextRecord(std::vector<double>* pvRow)
{
    if (AvailableBlocks() == 0 || m_vConverters.empty())
    {
        pvRow->clear();
        return;
    }
    const uint64_t nSize = ReadOneBinaryRow(pvRow, StartOfDataPointer());
    SetStartOfDataPointer(StartOfDataPointer() + nSize, 1);
}

uint64_t
ZIDIBenchlinkRTBinaryInputStream::ProcessAllCompleteBlocksAsRows(std::vector<std::vector<double>>* pvRows)
{
    if (pvRows == nullptr)
        return 0;
    // Without a block the outer list ends empty, so rows of an earlier call do not linger.
    const uint64_t nBlocks = m_vConverters.empty() ? 0 : AvailableBlocks();
    // The rows' vectors are reused from one call to the next.
    if (pvRows->size() > nBlocks)
        pvRows->resize(nBlocks);
    else
        while (pvRows->size() < nBlocks)
            pvRows->emplace_back();
    const unsigned char* p = StartOfDataPointer();
    for (uint64_t i = 0; i < nBlocks; ++i)
        p += ReadOneBinaryRow(&(*pvRows)[i], p);
    if (nBlocks != 0)
        SetStartOfDataPointer(p, nBlocks);
    return nBlocks;
}

void ZIDIBenchlinkRTBinaryInputStream::ResetFilter()
{
    if (m_bChunkFilter)
        GUtils::AssertPreamble(m_pSource != nullptr && m_pSource->GetDevice() != nullptr, __FILE__, __func__,
                               __LINE__, L"A chunk filter without a device");
}

uint64_t ZIDIBenchlinkRTBinaryInputStream::FilterInput(char*, uint64_t nCount)
{
    return nCount;
}

// -- Stored data.

void ZIDIBenchlinkNRTBinaryInputStream::SetBlockSize(uint64_t nValues)
{
    m_nBlockSize = nValues;
    // Reset turns the new count into the block's size and ResetFilter into the chunk's. Both read
    // the column index, so that has to be set first.
    Reset();
    ResetFilter();
}

void ZIDIBenchlinkNRTBinaryInputStream::Reset()
{
    ZIDIBenchlinkBinaryInputStream::Reset();
    const uint64_t nField = m_nColumnIndex < m_vConverters.size() ? ColumnFieldSize() : 0;
    // Replaces the whole-row size from the base: 100 values of a 2-byte field and a flag byte make
    // 201.
    m_nRowSize = m_nBlockSize * nField + (m_bFlagBytePresent ? 1 : 0);
}

void ZIDIBenchlinkNRTBinaryInputStream::ResetFilter()
{
    m_nChunkLength = 0;
    m_nPadLength = 0;
    m_nChunkReceived = 0;
    if (!m_bChunkFilter || m_nColumnIndex >= m_vConverters.size())
        return;
    const uint64_t nData = m_nBlockSize * ColumnFieldSize();
    // Rounds up to a multiple of 64: 200 data bytes give a chunk of 256 with 56 of padding, while
    // 128 need none and the filter then passes everything.
    m_nChunkLength = (nData + 63) / 64 * 64;
    m_nPadLength = m_nChunkLength - nData;
}

uint64_t ZIDIBenchlinkNRTBinaryInputStream::FilterInput(char* pBytes, uint64_t nCount)
{
    if (!m_bChunkFilter || m_nChunkLength == 0 || m_nPadLength == 0)
        return nCount;
    // m_nChunkReceived carries the position over to the next call, as a chunk can be split between
    // reads. With 200 data bytes and 56 of padding, a read of 230 keeps 200 and skips 30; the next
    // read first skips 26.
    const uint64_t nData = m_nChunkLength - m_nPadLength;
    uint64_t nKept = 0;
    for (uint64_t nRead = 0; nRead < nCount;)
    {
        // Data bytes of the current chunk first, then its padding.
        if (m_nChunkReceived < nData)
        {
            const uint64_t nTake = std::min(nData - m_nChunkReceived, nCount - nRead);
            // The ranges can overlap when kept bytes close up over removed padding, hence memmove.
            std::memmove(pBytes + nKept, pBytes + nRead, nTake);
            nKept += nTake;
            nRead += nTake;
            m_nChunkReceived += nTake;
        }
        else
        {
            const uint64_t nSkip = std::min(m_nChunkLength - m_nChunkReceived, nCount - nRead);
            nRead += nSkip;
            m_nChunkReceived += nSkip;
        }
        if (m_nChunkReceived == m_nChunkLength)
            m_nChunkReceived = 0;
    }
    return nKept;
}

bool ZIDIBenchlinkNRTBinaryInputStream::IsTimeBlock() const
{
    return m_nColumnIndex < m_vConverters.size() &&
           m_vConverters[m_nColumnIndex]->ProbeType() == kProbeTypeTime;
}

void ZIDIBenchlinkNRTBinaryInputStream::ReadOneBinaryBlock(std::vector<double>* pvRow)
{
    // Decodes without moving past the block; ProcessNextRecord does that. In a burst a time is the
    // sum of its sub-values and other probes give the mean: 1, 2 and 3 become 6 or 2.
    pvRow->clear();
    if (!GUtils::AssertPreamble(m_nLength >= m_nRowSize && m_nColumnIndex < m_vConverters.size(), __FILE__,
                                __func__, __LINE__, L"Less than a block"))
        return;
    ZIDIInputStreamBinaryConverter& converter = *m_vConverters[m_nColumnIndex];
    const uint64_t nField = converter.SizeInBytes();
    const uint64_t nSubRows = OversamplingForNextRow();
    const bool bTime = IsTimeBlock();
    pvRow->resize(m_nBlockSize);
    const unsigned char* p = StartOfDataPointer();
    for (uint64_t i = 0; i < m_nBlockSize; ++i)
    {
        double fSum = 0.0;
        for (uint64_t n = 0; n < nSubRows; ++n, p += nField)
            fSum += converter.GetValueFromPtr(p);
        (*pvRow)[i] = bTime ? fSum : fSum / static_cast<double>(nSubRows);
    }
    m_bFirstRowDone = true;
}

void ZIDIBenchlinkNRTBinaryInputStream::ProcessNextRecord(std::vector<double>* pvRow)
{
    if (AvailableBlocks() == 0)
    {
        pvRow->clear();
        return;
    }
    // Taken before the read, which marks the first row done: at a rate of 4, a short first block
    // would afterwards be measured as four.
    const uint64_t nSize = SizeOfNextRow();
    ReadOneBinaryBlock(pvRow);
    SetStartOfDataPointer(StartOfDataPointer() + nSize, 1);
}

// -- Text.

uint64_t ZIDIBenchlinkTextInputStream::CountBlocks()
{
    return Benchlink::CountFullBlocksAvailable(reinterpret_cast<const char*>(StartOfDataPointer()));
}

uint64_t ZIDIBenchlinkTextInputStream::FilterInput(char* pBytes, uint64_t nCount)
{
    char* pEnd = std::remove(pBytes, pBytes + nCount, '\0');
    return static_cast<uint64_t>(pEnd - pBytes);
}

void ZIDIBenchlinkTextInputStream::ProcessNextRecord(std::vector<double>* pvRow)
{
    pvRow->clear();
    if (AvailableBlocks() == 0)
        return;
    const char* pStart = reinterpret_cast<const char*>(StartOfDataPointer());
    Benchlink::ParseOneFullTextBlock(pStart, pvRow);
    // An empty block yields nothing and is dropped like any other, so that it is never parsed again.
    const char* pNext = Benchlink::FindStartOfBlock(Benchlink::FindFullBlockEnd(pStart) + 1);
    // With no further block start there is no position to move to, so the stream is reset instead.
    if (pNext != nullptr)
        SetStartOfDataPointer(reinterpret_cast<const unsigned char*>(pNext), 1);
    else
        ZIDIInputStream::Reset();
}
