#include "Base/GNameScanner.h"

#include <algorithm>

namespace
{
constexpr wchar_t kAsciiEnd = 128;
constexpr uint32_t kEnds = 0x80000000u;
} // namespace

GNameScanner::GNameScanner(const std::vector<SName>& vNames) : m_vNames(vNames)
{
    // Every character of a name gets a class of its own; class 0 stands for all the others.
    m_vClassOfAscii.assign(kAsciiEnd, 0);
    for (const SName& name : m_vNames)
    {
        m_bAnyAfterSet = m_bAnyAfterSet || (!name.m_sFind.empty() && !name.m_sAfter.empty());
        for (wchar_t c : name.m_sFind)
        {
            if (ClassOf(c) != 0)
                continue;
            if (c >= 0 && c < kAsciiEnd)
                m_vClassOfAscii[static_cast<std::size_t>(c)] = static_cast<uint32_t>(m_nClasses++);
            else
                m_vClassOfOthers.insert(std::upper_bound(m_vClassOfOthers.begin(), m_vClassOfOthers.end(),
                                                         std::make_pair(c, uint32_t(0))),
                                        {c, static_cast<uint32_t>(m_nClasses++)});
        }
    }

    // The trie of the names (node 0 its root; 0 in a child's place: no child).
    std::vector<uint32_t> vChildren(m_nClasses, 0);
    std::vector<std::vector<uint32_t>> vEnding(1);
    for (std::size_t n = 0; n < m_vNames.size(); ++n)
    {
        const cppstring& sFind = m_vNames[n].m_sFind;
        if (sFind.empty())
            continue;
        std::size_t nNode = 0;
        for (wchar_t c : sFind)
        {
            const std::size_t nSlot = nNode * m_nClasses + ClassOf(c);
            if (vChildren[nSlot] == 0)
            {
                vChildren[nSlot] = static_cast<uint32_t>(vEnding.size());
                vEnding.emplace_back();
                vChildren.resize(vChildren.size() + m_nClasses, 0);
            }
            nNode = vChildren[nSlot];
        }
        vEnding[nNode].push_back(static_cast<uint32_t>(n));
    }

    // The scanning automaton: from each node, the next node for every class is the longest name prefix
    // that ends there, and each node also ends the names that end its own longest proper suffix.
    const std::size_t nNodes = vEnding.size();
    if (nNodes * m_nClasses >= kEnds)
        return; // far beyond any table of names; IsUsable says so
    m_vNext.assign(nNodes * m_nClasses, 0);
    std::vector<uint32_t> vSuffix(nNodes, 0);
    std::vector<uint32_t> vOrder = {0};
    for (std::size_t i = 0; i < vOrder.size(); ++i)
    {
        const uint32_t nNode = vOrder[i];
        for (std::size_t nClass = 1; nClass < m_nClasses; ++nClass)
        {
            const uint32_t nChild = vChildren[nNode * m_nClasses + nClass];
            const uint32_t nFallback = nNode == 0 ? 0 : m_vNext[vSuffix[nNode] * m_nClasses + nClass];
            if (nChild == 0)
            {
                m_vNext[nNode * m_nClasses + nClass] = nFallback;
                continue;
            }
            m_vNext[nNode * m_nClasses + nClass] = nChild;
            vSuffix[nChild] = nFallback;
            vOrder.push_back(nChild);
        }
    }
    // Entries of the table hold the row of their node, marked when names end there.
    m_vFirstEnding.assign(nNodes + 1, 0);
    std::vector<std::vector<uint32_t>> vAllEnding(nNodes);
    for (uint32_t nNode : vOrder)
    {
        vAllEnding[nNode] = vEnding[nNode];
        if (nNode != 0)
            vAllEnding[nNode].insert(vAllEnding[nNode].end(), vAllEnding[vSuffix[nNode]].begin(),
                                     vAllEnding[vSuffix[nNode]].end());
    }
    for (std::size_t nNode = 0; nNode < nNodes; ++nNode)
    {
        m_vEndingNames.insert(m_vEndingNames.end(), vAllEnding[nNode].begin(), vAllEnding[nNode].end());
        m_vFirstEnding[nNode + 1] = static_cast<uint32_t>(m_vEndingNames.size());
    }
    for (uint32_t& nEntry : m_vNext)
        nEntry = static_cast<uint32_t>(nEntry * m_nClasses) | (vAllEnding[nEntry].empty() ? 0 : kEnds);
}

uint32_t GNameScanner::ClassOf(wchar_t c) const
{
    if (c >= 0 && c < kAsciiEnd)
        return m_vClassOfAscii[static_cast<std::size_t>(c)];
    const auto it =
        std::lower_bound(m_vClassOfOthers.begin(), m_vClassOfOthers.end(), std::make_pair(c, uint32_t(0)));
    return it != m_vClassOfOthers.end() && it->first == c ? it->second : 0;
}

