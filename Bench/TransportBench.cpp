// Serial input through a pseudo-terminal at 10^6 bytes/s for 3 s, read by the serial device and by a plain
// read() loop, both checked by the same packet parser: CPU per packet of the reading thread and packets
// lost. Then the listener's input shaping (text mode and sub-packet compaction) over 10^6 packets of 64
// bytes against memcpy of the same packets.
#include "Platform/Serial/UTermios.h"
#include "Platform/USB/QBXUSB.h"
#include "Transports/GSerialDevice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Sends numbered packets through a pseudo-terminal from a second thread, while the benchmark's own
// thread reads them by a step passed to Measure and hands the bytes to a PacketParser. An atomic
// flag tells the step that the sender has finished, and the step decides when the input is used
// up. Only the reading thread's CPU time is taken. The shaping benchmarks further down use no
// terminal: they work through packets built in memory before the timed loop.
constexpr size_t kPacket = 64;
constexpr double kBytesPerSecond = 1e6;
constexpr auto kRun = std::chrono::seconds(3);

// The number fills the first four bytes and each later byte is the low byte of number plus
// position: byte 4 of packet 300 is 304 - 256 = 48. A packet can thus be rebuilt from its number
// alone, which is how the parser checks it.
void FillPacket(uint32_t nNumber, uint8_t* pPacket)
{
    std::memcpy(pPacket, &nNumber, 4);
    for (size_t i = 4; i < kPacket; ++i)
        pPacket[i] = static_cast<uint8_t>(nNumber + i);
}

// Takes the byte stream apart into numbered packets and counts the numbers that never came.
struct PacketParser
{
    // Bytes of a packet still incomplete; fewer than 64 remain after each Take.
    std::vector<uint8_t> vPending;
    uint32_t nExpected = 0;
    uint64_t nPackets = 0;
    // Grows only when a later number arrives, so packets missing at the very end do not show here.
    // Report therefore subtracts the parsed packets from those sent.
    uint64_t nLost = 0;
    uint64_t nDamaged = 0;

    void Take(const uint8_t* pBytes, size_t nCount)
    {
        vPending.insert(vPending.end(), pBytes, pBytes + nCount);
        size_t nAt = 0;
        // Reads may end anywhere in a packet. With 100 bytes pending, one packet is taken and 36
        // bytes wait for the next call.
        for (; nAt + kPacket <= vPending.size(); nAt += kPacket)
        {
            uint32_t nNumber = 0;
            std::memcpy(&nNumber, vPending.data() + nAt, 4);
            uint8_t expected[kPacket];
            FillPacket(nNumber, expected);
            if (std::memcmp(expected, vPending.data() + nAt, kPacket) != 0)
                ++nDamaged;
            // If 5 follows 2, the expected number is 3 and two packets, 3 and 4, are added.
            if (nNumber > nExpected)
                nLost += nNumber - nExpected;
            nExpected = nNumber + 1;
            ++nPackets;
        }
        // Erased once after the loop, so the remainder moves to the front a single time however
        // many packets were taken.
        vPending.erase(vPending.begin(), vPending.begin() + static_cast<long>(nAt));
    }
};

