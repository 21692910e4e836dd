#pragma once

#include "Acquisition/SRemoteColumnInfo.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

// One run header a unit keeps: the columns its runs with this ID produce, the time column first. ID 0 is
// the default header; set-ups number theirs from 1.
struct SRemoteColumnInfoWithID
{
    uint64_t m_nHeaderID = 0;
    std::vector<SRemoteColumnInfo> m_vColumns;
};

// The header text: the format version ("1.1"), the count, then per header its ID, its column count and the
// columns' text forms; one LF after every line.
std::wostream& operator<<(std::wostream& out, const std::vector<SRemoteColumnInfoWithID>& vHeaders);
// Appends the headers of a header text; a version other than 1.1 (written with either decimal mark) adds
// nothing.
std::wistream& operator>>(std::wistream& in, std::vector<SRemoteColumnInfoWithID>& vHeaders);