std::vector<GNameScanner::SFound> GNameScanner::Find(const cppstring& sText) const
{
    // Every occurrence of every name, in the order of their ends, which is the order of their starts
    // for the occurrences of one name and for occurrences that share no character.
    std::vector<SFound> vOccurrences;
    if (!IsUsable())
        return vOccurrences;
    const std::size_t nSize = sText.size();
    const wchar_t* pText = sText.data();
    // The tables as plain pointers: the occurrences written below could otherwise be their elements.
    const uint32_t* pNext = m_vNext.data();
    const uint32_t* pAsciiClass = m_vClassOfAscii.data();
    const uint32_t* pFirstEnding = m_vFirstEnding.data();
    const uint32_t* pEndingNames = m_vEndingNames.data();
    const std::size_t nClasses = m_nClasses;
    std::size_t nReach = 0;
    bool bOverlaps = false;
    auto classOf = [&](wchar_t c)
    { return c >= 0 && c < kAsciiEnd ? pAsciiClass[static_cast<std::size_t>(c)] : ClassOf(c); };
    uint32_t nEntry = 0;
    for (std::size_t q = 0; q < nSize; ++q)
    {
        // At the root, the characters that start no name are passed over without the automaton.
        if (nEntry == 0)
        {
            while (q < nSize && pNext[classOf(pText[q])] == 0)
                ++q;
            if (q == nSize)
                break;
        }
        nEntry = pNext[(nEntry & ~kEnds) + classOf(pText[q])];
        if ((nEntry & kEnds) == 0)
            continue;
        const std::size_t nNode = (nEntry & ~kEnds) / nClasses;
        for (uint32_t i = pFirstEnding[nNode]; i < pFirstEnding[nNode + 1]; ++i)
        {
            const uint32_t nName = pEndingNames[i];
            const auto nLength = static_cast<uint32_t>(m_vNames[nName].m_sFind.size());
            const std::size_t nStart = q + 1 - nLength;
            bOverlaps = bOverlaps || nStart < nReach;
            nReach = q + 1;
            vOccurrences.push_back({nStart, nLength, nName});
        }
    }
    bool bNeighbours = false;
    if (!bOverlaps && m_bAnyAfterSet)
        for (const SFound& occurrence : vOccurrences)
            bNeighbours = bNeighbours || !m_vNames[occurrence.m_nName].m_sAfter.empty();
    // With no two occurrences sharing a character and no neighbours to look at, every one is replaced.
    if (!bOverlaps && !bNeighbours)
        return vOccurrences;

    // Each name's occurrences by position (a stable counting sort), to be taken name after name.
    std::vector<std::size_t> vFirst(m_vNames.size() + 1, 0);
    for (const SFound& occurrence : vOccurrences)
        ++vFirst[occurrence.m_nName + 1];
    for (std::size_t n = 1; n < vFirst.size(); ++n)
        vFirst[n] += vFirst[n - 1];
    std::vector<std::size_t> vByName(vOccurrences.size());
    {
        std::vector<std::size_t> vNext(vFirst.begin(), vFirst.end() - 1);
        for (std::size_t k = 0; k < vOccurrences.size(); ++k)
            vByName[vNext[vOccurrences[k].m_nName]++] = k;
    }

    // As each name's replacement in turn: its search resumes after each occurrence it meets, and the
    // characters replaced for earlier names are no longer there to be found.
    std::vector<unsigned char> vReplaced(nSize + 1, 0);
    std::vector<unsigned char> vTaken(vOccurrences.size(), 0);
    for (std::size_t n = 0; n < m_vNames.size(); ++n)
    {
        const cppstring& sAfter = m_vNames[n].m_sAfter;
        std::size_t nResume = 0;
        for (std::size_t i = vFirst[n]; i < vFirst[n + 1]; ++i)
        {
            const SFound& occurrence = vOccurrences[vByName[i]];
            const auto itStart = vReplaced.begin() + static_cast<std::ptrdiff_t>(occurrence.m_nStart);
            const auto itEnd = itStart + static_cast<std::ptrdiff_t>(occurrence.m_nLength);
            const std::size_t nEnd = occurrence.m_nStart + occurrence.m_nLength;
            if (occurrence.m_nStart < nResume || std::find(itStart, itEnd, 1) != itEnd)
                continue;
            nResume = nEnd;
            const bool bAfter = nEnd == nSize || sAfter.empty() ||
                                (vReplaced[nEnd] == 0 && sAfter.find(sText[nEnd]) != cppstring::npos);
            if (!bAfter)
                continue;
            std::fill(itStart, itEnd, 1);
            vTaken[vByName[i]] = 1;
        }
    }

    // The replaced occurrences share no character, so the order of their ends is that of their starts.
    std::vector<SFound> vFound;
    for (std::size_t k = 0; k < vOccurrences.size(); ++k)
        if (vTaken[k] != 0)
            vFound.push_back(vOccurrences[k]);
    return vFound;
}

cppstring GNameScanner::Replace(const cppstring& sText, const std::vector<SFound>& vFound,
                                const std::vector<cppstring>& vReplacements)
{
    if (vFound.empty())
        return sText;
    cppstring sResult;
    sResult.reserve(sText.size());
    std::size_t nPos = 0;
    for (const SFound& found : vFound)
    {
        sResult.append(sText, nPos, found.m_nStart - nPos);
        sResult += vReplacements[found.m_nName];
        nPos = found.m_nStart + found.m_nLength;
    }
    sResult.append(sText, nPos, cppstring::npos);
    return sResult;
}
