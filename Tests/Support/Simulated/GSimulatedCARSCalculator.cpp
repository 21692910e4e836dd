/*
 * Plays a calculator on the far end of a fake USB pipe, with Receive registered as the backend's
 * responder. A transfer is a four-byte size, a type byte and data; in types 3 and 4 the data is a
 * piece of a longer packet with its own size and a two-byte command. Receive joins the pieces,
 * acknowledges each and passes the whole to OnPacket, whose replies QueuePacket cuts into
 * fragments. One fragment is out at a time, and each acknowledgement lets SendNextFragment send
 * the next.
 */
#include "Support/Simulated/GSimulatedCARSCalculator.h"

#include "Support/Simulated/GFakeUSBBackend.h"

#include <algorithm>

namespace
{
constexpr uint8_t kReadPipe = 1;

void PutLong(GSimulatedCARSCalculator::Bytes* p, uint32_t n)
{
    // High byte first: 3000 goes out as 00 00 0B B8.
    p->insert(p->end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8),
                         static_cast<uint8_t>(n)});
}

void PutShort(GSimulatedCARSCalculator::Bytes* p, uint16_t n)
{
    p->insert(p->end(), {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
}

void PutName(GSimulatedCARSCalculator::Bytes* p, const std::string& s)
{
    // One length byte, the characters and a closing zero: "main" becomes 4, m, a, i, n, 0. An
    // empty name is the zero alone.
    if (!s.empty())
    {
        p->push_back(static_cast<uint8_t>(s.size()));
        p->insert(p->end(), s.begin(), s.end());
    }
    p->push_back(0);
}

uint16_t GetShort(const uint8_t* b)
{
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

// A name from its length-prefixed segments; the position moves past its zero byte.
std::string TakeName(const GSimulatedCARSCalculator::Bytes& v, size_t* p)
{
    std::string s;
    // Segments are joined with a backslash, so 1, a, 2, b, c, 0 reads as a\bc. A length that runs
    // past the packet is cut to the bytes present, and a position already past the end gives an
    // empty name.
    while (*p < v.size() && v[*p] != 0)
    {
        const size_t n = v[*p];
        if (!s.empty())
            s += '\\';
        s.append(v.begin() + static_cast<std::ptrdiff_t>(*p + 1),
                 v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), *p + 1 + n)));
        *p += 1 + n;
    }
    ++*p;
    return s;
}
} // namespace

GSimulatedCARSCalculator::GSimulatedCARSCalculator(GFakeUSBBackend* pBackend, uint32_t nLocation,
                                                   uint32_t nAttribute1, const std::string& sName,
                                                   uint32_t nFragmentSize)
    : m_pBackend(pBackend), m_nLocation(nLocation), m_nAttribute1(nAttribute1), m_sName(sName),
      m_nFragmentSize(nFragmentSize)
{
    m_pBackend->SetResponder(m_nLocation, [this](const std::string& sBytes) { Receive(sBytes); });
}

GSimulatedCARSCalculator::~GSimulatedCARSCalculator()
{
    // The responder holds a bare this pointer, so it must be taken off before the object goes.
    m_pBackend->SetResponder(m_nLocation, nullptr);
}

void GSimulatedCARSCalculator::AddFile(const SFile& file)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vFiles.push_back(file);
}

std::vector<GSimulatedCARSCalculator::Bytes> GSimulatedCARSCalculator::Packets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vPackets;
}

GSimulatedCARSCalculator::Bytes GSimulatedCARSCalculator::MakePacket(uint16_t nCommand, const Bytes& vPayload)
{
    Bytes v;
    // The size counts the payload without the six header bytes: a two-byte payload makes an
    // eight-byte packet that starts 00 00 00 02.
    PutLong(&v, static_cast<uint32_t>(vPayload.size()));
    PutShort(&v, nCommand);
    v.insert(v.end(), vPayload.begin(), vPayload.end());
    return v;
}

void GSimulatedCARSCalculator::Queue(const Bytes& vBytes)
{
    m_pBackend->QueueInput(m_nLocation, kReadPipe, std::string(vBytes.begin(), vBytes.end()));
}

void GSimulatedCARSCalculator::Receive(const std::string& sBytes)
{
    const Bytes v(sBytes.begin(), sBytes.end());
    // Anything shorter has no type byte and is dropped without a reply.
    if (v.size() < 5)
        return;
    const uint8_t nType = v[4];
    if (nType == 1)
    {
        // The answer names this side's own fragment size, whatever the request holds.
        Bytes reply{0, 0, 0, 4, m_nBufferSizeReplyType};
        PutLong(&reply, m_nFragmentSize);
        Queue(reply);
        return;
    }
    if (nType == 5)
    {
        SendNextFragment();
        return;
    }
    if (nType != 3 && nType != 4)
        return;
    Bytes vPacket;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vIncoming.insert(m_vIncoming.end(), v.begin() + 5, v.end());
        if (nType == 4)
        {
            // Type 4 marks the last piece. The swap also leaves the buffer empty for the next
            // packet.
            vPacket.swap(m_vIncoming);
            m_vPackets.push_back(vPacket);
        }
    }
    // The acknowledgement is queued before OnPacket runs, so the program sees it ahead of any
    // reply. The lock is already released, because OnPacket takes the same non-recursive mutex.
    Bytes ack{0, 0, 0, 2, 5};
    PutShort(&ack, 0xE000);
    Queue(ack);
    if (nType == 4)
        OnPacket(vPacket);
}