// Counts only time the calling thread spends running; waiting for input and the sender's work stay
// out. Both readings must come from the same thread.
double ThreadCPUSeconds()
{
    timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Writes numbered packets on the master at the paced rate until the run is over; the packets sent.
uint32_t Send(int nMaster, std::atomic<bool>& bDone)
{
    const auto start = std::chrono::steady_clock::now();
    uint32_t nSent = 0;
    uint8_t packet[kPacket];
    while (std::chrono::steady_clock::now() - start < kRun)
    {
        const double fElapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // What is due follows from the clock, not from the length of the sleeps: after 0.5 s it is
        // 500000 / 64, cut to 7812 packets. A late wake-up is made good by sending several at
        // once.
        const auto nDue = static_cast<uint32_t>(fElapsed * kBytesPerSecond / kPacket);
        for (; nSent < nDue; ++nSent)
        {
            FillPacket(nSent, packet);
            size_t nDone = 0;
            // A write may take only part of a packet, so the next one goes on behind the bytes
            // already taken.
            while (nDone < kPacket)
            {
                const ssize_t n = write(nMaster, packet + nDone, kPacket - nDone);
                if (n > 0)
                    nDone += static_cast<size_t>(n);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Set after the last write, so a reader that sees it knows that no more bytes will be written.
    bDone = true;
    return nSent;
}

// Both ends of the pseudo-terminal, open for the length of one run. Raw mode is set before
// anything is sent, since the packets hold all byte values and the terminal would otherwise
// translate some or act on them as control characters.
struct SRun
{
    int nMaster = -1;
    int nSlave = -1;
    std::string sSlave;
    SRun()
    {
        char name[256] = {};
        openpty(&nMaster, &nSlave, name, nullptr, nullptr);
        sSlave = name;
        termios raw = {};
        tcgetattr(nSlave, &raw);
        cfmakeraw(&raw);
        tcsetattr(nSlave, TCSANOW, &raw);
    }
    ~SRun()
    {
        close(nSlave);
        close(nMaster);
    }
};

void Report(benchmark::State& state, const PacketParser& parser, uint32_t nSent, double fCPU)
{
    state.counters["packets"] = static_cast<double>(parser.nPackets);
    state.counters["lost"] = static_cast<double>(nSent - parser.nPackets);
    state.counters["damaged"] = static_cast<double>(parser.nDamaged);
    state.counters["cpu_us_per_packet"] =
        parser.nPackets == 0 ? 0 : 1e6 * fCPU / static_cast<double>(parser.nPackets);
}

// Runs the sender against a reading step on this thread until the step says the input is over.
template <class ReadStep> void Measure(benchmark::State& state, const SRun& run, ReadStep readStep)
{
    std::atomic<bool> bDone{false};
    uint32_t nSent = 0;
    std::thread sender([&] { nSent = Send(run.nMaster, bDone); });
    PacketParser parser;
    std::vector<uint8_t> vBuffer(4096);
    const double fStart = ThreadCPUSeconds();
    // The flag is loaded before the step looks for input. If it is true, everything had been
    // written by then, so finding nothing afterwards means the end and not a pause.
    while (readStep(vBuffer, parser, bDone.load()))
    {
    }
    const double fCPU = ThreadCPUSeconds() - fStart;
    // The join comes before Report because nSent gets its value on the sender's thread.
    sender.join();
    Report(state, parser, nSent, fCPU);
}

void BM_SerialDevice(benchmark::State& state)
{
    for (auto _ : state)
    {
        SRun run;
        GPortRef port(kPortTypeSerial, L"bench", L"bench", 0, 0, nullptr, 0);
        GSerialDevice device(kStdObjectTypeNone, nullptr, &port);
        device.AttachPort(UTermios_MakePort(run.sSlave.c_str()));
        device.m_nReadTimeoutMs = 2;
        device.Open(nullptr);
        Measure(state, run,
                [&](std::vector<uint8_t>& vBuffer, PacketParser& parser, bool bDone)
                {
                    // Both conditions are needed: the input also runs empty between the sender's
                    // bursts.
                    if (bDone && device.BytesAvailable() == 0)
                        return false;
                    // Goes in as the number of bytes wanted, 16 packets' worth, and is used
                    // afterwards as the number received.
                    uint64_t nCount = 1024;
                    device.Read(vBuffer.data(), &nCount, vBuffer.size());
                    parser.Take(vBuffer.data(), nCount);
                    return true;
                });
        device.Close();
    }
}

void BM_PlainRead(benchmark::State& state)
{
    for (auto _ : state)
    {
        SRun run;
        const int nFD = open(run.sSlave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        Measure(state, run,
                [&](std::vector<uint8_t>& vBuffer, PacketParser& parser, bool bDone)
                {
                    pollfd p = {nFD, POLLIN, 0};
                    // After 10 ms without input the loop goes on only if the sender was still at
                    // work when the step began.
                    if (poll(&p, 1, 10) <= 0)
                        return !bDone;
                    const ssize_t n = read(nFD, vBuffer.data(), vBuffer.size());
                    if (n > 0)
                        parser.Take(vBuffer.data(), static_cast<size_t>(n));
                    return true;
                });
        close(nFD);
    }
}

// One iteration is a whole run of three seconds. Real time is reported because the reading thread
// spends much of it waiting.
BENCHMARK(BM_SerialDevice)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr size_t kShapedPackets = 1000000;

// Packets of four 16-byte sub-packets with 5 data bytes each, one in eight of them null; text packets end
// in a run of zeros.
std::vector<uint8_t> MakePackets(bool bText)
{
    std::vector<uint8_t> v(kShapedPackets * kPacket, 0);
    for (size_t p = 0; p < kShapedPackets; ++p)
        for (size_t i = 0; i < kPacket; ++i)
        {
            // Sub-packets are numbered through all packets and every eighth is null: number 0 in
            // packet 0, number 8 in packet 2, so each even packet starts with a null one.
            const bool bNull = !bText && ((p * 4 + i / 16) % 8 == 0);
            // The text is 20 to 49 bytes long, depending on the packet; packet 0 has 20 bytes of
            // text and 44 zeros.
            const bool bTail = bText && i >= 20 + p % 30;
            // Data bytes run from 1 to 250 and are never zero, so zeros occur only in null
            // sub-packets and tails.
            v[p * kPacket + i] = bNull || bTail ? 0 : static_cast<uint8_t>(1 + (p + i) % 250);
        }
    return v;
}

void BM_ShapeTextMode(benchmark::State& state)
{
    const std::vector<uint8_t> vPackets = MakePackets(true);
    uint64_t nKept = 0;
    for (auto _ : state)
        for (size_t p = 0; p < kShapedPackets; ++p)
            nKept += QBX_ShapeTextInput(vPackets.data() + p * kPacket, kPacket);
    benchmark::DoNotOptimize(nKept);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapedPackets));
}

void BM_ShapeSubPackets(benchmark::State& state)
{
    const std::vector<uint8_t> vPackets = MakePackets(false);
    uint8_t packet[kPacket];
    uint64_t nKept = 0;
    for (auto _ : state)
        for (size_t p = 0; p < kShapedPackets; ++p)
        {
            // The compaction is given a writable packet, so it works on a copy and each pass
            // starts from the same input. The copy is part of the time; BM_ShapeMemcpy shows its
            // share.
            std::memcpy(packet, vPackets.data() + p * kPacket, kPacket);
            nKept += QBX_CompactSubPackets(packet, kPacket, 16, 5);
        }
    benchmark::DoNotOptimize(nKept);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapedPackets));
}

void BM_ShapeMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t> vPackets = MakePackets(false);
    uint8_t packet[kPacket];
    for (auto _ : state)
        for (size_t p = 0; p < kShapedPackets; ++p)
        {
            std::memcpy(packet, vPackets.data() + p * kPacket, kPacket);
            // Inside the loop, so that each copy counts as used; otherwise all but the last could
            // be left out.
            benchmark::DoNotOptimize(packet);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShapedPackets));
}

BENCHMARK(BM_ShapeTextMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeSubPackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeMemcpy)->Unit(benchmark::kMillisecond);
} // namespace
