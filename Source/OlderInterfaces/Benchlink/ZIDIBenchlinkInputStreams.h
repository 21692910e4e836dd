#pragma once

#include "Collection/ZIDIInputStream.h"
#include "Collection/ZIDIInputStreamBinaryConverter.h"

#include <memory>
#include <vector>

// The older interface's binary rows: one big-endian field per converter in list order (time last), then
// a flag byte on a serial line. With oversampling N sub-rows make one row; with single-first-row the first
// row of a collection is one sub-row alone.
class ZIDIBenchlinkBinaryInputStream : public ZIDIInputStream
{
public:
    explicit ZIDIBenchlinkBinaryInputStream(ZIDISource* pSource);
    ~ZIDIBenchlinkBinaryInputStream() override;

    void SetProbeConverters(const std::vector<ZIDISensor*>& vSensors) override;
    void SetProbeConvertersLiveOnly(const std::vector<ZIDISensor*>& vSensors, bool bLeadingVoltage);
    void AddProbeConverterForSensor(const ZIDISensor* pSensor);
    void AppendConverter(ZIDIInputStreamBinaryConverter* pConverter);
    void ClearConverters();
    void SetConvertersSecondaryFunction(uint64_t nIndex, bool bOn);
    void SetUndersampleProbeType(EProbeType eProbeType, uint64_t nN);
    void SetOversampleRate(uint64_t nN, bool bSingleFirstRow);
    void StartCollection() override;
    void Reset() override;
    uint64_t CountBlocks() override;

    uint64_t CalcRowSize() const;
    uint64_t DataSize(uint64_t nIndex) const;
    uint64_t SizeOfNextRow() const;
    uint64_t OversamplingForNextRow() const;
    virtual bool IsUSBInput() const;
    uint64_t GetRowSize() const { return m_nRowSize; }
    uint64_t NumConverters() const { return m_vConverters.size(); }
    bool IsFlagBytePresent() const { return m_bFlagBytePresent; }

protected:
    // Told after the list of converters changed.
    virtual void ConvertersChanged();

    std::vector<std::unique_ptr<ZIDIInputStreamBinaryConverter>> m_vConverters;
    uint64_t m_nRowSize = 0;
    bool m_bFlagBytePresent = true;
    uint64_t m_nOversample = 1;
    bool m_bSingleFirstRow = false;
    bool m_bFirstRowDone = true;
};

// Real time: one row per sample as the interface streams them; the time may be moved to the front.
class ZIDIBenchlinkRTBinaryInputStream : public ZIDIBenchlinkBinaryInputStream
{
public:
    using ZIDIBenchlinkBinaryInputStream::ZIDIBenchlinkBinaryInputStream;

    void ProcessNextRecord(std::vector<double>* pvRow) override;
    // Every complete row at once, the rows' vectors reused.
    uint64_t ProcessAllCompleteBlocksAsRows(std::vector<std::vector<double>>* pvRows) override;
    void ResetFilter() override;
    uint64_t FilterInput(char* pBytes, uint64_t nCount) override;
    // The row's values (the burst's means, the time the sum of the sub-rows' times) from the position
    // given; the bytes read.
    uint64_t ReadOneBinaryRow(std::vector<double>* pvRow, const unsigned char* pFrom);
    void ReadOneBinaryRow(std::vector<double>* pvRow) { ReadOneBinaryRow(pvRow, StartOfDataPointer()); }
    // Every complete row appended to one flat list, one value per converter a row; the number of rows.
    uint64_t ProcessAllCompleteBlocksAsFlatRows(std::vector<double>* pvFlat);

    void Reset() override;

    bool m_bTimeFirst = false;

protected:
    void ConvertersChanged() override;

private:
    // The common fields decoded in line; any other converter is asked.
    enum class EField : uint8_t
    {
        kConverter,
        kVolts5,
        kVolts10,
        kTime,
    };
    // One row into its slots from the position given; the bytes read.
    uint64_t DecodeRow(double* pSlots, const unsigned char* pFrom);
    double FieldValue(std::size_t nIndex, const unsigned char* p) const;

    std::vector<EField> m_vFields;
    std::vector<uint8_t> m_vFieldSizes;
    // The analog fields' volts per count and offset.
    std::vector<double> m_vScales;
    std::vector<double> m_vOffsets;
    // Every field an analog one but the time, last.
    bool m_bAnalogRow = false;
};

// Stored data: one channel's values at a time, B values to a block; over USB in 64-byte chunks whose
// padding the chunk filter removes.
class ZIDIBenchlinkNRTBinaryInputStream : public ZIDIBenchlinkBinaryInputStream
{
public:
    using ZIDIBenchlinkBinaryInputStream::ZIDIBenchlinkBinaryInputStream;

    void SetBlockSize(uint64_t nValues);
    void SetColumnIndex(uint64_t nColumn) { m_nColumnIndex = nColumn; }
    uint64_t GetColumnIndex() const { return m_nColumnIndex; }
    void Reset() override;
    void ResetFilter() override;
    uint64_t FilterInput(char* pBytes, uint64_t nCount) override;
    void ProcessNextRecord(std::vector<double>* pvRow) override;
    void ReadOneBinaryBlock(std::vector<double>* pvRow);
    bool IsTimeBlock() const;

private:
    uint64_t ColumnFieldSize() const { return DataSize(m_nColumnIndex); }

    uint64_t m_nColumnIndex = 0;
    uint64_t m_nBlockSize = 1;
    uint64_t m_nChunkLength = 0;
    uint64_t m_nPadLength = 0;
    uint64_t m_nChunkReceived = 0;
};

// Text blocks from "{" to "}".
class ZIDIBenchlinkTextInputStream : public ZIDIInputStream
{
public:
    using ZIDIInputStream::ZIDIInputStream;

    void ProcessNextRecord(std::vector<double>* pvRow) override;
    uint64_t CountBlocks() override;
    // Zero bytes go: the blocks are read as text, and binary rows still on the line after a switch to
    // text would end it early.
    uint64_t FilterInput(char* pBytes, uint64_t nCount) override;
};
