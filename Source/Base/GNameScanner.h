// Several names replaced in one scan of a text, with the result of replacing them one after the other
// (GTextUtils::StringReplace for each name in list order, no before set) where what a name is replaced
// by can be matched by no later name. Built once for a list of names and used for many texts.
#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GNameScanner
{
public:
    struct SName
    {
        cppstring m_sFind;
        // An occurrence counts only before one of these characters or at the end of the text; empty:
        // anywhere.
        cppstring m_sAfter;
    };
    struct SFound
    {
        std::size_t m_nStart = 0;
        uint32_t m_nLength = 0;
        uint32_t m_nName = 0;
    };

    GNameScanner() : GNameScanner(std::vector<SName>()) {}
    explicit GNameScanner(const std::vector<SName>& vNames);

    // False when the names were too many for the scanner's tables.
    bool IsUsable() const { return !m_vNext.empty(); }
    // The occurrences that replacing each name in turn would replace, by position. An occurrence that
    // overlaps one replaced for an earlier name is none, and a name right before an earlier name's
    // replacement finds no character of its after set there. Names that are empty are never found.
    std::vector<SFound> Find(const cppstring& sText) const;
    // The text with each found piece replaced by the entry of its name.
    static cppstring Replace(const cppstring& sText, const std::vector<SFound>& vFound,
                             const std::vector<cppstring>& vReplacements);

private:
    uint32_t ClassOf(wchar_t c) const;

    std::vector<SName> m_vNames;
    bool m_bAnyAfterSet = false;
    // Each character that occurs in a name has a class of its own; 0 stands for all the others.
    std::vector<uint32_t> m_vClassOfAscii;
    std::vector<std::pair<wchar_t, uint32_t>> m_vClassOfOthers; // by character
    std::size_t m_nClasses = 1;
    // The scanning automaton over the names' trie: the next node by node and class, and the names that
    // end at node k (m_vEndingNames from m_vFirstEnding[k] to [k + 1]).
    std::vector<uint32_t> m_vNext;
    std::vector<uint32_t> m_vFirstEnding;
    std::vector<uint32_t> m_vEndingNames;
};