void GSimulatedCARSCalculator::OnPacket(const Bytes& vPacket)
{
    if (vPacket.size() < 6)
        return;
    const uint16_t nCommand = GetShort(vPacket.data() + 4);
    // The wait goes out once, ahead of the real reply, which still follows.
    if (m_nNextWait != 0)
    {
        Bytes vWait;
        PutLong(&vWait, m_nNextWait);
        QueuePacket(MakePacket(0xBB00, vWait));
        m_nNextWait = 0;
    }
    // Other commands are answered as usual until the chosen one arrives; then the raw bytes
    // replace its reply once.
    if (!m_vNextRaw.empty() && nCommand == m_nRawFor)
    {
        QueuePacket(m_vNextRaw);
        m_vNextRaw.clear();
        return;
    }
    switch (nCommand)
    {
    case 0x0001:
    {
        Bytes v;
        PutLong(&v, 3000);
        PutLong(&v, 0);
        QueuePacket(MakePacket(0x0012, v));
        break;
    }
    case 0x0007:
    {
        // Three attributes follow, each with its number, a status byte, a length and the value;
        // the third ends after its status byte of 1.
        Bytes v;
        PutShort(&v, 3);
        PutShort(&v, 1);
        v.push_back(0);
        PutShort(&v, 4);
        PutLong(&v, m_nAttribute1);
        PutShort(&v, 2);
        v.push_back(0);
        PutShort(&v, static_cast<uint16_t>(m_sName.size()));
        v.insert(v.end(), m_sName.begin(), m_sName.end());
        PutShort(&v, 3);
        v.push_back(1); // not answered
        QueuePacket(MakePacket(0x0008, v));
        break;
    }
    case 0x0009:
    {
        // Works on a copy, since QueuePacket locks the mutex that guards the files.
        std::vector<SFile> vFiles;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            vFiles = m_vFiles;
        }
        for (const SFile& file : vFiles)
        {
            Bytes v;
            PutName(&v, file.sFolder);
            PutName(&v, file.sName);
            PutShort(&v, 2);
            PutShort(&v, 1);
            v.push_back(0);
            PutShort(&v, 4);
            PutLong(&v, static_cast<uint32_t>(file.vContent.size()));
            PutShort(&v, 2);
            v.push_back(0);
            PutShort(&v, 4);
            PutShort(&v, file.nTypeWord1);
            PutShort(&v, file.nTypeWord2);
            QueuePacket(MakePacket(0x000A, v));
        }
        // Closes the listing, and is the whole answer when there are no files.
        QueuePacket(MakePacket(0xDD00, {}));
        break;
    }
    case 0x000C:
    {
        // The names start after the six header bytes.
        size_t p = 6;
        const std::string sFolder = TakeName(vPacket, &p);
        const std::string sName = TakeName(vPacket, &p);
        // Checked before the lookup, so it applies to files that exist too, and it lasts until the
        // code is set back to 0.
        if (m_nFileError != 0)
        {
            Bytes v;
            PutShort(&v, m_nFileError);
            QueuePacket(MakePacket(0xEE00, v));
            break;
        }
        std::vector<SFile> vFiles;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            vFiles = m_vFiles;
        }
        // Folder and name must both match exactly, including case.
        const auto it = std::find_if(vFiles.begin(), vFiles.end(), [&](const SFile& f)
                                     { return f.sFolder == sFolder && f.sName == sName; });
        if (it == vFiles.end())
        {
            Bytes v;
            PutShort(&v, 0x0009);
            QueuePacket(MakePacket(0xEE00, v));
            break;
        }
        QueuePacket(MakePacket(0x000B, Bytes(8, 0)));
        Bytes vFile = MakePacket(0x000D, it->vContent);
        // This size byte counts in 256s: 300 content bytes (00 00 01 2C) are announced as 556 (00
        // 00 02 2C), while the bytes sent stay the same.
        if (m_bOverstate)
            vFile[2] = static_cast<uint8_t>(vFile[2] + 1);
        QueuePacket(vFile);
        break;
    }
    // Other commands get their acknowledgement but no reply of their own.
    default:
        break;
    }
}

void GSimulatedCARSCalculator::QueuePacket(const Bytes& vPacket)
{
    bool bIdle = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Read before anything is added. A sent fragment stays at the front until acknowledged, so
        // a queue with content means one is still out.
        bIdle = m_qOutgoing.empty();
        size_t nAt = 0;
        do
        {
            // With a fragment size of 64, a 150-byte packet goes as 64 and 64 bytes of type 3,
            // then 22 of type 4.
            const size_t nChunk = std::min<size_t>(m_nFragmentSize, vPacket.size() - nAt);
            const bool bLast = nAt + nChunk >= vPacket.size();
            Bytes vFragment;
            PutLong(&vFragment, static_cast<uint32_t>(nChunk));
            vFragment.push_back(bLast ? 4 : 3);
            vFragment.insert(vFragment.end(), vPacket.begin() + static_cast<std::ptrdiff_t>(nAt),
                             vPacket.begin() + static_cast<std::ptrdiff_t>(nAt + nChunk));
            m_qOutgoing.push_back(vFragment);
            nAt += nChunk;
        } while (nAt < vPacket.size());
        // The first fragment of an idle calculator goes out at once; the rest follow the acknowledgements.
        if (bIdle)
            Queue(m_qOutgoing.front());
    }
}

void GSimulatedCARSCalculator::SendNextFragment()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_qOutgoing.empty())
        return;
    // The front is the fragment just acknowledged, so it is removed before the next one is sent.
    m_qOutgoing.pop_front();
    if (!m_qOutgoing.empty())
        Queue(m_qOutgoing.front());
}
